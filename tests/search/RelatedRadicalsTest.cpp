/*
 * Tests which cells of the radical table light up together. RelatedRadicals() gives the table the
 * program carries, while RelatedRadicalTable::build makes one from the code book and the global
 * radical and structure arrays; text() and parse() write and read such a table. Tests that fill
 * the arrays clear them afterwards, because other tests share them. The last group sends mouse
 * events to a headless table and reads the lit cells, the key cell and the calls to its hooks.
 */
#include "RadicalTableTestSupport.h"

#include "common/FullDatabase.h"

#include "data/KanjiArrays.h"
#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"
#include "search/RelatedRadicals.h"

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

using namespace radtable;

namespace {

// Walks the full grid, not the real length of each column, so a cell lit below a column's end is
// found too.
std::set<std::pair<int, int>> LitCells(const RadicalHighlightLayer& layer)
{
    std::set<std::pair<int, int>> lit;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= RowCount; ++r)
            if (layer.isLit(c, r))
                lit.insert({c, r});
    return lit;
}

TEST(RelatedRadicals, EveryRowHasTheShapeOfTheTable)
{
    const RelatedRadicalTable& table = RelatedRadicals();
    std::set<std::pair<int, int>> named;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            const QVector<QPoint>& row = table.related(c, r);
            EXPECT_FALSE(row.isEmpty()) << c << "." << r;
            EXPECT_LE(row.size(), 86) << "row " << c << "." << r;
            std::set<std::pair<int, int>> seen;
            for (const QPoint& p : row) {
                EXPECT_NE(p, QPoint(c, r)) << "own cell in row " << c << "." << r;
                EXPECT_GT(CellCode(p.x(), p.y()), 0) << "outside the table in row " << c << "." << r;
                EXPECT_TRUE(seen.insert({p.x(), p.y()}).second) << "twice in row " << c << "." << r;
                named.insert({p.x(), p.y()});
            }
        }
    EXPECT_EQ(int(named.size()), CellCount) << "every cell is lit by some other cell";
    // 1.26 lies just past the end of column 1, and there is no column 0; both give an empty row.
    EXPECT_TRUE(table.related(1, 26).isEmpty());
    EXPECT_TRUE(table.related(0, 1).isEmpty());
}

// The click tests below depend on these rows: 1.8 lights three other cells, 5.80 and 8.14 one
// each.
TEST(RelatedRadicals, FixedRowsStayAsWritten)
{
    const RelatedRadicalTable& table = RelatedRadicals();
    EXPECT_EQ(table.related(1, 8), (QVector<QPoint>{{1, 9}, {1, 14}, {2, 22}}));
    EXPECT_EQ(table.related(5, 80), (QVector<QPoint>{{5, 81}}));
    EXPECT_EQ(table.related(8, 14), (QVector<QPoint>{{10, 14}}));
    EXPECT_EQ(table.related(1, 1).size(), 53);
    EXPECT_EQ(table.related(3, 8).size(), 46);
}

TEST(RelatedRadicals, FormsOfOneClassicalRadicalLightEachOther)
{
    const CodeBook& book = ShippedCodeBook();
    const RelatedRadicalTable& table = RelatedRadicals();
    int pairs = 0;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            const CodeBookEntry* a = book.byCode(CellCode(c, r));
            // Entries with bushu 0 are passed over, or they would all count as forms of one
            // radical. Cell 1.1 and the cells with a fixed row are left out because their rows
            // need not list the whole family.
            if (!a || a->bushu == 0 || (c == 1 && r == 1))
                continue;
            bool fixedRow = false;
            for (const FixedRelatedRow& f : FixedRelatedRows())
                fixedRow |= f.key == QPoint(c, r);
            if (fixedRow)
                continue;
            for (int c2 = 1; c2 <= ColumnCount; ++c2)
                for (int r2 = 1; r2 <= ColumnLengths[c2 - 1]; ++r2) {
                    const CodeBookEntry* b = book.byCode(CellCode(c2, r2));
                    if (b && b->bushu == a->bushu && QPoint(c, r) != QPoint(c2, r2)) {
                        EXPECT_TRUE(table.related(c, r).contains(QPoint(c2, r2)))
                            << c << "." << r << " and " << c2 << "." << r2;
                        ++pairs;
                    }
                }
        }
    // Guards against a loop that found nothing to compare. A pair counts once from each side.
    EXPECT_GT(pairs, 0);
}

// Works on rows made by hand, without a database. A RadicalArray row starts with the code of the
// whole, then come the codes of its parts and zeros in unused places; RadicalArrayStart gives the
// row where a code begins.
TEST(RelatedRadicals, CompositionOfTheLoadedElementsRows)
{
    // An element row: the radical of 5.1 made of the radicals of 1.3 and 2.13.
    ClearRadicalArrays();
    RadicalArray[1] = {CellCode(5, 1), CellCode(1, 3), CellCode(2, 13), 0, 0, 0, 0, 0, 0, 6, 0, 2244, 0};
    RadicalArray[2][raRadical] = -1;
    RadicalArrayStart[CellCode(5, 1)] = 1;
    const RelatedRadicalTable table = RelatedRadicalTable::build(ShippedCodeBook(), true);
    // 5.1 has a fixed row; the parts name the whole.
    EXPECT_TRUE(table.related(1, 3).contains(QPoint(5, 1)));
    EXPECT_TRUE(table.related(2, 13).contains(QPoint(5, 1)));
    // The link runs one way: the fixed row of 5.1 does not take up its parts, though their rows
    // name 5.1.
    EXPECT_FALSE(table.related(5, 1).contains(QPoint(1, 3)));

    // A kanji radical (白, kanji 2244, cell 5.5) whose Structure row names the
    // radical of 1.3: they light each other.
    ASSERT_EQ(CellCode(5, 5), 1);
    StructureArray[1] = {2244, std::int16_t(CellCode(1, 3)), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    StructureArrayStart[2244] = 1;
    const RelatedRadicalTable withKanji = RelatedRadicalTable::build(ShippedCodeBook(), true);
    EXPECT_TRUE(withKanji.related(5, 5).contains(QPoint(1, 3)));
    EXPECT_TRUE(withKanji.related(1, 3).contains(QPoint(5, 5)));
    // This table was built before StructureArray was filled, so a finished table does not look at
    // the arrays again.
    EXPECT_FALSE(table.related(5, 5).contains(QPoint(1, 3))) << "not without the arrays";

    // Down through an element that is not in the table (code 5000, made of
    // the radical of 2.13), and a cycle in the data (5000 made of itself too).
    ClearRadicalArrays();
    RadicalArray[1] = {CellCode(7, 2), 5000, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0};
    RadicalArray[2] = {5000, CellCode(2, 13), 5000, 0, 0, 0, 0, 0, 0, 6, 0, 8100, 0};
    // Sorting puts the lower code first, and which one that is depends on the code of 7.2. The
    // start indexes are therefore read back from the sorted rows, not written as 1 and 2.
    std::sort(RadicalArray.begin() + 1, RadicalArray.begin() + 3);
    RadicalArrayStart[RadicalArray[1][raRadical]] = 1;
    RadicalArrayStart[RadicalArray[2][raRadical]] = 2;
    const RelatedRadicalTable deep = RelatedRadicalTable::build(ShippedCodeBook(), true);
    // 7.2 reaches 2.13 through 5000, which has no cell to light. That the build returns at all
    // shows that 5000 naming itself does not trap it.
    EXPECT_TRUE(deep.related(7, 2).contains(QPoint(2, 13)));
    EXPECT_TRUE(deep.related(2, 13).contains(QPoint(7, 2)));
    ClearRadicalArrays();
}

// The program's table is its fixed data: the arrays of whatever database is
// open change nothing in it.
TEST(RelatedRadicals, TheCarriedTableDoesNotFollowTheLoadedArrays)
{
    const RelatedRadicalTable& before = RelatedRadicals();
    // The text is copied first: before is only a reference and would show any change on both sides
    // of the comparison.
    const QString text = before.text();
    ClearRadicalArrays();
    RadicalArray[1] = {CellCode(5, 1), CellCode(1, 3), CellCode(2, 13), 0, 0, 0, 0, 0, 0, 6, 0, 2244, 0};
    RadicalArray[2][raRadical] = -1;
    RadicalArrayStart[CellCode(5, 1)] = 1;
    EXPECT_EQ(RelatedRadicals().text(), text);
    // The same arrays do reach a table built now, so the equal texts above are not due to rows the
    // builder ignores.
    EXPECT_TRUE(RelatedRadicalTable::build(ShippedCodeBook(), true).related(1, 3).contains(QPoint(5, 1)));
    ClearRadicalArrays();
}

TEST(RelatedRadicals, TextReadsBackAndRefusesWhatIsNoTable)
{
    const RelatedRadicalTable& table = RelatedRadicals();
    RelatedRadicalTable back;
    QString error;
    ASSERT_TRUE(RelatedRadicalTable::parse(QStringLiteral("# a comment\n") + table.text(), back, &error))
        << error.toStdString();
    EXPECT_EQ(back.text(), table.text());

    // Each damage to a whole table: the line that is wrong is named.
    const QString whole = table.text();
    // section() from 1 drops the first line, the row of 1.1, so a faulty line put in its place is
    // the only fault. The second row goes at the end, where its line number depends on the table's
    // length, so its message is looked for instead. This needs text() to end with a line break.
    const struct {
        const char* what;
        QString text;
        const char* line;
    } cases[] = {
        {"a row lost", whole.section(QLatin1Char('\n'), 1), "no row for 1.1"},
        {"a cell past the column", QStringLiteral("1.26\t1.1\n") + whole, "line 1:"},
        {"the row's own cell", QStringLiteral("1.1\t1.1\n") + whole.section(QLatin1Char('\n'), 1), "line 1:"},
        {"a cell twice", QStringLiteral("1.1\t1.2 1.2\n") + whole.section(QLatin1Char('\n'), 1), "line 1:"},
        {"a second row", whole + QStringLiteral("1.1\t1.2\n"), "a second row"},
        {"no cell", QStringLiteral("x\t1.2\n") + whole, "line 1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(RelatedRadicalTable::parse(c.text, back, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.line))) << error.toStdString();
    }
}

// The carried table is the one tools/relatedradicals makes from a default
// database: a change of the builder's rules, the code book or the data is
// seen here until data/related-radicals.txt is made again.
TEST(RelatedRadicals, TheCarriedTableIsWhatTheDefaultDatabaseGives)
{
    QString why;
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &why);
    if (path.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const std::unique_ptr<db::Connection> conn = testsupport::ConnectedDatabase(path);
    ASSERT_TRUE(FormRadicalArray(*conn));
    ASSERT_TRUE(FormStructureArray(*conn));
    const RelatedRadicalTable made = RelatedRadicalTable::build(ShippedCodeBook(), true);
    // The built table keeps its own rows, so the shared arrays can be emptied before the
    // comparison.
    ClearRadicalArrays();
    const QStringList carried = RelatedRadicals().text().split(QLatin1Char('\n'));
    const QStringList expected = made.text().split(QLatin1Char('\n'));
    ASSERT_EQ(carried.size(), expected.size());
    // One changed rule can alter many rows; ASSERT stops at the first that differs.
    for (qsizetype i = 0; i < carried.size(); ++i)
        ASSERT_EQ(carried[i], expected[i]) << "make data/related-radicals.txt again with tools/relatedradicals";
}

// GoogleTest makes a new fixture, and so a new t, for each test. TableHighlighted and the
// highlight key are read as shared variables, not through t.
class HighLightTest : public ::testing::Test {
protected:
    HeadlessRadicalTable t;
};

TEST_F(HighLightTest, RightClickLightsTheRelatedRadicals)
{
    t.click(1, 8, PbRight);
    EXPECT_TRUE(TableHighlighted);
    EXPECT_TRUE(t.layer.HighlightedVisible);
    EXPECT_TRUE(t.layer.FramedHighlight);
    EXPECT_EQ(LitCells(t.layer), (std::set<std::pair<int, int>>{{1, 8}, {1, 9}, {1, 14}, {2, 22}}));
    EXPECT_EQ(HighlightKeyColumn, 1);
    EXPECT_EQ(HighlightKeyRow, 8);
    EXPECT_TRUE(t.pointer.RedFrameVisible) << "the red frame stays on the key cell";
    EXPECT_EQ(t.pointer.CodeInTheFrame, CellCode(1, 8));

    // The second right click on the key cell compresses instead of greying anew.
    int compressions = 0;
    t.layer.Compress = [&] { ++compressions; };
    t.click(1, 8, PbRight);
    EXPECT_EQ(compressions, 1);
    EXPECT_EQ(LitCells(t.layer).size(), 4u);
}

TEST_F(HighLightTest, OneRowCellsLightTwo)
{
    // The second key is clicked while the first pair is lit. A count of 2 shows that the old pair
    // went out; otherwise there would be 4.
    for (const QPoint key : {QPoint(5, 80), QPoint(8, 14)}) {
        t.click(key.x(), key.y(), PbRight);
        EXPECT_EQ(LitCells(t.layer).size(), 2u) << key.x() << "." << key.y();
    }
}

TEST_F(HighLightTest, OneClickCompressionCompressesAtOnce)
{
    int compressions = 0, arrows = 0;
    t.layer.Compress = [&] { ++compressions; };
    t.pointer.CheckArrows = [&] { ++arrows; };
    t.click(3, 9, PbRight);
    EXPECT_EQ(compressions, 0);
    EXPECT_EQ(arrows, 1);
    // Up to here a first right click only lit cells and checked the arrows. With the flag it also
    // compresses, without a second click on the key cell.
    t.pointer.OneClickCompression = true;
    t.click(5, 1, PbRight);
    EXPECT_EQ(compressions, 1);
}

TEST_F(HighLightTest, MiddleAndShiftRightOpenTheInformation)
{
    // 0 is a real panel number, so -1 stands for no request.
    int panelAsked = -1, infoFrameColumn = 0;
    t.pointer.GiveInfo = [&](int panel, int, int) { panelAsked = panel; };
    t.pointer.ShowInfoFrame = [&](int column, int) { infoFrameColumn = column; };
    t.click(3, 9, PbRight);
    const auto before = LitCells(t.layer);

    t.click(7, 2, PbMiddle);
    EXPECT_EQ(panelAsked, 0);
    EXPECT_EQ(infoFrameColumn, 7);
    panelAsked = -1;
    // With Shift and Ctrl the right button asks for panel 1, where the middle button asked for 0,
    // and does not move the highlight to 7.2.
    t.click(7, 2, PbRight, PmShift | PmCtrl);
    EXPECT_EQ(panelAsked, 1);
    EXPECT_EQ(LitCells(t.layer), before) << "the highlight stays";

    // A middle press released elsewhere does nothing.
    panelAsked = -1;
    t.press(7, 2, PbMiddle);
    t.moveTo(7, 5, PbMiddle);
    t.release(7, 5, PbMiddle);
    EXPECT_EQ(panelAsked, -1);
}

// Leaving 3.9 with the button down cancels the press, so the release at 3.20 changes nothing: the
// key and the four lit cells are still those of 1.8.
TEST_F(HighLightTest, FrameMovedBackDuringTheDragDoesNothing)
{
    t.click(1, 8, PbRight);  // a framed highlight with the frame on 1.8
    t.press(3, 9, PbRight);
    t.moveTo(3, 20, PbRight);  // off the new frame: it goes back to 1.8
    EXPECT_TRUE(t.pointer.FrameIsMovedBack);
    EXPECT_EQ(t.pointer.CodeInTheFrame, CellCode(1, 8));
    t.release(3, 20, PbRight);
    EXPECT_EQ(HighlightKeyRow, 8) << "the old highlight stays";
    EXPECT_EQ(LitCells(t.layer).size(), 4u);
}

}  // namespace
