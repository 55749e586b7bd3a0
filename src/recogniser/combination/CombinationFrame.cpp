/*
 * Answers the questions the combination rules ask about the radical slots and keeps the context's
 * slot count in step with RecognizedRadicals. The tests only read. Joins do not touch the context,
 * so a radical they add stays outside the range tests until RecountRadicals has run.
 */
#include "recogniser/combination/CombinationFrame.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

bool IsRadicalIndex(const CombinationContext& ctx, int index)
{
    return index >= 1 && index <= ctx.RadicalSlotCount;
}

bool IsDotLikeRadical(int r)
{
    if (r < 1 || r > 100)
        return false;
    const TRecognizedRadical& rad = RecognizedRadicals[r];
    const int c = rad.Code;
    if (c == 19 || c == 1444 || c == 1617)
        return true;
    // Flat means more than twice as wide as high: 50 by 20 passes, 50 by 25 does not.
    if (c == 199 && 2 * RadicalHeight(r) < RadicalWidth(r))
        return true;
    if (c == 821 && rad.Members[2] <= 0 && 5 * RadicalWidth(r) < DrawingSize) {
        const int e = rad.Members[1];
        // The second segment must be short both in itself and beside the first: less than a
        // quarter of it.
        return SegmentLength(e, 2) < DrawingUnit && 4 * SegmentLength(e, 2) < SegmentLength(e, 1);
    }
    return false;
}

bool IsCode722GroupRadical(int r)
{
    return RadicalCodeIsAnyOf(r, {722, 1029, 3660, 3704, 3705, 1810, 3013, 0});
}

bool IsCode37Radical(int r)
{
    if (r < 1 || r > 100)
        return false;
    if (RecognizedRadicals[r].Code == 37)
        return true;
    if (RadicalCodeIsAnyOf(r, {306, 75, 613}))
        return El(RecognizedRadicals[r].Members[1]).LinkCodes().Y == 37;
    return false;
}

bool NoOtherRadicals(const CombinationContext& ctx, int a, int b, int c, int d, int e)
{
    for (int x = 1; x <= ctx.RadicalSlotCount; ++x) {
        if (RecognizedRadicals[x].Code <= 0 || x == a || x == b || x == c || x == d || x == e)
            continue;
        return false;
    }
    return true;
}

void RecountRadicals(CombinationContext& ctx)
{
    // Consumed radicals have nonzero codes and are counted; the first empty slot stops the count.
    while (ctx.RadicalSlotCount < 100 && RecognizedRadicals[ctx.RadicalSlotCount + 1].Code != 0)
        ++ctx.RadicalSlotCount;
}

}  // namespace recogniser
