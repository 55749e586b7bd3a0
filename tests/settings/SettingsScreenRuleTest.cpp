// The screen-change rule and the window clamp, and how LoadSettings applies
// them with the question hook.

#include "settings/SettingsFile.h"
#include "settings/SettingsScreenRule.h"
#include "data/ProgramState.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Right-panel minimum per glyph size, as on an unscaled screen.
int rightMinimum(int size) { return size == 16 ? 413 : size == 24 ? 558 : size == 48 ? 993 : 0; }

// One monitor, scale 1; the middle's minimum is the entry's buttons + 130,
// the left's the word dictionary + 120.
ScreenCheckInput screenOf(int width, int height, int defaultButtonSize, int defaultPanels, int entryButtons,
                          int words) {
    // Only the fields the tests vary are filled. monitorCount, alwaysRunWithMySettings and
    // radicalCellPitch keep the struct's own defaults, and a case that needs another value sets it
    // on the returned copy.
    ScreenCheckInput in;
    in.workAreaWidth = width;
    in.workAreaHeight = height;
    in.defaultRadicalButtonSize = defaultButtonSize;
    in.defaultPanelsN = defaultPanels;
    in.entryButtonLayoutWidth = entryButtons;
    in.wordDictionaryWidth = words;
    // Passed as a function, not a number, because the minimum depends on the glyph size: 558 for
    // size 24 but 993 for size 48.
    in.rightPanelMinimumWidth = rightMinimum;
    return in;
}

// Minimums: middle 430, left 400, right 558.
ScreenCheckInput screen1920() { return screenOf(1920, 1040, 24, 3, 300, 280); }

// Saved on the same screen; free left width 1900 - 600 - 500 - 38 = 762.
SettingsValues savedFitting() {
    // The baseline that passes every check against screen1920(): middle 500 against 430, right 600
    // against 558, left 762 against 400, same width, scale 100. The tests below change one or two
    // fields, so a different decision can be traced to that change. Altering a number here shifts
    // the worked values in many cases.
    SettingsValues v;
    v.SavedScreenWidth = 1920;
    v.SavedWorkScalePercent = 100;
    v.WindowLeft = 10;
    v.WindowTop = 0;
    v.WindowWidth = 1900;
    v.WindowHeight = 1000;
    v.PanelsN = 3;
    v.LayoutMode = 3;
    v.MidPanelWidth = 500;
    v.RightPanelWidth = 600;
    v.LeftPanelTab = 0;
    v.RadicalButtonSize = 24;
    return v;
}

// Each row edits a fresh baseline and names the decision it must lead to. The width rows pin both
// thresholds: 1500 x 1.2 = 1800 is less than 1920, so it asks, while 1600 x 1.2 = 1920 is only
// equal and keeps. In the other direction 1925 - 4 = 1921 is more than 1920 and asks, while 1924 -
// 4 = 1920 keeps.
TEST(SettingsScreenRule, Decisions) {
    const struct {
        const char* name;
        // Takes both structures by reference, because some cases change the saved settings and
        // others the screen they are checked against.
        std::function<void(SettingsValues&, ScreenCheckInput&)> change;
        ScreenDecision decision;
        // Expected screenChanged, which is separate from the decision: a window that is too wide
        // leads to Ask although the screen itself is the same.
        bool changed;
    } cases[] = {
        {"same screen, all fits", [](auto&, auto&) {}, ScreenDecision::Keep, false},
        {"scale customised at the end", [](auto& v, auto&) { v.ScalingCustomizedAtEnd = true; },
         ScreenDecision::QuietDefaults, false},
        {"wider screen (> 1.2 x saved)", [](auto& v, auto&) { v.SavedScreenWidth = 1500; }, ScreenDecision::Ask, true},
        {"just 1.2 x saved", [](auto& v, auto&) { v.SavedScreenWidth = 1600; }, ScreenDecision::Keep, false},
        {"narrower screen (< saved - 4)", [](auto& v, auto&) { v.SavedScreenWidth = 1925; }, ScreenDecision::Ask, true},
        {"saved - 4 is the same", [](auto& v, auto&) { v.SavedScreenWidth = 1924; }, ScreenDecision::Keep, false},
        {"other scale", [](auto& v, auto&) { v.SavedWorkScalePercent = 150; }, ScreenDecision::Ask, true},
        {"other scale that was the custom one",
         [](auto& v, auto&) {
             // The saved scale of 150 differs from the current 100, which alone would ask. Because
             // it equals the custom scale, the difference does not count as a changed screen.
             v.SavedWorkScalePercent = 150;
             v.CustomScalePercent = 150;
         },
         ScreenDecision::Keep, false},
        {"window wider than the work area", [](auto& v, auto&) { v.WindowWidth = 2000; }, ScreenDecision::Ask, false},
        {"... but maximised", [](auto& v, auto&) {
             // With 2000 the panels still fit (2000 - 600 - 500 - 38 = 862 for the left), so only
             // the window width check could object here, and a maximised window is exempt from it.
             v.WindowWidth = 2000;
             v.ShouldBeMaximized = true;
         },
         ScreenDecision::Keep, false},
        {"... on two monitors",
         [](auto& v, auto& in) {
             // With a second monitor a window may rightly be wider than one work area, so 2000
             // against 1920 is accepted.
             v.WindowWidth = 2000;
             in.monitorCount = 2;
         },
         ScreenDecision::Keep, false},
        {"middle panel below its minimum", [](auto& v, auto&) { v.MidPanelWidth = 400; },
         ScreenDecision::RestoreDefaults, false},
        {"left panel squeezed, middle can give", [](auto& v, auto&) { v.MidPanelWidth = 900; },
         ScreenDecision::NarrowMiddle, false},
        {"left panel squeezed but closed",
         [](auto& v, auto&) {
             // Leaves the left panel 1900 - 600 - 900 - 38 = 362, below its 400. As the tab of -1
             // means the panel is closed, the shortage does not matter.
             v.MidPanelWidth = 900;
             v.LeftPanelTab = -1;
         },
         ScreenDecision::Keep, false},
        {"right panel too narrow", [](auto& v, auto&) { v.RightPanelWidth = 500; }, ScreenDecision::RestoreDefaults,
         false},
        {"right panel too narrow, AlwaysRunWithMySettings",
         [](auto& v, auto& in) {
             // 500 is below the 558 needed at glyph size 24, which restores the defaults in the
             // row above. The marker suppresses that.
             v.RightPanelWidth = 500;
             in.alwaysRunWithMySettings = true;
         },
         ScreenDecision::Keep, false},
        {"right panel too narrow, screen changed, AlwaysRunWithMySettings",
         [](auto& v, auto& in) {
             // The marker covers only the panel check. The screen change from 1500 to 1920 is
             // still noticed and still asks.
             v.RightPanelWidth = 500;
             v.SavedScreenWidth = 1500;
             in.alwaysRunWithMySettings = true;
         },
         ScreenDecision::Ask, true},
        {"right panel too narrow with a larger glyph size than the default",
         [](auto& v, auto&) {
             // By rightMinimum size 48 would need 993, so 500 is far too narrow, yet the settings
             // stay: a glyph size above the default of 24 is exempt from the right panel check.
             v.RightPanelWidth = 500;
             v.RadicalButtonSize = 48;
         },
         ScreenDecision::Keep, false},
        {"layout 4: window - middle - 28 squeezes the left panel",
         [](auto& v, auto&) {
             // Layout 4 leaves the right panel out of the sum: 900 - 500 - 28 = 372, which is 28
             // short of 400. The middle can give that up, since 500 - 28 = 472 is still above its
             // minimum of 430.
             v.LayoutMode = 4;
             v.WindowWidth = 900;
         },
         ScreenDecision::NarrowMiddle, false},
        {"middle too narrow and left squeezed: nothing fits",
         [](auto& v, auto&) {
             // Here narrowing cannot help. The left panel gets 1400 - 600 - 420 - 38 = 342, and
             // the middle, already under 430, has nothing to give.
             v.MidPanelWidth = 420;
             v.WindowWidth = 1400;
         },
         ScreenDecision::RestoreDefaults, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both structures are rebuilt for each case, so that an edit made by one row cannot leak
        // into the next.
        SettingsValues v = savedFitting();
        ScreenCheckInput in = screen1920();
        c.change(v, in);
        const ScreenCheck r = DecideScreenChange(v, in);
        EXPECT_EQ(r.decision, c.decision);
        // For QuietDefaults only the decision is checked, so the flag written in that row is never
        // compared.
        if (c.decision != ScreenDecision::QuietDefaults) {
            EXPECT_EQ(r.screenChanged, c.changed);
        }
    }
}

// The middle gives up exactly what the left panel lacks: 400 - 362 = 38, so 900 becomes 862.
// Checking back, 1900 - 600 - 862 - 38 = 400, the left panel's minimum.
TEST(SettingsScreenRule, NarrowedMiddleGivesTheLeftPanelItsMinimum) {
    SettingsValues v = savedFitting();
    v.MidPanelWidth = 900;  // L = 1900 - 600 - 900 - 38 = 362
    const ScreenCheck r = DecideScreenChange(v, screen1920());
    EXPECT_EQ(r.freeLeftWidth, 362);
    EXPECT_EQ(r.newMidPanelWidth, 900 - 400 + 362);
}

TEST(SettingsScreenRule, TwoPanelsOnANarrowWorkAreaPassWhatTheDefaultLayoutGives) {
    // 800 wide, glyph size 16: minimums middle 412, left 350, right 413;
    // the default two-panel layout there narrows the side column to 356
    // and gives the middle 800 - 29 - 356 = 415.
    ScreenCheckInput in = screenOf(800, 600, 16, 2, 282, 230);
    // The pitch of one radical cell for a glyph size, set only in the tests with two panels, where
    // the rule must work out what the default layout would give.
    in.radicalCellPitch = [](int size) { return size == 16 ? 20 : size == 24 ? 30 : 56; };
    SettingsValues v = savedFitting();
    // Equal to the current width, so the screen counts as unchanged and the decision rests on the
    // panel widths alone.
    v.SavedScreenWidth = 800;
    v.WindowLeft = 0;
    v.WindowWidth = 800;
    v.WindowHeight = 600;
    v.PanelsN = 2;
    v.LayoutMode = 4;
    // Passes the middle's 412, and 800 - 415 - 28 = 357 passes the left's 350, so only the right
    // width varied below can fail.
    v.MidPanelWidth = 415;
    // Equal to the default size, so the exemption for larger glyphs does not apply and the right
    // panel is really checked.
    v.RadicalButtonSize = 16;
    const struct {
        const char* name;
        int right;
        ScreenDecision decision;
    } cases[] = {
        {"the default layout's side column", 356, ScreenDecision::Keep},
        {"narrower than the default layout makes it", 330, ScreenDecision::RestoreDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 356 is below the plain minimum of 413 but passes, as the default layout itself makes the
        // column that narrow. 330 is below even that. Without this allowance a fresh default
        // layout would be rejected at the next start.
        v.RightPanelWidth = c.right;
        EXPECT_EQ(DecideScreenChange(v, in).decision, c.decision);
    }
}

// 700 wide, glyph size 16: the middle (412) and the side column (350) do not
// fit side by side, so two panels show one column at a time (mode 6 the
// side column, mode 5 the middle); the widths that layout saves pass at
// the next start.
TEST(SettingsScreenRule, TwoPanelsShownOneAtATimePassWhatTheLayoutGives) {
    ScreenCheckInput in = screenOf(700, 600, 16, 2, 282, 230);
    in.radicalCellPitch = [](int size) { return size == 16 ? 20 : size == 24 ? 30 : 56; };
    SettingsValues v = savedFitting();
    v.SavedScreenWidth = 700;
    v.WindowHeight = 600;
    v.PanelsN = 2;
    v.RadicalButtonSize = 16;
    // 700 - 29 - 350 = 321, well below the middle's 412. It must still pass, because the two
    // columns are never on screen together.
    v.MidPanelWidth = 700 - 29 - 350;
    v.RightPanelWidth = 350;
    const struct {
        int mode;
        // The window is the visible column plus 22: 372 for the side column and 434 for the
        // middle.
        int window;
    } cases[] = {{6, 350 + 22}, {5, 412 + 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        v.LayoutMode = c.mode;
        v.WindowLeft = 100;
        v.WindowWidth = c.window;
        EXPECT_EQ(DecideScreenChange(v, in).decision, ScreenDecision::Keep);
    }
}

// Centring gives (1920 - 1000) / 2 = 460 across and (1040 - 700) / 2 = 170 down. For a window
// larger than the area it would go negative, (1920 - 2000) / 2 = -40, which would hide the left or
// top edge, so 0 is wanted there instead. The two axes are handled separately: in the fifth row
// the left goes to 0 while the top is centred.
TEST(SettingsScreenRule, WindowIsKeptInsideTheWorkArea) {
    const struct {
        int left, top, width, height, monitors;
        int wantLeft, wantTop;
    } cases[] = {
        {10, 0, 1000, 700, 1, 10, 0},         // inside
        {-500, 0, 1000, 700, 1, 460, 0},      // far left: centred
        {-15, -5, 1000, 700, 1, -15, -5},     // within the tolerance
        {1500, 0, 1000, 700, 1, 460, 0},      // far right: centred
        {-500, 900, 2000, 700, 1, 0, 170},    // wider than the area: to its left edge; low: centred
        {-500, 0, 1000, 700, 2, -500, 0},     // several monitors: left alone
        {0, 600, 1000, 1200, 1, 0, 0},        // taller than the area: its top edge wins
    };
    for (const auto& c : cases) {
        SettingsValues v;
        v.WindowLeft = c.left;
        v.WindowTop = c.top;
        v.WindowWidth = c.width;
        v.WindowHeight = c.height;
        ScreenCheckInput in = screen1920();
        in.monitorCount = c.monitors;
        ClampWindowToWorkArea(v, in);
        EXPECT_EQ(v.WindowLeft, c.wantLeft) << c.left << "," << c.top;
        EXPECT_EQ(v.WindowTop, c.wantTop) << c.left << "," << c.top;
    }
}

// Positions and sizes at the ends of int: the rule's sums cannot overflow,
// the window ends up on the screen, and every decision is one of the five.
TEST(SettingsScreenRule, ExtremeValuesStayDefined) {
    // Pairing the values with each other also puts opposite signs together, where a difference
    // such as INT_MIN - INT_MAX does not fit in an int.
    const int extremes[] = {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 0};
    for (const int a : extremes) {
        for (const int b : extremes) {
            SCOPED_TRACE(std::to_string(a) + " / " + std::to_string(b));
            SettingsValues v = savedFitting();
            v.WindowLeft = a;
            v.WindowTop = b;
            ScreenCheckInput in = screen1920();
            ClampWindowToWorkArea(v, in);
            // The bounds are loose on purpose: 20 to the left and 10 above are the tolerated
            // overhang, and a position inside the area may stay where it is.
            EXPECT_GE(v.WindowLeft, -20);
            EXPECT_LE(v.WindowLeft, 1920);
            EXPECT_GE(v.WindowTop, -10);
            EXPECT_LE(v.WindowTop, 1040);

            // Two values are spread over six fields so that each sum and comparison meets a mix of
            // both ends: window width less the panels, saved against current width, saved against
            // custom scale.
            SettingsValues w = savedFitting();
            w.MidPanelWidth = a;
            w.RightPanelWidth = b;
            w.WindowWidth = a;
            w.SavedScreenWidth = b;
            w.SavedWorkScalePercent = a;
            w.CustomScalePercent = b;
            const ScreenCheck check = DecideScreenChange(w, in);
            // Relies on RestoreDefaults being the last enumerator. A decision added after it needs
            // this line changed too.
            EXPECT_LE(int(check.decision), int(ScreenDecision::RestoreDefaults));
        }
    }
}

TEST(SettingsScreenRule, QuestionTexts) {
    const ScreenQuestionTexts en = ScreenChangeQuestionTexts(LangEnglish, false);
    EXPECT_EQ(en.label, QStringLiteral("The screen parameters have changed.\nYour saved settings can cause a failure."));
    EXPECT_EQ(en.defaultsButton, QStringLiteral("Switch to the default settings"));
    EXPECT_EQ(en.keepButton, QStringLiteral("Use the settings from the last session"));
    EXPECT_EQ(ScreenChangeQuestionTexts(LangItalian, false).keepButton,
              QStringLiteral("Usa le impostazioni dell'ultima sessione"));
    // With the second argument true the texts are Russian even though the interface language
    // passed is English.
    EXPECT_EQ(ScreenChangeQuestionTexts(LangEnglish, true).defaultsButton,
              QStringLiteral("Принять настройки по умолчанию"));
}

// Runs the whole path: settings are written to a real file with save(), read back with load(), and
// the result shows both the decision and what it did to the values. Each test gets its own fixture
// object, and so its own folder and file.
class SettingsScreenLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ctx.defaultPanelsN = 3;
        ctx.defaultRadicalButtonSize = 24;
        ctx.rightPanelMinimumWidth = 558;
        ctx.fontScale = {4, 1.0, 1.0};
        // Has to follow the line above, since the default fonts are computed from the scale.
        ctx.defaults = InitializeFonts(ctx.fontScale);
        path = SettingsFilePath(dir.path(), false);
    }
    // Saves `v` as if the last session ran on a screen `savedWidth` wide.
    void save(SettingsValues v, int savedWidth) {
        // Only the screen width varies between tests. The settings are taken by value, so the
        // caller's copy is untouched.
        ASSERT_TRUE(SaveSettingsFile(path, v, ctx, {savedWidth, 1040, 1.0, 1, 16384}));
    }
    // Wraps the hook to count how often the question is put. The wrapper is itself always a
    // callable hook, so passing an empty one here means "answers no", not "no hook"; a test of the
    // latter must call LoadSettings directly.
    SettingsLoadResult load(const ScreenCheckInput& in, ScreenQuestionHook hook, int* asked = nullptr) {
        return LoadSettings({path, ctx, in, [hook, asked] {
                                 if (asked) ++*asked;
                                 return hook ? hook() : false;
                             }});
    }
    // Starts from the defaults and moves away from them wherever a reset should show: 2 panels
    // against 3, glyph size 48 against 24, mark size 9 against 4, font size 40 against 18. With
    // equal values the tests could not tell a reset from a kept setting.
    SettingsValues saved() {
        SettingsValues v = DefaultSettings(ctx);
        const SettingsValues f = savedFitting();
        v.WindowLeft = f.WindowLeft;
        v.WindowWidth = f.WindowWidth;
        v.WindowHeight = f.WindowHeight;
        v.PanelsN = 2;
        v.LayoutMode = 3;
        v.MidPanelWidth = f.MidPanelWidth;
        v.RightPanelWidth = f.RightPanelWidth;
        v.LeftPanelTab = 0;
        // Being above the default of 24, this size also exempts the 600 wide right panel from its
        // minimum of 993, so an unchanged screen leads to Keep.
        v.RadicalButtonSize = 48;
        v.UtilityMarkSize = 9;
        // Filled with ones so that the reset of position 23 to '0' is visible.
        v.QuilloSettingsString = QStringLiteral("1111111111111111111111111");
        v.JoyoWord = QStringLiteral("kept");
        v.FontsAndColors.Fonts[dfNickFont].Font.Family = QStringLiteral("DejaVu Serif");
        v.FontsAndColors.Fonts[dfNickFont].Font.Size = 40;
        return v;
    }
    QTemporaryDir dir;
    QString path;
    SettingsContext ctx;
};

TEST_F(SettingsScreenLoadTest, ChangedScreenAsksAndSwitchesToDefaults) {
    // 1500 x 1.2 = 1800 is below the current 1920, so the saved screen counts as different.
    save(saved(), 1500);
    int asked = 0;
    // The hook's true means "switch to the defaults", false means "keep the saved settings".
    const SettingsLoadResult r = load(screen1920(), [] { return true; }, &asked);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(r.screenDecision, ScreenDecision::Ask);
    EXPECT_TRUE(r.screenDefaultsRestored);
    EXPECT_TRUE(r.log.contains(QStringLiteral("Screen size is different; default settings restored.")));
    const SettingsValues& v = r.values;
    EXPECT_TRUE(v.AutoWindowGeometry);
    EXPECT_EQ(v.RadicalButtonSize, 24);
    EXPECT_EQ(v.PanelsN, 3);
    EXPECT_EQ(v.LayoutMode, 3);
    EXPECT_EQ(v.UtilityMarkSize, 4);
    EXPECT_EQ(v.QuilloSettingsString[23], QLatin1Char('0')) << "glyph size 24 is not the small one";
    // Other settings and the chosen families stay; sizes follow the defaults.
    EXPECT_EQ(v.JoyoWord, QStringLiteral("kept"));
    EXPECT_EQ(v.FontsAndColors.Fonts[dfNickFont].Font.Family, QStringLiteral("DejaVu Serif"));
    // The saved size was 40, so 18 proves that the size was replaced although the family on the
    // line above survived.
    EXPECT_EQ(v.FontsAndColors.Fonts[dfNickFont].Font.Size, 14 + 4);
}

TEST_F(SettingsScreenLoadTest, ChangedScreenAsksAndKeepsTheSettings) {
    save(saved(), 1500);
    // Having no hook must act like the answer "keep": settings are never discarded without someone
    // agreeing to it. Both rounds read the same saved file.
    for (const bool withHook : {true, false}) {
        int asked = 0;
        const SettingsLoadResult r =
            withHook ? load(screen1920(), [] { return false; }, &asked) : LoadSettings({path, ctx, screen1920(), {}});
        EXPECT_EQ(asked, withHook ? 1 : 0);
        EXPECT_FALSE(r.screenDefaultsRestored);
        EXPECT_FALSE(r.values.AutoWindowGeometry);
        EXPECT_EQ(r.values.RadicalButtonSize, 48);
        EXPECT_EQ(r.values.UtilityMarkSize, 9);
        EXPECT_EQ(r.values.FontsAndColors.Fonts[dfNickFont].Font.Size, 40);
    }
}

TEST_F(SettingsScreenLoadTest, UnchangedScreenDoesNotAsk) {
    save(saved(), 1920);
    int asked = 0;
    // The hook would answer yes, so a question put by mistake shows up twice: in the count and in
    // a glyph size of 24.
    const SettingsLoadResult r = load(screen1920(), [] { return true; }, &asked);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(r.screenDecision, ScreenDecision::Keep);
    EXPECT_EQ(r.values.RadicalButtonSize, 48);
}

TEST_F(SettingsScreenLoadTest, CustomisedScaleQuietlyTakesTheDisplayDefaults) {
    SettingsValues v = saved();
    v.ScalingCustomizedAtEnd = true;
    save(v, 1920);
    int asked = 0;
    const SettingsLoadResult r = load(screen1920(), [] { return true; }, &asked);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(r.screenDecision, ScreenDecision::QuietDefaults);
    // The load has to clear the flag. If it stayed set and was saved again, the next start would
    // take the defaults once more.
    EXPECT_FALSE(r.values.ScalingCustomizedAtEnd);
    EXPECT_EQ(r.values.RadicalButtonSize, 24);
    // This is the difference from the answered question, which also puts the mark size back to 4.
    EXPECT_EQ(r.values.UtilityMarkSize, 9) << "only the display is reset";
    EXPECT_FALSE(r.screenDefaultsRestored);
}

// Nothing is saved first, so the load finds no file and starts from default values. At 640 wide
// even these must be fitted to the screen, which gives mode 6, the side column alone.
TEST_F(SettingsScreenLoadTest, NarrowWorkAreaUsesTheSinglePanelLayout) {
    ScreenCheckInput in = screen1920();
    in.workAreaWidth = 640;
    EXPECT_EQ(LoadSettings({path, ctx, in, {}}).values.LayoutMode, 6);
}

TEST_F(SettingsScreenLoadTest, AlwaysRunWithMySettingsMarker) {
    EXPECT_FALSE(AlwaysRunWithMySettings(dir.path()));
    // The file stays empty: its presence is what counts. Checking the same folder before and after
    // shows that nothing else turns the answer.
    QFile marker(dir.filePath(QStringLiteral("AlwaysRunWithMySettings.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_TRUE(AlwaysRunWithMySettings(dir.path()));
}

}  // namespace
