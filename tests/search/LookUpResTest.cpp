#include "search/widgets/LookUpRes.h"

#include "settings/DisplayEnvironment.h"
#include "data/KanjiArrays.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/ReadingPictures.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace search;

namespace {

struct Row {
    int n;
    const char* str;
    const char* utility;
    const char* onyomi;
};

void fillArray(std::initializer_list<Row> rows)
{
    ClearKanjiArrays();
    for (const Row& r : rows) {
        KanjiArray[size_t(r.n)].Str = QString::fromUtf8(r.str);
        KanjiArray[size_t(r.n)].Utility = QString::fromUtf8(r.utility);
        KanjiArray[size_t(r.n)].Onyomi = QString::fromUtf8(r.onyomi);
    }
}

// Pixels drawn in the cell of one position of a row image.
int inkInCell(const QImage& image, int column, int cellWidth, double scale)
{
    int ink = 0;
    const int x0 = int(cellWidth * (column - 1) * scale), x1 = int(cellWidth * column * scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < std::min(x1, image.width()); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++ink;
    return ink;
}

class LookUpResTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillArray({{10, "7", "1", "*kan*"}, {20, "5", "1", "*a*"}, {30, "5", "2", "*sho:*"},
                   {40, "9", "1", "-"},     {50, "5", "1", "*ka*"}});
        BoF[BoFResultsGrid] = GlyphSourceFont;
        panel.resize(600, 80);
        panel.MidPanelCells = 9;
        panel.InitializeNewImageArray();
        panel.show();
    }
    void TearDown() override { ClearKanjiArrays(); }

    std::vector<int> shownCells() const { return panel.KanjiTags; }

    TLookUpRes panel;
};

}  // namespace

TEST_F(LookUpResTest, ShowsTheListInTheChosenOrder)
{
    const std::vector<int> found{10, 20, 30, 40, 50};
    panel.CheckedOrder = OrderByStrokes;
    panel.ShowKanji(found, TLookUpRes::ModeSearch, false);
    EXPECT_EQ(panel.Chislo, 5);
    EXPECT_EQ(shownCells(), (std::vector<int>{20, 50, 30, 10, 40}));

    // Another order redraws the same kanji without a new search.
    panel.CheckedOrder = OrderByOnGojuon;
    panel.SortResults(1);
    panel.ShowResults(panel.BackupedMode);
    EXPECT_EQ(shownCells(), (std::vector<int>{20, 50, 10, 30, 40}));
    panel.Descending = true;
    panel.SortResults(1);
    panel.ShowResults(panel.BackupedMode);
    EXPECT_EQ(shownCells(), (std::vector<int>{40, 30, 10, 50, 20}));

    // Every cell got its glyph.
    ASSERT_EQ(panel.rowImageCount(), 1);
    const QImage img = panel.rowImage(0);
    const double scale = WorkScale > 0 ? WorkScale : 1.0;
    // The last row image holds just the five cells.
    EXPECT_EQ(img.width(), int(panel.CellWidth * 5 * scale));
    ASSERT_FALSE(img.isNull());
    for (int column = 1; column <= 5; ++column)
        EXPECT_GT(inkInCell(img, column, panel.CellWidth, scale), 0) << column;
}

TEST_F(LookUpResTest, AsTheyAreOnlyForListsWithAnOrderOfTheirOwn)
{
    const std::vector<int> clip{50, 10, 40};
    panel.ShowKanji(clip, TLookUpRes::ModeClipboard, true);
    EXPECT_EQ(panel.CheckedOrder, OrderAsTheyAre);
    EXPECT_EQ(shownCells(), clip);

    panel.OrderWhenNotOriginal = OrderByEntryNumber;
    panel.ShowKanji(clip, TLookUpRes::ModeSearch, false);
    EXPECT_EQ(panel.CheckedOrder, OrderByEntryNumber);
    EXPECT_EQ(shownCells(), (std::vector<int>{10, 40, 50}));
}

// An order chosen in the menu: over a list with an order of its own it says
// only whether to keep that order; over any other list it is the order
// used whenever none is offered.
TEST_F(LookUpResTest, OrderChosenInTheMenuIsKeptForItsKindOfList)
{
    QWidget row;
    panel.PlaceButtons(&row);
    const auto choose = [this](int tag) {
        for (QAction* a : panel.OrderButton->menu()->actions())
            if (a->isCheckable() && a->data().toInt() == tag) a->trigger();
    };
    const std::vector<int> clip{50, 10, 40};
    panel.OrderWhenNotOriginal = OrderByUtility;
    panel.ShowKanji(clip, TLookUpRes::ModeClipboard, true);
    choose(OrderByStrokes);
    EXPECT_FALSE(panel.OriginalOrderByDefault);
    EXPECT_EQ(panel.OrderWhenNotOriginal, OrderByUtility);
    EXPECT_EQ(panel.CheckedOrder, OrderByStrokes);
    choose(OrderAsTheyAre);
    EXPECT_TRUE(panel.OriginalOrderByDefault);
    EXPECT_EQ(shownCells(), clip);

    panel.ShowKanji(clip, TLookUpRes::ModeSearch, false);
    EXPECT_EQ(panel.CheckedOrder, OrderByUtility);
    choose(OrderByEntryNumber);
    EXPECT_EQ(panel.OrderWhenNotOriginal, OrderByEntryNumber);
    EXPECT_TRUE(panel.OriginalOrderByDefault);
    EXPECT_EQ(shownCells(), (std::vector<int>{10, 40, 50}));
}

TEST_F(LookUpResTest, AsTheyAreItemIsNamedForTheListAndLargerOnlyWhenSomethingIsHidden)
{
    QWidget row;
    panel.PlaceButtons(&row);
    QToolButton larger;
    panel.SetMaximizeButton(&larger);
    EXPECT_FALSE(larger.isEnabled());  // nothing shown yet
    auto asTheyAre = [this]() -> QString {
        for (QAction* a : panel.OrderButton->menu()->actions())
            if (a->isCheckable() && a->data().toInt() == OrderAsTheyAre) return a->text();
        return {};
    };
    const std::vector<int> few{50, 10, 40};
    struct Case {
        int mode;
        int unfoldedSource;
        const char* text;
        bool offered;  // the item stays in the menu once the list is shown
    } cases[] = {
        {TLookUpRes::ModeClipboard, 0, "as in the clipboard", true},
        {TLookUpRes::ModeGroup, 0, "as they are in the group", true},
        {TLookUpRes::ModeHistory, 0, "by time of browsing", true},
        // A list sent from the unfolded list is named by where that came from.
        {TLookUpRes::ModeUnfolded, 6, "by time of browsing", true},
        {TLookUpRes::ModeUnfolded, 7, "as in the clipboard", true},
        {TLookUpRes::ModeUnfolded, 2, "as they are in the group", true},
        // Utility groups come in their own order, which the menu does not
        // offer again; the hidden item keeps the caption it had, and so
        // it does under search results.
        {TLookUpRes::ModeUnfolded, 3, "as they are in the group", false},
        {TLookUpRes::ModeSearch, 0, "as they are in the group", false},
        {TLookUpRes::ModeClipboard, 0, "as in the clipboard", true},
    };
    for (const Case& c : cases) {
        panel.UnfoldedBackupedSource = c.unfoldedSource;
        panel.ShowKanji(few, c.mode, true);
        EXPECT_EQ(asTheyAre(), QString::fromUtf8(c.text)) << c.mode << " " << c.unfoldedSource;
        EXPECT_EQ(shownCells(), few) << c.mode << " " << c.unfoldedSource;
        EXPECT_EQ(panel.AsTheyAreVisible, c.offered) << c.mode << " " << c.unfoldedSource;
        // Three kanji fit the nine cells of the panel.
        EXPECT_FALSE(larger.isEnabled());
    }
    std::vector<int> many;
    for (int i = 0; i < 10; ++i) many.push_back(i % 2 ? 10 : 20);
    panel.ShowKanji(many, TLookUpRes::ModeSearch, false);
    EXPECT_TRUE(larger.isEnabled());
    many.resize(9);
    panel.ShowKanji(many, TLookUpRes::ModeSearch, false);
    EXPECT_FALSE(larger.isEnabled());
}

TEST_F(LookUpResTest, ClickOnACellAsksForItsEntry)
{
    int chosen = 0;
    panel.ShowEntry = [&](int k) { chosen = k; };
    int captions = -1;
    panel.WriteCaptions = [&](int n, int) { captions = n; };
    panel.CheckedOrder = OrderByEntryNumber;
    panel.ShowKanji({30, 10, 20}, TLookUpRes::ModeSearch, false);
    EXPECT_EQ(captions, 3);
    auto* layout = panel.findChild<QScrollArea*>()->widget();
    ASSERT_NE(layout, nullptr);
    // Middle of the second cell.
    const QPoint second(panel.CellWidth + panel.CellWidth / 2, panel.CellWidth / 2);
    QTest::mouseClick(layout, Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(chosen, 20);
    chosen = 0;
    QTest::mouseClick(layout, Qt::LeftButton, Qt::NoModifier, QPoint(panel.CellWidth * 5, 5));
    EXPECT_EQ(chosen, 0);  // no kanji there
}

// The modifier keys say what a click does, whichever button made it: the
// right and middle buttons reach the same targets as the left one.
TEST_F(LookUpResTest, EveryButtonActsByTheModifierKeys)
{
    QString done;
    panel.ShowEntry = [&](int k) { done = QStringLiteral("entry %1").arg(k); };
    panel.SendImageToPositioning = [&](int k) { done = QStringLiteral("positions %1").arg(k); };
    panel.OpenInExtraEntry = [&](int k, int e) { done = QStringLiteral("extra %1 %2").arg(e).arg(k); };
    panel.AddKanjiToDrill = [&](int k) { done = QStringLiteral("group %1").arg(k); };
    panel.CheckedOrder = OrderByEntryNumber;
    panel.ShowKanji({30, 10, 20}, TLookUpRes::ModeSearch, false);
    auto* layout = panel.findChild<QScrollArea*>()->widget();
    ASSERT_NE(layout, nullptr);
    const QPoint third(2 * panel.CellWidth + panel.CellWidth / 2, panel.CellWidth / 2);
    const struct {
        Qt::KeyboardModifiers mods;
        const char* expected;
    } cases[] = {
        {Qt::NoModifier, "entry 30"},
        {Qt::ShiftModifier, "positions 30"},
        {Qt::ControlModifier, "extra 1 30"},
        {Qt::ControlModifier | Qt::ShiftModifier, "extra 2 30"},
        {Qt::AltModifier, "group 30"},
        {Qt::AltModifier | Qt::ShiftModifier, ""},
    };
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "button " << int(button) << ", modifiers " << int(c.mods));
            done.clear();
            QTest::mouseClick(layout, button, c.mods, third);
            EXPECT_EQ(done, QString::fromLatin1(c.expected));
        }
    // Off the glyphs no button does anything.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        done.clear();
        QTest::mouseClick(layout, button, Qt::NoModifier, QPoint(panel.CellWidth * 5, 5));
        EXPECT_EQ(done, QString()) << int(button);
    }
}

TEST_F(LookUpResTest, LongListsSpreadOverRowImagesAndTheGrid)
{
    std::vector<int> many;
    for (int k = 1; k <= 45; ++k)
        many.push_back(k);
    panel.CheckedOrder = OrderByEntryNumber;
    panel.ShowKanji(many, TLookUpRes::ModeSearch, false);
    EXPECT_EQ(panel.rowImageCount(), (45 + panel.rowWidth() - 1) / panel.rowWidth());
    EXPECT_TRUE(panel.MaximizeEnabled());
    EXPECT_EQ(panel.KanjiTags.size(), 45u);

    panel.BiggerWindow = true;
    panel.ShowResults(panel.BackupedMode);
    EXPECT_EQ(panel.rowWidth(), panel.WidthInCells);
    EXPECT_EQ(panel.rowImageCount(), (45 + 8) / 9);
    EXPECT_EQ(panel.KanjiTags.back(), 45);
}

namespace {

// A kana run in the drill's strip: hiragana か, katakana カ, hiragana き.
QImage drillKanaStrip(TLookUpRes& panel, int kanaSource)
{
    BoF[6] = kanaSource;
    panel.KanjiTags = {1, 2, 3};
    panel.DrillGlyphs = {QStringLiteral("か"), QStringLiteral("カ"), QStringLiteral("き")};
    panel.DrillKanaNotation = {QStringLiteral("KA"), QStringLiteral("KA"), QStringLiteral("KI")};
    panel.DrWords.assign(3, {});
    panel.TheMarks.assign(3, 0);
    panel.TheHints.assign(3, 0);
    panel.TheAttempts.assign(3, 0);
    panel.TheClips.assign(3, 0);
    panel.DrillColours.assign(3, 0xFF000000);
    panel.FoundKanji.assign(3, 1);
    panel.FoundKanjiL = 3;
    panel.DrillKanaRun = true;
    DrawnKanaText.clear();
    panel.ShowListForDrill();
    return panel.rowImage(0);
}

QImage cellOf(const QImage& strip, int i, int cellWidth)
{
    const double ws = WorkScale > 0 ? WorkScale : 1.0;
    return strip.copy(0, int(cellWidth * i * ws), strip.width(), int(cellWidth * ws));
}

int ink(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

}  // namespace

TEST_F(LookUpResTest, DrillKanaRunDrawsItsKanaSyllableBySyllableFromTheChosenSource)
{
    const int savedSource = BoF[6];
    const QImage font = drillKanaStrip(panel, GlyphSourceFont);
    // Drawn as syllables (which note what they drew), not as text.
    EXPECT_TRUE(DrawnKanaText.contains(QStringLiteral("か"))) << DrawnKanaText.toStdString();
    EXPECT_TRUE(DrawnKanaText.contains(QStringLiteral("き"))) << DrawnKanaText.toStdString();
    ASSERT_FALSE(font.isNull());
    const int w = panel.CellWidth;
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(ink(cellOf(font, i, w)), 20) << "cell " << i;
    // Each kana in its own script.
    EXPECT_NE(cellOf(font, 0, w), cellOf(font, 1, w));
    EXPECT_NE(cellOf(font, 0, w), cellOf(font, 2, w));
    // The kana glyph choice of the flashcards picks the sheets.
    const QImage sheets = drillKanaStrip(panel, GlyphSourceSheets);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(ink(cellOf(sheets, i, w)), 20) << "sheet cell " << i;
    EXPECT_NE(cellOf(sheets, 0, w), cellOf(font, 0, w));
    BoF[6] = savedSource;
}

// "(outside search scope)" belongs to the search that was repeated outside
// the scope: whatever list comes next (a group, the clipboard, the history)
// and any search after it whose caller says nothing of the scope (the pad,
// the word dictionary, the editor) is headed without it.
TEST_F(LookUpResTest, OutsideScopeIsSaidOnlyOverTheSearchThatWentOutside)
{
    panel.MidPanelCells = 12;  // wide enough to say it
    const struct {
        int mode;  // the list shown after the search, 0 none
        const char* heading;
    } between[] = {
        {0, nullptr},
        {TLookUpRes::ModeClipboard, "Kanji from the clipboard  (2)"},
        {TLookUpRes::ModeHistory, "Session history  (2 kanji)"},
    };
    for (const auto& c : between) {
        SCOPED_TRACE(c.mode);
        panel.SearchOutsideScope = true;
        panel.ShowKanji({10, 20, 30}, TLookUpRes::ModeSearch, false);
        EXPECT_EQ(panel.EnglishCaption, QStringLiteral("3 characters found (outside search scope)"));
        EXPECT_EQ(panel.RussianCaption, QStringLiteral("3 найденных иероглифа (вне поля поиска)"));
        if (c.mode) {
            panel.ShowKanji({40, 50}, c.mode, true);
            EXPECT_EQ(panel.EnglishCaption, QString::fromUtf8(c.heading));
        }
        // A search from the pad: its caller leaves the flag alone.
        panel.ShowKanji({20, 50}, TLookUpRes::ModeSearch, false);
        EXPECT_EQ(panel.EnglishCaption, QStringLiteral("2 characters found"));
        EXPECT_EQ(panel.ItalianCaption, QStringLiteral("2 caratteri trovati"));
    }
}

// With two panels and the word dictionary's help open the kanji hint of a
// cell near the right end of the row stands 70 units (scaled) further left;
// nearer the start, or without the help, it stays at the pointer.
TEST_F(LookUpResTest, KanjiHintNearTheRightEndStepsLeftWhenTheWindowAsks)
{
    QWidget host;
    host.resize(700, 120);
    auto* results = new TLookUpRes(&host);
    results->move(20, 10);
    results->resize(50, 80);  // AdjustSizes widens it to its cells
    results->MidPanelCells = 9;
    results->InitializeNewImageArray();
    host.show();
    std::vector<int> kanji;
    for (int k = 1; k <= 14; ++k) kanji.push_back(k);
    results->CheckedOrder = OrderByEntryNumber;
    results->ShowKanji(kanji, TLookUpRes::ModeSearch, false);
    ASSERT_GT(results->Chislo, results->WidthInCells);  // one scrolling row
    QPoint asked;
    results->ShowKanjiHint = [&](int, QPoint global) { asked = global; };
    bool stepAside = false;
    results->HintStepsLeft = [&] { return stepAside; };
    QWidget* surface = results->surface();
    const auto hintOver = [&](int cell) {
        const QPoint at(cell * results->CellWidth + results->CellWidth / 2, results->CellWidth / 2);
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        return asked.x();
    };
    const int step = RoundHalfEven(70 * (WorkScale > 0 ? WorkScale : 1.0));
    const int box = results->scrollBox()->width();
    const int last = results->WidthInCells - 1;  // the last cell in view
    // The test's own premises: the first cell short of the limit, the last beyond it.
    ASSERT_LT(results->x() + results->scrollBox()->x() + results->CellWidth / 2, box - 2 * results->CellWidth);
    ASSERT_GT(results->x() + results->scrollBox()->x() + last * results->CellWidth, box - 2 * results->CellWidth);
    const int firstPlain = hintOver(0), lastPlain = hintOver(last);
    stepAside = true;
    EXPECT_EQ(hintOver(0), firstPlain);
    EXPECT_EQ(hintOver(last), lastPlain - step);
}
