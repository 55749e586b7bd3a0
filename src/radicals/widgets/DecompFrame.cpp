/*
 * Shows a character's decomposition as a tree of glyphs that can be folded, under a header with
 * the character, its names and its stroke count. DecomposeKanji fills the tree from the database,
 * writes the header, lets place() lay it out and calls DrawRadicals. That turns the tree into
 * lists of lines, boxes, glyphs, texts, marks and click areas, which the canvas paints and tests
 * the mouse against without consulting the database. Clicks come back as ToggleNode or
 * ChooseAlternative, which rebuild the lists, or leave through callbacks the owner may have set.
 */
#include "radicals/widgets/DecompFrame.h"

#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/ClassicalRadicals.h"
#include "entry/EntryText.h"
#include "entry/StrokeOrderLayout.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/GradePicture.h"
#include "platform/db/Database.h"
#include "radicals/RadicalPage.h"
#include "radicals/TableRadicals.h"
#include "radicals/widgets/RadicalGlyphs.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/HighlightLayer.h"
#include "search/RadicalTableInfo.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Picks by InterfaceLanguage: 2 takes the Russian text, 3 the Italian one and every other value
// the English one.
QString tr3(const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(InterfaceLanguage == 2 ? ru : InterfaceLanguage == 3 ? it : en);
}

// The table cell that is the element's own: a variant code the table folds
// onto another code has none (its page, name and strokes are its own).
QPoint ownTableCell(int code) {
    int folded = 0;
    const QPoint cell = radtable::ButtonByCode(code, &folded);
    // ButtonByCode reports through folded which code the cell stands for. A null point, whose x is
    // 0, therefore means "no own cell", and callers test x > 0.
    return cell.x() > 0 && folded == code ? cell : QPoint();
}

}  // namespace

DecompositionCanvas::DecompositionCanvas(TDecompForm* form) : QWidget(form), m_form(form) {
    // Without tracking, Qt delivers moves only while a button is held, and the hints and the hand
    // cursor would not follow the bare pointer.
    setMouseTracking(true);
    setObjectName(QStringLiteral("Pole"));
}

// Paints from the lists DrawRadicals left in the form and computes no layout. Later lists cover
// earlier ones, so the order of the loops is the stacking order.
void DecompositionCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const TDecompForm& f = *m_form;
    // Connectors and fold boxes lie under the glyphs and names.
    for (const TDecompForm::Line& l : f.Lines) {
        p.setPen(QColor::fromRgba(l.colour));
        p.drawLine(l.line);
    }
    for (const TDecompForm::FoldBox& b : f.Boxes) {
        p.setPen(QColor::fromRgba(b.colour));
        p.setBrush(Qt::white);
        // A box's x is its left edge but its y is its middle, so it lies centred on the connector.
        // Its side is 2 * f.
        p.drawRect(b.x, b.y - b.f, 2 * b.f, 2 * b.f);
        p.setBrush(Qt::NoBrush);
        // The bar is inset by g + h at both ends: with f = 5 and D = 1 that is 2 + 1, so it runs
        // from x + 3 to x + 7. The second stroke turns the minus into a plus for a box that
        // unfolds.
        const int g = (b.D == 3 ? 3 : 2), h = b.f == 7 ? 2 : b.f == 5 ? 1 : 0;
        p.drawLine(b.x + g + h, b.y, b.x + 2 * b.f - g - h, b.y);
        if (b.unfold) p.drawLine(b.x + b.f, b.y - b.f + g, b.x + b.f, b.y + b.f - g);
    }
    for (const TDecompForm::GlyphAt& g : f.Glyphs)
        p.drawImage(g.at, RadicalGlyphImage(g.glyph, f.TheSize, RadKanjiColor, g.code));
    const QFont nameFont = f.PoleFont();
    for (const TDecompForm::Text& t : f.Texts) {
        QFont font = nameFont;
        // Works with the threshold in CountFontReduced: if the default size is 10, names of size
        // 14 get a count of size 13, while names of size 12 leave the count at their own size.
        if (t.count && f.CountFontReduced()) font.setPointSizeF(DefaultFonts.Records[ddDefaultKunTranslationFont].Font.Size + 3);
        p.setFont(font);
        p.setPen(QColor::fromRgba(t.colour));
        p.drawText(QRect(t.at, QSize(1000, QFontMetrics(font).height())), Qt::AlignLeft | Qt::AlignTop, t.text);
    }
    // Marks left of the glyphs: no table cell, key radical, sound component.
    for (const TDecompForm::Mark& m : f.Marks) {
        switch (m.Kind) {
        case TDecompForm::MarkRhombus: {
            const QRect r = m.Rect;
            const int d = 4, e = 8;
            const QPoint pts[] = {{r.left(), r.top() + d}, {r.left() + d, r.top()}, {r.left() + e, r.top() + d},
                                  {r.left() + d, r.top() + e}};
            p.setBrush(QColor(0x88, 0x88, 0x88));
            p.setPen(Qt::NoPen);
            p.drawPolygon(pts, 4);
            p.setBrush(Qt::NoBrush);
            break;
        }
        case TDecompForm::MarkKey:
        case TDecompForm::MarkSound: {
            QFont mf = nameFont;
            mf.setPixelSize(10);
            p.setFont(mf);
            p.setPen(m.Kind == TDecompForm::MarkKey ? QColor(0xC8, 0x64, 0x00) : QColor(0x20, 0x50, 0xC0));
            p.drawText(m.Rect, Qt::AlignCenter, m.Kind == TDecompForm::MarkKey ? QStringLiteral("部") : QStringLiteral("♪"));
            break;
        }
        default: break;
        }
    }
    // The numbered marks of alternative decompositions.
    const radinfo::DecompositionTree& t = f.Tree;
    for (const TDecompForm::ClickableArea& a : f.Areas) {
        // Areas also holds the elements and the fold boxes. Only alternative marks have a positive
        // markRow, and only they are drawn from this list.
        if (a.markRow <= 0) continue;
        // ADConfig holds the chosen column for each row of alternatives, so at most one mark of a
        // row is painted as chosen.
        const bool chosen = t.ADConfig[size_t(a.markRow)] == a.markColumn;
        p.setPen(QColor::fromRgba(chosen ? 0xFFFF6347 : 0xFF808080));
        QFont mf = nameFont;
        mf.setPixelSize(16);
        mf.setBold(true);
        p.setFont(mf);
        p.drawText(a.rect, Qt::AlignCenter, QString::number(a.markColumn));
    }
}

void DecompositionCanvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const TDecompForm::ClickableArea* a = m_form->areaAt(at);
    setCursor(a && a->Code != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The window's common hint, 10 below the mark or box it belongs to.
    QRect under;
    const QString hint = m_form->HintAt(at, &under);
    // HintAt fills the rectangle whenever it returns a text, so it is read only in the second
    // branch. QRect::bottom() is the last pixel inside, hence the extra 1 before the distance of
    // 10.
    if (hint.isEmpty()) HideWindowHint(this);
    else ShowWindowHint(this, hint, mapToGlobal(QPoint(under.left(), under.bottom() + 1 + 10)));
}

void DecompositionCanvas::leaveEvent(QEvent* e) {
    HideWindowHint(this);
    QWidget::leaveEvent(e);
}

// Sorts a release by what lies under it. A negative Code is a fold box, a positive markRow an
// alternative mark, and a positive Code an element. Where nothing lies, the form decides what the
// click means.
void DecompositionCanvas::mouseReleaseEvent(QMouseEvent* e) {
    // On a tablet every button is the finger's left click.
    const bool primary = e->button() == Qt::LeftButton || IsTabletPC();
    if (!primary) {
        if (e->button() == Qt::RightButton && m_form->EntryMenuRequested)
            m_form->EntryMenuRequested(e->globalPosition().toPoint());
        return;
    }
    const TDecompForm::ClickableArea* a = m_form->areaAt(e->position().toPoint());
    if (!a) {
        // The left button is passed whatever was pressed, because on a tablet any button has
        // already been accepted as the primary one.
        m_form->EmptyPlaceReleased(Qt::LeftButton, e->globalPosition().toPoint(), true);
        return;
    }
    // A copy, not the pointer: ToggleNode and ChooseAlternative lead to DrawRadicals, which clears
    // Areas and would leave the pointer dangling while its fields are still being read.
    const TDecompForm::ClickableArea hit = *a;
    if (hit.Code < 0) {
        m_form->ToggleNode(hit.node);
    } else if (hit.markRow > 0) {
        m_form->ChooseAlternative(hit.markRow, hit.markColumn);
    } else if (hit.Code > 0 && m_form->ElementClicked) {
        // For an element without its own cell the callback gets the cell 0, 0, together with the
        // info string and stroke value that DrawRadicals stored in the area.
        const QPoint cell = ownTableCell(hit.Code);
        m_form->ElementClicked(hit.Code, cell.x(), cell.y(), hit.Info, hit.Str, e->modifiers());
    }
}

// Hands the tree its lookups as callbacks, so that it reaches names, meanings and classical
// radicals without knowing the arrays behind them, then creates the child widgets. place() comes
// last because it touches nearly all of them.
TDecompForm::TDecompForm(QWidget* parent, bool radicalDecomposition) : QFrame(parent) {
    setObjectName(radicalDecomposition ? QStringLiteral("DF2") : QStringLiteral("DF"));
    Tree.IsRadicalDecomposition = radicalDecomposition;
    Tree.RussianEdition = RussianEdition;
    Tree.TableName = [](int code) { return radinfo::TableRadicalName(code, RussianEdition); };
    Tree.UserName = [](int code) {
        const int i = FindCustomizedRadical(code);
        return i >= 0 ? NewRadNames[i].Eng : QString();
    };
    Tree.KanjiMeaning = [](int k) -> std::pair<QString, int> {
        // Codes outside KanjiArray yield an empty meaning and 0 instead of an index out of range.
        if (k <= 0 || k >= int(KanjiArray.size())) return {};
        return {KanjiArray[size_t(k)].Nick, KanjiArray[size_t(k)].Utility.toInt()};
    };
    // Classical radical numbers count from 1 to BushuCount. In these two lookups anything outside
    // that range gives 0.
    Tree.BushuCode = [](int b) { return b >= 1 && b <= BushuCount ? BushuArray[size_t(b)].Rad : 0; };
    Tree.BushuGlyph = [](int b) { return b >= 1 && b <= BushuCount ? BushuArray[size_t(b)].Code : 0; };
    Tree.BushuVariant = [](int b, int code) {
        return b >= 1 && b <= BushuCount
               && BushuArray[size_t(b)].Variants.split(QLatin1Char('*'), Qt::SkipEmptyParts).contains(QString::number(code));
    };
    // The kanji panel: a grey border round the picture, which leaves the
    // mouse to the panel.
    KanjiPanel = new QLabel(this);
    KanjiPanel->setObjectName(QStringLiteral("KanjiPanel"));
    KanjiPanel->setCursor(Qt::PointingHandCursor);
    KanjiPanel->setStyleSheet(QStringLiteral("QLabel#KanjiPanel { border: 1px solid #606060; }"));
    KanjiPanel->installEventFilter(this);
    KanjiPanel->setGeometry(9, 20, 60, 60);
    KanjiImage = new QLabel(KanjiPanel);
    KanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    // Mouse events pass through the picture to KanjiPanel, where the event filter waits for them.
    // Without this the picture would receive the clicks itself.
    KanjiImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    KanjiImage->setGeometry(6, 6, 48, 48);
    RedFrame = entryarea::makeRedFrame(KanjiPanel);
    GradeImage = new QLabel(this);
    GradeImage->setObjectName(QStringLiteral("GradeImage"));
    GradeImage->hide();
    NickLabel = new QLabel(this);
    NickLabel->hide();
    for (size_t i = 0; i < NickRectangle.size(); ++i) {
        // These labels stay hidden until a kanji's meanings are shown. place() stops at the first
        // hidden one, so the shown labels have to stand at the front of the array.
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("NickRectangle%1").arg(i + 1));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(2);
        l->hide();
        NickRectangle[i] = l;
    }
    StrokesLabel = new QLabel(this);
    MainLabel = new QLabel(this);
    MainLabel->setObjectName(QStringLiteral("MainLabel"));
    ExtraLabel = new QLabel(this);
    ExtraLabel->setObjectName(QStringLiteral("ExtraLabel"));
    ExtraLabel->hide();
    SizeButton = new QPushButton(this);
    SizeButton->setObjectName(QStringLiteral("SizeButton"));
    connect(SizeButton, &QPushButton::clicked, this, [this] { ToggleSize(); });
    ScrollB = new QScrollArea(this);
    ScrollB->setObjectName(QStringLiteral("ScrollB"));
    Pole = new DecompositionCanvas(this);
    // The scroll area owns the canvas from here on. As it is not told to resize its widget, the
    // canvas keeps the size DrawRadicals gives it, and the scroll bars follow from that.
    ScrollB->setWidget(Pole);
    ScrollB->setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    StrokesLabel->setToolTip(tr3("Number of strokes", "Число штрихов", "Numero di tratti"));
    place();
}

// Returns the area under a point, or null. The pointer leads into Areas and holds only until the
// list is next rebuilt. Two passes are needed because a mark may overlap a glyph or fold box that
// comes earlier in the list.
const TDecompForm::ClickableArea* TDecompForm::areaAt(const QPoint& p) const {
    // The alternative marks lie over the picture; then the areas in the order drawn.
    for (const ClickableArea& a : Areas)
        if (a.markRow > 0 && a.rect.contains(p)) return &a;
    for (const ClickableArea& a : Areas)
        if (a.markRow == 0 && a.rect.contains(p)) return &a;
    return nullptr;
}

// The names follow the user's translation font only with the 48-pixel glyphs. With small glyphs
// they are fixed at 12 pixels. DrawRadicals measures with this font and the canvas paints with it,
// so both must keep taking it from here.
QFont TDecompForm::PoleFont() const {
    if (TheSize == 48) return KunTranslationFont.Font.toQFont();
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    return f;
}

bool TDecompForm::CountFontReduced() const {
    // The count keeps to the default translation size when the names are much larger.
    return TheSize == 48 && KunTranslationFont.Font.Size > DefaultFonts.Records[ddDefaultKunTranslationFont].Font.Size + 2;
}

// Half the side of the fold box for a D value, less dd for D up to 2. With large glyphs D = 1
// gives 5 and D = 3 gives 7; with small ones 3 and 5. Above 3 it is 0, which makes the connector
// sums in DrawRadicals work without a box.
int TDecompForm::D2Z(int D, int dd) const {
    if (TheSize == 48) return D <= 2 ? 5 - dd : D == 3 ? 7 : 0;
    return D <= 2 ? 3 - dd : D == 3 ? 5 : 0;
}

// Looks at the marks before the click areas, so a mark wins where both cover the point. Elements
// themselves have no hint here: the last return leaves their text empty.
QString TDecompForm::HintAt(const QPoint& p, QRect* under) const {
    for (const Mark& m : Marks) {
        if (!m.Rect.contains(p)) continue;
        if (under) *under = m.Rect;
        switch (m.Kind) {
        case MarkRhombus:
            return tr3("Not included in the radical table", "Не входит в таблицу радикалов",
                       "Non incluso nella tavola dei radicali");
        case MarkKey:
            return tr3("Traditional key radical", "Традиционный ключ", "Parametri tradizionali per i radicali");
        case MarkSound: return tr3("Sound component", "Фонетик", "Componenti sonori");
        }
    }
    const ClickableArea* a = areaAt(p);
    if (!a) return {};
    if (under) *under = a->rect;
    // The areas of fold boxes have the negated node number as their Code, so the sign alone tells
    // them apart, while node leads to the open state.
    if (a->Code < 0)
        return Tree.DR[size_t(a->node)].IsOpen ? tr3("Fold back", "Свернуть", "Richiudi") : tr3("Unfold", "Развернуть", "Apri");
    if (a->markRow > 0)
        return a->markColumn == 1 ? tr3("Standard decomposition", "Стандартное разбиение", "Decomposizione standard")
                                  : tr3("Alternative non-standard decomposition", "Альтернативное нестандартное разбиение",
                                        "Decomposizione alternativa (non standard)");
    return {};
}

void TDecompForm::mousePressEvent(QMouseEvent* e) {
    // Taken, so that the release comes here too.
    e->accept();
}

void TDecompForm::mouseReleaseEvent(QMouseEvent* e) {
    EmptyPlaceReleased(e->button(), e->globalPosition().toPoint(), false);
    QFrame::mouseReleaseEvent(e);
}

// Shared by the frame and the canvas for a release that hits no element, fold box or mark. The
// primary click puts out the table's highlighting through BlackAll if this kanji lit it, and the
// right button asks for the entry's menu. On a tablet each button counts as primary, so the menu
// is not reached from here.
void TDecompForm::EmptyPlaceReleased(Qt::MouseButton button, const QPoint& globalPos, bool onPicture) {
    if (button == Qt::LeftButton || IsTabletPC()) {
        // The frame says the table lights this kanji's radicals; on the
        // picture, the lit kanji being the entry's is enough.
        const bool lit = !RedFrame->isHidden()
                         || (onPicture && HighlightedKanji != 0 && EntryKanji && HighlightedKanji == EntryKanji());
        if (lit && BlackAll) BlackAll();
        return;
    }
    if (button == Qt::RightButton && EntryMenuRequested) EntryMenuRequested(globalPos);
}

// Handles a release on the character's panel once a character is shown. For a radical the event
// then continues on its normal way; for a kanji with a handler it ends here.
bool TDecompForm::eventFilter(QObject* watched, QEvent* e) {
    // The radical's own picture opens its page.
    if (watched == KanjiPanel && e->type() == QEvent::MouseButtonRelease && CurrentCode > 0) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (Tree.IsRadicalDecomposition) {
            // A click: the left button (a tap on a tablet).
            if ((me->button() == Qt::LeftButton || IsTabletPC()) && KanjiImageClicked) KanjiImageClicked(CurrentCode);
        } else if (KanjiPictureReleased) {
            // A press on the panel grabs the mouse, so the release arrives even if the pointer has
            // left. Such a release is swallowed without calling the handler.
            if (KanjiPanel->rect().contains(me->position().toPoint())) KanjiPictureReleased(me->button(), me->modifiers());
            return true;  // the picture's own: not the frame's menu as well
        }
    }
    return QFrame::eventFilter(watched, e);
}

// Draws the big character and sizes its panel. For a radical it reads the glyph from the root
// node, so the tree must be decomposed first. place() must follow, since only there does the panel
// take the new side.
void TDecompForm::showCharacter(int code) {
    // Sized as the entry sizes its big kanji: by the big-kanji font when the
    // glyph comes from a font, else the 48-pixel picture in a 60-pixel panel.
    // A radical always comes from the glyph sheets.
    const bool radical = Tree.IsRadicalDecomposition;
    const int source = radical ? GlyphSourceForceSheets : BoF[0];
    const QFont font = Kanji48Font.Font.toQFont();
    const entry::KanjiPanelBox box =
        entry::KanjiPanelGeometry(!radical && GlyphComesFromFont(code, source), font.pixelSize(), RadicalButtonSize, WorkScale);
    // Kept in a member because place() also runs on each resize, when no character is being drawn.
    m_panelSide = box.panelSide;
    KanjiImage->setGeometry(box.imageOffset, box.imageOffset, box.imageSide, box.imageSide);
    if (radical) {
        KanjiImage->setPixmap(QPixmap::fromImage(RadicalGlyphImage(Tree.DR[0].Glyph, 48, RadKanjiColor, code)));
        return;
    }
    ImageSurface image(box.imageSide, box.imageSide);
    PrepareImageBitmap(image, ImageClearColor, 0);
    image.Font = font;
    // A colour of 0 counts as not set and becomes opaque black; used as it is, it would be fully
    // transparent.
    DrawKanji48(image, code, 0, 0, MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000, source);
    EndImageScene(image);
    KanjiImage->setPixmap(QPixmap::fromImage(image.Bitmap));
}

void TDecompForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    place();
}

// Lays out the header from the panel outwards, then gives the tree the remaining height. The order
// matters: grade and strokes hang on the panel, the meanings on panel and grade, the sentence on
// the meanings and the size button, and the scroll area on the lower edge of it all.
void TDecompForm::place() {
    const int w = width();
    // A radical's panel at 9; a kanji's where the entry has its big kanji.
    int panelTop = 9;
    if (!Tree.IsRadicalDecomposition) {
        const TEntry* entry = entryarea::mainEntry();
        panelTop = entry && entry->bigKanji() ? entry->bigKanji()->y() : 20;
    }
    KanjiPanel->setGeometry(9, panelTop, m_panelSide, m_panelSide);
    RedFrame->setGeometry(KanjiPanel->rect());
    const QRect panel = KanjiPanel->geometry();
    const int panelRight = panel.x() + panel.width(), panelBottom = panel.y() + panel.height();
    // The grade over the kanji, the strokes beside its bottom, as in the entry.
    if (!GradeImage->isHidden()) GradeImage->move(entry::GradePicturePosition(panel, GradeImage->size()));
    StrokesLabel->adjustSize();
    StrokesLabel->move(entry::StrokeCountPosition(panel, StrokesLabel->size()));
    // The fixed minimum keeps the button from shrinking with a short caption; a caption that needs
    // more room widens it. The button must be placed before writeMainLabel, which reads its right
    // edge.
    const int bw = std::max(InterfaceLanguage == 3 ? 80 : 54, SizeButton->sizeHint().width());
    SizeButton->setGeometry(w - (Tree.IsRadicalDecomposition ? 30 : 5) - bw, 2, bw, 24);
    // The meanings right of the kanji (and of a wider grade picture), one
    // under another unless the entry keeps two on a line.
    QList<QSize> sizes;
    QList<bool> sameLine;
    for (QLabel* l : NickRectangle) {
        if (l->isHidden()) break;
        sizes << l->size();
        sameLine << l->property("sameLine").toBool();
    }
    const QRect grade = GradeImage->isHidden() ? QRect() : GradeImage->geometry();
    const QList<QPoint> at = entry::PlaceNickRectangles(sizes, sameLine, panel, grade, WorkScale);
    bool secondLine = false;
    for (qsizetype i = 0; i < at.size(); ++i) {
        NickRectangle[size_t(i)]->move(at[i]);
        // Any meaning placed lower than the first counts as a second line, and the sentence then
        // starts 34 instead of 18 below the panel's top.
        secondLine = secondLine || at[i].y() > at[0].y();
    }
    // A panel 60 wide ends at 69, so 96 applies; one 90 wide ends at 99 and pushes the texts to
    // 114.
    const int left = std::max(96, panelRight + 15);
    NickLabel->adjustSize();
    NickLabel->move(left, 2);
    QFont sentence(QStringLiteral("Tahoma"));
    const double kun = KunTranslationFont.Font.Size;
    const double plain = DefaultFonts.Records[ddDefaultKunTranslationFont].Font.Size;
    // The sentence follows the names' size up to one and a half times the default, scaled by
    // 11/13. With a default of 10, size 13 gives 11, and size 20 is first cut to 15 and gives 13.
    // The lower bound keeps the size positive, as Qt requires.
    sentence.setPointSizeF(std::max(1.0, std::round(std::min(plain * 1.5, kun) * 11 / 13)));
    MainLabel->setFont(sentence);
    ExtraLabel->setFont(sentence);
    MainLabel->move(left, panelTop + (secondLine ? 34 : 18));
    writeMainLabel();
    // The second line counts only when shown, so writeMainLabel has to run first: it sets both its
    // geometry and its visibility.
    const int headerBottom = std::max(panelBottom, ExtraLabel->isHidden() ? 0 : ExtraLabel->geometry().bottom() + 1);
    ScrollB->setGeometry(0, headerBottom + 4, w, std::max(0, height() - headerBottom - 4));
}

// Starts from the whole sentence each time, not from the label's text, so words return to the
// first line when the frame grows wider. It needs MainLabel's font and position to be set already.
void TDecompForm::writeMainLabel() {
    // Words move from the end of the line to the second line until the line
    // ends inside the frame; nothing moves while it ends left of the size button.
    QStringList words = m_sentence.split(QLatin1Char(' '));
    QStringList moved;
    const QFontMetrics fm(MainLabel->font());
    const int limit = SizeButton->geometry().right();
    const auto lineEnd = [&] { return MainLabel->x() + fm.horizontalAdvance(words.join(QLatin1Char(' '))); };
    // Words are taken from the end and put in front of those already moved, which keeps their
    // order: "a b c d" may become "a b" and "c d". The first word stays, even if it alone is too
    // wide.
    if (lineEnd() > limit)
        while (words.size() > 1 && lineEnd() > width() - 5) moved.prepend(words.takeLast());
    MainLabel->setText(words.join(QLatin1Char(' ')));
    MainLabel->adjustSize();
    ExtraLabel->setText(moved.join(QLatin1Char(' ')));
    // In a very narrow frame the second line wraps in turn.
    const int x = MainLabel->x() + 20, room = std::max(40, width() - x - 5);
    ExtraLabel->setWordWrap(fm.horizontalAdvance(ExtraLabel->text()) > room);
    const int w = std::min(room, fm.horizontalAdvance(ExtraLabel->text()) + 4);
    // If the label reports no positive height for this width, the height of one line of the font
    // is used.
    ExtraLabel->setGeometry(x, MainLabel->geometry().bottom() + 1 + 5, w, ExtraLabel->heightForWidth(w) > 0 ? ExtraLabel->heightForWidth(w) : fm.height());
    ExtraLabel->setVisible(!moved.isEmpty());
}

void TDecompForm::writeSizeButtonCaption() {
    SizeButton->setText(TheSize == 24 ? tr3("Bigger", "Крупнее", "Più grande") : tr3("Smaller", "Мельче", "Più piccolo"));
}

// Rewrites the texts that depend on the interface language from the tree already in memory,
// without a new decomposition. place() is needed afterwards because the caption, grade and
// sentence may have changed their sizes.
void TDecompForm::SwitchLanguage() {
    writeSizeButtonCaption();
    StrokesLabel->setToolTip(tr3("Number of strokes", "Число штрихов", "Numero di tratti"));
    if (CurrentCode > 0) m_sentence = Tree.WriteMainLabel(InterfaceLanguage);
    // The grade's caption and hint are in the interface language too.
    if (!Tree.IsRadicalDecomposition && CurrentCode > 0 && CurrentCode < int(KanjiArray.size()) && !GradeImage->isHidden())
        ShowGradePicture(GradeImage, KanjiArray[size_t(CurrentCode)].Utility.toInt());
    place();
}

// True when one of the element's 'P' readings equals an On reading of the shown kanji. The kanji's
// readings are cut at commas, semicolons, asterisks and hyphens and trimmed, so "a, b*c" offers a,
// b and c. The whole reading must match, including its case.
bool TDecompForm::isSoundComponent(const QString& info) const {
    if (Tree.IsRadicalDecomposition || info.isEmpty() || CurrentCode <= 0 || CurrentCode >= int(KanjiArray.size())) return false;
    const radpage::ParsedInfo p = radpage::ParseInfo(info);
    const QString on = KanjiArray[size_t(CurrentCode)].Onyomi;
    for (const radpage::Item& it : p.items) {
        if (it.key != QLatin1Char('P')) continue;
        for (const radpage::SoundGroup& g : it.groups)
            for (const QString& r : g.readings)
                for (const QString& o : on.split(QRegularExpression(QStringLiteral("[,;*\\-]")), Qt::SkipEmptyParts))
                    if (o.trimmed() == r) return true;
    }
    return false;
}

// Shows another character, or with refreshing set builds the current one again after a change of
// alternative. The owner is told first through Decomposing. The tree has to be filled before the
// header, which takes the radical's glyph and the sentence from it.
void TDecompForm::DecomposeKanji(int code, bool refreshing) {
    if (Decomposing) Decomposing();
    CurrentCode = code;
    TheSize = radinfo::DecompositionGlyphSize(ChosenSize, Tree.IsRadicalDecomposition, KanjiDecompositionSize,
                                              RadicalDecompositionSize, RadicalButtonSize,
                                              RightPanelIsNarrow && RightPanelIsNarrow());
    writeSizeButtonCaption();
    db::Connection* conn = Connection ? Connection() : nullptr;
    // Cleared before the connection is checked, so that without a database no element, fold box or
    // alternative mark of the previous picture answers a click as though it belonged to the new
    // code.
    Areas.clear();
    if (!conn) return;
    Tree.MasterDatabase = MasterDatabaseInUse;
    try {
        Tree.Decompose(*conn, code, refreshing);
    } catch (const std::exception&) {
        Tree = radinfo::DecompositionTree{};
        CurrentCode = 0;
        m_sentence.clear();
        MainLabel->clear();
        ExtraLabel->hide();
        Pole->update();
        return;
    }
    // Header: the character, its name and strokes, on the entry's background.
    QPalette fill = palette();
    // An EntryColor of 0 means none was chosen and gives the default fill.
    fill.setColor(QPalette::Window, QColor::fromRgba(EntryColor ? EntryColor : DefaultEntryFill));
    setPalette(fill);
    if (TEntry* entry = entryarea::mainEntry(); entry && entry->services.HideKanjiHint) entry->services.HideKanjiHint();
    showCharacter(code);
    StrokesLabel->setFont(StrokesNumberFont.Font.toQFont());
    StrokesLabel->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(StrokesNumberFont.Color).name()));
    if (Tree.IsRadicalDecomposition) {
        const QPoint cell = radtable::ButtonByCode(code);
        // The name as the radical's page above writes it, in its style.
        bool italic = false;
        QString name = RadicalPageNick ? RadicalPageNick(code, italic) : QString();
        if (name.isEmpty()) name = radinfo::TableRadicalName(code, RussianEdition);
        NickLabel->setText(name);
        QFont nick = RadNickFont.Font.toQFont();
        nick.setPointSizeF(13);
        nick.setItalic(italic);
        NickLabel->setFont(nick);
        NickLabel->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(RadNickFont.Color).name()));
        NickLabel->show();
        for (QLabel* l : NickRectangle) l->hide();
        // A radical without a cell: the strokes its page shows, from its info string.
        int strokes = cell.x() > 0 ? radtable::CellStrokes(cell.x(), cell.y()) : 0;
        // Called only for the stroke count it writes into its second argument; the returned string
        // is not needed here.
        if (strokes <= 0 && RadInfoStringByCode) RadInfoStringByCode(code, strokes);
        StrokesLabel->setText(strokes > 0 ? QString::number(strokes) : QString());
    } else {
        NickLabel->hide();
        const bool known = code < int(KanjiArray.size());
        QString user;
        // The loop does not stop at a match, so if a code is listed more than once the last name
        // that isn't empty is used.
        for (const TNewKanNames& n : std::as_const(NewKanNames))
            if (n.Code == code && !n.Eng.isEmpty()) user = n.Eng;
        ShowNickLabels(NickRectangle, SplitNick(known ? KanjiArray[size_t(code)].Nick : QString(), user));
        StrokesLabel->setText(known ? KanjiArray[size_t(code)].Str : QString());
    }
    if (!Tree.IsRadicalDecomposition && code < int(KanjiArray.size()))
        ShowGradePicture(GradeImage, KanjiArray[size_t(code)].Utility.toInt());
    else
        GradeImage->hide();
    m_sentence = Tree.WriteMainLabel(InterfaceLanguage);
    // Must come before DrawRadicals, which fits the canvas to the scroll area's viewport, and that
    // gets its size here.
    place();
    DrawRadicals();
}

namespace {

// The blank nearest the middle of a name (-1 without one).
int middleBlank(const QString& name) {
    int best = -1;
    for (int i = 0; i < name.size(); ++i)
        if (name[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - name.size() / 2) < std::abs(best - name.size() / 2)))
            best = i;
    return best;
}

}  // namespace

// Rebuilds all drawing lists from the tree: a node's level L gives its column and its row T the
// height. It must run after every change of the tree or the glyph size. The sums for connectors
// and boxes depend on each other, so changing one offset means checking the others.
void TDecompForm::DrawRadicals() {
    const int Z = TheSize, half = Z / 2;
    const QFont nameFont = PoleFont();
    const QFontMetrics fm(nameFont);
    if (Z == 48) {
        // HD is the distance between columns and VD between rows. With large glyphs the rows also
        // grow with the name font: size 10 gives 38 + 53 = 91.
        HD = 104;
        VD = int(std::lround(28 + KunTranslationFont.Font.Size + Z - 48)) + 53;
    } else {
        HD = 80;
        VD = 18 + 42;
    }
    const int m2 = Z == 48 ? 2 : 0;
    const int top = 20;  // the first row's glyphs stand this far down
    Areas.clear();
    Marks.clear();
    Lines.clear();
    Boxes.clear();
    Texts.clear();
    Glyphs.clear();
    const auto line = [this](int x1, int y1, int x2, int y2, QRgb colour = 0xFF808080) {
        Lines.push_back({QLine(x1, y1, x2, y2), colour});
    };
    const auto foldBox = [this](int node, int D, int x, int y, bool unfold, QRgb colour) {
        const int f = D2Z(D, 0);
        Boxes.push_back({x, y, f, D, unfold, colour});
        ClickableArea box;
        // The clickable area reaches 10 pixels beyond the box on each side, since the box itself
        // is only 6 to 14 pixels wide.
        box.rect = QRect(x - 10, y - f - 10, 2 * f + 20, 2 * f + 20);
        box.Code = -node;
        box.node = node;
        Areas.push_back(box);
    };
    // The On readings the sound components are matched against.
    bool keyShown = false, rootMarksPlaced = false;
    int soundMarks = 0;
    int maxX = 0, maxY = 0, shift = 0, levelShift = 0, pending = 0;
    int prevLevel = Tree.DR[1].L;
    const int adW = 14, adH = 18;  // the alternative marks
    // Lists the visible alternatives of one row, downwards in steps of 22 or to the right in steps
    // of 15. An invisible one takes no space, so the number of a mark comes from j and not from
    // its place.
    const auto addMarks = [this](int row, int x, int y, bool column) {
        for (int j = 1; j <= radinfo::MaxAlternatives; ++j) {
            if (!Tree.ADVisible[row][j]) continue;
            ClickableArea m;
            m.rect = QRect(x, y, adW, adH);
            m.markRow = row;
            m.markColumn = j;
            Areas.push_back(m);
            if (column) y += adH + 4;
            else x += adW + 1;
        }
    };
    // Node 0 is the character itself and is drawn in the header. The first node without a code
    // ends the list, while a negative T marks a node that is not shown now.
    for (int i = 1; i < radinfo::MaxNodes; ++i) {
        const radinfo::DecRad& n = Tree.DR[size_t(i)];
        if (n.Code == 0) break;
        if (n.T < 0) continue;
        const radinfo::DecRad& parent = Tree.DR[size_t(n.A)];
        // A wide name found on one level moves the deeper columns to the right. The amount is
        // added to shift once, on entering the next level, and kept in levelShift so that
        // connectors can still find the parent's glyph.
        if (prevLevel < n.L) {
            shift += pending;
            levelShift = pending;
            pending = 0;
        }
        // Without a shift the first level starts at 40 in both sizes (52 - 12 or 40 + 0), and the
        // second at 144 with large glyphs or 120 with small ones.
        const int X = n.L * HD + HD / 2 + shift - (Z == 48 ? 12 : 0);
        const int Y = top + n.T * VD;
        Glyphs.push_back({QPoint(X, Y), n.Glyph, n.Code});
        QString name = n.Name;
        // The key radical, marked once.
        const QRect keyPlace(X - 17, Y - 10, 8, 15);
        const bool key = !keyShown && !Tree.IsRadicalDecomposition && Tree.IsKeyNode(i);
        if (key) {
            Marks.push_back({keyPlace, MarkKey, i});
            keyShown = true;
            // Two keys name their forms apart; the tree shows the one it holds.
            const int b = Tree.IsKeyRadical(n.Code) || n.Glyph == Tree.BushuGlyph1 ? Tree.Bushu1 : Tree.Bushu2;
            // The name holds both forms around a slash. For 74 its first word is kept, for 130 the
            // last word after the last slash: "aa bb / cc dd" becomes "aa" or "dd".
            if ((b == 74 || b == 130) && name.contains(QLatin1String(" / "))) {
                if (b == 74) {
                    name = name.section(QLatin1Char(' '), 0, 0);
                } else {
                    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
                    name = name.mid(name.lastIndexOf(QLatin1Char(' ')) + 1);
                }
            }
        }
        maxX = std::max(maxX, X + Z);
        ClickableArea a;
        a.rect = QRect(X, Y, Z, Z);
        a.Code = n.Code;
        a.node = i;
        // Alternatives of the character, left of its first parts.
        if (Tree.ADforKanji && n.L == 0 && !rootMarksPlaced) {
            // Drawn once, at the first shown node of level 0. With X at 40 the sum is 0 and the
            // lower bound puts the marks at 1, inside the picture.
            addMarks(1, std::max(1, X - 24 - adW - 2), 10, true);
            rootMarksPlaced = true;
        }
        // Alternatives of this element, right of it.
        if (n.Altern > 0 && n.IsOpen) {
            // For a repeated part the marks go up to Y - 23, which ends them above the small
            // cross. Otherwise they stand beside the upper half of the glyph, raised by another 8
            // for D below 4 to stay clear of the connector and fold box at half height.
            int y = n.M > 1 ? Y - int(std::lround(adH * 1.3)) : Y + half - adH - 4 - (n.D < 4 ? 8 : 0);
            addMarks(n.Altern, X + Z + 8, y, false);
        }
        const QPoint cell = ownTableCell(n.Code);
        const bool ownCell = cell.x() > 0;
        if (ownCell) {
            a.Info = RadicalTableInfo[cell.x()][cell.y()];
            a.Str = cell.y();
        } else if (RadInfoStringByCode) {
            int strokes = 0;
            a.Info = RadInfoStringByCode(n.Code, strokes);
            a.Str = strokes;
        }
        // The index this element's rhombus gets if one is added. It is used below only when there
        // is no own cell, and unlike a reference it stays valid as Marks grows.
        size_t rhombus = Marks.size();
        if (!ownCell) {
            // The parent's third alternative reaches into this column. With large glyphs, three
            // visible marks and no shift, it covers 86 to 99 from the parent's X, and the rhombus
            // would start at 104 - 17 = 87, so it moves down by 18.
            const bool parentMarks = parent.Altern > 0 && parent.IsOpen && Tree.ADVisible[parent.Altern][3];
            Marks.push_back({QRect(X - 17, (Z == 48 ? 11 : 0) + Y + (parentMarks ? 18 : 0), 9, 9), MarkRhombus, i});
        }
        // A sound component (at most two marks), beside a key mark it would cover.
        if (soundMarks < 2 && isSoundComponent(a.Info)) {
            Marks.push_back({key ? QRect(X - 5, Y - 15, 11, 16) : QRect(X - 17, Y - 10, 11, 16), MarkSound, i});
            ++soundMarks;
            // With small glyphs the sound mark reaches down past Y, where the rhombus begins, so
            // the rhombus goes below it. With large glyphs it already stands 11 lower.
            if (!ownCell && Z == 24) Marks[rhombus].Rect.moveTop(Y + 18);
        }
        Areas.push_back(a);
        // A part standing several times: a small cross and the count.
        if (n.M > 1) {
            // In both sizes 13 to the right of the glyph's edge: 24 + 13 and 48 + 13. The cross
            // stands left of this point and the count right of it.
            const int P = Z == 24 ? X + 37 : X + 61;
            Texts.push_back({QPoint(P + 2, Y - (CountFontReduced() ? 13 : 9)),
                             QString::number(n.M), 0xFF808080, true});
            line(P - 3, Y - 1, P - 8, Y + 5);
            line(P - 8, Y - 1, P - 3, Y + 5);
            maxX = std::max(maxX, P + 7);
        }
        // The connector from the parent.
        const bool laterRow = n.T > parent.T;
        int I;
        if (n.L == 0) I = std::max(10, X - 24);
        else if (laterRow) I = X - (parent.D >= 3 ? 36 : 38) + m2;
        else if (radinfo::DecompositionTree::IsSmallD(parent.D)) I = X - 37 + m2 + D2Z(parent.D, 2);
        else I = X - HD + Z + 6 + m2 - levelShift;
        const int cy = Y + half;
        line(I + 1, cy, X - 7, cy);
        // On the parent's own row a second piece joins the parent's glyph to the left edge of the
        // fold box. Subtracting HD and levelShift from X gives the parent's X.
        if (!laterRow && n.L > 0 && radinfo::DecompositionTree::IsSmallD(parent.D))
            line(X + Z - HD - levelShift + 6, cy, I - 2 * D2Z(parent.D, 0), cy);
        // Each later part draws its vertical line from just under the parent's fold box, so the
        // lines of several parts overlap and look like one trunk. On level 0 the trunk begins at
        // the top of the picture.
        if (n.L == 0) line(I, 0, I, cy);
        else if (laterRow) line(I, top + parent.T * VD + half + D2Z(parent.D, 0), I, cy);
        // The first shown part of an open parent carries the parent's fold box.
        if (n.L > 0 && !laterRow && parent.IsOpen && radinfo::DecompositionTree::IsSmallD(parent.D))
            foldBox(n.A, parent.D, I - 2 * D2Z(parent.D, 0) + 1, cy, false, 0xFF808080);
        // The name under the glyph, on two lines when long.
        int h1 = 0;
        if (!name.isEmpty()) {
            QString first = name, second;
            // Only names longer than 11 characters are split, and never those with two forms
            // around a slash. A single long word stays on one line, and so does a name whose
            // chosen blank is its first character.
            if (name.size() > 11 && !name.contains(QLatin1String(" / "))) {
                const int b = middleBlank(name);
                if (b > 0) {
                    first = name.left(b);
                    second = name.mid(b + 1);
                }
            }
            const int w1 = fm.horizontalAdvance(first), w2 = second.isEmpty() ? 0 : fm.horizontalAdvance(second);
            h1 = fm.height();
            // Centred under the glyph, but not further left than a fixed limit. With large glyphs
            // a name 100 wide would start at X - 26: allowed on deeper levels, where the limit is
            // X - 31, but held at X - 19 on level 0.
            const int x0 = std::max(int(std::lround(X + half - w1 / 2.0)), n.L == 0 ? X - 19 : X - 31);
            Texts.push_back({QPoint(x0, Y + Z + 4), first, 0xFF800000, false});
            if (!second.isEmpty())
                Texts.push_back({QPoint(int(std::lround(x0 + (w1 - w2) / 2.0)), Y + Z + 2 + h1), second, 0xFF800000, false});
            const int widest = std::max(w1, w2);
            // With small glyphs the limit is 80 - 22 = 58, so a name 70 wide moves the next level
            // by 12. Only an open element matters, because a folded one shows no parts to its
            // right.
            if (n.IsOpen && widest > HD - 22) pending = widest - HD + 22;
            maxX = std::max(maxX, x0 + widest + 5);
        }
        // A folded element that may unfold.
        if (!n.IsOpen && radinfo::DecompositionTree::IsSmallD(n.D) && n.RN[1] > 0) {
            const QRgb colour = n.D == 1 ? 0xFFB0B0B0 : 0xFF808080;
            // The box for unfolding hangs on a short line to the right of the glyph. An open
            // element has its box drawn by its first part instead, in the connector.
            line(Z + X + 7, cy, Z + X + 15, cy, colour);
            foldBox(i, n.D, Z + X + 15, cy, true, colour);
            maxX = std::max(maxX, Z + X + 30);
        }
        prevLevel = n.L;
        // Counts one line of the name; the height below adds another line of the font, so the last
        // row has room for a name on two lines.
        maxY = std::max(maxY, name.isEmpty() ? Y + m2 : Y + h1);
    }
    // The picture is one bitmap: never wider than the user's maximum bitmap
    // (and 2000), nor higher than the maximum height; it fills the view.
    const int width = Z + maxX - 8, height = Z + maxY + fm.height() + 6 + (Z == 48 ? 3 : 0);
    // As wide as the view, less the vertical scroll bar a tall tree brings.
    int viewWidth = ScrollB->viewport()->width();
    // Until a layout has shown the vertical bar, the viewport still has its full width. Without
    // this deduction the canvas would be too wide once the bar appears and bring a horizontal bar
    // with it.
    if (height > ScrollB->viewport()->height() && !ScrollB->verticalScrollBar()->isVisible())
        viewWidth -= ScrollB->verticalScrollBar()->sizeHint().width();
    Pole->resize(std::min(std::max(width, viewWidth), std::min(MaxBitmapWidth, 2000)),
                 std::min(std::max(height, ScrollB->viewport()->height()), WorkingBitmapHeightLimit));
    Pole->update();
}

// Redraws the same tree in the other size. ChosenSize keeps the choice, which DecomposeKanji
// passes on when it determines the size for the next character.
void TDecompForm::ToggleSize() {
    TheSize = TheSize == 48 ? 24 : 48;
    ChosenSize = TheSize;
    writeSizeButtonCaption();
    DrawRadicals();
}

// Folding changes only which nodes are shown and in what rows, so the layout is redone but nothing
// is read from the database.
void TDecompForm::ToggleNode(int node) {
    Tree.ToggleNode(node);
    DrawRadicals();
}

void TDecompForm::ChooseAlternative(int row, int column) {
    // When the tree refuses or has nothing to change, the picture stays as it is. Otherwise the
    // other parts have to be read, so the character is decomposed again with refreshing set.
    if (!Tree.ChooseAlternative(row, column)) return;
    DecomposeKanji(CurrentCode, true);
}

// Lists the names of the shown nodes by row and then by level, as the picture reads from top left.
// The nodes' own order in the tree doesn't matter, and nodes on the same row and level come out
// sorted by name.
QStringList TDecompForm::ShownNames() const {
    std::vector<std::pair<std::pair<int, int>, QString>> shown;
    for (const radinfo::DecRad& n : Tree.DR)
        if (n.Code != 0 && n.T >= 0) shown.push_back({{n.T, n.L}, n.Name});
    std::sort(shown.begin(), shown.end());
    QStringList out;
    for (const auto& s : shown) out << s.second;
    return out;
}
