#pragma once
// The help frame in the main window's left panel, connected to the panels
// and to every help button of the program.

#include <QString>

class THelpForm;
class TLookUp;

namespace helpframe {

// Builds the frame inside the window's Hlp and connects it. Called once
// the panels exist.
THelpForm* Install(TLookUp& w);
THelpForm* FrameOf(TLookUp& w);
// The fold and unfold arrows point the way the help widens: to the right
// from the left column, to the left when the sides are swapped.
void PointFoldButtons(TLookUp& w);
// Captions, contents and pages of the interface language (after the
// settings are read, and after a change of language).
void ApplyLanguage(TLookUp& w);
// A chapter of the detailed help ("search.htm#n4"): the help opens wide.
void ShowChapter(TLookUp& w, const QString& chapter);
// A special document (1 welcome, 10 quick help ...): the help opens narrow.
void ShowDocument(TLookUp& w, int index);

}  // namespace helpframe
