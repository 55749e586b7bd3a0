// Assembly set 1, block 1: the elements a macro gesture drew (kind 149). The
// macro stands for a whole radical but draws only its frame; these rules
// look for the strokes the user drew besides it, add the radical the two
// make together, re-code some macros while absorbing their strokes, and
// finally add every macro as the radical of its own code.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Reads tag 1 afresh on each call. recode() writes the same tag, so once a rule has re-coded the
// macro, the later tests in ruleSet1Block1 see the new code.
int Code(int i) { return El(i).Tags(1); }
// The two reference points the macro expansion stored.
PadPoint M1(int i) { return {El(i).Tags(5), El(i).Tags(6)}; }
PadPoint M2(int i) { return {El(i).Tags(7), El(i).Tags(8)}; }
// A partner taken into the macro without a radical of its own.
void absorbInto(int j) { El(j).Kind = KindAbsorbed; }

// Changes only the code tag. The element stays a macro with the same box, so rules1_20And21 later
// offers it under the new code. Absorbing the partner strokes is left to the caller.
void recode(const char* label, int i, int code)
{
    El(i).Tags(1) = code;
    TraceRuleWith(TraceSet, label, [&] { return "macro " + std::to_string(i) + " re-coded " + std::to_string(code); });
}

// Needs a left-falling stroke that really crosses the macro. Adding 631 does not replace the
// macro's own radical, as rules1_20And21 still runs for the same element afterwards.
void rule1_1(int i)
{
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && StrokesCross(i, j); });
    if (IsStrokeIndex(j))
        addRadical("R1.1", 631, i, j);
}

// The stroke counts only if its lower end falls in the box spanned by the macro's two reference
// points, with no margin on either axis.
void rule1_2(int i)
{
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && PointInsideBox(Bottom(j), M1(i), M2(i), 0, 0); });
    if (IsStrokeIndex(j))
        addRadical("R1.2", 2145, i, j);
}

// The horizontal must run from the first reference point to the second, so both its ends are
// tested. Without it neither radical is added.
void rule1_3(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && PointsNear(Left(j), M1(i)) && PointsNear(Right(j), M2(i));
    });
    if (!IsStrokeIndex(j))
        return;
    // This optional stroke only decides between 400 and 421. Y grows downwards, so it has to start
    // above the macro's left end, and its own left end must lie in the first third of the width:
    // with the macro's left at 100 and a width of 90, that is between 100 and 130.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 19 && Top(k).Y < Left(i).Y && near(Top(k).Y, Top(i).Y, 5) && Left(k).X > Left(i).X
               && Left(i).X + ElementWidthPart(i, 3) > Left(k).X;
    });
    if (IsStrokeIndex(k))
        addRadical("R1.3", 400, i, j, k);
    else
        addRadical("R1.3", 421, i, j);
}

// The horizontal starts at the second reference point and may overshoot the macro's right edge by
// less than half the macro's width.
void rule1_4(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && PointsNear(Left(j), M2(i)) && Right(i).X + ElementWidthPart(i, 2) > Right(j).X;
    });
    if (IsStrokeIndex(j))
        addRadical("R1.4", 622, i, j);
}

// Builds one radical, 517, step by step and gives up at the first part it can't find. Nothing is
// added or changed before the last part is known, so rule1_6, which runs next on the same macro,
// is not affected by a partial match.
void rule1_5(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && SameXSpan8(j, i) && YInsideSpan(Centre(j), Top(i), M2(i), 5);
    });
    if (!IsStrokeIndex(j))
        return;
    const int k = FirstElement([&](int k) {
        return SameXSpan8(k, j) && (Kind(k) == 2 || (Kind(k) == KindMacro && Code(k) == 2140))
               && YInsideSpan(Centre(k), Top(i), M2(i), 5);
    });
    if (!IsStrokeIndex(k))
        return;
    // The left end has to be lower than the right end, so only a bar rising to the right passes,
    // and the macro's top must lie within its box.
    const int l = FirstElement([&](int l) {
        return KindIs(l, {2, 3}) && Left(l).Y > Right(l).Y && CentreWithinXSpanOf(l, i)
               && PointInsideBox(Top(i), Left(l), Right(l), -4, 4);
    });
    if (!IsStrokeIndex(l))
        return;
    // A 2140 macro in this place makes the two short verticals unnecessary, so the radical is
    // complete with four parts. A plain horizontal still needs both of them below.
    if (Kind(k) == KindMacro) {
        addRadical("R1.5", 517, i, j, k, l);
        return;
    }
    // The short vertical on the left of the macro's top. It must be less than a third as high as
    // the bar is wide: for a bar 90 wide, at most 29 high.
    const int m = FirstElement([&](int m) {
        return IsVerticalLike(m, "B") && IsWithinXSpanOf(m, k) && Right(m).X < Top(i).X && IsWithinYSpanOf(k, m)
               && 3 * H(m) < W(k);
    });
    if (!IsStrokeIndex(m))
        return;
    // Its counterpart on the right of the macro's top. With only one of the two present the rule
    // adds nothing.
    const int n = FirstElement([&](int n) {
        return n != m && IsVerticalLike(n, "B") && IsWithinXSpanOf(n, k) && Left(n).X > Top(i).X
               && IsWithinYSpanOf(k, n) && 3 * H(n) < W(k);
    });
    if (IsStrokeIndex(n))
        addRadical8("R1.5", 517, i, j, k, l, m, n, 0, 0);
}

// A single search accepts four different shapes, and the first element that fits one of them
// settles the partner. The branches after it then pick the radical from that partner's kind and
// position, so a later element that would fit better is not considered.
void rule1_6(int i)
{
    const int j = FirstElement([&](int j) {
        if (Kind(j) == 2 && IsWithinXSpanOf(j, i) && YInsideSpan(Top(j), Centre(i), Bottom(i), 20))
            return true;
        if (KindIs(j, {2, 150}) && (CentreWithinXSpanOf(j, i) || IsWithinXSpanOf(i, j))
            && YInsideSpan(Centre(j), Top(i), M2(i), 5))
            return true;
        if (Kind(j) == 3 && CentreWithinXSpanOf(j, i) && PointInsideBox(Top(i), Left(j), Right(j), -4, -10))
            return true;
        return IsDotStroke(j, 5, 7) && Left(j).X > Top(i).X - DU() && Right(j).X < Right(i).X + DU()
               && Top(j).Y > Top(i).Y - DU() && Bottom(j).Y > Top(i).Y && Bottom(j).Y < M2(i).Y + DU();
    });
    if (!IsStrokeIndex(j))
        return;
    if (Kind(j) == 150) {
        addRadical("R1.6", 481, i, j);
    } else if (Kind(j) == 2 && XInsideStroke(Top(i), j, 0)) {
        // A horizontal ending above the second reference point gives 619 if wider than the macro
        // and 620 if equal or narrower. A left-falling stroke at the bar's left end blocks both. A
        // horizontal reaching the second point or lower gives 1103 without that check.
        if (Bottom(j).Y < M2(i).Y) {
            const int k = FirstElement([&](int k) {
                return Kind(k) == 3 && PointInsideBox(Left(j), Left(k), Right(k), 0, 5);
            });
            if (!IsStrokeIndex(k))
                addRadical("R1.6", W(j) > W(i) ? 619 : 620, i, j);
        } else {
            addRadical("R1.6", 1103, i, j);
        }
    } else if (Kind(j) == 3 && XInsideStroke(Top(i), j, 0)) {
        // The key point may be set only after a successful add. Otherwise currentRadical() would
        // not be the radical this rule has just made.
        if (addRadical("R1.6", 32, i, j))
            currentRadical().KeyPointB = Top(i);
    } else {
        // Takes what the branches above leave: dots, and horizontals or left-falling strokes that
        // don't lie across the macro's top point.
        addRadical("R1.6", 3711, i, j);
    }
}

void rule1_7(int i)
{
    // The frame is looked for under the macro's upper half only.
    const int savedTop = El(i).Topmost.Y;
    // The element itself is altered because the frame test reads its box. With a top at 100 and a
    // height of 80, the search sees a top at 140. The old value has to be put back on every path,
    // so an early return must not be added before the last line.
    El(i).Topmost.Y += ElementHeightPart(i, 2);
    int k = 0;
    const int j = FirstElement([&](int j) {
        // The frame test is handed k to fill with the frame's other side, so it has to stay left
        // of the &&: the span test reads k's left end.
        return ClosesFrameWith(j, i, k, false, 0) && XInsideSpan(Centre(i), Right(j), Left(k), 0);
    });
    if (IsStrokeIndex(j))
        addRadical("R1.7", 700, i, j, k);
    El(i).Topmost.Y = savedTop;
}

// The vertical starts level with the macro's top and ends somewhere from about its middle to a
// third of its height below its bottom.
void rule1_8(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && XInsideStroke(Top(j), i, 3) && near(Top(j).Y, Top(i).Y, 10)
               && Top(i).Y + ElementHeightPart(i, 2) - 2 * DU() < Bottom(j).Y
               && Bottom(i).Y + ElementHeightPart(i, 3) > Bottom(j).Y;
    });
    // The cut lies at six tenths of the macro's height. With a top at 100 and a height of 100, a
    // vertical ending at 150 gives 1781, and one ending at 160 or lower gives 106.
    if (IsStrokeIndex(j))
        addRadical("R1.8", Top(i).Y + (6 * H(i)) / 10 > Bottom(j).Y ? 1781 : 106, i, j);
}

// Both bars are required: a wide one level with the macro's top, and a horizontal level with its
// foot. Nothing may stand between the macro and the lower bar.
void rule1_9(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3}) && CentreWithinXSpanOf(j, i) && IsWideElement(j) && XInsideStroke(Top(i), j, 4)
               && near(Top(i).Y, Centre(j).Y, 10);
    });
    if (!IsStrokeIndex(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && XInsideStroke(Bottom(i), k, 4) && near(Bottom(i).Y, Centre(k).Y, 15)
               && NothingBetweenVertically(i, k);
    });
    if (IsStrokeIndex(k))
        addRadical("R1.9", 426, i, j, k);
}

// Tries two unrelated combinations. An element of kind 33 or 43 within the macro's height gives
// 277 and ends the rule, so 237 is tried only when there is none.
void rule1_10(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {33, 43}) && IsWideElement(j) && CentreWithinXSpanOf(i, j) && Top(j).Y > Top(i).Y
               && Bottom(i).Y - ElementHeightPart(i, 3) > Bottom(j).Y;
    });
    if (IsStrokeIndex(j)) {
        addRadical("R1.10", 277, i, j);
        return;
    }
    const int k = FirstElement([&](int k) {
        return Kind(k) == 150 && near(Left(k).X, Left(i).X, 5) && Left(i).X + ElementHeightPart(i, 3) < Right(k).X
               && Right(k).Y < Top(i).Y + DU();
    });
    if (!IsStrokeIndex(k))
        return;
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && CentreWithinXSpanOf(l, k) && Top(i).Y + ElementHeightPart(i, 4) > Bottom(l).Y
               && Right(l).Y > Right(k).Y;
    });
    if (!IsStrokeIndex(l))
        return;
    // The left-falling stroke linking the upper element to the macro's top is optional. When it is
    // found, the spacing tests of the other branch are not needed.
    const int m = FirstElement([&](int m) {
        return Kind(m) == 3 && XInsideStroke(Top(m), k, 4) && PointsNear(Bottom(m), Top(i));
    });
    if (IsStrokeIndex(m))
        addRadical("R1.10", 237, i, k, m, l);
    else if (H(k) > Top(i).Y - Right(k).Y && (NothingBetweenVertically(k, i) || NothingBetweenVertically(k, l)))
        addRadical("R1.10", 237, i, k, 0, l);
}

// The inner stroke must keep a sixth of the macro's height clear at both ends. For a macro from
// 100 to 160 it has to lie strictly between 110 and 150.
void rule1_11(int i)
{
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && near(Bottom(j).Y, Top(i).Y, 15) && XInsideStroke(Centre(i), j, 4);
    });
    if (!IsStrokeIndex(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 4 && IsInsideElement(k, i) && Top(i).Y + ElementHeightPart(i, 6) < Top(k).Y
               && Bottom(i).Y - ElementHeightPart(i, 6) > Bottom(k).Y;
    });
    if (IsStrokeIndex(k))
        addRadical("R1.11", 3014, i, j, k);
}

// Looks for legs starting at the macro's lower left and lower right corners. The left leg is
// required, while the kind or absence of the right one selects the radical.
void rule1_12(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 4}) && IsTallElement(j) && near(Top(j).Y, Bottom(i).Y, 20)
               && near(Top(j).X, Left(i).X, 20);
    });
    const int k = FirstElement([&](int k) {
        return KindIs(k, {1, 3, 4, 16}) && IsTallElement(k) && near(Top(k).Y, Bottom(i).Y, 20)
               && near(Top(k).X, Right(i).X, 20);
    });
    if (!IsStrokeIndex(j))
        return;
    const int h = H(i);
    // Both legs must exceed four fifths of the macro's height here: above 40 for a height of 50. A
    // right leg of kind 16 that fails this adds nothing, since the second branch excludes that
    // kind and the third wants no right leg at all.
    if (IsStrokeIndex(k) && Kind(k) == 16 && Kind(j) == 1 && h - ElementHeightPart(i, 5) < H(j)
        && h - ElementHeightPart(i, 5) < H(k))
        addRadical("R1.12", 1722, i, j, k);
    else if (IsStrokeIndex(k) && Kind(k) != 16 && H(j) < h && H(k) < h)
        addRadical("R1.12", 1150, i, j, k);
    else if (!IsStrokeIndex(k) && IsLeftFalling(j) && h - ElementHeightPart(i, 4) < H(j))
        addRadical("R1.12", 780, i, j);
}

void rule1_13(int i)
{
    const int j = FirstElement([&](int j) {
        return IsDotStroke(j, 5, 7) && near(Left(j).X, Left(i).X, 10) && near(Right(j).X, V(i, 3).X, 10)
               && Top(j).Y < Top(i).Y + DU() && NothingBetweenVertically(j, i);
    });
    // The add stands first in the condition, so the radical is made with or without a dot. The dot
    // is attached only to a radical that was really added.
    if (addRadical("R1.13", 2162, i) && IsStrokeIndex(j))
        SetCurrentRadicalExtra(j);
}

// A crossing left-falling stroke re-codes the macro (and the rule ends);
// without one the horizontals inside it make radicals of their own.
void rule1_14(int i)
{
    // The stroke must start below the second reference point, at most an eighth of the width to
    // its right, and end in the macro's lowest quarter or beyond, to the left of the macro's
    // bottom point.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && Top(j).Y > M2(i).Y && M2(i).X + ElementWidthPart(i, 8) > Top(j).X
               && Bottom(i).Y - ElementHeightPart(i, 4) < Bottom(j).Y && Bottom(j).X < Bottom(i).X && StrokesCross(i, j);
    });
    if (IsStrokeIndex(j)) {
        // The bars inside must begin above the lowest four tenths of the macro. With a bottom at
        // 200 and a height of 100, the limit is 160.
        const double upper = Bottom(i).Y - 0.4 * H(i);
        const int k = FirstElement([&](int k) {
            return IsHorizontalLike(k, "L") && SameXSpan8(i, k) && Bottom(k).Y > M2(i).Y && Top(k).Y < upper;
        });
        // Starts beyond the last element, so the index test below fails when no first bar was
        // found and the second search never ran.
        int l = PadElementCount + 1;
        if (IsStrokeIndex(k))
            l = FirstElement([&](int l) {
                return l != k && Kind(l) == Kind(k) && SameXSpan8(k, l) && Bottom(l).Y > M2(i).Y && Top(l).Y < upper;
            });
        // Two matching bars make the code 531 and are absorbed. With one bar or none the code
        // becomes 283, and a single bar stays free for rule1_15, which runs next for that code.
        if (IsStrokeIndex(k) && IsStrokeIndex(l)) {
            recode("R1.14", i, 531);
            absorbInto(k);
            absorbInto(l);
        } else {
            recode("R1.14", i, 283);
        }
        absorbInto(j);
        return;
    }
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && Top(k).Y > Top(i).Y && Bottom(k).Y < M1(i).Y && Left(k).X > M1(i).X - DU()
               && Right(k).X < Top(i).X + DU();
    });
    if (!IsStrokeIndex(k))
        return;
    // Added as soon as the upper horizontal is found. The searches below extend the result but
    // don't take this radical back if they fail.
    addRadical("R1.14", 1362, i, k);
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && SameXSpan8(k, l) && Top(l).Y > M1(i).Y && Bottom(l).Y < Bottom(i).Y;
    });
    if (!IsStrokeIndex(l))
        return;
    const int m = FirstElement([&](int m) {
        return KindIs(m, {2, 3}) && SameXSpan8(l, m) && Top(m).Y > Top(l).Y
               && Bottom(i).Y + ElementHeightPart(i, 5) > Bottom(m).Y;
    });
    if (!IsStrokeIndex(m))
        return;
    // This radical consists of the two lower strokes alone. The macro is not part of it.
    addRadical("R1.14", 7, l, m);
    // The call may leave the result as it was, so the old value is kept and the trace is written
    // only when it changed.
    const int before = DirectKanjiResult;
    SetDirectKanjiIfNothingLeft(2153);
    if (DirectKanjiResult != before)
        TraceRule(TraceSet, "R1.14", "direct kanji 2153");
}

// Serves macros drawn as 283 as well as those rule1_14 has just re-coded. The cases are tried in a
// fixed order, and one that re-codes or adds ends the rule.
void rule1_15(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && PointsNear(Top(j), M1(i)) && Bottom(i).Y - ElementHeightPart(i, 4) < Bottom(j).Y;
    });
    if (IsStrokeIndex(j)) {
        recode("R1.15", i, 232);
        // The macro's box takes over the absorbed stroke's left end, and its bottom moves only if
        // the stroke reaches lower. rule1_16 and rule1_17 compare against this box afterwards, so
        // it must be updated along with the code.
        El(i).Leftmost.X = Left(j).X;
        if (Bottom(j).Y > Bottom(i).Y)
            El(i).Bottommost.Y = Bottom(j).Y;
        absorbInto(j);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 8 && PointsNear(Top(k), M1(i)); });
    if (IsStrokeIndex(k)) {
        addRadical("R1.15", 1234, i, k);
        return;
    }
    const int l = FirstElement([&](int l) {
        return Kind(l) == 66 && Top(l).Y > M1(i).Y && Bottom(l).Y < Bottom(i).Y && Left(l).X > M1(i).X - DU()
               && Right(l).X < Top(i).X + DU();
    });
    if (IsStrokeIndex(l)) {
        const int m = FirstElement([&](int m) {
            return KindIs(m, {2, 3}) && IsWideElement(m) && SameXSpan3(l, m) && Bottom(m).Y > Bottom(l).Y
                   && Top(m).Y < Bottom(i).Y;
        });
        // The step ends the rule only when it adds: a loop without its bar
        // leaves the seed to the horizontals at its second point.
        if (IsStrokeIndex(m)) {
            addRadical("R1.15", 286, i, l, m);
            return;
        }
    }
    // The band round the second point is uneven: an eighth of the height above, a fifth below.
    // With the point at 100 and a height of 40, a right end must lie strictly between 95 and 108.
    const auto atSecondPoint = [&](int e) {
        return M2(i).Y - ElementHeightPart(i, 8) < Right(e).Y && Right(e).Y < M2(i).Y + ElementHeightPart(i, 5);
    };
    const int n = FirstElement([&](int n) { return Kind(n) == 2 && SameXSpan8(i, n) && atSecondPoint(n); });
    if (!IsStrokeIndex(n))
        return;
    const int o = FirstElement([&](int o) {
        return IsHorizontalLike(o, "L") && SameXSpan8(n, o) && atSecondPoint(o);
    });
    if (IsStrokeIndex(o))
        addRadical("R1.15", 531, i, n, o);
}

// Runs after rule1_15, so the macro may already carry code 232 and a changed box. It looks for a
// tall stroke in the macro's left half and two bars across it.
void rule1_16(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {16, 48}) && IsTallElement(j) && SameYSpan(j, i) && Top(j).Y < M1(i).Y
               && Top(j).X > Left(i).X && Centre(i).X > Top(j).X;
    });
    if (!IsStrokeIndex(j))
        return;
    // The upper bar rises to the right through the tall stroke's top and must be short against it:
    // a bar 40 wide needs a stroke more than 60 high.
    const int k = FirstElement([&](int k) {
        return KindIs(k, {2, 3}) && Left(k).Y > Right(k).Y && XInsideStroke(Top(j), k, 5)
               && near(Top(j).Y, Centre(k).Y, 5) && 1.5 * W(k) < H(j);
    });
    if (!IsStrokeIndex(k))
        return;
    // The second bar must be a different element, lie below the first reference point and share
    // the upper bar's horizontal span.
    const int l = FirstElement([&](int l) {
        return l != k && KindIs(l, {2, 3}) && IsWithinYSpanOf(l, j) && Top(l).Y > M1(i).Y
               && XInsideStroke(Top(j), l, 10) && SameXSpan3(l, k);
    });
    if (IsStrokeIndex(l))
        addRadical("R1.16", 936, i, k, j, l);
}

// Chooses one of three radicals from what lies below the second reference point, between the
// macro's left edge and its top point.
void rule1_17(int i)
{
    const int j = FirstElement([&](int j) {
        return (IsDotStroke(j, 5, 0) || KindIs(j, {2, 15, 17, 25})) && Top(j).Y > M2(i).Y
               && Bottom(j).Y < Bottom(i).Y + DU() && Left(j).X >= Left(i).X && Right(j).X < Top(i).X + DU();
    });
    if (!IsStrokeIndex(j))
        return;
    // A horizontal is accepted whatever else lies there. The other shapes count only when no
    // second active element shares the space.
    if (Kind(j) != 2) {
        // Anything else under the second point: the dot is not alone there.
        const int k = FirstElement([&](int k) {
            return k != j && IsActiveElement(k) && Top(k).Y > M2(i).Y && Bottom(k).Y < Bottom(i).Y
                   && Left(k).X > Left(i).X && Right(k).X < Top(i).X + DU();
        });
        if (IsStrokeIndex(k))
            return;
    }
    if (KindIs(j, {15, 17, 25}))
        addRadical("R1.17", 523, i, j);
    else if (Kind(j) == 2)
        addRadical("R1.17", 372, i, j);
    else
        addRadical("R1.17", 153, i, j);
}

void rule1_18(int i)
{
    const int j = FirstElement([&](int j) {
        return (KindIs(j, {5, 10, 20, 42}) || (Kind(j) == 15 && El(j).Tags(11) == 1025))
               && (PointInsideStroke(Right(j), i) || near(Right(j).X, Right(i).X, 10))
               && near(Right(j).X, Right(i).X, 5) && Bottom(j).Y < Bottom(i).Y;
    });
    if (!IsStrokeIndex(j))
        return;
    // Stays 0 for kind 42, which needs no closing bar, and is passed on as an empty place. The
    // other kinds must have a horizontal whose right end meets their bottom, or the rule ends.
    int m = 0;
    if (Kind(j) != 42) {
        m = FirstElement([&](int m) {
            return IsHorizontalLike(m, "B") && SameXSpan8(j, m) && PointsRoughlyNear(Bottom(j), Right(m));
        });
        if (!IsStrokeIndex(m))
            return;
    }
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "B") && YInsideSpan(Top(k), Top(i), Top(j), 5) && near(Bottom(k).Y, Bottom(j).Y, 10)
               && XInsideStroke(Bottom(k), j, 10);
    });
    if (!IsStrokeIndex(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsVerticalLike(l, "B") && SameYSpan(l, k) && XInsideStroke(Bottom(l), j, 10);
    });
    if (IsStrokeIndex(l) && addRadical8("R1.18", 579, i, j, k, l, m, 0, 0, 0))
        currentRadical().KeyPointA = Vn(j);
}

void rule1_19(int i)
{
    // One test serves both bars, so they meet the same limits. Each must be narrower than half the
    // macro: at most 29 for a width of 60.
    const auto inner = [&](int e) {
        return Kind(e) == 2 && IsInsideElement(e, i) && 2 * W(e) < W(i) && XInsideStroke(Centre(i), e, 4);
    };
    const int j = FirstElement(inner);
    if (!IsStrokeIndex(j))
        return;
    // Excluding the first bar is essential, because the same test would otherwise find it again.
    const int k = FirstElement([&](int k) { return k != j && inner(k); });
    if (!IsStrokeIndex(k))
        return;
    int m = 0;
    // The hanging test is given m to fill with a second element, which goes into the radical
    // beside l.
    const int l = FirstElement([&](int l) { return HangsFromStroke(l, i, m); });
    if (IsStrokeIndex(l))
        addRadical8("R1.19", 645, i, j, k, l, m, 0, 0, 0);
}

// Every macro is also the radical of its own code, with the reference
// points the later stages read.
void rules1_20And21(int i)
{
    const int code = Code(i);
    // If the add fails there is no new radical, and the assignments below would overwrite the key
    // points of another one.
    if (!addRadical("R1.20", code, i))
        return;
    TRecognizedRadical& r = currentRadical();
    if (code == 284 || code == 283 || code == 232)
        r.KeyPointA = M1(i);
    // The point lies halfway between the macro's top and bottom points in X, moved right by one
    // DU(), and halfway between the second reference point and the bottom in Y. With top X 80,
    // bottom X 60 and DU() 4, X is 80 - 10 + 4 = 74; with Y values 100 and 160, Y is 130.
    if (code == 283 || code == 232)
        r.KeyPointB = {Top(i).X + (Bottom(i).X - Top(i).X) / 2 + DU(), M2(i).Y + (Bottom(i).Y - M2(i).Y) / 2};
    if (code == 88)
        r.KeyPointA = Top(i);
    if (code == 90)
        r.KeyPointA = M2(i);
    if (code == 284 || code == 283 || code == 232 || code == 88 || code == 90)
        TraceRuleWith(TraceSet, "R1.21", [&] { return "reference points of radical " + std::to_string(CurrentRadical); });
}

}  // namespace

// Takes each macro through its rules in one visit. The switch picks the rules for the code it came
// with, the tests after it follow codes changed on the way, and the macro's own radical comes last
// so that it carries the final code. A 284 macro can pass through 283 to 232 and be tried by 1.14,
// 1.15, 1.16 and 1.17 in turn.
void ruleSet1Block1()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != KindMacro)
            return;
        switch (Code(i)) {
        case 2061: rule1_1(i); break;
        case 2113: rule1_2(i); break;
        case 2140: rule1_3(i); break;
        case 45: rule1_4(i); break;
        case 121: rule1_5(i); rule1_6(i); break;
        case 55: rule1_7(i); break;
        case 722: rule1_8(i); break;
        case 92: rule1_9(i); break;
        case 88: rule1_10(i); break;
        case 1727: rule1_11(i); break;
        case 187: rule1_12(i); break;
        case 2162: rule1_13(i); break;
        case 284: rule1_14(i); break;
        default: break;
        }
        // 1.14 may have re-coded the macro to 283, and 1.15 to 232: the
        // later rules see the new code.
        if (Code(i) == 283) {
            rule1_15(i);
            // rule1_15 may have added radicals with this element, so its kind is checked again.
            // Re-coding alone doesn't stop rule1_16, since it leaves the kind as it was.
            if (Kind(i) == KindMacro)
                rule1_16(i);
        }
        if (Code(i) == 232)
            rule1_17(i);
        if (Code(i) == 281)
            rule1_18(i);
        if (Code(i) == 81)
            rule1_19(i);
        // Reached for codes without a rule of their own too, and also when an earlier rule has
        // already used the macro in a larger radical.
        rules1_20And21(i);
    });
}

}  // namespace recogniser::set1
