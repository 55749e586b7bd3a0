#pragma once
// The main window started on a copy of the full default database of an
// edition (Zorvane unless a fixture names Velmora), in a fresh data folder,
// as on a user's first start. Skipped when the full database cannot be had.
//
// By default the window starts in SetUp. A fixture that sets things first,
// or starts the window several times in one test (a later run reading the
// settings an earlier one wrote), clears `startInSetUp` in its constructor
// and calls start() and stop() itself.

#include "common/FreshStart.h"
#include "common/FullDatabase.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"

#include <QFile>
#include <QList>
#include <QWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace testsupport {

// The children of a kind that `parent` shows (visible within it).
template <typename T>
QList<T*> ShownChildren(const QWidget* parent) {
    QList<T*> out;
    for (T* w : parent->findChildren<T*>())
        if (w->isVisibleTo(parent)) out << w;
    return out;
}


class FullDatabaseWindowTest : public FreshStartTest {
protected:
    void SetUp() override {
        QString why;
        path = FullDefaultDatabase(edition, &why);
        if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
        FreshStartTest::SetUp();
        folder = QDir(UserAppDataFolder()).filePath(velmora() ? QStringLiteral("Velmora") : QStringLiteral("Zorvane"));
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(edition + QStringLiteral(".db"))));
        if (startInSetUp) start();
    }
    void TearDown() override {
        form.reset();
        FreshStartTest::TearDown();
    }
    // What a fixture sets before the window starts.
    virtual void beforeStart() {}

    // The window made and its start run (FormCreate), not yet shown. A
    // window that ran before in this test was closed: this is the next run.
    void createWindow() {
        if (ranBefore) nextRun();
        ranBefore = true;
        RussianEdition = velmora();
        beforeStart();
        form = std::make_unique<TLookUp>();
        // No start-up question may wait for an answer here.
        form->ScreenQuestion = [] { return true; };
        form->TabletQuestion = [] { return 2; };
        form->DeviceLooksLikeTablet = [] { return false; };
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted) << "the start was aborted";
    }
    // The desktop the window is laid out for; the offscreen screen is smaller
    // than any real one, so its work area stands in for the screen's.
    static void onDesktop(int width, int height) {
        setWorkArea(width, height);
        SetDefaultButtonSizeAndPanels();
    }
    static void setWorkArea(int width, int height) {
        WorkAreaWidth = width;
        WorkAreaHeight = height;
        WorkAreaLeft = WorkAreaTop = 0;
    }
    // The window laid out again with three panels side by side.
    void arrangeThreePanels() {
        form->PanelsN = 3;
        form->LayoutMode = 3;
        form->SetRadicalButtonSize();
        form->ChangeLayoutMode(3, false);
        form->LayoutRefreshPending = true;
        form->SetWindowWidth();
        form->ArrangeLeftMidAndRight();
    }
    // The made window shown as the start shows it.
    void showWindow() {
        form->JustBeforeFormShow();
        form->show();
    }
    // The whole start, up to the window on the screen.
    void start() {
        createWindow();
        if (HasFatalFailure()) return;
        showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The whole start on a desktop of this size: the offscreen screen's own
    // work area, which the start reads, is replaced before the window is
    // laid out for it.
    void startOnDesktop(int width, int height) {
        createWindow();
        if (HasFatalFailure()) return;
        onDesktop(width, height);
        showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The user's close, past the question whether to close: the settings
    // file is written.
    void closeWindow() {
        if (!form) return;
        form->CloseConfirmed = true;
        form->close();
        form.reset();
    }
    // The settings file the last run wrote, with some keys given other
    // values as if an earlier run had saved them (and a control sum that
    // matches again).
    void setSavedSettings(const std::map<QString, int>& values) {
        QFile f(SettingsFilePath(folder, velmora()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no settings file was written";
        QStringList lines = SplitSettingsLines(f.readAll());
        f.close();
        for (const auto& [key, value] : values) {
            bool found = false;
            for (QString& line : lines)
                if (line.startsWith(key + QLatin1Char(' '))) {
                    const int bar = line.indexOf(QLatin1Char('|'), 4);
                    ASSERT_GE(bar, 0) << line.toStdString();
                    line = line.left(bar + 2) + QString::number(value);
                    found = true;
                    break;
                }
            ASSERT_TRUE(found) << key.toStdString();
        }
        lines[0] = QString::number(SettingsControlSum(lines));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF");
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    // For a fixture's own SetUp after this one's.
    bool started() const { return form && !IsSkipped() && !HasFatalFailure(); }
    bool velmora() const { return edition == QLatin1String("velmora"); }

    QString edition = QStringLiteral("zorvane");  // a fixture's constructor may name "velmora"
    bool startInSetUp = true;
    QString path;    // the full database copied
    QString folder;  // the user's edition folder the copy went to
    std::unique_ptr<TLookUp> form;

private:
    bool ranBefore = false;
};

}  // namespace testsupport
