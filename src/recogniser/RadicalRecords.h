#pragma once
// The radical level of the recogniser: adding a radical for a group of
// elements (with the values some codes carry), joining radicals into larger
// ones, recoding, and how two or three radicals stand to each other. The
// rule sets call these with literal codes thousands of times per run, so
// they work in place, allocate nothing and stop at the first free slot.
//
// Notation for radical r: L, R, T, B are the X of Leftmost, X of Rightmost,
// Y of Topmost, Y of Bottommost; W = R - L, H = B - T; U is DrawingUnit and
// S is DrawingSize. Comparisons are strict unless a name says otherwise.
// Every test is false for a radical number outside 1..100.

#include "recogniser/RecogniserState.h"

#include <initializer_list>

namespace recogniser {

// True while a join may only make kana shapes (a drill that wants kana).
// Another name for DrillWantsKana.
inline bool& KanaDrillMode = DrillWantsKana;
// While set, the order-bound additions and merges take their members in any
// drawing order and the pass keeps the radicals of the pass before. Another
// name for AssemblyRecheck.
inline bool& AnyOrderPass = AssemblyRecheck;

// Adding. Members are the positive arguments in argument order; an addition
// that is refused (table full, code not standalone in sequence mode, a
// combination the user refused) changes nothing.
void AddRadical(int code, int e1, int e2, int e3, int e4);
void AddRadical8(int code, int e1, int e2, int e3, int e4, int e5, int e6, int e7, int e8);
void AddRadical12(int code, int e1, int e2, int e3, int e4, int e5, int e6, int e7, int e8, int e9, int e10,
                  int e11, int e12);
// Adds when the members were drawn one after another (a stroke merged into
// its predecessor is skipped) or in the any-order pass; else watches them.
void AddRadicalIfInOrder(int code, int a, int b, int c, int d);
void AddRadical6IfInOrder(int code, int a, int b, int c, int d, int e, int f);
// Adds in sequence mode, or when only dots are left besides the members.
void AddRadicalIfComplete(int code, int a, int b, int c, int d);
// The same, and records that the whole drawing is accounted for.
void AddRadicalIfCompleteFlagged(int code, int a, int b, int c, int d);

// Joining radicals r1..r4 (r3, r4 may be 0) into a new radical after them;
// the sources are withdrawn (negated codes).
void JoinRadicals(int code, int r1, int r2, int r3, int r4);
// JoinRadicals, then folds r5 and r6 (0 for none) into the new radical.
void JoinRadicalsAndRefill(int code, int r1, int r2, int r3, int r4, int r5, int r6);
// r's code := code unless the user refused that code for r's strokes.
void RecodeRadical(int r, int code);
// KeyPointB of CurrentRadical := (v, 4162).
void SetCurrentRadicalExtra(int v);
// DirectKanjiResult := k when no element is live.
void SetDirectKanjiIfNothingLeft(int k);

// Codes. Codes of 0 or below in the list are ignored.
bool RadicalCodeIsAnyOf(int r, std::initializer_list<int> codes);
// r's code is the negation of one of the (positive) codes: withdrawn under it.
bool MatchNegatedRadicalCode(int r, std::initializer_list<int> codes);

// Measures.
int RadicalWidth(int r);
int RadicalHeight(int r);
int RadicalWidthPart(int r, int n);
int RadicalHeightPart(int r, int n);
PadPoint RadicalCentre(int r);
bool IsLoneStrokeRadical(int r);
bool RadicalIsSmallerThan(int a, int b);
// True (and the pad's highlighted radical set) when r's stroke set is one
// of the highlighted sets.
bool MatchHighlightedRadical(int r);

// Relations of two radicals.
bool RadicalsShareColumn(int a, int b);
bool RadicalsShareRow(int a, int b);
bool RadicalsOverlapInXOnly(int a, int b);
bool RadicalsOverlapInY(int a, int b);
bool RadicalWithinXSpanOf(int a, int b, int n);
bool RadicalWithinYSpanOf(int a, int b, int n);
bool RadicalsAlignedInX(int a, int b);
bool RadicalsAlignedInY(int a, int b);
bool RadicalCentreInsideRadical(int a, int b, int n);
bool RadicalPointInsideRadical(int a, int b);
bool RadicalIsAboveRadical(int a, int b);
bool RadicalSitsAboveOverlapping(int a, int b);
bool RadicalCapsRadical(int a, int b);
// Another name the combination rules give it.
inline bool RadicalSpansOverRadical(int a, int b) { return RadicalCapsRadical(a, b); }
bool RadicalIsDirectlyAbove(int a, int b);
// a left of b in one row; mode 0..8 chooses how the rows must align.
bool RadicalIsLeftOf(int a, int b, int mode);
// Other names the combination and layout rules give it.
inline bool RadicalIsLeftOfRadical(int a, int b, int mode) { return RadicalIsLeftOf(a, b, mode); }
inline bool TestRadicalPairStacking(int a, int b, int mode) { return RadicalIsLeftOf(a, b, mode); }
// No third radical stands between the two.
bool RadicalsFormVerticalPair(int a, int b);
bool RadicalsFormHorizontalPair(int a, int b);

// Relations of three radicals: a over, across or under the pair b, c.
bool RadicalIsOverPair(int a, int b, int c);
bool RadicalSpansOverPair(int a, int b, int c);
bool RadicalIsUnderPair(int a, int b, int c, bool loose);

// Items of a written sequence (attached marks taken along).
bool TextItemBelow(int a, int b, int alt);
bool TextItemRightOf(int a, int b, int alt);

}  // namespace recogniser
