// A kana read from the radicals of a drawing: plain shapes, voicing and
// semi-voicing signs with their size and place checks, the stroke-shape
// recoding of 306, and the kana word a drill expecting kana gets.

#include "RecogniserTestSupport.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/candidates/KanaRecognition.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

struct Box {
    int code, l, t, r, b;
};

class KanaRecognition : public ::testing::Test {
protected:
    std::vector<std::string> cell, word;
    void SetUp() override
    {
        FreshPad(200);
        PadServices().DrawKanaCharacter = [this](const std::string& s) { cell.push_back(s); };
        PadServices().DrawKanaWord = [this](const std::string& s) { word.push_back(s); };
    }
    void TearDown() override
    {
        PadServices() = PadServiceHooks{};
        ResetRecogniserState();
    }
    // One radical per box, each made of one stroke of its own.
    void put(const std::vector<Box>& boxes)
    {
        ClearRecognizedRadicals();
        int slot = 0;
        for (const Box& x : boxes) {
            ++slot;
            ElementFromPoints(slot, {{x.l, x.t}, {x.r, x.b}}, 2);
            TRecognizedRadical& r = RecognizedRadicals[size_t(slot)];
            r = TRecognizedRadical{};
            r.Code = x.code;
            r.Members[1] = slot;
            r.Leftmost = {x.l, (x.t + x.b) / 2};
            r.Rightmost = {x.r, (x.t + x.b) / 2};
            r.Topmost = {(x.l + x.r) / 2, x.t};
            r.Bottommost = {(x.l + x.r) / 2, x.b};
            RadicalsInReadingOrder[size_t(slot)] = slot;
        }
        PadElementCount = slot;
        PadElementBackup = PadElements;
        CurrentRadical = slot;
    }
};

struct KanaCase {
    const char* name;
    std::vector<Box> radicals;
    std::string kana;
};

// The base 6026 (hiragana ha) fills 40..160; signs sit at its upper right.
const KanaCase kCases[] = {
    {"a lone hiragana", {{6026, 40, 40, 160, 160}}, "ha"},
    {"a lone katakana shape read from a radical code", {{37, 40, 40, 160, 160}}, "^ha"},
    {"two short strokes voice it", {{6026, 40, 40, 160, 160}, {199, 165, 35, 172, 50}, {199, 178, 35, 185, 50}}, "ba"},
    {"a small circle makes it semi-voiced", {{6026, 40, 40, 160, 160}, {7000, 165, 30, 185, 50}}, "pa"},
    {"a sign taller than two thirds of the base is refused",
     {{6026, 40, 40, 160, 160}, {199, 165, 40, 172, 130}, {199, 178, 40, 185, 130}}, ""},
    {"a sign starting left of the base is refused", {{6026, 40, 40, 160, 160}, {7000, 20, 30, 40, 50}}, ""},
    {"voicing strokes far apart are refused",
     {{6026, 40, 40, 160, 160}, {199, 165, 20, 172, 30}, {199, 178, 120, 185, 130}}, ""},
    {"a code that is no kana reads as nothing", {{121 + 1, 40, 40, 160, 160}}, ""},
    {"the kana of a radical code with a condition: 2085 needs three members", {{2085, 40, 40, 160, 160}}, ""},
};

TEST_F(KanaRecognition, SyllablesFromRadicals)
{
    for (const KanaCase& c : kCases) {
        cell.clear();
        put(c.radicals);
        RecognizeKanaFromRadicals();
        EXPECT_EQ(RecognizedKanaText, c.kana) << c.name;
        EXPECT_EQ(cell, c.kana.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.kana}) << c.name;
        EXPECT_EQ(ShownKanaSyllable, c.kana) << c.name;
    }
}

TEST_F(KanaRecognition, SignsAreRecodedAndListedAfterTheBase)
{
    put({{6026, 40, 40, 160, 160}, {199, 165, 35, 172, 50}, {199, 178, 35, 185, 50}});
    RecognizeKanaFromRadicals();
    ASSERT_EQ(RecognizedKanaText, "ba");
    EXPECT_EQ(RadicalsInReadingOrder[1], 1);
    const int sign = RadicalsInReadingOrder[2];
    ASSERT_GT(sign, 0);
    EXPECT_EQ(RecognizedRadicals[size_t(sign)].Code, 7051);
    EXPECT_EQ(RadicalsInReadingOrder[3], 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 6026);

    // The circle drawn first is put after the base in the reading order.
    put({{6026, 40, 40, 160, 160}, {7000, 165, 30, 185, 50}});
    RadicalsInReadingOrder[1] = 2;
    RadicalsInReadingOrder[2] = 1;
    RecognizeKanaFromRadicals();
    ASSERT_EQ(RecognizedKanaText, "pa");
    EXPECT_EQ(RadicalsInReadingOrder[1], 1);
    EXPECT_EQ(RadicalsInReadingOrder[2], 2);
}

TEST_F(KanaRecognition, OneStrokeHeReadsByWhereItsPeakIs)
{
    // Peak in the left two fifths: katakana "he"; the code stays 306.
    put({{306, 40, 60, 160, 140}});
    RecognizedRadicals[1].Topmost = {70, 60};
    RecognizeKanaFromRadicals();
    EXPECT_EQ(RecognizedKanaText, "^he");
    EXPECT_EQ(RecognizedRadicals[1].Code, 306);
    // Peak in the middle: nothing.
    put({{306, 40, 60, 160, 140}});
    RecognizedRadicals[1].Topmost = {100, 60};
    RecognizeKanaFromRadicals();
    EXPECT_EQ(RecognizedKanaText, "");
}

TEST_F(KanaRecognition, ADrillExpectingKanaGetsItAsAWord)
{
    put({{6026, 40, 40, 160, 160}});
    DrillWantsKana = true;
    RecognizeKanaFromRadicals();
    EXPECT_EQ(word, std::vector<std::string>{"ha"});
    DrillWantsKana = false;
}

// Code 61 reads "ni" when its first member carries the mark assembly set 6
// gives a dot beside a vertical, else katakana "ro".
TEST_F(KanaRecognition, Code61ReadsNiOnlyWithTheMemberMark)
{
    struct Row {
        int mark;
        const char* kana;
    } rows[] = {{6022, "ni"}, {0, "^ro"}, {6016, "^ro"}};
    for (const Row& r : rows) {
        put({{61, 40, 40, 160, 160}});
        PadElements[1].Tags(8) = r.mark;
        PadElementBackup = PadElements;
        RecognizeKanaFromRadicals();
        EXPECT_EQ(RecognizedKanaText, r.kana) << r.mark;
    }
}

}  // namespace
