#pragma once
// The stroke-order tab of the entry area: made at start-up, fed with the
// current kanji when it is on view or the kanji changes, its settings kept
// in the main window's settings.

#include <QString>

class TLookUp;
class TTheSODFrame;

TTheSODFrame* InstallStrokeOrderTab(TLookUp& lu);
TTheSODFrame* StrokeOrderFrameOf(TLookUp& lu);

// The archive the build made beside the executables ("<build>/sod"), as a
// file address; empty when there is none.
QString LocalStrokeOrderArchive();
