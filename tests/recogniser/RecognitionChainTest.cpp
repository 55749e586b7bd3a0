// The chain after a stroke, after undo, and as a full re-run; how it reaches
// the pad through its services; the trace it hands back.

#include "RecogniserTestSupport.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RecognitionChain : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    void SetUp() override
    {
        FreshPad(235);
        PadServiceHooks& h = PadServices();
        h.FreeLayer = [this](int n) { calls.push_back("FreeLayer " + std::to_string(n)); };
        h.EnableUndoButton = [this] { calls.push_back("EnableUndo"); };
        h.DrawAllRadicals = [this] { calls.push_back("DrawAllRadicals"); };
        h.ClearKanjiCell = [this] { calls.push_back("ClearKanjiCell"); };
    }
    void TearDown() override
    {
        PadServices() = PadServiceHooks{};
        TraceEnabled = false;
    }
    StrokeOutcome draw(std::vector<PadPoint> corners)
    {
        SetPenPoints(PenPath(std::move(corners)));
        return ProcessFinishedStroke();
    }
};

TEST_F(RecognitionChain, StrokesAreBuiltStoredAndRecognised)
{
    EXPECT_EQ(draw({{60, 60}, {120, 60}}), StrokeOutcome::Recognised);
    EXPECT_EQ(draw({{90, 40}, {90, 120}}), StrokeOutcome::Recognised);
    ASSERT_EQ(PadElementCount, 2);
    EXPECT_EQ(PadElementBackup[2].VertexCount, PadElements[2].VertexCount);
    EXPECT_EQ(DrawingSize, 2 * 80);     // twice the larger extent of all strokes
    EXPECT_EQ(DrawingUnit, 8);
    const RecognitionResult r = CurrentRecognitionResult();
    EXPECT_EQ(r.strokeKinds, (std::vector<int>{2, 1}));
    EXPECT_TRUE(r.candidateKanji.empty());   // no database open: no candidate
    EXPECT_EQ(calls, (std::vector<std::string>{"ClearKanjiCell", "DrawAllRadicals", "EnableUndo", "ClearKanjiCell",
                                               "DrawAllRadicals", "EnableUndo"}));
}

TEST_F(RecognitionChain, DrawingSizeIsCappedAndStrokesDrawnUpwardAreTurned)
{
    draw({{115, 200}, {115, 20}});
    EXPECT_EQ(DrawingSize, 236);
    EXPECT_EQ(PadElements[1].Vertices[1], (PadPoint{115, 20}));
    EXPECT_EQ(PadElementBackup[1].Vertices[1], (PadPoint{115, 20}));
}

TEST_F(RecognitionChain, ShortFlickAndClickAreDiscarded)
{
    draw({{40, 60}, {190, 60}});
    calls.clear();
    EXPECT_EQ(draw({{100, 100}, {106, 103}}), StrokeOutcome::Discarded);   // 9 px of path
    EXPECT_EQ(draw({{100, 100}, {100, 100}}), StrokeOutcome::Discarded);   // a click
    EXPECT_EQ(PadElementCount, 1);
    EXPECT_EQ(PadElements[2].VertexCount, 0);
    EXPECT_EQ(PadElements[2].OutlinePoints[1].X, OutlineEndX);
    // The pad frees the stroke's layer (counted from 0) and nothing else runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"FreeLayer 1", "FreeLayer 1"}));
}

TEST_F(RecognitionChain, NoStrokeBeyondTheNinetyNinth)
{
    for (int k = 0; k < 99; ++k)
        ASSERT_EQ(draw({{10 + 2 * k, 20}, {10 + 2 * k, 60}}), StrokeOutcome::Recognised) << k;
    EXPECT_EQ(PadElementCount, 99);
    calls.clear();
    EXPECT_EQ(draw({{40, 100}, {190, 100}}), StrokeOutcome::Ignored);
    EXPECT_EQ(PadElementCount, 99);
    EXPECT_EQ(PadElements[100].VertexCount, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RecognitionChain, BreakCheckAbandonsTheRun)
{
    int checks = 0;
    // A break stays pending once it is there: the assembly's second check
    // ends the assembly, the chain's next check abandons the run.
    PadServices().CheckForBreak = [&] { return ++checks >= 2; };
    EXPECT_EQ(draw({{40, 60}, {190, 60}}), StrokeOutcome::Abandoned);
    EXPECT_EQ(checks, 3);
    // Stored already, but nothing after the break ran: no redraw, no Erase.
    EXPECT_EQ(PadElementBackup[1].Kind, 2);
    EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(RecognitionChain, RerunStartsFromTheStoredStrokes)
{
    draw({{60, 60}, {120, 60}});
    draw({{90, 40}, {90, 120}});
    // A run's changes to the strokes...
    PadElements[1].Kind = KindAbsorbed;
    PadElements[1].SavedKind = 2;
    PadElements[2].Vertices[1] = {0, 0};
    // ...and undo of the second stroke.
    PadElements[2].Kind = KindDeleted;
    RerunRecognition();
    EXPECT_EQ(CurrentRecognitionResult().strokeKinds.front(), 2);
    EXPECT_EQ(PadElements[2].Kind, KindDeleted);
    EXPECT_EQ(DrawingSize, 2 * 60);
}

TEST_F(RecognitionChain, FullRerunAndTrace)
{
    draw({{40, 60}, {190, 60}});
    TraceEnabled = true;
    RunFullRecognition();
    EXPECT_FALSE(DrawingIsBlocked);
    const RecognitionResult r = CurrentRecognitionResult();
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(FormatTraceEntry(r.trace.front()), "set 9, R9.78e: stroke 1 (kind 2) is radical 19");
    TraceRule(6, "R6.74", "added radical 37 from strokes 2, 3");
    EXPECT_EQ(FormatTraceEntry(RecogniserTrace.back()), "set 6, R6.74: added radical 37 from strokes 2, 3");
    TraceEnabled = false;
    const size_t before = RecogniserTrace.size();
    TraceRule(1, "R1.1", "x");
    EXPECT_EQ(RecogniserTrace.size(), before);
}

TEST_F(RecognitionChain, DirectResultBecomesTheCandidate)
{
    draw({{40, 60}, {190, 60}});
    std::vector<int> shown;
    PadServices().DrawKanjiCharacter = [&](int k) { shown.push_back(k); };
    DirectKanjiResult = 42;
    SelectCandidateKanji();
    EXPECT_EQ(shown, std::vector<int>{42});
    EXPECT_EQ(CurrentRecognitionResult().candidateKanji, std::vector<int>{42});
}

}  // namespace
