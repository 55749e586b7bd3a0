/*
 * Shows a KanjiBoxModel as a row of four cells with mode, Clear and Help buttons, and turns
 * clicks, drags and keys into calls on that model. Pointer positions are mapped to a cell, quarter
 * or gap by the same geometry functions that painting uses, so what is drawn and what is hit stay
 * together. After a visible change updateAll copies the model's state into the buttons, captions,
 * kana input and cells and emits changed(); buttonCheck does the same and then settles the
 * keyboard focus. Code that changes what m_model shows without calling one of these two leaves the
 * display stale.
 */
#include "words/widgets/WordSearchBox.h"

#include "search/RadicalTableDrawing.h"
#include "words/widgets/CompoundKanji.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>

#include <algorithm>

namespace words {

// The drawn row of cells; its painting and mouse handling belong to the box.
class CellRow : public QWidget {
public:
    CellRow(TWordSearch* box) : QWidget(box), m_box(box) {
        setObjectName(QStringLiteral("Cells"));
        // The pointer over a cell shows the hint of what it holds.
        setMouseTracking(true);
        // A click gives the row the focus, so that arrow keys arrive here and reach the box's
        // event filter, which hands them to FormKeyDown.
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // paintCells is private to the box and reached through its friend declaration; the row's other
    // events go through TWordSearch::eventFilter.
    void paintEvent(QPaintEvent*) override { m_box->paintCells(this); }

private:
    TWordSearch* m_box;
};

namespace {
// In the row's own pixels: the cells start at x 1, 39, 77 and 115, each 34 wide, which leaves 4
// pixels between neighbours and ends the row at 149, inside the 150 that placeContents gives it.
constexpr int kCellTop = 5, kCellSize = 34, kPitch = 38, kLeft = 1;
// Radical mode's grids start at x 1, 47, 93 and 139 and end at 180, inside that mode's row width
// of 181.
constexpr int kGridSize = 41, kGridPitch = 46;
// Where the design's frame of cells and buttons starts inside the box,
// under its title.
constexpr int kFrameLeft = 6, kFrameTop = 13;
const QColor kDark(0x40, 0x40, 0x40);

// Families are tried in order, the widget's own last. The size is in pixels because the cells are
// too: a point size would grow with the screen's resolution and leave the frames.
QFont JapaneseFont(const QFont& base, int px) {
    QFont f = base;
    f.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic"), base.family()});
    f.setPixelSize(px);
    return f;
}

// Language 2 picks Russian and 3 Italian; any other number falls back to English. The literals are
// read as UTF-8, so the source must stay in that encoding.
QString T3(int lang, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : (lang == 3 ? it : en));
}

// The window's floating hint breaks the lines at "<br>".
QString Hint(const char* s) { return QString::fromUtf8(s); }

// The mode buttons' pictures: two hollow squares (only these), three short
// bars (and possibly more), one hollow square (anywhere).
QIcon ModeIcon(int kind) {
    // The picture has the same 22 by 12 size as the icon size set on the mode buttons, so it is
    // shown unscaled.
    QPixmap pm(22, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(kDark, 1));
    if (kind == 0) {
        p.drawRect(2, 1, 8, 9);
        p.drawRect(12, 1, 8, 9);
    } else if (kind == 1) {
        for (int i = 0; i < 3; ++i) p.fillRect(1 + i * 7, 5, 6, 2, kDark);
    } else {
        p.drawRect(6, 1, 9, 9);
    }
    return QIcon(pm);
}

// The Clear cross: two diagonals 4 from the edges.
QIcon CrossIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDark, 2));
    p.drawLine(QPointF(4, 4), QPointF(size - 4, size - 4));
    p.drawLine(QPointF(size - 4, 4), QPointF(4, size - 4));
    return QIcon(pm);
}
}  // namespace

TWordSearch::TWordSearch(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("SbyKR"));
    // Everything stands where the box's design puts it (placeContents).
    Cells = new CellRow(this);
    // The filter sees the row's mouse, key and leave events before the row does; without it the
    // cells would be drawn but not react.
    Cells->installEventFilter(this);
    // A child of the row, not of the box, so placeInput can move it with cellRect's coordinates
    // unchanged.
    KanaInput = new QLineEdit(Cells);
    KanaInput->setObjectName(QStringLiteral("KanaInput"));
    KanaInput->setFixedSize(26, 20);
    KanaInput->setAlignment(Qt::AlignCenter);
    KanaInput->setFrame(false);
    KanaInput->setStyleSheet(QStringLiteral("background: transparent"));
    // Its menu holds one item: leave the syllable unwritten.
    KanaInput->setContextMenuPolicy(Qt::ActionsContextMenu);
    CancelInput = new QAction(KanaInput);
    KanaInput->addAction(CancelInput);
    // Closing goes through the model; updateAll then hides the input, because placeInput finds no
    // input cell.
    connect(CancelInput, &QAction::triggered, this, [this] {
        m_model.closeInput();
        updateAll();
    });
    KanaInput->installEventFilter(this);
    KanaInput->hide();
    // Checkable and auto-exclusive siblings act as one radio group: checking one unchecks the
    // others, and a click on the checked one leaves it checked. Clear and Help are not checkable
    // and so stay outside the group.
    auto mk = [&](const char* name, int kind) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setIcon(ModeIcon(kind));
        b->setIconSize(QSize(22, 12));
        b->setFixedSize(30, 20);
        return b;
    };
    OnlyButton = mk("OnlyButton", 0);
    TailsButton = mk("TailsButton", 1);
    FreeButton = mk("FreeButton", 2);
    OnlyButton->setChecked(true);
    ClearButton = new QPushButton(this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    ClearButton->setIcon(CrossIcon(14));
    ClearButton->setIconSize(QSize(14, 14));
    ClearButton->setFixedSize(14, 14);
    ClearButton->setEnabled(false);
    HelpButton = new QPushButton(QStringLiteral("?"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setFixedSize(16, 14);
    QFont small = HelpButton->font();
    small.setPixelSize(10);
    HelpButton->setFont(small);
    for (QPushButton* b : {ClearButton, HelpButton}) b->setFlat(true);
    connect(HelpButton, &QPushButton::clicked, this, [this] {
        // The hook is optional; while nobody has set it, the click does nothing.
        if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("tango.htm"));
    });
    ModeLabel = new QLabel(this);
    ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
    connect(OnlyButton, &QPushButton::clicked, this, &TWordSearch::OnlyButtonClick);
    connect(TailsButton, &QPushButton::clicked, this, &TWordSearch::TailsButtonClick);
    connect(FreeButton, &QPushButton::clicked, this, &TWordSearch::FreeButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TWordSearch::ClearAll);
    // These two calls come last because captions and placeContents write to every button, the
    // label and the menu action, which must exist by then.
    SwitchLanguage(1);
    placeContents();
}

QSize TWordSearch::sizeHint() const {
    // The height follows the mode, so a mode change has to be announced to the layout;
    // placeContents does that with updateGeometry.
    return {DesignWidth, m_model.radicalMode() ? RadicalHeight : DesignHeight};
}

// The children stand at fixed places, so a box smaller than its design size would cut them off.
QSize TWordSearch::minimumSizeHint() const { return sizeHint(); }

// The design's places inside the box: the row of cells and the mode buttons
// under their label, Clear and Help at the top right; radical mode's wider
// grids push the label and the two remaining buttons right.
void TWordSearch::placeContents() {
    const bool rad = m_model.radicalMode();
    const QPoint o(kFrameLeft, kFrameTop);
    // The row's own drawing starts its cells 1 in (its grids too), 5 down
    // (its grids 1): the cells stand at x 1 and y 8, the grids at x -2.
    Cells->setGeometry(rad ? QRect(o + QPoint(-3, 5), QSize(181, 44)) : QRect(o + QPoint(0, 3), QSize(150, 44)));
    // Up to Clear, so that the Italian "Modalità" is whole.
    ModeLabel->setGeometry(QRect(o + (rad ? QPoint(187, 11) : QPoint(157, 2)), QSize(55, 17)));
    OnlyButton->move(o + (rad ? QPoint(183, 28) : QPoint(153, 19)));
    TailsButton->move(o + (rad ? QPoint(213, 28) : QPoint(183, 19)));
    // Its place is the same in both modes because updateAll hides it in radical mode.
    FreeButton->move(o + QPoint(212, 19));
    HelpButton->move(o + QPoint(227, 0));
    ClearButton->move(o + QPoint(212, 0));
    // Layouts keep the last size hint, so they are told when the mode, and with it the height,
    // changes. The comparison spares a new layout pass on every other updateAll.
    if (rad != m_placedRadical) updateGeometry();
    m_placedRadical = rad;
}

void TWordSearch::SwitchLanguage(int language) {
    m_language = language;
    captions();
}

// Runs on each updateAll, not just on a language change, because the title and the tooltips of two
// mode buttons differ in radical mode. The free button has a single text, being hidden there.
void TWordSearch::captions() {
    const int l = m_language;
    const bool rad = m_model.radicalMode();
    setTitle(rad ? T3(l, "Kanji radicals in compound words", "Радикалы в словах", "Radicali -> Parole")
                 : T3(l, "Kanji in compound words", "Иероглифы в словах", "Kanji -> Parole"));
    OnlyButton->setToolTip(
        rad ? Hint(l == 2 ? "Только те иероглифы, для<br>которых указаны радикалы<br>(позиции иероглифов фиксированы)"
                          : (l == 3 ? "Solo i kanji indicati <br>in posizioni fisse"
                                    : "Only the specified kanji<br>on fixed positions"))
            : Hint(l == 2 ? "Только выбранные иероглифы<br>на фиксированных позициях"
                          : (l == 3 ? "Solo i kanji selezionati <br>in posizioni fisse"
                                    : "Only the selected kanji<br>on fixed positions")));
    TailsButton->setToolTip(
        rad ? Hint(l == 2 ? "Иероглифы с указанными радикалами<br>с возможным добавлением других иероглифов<br>на свободных позициях справа"
                          : (l == 3 ? "I kanji indicati<br>in posizioni fisse<br>e possibilmente altri"
                                    : "The specified kanji<br>on fixed positions and,<br>possibly, others on the right"))
            : Hint(l == 2 ? "Выбранные иероглифы<br>на фиксированных позициях<br>и, возможно, другие"
                          : (l == 3 ? "I kanji selezionati<br>in posizioni fisse<br>e possibilmente altri"
                                    : "The selected kanji<br>on fixed positions<br>and, possibly, others")));
    FreeButton->setToolTip(Hint(l == 2 ? "Выбранные иероглифы<br>на любых позициях<br>с добавлением любых других"
                                       : (l == 3 ? "I kanji selezionati<br>in qualsiasi posizione<br>con nessun altro kanji"
                                                 : "The selected kanji<br>on any positions<br>with any other kanji")));
    ClearButton->setToolTip(T3(l, "Clear", "Очистить", "Pulisci"));
    HelpButton->setToolTip(T3(l, "About search for compound words", "О поиске составных слов",
                              "A proposito della ricerca di parole composte"));
    ModeLabel->setText(T3(l, "Mode", "Режим ", "Modalità"));
    CancelInput->setText(T3(l, "Cancel", "Отмена", "Cancella"));
}

// ------------------------------------------------------------- operations

// A kanji or radical sent to a full box is not placed; the box comes into
// view all the same, where the user sees why.
void TWordSearch::SendImageToPositioning(int code) {
    m_model.sendKanji(code);
    // Emitted before buttonCheck on purpose: if a listener shows the panel, the Search button
    // already counts as visible when buttonCheck decides where the focus goes.
    Q_EMIT wantsShow();
    buttonCheck();
}

void TWordSearch::SendImageToThisPosition(int code, int cell) {
    // Unlike SendImageToPositioning, this neither asks for the box to be shown nor offers the
    // focus to the Search button.
    m_model.sendKanjiTo(code, cell);
    updateAll();
}

void TWordSearch::SetRadical(int code) {
    // Code 0 places nothing and does not ask for the panel, but the display and the focus are
    // still refreshed.
    if (code != 0) {
        m_model.setRadical(code);
        Q_EMIT wantsShow();
    }
    buttonCheck();
}

void TWordSearch::SelectCell(int cell) {
    m_model.selectCell(cell);
    updateAll();
}

void TWordSearch::SetTailLength(int length) {
    m_model.setTailLength(length);
    buttonCheck();
}

void TWordSearch::ClearAll() {
    m_model.clearAll();
    updateAll();
}

void TWordSearch::OnlyButtonClick() {
    // The click has already checked the button, but the model must learn of it too: updateAll
    // checks whichever button matches m_model.mode() and would otherwise undo the click. The same
    // holds for the two handlers below.
    m_model.setMode(BoxMode::Only);
    updateAll();
}
void TWordSearch::TailsButtonClick() {
    m_model.setMode(BoxMode::Tails);
    updateAll();
}
void TWordSearch::FreeButtonClick() {
    m_model.setMode(BoxMode::Free);
    updateAll();
}

void TWordSearch::SearchStarted(bool byTheBox) {
    // Done for every search, whoever started it. The rest applies just to the box's own search in
    // radical mode with a cell selected; other searches return before updateAll and so emit no
    // changed().
    m_model.clearRadicalJustSet();
    if (!byTheBox || !m_model.radicalMode() || m_model.selectedCell() == 0) return;
    m_model.dropSelection();
    updateAll();
}

void TWordSearch::CloseGaps() {
    // closeGaps reports whether the box needs a refresh; otherwise changed() is not emitted.
    if (m_model.closeGaps()) updateAll();
}

void TWordSearch::SwitchToRadicalMode() {
    m_model.switchToRadicalMode();
    updateAll();
}

void TWordSearch::SwitchToNormalMode() {
    m_model.switchToNormalMode();
    updateAll();
}

// Returns true when the key was used. eventFilter passes this on, so a key refused here goes on to
// the row's normal handling.
bool TWordSearch::FormKeyDown(int key) {
    if (!m_model.radicalMode() || (key != Qt::Key_Left && key != Qt::Key_Right)) return false;
    m_model.moveSelection(key == Qt::Key_Left);
    updateAll();
    return true;
}

void TWordSearch::updateAll() {
    // setChecked does not emit clicked, so bringing the buttons in line with the model does not
    // call the mode handlers again.
    const BoxMode m = m_model.mode();
    (m == BoxMode::Only ? OnlyButton : (m == BoxMode::Tails ? TailsButton : FreeButton))->setChecked(true);
    FreeButton->setVisible(!m_model.radicalMode());
    // An open kana input counts as something to clear even while nothing else is specified.
    ClearButton->setEnabled(IsSpecified() || m_model.inputCell() != 0);
    captions();
    placeContents();
    placeInput();
    Cells->update();
    // Comes last, so that listeners find the widgets already matching the model.
    Q_EMIT changed();
}

void TWordSearch::buttonCheck() {
    // Must run before the tests below: it emits changed(), whose listeners may enable or disable
    // the Search button. It also shows or hides the kana input that may get the focus.
    updateAll();
    // Enter then searches at once, or goes on typing into the open cell.
    QWidget* search = SearchButton ? SearchButton() : nullptr;
    if (search && search->isEnabled() && search->isVisibleTo(window()) &&
        (m_model.inputCell() == 0 || m_model.radicalMode()))
        search->setFocus(Qt::OtherFocusReason);
    else if (m_model.inputCell() != 0)
        KanaInput->setFocus(Qt::OtherFocusReason);
}

QRect TWordSearch::draggedCellRect() const {
    if (!m_dragging || !m_pressCell || m_model.radicalMode()) return {};
    // It follows the pointer along the row, between the first and the last cell.
    const QRect from = cellRect(m_pressCell);
    // The picture slides sideways within the row: 114 is three pitches of 38, so its left edge
    // runs from the first cell's x 1 to the fourth cell's 115. Cell 2 (x 39) pulled 100 to the
    // left stops at 1.
    const int left = std::clamp(from.left() + m_dragPos.x() - m_pressPos.x(), kLeft, kLeft + 114);
    return from.translated(left - from.left(), 0);
}

void TWordSearch::placeInput() {
    const int c = m_model.inputCell();
    if (!c) {
        // Hiding a focused widget makes Qt pass the focus to the next one in the tab order. Moving
        // it to the row first keeps it in the box, where the arrow keys still work.
        if (KanaInput->hasFocus()) Cells->setFocus();
        KanaInput->hide();
        KanaInput->clear();
        return;
    }
    const QRect r = cellRect(c);
    KanaInput->move(r.center().x() - KanaInput->width() / 2, r.center().y() - KanaInput->height() / 2);
    // The text is rewritten from the model each time; eventFilter swallows the input's key
    // presses, so the line edit does not edit itself.
    KanaInput->setText(m_model.inputText());
    KanaInput->show();
    KanaInput->setFocus();
}

// ------------------------------------------------------------- geometry

QRect TWordSearch::cellRect(int cell) const {
    if (m_model.radicalMode()) return QRect(kLeft + (cell - 1) * kGridPitch, 1, kGridSize, kGridSize);
    return QRect(kLeft + (cell - 1) * kPitch, kCellTop, kCellSize, kCellSize);
}

QPoint TWordSearch::gapPoint(int gap) const {
    // For gap 1 this gives x 37 and y 22, between cell 1's last column, 34, and cell 2's first,
    // 39.
    return QPoint(kLeft + gap * kPitch - 2, kCellTop + kCellSize / 2);
}

// Meant for radical mode, as cellRect then gives the 41 pixel grid. Quarters run 1 and 2 on top, 3
// and 4 below. Each is 20 wide, so the grid's last row and column belong to no quarter; a click
// there has quarter 0 and just selects the cell.
QRect TWordSearch::quarterRect(int cell, int quarter) const {
    const QRect g = cellRect(cell);
    const int h = g.width() / 2;
    return QRect(g.left() + ((quarter - 1) % 2) * h, g.top() + ((quarter - 1) / 2) * h, h, h);
}

std::pair<int, int> TWordSearch::RadicalDropPlace(int x, int y) {
    // Every place is some quarter: a picture let go over a gap still lands.
    const int cell = std::clamp((x + 15) / 48 + 1, 1, 4);
    // For a negative x the remainder is negative or zero, which gives the left column, while the
    // clamp above keeps the cell at 1. A picture at (18, 0) gives cell 1, column 2, row 1, so
    // quarter 2.
    const int m = x % 48;
    const int column = m >= 16 && m <= 39 ? 2 : 1;
    const int row = y > 18 ? 2 : 1;
    return {cell, (row - 1) * 2 + column};
}

// In mFree the kanji stand evenly over the whole row; an emptied cell keeps
// its place, blank, until they are laid out again.
QRect TWordSearch::freeRect(int cell) const {
    const int x = m_model.freePlace(cell);
    // A negative place means the cell has none in the free layout. The null rectangle contains no
    // point, so freeCellAt passes over it and paintCells skips it.
    if (x < 0) return {};
    return QRect(kLeft + x, kCellTop, kCellSize, kCellSize);
}

// Outside radical mode only the picture inside a cell's frame counts, so
// that the frames beside a gap take the clicks for the small-tsu mark.
int TWordSearch::cellAt(QPoint p) const {
    // With the inset, cell 1 takes x 3 to 32 and cell 2 begins at 41, which leaves 33 to 40 for
    // the mark between them.
    const int inset = m_model.radicalMode() ? 0 : 2;
    for (int c = 1; c <= 4; ++c)
        if (cellRect(c).adjusted(inset, inset, -inset, -inset).contains(p)) return c;
    return 0;
}

int TWordSearch::freeCellAt(QPoint p) const {
    for (int c = 1; c <= 4; ++c)
        if (freeRect(c).contains(p)) return c;
    return 0;
}

// Gives 0 where gaps do not exist: in radical mode and in free mode. Elsewhere a point counts
// within 10 across and 5 up or down of the gap's centre, but a cell's picture wins where the two
// overlap.
int TWordSearch::gapAt(QPoint p) const {
    if (m_model.radicalMode() || m_model.mode() == BoxMode::Free) return 0;
    for (int g = 1; g <= 3; ++g) {
        const QPoint c = gapPoint(g);
        if (std::abs(p.x() - c.x()) <= 10 && std::abs(p.y() - c.y()) <= 5 && !cellAt(p)) return g;
    }
    return 0;
}

// ------------------------------------------------------------- painting

void TWordSearch::paintCells(QWidget* w) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor grey(0x80, 0x80, 0x80), light(0xD8, 0xD8, 0xD8);
    if (m_model.radicalMode()) {
        // The highest cell holding a radical. With radicals in cells 1 and 3, the empty cell 2
        // keeps its normal grey in Only mode and just cell 4 goes light, unless it is selected.
        int lastFilled = 0;
        for (int c = 1; c <= 4; ++c)
            for (int q = 1; q <= 4; ++q)
                if (m_model.radical(c, q)) lastFilled = c;
        for (int c = 1; c <= 4; ++c) {
            const QRect g = cellRect(c);
            const bool dim = m_model.mode() == BoxMode::Only && c > lastFilled && c != m_model.selectedCell();
            p.setPen(QPen(dim ? light : grey, 1));
            p.setBrush(Qt::NoBrush);
            // A one pixel outline drawn by drawRect reaches one past the rectangle's right and
            // bottom, hence the -1 here and at the other frames.
            p.drawRect(g.adjusted(0, 0, -1, -1));
            p.drawLine(g.left(), g.center().y(), g.right(), g.center().y());
            p.drawLine(g.center().x(), g.top(), g.center().x(), g.bottom());
            bool any = false;
            for (int q = 1; q <= 4; ++q) {
                const int r = m_model.radical(c, q);
                if (!r) continue;
                any = true;
                const QRectF qr = quarterRect(c, q).adjusted(1, 1, -1, -1);
                // When no shape is drawn for the radical, its number stands in, so a filled
                // quarter does not look empty.
                if (!radtable::DrawCodeBookShape(p, r, qr, 16, kDark.rgb())) {
                    p.setPen(kDark);
                    p.setFont(JapaneseFont(font(), 8));
                    p.drawText(qr, Qt::AlignCenter, QString::number(r));
                }
            }
            if (!any && m_model.mode() == BoxMode::Tails)
                p.fillRect(QRect(g.center().x() - 5, g.center().y() - 1, 10, 2), kDark);
            if (c == m_model.selectedCell()) {
                p.setPen(QPen(Qt::red, 2));
                p.drawRect(g.adjusted(1, 1, -1, -1));
            }
        }
        return;
    }
    const bool free = m_model.mode() == BoxMode::Free;
    if (free) {
        p.setPen(QPen(grey, 1));
        // One frame around the whole row: three pitches of 38 and a cell of 34 make 148. The kanji
        // inside get no frames of their own.
        p.drawRect(QRect(kLeft, kCellTop, 148, kCellSize).adjusted(0, 0, -1, -1));
    }
    for (int c = 1; c <= 4; ++c) {
        const QRect r = free ? freeRect(c) : cellRect(c);
        if (!free) {
            p.setPen(QPen(grey, 1));
            p.setBrush(Qt::white);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (r.isNull()) continue;
        p.setPen(Qt::black);
        // A dragged cell's picture is drawn where the pointer has taken it.
        const bool lifted = c == m_pressCell && m_dragging;
        // A lifted cell is treated as holding no kanji, and its kana is skipped below, so its
        // frame looks empty while the picture travels; in Tails mode the bar may show there.
        if (const int k = lifted ? 0 : m_model.kanji(c)) {
            DrawCompoundKanji(p, k, r);
        } else if (!lifted && !m_model.kana(c).isEmpty()) {
            const QString kana = KanjiBoxModel::SyllableKana(m_model.kana(c));
            // Two characters at 20 pixels would need 40 and overflow the 34 pixel cell; at 14 they
            // take 28.
            p.setFont(JapaneseFont(font(), kana.size() > 1 ? 14 : 20));
            p.drawText(r, Qt::AlignCenter, kana);
        } else if (m_model.mode() == BoxMode::Tails && m_model.inputCell() != c && !m_model.cellPastLength(c)) {
            p.fillRect(QRect(r.center().x() - 4, r.center().y() - 1, 10, 2), kDark);
        }
        if (m_model.inputCell() == c) {
            p.setPen(QPen(Qt::red, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
    }
    if (!free)
        for (int g = 1; g <= 3; ++g) {
            if (!m_model.smallTsu(g)) continue;
            // The gap is narrower than the mark: it sits over both frames.
            const QPoint c = gapPoint(g);
            const QRect mark(c.x() - 7, c.y() - 8, 14, 16);
            p.setPen(QPen(Qt::red, 1));
            p.setBrush(QColor(0xF0, 0xF0, 0xF0));
            p.drawRoundedRect(mark, 3, 3);
            p.setFont(JapaneseFont(font(), 12));
            p.drawText(mark, Qt::AlignCenter, QStringLiteral("っ"));
        }
    // Drawn after the cells and marks, so that the moving picture passes over them.
    if (const QRect d = draggedCellRect(); !d.isNull()) {
        p.setPen(QPen(grey, 1));
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRect(d.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        if (const int k = m_model.kanji(m_pressCell)) {
            DrawCompoundKanji(p, k, d);
        } else {
            const QString kana = KanjiBoxModel::SyllableKana(m_model.kana(m_pressCell));
            p.setFont(JapaneseFont(font(), kana.size() > 1 ? 14 : 20));
            p.drawText(d, Qt::AlignCenter, kana);
        }
    }
    if (m_model.lengthLabelShown()) {
        const QRect r = cellRect(4);
        QFont f = font();
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(Qt::blue);
        p.drawText(QRect(r.right() - 9, r.top() + 1, 8, 11), Qt::AlignRight | Qt::AlignTop,
                   QString::number(m_model.tailLength()));
    }
}

// ------------------------------------------------------------- events

bool TWordSearch::kanaKey(int key, const QString& text) {
    // These keys are tested before the text because they also carry a one-character control text,
    // which would otherwise be typed into the model. Letters are lowered, so Shift or Caps Lock
    // makes no difference to the romaji.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) m_model.enter();
    else if (key == Qt::Key_Escape) m_model.escape();
    else if (key == Qt::Key_Backspace) m_model.backspace();
    else if (text.size() == 1) m_model.typeKey(text[0].toLower());
    else return false;
    buttonCheck();
    return true;
}

void TWordSearch::hover(QPoint p) {
    int code = 0;
    QRect r;
    bool radical = false;
    if (m_model.radicalMode()) {
        const int c = cellAt(p);
        // The test of c in the condition skips the loop when the pointer is over no cell, so
        // quarterRect is not asked about cell 0.
        for (int q = 1; c && q <= 4; ++q)
            if (quarterRect(c, q).contains(p) && m_model.radical(c, q)) {
                code = m_model.radical(c, q);
                r = quarterRect(c, q);
                radical = true;
            }
    } else {
        const int c = m_model.mode() == BoxMode::Free ? freeCellAt(p) : cellAt(p);
        if (c && m_model.kanji(c)) {
            code = m_model.kanji(c);
            r = m_model.mode() == BoxMode::Free ? freeRect(c) : cellRect(c);
        }
    }
    if (!code) {
        hideHint();
        return;
    }
    // The pointer moving inside the same cell or quarter leaves its hint alone; hiding and showing
    // it again on each move would make it flicker. The rectangle is compared too, since the same
    // kanji may stand in two cells.
    if (code == m_hinted && r == m_hintedRect) return;
    hideHint();
    // Under the cell, a little left of it, as the history's cells have it.
    const QPoint below = Cells->mapToGlobal(r.bottomLeft()) + QPoint(-5, radical ? 18 : 16);
    // m_hinted is set just when a hook was there to show the hint, so hideHint does not ask to
    // hide one that was not shown.
    if (radical ? bool(ShowRadicalHint) : bool(ShowKanjiHint)) {
        if (radical) ShowRadicalHint(code, below);
        else ShowKanjiHint(code, below);
        m_hinted = code;
        m_hintedRect = r;
    }
}

void TWordSearch::hideHint() {
    if (!m_hinted) return;
    m_hinted = 0;
    m_hintedRect = QRect();
    if (HideHint) HideHint();
}

bool TWordSearch::eventFilter(QObject* o, QEvent* e) {
    if (o == KanaInput) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            kanaKey(k->key(), k->text());
            return true;  // the model decides what the input shows
        }
        // A mouse click elsewhere drops the open input. A click on the row is left to the release
        // handler, and losing the focus in other ways, such as to the input's own menu or to
        // another window, keeps the input open.
        if (e->type() == QEvent::FocusOut && m_model.inputCell() &&
            static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason && !Cells->underMouse()) {
            m_model.closeInput();
            updateAll();
        }
        return QGroupBox::eventFilter(o, e);
    }
    if (o != Cells) return QGroupBox::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress:
        return FormKeyDown(static_cast<QKeyEvent*>(e)->key());
    case QEvent::Leave:
        hideHint();
        return false;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        hideHint();
        m_pressPos = m_dragPos = p;
        m_pressButton = m->button();
        // Each press starts afresh: nothing is a drag until the pointer has moved far enough, and
        // the quarter stays 0 unless a radical grid is hit.
        m_dragging = false;
        m_pressQuarter = 0;
        if (m_model.radicalMode()) {
            m_pressCell = cellAt(p);
            for (int q = 1; m_pressCell && q <= 4; ++q)
                if (quarterRect(m_pressCell, q).contains(p)) m_pressQuarter = q;
        } else {
            m_pressCell = m_model.mode() == BoxMode::Free ? freeCellAt(p) : cellAt(p);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        // Moves without a button arrive because the row tracks the mouse; they serve the hint, the
        // others the drag.
        if (m->buttons() == Qt::NoButton) {
            hover(p);
            return true;
        }
        // Dragging needs the left button and a pressed cell, and is not available in free mode.
        if (!m_pressCell || m_pressButton != Qt::LeftButton || m_model.mode() == BoxMode::Free) return true;
        const bool fromFilled = m_model.radicalMode()
                                    ? (m_pressQuarter && m_model.radical(m_pressCell, m_pressQuarter))
                                    : (m_model.kanji(m_pressCell) || !m_model.kana(m_pressCell).isEmpty());
        // More than 5 pixels sideways turns the press into a drag; smaller or purely vertical
        // movement remains a click. Once begun, the drag lasts until the release, even if the
        // pointer comes back.
        if (!m_dragging && fromFilled && std::abs(p.x() - m_pressPos.x()) > 5)
            m_dragging = true;
        m_dragPos = p;
        if (m_dragging) Cells->update();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        const int pressed = m_pressCell;
        // The release point is taken as the last drag position, and the rectangle is read before
        // m_pressCell and m_dragging are reset, as draggedCellRect returns a null one afterwards.
        m_dragPos = p;
        const QRect dropped = draggedCellRect();
        m_pressCell = 0;
        if (m_dragging) {
            m_dragging = false;
            if (m_model.radicalMode()) {
                // The dragged picture's place decides, not the pointer's.
                const QPoint picture = quarterRect(pressed, m_pressQuarter).topLeft() + (p - m_pressPos) -
                                       cellRect(1).topLeft() + QPoint(-2, 0);
                const auto [cell, quarter] = RadicalDropPlace(picture.x(), picture.y());
                m_model.dragRadical(pressed, m_pressQuarter, cell, quarter);
            } else {
                // Dropped on the cell under the dragged picture's left edge.
                const int left = dropped.left() - kLeft;
                // The cells' left edges are 0, 38, 76 and 114 here and the limits lie about
                // halfway between them, so the nearest cell wins: cell 1 pulled 25 to the right
                // goes to cell 2, pulled 15 it stays at 1.
                const int to = left < 20 ? 1 : left < 58 ? 2 : left < 96 ? 3 : 4;
                m_model.dragCell(pressed, to);
            }
            buttonCheck();
            return true;
        }
        if (m_model.radicalMode()) {
            // A quarter's click takes its radical out or brings back the one
            // taken from there, in any cell; a quarter with neither selects
            // its cell.
            if (pressed && m_pressQuarter && m_pressButton == Qt::LeftButton) {
                if (m_model.radical(pressed, m_pressQuarter) || m_model.removedRadical(pressed, m_pressQuarter))
                    m_model.clickQuarter(pressed, m_pressQuarter);
                else
                    m_model.selectCell(pressed);
            } else if (pressed) {
                m_model.selectCell(pressed);
            }
        } else if (const int g = gapAt(p); g && !pressed) {
            m_model.clickGap(g);
        } else if (pressed) {
            if (m_pressButton == Qt::RightButton) m_model.rightClick(pressed);
            else m_model.leftClick(pressed);
        }
        buttonCheck();
        return true;
    }
    default: break;
    }
    return QGroupBox::eventFilter(o, e);
}

}  // namespace words
