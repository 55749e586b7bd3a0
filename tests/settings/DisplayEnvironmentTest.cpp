// Work area, scale, font lists, snap test, panel widths and the focus and
// pointer tests.

#include "settings/DisplayEnvironment.h"
#include "data/ProgramState.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

class DisplayEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDisplayEnvironment();
        ResetProgramState();
    }
    void TearDown() override {
        ResetDisplayEnvironment();
        ResetProgramState();
    }
};

TEST_F(DisplayEnvironmentTest, WorkAreaAndScaleFromTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const double dpr = screen->devicePixelRatio();

    TakeScalingFactor();
    EXPECT_DOUBLE_EQ(ScreenScale, dpr);
    EXPECT_DOUBLE_EQ(WorkScale, dpr);
    EXPECT_EQ(ThisIsAero, 1);
    GetScreenParameters();
    EXPECT_EQ(WorkAreaWidth, area.width());
    EXPECT_EQ(WorkAreaHeight, area.height());
    EXPECT_EQ(MonitorCount, QGuiApplication::screens().size());
    EXPECT_GT(MaxBitmapSize, 4000);

    // A scale of the user's own: the device pixels are divided by it.
    SavedScale = 2.0 * dpr;
    TakeScalingFactor();
    EXPECT_DOUBLE_EQ(WorkScale, 2.0 * dpr);
    GetScreenParameters();
    EXPECT_EQ(WorkAreaWidth, RoundHalfEven(area.width() / 2.0));
    EXPECT_EQ(WorkAreaHeight, RoundHalfEven(area.height() / 2.0));
}

// Half to even, and past the ends of int it saturates instead of converting
// out of range (undefined).
TEST(RoundHalfEven, RoundsToEvenAndSaturates) {
    const struct {
        double x;
        int want;
    } cases[] = {
        {2.5, 2},          {3.5, 4},           {-2.5, -2},        {0.49, 0},
        {2147483646.6, INT_MAX},               {2147483647.0, INT_MAX},
        {2147483648.0, INT_MAX},               {1e300, INT_MAX},  {HUGE_VAL, INT_MAX},
        {-2147483648.0, INT_MIN},              {-2147483649.0, INT_MIN},
        {-1e300, INT_MIN}, {-HUGE_VAL, INT_MIN}, {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.want) << c.x;
}

TEST_F(DisplayEnvironmentTest, DefaultGlyphSizeAndPanels) {
    const struct {
        int width, height;
        double scale;
        int size;
    } cases[] = {
        {2560, 1440, 1.0, 24}, {3840, 2100, 1.0, 48}, {1366, 728, 1.0, 16},
        {1280, 720, 2.0, 24},  {2201, 1486, 1.0, 48}, {2200, 1486, 1.0, 24}, {1401, 840, 1.0, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeDefaultRadicalButtonSize(c.width, c.height, c.scale), c.size) << c.width << "x" << c.height;
    EXPECT_EQ(ComputeDefaultPanelsN(1299), 2);
    EXPECT_EQ(ComputeDefaultPanelsN(1300), 3);

    WorkAreaWidth = 1920;
    WorkAreaHeight = 1040;
    SetDefaultButtonSizeAndPanels();
    EXPECT_EQ(DefaultRadicalButtonSize, 24);
    EXPECT_EQ(DefaultPanelsN, 3);
}

TEST_F(DisplayEnvironmentTest, TextSizeIncrease) {
    EXPECT_EQ(AutoTextSizeIncrease(48, 1.0, 2560), 8);
    EXPECT_EQ(AutoTextSizeIncrease(48, 2.5, 1600), 4);
    EXPECT_EQ(AutoTextSizeIncrease(48, 2.5, 1700), 8);
    EXPECT_EQ(AutoTextSizeIncrease(48, 2.0, 1600), 8);
    EXPECT_EQ(AutoTextSizeIncrease(24, 1.0, 1920), 4);
    EXPECT_EQ(AutoTextSizeIncrease(16, 1.0, 1366), 1);
    DefaultRadicalButtonSize = 24;
    SetAutoTextSizeIncrease();
    EXPECT_EQ(TextSizeIncrease, 4);
}

TEST_F(DisplayEnvironmentTest, FontLists) {
    EXPECT_EQ(RemoveRepeatedFamilies({QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B"),
                                      QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")}),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}));
    FillSystemFontLists();
    EXPECT_TRUE(SystemFonts.contains(QStringLiteral("Liberation Serif")));
    EXPECT_TRUE(JapaneseFonts.contains(QStringLiteral("Noto Sans CJK JP")));
    EXPECT_FALSE(JapaneseFonts.contains(QStringLiteral("Liberation Serif")));
    for (const QString& f : JapaneseFonts) EXPECT_TRUE(SystemFonts.contains(f)) << f.toStdString();
}

TEST_F(DisplayEnvironmentTest, PackagedBuildAddsMissingCalligraphyFonts) {
    FillSystemFontLists();
    EXPECT_EQ(InstallFontsFromPackage(QStringLiteral("/nonexistent")), 0) << "only the packaged build installs";
    UWPPackage = true;
    SetDefaultKanjiFonts(QString());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DefaultKanjiFonts[3] = QStringLiteral("Packaged Brush");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/kanjistrokeorders/KanjiStrokeOrders_v4.003.ttf"),
                            dir.filePath(QStringLiteral("Packaged Brush.ttf"))))
        << "needs fonts-kanjistrokeorders";
    // The other slots map to installed families and are left alone.
    EXPECT_EQ(InstallFontsFromPackage(dir.path()), 1);
    EXPECT_TRUE(PackageFontInstalled[3]);
    EXPECT_FALSE(PackageFontInstalled[2]);
    EXPECT_TRUE(FontFoundInSystem(QStringLiteral("Packaged Brush"), true));
    QFontDatabase::removeAllApplicationFonts();  // other tests see the system fonts only
}

TEST_F(DisplayEnvironmentTest, SnappedWindow) {
    const struct {
        SnapTestInput in;
        bool snapped;
    } cases[] = {
        {{958, 1040, 0, 0, 1920, 1040, 3, false}, true},
        {{958, 1040, 300, 0, 1920, 1040, 3, false}, false},
        {{958, 1040, 962, 0, 1920, 1040, 3, false}, true},   // right half
        {{958, 1040, 0, 0, 1920, 1040, 3, true}, false},     // panel count being changed
        {{958, 1000, 0, 0, 1920, 1040, 3, false}, false},    // not full height
        {{958, 1040, 0, 25, 1920, 1040, 3, false}, false},
        {{1200, 1040, 0, 0, 1920, 1040, 3, false}, true},    // three panels: wider than half
        {{1200, 1040, 0, 0, 1920, 1040, 2, false}, false},
        {{1800, 1040, 0, 0, 1920, 1040, 3, false}, false},   // nearly full width
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWindowsSnap(c.in), c.snapped) << c.in.width << " at " << c.in.left << "," << c.in.top;
}

TEST_F(DisplayEnvironmentTest, BasicWidthAndPanelMinimums) {
    SetBasicWidth(500, 36 * 9 + 6, 36);
    EXPECT_EQ(BasicWidth, 500);
    EXPECT_EQ(BasicCellCount, (500 - 330) / 36 + 9);

    const PanelMinimumWidths plain = ComputePanelMinimumWidths(300, 558, 24, 24, 280, false);
    EXPECT_DOUBLE_EQ(plain.mid, 430);
    EXPECT_DOUBLE_EQ(plain.left, 400);
    EXPECT_DOUBLE_EQ(plain.right, 558);
    const PanelMinimumWidths swapped = ComputePanelMinimumWidths(300, 993, 24, 48, 280, true);
    EXPECT_DOUBLE_EQ(swapped.left, 993.0 * 2 / 3 + 20);
    EXPECT_DOUBLE_EQ(swapped.right, 400);
}

TEST(TwoPanelSideColumn, NarrowWorkAreasNarrowTheTableDownToTheLeftMinimum) {
    // Glyph size 16: cell pitch 20, narrow-table step 30, table base width 413.
    const PanelMinimumWidths mins{350, 412, 413};
    const struct {
        int workArea;
        int pitch;
        double side;
    } cases[] = {
        {1024, 20, 413},  // room for the whole table
        {850, 20, 386},   // 13 steps of 30, less a third of the pitch, and the border
        {800, 20, 356},   // 12 steps
        {790, 20, 350},   // 11 steps would leave the word dictionary too little
        {300, 20, 350},   // no room at all: still the left minimum
        {800, 0, 413},    // no table pitch known: the base width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workArea);
        EXPECT_DOUBLE_EQ(TwoPanelSideColumnWidth(c.workArea, mins, 413, c.pitch), c.side);
    }
    // A left minimum wider than the table's base width does not widen the column.
    EXPECT_DOUBLE_EQ(TwoPanelSideColumnWidth(800, {500, 412, 413}, 413, 20), 413);
}

// Over every work-area width from 600 to 1000: where the two columns are
// offered side by side, the side column holds at least the left panel's
// minimum and leaves the middle at least its own, for each glyph size's
// table; below the sum of the minima they are not offered side by side.
TEST(TwoPanelSideColumn, NoColumnBelowItsMinimumWhereBothAreOffered) {
    const struct {
        PanelMinimumWidths mins;
        double rightBase;
        int pitch;
    } tables[] = {
        {{350, 412, 413}, 413, 20},  // glyph size 16
        {{350, 430, 558}, 558, 30},  // glyph size 24
        {{400, 380, 600}, 600, 20},  // a wide word dictionary
    };
    for (const auto& t : tables) {
        const double least = t.mins.left + t.mins.mid + TwoPanelMargins;
        for (int width = 600; width <= 1000; ++width) {
            SCOPED_TRACE(testing::Message() << "pitch " << t.pitch << ", left " << t.mins.left << ", width " << width);
            const bool fit = TwoPanelColumnsFit(width, t.mins);
            EXPECT_EQ(fit, width >= least);
            if (!fit) continue;
            const double side = TwoPanelSideColumnWidth(width, t.mins, t.rightBase, t.pitch);
            EXPECT_GE(side, t.mins.left);
            EXPECT_LE(side, t.rightBase);
            EXPECT_GE(width - TwoPanelMargins - side, t.mins.mid);
        }
    }
}

TEST_F(DisplayEnvironmentTest, CursorOverPanels) {
    // Form at 100; frames container 500..900; sub-container left at 450.
    const auto test = [](bool shown, int panels, double x) {
        return CursorOverPanel({shown, panels, x, 100, 500, 900, 450});
    };
    EXPECT_FALSE(test(false, 1, 700));
    EXPECT_TRUE(test(true, 1, 0));
    EXPECT_TRUE(test(true, 3, 600));
    EXPECT_TRUE(test(true, 3, 1000));
    EXPECT_FALSE(test(true, 3, 1001));
    EXPECT_FALSE(test(true, 3, 599));
    EXPECT_TRUE(test(true, 2, 551));
    EXPECT_FALSE(test(true, 2, 550));

    CursorEntryTest e;
    e.formLeft = 0;
    e.rightContainerLeft = 1000;
    e.rightContainerRight = 1500;
    e.leftContainerLeft = 0;
    e.leftContainerRight = 500;
    e.rightExtraVisible = e.rightContainerVisible = e.leftExtraVisible = e.leftContainerVisible = true;
    e.cursorX = 1200;
    EXPECT_EQ(CursorOverThisEntry(e), 2);
    e.panelsN = 2;
    EXPECT_EQ(CursorOverThisEntry(e), 2) << "with two panels the right extra entry covers the side column";
    e.rightContainerVisible = false;
    EXPECT_EQ(CursorOverThisEntry(e), 0) << "its side container hidden";
    e.rightContainerVisible = true;
    e.cursorX = 200;
    EXPECT_EQ(CursorOverThisEntry(e), 1);
    e.panelsN = 1;
    EXPECT_EQ(CursorOverThisEntry(e), 0);
}

TEST_F(DisplayEnvironmentTest, FocusTests) {
    EXPECT_FALSE(EditIsActive(nullptr, true));
    QLineEdit edit;
    EXPECT_FALSE(EditIsActive(&edit, true)) << "no focus";
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    QApplication::processEvents();
    if (QGuiApplication::focusObject() != &edit) GTEST_SKIP() << "the platform gives no focus to test windows";
    EXPECT_TRUE(EditIsActive(&edit, true));
    EXPECT_FALSE(EditIsActive(&edit, false)) << "empty";
    edit.setText(QStringLiteral("kan"));
    EXPECT_TRUE(EditIsActive(&edit, false));
    EXPECT_TRUE(MemoIsActive(&edit));
}

TEST_F(DisplayEnvironmentTest, TabletStateIsAskedOnceAndKept) {
    ThisDeviceIsTabletPC = 1;
    EXPECT_TRUE(IsTabletPC());
    ThisDeviceIsTabletPC = 2;
    EXPECT_FALSE(IsTabletPC());
    ThisDeviceIsTabletPC = 0;
    const bool first = IsTabletPC();
    EXPECT_NE(ThisDeviceIsTabletPC, 0);
    EXPECT_EQ(IsTabletPC(), first);
}

}  // namespace
