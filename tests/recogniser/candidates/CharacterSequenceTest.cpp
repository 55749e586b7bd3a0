// Several kana in one drawing read as a word, from radicals fed in: the
// writing direction and reading order, look-alike shapes taking the script
// of their neighbours, small kana by size and place, voicing signs attached
// to their kana, and the failures that leave the drawing to the ordinary
// recognition.

#include "RecogniserTestSupport.h"

#include "recogniser/candidates/CandidateSelection.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/candidates/CharacterSequence.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecognitionChain.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>

using namespace recogniser;
using namespace rectest;

namespace {

struct Box {
    int code, l, t, r, b;
};

class CharacterSequence : public ::testing::Test {
protected:
    std::vector<std::string> shown;
    void SetUp() override
    {
        FreshPad(200);
        PadServices().DrawKanaWord = [this](const std::string& s) { shown.push_back(s); };
    }
    void TearDown() override
    {
        PadServices() = PadServiceHooks{};
        ResetRecogniserState();
    }
    // One radical per box, each made of one stroke that the radical took in.
    void put(const std::vector<Box>& boxes, bool strokesTaken = true)
    {
        ClearRecognizedRadicals();
        int slot = 0;
        for (const Box& x : boxes) {
            ++slot;
            ElementFromPoints(slot, {{x.l, x.t}, {x.r, x.b}}, 2);
            if (strokesTaken)
                PadElements[size_t(slot)].Kind = KindAbsorbed;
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
    std::vector<int> readingOrder() const
    {
        std::vector<int> v;
        for (int i = 1; i <= 12 && RadicalsInReadingOrder[size_t(i)] > 0; ++i)
            v.push_back(RadicalsInReadingOrder[size_t(i)]);
        return v;
    }
};

struct WordCase {
    const char* name;
    std::vector<Box> radicals;
    std::string word;
    int scripts;
    std::vector<int> order;   // the radical slots in reading order
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

// Kana of 50 x 50 with gaps of 15: 6006 ka, 6007 ki, 6010 ko, 6011 sa,
// 6019 te, 6041 ra (hiragana), 6029 he (alike in both scripts), 7011 ^sa,
// 7042 ^ri (katakana); 6018 tu and 6040 yo can be small.
const WordCase kWords[] = {
    {"three hiragana left to right are a word in a row",
     {{6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}, {6041, 150, 80, 200, 130}}, "kasara", 1, {1, 2, 3}},
    {"the same top to bottom are a word in a column",
     {{6006, 80, 20, 130, 70}, {6011, 80, 85, 130, 135}, {6041, 80, 150, 130, 200}}, "kasara", 1, {1, 2, 3}},
    {"the order of drawing does not decide the order of reading",
     {{6041, 150, 80, 200, 130}, {6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}}, "kasara", 1, {2, 3, 1}},
    {"two columns are read right to left",
     {{6006, 130, 20, 180, 70}, {6011, 130, 85, 180, 135}, {6041, 20, 20, 70, 70}, {6010, 20, 85, 70, 135}},
     "kasarako", 1, {1, 2, 3, 4}},
    {"among hiragana the shape he is hiragana",
     {{6006, 20, 80, 70, 130}, {6029, 85, 80, 135, 130}, {6011, 150, 80, 200, 130}}, "kahesa", 1, {1, 2, 3}},
    {"among katakana the shape he is katakana",
     {{7011, 20, 80, 70, 130}, {6029, 85, 80, 135, 130}, {7042, 150, 80, 200, 130}}, "^sa^he^ri", 2, {1, 2, 3}},
    {"among katakana the shape tu is the katakana fu",
     {{7011, 20, 80, 70, 130}, {6018, 85, 80, 135, 130}, {7042, 150, 80, 200, 130}}, "^sa^fu^ri", 2, {1, 2, 3}},
    {"hiragana and katakana together are mixed",
     {{6006, 20, 80, 70, 130}, {7011, 85, 80, 135, 130}}, "ka^sa", 3, {1, 2}},
    {"a small tu between ki and te, low in the row, is a small tsu",
     {{6007, 20, 80, 70, 130}, {6018, 80, 108, 102, 130}, {6019, 112, 80, 162, 130}}, "kiTUte", 1, {1, 2, 3}},
    {"a small yo low after ki is a small yo",
     {{6007, 20, 80, 70, 130}, {6040, 80, 105, 102, 130}}, "kiYO", 1, {1, 2}},
    {"a yo as large as the ki before it stays a full yo",
     {{6007, 20, 80, 70, 130}, {6040, 85, 80, 135, 130}}, "kiyo", 1, {1, 2}},
    {"two short strokes at the upper right voice their kana",
     {{6006, 20, 80, 70, 130}, {199, 72, 72, 76, 84}, {199, 78, 72, 82, 84}, {6011, 100, 80, 150, 130}}, "gasa", 1,
     {1, 2, 4}},
};

class CharacterSequenceWords : public CharacterSequence, public ::testing::WithParamInterface<WordCase> {};

TEST_P(CharacterSequenceWords, ReadsTheWord)
{
    const WordCase& c = GetParam();
    put(c.radicals);
    ASSERT_TRUE(ReadKanaWordFromRadicals());
    EXPECT_EQ(RecognizedKanaWord, c.word);
    EXPECT_EQ(KanaWordMarks, c.scripts);
    EXPECT_EQ(shown, std::vector<std::string>{c.word});
    EXPECT_EQ(readingOrder(), c.order);
    EXPECT_FALSE(SequenceMode);
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterSequenceWords, ::testing::ValuesIn(kWords),
                         [](const auto& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(CharacterSequence, ASignKeepsItsPlaceAfterItsKanaInTheReadingOrder)
{
    put({{6011, 100, 80, 150, 130}, {6026, 20, 80, 70, 130}, {1865, 72, 70, 82, 80}});
    ASSERT_TRUE(ReadKanaWordFromRadicals());
    EXPECT_EQ(RecognizedKanaWord, "pasa");
    EXPECT_EQ(readingOrder(), (std::vector<int>{2, 3, 1}));
    // Read as a semi-voicing circle, whatever it was drawn as.
    EXPECT_EQ(RecognizedRadicals[3].Code, 7000);
}

struct FailCase {
    const char* name;
    std::vector<Box> radicals;
    bool strokesTaken;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// Each is no word: nothing is shown, the reading order stays as it was and
// no radical is dropped.
const FailCase kFailures[] = {
    {"a stroke that no radical took", {{6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}}, false},
    {"a radical that cannot stand alone", {{6006, 20, 80, 70, 130}, {1, 85, 80, 135, 130}}, true},
    {"a single kana", {{6006, 20, 80, 70, 130}}, true},
};

class CharacterSequenceFailures : public CharacterSequence, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CharacterSequenceFailures, LeaveTheDrawingAlone)
{
    const FailCase& c = GetParam();
    put(c.radicals, c.strokesTaken);
    const std::vector<int> before = readingOrder();
    EXPECT_FALSE(ReadKanaWordFromRadicals());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(RecognizedKanaWord.empty());
    EXPECT_EQ(readingOrder(), before);
    EXPECT_FALSE(RadicalsDropped);
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterSequenceFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(CharacterSequence, AKanaThatReadsAsNothingFailsTheWordWithoutDroppingAnything)
{
    // 6000 may stand alone but is no syllable.
    put({{6006, 20, 80, 70, 130}, {6000, 85, 80, 135, 130}});
    EXPECT_FALSE(ReadKanaWordFromRadicals());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(RecognizedKanaWord.empty());
    EXPECT_EQ(KanaWordMarks, 0);
    EXPECT_FALSE(RadicalsDropped);
    EXPECT_TRUE(readingOrder().empty());
}

TEST_F(CharacterSequence, InAKanaDrillAFailedWordStillGivesItsReadingOrder)
{
    DrillWantsKana = true;
    put({{6011, 85, 80, 135, 130}, {6000, 20, 80, 70, 130}});
    EXPECT_FALSE(ReadKanaWordFromRadicals());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(readingOrder(), (std::vector<int>{2, 1}));
    DrillWantsKana = false;
}

TEST_F(CharacterSequence, InAKanaDrillALeftoverStrokeDoesNotStopTheWord)
{
    DrillWantsKana = true;
    put({{6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}}, false);
    EXPECT_TRUE(ReadKanaWordFromRadicals());
    EXPECT_EQ(RecognizedKanaWord, "kasa");
    DrillWantsKana = false;
}

TEST_F(CharacterSequence, TheGateOpensOnlyWhenNothingSingleWasFound)
{
    put({{6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}});
    EXPECT_TRUE(KanaWordGateOpen());
    BestCandidateKanji = 12;
    EXPECT_FALSE(KanaWordGateOpen());
    BestCandidateKanji = 0;
    ShownKanaSyllable = "ka";
    EXPECT_FALSE(KanaWordGateOpen());
    ShownKanaSyllable.clear();

    put({{6006, 20, 80, 70, 130}});
    EXPECT_FALSE(KanaWordGateOpen());
    DrillWantsKana = true;   // a kana drill tries even one radical
    EXPECT_TRUE(KanaWordGateOpen());
    DrillWantsKana = false;
}

TEST_F(CharacterSequence, NothingHappensUnlessKanaWordsAreWanted)
{
    put({{6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}});
    KanaWordWanted = false;
    RecognizeCharacterSequence();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(RecognizedRadicals[1].Code, 6006);
    EXPECT_EQ(readingOrder(), (std::vector<int>{1, 2}));
}

// Drawn through the whole chain, with no kana word asked for: the shape of
// katakana te (two bars, a stroke hanging from the lower one) makes the
// drawing a candidate word, so te and to beside it read as one; the same to
// beside a ni (no te shape) is left to the ordinary recognition. The hint
// is spent by the sequence step either way.
TEST_F(CharacterSequence, TheShapeOfTeIsTriedAsAWordWithoutKanaWordsWanted)
{
    const std::vector<std::vector<PadPoint>> te{{{30, 60}, {90, 60}}, {{15, 95}, {105, 95}}, {{60, 97}, {60, 180}}};
    const std::vector<std::vector<PadPoint>> ni{{{30, 70}, {90, 70}}, {{15, 150}, {105, 150}}};
    const std::vector<std::vector<PadPoint>> to{{{160, 50}, {160, 190}}, {{163, 105}, {200, 125}}};
    struct Row {
        const char* name;
        std::vector<std::vector<PadPoint>> strokes;
        std::string word;
    };
    auto join = [](std::vector<std::vector<PadPoint>> a, const std::vector<std::vector<PadPoint>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    for (const Row& row : {Row{"te to", join(te, to), "^te^to"}, Row{"ni to", join(ni, to), ""}}) {
        SCOPED_TRACE(row.name);
        ResetRecogniserState();
        FreshPad(200);
        shown.clear();
        KanaWordWanted = false;
        for (const std::vector<PadPoint>& corners : row.strokes) {
            SetPenPoints(PenPath(corners));
            ProcessFinishedStroke();
        }
        EXPECT_EQ(RecognizedKanaWord, row.word);
        EXPECT_EQ(shown, row.word.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.word});
        EXPECT_FALSE(SequenceHint);
        EXPECT_FALSE(SequenceMode);
    }
}

TEST_F(CharacterSequence, TheLineTestsFollowTheSignsOfTheirItems)
{
    put({{6006, 20, 80, 70, 130}, {6011, 85, 80, 135, 130}, {6041, 20, 150, 70, 200}});
    ClearRadicalsInText();
    for (int i = 1; i <= 3; ++i)
        RadicalsInText[size_t(i)].RSort = TRadicalInTextSort::rtKana;
    EXPECT_TRUE(TextItemFollowsInColumn(1, 2, 0));
    EXPECT_FALSE(TextItemFollowsInColumn(2, 1, 0));
    EXPECT_TRUE(TextItemFollowsInRow(1, 3, 0));
    EXPECT_FALSE(TextItemFollowsInRow(3, 1, 0));
    EXPECT_FALSE(TextItemFollowsInRow(2, 3, 0));
    // Tried again with the item before when the last one does not lead on.
    EXPECT_TRUE(TextItemFollowsInRow(2, 3, 1));
}

}  // namespace
