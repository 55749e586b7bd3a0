#pragma once
// The maintainers' editor windows in the main window: F12 opens the word
// editor, F11 shows or hides the kanji editor (both through the key table),
// Ctrl+F11 the radical editor (whose "Edit Structure" opens the structure
// editor). They exist only in editor mode,
// when a master database sits in the data folder; without one the keys do
// nothing and no editor is ever made.

class TLookUp;
class QWidget;

void InstallEditor(TLookUp& lu);

// The editor windows on demand; null outside editor mode or when the
// master database cannot be opened (the user is told why).
QWidget* OpenWordEditor(TLookUp& lu);
QWidget* OpenKanjiEditor(TLookUp& lu);
// F11: shows the kanji editor, or hides it when it is on show (null then).
QWidget* ToggleKanjiEditor(TLookUp& lu);
// The radical editor at element `code` (0: the first radical panel's),
// 10 pixels below that panel.
QWidget* OpenRadicalEditor(TLookUp& lu, int code = 0);
QWidget* OpenStructureEditor(TLookUp& lu, int kanji);

// The word editor's "English data" box set while the master is in use
// (nothing otherwise, or when the box is off for the Italian master).
void SetMasterEnglishData(TLookUp& lu, bool on);
// F5 in editor mode: the same box turned over.
void ToggleMasterEnglishData(TLookUp& lu);
// F4 in editor mode: the word editor's Refresh while the master is in use.
void RefreshMasterWords(TLookUp& lu);

// The results panel's help button in editor mode: with the master in use it
// runs the word editor's first SQL line when that holds text. False when it
// did not, so the button opens its help page as usual.
bool RunMasterSqlLine1(TLookUp& lu);

// At the program's close: every editor window that was made writes the edits
// it holds, shown or hidden. False when one could not: that editor comes
// forward with the reason and the user is told the program stays open.
bool WriteEditorsBeforeClose(TLookUp& lu);
