// Assembly set 2, blocks 23 to 29: a dot or small mark beside a hook-shaped
// or vertical element, kind-66 and kind-174 frames completed with the
// strokes inside and under them, and a horizontal with a vertical, two
// further horizontals and eight short strokes between them.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <utility>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


// Attaches the mark i to one partner j and adds at most one radical or merge for it. The partner
// is found first, then blocking strokes are ruled out, and kind 66 leaves early. The other kinds
// look for a vertical v, and only without one do they come to the base and the plain pairs. Each
// exit returns, so the order of the tests is also their priority.
void dotBesideHook(int i)
{
    const int j = FirstElement([&](int j) {
        return (KindIs(j, {33, 43, 62, 66, 118, 133}) || (Kind(j) == 100 && El(j).Tags(12) == 69))
               && (IsWithinYSpanOf(i, j) || (Kind(j) != 66 && near(Bottom(j).Y, Bottom(i).Y, 10)))
               && CentreWithinXSpanOf(i, j);
    });
    if (!found(j))
        return;
    // Two things block the pairing: another dot in j's column, or a vertical as tall as j within
    // its width. A vertical whose centre lies in the mark's own x range is let through, because it
    // may be the v looked for below.
    if (found(FirstElement([&](int k) {
            return (k != i && IsDotLikeElement(k) && IsWithinXSpanOf(k, j) && IsBesideVertically(k, j))
                   || (IsVerticalLike(k, "B") && SameYSpan(k, j) && IsWithinXSpanOf(k, j)
                       && !XInsideStroke(Centre(k), i, 3));
        })))
        return;
    if (Kind(j) == 66) {
        if (El(j).Tags(8) == 109)
            addRadical("R2.46", 520, i, j);
        else
            merge("R2.46", j, i, 175);
        return;
    }
    // The mark has to end clearly above j's foot. Kind 33 has an alternative margin,
    // ElementHeightPart(j, 10), so it can still pass when the general margin fails.
    if (!(Bottom(j).Y - ElementHeightPart(j, 5) > Bottom(i).Y
          || (Kind(j) == 33 && Bottom(j).Y - ElementHeightPart(j, 10) > Bottom(i).Y)))
        return;
    // The vertical may start above j or level with its top, and has to reach below the mark or end
    // level with it.
    const int v = FirstElement([&](int v) {
        return Kind(v) == 1 && (Top(j).Y > Top(v).Y || near(Top(j).Y, Top(v).Y, 10))
               && (Bottom(i).Y + DU() / 2 < Bottom(v).Y || near(Bottom(v).Y, Bottom(i).Y, 10))
               && XInsideSpan(Top(v), Left(j), Right(j), 5);
    });
    if (found(v)) {
        // A horizontal between the tops of v and j, with a dot at its upper right, gives the
        // five-member form. It is tried before the limits below because here v may rise far above
        // j, which the DU test would refuse.
        const int m = FirstElement([&](int m) {
            return Kind(m) == 2 && YInsideSpan(Top(m), Top(v), Top(j), 5) && SameXSpan3(m, j);
        });
        if (found(m)) {
            const int n = FirstElement([&](int n) { return DotAtUpperRight(n, m, 2); });
            if (found(n)) {
                addRadical8("R2.46", 960, j, i, v, m, n, 0, 0, 0);
                return;
            }
        }
        if (found(FirstElement([&](int l) {
                return IsRecognizedElement(l) && l != i && l != j && l != v && IsInsideElement(l, j);
            })))
            return;
        if (!(Top(v).Y > Top(j).Y - DU()))
            return;
        // The midpoint between the mark's foot and j's foot decides whether v counts as short.
        // With the mark ending at 40 and j at 100 the midpoint is 70: a v ending at 60 gives 1781,
        // while one ending at 80 gives 106 or 3661 and stores an ExtentA of 60. The extent is
        // written only when addRadical succeeds, as currentRadical() would otherwise not be this
        // one.
        if (Bottom(i).Y + (Bottom(j).Y - Bottom(i).Y) / 2 > Bottom(v).Y) {
            addRadical("R2.46", 1781, j, i, v);
        } else if (addRadical("R2.46", Kind(j) == 62 ? 106 : 3661, j, i, v)) {
            currentRadical().ExtentA = Bottom(j).Y - Bottom(i).Y;
        }
        return;
    }
    // Zero stands for no base. Kinds 33 and 62 skip the search, so they can never take the 520
    // branch below.
    int o = 0;
    if (!KindIs(j, {33, 62}))
        o = Member(FirstElement([&](int o) {
            return IsHorizontalLike(o, "B") && IsWithinXSpanOf(j, o) && near(Top(o).Y, Bottom(j).Y, 15);
        }));
    if (o)
        addRadical("R2.46", 520, i, j, o);
    else if (StandClearOf(j, i, i))
        addRadical("R2.46", 1029, i, j);
    else if (Kind(j) == 62)
        addRadical("R2.46", 722, i, j);
    else
        addRadical("R2.46", 3660, i, j);
}

}  // namespace

// A dot beside a hook-shaped element, with a vertical, a bar and a second
// dot perhaps.
void ruleSet2Block23()
{
    ForEachSeedElement([](int i) {
        if (IsDotLikeElement(i))
            dotBesideHook(i);
    });
}

// A dot over a vertical with a falling pair hanging from it.
void ruleSet2Block24()
{
    ForEachSeedElement([](int i) {
        if (!IsDotLikeElement(i))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 16, 25}) && XInsideStroke(Top(j), i, 4) && near(Top(j).Y, Top(i).Y, 10)
                   && Top(i).Y + ElementHeightPart(i, 4) > Top(j).Y && Bottom(i).Y + ElementHeightPart(i, 2) < Bottom(j).Y;
        });
        if (!found(j))
            return;
        // LeftFallerMeetsStroke fills p with the second stroke of the pair while the search runs.
        // It has to stay first in the test, since the last condition reads Top(p).
        int p = 0;
        const int k = FirstElement([&](int k) {
            return LeftFallerMeetsStroke(k, j, p, false) && Top(k).Y > Bottom(i).Y - DU()
                   && Top(p).Y > Bottom(i).Y - DU();
        });
        if (found(k))
            addRadicalIfInOrder("R2.47", 1063, i, j, k, p);
    });
}

// A dot over a falling pair and the frame under it.
void ruleSet2Block25()
{
    ForEachSeedElement([](int i) {
        if (!IsDotLikeElement(i))
            return;
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 3 && IsWithinYSpanOf(i, j) && XInsideStroke(Top(j), i, 5); });
        if (!found(j))
            return;
        // The right stroke starts under the mark, level with the mark's top but lower than the top
        // of j, and to the right of j's centre. It also has to run on below the mark.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 4 && XInsideStroke(Top(k), i, 5) && Centre(j).X < Top(k).X && near(Top(k).Y, Top(i).Y, 8)
                   && Bottom(k).Y > Bottom(i).Y && Top(k).Y > Top(j).Y;
        });
        if (!found(k))
            return;
        int p = 0;
        // ClosesFrameWith supplies the other frame stroke through p, and the kind of l alone
        // chooses between radicals 603 and 602.
        const int l = FirstElement([&](int l) { return ClosesFrameWith(l, i, p, true, 0); });
        if (found(l))
            addRadical8("R2.48", Kind(l) == 4 ? 603 : 602, i, j, k, l, p, 0, 0, 0);
    });
}

// A small mark beside a hook-shaped element.
void ruleSet2Block26()
{
    ForEachSeedElement([](int i) {
        if (!IsSmallMarkElement(i))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {33, 43, 62, 66, 118, 133}) && IsWithinXSpanOf(i, j) && IsBesideVertically(i, j);
        });
        if (!found(j))
            return;
        if (Kind(j) == 66) {
            addRadical("R2.49", El(j).Tags(8) == 109 ? 109 : 81, i, j);
            return;
        }
        // A stroke hanging from j, with its partner q, is preferred to a base line. The horizontal
        // is looked for only when nothing hangs, and a mark with neither is left as it is.
        int q = 0;
        const int k = FirstElement([&](int k) { return HangsFromStroke(k, j, q); });
        if (found(k)) {
            addRadical("R2.49", 469, i, j, k, q);
            return;
        }
        const int l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "B") && IsWithinXSpanOf(j, l) && near(Bottom(j).Y, Top(l).Y, 15);
        });
        if (found(l))
            addRadical("R2.49", 109, i, j, l);
    });
}

namespace {

// R2.50: the frame over a vertical with three strokes across its foot and
// two legs. Answers whether the horizontal j was found (R2.51 then
// applies), with j.
bool frameOverLegs(int i, int& j)
{
    // A kind-174 element serves as its own horizontal, so j equals i and the right-end test below
    // holds at once. For kind 66 a separate horizontal has to start level with the frame's left
    // side and end less than two DU beyond its right side.
    j = Kind(i) == 174 ? i : Member(FirstElement([&](int j) {
        return Kind(j) == 2 && near(Left(j).X, Left(i).X, 10) && Right(i).X + 2 * DU() > Right(j).X
               && YInsideSpan(Top(j), Top(i), Bottom(i), 5);
    }));
    if (!j)
        return false;
    // From here on each failed step answers true, which hands the frame and j to R2.51. Only a
    // missing horizontal, or reaching the R2.50 call, answers false.
    if (!near(Right(j).X, Right(i).X, 10))
        return true;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && near(Top(k).Y, Top(i).Y, 10) && XInsideSpan(Top(k), Left(i), Right(i), 4);
    });
    if (!found(k))
        return true;
    // The crossing is tested just above the foot of k, so bars that cut it higher up do not count.
    // The same test serves all three searches, and the later ones exclude the strokes already
    // chosen to keep l, m and n distinct.
    const int y0 = Bottom(k).Y - ElementHeightPart(k, 15);
    auto across = [&](int x) { return CrossesHorizontal(k, x, y0) && Top(x).Y > Bottom(i).Y; };
    const int l = FirstElement(across);
    if (!found(l))
        return true;
    const int m = FirstElement([&](int m) { return m != l && across(m); });
    if (!found(m))
        return true;
    const int n = FirstElement([&](int n) { return n != l && n != m && across(n); });
    if (!found(n))
        return true;
    // The legs are measured against this one of the three strokes: o runs from the frame's bottom
    // to its left end, and p to its right end, on either side of k's foot.
    const int c = PickExtremeStroke(l, m, n, "M");
    const int o = FirstElement([&](int o) {
        return Kind(o) == 1 && near(Top(o).Y, Bottom(i).Y, 10) && near(Bottom(o).Y, Left(c).Y, 10)
               && XInsideSpan(Bottom(o), Left(c), Bottom(k), 20);
    });
    if (!found(o))
        return true;
    const int p = FirstElement([&](int p) {
        return Kind(p) == 1 && near(Top(p).Y, Bottom(i).Y, 10) && near(Bottom(p).Y, Right(c).Y, 10)
               && XInsideSpan(Bottom(p), Bottom(k), Right(c), 20);
    });
    if (!found(p))
        return true;
    addRadical8("R2.50", 1034, i, j, k, l, m, n, o, p);
    return false;
}

// R2.51: a hook under the frame crossed by a left-falling stroke, with a
// dot at its upper right.
void frameOverHook(int i, int j)
{
    const int q = FirstElement([&](int q) {
        return KindIs(q, {13, 14}) && XInsideSpan(Top(q), Left(i), Right(i), 8) && IsWithinYSpanOf(i, q);
    });
    if (!found(q))
        return;
    const int r = FirstElement([&](int r) { return Kind(r) == 3 && StrokesCross(r, q) && H(r) < H(q); });
    if (!found(r))
        return;
    // The dot is optional, and zero means there is none. It is marked absorbed before radical 1222
    // is added and before the direct result is tried, and is given its place only afterwards.
    const int s = Member(FirstElement([&](int s) { return DotAtUpperRight(s, i, 2); }));
    if (s)
        El(s).Kind = KindAbsorbed;
    const bool added1222 = addRadical("R2.51", 1222, i, j, q, r);
    if (!s)
        return;
    SetDirectKanjiIfNothingLeft(4009);
    // With a direct result the dot becomes a radical of its own, 199. Otherwise it is written by
    // hand into the radical just added, which is why the success of that call was kept.
    if (DirectKanjiResult > 0) {
        addRadical("R2.51", 199, s);
    } else if (added1222) {
        currentRadical().Members[5] = s;
        El(s).Kind = KindAbsorbed;
        TraceRuleWith(TraceSet, "R2.51", [&] { return "dot " + std::to_string(s) + " joins the radical"; });
    }
}

}  // namespace

// Tries R2.50 first and R2.51 only when frameOverLegs answers true. In that case j has been set,
// which frameOverHook relies on.
void ruleSet2Block27()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {66, 174}))
            return;
        int j = 0;
        if (frameOverLegs(i, j))
            frameOverHook(i, j);
    });
}

// A kind-66 frame over a hook with a dot inside, a left-falling stroke and
// a vertical, and a cross stroke on top: radicals 1225 and 1617.
void ruleSet2Block28()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 66)
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {13, 19}) && XInsideSpan(Top(j), Left(i), Right(i), 5) && near(Bottom(i).Y, Top(j).Y, 10);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) { return IsDotStroke(k, 4, 0) && IsInsideElement(k, j); });
        if (!found(k))
            return;
        // The left-falling stroke may have either of two forms: it starts at the frame's bottom,
        // or it starts above the frame and runs down through it. The code below tells them apart
        // by its top.
        const int l = Member(FirstElement([&](int l) {
            return Kind(l) == 3 && near(Bottom(l).Y, Bottom(j).Y, 8) && Bottom(l).X < Left(j).X
                   && XInsideSpan(Top(l), Left(i), Right(i), 5)
                   && (near(Top(l).Y, Bottom(i).Y, 10) || Top(l).Y < Top(i).Y);
        }));
        // A stroke l that starts below the frame's top needs a vertical n to carry the shape
        // upwards. With the frame's top at 50, an l from 30 is itself t and n stays 0, whereas an
        // l from 90 makes n necessary. If neither rises above the frame, the rule ends.
        int n = 0;
        if (l && Top(l).Y > Top(i).Y)
            n = Member(FirstElement([&](int n) {
                return Kind(n) == 1 && XInsideSpan(Bottom(n), Left(i), Right(i), 4)
                       && near(Bottom(n).Y, Bottom(i).Y, 15) && Top(n).Y < Top(i).Y;
            }));
        const int t = n ? n : l;
        if (!t || Top(t).Y >= Top(i).Y)
            return;
        const int m = FirstElement([&](int m) {
            return KindIs(m, {2, 3}) && XInsideSpan(Top(t), Left(m), Right(m), 5)
                   && (YInsideSpan(Top(t), Left(m), Right(m), 20) || near(Top(t).Y, Centre(m).Y, 15));
        });
        if (!found(m))
            return;
        // A kind-9 stroke inside the hook, or a horizontal inside the frame, rules this shape out.
        const int o = FirstElement([&](int o) {
            return (Kind(o) == 9 && IsInsideElement(o, j))
                   || (IsHorizontalLike(o, "B") && CentreWithinXSpanOf(o, i) && IsWithinYSpanOf(o, i));
        });
        if (found(o))
            return;
        // The cross stroke m is kept out of 1225 and becomes radical 1617. The direct result is
        // tried last, after both calls have had the chance to take their strokes.
        addRadical8("R2.52", 1225, i, j, k, l, n, 0, 0, 0);
        addRadical("R2.52", 1617, m);
        SetDirectKanjiIfNothingLeft(2012);
    });
}

// A horizontal, a vertical from it, two lower horizontals and four
// left-falling and four right-falling strokes between them.
void ruleSet2Block29()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 1 && XInsideStroke(Top(j), i, 3) && near(Top(j).Y, Bottom(i).Y, 15);
        });
        if (!found(j))
            return;
        int k = FirstElement([&](int k) {
            return Kind(k) == 2 && SameXSpan8(k, i) && Bottom(k).Y < Bottom(j).Y
                   && Top(j).Y + ElementHeightPart(j, 3) < Top(k).Y;
        });
        if (!found(k))
            return;
        // The second lower horizontal is another stroke than the first.
        int l = FirstElement([&](int l) {
            return l != i && l != k && Kind(l) == 2 && SameXSpan8(l, k) && Bottom(l).Y < Bottom(j).Y
                   && Top(j).Y + ElementHeightPart(j, 3) < Top(l).Y;
        });
        if (!found(l))
            return;
        // After the swap k is the upper of the two lower horizontals. The test below relies on
        // this, because k is the lower limit for the short strokes.
        if (Top(l).Y < Top(k).Y)
            std::swap(k, l);
        auto between = [&](int x) {
            return IsWithinXSpanOf(x, i) && Top(x).Y > Top(i).Y - DU() && Bottom(x).Y < Bottom(k).Y + DU();
        };
        // Within one call the slots filled so far are skipped, so the four strokes are distinct.
        // The second call overwrites the first four, and the strokes only prove the shape: none is
        // passed to addRadical.
        int taken[4] = {0, 0, 0, 0};
        auto fourOf = [&](auto kindTest) {
            for (int t = 0; t < 4; ++t) {
                const int x = FirstElement([&](int x) {
                    for (int u = 0; u < t; ++u)
                        if (taken[u] == x)
                            return false;
                    return kindTest(x) && between(x);
                });
                if (!found(x))
                    return false;
                taken[t] = x;
            }
            return true;
        };
        if (!fourOf([](int x) { return IsLeftFalling(x); }))
            return;
        if (!fourOf([](int x) { return Kind(x) == 4; }))
            return;
        if (addRadical("R2.53", 221, i, j, k)) {
            currentRadical().Marker = 3741;
            // StrokesCross leaves the crossing in CrossingPoints, so the point has to be read
            // before another crossing test runs.
            if (StrokesCross(j, k))
                currentRadical().KeyPointA = CrossingPoints[1];
        }
        addRadical("R2.53", 19, l);
    });
}

}  // namespace recogniser::set2
