// The final assembly set: once per run, after the passes, on what the
// passes left free. Built so far: the single-element rules that turn every
// element still standing into one radical, kana or mark of its own (block 57,
// loops 57a to 57j, and blocks 78 and 79), and block 21 (two stacked
// horizontals). Blocks 1 to 20 and 22 to 56, rule 57k, blocks 58 to 77
// (compound rules) and 80 to 82 (the remaining single-element rules and the
// end marks) are not built yet; their places are marked below.

#include "recogniser/AssemblyRuleKit.h"
#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/StrokeJunctions.h"
#include "recogniser/StrokeShapes.h"

#include <array>
#include <string>

namespace recogniser {

namespace {

using namespace shorthand;

constexpr int FinalSet = 9;   // "set 9" in the trace: the final assembly set

// These four helpers have namesakes in ElementShorthand.h. Being declared in this unnamed
// namespace, they hide the ones the using-directive brings in, so unqualified calls below land
// here. They return a plain int, so a rule can read a code word through them but not write it.
int TagCode(int i) { return El(i).ShapeTag().X; }
int TagCode2(int i) { return El(i).ShapeTag().Y; }
int ShapeCodeOf(int i) { return El(i).ShapeCode().X; }
int ShapeCode2(int i) { return El(i).ShapeCode().Y; }
int NoteCode(int i) { return El(i).ShapeCodes3().Y; }
int NoteCode2(int i) { return El(i).ShapeCodes4().X; }
int ShapeHint(int i) { return El(i).LinkCodes().X; }
// The element's ExtraPoints point 2.
PadPoint P(int i) { return El(i).ExtraPoints(2); }
// The drawing size, not the drawing unit that DU() returns. It is an int, so limits such as DS() /
// 10 are rounded down.
int DS() { return DrawingSize; }

// One single-element rule: every seed of one of `kinds` (that also passes
// `seed`, when given) becomes a radical of `code`, or of the code `choose`
// picks; `after` writes values into the radical just added.
struct SingleElementRule {
    const char* label;
    // Rows name one to three kinds; the slots left out are zero, which the loop must not take for
    // a real kind.
    std::array<int, 3> kinds;
    // Asked only after the kind has matched. Null lets each element of these kinds through.
    bool (*seed)(int i);
    // Ignored when `choose` is set; such rows carry 0 here.
    int code;
    // Runs before the radical is added, so tests like OnlyDotsLeft see the pad with element i not
    // yet taken by this rule.
    int (*choose)(int i);
    // Runs only when the radical was not refused. The last argument is the element's saved kind as
    // it stood before AddRadical.
    void (*after)(int i, TRecognizedRadical& r, int savedKindBefore);
};

// clang-format off
const SingleElementRule kBlock57[] = {
    {"R9.57a", {98}, nullptr, 6018, nullptr, nullptr},
    {"R9.57b", {105}, nullptr, 0, [](int i) { return OnlyDotsLeft(i, 0, 0, 0) ? 6015 : 478; }, nullptr},
    {"R9.57c", {117}, nullptr, 6041, nullptr, nullptr},
    {"R9.57d", {118}, nullptr, 6042, nullptr, nullptr},
    {"R9.57e", {119}, nullptr, 6043, nullptr, nullptr},
    {"R9.57f", {121}, nullptr, 6045, nullptr, nullptr},
    {"R9.57g", {116}, nullptr, 6038, nullptr, nullptr},
    {"R9.57h", {139}, nullptr, 7001, nullptr, nullptr},
    {"R9.57i", {113}, nullptr, 6027, nullptr, nullptr},
    {"R9.57j", {114}, nullptr, 6028, nullptr, nullptr},
};

// Row order matters where rows share a kind: 78d takes kinds 2 and 3 within a narrow range of
// chord angles and must come before 78e and 78f, which take the same kinds at other angles too.
const SingleElementRule kBlock78[] = {
    {"R9.78c", {1}, nullptr, 0, [](int i) { return H(i) < DS() / 10 && !SequenceMode ? 269 : 13; }, nullptr},
    {"R9.78d", {2, 3}, [](int i) { const double a = StrokeChordAngle(i); return 2.4 < a && a < 3.0; }, 0,
     [](int i) { return El(i).PenDownPoint == El(i).Leftmost ? 1444 : 1617; }, nullptr},
    {"R9.78e", {2}, nullptr, 19, nullptr, nullptr},
    {"R9.78f", {3}, nullptr, 0, [](int i) {
         // With a drawing size of 300 and an angle of 2.0, a height of 80 gives 285 (75 or more),
         // 50 gives 403, and 20 gives 269, or 403 in sequence mode.
         if (StrokeChordAngle(i) >= 2.5 || H(i) >= DS() / 4) return 285;
         return H(i) < DS() / 10 && !SequenceMode ? 269 : 403; }, nullptr},
    {"R9.78g", {4}, nullptr, 0, [](int i) {
         // Length is measured against the field width. With F = 420 the limits are 60, 105 and 28:
         // a length of 80 gives 199 if the bend sense is -1 and the angle below 1.38, else 873. At
         // 60 or less, an angle up to 1.38 gives 199; a larger one gives 13 from length 28 upwards
         // and 199 below that.
         const int L = StrokeLength(i), F = QuilloFieldWidth;
         const double a = StrokeChordAngle(i);
         if (F / 7 < L && L < F / 4 && StrokeBendSense(i) == -1 && a < 1.38) return 199;
         if (L > F / 7) return 873;
         if (a <= 1.38) return 199;
         if (L >= F / 15) return 13;
         return 199; }, nullptr},
    {"R9.78h", {43}, nullptr, 0, [](int i) {
         // The tag 6002 counts only in sequence mode and for an element under a tenth of the
         // drawing size both ways. Otherwise the proportions decide, and equal width and height
         // give 582.
         if (TagCode2(i) == 6002 && W(i) < DS() / 10 && H(i) < DS() / 10 && SequenceMode) return 6002;
         return H(i) < W(i) ? 83 : 582; }, nullptr},
    {"R9.78i", {42, 148}, nullptr, 0, [](int i) {
         // The first test that holds wins, so a note code of 2 outranks the 7038 shape code, which
         // in turn needs OnlyDotsLeft to hold.
         if (NoteCode(i) == 2) return 360;
         if (NoteCode2(i) == 2) return 7;
         if (ShapeCodeOf(i) == 7038 && OnlyDotsLeft(i, 0, 0, 0)) return 10;
         return 1025; }, nullptr},
    {"R9.78j", {41, 129}, [](int i) { return Kind(i) == 41 || TagCode(i) == 245; }, 0,
     [](int i) { return ShapeCode2(i) == 23 ? 1790 : 245; },
     [](int, TRecognizedRadical& r, int savedKindBefore) {
         // The marker depends on the kind saved before the radical was added, which is why the
         // loop passes that value in rather than leaving it to be read from the element here.
         if (r.Code == 245 && savedKindBefore == 54) r.Marker = 1843; }},
    {"R9.78k", {40}, nullptr, 176, nullptr, nullptr},
    {"R9.78l", {13, 28}, nullptr, 160, nullptr, nullptr},
    {"R9.78m", {10}, nullptr, 821, nullptr, nullptr},
    {"R9.78n", {152}, nullptr, 34, nullptr, [](int i, TRecognizedRadical& r, int) { r.KeyPointB = P(i); }},
};

// No kind of this table occurs in blocks 57 or 78. Within it, kind 58 stands in two rows: 79v
// takes it only in sequence mode with the left end below the top, so it has to precede 79w, which
// takes kind 58 without a condition.
const SingleElementRule kBlock79[] = {
    {"R9.79a", {29}, nullptr, 0, [](int i) { return TagCode(i) == 628 || TagCode(i) == 31 ? TagCode(i) : 75; }, nullptr},
    {"R9.79b", {30}, nullptr, 306, nullptr, nullptr},
    {"R9.79c", {32}, nullptr, 29, nullptr, nullptr},
    {"R9.79d", {31}, nullptr, 15, nullptr, nullptr},
    {"R9.79e", {38}, nullptr, 260, nullptr, nullptr},
    {"R9.79f", {34}, nullptr, 78, nullptr, nullptr},
    {"R9.79g", {35}, nullptr, 2078, nullptr, nullptr},
    {"R9.79h", {46}, nullptr, 1813, nullptr, nullptr},
    {"R9.79i", {44}, nullptr, 40, nullptr, nullptr},
    {"R9.79j", {75}, nullptr, 1146, nullptr, nullptr},
    {"R9.79k", {76}, nullptr, 1145, nullptr, nullptr},
    {"R9.79l", {81}, nullptr, 227, nullptr, nullptr},
    {"R9.79m", {65}, nullptr, 0, [](int i) { return Left(i).X < DS() / 2 ? 2170 : 2163; }, nullptr},
    {"R9.79n", {51}, nullptr, 0, [](int i) {
         // 6045 needs more than one element on the pad, so a stroke written alone goes straight to
         // the proportion test. There a width of 40 gives 3710 at height 50 (52 > 50) and 1772 at
         // height 60.
         if (PadElementCount > 1 && OnlyDotsLeft(i, 0, 0, 0) && (El(i).SegmentTypes[1] == 2 || El(i).SegmentTypes[1] == 3)) return 6045;
         return 1.3 * W(i) > H(i) ? 3710 : 1772; }, nullptr},
    {"R9.79o", {60}, nullptr, 381, nullptr, nullptr},
    {"R9.79p", {63}, nullptr, 175, nullptr, nullptr},
    {"R9.79q", {64}, nullptr, 38, nullptr, nullptr},
    {"R9.79r", {70}, nullptr, 164, nullptr, nullptr},
    {"R9.79s", {49}, nullptr, 0, [](int i) { return Top(i).Y + H(i) / 2 > Vn(i).Y ? 61 : 245; }, nullptr},
    {"R9.79t", {67}, nullptr, 376, nullptr, nullptr},
    {"R9.79u", {45}, nullptr, 1035, nullptr, nullptr},
    {"R9.79v", {7, 58}, [](int i) { return Kind(i) == 7 || (Left(i).Y > Top(i).Y && SequenceMode); }, 516, nullptr, nullptr},
    {"R9.79w", {58}, nullptr, 873, nullptr, nullptr},
    {"R9.79x", {5, 59}, nullptr, 302, nullptr, nullptr},
    {"R9.79y", {11}, nullptr, 1165, nullptr, nullptr},
    {"R9.79z", {52}, nullptr, 0, [](int i) {
         // Compares the traced point q and the stroke's end with p, in proportion to the drop from
         // the first vertex to p. With the first vertex at Y 10 and p at 70, d is 20: the code is
         // 613 if q lies above 50 and the last vertex above 100, else 1165. Y grows downwards.
         PadPoint p{}, q{};
         FindSegmentPoint(i, 1, "E=R", p);
         TraceStrokeFromPoint(i, p, Vn(i), 'T', q);
         const int d = (p.Y - V(i, 1).Y) / 3;
         return p.Y - d > q.Y && Vn(i).Y < p.Y + (p.Y - V(i, 1).Y) / 2 ? 613 : 1165; }, nullptr},
    {"R9.79aa", {24}, nullptr, 1769, nullptr, nullptr},
    {"R9.79ab", {21}, nullptr, 1773, nullptr, nullptr},
    {"R9.79ac", {77}, nullptr, 1777, nullptr, nullptr},
    {"R9.79ad", {78}, nullptr, 1816, nullptr, nullptr},
    {"R9.79ae", {12}, nullptr, 1008, nullptr, nullptr},
    {"R9.79af", {79}, nullptr, 1842, nullptr, nullptr},
    {"R9.79ag", {80}, nullptr, 1844, nullptr, nullptr},
    {"R9.79ah", {26}, nullptr, 1406, nullptr, nullptr},
    {"R9.79ai", {73}, nullptr, 1766, nullptr, nullptr},
    {"R9.79aj", {74}, nullptr, 1767, nullptr, nullptr},
    {"R9.79ak", {82}, nullptr, 1829, nullptr, nullptr},
    {"R9.79al", {84}, nullptr, 1817, nullptr, nullptr},
    {"R9.79am", {85}, nullptr, 1830, nullptr, nullptr},
    {"R9.79an", {86}, nullptr, 1826, nullptr, nullptr},
    {"R9.79ao", {87}, nullptr, 1827, nullptr, nullptr},
    {"R9.79ap", {88}, nullptr, 0, [](int) { return SequenceMode ? 6027 : 1824; }, nullptr},
    {"R9.79aq", {89}, nullptr, 0, [](int i) { return TagCode(i) == 88 ? 1800 : 1825; }, nullptr},
    {"R9.79ar", {91}, nullptr, 1818, nullptr, nullptr},
    {"R9.79as", {90}, nullptr, 1819, nullptr, nullptr},
    {"R9.79at", {92}, nullptr, 1820, nullptr, nullptr},
    {"R9.79au", {93}, nullptr, 1821, nullptr, nullptr},
    {"R9.79av", {94}, nullptr, 1822, nullptr, nullptr},
    {"R9.79aw", {95}, nullptr, 1823, nullptr, nullptr},
    {"R9.79ax", {83}, nullptr, 1858, nullptr, nullptr},
    {"R9.79ay", {111, 96, 100}, [](int i) { return Kind(i) == 111 || TagCode(i) == 6025; }, 6025, nullptr, nullptr},
    {"R9.79az", {122}, nullptr, 6037, nullptr, nullptr},
    {"R9.79ba", {103}, nullptr, 6012, nullptr, nullptr},
    {"R9.79bb", {72}, nullptr, 59, nullptr, nullptr},
    {"R9.79bc", {69}, nullptr, 1814, nullptr, nullptr},
    {"R9.79bd", {150}, nullptr, 111, nullptr, nullptr},
    {"R9.79be", {16}, nullptr, 505, nullptr, nullptr},
    {"R9.79bf", {17}, nullptr, 157, nullptr, nullptr},
    {"R9.79bg", {22}, nullptr, 881, nullptr, nullptr},
    {"R9.79bh", {23}, nullptr, 1012, nullptr, nullptr},
    {"R9.79bi", {18}, nullptr, 112, nullptr, nullptr},
    {"R9.79bj", {39}, nullptr, 245, nullptr, nullptr},
    {"R9.79bk", {6}, nullptr, 0, [](int i) {
         // The hint outranks the stroke patterns. For 3011 a pattern must match and extra point 2
         // must lie nearer the top than the bottom; at equal distance the result is 1230.
         if (ShapeHint(i) == 6042 && OnlyDotsLeft(i, 0, 0, 0)) return 6042;
         if ((StrokeMatchesPattern(i, "HRdHl") || StrokeMatchesPattern(i, "rEuLE")) && Bottom(i).Y - P(i).Y > P(i).Y - Top(i).Y) return 3011;
         return 1230; }, nullptr},
    {"R9.79bl", {68}, nullptr, 30, nullptr, [](int i, TRecognizedRadical& r, int) { r.KeyPointA = V(i, 1); }},
};
// clang-format on

bool breakRequested() { return PadCheckForBreak(); }

// One seed loop per row, in the order of the table.
template <std::size_t N>
void applySingleElementRules(const SingleElementRule (&rules)[N])
{
    // Each row goes through the elements completely before the next row starts, so an earlier row
    // has first call on a kind it shares with a later one.
    for (const SingleElementRule& rule : rules)
        ForEachSeedElement([&](int i) {
            const int k = Kind(i);
            // Kind 0 is turned away first, because it would match the zeros in the unused slots of
            // `kinds`.
            if (k == 0 || (k != rule.kinds[0] && k != rule.kinds[1] && k != rule.kinds[2]))
                return;
            if (rule.seed && !rule.seed(i))
                return;
            const int code = rule.choose ? rule.choose(i) : rule.code;
            // Read before AddRadical, so that `after` gets the kind from before the radical was
            // made.
            const int savedKind = El(i).SavedKind;
            const int before = CurrentRadical;
            AddRadical(code, i, 0, 0, 0);
            // An unchanged CurrentRadical alone does not count as a refusal: the current record
            // must also have another first member than i. Without this test `after` would write
            // into a radical that belongs to other strokes.
            if (CurrentRadical == before && RecognizedRadicals[CurrentRadical].Members[1] != i)
                return;   // refused
            if (rule.after)
                rule.after(i, RecognizedRadicals[CurrentRadical], savedKind);
            TraceRuleWith(FinalSet, rule.label, [&] {
                return "stroke " + std::to_string(i) + " (kind " + std::to_string(k) + ") is radical "
                       + std::to_string(code);
            });
        });
}

// 78a and 78b take a partner stroke when there is one.
void finalSetBlock78Partners()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 62)
            return;
        // The partner is a kind 2 stroke of about the same X span whose top lies within the Y span
        // of i, give or take 10. Without one, i stands alone and its tag chooses between 117 and
        // 1862.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 2 && SameXSpan8(i, j) && YInsideSpan(Top(j), Top(i), Bottom(i), 10);
        });
        if (IsStrokeIndex(j))
            AddRadical(770, i, j, 0, 0);
        else
            AddRadical(TagCode(i) == 117 ? 117 : 1862, i, 0, 0, 0);
        TraceRuleWith(FinalSet, "R9.78a", [&] { return "stroke " + std::to_string(i) + (IsStrokeIndex(j) ? " with " + std::to_string(j) : ""); });
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 165)
            return;
        // The partner must overlap the left half of i and lie around or above its top. If i starts
        // at Y 100 and is 40 high, j must start above 110 and end below 60, with nothing between
        // the two.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && Right(j).X > Left(i).X && Centre(i).X > Left(j).X && Top(i).Y + H(i) / 4 > Top(j).Y
                   && Top(i).Y - H(i) < Bottom(j).Y && NothingBetweenVertically(j, i);
        });
        if (IsStrokeIndex(j))
            AddRadical(253, i, j, 0, 0);
        else
            AddRadical(TagCode2(i) == 18 ? 18 : 208, i, 0, 0, 0);
        TraceRuleWith(FinalSet, "R9.78b", [&] { return "stroke " + std::to_string(i) + (IsStrokeIndex(j) ? " with " + std::to_string(j) : ""); });
    });
}


// Block 21. First loop (21a): five strokes drawn in a row, three horizontals
// then a left- and a right-falling stroke. Second loop (21b to 21d): two
// stacked horizontals, with a bent stroke (katakana), a stroke hanging below
// (katakana in sequences; elsewhere only a hint to try sequences) or alone.
void finalSetBlock21()
{
    // Indices start at 1 and m is i + 4, so the loop stops at n - 4; with fewer than five elements
    // it does not run.
    const int n = PadElementCount;
    for (int i = 1; i <= n - 4; ++i) {
        const int j = i + 1, k = i + 2, l = i + 3, m = i + 4;
        // Only neighbours in index order are tried. The centre of j must lie between those of i
        // and k, the left-falling stroke must start above the centre of i, and the right-falling
        // one must start near the box of l and end below the right end of k.
        if (IsHorizontalLike(i, "B") && IsHorizontalLike(j, "B") && IsHorizontalLike(k, "B") && IsLeftFalling(l)
            && IsRightFalling(m) && SameXSpan3(i, j) && SameXSpan3(i, k) && YInsideSpan(Centre(j), Centre(i), Centre(k), 5)
            && XInsideStroke(Top(l), i, 5) && Centre(i).Y > Top(l).Y && Bottom(i).Y - H(i) / 4 < Bottom(l).Y
            && PointInsideBox(Left(m), Left(l), Right(l), 10, 6) && Top(m).Y < Bottom(k).Y && Bottom(m).Y > Right(k).Y) {
            AddRadical8(872, i, j, k, l, m, 0, 0, 0);
            TraceRuleWith(FinalSet, "R9.21a", [&] { return "strokes " + std::to_string(i) + " to " + std::to_string(m); });
        }
    }
    ForEachSeedElement([](int i) {
        if (!IsHorizontalLike(i, " "))
            return;
        // j must lie wholly below i and be less than 2.5 times as wide: for a 40 wide i, under
        // 100.
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, " ") && (CentreWithinXSpanOf(i, j) || CentreWithinXSpanOf(j, i)) && 2.5 * W(i) > W(j)
                   && Bottom(i).Y < Top(j).Y && NothingBetweenVertically(i, j);
        });
        if (!IsStrokeIndex(j))
            return;
        const int upper = PickExtremeStroke(i, j, 0, "T");
        // A bent stroke belongs to the pair when it starts about level with the upper horizontal
        // and within the X span of i. Kept as a lambda because both the search and the choice of
        // rule ask it.
        const auto bent = [&](int k) {
            return IsBentStroke(k) && near(Top(k).Y, Top(upper).Y, 10) && XInsideSpan(Top(k), Left(i), Right(i), 5);
        };
        // Accepts either a bent stroke or one hanging below j. The gap under j must be less than
        // half the height of the pair: with the top of i at 50 and the bottom of j at 110, k has
        // to start above 140.
        const int k = FirstElement([&](int k) {
            return bent(k)
                   || ((Kind(k) == 1 || Kind(k) == 3) && XInsideSpan(Top(k), Left(j), Right(j), 7)
                       && near(Top(k).Y, Bottom(j).Y, 10) && Top(k).Y > Top(i).Y && Bottom(k).Y > Bottom(j).Y
                       && 2 * (Top(k).Y - Bottom(j).Y) < (Bottom(j).Y - Top(i).Y));
        });
        if (IsStrokeIndex(k)) {
            // The search does not say which alternative matched, so the test is repeated; a stroke
            // that fits both counts as bent.
            if (bent(k)) {
                AddRadicalIfComplete(7035, i, j, k, 0);
                TraceRuleWith(FinalSet, "R9.21b", [&] { return "strokes " + std::to_string(i) + ", " + std::to_string(j) + ", " + std::to_string(k); });
            } else if (SequenceMode) {
                AddRadicalIfComplete(7019, i, j, k, 0);
                TraceRuleWith(FinalSet, "R9.21c", [&] { return "strokes " + std::to_string(i) + ", " + std::to_string(j) + ", " + std::to_string(k); });
            } else {
                // Only the hint is set; the three strokes get no radical from this rule.
                SequenceHint = true;
                TraceRuleWith(FinalSet, "R9.21c", [&] { return "a stroke hangs below " + std::to_string(j) + ": try as a sequence"; });
            }
            // With a third stroke found, the pair must not go on to become radical 7 by itself,
            // whichever branch ran.
            return;
        }
        // Stricter than the search for j, which was content with either centre test; here the one
        // for i against j has to hold.
        if (!CentreWithinXSpanOf(i, j) || !NothingBetweenVertically(i, j))
            return;
        if (!SequenceMode) {
            // Outside sequences a stroke starting near the lower horizontal stops the rule. This
            // is looser than the search for k: kind 4 counts too, and the tolerance is 15 instead
            // of 10. A kind 2 stroke below also blocks when the upper is clearly wider, for
            // instance 80 over 50 (80 > 75).
            const int blocker = FirstElement([&](int b) {
                return ((Kind(b) == 1 || Kind(b) == 3 || Kind(b) == 4) && XInsideSpan(Top(b), Left(j), Right(j), 7)
                        && near(Top(b).Y, Bottom(j).Y, 15))
                       || (W(i) > 1.5 * W(j) && Kind(b) == 2 && CentreWithinXSpanOf(j, b) && Top(b).Y > Bottom(j).Y
                           && NothingBetweenVertically(j, b));
            });
            if (IsStrokeIndex(blocker))
                return;
        }
        AddRadical(7, i, j, 0, 0);
        TraceRuleWith(FinalSet, "R9.21d", [&] { return "strokes " + std::to_string(i) + " over " + std::to_string(j); });
    });
}

}  // namespace

// Works from groups to single elements, since the single-element rows would otherwise claim
// strokes that a group needs. Radicals added before a requested break stay as they are; the
// remaining blocks are skipped.
void ApplyFinalAssemblyRules()
{
    // The count is shared recogniser state, so it is reset before the first rule of this set runs.
    CrossingCount = 0;
    // Blocks 1 to 20: compound rules, not built yet.
    finalSetBlock21();
    if (breakRequested())
        return;
    // Blocks 22 to 56: compound rules, not built yet.
    applySingleElementRules(kBlock57);
    // Rule 57k and blocks 58 to 77: compound rules, not built yet.
    if (breakRequested())
        return;
    // Has to run before the table of block 78: rows 78d to 78f turn kinds 2 and 3 into radicals of
    // their own, and those are the partners sought here.
    finalSetBlock78Partners();
    applySingleElementRules(kBlock78);
    if (breakRequested())
        return;
    applySingleElementRules(kBlock79);
    // Blocks 80 to 82: the remaining single-element rules, not built yet.
}

}  // namespace recogniser
