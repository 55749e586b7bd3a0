#pragma once
// The real main window started as on a user's machine: a fresh working
// folder, a fresh user data folder, nothing beside the program. Fixtures that
// start the window derive from this one and put their database in place in
// their own SetUp after it; the program-wide records come back after each test.

#include "common/FixtureDb.h"
#include "common/ProgramGlobals.h"
#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace testsupport {

class FreshStartTest : public ::testing::Test {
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
    }
    void TearDown() override {
        SetNextQuestionAnswer(std::nullopt);
        SetNextMessageAnswer(std::nullopt);
        delete TheDataModule;
        TheDataModule = nullptr;
        delete AboutForm;
        AboutForm = nullptr;
        if (!oldCwd.isEmpty()) QDir::setCurrent(oldCwd);  // empty: skipped before SetUp
        QDir(UserAppDataFolder()).removeRecursively();
        ResetProgramState();
    }
    // Zorvane's folder in the user's data folder, where a first start looks.
    static QString userEditionDir() { return QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane")); }
    // The fixture database where a first start looks; its path.
    static QString makeUserDatabase() {
        QDir().mkpath(userEditionDir());
        const QString path = QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db"));
        makeFixture(path);
        return path;
    }
    // The fixture's Tango table given the word columns, holding two words
    // written with the one kanji the fixture has: 5 taberu, 7 tabemono.
    static void addTwoWords(const QString& database) {
        db::Connection ed({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + database});
        ed.connect(false);
        for (const char* column : {"K2 INTEGER DEFAULT 0", "K3 INTEGER DEFAULT 0", "K4 INTEGER DEFAULT 0",
                                   "Reading TEXT DEFAULT ''", "Meaning TEXT DEFAULT ''", "Utility INTEGER DEFAULT 10",
                                   "Hyphens TEXT DEFAULT ''", "MurmurHash BIGINT DEFAULT 0"})
            ed.exec(QStringLiteral("Alter table Tango add column ") + QString::fromLatin1(column));
        ed.exec(QStringLiteral("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values (5,6355,'1beru','taberu','to eat'),"
                               "(7,6355,'1mono','tabemono','food')"));
    }
    // The next run of the program in the same folders: what a run keeps only
    // in memory starts afresh, the files stay.
    static void nextRun() {
        ResetProgramState();
        ResetDisplayEnvironment();
        DisplayFontsAndColors = FontAndColorSet{};
        CurrentTranscriptionSettings = TranscriptionSettings();
        CurrentEntryOptions = EntryOptions();
        NamesCustomized = false;
        NewKanNames.clear();
        NewRadNames.clear();
        delete TheDataModule;
        TheDataModule = new TTheDataModule();
    }
    // The start as the program runs it; fails when the start gave up.
    static ::testing::AssertionResult startWindow(TLookUp& form) {
        form.FormCreate();
        if (form.StartAborted) return ::testing::AssertionFailure() << "the start was aborted";
        form.JustBeforeFormShow();
        form.show();
        return ::testing::AssertionSuccess();
    }

    ProgramGlobalsScope globals;  // first in, last out
    QTemporaryDir work, exeDir;
    QString oldCwd;
};

}  // namespace testsupport
