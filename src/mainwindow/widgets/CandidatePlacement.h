#pragma once
// The input method's candidate list for the search boxes of the radical
// table and the word dictionary and for the flashcards' answer box: the
// boxes tell the input method that their cursor stands at
// TLookUp::FocusedBoxCoordinates, so the list opens just below the box
// instead of following the text cursor.

class QWidget;
class TLookUp;

void InstallCandidatePlacement(TLookUp& lu);
// The box of a FocusedBoxCode, or none (the drill's box before the drill is made).
QWidget* FocusedBoxWidget(const TLookUp& lu, int code);
