// The window's hookup of the drill and the lent pad: the pen's questions to
// the drill reach the drill's own controls.
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "pad/widgets/QZ.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(DrillPadHooks, ThePensQuestionsReachTheDrillsControls) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    StartUpDone = true;
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    pad::TQZ* qz = PadOf(form);
    TDrillForm* drill = form.drillForm();
    ASSERT_NE(qz, nullptr);
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(qz->DrillNextEnabled && qz->DrillClearsCanvas && qz->DrillTimerRuns && qz->DrillAdvance && qz->DrillPenLifted);
    drill->ClearCanvas->setChecked(true);
    EXPECT_TRUE(qz->DrillClearsCanvas());
    drill->ClearCanvas->setChecked(false);
    EXPECT_FALSE(qz->DrillClearsCanvas());
    drill->NextButton->setEnabled(false);
    EXPECT_FALSE(qz->DrillNextEnabled());
    drill->NextButton->setEnabled(true);
    EXPECT_TRUE(qz->DrillNextEnabled());
    EXPECT_FALSE(qz->DrillTimerRuns());
    drill->MChoiceTimer->start(60000);
    EXPECT_TRUE(qz->DrillTimerRuns());
    drill->MChoiceTimer->stop();
}

// A group chosen in the drill shows in the group editor.
TEST(DrillPadHooks, TheDrillsGroupShowsInTheGroupEditor) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    StartUpDone = true;
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TDGForm* editor = form.groupForm();
    TDrillForm* drill = form.drillForm();
    ASSERT_TRUE(editor && drill && drill->SelectGroupInEditor);
    editor->Groups.DG.resize(2);
    editor->Groups.DG[0].Name = QStringLiteral("a");
    editor->Groups.DG[0].Items.push_back(drills::DGItem::OfKanji(1));
    editor->Groups.DG[1].Name = QStringLiteral("b");
    editor->Groups.DG[1].Items.push_back(drills::DGItem::OfKanji(2));
    editor->ShowGroups(0);
    drill->FirstShowing = false;
    drill->FillGroupsBox();
    drill->GroupsBox->setCurrentIndex(1);
    EXPECT_EQ(editor->G, 1);
}
