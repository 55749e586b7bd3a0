// A dot at the upper right of an element (the dot of a bar with a dot, of
// a hooked stroke ...): where it may sit, scaled to the element's width and
// to the dot's own length, and the strokes that would make it something else.

#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/StrokeCrossings.h"
#include "recogniser/StrokeJunctions.h"
#include "recogniser/StrokeShapes.h"

#include <algorithm>
#include <cmath>

namespace recogniser {

using namespace shorthand;

bool DotAtUpperRight(int a, int b, int mode)
{
    const int c = mode == 3 ? W(b) : W(b) / 2;
    const int len = StrokeLength(a);
    const int s = 2 * len > W(b) ? 3 * c : (3 * len > W(b) ? 2 * c : c);
    int v = 1;
    while (v <= PadElementCount
           && !((IsVerticalLike(v, "B") || KindIs(v, {3, 14, 16})) && XInsideSpan(Top(v), Left(b), Right(b), 6)
                && IsWithinYSpanOf(b, v) && Top(v).Y < Top(b).Y - ElementHeightPart(b, 20)))
        ++v;
    const bool hasV = v <= PadElementCount;
    int top = std::max(0, Top(b).Y - int(std::nearbyint(1.2 * s)));
    int left = Right(b).X - int(std::nearbyint(1.3 * s));
    if (hasV && Top(v).Y >= Top(b).Y - 2 * c) {
        top = Top(v).Y;
        if (Top(v).X < left)
            left = Top(v).X;
    }
    if (a == b || !IsDotStroke(a, 4, 4))
        return false;
    if (!(Right(a).X < Right(b).X + s / 3 && Centre(b).X < Right(a).X && left < Left(a).X
          && Bottom(a).Y < Right(b).Y + DrawingUnit && top - mode * DrawingUnit < Top(a).Y && Top(a).Y < Bottom(b).Y))
        return false;
    if (Kind(a) == 2 && !(Left(a).X >= Right(b).X - 0.8 * c))
        return false;
    if (KindIs(a, {2, 3}) && hasV && XInsideSpan(Top(v), Left(a), Right(a), 4))
        return false;
    const bool aVertical = IsVerticalLike(a, "B");
    const bool aHorizontal = IsHorizontalLike(a, "B");
    for (int j = 1; j <= PadElementCount; ++j) {
        const bool interferes =
            (aVertical && (CrossesHorizontal(a, j, Bottom(a).Y) || CrossesVertical(a, j, 0)))
            || (aHorizontal && CrossesHorizontal(a, j, 0))
            || (aHorizontal && IsVerticalLike(j, "B") && XInsideSpan(Bottom(j), Left(a), Right(a), 4)
                && near(Bottom(j).Y, Top(a).Y, 20))
            || (j != a && j != b && Right(j).X > Left(b).X && Left(j).X < Right(b).X
                && YInsideSpan(Top(j), Top(b), Bottom(a), 10) && YInsideSpan(Bottom(j), Top(b), Bottom(a), 10))
            || (IsLeftFalling(j) && Bottom(j).Y < Top(b).Y && SameXSpan3(j, b) && StrokesCross(j, a))
            || (j != b && KindIs(j, {5, 10}) && SameXSpan3(j, a) && SameYSpanLoose(j, a) && StrokesCross(j, a));
        if (interferes)
            return false;
    }
    // A vertical just right of the dot: nothing may cross it between them.
    int m = 1;
    while (m <= PadElementCount
           && !(KindIs(m, {1, 3, 16}) && IsTallElement(m) && IsWithinYSpanOf(a, m) && Right(a).X < Top(m).X
                && Left(m).X < Right(b).X + W(b) / 5))
        ++m;
    if (m <= PadElementCount) {
        for (int n = 1; n <= PadElementCount; ++n)
            if (n != b && CrossesHorizontal(m, n, Top(a).Y) && XInsideSpan(Right(a), Left(n), Top(m), 0))
                return false;
    }
    return true;
}

}  // namespace recogniser
