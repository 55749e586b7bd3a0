// The real main window closing when its settings cannot be written: the user
// is told, with the file and the reason, in the interface language.

#include "common/FreshStart.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "settings/SettingsFile.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MainWindowSettingsSave : public testsupport::FreshStartTest {};

TEST_F(MainWindowSettingsSave, FailedSaveAtCloseIsShown) {
    const QString editionDir = QFileInfo(makeUserDatabase()).path();
    // A folder where the settings file belongs: no rename can put a file
    // there, whatever the process's rights.
    const QString settingsPath = SettingsFilePath(editionDir, false);
    ASSERT_TRUE(QDir().mkpath(settingsPath));
    {
        TLookUp form;
        // The start says first that it cannot read the folder as settings.
        SetNextMessageAnswer(MessageAnswer::OK);
        ASSERT_TRUE(startWindow(form));
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_TRUE(LastMessageForm()->Label1->text().startsWith(QStringLiteral("The settings file\n")))
            << LastMessageForm()->Label1->text().toStdString();
        SetNextQuestionAnswer(std::make_pair(true, true));
        SetNextMessageAnswer(MessageAnswer::OK);
        EXPECT_TRUE(form.close());
        ASSERT_NE(LastMessageForm(), nullptr);
        const QString shown = LastMessageForm()->Label1->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The settings could not be saved to"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(settingsPath))) << shown.toStdString();
    }
    EXPECT_TRUE(QFileInfo(settingsPath).isDir()) << "a folder is not a rejected settings file";
}

}  // namespace
