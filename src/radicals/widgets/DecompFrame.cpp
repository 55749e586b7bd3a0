#include "radicals/widgets/DecompFrame.h"

#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/ClassicalRadicals.h"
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

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolTip>

namespace {

QString tr3(const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(InterfaceLanguage == 2 ? ru : InterfaceLanguage == 3 ? it : en);
}

QString kanjiNick(int k) {
    if (k <= 0 || k >= int(KanjiArray.size())) return {};
    QString m = KanjiArray[size_t(k)].Nick;
    for (QChar stop : {QLatin1Char('*'), QLatin1Char('@'), QLatin1Char(';')}) m = m.section(stop, 0, 0);
    return m.trimmed();
}

}  // namespace

DecompositionCanvas::DecompositionCanvas(TDecompForm* form) : QWidget(form), m_form(form) {
    setMouseTracking(true);
    setObjectName(QStringLiteral("Pole"));
}

void DecompositionCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const TDecompForm& f = *m_form;
    const radinfo::DecompositionTree& t = f.Tree;
    const int S = f.TheSize;
    const auto nodeX = [&](const radinfo::DecRad& n) { return 10 + (n.L + 1) * f.HD; };
    const auto nodeY = [&](const radinfo::DecRad& n) { return 10 + n.T * f.VD; };
    QFont nameFont = KunTranslationFont.Font.toQFont();
    nameFont.setPixelSize(S == 48 ? 12 : 10);
    nameFont.setBold(false);
    p.setFont(nameFont);
    for (int i = 0; i < radinfo::MaxNodes; ++i) {
        const radinfo::DecRad& n = t.DR[size_t(i)];
        if (n.Code == 0) break;
        if (n.T < 0) continue;
        const int x = nodeX(n), y = nodeY(n);
        // Connector from the parent's right side; its bend stands clear of
        // the marks left of the glyph.
        if (i > 0) {
            const radinfo::DecRad& a = t.DR[size_t(n.A)];
            const int px = nodeX(a) + S + 4, py = nodeY(a) + S / 2;
            const int mid = x - TDecompForm::ConnectorBend;
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawLine(px, py, mid, py);
            p.drawLine(mid, py, mid, y + S / 2);
            p.drawLine(mid, y + S / 2, x - 2, y + S / 2);
        }
        const QRgb colour = i == 0 ? 0xFF000000 : RadKanjiColor;
        const int glyph = i == 0 && !t.IsRadicalDecomposition ? n.Code : n.Glyph;
        p.drawImage(x, y, RadicalGlyphImage(glyph, S, colour, i == 0 && !t.IsRadicalDecomposition ? 0 : n.Code));
        if (i > 0) {
            // Name under the glyph; long names on two lines.
            p.setPen(Qt::black);
            const QRect nameRect(x - 10, y + S + 1, f.HD - 22, 2 * QFontMetrics(nameFont).height());
            p.drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, n.Name);
            if (n.M > 1) {
                // How many times the part stands there: a small cross and the count.
                const int P = x + S + 13;
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawLine(P - 3, y - 1, P - 8, y + 5);
                p.drawLine(P - 8, y - 1, P - 3, y + 5);
                p.drawText(QRect(P + 2, y - 9, 24, QFontMetrics(nameFont).height()), Qt::AlignLeft | Qt::AlignTop,
                           QString::number(n.M));
            }
        }
    }
    // Marks left of the glyphs: no table cell, key radical, sound component.
    for (const TDecompForm::Mark& m : f.Marks) {
        switch (m.Kind) {
        case TDecompForm::MarkRhombus: {
            const QRect r = m.Rect;
            const int d = r.width() / 2;
            const QPoint pts[] = {{r.left(), r.top() + d}, {r.left() + d, r.top()}, {r.left() + 2 * d, r.top() + d},
                                  {r.left() + d, r.top() + 2 * d}};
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
            p.setFont(nameFont);
            break;
        }
        default: break;
        }
    }
    // Fold boxes and alternative marks.
    for (const TDecompForm::ClickableArea& a : f.Areas) {
        if (a.Code < 0) {
            const radinfo::DecRad& n = t.DR[size_t(a.node)];
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(a.rect.adjusted(0, 0, -1, -1));
            const int cy = a.rect.center().y(), cx = a.rect.center().x();
            p.drawLine(a.rect.left() + 2, cy, a.rect.right() - 2, cy);
            if (!n.IsOpen) p.drawLine(cx, a.rect.top() + 2, cx, a.rect.bottom() - 2);
        } else if (a.markRow > 0) {
            const bool chosen = t.ADConfig[size_t(a.markRow)] == a.markColumn;
            p.setPen(QColor::fromRgba(chosen ? 0xFFFF6347 : 0xFF808080));
            QFont mf = nameFont;
            mf.setBold(true);
            p.setFont(mf);
            p.drawText(a.rect, Qt::AlignCenter, QString::number(a.markColumn));
            p.setFont(nameFont);
        }
    }
}

void DecompositionCanvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const TDecompForm::ClickableArea* a = m_form->areaAt(at);
    setCursor(a && a->Code != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QString hint = m_form->HintAt(at);
    if (hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(e->globalPosition().toPoint(), hint, this);
}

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
        m_form->EmptyPlaceReleased(Qt::LeftButton, e->globalPosition().toPoint(), true);
        return;
    }
    const TDecompForm::ClickableArea hit = *a;
    if (hit.Code < 0) {
        m_form->ToggleNode(hit.node);
    } else if (hit.markRow > 0) {
        m_form->ChooseAlternative(hit.markRow, hit.markColumn);
    } else if (hit.Code > 0 && m_form->ElementClicked) {
        const QPoint cell = radtable::ButtonByCode(hit.Code);
        m_form->ElementClicked(hit.Code, cell.x(), cell.y(), hit.Info, hit.Str, e->modifiers());
    }
}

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
        if (k <= 0 || k >= int(KanjiArray.size())) return {};
        return {KanjiArray[size_t(k)].Nick, KanjiArray[size_t(k)].Utility.toInt()};
    };
    Tree.BushuCode = [](int b) { return b >= 1 && b <= BushuCount ? BushuArray[size_t(b)].Rad : 0; };
    Tree.BushuGlyph = [](int b) { return b >= 1 && b <= BushuCount ? BushuArray[size_t(b)].Code : 0; };
    Tree.BushuVariant = [](int b, int code) {
        return b >= 1 && b <= BushuCount
               && BushuArray[size_t(b)].Variants.split(QLatin1Char('*'), Qt::SkipEmptyParts).contains(QString::number(code));
    };
    KanjiImage = new QLabel(this);
    KanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    KanjiImage->setCursor(Qt::PointingHandCursor);
    KanjiImage->installEventFilter(this);
    RedFrame = entryarea::makeRedFrame(KanjiImage);
    GradeImage = new QLabel(this);
    GradeImage->setObjectName(QStringLiteral("GradeImage"));
    GradeImage->hide();
    NickLabel = new QLabel(this);
    StrokesLabel = new QLabel(this);
    MainLabel = new QLabel(this);
    MainLabel->setObjectName(QStringLiteral("MainLabel"));
    MainLabel->setWordWrap(true);
    SizeButton = new QPushButton(this);
    SizeButton->setObjectName(QStringLiteral("SizeButton"));
    connect(SizeButton, &QPushButton::clicked, this, [this] { ToggleSize(); });
    ScrollB = new QScrollArea(this);
    ScrollB->setObjectName(QStringLiteral("ScrollB"));
    Pole = new DecompositionCanvas(this);
    ScrollB->setWidget(Pole);
    ScrollB->setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    StrokesLabel->setToolTip(tr3("Number of strokes", "Число штрихов", "Numero di tratti"));
    place();
}

const TDecompForm::ClickableArea* TDecompForm::areaAt(const QPoint& p) const {
    for (const ClickableArea& a : Areas)
        if (a.rect.contains(p)) return &a;
    return nullptr;
}

QString TDecompForm::HintAt(const QPoint& p) const {
    for (const Mark& m : Marks) {
        if (!m.Rect.contains(p)) continue;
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

bool TDecompForm::eventFilter(QObject* watched, QEvent* e) {
    // The radical's own picture opens its page.
    if (watched == KanjiImage && e->type() == QEvent::MouseButtonRelease && CurrentCode > 0) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (Tree.IsRadicalDecomposition) {
            if (KanjiImageClicked) KanjiImageClicked(CurrentCode);
        } else if (KanjiPictureReleased) {
            if (KanjiImage->rect().contains(me->position().toPoint())) KanjiPictureReleased(me->button(), me->modifiers());
            return true;  // the picture's own: not the frame's menu as well
        }
    }
    return QFrame::eventFilter(watched, e);
}

void TDecompForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    place();
}

void TDecompForm::place() {
    const int w = width();
    KanjiImage->setGeometry(6, 6, 52, 52);
    RedFrame->setGeometry(KanjiImage->rect());
    NickLabel->setGeometry(66, 6, std::max(50, w - 160), 22);
    StrokesLabel->setGeometry(66, 30, std::max(20, StrokesLabel->sizeHint().width()), 18);
    GradeImage->move(StrokesLabel->geometry().right() + 12, 30 + (18 - GradeImage->height()) / 2);
    SizeButton->setGeometry(w - (Tree.IsRadicalDecomposition ? 30 : 5) - (InterfaceLanguage == 3 ? 80 : 64), 30,
                            InterfaceLanguage == 3 ? 80 : 64, 24);
    MainLabel->setGeometry(10, 62, std::max(50, w - 20), 36);
    ScrollB->setGeometry(0, 100, w, std::max(0, height() - 100));
}

void TDecompForm::writeSizeButtonCaption() {
    SizeButton->setText(TheSize == 24 ? tr3("Bigger", "Крупнее", "Più grande") : tr3("Smaller", "Мельче", "Più piccolo"));
}

void TDecompForm::SwitchLanguage() {
    writeSizeButtonCaption();
    StrokesLabel->setToolTip(tr3("Number of strokes", "Число штрихов", "Numero di tratti"));
    if (CurrentCode > 0) MainLabel->setText(Tree.WriteMainLabel(InterfaceLanguage));
    // The grade's caption and hint are in the interface language too.
    if (!Tree.IsRadicalDecomposition && CurrentCode > 0 && CurrentCode < int(KanjiArray.size()) && !GradeImage->isHidden())
        ShowGradePicture(GradeImage, KanjiArray[size_t(CurrentCode)].Utility.toInt());
    place();
}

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

void TDecompForm::DecomposeKanji(int code, bool refreshing) {
    CurrentCode = code;
    TheSize = radinfo::DecompositionGlyphSize(ChosenSize, Tree.IsRadicalDecomposition, KanjiDecompositionSize,
                                              RadicalDecompositionSize, RadicalButtonSize,
                                              RightPanelIsNarrow && RightPanelIsNarrow());
    writeSizeButtonCaption();
    db::Connection* conn = Connection ? Connection() : nullptr;
    Areas.clear();
    if (!conn) return;
    Tree.MasterDatabase = MasterDatabaseInUse;
    try {
        Tree.Decompose(*conn, code, refreshing);
    } catch (const std::exception&) {
        Tree = radinfo::DecompositionTree{};
        CurrentCode = 0;
        MainLabel->clear();
        Pole->update();
        return;
    }
    // Header: the character, its name and strokes.
    const int glyph = Tree.IsRadicalDecomposition ? Tree.DR[0].Glyph : code;
    KanjiImage->setPixmap(QPixmap::fromImage(RadicalGlyphImage(glyph, 48, 0xFF000000, Tree.IsRadicalDecomposition ? code : 0)));
    if (Tree.IsRadicalDecomposition) {
        const QPoint cell = radtable::ButtonByCode(code);
        NickLabel->setText(radinfo::TableRadicalName(code, RussianEdition));
        StrokesLabel->setText(cell.x() > 0 ? QString::number(radtable::CellStrokes(cell.x(), cell.y())) : QString());
    } else {
        NickLabel->setText(kanjiNick(code));
        StrokesLabel->setText(code < int(KanjiArray.size()) ? KanjiArray[size_t(code)].Str : QString());
    }
    if (!Tree.IsRadicalDecomposition && code < int(KanjiArray.size()))
        ShowGradePicture(GradeImage, KanjiArray[size_t(code)].Utility.toInt());
    else
        GradeImage->hide();
    place();
    MainLabel->setText(Tree.WriteMainLabel(InterfaceLanguage));
    DrawRadicals();
}

void TDecompForm::DrawRadicals() {
    const int S = TheSize;
    // Room for a name under each glyph and for its level's connectors.
    int longest = 0;
    QFont nameFont = KunTranslationFont.Font.toQFont();
    nameFont.setPixelSize(S == 48 ? 12 : 10);
    const QFontMetrics fm(nameFont);
    for (const radinfo::DecRad& n : Tree.DR)
        if (n.Code != 0 && n.T >= 0) longest = std::max(longest, std::min(fm.horizontalAdvance(n.Name), 150));
    HD = std::max(S + 50, std::min(longest + 32, S + 120));
    VD = S + 2 * fm.height() + 6;
    Areas.clear();
    Marks.clear();
    bool keyShown = false;
    int soundMarks = 0;
    int maxX = 0, maxY = 0;
    for (int i = 0; i < radinfo::MaxNodes; ++i) {
        const radinfo::DecRad& n = Tree.DR[size_t(i)];
        if (n.Code == 0) break;
        if (n.T < 0) continue;
        const int x = 10 + (n.L + 1) * HD, y = 10 + n.T * VD;
        maxX = std::max(maxX, x + HD);
        maxY = std::max(maxY, y + VD);
        if (i > 0) {
            ClickableArea a;
            a.rect = QRect(x, y, S, S);
            a.Code = n.Code;
            a.node = i;
            const QPoint cell = radtable::ButtonByCode(n.Code);
            if (cell.x() > 0) {
                a.Info = RadicalTableInfo[cell.x()][cell.y()];
                a.Str = cell.y();
            } else if (RadInfoStringByCode) {
                // An element without a cell: its own info string, read for its
                // sound readings and passed on to a click.
                int strokes = 0;
                a.Info = RadInfoStringByCode(n.Code, strokes);
                a.Str = strokes;
            }
            Areas.push_back(a);
            // The key radical is marked once, the sound components at most twice;
            // a sound mark moves beside the key mark it would cover.
            const QRect markPlace(x - 19, y - 10, 11, 15);
            const bool key = !keyShown && !Tree.IsRadicalDecomposition && Tree.IsKeyNode(i);
            if (key) {
                Marks.push_back({markPlace, MarkKey, i});
                keyShown = true;
            }
            const bool sound = soundMarks < 2 && isSoundComponent(a.Info);
            if (sound) {
                Marks.push_back({key ? markPlace.translated(12, -5) : markPlace, MarkSound, i});
                ++soundMarks;
            }
            if (cell.x() <= 0) {
                // Beside a key or sound mark of the same element, not over it.
                const int top = S == 48 ? y + 11 : sound ? y + 18 : y;
                Marks.push_back({QRect(key || sound ? x - 10 : x - 19, top, 9, 9), MarkRhombus, i});
            }
        }
        // Fold box of a node the user may fold.
        if (i > 0 && radinfo::DecompositionTree::IsSmallD(n.D) && n.RN[1] > 0) {
            const int f = S == 48 ? 6 : 4;
            ClickableArea box;
            box.rect = QRect(x + S + 3, y + S / 2 - f, 2 * f + 1, 2 * f + 1);
            box.Code = -i;
            box.node = i;
            Areas.push_back(box);
        }
        // Marks of alternative decompositions.
        const int row = i == 0 ? (Tree.ADforKanji ? 1 : 0) : n.Altern;
        if (row > 0) {
            for (int j = 1; j <= radinfo::MaxAlternatives; ++j) {
                if (!Tree.ADVisible[row][j]) continue;
                ClickableArea m;
                m.rect = QRect(x + (j - 1) * 13, y - 10 + (i == 0 ? S + 12 : 0), 12, 12);
                if (i > 0) m.rect.moveTop(y + S - 2), m.rect.moveLeft(x + S + 18 + (j - 1) * 13);
                m.markRow = row;
                m.markColumn = j;
                Areas.push_back(m);
            }
        }
    }
    // The picture is one bitmap: never wider than the user's maximum bitmap
    // (and 2000), nor higher than the maximum height.
    Pole->resize(std::min(std::max(maxX + 20, ScrollB->viewport()->width()), std::min(MaxBitmapWidth, 2000)),
                 std::min(std::max(maxY + 20, 100), WorkingBitmapHeightLimit));
    Pole->update();
}

void TDecompForm::ToggleSize() {
    TheSize = TheSize == 48 ? 24 : 48;
    ChosenSize = TheSize;
    writeSizeButtonCaption();
    DrawRadicals();
}

void TDecompForm::ToggleNode(int node) {
    Tree.ToggleNode(node);
    DrawRadicals();
}

void TDecompForm::ChooseAlternative(int row, int column) {
    if (!Tree.ChooseAlternative(row, column)) return;
    DecomposeKanji(CurrentCode, true);
}

QStringList TDecompForm::ShownNames() const {
    std::vector<std::pair<std::pair<int, int>, QString>> shown;
    for (const radinfo::DecRad& n : Tree.DR)
        if (n.Code != 0 && n.T >= 0) shown.push_back({{n.T, n.L}, n.Name});
    std::sort(shown.begin(), shown.end());
    QStringList out;
    for (const auto& s : shown) out << s.second;
    return out;
}
