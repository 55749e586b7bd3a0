/*
 * Keeps the display values shared by glyph views and works out edges, scaled lengths, glyph-area
 * widths and text insertion from them. The width rules read RadicalButtonSize, WorkScale and BoF
 * at the call, but RadicalTableBaseWidth is a stored result: SetRadicalTableBaseWidth has to run
 * again after one of those inputs changes. Controls and edit boxes come in as plain structs, so
 * nothing here touches a widget.
 */
#include "toolkit/ControlGeometry.h"

#include "settings/DisplayEnvironment.h"

#include <algorithm>
#include <cmath>

int RadicalTableBaseWidth = 0;
double CurrentTextSize = 0;
int RadicalButtonSize = 16;
int MaxBitmapWidth = 4000;
int MaxBitmapHeight = 4000;
int WorkingBitmapHeightLimit = 3000;
std::array<int, BoFCount> BoF{};

void SetBoFFromString(const QString& s)
{
    for (int i = 0; i < BoFCount; ++i) {
        const QChar c = i < s.size() ? s[i] : QChar(u'0');
        // Bad characters and places past the end both become the font source, so "5x" gives 5,
        // then 0 for the other nine entries.
        BoF[size_t(i)] = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : GlyphSourceFont;
    }
}

QString BoFToString()
{
    QString s;
    // One character per entry keeps the positions readable by SetBoFFromString. Unclamped,
    // GlyphSourceForceSheets (10) would come out as ':'.
    for (int v : BoF)
        s += QChar(u'0' + std::clamp(v, 0, 9));
    return s;
}

double ControlBottom(const ControlBox& c) { return c.Y + c.Height; }
double ControlRight(const ControlBox& c) { return c.X + c.Width; }
double ScaledControlBottom(const ControlBox& c) { return c.Y + c.Height * c.ScaleY; }
double ScaledControlRight(const ControlBox& c) { return c.X + c.Width * c.ScaleX; }
double ControlBottomUnscaled(const ControlBox& c) { return c.Y + c.Height / WorkScale; }
double ControlRightUnscaled(const ControlBox& c) { return c.X + c.Width / WorkScale; }

double LabelHeightForTheme(double labelHeight)
{
    return IsThisAero() ? labelHeight : labelHeight / ScreenScale;
}

int ScaleInt(int n) { return RoundHalfEven(n * WorkScale); }

std::int64_t ScaleFloat(double x) { return static_cast<std::int64_t>(std::nearbyint(x * WorkScale)); }

int UnscaleCeil(double x)
{
    // Single precision, as lengths and scales are kept.
    return static_cast<int>(std::ceil(static_cast<float>(x) / static_cast<float>(WorkScale)));
}

double InverseScale(double x) { return x != 0 ? 1.0 / x : 1.0; }

int RadicalCellWidth()
{
    if (RadicalButtonSize != 48)
        return 36;
    if (WorkScale > 2 && BoF[BoFResultsGrid] == GlyphSourceFont)
        return 36;
    return 66;
}

int RightPanelMinimumWidthFor(int glyphSize)
{
    int w = 0;
    switch (glyphSize) {
    case 16: w = RoundHalfEven(298 / WorkScale) + 115; break;
    case 24: w = RoundHalfEven(443 / WorkScale) + 115; break;
    case 48: w = RoundHalfEven(878 / WorkScale) + 115; break;
    default: return 0;
    }
    // At scale 1.25, size 16 gives 238 + 115 = 353, raised to 400, while size 24 gives 354 + 115 =
    // 469 and stays.
    if (WorkScale > 1 && (glyphSize == 16 || glyphSize == 24))
        w = std::max(w, 400);
    return w;
}

int RightPanelMinimumWidth() { return RightPanelMinimumWidthFor(RadicalButtonSize); }

bool UseLargeGlyphCells() { return RadicalButtonSize == 48 && WorkScale < 2; }

// Nine cells and 6 more: 36 * 9 + 6 = 330, or 66 * 9 + 6 = 600 with the wide cells.
void SetRadicalTableBaseWidth() { RadicalTableBaseWidth = RadicalCellWidth() * 9 + 6; }

void SetCurrentTextSize(int n, double sizeForGlyphs, double sizeForFont)
{
    const bool sheets = n >= 1 && n <= BoFCount && BoF[size_t(n - 1)] == GlyphSourceSheets;
    CurrentTextSize = sheets ? sizeForGlyphs : sizeForFont;
}

void InsertTextAtCaret(EditBoxState& e, const QString& s)
{
    if (e.Text.isEmpty() || !e.Focused) {
        e.Text = s;
        e.Caret = int(s.size());
        e.SelectionStart = e.Caret;
        e.SelectionLength = 0;
        return;
    }
    const int len = int(e.Text.size());
    int start, end;
    if (e.SelectionLength == 0) {
        start = end = std::clamp(e.Caret, 0, len);
    } else {
        // A selection made leftwards has a negative length.
        const int a = std::clamp(e.SelectionStart, 0, len);
        const int b = std::clamp(e.SelectionStart + e.SelectionLength, 0, len);
        start = std::min(a, b);
        end = std::max(a, b);
    }
    // With "abcdef", start 5 and length -3, the ends are 2 and 5, so "cde" is replaced and the
    // caret lands after s.
    e.Text = e.Text.left(start) + s + e.Text.mid(end);
    e.Caret = start + int(s.size());
    e.SelectionStart = e.Caret;
    e.SelectionLength = 0;
}
