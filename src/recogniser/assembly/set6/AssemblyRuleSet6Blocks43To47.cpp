// Assembly set 6, blocks 43 to 47: a left-falling stroke with a
// right-falling one beside it (under a hook, merged, or 人), two
// left-falling strokes joined end to end, a vertical with a bar across its
// top and dots or a hook at its left, and a vertical with a leaning stroke
// at its right (the katakana shapes and their radicals).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Matches a seed element against its neighbours by position, then either merges two strokes into
// one or records a numbered radical over up to four elements. Each block hands its rule to
// ForEachSeedElement; the rule tests the seed's kind, looks for partners with FirstElement and
// returns when a required one is missing. Some later searches look for a stroke whose presence
// forbids the result. Geometry helpers also leave answers in shared state: CrossingPoints after
// StrokesCross and NearestStrokePoint after DistanceToStroke, so these must be read before another
// such call. Y grows downwards throughout.
int U() { return DrawingUnit; }

// R6.337: a right-falling stroke beside a left-falling one.
void rule6_337(int i)
{
    if (Kind(i) != 3 || SequenceMode)
        return;
    // The chord angle of j decides how strict the match is: up to 1.3 it passes at once, while a
    // steeper j must also start near the top of i or not end far below it.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 4 && Left(i).X + ElementWidthPart(i, 4) < Top(j).X && Top(j).X < Right(i).X + U() / 2
               && YInsideSpan(Top(j), Top(i), Bottom(i), 5) && near(Bottom(j).Y, Bottom(i).Y, 10)
               && (StrokeChordAngle(j) <= 1.3 || Top(i).Y + ElementHeightPart(i, 5) >= Top(j).Y
                   || Bottom(i).Y + ElementHeightPart(j, 3) >= Bottom(j).Y);
    });
    if (!found(j))
        return;
    // A flat stroke between the outer ends of the pair is not added to any result; it only makes
    // the pair merge below without the distance tests.
    const int h = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && Left(h).X > Left(i).X && Right(h).X < Right(j).X && Top(h).Y > Top(j).Y
               && Top(h).Y < std::max(Bottom(i).Y, Bottom(j).Y) + U();
    });
    const int k = FirstElement([&](int k) { return IsHookedElement(k, i); });
    if (El(i).SavedKind == 1)
        return;
    if (found(k)) {
        // With a hook present, 872 needs a wide enough i (width 80 and height 100 pass, as 104 >
        // 100), no crossing, a clear gap at j's left end and a hook reaching below j's top. Any
        // failure gives 3734, so a hook always ends the rule here.
        if (1.3 * W(i) > H(i) && !StrokesCross(i, j) && DistanceToStroke(Left(j), i) > U()
            && Bottom(k).Y - ElementHeightPart(k, 5) > Top(j).Y)
            addRadical("R6.337", 872, i, j, k, 0);
        else
            addRadical("R6.337", 3734, i, j, k, 0);
        return;
    }
    // A crossing is tolerated only in about the first sixth of j. With the crossing 10 from its
    // left end and 60 from its right, 50 > 60 fails and the rule goes on; at 15 and 55, 75 > 55
    // ends it. StrokesCross has to come first, as it fills CrossingPoints.
    if (StrokesCross(i, j)
        && 5 * PointDistance(CrossingPoints[1], Left(j)) > PointDistance(Right(j), CrossingPoints[1]))
        return;
    if (found(h)) {
        mergeTraced("R6.337", i, j, 30, [&] { MergeStrokePairIfAdjacent(i, j, 30); });
        return;
    }
    // Called for its side effect: the distance is dropped and the point of i nearest to j's first
    // vertex is taken from NearestStrokePoint.
    DistanceToStroke(V(j, 1), i);
    const PadPoint np = NearestStrokePoint;
    // The pair merges when j starts near the beginning of i, or when the feet differ enough in
    // height. If i is 100 long and the point lies 60 from its start, feet 35 apart merge (60 <=
    // 70), while feet 20 apart give radical 613.
    if (2 * PointDistance(np, V(i, 1)) < StrokeLength(i)
        || PointDistance(np, V(i, 1)) <= 2 * std::abs(Bottom(j).Y - Bottom(i).Y))
        mergeTraced("R6.337", i, j, 30, [&] { MergeStrokePairIfAdjacent(i, j, 30); });
    else
        addRadicalIfInOrder("R6.337", 613, i, j, 0, 0);
}

// R6.338: two left-falling strokes joined at their right ends, a third
// stroke at the lower one's foot.
void rule6_338(int i)
{
    if (Kind(i) != 3)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && j != i && Bottom(j).Y > Bottom(i).Y && PointsAdjacent(Right(i), Right(j));
    });
    if (!found(j))
        return;
    // The third stroke is only evidence: it has to start at j's foot for the merge to happen, but
    // it stays an element of its own.
    const int k = FirstElement([&](int k) { return k != i && k != j && PointsAdjacent(Bottom(j), Left(k)); });
    if (found(k))
        mergeTraced("R6.338", i, j, 124, [&] { MergeStrokePair(i, j, 124); });
}

// R6.339 and R6.340: a vertical with a bar across its top and dots or a
// hook at its left.
void rules6_339To6_340(int i)
{
    if (Kind(i) != 1)
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3}) && XInsideSpan(Top(i), Left(j), Right(j), 10)
               && YInsideSpan(Top(j), Top(i), Bottom(i), 7);
    });
    if (!found(j))
        return;
    // Shared by both dot searches, so a and b obey the same limits: below the top of the vertical,
    // right of the bar's left end, and at most one unit past the bar's foot and the vertical's
    // top.
    auto P = [&](int e) {
        return Bottom(e).Y > Top(i).Y && Right(e).X > Left(j).X && Bottom(e).Y < Bottom(j).Y + U()
               && Right(e).X < Top(i).X + U();
    };
    const int a = FirstElement([&](int a) { return IsDotStroke(a, 3, 1) && a != i && a != j && P(a); });
    // One past the last element reads as not found, so the test below fails when there was no
    // first dot.
    int b = PadElementCount + 1;
    if (found(a))
        b = FirstElement([&](int b) { return IsDotStroke(b, 3, 2) && b != i && b != j && b != a && P(b); });
    if (found(b)) {
        // A third flat stroke is sought only when the bar and both dots are flat themselves, and
        // it then blocks 314. Otherwise c stays 0, which also reads as not found. Either way the
        // rule returns, so two dots rule out R6.340.
        int c = 0;
        if (IsHorizontalLike(j, "L") && IsHorizontalLike(a, "B") && IsHorizontalLike(b, "B"))
            c = FirstElement([&](int c) {
                return IsHorizontalLike(c, "B") && c != a && c != b && c != j && Bottom(c).Y > Top(i).Y
                       && Left(c).X < Right(j).X && Bottom(c).Y < Bottom(j).Y && Left(c).X > Top(i).X - U();
            });
        if (!found(c))
            addRadical("R6.339", 314, i, j, a, b);
        return;
    }
    if (Kind(j) != 2)
        return;
    // Two families of hook qualify. Kinds 32 and 47 must have their foot level with the bar's left
    // end; kinds 9 and 19 must have their top there and be clearly shorter than the vertical:
    // against a height of 100, 70 passes (98) and 72 does not (100.8).
    const int d = FirstElement([&](int d) {
        if (KindIs(d, {32, 47}))
            return XInsideSpan(Bottom(d), Left(j), Top(i), 20) && YInsideSpan(Right(d), Top(i), Right(j), 10)
                   && near(Bottom(d).Y, Left(j).Y, 15);
        return KindIs(d, {9, 19}) && CentreWithinXSpanOf(j, d) && 1.4 * H(d) < H(i)
               && Top(i).Y + ElementHeightPart(i, 5) < Top(d).Y && YInsideSpan(Bottom(d), Right(j), Bottom(i), 10)
               && near(Top(d).Y, Left(j).Y, 10);
    });
    if (!found(d))
        return;
    // Read before addRadical, so the test uses the kind d had when it matched.
    const bool kind19 = Kind(d) == 19;
    // The order of the operands matters: currentRadical() is this radical only once addRadical has
    // succeeded.
    if (addRadical("R6.340", 46, i, j, d, 0) && kind19)
        currentRadical().ExtraWords(3) = 3708;
}

// R6.341: a vertical with a stroke leaning left at its right.
void rule6_341(int i)
{
    if (Kind(i) != 1)
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 16}) && Bottom(j).X < Top(j).X && near(Top(j).Y, Top(i).Y, 5)
               && Bottom(j).Y > Bottom(i).Y && Top(j).X > Top(i).X
               && Top(j).Y + ElementHeightPart(j, 3) < Bottom(i).Y;
    });
    if (!found(j))
        return;
    // A bar running from left of i to right of j settles the rule as 7011, before the check that
    // nothing stands between the two strokes.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && YInsideSpan(Left(k), Top(i), Bottom(i), 10) && Left(k).X < Left(i).X
               && Right(k).X > Right(j).X;
    });
    if (found(k)) {
        addRadicalIfComplete("R6.341", 7011, i, j, k, 0);
        return;
    }
    if (!NothingBetweenHorizontally(i, j))
        return;
    // In sequence mode the position alone is not enough: j must also have more than two vertices
    // and reach left to about the left edge of i.
    if (OnlyDotsLeft(i, j, 0, 0)
        && (!SequenceMode
            || (El(j).VertexCount > 2 && Left(j).X - ElementWidthPart(j, 5) < Left(i).X
                && Bottom(i).Y < Bottom(j).Y))) {
        addRadical("R6.341", 7042, i, j, 0, 0);
        return;
    }
    // Another upright of the same height at the left makes a row of three, recorded from left to
    // right as l, i, j.
    const int l = FirstElement([&](int l) {
        return KindIs(l, {1, 4}) && SameYSpan(l, i) && Right(l).X < Left(i).X && NothingBetweenHorizontally(l, i);
    });
    if (found(l)) {
        addRadicalIfComplete("R6.341", 7018, l, i, j, 0);
        return;
    }
    // Both strokes must be over three times as tall as the gap between them: a gap of 10 needs
    // heights above 30. The gap is negative when j leans back under i, and the height tests then
    // hold by themselves.
    const int gap = Left(j).X - Right(i).X;
    if (!(!SequenceMode && std::abs(j - i) == 1 && IsTallElement(j) && El(j).SegmentTypes[1] == 1 && H(i) > 3 * gap
          && H(j) > 3 * gap))
        return;
    int m = 0;
    if (El(i).Tags(10) == 285)
        m = FirstElement([&](int m) {
            return IsDotStroke(m, 3, 0) && SameYSpanLoose(i, m) && XInsideSpan(Top(j), Right(i), Left(m), -10)
                   && NothingBetweenHorizontally(j, m);
        });
    // A flat stroke beside j blocks 578 if it reaches right of the midpoint between the two tops:
    // with tops at X 100 and 140, its right end must pass 120.
    const int n = FirstElement([&](int n) {
        return IsHorizontalLike(n, "B") && IsWithinYSpanOf(n, j) && Top(i).X + (Top(j).X - Top(i).X) / 2 < Right(n).X;
    });
    if (!found(m) && !found(n))
        addRadical("R6.341", 578, i, j, 0, 0);
}

// R6.342: a vertical with a leaning stroke drawn next to it.
void rule6_342(int i)
{
    if (Kind(i) != 1 || SequenceMode)
        return;
    // The start argument is i - 2 but never below 0: i = 5 gives 3, i = 1 gives 0. The distance
    // between the tops is limited by the height of i, so tops 40 apart need a height above 60.
    const int j = ContinueElement(std::max(i - 1, 1) - 1, [&](int j) {
        return IsActiveElement(j)
               && (Kind(j) == 16 || (Kind(j) == 3 && (El(j).Tags(12) == 578 || StrokeMatchesPattern(j, "DHl"))))
               && Bottom(j).X < Top(j).X && IsWithinYSpanOf(i, j) && 2 * H(i) > H(j) && Top(j).X > Top(i).X
               && NothingBetweenHorizontally(i, j) && 1.5 * (Top(j).X - Top(i).X) < H(i);
    });
    if (!found(j))
        return;
    // A stroke crossing either foot is remembered here but tested only at the end, so it does not
    // hold back radical 272.
    int k = FirstElement([&](int k) {
        return CrossesHorizontal(j, k, Bottom(j).Y) || CrossesHorizontal(i, k, Bottom(i).Y);
    });
    if (!found(k) && El(i).Tags(10) == 873 && 2 * H(i) < H(j))
        k = FirstElement([&](int k) {
            return CrossesHorizontal(j, k, Bottom(i).Y) && Left(k).Y < Top(i).Y && Left(k).X < Right(i).X + U();
        });
    if (El(i).Tags(10) == 285) {
        const int m = FirstElement([&](int m) {
            return IsDotStroke(m, 3, 0) && SameYSpanLoose(i, m) && XInsideSpan(Top(j), Right(i), Left(m), -10)
                   && NothingBetweenHorizontally(j, m);
        });
        if (found(m)) {
            addRadical("R6.342", 272, j, i, m, 0);
            return;
        }
    }
    // The two must be neighbours in element numbering, in either order: for i = 4, j has to be 3
    // or 5.
    if (std::abs(j - i) == 1 && !found(k)) {
        if (5 * H(i) > H(j))
            addRadical("R6.342", 578, i, j, 0, 0);
        else
            addRadical("R6.342", 1005, i, j, 0, 0);
    }
}

}  // namespace

void ruleSet6Block43() { ForEachSeedElement(rule6_337); }

void ruleSet6Block44() { ForEachSeedElement(rule6_338); }

void ruleSet6Block45() { ForEachSeedElement(rules6_339To6_340); }

void ruleSet6Block46() { ForEachSeedElement(rule6_341); }

void ruleSet6Block47() { ForEachSeedElement(rule6_342); }

}  // namespace recogniser::set6b
