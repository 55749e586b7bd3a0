// The main window comes back at the next start as it was closed. On a wide
// desktop, three columns come back with the window's width and the middle and
// right columns' widths, and the left column takes what they leave. The next
// close saves the same values again. An entry unfolded at the close, or a
// maximised window, saves the columns and bounds it will go back to. The
// window's place comes back at every start. Each edition in its own interface
// language.
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"
#include "toolkit/ControlGeometry.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Columns {
    int window = 0, height = 0, middle = 0, right = 0;
};

class WindowComesBack : public testsupport::FullDatabaseWindowTest,
                        public ::testing::WithParamInterface<const char*> {
protected:
    WindowComesBack() {
        edition = QString::fromLatin1(GetParam());
        startInSetUp = false;
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // The offscreen screen is 800 wide: the start reads the saved settings
    // on it, the user keeps them when asked about the other screen, and the
    // window is laid out for the desktop they were saved on.
    void nextStartOn(int width, int height) {
        nextRun();
        RussianEdition = velmora();
        form = std::make_unique<TLookUp>();
        form->ScreenQuestion = [] { return false; };  // keep my settings
        form->TabletQuestion = [] { return 2; };
        form->DeviceLooksLikeTablet = [] { return false; };
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        ASSERT_TRUE(form->SettingsFileFound);
        ASSERT_FALSE(form->ScreenDefaultsRestored);
        onDesktop(width, height);
        showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    int savedValue(const char* key) const {
        QFile f(SettingsFilePath(folder, velmora()));
        if (!f.open(QIODevice::ReadOnly)) return -1;
        for (const QString& line : SplitSettingsLines(f.readAll()))
            if (line.startsWith(QLatin1String(key) + QLatin1Char(' ')))
                return line.mid(line.indexOf(QLatin1Char('|')) + 1).trimmed().toInt();
        return -1;
    }
    // Three columns side by side from the window's left edge to its right
    // one, the left column taking what the middle and right ones leave.
    void expectColumns(const Columns& c) {
        SCOPED_TRACE("window " + testsupport::RectText(form->geometry()) + ", left " +
                     testsupport::RectText(form->LeftContainer->geometry()) + ", middle " +
                     testsupport::RectText(form->EntryTabControl->geometry()) + ", right " +
                     testsupport::RectText(form->RightContainer->geometry()));
        ASSERT_EQ(form->PanelsN, 3);
        ASSERT_EQ(form->LayoutMode, 3);
        EXPECT_EQ(form->width(), c.window);
        EXPECT_EQ(form->height(), c.height);
        EXPECT_EQ(form->EntryTabControl->width(), c.middle);
        EXPECT_EQ(form->RightContainer->width(), c.right);
        EXPECT_EQ(form->LeftContainer->x(), 3);
        EXPECT_EQ(form->LeftContainer->x() + form->LeftContainer->width() + 7, form->EntryTabControl->x());
        EXPECT_EQ(form->EntryTabControl->x() + form->EntryTabControl->width() + 7, form->RightContainer->x());
        EXPECT_EQ(form->RightContainer->x() + form->RightContainer->width() + 19, form->width());
        EXPECT_GE(form->LeftContainer->width(), form->LeftPanelMinimumWidth);
        EXPECT_TRUE(form->LMLeftHideButton->isVisible());
        EXPECT_TRUE(form->LMRightHideButton->isVisible());
        EXPECT_TRUE(form->LeftResizingStrip->isVisible());
        EXPECT_TRUE(form->RightResizingStrip->isVisible());
    }
    // A first start on a wide desktop, with three columns side by side.
    Columns firstStart() {
        QFile::remove(SettingsFilePath(folder, velmora()));
        startOnDesktop(1600, 1000);
        if (HasFatalFailure()) return {};
        // The start read the 800-wide screen: the glyph size and the three
        // panels of the wide desktop are given to the window here.
        RadicalButtonSize = DefaultRadicalButtonSize;
        arrangeThreePanels();
        EXPECT_EQ(form->PanelsN, 3);
        EXPECT_EQ(form->LayoutMode, 3);
        return {form->width(), form->height(), form->EntryTabControl->width(), form->RightContainer->width()};
    }
};

TEST_P(WindowComesBack, ThreeColumnsComeBackAsTheyWereClosed) {
    const Columns first = firstStart();
    if (HasFatalFailure()) return;
    // The default window is as wide as the work area less one table column.
    ASSERT_EQ(first.window, WorkAreaWidth - RadicalCellWidth());
    const int step = RadicalCellWidth();
    closeWindow();
    ASSERT_EQ(savedValue("WW"), first.window);
    ASSERT_EQ(savedValue("MW"), first.middle);
    ASSERT_EQ(savedValue("RW"), first.right);

    const struct {
        const char* name;
        std::function<Columns(const Columns&)> saved;
    } cases[] = {
        {"closed at the default width", [](const Columns& f) { return f; }},
        {"the middle narrowed with the strip, the window at the default width",
         [step](const Columns& f) { return Columns{f.window, f.height, f.middle - 2 * step, f.right}; }},
        {"the window narrowed by the user", [step](const Columns& f) {
             return Columns{f.window - 4 * step, f.height, f.middle - step, f.right};
         }},
        {"the window widened past the default width", [](const Columns& f) {
             return Columns{f.window + 30, f.height, f.middle, f.right};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Columns saved = c.saved(first);
        setSavedSettings({{QStringLiteral("WW"), saved.window},
                          {QStringLiteral("HH"), saved.height},
                          {QStringLiteral("MW"), saved.middle},
                          {QStringLiteral("RW"), saved.right}});
        if (HasFatalFailure()) return;
        nextStartOn(1600, 1000);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(form->AutoWindowGeometry);
        expectColumns(saved);
        closeWindow();
        EXPECT_EQ(savedValue("WW"), saved.window);
        EXPECT_EQ(savedValue("MW"), saved.middle);
        EXPECT_EQ(savedValue("RW"), saved.right);
    }
}

// The entry unfolded over the side columns at the close: the middle column
// it folds back into is saved, and the next start has the columns as they
// were before the unfolding.
TEST_P(WindowComesBack, EntryUnfoldedAtTheCloseLeavesTheColumnsAsTheyWere) {
    const Columns first = firstStart();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(form->MaximizeEntryButton->isVisible());
    QTest::mouseClick(form->MaximizeEntryButton, Qt::LeftButton);
    ASSERT_EQ(form->Entry->UnfoldingLevel, 4);
    ASSERT_GT(form->EntryTabControl->width(), first.middle);
    closeWindow();
    EXPECT_EQ(savedValue("MW"), first.middle);
    nextStartOn(1600, 1000);
    if (HasFatalFailure()) return;
    expectColumns(first);
}

// Closed maximised: the bounds the window had before it was maximised are
// saved, for the window to go back to when it is restored after the next
// start.
TEST_P(WindowComesBack, MaximisedAtTheCloseSavesTheLastNormalBounds) {
    const Columns first = firstStart();
    if (HasFatalFailure()) return;
    const QRect normal(form->x() + 20, form->y() + 10, first.window - 6 * RadicalCellWidth(), first.height - 20);
    form->setGeometry(normal);
    ASSERT_EQ(form->size(), normal.size());
    const QPoint place = form->pos();  // the frame's corner, as saved
    form->showMaximized();
    ASSERT_TRUE(form->isMaximized());
    closeWindow();
    EXPECT_EQ(savedValue("FC"), 1);
    EXPECT_EQ(savedValue("LL"), place.x());
    EXPECT_EQ(savedValue("TT"), place.y());
    EXPECT_EQ(savedValue("WW"), normal.width());
    EXPECT_EQ(savedValue("HH"), normal.height());
}

// The window's place is its frame's corner: the next start puts the frame
// there again, and the window does not creep by its frame at every start.
// One panel makes a window narrow enough to have room on the 800-wide
// screen; the window is higher than the screen, so its top is always 0.
TEST_P(WindowComesBack, PlaceComesBackAtEveryStart) {
    QFile::remove(SettingsFilePath(folder, velmora()));
    start();
    if (HasFatalFailure()) return;
    closeWindow();
    // The side column at its base width, and the window as wide as it.
    const int side = RightPanelMinimumWidthFor(RadicalButtonSize);
    setSavedSettings({{QStringLiteral("TP"), 1}, {QStringLiteral("LM"), 6}, {QStringLiteral("RW"), side},
                      {QStringLiteral("WW"), side + 22}});
    if (HasFatalFailure()) return;
    start();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(form->ScreenDefaultsRestored);
    ASSERT_EQ(form->PanelsN, 1);
    const QSize size = form->size();
    const QPoint place(100, 0);
    ASSERT_LT(place.x() + size.width(), WorkAreaWidth);
    form->move(place);
    ASSERT_EQ(form->pos(), place);
    closeWindow();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(savedValue("LL"), place.x());
        EXPECT_EQ(savedValue("TT"), place.y());
        start();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(form->AutoWindowGeometry);
        EXPECT_EQ(form->pos(), place);
        EXPECT_EQ(form->size(), size);
        closeWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, WindowComesBack, ::testing::Values("zorvane", "velmora"));

}  // namespace
