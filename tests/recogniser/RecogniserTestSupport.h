#pragma once
// Small builders for recogniser tests: pen paths, and elements laid out
// from a direction string.

#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace rectest {

using recogniser::PadPoint;

// A fresh pad on a 236 x 236 field with the scale the pad starts with.
void FreshPad(int drawingSize = 200);

// Pen points from p0 through each corner, one point per pixel of the
// longer axis (as a mouse dragged slowly).
std::vector<PadPoint> PenPath(std::vector<PadPoint> corners);

// A drawn radical as its code and box, for the stages after assembly.
struct RadicalBox {
    int code, l, t, r, b;
};
// Radical slots 1.. := the boxes in order (the others cleared), each with its
// extreme points at the middles of the box's sides.
void PutRadicals(const std::vector<RadicalBox>& boxes);

// Puts the points into PenPoints.
void SetPenPoints(const std::vector<PadPoint>& points);

// Element n laid out from direction letters (D U R L H E A W), each letter
// `step` pixels along its axis (diagonals step on both axes), starting at
// `start`; segment types follow the letters. Returns n.
int ElementFromLetters(int n, const std::string& letters, int step = 20, PadPoint start = {100, 100});
// The same with one length per letter.
int ElementFromLetters(int n, const std::string& letters, const std::vector<int>& lengths, PadPoint start = {100, 100});

// Element n through the given vertices; segment types by slope (1 steep,
// 2 flat, 3 down-left or up-right, 4 down-right or up-left), kind `kind`
// (the first segment's type when 0). Returns n.
int ElementFromPoints(int n, const std::vector<PadPoint>& vertices, int kind = 0);

// Runs the assembly passes again over the drawn strokes with only the given
// sets (1..8; 9 is the final set), traced, and returns the trace. A rule
// set's own tests use it: with every set, an earlier one may take the strokes
// first, and then which set builds a radical says nothing of this set.
std::vector<recogniser::TraceEntry> RunOnlyAssemblySets(std::initializer_list<int> sets);
std::vector<recogniser::TraceEntry> RunOnlyAssemblySets(const std::vector<int>& sets);

// Whether a rule of `set` (1..8, 9 the final set) that `matches` fires with
// that set and set 1 alone, or, for a rule that builds on what other sets
// made, with every set up to it or with all of them. In the whole chain an
// earlier set may take the strokes first, which says nothing of the set
// itself.
bool FiresWithItsSet(int set, const std::function<bool(const recogniser::TraceEntry&)>& matches);

// The lines `set` wrote to `trace` (RecogniserTrace when none is given),
// "label: what" one a line, for failure messages.
std::string TraceLines(int set, const std::vector<recogniser::TraceEntry>& trace);
std::string TraceLines(int set);

}  // namespace rectest
