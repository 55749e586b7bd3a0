#pragma once
// Assembly set 7, blocks 7 to 70: the short measures their rules are written
// with, and the joints of the rules that name only where a partner meets the
// seed ("at its top", "at its foot", "at its right end", "inside it"). Those
// joints are this set's own reading, one test each, used the same way by
// every such rule.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set7::later {

using namespace shorthand;

inline int EHP(int e, int n) { return ElementHeightPart(e, n); }
inline int EWP(int e, int n) { return ElementWidthPart(e, n); }
inline int SL(int e) { return StrokeLength(e); }
inline int d(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
inline bool rn(const PadPoint& p, const PadPoint& q) { return PointsRoughlyNear(p, q); }
inline bool horizontal(int e) { return IsHorizontalLike(e, "B"); }
inline bool vertical(int e) { return IsVerticalLike(e, "B"); }
inline bool kind15or17Tagged(int e) { return Kind(e) == 15 && TagCode(e) == 1025; }

// The partner's start or top at the seed's top (first vertex or topmost).
inline bool atTop(int i, int j)
{
    return j != i && (rn(V(j, 1), Top(i)) || rn(Top(j), Top(i)) || rn(V(j, 1), V(i, 1)));
}
// The partner's start, top or left end at the seed's foot (lowest point or
// last vertex).
inline bool atFoot(int i, int j)
{
    return j != i
           && (rn(V(j, 1), Bottom(i)) || rn(Top(j), Bottom(i)) || rn(Left(j), Bottom(i)) || rn(V(j, 1), Vn(i))
               || rn(Left(j), Vn(i)));
}
// The partner's start or top at the seed's rightmost point.
inline bool atRightEnd(int i, int j) { return j != i && (rn(V(j, 1), Right(i)) || rn(Top(j), Right(i))); }
// The partner's start or top at the seed's leftmost point.
inline bool atLeft(int i, int j) { return j != i && (rn(V(j, 1), Left(i)) || rn(Top(j), Left(i))); }
// An end of the partner at an end of the seed, or on the seed.
inline bool meets(int i, int j)
{
    if (j == i)
        return false;
    for (const PadPoint* p : {&V(i, 1), &Vn(i), &Top(i)})
        for (const PadPoint* q : {&V(j, 1), &Vn(j), &Top(j)})
            if (rn(*p, *q))
                return true;
    return DistanceToStroke(V(j, 1), i) <= DrawingUnit || DistanceToStroke(Vn(j), i) <= DrawingUnit;
}
// A vertical above the seed (its foot at the seed's top) or below it (its top
// at the seed's foot).
inline bool verticalAbove(int i, int j) { return j != i && vertical(j) && rn(Bottom(j), Top(i)); }
inline bool verticalBelow(int i, int j) { return j != i && vertical(j) && rn(Top(j), Bottom(i)); }
// The partner's centre inside the seed's box.
inline bool inside(int j, int i)
{
    const PadPoint c = Centre(j);
    return j != i && c.X > Left(i).X && c.X < Right(i).X && c.Y > Top(i).Y && c.Y < Bottom(i).Y;
}
// A stroke coming down on the seed (its foot on the seed, from above).
inline bool comesDownOn(int k, int i)
{
    return k != i && IsActiveElement(k) && Top(k).Y < Top(i).Y && DistanceToStroke(Bottom(k), i) <= DrawingUnit;
}

}  // namespace recogniser::set7::later
