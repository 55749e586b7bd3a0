#pragma once
// The radical information panels of the left panel and the decomposition
// tab of the entry area, connected to the radical table, the results panel,
// the entry and the word dictionary.

class QFrame;
class QString;
class QWidget;
class TLookUp;

// The holder of the radical frames that stands in the window's RInf.
QFrame* NewRadicalPanels(QWidget* parent);
// Connects both ends once the panels exist (end of the panels' set-up).
void InstallRadicalInformation(TLookUp& w);
// The left panel's "Radical" button: the first frame shows, with a
// radical chosen at random from the table the first time.
void ShowRadicalPanel(TLookUp& w);
// The first frame shows the page of a radical code (its cell's page when it
// has one).
void ShowRadicalInformation(TLookUp& w, int code);
// The radical table highlights the radicals related to cell (column, row)
// and scrolls to it.
void HighlightInRadicalTable(TLookUp& w, int column, int row);
// The info string of a radical code (empty when the database has no row for
// it) and its stroke count, for the hints of other panels.
QString RadicalInfoString(int code, int& strokes);
// The glyph sizes of the two decomposition frames: taken from the settings
// read at start-up, and written back at close from the sizes the frames last
// drew with (the radical frame's kept size when it was never made).
void ApplyDecompositionSizes(const TLookUp& w);
void StoreDecompositionSizes(TLookUp& w);
