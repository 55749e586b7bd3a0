/*
 * Checks the drawn table pixel by pixel: button faces with their transparent gaps, the grey mask
 * made from a glyph image, and the glyphs themselves. The first two tests need only values built
 * in place. The last fills the global code and shape tables before it draws, and it empties the
 * shared glyph sheets before each size and again at the end, so that cells kept by one pass cannot
 * reach the next.
 */
#include "search/RadicalTableDrawing.h"

#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"

#include <gtest/gtest.h>

using namespace radtable;

TEST(RadicalTableDrawing, ButtonFacesKeepTheNarrowCellsApart)
{
    const Geometry g(20);
    const QImage b = DrawRadicalButtons(g, 0xFFE9E9E9);
    // One pixel line taller than tableSize(). A button in the 75th line starts at y = 74 * 20 + 1
    // = 1481, so its gap line is y = 1500, which only exists in an image 1501 high.
    ASSERT_EQ(b.size(), QSize(296, 1501));
    const QRect r = g.cellRect(2, 3);
    EXPECT_EQ(b.pixel(r.left(), r.top()), 0xFF404040u);
    EXPECT_EQ(b.pixel(r.left() + 5, r.top() + 5), 0xFFE9E9E9u);
    EXPECT_EQ(b.pixel(r.right(), r.top() + 5), 0xFF404040u);
    // The button starts at y = 41, so its bottom outline is at 59 and the gap line at 60; the next
    // button down starts at 61.
    EXPECT_EQ(b.pixel(r.left() + 5, r.top() + g.pitch() - 2), 0xFF404040u) << "bottom outline";
    EXPECT_EQ(qAlpha(b.pixel(r.left() + 5, r.top() + g.pitch() - 1)), 0) << "gap line under the button";
    EXPECT_EQ(qAlpha(b.pixel(r.right() + 2, r.top() + 5)), 0) << "between columns";
    // (4,75) has a right inset of one pixel: a gap before (4,76).
    const QRect n = g.cellRect(4, 75);
    EXPECT_EQ(qAlpha(b.pixel(n.right() + 1, n.top() + 5)), 0);
    EXPECT_EQ(b.pixel(n.right() + 2, n.top() + 5), 0xFF404040u);
    EXPECT_EQ(qAlpha(b.pixel(5, 30 * 20 + 5)), 0) << "no button below column 1";
}

TEST(RadicalTableDrawing, GreyMaskFollowsTheGlyphColour)
{
    QImage menu(4, 1, QImage::Format_ARGB32);
    menu.setPixel(0, 0, 0xFF000000);  // glyph
    menu.setPixel(1, 0, 0x00000000);  // nothing drawn
    menu.setPixel(2, 0, 0x80000000);  // antialiased edge
    menu.setPixel(3, 0, 0xFF123456);  // another colour
    const QImage plain = CreateGrayMasks(menu, 0xFF000000, 0xFFB0B0B0);
    EXPECT_EQ(plain.pixel(0, 0), 0xFFB0B0B0u);
    EXPECT_EQ(qAlpha(plain.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(plain.pixel(2, 0)), 0);
    // With a fourth colour the half-transparent edge becomes opaque, its red strictly between the
    // grey's B0 and the FF of that colour. Without it the same pixel stays transparent.
    const QImage blended = CreateGrayMasks(menu, 0xFF000000, 0xFFB0B0B0, 0xFFFFFFFF);
    EXPECT_EQ(blended.pixel(0, 0), 0xFFB0B0B0u);
    EXPECT_EQ(qAlpha(blended.pixel(1, 0)), 0);
    const QRgb edge = blended.pixel(2, 0);
    EXPECT_EQ(qAlpha(edge), 255) << "an edge covers the dark rim below";
    EXPECT_GT(qRed(edge), 0xB0);
    EXPECT_LT(qRed(edge), 0xFF);
    EXPECT_EQ(qAlpha(blended.pixel(3, 0)), 255);
}

// The whole table's glyphs drawn from sheets that keep no cells (as the table
// draws them) are the pixels drawn from kept sheet cells, at the button sizes
// whose cells are not scaled.
TEST(RadicalTableDrawing, GlyphsDrawnUnkeptAreTheKeptCellsPixels)
{
    FillRadicalCodeTables({});
    FillElementGlyphShapes(ShippedCodeBook());
    const QRgb colour = 0xFF102060;
    for (int buttonSize : {24, 48}) {
        SCOPED_TRACE(buttonSize);
        const Geometry g(CellPitchFor(buttonSize));
        std::vector<int> blank;
        // The fill matters: a new QImage has uninitialised pixels, and the comparison below also
        // reads the places where no glyph is drawn.
        auto table = [&] {
            QImage menu(g.tableSize(), QImage::Format_ARGB32);
            menu.fill(0);
            blank.push_back(DrawAllGlyphs(menu, g, buttonSize, colour));
            return menu;
        };
        ResetGlyphSheets();
        const QImage unkept = table();
        // Every cell the table shows, kept by the sheets: drawn from them.
        const std::vector<int> keys = buttonSize == 24 ? std::vector<int>{SheetGlyphs24}
                                                       : std::vector<int>{SheetGlyphs48, SheetGlyphs48Rad};
        int kept = 0;
        for (int c = 1; c <= ColumnCount; ++c)
            for (int r = 1; r <= ColumnLengths[c - 1]; ++r)
                for (int key : keys)
                    if (const int cell = GlyphSheetCell(key, CellGlyphNumber(c, r)); cell >= 0)
                        kept += GlyphSheetInColor(key, colour)->ensureCell(cell) ? 1 : 0;
        // Guards the comparison: if few cells were kept, the second drawing would take the same
        // path as the first and agree trivially.
        EXPECT_GT(kept, 250);
        const QImage fromKept = table();
        // Must stop the test on a mismatch, as the loops below use one size to read both images.
        ASSERT_EQ(unkept.size(), fromKept.size());
        int differing = 0;
        for (int y = 0; y < unkept.height(); ++y)
            for (int x = 0; x < unkept.width(); ++x)
                differing += unkept.pixel(x, y) != fromKept.pixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(blank[0], blank[1]);
    }
    ResetGlyphSheets();
}
