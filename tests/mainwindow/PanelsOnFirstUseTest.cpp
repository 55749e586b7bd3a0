// The options page, the flashcards, the group editor, the radical
// information panel, the pad, and the stroke-order, calligraphy and
// plain-text tabs are made the first time they are opened. Opened through
// the window's own buttons and keys after start, each shows what the
// settings hold; a run that never opened them saves the settings it read,
// and leaves the kana marks file alone.

#include "common/BoxAnswerer.h"
#include "common/FreshStart.h"
#include "data/CloseFiles.h"
#include "drills/DrillSettings.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/CalligraphyView.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/StrokeOrderSetup.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "settings/OptionsPages.h"
#include "settings/QuilloSettings.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

class PanelsOnFirstUse : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        makeUserDatabase();
    }
    // A key as the user presses it: to the control that has the focus.
    static void press(TLookUp& f, Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != &f) to = &f;
        QTest::keyClick(to, key, mods);
    }
    // A click on the entry tab that shows the page.
    static void clickTab(TLookUp& f, QWidget* page) {
        QTabBar* bar = f.EntryTabControl->tabBar();
        const int tab = f.EntryTabControl->indexOf(page);
        ASSERT_GE(tab, 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    static void closeWindow(TLookUp& form) {
        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
    // A group file of two kanji groups; the second is the one to open.
    QString writeGroupFile() {
        drills::TDG first, second;
        first.Name = QStringLiteral("first");
        first.Items = {drills::DGItem::OfKanji(1), drills::DGItem::OfKanji(2)};
        second.Name = QStringLiteral("second");
        second.Items = {drills::DGItem::OfKanji(3)};
        const QString path = QDir(work.path()).filePath(QStringLiteral("mine.kdg"));
        QString error;
        EXPECT_TRUE(drills::SaveGroupsInFile(path, {first, second}, false, &error)) << error.toStdString();
        return path;
    }
    static QString drillString() {
        drills::DrillSettings s;
        s.mode = drills::ModeMultipleChoice;
        s.delayTag = 9;
        return drills::ComposeSettingString(s);
    }
    static QString padString() {
        QuilloSettings q;
        q.ShowEntries = true;
        q.PartialSearch = true;
        return q.ToString();
    }
};

// Each panel, made on its opening command, shows the settings read at start.
TEST_F(PanelsOnFirstUse, EachPanelOpenedAfterStartShowsItsSettings) {
    // The stroke-order tab on the way fails to ask for its diagram: no address is set.
    testsupport::BoxAnswerer boxes;
    const QString groupFile = writeGroupFile();
    struct Case {
        const char* panel;
        std::function<void(TLookUp&)> beforeStart;  // the value as the settings file gave it
        std::function<bool(TLookUp&)> built;
        std::function<void(TLookUp&)> open;
        std::function<void(TLookUp&)> check;
    };
    const Case cases[] = {
        {"options",
         // OT is the page pressed at close.
         [](TLookUp& f) {
             ShowOptionsPage(f, true);
             BuiltOptionsPage(f)->PageButton(OptionsSubPage::QuilloSettings)->click();
         },
         [](TLookUp& f) { return BuiltOptionsPage(f) != nullptr; },
         [](TLookUp& f) { QTest::mouseClick(f.LeftToolBarButtons[3], Qt::LeftButton); },
         [](TLookUp& f) {
             TOptsFrame* page = BuiltOptionsPage(f);
             ASSERT_NE(page, nullptr);
             EXPECT_FALSE(f.Opts->isHidden());
             EXPECT_EQ(page->CurrentSubPage(), OptionsSubPage::QuilloSettings);
             auto* pad = qobject_cast<TQuilloSettingsForm*>(page->SubPage(OptionsSubPage::QuilloSettings));
             ASSERT_NE(pad, nullptr);
             EXPECT_TRUE(pad->QuilloShowEntriesCheckBox->isChecked());
             EXPECT_TRUE(pad->QuilloPartialSearchCheckBox->isChecked());
         }},
        {"flashcards", [](TLookUp& f) { f.Settings.DrillSettingsString = drillString(); },
         [](TLookUp& f) { return f.DrillPanel.built() != nullptr; },
         [](TLookUp& f) { press(f, Qt::Key_D, Qt::ControlModifier); },
         [](TLookUp& f) {
             TDrillForm* drill = f.DrillPanel.built();
             ASSERT_NE(drill, nullptr);
             EXPECT_TRUE(drill->isVisible());
             EXPECT_EQ(drill->ComposeSettingString().toStdString(), drillString().toStdString());
         }},
        {"flashcard groups",
         [groupFile](TLookUp& f) {
             f.Settings.GroupFileName = groupFile;
             f.Settings.LastSessionGroup = 1;
         },
         [](TLookUp& f) { return f.GroupsPanel.built() != nullptr; },
         [](TLookUp& f) { QTest::mouseClick(f.RightToolBarButtons[4], Qt::LeftButton); },
         [groupFile](TLookUp& f) {
             TDGForm* groups = f.GroupsPanel.built();
             ASSERT_NE(groups, nullptr);
             EXPECT_TRUE(groups->isVisible());
             EXPECT_EQ(groups->CurrentFileName, groupFile);
             EXPECT_EQ(groups->G, 1) << "the group of the last session";
         }},
        {"radical information", [](TLookUp& f) { f.Settings.RadInfoSmallBitmap = true; },
         [](TLookUp& f) { return qobject_cast<RadInfoPanels*>(f.RInf)->RInf[0] != nullptr; },
         [](TLookUp& f) { QTest::mouseClick(f.LeftToolBarButtons[2], Qt::LeftButton); },
         [](TLookUp& f) {
             TRadInfo* first = qobject_cast<RadInfoPanels*>(f.RInf)->RInf[0];
             ASSERT_NE(first, nullptr);
             EXPECT_TRUE(first->isVisible());
             EXPECT_FALSE(first->bitmapSize48()) << "the small picture of the settings";
             EXPECT_NE(first->Tag, 0) << "a radical chosen at random is shown";
         }},
        {"stroke order tab",
         [](TLookUp& f) {
             f.Settings.StrokeDiagramSpeed = 2;
             f.Settings.StrokeDiagramsInCycle = false;
             f.Settings.StrokeDiagramSource = 2;
         },
         [](TLookUp& f) { return StrokeOrderFrameOf(f) != nullptr; },
         [](TLookUp& f) { clickTab(f, f.EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab"))); },
         [](TLookUp& f) {
             TTheSODFrame* frame = StrokeOrderFrameOf(f);
             ASSERT_NE(frame, nullptr);
             EXPECT_TRUE(frame->isVisible());
             EXPECT_EQ(frame->Speed(), 2);
             EXPECT_FALSE(frame->InCycle());
             EXPECT_EQ(frame->Preference(), 2);
         }},
        {"calligraphy tab",
         // An eight-square grid, no font names, the second cell current.
         [](TLookUp& f) { f.Settings.CalligraphySettingsString = QStringLiteral("31011"); },
         [](TLookUp& f) { return CalligraphyViewOf(f) != nullptr; },
         [](TLookUp& f) { clickTab(f, CalligraphyTabOf(f)); },
         [](TLookUp& f) {
             TClgrFrame* view = CalligraphyViewOf(f);
             ASSERT_NE(view, nullptr);
             EXPECT_TRUE(view->isVisible());
             EXPECT_TRUE(view->Started());
             EXPECT_EQ(view->FormClgrSettings(), QStringLiteral("31011"));
         }},
        {"plain-text tab", [](TLookUp&) {}, [](TLookUp& f) { return f.PlainTextMemo != nullptr; },
         [](TLookUp& f) { clickTab(f, f.AaTab); },
         [](TLookUp& f) {
             ASSERT_NE(f.PlainTextMemo, nullptr);
             EXPECT_TRUE(f.PlainTextMemo->isVisible());
             EXPECT_EQ(f.PlainTextMemo->toPlainText(), f.Entry->PlainTextLines.join(QLatin1Char('\n')));
         }},
        {"pad", [](TLookUp&) {}, [](TLookUp& f) { return BuiltPad(f) != nullptr; },
         [](TLookUp& f) { press(f, Qt::Key_J, Qt::ControlModifier); },
         [](TLookUp& f) {
             pad::TQZ* pad = BuiltPad(f);
             ASSERT_NE(pad, nullptr);
             EXPECT_TRUE(pad->isVisible());
             // The pad's own two boxes of the pad settings.
             EXPECT_TRUE(pad->QuilloShowEntriesCheckBox->isChecked());
             EXPECT_TRUE(pad->QuilloPartialSearchCheckBox->isChecked());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        {
            // The first run writes the settings file with the value.
            TLookUp form;
            ASSERT_TRUE(startWindow(form));
            form.Settings.QuilloSettingsString = padString();
            c.beforeStart(form);
            form.SaveAllSettings();
            form.CloseWithoutAsking = true;
            form.CloseConfirmed = true;
        }
        nextRun();
        TLookUp form;
        form.resize(1600, 1000);
        ASSERT_TRUE(startWindow(form));
        EXPECT_FALSE(c.built(form)) << "made at start, though the first paint does not show it";
        c.open(form);
        ASSERT_TRUE(c.built(form)) << "its command did not make it";
        c.check(form);
        closeWindow(form);
        nextRun();
    }
}

// A run that never opens the panels keeps what the settings file held for
// them (the options page's pressed button excepted), and does not rewrite
// the kana marks file the flashcards keep.
TEST_F(PanelsOnFirstUse, SavingWithPanelsNeverMadeKeepsTheirSettings) {
    const QString groupFile = writeGroupFile();
    QString marksPath;
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        form.Settings.DrillSettingsString = drillString();
        form.Settings.GroupFileName = groupFile;
        form.Settings.LastSessionGroup = 1;
        form.Settings.QuilloSettingsString = padString();
        form.Settings.OptionsStartPage = OptionsSubPageSetting(OptionsSubPage::Statistics);
        form.Settings.RadInfoSmallBitmap = true;
        form.Settings.CalligraphySettingsString = QStringLiteral("31011");
        form.SaveAllSettings();
        form.CloseWithoutAsking = true;
        form.CloseConfirmed = true;
        marksPath = KanaMarksPath(DataDirectory);
    }
    // Marks in a form the flashcards would write anew.
    const QByteArray marks("not as the drill writes them\n");
    {
        QFile f(marksPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(marks);
    }
    nextRun();
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        EXPECT_EQ(BuiltOptionsPage(form), nullptr);
        EXPECT_EQ(form.DrillPanel.built(), nullptr);
        EXPECT_EQ(form.GroupsPanel.built(), nullptr);
        EXPECT_EQ(qobject_cast<RadInfoPanels*>(form.RInf)->RInf[0], nullptr);
        EXPECT_EQ(BuiltPad(form), nullptr);
        EXPECT_EQ(CalligraphyViewOf(form), nullptr);
        closeWindow(form);
    }
    nextRun();
    TLookUp again;
    ASSERT_TRUE(startWindow(again));
    EXPECT_EQ(again.Settings.DrillSettingsString.toStdString(), drillString().toStdString());
    EXPECT_EQ(again.Settings.GroupFileName, groupFile);
    EXPECT_EQ(again.Settings.LastSessionGroup, 1);
    EXPECT_EQ(again.Settings.QuilloSettingsString.toStdString(), padString().toStdString());
    // The options page's pressed button is written at close: "General
    // settings" in a run that never opened the page.
    EXPECT_EQ(again.Settings.OptionsStartPage, 0);
    EXPECT_TRUE(again.Settings.RadInfoSmallBitmap);
    EXPECT_EQ(again.Settings.CalligraphySettingsString, QStringLiteral("31011"));
    QFile f(marksPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), marks);
    f.close();
    closeWindow(again);
}

// What the details tab's format menu shows is kept in the settings: chosen
// in one run, the next run's tab shows it, and a run that never opens the
// tab keeps it too.
TEST_F(PanelsOnFirstUse, TheDetailsFormatChosenInOneRunIsTheNextRunsFormat) {
    bool chosen = false;
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        QAction* jlpt = form.MF->formatMenu()->findChild<QAction*>(QStringLiteral("JLPT"));
        ASSERT_NE(jlpt, nullptr);
        chosen = !jlpt->isChecked();
        jlpt->setChecked(chosen);
        closeWindow(form);
    }
    for (int run = 0; run < 2; ++run) {
        nextRun();
        DetailsSettingsString.clear();  // a new process starts without it
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        if (run == 1) {
            QAction* jlpt = form.MF->formatMenu()->findChild<QAction*>(QStringLiteral("JLPT"));
            ASSERT_NE(jlpt, nullptr);
            EXPECT_EQ(jlpt->isChecked(), chosen);
            EXPECT_EQ(form.MF->format().JLPT, chosen);
        }
        closeWindow(form);
    }
    DetailsSettingsString.clear();
}

}  // namespace

// The options page opens on the page saved under OT the first time; at close
// OT holds the page button then pressed.
TEST_F(PanelsOnFirstUse, TheOptionsPageWritesItsPressedButtonAtClose) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    form.Settings.OptionsStartPage = OptionsSubPageSetting(OptionsSubPage::Fonts);
    ShowOptionsPage(form, true);
    TOptsFrame* frame = BuiltOptionsPage(form);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->CurrentSubPage(), OptionsSubPage::Fonts);
    frame->PageButton(OptionsSubPage::Statistics)->click();
    form.SaveAllSettings();
    EXPECT_EQ(form.Settings.OptionsStartPage, OptionsSubPageSetting(OptionsSubPage::Statistics));
    closeWindow(form);
}
