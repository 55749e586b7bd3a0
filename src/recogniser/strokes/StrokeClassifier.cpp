// The classifier's frame: the entry, the pass loop that looks at a stroke
// ever more simplified while nothing recognises it, and the closing steps.
// The rule tables are in ClassifierCascadesA.cpp (stages A to C2),
// ClassifierCascadesC.cpp (C3 to C9), LoopedShapes.cpp and TurningShapes.cpp.

#include "recogniser/strokes/StrokeClassifier.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/strokes/ClassifierRules.h"
#include "recogniser/strokes/MacroGestures.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <string>

namespace recogniser {

namespace classify {

// Kinds that a later stage may still overwrite. runPass() leaves early once the kind is outside
// this set and IsUndecidedStroke() builds on it, so a kind added here keeps its strokes moving
// through the C stages.
bool IsProvisionalKind(int kind)
{
    return kind == 15 || kind == 51 || kind == 128 || kind == 129 || kind == 130 || kind == 145;
}

namespace {

std::string kindText(const Rule& row, int kindBefore)
{
    std::string s = "stroke " + std::to_string(Stroke);
    // An effect can change the kind even when the row names none, so the earlier kind is compared
    // too before the change is called a code word.
    if (row.kind > 0 || Kind() != kindBefore)
        s += " kind " + std::to_string(Kind());
    else
        s += " code word";
    if (row.patterns && *row.patterns)
        s += std::string(" (") + row.patterns + ")";
    return s;
}

void fire(const Rule& row)
{
    const int before = Kind();
    if (row.kind > 0)
        SetKind(row.kind);
    // The effect runs after the row's own kind is set, so it can read or replace that kind; the
    // trace then reports the final one.
    if (row.effect)
        row.effect();
    TraceRuleWith(0, row.label, [&] { return kindText(row, before); });
}

// Tries one row; true when its test held. Reached is left at how far it got.
bool tryRow(const Rule& row)
{
    Reached = row.fallbackOf > 0 ? 1 : 0;
    return row.test ? row.test() : true;
}

}  // namespace

// Fires the first row that holds, then those of its refinements that hold. Rows are numbered from
// 1, because 0 in refinementOf or fallbackOf means no link.
bool RunCascade(const Rule* rows, int count)
{
    constexpr int MaxRows = 128;
    int reach[MaxRows + 1] = {};     // how far each tried row got; -1 not tried
    for (int i = 0; i <= MaxRows; ++i)
        reach[i] = -1;
    StopCascade = false;
    for (int i = 1; i <= count && i <= MaxRows; ++i) {
        const Rule& row = rows[i - 1];
        if (row.refinementOf > 0)
            continue;
        if (row.fallbackOf > 0) {
            const int k = row.fallbackOf;
            // A fallback runs only if row k failed after getting at least as far as the fallback's
            // after value. With fallbackOf 3 and after 2, a row 3 that stopped at 1 rules it out.
            // An untried row still has -1, so k should be an earlier row.
            if (k < 1 || k > MaxRows || reach[k] < row.after)
                continue;
        }
        const bool held = tryRow(row);
        if (held) {
            fire(row);
            for (int j = i + 1; j <= count; ++j)
                if ((rows[j - 1].refinementOf == i || rows[j - 1].refinementOf2 == i) && tryRow(rows[j - 1]))
                    fire(rows[j - 1]);
            return true;
        }
        reach[i] = Reached;
        // StopCascade is read only after a miss: a failing row that leaves it set keeps all later
        // rows from being tried.
        if (StopCascade)
            return false;
    }
    return false;
}

std::vector<RuleTableView> ClassifierRuleTables()
{
    std::vector<RuleTableView> out;
    AddRuleTablesA(out);
    AddRuleTablesC(out);
    AddRuleTablesLooped(out);
    AddRuleTablesTurning(out);
    return out;
}

void RunRowStage(const Rule* rows, int count)
{
    // There is no stop at the first hit: each row is tried in table order against whatever the
    // rows before it have set.
    for (int i = 0; i < count; ++i)
        if (tryRow(rows[i]))
            fire(rows[i]);
}

namespace {

void straighten()
{
    TPadElement& el = Self();
    if (Kind() != KindUnrecognised || el.VertexCount <= 1)
        return;
    // At width 100 a height of 19 counts as flat (95 < 100) and a height of 20 does not. The new
    // line runs from leftmost to rightmost, whichever way the pen went.
    if (5 * H() < W()) {
        SetKind(2);
        el.VertexCount = 2;
        el.Vertices[1] = el.Leftmost;
        el.Vertices[2] = el.Rightmost;
        el.SegmentTypes[1] = SegHorizontal;
        TraceRuleWith(0, "straightened", [] { return "stroke " + std::to_string(Stroke) + " kind 2 (flat)"; });
        return;
    }
    const bool du = P("DU");
    if (5 * W() < H() || du) {
        SetKind(1);
        // Vertex 3 must be read before the vertices are overwritten below. With the top at 10 and
        // a height of 60, it has to lie below 30 and right of the leftmost point.
        if (du && V(3).X > L().X && H() / 3 + T().Y < V(3).Y)
            el.ShapeCodes4().X = 2;
        el.VertexCount = 2;
        el.Vertices[1] = el.Topmost;
        el.Vertices[2] = el.Bottommost;
        el.SegmentTypes[1] = SegVertical;
        TraceRuleWith(0, "straightened", [] { return "stroke " + std::to_string(Stroke) + " kind 1 (steep)"; });
    }
}

// A closed box found in the last passes: drawn from the left (69), from
// the right (71), or the loop kind as the loop test gave it.
void settleLoopKind()
{
    TPadElement& el = Self();
    // ClassifyStroke() advances Pass after each pass, so 4 here means the third pass was the last
    // one run.
    if (!(el.MacroCode().Y == -2 && Pass == 4 && H() > 4 * DU()))
        return;
    WeedStroke(Stroke, 4);
    // Weeding can drop vertices, and the box tests count back from the end, so N must be refreshed
    // first.
    N = el.VertexCount;
    auto boxFromLeft = [] {
        // The lower end must lie below the other end by more than half that end's depth under the
        // top: with the top at 10 and the start at 30, below 40. The second alternative is the
        // same box drawn in reverse.
        return (P("RULD") && near(V(1).X, V(N - 1).X, 10) && (V(1).Y - T().Y) / 2 + V(1).Y < Vn().Y)
            || (P("URDL") && near(Vn().X, V(2).X, 10) && Vn().Y + (Vn().Y - T().Y) / 2 < V(1).Y);
    };
    auto boxFromRight = [] {
        return (P("LURD") && near(V(1).X, V(N - 1).X, 10) && (V(1).Y - T().Y) / 2 + V(1).Y < Vn().Y)
            || (P("ULDR") && near(Vn().X, V(2).X, 10) && Vn().Y + (Vn().Y - T().Y) / 2 < V(1).Y);
    };
    if (boxFromLeft()) {
        SetKind(69);
        TraceRuleWith(0, "loop box", [] { return "stroke " + std::to_string(Stroke) + " kind 69"; });
    } else if (boxFromRight()) {
        SetKind(71);
        NormalizeStrokeDirection(Stroke);
        el.KeyPoint(1) = el.Vertices[1];
        el.KeyPoint(2) = el.Vertices[2];
        TraceRuleWith(0, "loop box", [] { return "stroke " + std::to_string(Stroke) + " kind 71"; });
    }
}

bool isBasicKind(int k) { return k == 1 || k == 2 || k == 3 || k == 4 || k == 27 || k == 58; }

// Runs once after the last pass, for recognised strokes too. Shape tests come first, stored codes
// next and the dot test last, so a tiny but clearly flat stroke of several vertices becomes kind 2
// and not a dot.
void finish()
{
    TPadElement& el = Self();
    straighten();
    settleLoopKind();
    if (Kind() == KindUnrecognised) {
        const char* why = nullptr;
        if (el.ShapeCodes4().Y == 1025) {
            SetKind(42);
            why = "kind 42 (code 1025)";
        } else if (el.ShapeTag().X == 2) {
            SetKind(98);
            why = "kind 98 (tag 2)";
        } else if (el.ShapeTag().X == 821) {
            SetKind(10);
            why = "kind 10 (tag 821)";
        }
        if (why)
            TraceRuleWith(0, "code fallback", [&] { return "stroke " + std::to_string(Stroke) + " " + why; });
    }
    if (el.ShapeTag().X == 2 && Kind() != 98 && el.ShapeCodes2().X == 0) {
        el.ShapeCodes2().X = 38;
        TraceRuleWith(0, "hook code", [] { return "stroke " + std::to_string(Stroke) + " code word 38 (tag 2)"; });
    }
    if (Kind() == KindUnrecognised && tiny(15)) {
        SetKind(27);
        TraceRuleWith(0, "dot", [] { return "stroke " + std::to_string(Stroke) + " kind 27 (tiny)"; });
    }
    const int k = Kind();
    if ((lead() > 0 || trail() > 0) && k != 8 && k != 157 && !isBasicKind(k)) {
        // Mode 20 reads PatternLeadSkip and PatternTrailSkip, so it has to run before they are
        // zeroed below.
        WeedStroke(Stroke, 20);
        TraceRuleWith(0, "end weeding", [] { return "stroke " + std::to_string(Stroke) + " skipped ends dropped"; });
    }
    const int vc = el.VertexCount;
    // The limits of 3 and 4 vertices match weedingTenApplies() in the weeder, which ends mode 10
    // once such a kind is down to them. vc already reflects the end trim above.
    if (((k == 1 || k == 2) && vc > 2) || (k == 3 && el.ShapeCode().Y == 1)
        || ((k == 19 || k == 20 || k == 47 || k == 48) && vc > 3)
        || ((k == 23 || k == 26 || k == 40 || k == 41 || k == 42 || k == 43 || k == 73 || k == 74) && vc > 4)) {
        WeedStroke(Stroke, 10);
        TraceRuleWith(0, "end weeding", [] {
            return "stroke " + std::to_string(Stroke) + " simplified to " + std::to_string(Self().VertexCount) + " vertices";
        });
    }
    PatternLeadSkip = 0;
    PatternTrailSkip = 0;
    if (el.ShapeTag().X > 0 || el.ShapeTag().Y > 0)
        el.TagMark().X = -1;
}

void verticalBonus()
{
    Bonus = 0;
    if (P("DH=A") && yin(V(2), T(), B(), 5))
        Bonus = std::max(0, 4 - div(FW(), 4 * H()));
}

// One pass over the stroke as it now stands.
void runPass()
{
    TraceRuleWith(0, "classifier pass", [] {
        return "stroke " + std::to_string(Stroke) + " pass " + std::to_string(Pass) + ": " + GetStrokeDirections(Stroke);
    });
    if (Kind() == KindUnrecognised) {
        if (Pass < 3)
            ClassifyTurningStrokes();
        RunStageA();
    }
    if (Kind() == KindUnrecognised)
        RunCascadeB();
    // A settled kind ends the pass here. Below, stages guarded by IsUndecidedStroke() may also
    // replace a provisional kind, while those guarded by KindUnrecognised leave other kinds alone.
    if (!IsProvisionalKind(Kind()))
        return;
    verticalBonus();
    RunStageC0First();
    // Only passes 1 and 2 weed here; before passes 3 and 4 ClassifyStroke() has already applied
    // the coarser modes. The turning shapes then get a second try on the simplified vertices.
    if (Pass < 3) {
        WeedStroke(Stroke, 2);
        N = Self().VertexCount;
    }
    if (Kind() == KindUnrecognised && Pass < 3 && N > 1)
        ClassifyTurningStrokes();
    if (Kind() == KindUnrecognised)
        RecognizeMacroGesture(Stroke);
    RunStageC0Rest();
    if (IsUndecidedStroke(Stroke) && !(Pass > 3 && tiny(20)))
        RunCascadeC1();
    if (IsUndecidedStroke(Stroke)) {
        const bool assigned = RunCascadeC2();
        if (Pass == 1 && !assigned && N > 1)
            ClassifyLoopedShapes();
    }
    if (IsUndecidedStroke(Stroke))
        RunCascadeC3();
    if (IsUndecidedStroke(Stroke))
        RunCascadeC4();
    if (IsUndecidedStroke(Stroke))
        RunCascadeC5();
    RunStageC5bFirst();
    // Trimming is switched on after a failed pass. In pass 2 it therefore serves only the stages
    // above, while from pass 3 it stays on to the end.
    if (Pass < 3)
        TrimShortPatternEnds = false;
    RunStageC5bRest();
    if (IsUndecidedStroke(Stroke))
        ClassifyZigzagShapes();
    if (IsUndecidedStroke(Stroke))
        RunCascadeC6();
    if (IsUndecidedStroke(Stroke))
        RunCascadeC7();
    RunStageC8a();
    if (Kind() == KindUnrecognised && !(Pass > 3 && tiny(20)))
        RunCascadeC8();
    RunStageC9();
}

}  // namespace

}  // namespace classify

bool IsUndecidedStroke(int e)
{
    const TPadElement& el = El(e);
    return el.Kind <= MaxKindValue && classify::IsProvisionalKind(el.Kind) && el.VertexCount > 1;
}

void ClassifyStroke(int e)
{
    using namespace classify;
    if (e < 1 || e > ElementCapacity)
        return;
    // The classifier may be re-entered through a merge; keep the outer run.
    const int savedStroke = Stroke, savedN = N, savedPass = Pass, savedBonus = Bonus;
    Stroke = e;
    LoopKind = 0;
    SetKind(KindUnrecognised);
    N = Self().VertexCount;
    Pass = 0;
    // Macros and loops are tried once as pass 0, before the passes weed the stroke. The pass loop
    // still runs once afterwards, but a settled kind leaves it early.
    RecognizeMacroGesture(e);
    ClassifyLoopedShapes();
    Pass = 1;
    do {
        runPass();
        ++Pass;
        if (Kind() == KindUnrecognised && Self().VertexCount > 1) {
            TrimShortPatternEnds = true;
            if (Pass == 3)
                WeedStroke(e, 3);
            if (Pass == 4)
                WeedStroke(e, 4);
            N = Self().VertexCount;
        }
    } while (Kind() == KindUnrecognised && Pass <= 4 && Self().VertexCount >= 2);
    finish();
    // Later pattern users (the rule sets) match whole strings.
    TrimShortPatternEnds = false;
    Stroke = savedStroke;
    N = savedN;
    Pass = savedPass;
    Bonus = savedBonus;
}

}  // namespace recogniser
