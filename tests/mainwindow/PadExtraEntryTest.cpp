// Ctrl and Ctrl+Shift on a candidate of the pad open it in the extra
// entries, through the hooks the main window sets at start-up.
#include "common/FullDatabaseWindow.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "pad/widgets/QZ.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class PadExtraEntry : public testsupport::FullDatabaseWindowTest {};

TEST_F(PadExtraEntry, CtrlClicksOnACandidateOpenTheExtraEntries) {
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

}  // namespace
