#pragma once
// A real main window started on a fixture database in a folder of its own,
// for the tests that save settings at close and read them at the next start.

#include "common/FixtureDb.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "mainwindow/widgets/AboutForm.h"
#include "platform/os/Folders.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class WindowRestartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        oldCwd = QDir::currentPath();
        QDir::setCurrent(work.path());
        QDir(UserAppDataFolder()).removeRecursively();
        ExeDirectory = exeDir.path();
        DataDirectory.clear();
        AppDataDirectory.clear();
        TheDataModule = new TTheDataModule();
        QDir().mkpath(userEditionDir());
        testsupport::makeFixture(QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db")));
    }
    void TearDown() override {
        delete TheDataModule;
        TheDataModule = nullptr;
        delete AboutForm;
        AboutForm = nullptr;
        QDir::setCurrent(oldCwd);
        QDir(UserAppDataFolder()).removeRecursively();
        ResetProgramState();
        CurrentTranscriptionSettings = TranscriptionSettings();
        CurrentEntryOptions = EntryOptions();
        SetNextQuestionAnswer(std::nullopt);
    }
    QString userEditionDir() const { return QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane")); }

    QTemporaryDir work, exeDir;
    QString oldCwd;
};
