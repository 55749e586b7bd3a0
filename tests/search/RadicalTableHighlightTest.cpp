/*
 * Checks how a highlight is built over the radical table, and how a kanji is turned into radical
 * codes and into the steps of a call. In the layer tests GrayAll starts a highlight, G cuts cells
 * out of the grey picture and RemoveNormalHighlighting finishes it, while BlackAll resets the
 * table. The key cell, the highlighted kanji and TableHighlighted are globals, which the fixture's
 * table clears when it is constructed for each test. The KanjiRadicals tests compare plain return
 * values and need no table.
 */
#include "RadicalTableTestSupport.h"

#include <gtest/gtest.h>

namespace {

class HighlightLayerTest : public ::testing::Test {
protected:
    HeadlessRadicalTable t;
    // Refers into t, so t has to stay declared before it.
    RadicalHighlightLayer& layer = t.layer;

    QRgb at(int x, int y) const { return layer.HighlightedImage.pixel(x, y); }
};

TEST_F(HighlightLayerTest, GrayAllWithoutCellsGreysEverything)
{
    layer.GrayAll();
    layer.RemoveNormalHighlighting();
    EXPECT_TRUE(TableHighlighted);
    EXPECT_TRUE(layer.HighlightedVisible);
    EXPECT_EQ(layer.litCount(), 0);
    // With no cell lit the range is empty and stands upside down, its top greater than its bottom.
    EXPECT_EQ(layer.HighlightTop, 1000);
    EXPECT_EQ(layer.HighlightBottom, 0);
    EXPECT_EQ(at(5, 5), 0xFFB0B0B0);
    EXPECT_TRUE(layer.CompressEnabled);
    EXPECT_TRUE(layer.RestoreEnabled);
}

TEST_F(HighlightLayerTest, LitCellIsCutOutOnce)
{
    const radtable::Geometry& g = layer.geometry;
    layer.GrayAll();
    layer.G(2, 3);
    // QImage shares its pixels until one side is written to, so this copy keeps the picture as it
    // was after the first G.
    const QImage once = layer.HighlightedImage;
    layer.G(2, 3);
    layer.RemoveNormalHighlighting();
    EXPECT_EQ(layer.HighlightedImage, once);
    EXPECT_EQ(layer.litCount(), 1);
    const QRect r = g.cellRect(2, 3);
    EXPECT_EQ(qAlpha(at(r.left(), r.top())), 0);
    EXPECT_EQ(qAlpha(at(r.right(), r.bottom())), 0);
    EXPECT_EQ(at(r.left() - 1, r.top()), 0xFFB0B0B0);
    EXPECT_EQ(at(r.left(), r.bottom() + 1), 0xFFB0B0B0) << "the gap line stays grey";
    // The range is in pixels of cell tops.
    EXPECT_EQ(layer.HighlightTop, g.buttonY(2, 3));
    EXPECT_EQ(layer.HighlightBottom, g.buttonY(2, 3));
    layer.GrayAll();
    // The lower cell is lit first and in another column, so the range must follow the rows, not
    // the order of the calls or the columns.
    layer.G(1, 20);
    layer.G(4, 2);
    EXPECT_EQ(layer.HighlightTop, g.buttonY(4, 2));
    EXPECT_EQ(layer.HighlightBottom, g.buttonY(1, 20));
}

TEST_F(HighlightLayerTest, NarrowCellLeavesItsNeighbourGrey)
{
    const radtable::Geometry& g = layer.geometry;
    layer.GrayAll();
    layer.G(4, 75);  // inset right 1
    layer.RemoveNormalHighlighting();
    const QRect r = g.cellRect(4, 75);
    // At the fixture's pitch of 20 the cell is 19 pixels wide; right() is the last pixel inside,
    // so right() + 1 is the one a full-width cut would clear by mistake.
    EXPECT_EQ(r.width(), g.pitch() - 1);
    EXPECT_EQ(qAlpha(at(r.right(), r.top() + 2)), 0);
    EXPECT_EQ(at(r.right() + 1, r.top() + 2), 0xFFB0B0B0);
    const QRect next = g.cellRect(4, 76);
    EXPECT_EQ(at(next.left() + 2, next.top() + 2), 0xFFB0B0B0);
}

TEST_F(HighlightLayerTest, RemoveNormalHighlightingEndsTheKeyAndCompressesWhenAsked)
{
    int compressions = 0;
    bool compressed = false;
    layer.Compress = [&] { ++compressions; };
    // Captured by reference, so setting compressed further down changes the layer's answer without
    // a new hook.
    layer.CompressedShown = [&] { return compressed; };
    HighlightKeyColumn = 1;
    HighlightKeyRow = 8;
    layer.FramedHighlight = true;
    layer.GrayAll();
    layer.G(1, 8);
    layer.RemoveNormalHighlighting();
    EXPECT_EQ(HighlightKeyRow, 0);
    EXPECT_FALSE(layer.FramedHighlight);
    EXPECT_EQ(compressions, 0);
    compressed = true;
    layer.GrayAll();
    layer.RemoveNormalHighlighting();
    EXPECT_EQ(compressions, 1) << "the compressed view is compressed again";
}

TEST_F(HighlightLayerTest, BlackAllOnAPlainTable)
{
    // The counters run on through the whole test: frames reaches 2 because BlackAll and then
    // GrayAll each add one.
    int arrows = 0, digits = 0, frames = 0, extraFrames = 0;
    layer.ModifyArrows = [&] { ++arrows; };
    layer.ResetDigitPanel = [&] { ++digits; };
    layer.HideOtherRedFrames = [&] { ++frames; };
    layer.HideExtraRedFrames = [&] { ++extraFrames; };
    layer.BlackAll();
    EXPECT_FALSE(TableHighlighted);
    EXPECT_FALSE(layer.HighlightedVisible);
    EXPECT_FALSE(layer.CompressEnabled);
    EXPECT_FALSE(layer.RestoreEnabled);
    EXPECT_TRUE(layer.ListItemsEnabled);
    EXPECT_EQ(arrows, 1);
    EXPECT_EQ(digits, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(extraFrames, 1) << "the reset hides the extra entries' and second panel's frames too";

    // A new highlight hides only the main entry's, first panel's and details' frames.
    layer.GrayAll();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(extraFrames, 1);
    layer.G(3, 3);
    HighlightKeyColumn = 3;
    HighlightKeyRow = 3;
    HighlightedKanji = 77;
    layer.BlackAll();
    EXPECT_EQ(layer.litCount(), 0);
    EXPECT_EQ(HighlightKeyColumn, 0);
    EXPECT_EQ(HighlightKeyRow, 0);
    EXPECT_EQ(HighlightedKanji, 0);
    EXPECT_EQ(layer.HighlightTop, layer.geometry.buttonY(3, 3)) << "the range is left as it was";
}

// A kanji's radicals: distinct codes in order, each row up to its first 0,
// no more than asked for.
TEST(KanjiRadicals, CodesOfTheDecompositionRows)
{
    struct Case {
        QList<QList<int>> rows;
        int most;
        QList<int> expected;
    };
    // In the second case the first row gives 5 and 9 and ends at its 0; the next row skips the
    // repeated 9 and adds 12. In the last case the limit of 4 falls inside the second row, so 4 is
    // kept and 5 dropped.
    const Case cases[] = {
        {{}, 20, {}},
        {{{5, 9, 0, 7}, {9, 12}}, 20, {5, 9, 12}},  // 7 stands after the row's end
        {{{0, 3}, {4, 4, 3}}, 20, {4, 3}},
        {{{1, 2, 3}, {4, 5}}, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KanjiRadicalCodes(c.rows, c.most), c.expected);
}

// The first call lights, the same kanji again packs, from the packed view a
// call lights again; another kanji from the packed view is lit and packed.
TEST(KanjiRadicals, PlanOfACall)
{
    struct Case {
        int kanji, highlighted;
        bool compressed;
        KanjiHighlightSteps expected;
    };
    // In expected, the second flag lights and the third packs; the first is set just in the cases
    // that start from the packed view.
    const Case cases[] = {
        {10, 0, false, {false, true, false}},
        {10, 7, false, {false, true, false}},
        {10, 10, false, {false, false, true}},
        {10, 10, true, {true, true, false}},
        {10, 7, true, {true, true, true}},
        {10, 0, true, {true, true, true}},  // a packed list of the menu: the kanji's own set packed
        {0, 0, false, {false, false, false}},
        {-40, 0, false, {false, true, false}},  // a radical without a cell: its parts light
    };
    for (const Case& c : cases)
        EXPECT_EQ(KanjiHighlightPlan(c.kanji, c.highlighted, c.compressed), c.expected)
            << c.kanji << " " << c.highlighted << " " << c.compressed;
}

}  // namespace
