#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"

#include "settings/DisplayEnvironment.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pixels of a cell's square that the glyph layer draws.
int InkInCell(const QImage& menu, const QRect& r)
{
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qAlpha(menu.pixel(x, y)) > 0;
    return ink;
}

class RadicalTableWidget : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = 0;
        WorkScale = 1.0;
    }
};

TEST_P(RadicalTableWidget, EveryCellIsDrawnAndAClickSelectsIt)
{
    TRM rm;
    rm.resize(400, 700);
    rm.FillInfo(nullptr);
    rm.SetRadicalButtonSize(GetParam());
    rm.show();
    ASSERT_EQ(rm.BlankCells(), 0);
    const radtable::Geometry& g = rm.Pointer.geometry;
    ASSERT_EQ(rm.MenuImage.size(), g.tableSize());
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::ColumnLengths[c - 1]; ++r)
            EXPECT_GT(InkInCell(rm.MenuImage, g.cellRect(c, r)), 3) << "cell " << c << "." << r << " is blank";
    // The gap between two columns holds no ink.
    EXPECT_EQ(InkInCell(rm.MenuImage, QRect(g.pitch() + 2, 2, g.half() - 4, 20 * g.pitch())), 0);
    // The grey mask covers the glyphs only.
    const QImage& mask = rm.Layer.AllHighlightedImage;
    ASSERT_EQ(mask.size(), rm.MenuImage.size());
    EXPECT_EQ(InkInCell(mask, QRect(g.pitch() + 2, 2, g.half() - 4, 20 * g.pitch())), 0);
    EXPECT_GT(InkInCell(mask, g.cellRect(1, 1)), 0);

    // A click on cell 3.8 (and one on a cell of the bottom row, scrolled in).
    const QRect cell = g.cellRect(3, 8);
    QTest::mouseClick(rm.Canvas, Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(3, 8));
    EXPECT_TRUE(rm.SelectedPanel[1]->PictureVisible);
    EXPECT_GT(InkInCell(rm.SelectedPanel[1]->Picture, rm.SelectedPanel[1]->Picture.rect()), 0);
    const QRect bottom = g.cellRect(4, 80);
    QTest::mouseClick(rm.Canvas, Qt::LeftButton, Qt::NoModifier, bottom.center());
    EXPECT_EQ(SelectedCodes[2], radtable::CellCode(4, 80));

    // A click on the "Selected" cell takes the radical out again.
    QTest::mouseClick(rm.SelectedPanel[1], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_FALSE(rm.SelectedPanel[1]->PictureVisible);

    // A right click lights the related radicals on the layer.
    QTest::mouseClick(rm.Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(1, 8).center());
    EXPECT_TRUE(TableHighlighted);
    EXPECT_TRUE(rm.Layer.HighlightedVisible);
    const QRect lit = g.cellRect(1, 9);
    EXPECT_EQ(qAlpha(rm.Layer.HighlightedImage.pixel(lit.center())), 0);
    rm.Layer.BlackAll();
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, RadicalTableWidget, ::testing::Values(16, 24, 48));

TEST(RadicalTableFrame, DigitStripsMarkAColumn)
{
    TRM rm;
    rm.SetRadicalButtonSize(24);
    const radtable::Geometry& g = rm.Pointer.geometry;
    const QImage plain = radtable::DrawDigitPanel(g, 24, 440, 0);
    const QImage marked = radtable::DrawDigitPanel(g, 24, 440, 3);
    EXPECT_EQ(plain.height(), 15);
    EXPECT_EQ(radtable::DrawDigitPanel(g, 48, 820, 0).height(), 22);
    EXPECT_NE(plain, marked);
    rm.DigitPanelTag = 3;
    rm.ResetDigitPanel();
    EXPECT_EQ(rm.DigitPanelTag, 0);
}

}  // namespace
