#pragma once
// Small operations on the recogniser state through which the stroke
// pipeline, the classifier, the merges, the rule sets and the pad change it.
// None of them fails or reports anything.

#include "recogniser/RecogniserState.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser {

// Points and elements.
void MakePadPoint(PadPoint& p, int x, int y);
void CopyPadPoint(PadPoint& destination, const PadPoint& source);
void ClearStroke(int n);
void ClearBackupStroke(int n);
void ClearAllStrokes();
void CopyVerticesToOutline(int n);
void BackupLastStroke();
void RestoreStroke(int n);
void RestoreAllStrokes();
void RestoreSavedKinds();
void ReverseStroke(int n);
void SetElementKind(int n, std::uint8_t newKind);
void AbsorbElement(int n);
void AbsorbElements(int a, int b, int c, int d);
bool KindInSet(int n, std::initializer_list<int> kinds);
bool IsListedWith(int k, int a);
bool SegmentsRunAlike(int a, int i, int b, int j);
double DirectionAngle(int a, int b);

// Recognition results and lists.
void ClearRadical(int r);
void ClearRecognizedRadicals();
void ClearRadicalsInText();
void ClearDisallowedCombinations();
void ClearHighlightedRadicalSets();
void WatchElement(int n);
bool IsWatchedElement(int n);
bool AssemblyUnchanged();
std::uint8_t MemberKind(int r, int i);
// list: entries 1..50 of a 51-entry array.
void SortElementList(std::array<int, 51>& list, int s);
bool IsNotAmong(int v, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
void SetKanaText(const std::string& s);
void ShowKanaCharacter(const std::string& kanaSyllable);
void ShowKanaWord(const std::string& s);
void ShowCandidateKanji(int k);
void AddTwinKanji(int k);

// Macro-gesture drawing through the pad's thick line.
void DrawArcRight(int x1, int y1, int x2, int y2, double bulge, int step);
void DrawArcLeft(int x1, int y1, int x2, int y2, double bulge, int step);

// Whole-pad clearing as the pad does it on first show and on Clear.
void ClearPadState();

}  // namespace recogniser
