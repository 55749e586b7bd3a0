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
// The page installed in `lu`, or none.
TOptsFrame* OptionsPageOf(TLookUp& lu);
// Shows the options frame in the left panel and opens its page.
void ShowOptionsPage(TLookUp& lu);
