// The final assembly set, rule 57k and blocks 58 to 77: the last compound
// rules, the radical pass of block 74 among them.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/assembly/final/FinalAssemblySetBlocks.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::finalset {

namespace {
// Finds further compounds by testing a seed, searching for partners and dropping only that seed
// when a partner is missing or a neighbour forbids the match, and also revises radicals recorded
// earlier. State passes between the rules: merged strokes reappear under a new kind, while
// finalSetBlock68 and the first pass of finalSetBlock74 read RecognizedRadicals, so they depend on
// what was added before them. Crossing tests leave their points in c1() and c2(), which hold good
// only until the next StrokesCross. SequenceMode enables some rules, disables others and changes
// limits in a few more.
bool Vert(int e, const char* side = "B") { return IsVerticalLike(e, side); }
bool Horiz(int e, const char* side = "B") { return IsHorizontalLike(e, side); }
}  // namespace

void finalSetRule57k()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {1, 3}) || !(Bottom(i).X < Top(i).X) || !(H(i) > 1.5 * W(i)))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 3}) && 2 * SL(j) < SL(i) && Right(j).X < Top(i).X && Top(i).X - Right(j).X < H(i) / 3
                   && IsWithinYSpanOf(j, i) && NothingBetweenHorizontally(j, i);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(1005, i, j, 0, 0);
        Fired("R9.57k", {i, j}, 1005);
    });
}

void finalSetBlock58()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10}) || !IsWideElement(i))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 4}) && PointsRoughlyNear(Left(i), Top(j)) && Bottom(j).Y > Top(i).Y
                   && Bottom(i).Y + H(i) > Bottom(j).Y && Vn(i).X > Bottom(j).X;
        });
        if (!IsStrokeIndex(j))
            return;
        // j goes first in the merge, and the outcome is of kind 43, which rule 73d accepts as its
        // seed.
        MergeStrokePair(j, i, 43);
        Fired("R9.58a", {j, i}, 43, "merged as kind");
    });
}

void finalSetBlock59()
{
    const int n = PadElementCount;
    ForEachSeedElement([n](int i) {
        // Two kinds are accepted only with a condition: 130 if 1.2 * H(i) exceeds W(i), so with
        // H(i) 50 a W(i) of 59 passes and 60 doesn't, and kind 4 if its StrokeBendSense is 1.
        const bool seed = KindIs(i, {8, 13, 14, 19, 103}) || (Kind(i) == 130 && 1.2 * H(i) > W(i))
                          || (Kind(i) == 4 && StrokeBendSense(i) == 1);
        if (!seed || FirstCompanion(i) != 0)
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 4, 25}) && near(Top(i).Y, Top(j).Y, 4) && Bottom(i).Y - H(i) / 4 > Top(j).Y
                   && Bottom(j).Y > Top(i).Y + DU() && H(j) < 2 * H(i) && Top(i).X < Top(j).X
                   && (OnlyDotsLeft(i, j, 0, 0) || StrokeBendSense(j) <= 0);
        });
        if (!IsStrokeIndex(j))
            return;
        // Tried before the two-stroke result: a bar that reaches beyond the seed on both sides and
        // is level with both strokes turns the pair into 2140, and the return keeps 6002 from
        // being added as well.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && Left(k).X < Left(i).X && Right(k).X > Right(i).X && IsWithinYSpanOf(k, i) && IsWithinYSpanOf(k, j);
        });
        if (IsStrokeIndex(k)) {
            AddRadical(2140, i, j, k, 0);
            Fired("R9.59a", {i, j, k}, 2140);
            return;
        }
        if (n > 2 && KindIs(i, {13, 19}) && Kind(j) == 4 && IsWithinXSpanOf(j, i) && Bottom(i).Y - H(i) / 3 > Bottom(j).Y)
            return;
        // A second right-falling stroke l that starts level with the seed shows that j isn't the
        // only one, so the pair isn't closed as 6002. This counts only when j is small: with H(i)
        // 60, H(j) has to be below 40.
        if (IsRightFalling(j) && Vn(i).Y > Bottom(j).Y) {
            const int l = FirstElement([&](int l) {
                return IsRightFalling(l) && l != j && near(Top(i).Y, Top(l).Y, 4) && Bottom(i).Y - H(i) / 4 > Top(l).Y
                       && Bottom(l).Y > Top(i).Y + DU() && 1.5 * H(j) < H(i) && Top(i).X < Top(l).X;
            });
            if (IsStrokeIndex(l))
                return;
        }
        AddRadicalIfComplete(6002, i, j, 0, 0);
        Fired("R9.59b", {i, j}, 6002);
    });
}

void finalSetBlock60()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {1, 3, 4}) || !IsTallElement(i) || !(El(i).SegmentTypes[1] == 1 || Vert(i)))
            return;
        // The element just before the seed gets a second chance in SequenceMode: the box test is
        // repeated with -4 in place of 7. j != i is needed, as a seed of kind 3 passes the kind
        // test itself.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && j != i
                   && (PointInsideBox(Top(i), Left(j), Right(j), 20, 7)
                       || (j == i - 1 && SequenceMode && PointInsideBox(Top(i), Left(j), Right(j), 20, -4)));
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(2009, j, i, 0, 0);
        Fired("R9.60a", {j, i}, 2009);
    });
}

void finalSetBlock61()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {9, 11, 19, 52}) || (Kind(i) == 4 && ShapeCodeOf(i) == 1165)))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 5 && Right(j).X > Left(i).X && Bottom(j).X < Bottom(i).X && YInsideSpan(Top(j), Top(i), Left(i), 20)
                   && Bottom(j).Y > Left(i).Y && StrokesCross(i, j) && CrossingCount == 2;
        });
        if (!IsStrokeIndex(j))
            return;
        // Sorts the two crossings by height, u the upper and w the lower. They come from the last
        // StrokesCross call in the search for j, so no other crossing test may be put in between.
        const PadPoint u = c1().Y < c2().Y ? c1() : c2();
        const PadPoint w = c1().Y < c2().Y ? c2() : c1();
        // Crossings too close to the stroke ends are refused: with H(i) 90 the upper one must lie
        // more than 6 below Top(i), with W(j) 60 more than 4 to the right of Left(j), and the
        // lower one has to keep more than H(j) / 15 from Bottom(j) and more than W(i) / 15 from
        // Right(i).
        if (H(i) < 15 * (u.Y - Top(i).Y) && W(j) < 15 * (u.X - Left(j).X) && 15 * PointDistance(Bottom(j), w) > H(j)
            && 15 * PointDistance(Right(i), w) > W(i)) {
            AddRadical(1880, i, j, 0, 0);
            Fired("R9.61a", {i, j}, 1880);
        }
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 44)
            return;
        const int j = FirstElement([&](int j) { return Horiz(j) && CentreWithinXSpanOf(i, j) && YInsideSpan(C(j), P(i), Bottom(i), 8); });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(1090, i, j, 0, 0);
        Fired("R9.61b", {i, j}, 1090);
    });
}

void finalSetBlock62()
{
    const int n = PadElementCount;
    ForEachSeedElement([n](int i) {
        const bool seed = (Kind(i) == 8 && (TagCode2(i) == 1058 || XInsideStroke(Top(i), i, 4)))
                          || (n > 2 && Kind(i) == 123 && Bottom(i).Y - H(i) / 15 > Right(i).Y);
        if (!seed)
            return;
        const int j = FirstElement([&](int j) {
            return Horiz(j, "L") && YInsideSpan(Top(j), Top(i), Right(i), 8)
                   && (XInsideStroke(Top(i), j, 4) || (std::abs(i - j) < 3 && XInsideStroke(Top(i), j, 8)));
        });
        if (!IsStrokeIndex(j))
            return;
        // With W(i) 20, a bar with W(j) 61 gives 99 and one with 60 gives 137; finalSetBlock63
        // splits these two codes the same way.
        const int code = W(j) > 3 * W(i) ? 99 : 137;
        const int before = CurrentRadical;
        AddRadical(code, i, j, 0, 0);
        if (Added(before))
            RecognizedRadicals[CurrentRadical].VariantCode = 1886;
        Fired("R9.62a", {i, j}, code);
    });
}

void finalSetBlock63()
{
    ForEachSeedElement([](int i) {
        if (!((Kind(i) == 8 && TagCode2(i) != 1) || (Kind(i) == 9 && ShapeCodeOf(i) == 301)))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {2, 3}) && YInsideSpan(Left(j), Top(i), Bottom(i), 10) && near(Left(j).X, Top(i).X, 15)
                   && near(Right(j).X, Right(i).X, 5);
        });
        if (!IsStrokeIndex(j))
            return;
        int code = 301;
        const bool cross = StrokesCross(i, j);
        // 301 stays unless the crossing is far enough from the bar's left end. Distances of 30 to
        // the left and 40 to the right give 45 > 40 and lead to 99 or 137; 20 and 40 give only 30
        // and keep 301.
        if (cross && 1.5 * PointDistance(c1(), Left(j)) > PointDistance(c1(), Right(j)))
            code = W(j) > 3 * W(i) ? 99 : 137;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.63a", {i, j}, code);
    });
}

void finalSetBlock64()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {8, 13, 14, 19, 103, 130}) || (Kind(i) == 4 && HintCode(i) == 6010)))
            return;
        // The bar has to start in a window around the left part of the seed: with Top(i) at X 100
        // and Y 100, H(i) 50, W(i) 40 and Right(i).X 140, Left(j).X lies between 90 and 120 and
        // Left(j).Y between 110 and Bottom(i).Y.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {2, 3}) && Top(i).Y + H(i) / 5 < Left(j).Y && Left(j).Y < Bottom(i).Y
                   && Top(i).X - W(i) / 4 < Left(j).X && Left(j).X < Right(i).X - (Right(i).X - Top(i).X) / 2;
        });
        if (!IsStrokeIndex(j))
            return;
        if (Kind(j) == 2 && KindIs(i, {13, 19})
            && IsStrokeIndex(FirstElement([&](int l) { return KindInSet(l, {9, 11, 151, 152}) && IsInsideElement(l, i); })))
            return;
        AddRadical(213, i, j, 0, 0);
        Fired("R9.64a", {i, j}, 213);
    });
}

void finalSetBlock65()
{
    ForEachSeedElement([](int i) {
        if (!(MatchesHookKinds(i) || KindIs(i, {8, 103})))
            return;
        const int j = FirstElement([&](int j) {
            return (Kind(j) == 3 || Vert(j, "L")) && Top(j).X < Left(i).X && near(Bottom(i).Y, Bottom(j).Y, 5)
                   && near(Top(i).Y, Top(j).Y, 5) && Left(i).X - Right(j).X < 2 * W(i) && NothingBetweenHorizontally(j, i);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(20, j, i, 0, 0);
        Fired("R9.65a", {j, i}, 20);
    });
}

void finalSetBlock66()
{
    const int n = PadElementCount;
    ForEachSeedElement([n](int i) {
        // i < n keeps the direct neighbour i + 1 within the element count; the partner is taken by
        // index here and not searched for.
        if (Kind(i) != 3 || !(i < n))
            return;
        const int j = i + 1;
        if (Kind(j) != 40 || !SameYSpan(i, j) || !NothingBetweenHorizontally(i, j))
            return;
        AddRadical(20, i, j, 0, 0);
        Fired("R9.66a", {i, j}, 20);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && NoteCode2(j) != 260 && XInsideSpan(Top(j), Left(i), Right(i), 7) && near(Top(j).Y, Bottom(i).Y, 15);
        });
        if (!IsStrokeIndex(j))
            return;
        // A stroke that starts higher than the bar's left end, within its first third, and reaches
        // beyond it to the left gives 36: with Left(i).X 100 and W(i) 60, Top(j).X has to be below
        // 120.
        if (Top(j).Y < Left(i).Y && Left(j).X < Left(i).X && Left(i).X + W(i) / 3 > Top(j).X) {
            AddRadical(36, i, j, 0, 0);
            Fired("R9.66b", {i, j}, 36);
            return;
        }
        const int before = CurrentRadical;
        AddRadical(261, i, j, 0, 0);
        // ExtentA keeps a signed difference: Bottom(i).Y 200 and Top(j).Y 206 give -6 for a gap,
        // while an overlap gives a positive value. It is written only for a radical that was
        // added.
        if (Added(before))
            RecognizedRadicals[CurrentRadical].ExtentA = Bottom(i).Y - Top(j).Y;
        Fired("R9.66b", {i, j}, 261);
    });
}

void finalSetBlock67()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        // H(j) must exceed twice the gap under the bar: a gap of 10 needs more than 20. If j
        // starts above the bar's bottom, the right side is negative and sets no limit.
        const int j = FirstElement([&](int j) {
            return Vert(j, "R") && XInsideSpan(Top(j), Left(i), Right(i), 7) && near(Top(j).Y, Bottom(i).Y, 15)
                   && H(j) > 2 * (Top(j).Y - Bottom(i).Y);
        });
        if (!IsStrokeIndex(j))
            return;
        const int before = CurrentRadical;
        AddRadical(294, i, j, 0, 0);
        if (Added(before))
            RecognizedRadicals[CurrentRadical].ExtentA = Bottom(i).Y - Top(j).Y;
        Fired("R9.67a", {i, j}, 294);
    });
}

void finalSetBlock68()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 8 || !(FirstCompanion(i) > 0))
            return;
        const int j = FirstElement([&](int j) {
            return Horiz(j) && YInsideStroke(Right(j), i, 5) && near(Right(j).X, Top(i).X, 10) && near(Left(j).X, Left(i).X, 7);
        });
        if (!IsStrokeIndex(j))
            return;
        // This rule needs radicals added earlier: a 213, the code finalSetBlock64 hands in, must
        // begin to the right of Top(i) and reach both above and below C(i). Without one the pair
        // isn't used.
        const bool inside213 = AnyRadicalUpToEmpty([&](int r) {
            const TRecognizedRadical& rad = RecognizedRadicals[r];
            return rad.Code == 213 && rad.Leftmost.X > Top(i).X && rad.Topmost.Y < C(i).Y && C(i).Y < rad.Bottommost.Y;
        });
        if (!inside213)
            return;
        AddRadical(1042, i, j, 0, 0);
        Fired("R9.68a", {i, j}, 1042);
    });
}

void finalSetBlock69()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {8, 14}) || FirstCompanion(i) != 0)
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {3, 98}) && IsTallElement(j) && Top(j).X > Top(i).X && near(Top(j).Y, Top(i).Y, 10)
                   && NothingBetweenHorizontally(i, j);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadicalIfComplete(6042, i, j, 0, 0);
        Fired("R9.69a", {i, j}, 6042);
    });
}

void finalSetBlock70()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 40)
            return;
        const int j = FirstElement([&](int j) {
            return Vert(j) && IsWithinXSpanOf(j, i) && (near(Bottom(j).Y, Bottom(i).Y, 5) || Bottom(j).Y > Bottom(i).Y);
        });
        if (!IsStrokeIndex(j))
            return;
        // With H(i) 40, a j that goes more than 20 below the seed gives 3716; up to and including
        // 20 it is 238.
        const int code = Bottom(i).Y + H(i) / 2 < Bottom(j).Y ? 3716 : 238;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.70a", {i, j}, code);
    });
}

void finalSetBlock71()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 47)
            return;
        const int j = FirstElement([&](int j) { return IsOnlyStrokeAbove(j, i, 2, 5); });
        if (!IsStrokeIndex(j))
            return;
        // Starts as an index past the last element, which IsStrokeIndex has to refuse, so a seed
        // that isn't wide goes straight to 281 without a search for a third stroke.
        int k = PadElementCount + 1;
        if (IsWideElement(i))
            k = FirstElement([&](int k) {
                return KindIs(k, {1, 3, 4}) && IsTallElement(k) && PointsRoughlyNear(Right(i), Top(k))
                       && Bottom(k).Y - Right(i).Y > 2 * (Right(i).Y - Top(k).Y) && SL(k) < W(i);
            });
        const int code = IsStrokeIndex(k) ? 55 : 281;
        AddRadical(code, i, j, Member(k), 0);
        Fired("R9.71a", {i, j, Member(k)}, code);
    });
}

void finalSetBlock72()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 42)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 19 && (PointsNear(V(i, 1), Top(j)) || PointsNear(V(i, 4), Top(j)));
        });
        if (!IsStrokeIndex(j))
            return;
        // The search accepts either vertex, so the first is tested again here; if both are near
        // Top(j), V(i, 1) wins and the kind is 72.
        const int kind = PointsNear(V(i, 1), Top(j)) ? 72 : 70;
        MergeStrokePair(i, j, kind);
        Fired("R9.72a", {i, j}, kind, "merged as kind");
    });
}

void finalSetBlock73()
{
    // 73a: a small kana stroke in sequences.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {3, 4, 30}) || !SequenceMode || TagCode2(i) != 6002 || !(H(i) < 4 * DU()))
            return;
        AddRadical(6002, i, 0, 0, 0);
        Fired("R9.73a", {i}, 6002);
    });
    // 73b
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {29, 30}))
            return;
        const int j = FirstElement([&](int j) { return Vert(j) && PointsNear(Bottom(j), Top(i)) && H(j) < W(i) + DU(); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Horiz(k) && near(Bottom(j).Y, C(k).Y, 20) && XInsideStroke(Bottom(j), k, 3);
        });
        if (!IsStrokeIndex(k))
            return;
        const int l = FirstElement([&](int l) {
            return Kind(l) == 150 && SameXSpan8(l, k) && Right(l).Y < Right(k).Y
                   && (Top(j).Y < Right(l).Y || near(Right(l).Y, Top(j).Y, 15));
        });
        int code = 17;
        // The height of l against the upper quarter of j sets the code: with Top(j).Y 100 and H(j)
        // 40, a Right(l).Y of 109 gives 11 and 110 gives 883. Without l it stays 17.
        if (IsStrokeIndex(l))
            code = Top(j).Y + H(j) / 4 > Right(l).Y ? 11 : 883;
        AddRadical(code, i, j, k, Member(l));
        Fired("R9.73b", {i, j, k, Member(l)}, code);
    });
    // 73c
    ForEachSeedElement([](int i) {
        if (Kind(i) != 104 || !(C(i).X > V(i, 1).X))
            return;
        const int j = FirstElement([&](int j) {
            return Vert(j) && PointsRoughlyNear(Top(j), V(i, 1)) && C(i).Y < Bottom(j).Y && C(i).X > Right(j).X;
        });
        if (!IsStrokeIndex(j))
            return;
        MergeStrokePair(i, j, 65);
        Fired("R9.73c", {i, j}, 65, "merged as kind");
    });
    // 73d
    ForEachSeedElement([](int i) {
        if (Kind(i) != 43 || !IsWideElement(i))
            return;
        const int j = FirstElement([&](int j) {
            return IsLeftFalling(j) && XInsideStroke(Top(j), i, 5) && YInsideStroke(Top(j), i, -3) && Bottom(j).Y > Bottom(i).Y
                   && Right(i).X - W(i) / 3 > Top(j).X;
        });
        if (!IsStrokeIndex(j))
            return;
        // k must rise above the roof by more than H(i) / 4 and still end below it. It stands to
        // the right of j, though its top may lie to the left of C(j).X by less than DU().
        const int k = FirstElement([&](int k) {
            return KindIs(k, {13, 14, 103}) && Top(i).Y - H(i) / 4 > Top(k).Y && XInsideStroke(Top(k), i, 5)
                   && Bottom(k).Y > Bottom(i).Y && C(j).X - DU() < Top(k).X;
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(48, i, j, k, 0);
        Fired("R9.73d", {i, j, k}, 48);
    });
    // 73e: a wide horizontal crossed above its middle by a tall stroke.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {2, 3}) || !IsWideElement(i))
            return;
        const int j = FirstElement([&](int j) {
            if (!KindIs(j, {1, 3, 4}) || j == i || !IsTallElement(j))
                return false;
            // Has to stand before the last test, which reads c1() for this same pair.
            if (!StrokesCross(i, j))
                return false;
            return YInsideSpan(c1(), Top(j), Bottom(j), 10) && C(j).Y > c1().Y;
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(211, i, j, 0, 0);
        Fired("R9.73e", {i, j}, 211);
    });
}

void finalSetBlock74()
{
    // 74a: a 2162 radical that recorded a second dot takes it in when it is still free.
    const int n = PadElementCount;
    for (int r = 1; r < RadicalSlotCount && RecognizedRadicals[r].Code > 0; ++r) {
        TRecognizedRadical& rad = RecognizedRadicals[r];
        // KeyPointB serves as a note here and not as a position: a Y of 4162 says that X holds the
        // index of a further element.
        if (rad.Code != 2162 || rad.KeyPointB.Y != 4162)
            continue;
        const int e = rad.KeyPointB.X;
        if (e < 1 || e > n)
            continue;
        if (IsActiveElement(e)) {
            for (int m = 1; m <= RadicalMemberCount; ++m)
                if (rad.Members[m] == 0) {
                    rad.Members[m] = e;
                    break;
                }
            // Marks the element as absorbed, so that later kind tests pass it over. The new code
            // 3634 also keeps the radical out of this branch if the pass runs again.
            El(e).Kind = KindAbsorbed;
            RecodeRadical(r, 3634);
            Fired("R9.74a", {e}, RecognizedRadicals[r].Code, "taken into radical, now");
        } else {
            // The element is no longer active, so the mark is cleared and the note won't be acted
            // on later.
            rad.KeyPointB.Y = 0;
        }
    }
    // 74b
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {3, 9, 108, 130}) || (SequenceMode && Kind(i) == 1)))
            return;
        // In SequenceMode j must be the next index; otherwise it may be any element on either side
        // of the seed. On the right a gap of at least DU() / 2 is asked for, on the left the ends
        // may meet.
        const int j = FirstElement([&](int j) {
            return (KindIs(j, {4, 103}) || (Kind(j) == 13 && TagCode2(j) == 1)) && (!Horiz(j, "R") || std::abs(j - i) == 1)
                   && SameYSpanLoose(i, j) && (Right(i).X + DU() / 2 <= Left(j).X || Right(j).X <= Left(i).X)
                   && (!SequenceMode || j == i + 1);
        });
        if (!IsStrokeIndex(j))
            return;
        if (Right(j).X <= Left(i).X) {
            AddRadical(260, j, i, 0, 0);
            Fired("R9.74b", {j, i}, 260);
            return;
        }
        // Checked only for the form with j on the right: an element l starting within the pair's
        // span prevents 37.
        const int l = FirstElement([&](int l) {
            return KindIs(l, {14, 40, 103, 137}) && XInsideSpan(V(l, 1), Left(i), Right(j), 10)
                   && (YInsideStroke(V(l, 1), i, 5) || IsWithinYSpanOf(i, l));
        });
        if (IsStrokeIndex(l))
            return;
        AddRadical(37, i, j, 0, 0);
        Fired("R9.74b", {i, j}, 37);
    });
}

void finalSetBlock75()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 9 || !(i > 1))
            return;
        // The dot has to be the element directly before the seed; the test i > 1 above guarantees
        // that p is at least 1.
        const int p = i - 1;
        if (!(IsDotStroke(p, 5, 1) && YInsideStroke(Bottom(p), i, 8) && near(Top(i).Y, Top(p).Y, 15) && XInsideStroke(Right(p), i, 7)
              && near(Left(i).X, Left(p).X, 10)))
            return;
        AddRadical(1076, p, i, 0, 0);
        Fired("R9.75a", {p, i}, 1076);
    });
    ForEachSeedElement([](int i) {
        if (!SequenceMode || !Vert(i))
            return;
        const int j = FirstElement([&](int j) {
            return j != i && Vert(j) && SameYSpanLoose(i, j) && 3 * H(i) < QuilloFieldHeight && 3 * H(j) < QuilloFieldHeight;
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(255, i, j, 0, 0);
        Fired("R9.75b", {i, j}, 255);
    });
    ForEachSeedElement([](int i) {
        if (SequenceMode || !IsLeftFalling(i) || !IsTallElement(i))
            return;
        const auto dot = [&](int d) {
            return IsDotStroke(d, 5, 7) && Bottom(d).Y < Bottom(i).Y && 1.5 * SL(d) < SL(i) && Right(d).X < Top(i).X
                   && Left(i).X - 2 * SL(d) < Right(d).X;
        };
        const int j = FirstElement(dot);
        if (!IsStrokeIndex(j))
            return;
        // The same dot test is used for both partners. j has to be excluded, since FirstElement
        // would otherwise find it again.
        const int k = FirstElement([&](int k) { return k != j && k != i && dot(k); });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(2085, j, k, i, 0);
        Fired("R9.75c", {j, k, i}, 2085);
    });
}

void finalSetBlock76()
{
    ForEachSeedElement([](int i) {
        if (!IsDotStroke(i, 3, 0))
            return;
        // SL(i) and SL(j) must be within a factor of two: with SL(i) 20, SL(j) lies between 10 and
        // 40, limits excluded.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && PointInsideBox(V(j, 1), V(i, 1), V(i, 2), 20, 5) && 2 * SL(j) > SL(i) && 2 * SL(i) > SL(j);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(628, i, j, 0, 0);
        Fired("R9.76a", {i, j}, 628);
    });
}

void finalSetBlock77()
{
    ForEachSeedElement([](int i) {
        if (!IsDotStroke(i, 3, 0))
            return;
        // j lies above the dot and may overlap it by less than H(j) / 5: Bottom(j).Y 100 and H(j)
        // 20 require a Top(i).Y greater than 96. With Top(i).Y 110 the gap is 10, and both SL
        // values must exceed it.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && SameXSpan3(i, j) && Bottom(j).Y - H(j) / 5 < Top(i).Y && SL(i) > Top(i).Y - Bottom(j).Y
                   && SL(j) > Top(i).Y - Bottom(j).Y;
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(3675, i, j, 0, 0);
        Fired("R9.77a", {i, j}, 3675);
    });
}

}  // namespace recogniser::finalset
