// The pad in the started window, through the hooks the window sets at
// start-up: Ctrl clicks on a candidate and the hint over a radical cell.
#include "common/FullDatabaseWindow.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "pad/widgets/QZ.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/RadicalTableFrame.h"

#include <QApplication>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace {

class PadInWindow : public testsupport::FullDatabaseWindowTest {};

TEST_F(PadInWindow, CtrlClicksOnACandidateOpenTheExtraEntries) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    form->InsertEntry(100);
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());

    struct Case {
        Qt::KeyboardModifiers mods;
        int kanji;
        int extraEntry;   // which extra entry shows it afterwards
    };
    const Case cases[] = {
        {Qt::ControlModifier, 300, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, 400, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraEntry);
        // The best candidate as a finished run leaves it.
        qz->KanjiImage->SetCode(c.kanji, pad::TQZ::KanjiText(c.kanji));
        qz->KanjiImage->show();
        QTest::mouseClick(qz->KanjiImage, Qt::LeftButton, c.mods, QPoint(10, 10));
        ASSERT_NE(form->ExtraEntry[c.extraEntry - 1], nullptr);
        EXPECT_TRUE(form->ExtraEntryShown(c.extraEntry));
        EXPECT_EQ(form->ExtraEntry[c.extraEntry - 1]->KAI, c.kanji);
        // The main entry keeps its kanji.
        EXPECT_EQ(form->Entry->CurrentKanji, 100);
    }
}

// Hovering a radical cell of the pad shows the window's radical hint under
// the cell, with the radical's info string, as hovering the table does.
TEST_F(PadInWindow, HoveringARecognisedRadicalShowsItsHint) {
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    // What reaches the window's hint, passed on to it unchanged.
    ASSERT_TRUE(bool(form->RM->ShowRadicalHint));
    struct Shown {
        int code = 0, strokes = 0;
        QString info;
        QPoint at;
    };
    std::vector<Shown> shown;
    int hidden = 0;
    auto show = form->RM->ShowRadicalHint;
    auto hide = form->RM->HideHint;
    form->RM->ShowRadicalHint = [&, show](int code, int strokes, const QString& info, const QPoint& at) {
        shown.push_back({code, strokes, info, at});
        show(code, strokes, info, at);
    };
    form->RM->HideHint = [&, hide] {
        ++hidden;
        if (hide) hide();
    };
    const int code = radtable::CellCode(4, 1);
    ASSERT_NE(code, 0);
    pad::TPadCell* cell = qz->RadCells[0];
    cell->SetCode(code, pad::TQZ::RadicalText(code));
    QEnterEvent enter(QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), cell->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(cell, &enter);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].code, code);
    EXPECT_GT(shown[0].strokes, 0);
    EXPECT_FALSE(shown[0].info.isEmpty());
    EXPECT_EQ(shown[0].at, cell->mapToGlobal(QPoint(-5, cell->height() + 5)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
