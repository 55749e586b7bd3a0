#pragma once
// How strokes join: an upright coming down onto a stroke, a roof with a
// stroke hanging from it, the sides of a box or frame standing on a base,
// falling strokes meeting a stroke from both sides, a dot at a stroke's
// corner. Tests that find further strokes return them through their out
// parameters, written only when the result is true.

namespace recogniser {

// May watch a (WatchElement) when only its loose test holds.
bool MeetsStrokeFromAbove(int a, int b, int divisor, int margin);
bool IsOnlyStrokeAbove(int a, int b, int divisor, int margin);
bool HangsFromStroke(int a, int b, int& hanger);
// A is a dot at the upper right of element b (mode 1..3 widens the reach).
bool ReachesIntoStroke(int a, int b, int mode);
bool FitsBoxCorner(int a, int b, int& inner, int& partner, int& roof);
bool ClosesFrameWith(int a, int b, int& partner, bool flag, int other);
bool JoinsAtCorner(int a, int b, int& leftSide, int& rightSide, bool flag);
bool FallerMeetsStroke(int a, int b, int& partner, bool flag);
// A left-falling stroke a and a right-falling partner hang side by side from
// b (or a kind-30 stroke alone does); partner gets the right-falling one.
bool TouchesHorizontalEnd(int a, int b, int& partner);
bool LeftFallerMeetsStroke(int a, int b, int& partner, bool flag);
bool FindStrokeWithin(int a, int x1, int x2);
// The assembly rules call the same two tests by these names.
inline bool FallersHangFromStroke(int a, int b, int& partner) { return TouchesHorizontalEnd(a, b, partner); }
inline bool DotAtUpperRight(int a, int b, int mode) { return ReachesIntoStroke(a, b, mode); }
bool SitsUnderStrokeEnd(int a, int b);
bool Kind53HasNeighbour(int a);
bool IsLoneKind53(int a);
bool OnlyDotsLeft(int a, int b, int c, int d);
// The same without the dots: nothing is left besides a, b, c, d (and the
// strokes listed with them).
bool OnlyMembersLeft(int a, int b, int c, int d);

}  // namespace recogniser
