#pragma once
// How two elements of the pad lie to each other: same spans and edges,
// containment, the extreme one of a few strokes, whether anything stands
// between two strokes, and crossings of horizontal and vertical strokes.
// The crossing and distance values (CrossingPoints, NearestStrokePoint) are
// those of the last inner test when a predicate returns.

namespace recogniser {

bool SameXSpan8(int a, int b);
bool SameXSpan3(int a, int b);
bool SameLeftEdge(int a, int b);
bool SameYSpan(int a, int b);
bool SameYSpan10(int a, int b);
bool SameYSpanLoose(int a, int b);
bool SameTopEdge(int a, int b);
bool IsInsideElement(int a, int b);
bool IsMostlyInsideElement(int a, int b);
bool IsWithinYSpanOf(int a, int b);
bool IsNearlyWithinYSpanOf(int a, int b);
bool IsWithinXSpanOf(int a, int b);
bool CentreWithinXSpanOf(int a, int b);
bool IsBesideVertically(int a, int b);
// which: "T" topmost, "B" lowest, "M" middle (by top edge); c may be 0.
int PickExtremeStroke(int a, int b, int c, const char* which);
// which: "R" rightmost, anything else leftmost (by left edge); b, c, d may be 0.
int PickExtremeStroke4(int a, int b, int c, int d, const char* which);
bool NothingBetweenVertically(int a, int b);
bool NothingBetweenHorizontally(int a, int b);
bool CrossesHorizontal(int a, int b, int level);
bool CrossesVertical(int a, int b, int d);
bool StandClearOf(int a, int b, int c);
bool StandsBetween(int a, int b, int c);

}  // namespace recogniser
