#pragma once
// What the program knows about the machine and the window it runs in: the
// work area, monitors, display scale, installed fonts, the focus and
// pointer tests. Program-wide values, written here and read everywhere, all
// on the main thread.

#include <QString>
#include <QStringList>

class QObject;
class QScreen;

// Work area of the primary screen in the program's units (pixels divided by
// WorkScale); 1100 x 800 when no screen answers.
extern int WorkAreaWidth;
extern int WorkAreaHeight;
extern int WorkAreaLeft;  // device pixels
extern int WorkAreaTop;
extern int MonitorCount;            // settings key NM
extern int MaxBitmapSize;           // settings key MB
extern QString CanvasClassName;     // shown in the diagnostic message
extern double ScreenScale;          // SavedScale when set, else the screen's own scale
extern double WorkScale;            // ScreenScale with composition on (always here)
extern double SavedScale;           // the user's own scale, 0 for none (settings key ZX)
extern int TextSizeIncrease;        // points added to the default text sizes
extern int BasicWidth;              // basic width of the middle column
extern int BasicCellCount;
extern int DefaultRadicalButtonSize;  // 16, 24 or 48 by the work area
extern int DefaultPanelsN;            // 2 or 3 by the work area
extern int ThisIsAero;                // 0 not yet known, 1 composition on, 2 off
extern int ThisDeviceIsTabletPC;      // 0 not yet known, 1 tablet, 2 usual computer

// Round half to even, as every scaled length is rounded; saturates at the
// ends of int (NaN gives 0).
int RoundHalfEven(double x);

// Screen and scale ---------------------------------------------------------

// Monitor count, work area and bitmap limits. `screen` defaults to the
// primary screen; without any screen the fallback sizes apply.
void GetScreenParameters(QScreen* screen = nullptr);
// ScreenScale and WorkScale from SavedScale or the screen's device pixel ratio.
void TakeScalingFactor(QScreen* screen = nullptr);
// Qt always composes and scales the window itself, so composition is on.
bool IsThisAero();

// DefaultRadicalButtonSize: 48 when the work area in device pixels is above
// 2200 x 1485, 24 above 1400 x 840, else 16. DefaultPanelsN: 3 from a
// work-area width of 1300.
int ComputeDefaultRadicalButtonSize(int workAreaWidth, int workAreaHeight, double workScale);
int ComputeDefaultPanelsN(int workAreaWidth);
void SetDefaultButtonSizeAndPanels();

int AutoTextSizeIncrease(int defaultRadicalButtonSize, double workScale, int workAreaWidth);
void SetAutoTextSizeIncrease();

// Fonts --------------------------------------------------------------------

// Installed families (all, or only those with the Japanese writing system),
// without a family repeated in a row (case-insensitive).
QStringList CollectFonts(bool takeOnlyJapFonts);
// The same family reported several times in a row appears once.
QStringList RemoveRepeatedFamilies(const QStringList& families);
// Fills SystemFonts and JapaneseFonts.
void FillSystemFontLists();
// Whether a family is installed: in SystemFonts (skipped when onlyJapanese)
// or in JapaneseFonts. Names the font table knows (Windows names, the
// calligraphy fonts) are looked up as the installed family they map to.
bool FontFoundInSystem(const QString& fontToFind, bool onlyJapanese);
// Whether the family itself (no fallback font) has a glyph for `ch`.
bool FontHasGlyph(const QString& family, char32_t ch);
// Store-packaged build only: slots 2..6 of DefaultKanjiFonts missing from the
// system are added from `exeDirectory`/<family>.ttf for this run. Returns
// how many were added.
int InstallFontsFromPackage(const QString& exeDirectory);

// Window and panels --------------------------------------------------------

struct SnapTestInput {
    double width = 0, height = 0, left = 0, top = 0;
    int workAreaWidth = 0, workAreaHeight = 0;
    int panelsN = 3;
    bool panelCountChanging = false;
};
// Whether a window of this geometry is snapped to one side of the work area.
bool IsWindowsSnap(const SnapTestInput& in);

void SetBasicWidth(int w, int radicalTableBaseWidth, int radicalCellWidth);

struct PanelMinimumWidths {
    double left = 0, mid = 0, right = 0;
};
// `rightPanelMinimum` is the glyph-size rule's minimum of the right panel;
// `wordDictionaryWidth` is the word dictionary's meaning label plus its
// search-by-kanji box.
PanelMinimumWidths ComputePanelMinimumWidths(double entryButtonLayoutWidth, int rightPanelMinimum,
                                             int defaultRadicalButtonSize, int radicalButtonSize,
                                             double wordDictionaryWidth, bool lrSwapped);

// The side column of two panels (the middle one and the side column that
// the left and right frames share) on a work area too narrow for the
// radical table's base width beside the middle's minimum: the table gives up
// whole steps of its narrow layout (1.5 cell pitches), keeping the left
// panel's minimum for the frames that share the column. Never wider than
// `rightBase`, the table's base width.
double TwoPanelSideColumnWidth(int workAreaWidth, const PanelMinimumWidths& mins, double rightBase,
                               int radicalCellPitch);
// What the window adds to the two columns: 3 left of the middle, 7 between
// them and 19 for the frame.
inline constexpr int TwoPanelMargins = 3 + 7 + 19;
// The middle column and the side column side by side, each at least at its
// minimum (the side column's is the left panel's), fit the work area; where
// they do not, two panels show one column at a time.
bool TwoPanelColumnsFit(int workAreaWidth, const PanelMinimumWidths& mins);

// Focus tests --------------------------------------------------------------

// `edit` has the focus and, unless it may be empty, holds text (its "text"
// or "plainText" property).
bool EditIsActive(const QObject* edit, bool editCanBeEmpty);
bool MemoIsActive(const QObject* memo);

// Pointer tests ------------------------------------------------------------

// One row of the pointer tests: is the mouse over a panel? With one panel
// shown it always is; with three, x must lie within the frames container;
// with two, right of the sub-container's left edge. All x in screen units.
struct CursorPanelTest {
    bool panelShown = false;  // the visibility condition of the test
    int panelsN = 3;
    double cursorX = 0, formLeft = 0;
    double containerLeft = 0, containerRight = 0;  // the frames container
    double subContainerLeft = 0;                   // LeftContainer or RightContainer
};
bool CursorOverPanel(const CursorPanelTest& t);

struct CursorEntryTest {
    int panelsN = 3;
    double cursorX = 0, formLeft = 0;
    bool rightExtraVisible = false, rightContainerVisible = false;
    double rightContainerLeft = 0, rightContainerRight = 0;
    bool leftExtraVisible = false, leftContainerVisible = false;
    double leftContainerLeft = 0, leftContainerRight = 0;
};
// 2 over the right extra entry, 1 over the left extra entry, else 0.
int CursorOverThisEntry(const CursorEntryTest& t);

// Other --------------------------------------------------------------------

// First call decides from the input devices: a touch screen and no mouse
// make a tablet. A value set before (settings, start-up) stays.
bool IsTabletPC();

// Resets every value here to its start-of-program state (tests use it).
void ResetDisplayEnvironment();
