// Hooks the main window sets for its panels, driven through the real window.
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/UnfoldedList.h"
#include "search/widgets/UnfoldedRes.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/widgets/StatisticsPage.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class WindowHooks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        StartUpDone = true;
    }
    void TearDown() override { ResetProgramState(); }
};

// The radical table reads the window's Meaning box: "-" or "+" there makes a
// left press choose the radical without showing the cell mask.
TEST_F(WindowHooks, RadicalTableReadsTheMeaningBox) {
    TLookUp form;
    form.show();
    RadicalTablePointer& pointer = form.RM->Pointer;
    const QPoint cell = radtable::ButtonByCode(radtable::CellCode(2, 1));
    const QPointF at = pointer.geometry.cellRect(cell.x(), cell.y()).center();
    const struct { const char* meaning; bool mask; } cases[] = {{"", true}, {"-", false}, {"+", false}, {"water", true}};
    for (const auto& c : cases) {
        form.Meaning->setText(QString::fromUtf8(c.meaning));
        pointer.MaskVisible = false;
        pointer.MenuImageMouseDown(PbLeft, PbLeft, 0, at.x(), at.y());
        EXPECT_EQ(pointer.MaskVisible, c.mask) << c.meaning;
    }
}

// The fresh-data page's "View" sends the kanji of the ticked batches to the
// unfolded list; the results grid keeps what it showed.
TEST_F(WindowHooks, FreshDataViewFillsTheUnfoldedList) {
    TLookUp form;
    form.show();
    auto* fresh = form.findChild<TFreshDataPage*>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(bool(fresh->ShowKanji));
    fresh->ShowKanji({12, 34, 56});
    auto* list = static_cast<TUnfoldedRes*>(form.UnR);
    EXPECT_EQ(list->TotalChislo, 3);
    EXPECT_EQ(list->BackupedSource, search::UnfoldedFreshData);
    EXPECT_EQ(form.LUR->FoundKanjiL, 0);
}

}  // namespace
