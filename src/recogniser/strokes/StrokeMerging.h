#pragma once
// Joining strokes into larger elements. A merge folds b into a: a gets the
// joined polyline, the union box, the new kind and b in its companion list;
// b stays in the table, absorbed (kind 146), until the next run restores the
// strokes. Refused merges change nothing.

#include <cstdint>

namespace recogniser {

void MergeStrokePair(int a, int b, int newKind);
void MergeStrokePairIfAdjacent(int a, int b, int newKind);
void MergeStrokeTriple(int a, int b, int c, int newKind);
void MergeStrokeRun(int a, int b, int endStroke, int newKind);
void MergeStrokesKeepingEnds(int a, int b);
// Joins strokes that continue one another; the assembly runs it before its
// passes and after every pass that changed something.
void JoinConnectedStrokes();

}  // namespace recogniser
