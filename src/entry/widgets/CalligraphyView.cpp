/*
 * Shows one kanji in a row of small cells, one font per cell, and enlarged in a panel below in the
 * current cell's font, with optional grid, meaning labels, font line and style comment. Until
 * StartingOperations has set started_, DrawAll merely notes the code. Afterwards DrawAll computes
 * the rectangles, draws the cell images and, through SetCurrentFont, the big one; paintEvent just
 * puts the finished images on screen. Menu actions change cells_, view_, current_ or the two
 * colours and then redraw what depends on them. Font strings in cells_ can carry flags for a
 * missing or substituted family, which FlagsRemoved strips.
 */
#include "entry/widgets/CalligraphyView.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/GradePicture.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/GlyphInk.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/FontPicker.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QFontDatabase>
#include <QLocale>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <map>

using namespace calligraphy;

namespace {

// The alpha byte is set in each of these, so none of them is 0. The drawing code relies on that:
// it takes a colour setting of 0 as "not set" and falls back to these values.
constexpr QRgb DefaultKanjiColour = 0xFF202020;
constexpr QRgb DefaultBackgroundColour = 0xFFF9F9F9;
constexpr QRgb CellBackground = 0xFFFFFFFF;

bool installed(const QString& family) { return glyphink::FamilyInstalled(family); }

bool japaneseLocale() { return QLocale::system().language() == QLocale::Japanese; }

// One tester per family: opening a font is the costly part of the test.
const glyphink::FontInkTester& testerFor(const QString& family) {
    // The testers live until the program ends. Returning a reference is sound because std::map
    // doesn't move its nodes when others are added.
    static std::map<QString, glyphink::FontInkTester> testers;
    auto it = testers.find(family);
    if (it == testers.end()) it = testers.emplace(family, glyphink::FontInkTester(family)).first;
    return it->second;
}

// The kanji as a filled outline, its ink centred in the square.
void drawKanjiPath(QPainter& p, const QString& text, const QString& family, const QRectF& square, QRgb colour) {
    QFont f(family);
    // Without this Qt would quietly take a glyph the family lacks from another font, and the cell
    // would show a shape that isn't the font's own.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setPixelSize(std::max(4, int(square.height() * 0.9)));
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF box = path.boundingRect();
    // A blank glyph has no box to centre, so nothing is drawn.
    if (box.isEmpty()) return;
    // Moving the box's centre onto the square's centre makes the baseline at (0, 0) irrelevant;
    // glyphs sitting high or low in their font still end up in the middle.
    path.translate(square.center() - box.center());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, QColor::fromRgba(colour));
}

// The cross fills the middle third of the image. For a side of 90, t is 30 and the strokes run
// between 30 and 59 both ways.
void drawCross(QImage& img, QRgb colour) {
    QPainter p(&img);
    const double s = img.width(), t = s / 3;
    p.setPen(QPen(QColor::fromRgba(colour), 1));
    p.drawLine(QPointF(t, t), QPointF(s - 1 - t, s - 1 - t));
    p.drawLine(QPointF(s - 1 - t, t), QPointF(t, s - 1 - t));
}

// The range is tested before the table is indexed, as codes start at 1 and may lie beyond the
// table. Those codes, and entries without a code point, get their text from CodeToText.
QString kanjiText(int code) {
    if (code <= 0 || code > KanjiArrayCapacity || KanjiCodePoints[size_t(code)] <= 0) return CodeToText(code);
    char32_t cp[1] = {char32_t(KanjiCodePoints[size_t(code)])};
    return QString::fromUcs4(cp, 1);
}

// Takes the same route as kanjiText, so the character tested against a font is the one that gets
// drawn. The result is 0 if the code has no text, which kanjiNotInTheFont treats as nothing to
// test.
char32_t codePointOf(int code) {
    if (code > 0 && code <= KanjiArrayCapacity && KanjiCodePoints[size_t(code)] > 0)
        return char32_t(KanjiCodePoints[size_t(code)]);
    const QString t = CodeToText(code);
    return t.isEmpty() ? 0 : t.toUcs4().value(0);
}

}  // namespace

TClgrFrame::TClgrFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Clgr"));
    // Qt fills the frame with the palette's Window colour before paintEvent runs, so paintEvent
    // has to draw only the cells and the panel.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(DefaultEntryFill));
    setPalette(pal);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("NickLabel%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(0);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);  // the kanji's hint under the frame
        l->hide();
        nickLabels_.push_back(l);
    }
    fontLabel_ = new QLabel(this);
    fontLabel_->setObjectName(QStringLiteral("FontLabel"));
    fontLabel_->setStyleSheet(QStringLiteral("color: #808080"));
    // The label lies over the big kanji's panel; mouse events pass through it, so a right click
    // there still reaches contextMenuEvent.
    fontLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    noFontLabel_ = new QLabel(this);
    noFontLabel_->setObjectName(QStringLiteral("NoFontLabel"));
    noFontLabel_->setAlignment(Qt::AlignCenter);
    noFontLabel_->setWordWrap(true);
    noFontLabel_->hide();
    fontMemo_ = new QTextEdit(this);
    fontMemo_->setObjectName(QStringLiteral("FontMemo"));
    fontMemo_->setReadOnly(true);
    fontMemo_->setFrameShape(QFrame::StyledPanel);
    fButton_ = new QToolButton(this);
    fButton_->setObjectName(QStringLiteral("FButton"));
    fButton_->setText(QStringLiteral("☰"));
    fButton_->setFixedSize(24, 24);
    // The menu has to exist before SwitchLanguage, which writes captions into its actions. They
    // are created with empty texts for that reason, apart from the grid sizes.
    buildMenu();
    connect(fButton_, &QToolButton::clicked, this,
            [this] { menu_->popup(fButton_->mapToGlobal(QPoint(-10, fButton_->height()))); });
    SwitchLanguage();
}

void TClgrFrame::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("OptionsMenu"));
    fontMenu_ = menu_->addMenu(QString());
    // Both pickers open 20 right of the big kanji's panel, their top the
    // colour picker's height (242) less 20 above the panel's bottom.
    auto pickerPlace = [this] {
        QWidget* w = window();
        const QPoint corner = mapTo(w, QPoint(panel_.x() + panel_.width(), panel_.y() + panel_.height()));
        return w->frameGeometry().topLeft() + QPoint(corner.x() + 20, corner.y() - 242 + 20);
    };
    // The form deletes itself on closing, so no pointer to it is kept. The font goes to whichever
    // cell is current at the moment of choosing, as SettingTheFont reads current_ only then.
    fontChange_ = fontMenu_->addAction(QString(), this, [this, pickerPlace] {
        auto* fd = new TFDForm(QFont(plainFamily(current_)), true, 100, 100, this, 2);
        fd->setAttribute(Qt::WA_DeleteOnClose);
        fd->PlaceAt(pickerPlace());
        fd->Chosen = [this](const QFont& f) { SettingTheFont(f.family()); };
        fd->show();
    });
    fontDefault_ = fontMenu_->addAction(QString(), this, [this] { FontDefaultClick(); });
    fontDefault_->setObjectName(QStringLiteral("FontDefault"));
    fontMenu_->addSeparator();
    moveLeft_ = fontMenu_->addAction(QString(), this, [this] { MoveFont(-1); });
    moveRight_ = fontMenu_->addAction(QString(), this, [this] { MoveFont(1); });
    fontRemove_ = fontMenu_->addAction(QString(), this, [this] { FontRemoveClick(); });
    fontAdd_ = fontMenu_->addAction(QString(), this, [this, pickerPlace] {
        auto* fd = new TFDForm(QFont(plainFamily(current_)), true, 100, 100, this, 4);
        fd->setAttribute(Qt::WA_DeleteOnClose);
        fd->PlaceAt(pickerPlace());
        fd->Chosen = [this](const QFont& f) { AddFont(f.family()); };
        fd->show();
    });
    colorMenu_ = menu_->addMenu(QString());
    // One picker serves both colours. SetColours takes the pair, so the colour not being picked is
    // passed on with the value it has when the choice is made.
    auto pickColour = [this, pickerPlace](bool kanji) {
        auto* cd = new TCDForm(kanji ? EnlargedFontColor : EnlargedBackgroundColor, this);
        cd->setAttribute(Qt::WA_DeleteOnClose);
        cd->PlaceAt(pickerPlace());
        cd->Chosen = [this, kanji](QRgb c) {
            SetColours(kanji ? c : EnlargedFontColor, kanji ? EnlargedBackgroundColor : c);
        };
        cd->show();
    };
    colorKanji_ = colorMenu_->addAction(QString(), this, [pickColour] { pickColour(true); });
    colorBackground_ = colorMenu_->addAction(QString(), this, [pickColour] { pickColour(false); });
    colorDefault_ = colorMenu_->addAction(QString(), this,
                                          [this] { SetColours(DefaultKanjiColour, DefaultBackgroundColour); });
    gridMenu_ = menu_->addMenu(QString());
    auto* group = new QActionGroup(this);
    // The number is stored as the action's data, by which the ticks are matched to
    // view_.gridCount. The caption of 4 becomes "4 x 4", since arg fills both places; 0 gets its
    // wording in SwitchLanguage and must stay first, as it is addressed there as gridItems_[0].
    for (int n : {0, 2, 4, 8, 16, 32}) {
        QAction* a = gridMenu_->addAction(n ? QStringLiteral("%1 x %1").arg(n) : QString());
        a->setCheckable(true);
        a->setData(n);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] { SetGrid(n); });
        gridItems_.push_back(a);
    }
    menu_->addSeparator();
    auto check = [this](QAction*& a) {
        a = menu_->addAction(QString());
        a->setCheckable(true);
        a->setChecked(true);
        // triggered comes from the user's choice and not from setChecked, so SetDisplay can set
        // the ticks itself without being called again. Each of the three actions passes on the
        // state of all three.
        connect(a, &QAction::triggered, this,
                [this] { SetDisplay(showMeaning_->isChecked(), showFontName_->isChecked(), boxComments_->isChecked()); });
    };
    check(showMeaning_);
    check(showFontName_);
    check(boxComments_);
    menu_->addSeparator();
    save_ = menu_->addAction(QString(), this, [this] {
        QString name;
        const int code = code_;
        // A name is suggested only for a real code with a nick source at hand, and not for table
        // entries whose Utility is "60"; otherwise the dialog opens with an empty name. The size
        // test guards the index into KanjiArray.
        if (NickOf && code > 0 && !(code <= KanjiArrayCapacity && KanjiArray.size() > size_t(code) &&
                                    KanjiArray[size_t(code)].Utility == QLatin1String("60"))) {
            name = calligraphy::SaveFileName(NickOf(code), RussianEdition);
        }
        const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::SaveCalligraphy);
        QFileDialog dialog(this, d.title, name, d.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added by the dialog when the typed name has no suffix; SaveImage then takes the image
        // format from it.
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString path = dialog.selectedFiles().constFirst();
        if (!SaveImage(path))
            QMessageBox::warning(this, d.title,
                                 Tr3(QStringLiteral("Не удалось сохранить файл %1"),
                                     QStringLiteral("The file %1 could not be saved"),
                                     QStringLiteral("Impossibile salvare il file %1"))
                                     .arg(QDir::toNativeSeparators(path)));
    });
    allDefaults_ = menu_->addAction(QString(), this, [this] { AllDefaultsClick(); });
    help_ = menu_->addAction(QString(), this, [this] { HelpMenuItemClick(); });
    help_->setObjectName(QStringLiteral("HelpMenuItem"));
    // Looked at each time the menu opens, because ShowHelpChapter can be set after this frame is
    // built.
    connect(menu_, &QMenu::aboutToShow, this, [this] { help_->setEnabled(bool(ShowHelpChapter)); });
}

void TClgrFrame::HelpMenuItemClick() {
    if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("enlarge.htm"));
}

void TClgrFrame::SwitchLanguage() {
    // The arguments come in the order English, Russian, Italian, while Tr3 wants Russian first. A
    // caption without an Italian text falls back to English.
    const auto t = [](const char* en, const char* ru, const char* it = nullptr) {
        return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it ? it : en));
    };
    fButton_->setToolTip(t("Settings and options", "Установки и опции", "Impostazioni e opzioni"));
    save_->setText(t("Save image in file", "Сохранить изображение в файле", "Salva la bitmap"));
    gridMenu_->setTitle(t("Grid", "Решетка", "Griglia"));
    gridItems_[0]->setText(t("Don't show", "Не показывать", "Non mostrare"));
    colorMenu_->setTitle(t("Colors", "Цвета", "Colore"));
    colorKanji_->setText(t("Kanji color", "Цвет иероглифа", "Colore dei kanji"));
    colorBackground_->setText(t("Background color", "Цвет фона", "Colore dello sfondo"));
    colorDefault_->setText(t("Default colors", "Цвета по умолчанию", "Colore standard del testo"));
    showMeaning_->setText(t("Show kanji meaning", "Выводить значение иероглифа"));
    showFontName_->setText(t("Show font name", "Выводить название шрифта"));
    boxComments_->setText(t("Box with comments", "Бокс с комментариями"));
    fontMenu_->setTitle(t("Fonts", "Шрифты"));
    fontChange_->setText(t("Change this font", "Поменять этот шрифт"));
    fontDefault_->setText(t("Default font", "Шрифт по умолчанию"));
    moveLeft_->setText(t("Move left", "Сдвинуть влево"));
    moveRight_->setText(t("Move right", "Сдвинуть вправо"));
    fontRemove_->setText(t("Remove this font", "Убрать этот шрифт"));
    fontAdd_->setText(t("Add font", "Добавить шрифт"));
    allDefaults_->setText(t("All defaults", "Установки по умолчанию"));
    help_->setText(t("Help", "Справка", "Aiuto"));
    // The comment and the font line are texts in the interface language too, so they are rewritten
    // here. In the constructor's call started_ isn't set yet and only the captions change.
    if (started_) {
        writeHintsAndComments();
        DrawAll(code_);
    }
}

// Turns the stored settings into cells and view options and then allows drawing. It is meant to
// run once, since each call would enlarge the three text fonts again.
void TClgrFrame::StartingOperations(const QString& ff, const QString& fd, const QString& cx) {
    // The fill of the entry's container panel, as the settings have it by now.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(EntryColor ? EntryColor : DefaultEntryFill));
    setPalette(pal);
    cells_ = CellsFromSettings(ff, fd);
    FormFontArray(cells_, installed, QFontDatabase::families(QFontDatabase::Japanese), japaneseLocale());
    // The cells must be complete by now, because their number is handed to the parser along with
    // the text.
    view_ = ParseViewSettings(cx, CellCount());
    settingsDone_ = cx.size() > 4;
    // From here on current_ is the selection that counts; view_.currentCell isn't kept up to date
    // with it, and FormClgrSettings puts the two together again.
    current_ = view_.currentCell;
    for (QAction* a : gridItems_) a->setChecked(a->data().toInt() == view_.gridCount);
    showMeaning_->setChecked(view_.showKanjiMeaning);
    showFontName_->setChecked(view_.showFontName);
    boxComments_->setChecked(view_.boxWithComments);
    // Text sizes grow with the user's text-size step: the comment by half of
    // it, the font line by a quarter.
    const auto grown = [](QWidget* w, int by) {
        QFont f = w->font();
        // pointSizeF is negative for a font sized in pixels; such a font keeps its size. The steps
        // are whole numbers: an increase of 3 gives the comment 1 point more and the font line
        // none.
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() + by);
        w->setFont(f);
    };
    grown(fontMemo_, TextSizeIncrease / 2);
    grown(noFontLabel_, TextSizeIncrease / 2);
    grown(fontLabel_, TextSizeIncrease / 4);
    // Has to be set before SwitchLanguage, whose last part then draws the kanji whose code DrawAll
    // may have noted earlier.
    started_ = true;
    // The menu was labelled before the interface language was read.
    SwitchLanguage();
}

QString TClgrFrame::FormClgrSettings() const {
    ViewSettings s = view_;
    s.currentCell = current_;
    return FormViewSettings(s);
}

// The bare family name, fit for QFont and for the ink testers. A cell out of range gives an empty
// string.
QString TClgrFrame::plainFamily(int cell) const {
    if (cell < 0 || cell >= CellCount()) return {};
    return FlagsRemoved(cells_[size_t(cell)].font);
}

bool TClgrFrame::kanjiNotInTheFont(int code, int cell) const {
    // Every kanji is tested, JIS X 0208 ones too: the brush fonts here lack
    // many of them, and without the test the cell would look empty.
    const char32_t cp = codePointOf(code);
    // A code without a character counts as present in the font, so no cross or note is shown for
    // it.
    if (!cp) return false;
    return !testerFor(plainFamily(cell)).draws(cp);
}

// Cells not drawn yet, or out of range, are reported as Drawn.
TClgrFrame::CellState TClgrFrame::StateOfCell(int cell) const {
    if (cell < 0 || cell >= int(cellStates_.size())) return CellState::Drawn;
    return cellStates_[size_t(cell)];
}

QImage TClgrFrame::CellImage(int cell) const {
    return cell >= 0 && cell < int(cellImages_.size()) ? cellImages_[size_t(cell)] : QImage();
}

// Selects a cell and rebuilds what hangs on the selection: menu states, comment, layout and the
// big kanji. An index out of range selects the first cell, so cells_ must not be empty. The small
// images stay as they are, because the selection shows only in the colours paintEvent puts around
// them.
void TClgrFrame::SetCurrentFont(int cell) {
    if (cell < 0 || cell >= CellCount()) cell = 0;
    current_ = cell;
    moveLeft_->setEnabled(cell > 0);
    moveRight_->setEnabled(cell < CellCount() - 1);
    // Back to the default only from another font (a stand-in counts as another).
    const Cell& c = cells_[size_t(cell)];
    fontDefault_->setEnabled(!c.defaultFont.isEmpty() && FlagsRemoved(c.font) != c.defaultFont);
    writeHintsAndComments();
    if (started_) {
        // The order matters. The new comment is already in the box; adjustSizes undoes the growth
        // made for the previous comment, the next call measures the new one, and DrawTheKanji
        // below then takes its size from the final panel.
        adjustSizes();
        enlargeFontMemoIfNecessary();
    }
    update();
    if (code_ > 0) DrawTheKanji(code_);
}

QRect TClgrFrame::kanjiPanelRect() const { return panel_; }

// Computes the cells' row, the big panel and the comment box afresh from the frame's size. Other
// code must not keep these rectangles across a call.
void TClgrFrame::adjustSizes() {
    const int n = std::max(1, CellCount());
    const int w = std::max(60, width() - 2 * LeftPos);
    // The division rarely comes out even, so the r pixels left over go one each to the first
    // cells. With w = 303, four cells and a Gap of 4, e is 72 and r is 303 - 288 - 12 = 3: three
    // cells are 73 wide and the last 72, which fills the row exactly. The height is e for all of
    // them.
    const int e = std::max(8, (w - (n - 1) * Gap) / n);
    int r = w - e * n - Gap * (n - 1);
    cellRects_.clear();
    int x = LeftPos;
    for (int i = 0; i < n; ++i) {
        int cw = e;
        if (r > 0) {
            ++cw;
            --r;
        }
        cellRects_.push_back(QRect(x, LeftPos, cw, e));
        x += cw + Gap;
    }
    // With the box shown, room for about three lines of text is kept below the panel. Without it,
    // -LeftPos cancels the bottom margin subtracted below, so the panel may reach down to one Gap
    // above the frame's edge.
    const int memoMin = view_.boxWithComments ? 3 * fontMemo_->fontMetrics().height() + 8 : -LeftPos;
    const int top = LeftPos + e + Gap;
    int h = std::min(w, height() - memoMin - LeftPos - Gap - top);
    h = std::max(h, 40);
    // The panel is a square here. If w is 300 but only 220 pixels of height are left, it becomes
    // 220 x 220 and moves 40 to the right to stay centred.
    panel_ = h >= w ? QRect(LeftPos, top, w, h) : QRect(LeftPos + (w - h) / 2, top, h, h);
    fontMemo_->setVisible(view_.boxWithComments);
    if (view_.boxWithComments)
        fontMemo_->setGeometry(LeftPos, panel_.bottom() + 1 + Gap, w,
                               std::max(20, height() - LeftPos - (panel_.bottom() + 1 + Gap)));
    fButton_->move(panel_.right() - fButton_->width() - 2, panel_.top() + 2);
    fButton_->raise();
}

// A comment longer than its box takes the room it needs from the big kanji's
// panel, whose width stays.
void TClgrFrame::enlargeFontMemoIfNecessary() {
    // Relies on adjustSizes having just placed the box and the panel, as both are read and then
    // changed here.
    if (!view_.boxWithComments) return;
    const int frame = 2 * fontMemo_->frameWidth();
    QTextDocument text;
    text.setDefaultFont(fontMemo_->font());
    text.setPlainText(fontMemo_->toPlainText());
    // Measured beside a scroll bar, so the box never needs one once grown.
    const int bar = fontMemo_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, fontMemo_);
    text.setTextWidth(std::max(1, fontMemo_->width() - frame - bar));
    const int needed = int(std::ceil(text.size().height())) + frame;
    if (needed + 5 <= fontMemo_->height()) return;
    // The box grows upwards from its fixed lower edge. With a frame 400 high, a LeftPos of 8 and
    // 115 needed, its top goes to 400 - 8 - 120 = 272. The panel keeps at least 40 pixels of
    // height, so a very long comment scrolls after all.
    const int memoTop = std::max(panel_.top() + 40 + Gap, height() - LeftPos - (needed + 5));
    fontMemo_->setGeometry(fontMemo_->x(), memoTop, fontMemo_->width(), height() - LeftPos - memoTop);
    panel_.setHeight(std::max(40, memoTop - Gap - panel_.top()));
    fButton_->move(panel_.right() - fButton_->width() - 2, panel_.top() + 2);
}

// Needs cellRects_ for the present number of cells, so adjustSizes must come first. Images and
// states are refilled together and share the cells' indices.
void TClgrFrame::drawCells() {
    cellImages_.assign(size_t(CellCount()), QImage());
    cellStates_.assign(size_t(CellCount()), CellState::Drawn);
    const QString text = kanjiText(code_);
    for (int i = 0; i < CellCount(); ++i) {
        const QRect r = cellRects_[size_t(i)];
        // Three pixels stay free on each side inside the cell, matching the offset in paintEvent:
        // a cell 60 high holds an image of 54.
        const int side = std::max(4, r.height() - 6);
        QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
        img.fill(WhiteReplacementColor ? WhiteReplacementColor : CellBackground);
        // A missing font is ruled out before its glyphs are tested. Red marks the missing font,
        // black a font that lacks this kanji; without a kanji the cell stays blank.
        if (IsMissing(cells_[size_t(i)].font)) {
            cellStates_[size_t(i)] = CellState::MissingFont;
            drawCross(img, 0xFFFF0000);
        } else if (code_ > 0 && kanjiNotInTheFont(code_, i)) {
            cellStates_[size_t(i)] = CellState::MissingGlyph;
            drawCross(img, 0xFF000000);
        } else if (code_ > 0) {
            QPainter p(&img);
            drawKanjiPath(p, text, plainFamily(i), QRectF(0, 0, side - 1, side - 1), 0xFF000000);
        }
        cellImages_[size_t(i)] = img;
    }
}

// Redraws everything for a code. The code is stored even before the start, so that
// StartingOperations can draw it. The first layout serves the labels and cells; SetCurrentFont
// repeats it and may shorten the panel, but the panel's top left corner doesn't move, so the
// labels remain in place.
void TClgrFrame::DrawAll(int code) {
    code_ = code;
    if (!started_) return;
    adjustSizes();
    showNick(NickOf && code > 0 ? NickOf(code) : QString());
    drawCells();
    SetCurrentFont(current_);
    checkDefaults();
}

// The basic meaning in the entry's framed labels, from the panel's upper
// left corner: a part joined by "_" beside the one before, others below.
void TClgrFrame::showNick(const QString& storedNick) {
    if (!view_.showKanjiMeaning || storedNick.isEmpty()) {
        for (QLabel* l : nickLabels_) l->hide();
        return;
    }
    ShowNickLabels(nickLabels_, SplitNick(storedNick, UserNameOf(code_)));
    QLabel* prev = nullptr;
    for (QLabel* l : nickLabels_) {
        // isHidden tells whether this label itself was hidden. isVisible would also be false for
        // all of them while the window isn't on screen yet, and they would be left unplaced.
        if (l->isHidden()) continue;
        const QFontMetrics fm(l->font());
        l->resize(fm.horizontalAdvance(l->text()) + 12, fm.height() + 2);
        if (!prev) l->move(panel_.left() + LeftPos, panel_.top() + LeftPos);
        else if (prev->property("sameLine").toBool()) l->move(prev->x() + prev->width() + 10, prev->y());
        else l->move(panel_.left() + LeftPos, prev->y() + prev->height() + 5);
        l->raise();
        prev = l;
    }
}

QStringList TClgrFrame::NickTexts() const {
    QStringList out;
    for (QLabel* l : nickLabels_)
        if (!l->isHidden()) out << l->text();
    return out;
}

// Receives the events of the nick labels, which the constructor registered. It only shows or hides
// the hint and lets the base class decide, so the labels still get their events.
bool TClgrFrame::eventFilter(QObject* watched, QEvent* e) {
    auto* l = qobject_cast<QLabel*>(watched);
    if (l && std::find(nickLabels_.begin(), nickLabels_.end(), l) != nickLabels_.end()) {
        if (e->type() == QEvent::Enter && ShowKanjiHint && code_ > 0)
            ShowKanjiHint(code_, l->mapToGlobal(QPoint(0, l->height() + 10)));
        else if (e->type() == QEvent::Leave && HideKanjiHint)
            HideKanjiHint();
    }
    return QFrame::eventFilter(watched, e);
}

// Renders the big image at the panel's present size and sets the labels lying over it. The image
// is 4 pixels smaller each way, which leaves a 2 pixel border for paintEvent. The grid is drawn
// first so that the kanji covers it.
void TClgrFrame::DrawTheKanji(int code) {
    code_ = code;
    const QSize sz(std::max(8, panel_.width() - 4), std::max(8, panel_.height() - 4));
    big_ = QImage(sz, QImage::Format_ARGB32_Premultiplied);
    big_.fill(EnlargedBackgroundColor ? EnlargedBackgroundColor : DefaultBackgroundColour);
    QPainter p(&big_);
    // The grid: n - 1 lines each way, the middle and quarter ones darker.
    const QColor light(0xF0, 0xF0, 0xF0), dark(0xE0, 0xE0, 0xE0);
    for (const GridLine& l : GridLines(view_.gridCount, sz.width())) {
        p.setPen(QPen(l.dark ? dark : light, 1));
        p.drawLine(QPointF(l.at, 0), QPointF(l.at, sz.height()));
    }
    for (const GridLine& l : GridLines(view_.gridCount, sz.height())) {
        p.setPen(QPen(l.dark ? dark : light, 1));
        p.drawLine(QPointF(0, l.at), QPointF(sz.width(), l.at));
    }
    noFontNote_.clear();
    const Cell& cell = cells_[size_t(std::clamp(current_, 0, CellCount() - 1))];
    const QString family = FlagsRemoved(cell.font);
    if (IsMissing(cell.font)) {
        // The reasons for not drawing are tried in the same order as in drawCells, so the panel
        // and the current cell agree.
        noFontNote_ = MissingFontNote(family, family == cell.defaultFont, current_, InterfaceLanguage);
    } else if (code > 0 && kanjiNotInTheFont(code, current_)) {
        // The Italian interface reads this note and the statuses below in English.
        noFontNote_ = Tr3(QStringLiteral("Выбранный шрифт не содержит начертания этого редкого иероглифа"),
                          QStringLiteral("The chosen font doesn't contain this rare kanji"));
    } else if (code > 0) {
        // The panel may be wider than high once the comment has grown, so the kanji goes into a
        // centred square of the shorter side. A side of 200 is inset by 12 on each edge, leaving
        // 176, and drawKanjiPath then uses a font of 158 pixels.
        const int side = std::min(sz.width(), sz.height());
        const QRectF square((sz.width() - side) / 2.0, (sz.height() - side) / 2.0, side, side);
        drawKanjiPath(p, kanjiText(code), family, square.adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06),
                      EnlargedFontColor ? EnlargedFontColor : DefaultKanjiColour);
    }
    p.end();
    noFontLabel_->setText(noFontNote_);
    noFontLabel_->setVisible(!noFontNote_.isEmpty());
    noFontLabel_->setGeometry(panel_.adjusted(20, 20, -20, -20));
    noFontLabel_->raise();
    fontLabel_->setText(FontLine());
    // The font line gives way to the note, which already takes up the panel.
    fontLabel_->setVisible(view_.showFontName && noFontNote_.isEmpty());
    fontLabel_->adjustSize();
    fontLabel_->move(panel_.left() + 6, panel_.bottom() - fontLabel_->height() - 4);
    fontLabel_->raise();
    update();
}

QString TClgrFrame::FontLine() const {
    if (cells_.empty()) return {};
    const Cell& c = cells_[size_t(std::clamp(current_, 0, CellCount() - 1))];
    const QString s = Tr3(QStringLiteral("Шрифт "), QStringLiteral("Font "), QStringLiteral("Font ")) + FlagsRemoved(c.font);
    if (IsMissing(c.font))
        return s;
    // The status goes where it would pass the kanji panel; the substitute's
    // shortens first.
    const int room = std::min(panel_.right() + 1, width()) - (panel_.left() + 6);
    const QFontMetrics fm = fontLabel_->fontMetrics();
    const auto fits = [&](const QString& line) { return fm.horizontalAdvance(line) <= room; };
    const auto t = [](const char* en, const char* ru) { return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en)); };
    if (IsSubstituted(c.font) && !c.defaultFont.isEmpty()) {
        // Tried from the longer wording to the shorter; if neither fits, the font's name stands
        // alone.
        for (const QString& status : {t(" (instead of the missing ", " (вместо отсутствующего "),
                                      t(" (instead of ", " (вместо ")}) {
            const QString line = s + status + c.defaultFont + u')';
            if (fits(line))
                return line;
        }
        return s;
    }
    const QString line = s + (FlagsRemoved(c.font) == c.defaultFont
                                  ? t(" (default)", " (по умолчанию)")
                                  : t(" (custom)", " (задан пользователем)"));
    return fits(line) ? line : s;
}

QString TClgrFrame::NoFontNote() const { return noFontNote_; }
QString TClgrFrame::Comment() const { return fontMemo_->toPlainText(); }

// The cells' hints are asked for when shown (CellHint); here the comment
// of the current cell's style, empty for a font of no known style.
void TClgrFrame::writeHintsAndComments() {
    if (cells_.empty()) return;
    const Cell& c = cells_[size_t(std::clamp(current_, 0, CellCount() - 1))];
    // A substituted cell is described by the font it stands for.
    const QString described = IsSubstituted(c.font) && !c.defaultFont.isEmpty() ? c.defaultFont : FlagsRemoved(c.font);
    FontStyle style = StyleOf(described);
    // If the style of the font it stands for is unknown, the font actually used is tried instead.
    if (style == FontStyle::Other) style = StyleOf(FlagsRemoved(c.font));
    const QString comment = StyleComment(style, InterfaceLanguage);
    fontMemo_->setPlainText(comment.isEmpty() ? QString() : QLatin1Char(' ') + comment.trimmed());
    fontRemove_->setEnabled(RemoveEnabled());
    fontAdd_->setEnabled(AddEnabled());
}

bool TClgrFrame::RemoveEnabled() const { return CellCount() > MinCells; }
bool TClgrFrame::AddEnabled() const { return CellCount() < MaxCells; }

// Greys out the two "default" actions when they would change nothing. The number of cells is
// compared first, which also keeps defaults[i] within the default list.
void TClgrFrame::checkDefaults() {
    const QStringList defaults = DefaultClgrFonts();
    bool all = CellCount() == DefaultCellCount && view_.gridCount == 0 && view_.showKanjiMeaning &&
               view_.showFontName && view_.boxWithComments && EnlargedFontColor == DefaultKanjiColour &&
               EnlargedBackgroundColor == DefaultBackgroundColour;
    for (int i = 0; all && i < CellCount(); ++i)
        all = cells_[size_t(i)].defaultFont == defaults[i] &&
              (FlagsRemoved(cells_[size_t(i)].font) == defaults[i] || IsSubstituted(cells_[size_t(i)].font) ||
               IsMissing(cells_[size_t(i)].font));
    allDefaults_->setEnabled(!all);
    colorDefault_->setEnabled(EnlargedFontColor != DefaultKanjiColour || EnlargedBackgroundColor != DefaultBackgroundColour);
}

void TClgrFrame::afterFontChange() {
    settingsDone_ = true;
    writeHintsAndComments();
    DrawAll(code_);
}

// Only the font changes. The cell's defaultFont stays, so FontDefaultClick can return to it.
void TClgrFrame::SettingTheFont(const QString& family) {
    if (family.isEmpty() || cells_.empty()) return;
    cells_[size_t(current_)].font = family;
    afterFontChange();
}

void TClgrFrame::AddFont(const QString& family) {
    if (family.isEmpty() || !AddEnabled()) return;
    // An added cell has no default font; that keeps "Default font" disabled for it.
    cells_.push_back({family, QString()});
    current_ = CellCount() - 1;
    afterFontChange();
}

void TClgrFrame::FontDefaultClick() {
    if (cells_.empty() || cells_[size_t(current_)].defaultFont.isEmpty()) return;
    // The flags come off every cell first, because FormFontArray then goes over the whole array
    // again, not just the cell being reset.
    for (Cell& c : cells_) c.font = FlagsRemoved(c.font);
    cells_[size_t(current_)].font = cells_[size_t(current_)].defaultFont;
    FormFontArray(cells_, installed, QFontDatabase::families(QFontDatabase::Japanese), japaneseLocale());
    afterFontChange();
}

// Swaps the cell with its neighbour, default font included, and the selection follows the moved
// font: from cell 2 with -1, cells 2 and 1 change places and cell 1 is current. At either end
// nothing happens.
void TClgrFrame::MoveFont(int direction) {
    const int other = current_ + direction;
    if (other < 0 || other >= CellCount()) return;
    std::swap(cells_[size_t(current_)], cells_[size_t(other)]);
    current_ = other;
    afterFontChange();
}

void TClgrFrame::FontRemoveClick() {
    if (!RemoveEnabled()) return;
    cells_.erase(cells_.begin() + current_);
    // The left neighbour becomes current. When the first cell goes, index 0 stays and now means
    // the cell that followed it.
    if (current_ > 0) --current_;
    afterFontChange();
}

void TClgrFrame::AllDefaultsClick() {
    // The ticks below are set by hand because changing view_ doesn't touch the menu. current_ is
    // kept apart from view_, so the selection survives if its index exists among the default
    // cells.
    view_ = ViewSettings{};
    for (QAction* a : gridItems_) a->setChecked(a->data().toInt() == 0);
    showMeaning_->setChecked(true);
    showFontName_->setChecked(true);
    boxComments_->setChecked(true);
    EnlargedFontColor = DefaultKanjiColour;
    EnlargedBackgroundColor = DefaultBackgroundColour;
    cells_.clear();
    for (const QString& f : DefaultClgrFonts()) cells_.push_back({f, f});
    if (current_ > DefaultCellCount - 1) current_ = 0;
    FormFontArray(cells_, installed, QFontDatabase::families(QFontDatabase::Japanese), japaneseLocale());
    afterFontChange();
}

void TClgrFrame::SetGrid(int count) {
    view_.gridCount = count;
    for (QAction* a : gridItems_) a->setChecked(a->data().toInt() == count);
    settingsDone_ = true;
    // Only the big image has a grid, so the cells needn't be redrawn.
    if (code_ > 0) DrawTheKanji(code_);
    checkDefaults();
}

void TClgrFrame::SetDisplay(bool meaning, bool fontName, bool comments) {
    view_.showKanjiMeaning = meaning;
    view_.showFontName = fontName;
    view_.boxWithComments = comments;
    showMeaning_->setChecked(meaning);
    showFontName_->setChecked(fontName);
    boxComments_->setChecked(comments);
    settingsDone_ = true;
    // The comment box changes the layout and the meaning has its own labels, so everything is
    // redrawn rather than the big image alone.
    DrawAll(code_);
}

void TClgrFrame::SetColours(QRgb kanji, QRgb background) {
    EnlargedFontColor = kanji;
    EnlargedBackgroundColor = background;
    // These colours apply to the big kanji alone; the cells draw theirs in black.
    if (code_ > 0) DrawTheKanji(code_);
    checkDefaults();
}

bool TClgrFrame::SaveImage(const QString& path) const {
    if (big_.isNull()) return false;
    // Written beside the target and renamed, so a failed write leaves the old file.
    const QString tmp = path + QStringLiteral(".part");
    QString format = QFileInfo(path).suffix().toLower();
    if (format.isEmpty()) format = QStringLiteral("png");
    // The format must be given explicitly, since Qt would otherwise look for it in the suffix,
    // which is ".part" here. A path without a suffix is written as PNG.
    if (!big_.save(tmp, format.toLatin1().constData())) {
        QFile::remove(tmp);
        return false;
    }
    // QFile::rename refuses to replace an existing file, so the old one has to go first, and only
    // after the new one is completely written.
    QFile::remove(path);
    return QFile::rename(tmp, path);
}

void TClgrFrame::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    if (started_) DrawAll(code_);
}

void TClgrFrame::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    // Rectangles and images are refilled at different moments, by adjustSizes and drawCells, so
    // the loop stays within both.
    for (int i = 0; i < int(cellRects_.size()) && i < int(cellImages_.size()); ++i) {
        const QRect r = cellRects_[size_t(i)];
        // The current cell pale with a blue edge, the others grey with a black one.
        const bool chosen = i == current_;
        p.fillRect(r, chosen ? QColor(0xF9, 0xF9, 0xF9) : QColor(0xED, 0xED, 0xED));
        p.setPen(chosen ? QColor(0x50, 0x50, 0xFF) : QColor(0, 0, 0));
        // A one pixel outline reaches one pixel past the rectangle's width and height; the
        // adjustment keeps it inside the cell.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawImage(r.topLeft() + QPoint(3, 3), cellImages_[size_t(i)]);
    }
    if (!big_.isNull()) {
        p.fillRect(panel_, QColor(0xc0, 0xc0, 0xc0));
        p.drawImage(panel_.topLeft() + QPoint(2, 2), big_);
    }
}

// A press with any button on a cell ends here, but only the left one selects. Presses elsewhere go
// to the base class.
void TClgrFrame::mousePressEvent(QMouseEvent* e) {
    for (int i = 0; i < int(cellRects_.size()); ++i) {
        if (!cellRects_[size_t(i)].contains(e->position().toPoint())) continue;
        if (e->button() == Qt::LeftButton) {
            settingsDone_ = true;
            SetCurrentFont(i);
        }
        return;
    }
    QFrame::mousePressEvent(e);
}

bool TClgrFrame::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        // The window's hint, 10 below the cell, as the hints of controls.
        const int cell = CellAt(help->pos());
        const QString hint = CellHint(cell);
        // Between the cells CellAt gives -1 and CellHint an empty text, which hides the hint. A
        // hint with text therefore means a valid index for cellRects_. bottomLeft is the last row
        // inside the cell, hence the extra 1.
        if (hint.isEmpty()) HideWindowHint(this);
        else ShowWindowHint(this, hint, mapToGlobal(cellRects_[size_t(cell)].bottomLeft() + QPoint(0, 1 + 10)));
        // Reported as handled, so that Qt's own tooltip handling doesn't follow.
        return true;
    }
    if (e->type() == QEvent::Leave) HideWindowHint(this);
    return QFrame::event(e);
}

int TClgrFrame::CellAt(QPoint p) const {
    for (int i = 0; i < int(cellRects_.size()); ++i)
        if (cellRects_[size_t(i)].contains(p)) return i;
    return -1;
}

// Built on request from the cell's present font, so nothing has to be refreshed when fonts change.
// The text names the font in use, while the style comes from the one it replaces, if that style is
// known.
QString TClgrFrame::CellHint(int cell) const {
    if (cell < 0 || cell >= CellCount()) return {};
    const Cell& c = cells_[size_t(cell)];
    const QString fontWord = Tr3(QStringLiteral("Шрифт "), QStringLiteral("Font "), QStringLiteral("Font "));
    // A stand-in is described by the font it stands for.
    FontStyle style = StyleOf(IsSubstituted(c.font) && !c.defaultFont.isEmpty() ? c.defaultFont : FlagsRemoved(c.font));
    if (style == FontStyle::Other) style = StyleOf(FlagsRemoved(c.font));
    return StyleHint(style, FlagsRemoved(c.font), InterfaceLanguage, fontWord);
}

void TClgrFrame::contextMenuEvent(QContextMenuEvent* e) {
    // The same menu as under the button, but only over the big kanji's panel.
    if (panel_.contains(e->pos())) menu_->popup(e->globalPos());
}
