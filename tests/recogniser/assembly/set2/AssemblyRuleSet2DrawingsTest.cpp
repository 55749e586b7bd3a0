// Assembly set 2 on kanji drawn from KanjiVG paths (tests/fixtures/wks),
// stroke by stroke through the whole chain as the pad runs it: each drawing
// reaches the rule it is listed with, which adds its radical, merges its
// strokes or writes its tag with the members given. Where a rule of set 2
// makes the kanji's own radical, the candidate stage on the full database
// then offers the kanji among the first five.

#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>


#include <QString>

#include <algorithm>
#include <ostream>
#include <string>

using namespace recogniser;

namespace {

pad::Drawing readFixture(const std::string& kanji)
{
    const QString name = QString::fromStdString(kanji) + QStringLiteral("-01.wks");
    const pad::DrawingReadResult read = pad::ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + name);
    EXPECT_TRUE(read.ok) << kanji;
    return read.drawing;
}

// Draws `d` stroke by stroke; the result of the last run.
RecognitionResult drawStrokes(const pad::Drawing& d)
{
    QuilloFieldWidth = d.fieldWidth;
    QuilloFieldHeight = d.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    for (const auto& stroke : d.strokes) {
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        ProcessFinishedStroke();
    }
    return CurrentRecognitionResult();
}

RecognitionResult drawKanji(const std::string& kanji) { return drawStrokes(readFixture(kanji)); }

std::string traceText(const RecognitionResult& r)
{
    std::string s;
    for (const TraceEntry& t : r.trace)
        s += "\n  " + FormatTraceEntry(t);
    return s;
}

bool traced(const RecognitionResult& r, const std::string& label, const std::string& what)
{
    return std::any_of(r.trace.begin(), r.trace.end(),
                       [&](const TraceEntry& t) { return t.ruleSet == 2 && t.label == label && t.what == what; });
}

struct Row {
    const char* kanji;
    const char* label;
    const char* what;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.kanji << " " << r.label << ": " << r.what; }
// Each row is named by the rule it shows.
std::string rowName(const ::testing::TestParamInfo<Row>& info) { return testsupport::CaseName(info.param.label); }

class RuleSet2Drawings : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { TraceEnabled = true; }
    void TearDown() override
    {
        TraceEnabled = false;
        ResetRecogniserState();
    }
};

TEST_P(RuleSet2Drawings, TheDrawingReachesItsRule)
{
    const Row& row = GetParam();
    drawKanji(row.kanji);
    RecognitionResult r;
    r.trace = rectest::RunOnlyAssemblySets({1, 2});
    EXPECT_TRUE(traced(r, row.label, row.what)) << row.kanji << " " << row.label << ": " << row.what << traceText(r);
}

// Blocks 1 to 6: a spine with strokes hung on it, short strokes joined to
// the stroke before them, kind-51 and kind-121 elements.
INSTANTIATE_TEST_SUITE_P(SpinesAndJoins, RuleSet2Drawings,
                         ::testing::Values(Row{"垂", "R2.1", "added radical 917 from 7, 1, 2, 3, 6, 4, 5, 8"},
                                           Row{"家", "R2.2", "added radical 203 from 6, 5, 7, 8, 10, 9, 4"},
                                           Row{"貌", "R2.3", "added radical 568 from 5, 4, 6, 7, 1, 2, 3"},
                                           Row{"犯", "R2.4", "added radical 2094 from 2, 1, 3"},
                                           Row{"犯", "R2.5", "crossing point kept with radical 1"},
                                           Row{"了", "R2.6", "merged 2 into 1 as kind 51"},
                                           Row{"及", "R2.10", "stroke 2 tagged 390"},
                                           Row{"及", "R2.13", "added radical 612 from 2, 1, 3"},
                                           Row{"迫", "R2.12", "merged 8 into 7 as kind 82"}),
                         rowName);

// Blocks 7 to 14: stacked strokes, runs of strokes, left-falling joins.
INSTANTIATE_TEST_SUITE_P(StackedStrokes, RuleSet2Drawings,
                         ::testing::Values(Row{"作", "R2.14", "added radical 752 from 4, 3, 5, 6, 7"},
                                           Row{"在", "R2.15", "added radical 1472 from 3, 2, 1, 5, 4, 6"},
                                           Row{"金", "R2.18", "added radical 262 from 1, 2, 3, 4, 5, 6, 7, 8"},
                                           Row{"遣", "R2.19", "added radical 227 from 6, 7, 8, 9, 10"},
                                           Row{"臣", "R2.20", "added radical 144 from 2, 1, 7, 4, 5, 3, 6"},
                                           Row{"世", "R2.21", "merged 4 into 3 as kind 48"},
                                           Row{"不", "R2.22", "added radical 956 from 1, 2, 3, 4"},
                                           Row{"段", "R2.23", "added radical 373 from 1, 2, 3, 4, 5"},
                                           Row{"斤", "R2.24", "merged 2 into 1 as kind 37"},
                                           Row{"嫌", "R2.25", "merged 2 into 3 as kind 5"},
                                           Row{"今", "R2.26", "merged 2 into 1 as kind 30"}),
                         rowName);

// Blocks 15 to 18: enclosed boxes, dot rows, falling pairs.
INSTANTIATE_TEST_SUITE_P(BoxesAndDotRows, RuleSet2Drawings,
                         ::testing::Values(Row{"巨", "R2.28", "added radical 107 from 1, 3, 5"},
                                           Row{"為", "R2.31", "added radical 938 from 3, 4, 5, 2, 1, 6, 7, 8, 9"},
                                           Row{"友", "R2.32", "stroke 3 belongs to left-falling stroke 2"},
                                           Row{"夕", "R2.33", "merged 2 into 1 keeping both ends"}),
                         rowName);

// Block 19: a left-falling stroke with a short stroke at its top.
INSTANTIATE_TEST_SUITE_P(ShortStrokeAtTheTop, RuleSet2Drawings,
                         ::testing::Values(Row{"尼", "R2.35", "merged 1 into 3 as kind 77"},
                                           Row{"色", "R2.37", "merged 2 into 1 keeping both ends"},
                                           Row{"久", "R2.38", "merged 2 into 1 keeping both ends"},
                                           Row{"冗", "R2.39", "merged 2 into 1 as kind 43"},
                                           Row{"欠", "R2.40", "merged 2 into 1 as kind 31"}),
                         rowName);

// Blocks 20 to 22: kind-77 and kind-142 elements, merged kinds 31 and 142.
INSTANTIATE_TEST_SUITE_P(MergedKinds, RuleSet2Drawings,
                         ::testing::Values(Row{"虎", "R2.42", "added radical 414 from 1, 2"},
                                           Row{"夕", "R2.44", "added radical 338 from 1, 3"},
                                           Row{"久", "R2.45", "added radical 589 from 1, 3"}),
                         rowName);

// Block 30: a horizontal under two verticals.
INSTANTIATE_TEST_SUITE_P(HorizontalUnderTwoVerticals, RuleSet2Drawings,
                         ::testing::Values(Row{"無", "R2.54", "added radical 962 from 8, 4, 5, 6, 7, 2, 1, 3"},
                                           Row{"並", "R2.55", "added radical 201 from 8, 4, 5, 6, 7"},
                                           Row{"亜", "R2.56", "added radical 671 from 7, 5, 6, 1, 2"},
                                           Row{"甚", "R2.58", "added radical 235 from 2, 3, 1, 4, 5"},
                                           Row{"寒", "R2.59", "added radical 255 from 11, 12"},
                                           Row{"塞", "R2.60", "added radical 1309 from 8, 5, 6, 4, 7"},
                                           Row{"典", "R2.61", "added radical 1520 from 6, 3, 4, 5, 1, 7, 8"},
                                           Row{"共", "R2.62", "added radical 57 from 4, 2, 3, 1, 5, 6"},
                                           Row{"征", "R2.63", "added radical 451 from 8, 7, 5, 6, 4"}),
                         rowName);

// Blocks 31 to 35: legs under a horizontal, shapes of consecutive strokes.
INSTANTIATE_TEST_SUITE_P(LegsAndStrokeRuns, RuleSet2Drawings,
                         ::testing::Values(Row{"刑", "R2.65", "added radical 298 from 1, 4, 3, 2"},
                                           Row{"笑", "R2.66", "added radical 2118 from 1, 2, 3, 4, 5, 6"},
                                           Row{"身", "R2.67", "added radical 463 from 2, 3, 4, 5, 6, 7, 1"},
                                           Row{"立", "R2.68", "added radical 187 from 1, 2, 3, 4, 5"},
                                           Row{"炊", "R2.70", "added radical 239 from 5, 6, 7, 8"}),
                         rowName);

// Blocks 36 to 40: ordered stroke groups and the last blocks.
INSTANTIATE_TEST_SUITE_P(OrderedGroups, RuleSet2Drawings,
                         ::testing::Values(Row{"兆", "R2.72", "added radical 1117 from 1, 4, 2, 3, 5, 6"},
                                           Row{"米", "R2.73", "added radical 128 from 1, 2, 3, 4, 5, 6"},
                                           Row{"修", "R2.74", "added radical 622 from 4, 5, 6, 7"},
                                           Row{"鳥", "R2.75", "merged 5 into 3 as kind 42"},
                                           Row{"要", "R2.76", "added radical 333 from 1, 4, 5, 2"}),
                         rowName);

// Through the candidate stage: kanji whose radical set 2 builds.
class RuleSet2Candidates : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        TraceEnabled = true;
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ResetRecogniserState();
    }
};

void expectAmongTheFirstFive(const char* kanji)
{
    const RecognitionResult r = drawKanji(kanji);
    const int wanted = testsupport::RecogniserDatabase::Kanji(kanji);
    ASSERT_GT(wanted, 0) << kanji;
    const auto end = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
    EXPECT_NE(std::find(r.candidateKanji.begin(), end, wanted), end) << kanji << traceText(r);
    // Set 2 runs right after set 1, but later sets' passes may still take
    // the strokes first: set 2 alone takes part.
    RecognitionResult own;
    own.trace = rectest::RunOnlyAssemblySets({1, 2});
    EXPECT_TRUE(std::any_of(own.trace.begin(), own.trace.end(), [](const TraceEntry& t) { return t.ruleSet == 2; }))
        << kanji << ": no rule of set 2 took part" << traceText(own);
}

TEST_F(RuleSet2Candidates, TheKanjiIsAmongTheFirstFive)
{
    for (const char* kanji : {"久", "多", "立", "米", "粒", "臣", "身", "金"})
        expectAmongTheFirstFive(kanji);
}

// The radicals of these kanji are table cells whose shape the code book
// takes from the rule of set 2 that builds them (a database made before
// that fails here: make it again).
TEST_F(RuleSet2Candidates, KanjiWhoseCellTheRuleNames)
{
    for (const char* kanji : {"兆", "垂", "及", "不", "巨", "為", "亜", "典"})
        expectAmongTheFirstFive(kanji);
}


// 家 with its third left-falling stroke (drawn stroke 8) moved 24 right, so
// that it crosses the spine instead of ending on it, and then down: crossing
// in the upper two-thirds of the spine it still belongs to the radical;
// crossing lower (here between two-thirds and three-quarters) it does not.
struct ShiftedStroke {
    int down;
    bool radicalMade;
};
void PrintTo(const ShiftedStroke& c, std::ostream* os) { *os << "down " << c.down; }

class ThirdStrokeAcrossTheSpine : public ::testing::TestWithParam<ShiftedStroke> {
protected:
    void SetUp() override { TraceEnabled = true; }
    void TearDown() override
    {
        TraceEnabled = false;
        ResetRecogniserState();
    }
};

TEST_P(ThirdStrokeAcrossTheSpine, BelongsToTheRadicalOnlyInTheUpperTwoThirds)
{
    const ShiftedStroke& c = GetParam();
    pad::Drawing d = readFixture("家");
    ASSERT_EQ(d.strokes.size(), 10u);
    for (PadPoint& p : d.strokes[7]) {
        p.X += 24;
        p.Y += c.down;
    }
    drawStrokes(d);
    RecognitionResult r;
    r.trace = rectest::RunOnlyAssemblySets({1, 2});
    EXPECT_EQ(traced(r, "R2.2", "added radical 203 from 6, 5, 7, 8, 10, 9, 4"), c.radicalMade) << traceText(r);
}

INSTANTIATE_TEST_SUITE_P(HighAndLow, ThirdStrokeAcrossTheSpine,
                         ::testing::Values(ShiftedStroke{8, true}, ShiftedStroke{16, false}));

}  // namespace
