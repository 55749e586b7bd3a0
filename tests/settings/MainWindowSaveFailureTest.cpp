// The real main window closing when its settings cannot be written: the user
// is told, with the file and the reason, in the interface language.

#include "common/FixtureDb.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "settings/SettingsFile.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MainWindowSettingsSave, FailedSaveAtCloseIsShown) {
    ResetProgramState();
    QTemporaryDir work, exe;
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    ExeDirectory = exe.path();
    const QString editionDir = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
    QDir().mkpath(editionDir);
    testsupport::makeFixture(QDir(editionDir).filePath(QStringLiteral("zorvane.db")));
    // A folder where the settings file belongs: no rename can put a file
    // there, whatever the process's rights.
    const QString settingsPath = SettingsFilePath(editionDir, false);
    ASSERT_TRUE(QDir().mkpath(settingsPath));
    TheDataModule = new TTheDataModule();
    {
        TLookUp form;
        form.FormCreate();
        ASSERT_FALSE(form.StartAborted);
        form.JustBeforeFormShow();
        form.show();
        SetNextQuestionAnswer(std::make_pair(true, true));
        SetNextMessageAnswer(MessageAnswer::OK);
        EXPECT_TRUE(form.close());
        ASSERT_NE(LastMessageForm(), nullptr);
        const QString shown = LastMessageForm()->Label1->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The settings could not be saved to"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(settingsPath))) << shown.toStdString();
    }
    EXPECT_TRUE(QFileInfo(settingsPath).isDir()) << "a folder is not a rejected settings file";
    delete TheDataModule;
    TheDataModule = nullptr;
    delete AboutForm;
    AboutForm = nullptr;
    QDir::setCurrent(oldCwd);
    QDir(UserAppDataFolder()).removeRecursively();
    ResetProgramState();
}

}  // namespace
