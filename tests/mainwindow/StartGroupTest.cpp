// The start's random group comes from the group file the settings name,
// read while the window is made, and from the file they name when the
// group is drawn.
#include "common/FullDatabaseWindow.h"
#include "data/ProgramState.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DGForm.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "data/KanjiArrays.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class StartGroup : public testsupport::FullDatabaseWindowTest {
protected:
    StartGroup() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // A file of one kanji group: the one the start draws.
    QString writeGroupFile(const QString& name, int kanji) {
        drills::TDG group;
        group.Name = name;
        group.Items = {drills::DGItem::OfKanji(kanji)};
        const QString file = QDir(folder).filePath(name + QStringLiteral(".kdg"));
        QString error;
        EXPECT_TRUE(drills::SaveGroupsInFile(file, {group}, false, &error)) << error.toStdString();
        return file;
    }
};

TEST_F(StartGroup, TheGroupShownComesFromTheFileTheSettingsNameWhenItIsDrawn) {
    const QString alpha = writeGroupFile(QStringLiteral("alpha"), 1);
    const QString beta = writeGroupFile(QStringLiteral("beta"), 2);
    const struct {
        const char* name;
        std::function<void(TLookUp&)> afterCreate;  // between the window's making and its first showing
        QString expected;
    } cases[] = {
        {"the saved file", [](TLookUp&) {}, QStringLiteral("alpha")},
        {"another file named before the group is drawn",
         [beta](TLookUp& f) { f.Settings.GroupFileName = beta; }, QStringLiteral("beta")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A run that saves the file as the last session's.
        start();
        if (HasFatalFailure()) return;
        form->Settings.GroupFileName = alpha;
        form->SaveAllSettings();
        closeWindow();

        createWindow();
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->Settings.GroupFileName, alpha);
        c.afterCreate(*form);
        showWindow();
        EXPECT_EQ(form->LUR->GroupName.toStdString(), c.expected.toStdString());
        EXPECT_EQ(form->RandomlyChosen, 0);
        EXPECT_EQ(form->GroupsPanel.built(), nullptr) << "a sound file is read without the group editor";
        closeWindow();
    }
}

// When no flashcard group holds a kanji the start shows the kanji of a
// random utility group, headed by its caption and explained by the
// heading's hint; with no group at all the heading says so, and there is
// nothing to explain.
TEST_F(StartGroup, WithoutAGroupOfKanjiTheStartShowsAUtilityGroup) {
    drills::TDG words;
    words.Name = QStringLiteral("words only");
    drills::DGItem word;
    word.TI = 1;
    word.Kanji = -1;
    word.TW = QStringLiteral("水");
    word.TT = QStringLiteral("mizu");
    words.Items = {word, word};
    const struct {
        const char* name;
        std::vector<drills::TDG> groups;
    } cases[] = {
        {"a group of words only", {words}},
        {"no group at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QDir(folder).filePath(QStringLiteral("start.kdg"));
        QFile::remove(file);
        QString error;
        ASSERT_TRUE(drills::SaveGroupsInFile(file, c.groups, false, &error)) << error.toStdString();
        createWindow();
        if (HasFatalFailure()) return;
        form->Settings.GroupFileName = file;
        showWindow();
        TLookUpRes& results = *form->LUR;
        if (c.groups.empty()) {
            EXPECT_EQ(form->LURHeadingLabel->text(), QStringLiteral("(no groups found)"));
            EXPECT_EQ(results.Chislo, 0);
            EXPECT_TRUE(form->LURHeadingLabel->toolTip().isEmpty());
            closeWindow();
            continue;
        }
        const int group = form->RandomlyChosen;
        ASSERT_GE(group, 1);
        ASSERT_LE(group, 13);
        EXPECT_EQ(results.captionTypeOf(results.BackupedMode), 6);
        EXPECT_EQ(results.EnglishCaption, QStringLiteral("Utility group ") + search::UtilityGroupCaption(group));
        EXPECT_EQ(form->LURHeadingLabel->text(), results.EnglishCaption);
        // Every kanji of that group and no other.
        int inGroup = 0;
        for (size_t k = 1; k < KanjiArray.size(); ++k)
            if (KanjiArray[k].Utility.toInt() == group) ++inGroup;
        EXPECT_EQ(results.Chislo, inGroup);
        for (int k : results.KanjiTags) EXPECT_EQ(KanjiArray[size_t(k)].Utility.toInt(), group) << k;
        EXPECT_TRUE(form->LURHeadingLabel->toolTip().startsWith(QStringLiteral("A randomly chosen group")));
        closeWindow();
    }
}

// Right after the start, with three panels, the entry heading stands 10
// under the results panel, and the panel has its own height whether the
// start drew a group into it or found none (no band of the panel's design
// height above the heading).
TEST_F(StartGroup, TheEntryHeadingStandsUnderTheResultsAtStart) {
    const QString one = writeGroupFile(QStringLiteral("one"), 1);
    const QString none = QDir(folder).filePath(QStringLiteral("none.kdg"));
    QString error;
    ASSERT_TRUE(drills::SaveGroupsInFile(none, {}, false, &error)) << error.toStdString();
    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"no group at all", none},
        {"a group of one kanji", one},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A run that leaves three panels and the group file in the settings
        // (the offscreen screen alone would start with two).
        startOnDesktop(1600, 1000);
        if (HasFatalFailure()) return;
        RadicalButtonSize = DefaultRadicalButtonSize;
        arrangeThreePanels();
        form->Settings.GroupFileName = c.file;
        closeWindow();
        // The next start keeps those settings.
        nextRun();
        RussianEdition = false;
        form = std::make_unique<TLookUp>();
        form->ScreenQuestion = [] { return false; };
        form->TabletQuestion = [] { return 2; };
        form->DeviceLooksLikeTablet = [] { return false; };
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        onDesktop(1600, 1000);
        showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(form->PanelsN, 3);
        const TLookUpRes& results = *form->LUR;
        EXPECT_EQ(results.height(), results.BasicHeight);
        EXPECT_EQ(form->EntryHeadingLabel->y(), results.y() + results.height() + 10);
        closeWindow();
    }
}

// A damaged group file is told while the splash screen is up: the message
// stands over the splash, where the user is looking, not off where the
// group editor's list would be once the window is shown.
class StartGroupMessage : public StartGroup {
protected:
    void beforeStart() override {
        // As the program's own start makes it.
        SplashMode = true;
        AboutForm = new TAboutForm();
        AboutForm->ShowIt();
    }
    void TearDown() override {
        qApp->removeEventFilter(&watcher);
        delete AboutForm;
        AboutForm = nullptr;
        SplashMode = false;
        SetNextMessageAnswer(std::nullopt);
        StartGroup::TearDown();
    }
    // Notes each message box as it comes on the screen, with the splash
    // screen as it stood then.
    struct Watcher : QObject {
        struct Seen {
            QString text;
            QRect box, splash;
            bool splashShown = false;
            bool ownedBySplash = false;
        };
        std::vector<Seen> seen;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                if (auto* box = qobject_cast<TMessageForm*>(o))
                    seen.push_back({box->Label1->text(), box->frameGeometry(),
                                    AboutForm ? AboutForm->frameGeometry() : QRect(), AboutForm && AboutForm->isVisible(),
                                    AboutForm && box->parentWidget() == AboutForm});
            return false;
        }
    } watcher;
};

TEST_F(StartGroupMessage, ADamagedFileIsToldOverTheSplashScreen) {
    // A group of two kanji, cut off inside its item line.
    drills::TDG group;
    group.Name = QStringLiteral("broken");
    group.Items = {drills::DGItem::OfKanji(11), drills::DGItem::OfKanji(12)};
    QByteArray bytes = drills::FormatGroupFile({group}, false);
    ASSERT_GT(bytes.indexOf("11,"), 0);
    bytes.truncate(bytes.indexOf("11,") + 1);
    const QString file = QDir(folder).filePath(QStringLiteral("broken.kdg"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    createWindow();
    if (HasFatalFailure()) return;
    ASSERT_NE(AboutForm, nullptr);
    form->Settings.GroupFileName = file;
    qApp->installEventFilter(&watcher);
    SetNextMessageAnswer(MessageAnswer::OK);
    showWindow();
    qApp->removeEventFilter(&watcher);
    ASSERT_EQ(watcher.seen.size(), 1u) << "one message, for the damaged file";
    const Watcher::Seen& seen = watcher.seen.front();
    EXPECT_TRUE(seen.text.contains(QStringLiteral("broken.kdg"))) << seen.text.toStdString();
    ASSERT_TRUE(seen.splashShown);
    EXPECT_TRUE(seen.ownedBySplash) << "a window of its own could stand behind the splash";
    // Centred on the work area as the splash is, within a pixel of rounding.
    EXPECT_LE(std::abs(seen.box.center().x() - seen.splash.center().x()), 1);
    EXPECT_LE(std::abs(seen.box.center().y() - seen.splash.center().y()), 1);
    // The splash is gone with the start, and so is its hold on messages.
    EXPECT_EQ(AboutForm, nullptr);
}

}  // namespace
