// The assembly and combination drivers: passes, the break check, the
// single-element rules of the final set, the combination context and the
// fixed code corrections.

#include "RecogniserTestSupport.h"

#include "recogniser/assembly/AssemblyDriver.h"
#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/combination/CombinationDriver.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"

#include <gtest/gtest.h>

#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// Runs the assembly and combination drivers on small drawings and checks the passes they make and
// the radicals they leave. Strokes enter through stroke() as numbered elements, radicals through
// putRadical() as table slots. Some tests run the real rules through AssembleRadicals and
// CombineRadicals; others hand RunAssemblyPasses or RunCombinationPasses small rule sets of their
// own, which record each pass in passLog or combinationPasses. Those two are globals that outlive
// a test, so they are cleared before each run that reads them.
class Drivers : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(200); }
    void TearDown() override
    {
        // The hooks set in the tests capture local variables by reference. Left in place, they
        // would be called in a later test after those variables are gone.
        PadServices() = PadServiceHooks{};
        ResetRecogniserState();
    }
    // A stroke as element n, kept as drawn.
    static int stroke(int n, std::vector<PadPoint> vertices)
    {
        ElementFromPoints(n, vertices);
        // The count only grows here, so strokes may be added in any order.
        PadElementCount = std::max(PadElementCount, n);
        // The backup is a second copy of the element. A test that changes Kind after this call has
        // to change it in both.
        PadElementBackup[n] = PadElements[n];
        return n;
    }
    // Takes the first slot whose code is 0, starting at 1. A withdrawn radical has a negative code
    // and still occupies its slot.
    static int putRadical(int code, int l, int t, int r, int b, int member = 0)
    {
        int s = 1;
        while (RecognizedRadicals[s].Code != 0)
            ++s;
        TRecognizedRadical& rad = RecognizedRadicals[s];
        rad.Code = code;
        // The four extreme points sit at the middles of the box sides: a box of 10, 10, 20, 20
        // gives a leftmost point of 10, 15 and a topmost point of 15, 10.
        rad.Leftmost = {l, (t + b) / 2};
        rad.Rightmost = {r, (t + b) / 2};
        rad.Topmost = {(l + r) / 2, t};
        rad.Bottommost = {(l + r) / 2, b};
        rad.Members[1] = member;
        return s;
    }
};

TEST_F(Drivers, EmptyDrawingRunsOnePassAndTheFinalSet)
{
    std::vector<int> passes;
    PadServices().ShowDebuggingInfo2 = [&](int n) { passes.push_back(n); };
    RecognizedRadicals[1].Code = 19;   // left from an earlier run
    AssembleRadicals();
    EXPECT_EQ(passes, std::vector<int>{2});
    // The pass number ends one above the number of passes run: 2 after one pass here, 3 after two
    // and 51 after fifty in the tests below.
    EXPECT_EQ(RecognitionPass, 2);
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
}

TEST_F(Drivers, BreakCheckEndsTheRunBeforeTheFinalSet)
{
    stroke(1, {{40, 100}, {190, 100}});
    int checks = 0;
    // True at the third call only. The run has to stop on that one answer, since a later call
    // would say false again.
    PadServices().CheckForBreak = [&] { return ++checks == 3; };
    bool hook = false;
    PadServices().ShowDebuggingInfo2 = [&](int) { hook = true; };
    AssembleRadicals();
    EXPECT_FALSE(hook);
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);   // the final set never ran
    // The stroke still has its own kind and was not absorbed into a radical.
    EXPECT_EQ(PadElements[1].Kind, 2);
}

TEST_F(Drivers, LeftoverStrokesBecomeRadicalsOfTheirOwn)
{
    // Kinds as the stroke level gives them; the final set's tables turn each
    // element that is left into one radical.
    const struct { const char* what; std::vector<PadPoint> path; int kind; int code; } cases[] = {
        {"long horizontal", {{40, 100}, {190, 100}}, 2, 19},
        {"long vertical", {{115, 30}, {115, 200}}, 1, 13},
        {"short vertical", {{115, 30}, {115, 40}}, 1, 269},
        {"long left-falling", {{150, 30}, {60, 180}}, 3, 285},
        {"frame kind 29", {{40, 40}, {40, 180}}, 29, 75},
        {"kind 30", {{40, 40}, {40, 180}}, 30, 306},
        {"kind 150", {{40, 40}, {40, 180}}, 150, 111},
        {"kind 152", {{40, 40}, {40, 180}}, 152, 34},
        {"kind 98", {{40, 40}, {40, 180}}, 98, 6018},
        {"kind 145 is recorded as -2", {{40, 40}, {40, 180}}, 145, -2},
    };
    // The two vertical rows share kind 1 and differ in length, 170 against 10, which gives 13 or
    // 269. The rows from kind 29 on share one path, so there the kind alone decides the code.
    for (const auto& c : cases) {
        FreshPad(200);
        stroke(1, c.path);
        // Sets the kind directly, whatever the path looks like, and in the backup too so that both
        // copies agree.
        PadElements[1].Kind = std::uint8_t(c.kind);
        PadElementBackup[1].Kind = std::uint8_t(c.kind);
        AssembleRadicals();
        EXPECT_EQ(RecognizedRadicals[1].Code, c.code) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(RecognizedRadicals[1].Members[1], 1) << c.what;
            // An absorbed stroke is used up, so no later rule can build a second radical from it.
            EXPECT_EQ(PadElements[1].Kind, KindAbsorbed) << c.what;
        }
    }
}

TEST_F(Drivers, APartnerStrokeJoinsTheFinalSetsPairRules)
{
    // Kind 62 with a horizontal stroke across its span makes 770; alone, 1862.
    stroke(1, {{40, 40}, {120, 40}, {120, 160}});
    PadElements[1].Kind = 62;
    PadElementBackup[1].Kind = 62;
    // Runs from 45 to 115 at height 100, inside the first stroke's span of 40 to 120.
    stroke(2, {{45, 100}, {115, 100}});
    AssembleRadicals();
    EXPECT_EQ(RecognizedRadicals[1].Code, 770);
    EXPECT_EQ(RecognizedRadicals[1].Members[2], 2);
    // The horizontal stroke is a member of the 770, so it must not also appear as a radical of its
    // own.
    EXPECT_EQ(RecognizedRadicals[2].Code, 0);

    FreshPad(200);
    stroke(1, {{40, 40}, {120, 40}, {120, 160}});
    PadElements[1].Kind = 62;
    PadElementBackup[1].Kind = 62;
    AssembleRadicals();
    EXPECT_EQ(RecognizedRadicals[1].Code, 1862);
}

// Rule sets written for the pass tests: what each pass saw and did.
struct PassLog {
    std::vector<bool> anyOrder;   // AnyOrderPass as set 1 saw it, pass by pass
    int set7Runs = 0;
    int finalRuns = 0;
};
// A global because the rule sets are passed as plain function pointers, which cannot carry
// captured state.
PassLog passLog;

// Fills the places in the rule set list that a test does not use.
void none() {}
void countSet7() { ++passLog.set7Runs; }
void countFinal() { ++passLog.finalRuns; }

// Stroke 2 alone is radical 19; strokes 1 and 3 (stroke 2 drawn between)
// are radical 20 only when taken in any order.
void setWatchingOrder()
{
    passLog.anyOrder.push_back(AnyOrderPass);
    // Kind 2 means the stroke is still free. Once absorbed it fails this check, so a radical kept
    // from an earlier pass is not added twice.
    if (PadElements[2].Kind == 2)
        AddRadical(19, 2, 0, 0, 0);
    // Stroke 2 lies between the members in drawing order, so this call is refused in an ordinary
    // pass and succeeds when AnyOrderPass is set.
    if (PadElements[1].Kind == 2 && PadElements[3].Kind == 2)
        AddRadicalIfInOrder(20, 1, 3, 0, 0);
}

// Stroke 1 is re-kinded once; stroke 2 is radical 19 in every pass.
void setRekinding()
{
    passLog.anyOrder.push_back(AnyOrderPass);
    // True in the first pass only, as the new kind 20 stays. The second pass then changes nothing
    // and the driver can stop.
    if (PadElements[1].Kind == 2)
        SetElementKind(1, 20);
    if (PadElements[2].Kind == 2)
        AddRadical(19, 2, 0, 0, 0);
}

// Stroke 1 is re-kinded and then taken into a radical in the same pass.
void setRekindAndTake()
{
    passLog.anyOrder.push_back(AnyOrderPass);
    // The kind changes, but the stroke ends the pass absorbed, so the new kind is not left over
    // for another pass to work on.
    if (PadElements[1].Kind == 2) {
        SetElementKind(1, 20);
        AddRadical(5, 1, 0, 0, 0);
    }
}

// Every pass changes stroke 1's kind.
void setAlwaysChanging()
{
    passLog.anyOrder.push_back(AnyOrderPass);
    // Switches between 2 and 20, so each pass ends with a different kind from the one it began
    // with and only the pass limit ends the run.
    SetElementKind(1, PadElements[1].Kind == 2 ? 20 : 2);
}

// Puts the given function in as set 1 and the counter in as set 7, with the final set held apart
// from the list of eight.
AssemblyRuleSetList withSet1(void (*set1)())
{
    return {{set1, none, none, none, none, none, countSet7, none}, countFinal};
}

TEST_F(Drivers, WatchedStrokesGetOnePassInAnyOrderThatKeepsTheRadicals)
{
    passLog = {};
    for (int n = 1; n <= 3; ++n)
        stroke(n, {{20 + 40 * n, 100}, {50 + 40 * n, 100}});
    std::vector<int> hook;
    PadServices().ShowDebuggingInfo2 = [&](int n) { hook.push_back(n); };
    RunAssemblyPasses(withSet1(setWatchingOrder));
    // The first pass makes 19 and is refused 20. That refusal brings one more pass with the order
    // ignored, which makes 20 from strokes 1 and 3.
    EXPECT_EQ(passLog.anyOrder, (std::vector<bool>{false, true}));
    EXPECT_EQ(RecognizedRadicals[1].Code, 19);   // kept from the first pass
    EXPECT_EQ(RecognizedRadicals[2].Code, 20);
    EXPECT_EQ(RecognizedRadicals[2].Members[2], 3);
    // The flag is global, so the driver has to clear it or the next drawing would start with the
    // order ignored.
    EXPECT_FALSE(AnyOrderPass);
    EXPECT_EQ(hook, std::vector<int>{3});
    EXPECT_EQ(passLog.finalRuns, 1);
    EXPECT_EQ(passLog.set7Runs, 2);
}

TEST_F(Drivers, AChangedPassPutsRadicalStrokesBackAndRunsAgain)
{
    passLog = {};
    stroke(1, {{40, 60}, {160, 60}});
    stroke(2, {{40, 140}, {160, 140}});
    RunAssemblyPasses(withSet1(setRekinding));
    // The first pass changes stroke 1 and so calls for a second, which finds nothing more to
    // change.
    EXPECT_EQ(passLog.anyOrder.size(), 2u);
    EXPECT_EQ(PadElements[1].Kind, 20);          // a re-kinding stands
    EXPECT_EQ(RecognizedRadicals[1].Code, 19);   // the radical of the last pass
    // Stroke 2 gives a 19 in both passes. An empty second slot shows that the first pass's radical
    // was dropped before the rerun and not kept beside the new one.
    EXPECT_EQ(RecognizedRadicals[2].Code, 0);
    EXPECT_EQ(RecognitionPass, 3);
}

TEST_F(Drivers, ARekindedStrokeTakenIntoARadicalCountsAsUnchanged)
{
    passLog = {};
    stroke(1, {{40, 60}, {160, 60}});
    RunAssemblyPasses(withSet1(setRekindAndTake));
    EXPECT_EQ(passLog.anyOrder.size(), 1u);
    EXPECT_EQ(RecognizedRadicals[1].Code, 5);
}

TEST_F(Drivers, FiftyPassesAtMostAndSetSevenNotInASequence)
{
    passLog = {};
    stroke(1, {{40, 60}, {160, 60}});
    std::vector<int> hook;
    PadServices().ShowDebuggingInfo2 = [&](int n) { hook.push_back(n); };
    RunAssemblyPasses(withSet1(setAlwaysChanging));
    // The rule set never settles, so the count is the limit itself.
    EXPECT_EQ(passLog.anyOrder.size(), 50u);
    EXPECT_EQ(hook, std::vector<int>{51});
    // Reaching the limit does not skip the final set, which still runs once after the passes.
    EXPECT_EQ(passLog.finalRuns, 1);
    EXPECT_EQ(passLog.set7Runs, 50);

    passLog = {};
    // With this set the driver leaves out set 7 in each pass, so its counter stays at 0 although
    // the rules are the same as above.
    SequenceMode = true;
    RunAssemblyPasses(withSet1(setAlwaysChanging));
    EXPECT_EQ(passLog.set7Runs, 0);
    SequenceMode = false;
}

int combinationPasses = 0;
void combNone(CombinationContext&) {}
// Joins the first two live radicals once; counts the passes.
void combJoinOnce(CombinationContext& ctx)
{
    ++combinationPasses;
    // A join negates the codes of its members, so this holds in the first pass only and the second
    // joins nothing.
    if (RecognizedRadicals[1].Code > 0 && RecognizedRadicals[2].Code > 0)
        JoinRadicals(527, 1, 2, 0, 0);
    // Brings the new radical's slot into the context's range. The larger slot count is what leads
    // the driver to another pass.
    RecountRadicals(ctx);
}
void combAlwaysAsks(CombinationContext& ctx)
{
    ++combinationPasses;
    // Asks for another pass although no radical changes, so the request alone keeps the driver
    // going up to its limit.
    ctx.PassRequested = true;
}

TEST_F(Drivers, CombinationPassesFollowJoinsAndRequests)
{
    putRadical(2009, 30, 20, 80, 180);
    putRadical(121, 100, 20, 180, 180);
    combinationPasses = 0;
    RunCombinationPasses({{combJoinOnce, combNone, combNone, combNone}});
    EXPECT_EQ(RecognizedRadicals[3].Code, 527);
    EXPECT_EQ(combinationPasses, 2);   // the join made three slots: one more pass
    // The count covers slots and not live radicals: the two joined members are still included
    // beside the 527.
    EXPECT_EQ(RecognizedRadicalCount, 3);

    combinationPasses = 0;
    RunCombinationPasses({{combAlwaysAsks, combNone, combNone, combNone}});
    EXPECT_EQ(combinationPasses, 50);
    EXPECT_EQ(RecognitionPass, 51);

    // A direct result or a lone radical runs no pass.
    combinationPasses = 0;
    // With a kanji already named, the driver skips its passes even though the rule set would ask
    // for more, and the pass number stays at 1.
    DirectKanjiResult = 42;
    RunCombinationPasses({{combAlwaysAsks, combNone, combNone, combNone}});
    EXPECT_EQ(combinationPasses, 0);
    EXPECT_EQ(RecognitionPass, 1);
}

TEST_F(Drivers, CombinationContext)
{
    putRadical(19, 10, 10, 20, 20);
    putRadical(13, 30, 10, 40, 20);
    putRadical(8, 50, 10, 60, 20);
    // A new context covers slot 1 only, even with three radicals in the table. Slots 2 and 3 come
    // into range with RecountRadicals.
    CombinationContext ctx;
    EXPECT_FALSE(IsRadicalIndex(ctx, 0));
    EXPECT_TRUE(IsRadicalIndex(ctx, 1));
    EXPECT_FALSE(IsRadicalIndex(ctx, 2));
    RecountRadicals(ctx);
    EXPECT_EQ(ctx.RadicalSlotCount, 3);
    EXPECT_FALSE(IsRadicalIndex(ctx, 4));
    EXPECT_FALSE(NoOtherRadicals(ctx, 1, 2, 0, 0, 0));
    // A negative code marks the radical as withdrawn, so it no longer counts as another radical
    // beside 1 and 2.
    RecognizedRadicals[3].Code = -8;
    EXPECT_TRUE(NoOtherRadicals(ctx, 1, 2, 0, 0, 0));
    // The kit's searches over the radicals in range.
    EXPECT_EQ(FirstRadical(ctx, [](int x) { return RecognizedRadicals[x].Code == 13; }), 2);
    // A search that finds nothing returns one past the last slot, here 4 for three radicals.
    // Partner turns that value into 0, which stands for no member in a join.
    EXPECT_EQ(FirstRadical(ctx, [](int x) { return RecognizedRadicals[x].Code == 99; }), 4);
    EXPECT_EQ(Partner(ctx, 4), 0);
    EXPECT_EQ(CountRadicals(ctx, [](int x) { return RecognizedRadicals[x].Code > 0; }), 2);

    const struct { int code, w, h; bool dotLike; } dots[] = {
        {19, 5, 5, true}, {1617, 30, 30, true}, {199, 30, 10, true}, {199, 20, 10, false}, {8, 5, 5, false},
    };
    // Code and size both matter: 199 counts as a dot at 30 by 10 but not at 20 by 10, and 8 does
    // not count even at 5 by 5.
    for (const auto& d : dots) {
        ClearRecognizedRadicals();
        putRadical(d.code, 10, 10, 10 + d.w, 10 + d.h);
        EXPECT_EQ(IsDotLikeRadical(1), d.dotLike) << d.code << " " << d.w << "x" << d.h;
    }
}

TEST_F(Drivers, ElementSearchesOfTheKit)
{
    // The strokes are 10, 20, 30 and 40 high, so the test for at least 20 accepts elements 2, 3
    // and 4.
    for (int n = 1; n <= 4; ++n)
        stroke(n, {{20 * n, 40}, {20 * n, 40 + 10 * n}});
    auto tall = [](int j) { return ElementHeight(j) >= 20; };
    EXPECT_EQ(FirstElement(tall), 2);
    // The search goes on after the given index, so 2 itself is not returned again.
    EXPECT_EQ(ContinueElement(2, tall), 3);
    EXPECT_EQ(LastElement(tall), 4);
    EXPECT_EQ(FirstElement([](int) { return false; }), 5);   // not found: one past the end
    EXPECT_EQ(Member(5), 0);
    // The keys of elements 2, 3 and 4 are 80, 70 and 60, so the tallest has the smallest key.
    EXPECT_EQ(MinElementBy(tall, [](int j) { return 100 - ElementHeight(j); }), 4);
    EXPECT_EQ(MinElementBy(tall, [](int) { return 7; }), 2);   // a tie goes to the lower index
    int last = 0;
    // The optional second argument receives the index of the last match.
    EXPECT_EQ(CountElements(tall, &last), 3);
    EXPECT_EQ(last, 4);
}

TEST_F(Drivers, CorrectionsAfterTheCombinationPasses)
{
    // The variant code replaces the code only for a lone radical. For 272 the height matters as
    // well: 60 is low enough, 100 is not.
    const struct { const char* what; int code; int variant; int height; bool second; int expected; } cases[] = {
        {"lone 16 marked 3107", 16, 3107, 100, false, 3107},
        {"16 beside another radical", 16, 3107, 100, true, 16},
        {"lone 272 marked 3707, low", 272, 3707, 60, false, 3707},
        {"lone 272 marked 3707, tall", 272, 3707, 100, false, 272},
    };
    for (const auto& c : cases) {
        FreshPad(200);
        putRadical(c.code, 40, 40, 140, 40 + c.height);
        RecognizedRadicals[1].VariantCode = c.variant;
        if (c.second)
            putRadical(19, 160, 40, 190, 45);
        CombineRadicals();
        EXPECT_EQ(RecognizedRadicals[1].Code, c.expected) << c.what;
        EXPECT_EQ(RecognizedRadicalCount, c.second ? 2 : 1) << c.what;
        // A lone radical runs no pass and leaves the number at 1, yet its code is still corrected,
        // so the correction does not depend on a pass.
        EXPECT_EQ(RecognitionPass, c.second ? 2 : 1) << c.what;   // one pass over two radicals
    }
}

TEST_F(Drivers, CodeCorrectionsBeforeTheRadicalsAreDrawn)
{
    stroke(1, {{40, 40}, {40, 180}});
    stroke(2, {{80, 40}, {80, 180}});
    // The shape code sits on the stroke. It reaches the radical through the member number given as
    // the last argument of putRadical.
    PadElements[1].ShapeCode().X = 613;
    PadElements[2].ShapeCode().X = 613;
    putRadical(306, 30, 40, 50, 180, 1);
    putRadical(-75, 70, 40, 90, 180, 2);
    putRadical(137, 100, 40, 190, 180);
    RecognizedRadicals[3].VariantCode = 1886;
    // Set by hand because the combination driver, which fills in the count, is not run in this
    // test.
    RecognizedRadicalCount = 3;
    CorrectRadicalCodes();
    EXPECT_EQ(RecognizedRadicals[1].Code, 613);
    // The correction looks up the code without its sign and then puts the sign back, so -75
    // becomes -613 and does not come alive again.
    EXPECT_EQ(RecognizedRadicals[2].Code, -613);   // withdrawn, and it stays so
    // This radical has no member stroke, so its new code comes from its own variant.
    EXPECT_EQ(RecognizedRadicals[3].Code, 1886);
}

}  // namespace
