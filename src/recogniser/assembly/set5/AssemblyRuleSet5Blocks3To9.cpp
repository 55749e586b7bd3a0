// Assembly set 5, blocks 3 to 9: frames with strokes beside or inside them:
// kinds 36 and 46 with a vertical and two bars, kinds 37 and 53 with a
// partner at their corner or a bar inside, kinds 32 and 47 with a short
// stroke on them, the right-hand stroke joined into a kind-80 element, and
// the strokes inside it.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
const PadPoint& Prev(int e) { return V(e, El(e).VertexCount - 1); }
int Len(int e) { return StrokeLength(e); }

// R5.33 and R5.34: a horizontal inside hanging from the corner V.
void rules5_33And5_34(int i, const PadPoint& v)
{
    // Y grows downwards here: j has to start below the corner v and yet above the level
    // Bottom(i).Y - ElementHeightPart(i, 4). Both rules are built on j, so without it neither is
    // tried.
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && YInsideSpan(Left(j), Top(i), Bottom(i), 10) && v.Y < Left(j).Y
               && Bottom(i).Y - ElementHeightPart(i, 4) > Left(j).Y && near(Left(j).X, v.X, 10);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "B") && XInsideSpan(Top(k), Left(j), Right(j), 10) && near(Top(k).Y, Bottom(j).Y, 10);
    });
    // R5.34 is reached in two cases: no vertical k hangs from j, or a further element m claims k.
    // Otherwise the R5.33 branch returns, even when it records nothing.
    bool toR34 = !found(k);
    if (!toR34) {
        // l is a dot across k. It is looked up before m so that m can leave it out; otherwise the
        // dot that makes code 919 could be taken for a foreign element and send the seed to R5.34.
        const int l = FirstElement([&](int l) {
            return l != j && IsDotStroke(l, 3, 2) && XInsideSpan(Bottom(k), Left(l), Right(l), 10)
                   && YInsideSpan(Bottom(l), Top(k), Bottom(k), 10) && StrokesCross(l, k);
        });
        // k itself always meets its own first end, so it is no partner.
        const int m = FirstElement([&](int m) {
            return m != j && m != l && m != k
                   && (EndsMeetLoosely(m, 1, k, 1)
                       || (!KindIs(m, {2, 3}) && IsWithinXSpanOf(k, m) && IsWithinYSpanOf(m, i)));
        });
        toR34 = found(m);
        if (!toR34) {
            if (found(l)) {
                addRadical("R5.33", 919, i, j, k, l);
                return;
            }
            const int n = FirstElement([&](int n) {
                return Kind(n) == 2 && (near(Centre(n).Y, Bottom(k).Y, 15) || near(Centre(n).Y, Bottom(i).Y, 15))
                       && Left(n).X < Bottom(i).X && Right(n).X > Bottom(k).X;
            });
            if (found(n)) {
                int p = 0;
                const int o = FirstElement([&](int o) { return FallersHangFromStroke(o, n, p); });
                if (found(o))
                    addRadical8("R5.33", 1203, i, j, k, n, o, p, 0, 0);
                else
                    addRadical("R5.33", 591, i, j, k, n);
                return;
            }
            // q is an element that would turn the frame, bar and vertical into another shape: a
            // kind 15 or 17 starting at k's right, a kind 4 beside k, or a stroke crossing k. Code
            // 122 needs q to be absent, and the seed ends here either way.
            const int q = FirstElement([&](int q) {
                return (KindIs(q, {15, 17}) && near(Right(k).X, First(q).X, 15)
                        && YInsideSpan(Top(q), Top(k), Bottom(k), 15) && First(q).X < Right(j).X)
                       || (Kind(q) == 4 && SameYSpan(q, k)
                           && (XInsideStroke(Top(q), j, 4) || near(Top(k).X, Top(q).X, 15)))
                       || (q != j && CrossesHorizontal(k, q, Bottom(k).Y - ElementHeightPart(k, 5)));
            });
            if (!found(q))
                addRadical("R5.33", 122, i, j, k, 0);
            return;
        }
    }
    // R5.34.
    const int x = FirstElement([&](int x) {
        return KindIs(x, {1, 3, 142}) && IsTallElement(x) && XInsideSpan(Top(x), Left(j), Right(j), 15)
               && near(Bottom(j).Y, Top(x).Y, 15);
    });
    if (found(x)) {
        const int y = FirstElement([&](int y) {
            return KindIs(y, {13, 19, 70, 72}) && IsWithinXSpanOf(x, y) && CentreWithinXSpanOf(y, i)
                   && Top(y).Y > Top(j).Y && Bottom(i).Y + 2 * U() > Bottom(y).Y;
        });
        if (!found(y))
            return;
    }
    const int z = FirstElement([&](int z) {
        return IsHorizontalLike(z, "B") && SameXSpan8(z, j) && YInsideSpan(Left(z), Left(j), Bottom(i), 20);
    });
    // With a second bar z, a third one w within the seed means that nothing is recorded. Code 446
    // is not tried as a substitute, because it belongs to the case without z.
    if (found(z)) {
        const int w = FirstElement([&](int w) {
            return IsNotAmong(w, i, j, z, 0, 0, 0, 0, 0) && SameXSpan3(w, j) && YInsideSpan(Left(w), Top(i), Bottom(i), 10);
        });
        if (!found(w))
            addRadical("R5.34", 363, i, j, z, 0);
    } else if (Bottom(i).Y - ElementHeightPart(i, 2) + U() > Left(j).Y) {
        addRadical("R5.34", 446, i, j, 0, 0);
    }
}

// Where an element l of R5.35 may stand: left of the seed's top, reaching
// it, shorter than the seed; `factor` weighs its two ends.
bool besideTop(int i, int l, const PadPoint& q, double factor)
{
    // The factor lets the left end be a little nearer than the right one and still pass. With
    // factor 1.3 a left distance of 10 counts as 13, so a right distance of 12 passes and 14
    // fails. The second stroke of R5.35 is tested with 1.5 and gets more room.
    return SegmentLength(l, 1) < H(i) && YInsideSpan(Right(l), Top(i), Bottom(i), 7)
           && (near(Right(l).X, q.X, 15) || XInsideSpan(Right(l), Left(i), q, 6))
           && factor * DistanceToStroke(Left(l), i) > DistanceToStroke(Right(l), i);
}

void block5Seed(int i)
{
    const PadPoint q = El(i).AuxPoints(1);
    // R5.35: a short stroke on the seed's top, the nearest one.
    const int j = MinElementBy(
        [&](int e) {
            // The stroke has to be small against the seed: with H(i) 100 a length of 49 passes and
            // 50 does not. R5.35 to R5.38 share the j chosen here, so a change in this test
            // reaches all four.
            return KindIs(e, {1, 3, 4}) && Top(e).Y < Top(i).Y && 2 * H(e) > W(e)
                   && XInsideSpan(Bottom(e), q, Right(i), 8) && near(Bottom(e).Y, Top(i).Y, 10)
                   && DistanceToStroke(Bottom(e), i) < ElementHeightPart(i, 5) && 2 * Len(e) < H(i);
        },
        [&](int e) { return DistanceToStroke(Bottom(e), i); });
    if (!found(j))
        return;
    if (Kind(j) == 1
        && found(FirstElement([&](int k) { return Kind(k) == 2 && IsWithinXSpanOf(j, k) && IsWithinYSpanOf(k, j); })))
        return;
    const int l = FirstElement([&](int l) { return KindIs(l, {1, 2, 3, 4, 27, 57, 58}) && besideTop(i, l, q, 1.3); });
    if (found(l)) {
        int m = 0;
        // A kind-57 l is enough by itself, so m stays 0 and its place in the record is empty. An l
        // of another kind needs a second stroke m beside it.
        if (Kind(l) != 57) {
            m = FirstElement([&](int m) { return m != l && KindIs(m, {1, 2, 3, 4, 27, 58}) && besideTop(i, m, q, 1.5); });
            if (found(m)) {
                const int n = FirstElement([&](int n) {
                    return n != l && n != m && IsDotStroke(n, 5, 2) && near(Right(n).X, Right(l).X, 10)
                           && Top(PickExtremeStroke(l, m, 0, "T")).Y > Top(n).Y;
                });
                // PadElementCount + 1 is past the last element, so found(m) fails from here on.
                // The pair l, m is dropped because of the dot above it, and control goes on to
                // R5.36.
                if (found(n))
                    m = PadElementCount + 1;
            }
        }
        if (Kind(l) == 57 || found(m)) {
            addRadical("R5.35", 2104, i, j, l, Member(m));
            return;
        }
    }
    // R5.36: a kind-40 element with a bar in it.
    int k = FirstElement([&](int k) {
        return Kind(k) == 40 && IsWithinXSpanOf(k, i) && near(Top(k).Y, Top(i).Y, 10) && Bottom(k).Y < Bottom(i).Y;
    });
    if (found(k)) {
        const int l2 = FirstElement([&](int l) {
            return Kind(l) == 2 && IsWithinXSpanOf(k, l) && YInsideSpan(Bottom(l), Top(k), Bottom(k), 10);
        });
        if (found(l2)) {
            if (addRadical("R5.36", 420, i, j, k, l2))
                currentRadical().KeyPointA = Bottom(k);
            return;
        }
    }
    // R5.37: a corner at the seed's right with two verticals on it.
    k = FirstElement([&](int k) {
        return (KindIs(k, {5, 10, 20, 42}) || (Kind(k) == 15 && El(k).Tags(11) == 1025))
               && (PointInsideStroke(Right(k), i) || near(Right(k).X, Right(i).X, 10)) && near(Right(k).X, Right(i).X, 5)
               && Bottom(k).Y < Bottom(i).Y;
    });
    int n = 0;
    // Kind 42 needs no closing bar, and n stays 0 in the record. The other kinds need a bar n of
    // the same width that ends at their bottom; without it k is set past the last element and
    // R5.37 is skipped.
    if (found(k) && Kind(k) != 42) {
        n = FirstElement([&](int n) {
            return IsHorizontalLike(n, "B") && SameXSpan8(n, k) && PointsRoughlyNear(Bottom(k), Right(n));
        });
        if (!found(n))
            k = PadElementCount + 1;
    }
    if (found(k)) {
        const int l3 = FirstElement([&](int l) {
            return l != j && IsVerticalLike(l, "B") && near(Top(l).Y, Top(i).Y, 10) && near(Bottom(l).Y, Bottom(k).Y, 10)
                   && XInsideSpan(Bottom(l), Left(k), Right(k), 10);
        });
        if (found(l3)) {
            // The second vertical is another stroke than the first.
            const int m = FirstElement([&](int m) {
                return m != j && m != l3 && IsVerticalLike(m, "B") && SameYSpan(m, l3)
                       && XInsideSpan(Bottom(m), Left(k), Right(k), 10);
            });
            if (found(m)) {
                if (addRadical8("R5.37", 579, i, j, k, l3, m, n, 0, 0))
                    currentRadical().KeyPointA = Last(k);
                return;
            }
        }
    }
    // R5.38: the short stroke alone on a kind-32 seed.
    if (Kind(i) != 32)
        return;
    // x starts as not found, so the check is skipped unless j is a kind-4 stroke wholly above the
    // seed. For such a j, a second stroke x to its left that passes the level of the seed's right
    // end stops the rule.
    int x = PadElementCount + 1;
    if (Kind(j) == 4 && Bottom(j).Y < Top(i).Y)
        x = FirstElement([&](int x) {
            return x != j && KindIs(x, {4, 14}) && XInsideSpan(Top(x), Prev(i), Right(i), 5) && Top(x).X < Top(j).X
                   && YInsideSpan(Right(i), Top(x), Bottom(x), 5);
        });
    if (found(x))
        return;
    const int y = FirstElement(
        [&](int y) { return Kind(y) == 2 && IsWithinYSpanOf(y, j) && near(Left(y).X, Top(j).X, 20); });
    if (!found(y) && IsOnlyStrokeAbove(j, i, 2, 5))
        addRadical("R5.38", 281, i, j, 0, 0);
}

void block6Seed(int i)
{
    // a, b and c are copies because the merge below rewrites the seed; read afterwards they would
    // be points of the joined element.
    const PadPoint a = Bottom(i);
    const PadPoint b = Kind(i) == 53 ? Prev(i) : El(i).AuxPoints(1);
    const PadPoint c = Right(i);
    // R5.39: the right-hand stroke joined into the seed.
    const int j = FirstElement([&](int j) {
        // j has to start in the right half between b and the seed's right end: with b.X 40 and
        // Right(i).X 100 the middle is 70, so Top(j).X must be at least 71 and below 100 + U().
        // Its foot must be level with the seed's.
        return (KindIs(j, {4, 14}) || (Kind(j) == 19 && El(j).Tags(3) == 457))
               && Top(j).X > b.X + (Right(i).X - b.X) / 2 && Top(j).X < Right(i).X + U() && Top(j).Y >= Top(i).Y - U()
               && Top(j).Y < b.Y + U() && near(Bottom(j).Y, Bottom(i).Y, 5);
    });
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return (Kind(k) == 3 && Bottom(k).X < Bottom(j).X && Top(k).X > Top(j).X && IsBesideVertically(k, j))
                   || MeetsStrokeFromAbove(k, i, 2, 10);
        });
        if (!found(k)) {
            if (Kind(j) == 14) {
                mergeTraced("R5.39", i, j, 46, [&] { MergeStrokePair(i, j, 46); });
            } else if (mergeTraced("R5.39", i, j, 80, [&] { MergeStrokePair(i, j, 80); })) {
                // Blocks 7 and 8 work with these points: 2 and 3 bound the top of an inner stroke,
                // 1 and 4 its foot, and 3 and 5 the opening at the top right. Top(j) and Bottom(j)
                // are read after the merge, so it must leave j's points in place.
                El(i).AuxPoints(1) = a;
                El(i).AuxPoints(2) = b;
                El(i).AuxPoints(3) = Top(j);
                El(i).AuxPoints(4) = Bottom(j);
                El(i).AuxPoints(5) = c;
            }
        }
    }
    // R5.40: a kind-53 seed with falling strokes at its foot.
    if (Kind(i) != 53)
        return;
    // The seed's foot must lie close to l: with H(i) 100 a distance of 19 passes and 20 fails. A
    // merge above changes the seed's kind, so a seed that gets this far is an unmerged kind 53.
    const int l = FirstElement([&](int l) {
        return Kind(l) == 3 && 2 * W(l) > H(l)
               && (PointInsideBox(Bottom(i), Left(l), Right(l), 10, -3) || PointsRoughlyNear(Bottom(i), Left(l)))
               && 5 * DistanceToStroke(Bottom(i), l) < H(i);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 3 && (XInsideSpan(Right(l), Centre(m), Right(m), 20) || near(Right(l).X, Top(m).X, 15))
               && YInsideStroke(Right(l), m, 5);
    });
    if (found(m))
        addRadical("R5.40", 1057, i, l, m, 0);
    else
        addRadical("R5.40", 381, i, l, 0, 0);
}

}  // namespace

void ruleSet5Block3()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {36, 46}))
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 1 && IsWithinXSpanOf(j, i) && IsBesideVertically(j, i); });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && IsWithinYSpanOf(k, i) && CentreWithinXSpanOf(k, i) && IsWithinXSpanOf(j, k);
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && SameXSpan8(l, k) && IsWithinYSpanOf(l, i) && IsWithinXSpanOf(j, l);
        });
        if (!found(l))
            return;
        const int m = FirstElement([&](int m) {
            return m != j && m != k && m != l && IsRecognizedElement(m) && IsInsideElement(m, i);
        });
        if (found(m))
            return;
        // o and p are outputs of JoinsAtCorner. They are used only when n is found and go with it
        // into code 1376; without n the frame and its strokes give 1789.
        int o = 0, p = 0;
        const int n = FirstElement([&](int n) { return JoinsAtCorner(n, i, o, p, false); });
        if (found(n))
            addRadical8("R5.31", 1376, i, j, k, l, n, o, p, 0);
        else
            addRadical("R5.31", 1789, i, j, k, l);
    });
}

void ruleSet5Block4()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 37 || (Kind(i) == 53 && 5 * PointDistance(V(i, 2), Right(i)) > H(i))))
            return;
        // The corner is V(i, 3) for a kind-53 seed whose SegmentTypes[1] is neither 2 nor 3, and
        // V(i, 2) otherwise. R5.32 and the two rules after it measure from this point, so they
        // must get the same v.
        const PadPoint v = (Kind(i) == 53 && El(i).SegmentTypes[1] != 2 && El(i).SegmentTypes[1] != 3) ? V(i, 3) : V(i, 2);
        // R5.32: a partner at the corner vertex.
        const int j = FirstElement([&](int j) {
            return (Kind(j) == 42 || (Kind(j) == 15 && El(j).Tags(11) == 1025)) && near(Left(j).X, v.X, 5)
                   && near(Top(j).Y, v.Y, 5);
        });
        if (found(j)) {
            // When k is there, the partner j is not recorded, but the seed is not finished:
            // control leaves this block and tries R5.33 and R5.34 with the same corner.
            const int k = FirstElement([&](int k) {
                return (IsHorizontalLike(k, "B") && SameXSpan3(i, k) && YInsideSpan(Right(k), Top(i), Top(j), 20))
                       || (KindIs(k, {13, 19}) && PointsRoughlyNear(Top(k), First(j)));
            });
            if (!found(k)) {
                if (addRadical("R5.32", 1884, i, j, 0, 0))
                    currentRadical().KeyPointA = V(j, 4);
                return;
            }
        }
        rules5_33And5_34(i, v);
    });
}

void ruleSet5Block5()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {32, 47}))
            block5Seed(i);
    });
}

void ruleSet5Block6()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {32, 37, 53}))
            block6Seed(i);
    });
}

void ruleSet5Block7()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 80)
            return;
        TPadElement& s = El(i);
        // The inner stroke must start between the old corner and the joined stroke's top, and end
        // between the two old feet, as R5.39 stored them. With Top(i).Y 100, Centre(i).Y 150 and
        // U() 5, Top(j).Y may be 91 to 154; tag 582 raises the lower limit to 100.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 4, 152}) && XInsideSpan(Top(j), s.AuxPoints(2), s.AuxPoints(3), 20)
                   && XInsideSpan(Bottom(j), s.AuxPoints(1), s.AuxPoints(4), 8) && Top(i).Y - 2 * U() < Top(j).Y
                   && (s.Tags(10) != 582 || Top(j).Y >= Top(i).Y) && Centre(i).Y + U() > Top(j).Y
                   && near(Bottom(j).Y, Bottom(i).Y, 4);
        });
        if (!found(j))
            return;
        if (Kind(j) == 152) {
            addRadical("R5.41", 104, i, j, 0, 0);
            return;
        }
        if (IsVerticalLike(j, "R")) {
            const int k = FirstElement([&](int k) { return Kind(k) == 151 && PointInsideStroke(Bottom(j), k); });
            if (found(k)) {
                addRadical("R5.41", 104, i, j, k, 0);
                return;
            }
        }
        // Seeds with tag 582 can yield code 104 above but neither 765 nor 1791 below, so this test
        // has to stay between them.
        if (s.Tags(10) == 582)
            return;
        if (Kind(j) == 1)
            addRadical("R5.41", 765, i, j, 0, 0);
        else if (Kind(j) == 4)
            addRadical("R5.41", 1791, i, j, 0, 0);
    });
}

void ruleSet5Block8()
{
    ForEachSeedElement([](int i) {
        // The joined stroke's top must lie left of the seed's old right end, which leaves a piece
        // of the seed sticking out to the right. The seed must also be wide: W(i) 100 counts as
        // 130, so H(i) 120 passes and 140 fails.
        if (!(Kind(i) == 80 && El(i).AuxPoints(3).X < El(i).AuxPoints(5).X && 1.3 * W(i) > H(i)))
            return;
        const PadPoint a3 = El(i).AuxPoints(3);
        const PadPoint a5 = El(i).AuxPoints(5);
        const int j = FirstElement([&](int j) {
            return Kind(j) == 4 && SameYSpanLoose(j, i) && PointDistance(Top(j), a5) < PointDistance(a3, a5);
        });
        if (found(j))
            addRadical("R5.42", 1791, i, j, 0, 0);
    });
}

void ruleSet5Block9()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 37)
            return;
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 4 && PointInsideBox(Top(j), Left(i), Right(i), 5, 20) && W(j) < W(i); });
        if (!found(j))
            return;
        // k must start before j has ended: with Bottom(j).Y 120 and a part of 20, Top(k).Y has to
        // be less than 100. It may start at most about U() above the seed's right end and 2 * U()
        // to the right of it. j alone leaves no record.
        const int k = FirstElement([&](int k) {
            return k != j && Kind(k) == 4 && Bottom(j).Y - ElementHeightPart(j, 3) > Top(k).Y
                   && Top(k).Y > Right(i).Y - U() && Prev(i).X < Top(k).X && Right(i).X + 2 * U() > Top(k).X;
        });
        if (found(k))
            addRadical("R5.43", 1791, i, j, k, 0);
    });
}

}  // namespace recogniser::set5
