#pragma once
// Where strokes cross: the crossing test with its per-pair cache, and the
// turn-back points of a stroke that the alternative test ignores.

namespace recogniser {

// Fills CrossingPoints / CrossingCount; a == b tests a stroke against itself.
bool StrokesCross(int a, int b);
bool StrokesCrossAlt(int a, int b);
bool FindTurnBackPoints(int a);
bool NearTurnBackPoint(int x, int y);

}  // namespace recogniser
