// The window's hookup of the drill and the lent pad: the pen's questions to
// the drill reach the drill's own controls.
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/DrillSettings.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/FloatingHint.h"
#include "words/widgets/PhonDict.h"

#include <QAction>
#include <functional>
#include <utility>
#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTimer>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

// The editor's groups: each a name and its kanji.
static void setGroups(TDGForm* editor, const std::vector<std::pair<QString, std::vector<int>>>& groups) {
    editor->Groups.DG.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        editor->Groups.DG[g].Name = groups[g].first;
        editor->Groups.DG[g].Items.clear();
        for (int k : groups[g].second) editor->Groups.DG[g].Items.push_back(drills::DGItem::OfKanji(k));
    }
}
// Made-up kanji facts, enough for a card.
static void madeUpKanji(TDrillForm* drill) {
    drill->Session.Kanji = [](int k) { return drills::DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
}

// Each case runs on a fresh main window over the program's reset state; the
// folder outlives the window, which may write into it as it closes.
class DrillPadHooks : public ::testing::Test {
protected:
    DrillPadHooks() {
        form.resize(1400, 900);
        form.show();
    }
    testsupport::ProgramGlobalsScope globals;
    struct FreshState {
        FreshState() {
            ResetProgramState();
            StartUpDone = true;
        }
    } fresh;
    QTemporaryDir dir;
    TLookUp form;

    // A plain run over one of the editor's groups, started as Next starts it.
    static void startPlainRun(TDrillForm* drill, int group, bool randomOrder) {
        madeUpKanji(drill);
        drill->FirstShowing = false;
        drill->FillGroupsBox();
        drills::DrillSettings s;
        s.mode = drills::ModePlainRun;
        s.scope = drills::ScopeGroup;
        s.group = group;
        s.randomOrder = randomOrder;
        drill->ApplySettings(s);
        drill->NextButton->click();
    }
};

TEST_F(DrillPadHooks, ThePensQuestionsReachTheDrillsControls) {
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
TEST_F(DrillPadHooks, TheDrillsGroupShowsInTheGroupEditor) {
    TDGForm* editor = form.groupForm();
    TDrillForm* drill = form.drillForm();
    ASSERT_TRUE(editor && drill && drill->SelectGroupInEditor);
    setGroups(editor, {{QStringLiteral("a"), {1}}, {QStringLiteral("b"), {2}}});
    editor->ShowGroups(0);
    drill->FirstShowing = false;
    drill->FillGroupsBox();
    drill->GroupsBox->setCurrentIndex(1);
    EXPECT_EQ(editor->G, 1);
}

// A kanji shown in the entry or a word offered from the word dictionary
// closes the group editor's new-group or renaming panel: the offered item
// would otherwise wait hidden under it.
TEST_F(DrillPadHooks, AnOfferedItemClosesTheNewGroupPanel) {
    form.RightBarButton(panelrules::RightGroups)->click();
    TDGForm* editor = form.groupForm();
    auto* words = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_TRUE(editor && editor->isVisible() && words && words->OfferWordToGroup);
    setGroups(editor, {{QStringLiteral("a"), {}}});
    editor->ShowGroups(0);
    const struct {
        const char* name;
        int mode;
        std::function<void()> offer;
    } cases[] = {
        {"kanji shown, new group", 1, [this] { form.InsertEntry(1); }},
        {"word offered, renaming", 4,
         [this, words] {
             // The offered word is read from the words table.
             TheDataModule = new TTheDataModule();
             TheDataModule->FDConnection.setDatabasePath(dir.filePath(QStringLiteral("w.db")));
             TheDataModule->FDConnection.connect(true);
             TheDataModule->FDConnection.exec(QStringLiteral("Create table Tango (Nomer integer primary key,K1,K2,K3,K4,"
                                                             "Kana,Reading,Meaning,Hyphens,MurmurHash BIGINT)"));
             TheDataModule->FDConnection.exec(
                 QStringLiteral("Insert into Tango values (1,0,0,0,0,'0mizu','mizu','water','',11)"));
             words->OfferWordToGroup(1, QStringLiteral("みず"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->ShowAddGroupRect(c.mode);
        ASSERT_TRUE(editor->AddGroupRect->isVisible());
        c.offer();
        EXPECT_FALSE(editor->AddGroupRect->isVisible());
        EXPECT_TRUE(editor->GroupsBox->isEnabled());
    }
    delete TheDataModule;
    TheDataModule = nullptr;
}

// Marks changed from the drill's results turn the group editor to the
// drill's group; under all groups it keeps the one it shows.
TEST_F(DrillPadHooks, MarksFromTheDrillTurnTheEditorToTheDrillsGroup) {
    TDGForm* editor = form.groupForm();
    TDrillForm* drill = form.drillForm();
    ASSERT_TRUE(editor && drill);
    setGroups(editor, {{QStringLiteral("a"), {1}}, {QStringLiteral("b"), {2}}});
    editor->ShowGroups(0);
    const struct {
        int drillGroup, editorAfter;
    } cases[] = {{1, 1}, {2, 0}};  // 2: "All groups in the file"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drillGroup);
        startPlainRun(drill, c.drillGroup, false);
        ASSERT_TRUE(drill->Session.running());
        editor->GroupsBox->setCurrentRow(0);
        ASSERT_EQ(editor->G, 0);
        drill->MChChangeMarks(5);
        EXPECT_EQ(editor->G, c.editorAfter);
        EXPECT_EQ(editor->GroupsBox->currentRow(), c.editorAfter);
        drill->ClearAll(true);
    }
}

// The floating kanji hint goes when the drill opens another group file (the
// user cancelling the file dialog here) and when the drill is reset.
TEST_F(DrillPadHooks, OpeningAFileOrResettingTheDrillHidesTheKanjiHint) {
    TDrillForm* drill = form.drillForm();
    TFloatingHint* hint = FloatingHintOf(form);
    ASSERT_TRUE(drill && hint && drill->HideKanjiHint && drill->WideLayout);
    EXPECT_EQ(drill->WideLayout(), form.DrillPanelShouldBeWide());
    bool asked = false;
    drill->OpenGroupFile = [&asked] {
        asked = true;
        return false;
    };
    hint->ShowCommonHint(QStringLiteral("hint"), QPoint(300, 200));
    ASSERT_TRUE(hint->isVisible());
    drill->OpenFileButton->click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(hint->isVisible());
    hint->ShowCommonHint(QStringLiteral("hint"), QPoint(300, 200));
    ASSERT_TRUE(hint->isVisible());
    drill->ClearAll(true);
    EXPECT_FALSE(hint->isVisible());
}

// The group editor's unfolded kanji rows follow the hint's part choices as
// the options set them, read anew each time.
TEST_F(DrillPadHooks, TheGroupEditorReadsTheKanjiHintChoices) {
    TDGForm* editor = form.groupForm();
    ASSERT_TRUE(editor && editor->KanjiHintChoices);
    const struct {
        const char* kh;
        bool meaning, on, kun;
    } cases[] = {{"1111", true, true, true}, {"0110", false, true, true}, {"1001", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kh);
        form.Settings.KanjiHintSettings = QString::fromLatin1(c.kh);
        const HintChoices h = editor->KanjiHintChoices();
        EXPECT_EQ(h.Meaning, c.meaning);
        EXPECT_EQ(h.On, c.on);
        EXPECT_EQ(h.Kun, c.kun);
    }
    // Through the options page's hint boxes, as the user changes them.
    TGeneralSettingsPage* general = GeneralSettingsPageOf(form);
    ASSERT_TRUE(general && general->HintBoxes[1]);
    general->HintBoxes[1]->setChecked(true);
    EXPECT_TRUE(editor->KanjiHintChoices().On);
    general->HintBoxes[1]->setChecked(false);
    EXPECT_FALSE(editor->KanjiHintChoices().On);
}

// Another file read in the group editor is listed in the drill at once and
// ends a run over the groups of the old file; the drill's own deletion from
// the group it drills changes the count and lets the run go on.
TEST_F(DrillPadHooks, TheDrillListsTheGroupEditorsFileAndARunEndsWithIt) {
    TDGForm* editor = form.groupForm();
    TDrillForm* drill = form.drillForm();
    ASSERT_TRUE(editor && drill && editor->GroupListChanged);
    const QString one = dir.filePath(QStringLiteral("one.kdg")), two = dir.filePath(QStringLiteral("two.kdg"));
    setGroups(editor, {{QStringLiteral("a"), {11, 12}}, {QStringLiteral("b"), {13}}});
    ASSERT_TRUE(editor->SaveGroupsInFile(one));
    setGroups(editor, {{QStringLiteral("c"), {14, 15, 16}}});
    ASSERT_TRUE(editor->SaveGroupsInFile(two));
    ASSERT_TRUE(editor->SwitchToFile(one));
    startPlainRun(drill, 0, false);
    ASSERT_TRUE(drill->Session.running());
    EXPECT_EQ(drill->GroupsBox->itemText(0), QStringLiteral("a [2]"));
    // The drill deletes its card's kanji from its group: the run goes on.
    ASSERT_TRUE(drill->Session.DeleteCurrentFromGroup());
    EXPECT_TRUE(drill->Session.running());
    EXPECT_EQ(drill->GroupsBox->itemText(0), QStringLiteral("a [1]"));
    // The file read anew: the count is back, and the run is over.
    ASSERT_TRUE(editor->CancelAllChanges(false));
    EXPECT_FALSE(drill->Session.running());
    EXPECT_EQ(drill->GroupsBox->itemText(0), QStringLiteral("a [2]"));
    // Another file read in the editor: its groups are listed, the run is over.
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    ASSERT_TRUE(editor->SwitchToFile(two));
    EXPECT_FALSE(drill->Session.running());
    ASSERT_EQ(drill->GroupsBox->count(), 1);
    EXPECT_EQ(drill->GroupsBox->itemText(0), QStringLiteral("c [3]"));
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    EXPECT_EQ(drill->Session.Run.TotalNumber(), 3);
}


// A panel button that opens over the drill stops a running slideshow, which
// then waits for Continue; with three panels a left-panel button opens
// beside the drill, and the slideshow goes on.
TEST_F(DrillPadHooks, APanelButtonStopsTheSlideshow) {
    TDrillForm* drill = form.drillForm();
    ASSERT_NE(drill, nullptr);
    struct Case {
        int panels;
        QPushButton* button;
        bool stops;
    } cases[] = {
        {3, form.RightBarButton(panelrules::RightTable), true},
        {3, form.RightBarButton(panelrules::RightGroups), true},
        {3, form.LeftBarButton(1), false},
        {3, form.LeftBarButton(0), false},
        {2, form.LeftBarButton(1), true},
        {1, form.LeftBarButton(0), true},
    };
    const int panels0 = form.PanelsN;
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.panels << " panels, " << tc.button->text().toStdString());
        form.PanelsN = tc.panels;
        drill->StopSlideshow();
        drill->SlideshowTimer->start(60000);
        tc.button->click();
        EXPECT_EQ(!drill->SlideshowTimer->isActive(), tc.stops);
        if (tc.stops) {
            EXPECT_EQ(drill->NextButton->text(), QStringLiteral("Continue"));
        }
        drill->SlideshowTimer->stop();
    }
    form.PanelsN = panels0;
}

// A count changed in the group editor while a run goes on: the drill's line
// of that group says the new count, and the run goes on.
TEST_F(DrillPadHooks, ACountChangedInTheEditorReachesTheDrillsList) {
    TDGForm* editor = form.groupForm();
    TDrillForm* drill = form.drillForm();
    ASSERT_TRUE(editor && drill && editor->GroupCountChanged);
    setGroups(editor, {{QStringLiteral("a"), {11, 12, 13}}, {QStringLiteral("b"), {14}}});
    editor->ShowGroups(0);
    startPlainRun(drill, 1, drills::DrillSettings{}.randomOrder);
    ASSERT_TRUE(drill->Session.running());
    // The first group is the editor's: an item deleted there, one moved to
    // the other group in the split format.
    editor->deleteItem(1, 0);
    EXPECT_EQ(drill->GroupsBox->itemText(0), QStringLiteral("a [2]"));
    EXPECT_EQ(drill->GroupsBox->itemText(1), QStringLiteral("b [1]"));
    editor->SetFormat(TDGForm::Split);
    editor->moveItemToOtherView(1, 0);
    EXPECT_EQ(drill->GroupsBox->itemText(0), QStringLiteral("a [1]"));
    EXPECT_EQ(drill->GroupsBox->itemText(1), QStringLiteral("b [2]"));
    EXPECT_EQ(drill->GroupsBox->currentIndex(), 1);
    EXPECT_TRUE(drill->Session.running());
}

// One visible panel, however it was reached: a drawn answer brings the
// middle column back beside the drill (one panel chosen in the options
// becomes two), and the pad lies over it, beside the card, which stays in
// sight with its question and its buttons.
class DrillPadRoom : public ::testing::TestWithParam<int> {
protected:
    testsupport::ProgramGlobalsScope globals;
    struct FreshState {
        FreshState() {
            ResetProgramState();
            StartUpDone = true;
            WorkAreaWidth = 1600;  // room for three panels
            WorkAreaHeight = 1000;
        }
    } fresh;
    QTemporaryDir dir;
    TLookUp form;
};

TEST_P(DrillPadRoom, ADrawnAnswerShowsTheQuestionBesideThePad) {
    form.resize(1400, 900);
    form.show();
    TGeneralSettingsPage* general = GeneralSettingsPageOf(form);
    ASSERT_TRUE(general && general->PanelNumberBox && general->PanelNumberApplyButton);
    const int panels = GetParam();
    general->PanelNumberBox->setCurrentIndex(panels - 1);
    general->PanelNumberApplyButton->setEnabled(true);
    general->PanelNumberApplyButton->click();
    ASSERT_EQ(form.PanelsN, panels);
    TDGForm* editor = form.groupForm();
    TDrillForm* drill = form.drillForm();
    pad::TQZ* qz = PadOf(form);
    ASSERT_TRUE(editor && drill && qz);
    setGroups(editor, {{QStringLiteral("a"), {11, 12}}});
    editor->ShowGroups(0);
    madeUpKanji(drill);
    form.RightBarButton(panelrules::RightFlashcards)->click();
    // The panels beside the drill hidden with «, as a user does.
    for (const char* name : {"LMLeftHideButton", "LMMidHideLeftButton"})
        if (auto* b = form.findChild<QToolButton*>(QString::fromLatin1(name)); panels > 1 && b && b->isVisibleTo(&form)) b->click();
    ASSERT_TRUE(drill->isVisible());
    ASSERT_FALSE(form.EntryTabControl->isVisibleTo(&form)) << "the drill alone on view";
    drills::DrillSettings s;
    s.mode = drills::ModeManualInput;
    s.scope = drills::ScopeGroup;
    s.direction = 1;
    s.group = 0;
    drill->ApplySettings(s);
    RadicalButtonSize = 24;  // a screen that leaves room for the arrow to the pad
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    ASSERT_TRUE(drill->AnswerIsDrawn());
    EXPECT_EQ(form.PanelsN, std::max(panels, 2));
    ASSERT_TRUE(drill->isVisible());
    ASSERT_TRUE(qz->isVisible());
    EXPECT_TRUE(drill->QuilloLent);
    const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const QRect pad = global(qz);
    for (const QWidget* w : {static_cast<const QWidget*>(drill->UpperPanel), static_cast<const QWidget*>(drill->QuilloInfoLabel),
                             static_cast<const QWidget*>(drill->NextButton), static_cast<const QWidget*>(drill->ClearButton),
                             static_cast<const QWidget*>(drill->HintButton)}) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(pad.intersects(global(w))) << w->objectName().toStdString();
    }
    EXPECT_FALSE(drill->QuilloInfoLabel->text().isEmpty());
    // The arrow to the pad stands over the instruction, drawn with ink.
    ASSERT_TRUE(drill->ArrowLabel->isVisible());
    QImage arrow(drill->ArrowLabel->size(), QImage::Format_ARGB32);
    arrow.fill(Qt::white);
    drill->ArrowLabel->render(&arrow);
    int ink = 0;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x) ink += arrow.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(ink, 20) << drill->ArrowLabel->text().toStdString();
}

// One panel chosen in the options; two or three with the others hidden by «.
INSTANTIATE_TEST_SUITE_P(OneVisiblePanel, DrillPadRoom, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "Panels"; });
