#pragma once
// The stroke-order tab of the entry area: its frame is made the first time
// the tab is shown, then fed with the current kanji when it is on view or
// the kanji changes, its settings kept in the main window's settings.

#include <QString>

class TLookUp;
class TTheSODFrame;

void InstallStrokeOrderTab(TLookUp& lu);
TTheSODFrame* StrokeOrderFrameOf(TLookUp& lu);  // null until the tab was first shown

// The archive the build made beside the executables ("<build>/sod"), as a
// file address; empty when there is none.
QString LocalStrokeOrderArchive();
