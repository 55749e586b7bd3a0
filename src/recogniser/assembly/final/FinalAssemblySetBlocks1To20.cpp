// The final assembly set, blocks 1 to 20 (block 21 lives with the procedure
// in FinalAssemblySet.cpp).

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
#include <utility>

namespace recogniser::finalset {

namespace {
// Recognises compound shapes among pad strokes by their geometry. A typical rule takes a seed
// element, searches for partners with FirstElement, gives up on that seed when a required partner
// is missing, then either records a radical with AddRadical or fuses strokes into one of a new
// kind, and traces the result with Fired. Rules work on shared state: the pad elements,
// RecognizedRadicals with CurrentRadical, and the crossing points that StrokesCross leaves behind.
// An earlier rule can therefore change what a later one finds, so the order matters. Y grows
// downward, so a smaller Y is higher.
bool Vert(int e, const char* side = "B") { return IsVerticalLike(e, side); }
bool Horiz(int e, const char* side = "B") { return IsHorizontalLike(e, side); }
}  // namespace

// Two stacked bars of similar span are fixed first, then one or two uprights that pass through
// both. The second upright is optional and only decides between codes 51 and 972.
void finalSetBlock1()
{
    // The lambda runs once per seed, so a return inside it drops only the current seed and the
    // later ones are still tried. The rules below use return in the same way.
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        // Asking for a top strictly below the seed's bottom keeps the seed from matching itself
        // and fixes the order: i is the upper bar and j the lower one.
        const int j = FirstElement([&](int j) { return Horiz(j) && SameXSpan8(j, i) && Top(j).Y > Bottom(i).Y; });
        if (!IsStrokeIndex(j))
            return;
        // The upright has to stick out above the upper bar and below the lower one by more than an
        // eighth of H(i). With H(i) 16, an overhang of 2 fails (16 < 16) and 3 passes (16 < 24).
        // Both ends are measured against the seed's height, and each end must also lie within the
        // width of the bar it passes. The test is kept as a lambda because both uprights have to
        // meet it.
        const auto upright = [&](int k) {
            return Vert(k) && Top(k).Y < Top(i).Y && Bottom(k).Y > Top(j).Y && H(i) < 8 * (Top(i).Y - Top(k).Y)
                   && H(i) < 8 * (Bottom(k).Y - Bottom(j).Y) && XInsideSpan(Top(k), Left(i), Right(i), 8)
                   && XInsideSpan(Bottom(k), Left(j), Right(j), 8);
        };
        const int k = FirstElement(upright);
        if (!IsStrokeIndex(k))
            return;
        // The second upright is another one than the first.
        const int l = FirstElement([&](int l) { return l != k && Vert(l) && SameYSpan(l, k) && upright(l); });
        if (IsStrokeIndex(l)) {
            AddRadical(51, i, j, k, l);
            Fired("R9.1a", {i, j, k, l}, 51);
        } else {
            AddRadical(972, i, j, k, 0);
            Fired("R9.1b", {i, j, k}, 972);
        }
    });
}

// Matches a box-like seed i with a tall stroke j at its left edge, and accepts the pair only when
// a stroke or a kind 66 shape sits on top of j.
void finalSetBlock2()
{
    ForEachSeedElement([](int i) {
        // The two ratios keep the seed's width between a third of its height and twice its height.
        // With H(i) 30, widths 11 to 59 pass, while 10 and 60 fail because both comparisons are
        // strict.
        if (!KindIs(i, {5, 10, 15, 17, 20, 98}) || !(3 * W(i) > H(i)) || !(2 * H(i) > W(i)))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 3}) && IsTallElement(j) && YInsideStroke(Left(i), j, 5) && near(Left(i).X, Top(j).X, 10)
                   && C(i).X > Right(j).X && near(Bottom(i).Y, Bottom(j).Y, 10) && NothingBetweenHorizontally(j, i);
        });
        if (!IsStrokeIndex(j))
            return;
        // A kind 2 or 3 stroke has to be wide to count as the cap, while kind 66 is exempt from
        // that test. The cap's bottom must be level with the top of j, with nothing between the
        // two.
        const int k = FirstElement([&](int k) {
            return IsRecognizedElement(k) && KindInSet(k, {2, 3, 66}) && k != j && (IsWideElement(k) || Kind(k) == 66)
                   && XInsideStroke(Top(j), k, 5) && near(Top(j).Y, Bottom(k).Y, 10) && NothingBetweenVertically(k, j);
        });
        if (!IsStrokeIndex(k))
            return;
        // The cap k is only evidence. It is left out of the members, so the radical covers j and i
        // alone.
        AddRadical(1546, j, i, 0, 0);
        Fired("R9.2a", {j, i}, 1546);
    });
}

// The horizontal j is required and leads the member list ahead of the seed. The kind 4 stroke k is
// optional and only turns code 167 into 991.
void finalSetBlock3()
{
    // A kind 142 element with a horizontal across its upper part, and a
    // kind 4 stroke starting inside its height.
    ForEachSeedElement([](int i) {
        if (Kind(i) != 142)
            return;
        const int j = FirstElement([&](int j) {
            return Horiz(j) && CentreWithinXSpanOf(j, i) && YInsideSpan(C(j), Top(i), C(i), -5);
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 4 && YInsideSpan(Top(k), Top(i), Bottom(i), 0) && Top(k).X > Left(i).X && Left(k).X < Right(j).X;
        });
        const int code = IsStrokeIndex(k) ? 991 : 167;
        AddRadical(code, j, i, Member(k), 0);
        Fired(IsStrokeIndex(k) ? "R9.3a" : "R9.3b", {j, i, Member(k)}, code);
    });
}

// Tests three elements with consecutive numbers, i, i + 1 and i + 2, instead of searching the pad,
// so the strokes match only in that order. The loop stops at n - 2 so that k stays within the
// count read at the start.
void finalSetBlock4()
{
    const int n = PadElementCount;
    for (int i = 1; i <= n - 2; ++i) {
        const int j = i + 1, k = i + 2;
        // The bar j must start between the centre and top of the first falling stroke and end at
        // the same part of the second, so it links their upper halves. The second stroke may start
        // at most DU() higher than the first, and both must end at about the same height.
        if (IsLeftFalling(i) && Horiz(j, "R") && YInsideSpan(Left(j), C(i), Top(i), 20) && Left(j).X >= Left(i).X
            && Left(j).X <= Right(i).X + DU() && W(j) < 2 * SL(i) && IsLeftFalling(k) && YInsideSpan(Right(j), C(k), Top(k), 20)
            && (near(Right(j).X, Top(k).X, 20) || XInsideSpan(Right(j), C(k), Right(k), 20)) && Top(k).Y > Top(i).Y - DU()
            && near(Bottom(i).Y, Bottom(k).Y, 10)) {
            MergeStrokeTriple(i, j, k, 31);
            Fired("R9.4a", {i, j, k}, 31, "merged as kind");
        }
    }
}

// The seed can qualify by kind alone, by being bent, or by a kind together with a further mark:
// kind 4 needs shape code 457, and kind 137 needs its Vn point below its centre. An active element
// with tag code 160 also qualifies.
void finalSetBlock5()
{
    // The seed, a horizontal-like stroke crossing it, and a kind 40 frame
    // over them.
    ForEachSeedElement([](int i) {
        const bool seed = KindIs(i, {13, 14, 103, 108, 130}) || IsBentStroke(i) || (Kind(i) == 4 && ShapeCodeOf(i) == 457)
                          || (Kind(i) == 137 && Vn(i).Y > C(i).Y) || (IsActiveElement(i) && TagCode(i) == 160);
        if (!seed)
            return;
        const int j = FirstElement([&](int j) { return j != i && KindIs(j, {2, 3}) && StrokesCross(i, j); });
        if (!IsStrokeIndex(j))
            return;
        // The frame has to start above the seed's centre and the seed's top has to fall within the
        // frame's width, so a kind 40 shape standing beside or below the seed is passed over.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 40 && Top(k).Y < C(i).Y && XInsideSpan(Top(i), Left(k), Right(k), -4);
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(416, j, i, k, 0);
        Fired("R9.5a", {j, i, k}, 416);
    });
}

// The partner j starts level with the upright and to its right, leans left as it goes down and
// ends lower than the upright. The bar k then has to reach past the upright on the left and past j
// on the right, which rules out a bar that joins only one of them.
void finalSetBlock6()
{
    ForEachSeedElement([](int i) {
        if (!Vert(i))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 3, 16}) && Bottom(j).X < Top(j).X && near(Top(j).Y, Top(i).Y, 5) && Bottom(j).Y > Bottom(i).Y
                   && Top(j).X > Top(i).X;
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Horiz(k) && YInsideSpan(Left(k), Top(i), Bottom(i), 10) && Left(k).X < Left(i).X && Right(k).X > Right(j).X;
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadicalIfComplete(7011, i, j, k, 0);
        Fired("R9.6a", {i, j, k}, 7011);
    });
}

// Works through several readings of one dot-like seed: a dot in a frame with or without an
// upright, a dot on an upright with a second stroke, and a dot with a stroke leaving its bottom.
// The seed is tested again between the groups, because an earlier group may have merged it or used
// it in a radical.
void finalSetBlock7()
{
    ForEachSeedElement([](int i) {
        if (!IsDotLikeElement(i))
            return;
        // 7a, 7b
        const int j = FirstElement([&](int j) {
            return KindIs(j, {33, 43, 62, 66, 118, 133}) && (IsWithinYSpanOf(i, j) || near(Bottom(j).Y, Bottom(i).Y, 10))
                   && CentreWithinXSpanOf(i, j);
        });
        if (IsStrokeIndex(j)) {
            // The upright must start above the dot and end below the dot's centre, so it passes
            // through at least the dot's upper half. A kind 14 stroke is accepted only when its
            // right edge stays at least a fifth of the frame's width inside the frame's right
            // edge.
            const int k = FirstElement([&](int k) {
                return Vert(k) && IsWithinXSpanOf(k, i) && Top(k).Y < Top(i).Y && C(i).Y < Bottom(k).Y
                       && (Kind(k) != 14 || Right(j).X - W(j) / 5 >= Right(k).X);
            });
            if (IsStrokeIndex(k)) {
                // The upright counts as leaving the frame only when it passes the edge by more
                // than a fifth of the frame's height. For a frame from Y 100 to 150 with H(j) 50,
                // it rises when its top is above 90 and hangs when its bottom is below 160.
                // Smaller overshoots on both sides give the plain code 16.
                const bool rising = Top(k).Y < Top(j).Y - H(j) / 5;
                const bool hanging = Bottom(k).Y > Bottom(j).Y + H(j) / 5;
                if (rising && hanging) {
                    AddRadical(569, i, j, k, 0);
                    Fired("R9.7a", {i, j, k}, 569);
                } else if (rising) {
                    AddRadical(321, i, j, k, 0);
                    Fired("R9.7a", {i, j, k}, 321);
                } else if (hanging) {
                    // A second dot is looked for only when the upright hangs without rising. It
                    // must share the frame's span and end level with the upright's foot; finding
                    // it changes 66 to 423.
                    const int l = FirstElement([&](int l) {
                        return IsDotLikeElement(l) && SameXSpan8(j, l) && near(Bottom(k).Y, Bottom(l).Y, 10)
                               && YInsideSpan(Top(l), Bottom(i), Bottom(k), 20);
                    });
                    const int code = IsStrokeIndex(l) ? 423 : 66;
                    AddRadical(code, i, j, k, Member(l));
                    Fired("R9.7a", {i, j, k, Member(l)}, code);
                } else {
                    AddRadical(16, i, j, k, 0);
                    Fired("R9.7a", {i, j, k}, 16);
                }
            } else {
                // Without an upright, frame and dot are fused into one kind 174 element, but only
                // when the frame holds nothing besides the dot. Any other element inside it leaves
                // both strokes as they were.
                const int m = FirstElement([&](int m) { return IsRecognizedElement(m) && m != i && m != j && IsInsideElement(m, j); });
                if (!IsStrokeIndex(m)) {
                    MergeStrokePair(j, i, 174);
                    Fired("R9.7b", {j, i}, 174, "merged as kind");
                }
            }
        }
        // 7c, 7d
        if (IsDotLikeElement(i)) {
            // This search starts from the dot alone and no longer asks for a frame: the upright
            // has to be narrower than the dot, pass near its middle, and have the dot's centre
            // within its height.
            const int j2 = FirstElement([&](int j) {
                return Vert(j) && IsWithinXSpanOf(j, i) && XInsideSpan(C(j), Left(i), Right(i), 5)
                       && YInsideSpan(C(i), Top(j), Bottom(j), 0);
            });
            if (IsStrokeIndex(j2)) {
                // The second stroke has to span the upright's width and stay within its height,
                // give or take a tenth of that height. With H(j2) 60, it may begin up to 6 above
                // the upright's top or end up to 6 below its foot, with the exact limits excluded.
                const int k = FirstElement([&](int k) {
                    return (KindIs(k, {2, 150}) || Horiz(k)) && IsWithinXSpanOf(j2, k) && Top(k).Y > Top(j2).Y - H(j2) / 10
                           && Bottom(k).Y < Bottom(j2).Y + H(j2) / 10 && Right(k).Y > Top(j2).Y
                           && XInsideSpan(Top(j2), Left(i), Right(i), 4);
                });
                if (IsStrokeIndex(k)) {
                    // For kind 150 the stroke has to start above the dot, the dot has to sit near
                    // the upright's foot, and the upright has to stand clear above the dot by more
                    // than a fifth of the dot's height. A kind 150 that misses any of these is
                    // left alone, as is a k that is horizontal-like but neither kind 150 nor kind
                    // 2.
                    if (Kind(k) == 150 && Top(k).Y < Top(i).Y && Bottom(i).Y + W(i) / 3 > Bottom(j2).Y
                        && Top(i).Y - H(i) / 5 > Top(j2).Y) {
                        AddRadical(747, i, j2, k, 0);
                        Fired("R9.7c", {i, j2, k}, 747);
                    } else if (Kind(k) == 2) {
                        // The dot and the kind 2 stroke are merged only if no other element across
                        // the upright lies strictly between their outer top and bottom. The
                        // upright itself stays a separate element and is not part of the merge.
                        const int m = FirstElement([&](int m) {
                            return IsRecognizedElement(m) && IsWithinXSpanOf(j2, m) && IsWithinYSpanOf(m, j2)
                                   && std::min(Top(i).Y, Top(k).Y) < Top(m).Y && std::max(Bottom(i).Y, Bottom(k).Y) > Bottom(m).Y;
                        });
                        if (!IsStrokeIndex(m)) {
                            MergeStrokePair(k, i, 155);
                            Fired("R9.7d", {k, i}, 155, "merged as kind");
                        }
                    }
                }
            }
        }
        // 7e
        if (IsActiveElement(i)) {
            // A kind 16 stroke may come from anywhere on the pad. A plain stroke of kind 1, 3 or
            // 48 counts only if it is tall and numbered directly after the seed.
            const int j3 = FirstElement([&](int j) {
                return (Kind(j) == 16 || (j == i + 1 && KindIs(j, {1, 3, 48}) && IsTallElement(j))) && XInsideStroke(Top(j), i, 4)
                       && near(Bottom(i).Y, Top(j).Y, 10);
            });
            if (IsStrokeIndex(j3)) {
                // An upright that starts above the seed and runs more than DU() below its top
                // blocks this reading, so 7e is limited to strokes that leave the seed downward.
                const int k = FirstElement([&](int k) {
                    return Vert(k) && k != j3 && IsWithinXSpanOf(k, i) && Top(k).Y < Top(i).Y && Bottom(k).Y > Top(i).Y + DU();
                });
                if (!IsStrokeIndex(k)) {
                    // Code 221 needs a partner that is not kind 16 and starts nearer the seed's
                    // top than its bottom. For a seed from Y 100 to 120, a partner starting at 108
                    // gives 8 < 12 and code 221, while one starting at 112 gives 1053.
                    const int code = Kind(j3) != 16 && (Top(j3).Y - Top(i).Y) < (Bottom(i).Y - Top(j3).Y) ? 221 : 1053;
                    AddRadical(code, i, j3, 0, 0);
                    Fired("R9.7e", {i, j3}, code);
                }
            }
        }
    });
}

namespace {

// 8a: a hooked seed inside a frame-like partner with nothing beside the
// partner: no element level with it (IsBesideVertically) standing wholly to
// its left or right. What else the frame holds does not count here, where
// it keeps 7b's dot out.
void rule8a(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {33, 43, 62, 66, 118, 133}) && CentreWithinXSpanOf(i, j)
               && (IsWithinYSpanOf(i, j) || near(Bottom(j).Y, Bottom(i).Y, 10));
    });
    if (!IsStrokeIndex(j))
        return;
    const int m = FirstElement([&](int m) {
        return IsRecognizedElement(m) && m != i && m != j && IsBesideVertically(m, j)
               && (Right(m).X < Left(j).X || Left(m).X > Right(j).X);
    });
    if (IsStrokeIndex(m))
        return;
    MergeStrokePair(j, i, 175);
    Fired("R9.8a", {j, i}, 175, "merged as kind");
}

// 8b to 8e: one upright, four cases by where its ends lie.
void rules8bTo8e(int i)
{
    // A seventh of the seed's height is the slack for deciding whether the upright leaves the
    // seed. With H(i) 35, h is 5: for a seed from Y 100 to 135, the limits are 95 at the top and
    // 140 at the bottom.
    const int h = H(i) / 7;
    const int j = FirstElement([&](int j) {
        return Vert(j) && IsWithinXSpanOf(j, i) && XInsideStroke(C(j), i, 5) && YInsideStroke(C(i), j, 0);
    });
    if (!IsStrokeIndex(j))
        return;
    // The four branches cover every combination of the two ends. Only an upright whose top lies
    // exactly h above the seed and whose bottom hangs fits two of them; the branch for rising and
    // hanging is tested first and takes it.
    if (Top(j).Y < Top(i).Y - h && Bottom(j).Y < Bottom(i).Y + h) {
        const int k = FirstElement([&](int k) {
            return Kind(k) == 66 && XInsideSpan(Top(j), Left(k), Right(k), 5) && Bottom(k).Y < Top(i).Y + DU() && C(k).Y > Top(j).Y;
        });
        // PadElementCount + 1 lies past the last element, so IsStrokeIndex(l) fails unless the
        // search below runs and succeeds. The cap l is sought only when a kind 66 shape was found
        // and the upright starts no lower than DU() below that shape's top.
        int l = PadElementCount + 1;
        if (IsStrokeIndex(k) && Top(j).Y < Top(k).Y + DU())
            l = FirstElement([&](int l) {
                return Horiz(l) && XInsideSpan(Top(j), Left(l), Right(l), 5) && near(Top(j).Y, Bottom(l).Y, 10);
            });
        const int code = IsStrokeIndex(l) ? 1056 : IsStrokeIndex(k) ? 1319 : 215;
        AddRadical(code, i, j, Member(k), Member(l));
        Fired("R9.8b", {i, j, Member(k), Member(l)}, code);
    } else if (Top(j).Y >= Top(i).Y - h && Bottom(j).Y < Bottom(i).Y + h) {
        const int before = CurrentRadical;
        AddRadical(2, i, j, 0, 0);
        // VariantCode is written only if the add took a slot, since CurrentRadical would otherwise
        // still point at an earlier radical. The value 215, the code used when the upright rises,
        // is kept as an alternative when the upright's top is also the highest point of the
        // radical.
        if (Added(before) && Top(j).Y == RecognizedRadicals[CurrentRadical].Topmost.Y)
            RecognizedRadicals[CurrentRadical].VariantCode = 215;
        Fired("R9.8c", {i, j}, 2);
    } else if (Top(j).Y <= Top(i).Y - h && Bottom(j).Y >= Bottom(i).Y + h) {
        // Code 477 is for a slanting stroke: kind 3, wider than a quarter of its height, and
        // reaching to the seed's left edge or within h of it. With H(j) 70, a width of 18 is
        // enough (72 > 70) and 17 is not (68).
        const int code = Kind(j) == 3 && 4 * W(j) > H(j) && Left(j).X < Left(i).X + h ? 477 : 116;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.8d", {i, j}, code);
    } else if (Top(j).Y >= Top(i).Y - h && Bottom(j).Y >= Bottom(i).Y + h) {
        int p = 0;
        // ClosesFrameWith reports a second element through p. It is copied to pm and recorded next
        // to m, so both elements that close the shape become members.
        const int m = FirstElement([&](int m) { return ClosesFrameWith(m, i, p, false, 0); });
        if (!IsStrokeIndex(m))
            return;
        const int pm = p;
        int q = 0;
        const int n = FirstElement([&](int n) {
            int found = 0;
            if (LeftFallerMeetsStroke(n, j, found, true)) {
                q = found;
                if (Top(n).Y > C(j).Y - DU())
                    return true;
            }
            return KindIs(n, {29, 30}) && near(Bottom(n).Y, Bottom(j).Y, 5) && near(Top(n).X, Bottom(j).X, 10)
                   && Top(n).Y > Top(j).Y + H(j) / 3 - DU();
        });
        if (IsStrokeIndex(n)) {
            AddRadical8(1836, i, j, m, pm, n, q, 0, 0);
            Fired("R9.8e", {i, j, m, pm, n, q}, 1836);
        } else {
            AddRadical(386, i, j, m, pm);
            Fired("R9.8e", {i, j, m, pm}, 386);
        }
    }
}

// 8f: a left-falling stroke from the hooked seed's top down past its foot.
void rule8f(int i)
{
    // The stroke must begin close to the seed's own top and end below the seed. It shares code 477
    // with the slanting case of 8d, where the stroke starts above the seed.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && j != i && PointsRoughlyNear(Top(j), Top(i)) && Bottom(j).Y > Bottom(i).Y;
    });
    if (!IsStrokeIndex(j))
        return;
    AddRadical(477, i, j, 0, 0);
    Fired("R9.8f", {i, j}, 477);
}

// 8g and 8h read the dot as two bars drawn in one stroke (cursive 二): a
// vertical rises when its top is above the dot's by more than a seventh of
// the dot's height, and hangs when its bottom is that much below the dot's.
struct DotUpright {
    bool rises;
    bool hangs;
};

// Both comparisons are strict, so an overshoot of exactly h does not count. With H(i) 28, h is 4:
// for a dot from Y 100 to 128, a top at 96 does not rise and one at 95 does.
DotUpright uprightOfDot(int i, int v)
{
    const int h = H(i) / 7;
    return {Top(v).Y < Top(i).Y - h, Bottom(v).Y > Bottom(i).Y + h};
}

// The vertical of 8g and 8h, searched as that of 8b to 8e (a kind 16
// stroke counts: 8h gives it its own code).
bool uprightOnDot(int i, int j)
{
    return (Vert(j) || Kind(j) == 16) && IsWithinXSpanOf(j, i) && XInsideStroke(C(j), i, 5)
           && YInsideStroke(C(i), j, 0);
}

// 8g: two verticals through or on the dot: 井 when both cross it, 开 when
// both hang from it, and when both rise from it 57 with a stroke touching
// the dot's end, else 435. Another pair is left to 8h.
void rule8g(int i)
{
    const int j = FirstElement([&](int j) { return uprightOnDot(i, j); });
    if (!IsStrokeIndex(j))
        return;
    const int k = FirstElement([&](int k) { return k != j && uprightOnDot(i, k); });
    if (!IsStrokeIndex(k))
        return;
    const DotUpright a = uprightOfDot(i, j), b = uprightOfDot(i, k);
    if (a.rises && b.rises && !a.hangs && !b.hangs) {
        // The extra stroke touches the dot's Vn point with either its first vertex or its Vn
        // point, so the direction in which it was drawn does not matter.
        const int l = FirstElement([&](int l) {
            return l != i && l != j && l != k && IsRecognizedElement(l)
                   && (PointsNear(V(l, 1), Vn(i)) || PointsNear(Vn(l), Vn(i)));
        });
        const int code = IsStrokeIndex(l) ? 57 : 435;
        AddRadical(code, i, j, k, Member(l));
        Fired("R9.8g", {i, j, k, Member(l)}, code);
        return;
    }
    if (a.hangs && b.hangs && !a.rises && !b.rises) {
        AddRadical(298, i, j, k, 0);
        Fired("R9.8g", {i, j, k}, 298);
        return;
    }
    // A pair that fits none of the three cases, such as one upright rising and the other hanging,
    // falls out of the method without a radical. The dot then goes on to 8h, which runs the same
    // search and so looks at j alone.
    if (a.rises && a.hangs && b.rises && b.hangs) {
        AddRadical(51, i, j, k, 0);
        Fired("R9.8g", {i, j, k}, 51);
    }
}

// 8h: one vertical: 土 when it rises only; hanging only, 开 with a
// left-falling stroke from the dot, 1027 with a dot below, else 1164 for a
// hooked vertical (kind 16) or 221; rising and hanging, 井 with a
// left-falling stroke through the dot, else 972; neither, 工.
void rule8h(int i)
{
    const int j = FirstElement([&](int j) { return uprightOnDot(i, j); });
    if (!IsStrokeIndex(j))
        return;
    const DotUpright u = uprightOfDot(i, j);
    const int h = H(i) / 7;
    if (u.rises && !u.hangs) {
        AddRadical(137, i, j, 0, 0);
        Fired("R9.8h", {i, j}, 137);
    } else if (u.hangs && !u.rises) {
        // The more specific partners are tried first and each returns once it has matched: a
        // falling stroke, then a dot below, then the upright alone. The falling stroke must start
        // within the dot's width and no more than h above its top, so it leaves the dot instead of
        // passing through it.
        const int l = FirstElement([&](int l) {
            return l != j && IsLeftFalling(l) && XInsideSpan(Top(l), Left(i), Right(i), 0) && Top(l).Y >= Top(i).Y - h
                   && Bottom(l).Y > Bottom(i).Y + h;
        });
        if (IsStrokeIndex(l)) {
            AddRadical(298, i, j, l, 0);
            Fired("R9.8h", {i, j, l}, 298);
            return;
        }
        const int m = FirstElement(
            [&](int m) { return m != i && IsDotLikeElement(m) && Top(m).Y > Bottom(i).Y && CentreWithinXSpanOf(m, i); });
        if (IsStrokeIndex(m)) {
            AddRadical(1027, i, j, m, 0);
            Fired("R9.8h", {i, j, m}, 1027);
            return;
        }
        const int code = Kind(j) == 16 ? 1164 : 221;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.8h", {i, j}, code);
    } else if (u.rises && u.hangs) {
        // Here the falling stroke has to pass through: its centre lies within the dot's width, its
        // top is more than h above the dot and its bottom more than h below. The hanging case
        // tests the stroke's top against the width instead.
        const int l = FirstElement([&](int l) {
            return l != j && IsLeftFalling(l) && XInsideSpan(C(l), Left(i), Right(i), 0) && Top(l).Y < Top(i).Y - h
                   && Bottom(l).Y > Bottom(i).Y + h;
        });
        if (IsStrokeIndex(l)) {
            AddRadical(51, i, j, l, 0);
            Fired("R9.8h", {i, j, l}, 51);
        } else {
            AddRadical(972, i, j, 0, 0);
            Fired("R9.8h", {i, j}, 972);
        }
    } else {
        AddRadical(47, i, j, 0, 0);
        Fired("R9.8h", {i, j}, 47);
    }
}

}  // namespace

// Runs four separate loops over the seeds, for hooked seeds, dots, open corner shapes and short
// kind 1 strokes. A later loop works on whatever merges and radicals the earlier ones have left.
void finalSetBlock8()
{
    // First loop: hooked seeds.
    ForEachSeedElement([](int i) {
        if (!IsHookedElement(i, 0))
            return;
        rule8a(i);
        // The seed is tested again before each further rule, because the one before may have
        // merged it into another kind or used it. Without this the same stroke could be read twice
        // under outdated conditions.
        if (IsActiveElement(i) && IsHookedElement(i, 0))
            rules8bTo8e(i);
        if (IsActiveElement(i) && IsHookedElement(i, 0))
            rule8f(i);
    });
    // Second loop: dot seeds. 8g, then 8h while the seed is still a dot;
    // 8i: a dot inside a kind 6/92/106/176 shape.
    ForEachSeedElement([](int i) {
        if (!IsDotLikeElement(i) || Kind(i) == 97)
            return;
        rule8g(i);
        // 8g may already have used the dot, so its kind is checked before 8h and once more before
        // 8i. The enclosing shape in 8i is the last choice, for a dot that neither rule took.
        if (IsDotLikeElement(i))
            rule8h(i);
        if (!IsDotLikeElement(i))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {6, 92, 106, 176}) && XInsideSpan(C(i), Left(j), Right(j), 0) && YInsideSpan(C(i), Top(j), Bottom(j), 0);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(670, i, j, 0, 0);
        Fired("R9.8i", {i, j}, 670);
    });
    // Third loop: 8j and 8k.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 12, 15, 17}))
            return;
        // The partner has to start at the seed's first vertex and end level with the seed's
        // bottom. The looser nearness test is allowed only for the element numbered just before
        // the seed.
        const int j = FirstElement([&](int j) {
            if (!((Kind(j) == 16 || Vert(j, "L")) && (PointsNear(V(i, 1), Top(j)) || (j == i - 1 && PointsRoughlyNear(V(i, 1), Top(j))))
                  && near(Bottom(i).Y, Bottom(j).Y, 10)))
                return false;
            // Not a stroke that crosses the seed low on its left and high on its right.
            if (!(Bottom(j).X <= Top(j).X))
                return true;
            if (!StrokesCross(i, j))
                return true;
            // StrokesCross has to run first, because c1() is read from the shared crossing points.
            // The partner is refused when the crossing lies well inside both strokes. For a
            // partner from Y 0 to 90, a crossing at 10 is close enough to its top to be kept (80 >
            // 80 fails), while one at 11 meets the first half (88 > 79) and the X test decides.
            return !(8 * (c1().Y - Top(j).Y) > (Bottom(j).Y - c1().Y) && 8 * (c1().X - V(i, 1).X) > (Right(i).X - c1().X));
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return (Horiz(k) || IsDotStroke(k, 5, 0) || IsDotLikeElement(k)) && IsWithinYSpanOf(k, i) && CentreWithinXSpanOf(k, i);
        });
        int l = PadElementCount + 1;
        // A dot-like k stands for both inner bars, so l is set to the same element and the
        // four-part code is used with k in both places. Otherwise a second, different bar is
        // needed. With only one bar, or none, l stays past the last element and the rule ends in
        // the merge.
        if (IsStrokeIndex(k)) {
            if (IsDotLikeElement(k))
                l = k;
            else
                l = FirstElement([&](int l) {
                    return (Horiz(l) || IsDotStroke(l, 5, 0)) && l != k && IsWithinYSpanOf(l, i) && CentreWithinXSpanOf(l, i);
                });
        }
        const bool frame = KindIs(j, {3, 16});
        if (IsStrokeIndex(l)) {
            const int code = frame ? 722 : 3660;
            AddRadical(code, i, j, k, l);
            Fired("R9.8j", {i, j, k, l}, code);
        } else {
            const int kind = frame ? 62 : 33;
            // Only the two outer strokes are fused. A single inner bar, if one was found, stays an
            // element of its own and is not listed in the trace.
            MergeStrokePair(i, j, kind);
            Fired("R9.8k", {i, j}, kind, "merged as kind");
        }
    });
    // Fourth loop: 8l, four strokes of 火: a short stroke, one on its left,
    // a right-falling stroke and a stroke crossing down through it.
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        // The left stroke lies wholly to the left of the seed at about the same height, and
        // neither may be much longer than the other. With SL(i) 20, j can be at most 29 long,
        // since 2 * 29 is below 60 and 2 * 30 is not.
        const int j = FirstElement([&](int j) {
            return j != i && KindIs(j, {1, 3, 4}) && Right(j).X < Left(i).X && near(C(j).Y, C(i).Y, 8) && 2 * SL(j) < 3 * SL(i)
                   && 2 * SL(i) < 3 * SL(j) + DU();
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return (KindIs(k, {11, 53}) || IsRightFalling(k)) && k != i && k != j && Top(k).Y < Bottom(i).Y + DU()
                   && Bottom(k).Y > Bottom(i).Y && XInsideSpan(Top(k), Left(j), Right(i), -4);
        });
        if (!IsStrokeIndex(k))
            return;
        const int l = FirstElement([&](int l) {
            return KindIs(l, {1, 3, 4}) && l != i && l != j && l != k && Bottom(l).Y > Bottom(i).Y && Bottom(l).X < C(k).X
                   && XInsideSpan(Top(l), Left(j), Right(i), -4);
        });
        if (!IsStrokeIndex(l))
            return;
        AddRadical(291, i, j, k, l);
        Fired("R9.8l", {i, j, k, l}, 291);
    });
}

// Looks for bars that reach the right side of a kind 20 stroke, and stores with the radical how
// far that stroke runs on below them.
void finalSetBlock9()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 20)
            return;
        const int j = FirstElement([&](int j) {
            // The bar may end to the right of the seed's foot by less than a quarter of the seed's
            // width. With W(i) 40 it can run 9 past the foot but not 10. A bar ending left of the
            // foot meets this test as well.
            return Horiz(j) && YInsideSpan(Right(j), Top(i), Bottom(i), 10) && SameXSpan8(i, j) && W(i) > 4 * (Right(j).X - Bottom(i).X);
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Horiz(k) && YInsideSpan(Right(k), Top(i), Bottom(i), 10) && SameXSpan8(k, j) && W(i) > 4 * (Right(k).X - Bottom(i).X);
        });
        if (!IsStrokeIndex(k))
            return;
        const int before = CurrentRadical;
        AddRadical(1745, i, j, k, 0);
        // ExtentA becomes the distance from the lower bar's bottom to the seed's bottom. With bars
        // ending at Y 150 and 170 and the seed at 200, it is 30. It is written only when the add
        // took a slot, so that an earlier radical keeps its own value.
        if (Added(before))
            RecognizedRadicals[CurrentRadical].ExtentA = Bottom(i).Y - std::max(Bottom(j).Y, Bottom(k).Y);
        Fired("R9.9a", {i, j, k}, 1745);
    });
}

// Four independent loops, each with its own seed kind. They share only the pad, so a stroke used
// or merged in one can affect the searches of the next.
void finalSetBlock10()
{
    // 10a: a three-vertex frame, two horizontals and an upright: 丑.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 20}) || El(i).VertexCount != 3)
            return;
        const int j = FirstElement([&](int j) { return Horiz(j) && CentreWithinXSpanOf(j, i) && YInsideSpan(C(j), Top(i), Bottom(i), 5); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Horiz(k) && k != j && Top(k).Y > Bottom(j).Y && near(Bottom(i).Y, C(k).Y, 8) && CentreWithinXSpanOf(i, k);
        });
        if (!IsStrokeIndex(k))
            return;
        const int l = FirstElement([&](int l) {
            return KindIs(l, {1, 3}) && XInsideSpan(C(l), Left(i), Right(i), 4) && Top(l).Y < C(j).Y && Bottom(l).Y > C(j).Y;
        });
        if (!IsStrokeIndex(l))
            return;
        // A second vertical standing on the lower bar blocks the rule. It is sought last because
        // it depends on both the bar k and the upright l, which it must differ from.
        const int m = FirstElement([&](int m) {
            return m != l && Vert(m) && near(Bottom(m).Y, C(k).Y, 15) && XInsideStroke(Bottom(m), k, 8);
        });
        if (IsStrokeIndex(m))
            return;
        AddRadical(1021, i, j, k, l);
        Fired("R9.10a", {i, j, k, l}, 1021);
    });
    // 10b: a wide stroke rising to the right with three strokes hanging below it.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {2, 3}) || !IsWideElement(i) || !(Right(i).Y < Left(i).Y))
            return;
        // A hanging stroke has to start within the seed's width, no more than DU() above the
        // seed's top, and end below the seed's bottom. The same test serves the three partners,
        // which differ only in their slant.
        const auto below = [&](int e) { return XInsideSpan(Top(e), Left(i), Right(i), 4) && Top(e).Y >= Top(i).Y - DU() && Bottom(e).Y > Bottom(i).Y; };
        const int j = FirstElement([&](int j) { return IsRightFalling(j) && below(j); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) { return k != i && k != j && (Kind(k) == 3 || Vert(k)) && below(k); });
        if (!IsStrokeIndex(k))
            return;
        const int l = FirstElement([&](int l) { return l != i && l != k && IsLeftFalling(l) && below(l); });
        if (!IsStrokeIndex(l))
            return;
        AddRadical(253, i, j, k, l);
        Fired("R9.10b", {i, j, k, l}, 253);
    });
    // 10c: 女, a bent stroke crossed by a horizontal and a left-falling stroke.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {11, 52}))
            return;
        const int j = FirstElement([&](int j) { return j != i && Horiz(j) && StrokesCross(i, j); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) { return k != i && k != j && IsLeftFalling(k) && StrokesCross(i, k); });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(23, i, j, k, 0);
        Fired("R9.10c", {i, j, k}, 23);
    });
    // 10d: a kind 16 stroke crossed by a horizontal, a dot within its box.
    ForEachSeedElement([](int i) {
        if (Kind(i) != 16)
            return;
        const int j = FirstElement([&](int j) { return j != i && Horiz(j) && StrokesCross(i, j); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsDotStroke(k, 5, 0) && XInsideSpan(C(k), Left(i), Right(i), -4) && YInsideSpan(C(k), Top(i), Bottom(i), -4);
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(267, i, j, k, 0);
        Fired("R9.10d", {i, j, k}, 267);
    });
}

// Finds a bar crossed by two strokes and then looks for a second bar closing their feet. Closed
// gives 421, open gives 2140.
void finalSetBlock11()
{
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        const auto crossing = [&](int e) {
            // The cheap box test runs before StrokesCross and discards strokes that do not reach
            // over the bar's height or are at least as long in height as the bar is long.
            if (!(Top(e).Y < Bottom(i).Y && Bottom(e).Y > Top(i).Y && H(e) < SL(i)))
                return false;
            if (!StrokesCross(i, e))
                return false;
            // The crossing must divide the stroke no more unevenly than one to three, both ways
            // round. Parts of 10 and 29 pass (30 > 29), while 10 and 30 fail. The distances use
            // c1(), so this has to follow the StrokesCross call for the same pair.
            return 3 * PointDistance(c1(), Top(e)) > PointDistance(c1(), Bottom(e))
                   && 3 * PointDistance(c1(), Bottom(e)) > PointDistance(c1(), Top(e));
        };
        const int j = FirstElement([&](int j) { return KindIs(j, {1, 3, 4}) && IsTallElement(j) && IsWithinXSpanOf(j, i) && crossing(j); });
        if (!IsStrokeIndex(j))
            return;
        // The second stroke may be less than tall only when bar, first stroke and second stroke
        // are numbered directly one after another. It must still cross the bar within the same
        // proportions.
        const int k = FirstElement([&](int k) {
            return k != j && KindIs(k, {1, 3, 4}) && (IsTallElement(k) || (k == j + 1 && j == i + 1)) && IsWithinXSpanOf(k, i)
                   && crossing(k);
        });
        if (!IsStrokeIndex(k))
            return;
        // The closing bar has to meet j's foot with its left end and k's foot with its right end,
        // so it is found only when j is the left-hand stroke of the two.
        const int l = FirstElement([&](int l) {
            return Horiz(l) && l != i && PointsRoughlyNear(Left(l), Bottom(j)) && PointsRoughlyNear(Right(l), Bottom(k));
        });
        if (IsStrokeIndex(l)) {
            AddRadical(421, i, j, k, l);
            Fired("R9.11a", {i, j, k, l}, 421);
            return;
        }
        // Marker 1877 is set only when kind 3 was found as j and kind 4 as k. The same kinds found
        // the other way round leave the new radical without it.
        const bool leftThenRight = Kind(j) == 3 && Kind(k) == 4;
        const int before = CurrentRadical;
        AddRadical(2140, i, j, k, 0);
        if (Added(before) && leftThenRight)
            RecognizedRadicals[CurrentRadical].Marker = 1877;
        Fired("R9.11b", {i, j, k}, 2140);
    });
}

void finalSetBlock12()
{
    // A horizontal with a bent stroke and an upright below it.
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        // Limits how far from the bar a lower stroke may start. With the bar's centre at Y 100,
        // its bottom at 104 and DU() 10, tops from 91 to 123 pass. The start may therefore overlap
        // the bar slightly or leave a small gap.
        const auto under = [&](int e) { return XInsideSpan(Top(e), Left(i), Right(i), 4) && Top(e).Y > C(i).Y - DU() && Top(e).Y < Bottom(i).Y + 2 * DU(); };
        const int j = FirstElement([&](int j) { return j != i && IsBentStroke(j) && under(j); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) { return k != j && Vert(k) && under(k); });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(421, i, j, k, 0);
        Fired("R9.12a", {i, j, k}, 421);
    });
}

// The first loop reads a three-vertex stroke standing on a bar, the second a bar crossed by a kind
// 1 stroke. Each tries its readings in a fixed order and returns after the first that fits, so one
// seed gives at most one radical per loop.
void finalSetBlock13()
{
    // 13a, 13b
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 20}) || !(C(i).X < Bottom(i).X) || El(i).VertexCount != 3)
            return;
        // The foot of i has to stand on the bar, away from its right end but not too far left. For
        // a bar from X 0 to 100 with W(j) 100, a foot at 42 passes (58 < 58.8), one at 41 fails
        // (59 against 57.4), and one at 95 fails because more than a twentieth of the width must
        // remain to its right.
        const int j = FirstElement([&](int j) {
            return Horiz(j) && near(Bottom(i).Y, Right(j).Y, 10) && Bottom(i).Y < Right(j).Y + H(i) / 2.0
                   && near(Left(i).X, Left(j).X, 3) && Bottom(i).X + W(j) / 20 < Right(j).X
                   && (Right(j).X - Bottom(i).X) < 1.4 * (Bottom(i).X - Left(j).X);
        });
        if (!IsStrokeIndex(j))
            return;
        // Gives up if a radical with a positive code already lies between the top of i and the bar
        // and within the bar's width, with DU() of slack on each side. The space above the bar is
        // then already filled by another reading.
        const bool blocked = AnyRadicalUpToEmpty([&](int r) {
            const TRecognizedRadical& rad = RecognizedRadicals[r];
            return rad.Code > 0 && rad.Leftmost.X > Left(j).X - DU() && rad.Rightmost.X < Right(j).X + DU()
                   && rad.Topmost.Y > Top(i).Y - DU() && rad.Bottommost.Y < Bottom(j).Y + DU();
        });
        if (blocked)
            return;
        const int k = FirstElement([&](int k) {
            return Vert(k) && XInsideSpan(Top(k), Left(i), C(i), 0) && YInsideSpan(Left(i), Top(k), Bottom(k), 0)
                   && near(Bottom(k).Y, Left(j).Y, 15) && Bottom(k).X > Left(j).X;
        });
        if (IsStrokeIndex(k)) {
            AddRadical(533, i, j, k, 0);
            Fired("R9.13a", {i, j, k}, 533);
            return;
        }
        // This group needs the foot close to the bar's right end: less than a quarter of the bar's
        // width and less than 2 * DU() away. A foot further in skips the group and gets the
        // general code 10.
        if (W(j) > 4 * (Right(j).X - Bottom(i).X) && (Right(j).X - Bottom(i).X) < 2 * DU()) {
            const int l = FirstElement([&](int l) { return Horiz(l) && CentreWithinXSpanOf(i, l) && IsWithinYSpanOf(l, i); });
            if (IsStrokeIndex(l)) {
                // An inner bar clearly longer than the bottom one gives 63, otherwise 360. With
                // W(j) 50 the limit is 65, so an inner bar 70 wide gives 63 and one 60 wide gives
                // 360.
                const int code = W(l) > 1.3 * W(j) ? 63 : 360;
                AddRadical(code, i, j, l, 0);
                Fired("R9.13b", {i, j, l}, code);
            } else {
                AddRadical(1025, i, j, 0, 0);
                Fired("R9.13b", {i, j}, 1025);
            }
            return;
        }
        AddRadical(10, i, j, 0, 0);
        Fired("R9.13b", {i, j}, 10);
    });
    // 13c to 13g: a horizontal crossed by a kind 1 stroke, and what goes with them.
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 1 && StrokesCross(i, j); });
        if (!IsStrokeIndex(j))
            return;
        // A kind 66 shape below the bar is tried first and settles the seed either way, with or
        // without a stroke crossing the upright. The checks for a foot stroke and for further bars
        // are reached only when no such shape is found.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 66 && Top(k).Y > C(i).Y - DU() && XInsideSpan(C(k), Left(i), Right(i), 0) && Top(k).Y < Bottom(j).Y;
        });
        if (IsStrokeIndex(k)) {
            const int l = FirstElement([&](int l) { return Kind(l) == 3 && StrokesCross(j, l); });
            if (IsStrokeIndex(l)) {
                AddRadical(2064, i, j, k, l);
                Fired("R9.13d", {i, j, k, l}, 2064);
            } else {
                // Code 94 needs the shape to end left of the upright's top, or at most DU() past
                // it. A shape reaching further to the right gives 1168.
                const int code = Right(k).X < Top(j).X + DU() ? 94 : 1168;
                AddRadical(code, i, j, k, 0);
                Fired("R9.13c", {i, j, k}, code);
            }
            return;
        }
        const int foot = FirstElement([&](int l) { return Kind(l) == 3 && PointsRoughlyNear(Top(l), Bottom(j)); });
        if (IsStrokeIndex(foot)) {
            AddRadical(532, i, j, foot, 0);
            Fired("R9.13e", {i, j, foot}, 532);
            return;
        }
        // The lower bar alone does not decide anything: it needs a kind 3 stroke crossing it as
        // well. If that is missing, control falls through to the upper bar test, and the lower bar
        // does not become a member.
        const int lower = FirstElement([&](int l) {
            return l != i && Horiz(l) && Top(l).Y > Bottom(i).Y && YInsideSpan(C(l), Top(j), Bottom(j), 0) && IsWithinXSpanOf(j, l);
        });
        if (IsStrokeIndex(lower)) {
            const int m = FirstElement([&](int m) { return Kind(m) == 3 && m != j && StrokesCross(m, lower); });
            if (IsStrokeIndex(m)) {
                AddRadical(25, i, j, lower, m);
                Fired("R9.13f", {i, j, lower, m}, 25);
                return;
            }
        }
        // The upper bar must lie above the seed and level with the top of the upright. It is
        // optional here, since a bar and its crossing stroke are enough for code 211 when nothing
        // more specific has matched.
        const int upper = FirstElement([&](int l) {
            return l != i && Horiz(l) && Bottom(l).Y < Top(i).Y && XInsideSpan(Top(j), Left(l), Right(l), 4)
                   && near(Top(j).Y, C(l).Y, 8);
        });
        const int code = IsStrokeIndex(upper) ? 221 : 211;
        AddRadical(code, i, j, Member(upper), 0);
        Fired("R9.13g", {i, j, Member(upper)}, code);
    });
}

void finalSetBlock14()
{
    // 14a: an upright with a left-falling stroke and its partner: 木, or 小 without the bar.
    ForEachSeedElement([](int i) {
        if (!(Vert(i) || Kind(i) == 25))
            return;
        int q = 0;
        // LeftFallerMeetsStroke hands back the partner through found, and q takes it over only for
        // a candidate that is accepted. The partner recorded with j is therefore the one that
        // belongs to it.
        const int j = FirstElement([&](int j) {
            int found = 0;
            if (!LeftFallerMeetsStroke(j, i, found, true))
                return false;
            q = found;
            return true;
        });
        if (!IsStrokeIndex(j))
            return;
        const int qj = q;
        // The bar is sought last so that the seed, the falling stroke and its partner can be
        // excluded from it.
        const int k = FirstElement([&](int k) { return k != i && k != j && k != qj && Horiz(k) && StrokesCross(k, i); });
        if (IsStrokeIndex(k)) {
            AddRadical8(121, i, j, qj, k, 0, 0, 0, 0);
            Fired("R9.14a", {i, j, qj, k}, 121);
        } else {
            // Without the bar the three strokes may as well be 忄 (two
            // strokes at the upright's sides): the 272 carries 1067 in its
            // fourth word, as R6.61's does, for combination set 4's block 223.
            const int before = CurrentRadical;
            AddRadical(272, i, j, qj, 0);
            // The marker goes only onto a radical that this add created. If the add was refused,
            // CurrentRadical still names an older one, which must not receive the 1067.
            if (Added(before))
                RecognizedRadicals[CurrentRadical].Marker = 1067;
            Fired("R9.14a", {i, j, qj}, 272);
        }
    });
    // 14b: 才.
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        const int j = FirstElement([&](int j) { return j != i && (Vert(j) || Kind(j) == 16) && StrokesCross(i, j); });
        if (!IsStrokeIndex(j))
            return;
        // The falling stroke only has to start near or below the bar and reach further left than
        // the upright. No contact with the upright is tested.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 3 && k != j && XInsideSpan(Top(k), Left(i), Right(i), 4) && Top(k).Y > Top(i).Y - DU()
                   && Bottom(k).Y > Bottom(i).Y && Left(k).X < Left(j).X;
        });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(532, i, j, k, 0);
        Fired("R9.14b", {i, j, k}, 532);
    });
}

void finalSetBlock15()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {29, 30}))
            return;
        const int j = FirstElement([&](int j) {
            return (Vert(j) || Kind(j) == 16) && XInsideSpan(C(j), Left(i), Right(i), 0) && Top(j).Y < Bottom(i).Y;
        });
        if (!IsStrokeIndex(j))
            return;
        // The code depends on how far the upright runs on below the seed. For a seed with its
        // bottom at Y 100 and H(i) 20, an upright ending at 121 gives 1067 and one ending at 120
        // still gives 272.
        const int code = Bottom(j).Y > Bottom(i).Y + H(i) ? 1067 : 272;
        AddRadical(code, i, j, 0, 0);
        Fired("R9.15a", {i, j}, code);
    });
}

void finalSetBlock16()
{
    ForEachSeedElement([](int i) {
        // The seed qualifies in one of two ways: kinds 22 and 163 by being tall, kinds 8 and 157
        // by their direction pattern. The second pair is not tested for height.
        if (!((KindIs(i, {22, 163}) && IsTallElement(i)) || (KindIs(i, {8, 157}) && StrokeMatchesPattern(i, "E=RDE"))))
            return;
        const int j = FirstElement([&](int j) {
            return IsDotStroke(j, 5, 0) && Bottom(j).Y < Top(i).Y + DU() && XInsideSpan(C(j), Left(i), Right(i), 4);
        });
        if (!IsStrokeIndex(j))
            return;
        // Any element inside the seed other than the dot stops the rule, so 2149 stands for the
        // stroke and its dot without further contents.
        if (IsStrokeIndex(FirstElement([&](int l) { return l != j && IsInsideElement(l, i); })))
            return;
        AddRadical(2149, i, j, 0, 0);
        Fired("R9.16a", {i, j}, 2149);
    });
}

// Looks for one or two dots at the upper left of the seed. The first is required and becomes a
// member, while the second is attached to the radical separately.
void finalSetBlock17()
{
    ForEachSeedElement([](int i) {
        if (!((KindIs(i, {119, 122}) && TagCode(i) == 2162)
              || ((Kind(i) == 123 || (Kind(i) == 8 && NoteCode(i) == 1000)) && 1.3 * W(i) > H(i))))
            return;
        PadPoint d{};
        FindSegmentPoint(i, 1, "D=H", d);
        int x0 = d.X;
        // x0 is the right-hand limit for the dots and falls back to the seed's centre when the
        // segment point lies outside the left half. For a seed with its left edge at 50 and its
        // centre at 80, a point at 60 is kept, while 90 or 0 is replaced by 80.
        if (C(i).X < x0 || Left(i).X > x0)
            x0 = C(i).X;
        const PadPoint v1 = V(i, 1);
        int j = FirstElement([&](int j) {
            return IsDotStroke(j, 4, 7) && v1.X - W(j) / 2 < Right(j).X && Right(j).X < Right(i).X - W(i) / 2.0
                   && x0 + W(j) / 2 > Left(j).X && Bottom(j).Y < Top(i).Y + DU() && Top(i).Y - H(i) / 2 < Bottom(j).Y;
        });
        if (!IsStrokeIndex(j))
            return;
        // A fixed copy of the first dot is needed because j can change in the swap below, while
        // the search for the second dot must exclude the first and measure its distance by that
        // dot's length.
        const int jj = j;
        int k = FirstElement([&](int k) {
            return IsDotStroke(k, 4, 7) && k != jj && Right(k).X > v1.X && Right(k).X < Right(i).X - W(i) / 2.0
                   && x0 + W(k) / 2 > Left(k).X && Bottom(k).Y < Top(i).Y + DU() && Bottom(k).Y > Top(i).Y - 1.5 * SL(jj);
        });
        // A larger Y is lower on the pad, so the swap leaves the dot nearer the seed in j, the one
        // stored as a member. The upper dot ends up in k and goes in as the extra.
        if (IsStrokeIndex(k) && Top(k).Y > Top(j).Y)
            std::swap(j, k);   // j is the lower dot
        const int before = CurrentRadical;
        AddRadical(2162, i, j, 0, 0);
        // The extra belongs to the current radical, so it is set only when a second dot exists and
        // the add took a slot. The trace lists only the seed and the lower dot.
        if (IsStrokeIndex(k) && Added(before))
            SetCurrentRadicalExtra(k);
        Fired("R9.17a", {i, j}, 2162);
    });
}

void finalSetBlock18()
{
    // 18a (not in sequences)
    ForEachSeedElement([](int i) {
        // Some kinds qualify only when narrow. With H(i) 30, kinds 14, 130 and 137 need a width
        // below 20 and kinds 18 and 21 a width below 10. A kind 1 stroke needs a second note code
        // of 2 and an empty first companion.
        const bool seed = KindIs(i, {8, 103, 136, 157}) || (KindIs(i, {14, 130, 137}) && 1.5 * W(i) < H(i))
                          || (KindIs(i, {18, 21}) && 3 * W(i) < H(i)) || (Kind(i) == 1 && NoteCode2(i) == 2 && FirstCompanion(i) == 0);
        if (!seed || SequenceMode)
            return;
        // The dot has to overlap the seed's width after that width is extended by a third on each
        // side, and its centre must be above the seed's top. With the seed from X 60 to 90 and
        // W(i) 30, a dot reaching into the range 50 to 100 counts.
        const int j = FirstElement([&](int j) {
            return IsDotStroke(j, 4, 6) && Left(i).X - W(i) / 3 < Right(j).X && Right(i).X + W(i) / 3 > Left(j).X && C(j).Y < Top(i).Y
                   && NothingBetweenVertically(j, i);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(2085, i, j, 0, 0);
        Fired("R9.18a", {i, j}, 2085);
    });
    // 18b: a narrow stroke with a dot above it.
    ForEachSeedElement([](int i) {
        // The width limit is tighter than 18a's for kind 14, less than half the height, and this
        // loop does not test SequenceMode. It can therefore act in a sequence, where 18a does
        // nothing.
        if (!KindIs(i, {14, 24}) || !(2 * W(i) < H(i)))
            return;
        const int j = FirstElement([&](int j) {
            return IsDotStroke(j, 4, 6) && Left(i).X - W(i) / 3 < Right(j).X && Right(i).X + W(i) / 3 > Left(j).X && C(j).Y < Top(i).Y
                   && NothingBetweenVertically(j, i);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(1321, i, j, 0, 0);
        Fired("R9.18b", {i, j}, 1321);
    });
    // 18c: a roof with a kind 173 stroke under it: 歹.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {33, 43, 62, 118}))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 173 && Top(j).Y < Bottom(i).Y && Bottom(j).Y > Top(i).Y && XInsideSpan(C(j), Left(i), Right(i), -4);
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(346, i, j, 0, 0);
        Fired("R9.18c", {i, j}, 346);
    });
    // 18d: two kind 66 shapes stacked with a stroke between them.
    ForEachSeedElement([](int i) {
        if (Kind(i) != 66)
            return;
        // The second shape starts below the centre of the first, which fixes i as the upper one.
        // The centre test is accepted either way round, so either shape may be the wider.
        const int j = FirstElement([&](int j) {
            return j != i && Kind(j) == 66 && Top(j).Y > C(i).Y && (CentreWithinXSpanOf(j, i) || CentreWithinXSpanOf(i, j));
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) { return KindIs(k, {1, 3, 4}) && YInsideSpan(C(k), C(i), C(j), 0); });
        if (!IsStrokeIndex(k))
            return;
        AddRadical(614, i, j, k, 0);
        Fired("R9.18d", {i, j, k}, 614);
    });
}

void finalSetBlock19()
{
    // 19a: a horizontal over a kind 8/173/9 stroke, a second horizontal and a dot.
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        const int j = FirstElement([&](int j) {
            return KindIs(j, {8, 173, 9}) && XInsideSpan(Top(j), Left(i), Right(i), 4) && near(Top(j).Y, C(i).Y, 10);
        });
        if (!IsStrokeIndex(j))
            return;
        // The second bar has to lie below the first and really cross the stroke j. Being level
        // with part of it is not enough.
        const int k = FirstElement([&](int k) {
            return k != i && Horiz(k) && Top(k).Y > Bottom(i).Y && YInsideSpan(C(k), Top(j), Bottom(j), 0) && StrokesCross(k, j);
        });
        if (!IsStrokeIndex(k))
            return;
        // The dot is optional and must lie within the height of j and inside the width of the
        // upper bar. It changes the code from 2 to 514.
        const int l = FirstElement([&](int l) {
            return IsDotStroke(l, 5, 0) && YInsideSpan(C(l), Top(j), Bottom(j), 0) && XInsideSpan(C(l), Left(i), Right(i), -4);
        });
        // The upright and the lower bar are one stroke (kind 8, 173 or 9),
        // the left-hand form whose lower bar rises: like R9.62a's 土 and
        // R6.395's 工 the radical carries 1886 in its third word, which
        // turns a 2 into 3750 when the codes are corrected.
        const int code = IsStrokeIndex(l) ? 514 : 2;
        const int before = CurrentRadical;
        AddRadical(code, i, j, k, Member(l));
        if (Added(before))
            RecognizedRadicals[CurrentRadical].VariantCode = 1886;
        Fired("R9.19a", {i, j, k, Member(l)}, code);
    });
    // 19b: the horizontal and the stroke alone, nothing between them.
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        // Requires that nothing lies between the bar and the stroke, so a shape with a middle bar,
        // as read in 19a, is not taken for this simpler one.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {8, 173, 9}) && XInsideSpan(Top(j), Left(i), Right(i), 4) && near(Top(j).Y, C(i).Y, 10)
                   && NothingBetweenVertically(i, j);
        });
        if (!IsStrokeIndex(j))
            return;
        // A kind 8 stroke hanging from the bar is 工's upright and lower bar
        // drawn as one (19a's ⺩ less its middle bar), as R6.395 reads it; a
        // kind 9 is 七's hook. As 19a: a 47 drawn so becomes 3749 when the
        // codes are corrected.
        const int code = Kind(j) == 9 ? 761 : 47;
        const int before = CurrentRadical;
        AddRadical(code, i, j, 0, 0);
        // The variant is set for both codes, 761 as well as 47, but only on a radical that this
        // add has just created.
        if (Added(before))
            RecognizedRadicals[CurrentRadical].VariantCode = 1886;
        Fired("R9.19b", {i, j}, code);
    });
}

// A kind 168 stroke is accepted by itself: without a middle bar it already gives 47, with the bar
// 2, and with bar and dot 514. The dot is sought only after the bar is known, because its height
// is measured from it.
void finalSetBlock20()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 168)
            return;
        const int k = FirstElement([&](int k) { return Horiz(k) && CentreWithinXSpanOf(k, i) && IsWithinYSpanOf(k, i); });
        if (!IsStrokeIndex(k)) {
            AddRadical(47, i, 0, 0, 0);
            Fired("R9.20a", {i}, 47);
            return;
        }
        // The dot has to sit at the lower right: below the bar's right end, above the seed's
        // bottom, starting no further left than 2 * DU() before the seed's centre, and ending less
        // than DU() past its right edge.
        const int l = FirstElement([&](int l) {
            return IsDotStroke(l, 3, 0) && C(i).X - 2 * DU() < Left(l).X && Right(l).X < Right(i).X + DU() && Top(l).Y > Right(k).Y
                   && Bottom(l).Y < Bottom(i).Y;
        });
        const int code = IsStrokeIndex(l) ? 514 : 2;
        AddRadical(code, i, k, Member(l), 0);
        Fired("R9.20a", {i, k, Member(l)}, code);
    });
}

}  // namespace recogniser::finalset
