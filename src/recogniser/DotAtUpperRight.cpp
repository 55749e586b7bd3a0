// A dot at the upper right of an element: the reach grows with the dot's
// length, a vertical rising through the element moves the window, and any
// stroke that crosses or covers the dot spoils it.

#include "recogniser/AssemblyRuleKit.h"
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

namespace {

// A stroke J that crosses, covers or stands on the dot A beside B.
bool spoilsDot(int a, int b, int j)
{
    // Passing the dot's own bottom as the level asks for a crossing above that height; the
    // vertical test adds no side margin.
    if (IsVerticalLike(a, "B") && (CrossesHorizontal(a, j, Bottom(a).Y) || CrossesVertical(a, j, 0)))
        return true;
    if (IsHorizontalLike(a, "B") && CrossesHorizontal(a, j, 0))
        return true;
    if (IsHorizontalLike(a, "B") && IsVerticalLike(j, "B") && XInsideSpan(Bottom(j), Left(a), Right(a), 4)
        && near(Bottom(j).Y, Top(a).Y, 20))
        return true;
    // Catches a stroke that lies beside the dot without touching it: it overlaps B sideways, and
    // both its ends fall between B's top and the dot's bottom.
    if (j != a && j != b && Right(j).X > Left(b).X && Left(j).X < Right(b).X
        && YInsideSpan(Top(j), Top(b), Bottom(a), 10) && YInsideSpan(Bottom(j), Top(b), Bottom(a), 10))
        return true;
    if (IsLeftFalling(j) && Bottom(j).Y < Top(b).Y && SameXSpan3(j, b) && StrokesCross(j, a))
        return true;
    return j != b && KindIs(j, {5, 10}) && SameXSpan3(j, a) && SameYSpanLoose(j, a) && StrokesCross(j, a);
}

}  // namespace

// Builds a window around B's upper right corner, checks the dot against it, then looks for strokes
// that spoil the match. Mode 3 doubles the base reach, and a higher mode also raises the upper
// limit by that many drawing units.
bool DotAtUpperRight(int a, int b, int mode)
{
    if (!IsStrokeIndex(a) || !IsStrokeIndex(b))
        return false;
    const int c = mode == 3 ? W(b) : W(b) / 2;
    int s = c;
    // With W(b) 60 and c 30, a dot of length 25 gets s 60 and one of length 35 gets 90. The window
    // then starts 78 or 117 left of B's right edge.
    if (2 * StrokeLength(a) > W(b))
        s = 3 * c;
    else if (3 * StrokeLength(a) > W(b))
        s = 2 * c;
    const int v = FirstElement([&](int v) {
        return (IsVerticalLike(v, "B") || KindIs(v, {3, 14, 16})) && XInsideSpan(Top(v), Left(b), Right(b), 6)
               && IsWithinYSpanOf(b, v) && Top(v).Y < Top(b).Y - ElementHeightPart(b, 20);
    });
    const bool vFound = IsStrokeIndex(v);
    int top = std::max(0, Top(b).Y - int(std::nearbyint(1.2 * s)));
    int left = Right(b).X - int(std::nearbyint(1.3 * s));
    // Only a vertical that starts at most 2 * c above B moves the window; a taller one leaves it
    // as computed.
    if (vFound && Top(v).Y >= Top(b).Y - 2 * c) {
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
    if (KindIs(a, {2, 3}) && vFound && XInsideSpan(Top(v), Left(a), Right(a), 4))
        return false;
    for (int j = 1; j <= PadElementCount; ++j)
        if (spoilsDot(a, b, j))
            return false;
    // A tall stroke right of the dot may form a corner with a horizontal above it. A dot tucked
    // under that corner is refused.
    const int m = FirstElement([&](int m) {
        return KindIs(m, {1, 3, 16}) && IsTallElement(m) && IsWithinYSpanOf(a, m) && Right(a).X < Top(m).X
               && Left(m).X < Right(b).X + W(b) / 5;
    });
    if (IsStrokeIndex(m)) {
        for (int n = 1; n <= PadElementCount; ++n)
            if (n != b && CrossesHorizontal(m, n, Top(a).Y) && XInsideSpan(Right(a), Left(n), Top(m), 0))
                return false;
    }
    return true;
}

}  // namespace recogniser
