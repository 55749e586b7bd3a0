#pragma once
// The main window started on a copy of the full default database of
// Zorvane, in a fresh data folder, as on a user's first start. Skipped
// when the full database cannot be had.

#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace testsupport {

class FullDatabaseWindowTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        const QString path = FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) GTEST_SKIP() << "the dictionary data to make the full database is missing";
        ResetProgramState();
        folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        delete TheDataModule;
        TheDataModule = nullptr;
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        ResetProgramState();
    }
    // For a fixture's own SetUp after this one's.
    bool started() const { return form && !IsSkipped() && !HasFatalFailure(); }

    QString folder;
    std::unique_ptr<TLookUp> form;
};

}  // namespace testsupport
