// The highlighting menu of the radical table: its fixed lists of cells, the
// sets computed from the cells' strings, the menu's shape and captions, and
// the items driven through the real table frame.
#include "data/ProgramState.h"
#include "search/HighlightMenu.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <set>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(HighlightMenu, FixedListsHoldTheirCellsOnceEachInsideTheTable)
{
    const struct {
        const char* name;
        size_t count;
    } lists[] = {
        {"hlPrimary", 72},          {"hlLeft", 63},
        {"hlRight", 14},            {"hlTop", 47},
        {"hlBottom", 25},           {"hlEnclosing", 43},
        {"hlNonRadicalKanji", 22},  {"hlUniqueRadicals", 6},
        {"hlPartsOfBiggerRadicals", 22}, {"hlVariants", 79},
        {"hlAlwaysDecomposed", 67}, {"hlMinimum", 193},
        {"hlMedium", 143},          {"hlMaximum", 110},
        {"hlNeverDecomposed", 121}, {"hlNumbers", 17},
        {"hlAnimals", 21},          {"hlPlants", 13},
        {"hlPeople", 23},           {"hlPartsOfBody", 23},
        {"hlInanimateNature", 21},  {"hlInstruments", 35},
        {"hlActions", 56},          {"hlQualities", 34},
        {"hlDirections", 22},       {"hlTime", 11},
        {"hlCalendarSigns", 8},     {"hlZodiac", 10},
        {"hlColors", 8},            {"hlQuantity", 8},
        {"hlUnitsOfMeasure", 14},   {"hlGeography", 14},
        {"hlPronouns", 8},          {"hlNegation", 7},
        {"hlDeath", 6},             {"hlKana", 32},
    };
    size_t fixed = 0;
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems())
        fixed += item.kind == search::HighlightItemKind::FixedList ? 1 : 0;
    EXPECT_EQ(fixed, std::size(lists));
    for (const auto& l : lists) {
        const std::vector<radtable::Cell> cells = search::HighlightListCells(QString::fromLatin1(l.name));
        EXPECT_EQ(cells.size(), l.count) << l.name;
        std::set<std::pair<int, int>> seen;
        for (const radtable::Cell& c : cells) {
            EXPECT_NE(radtable::CellCode(c.column, c.row), 0) << l.name << " " << c.column << ":" << c.row;
            EXPECT_TRUE(seen.insert({c.column, c.row}).second) << l.name << " twice " << c.column << ":" << c.row;
        }
    }
    // The four decomposition modes cover every filled cell once between them
    // and "Always decomposed".
    std::set<std::pair<int, int>> modes;
    size_t total = 0;
    for (const char* n : {"hlAlwaysDecomposed", "hlMinimum", "hlMedium", "hlMaximum", "hlNeverDecomposed"})
        for (const radtable::Cell& c : search::HighlightListCells(QString::fromLatin1(n))) {
            modes.insert({c.column, c.row});
            ++total;
        }
    EXPECT_EQ(total, modes.size());
    EXPECT_EQ(int(modes.size()), radtable::CellCount);
    // Other items have no list.
    EXPECT_TRUE(search::HighlightListCells(QStringLiteral("hlBushu")).empty());
    EXPECT_TRUE(search::HighlightListCells(QStringLiteral("hlNothing")).empty());
}

TEST(HighlightMenu, ShapeAndCaptions)
{
    // Submenus: By position, By structure (with By decomposition mode),
    // By meaning (with More...), Settings.
    std::vector<QString> submenus;
    int separators = 0;
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        if (item.kind == search::HighlightItemKind::Submenu)
            submenus.push_back(QString::fromLatin1(item.name) + QString::number(item.level));
        separators += item.separatorBefore ? 1 : 0;
    }
    EXPECT_EQ(submenus, (std::vector<QString>{u("hlByPosition0"), u("hlByStructure0"), u("hlByLevelOfDecomposing1"),
                                              u("hlByMeaning0"), u("hlMore1"), u("hlSettings0")}));
    EXPECT_EQ(separators, 7);
    const struct {
        const char* name;
        int language;
        const char* caption;
    } captions[] = {
        {"hlPrimary", LangEnglish, "Primary radicals"},
        {"hlPrimary", LangRussian, "Первичные"},
        {"hlPrimary", LangItalian, "Radicali primari"},
        {"hlMaximum", LangEnglish, "Decomposed at extra depth"},
        {"hlMaximum", LangRussian, "Разбиваемые на глубине \"экстра\""},
        {"hlInstruments", LangItalian, "Oggetti creati dall'uomo"},
        {"hlRestoreAfterSearch", LangRussian, "Восстанавливать после поиска"},
        {"hlHelp", LangItalian, "Informazioni sull'evidenziazione"},
    };
    for (const auto& c : captions) {
        const search::HighlightMenuItem* item = search::FindHighlightItem(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(search::HighlightItemCaption(*item, c.language), u(c.caption)) << c.name;
    }
}

TEST(HighlightMenu, SetsComputedFromTheCellStrings)
{
    // Column 1 rows 1-4 say kanji ("1..."), row 2 is an exception of "Entire
    // kanji"; column 5 row 4 says "8" but is lit as a kanji all the same;
    // column 2 row 1 names a classical radical.
    const auto info = [](int column, int row) -> QString {
        if (column == 1 && row <= 4)
            return QStringLiteral("1abc");
        if (column == 5 && row == 4)
            return QStringLiteral("8xyz");
        if (column == 2 && row == 1)
            return QStringLiteral("9q#12");
        if (column == 3 && row == 3)
            return QStringLiteral("8q");
        return QString();
    };
    const auto has = [](const std::vector<radtable::Cell>& cells, int c, int r) {
        for (const radtable::Cell& x : cells)
            if (x.column == c && x.row == r)
                return true;
        return false;
    };
    const auto entire = search::ComputedHighlightCells(QStringLiteral("hlEntireKanji"), info);
    EXPECT_TRUE(has(entire, 1, 1));
    EXPECT_FALSE(has(entire, 1, 2));  // an exception
    EXPECT_TRUE(has(entire, 1, 4));
    EXPECT_TRUE(has(entire, 5, 4));   // lit whatever its string
    EXPECT_TRUE(has(entire, 9, 40));
    EXPECT_TRUE(has(entire, 2, 1));   // "9..." is no "8"
    EXPECT_FALSE(has(entire, 3, 3));
    const auto notKanji = search::ComputedHighlightCells(QStringLiteral("hlNotKanji"), info);
    EXPECT_TRUE(has(notKanji, 3, 3));
    EXPECT_TRUE(has(notKanji, 2, 1));
    EXPECT_FALSE(has(notKanji, 5, 4));  // never among them
    EXPECT_TRUE(has(notKanji, 10, 38));  // the fixed part
    EXPECT_EQ(notKanji.size(), 2u + 39u);
    const auto bushu = search::ComputedHighlightCells(QStringLiteral("hlBushu"), info);
    ASSERT_EQ(bushu.size(), 1u);
    EXPECT_TRUE(has(bushu, 2, 1));
}

class HighlightMenuFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = HighlightedColumn = HighlightedKanji = 0;
        WorkScale = 1.0;
        savedLanguage = InterfaceLanguage;
        InterfaceLanguage = LangEnglish;
        rm = std::make_unique<TRM>();
        rm->resize(500, 700);
        rm->FillInfo(nullptr);
        rm->SetRadicalButtonSize(16);
        rm->show();
    }
    void TearDown() override
    {
        rm.reset();
        TableHighlighted = false;
        InterfaceLanguage = savedLanguage;
    }
    QAction* item(const char* name) { return rm->HighlightItems.at(QString::fromLatin1(name)); }

    std::unique_ptr<TRM> rm;
    int savedLanguage = LangEnglish;
};

TEST_F(HighlightMenuFrame, AFixedListLightsItsCellsAndDisablesItself)
{
    EXPECT_EQ(item("hlPrimary")->text(), u("Primary radicals"));
    EXPECT_FALSE(item("hlCompress")->isEnabled());
    EXPECT_FALSE(item("hlRestore")->isEnabled());
    item("hlPrimary")->trigger();
    EXPECT_EQ(rm->Layer.litCount(), 72);
    EXPECT_TRUE(rm->Layer.isLit(8, 7));
    EXPECT_TRUE(rm->Layer.HighlightedVisible);
    EXPECT_FALSE(item("hlPrimary")->isEnabled());
    EXPECT_TRUE(item("hlCompress")->isEnabled());
    EXPECT_TRUE(item("hlRestore")->isEnabled());
    EXPECT_FALSE(rm->CompressedMenuShown);
    // Another list gives the first its item back.
    item("hlLeft")->trigger();
    EXPECT_EQ(rm->Layer.litCount(), 63);
    EXPECT_TRUE(item("hlPrimary")->isEnabled());
    EXPECT_FALSE(item("hlLeft")->isEnabled());
    // The decomposition modes take "Compress" away.
    item("hlMinimum")->trigger();
    EXPECT_EQ(rm->Layer.litCount(), 193);
    EXPECT_FALSE(item("hlCompress")->isEnabled());
    // Compress packs the lit rows; Restore ends the highlighting.
    item("hlAnimals")->trigger();
    item("hlCompress")->trigger();
    EXPECT_TRUE(rm->CompressedMenuShown);
    EXPECT_FALSE(item("hlCompress")->isEnabled());
    item("hlRestore")->trigger();
    EXPECT_FALSE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Layer.litCount(), 0);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_FALSE(item("hlRestore")->isEnabled());
    EXPECT_TRUE(item("hlAnimals")->isEnabled());
}

TEST_F(HighlightMenuFrame, OneClickCompressionAndTheComputedSets)
{
    item("hlOneClickCompression")->setChecked(true);
    EXPECT_TRUE(rm->Pointer.OneClickCompression);
    item("hlTime")->trigger();
    EXPECT_TRUE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Compressed.rows, (std::vector<int>{5, 6, 22, 26, 27, 32, 39, 55, 66}));
    // Centred in the box.
    EXPECT_EQ(rm->Compressed.displayRow(5), (rm->CompressedBoxRows() - 9) / 2);
    EXPECT_EQ(rm->Compressed.rowCount(), rm->Compressed.displayRow(66));
    // "Entire kanji" never compresses; it leaves the packed view.
    item("hlEntireKanji")->trigger();
    EXPECT_FALSE(rm->CompressedMenuShown);
    EXPECT_GT(rm->Layer.litCount(), 300);
    EXPECT_FALSE(item("hlEntireKanji")->isEnabled());
    EXPECT_FALSE(item("hlCompress")->isEnabled());
    // "Radicals used in just one kanji" scrolls 25 rows down.
    item("hlOneClickCompression")->setChecked(false);
    item("hlUniqueRadicals")->trigger();
    EXPECT_EQ(rm->RadicalMenu->verticalScrollBar()->value(),
              std::min(25 * rm->CellPitch(), rm->RadicalMenu->verticalScrollBar()->maximum()));
}

TEST_F(HighlightMenuFrame, PackedViewCarriesTheFramesToTheirPackedCells)
{
    // Related radicals of cell (1, 8) by right clicks, as the user does.
    const radtable::Geometry& g = rm->Pointer.geometry;
    const auto rightClick = [&](int column, int row) {
        const QPointF at = QRectF(g.cellRect(column, row)).center();
        rm->Pointer.MenuImageMouseDown(PbRight, PbRight, 0, at.x(), at.y());
        rm->Pointer.MenuImageMouseUp(PbRight, 0, at.x(), at.y());
    };
    // The first information panel shows the lit radical of cell (2, 22).
    rm->Pointer.RadInfoPanelCode = [](int panel) { return panel == 0 ? radtable::CellCode(2, 22) : 0; };
    rightClick(1, 8);
    ASSERT_TRUE(rm->Pointer.RedFrameVisible);
    rm->ShowInfoFrame(2, 22);
    rm->Compress();
    ASSERT_TRUE(rm->CompressedMenuShown);
    // The red frame sits on the framed row's display row, the info frame
    // where cell (2, 22) was packed; both keep their table cells.
    EXPECT_EQ(rm->CompressedRedCell, QPoint(1, rm->Compressed.V));
    EXPECT_EQ(rm->Compressed.tableRow(1, rm->Compressed.V), 8);
    const QPoint info = rm->CompressedInfoCell;
    ASSERT_GT(info.x(), 0);
    EXPECT_EQ(rm->Compressed.tableColumn(info.x(), info.y()), 2);
    EXPECT_EQ(rm->Compressed.tableRow(info.x(), info.y()), 22);
    EXPECT_EQ(info.y(), rm->Compressed.infoDisplayRow);
    EXPECT_EQ(rm->InfoFrameCell, QPoint(2, 22));

    // An unlit radical in the panel draws no info frame in the packed view.
    rm->CompressedMenuHide();
    rm->Pointer.RadInfoPanelCode = [](int panel) { return panel == 0 ? radtable::CellCode(5, 40) : 0; };
    rm->ShowInfoFrame(5, 40);
    rm->Compress();
    EXPECT_EQ(rm->CompressedInfoCell, QPoint());
}

// A right click on another lit radical of the compressed view lights its
// related radicals and packs them around it on the display row it was
// clicked on, whatever the table's scroll before the first packing.
TEST_F(HighlightMenuFrame, ARightClickInThePackedViewKeepsTheRadicalUnderThePointer)
{
    const radtable::Geometry& g = rm->Pointer.geometry;
    const auto rightClick = [&](int column, int shownRow) {
        QTest::mouseClick(rm->Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(column, shownRow).center());
    };
    for (const int scrolledRows : {0, 2}) {
        SCOPED_TRACE(scrolledRows);
        rm->Layer.BlackAll();
        rm->RadicalMenu->verticalScrollBar()->setValue(scrolledRows * g.pitch());
        rightClick(1, 8);
        ASSERT_EQ(HighlightKeyRow, 8);
        rightClick(1, 8);  // the key cell again: the lit rows 8, 9, 14 and 22 packed
        ASSERT_TRUE(rm->CompressedMenuShown);
        EXPECT_EQ(rm->Compressed.V, 8 - scrolledRows);
        const int shown = rm->Compressed.displayRow(22);
        ASSERT_EQ(shown, 8 - scrolledRows + 3);
        ASSERT_EQ(rm->Compressed.tableRow(2, shown), 22);

        rightClick(2, shown);
        EXPECT_EQ(HighlightKeyColumn, 2);
        EXPECT_EQ(HighlightKeyRow, 22);
        ASSERT_TRUE(rm->CompressedMenuShown);
        EXPECT_EQ(rm->Compressed.V, shown);
        EXPECT_EQ(rm->Compressed.tableRow(2, shown), 22) << "the radical stays under the pointer";
        EXPECT_EQ(rm->CompressedRedCell, QPoint(2, shown));
    }
    rm->Layer.BlackAll();
}

// Leaving the packed view lands on the cell last clicked in it: the whole
// table, scrolled to the page of that cell (rows 26-50 or 51 on), the red
// frame on it, the column numbers plain again (a whole column folds into
// several display columns).
TEST_F(HighlightMenuFrame, LeavingThePackedViewLandsOnTheCellClickedInIt)
{
    const radtable::Geometry& g = rm->Pointer.geometry;
    QScrollBar* bar = rm->RadicalMenu->verticalScrollBar();
    struct Case {
        const char* name;
        std::function<void()> light;
        int column;    // the table column of the cell to click, 0 any
        int belowRow;  // a cell below this row, out of the first page's view
        int pageRow;   // the first row of its page
    };
    const Case cases[] = {
        {"primary radicals", [&] { item("hlPrimary")->trigger(); }, 0, 27, 26},
        {"column 4 folded", [&] { rm->HighlightColumn(4); }, 4, 50, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rm->Layer.BlackAll();
        bar->setValue(0);
        c.light();
        Q_EMIT rm->HighlightingPopupMenu->aboutToShow();
        item("hlCompress")->trigger();
        ASSERT_TRUE(rm->CompressedMenuShown);
        QPoint shown, cell;
        for (int d = 1; d <= rm->Compressed.rowCount() && shown.isNull(); ++d)
            for (int col = 1; col <= radtable::ColumnCount && shown.isNull(); ++col) {
                const QPoint at = rm->packedTableCell(col, d);
                if (at.y() > c.belowRow && (c.column == 0 || at.x() == c.column)) {
                    shown = QPoint(col, d);
                    cell = at;
                }
            }
        ASSERT_FALSE(shown.isNull());
        QTest::mouseClick(rm->Canvas, Qt::LeftButton, Qt::NoModifier, g.cellRect(shown.x(), shown.y()).center());
        ASSERT_EQ(QPoint(rm->Pointer.HOR, rm->Pointer.VER), cell);
        ASSERT_TRUE(rm->CompressedMenuShown);
        const int lit = rm->Layer.litCount();

        rm->DecompressTable();
        EXPECT_FALSE(rm->CompressedMenuShown);
        EXPECT_EQ(rm->DigitPanelTag, 0);
        EXPECT_TRUE(rm->DigitPanel->isVisible());
        EXPECT_EQ(bar->value(), std::min((c.pageRow - 1) * g.pitch(), bar->maximum()));
        EXPECT_TRUE(rm->Pointer.RedFrameVisible);
        EXPECT_EQ(rm->Pointer.CodeInTheFrame, radtable::CellCode(cell.x(), cell.y()));
        EXPECT_EQ(rm->Pointer.RedFrame.top(), g.buttonY(cell.x(), cell.y()));
        EXPECT_EQ(rm->Layer.litCount(), lit) << "the highlighting stays";
        EXPECT_EQ(rm->ArrowUpState(), 3) << "the page arrows again, the lit cells above marked";
        ResetRadicalSelection();
    }
    rm->Layer.BlackAll();
}

// The information frame comes back on the first panel's radical: on the
// row it was put on, or on the radical's own cell when the panel moved on
// to a radical the packed view did not show.
TEST_F(HighlightMenuFrame, LeavingThePackedViewPutsTheInfoFrameOnThePanelsRadical)
{
    int panelCode = 0;
    rm->Pointer.RadInfoPanelCode = [&](int panel) { return panel == 0 ? panelCode : 0; };
    const struct {
        const char* name;
        QPoint panelCell;
    } cases[] = {{"the same radical", {2, 22}}, {"another radical meanwhile", {5, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(radtable::ButtonByCode(radtable::CellCode(c.panelCell.x(), c.panelCell.y())), c.panelCell);
        rm->Layer.BlackAll();
        panelCode = radtable::CellCode(2, 22);
        rm->ShowInfoFrame(2, 22);
        item("hlPrimary")->trigger();
        item("hlCompress")->trigger();
        ASSERT_TRUE(rm->CompressedMenuShown);
        panelCode = radtable::CellCode(c.panelCell.x(), c.panelCell.y());
        rm->DecompressTable();
        EXPECT_TRUE(rm->InfoFrameVisible);
        EXPECT_EQ(rm->InfoFrameCell, c.panelCell);
        EXPECT_EQ(rm->Layer.InfoFrameNormalTop, c.panelCell.y());
    }
    rm->Layer.BlackAll();
}

// A right click on the key cell of a packed related-radicals highlighting
// leaves the packed view onto that cell, though the table was scrolled
// away from it before packing.
TEST_F(HighlightMenuFrame, TheKeyCellAgainInThePackedViewBringsItIntoView)
{
    const radtable::Geometry& g = rm->Pointer.geometry;
    QScrollBar* bar = rm->RadicalMenu->verticalScrollBar();
    const int key = 60;
    ASSERT_NE(radtable::CellCode(5, key), 0);
    bar->setValue(50 * g.pitch());
    QTest::mouseClick(rm->Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(5, key).center());
    ASSERT_EQ(HighlightKeyRow, key);
    bar->setValue(0);  // scrolled back to the top
    Q_EMIT rm->HighlightingPopupMenu->aboutToShow();
    item("hlCompress")->trigger();
    ASSERT_TRUE(rm->CompressedMenuShown);
    const int shown = rm->Compressed.V;
    ASSERT_EQ(rm->packedTableCell(5, shown), QPoint(5, key));

    QTest::mouseClick(rm->Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(5, shown).center());
    EXPECT_FALSE(rm->CompressedMenuShown);
    EXPECT_EQ(bar->value(), std::min(50 * g.pitch(), bar->maximum()));
    EXPECT_TRUE(rm->Pointer.RedFrameVisible);
    EXPECT_EQ(rm->Pointer.CodeInTheFrame, radtable::CellCode(5, key));
    EXPECT_EQ(HighlightKeyRow, key) << "the related radicals lit anew";
    EXPECT_TRUE(TableHighlighted);
    rm->Layer.BlackAll();
}

// The torch on the same kanji twice: lit, then packed; a third time lit in
// the whole table again; another kanji from the packed view is lit and packed.
TEST_F(HighlightMenuFrame, AKanjisRadicalsLightFirstAndPackOnTheSecondCall)
{
    const QList<QList<int>> first{{radtable::CellCode(2, 3), radtable::CellCode(5, 40), 0}};
    const QList<QList<int>> second{{radtable::CellCode(8, 7)}};
    EXPECT_TRUE(rm->HighlightRadicalsForKanji(100, first));
    EXPECT_EQ(HighlightedKanji, 100);
    EXPECT_EQ(rm->Layer.litCount(), 2);
    EXPECT_TRUE(rm->Layer.isLit(5, 40));
    EXPECT_FALSE(rm->CompressedMenuShown);

    EXPECT_FALSE(rm->HighlightRadicalsForKanji(100, first));
    EXPECT_TRUE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Compressed.rows, (std::vector<int>{3, 40}));

    EXPECT_TRUE(rm->HighlightRadicalsForKanji(100, first));
    EXPECT_FALSE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Layer.litCount(), 2);

    rm->HighlightRadicalsForKanji(100, first);
    ASSERT_TRUE(rm->CompressedMenuShown);
    EXPECT_TRUE(rm->HighlightRadicalsForKanji(200, second));
    EXPECT_EQ(HighlightedKanji, 200);
    EXPECT_TRUE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Compressed.rows, (std::vector<int>{7}));
    EXPECT_FALSE(rm->Layer.isLit(2, 3));
}

TEST_F(HighlightMenuFrame, TableModes)
{
    rm->ModeItems[3]->trigger();  // "Kanji -> Words"
    EXPECT_EQ(rm->Pointer.Mode, RadicalTableMode::KanjiToWords);
    EXPECT_FALSE(rm->SelectedGroupBox->isVisible());
    EXPECT_TRUE(rm->TableModeLabel->isVisible());
    EXPECT_EQ(rm->TableModeLabel->text(), u("The mode is \"Kanji -> Words\""));
    EXPECT_FALSE(item("hlEntireKanji")->isEnabled());  // lit at once
    EXPECT_TRUE(TableHighlighted);
    // A list that applies the mode again gives way to "Entire kanji".
    item("hlVariants")->trigger();
    EXPECT_FALSE(item("hlEntireKanji")->isEnabled());
    EXPECT_NE(rm->Layer.litCount(), 79);
    // Back to selection: the table is plain again.
    rm->TableModeOffButton->click();
    EXPECT_EQ(rm->Pointer.Mode, RadicalTableMode::Selection);
    EXPECT_TRUE(rm->SelectedGroupBox->isVisible());
    EXPECT_FALSE(rm->TableModeLabel->isVisible());
    EXPECT_FALSE(TableHighlighted);
}

// "Info about a radical" chosen by the user outlives every highlighting and
// its end; brought back by a structure list ("Radicals with variants"), it
// ends when the next highlighting starts or the highlighting ends.
TEST_F(HighlightMenuFrame, InfoModeEndsOnlyWithTheStructureListThatRuled)
{
    const radtable::Geometry& g = rm->Pointer.geometry;
    const auto rightClick = [&](int column, int row) {
        const QPointF at = QRectF(g.cellRect(column, row)).center();
        rm->Pointer.MenuImageMouseDown(PbRight, PbRight, 0, at.x(), at.y());
        rm->Pointer.MenuImageMouseUp(PbRight, 0, at.x(), at.y());
    };
    const auto clickOnNoCell = [&] {
        rm->Pointer.MenuImageMouseDown(PbLeft, PbLeft, 0, -1, -1);
        rm->Pointer.MenuImageMouseUp(PbLeft, 0, -1, -1);
    };
    struct Ender {
        const char* name;
        std::function<void()> run;
        bool highlighted;  // a highlighting is in force afterwards
    };
    const Ender enders[] = {
        {"another list", [&] { item("hlPrimary")->trigger(); }, true},
        {"right click", [&] { rightClick(1, 8); }, true},
        {"Restore", [&] { item("hlRestore")->trigger(); }, false},
        {"click on no cell", clickOnNoCell, false},
    };
    for (const bool structureList : {false, true})
        for (const Ender& e : enders) {
            SCOPED_TRACE(std::string(e.name) + (structureList ? " after a structure list" : " in the chosen mode"));
            item("hlRestore")->trigger();
            rm->ModeSwitch(RadicalTableMode::Selection);
            rm->ModeItems[1]->trigger();
            ASSERT_TRUE(rm->ForcedRadInfoMode());
            if (structureList)
                item("hlVariants")->trigger();
            else
                item("hlAnimals")->trigger();  // something for Restore and the empty click to end
            EXPECT_EQ(rm->ForcedRadInfoMode(), !structureList);
            ASSERT_EQ(rm->Pointer.Mode, RadicalTableMode::RadicalInfo);
            e.run();
            EXPECT_EQ(TableHighlighted, e.highlighted);
            if (structureList) {
                EXPECT_EQ(rm->Pointer.Mode, RadicalTableMode::Selection);
                EXPECT_TRUE(rm->ModeItems[0]->isChecked());
                EXPECT_FALSE(rm->TableModeLabel->isVisible());
                EXPECT_TRUE(rm->SelectedGroupBox->isVisible());
            } else {
                EXPECT_EQ(rm->Pointer.Mode, RadicalTableMode::RadicalInfo);
                EXPECT_TRUE(rm->ModeItems[1]->isChecked());
                EXPECT_TRUE(rm->TableModeLabel->isVisible());
                EXPECT_EQ(rm->TableModeLabel->text(), u("The mode is \"Information about a radical\""));
            }
        }
}

}  // namespace

TEST(KanaHint, NamesTheKanaOfTheKanaCells) {
    EXPECT_EQ(search::KanaHint(1, 5), QStringLiteral("\"no\""));
    EXPECT_EQ(search::KanaHint(1, 16), QStringLiteral("\"ku\" (hiragana)"));
    EXPECT_EQ(search::KanaHint(3, 73), QStringLiteral("\"o\""));
    EXPECT_EQ(search::KanaHint(5, 1), QString());
    EXPECT_EQ(search::KanaHint(1, 6), QString());
    // Every cell of the "Katakana" list has its kana, and only those.
    for (const radtable::Cell& c : search::HighlightListCells(QStringLiteral("hlKana")))
        EXPECT_FALSE(search::KanaHint(c.column, c.row).isEmpty()) << c.column << ":" << c.row;
}
