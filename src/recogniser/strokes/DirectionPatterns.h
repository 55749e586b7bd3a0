#pragma once
// Direction letters of segments and the pattern language of strokes, the
// main vocabulary of the classifier and the rule sets.
//
// Letters (y grows downward): D down, U up, R right, L left, H down-left,
// E up-right, A down-right, W up-left. A pattern is upper-case letters (one
// letter each, "=X" alternatives), lower-case groups (as many of the
// following letters as fit, in order; at least PatternGroupMinimum of the
// group's length, or the digit in front of it), and "-" ending a group.

#include <string>

namespace recogniser {

std::string SegmentDirectionLetter(int e, int i);
std::string GetStrokeDirections(int e);
// Same letters as GetStrokeDirections, written into a caller's buffer
// (no allocation); returns the length. buffer must hold 500 characters.
int StrokeDirectionsInto(int e, char* buffer);
int PatternGroupMinimum(int length);
bool StrokeMatchesPattern(int e, const char* pattern);
inline bool StrokeMatchesPattern(int e, const std::string& pattern) { return StrokeMatchesPattern(e, pattern.c_str()); }
struct PadPoint;
void FindSegmentPoint(int e, int n, const char* letters, PadPoint& point);
int FindSegmentIndex(int e, int n, const char* letters);

}  // namespace recogniser
