#pragma once
// The main window started on a copy of the full default database of
// Zorvane, in a fresh data folder, as on a user's first start. Skipped
// when the full database cannot be had.

#include "common/FreshStart.h"
#include "common/FullDatabase.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace testsupport {

class FullDatabaseWindowTest : public FreshStartTest {
protected:
    void SetUp() override {
        path = FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) GTEST_SKIP() << "the dictionary data to make the full database is missing";
        FreshStartTest::SetUp();
        folder = userEditionDir();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));
        beforeStart();
        form = std::make_unique<TLookUp>();
        ASSERT_TRUE(startWindow(*form));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        FreshStartTest::TearDown();
    }
    // What a fixture sets before the window starts.
    virtual void beforeStart() {}
    // The user's close, past the question whether to close.
    void closeWindow() {
        if (!form) return;
        form->CloseConfirmed = true;
        form->close();
        form.reset();
    }
    // For a fixture's own SetUp after this one's.
    bool started() const { return form && !IsSkipped() && !HasFatalFailure(); }

    QString path;    // the full database copied
    QString folder;  // the user's edition folder the copy went to
    std::unique_ptr<TLookUp> form;
};

}  // namespace testsupport
