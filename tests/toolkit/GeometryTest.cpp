// Lengths by the working scale, the glyph-column width rules, caret
// insertion and scroll areas.

#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/ControlGeometryWidgets.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Saves and restores the program-wide values the rules read.
class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWorkScale = WorkScale;
        savedScreenScale = ScreenScale;
        savedSize = RadicalButtonSize;
        savedBoF = BoF;
        savedBase = RadicalTableBaseWidth;
        savedText = CurrentTextSize;
    }
    void TearDown() override
    {
        WorkScale = savedWorkScale;
        ScreenScale = savedScreenScale;
        RadicalButtonSize = savedSize;
        BoF = savedBoF;
        RadicalTableBaseWidth = savedBase;
        CurrentTextSize = savedText;
    }
    double savedWorkScale = 1, savedScreenScale = 1, savedText = 0;
    int savedSize = 16, savedBase = 0;
    std::array<int, BoFCount> savedBoF{};
};

TEST_F(GeometryTest, ScaleIntRoundsHalvesToEven)
{
    struct Case {
        double scale;
        int n;
        int expected;
    };
    const Case cases[] = {
        {1.5, 1, 2},   // 1.5 -> 2
        {1.5, 3, 4},   // 4.5 -> 4
        {1.5, 5, 8},   // 7.5 -> 8
        {1.25, 2, 2},  // 2.5 -> 2
        {1.25, 6, 8},  // 7.5 -> 8
        {1.25, 3, 4},  // 3.75 -> 4
        {1.0, -3, -3},
        {1.5, -1, -2}, // -1.5 -> -2
        {2.5, 1, 2},   // 2.5 -> 2
    };
    for (const Case& c : cases) {
        WorkScale = c.scale;
        EXPECT_EQ(ScaleInt(c.n), c.expected) << c.n << " x " << c.scale;
    }
    WorkScale = 1.5;
    EXPECT_EQ(ScaleFloat(2.5), 4);         // 3.75
    EXPECT_EQ(ScaleFloat(1.0 / 3), 0);     // 0.5 -> 0
    EXPECT_EQ(ScaleFloat(3e9), 4500000000LL);  // beyond 32 bits
}

TEST_F(GeometryTest, UnscaleCeilTakesTheSmallestIntegerNotBelow)
{
    WorkScale = 1.25;
    EXPECT_EQ(UnscaleCeil(10), 8);
    EXPECT_EQ(UnscaleCeil(10.1), 9);
    EXPECT_EQ(UnscaleCeil(0), 0);
    WorkScale = 1.5;
    EXPECT_EQ(UnscaleCeil(3), 2);
    EXPECT_EQ(UnscaleCeil(-3.5), -2);
}

TEST_F(GeometryTest, RightPanelMinimumWidthByGlyphSizeAndScale)
{
    struct Case {
        double scale;
        int size;
        int expected;
    };
    const Case cases[] = {
        {1.0, 16, 413},  {1.5, 16, 400},  // 314 raised to 400
        {1.0, 24, 558},  {1.5, 24, 410},  // Round(295.3) + 115
        {1.25, 24, 469}, {2.5, 16, 400},
        {1.0, 48, 993},  {2.0, 48, 554},  // no floor for size 48
        {2.5, 48, 466},  {1.0, 32, 0},
        {0.8, 16, 487},  // below 1 the floor does not apply: Round(372.5) = 372
    };
    for (const Case& c : cases) {
        WorkScale = c.scale;
        RadicalButtonSize = c.size;
        EXPECT_EQ(RightPanelMinimumWidth(), c.expected) << c.size << " at " << c.scale;
    }
}

TEST_F(GeometryTest, GlyphCellWidthFollowsSizeScaleAndResultsGridSource)
{
    struct Case {
        int size;
        double scale;
        int gridSource;
        int cellWidth;
        bool large;
        int baseWidth;
    };
    const Case cases[] = {
        {48, 2.5, GlyphSourceFont, 36, false, 330},
        {48, 2.5, GlyphSourceSheets, 66, false, 600},
        {48, 2.0, GlyphSourceFont, 66, false, 600},  // "above 2" only
        {48, 1.5, GlyphSourceFont, 66, true, 600},
        {24, 1.0, GlyphSourceSheets, 36, false, 330},
        {16, 3.0, GlyphSourceFont, 36, false, 330},
    };
    for (const Case& c : cases) {
        RadicalButtonSize = c.size;
        WorkScale = c.scale;
        BoF.fill(GlyphSourceSheets);
        BoF[BoFResultsGrid] = c.gridSource;
        EXPECT_EQ(RadicalCellWidth(), c.cellWidth) << c.size << " at " << c.scale;
        EXPECT_EQ(UseLargeGlyphCells(), c.large) << c.size << " at " << c.scale;
        SetRadicalTableBaseWidth();
        EXPECT_EQ(RadicalTableBaseWidth, c.baseWidth);
    }
}

TEST_F(GeometryTest, CurrentTextSizeFollowsTheContextsGlyphSource)
{
    BoF.fill(GlyphSourceFont);
    BoF[3] = GlyphSourceSheets;
    SetCurrentTextSize(4, 24, 17.5);
    EXPECT_EQ(CurrentTextSize, 24);
    SetCurrentTextSize(3, 24, 17.5);
    EXPECT_EQ(CurrentTextSize, 17.5);
    // Contexts outside the ten choices take the font size.
    SetCurrentTextSize(0, 24, 17.5);
    EXPECT_EQ(CurrentTextSize, 17.5);
    SetCurrentTextSize(11, 24, 19);
    EXPECT_EQ(CurrentTextSize, 19);
}

TEST_F(GeometryTest, GlyphSourcesFromTheSettingsString)
{
    SetBoFFromString("0050000005");
    EXPECT_EQ(BoF[BoFResultsGrid], GlyphSourceSheets);
    EXPECT_EQ(BoF[9], GlyphSourceSheets);
    EXPECT_EQ(BoFToString(), "0050000005");
    // A short or damaged string reads the rest as the font.
    SetBoFFromString("5x5");
    EXPECT_EQ(BoFToString(), "5050000000");
    SetBoFFromString("");
    EXPECT_EQ(BoFToString(), "0000000000");
}

TEST_F(GeometryTest, EdgesWithOwnAndWorkingScale)
{
    WorkScale = 2;
    const ControlBox c{10, 20, 100, 40, 0.5, 0.25};
    EXPECT_EQ(ControlBottom(c), 60);
    EXPECT_EQ(ControlRight(c), 110);
    EXPECT_EQ(ScaledControlBottom(c), 30);
    EXPECT_EQ(ScaledControlRight(c), 60);
    EXPECT_EQ(ControlBottomUnscaled(c), 40);
    EXPECT_EQ(ControlRightUnscaled(c), 60);
}

TEST(InsertTextAtCaret, CasesOfFocusCaretAndSelection)
{
    struct Case {
        const char* name;
        EditBoxState before;
        QString inserted;
        QString text;
        int caret;
    };
    const Case cases[] = {
        {"unfocused replaces all", {"kami", 2, 0, 0, false}, "yama", "yama", 4},
        {"empty takes the text", {"", 0, 0, 0, true}, "yama", "yama", 4},
        {"at the caret", {"kami", 2, 0, 0, true}, "XY", "kaXYmi", 4},
        {"at the end", {"kami", 4, 0, 0, true}, "!", "kami!", 5},
        {"three selected", {"abcdefg", 5, 2, 3, true}, "Z", "abZfg", 3},
        {"selection made leftwards", {"abcdefg", 2, 5, -3, true}, "Z", "abZfg", 3},
        {"caret beyond the text", {"abc", 9, 0, 0, true}, "d", "abcd", 4},
    };
    for (const Case& c : cases) {
        EditBoxState e = c.before;
        InsertTextAtCaret(e, c.inserted);
        EXPECT_EQ(e.Text, c.text) << c.name;
        EXPECT_EQ(e.Caret, c.caret) << c.name;
    }
}

TEST(GeometryWidgets, LineEditScrollAreaAndInverseScale)
{
    QLineEdit edit;
    edit.setText("kami");
    edit.setCursorPosition(2);
    InsertTextAtCaret(&edit, "yama");  // not focused: the whole text goes
    EXPECT_EQ(edit.text(), "yama");

    QScrollArea area;
    area.resize(200, 100);
    auto* content = new QWidget;
    content->resize(180, 1000);
    area.setWidget(content);
    area.show();
    EXPECT_TRUE(ScrollBoxOverflows(&area));
    ScrollBoxTo(&area, 150);
    EXPECT_EQ(area.verticalScrollBar()->value(), 150);
    ScrollBoxTo(&area, 0);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    content->resize(180, 50);
    EXPECT_FALSE(ScrollBoxOverflows(&area));

    QWidget parent;
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 20, 100, 40);
    EXPECT_EQ(ControlBottom(child), 60);
    EXPECT_EQ(ScaledControlBottom(child), 60);
    SetInverseScale(child, 2);
    EXPECT_EQ(ScaledControlBottom(child), 40);
    EXPECT_EQ(ScaledControlRight(child), 60);
}

}  // namespace
