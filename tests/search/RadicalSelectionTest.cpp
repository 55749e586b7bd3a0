#include "RadicalTableTestSupport.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/RadInfoString.h"
#include "settings/TranscriptionSettings.h"
#include "search/RadicalTableCodes.h"

#include <gtest/gtest.h>

using radtable::CellCode;

namespace {

class RadicalSelectionTest : public ::testing::Test {
protected:
    HeadlessRadicalTable t;
};

TEST_F(RadicalSelectionTest, ClickPutsTheRadicalIntoTheFirstFreeCell)
{
    t.click(1, 1);
    EXPECT_EQ(SelectedCodes[1], 13);
    EXPECT_EQ(SelectedStrokes[1], 1);
    EXPECT_TRUE(SelectedCellsInUse);
    t.click(10, 15);  // a 16-stroke radical of the last column
    EXPECT_EQ(SelectedCodes[2], CellCode(10, 15));
    EXPECT_EQ(SelectedStrokes[2], 16);
    EXPECT_FALSE(t.pointer.MaskVisible);
    EXPECT_EQ(t.box.strokeSum(), 17);
}

TEST_F(RadicalSelectionTest, DraggingOffTheCellCancelsAndComingBackRestores)
{
    t.press(2, 5);
    EXPECT_TRUE(t.pointer.MaskVisible);
    t.moveTo(2, 6, PbLeft);
    EXPECT_FALSE(t.pointer.MaskVisible);
    t.release(2, 6);
    EXPECT_EQ(SelectedCodes[1], 0);

    t.press(2, 5);
    t.moveTo(2, 9, PbLeft);
    t.moveTo(2, 5, PbLeft);
    EXPECT_TRUE(t.pointer.MaskVisible);
    t.release(2, 5);
    EXPECT_EQ(SelectedCodes[1], CellCode(2, 5));
}

TEST_F(RadicalSelectionTest, MeaningBoxHoldingASignStopsTheSelection)
{
    struct Case { const char* meaning; bool selects; };
    for (const Case& c : {Case{"-", false}, Case{"+", false}, Case{"--", true}, Case{"+1", true}, Case{"", true}}) {
        ResetRadicalSelection();
        t.pointer.MeaningText = [&] { return QString::fromUtf8(c.meaning); };
        t.click(3, 8);
        EXPECT_EQ(SelectedCodes[1] == CellCode(3, 8), c.selects) << c.meaning;
    }
}

TEST_F(RadicalSelectionTest, IgnoredAndPlainModifierCombinations)
{
    int highlights = 0;
    t.layer.Compress = [&] { ++highlights; };
    t.click(1, 8, PbRight, PmCtrl);
    t.click(1, 8, PbRight, PmAlt);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_FALSE(t.pointer.RedFrameVisible);
    // Left and right held together.
    const QPointF m = t.middle(1, 8);
    t.pointer.MenuImageMouseDown(PbLeft, PbLeft | PbRight, 0, m.x(), m.y());
    EXPECT_FALSE(t.pointer.MaskVisible);
    // Shift+Alt and Ctrl+Alt count as a plain click.
    t.click(1, 8, PbLeft, PmShift | PmAlt);
    EXPECT_EQ(SelectedCodes[1], CellCode(1, 8));
    t.click(1, 9, PbLeft, PmCtrl | PmAlt);
    EXPECT_EQ(SelectedCodes[2], CellCode(1, 9));
}

TEST_F(RadicalSelectionTest, ModifiersAndModesSendTheRadicalElsewhere)
{
    int kanjiSent = 0, radicalSent = 0, infoColumn = 0;
    t.pointer.SendImageToPositioning = [&](int k) { kanjiSent = k; };
    t.pointer.SetRadical = [&](int c) { radicalSent = c; };
    t.pointer.GiveInfo = [&](int, int column, int) { infoColumn = column; };

    // Code 48 stands for kanji 732 although its picture is no kanji.
    const QPoint cell48 = radtable::ButtonByCode(48);
    ASSERT_GT(cell48.x(), 0);
    RadicalTableInfo[cell48.x()][cell48.y()] = QStringLiteral("08050x\\г0U3");
    t.click(cell48.x(), cell48.y(), PbLeft, PmShift);
    EXPECT_EQ(kanjiSent, 732);
    EXPECT_EQ(SelectedCodes[1], 0);

    // Any other picture sends nothing, even where its shape is a kanji
    // (the picture of (2, 1) has the kanji of "person" in the code book),
    // and selects nothing either.
    const QPoint cell10 = radtable::ButtonByCode(10);
    ASSERT_GT(cell10.x(), 0);
    kanjiSent = 0;
    RadicalTableInfo[cell10.x()][cell10.y()] = QStringLiteral("08035x\\г0U3");
    t.click(cell10.x(), cell10.y(), PbLeft, PmShift);
    EXPECT_EQ(kanjiSent, 0);
    EXPECT_EQ(SelectedCodes[1], 0);
    const CodeBookEntry* person = ShippedCodeBook().byCode(CellCode(2, 1));
    ASSERT_NE(person, nullptr);
    ASSERT_GT(person->kanji, 0);
    RadicalTableInfo[2][1] = QStringLiteral("08001x\\г0U3");
    t.click(2, 1, PbLeft, PmShift);
    EXPECT_EQ(kanjiSent, 0);
    EXPECT_EQ(SelectedCodes[1], 0);
    t.pointer.Mode = RadicalTableMode::KanjiToWords;
    t.click(2, 1);
    EXPECT_EQ(kanjiSent, 0);
    t.pointer.Mode = RadicalTableMode::Selection;

    // A kanji radical goes by its number; Alt alone does nothing.
    RadicalTableInfo[5][1] = QStringLiteral("02244white\\г1U184#106");
    t.click(5, 1, PbLeft, PmShift);
    EXPECT_EQ(kanjiSent, 2244);
    kanjiSent = 0;
    t.click(5, 1, PbLeft, PmAlt);
    EXPECT_EQ(kanjiSent, 0);
    EXPECT_EQ(SelectedCodes[1], 0);

    t.click(5, 1, PbLeft, PmCtrl);
    EXPECT_EQ(radicalSent, CellCode(5, 1));

    t.pointer.Mode = RadicalTableMode::KanjiToWords;
    t.click(5, 1);
    EXPECT_EQ(kanjiSent, 2244);
    t.pointer.Mode = RadicalTableMode::RadicalsToWords;
    radicalSent = 0;
    t.click(3, 9);
    EXPECT_EQ(radicalSent, CellCode(3, 9));
    t.pointer.Mode = RadicalTableMode::RadicalInfo;
    t.click(7, 3);
    EXPECT_EQ(infoColumn, 7);
    EXPECT_EQ(SelectedCodes[1], 0);
}

TEST_F(RadicalSelectionTest, CellLimitsPerLayout)
{
    struct Case { int tag, cells; };
    for (const Case& c : {Case{3, 3}, Case{4, 4}, Case{5, 6}, Case{6, 6}, Case{8, 8}, Case{9, 9}}) {
        ResetRadicalSelection();
        t.box.setLayout(c.tag);
        int placed = 0;
        for (int r = 1; r <= 12; ++r) {
            t.click(2, r);
            placed = 0;
            for (int i = 1; i <= 9; ++i)
                placed += SelectedCodes[i] != 0;
        }
        EXPECT_EQ(placed, c.cells) << "layout " << c.tag;
        // The eleventh radical went nowhere: the cells hold the first ones.
        EXPECT_EQ(SelectedCodes[1], CellCode(2, 1));
        EXPECT_EQ(SelectedCodes[c.cells], CellCode(2, c.cells)) << c.tag;
    }
}

TEST_F(RadicalSelectionTest, KeyMarkOfTheFirstRadicalAndTheSkippedKeyCell)
{
    RadicalTableInfo[5][1] = QStringLiteral("02244white\\г1U184#106");
    struct Case { BushuOption option; int layout; KeyMark mark; int keyCell; };
    const Case cases[] = {
        {BushuOption::AsOption, 3, KeyMark::Gray, 4},  // three small cells: the key cell is beyond them
        {BushuOption::AsOption, 9, KeyMark::Gray, 4},
        {BushuOption::Default, 9, KeyMark::Blue, 4},
        {BushuOption::Default, 4, KeyMark::Blue, 3},
        {BushuOption::Disabled, 4, KeyMark::None, 0},
    };
    for (const Case& c : cases) {
        t.box.setLayout(c.layout);
        t.box.Bushu = c.option;
        t.click(5, 1);
        EXPECT_EQ(t.box.Mark, c.mark);
        EXPECT_EQ(FirstRadicalBushu, c.mark == KeyMark::None ? 0 : 106);
        for (int r = 2; r <= 5; ++r)
            t.click(2, r);
        if (c.keyCell > 0 && c.keyCell <= t.box.cellCount()) {
            EXPECT_EQ(SelectedCodes[c.keyCell], 0) << "layout " << c.layout;
        }
        if (c.keyCell == 0) {
            EXPECT_EQ(SelectedCodes[3], CellCode(2, 3));
        }
        EXPECT_EQ(FirstRadicalBushu, c.mark == KeyMark::None ? 0 : 106) << "later cells keep the key";
    }
}

TEST_F(RadicalSelectionTest, RemovingAndRestoringACell)
{
    t.click(10, 15);
    t.click(1, 1);
    int redraws = 0;
    t.pointer.SelectedCellChanged = [&](int) { ++redraws; };
    t.pointer.SelMouseDown(1, PbLeft, PbLeft, 0);
    t.pointer.SelMouseUp(1, PbLeft, 0);
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_EQ(ErasedCodes[1], CellCode(10, 15));
    EXPECT_TRUE(t.box.JustErased[1]);
    EXPECT_FALSE(t.box.PictureVisible[1]);
    t.pointer.SelMouseDown(1, PbLeft, PbLeft, 0);
    t.pointer.SelMouseUp(1, PbLeft, 0);
    EXPECT_EQ(SelectedCodes[1], CellCode(10, 15));
    EXPECT_EQ(SelectedStrokes[1], 16);
    EXPECT_TRUE(t.box.PictureVisible[1]);
    EXPECT_EQ(redraws, 2);

    // Not in the mode "Info about a radical".
    t.pointer.Mode = RadicalTableMode::RadicalInfo;
    t.pointer.RemoveSelection(2);
    EXPECT_EQ(SelectedCodes[2], 13);
    t.pointer.Mode = RadicalTableMode::Selection;

    // "Clear" and its restore.
    t.box.clearAll();
    EXPECT_FALSE(t.box.anyOccupied());
    EXPECT_FALSE(SelectedCellsInUse);
    t.box.restoreCleared();
    EXPECT_EQ(SelectedCodes[1], CellCode(10, 15));
    EXPECT_EQ(SelectedCodes[2], 13);
    // A new layout forgets what was removed.
    t.box.setLayout(9);
    t.pointer.RemoveSelection(1);
    EXPECT_EQ(SelectedCodes[1], 0);
    t.pointer.RemoveSelection(0);  // no cell: nothing happens
}

TEST_F(RadicalSelectionTest, VariantsWarningFollowsTheChosenRadicals)
{
    EXPECT_FALSE(ChosenRadicalsHaveVariants());
    const QPoint cell4 = radtable::ButtonByCode(4);  // a radical with variants
    ASSERT_GT(cell4.x(), 0);
    t.click(1, 1);
    EXPECT_FALSE(ChosenRadicalsHaveVariants());
    t.click(cell4.x(), cell4.y());
    EXPECT_TRUE(IsChosenRadical(4));
    EXPECT_TRUE(ChosenRadicalsHaveVariants());
    t.pointer.RemoveSelection(2);
    EXPECT_FALSE(ChosenRadicalsHaveVariants());
    for (int code : {48, 2162, 1622, 1608})
        EXPECT_TRUE(RadicalHasVariants(code)) << code;
    for (int code : {0, 13, 3, 2163})
        EXPECT_FALSE(RadicalHasVariants(code)) << code;
    EXPECT_FALSE(IsChosenRadical(0));
}

TEST_F(RadicalSelectionTest, PressOutsideTheCellsEndsTheHighlighting)
{
    t.click(1, 8, PbRight);
    ASSERT_TRUE(TableHighlighted);
    // The gap between columns 1 and 2.
    t.pointer.MenuImageMouseDown(PbLeft, PbLeft, 0, 22, 5);
    t.pointer.MenuImageMouseUp(PbLeft, 0, 22, 5);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_FALSE(t.layer.HighlightedVisible);
    EXPECT_EQ(SelectedCodes[1], 0);
}

TEST_F(RadicalSelectionTest, RestoreAfterSelection)
{
    t.pointer.RestoreAfterSelection = true;
    t.click(1, 8, PbRight);
    ASSERT_TRUE(TableHighlighted);
    t.click(2, 3);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_EQ(SelectedCodes[1], CellCode(2, 3));
}

TEST_F(RadicalSelectionTest, SelectedCellReplaysAPressOnTheTable)
{
    t.click(1, 8);
    ASSERT_EQ(SelectedCodes[1], CellCode(1, 8));
    int scrolledTo = 0;
    t.pointer.ScrollTheMenu = [&](int row) { scrolledTo = row; };
    t.pointer.SelMouseDown(1, PbRight, PbRight, 0);
    t.pointer.SelMouseUp(1, PbRight, 0);
    EXPECT_TRUE(TableHighlighted);
    EXPECT_EQ(HighlightKeyColumn, 1);
    EXPECT_EQ(HighlightKeyRow, 8);
    EXPECT_EQ(scrolledTo, 8);
    EXPECT_EQ(SelectedCodes[1], CellCode(1, 8)) << "a right click leaves the cell as it is";

    // A radical from outside the table has no cell to replay on.
    SelectedCodes[2] = 9999;
    t.pointer.HOR = 3;
    t.pointer.SelMouseDown(2, PbRight, PbRight, 0);
    EXPECT_EQ(t.pointer.HOR, 3);
}

TEST_F(RadicalSelectionTest, SelectionAskedByAnInformationPanel)
{
    t.pointer.RadInfoPanelCode = [](int panel) { return panel == 0 ? 1793 : 0; };
    t.pointer.RadInfoPanelInfo = [](int) { return QStringLiteral("8100x\\г0"); };
    RadInfoRequestPanel = 0;
    t.pointer.Selection();
    RadInfoRequestPanel = -1;
    EXPECT_EQ(SelectedCodes[1], 1793);
    EXPECT_TRUE(SelectedFromOutsideTable);
    // Its stroke count is its own, from the cell of the code it folds to.
    const QPoint cell = radtable::ButtonByCode(522);
    EXPECT_EQ(SelectedStrokes[1], radtable::CellStrokes(cell.x(), cell.y()));
}

}  // namespace

namespace {

TEST_F(RadicalSelectionTest, ModifiedPressOnASelectedCellActsOnlyWhenReleasedOnIt)
{
    t.click(2, 7);
    int sent = 0;
    t.pointer.SetRadical = [&](int code) { sent = code; };
    // Ctrl+left on the cell's picture, dragged off it: nothing.
    t.pointer.SelMouseDown(1, PbLeft, PbLeft, PmCtrl);
    EXPECT_TRUE(t.pointer.MaskVisible);
    t.pointer.SelMouseMove(1, true, PbLeft, PmCtrl, 25, 5);
    EXPECT_FALSE(t.pointer.MaskVisible);
    t.pointer.SelMouseUp(1, PbLeft, PmCtrl);
    EXPECT_EQ(sent, 0);
    // Back on the picture before the release: the radical goes to the word search.
    t.pointer.SelMouseDown(1, PbLeft, PbLeft, PmCtrl);
    t.pointer.SelMouseMove(1, true, PbLeft, PmCtrl, 25, 5);
    t.pointer.SelMouseMove(1, true, PbLeft, PmCtrl, 9, 9);
    t.pointer.SelMouseUp(1, PbLeft, PmCtrl);
    EXPECT_EQ(sent, CellCode(2, 7));
    EXPECT_EQ(SelectedCodes[1], CellCode(2, 7)) << "the cell keeps its radical";
    // Alt alone on a selected radical does nothing at all.
    sent = 0;
    t.pointer.SelMouseDown(1, PbLeft, PbLeft, PmAlt);
    t.pointer.SelMouseUp(1, PbLeft, PmAlt);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(SelectedCodes[1], CellCode(2, 7));
}

}  // namespace

namespace {

// The pad's radical is named by its glyph in the radical array: the first
// main row (Altern 0) of the code among the array's first 2950 rows.
TEST(RadicalGlyphNumber, FirstMainRowOfTheCodeInTheArraysFirstRows)
{
    ClearRadicalArrays();
    TRadicalRow none{};
    none.fill(0);
    none[raRadical] = -1;
    RadicalArray.assign(3005, none);
    const auto put = [](int at, int code, int altern, int glyph) {
        TRadicalRow r{};
        r[raRadical] = code;
        r[raAltern] = altern;
        r[raGlyph] = glyph;
        RadicalArray[size_t(at)] = r;
    };
    put(10, 500, 1, 111);
    put(11, 500, 0, 222);
    put(12, 500, 0, 333);
    put(13, 501, 1, 444);
    put(2960, 502, 0, 555);
    RadicalArrayStart[500] = 10;
    RadicalArrayStart[501] = 13;
    RadicalArrayStart[502] = 2960;
    EXPECT_EQ(RadicalGlyphNumber(500), 222);
    EXPECT_EQ(RadicalGlyphNumber(501), 0);  // only a variant row
    EXPECT_EQ(RadicalGlyphNumber(502), 0);  // beyond the rows looked at
    EXPECT_EQ(RadicalGlyphNumber(503), 0);
    EXPECT_EQ(RadicalGlyphNumber(0), 0);
    // The glyph field is replaced whole, so the rest of the string and the
    // glyph read back from it stay intact.
    EXPECT_EQ(PadRadicalInfo(500, QStringLiteral("01234x\\г0#30")), QStringLiteral("00222x\\г0#30"));
    EXPECT_EQ(RadInfoGlyphNumber(PadRadicalInfo(500, QStringLiteral("01234x\\г0#30"))), 222);
    EXPECT_EQ(PadRadicalInfo(501, QStringLiteral("01234x\\г0")), QStringLiteral("01234x\\г0"));

    // The pad's selection takes that string: its key mark still follows the
    // classical number in it.
    HeadlessRadicalTable t;
    t.box.Bushu = BushuOption::Default;
    QString asked;
    t.pointer.PadRadicalCode = [] { return -500; };
    t.pointer.RadInfoStringByCode = [&asked](int code) {
        asked = QString::number(code);
        return QStringLiteral("1234x\\г0#30");
    };
    PadSelectionRequest = true;
    t.pointer.Selection();
    PadSelectionRequest = false;
    EXPECT_EQ(asked, QStringLiteral("500"));
    EXPECT_EQ(SelectedCodes[1], 500);
    EXPECT_TRUE(SelectedFromOutsideTable);
    ClearRadicalArrays();
}

}  // namespace

namespace {

}  // namespace
