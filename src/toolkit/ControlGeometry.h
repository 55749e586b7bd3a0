#pragma once
// Edges of controls, lengths by the working scale and the width rules of the
// main window's glyph area. Controls are described by a ControlBox so the
// arithmetic runs without widgets; toolkit/widgets/ControlGeometryWidgets.h
// reads the box of a QWidget.

#include <QString>

#include <array>
#include <cstdint>

// Base width of the main window's glyph area; written only by
// SetRadicalTableBaseWidth.
extern int RadicalTableBaseWidth;
// Text size in use while a view renders text (SetCurrentTextSize).
extern double CurrentTextSize;

// The main form's glyph size (16, 24 or 48, settings key RS) and its
// glyph-source choices (settings key FB), kept here so that headless code
// reads them. The main form writes them after reading its settings.
extern int RadicalButtonSize;
// The largest drawn image (settings keys BW and MH, the general settings'
// "Maximum bitmap"): bitmap views stay inside it.
extern int MaxBitmapWidth;
extern int MaxBitmapHeight;
// The height given to a new working picture: three quarters of the default
// largest height, lowered to the user's largest height when that is smaller.
extern int WorkingBitmapHeightLimit;
inline constexpr int GlyphSourceFont = 0;
inline constexpr int GlyphSourceSheets = 5;
inline constexpr int GlyphSourceForceSheets = 10;  // callers only; never stored
inline constexpr int BoFCount = 10;
extern std::array<int, BoFCount> BoF;
// Entry of BoF that the results grid uses.
inline constexpr int BoFResultsGrid = 2;
// BoF as the settings file keeps it: one digit per entry. Missing or
// non-digit characters read as the font.
void SetBoFFromString(const QString& s);
QString BoFToString();

// Position, size and own scale of a control, in logical units.
struct ControlBox {
    double X = 0, Y = 0;
    double Width = 0, Height = 0;
    double ScaleX = 1, ScaleY = 1;
};

double ControlBottom(const ControlBox& c);
double ControlRight(const ControlBox& c);
double ScaledControlBottom(const ControlBox& c);
double ScaledControlRight(const ControlBox& c);
double ControlBottomUnscaled(const ControlBox& c);
double ControlRightUnscaled(const ControlBox& c);
// The label's height with composition on, else divided by ScreenScale.
double LabelHeightForTheme(double labelHeight);

// Lengths by WorkScale; halves round to the even neighbour.
int ScaleInt(int n);
std::int64_t ScaleFloat(double x);
int UnscaleCeil(double x);
// The scale that shows a control drawn at x times its size at its design size.
double InverseScale(double x);

// Width rules of the glyph columns (read RadicalButtonSize, WorkScale, BoF).
int RadicalCellWidth();
int RightPanelMinimumWidth();
// The same for a glyph size other than the one in use (the settings' defaults).
int RightPanelMinimumWidthFor(int glyphSize);
bool UseLargeGlyphCells();
void SetRadicalTableBaseWidth();

// CurrentTextSize becomes sizeForGlyphs when display context n (from 1) draws
// from the glyph sheets, else sizeForFont.
void SetCurrentTextSize(int n, double sizeForGlyphs, double sizeForFont);

// Text and caret of an edit box, for InsertTextAtCaret.
struct EditBoxState {
    QString Text;
    int Caret = 0;
    int SelectionStart = 0;
    int SelectionLength = 0;
    bool Focused = false;
};
// Inserts s at the caret, or over the selection; an empty or unfocused edit
// takes s as its whole text. Positions out of range are clamped.
void InsertTextAtCaret(EditBoxState& e, const QString& s);
