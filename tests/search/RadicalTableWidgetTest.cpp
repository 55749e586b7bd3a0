#include "common/TestSupport.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"

#include "data/CodeBook.h"
#include "search/RadicalSelection.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/GlyphTestSupport.h"

#include <QScrollArea>
#include <QTest>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

    // A double-click chooses a radical once, and takes it out once. The
    // window system sends press, release, double-click, release.
    const auto doubleClick = [](QWidget* w, QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    };
    const QRect other = g.cellRect(2, 5);
    doubleClick(rm.Canvas, other.center());
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(2, 5));
    EXPECT_EQ(SelectedCodes[3], 0);
    doubleClick(rm.SelectedPanel[1], QPoint(5, 5));
    EXPECT_EQ(SelectedCodes[1], 0);

    // A right click lights the related radicals on the layer.
    QTest::mouseClick(rm.Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(1, 8).center());
    EXPECT_TRUE(TableHighlighted);
    EXPECT_TRUE(rm.Layer.HighlightedVisible);
    const QRect lit = g.cellRect(1, 9);
    EXPECT_EQ(qAlpha(rm.Layer.HighlightedImage.pixel(lit.center())), 0);
    rm.Layer.BlackAll();
}

// At start the table draws the cells in view for the first paint and the
// rest after it; what it ends with is the table drawn whole, and what reads
// the whole table before then (a highlighting, the blank count) finds it
// complete.
TEST_P(RadicalTableWidget, CellsDrawnAfterTheFirstPaintMakeTheWholeTable)
{
    struct Case {
        const char* what;
        std::function<void(TRM&)> after;
    };
    const std::vector<Case> cases = {
        {"first paint, then the events after it", [](TRM& rm) {
             rm.Canvas->repaint();
             EXPECT_TRUE(QTest::qWaitFor([&rm] { return rm.AllGlyphsDrawn(); }, 5000));
         }},
        {"a highlighting before any paint", [](TRM& rm) {
             rm.Layer.GrayAll();
             rm.Layer.BlackAll();
         }},
        {"the blank count before any paint", [](TRM& rm) { EXPECT_EQ(rm.BlankCells(), 0); }},
    };
    TRM whole;
    whole.resize(400, 700);
    whole.FillInfo(nullptr);
    whole.SetRadicalButtonSize(GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRM rm;
        rm.resize(400, 700);
        rm.FillInfo(nullptr);
        rm.DrawShownRowsFirst();
        rm.SetRadicalButtonSize(GetParam());
        rm.show();
        EXPECT_FALSE(rm.AllGlyphsDrawn());
        c.after(rm);
        EXPECT_TRUE(rm.AllGlyphsDrawn());
        EXPECT_EQ(rm.BlankCells(), whole.BlankCells());
        EXPECT_TRUE(rm.MenuImage == whole.MenuImage);
        EXPECT_TRUE(rm.Layer.AllHighlightedImage == whole.Layer.AllHighlightedImage);
        EXPECT_TRUE(rm.BackgroundLayer == whole.BackgroundLayer);
        EXPECT_TRUE(rm.ButtonsLayer == whole.ButtonsLayer);
    }
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, RadicalTableWidget, ::testing::Values(16, 24, 48),
                         testsupport::ButtonSizeName());

// The "Selected" cells draw every radical chosen, whatever its glyph number:
// 亻 (12628, five digits: once read as 1262, 夙), 刂 (6654, past the JIS
// kanji of the sheets: once blank) and 辶 (10981), in every cell layout and
// button size; pictures within and past the sheets (⺩ 8046, 罒 9823) too.
TEST(SelectedCells, DrawTheChosenRadicalForEveryGlyphNumber)
{
    // The kanji numbers beyond JIS come from the database; here from the code book.
    SetKanjiCodePointLookup([](int n) -> char32_t {
        for (const CodeBookEntry& e : ShippedCodeBook().entries())
            if (e.kanji == n && !e.shape.isEmpty())
                return e.shape.toUcs4().front();
        return 0;
    });
    const char* shapes[] = {"亻", "刂", "辶", "口", "⺩", "罒"};
    const QString wrong = QStringLiteral("夙");
    const QString family = GlyphSheetFamily();
    for (int size : {16, 24, 48})
        for (int layout : {3, 4}) {
            ResetRadicalSelection();
            WorkScale = 1.0;
            TRM rm;
            rm.resize(400, 700);
            rm.FillInfo(nullptr);
            rm.SetRadicalButtonSize(size);
            rm.SetSelectedCellsLayout(layout);
            rm.show();
            int cell = 0;
            for (const char* shape : shapes) {
                const QString text = QString::fromUtf8(shape);
                QPoint at;
                for (const CodeBookEntry* e : ShippedCodeBook().byShape(text))
                    if (e->column > 0) {
                        at = radtable::ButtonByCode(e->code);
                        break;
                    }
                ASSERT_GT(at.x(), 0) << shape;
                if (++cell > rm.Box.cellCount()) {
                    rm.ClearSelectedCells();
                    cell = 1;
                }
                rm.ScrollTheMenu(at.y());
                const QPoint middle = rm.Pointer.geometry.cellRect(at.x(), at.y()).center();
                QTest::mousePress(rm.Canvas, Qt::LeftButton, Qt::NoModifier, middle);
                QTest::mouseRelease(rm.Canvas, Qt::LeftButton, Qt::NoModifier, middle);
                const int placed = int(std::find(SelectedCodes.begin() + 1, SelectedCodes.end(),
                                                 radtable::CellCode(at.x(), at.y())) - SelectedCodes.begin());
                ASSERT_LE(placed, 9) << shape;
                const SelectedCellWidget* w = rm.SelectedPanel[placed];
                ASSERT_TRUE(w->PictureVisible) << shape;
                QImage picture = w->Picture.convertToFormat(QImage::Format_ARGB32);
                // Ink is what differs from the cell's ground.
                const QRgb ground = picture.pixel(0, 0);
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if (picture.pixel(x, y) == ground)
                            picture.setPixel(x, y, 0);
                const std::string where = std::string(shape) + " size " + std::to_string(size) + " layout " +
                                          std::to_string(layout);
                ASSERT_GT(InkInCell(picture, picture.rect()), 10) << where << " is blank";
                const double right = glyphtest::inkDistance(picture, glyphtest::directRendering(text, family));
                EXPECT_LT(right, 60) << where;
                EXPECT_LT(right, glyphtest::inkDistance(picture, glyphtest::directRendering(wrong, family))) << where;
            }
        }
    SetKanjiCodePointLookup(nullptr);
    ResetRadicalSelection();
}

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
