#pragma once
// The search panels in the main window: the search controls go into the
// radical table frame's column, the table's menus keep their choices in the
// settings, and the unfolded list reaches the window's layout and the
// flashcard-group editor.

class TLookUp;

// Once, after the panels are built.
void InstallSearchPanels(TLookUp& lu);
// After the settings are read: the table's view and highlighting choices.
void ApplySearchPanelSettings(TLookUp& lu);
