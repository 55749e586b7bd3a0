#pragma once
// Shape tests of single strokes: what a stroke counts as beyond its kind
// byte (vertical, horizontal, falling, dot, hook, small mark, closed loop)
// and in which sense it bends. Side letters: "B" both falling kinds count,
// "L" the left-falling one, "R" the right-falling one, "C" neither.

namespace recogniser {

bool IsVerticalLike(int e, const char* side);
bool IsHorizontalLike(int e, const char* side);
bool IsLeftFalling(int e);
bool IsRightFalling(int e);
bool IsBentStroke(int e);
bool MatchesHookKinds(int e);
bool IsDotLikeElement(int e);
bool IsSmallMarkElement(int e);
// May set HookPartner.
bool IsHookedElement(int e, int ref);
// d divides the field height into the longest length a dot may have.
bool IsDotStroke(int e, int d, int mode);
// Sets LoopKind (66 or 143, 0 for no loop).
bool IsClosedLoop(int e);
// -1, 0 or +1.
int StrokeBendSense(int e);
int FindLastDiagonalBend(int e);
// Another name the assembly rules give it.
inline int LastDiagonalBendSense(int e) { return FindLastDiagonalBend(e); }
bool HasHook(int e, const char* segLetter, const char* side, double factor, int flag);
bool SegmentsEvenlySized(int e, int from, int to);
void RebuildAsFourSegments(int e);

}  // namespace recogniser
