// What the left panel shows at start: the help when its "open at every
// start" box is checked (turned to "What's new" after another version's
// settings), else the frame open at the last close. Real window, full
// database, settings written by an earlier run of the same window.
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "platform/os/Folders.h"
#include "settings/SettingsFile.h"
#include "settings/widgets/StatisticsPage.h"
#include "search/UnfoldedList.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/UnfoldedRes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace panelrules;

TEST(PanelRules, StartLeftFrame) {
    struct Case {
        bool openHelp, fileFound;
        const char* version;
        int lastTab;
        int tab;
        bool whatsNew;
    } cases[] = {
        {true, false, "", LeftWords, LeftHelp, false},     // first start: no file, no "What's new"
        {true, true, "8.4", LeftWords, LeftHelp, false},   // same version
        {true, true, "8.4.1", LeftList, LeftHelp, true},   // the Russian file's version turns it every time
        {true, true, "8.3", LeftHidden, LeftHelp, true},
        {false, true, "8.3", LeftRadical, LeftRadical, false},
        {false, true, "8.4", LeftHidden, LeftHidden, false},
        {false, true, "8.4", 7, LeftHidden, false},  // a damaged value opens nothing
    };
    for (const Case& c : cases) {
        const StartLeftFrame f = StartLeft(c.openHelp, c.fileFound, QString::fromLatin1(c.version), c.lastTab);
        EXPECT_EQ(f.tab, c.tab) << c.openHelp << " " << c.version << " " << c.lastTab;
        EXPECT_EQ(f.whatsNewFirst, c.whatsNew) << c.openHelp << " " << c.version << " " << c.lastTab;
    }
}

namespace {

class StartLeftPanel : public testsupport::FullDatabaseWindowTest {
protected:
    StartLeftPanel() { startInSetUp = false; }
    void TearDown() override {
        stop();
        FullDatabaseWindowTest::TearDown();
    }
    void start() {
        createWindow();
        if (HasFatalFailure()) return;
        showWindow();
        help = form->findChild<THelpForm*>();
        ASSERT_NE(help, nullptr);
    }
    // Closes as the user would, writing the settings file.
    void stop() { closeWindow(); }
    void rewriteVersion(const QString& version) {
        QFile f(SettingsFilePath(folder, false));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        const int at = text.indexOf(QStringLiteral("Version number | "));
        ASSERT_GE(at, 0);
        const int from = at + int(qstrlen("Version number | "));
        const int end = text.indexOf(QLatin1Char('\r'), from) >= 0 ? text.indexOf(QLatin1Char('\r'), from)
                                                                   : text.indexOf(QLatin1Char('\n'), from);
        text.replace(from, end - from, version);
        // As that version wrote it: with a control sum that matches.
        QStringList lines = SplitSettingsLines(text.toUtf8());
        lines[0] = QString::number(SettingsControlSum(lines));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    THelpForm* help = nullptr;
};

}  // namespace

TEST_F(StartLeftPanel, FirstStartOpensTheWelcomePage) {
    start();
    EXPECT_TRUE(help->WelcomeCheckBox->isChecked());
    EXPECT_TRUE(form->Hlp->isVisible());
    EXPECT_EQ(help->Tag, 1);
    EXPECT_EQ(help->HelpPageName, QStringLiteral("welcome.htm"));
    EXPECT_TRUE(form->LeftToolBarButtons[LeftHelp]->isChecked());
}

TEST_F(StartLeftPanel, CheckedBoxOpensTheHelpOverTheLastFrame) {
    start();
    form->LeftToolBarButtons[LeftWords]->click();
    ASSERT_TRUE(form->PhD->isVisible());
    stop();
    start();
    EXPECT_TRUE(form->Hlp->isVisible());
    EXPECT_FALSE(form->PhD->isVisible());
    EXPECT_EQ(help->HelpPageName, QStringLiteral("welcome.htm"));
}

TEST_F(StartLeftPanel, UncheckedBoxReopensTheLastFrame) {
    start();
    help->WelcomeCheckBox->setChecked(false);
    form->LeftToolBarButtons[LeftWords]->click();
    stop();
    start();
    EXPECT_FALSE(help->WelcomeCheckBox->isChecked());
    EXPECT_FALSE(form->Hlp->isVisible());
    EXPECT_TRUE(form->PhD->isVisible());
    EXPECT_TRUE(help->HelpPageName.isEmpty());
}

// Two panels show one side at a time; the next start shows the side that
// was open at the close.
TEST_F(StartLeftPanel, TwoPanelsComeBackWithTheSideLeftOpen) {
    struct Case {
        const char* name;
        bool leftOpen;
    } cases[] = {{"right side open", false}, {"left side open", true}};
    start();
    help->WelcomeCheckBox->setChecked(false);
    auto* general = GeneralSettingsPageOf(*form);
    ASSERT_NE(general, nullptr);
    if (form->PanelsN != 2) {
        general->PanelNumberBox->setCurrentIndex(1);
        ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
        general->PanelNumberApplyButton->click();
    }
    ASSERT_EQ(form->PanelsN, 2);
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        if (tc.leftOpen) form->LeftToolBarButtons[LeftWords]->click();
        else form->RightBarButton(RightGroups)->click();
        ASSERT_EQ(form->LeftContainer->isVisible(), tc.leftOpen);
        stop();
        QFile f(SettingsFilePath(folder, false));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        f.close();
        const QString vt = QStringLiteral("Active subpanel in two-panel mode | ");
        const int at = text.indexOf(vt);
        ASSERT_GE(at, 0);
        EXPECT_EQ(text.mid(at + vt.size(), 1), tc.leftOpen ? QStringLiteral("1") : QStringLiteral("0"));
        start();
        ASSERT_EQ(form->PanelsN, 2);
        EXPECT_EQ(form->LeftContainer->isVisible(), tc.leftOpen);
        EXPECT_EQ(form->RightContainer->isVisible(), !tc.leftOpen);
    }
}

TEST_F(StartLeftPanel, SettingsOfAnotherVersionOpenWhatsNew) {
    start();
    stop();
    rewriteVersion(QStringLiteral("8.3"));
    start();
    EXPECT_TRUE(form->Hlp->isVisible());
    EXPECT_EQ(help->HelpComboBox->currentIndex(), WhatsNewComboIndex);
    EXPECT_EQ(help->HelpPageName, QStringLiteral("appeal.htm"));
    EXPECT_FALSE(help->TheBrowser->toPlainText().isEmpty());
}

// The main timer keeps the word dictionary's history button in step with
// its history, whatever changed it.
TEST_F(StartLeftPanel, TimerKeepsTheHistoryButtonInStep) {
    start();
    auto* results = static_cast<words::TPhonDict*>(form->PhD)->Results;
    ASSERT_TRUE(results->history().empty());
    StartUpDone = true;
    form->UpdateCheckPending = false;
    results->HistoryButton->setEnabled(true);
    for (int tick = 0; tick < 3; ++tick) form->Timer1Timer();
    EXPECT_TRUE(form->FirstTimerTickDone);
    EXPECT_FALSE(results->HistoryButton->isEnabled());
}

// "View" of the fresh-data page lists the ticked batches' kanji in the unfolded list.
using OptionsInWindow = StartLeftPanel;
TEST_F(OptionsInWindow, FreshDataViewFillsTheUnfoldedList) {
    start();
    form->LeftToolBarButtons[LeftOptions]->click();
    auto* fresh = form->findChild<TFreshDataPage*>();
    ASSERT_NE(fresh, nullptr);
    fresh->FrSortOut();
    if (fresh->FDBox.isEmpty()) GTEST_SKIP() << "the database has no update history";
    for (QCheckBox* b : std::as_const(fresh->FDBox)) b->setChecked(true);
    ASSERT_TRUE(fresh->FrViewButton->isEnabled());
    const int before = form->LUR->FoundKanjiL;
    fresh->FrViewButton->click();
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    EXPECT_TRUE(form->UnR->isVisible());
    EXPECT_EQ(list->BackupedSource, search::UnfoldedFreshData);
    EXPECT_EQ(form->LUR->FoundKanjiL, before);  // the grid keeps what it showed
}
