/*
 * Fills slots 1 to n of the recogniser's shared radical and element tables from a plain list of
 * boxes, so that a block can be run on known radicals without any strokes being recognised first.
 */
#include "CombinationSetsTestSupport.h"

namespace rectest {

using namespace recogniser;

std::vector<PlacedRadical> WithRadical(std::vector<PlacedRadical> rads, const PlacedRadical& extra)
{
    rads.push_back(extra);
    return rads;
}

void PlaceRadicals(const std::vector<PlacedRadical>& rads)
{
    int n = 0;
    for (const PlacedRadical& p : rads) {
        ++n;
        TRecognizedRadical& rad = RecognizedRadicals[n];
        rad = TRecognizedRadical{};
        rad.Code = p.code;
        rad.Leftmost = {p.l, (p.t + p.b) / 2};
        rad.Rightmost = {p.r, (p.t + p.b) / 2};
        rad.Topmost = {(p.l + p.r) / 2, p.t};
        rad.Bottommost = {(p.l + p.r) / 2, p.b};
        rad.Members[1] = n;
        PadElements[n].Leftmost = rad.Leftmost;
        PadElements[n].Rightmost = rad.Rightmost;
        PadElements[n].Topmost = rad.Topmost;
        PadElements[n].Bottommost = rad.Bottommost;
    }
    // Slots beyond n keep what they held, so the tables must be empty before the call.
    PadElementCount = n;
    RecognizedRadicalCount = n;
}

}  // namespace rectest
