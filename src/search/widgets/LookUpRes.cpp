/*
 * Shows a list of kanji as a strip or grid of clickable cells, painted into one bitmap per row
 * image. A list goes from FoundKanji through Sorter to SortedKanji, and ShowResults copies it into
 * KanjiTags, which painting, hit testing and the number keys read by cell index. Sizes build on
 * one another: glyph size and cell pitch first, then cells per row image, the cell count, the row
 * images, and last the panel and its scroll box. The drill's list reuses the row images as a
 * vertical strip, with icons as labels beside the cells. Clicks, hovering and keys reach the rest
 * of the program through optional callbacks, tested before each call.
 */
#include "search/widgets/LookUpRes.h"

#include "search/ResultCaptions.h"
#include "search/SearchScope.h"
#include "platform/db/Database.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "data/ProgramState.h"
#include "data/KanjiArrays.h"
#include "data/SmartCursor.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Font sizes the cell pitch was designed for; other display font sizes widen
// or narrow it. The 48-px reference is assumed to be the glyph size itself
// until the font records name one.
constexpr double kKanji24ReferenceSize = 28;
constexpr double kKanji48ReferenceSize = 48;

// A scale of zero or below counts as 1, because the sizes below are divided by screenScale() and
// multiplied by workScale().
double scaleOr1(double s) { return s > 0 ? s : 1.0; }
double workScale() { return scaleOr1(WorkScale); }
double screenScale() { return scaleOr1(ScreenScale); }
// Read afresh at each call. A changed choice reaches the cell pitch only when SetCellWidth runs
// again, and the drawing when m_drawing.source is filled anew.
bool glyphsFromFont() { return BoF[BoFResultsGrid] == GlyphSourceFont; }

}  // namespace

// One row image: a bitmap in picture pixels shown at the row's logical size.
// Its glyphs are drawn when the row is first painted (or asked for), so a
// long list costs only the rows that come into view.
class TLookUpResRow : public QWidget {
public:
    explicit TLookUpResRow(QWidget* parent) : QWidget(parent)
    {
        // Presses and moves must fall through to InScrollLayout, whose event filter finds the cell
        // by coordinates; a row that took them itself would leave clicks and hints dead.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ImageSurface Surface;
    // Set by NewImageArray when the row gets a new size or content, cleared by drawRow. While it
    // is set the bitmap is out of date.
    bool Pending = false;
    std::function<void()> DrawGlyphs;

    // Draws at most once per list, since drawRow clears Pending. rowImage calls it too, for rows
    // that have not been on screen yet.
    void ensureDrawn()
    {
        if (Pending && DrawGlyphs)
            DrawGlyphs();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Comes before the painter is opened on the widget, because it paints into the row's own
        // bitmap with drawing calls of its own.
        ensureDrawn();
        if (Surface.Bitmap.isNull())
            return;
        QPainter p(this);
        // The surface is work-scale times the widget's size, so it is fitted back: at a work scale
        // of 2 a row of 360 by 36 has a surface of 720 by 72.
        p.drawImage(QRectF(0, 0, width(), height()), Surface.Bitmap);
    }
};

TLookUpRes::TLookUpRes(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LUR"));
    ScrollBox = new QScrollArea(this);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // AdjustSizes and AdjustSizesVertically size InScrollLayout themselves; a resizable widget
    // would be stretched to the viewport against them.
    ScrollBox->setWidgetResizable(false);
    InScrollLayout = new QWidget;
    InScrollLayout->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the hints and the hand
    // cursor would not follow a plain hover.
    InScrollLayout->setMouseTracking(true);
    // From here the scroll area owns InScrollLayout.
    ScrollBox->setWidget(InScrollLayout);
    // One wheel notch is one cell (the box's own wheel scrolling is off).
    ScrollBox->viewport()->installEventFilter(this);
    // Clicking a kanji or tabbing through the window leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
    InitializeVariables();
}

// Nothing is freed by hand: row images and icons are children of InScrollLayout, which goes with
// the scroll area, itself a child of this panel.
TLookUpRes::~TLookUpRes() = default;

// Puts the panel back to a small horizontal strip with no rows counted. The row widgets themselves
// stay in ImageArray for reuse; only the drill's icons are deleted.
void TLookUpRes::InitializeVariables()
{
    Vertically = ForDrill = BiggerWindow = false;
    TheSize = 24;
    dif = 0;
    // Reads TheSize and dif, so both must be set before it.
    SetCellWidth(36);
    const double s = screenScale();
    // Cells per row image of a strip, before dif is added: 30 at a screen scale of 1 or less, 20
    // up to 2, 10 above that. Larger scales thus get shorter bitmaps.
    LongRowWidth = s > 2 ? 10 : (s <= 1 ? 30 : 20);
    ImageArrayNumber = 0;
    BiggestIANsoFar = -1;
    WidthInCells = 9;
    BackupedMode = 0;
    BackupedCaptionType = 0;
    BackupedGroupName.clear();
    OriginalOrderByDefault = true;
    InScrollLayout->move(0, 0);
    OldBasicHeight = 0;
    ThisTag = 1;
    // -1 means that no cell is pressed. glyphMouseUp goes by this, not by ThisTag, whose starting
    // value is a valid kanji number.
    ThisN = -1;
    ReleaseAllGlyphs();  // the drill list's icons
}

void TLookUpRes::NewImageArrayElement(int I)
{
    auto* row = new TLookUpResRow(InScrollLayout);
    row->DrawGlyphs = [this, I] { drawRow(I - 1); };
    row->hide();
    row->move(0, 0);
    if (int(ImageArray.size()) < I)
        ImageArray.resize(size_t(I), nullptr);
    ImageArray[size_t(I - 1)] = row;
}

// Makes a stock of rows ahead of need; NewImageArray adds more one at a time when a list is
// longer.
void TLookUpRes::InitializeNewImageArray()
{
    for (int i = 1; i <= 130; ++i)
        NewImageArrayElement(i);
    BiggestIANsoFar = std::max(BiggestIANsoFar, 130);
}

// Deletes every row widget and starts a new stock. With ImageArrayNumber at 0, CellAt, drawRow and
// rowImage turn down every row until NewImageArray counts them again.
void TLookUpRes::ReinitializeImageArray()
{
    for (TLookUpResRow* r : ImageArray)
        delete r;
    ImageArray.clear();
    ImageArrayNumber = 0;
    BiggestIANsoFar = -1;
    InitializeNewImageArray();
}

// Chooses 24 or 48 pixel glyphs and derives the panel height and cell pitch from that. With bitmap
// glyphs, a button size of 48 and a work scale of 1, dif is 38, BasicHeight 38 + 54 = 92 and the
// pitch 36 + 38 = 74.
void TLookUpRes::SetTheSize()
{
    const bool fromFont = glyphsFromFont();
    // Font glyphs stay at 24 once the work scale reaches 2, even with 48-pixel buttons; bitmap
    // glyphs have no such limit.
    TheSize = (RadicalButtonSize == 48 && (workScale() < 2 || !fromFont)) ? 48 : 24;
    if (TheSize == 24) {
        dif = 0;
        BasicHeight = fromFont ? RoundHalfEven((Kanji24Font.Font.Size - kKanji24ReferenceSize) / screenScale() + 62)
                               : 62;
    } else {
        dif = RoundHalfEven(workScale() * 38);
        BasicHeight = fromFont ? RoundHalfEven(dif + 54 + (Kanji48Font.Font.Size - kKanji48ReferenceSize) / screenScale())
                               : dif + 54;
    }
    // Comes last, since the pitch takes in the TheSize and dif just set.
    SetCellWidth(36);
}

// W is the pitch meant for 24-pixel cells; dif widens it for 48. Font glyphs also add the distance
// of the chosen font from its reference size: with W 36, dif 0, a 32-point setting against 28 and
// a screen scale of 1, the pitch is 36 + 4 = 40.
void TLookUpRes::SetCellWidth(int W)
{
    CellWidth = W + dif;
    if (!glyphsFromFont())
        return;
    const double size = TheSize == 24 ? Kanji24Font.Font.Size : Kanji48Font.Font.Size;
    const double ref = TheSize == 24 ? kKanji24ReferenceSize : kKanji48ReferenceSize;
    CellWidth = RoundHalfEven(W + dif + (size - ref) / screenScale());
}

// Loads the found kanji into Sorter, from which SortResults can then make any order again without
// a new search.
void TLookUpRes::PutToSorter(int TheSource)
{
    // The unfolded list (source 2) keeps its own list; it is not here yet.
    if (TheSource != 1)
        return;
    // FoundKanjiL is kept apart from the vector, so it is held between 0 and the vector's size
    // before it bounds the copy.
    const int n = std::clamp(FoundKanjiL, 0, int(FoundKanji.size()));
    Sorter = search::PutToSorter(std::vector<int>(FoundKanji.begin(), FoundKanji.begin() + n));
}

// Builds the history and order buttons with their menu inside the given row. It works once: a
// later call finds OrderButton set and returns, which also keeps the signals from being connected
// twice.
void TLookUpRes::PlaceButtons(QWidget* row)
{
    if (OrderButton)
        return;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    HistoryButton = new QToolButton(row);
    HistoryButton->setObjectName(QStringLiteral("LURHistoryButton"));
    HistoryButton->setText(QStringLiteral("H"));
    OrderButton = new QToolButton(row);
    OrderButton->setObjectName(QStringLiteral("LUROrderButton"));
    OrderButton->setText(QStringLiteral("↕"));
    for (QToolButton* b : {HistoryButton, OrderButton}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    layout->addStretch(1);
    OrderMenu = new QMenu(row);
    // Action groups are exclusive by default. Two separate ones let one order and one direction be
    // ticked together.
    auto* orders = new QActionGroup(OrderMenu);
    struct Item {
        int tag;
        const char *en, *ru, *it;
    };
    const Item items[] = {
        {search::OrderByUtility, "by utility", "по употребимости", "per utilità"},
        {search::OrderByEntryNumber, "by entry numbers", "по номерам статей", "per numero delle voci"},
        {search::OrderByStrokes, "by number of strokes", "по числу штрихов", "per numero di tratti"},
        {search::OrderByOnGojuon, "by On reading  (gojuon)", "по онным чтениям  (годзюон)", "per lettura On  (gojuon)"},
        {search::OrderByOnRomaji, "by On reading  (romaji)", "по онным чтениям  (алфавит)", "per lettura On (alfabeto)"},
        {search::OrderAsTheyAre, "as they are", "как есть", "come sono"},
    };
    for (const Item& i : items) {
        QAction* a = OrderMenu->addAction(Tr3(QString::fromUtf8(i.ru), QString::fromUtf8(i.en), QString::fromUtf8(i.it)));
        a->setCheckable(true);
        a->setData(i.tag);
        orders->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            const int tag = a->data().toInt();
            // Where the list has an order of its own the choice says whether
            // to keep it; elsewhere it is the order used when none is offered.
            if (AsTheyAreVisible)
                OriginalOrderByDefault = tag == search::OrderAsTheyAre;
            else
                OrderWhenNotOriginal = tag;
            CheckedOrder = tag;
            // Goes through orderInUse, which works the order out again from the two settings
            // above, so these must be stored first.
            SortResults(1);
            // BackupedMode is 0 until a list has been shown; the list then counts as a search
            // result.
            ShowResults(BackupedMode > 0 ? BackupedMode : ModeSearch);
        });
    }
    OrderMenu->addSeparator();
    auto* direction = new QActionGroup(OrderMenu);
    for (bool down : {false, true}) {
        QAction* a = OrderMenu->addAction(down ? Tr3(QStringLiteral("в обратном порядке"), QStringLiteral("in descending order"),
                                                     QStringLiteral("per ordine discendente"))
                                               : Tr3(QStringLiteral("в прямом порядке"), QStringLiteral("in ascending order"),
                                                     QStringLiteral("per ordine ascendente")));
        a->setCheckable(true);
        // Directions carry negative tags so that SyncOrderMenu can tell them from the orders in
        // the same menu.
        a->setData(down ? -2 : -1);
        direction->addAction(a);
        connect(a, &QAction::triggered, this, [this, down] {
            Descending = down;
            // Sorter still holds the list from the last PutToSorter, so turning the direction
            // needs no reload.
            SortResults(1);
            ShowResults(BackupedMode > 0 ? BackupedMode : ModeSearch);
        });
    }
    OrderButton->setMenu(OrderMenu);
    OrderButton->setPopupMode(QToolButton::InstantPopup);
    OrderButton->setToolTip(Tr3(QStringLiteral("Расположение иероглифов"), QStringLiteral("Arrange characters by..."),
                                QStringLiteral("Ordina i caratteri per...")));
    HistoryButton->setToolTip(Tr3(QStringLiteral("История сеанса<br>(все просмотренные иероглифы)"),
                                  QStringLiteral("Session history<br>(all shown characters)"),
                                  QStringLiteral("Cronologia della sessione<br>(mostra tutti i caratteri)")));
    connect(HistoryButton, &QToolButton::clicked, this, [this] { ShowSessionHistory(); });
    SyncOrderMenu();
}

// Makes the menu's ticks follow CheckedOrder and Descending. The menu's handlers listen to
// triggered, which setChecked does not emit, so updating the ticks here cannot start another sort.
void TLookUpRes::SyncOrderMenu()
{
    if (!OrderMenu)
        return;
    for (QAction* a : OrderMenu->actions()) {
        // The separator is an action too, but it carries no tag.
        if (!a->isCheckable())
            continue;
        const int tag = a->data().toInt();
        if (tag == search::OrderAsTheyAre)
            a->setVisible(AsTheyAreVisible);
        // For the directions, the tick is on where both sides agree: with Descending false, tag -1
        // gives false == false and is ticked, while tag -2 gives true == false and is not.
        if (tag >= 0)
            a->setChecked(tag == CheckedOrder);
        else
            a->setChecked((tag == -2) == Descending);
    }
}

// Without a SessionHistory callback an empty list is shown. The last argument offers the order of
// browsing as the list's own.
void TLookUpRes::ShowSessionHistory()
{
    ShowKanji(SessionHistory ? SessionHistory() : std::vector<int>{}, ModeHistory, true);
}

// Settles the order for the next sort and stores it back in CheckedOrder, so the menu ticks the
// order really used, not the one last clicked.
int TLookUpRes::orderInUse()
{
    CheckedOrder = search::ChooseResultOrder(AsTheyAreVisible, CheckedOrder, OriginalOrderByDefault,
                                             OrderWhenNotOriginal);
    return CheckedOrder;
}

// Fills SortedKanji but draws nothing: until ShowResults runs, the cells on view keep the old
// order.
void TLookUpRes::SortResults(int TheSource)
{
    if (TheSource != 1)
        return;
    SortedKanji = search::SortResults(Sorter, orderInUse(), Descending);
    SyncOrderMenu();
}

// Cells that fit in the middle panel: the width set for it, else the basic count, else 9.
int TLookUpRes::midPanelCells() const
{
    if (MidPanelCells > 0)
        return MidPanelCells;
    return BasicCellCount > 0 ? BasicCellCount : 9;
}

// Lays out the row images for Chislo cells at the current CellWidth and RowWidth, reusing widgets
// from earlier lists and marking each for drawing. In a strip, 65 cells at 30 per row and a pitch
// of 36 give three images at x 0, 1080 and 2160, the last one 5 cells or 180 wide.
void TLookUpRes::NewImageArray()
{
    // Runs over the old count, before it is replaced, so that rows a shorter list no longer needs
    // disappear.
    for (int i = 0; i < ImageArrayNumber && i < int(ImageArray.size()); ++i)
        ImageArray[size_t(i)]->hide();
    // Rounds up to whole rows and stops at MaxRowImages; cells past that limit get no image. A
    // RowWidth of 0 gives no rows instead of a division by zero.
    ImageArrayNumber = std::min(MaxRowImages, RowWidth > 0 ? (Chislo + RowWidth - 1) / RowWidth : 0);
    const double ws = workScale();
    const int c = RadicalButtonSize >= 48 ? CellWidth - 4 : CellWidth;
    for (int i = 1; i <= ImageArrayNumber; ++i) {
        if (i > int(ImageArray.size()) || !ImageArray[size_t(i - 1)])
            NewImageArrayElement(i);
        TLookUpResRow* row = ImageArray[size_t(i - 1)];
        int w, h;
        if (BiggerWindow) {
            // Grid rows keep their full width even when the last one is only partly filled. CellAt
            // turns down the extra 20 pixels at the right, since they lie beyond RowWidth.
            w = CellWidth * RowWidth + 20;
            h = c;
            row->move(0, (i - 1) * CellWidth);
        } else if (Vertically) {
            // The last image is cut to the cells left over; a remainder of 0 means that it is
            // full.
            const int cells = (i == ImageArrayNumber && Chislo % RowWidth != 0) ? Chislo % RowWidth : RowWidth;
            h = CellWidth * cells;
            // Drill rows are two pitches wide, because a word drawn as text may take up to one and
            // a half.
            w = ForDrill ? CellWidth * 2 : c;
            row->move(0, CellWidth * RowWidth * (i - 1));
        } else {
            const int cells = (i == ImageArrayNumber && Chislo % RowWidth != 0) ? Chislo % RowWidth : RowWidth;
            w = CellWidth * cells;
            h = c;
            row->move(CellWidth * RowWidth * (i - 1), 0);
        }
        row->resize(w, h);
        row->Surface.Width = w * ws;
        row->Surface.Height = h * ws;
        // Painting is put off, and ShowResults counts on that: it fills m_drawing and KanjiTags
        // only after this method returns.
        row->Pending = true;
        row->show();
    }
    BiggestIANsoFar = std::max(BiggestIANsoFar, ImageArrayNumber);
}

// Sizes the panel, the scroll box and the scrolled area, and chooses the scroll bars. Needs the
// row images from NewImageArray, whose widths it adds up for a strip. The three cases are a grid
// of several rows, a list that fits in one row, and a strip longer than the panel.
void TLookUpRes::AdjustSizes()
{
    const int panelWidth = BasicWidth > 0 ? BasicWidth : std::max(width(), CellWidth * midPanelCells() + 10);
    const int rows = RowWidth > 0 ? (Chislo + RowWidth - 1) / RowWidth : 0;
    int panelHeight = BasicHeight;
    int boxHeight = BasicHeight - 6;
    int layoutWidth = 0, layoutHeight = CellWidth - 4;
    if (BiggerWindow && WidthInCells < Chislo) {
        // A panel that is its own window has no outer height to respect, so 2000 stands in for it.
        const int windowHeight = window() != this ? window()->height() : 2000;
        const int top = y() + 4;
        int d = rows;
        // Finds how many rows the window has room for. With a window height of 600, the panel at y
        // 100 and a pitch of 36, top is 104 and d stops at 13, as 104 + 468 + 14 = 586 fits and 14
        // rows would need 622.
        while (d > 1 && windowHeight < top + d * CellWidth + 14)
            --d;
        // When all rows fit with about one to spare, the box closes round them. Otherwise it shows
        // one row fewer than d and the panel takes the height left: for d 13 in the example above,
        // the box is 12 * 36 + 4 = 436 high and the panel 600 - 100 - 41 = 459.
        if (d == rows && windowHeight >= top + (d + 1) * CellWidth + 5) {
            boxHeight = d * CellWidth + 4;
            panelHeight = boxHeight + 8;
        } else {
            boxHeight = std::max(1, d - 1) * CellWidth + 4;
            panelHeight = std::max(boxHeight + 8, windowHeight - y() - 41);
        }
        layoutWidth = CellWidth * RowWidth;
        layoutHeight = rows * CellWidth + 4;
        ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (WidthInCells >= Chislo) {
        ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // An empty list still keeps the width of one cell.
        layoutWidth = CellWidth * std::max(Chislo, 1);
        if (BiggerWindow)
            panelHeight = BasicHeight + dif + (Chislo < WidthInCells - 1 ? 0 : 11);
    } else {
        ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Adds up the images instead of multiplying Chislo, so the scroll range ends at the last
        // image when MaxRowImages has cut the list.
        for (int i = 0; i < ImageArrayNumber; ++i)
            layoutWidth += ImageArray[size_t(i)]->width();
    }
    // A short list gets a box just round its cells, 5 * 36 + 3 = 183 for five of them. A list that
    // fills the width exactly takes the panel's width, like a longer one.
    const int boxWidth = Chislo < WidthInCells ? Chislo * CellWidth + 3 : panelWidth - (BiggerWindow ? 9 : 4);
    const int boxX = Chislo < WidthInCells ? 7 : 2;
    const int boxY = Chislo > WidthInCells ? 4 : 11;
    resize(panelWidth, panelHeight);
    ScrollBox->setGeometry(boxX, boxY, std::max(boxWidth, 1), std::max(boxHeight, 1));
    InScrollLayout->resize(std::max(layoutWidth, 1), std::max(layoutHeight, 1));
    // Called once all sizes are final, so that the receiver can arrange its own parts around the
    // panel.
    if (Placed)
        Placed();
}

// Null is accepted and leaves the panel without a button. ShowResults refreshes the enabled state
// after each list.
void TLookUpRes::SetMaximizeButton(QWidget* button)
{
    MaximizeButton = button;
    if (MaximizeButton)
        MaximizeButton->setEnabled(MaximizeEnabled());
}

// Gives the kind of heading for a mode. Lists from the unfolded view take it from their source
// instead: a flashcard group or random group gives 3, utility groups 6, fresh data 7, the history
// 5 and the clipboard 2. Other sources keep the mode itself.
int TLookUpRes::captionTypeOf(int TheMode) const
{
    if (TheMode != ModeUnfolded)
        return TheMode;
    switch (UnfoldedBackupedSource) {
    case 2:
    case 5: return 3;
    case 3: return 6;
    case 4: return 7;
    case 6: return 5;
    case 7: return 2;
    default: return TheMode;
    }
}

// Writes the order names in English whatever the interface language. The two directions have
// negative tags, fall to the default branch and keep their text.
void TLookUpRes::WriteDesignOrderTexts()
{
    if (!OrderMenu)
        return;
    for (QAction* a : OrderMenu->actions()) {
        if (a->isSeparator())
            continue;
        switch (a->data().toInt()) {
        case search::OrderByUtility: a->setText(QStringLiteral("by utility")); break;
        case search::OrderByEntryNumber: a->setText(QStringLiteral("by entry numbers")); break;
        case search::OrderByStrokes: a->setText(QStringLiteral("by number of strokes")); break;
        case search::OrderByOnGojuon: a->setText(QStringLiteral("by On reading  (gojuon)")); break;
        case search::OrderByOnRomaji: a->setText(QStringLiteral("by On reading  (romaji)")); break;
        default: break;  // "as they are" is named by the list on view
        }
    }
}

// Names the list's own order after its source and decides whether the menu offers it.
void TLookUpRes::SetupAsTheyAreItem(int TheMode)
{
    if (!OrderMenu)
        return;
    QString text;
    switch (captionTypeOf(TheMode)) {
    case 2: text = Tr3(QStringLiteral("как в буфере"), QStringLiteral("as in the clipboard"), QStringLiteral("come negli appunti")); break;
    case 3:
        text = Tr3(QStringLiteral("как в группе"), QStringLiteral("as they are in the group"),
                   QStringLiteral("come essi sono nel gruppo"));
        break;
    case 5:
        text = Tr3(QStringLiteral("по времени просмотра"), QStringLiteral("by time of browsing"),
                   QStringLiteral("per tempo di navigazione"));
        break;
    default:
        // Another list hides the item; its caption stays as it was.
        break;
    }
    if (!text.isEmpty())
        for (QAction* a : OrderMenu->actions())
            if (a->isCheckable() && a->data().toInt() == search::OrderAsTheyAre)
                a->setText(text);
    // Only the clipboard, a flashcard group and the session history have an
    // order of their own to offer once the list is shown.
    const int type = captionTypeOf(TheMode);
    // Replaces the value ShowKanji set, which has by then done its work in the sort. A utility
    // group, for instance, is sorted with the item offered, then has kind 6 and so hides it.
    AsTheyAreVisible = type == 2 || type == 3 || type == 5;
    SyncOrderMenu();
}

// Puts SortedKanji on view under the heading of TheMode. The list must be sorted beforehand, since
// nothing here sorts. Called again after a change of order or direction, it rebuilds the cells and
// scrolls back to the start.
void TLookUpRes::ShowResults(int TheMode)
{
    if (HideNoResultsRectangle)
        HideNoResultsRectangle();
    ISmartCursor busy = TSmartCursor::HourGlass();
    if (BeforeShowResults)
        BeforeShowResults(TheMode);
    // Must come before WidthInCells is worked out, which divides by the CellWidth set here.
    SetTheSize();
    const bool wideFont = glyphsFromFont() && Kanji24Font.Font.Size > kKanji24ReferenceSize;
    if ((RadicalButtonSize == 48 || wideFont) && BasicWidth > 0)
        WidthInCells = std::max(1, (BasicWidth - RoundHalfEven(screenScale() * 10)) / CellWidth);
    else
        WidthInCells = midPanelCells();
    // A grid row holds exactly what is visible. In a strip the row images are only pieces laid end
    // to end, so their length need not match the view.
    RowWidth = BiggerWindow ? WidthInCells : LongRowWidth + dif;
    BackupedMode = TheMode;
    Chislo = int(SortedKanji.size());

    if (BiggerWindow) {
        if (Chislo < WidthInCells) {
            // A single short row can afford a wider pitch.
            SetCellWidth(38);
        } else {
            const int rows = (Chislo + RowWidth - 1) / RowWidth;
            const int room = (window() != this ? window()->height() : 2000) - y() - 70;
            // Tightens the pitch when the rows would overrun the window. With a height of 600, y
            // 100 and dif 0, room is 430: eleven rows need 396 and keep 36, twelve need 432 and
            // get 34.
            SetCellWidth((dif + 36) * rows > room ? 34 : 36);
        }
    } else {
        SetCellWidth(36);
    }
    // Depends on Chislo, RowWidth and the final CellWidth, and AdjustSizes in turn needs the
    // images made here.
    NewImageArray();
    AdjustSizes();

    // Glyphs: each row image draws its cells when it is first painted.
    const bool big = TheSize == 48;
    // A copy, so fixing the glyph size at 48 or 24 leaves the user's font record alone.
    TFontAndColor fc = big ? Kanji48Font : Kanji24Font;
    fc.Font.Size = big ? 48 : 24;
    m_drawing.big = big;
    m_drawing.color = fc.Color;
    m_drawing.font = fc.Font.toQFont();
    m_drawing.cellFont = m_drawing.font;
    m_drawing.cellFont.setPixelSize(big ? 48 : 24);
    m_drawing.y = (!glyphsFromFont() || TheSize == 24) ? 5 : 0;
    m_drawing.source = BoF[BoFResultsGrid];
    // Only cells that have a row image receive a kanji. Should MaxRowImages cut the list, the tags
    // of the rest stay 0, which the mouse and key handlers take as no kanji.
    const int shown = std::min(Chislo, ImageArrayNumber * RowWidth);
    KanjiTags.assign(size_t(Chislo), 0);
    std::copy(SortedKanji.begin(), SortedKanji.begin() + shown, KanjiTags.begin());
    // Asks for a repaint even where a reused row kept its size and place and would otherwise go on
    // showing the old glyphs.
    for (int r = 0; r < ImageArrayNumber; ++r)
        ImageArray[size_t(r)]->update();

    const int captionType = captionTypeOf(TheMode);
    // The heading's kind, not the mode: the unfolded list's import reads the
    // kinds 6 and 7, which only this mapping gives, so a list that came from
    // the unfolded list keeps its own kind when it goes back there.
    BackupedCaptionType = captionType;
    SetupAsTheyAreItem(TheMode);
    if (MaximizeButton)
        MaximizeButton->setEnabled(MaximizeEnabled());
    const int cells = midPanelCells();
    search::CaptionExtras extras;
    extras.outsideScope = SearchOutsideScope;
    extras.wideForScope = RadicalButtonSize == 48 || cells >= 12;
    extras.grade = GradeForList;
    extras.gradeCaption = GradeCaption;
    extras.checkedGroups = CheckedGroups;
    extras.groupName = GroupName;
    extras.russianInterface = InterfaceLanguage == LangRussian;
    const search::ResultCaptions captions =
        search::CaptionsFor(Chislo, captionType, RadicalButtonSize == 48 || cells >= 11,
                            InterfaceLanguage == LangRussian && RadicalButtonSize < 48 && cells < 12, extras);
    // Kept in all three languages, so that Caption() can choose when it is asked.
    RussianCaption = captions.russian;
    EnglishCaption = captions.english;
    ItalianCaption = captions.italian;
    if (WriteCaptions)
        WriteCaptions(Chislo, captionType);
    // Said once, by the heading of the search repeated outside the scope:
    // the next list, whoever shows it, is not that search's.
    SearchOutsideScope = false;

    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    ScrollBox->show();
    show();
    raise();
    if (AfterShowResults)
        AfterShowResults();
    // The first list only records its height, as OldBasicHeight is 0 then; later ones report a
    // change, such as from 24 to 48 pixel glyphs.
    if (OldBasicHeight != 0 && OldBasicHeight != BasicHeight && BasicHeightChanged)
        BasicHeightChanged();
    OldBasicHeight = BasicHeight;
}

// Takes a new list through all stages: store, load the sorter, sort, show. offerAsTheyAre has to
// be stored before the sort, because orderInUse reads it.
void TLookUpRes::ShowKanji(const std::vector<int>& kanji, int mode, bool offerAsTheyAre)
{
    FoundKanji = kanji;
    FoundKanjiL = int(kanji.size());
    AsTheyAreVisible = offerAsTheyAre;
    PutToSorter(1);
    SortResults(1);
    ShowResults(mode);
}

// Loads the kanji of one utility group and shows them as a list from the unfolded view. On a
// database error or an empty group it returns false before touching any member, so the list on
// view stays.
bool TLookUpRes::ShowUtilityGroup(db::Connection& conn, int group)
{
    std::vector<int> kanji;
    try {
        db::Statement st(conn, QStringLiteral("Select Nomer from Kanji where Utility=? order by Nomer"));
        st.bind(1, group);
        while (st.step())
            kanji.push_back(st.columnInt(0));
    } catch (const db::Error&) {
        return false;
    }
    if (kanji.empty())
        return false;
    FoundKanjiInvis = kanji;
    FoundKanjiInvisL = int(kanji.size());
    // Source 3 makes captionTypeOf return 6, the heading of utility groups, so it must be set
    // before ShowKanji.
    UnfoldedBackupedSource = 3;
    GradeForList = group;
    GradeCaption = search::UtilityGroupCaption(group);
    // Keeps a flag left by an earlier search out of this group's heading.
    SearchOutsideScope = false;
    ShowKanji(kanji, ModeUnfolded, true);
    return true;
}

QString TLookUpRes::Caption() const
{
    return Tr3(RussianCaption, EnglishCaption, ItalianCaption);
}

// Turns a point inside InScrollLayout into a cell index, or -1. In a strip with 30 cells per row
// and a pitch of 36, x 1130 falls in row 1 at 50 along, which is its second cell, so the index is
// 30 + 1 = 31.
int TLookUpRes::CellAt(QPoint p) const
{
    if (CellWidth <= 0 || RowWidth <= 0 || p.x() < 0 || p.y() < 0)
        return -1;
    // The row image under the point and the position along it.
    int row, along;
    if (BiggerWindow) {
        row = p.y() / CellWidth;
        along = p.x();
    } else if (Vertically) {
        // The icons right of a drill cell are not the cell.
        if (p.x() >= CellWidth * (ForDrill ? 2 : 1))
            return -1;
        row = p.y() / (CellWidth * RowWidth);
        along = p.y() - row * CellWidth * RowWidth;
    } else {
        if (p.y() >= CellWidth)
            return -1;
        row = p.x() / (CellWidth * RowWidth);
        along = p.x() - row * CellWidth * RowWidth;
    }
    // Turns down points below the last row, and in a grid the margin right of the last column.
    if (row >= ImageArrayNumber || along / CellWidth >= RowWidth)
        return -1;
    // The first tenth of each cell is the gap before the glyph, matching where drawRow starts it.
    // At a pitch of 36 the offsets 0 to 3 miss and 4 hits.
    if (along % CellWidth <= 0.1 * CellWidth)
        return -1;
    const int cell = row * RowWidth + along / CellWidth;
    // The last row may be only partly filled, so its empty places are turned down here.
    return cell < Chislo && cell < int(KanjiTags.size()) ? cell : -1;
}

// Takes a point in the panel's own coordinates; the mapping allows for the scrolling. 0 means no
// kanji there.
int TLookUpRes::KanjiAt(const QPoint& panelPos) const
{
    const int cell = CellAt(InScrollLayout->mapFrom(this, panelPos));
    return cell < 0 ? 0 : KanjiTags[size_t(cell)];
}

int TLookUpRes::ScrollOffset() const
{
    return (BiggerWindow || Vertically) ? ScrollBox->verticalScrollBar()->value()
                                        : ScrollBox->horizontalScrollBar()->value();
}

// Looks in the order on view and returns -1 when the kanji is absent. The loop runs to the end, so
// of two equal entries the later position counts.
int TLookUpRes::PositionInFoundKanji(int Code) const
{
    const int n = std::min(FoundKanjiL, int(SortedKanji.size()));
    int found = -1;
    for (int i = 0; i < n; ++i)
        if (SortedKanji[size_t(i)] == Code)
            found = i;
    return found;
}

void TLookUpRes::InsertAdjacentEntry(int I)
{
    if (!CurrentKanji || !ShowAdjacentEntry)
        return;
    const int p = PositionInFoundKanji(CurrentKanji());
    if (p == -1 || p + I < 0 || p + I >= std::min(FoundKanjiL, int(SortedKanji.size())))
        return;
    ShowAdjacentEntry(SortedKanji[size_t(p + I)]);
}

// Draws a row that is still pending before handing out its bitmap, so the caller need not wait for
// a paint. An index out of range gives a null image.
QImage TLookUpRes::rowImage(int i)
{
    if (i < 0 || i >= ImageArrayNumber)
        return {};
    ImageArray[size_t(i)]->ensureDrawn();
    return ImageArray[size_t(i)]->Surface.Bitmap;
}

// Paints the cells of row r into its bitmap from KanjiTags and m_drawing. Positions count from the
// row's own corner, because the widget has already been moved to its place.
void TLookUpRes::drawRow(int r)
{
    if (r < 0 || r >= ImageArrayNumber || RowWidth <= 0)
        return;
    TLookUpResRow* row = ImageArray[size_t(r)];
    // Cleared before drawing, so the paint events that follow find the bitmap ready.
    row->Pending = false;
    ImageSurface& surface = row->Surface;
    PrepareImageBitmap(surface, ImageClearColor, 0);
    surface.Font = m_drawing.cellFont;
    const double ws = workScale();
    const int first = r * RowWidth;
    const int last = std::min(int(KanjiTags.size()), first + RowWidth);
    if (Vertically) {
        for (int i = first; i < last && i < Chislo; ++i) {
            const int place = i - first + 1;
            // Start of the cell plus a tenth for the gap. At a pitch of 36 and a work scale of 1
            // the first cell starts at 36 - 32 = 4 and the second at 72 - 32 = 40.
            const int y = RoundHalfEven(CellWidth * place * ws) - RoundHalfEven(CellWidth * 0.9 * ws);
            if (ForDrill)
                drawDrillCell(surface, i, y);
            else
                DrawKanji24(surface, KanjiTags[size_t(i)], m_drawing.y * ws, y, m_drawing.color, m_drawing.source,
                            &m_drawing.font);
        }
        // The scene opened on the bitmap has to be closed on this early way out as well as at the
        // end.
        EndImageScene(surface);
        return;
    }
    for (int i = first; i < last; ++i) {
        const int column = i - first + 1;
        const int x = RoundHalfEven(CellWidth * column * ws) - RoundHalfEven(CellWidth * 0.9 * ws);
        const int kanji = KanjiTags[size_t(i)];
        if (m_drawing.big)
            DrawKanji48(surface, kanji, x, m_drawing.y * ws, m_drawing.color, m_drawing.source);
        else
            DrawKanji24(surface, kanji, x, m_drawing.y * ws, m_drawing.color, m_drawing.source, &m_drawing.font);
    }
    EndImageScene(surface);
}

// Finishes a click on the cell stored at the press. The combination of modifiers must match
// exactly, so one not listed, such as Alt with Shift, does nothing.
void TLookUpRes::glyphMouseUp(Qt::KeyboardModifiers mods)
{
    if (ThisN == -1)
        return;
    const int kanji = ThisTag;
    const int n = ThisN;
    // Forgotten before the callbacks run: they may put another list on view, and a second button
    // coming up must not repeat the action.
    ThisN = -1;
    // The drill is told the cell's place, not a kanji, because words and kana have no kanji number
    // to pass.
    if (ForDrill) {
        if (FindItemInList)
            FindItemInList(n);
        return;
    }
    if (kanji < 1)
        return;
    // Drops flags such as the keypad's, which would spoil the exact comparisons below.
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (mods == Qt::NoModifier) {
        if (ShowEntry)
            ShowEntry(kanji);
    } else if (mods == Qt::ShiftModifier) {
        if (SendImageToPositioning)
            SendImageToPositioning(kanji);
    } else if (mods == Qt::ControlModifier) {
        if (OpenInExtraEntry)
            OpenInExtraEntry(kanji, 1);
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (OpenInExtraEntry)
            OpenInExtraEntry(kanji, 2);
    } else if (mods == Qt::AltModifier) {
        if (AddKanjiToDrill)
            AddKanjiToDrill(kanji);
    }
}

// Sets the cursor and the hint for the cell under the pointer. In the drill a cell may be a word,
// a kana or a kanji, each with its own hint; elsewhere only kanji have one.
void TLookUpRes::changingCursor(QPoint p)
{
    const int cell = CellAt(p);
    const int kanji = cell < 0 ? 0 : KanjiTags[size_t(cell)];
    if (ForDrill && cell >= 0) {
        // Below the cell, from two cells further left (kana have narrow hints).
        const QPoint at = InScrollLayout->mapToGlobal(
            QPoint(p.x() - (DrillKanaRun ? 0 : 2 * CellWidth), (cell + 2) * CellWidth));
        // A tag below 1 marks a cell that is no kanji; without a reading in DrWords there is
        // nothing to hint at.
        const bool word = kanji < 1 && size_t(cell) < DrWords.size() && !DrWords[size_t(cell)].TT.isEmpty();
        const bool kana = DrillKanaRun && size_t(cell) < DrillKanaNotation.size();
        if (word || kana || kanji > 0) {
            InScrollLayout->setCursor(Qt::PointingHandCursor);
            if (word && ShowTangoHint) {
                const TDrWords& w = DrWords[size_t(cell)];
                ShowTangoHint(w.TW, ShortReadingText(w.TT, w.TH), w.TM, at);
            } else if (kana && ShowCommonHint) {
                ShowCommonHint(DrillKanaNotation[size_t(cell)], at);
            } else if (!word && !kana && ShowKanjiHint) {
                ShowKanjiHint(kanji, at);
            }
            return;
        }
    }
    if (kanji < 1) {
        InScrollLayout->unsetCursor();
        if (HideKanjiHint)
            HideKanjiHint();
        // Moving off the cells with the button held also cancels the click: outside the drill,
        // glyphMouseUp ignores a tag below 1.
        ThisTag = 0;
        return;
    }
    InScrollLayout->setCursor(Qt::PointingHandCursor);
    if (!ShowKanjiHint)
        return;
    // Below the row, at the pointer's place along it.
    QPoint at;
    // Measured from the top of the pointer's row: at a pitch of 36, y 80 lies in row 2, so the
    // hint goes to 72 + 50 = 122.
    if (BiggerWindow)
        at = QPoint(p.x(), (p.y() / CellWidth) * CellWidth + 50);
    else if (Vertically)
        at = QPoint(p.x() + CellWidth, p.y() + CellWidth);
    else
        at = QPoint(p.x(), 50);
    // Near the right end it would stand over the word dictionary's help,
    // which the window may ask it to step away from.
    if (HintStepsLeft && HintStepsLeft() && x() + InScrollLayout->mapTo(this, at).x() > ScrollBox->width() - 2 * CellWidth)
        at.rx() -= RoundHalfEven(70 * workScale());
    // The hint keeps itself inside the window.
    ShowKanjiHint(kanji, InScrollLayout->mapToGlobal(at));
}

// The scroll bar limits the value to its own range, so callers may ask for more cells than are
// left.
void TLookUpRes::scrollByCells(int cells)
{
    QScrollBar* bar = (BiggerWindow || Vertically) ? ScrollBox->verticalScrollBar() : ScrollBox->horizontalScrollBar();
    bar->setValue(bar->value() + cells * CellWidth);
}

// Opens the entry of the n-th cell in view, counting from 1. The first cell is the scroll offset
// over the pitch, rounded: 90 / 36 = 2.5 gives 2, so n 3 means cell 4. Used for the strip only,
// since it reads the horizontal bar.
void TLookUpRes::showVisibleCell(int n)
{
    // The first visible cell is the one the scroll offset has reached.
    const int first = RoundHalfEven(double(ScrollBox->horizontalScrollBar()->value()) / std::max(CellWidth, 1));
    const int cell = first + n - 1;
    if (n > FoundKanjiL || cell < 0 || cell >= Chislo || cell >= int(KanjiTags.size()))
        return;
    const int kanji = KanjiTags[size_t(cell)];
    if (kanji > 0 && ShowEntry)
        ShowEntry(kanji);
}

void TLookUpRes::keyPressEvent(QKeyEvent* event)
{
    // Every key ends here, including those that do nothing, so none goes on to the parent window.
    event->accept();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_F) {
        if (BiggerWindow) {
            if (Minimize)
                Minimize();
        } else if (Maximize) {
            Maximize();
        }
        return;
    }
    if (BiggerWindow) {
        QScrollBar* bar = ScrollBox->verticalScrollBar();
        switch (key) {
        // One page is the height of the box plus 2 pixels.
        case Qt::Key_PageUp: bar->setValue(bar->value() - (ScrollBox->height() + 2)); break;
        case Qt::Key_PageDown: bar->setValue(bar->value() + ScrollBox->height() + 2); break;
        case Qt::Key_Home: bar->setValue(bar->minimum()); break;
        case Qt::Key_End: bar->setValue(bar->maximum()); break;
        case Qt::Key_Up: scrollByCells(-1); break;
        case Qt::Key_Down: scrollByCells(1); break;
        default: break;
        }
        return;
    }
    QScrollBar* bar = ScrollBox->horizontalScrollBar();
    switch (key) {
    case Qt::Key_Home: bar->setValue(bar->minimum()); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Left ? -1 : 1;
        // Alt moves from entry to entry and leaves the strip where it is; Shift scrolls by a whole
        // visible width instead of one cell.
        if (mods & Qt::AltModifier)
            InsertAdjacentEntry(step);
        else
            scrollByCells((mods & Qt::ShiftModifier) ? step * WidthInCells : step);
        break;
    }
    case Qt::Key_A: scrollByCells(-1); break;
    case Qt::Key_D: scrollByCells(1); break;
    case Qt::Key_Q: scrollByCells(-WidthInCells); break;
    case Qt::Key_E: scrollByCells(WidthInCells); break;
    // Zero stands for the tenth cell, and counts only when both the list and the view hold ten.
    case Qt::Key_0:
        if (FoundKanjiL >= 10 && WidthInCells >= 10)
            showVisibleCell(10);
        break;
    default:
        if (key >= Qt::Key_1 && key <= Qt::Key_9)
            showVisibleCell(key - Qt::Key_0);
        break;
    }
}

bool TLookUpRes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel) {
        // Only the sign counts, so each wheel event moves one cell however large its delta. The
        // event is swallowed even at 0, or the scroll area would scroll by its own step as well.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            scrollByCells(delta < 0 ? 1 : -1);
        return true;
    }
    if (watched != InScrollLayout)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Forgets an earlier press first, so a press beside the cells followed by a release opens
        // nothing.
        ThisN = -1;
        const int cell = CellAt(me->position().toPoint());
        // Any button picks the cell: what a click does goes by the modifier keys alone.
        if (cell >= 0) {
            ThisTag = KanjiTags[size_t(cell)];
            ThisN = cell;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Whichever button comes up; a second one finds the cell already taken.
        glyphMouseUp(static_cast<QMouseEvent*>(event)->modifiers());
        return true;
    }
    case QEvent::MouseMove:
        changingCursor(static_cast<QMouseEvent*>(event)->position().toPoint());
        // False lets InScrollLayout handle the move itself too.
        return false;
    case QEvent::Leave:
        InScrollLayout->unsetCursor();
        if (HideKanjiHint)
            HideKanjiHint();
        return false;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

// The counterpart of CellAt: the rectangle of a cell in InScrollLayout without its leading gap. In
// a grid 9 cells wide with a pitch of 36, cell 31 is column 4 of row 3, so it starts at x 144 + 4
// = 148, y 108, and is 32 wide. An index outside the list gives an empty rectangle.
QRect TLookUpRes::CellRect(int cell) const
{
    if (cell < 0 || cell >= Chislo || CellWidth <= 0)
        return {};
    const int tenth = RoundHalfEven(CellWidth * 0.1);
    if (BiggerWindow)
        return QRect((cell % std::max(RowWidth, 1)) * CellWidth + tenth, (cell / std::max(RowWidth, 1)) * CellWidth,
                     CellWidth - tenth, CellWidth);
    if (Vertically)
        return QRect(0, cell * CellWidth + tenth, CellWidth * (ForDrill ? 2 : 1), CellWidth - tenth);
    return QRect(cell * CellWidth + tenth, 0, CellWidth - tenth, CellWidth);
}

void TLookUpRes::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The drill's plate gives the strip its height after the list is drawn.
    if (Vertically && CellWidth > 0 && Chislo > 0) {
        // Here WidthInCells counts cells down the strip: a height of 410 holds 400 / 36 = 11.
        WidthInCells = std::max(1, (height() - 10) / CellWidth);
        AdjustSizesVertically();
    }
}

// Fits the scroll box to the panel and the scrolled area to the cells and their icons. It runs at
// each resize and at the end of ShowListForDrill, and expects the icons to be in place, as their
// right edges set the least width.
void TLookUpRes::AdjustSizesVertically()
{
    const int boxWidth = std::max(1, width() - 6);
    int layoutWidth = std::max(1, boxWidth - 30);
    // The icons stand right of the cells and must not be cut.
    for (const auto* icons : {&TheIcons, &AttemptIcons, &HintIcons, &ClipIcons})
        for (QLabel* l : *icons)
            layoutWidth = std::max(layoutWidth, l->x() + l->width() + 2);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int layoutHeight = Chislo * CellWidth + 4;
    int boxHeight;
    if (Chislo > WidthInCells) {
        ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        layoutHeight = 0;
        for (int i = 0; i < ImageArrayNumber; ++i)
            layoutHeight += ImageArray[size_t(i)]->height();
        layoutHeight += CellWidth / 2;  // room for the last cell's icons
        boxHeight = height() - 4;
    } else {
        ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Fewer cells than fit get a box just round them; a list that fits exactly takes the
        // panel's height.
        boxHeight = Chislo < WidthInCells ? Chislo * CellWidth + 3 : height() - 4;
    }
    ScrollBox->setGeometry(3, 3, boxWidth, std::max(1, boxHeight));
    InScrollLayout->resize(layoutWidth, std::max(1, layoutHeight));
}

// Deletes the labels and empties the four lists together, so that AdjustSizesVertically finds no
// pointers to deleted icons.
void TLookUpRes::ReleaseAllGlyphs()
{
    for (auto* icons : {&TheIcons, &AttemptIcons, &HintIcons, &ClipIcons}) {
        for (auto it = icons->rbegin(); it != icons->rend(); ++it)
            delete *it;
        icons->clear();
    }
}

// Text drawn for cell i: a word longer than four characters keeps the first four and an ellipsis,
// while kanji and kana come back whole. An index without text gives an empty string, which
// drawDrillCell leaves undrawn.
QString TLookUpRes::DrillCellText(int i) const
{
    if (i < 0 || size_t(i) >= DrillGlyphs.size())
        return {};
    const QString& text = DrillGlyphs[size_t(i)];
    const bool word = size_t(i) < KanjiTags.size() && KanjiTags[size_t(i)] < 1 && !DrillKanaRun;
    if (word && text.size() > 4)
        return text.left(4) + QStringLiteral("…");
    return text;
}

// Draws one drill cell in the first way that applies: a kanji known to KanjiArray as a glyph, a
// kana of a kana run as a reading, anything else as text. y is the glyph's top inside the row's
// bitmap.
void TLookUpRes::drawDrillCell(ImageSurface& surface, int i, int y)
{
    const double ws = workScale();
    // Bitmap glyphs and 24-px glyphs stand 5 in from the left.
    const int R = (!glyphsFromFont() || TheSize == 24) ? 5 : 0;
    const QRgb colour = size_t(i) < DrillColours.size() ? DrillColours[size_t(i)] : m_drawing.color;
    const int tag = KanjiTags[size_t(i)];
    const QString text = DrillCellText(i);
    if (!DrillKanaRun && tag > 0 && tag < int(KanjiArray.size())) {
        if (m_drawing.big)
            DrawKanji48(surface, tag, R * ws, y, colour, m_drawing.source);
        else
            DrawKanji24(surface, tag, R * ws, y, colour, m_drawing.source, &m_drawing.font);
        return;
    }
    if (text.isEmpty())
        return;
    if (DrillKanaRun) {
        // A kana of a kana run: drawn syllable by syllable like the readings,
        // from the sheets or the font the kana glyph choice names.
        constexpr int BoFDrillKana = 6;  // the flashcards' kana glyph choice
        const char16_t cp = text.at(0).unicode();
        const bool katakana = cp >= 0x30A1 && cp <= 0x30FA;
        // Katakana lie 0x60 above the matching hiragana, so ア (0x30A2) becomes あ (0x3042) for the
        // notation; KatakanaSection keeps the script for the drawing. An empty notation falls
        // through to plain text.
        const QString notation = NormalizeNotation(KanaToNotation(katakana ? cp - 0x60 : cp));
        if (!notation.isEmpty()) {
            // Size and script are shared settings, changed for this one drawing and put back, or
            // later readings would come out in the drill's size.
            const double savedSize = CurrentTextSize;
            const bool savedSection = KatakanaSection;
            CurrentTextSize = RoundHalfEven((m_drawing.big ? 48 : 24) * ws);
            KatakanaSection = katakana;
            int x = RoundHalfEven(R * ws);
            DrawKanaReading(BoF[BoFDrillKana], surface, x, y, notation, colour);
            CurrentTextSize = savedSize;
            KatakanaSection = savedSection;
            return;
        }
    }
    // A word, or a kanji the kanji array does not hold: as text.
    QFont f = m_drawing.font;
    const bool word = !DrillKanaRun && tag < 1;
    // Words start at a little over half the glyph size: 24 * 0.55 = 13.2, so 13 pixels at a work
    // scale of 1.
    int px = RoundHalfEven((m_drawing.big ? 48 : 24) * (word ? 0.55 : 1.0) * ws);
    f.setPixelSize(std::max(5, px));
    if (word) {
        // Shrinks the word a pixel at a time until it fits in one and a half cells less a pixel,
        // 53 at a pitch of 36, or reaches 5 pixels. This keeps it clear of the result icon, which
        // starts at one and a half.
        while (px > 5 && QFontMetrics(f).horizontalAdvance(text) > (1.5 * CellWidth - 1) * ws) {
            --px;
            f.setPixelSize(px);
        }
    }
    surface.Font = f;
    const int h = QFontMetrics(f).height();
    // Top of the cell within its own row image: with 30 cells per row and a pitch of 36, cell 32
    // is third in the second image and starts at 72.
    const int place = (i % std::max(RowWidth, 1)) * CellWidth;
    const double top = word ? RoundHalfEven((CellWidth * ws - h) / 2.0) + place * ws : y;
    FillTextOnCanvas(surface, text, colour, R * ws, top);
}

namespace {

// A round icon of the drill's list. The program ships no picture set for the
// result, failed-attempt, hint and clip icons, so they are drawn here, as the
// drill's Actions menu draws its pictures.
QPixmap drillBadge(const QString& text, QRgb fill)
{
    const qreal dpr = 2;
    // Drawn at 40 by 40 real pixels and shown at 20 by 20, so the badge stays sharp on dense
    // screens.
    QPixmap p(QSize(20, 20) * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    // No text gives a fully transparent picture, used for cells without a mark.
    if (text.isEmpty())
        return p;
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(fill));
    g.drawEllipse(QRectF(1, 1, 18, 18));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(text.size() > 1 ? 9 : 12);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, text);
    return p;
}

// A count of one uses a fixed phrase without the number. The Russian plural comes in as a stem, to
// which RussianCountEndingKa adds the ending that suits the number.
QString countHint(int n, const char* one, const char* many, const char* oneRu, const char* manyRu)
{
    const QString number = QString::number(n);
    if (InterfaceLanguage == LangRussian)
        return n == 1 ? QString::fromUtf8(oneRu)
                      : number + QLatin1Char(' ') + QString::fromUtf8(manyRu) + RussianCountEndingKa(number, true);
    return n == 1 ? QString::fromUtf8(one) : number + QLatin1Char(' ') + QString::fromUtf8(many);
}

}  // namespace

// Rebuilds the icons beside the drill's cells and sets the panel's width from the one that reaches
// furthest right. Each cell gets a result label; attempts, hints and the clip follow it only when
// they apply, closing up to the left.
void TLookUpRes::placeDrillIcons()
{
    ReleaseAllGlyphs();
    const bool ru = InterfaceLanguage == LangRussian;
    int W = 0;
    bool rowFlag = false;
    const int R = (!glyphsFromFont() || TheSize == 24) ? 5 : 0;
    const auto make = [this](const char* name, int n, const QPixmap& picture, const QString& hint) {
        auto* l = new QLabel(InScrollLayout);
        l->setObjectName(QLatin1String(name));
        l->setProperty("cell", n);
        l->setFixedSize(20, 20);
        l->setPixmap(picture);
        l->setToolTip(hint);
        l->show();
        return l;
    };
    for (int n = 0; n < Chislo; ++n) {
        // The result lists may be shorter than the list of cells; a missing entry reads as 0,
        // which means no icon.
        const auto at = [](const std::vector<int>& v, int i) { return size_t(i) < v.size() ? v[size_t(i)] : 0; };
        const int mark = at(TheMarks, n);
        QPixmap picture;
        QString hint;
        if (mark == 1) {
            picture = drillBadge(QStringLiteral("✔"), 0xFF30A030);
            hint = ru ? QStringLiteral("Правильный ответ") : QStringLiteral("Correct answer");
        } else if (mark == 2) {
            picture = drillBadge(QStringLiteral("✘"), 0xFFD03030);
            hint = ru ? QStringLiteral("Ошибочный ответ") : QStringLiteral("Wrong answer");
        } else if (mark == 3) {
            picture = drillBadge(QStringLiteral("↷"), 0xFF909090);
            hint = ru ? QStringLiteral("Пропуск") : QStringLiteral("Skipped");
        } else {
            // The label is made even without a mark, so that the icons after it start in the same
            // column in each cell.
            picture = drillBadge(QString(), 0);
        }
        QLabel* result = make("result", n, picture, hint);
        // The cell's top plus its gap. For cell 2 at a pitch of 36 this is 72 + 4 = 76, and the
        // 20-pixel label then stands at y 76 + 5 = 81 and x 54 + 5 = 59.
        const int glyphTop = n * CellWidth + RoundHalfEven(CellWidth * 0.1);
        result->move(RoundHalfEven(CellWidth * 1.5) + R, glyphTop + RoundHalfEven((CellWidth - result->height()) * 0.3));
        TheIcons.push_back(result);
        W = std::max(W, result->x() + result->width());
        rowFlag = false;
        QLabel* last = result;
        // Places an icon 6 pixels right of the previous one, at the height of the result icon, and
        // makes it the one the next icon follows.
        const auto follow = [&](QLabel* l, std::vector<QLabel*>& into) {
            l->move(last->x() + last->width() + 6, result->y());
            into.push_back(l);
            W = std::max(W, l->x() + l->width());
            rowFlag = true;
            last = l;
        };
        const int attempts = at(TheAttempts, n);
        // With a single attempt allowed the count would say nothing beyond the mark, so the badge
        // needs AttemptN above 1.
        if (attempts > 0 && AttemptN > 1 && ShowFailedIcons)
            follow(make("attempts", n,
                        drillBadge(attempts >= 5 ? QStringLiteral("5+") : QString::number(attempts), 0xFFE08020),
                        countHint(attempts, "Failed attempt", "failed attempts", "Неудачная попытка", "неудачных попыт")),
                   AttemptIcons);
        const int hints = at(TheHints, n);
        if (hints > 0 && ShowHintIcons)
            follow(make("hints", n, drillBadge(hints >= 5 ? QStringLiteral("5+") : QString::number(hints), 0xFF4070D0),
                        countHint(hints, "Hint", "hints", "Подсказка", "подсказ")),
                   HintIcons);
        if (at(TheClips, n) == 1 && ShowClipIcons) {
            const bool word = !DrillKanaRun && size_t(n) < KanjiTags.size() && KanjiTags[size_t(n)] < 1;
            QString clip;
            if (DrillKanaRun)
                clip = ru ? QStringLiteral("Знак будет показан<br>на повторном прогоне")
                          : QStringLiteral("The character was marked<br>to be shown again");
            else if (word)
                clip = ru ? QStringLiteral("Слово будет показано<br>на повторном прогоне")
                          : QStringLiteral("The word was marked<br>to be shown again");
            else
                clip = ru ? QStringLiteral("Иероглиф будет показан<br>на повторном прогоне")
                          : QStringLiteral("The kanji was marked<br>to be shown again");
            follow(make("clip", n, drillBadge(QStringLiteral("⟲"), 0xFF6060B0), clip), ClipIcons);
        }
    }
    // A last row of the result icon alone leaves more room at the right.
    resize(W + (rowFlag ? 24 : 40), height());
}

// Shows the drill's cells as a vertical strip. KanjiTags, FoundKanjiL and the drill's own lists
// must be filled beforehand: unlike ShowResults, this takes nothing from SortedKanji and does no
// sorting.
void TLookUpRes::ShowListForDrill()
{
    // Both flags change how cells are laid out, hit and drawn, so they are set before anything is
    // measured. InitializeVariables clears them again.
    Vertically = ForDrill = true;
    SetTheSize();
    WidthInCells = std::max(1, (height() - 10) / std::max(CellWidth, 1));
    RowWidth = LongRowWidth + dif;
    SetCellWidth(36);
    // Counts no more cells than there are tags, since drawDrillCell reads a tag for each one.
    Chislo = std::clamp(FoundKanjiL, 0, int(KanjiTags.size()));
    const bool big = TheSize == 48;
    TFontAndColor fc = big ? Kanji48Font : Kanji24Font;
    fc.Font.Size = big ? 48 : 24;
    m_drawing.big = big;
    m_drawing.color = fc.Color;
    m_drawing.font = fc.Font.toQFont();
    m_drawing.cellFont = m_drawing.font;
    m_drawing.cellFont.setPixelSize(big ? 48 : 24);
    m_drawing.y = 5;
    m_drawing.source = BoF[BoFResultsGrid];
    NewImageArray();
    placeDrillIcons();
    // Called outright because the resize in placeDrillIcons sends no resize event when the size
    // stays the same. It follows the icons, whose positions it measures.
    AdjustSizesVertically();
    for (int r = 0; r < ImageArrayNumber; ++r)
        ImageArray[size_t(r)]->update();
    ScrollBox->verticalScrollBar()->setValue(0);
    ScrollBox->show();
}
