// Macro gestures: which scribbles count as which radical, what the layer
// shows instead of the scribble, and how the drawn macro stays inside the
// field.

#include "RecogniserTestSupport.h"

#include "recogniser/strokes/MacroGestures.h"
#include "recogniser/PadServices.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace recogniser;
using rectest::ElementFromPoints;

namespace {

class MacroGestures : public ::testing::Test {
protected:
    std::vector<std::array<int, 4>> lines;
    std::vector<int> renewed;

    void SetUp() override
    {
        rectest::FreshPad(235);
        MacroRecognitionOn = true;
        PadServices().ThickLine = [this](int x, int y, int x2, int y2) { lines.push_back({x, y, x2, y2}); };
        PadServices().RenewLayer = [this](int n) { renewed.push_back(n); };
    }
    void TearDown() override
    {
        PadServices() = PadServiceHooks{};
        MacroRecognitionOn = true;
    }
    // Element 1 through the points, started at the first; recognised or not.
    static bool recognise(const std::vector<PadPoint>& points)
    {
        ElementFromPoints(1, points);
        PadElements[1].PenDownPoint = points.front();
        PadElements[1].Kind = KindUnrecognised;
        return RecognizeMacroGesture(1);
    }
};

struct GestureCase {
    const char* what;
    std::vector<PadPoint> points;
    int code;   // 0: not a macro
};

TEST_F(MacroGestures, ScribblesAndTheRadicalsTheyStandFor)
{
    const GestureCase cases[] = {
        // Back and forth, wider than a fifth of the field, back near the start:
        // started left of the centre it is code 55, right of it code 2140.
        {"RL from the left", {{40, 100}, {160, 100}, {50, 104}}, 55},
        {"LR from the right", {{160, 100}, {40, 100}, {150, 104}}, 2140},
        {"RL too narrow", {{100, 100}, {140, 100}, {105, 103}}, 0},
        {"RL not coming back", {{40, 100}, {160, 100}, {120, 104}}, 0},
        // Down and up: taller than a seventh of the field.
        {"DU tall, centre below the start", {{100, 50}, {100, 90}, {102, 53}}, 2085},
        {"UD tall, centre above the start", {{100, 90}, {100, 50}, {102, 88}}, 2064},
        {"DU shorter than a seventh", {{100, 50}, {100, 80}, {102, 53}}, 0},
        // Three strokes back and forth whose second and fourth vertices lie far
        // apart match no row.
        {"RLR, far second and fourth", {{40, 100}, {160, 100}, {45, 104}, {60, 108}}, 0},
        {"RLR, close", {{40, 100}, {160, 100}, {45, 104}, {150, 108}}, 48},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool macro = recognise(c.points);
        EXPECT_EQ(macro, c.code != 0);
        if (c.code != 0) {
            EXPECT_EQ(PadElements[1].Kind, KindMacro);
            EXPECT_EQ(PadElements[1].MacroCode().X, c.code);
        } else {
            EXPECT_EQ(PadElements[1].Kind, KindUnrecognised);
        }
    }
}

TEST_F(MacroGestures, TheLayerShowsTheRadicalInsteadOfTheScribble)
{
    PadElementCount = 1;
    ASSERT_TRUE(recognise({{40, 100}, {160, 100}, {50, 104}}));
    // The newest stroke's layer (counted from 0) was emptied first.
    ASSERT_EQ(renewed.size(), 1u);
    EXPECT_EQ(renewed[0], 0);
    // The wide box: from x 40 at y 100, 120 wide; a third is 40, its half 20.
    const std::vector<std::array<int, 4>> expected = {
        {40, 100, 160, 100}, {100, 80, 100, 100}, {40, 100, 40, 120}, {160, 100, 160, 120}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(PadElements[1].Topmost.Y, 80);
    EXPECT_EQ(PadElements[1].Bottommost.Y, 120);
}

TEST_F(MacroGestures, OnlyTheScribblesOwnLayerIsEmptied)
{
    // A stroke classified again after a join is not the newest: the newest
    // stroke's layer keeps its pixels.
    PadElementCount = 3;
    ASSERT_TRUE(recognise({{40, 100}, {160, 100}, {50, 104}}));
    EXPECT_EQ(renewed, std::vector<int>{0});
}

TEST_F(MacroGestures, TheGrassMacroStoresItsAnchors)
{
    PadElementCount = 1;
    ASSERT_TRUE(recognise({{160, 100}, {40, 100}, {150, 104}}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (std::array<int, 4>{80, 86, 80, 114}));
    EXPECT_EQ(lines[2], (std::array<int, 4>{120, 86, 120, 114}));
    EXPECT_EQ(PadElements[1].Vertices[497], (PadPoint{80, 114}));
    EXPECT_EQ(PadElements[1].Vertices[498], (PadPoint{120, 114}));
}

TEST_F(MacroGestures, AMacroNearTheEdgeIsShiftedInsideTheField)
{
    PadElementCount = 1;
    // 49 wide at the right and bottom edges of a 236 x 236 field: the box
    // moves left to 236 - 49 - 4 and up to 236 - 8 - 4.
    ASSERT_TRUE(recognise({{185, 230}, {234, 230}, {190, 233}}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (std::array<int, 4>{183, 224, 232, 224}));
    for (const auto& l : lines)
        for (int v : l) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 236);
        }
}

TEST_F(MacroGestures, NothingIsRecognisedWhileTheSettingIsOff)
{
    MacroRecognitionOn = false;
    EXPECT_FALSE(recognise({{40, 100}, {160, 100}, {50, 104}}));
    EXPECT_EQ(PadElements[1].Kind, KindUnrecognised);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(renewed.empty());
}

TEST_F(MacroGestures, EveryTypeDrawsItsRadicalInsideItsBox)
{
    // A scribble in the middle of the field, expanded as each type: some
    // strokes are drawn, and the types drawn over the scribble's own box
    // stay inside it.
    const std::vector<PadPoint> scribble = {{60, 50}, {170, 60}, {80, 120}, {160, 180}};
    for (int type : {3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39, 40, 41,
                     42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 70}) {
        SCOPED_TRACE(type);
        ElementFromPoints(1, scribble);
        PadElementCount = 1;
        const TPadElement before = PadElements[1];
        lines.clear();
        ExpandMacroGesture(type, 1);
        EXPECT_EQ(PadElements[1].Kind, KindMacro);
        EXPECT_EQ(PadElements[1].MacroCode().X, MacroGestureCode(type));
        ASSERT_GE(lines.size(), 3u);
        for (const auto& l : lines) {
            for (int v : l) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 236);
            }
            if (type >= 34) {
                for (int x : {l[0], l[2]}) {
                    EXPECT_GE(x, before.Leftmost.X);
                    EXPECT_LE(x, before.Rightmost.X);
                }
                for (int y : {l[1], l[3]}) {
                    EXPECT_GE(y, before.Topmost.Y);
                    EXPECT_LE(y, before.Bottommost.Y);
                }
            }
        }
    }
}

TEST_F(MacroGestures, EveryProducedTypeHasACodeAndTheGapsHaveNone)
{
    for (int type : {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39,
                     40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 70})
        EXPECT_GT(MacroGestureCode(type), 0) << type;
    for (int type : {8, 9, 10, 15, 20, 33, 64, 69})
        EXPECT_EQ(MacroGestureCode(type), 0) << type;
}

}  // namespace
