// The final assembly set, blocks 30 to 56: compound rules of a seed and one
// to three partners.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/assembly/final/FinalAssemblySetBlocks.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::finalset {

namespace {
// Joins pad elements into radicals by geometry: a rule filters a seed by kind, searches for
// partners whose position, span or crossing fits it, and gives up on that seed alone when a needed
// partner is missing. Matches go out through AddRadical and its variants, through merge calls that
// give the joined strokes a new kind, or as a changed kind or shape code. Rules feed one another
// through this shared element state, so the order of the loops matters: a kind written by one is
// tested by another. StrokesCross leaves its outcome in c1() and CrossingCount, which are read
// straight after it.
bool Vert(int e, const char* side = "B") { return IsVerticalLike(e, side); }
bool Horiz(int e, const char* side = "B") { return IsHorizontalLike(e, side); }
}  // namespace

void finalSetBlock30()
{
    // 30a: a left- and a right-falling stroke under a kind 33/43 roof; the roof stays.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {33, 43}))
            return;
        // Y grows downwards, so j has to end inside a window hung on the roof: with Top(i).Y 100,
        // Bottom(i).Y 140 and H(i) 40, its Bottom(j).Y lies between 110 and 150, both limits
        // excluded. It may stick out to the left by less than W(i) / 5.
        const int j = FirstElement([&](int j) {
            return IsLeftFalling(j) && XInsideStroke(Top(j), i, 8) && YInsideStroke(Top(i), j, 10)
                   && Top(i).Y + H(i) / 4 < Bottom(j).Y && Bottom(i).Y + H(i) / 4 > Bottom(j).Y
                   && Left(i).X - W(i) / 5 < Left(j).X;
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsRightFalling(k) && YInsideStroke(Top(k), j, 10) && Top(i).Y + H(i) / 10 < Bottom(k).Y
                   && Bottom(i).Y + H(i) / 10 > Bottom(k).Y && XInsideSpan(Left(k), Left(j), Right(i), 7)
                   && Right(i).X + W(i) / 10 > Right(k).X;
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(613, j, k, 0, 0);
        Fired("R9.30a", {j, k}, 613);
    });
    // 30b
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1 || !(Vn(i).X < Top(i).X))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 2 && XInsideSpan(Top(i), Left(j), Right(j), 10) && YInsideSpan(Bottom(j), Top(i), Bottom(i), 20)
                   && Left(j).X + W(j) / 2 < Top(i).X;
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsDotStroke(k, 5, 2) && IsWithinYSpanOf(k, i) && Top(k).Y > Left(j).Y && Left(k).X > Left(j).X - DU()
                   && Right(k).X < Right(i).X;
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(267, i, j, k, 0);
        Fired("R9.30b", {i, j, k}, 267);
    });
}

void finalSetBlock31()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        // j stands on the bar: its lower end must be near Top(i).Y and also close to the stroke
        // itself. With W(i) 60, H(j) has to exceed 30 and the distance has to stay below 20, so a
        // short mark over a long bar is refused.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 1 && Top(j).Y < Top(i).Y && near(Bottom(j).Y, Top(i).Y, 5)
                   && XInsideSpan(Bottom(j), Left(i), Right(i), 5) && 2 * H(j) > W(i)
                   && 3 * DistanceToStroke(Bottom(j), i) < W(i);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(1834, j, i, 0, 0);
        Fired("R9.31a", {j, i}, 1834);
    });
}

// The two loops depend on their order: an element turned into kind 3 by the first can serve as
// partner j in the second, which accepts kinds 1 and 3 but not 2.
void finalSetBlock32()
{
    // 32a: a horizontal the stroke level marked -1 is taken as kind 3 from here on.
    ForEachSeedElement([](int i) {
        if (Kind(i) == 2 && ElementCode(i) == -1) {
            El(i).Kind = 3;
            Fired("R9.32a", {i}, 3, "kind");
        }
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        const int j = FirstElement([&](int j) {
            return (Kind(j) == 16 || (KindIs(j, {1, 3}) && (StrokeMatchesPattern(j, "DHl") || TagCode2(j) == 578)))
                   && Top(j).X + W(j) / 3 > Bottom(j).X && IsWithinYSpanOf(i, j) && Top(j).X > Top(i).X
                   && NothingBetweenHorizontally(i, j);
        });
        if (!IsStrokeIndex(j))
            return;
        // H(i) measured against H(j) picks the code: with H(j) 100, an H(i) of 21 gives 578, while
        // 20 makes both sides equal and gives 1005.
        const int code = 5 * H(i) > H(j) ? 578 : 1005;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.32b", {i, j}, code);
    });
}

void finalSetBlock33()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 3 || NoteCode2(i) != 260)
            return;
        // HintCode(j) is compared with the index i itself, so the partner's hint has to name this
        // very seed. A kind 4 element that hints at a different index is passed over, even with
        // the note 260.
        const int j = FirstElement([&](int j) { return Kind(j) == 4 && NoteCode2(j) == 260 && HintCode(j) == i; });
        if (!IsStrokeIndex(j))
            return;
        AddRadicalIfInOrder(260, j, i, 0, 0);
        Fired("R9.33a", {j, i}, 260);
    });
}

void finalSetBlock34()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 66)
            return;
        const int k = FirstElement([&](int k) {
            return Vert(k) && IsBesideVertically(k, i) && XInsideSpan(Top(k), Left(i), Right(i), 4);
        });
        if (IsStrokeIndex(k)) {
            const int l = FirstElement([&](int l) { return l != k && IsInsideElement(l, i) && !IsListedWith(l, i); });
            if (!IsStrokeIndex(l)) {
                AddRadical(346, i, k, 0, 0);
                Fired("R9.34a", {i, k}, 346);
            }
            // The kind is read again because the call above may have used up the seed. Only a seed
            // that is still of kind 66, for example after an unlisted element inside it ruled out
            // 346, becomes 2031 on its own.
            if (Kind(i) == 66) {
                AddRadical(2031, i, 0, 0, 0);
                Fired("R9.34b", {i}, 2031);
            }
            return;
        }
        // Looks for content of the seed. An element that doesn't cross it counts at once; a
        // crossing one counts only when C(j) is far enough from c1(): if PointDistance(c1(), C(i))
        // is 40, the distance to C(j) must be at least 10. c1() is read only after StrokesCross(j,
        // i) was true, since it belongs to that call.
        const int j = FirstElement([&](int j) {
            if (j == i || !IsMostlyInsideElement(j, i) || IsListedWith(j, i))
                return false;
            if (!StrokesCross(j, i))
                return true;
            return 4 * PointDistance(c1(), C(j)) >= PointDistance(c1(), C(i));
        });
        const int code = IsStrokeIndex(j) ? 2031 : 61;
        AddRadical(code, i, 0, 0, 0);
        Fired("R9.34c", {i}, code);
    });
}

void finalSetBlock35()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 71)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && (near(V(i, 1).Y, Top(j).Y, 10) || YInsideSpan(Top(j), Top(i), V(i, 1), 0))
                   && (near(Top(j).X, V(i, 4).X, 10) || Top(j).X >= Right(i).X - DU()) && near(Bottom(i).Y, Bottom(j).Y, 5);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(460, i, j, 0, 0);
        Fired("R9.35a", {i, j}, 460);
    });
}

void finalSetBlock36()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 15}))
            return;
        const int j = FirstElement([&](int j) { return Horiz(j) && SameXSpan8(i, j) && IsWithinYSpanOf(j, i); });
        if (!IsStrokeIndex(j))
            return;
        AddRadicalIfComplete(7050, i, j, 0, 0);
        Fired("R9.36a", {i, j}, 7050);
    });
}

void finalSetBlock37()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10}) || !(FirstCompanion(i) > 0))
            return;
        // StrokesCross has to stand directly before CrossingCount, which then holds the result for
        // this same pair. Two crossings are required, so a j that cuts the seed just once is
        // refused.
        const int j = FirstElement([&](int j) {
            return (Kind(j) == 16 || Vert(j, "L")) && IsWithinYSpanOf(i, j) && XInsideSpan(Top(j), Left(i), Right(i), 4)
                   && StrokesCross(i, j) && CrossingCount == 2;
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(2064, i, j, 0, 0);
        Fired("R9.37a", {i, j}, 2064);
    });
}

void finalSetBlock38()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 152 || !(Left(i).X + W(i) / 3 > V(i, 1).X))
            return;
        // j must rise above the seed, yet by less than twice H(i): with Top(i).Y 100 and H(i) 20,
        // Top(j).Y lies between 60 and 100. Its foot may end near the seed's bottom or between
        // C(i) and that level.
        const int j = FirstElement([&](int j) {
            return Vert(j) && XInsideSpan(Bottom(j), Left(i), Right(i), 4)
                   && (near(Bottom(j).Y, Bottom(i).Y, 10) || YInsideSpan(Bottom(j), C(i), Bottom(i), 10))
                   && Top(j).Y < Top(i).Y && Top(j).Y > Top(i).Y - 2 * H(i);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(238, i, j, 0, 0);
        Fired("R9.38a", {i, j}, 238);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 152)
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {2, 3}) && PointsRoughlyNear(Top(i), Left(j)) && W(j) < 3 * W(i)
                   && (!Horiz(j, "L") || !XInsideSpan(Top(i), Left(j), Right(j), 5));
        });
        if (!IsStrokeIndex(j))
            return;
        // The first form's element is another one than the seed (the seed is of kind 152 itself).
        const int l = FirstElement([&](int l) {
            return (l != i && KindIs(l, {9, 152}) && Kind(j) == 2 && SameYSpan(i, l) && XInsideSpan(C(l), Left(j), Right(j), -10))
                   || (IsActiveElement(l) && l != i && l != j && PointsRoughlyNear(V(l, 1), V(i, 1)));
        });
        if (IsStrokeIndex(l))
            return;
        // A radical recorded earlier can claim this corner too: the scan covers the filled slots,
        // and a 63 or 360 whose top and left edges are near Top(i) keeps the rule from firing.
        const bool blockedByRadical = AnyRadicalUpToEmpty([&](int r) {
            const TRecognizedRadical& rad = RecognizedRadicals[r];
            return RadicalCodeIsAnyOf(r, {63, 360}) && near(rad.Topmost.Y, Top(i).Y, 10) && near(rad.Leftmost.X, Top(i).X, 10);
        });
        if (blockedByRadical)
            return;
        const int code = TagCode2(i) == 1057 ? 1057 : 727;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.38b", {i, j}, code);
    });
}

void finalSetBlock39()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {41, 54, 60}))
            return;
        const int j = FirstElement([&](int j) {
            return IsDotStroke(j, 4, 3) && H(j) < 1.3 * H(i) && YInsideSpan(Top(j), Top(i), Bottom(i), 5)
                   && XInsideSpan(Left(j), Left(i), Right(i), 0) && Top(j).Y > Top(i).Y && Vn(i).Y <= Bottom(j).Y;
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(727, i, j, 0, 0);
        Fired("R9.39a", {i, j}, 727);
    });
}

void finalSetBlock40()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {13, 19, 130}) || (Kind(i) == 4 && HintCode(i) == 6010)))
            return;
        const int k = FirstElement([&](int k) {
            return KindIs(k, {5, 10, 15, 17, 20, 57}) && PointsRoughlyNear(Top(i), V(k, 1)) && Right(i).X > Right(k).X - DU();
        });
        if (!IsStrokeIndex(k))
            return;
        // An element l whose right end falls between the seed and k, and which starts no further
        // left than 2 * DU() before the seed, shows that the place is occupied, so the two strokes
        // aren't merged.
        const int l = FirstElement([&](int l) {
            return l != i && l != k && XInsideSpan(Right(l), Left(i), Right(k), 0) && Left(l).X > Left(i).X - 2 * DU()
                   && YInsideSpan(Left(l), Top(i), Bottom(i), 20);
        });
        if (IsStrokeIndex(l))
            return;
        MergeStrokePair(i, k, 35);
        Fired("R9.40a", {i, k}, 35, "merged as kind");
    });
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {3, 9, 19, 52}) || !(Vn(i).X > Left(i).X))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 152 && j != i
                   && (PointInsideBox(Vn(i), Top(j), Left(j), 20, 20) || (Kind(i) != 3 && PointsRoughlyNear(Vn(i), V(j, 1))));
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(77, i, j, 0, 0);
        Fired("R9.40b", {i, j}, 77);
    });
}

void finalSetBlock41()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {9, 11, 52}))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {8, 9, 11, 52}) && j != i
                   && (PointInsideBox(Vn(i), Top(j), Left(j), 20, 20)
                       || (SameXSpan8(i, j) && Top(j).Y > Top(i).Y && Bottom(i).Y + H(i) / 4 > Top(j).Y));
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 3 && SameXSpan8(j, k) && Vn(j).Y < Top(k).Y && NothingBetweenVertically(j, k);
        });
        if (IsStrokeIndex(k)) {
            AddRadical(2120, i, j, k, 0);
            Fired("R9.41a", {i, j, k}, 2120);
        } else {
            // Without a closing bar no radical is added. The pair is only marked, 77 on the upper
            // element and 78 on the lower one, for whatever reads ShapeCode3 afterwards.
            ShapeCode3(i) = 77;
            ShapeCode3(j) = 78;
            Fired("R9.41a", {i, j}, 77, "marked upper and lower, shape code");
        }
    });
}

void finalSetBlock42()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 104)
            return;
        const int j = FirstElement([&](int j) { return Horiz(j) && YInsideSpan(Bottom(j), Top(i), P(i), 20) && StrokesCross(j, i); });
        if (!IsStrokeIndex(j))
            return;
        AddRadicalIfComplete(6013, i, j, 0, 0);
        Fired("R9.42a", {i, j}, 6013);
    });
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 15, 17}))
            return;
        const PadPoint v1 = V(i, 1);
        const int j = FirstElement([&](int j) {
            return IsLeftFalling(j) && YInsideSpan(v1, Top(j), Bottom(j), 10) && Left(j).X < v1.X && Top(j).X > v1.X - DU()
                   && v1.X + W(i) / 2 > Top(j).X;
        });
        if (!IsStrokeIndex(j))
            return;
        if (Kind(i) != 10) {
            // Crossing strokes pass only if they cross near V(i, 1): with H(j) 60, a c1().X more
            // than 20 to the right of v1.X ends the rule. c1() is read only when cross is true;
            // kind 10 seeds skip the check altogether.
            const bool cross = StrokesCross(i, j);
            if (cross && H(j) < 3 * (c1().X - v1.X))
                return;
        }
        const int code = Kind(i) == 10 || (Kind(i) == 5 && FindLastDiagonalBend(i) < 0) ? 15 : 38;
        const int before = CurrentRadical;
        AddRadical(code, i, j, 0, 0);
        // CurrentRadical is the slot of this match only if the radical was really added. Without
        // the check, a refused AddRadical would let the key point land in the record of another
        // radical.
        if (Added(before))
            RecognizedRadicals[CurrentRadical].KeyPointA = v1;
        Fired("R9.42b", {i, j}, code);
    });
}

void finalSetBlock43()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 12, 15, 17, 20}) || HintCode(i) == 37)
            return;
        // First choice is a form of three strokes: a left side j, then a base k. If either is
        // missing, the seed isn't given up but falls through to the two-stroke search for l.
        const int j = FirstElement([&](int j) {
            return Vert(j, "L") && PointsNear(Top(j), Left(i)) && near(Bottom(j).Y, Bottom(i).Y, 8);
        });
        if (IsStrokeIndex(j)) {
            const int k = FirstElement([&](int k) {
                return Horiz(k, "L") && k != j && XInsideSpan(Bottom(i), Left(k), Right(k), 20) && Left(k).X > Left(i).X
                       && near(Bottom(i).Y, C(k).Y, 15);
            });
            if (IsStrokeIndex(k)) {
                // The merge gives kind 36, which finalSetBlock47 takes as a seed. The return is
                // needed, since the seed has been used and must not enter the two-stroke rule as
                // well.
                MergeStrokeTriple(i, j, k, 36);
                Fired("R9.43a", {i, j, k}, 36, "merged as kind");
                return;
            }
        }
        const int l = FirstElement([&](int l) {
            return (Vert(l, "L") || (Kind(l) == 3 && IsTallElement(l))) && l != i && XInsideSpan(Top(l), V(i, 1), Right(i), 10)
                   && (YInsideSpan(Left(i), Top(l), Bottom(l), 10) || near(Top(l).Y, Left(i).Y, 10))
                   && near(Bottom(i).Y, Bottom(l).Y, 5) && C(i).Y < Bottom(l).Y && NoteCode(l) != 1019;
        });
        if (!IsStrokeIndex(l))
            return;
        const bool cross = StrokesCross(i, l);
        // A single crossing gives 182 if it lies far enough below the top of l: with H(i) 80,
        // c1().Y must be more than 8 below Top(l).Y. SequenceMode drops that distance test. No
        // crossing, several, or one too high gives 117.
        const int code = cross && CrossingCount == 1 && (H(i) < 10 * (c1().Y - Top(l).Y) || SequenceMode) ? 182 : 117;
        AddRadical(code, i, l, 0, 0);
        Fired("R9.43b", {i, l}, code);
    });
}

void finalSetBlock44()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 19)
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 3 && PointsRoughlyNear(Top(i), Left(j)); });
        if (!IsStrokeIndex(j))
            return;
        // j may itself pass Horiz, hence k != j; otherwise one stroke could fill two places of the
        // radical.
        const int k = FirstElement([&](int k) { return k != j && Horiz(k) && SameXSpan8(k, i) && IsWithinYSpanOf(k, i); });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(363, i, j, k, 0);
        Fired("R9.44a", {i, j, k}, 363);
    });
}

void finalSetBlock45()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 20)
            return;
        const int j = FirstElement([&](int j) { return Horiz(j) && SameXSpan3(i, j) && YInsideSpan(Right(j), Top(i), Bottom(i), 8); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Horiz(k) && k != j && (CentreWithinXSpanOf(i, k) || CentreWithinXSpanOf(j, k))
                   && Right(k).X > Bottom(i).X - DU() && near(Bottom(i).Y, Right(k).Y, 8);
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(1041, i, j, k, 0);
        Fired("R9.45a", {i, j, k}, 1041);
    });
}

void finalSetBlock46()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 20}) || NoteCode(i) != 267)
            return;
        // The dot sits at the left edge and may stick out a little: with Left(i).X 100 and W(j)
        // 12, Left(j).X has to be greater than 96, while Right(j).X must lie between 100 and
        // Right(i).X.
        const int j = FirstElement([&](int j) {
            return IsDotStroke(j, 5, 2) && IsWithinYSpanOf(j, i) && Top(j).Y > Left(i).Y && Left(i).X - W(j) / 3 < Left(j).X
                   && Left(i).X < Right(j).X && Right(j).X < Right(i).X;
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(267, i, j, 0, 0);
        Fired("R9.46a", {i, j}, 267);
    });
}

void finalSetBlock47()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {36, 46}))
            return;
        PadPoint p{};
        FindSegmentPoint(i, 2, "U=A", p);
        int last = 0;
        // Counts the elements inside the seed to the left of p and keeps an index in last. That
        // index is used as a partner only at a count of 1, when it can't be ambiguous; two or more
        // elements there rule out 198.
        const int count = CountElements(
            [&](int j) { return IsRecognizedElement(j) && IsInsideElement(j, i) && C(j).X < p.X; }, &last);
        if (count == 1 && KindIs(last, {2, 4})) {
            AddRadical(198, i, last, 0, 0);
            Fired("R9.47a", {i, last}, 198);
        } else if (Kind(i) == 36) {
            // A kind 36 seed without a single fitting partner still becomes 163 by itself, whereas
            // a kind 46 seed is left as it is; finalSetBlock52 has a rule for that kind.
            AddRadical(163, i, 0, 0, 0);
            Fired("R9.47b", {i}, 163);
        }
    });
}

void finalSetBlock48()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 33)
            return;
        const int j = FirstElement([&](int j) { return MeetsStrokeFromAbove(j, i, 2, 8); });
        if (IsStrokeIndex(j)) {
            AddRadical(39, i, j, 0, 0);
            Fired("R9.48a", {i, j}, 39);
            return;
        }
        // Reached only when no stroke meets the seed from above. Tag 117 counts only if no element
        // is inside the seed; with content, or with another tag, the result is 69, so this rule
        // has a code for any kind 33 seed.
        const bool empty = !IsStrokeIndex(FirstElement([&](int k) { return IsInsideElement(k, i); }));
        const int code = TagCode(i) == 117 && empty ? 117 : 69;
        AddRadical(code, i, 0, 0, 0);
        Fired("R9.48b", {i}, code);
    });
}

void finalSetBlock49()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 68)
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 4 && PointInsideStroke(Top(k), i) && near(Top(k).Y, V(i, 1).Y, 5);
        });
        if (!IsStrokeIndex(k))
            return;
        // Two finds call the rule off: a kind 2 bar at the foot of k that ends higher than the
        // seed's bottom, or a further element, not listed with the seed, whose C(l) lies in it.
        const int l = FirstElement([&](int l) {
            return (Kind(l) == 2 && near(Bottom(k).Y, Top(l).Y, 20) && XInsideSpan(Bottom(k), Left(l), Right(l), 10)
                    && Bottom(l).Y < Bottom(i).Y)
                   || (l != k && l != i && !IsListedWith(l, i) && PointInsideStroke(C(l), i));
        });
        if (IsStrokeIndex(l))
            return;
        AddRadical(844, i, k, 0, 0);
        Fired("R9.49a", {i, k}, 844);
    });
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 15}))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 4 && PointsRoughlyNear(V(i, 2), V(j, 1)) && near(Bottom(j).Y, Bottom(i).Y, 10);
        });
        if (!IsStrokeIndex(j))
            return;
        const int code = SequenceMode ? 7013 : 628;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.49b", {i, j}, code);
    });
}

void finalSetBlock50()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 15}))
            return;
        // j slopes down to the right from the lower part of the seed. It must be long and nearly
        // attached: with W(j) 80, H(i) has to be below 80 and the distance from Left(j) to the
        // seed below 8.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {2, 4, 7, 130}) && Left(j).Y < Right(j).Y && W(j) > H(i) && near(Left(j).X, Right(i).X, 10)
                   && 10 * DistanceToStroke(Left(j), i) < W(j) && YInsideSpan(Left(j), C(i), Bottom(i), 5);
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsDotStroke(k, 5, 7) && near(Left(k).X, Left(i).X, 10) && Top(k).Y < Top(i).Y + DU()
                   && NothingBetweenVertically(k, i);
        });
        if (!IsStrokeIndex(k))
            return;
        // finalSetBlock74 looks for radicals with this code and can extend them by a further
        // element.
        AddRadical(2162, i, j, k, 0);
        Fired("R9.50a", {i, j, k}, 2162);
    });
}

void finalSetBlock51()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 150)
            return;
        const int j = FirstElement([&](int j) {
            return Vert(j) && XInsideSpan(Top(j), C(i), Right(i), 40) && YInsideSpan(Right(i), Top(j), Bottom(j), 40)
                   && near(Bottom(i).Y, Bottom(j).Y, 5);
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Horiz(k) && YInsideSpan(Right(k), Right(i), Bottom(j), 20) && near(Right(i).X, Right(j).X, 5)
                   && Left(k).X < Top(i).X;
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(51, i, j, k, 0);
        Fired("R9.51a", {i, j, k}, 51);
        // Searched only after 51 has been handed in, inside the box its members form: the dot must
        // fit between Top(i).X and Bottom(j).X and between Right(i).Y and Bottom(k).Y, with DU()
        // of slack on all four sides.
        const int d = FirstElement([&](int d) {
            return IsDotStroke(d, 3, 0) && Left(d).X > Top(i).X - DU() && Right(d).X < Bottom(j).X + DU()
                   && Top(d).Y > Right(i).Y - DU() && Bottom(d).Y < Bottom(k).Y + DU();
        });
        if (!IsStrokeIndex(d))
            return;
        AddRadical(199, d, 0, 0, 0);
        // Comes after both radicals, because the direct result 2972 depends on nothing being left
        // over.
        SetDirectKanjiIfNothingLeft(2972);
        Fired("R9.51a", {d}, 199);
    });
}

void finalSetBlock52()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 46)
            return;
        PadPoint p{};
        FindSegmentPoint(i, 1, "R", p);
        // p has to be filled before this search, since Left(j) is compared with it. CrossingCount
        // is tested straight after StrokesCross, so the single crossing is that of i and j.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {2, 3}) && IsWithinYSpanOf(j, i) && Right(j).X > Left(i).X && p.X > Left(j).X && StrokesCross(i, j)
                   && CrossingCount == 1;
        });
        if (!IsStrokeIndex(j))
            return;
        if (IsStrokeIndex(FirstElement([&](int l) { return l != j && IsInsideElement(l, i); })))
            return;
        AddRadical(3715, i, j, 0, 0);
        Fired("R9.52a", {i, j}, 3715);
    });
}

void finalSetBlock53()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {29, 30}))
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 2 && Left(j).X > Left(i).X - DU() && PointsNear(Right(j), Top(i)); });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(628, i, j, 0, 0);
        Fired("R9.53a", {i, j}, 628);
    });
}

void finalSetBlock54()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 53)
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 151 && PointsRoughlyNear(Bottom(i), Left(j)); });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(727, i, j, 0, 0);
        Fired("R9.54a", {i, j}, 727);
    });
}

void finalSetBlock55()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {158, 160}))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && SameXSpan3(i, j) && Left(j).Y > Bottom(i).Y - DU() && NothingBetweenVertically(i, j);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(2120, i, j, 0, 0);
        Fired("R9.55a", {i, j}, 2120);
    });
}

void finalSetBlock56()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {9, 19}))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {5, 10, 20}) && YInsideSpan(Bottom(i), Top(j), Bottom(j), 8) && C(j).X - DU() <= Right(i).X
                   && C(i).X >= Left(j).X && Bottom(j).Y > Bottom(i).Y;
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && near(Bottom(j).Y, Top(k).Y, 20) && XInsideSpan(Bottom(j), Left(k), Right(k), 10);
        });
        if (!IsStrokeIndex(k)) {
            AddRadical(312, i, j, 0, 0);
            Fired("R9.56a", {i, j}, 312);
            return;
        }
        // Reads Left(k) and Right(k), so it must stay behind the check that k exists. l is a
        // counterpart of k at the seed's top: if k runs from 100 to 160, the ends of l must be
        // near the same values.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && near(Bottom(l).Y, Top(i).Y, 10) && near(Left(k).X, Left(l).X, 3) && near(Right(k).X, Right(l).X, 3);
        });
        const int code = IsStrokeIndex(l) ? 1397 : 367;
        // l is optional here, so it goes through Member instead of being passed as found; whether
        // it exists decides between 1397 and 367.
        AddRadical(code, i, j, k, Member(l));
        Fired("R9.56a", {i, j, k, Member(l)}, code);
    });
}

}  // namespace recogniser::finalset
