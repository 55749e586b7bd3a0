#pragma once
// The options page in the main window: built with the panels, opened by the
// left toolbar's "Options" button, and the options' settings carried
// between the settings file and the views that read them.

class TLookUp;
class TOptsFrame;

// Creates the options page inside the main window's options frame and
// connects its "Options" button.
TOptsFrame* InstallOptionsPage(TLookUp& lu);
// After the settings are read: hands the options' values to the views.
void ApplyOptionsSettings(TLookUp& lu);
// Before the settings are written: takes back what the views changed.
void StoreOptionsSettings(TLookUp& lu);
// After the display fonts and colours changed: the views draw again.
void ApplyDisplayFontsAndColours(TLookUp& lu);
// The floating hint of a kanji as the general settings ask for it.
class QString;
QString KanjiHintForOptions(TLookUp& lu, int nomer);
// The radical table's hint of a radical with its information string.
QString RadicalHintForOptions(TLookUp& lu, int strokes, const QString& info);
// Key LF: the text box that has the focus (0 none) and giving it back.
int InputFocusSetting(TLookUp& lu);
void RestoreInputFocus(TLookUp& lu);
// The page installed in `lu`, or none.
TOptsFrame* OptionsPageOf(TLookUp& lu);
// Shows the options frame in the left panel and opens its page.
void ShowOptionsPage(TLookUp& lu);
