#pragma once
// Drawing kanji, element and kana pictures into images, from the display
// font or from the glyph sheets, and the small picture elements of the entry
// and the word list.
//
// An image is an ImageSurface: the size the control has, the bitmap it
// shows, the canvas state (font, fill and stroke colour) and the drawing
// scene (a painter on the bitmap) while one is open. Scenes nest: every
// routine that opens one closes only the one it opened, so callers may draw
// many glyphs inside a scene of their own.

#include "settings/FontsAndColours.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <memory>

class GlyphSheet;

class ImageSurface {
public:
    ImageSurface() = default;
    ImageSurface(double width, double height) : Width(width), Height(height) {}
    ~ImageSurface();
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    double Width = 0;
    double Height = 0;
    QImage Bitmap;
    QFont Font;
    QRgb FillColor = 0xFF000000;
    QRgb StrokeColor = 0xFF000000;

    bool sceneOpen() const { return m_painter != nullptr; }
    // Opens a scene on the bitmap when none is open and the bitmap exists;
    // true only when this call opened it.
    bool beginScene();
    void endScene();
    // The scene's painter; null while no scene is open.
    QPainter* painter() const { return m_painter.get(); }

private:
    std::unique_ptr<QPainter> m_painter;
};

// Opens a scene for the lifetime of the guard unless one is open already.
class SceneGuard {
public:
    explicit SceneGuard(ImageSurface& image) : m_image(image), m_opened(image.beginScene()) {}
    ~SceneGuard()
    {
        if (m_opened)
            m_image.endScene();
    }
    QPainter* painter() const { return m_image.painter(); }
    SceneGuard(const SceneGuard&) = delete;
    SceneGuard& operator=(const SceneGuard&) = delete;

private:
    ImageSurface& m_image;
    bool m_opened;
};

// Font and colour a view sets before it draws text; the 24-px font drawer
// takes its font from here.
extern TFontAndColor CurrentFontAndColor;
// Set by the fonts page while it draws its samples from the sheets.
extern bool DrawThisAsBitmap;
// Diameter of the utility dots before scaling (settings key US).
extern int UtilityMarkSize;

// Image preparation ----------------------------------------------------------

// Gives the image a bitmap of its rounded size, opens a scene when none is
// open, clears it to clearColor and, when endAfter is 1, closes the scene.
void PrepareImageBitmap(ImageSurface& image, QRgb clearColor, int endAfter);
// Closes the image's scene when one is open.
void EndImageScene(ImageSurface& image);

// Glyph drawers -------------------------------------------------------------

// Whether a glyph of this number and glyph source (an entry of BoF, or
// GlyphSourceForceSheets) is drawn from the font rather than the sheets.
bool GlyphComesFromFont(int number, int source);

// The glyph of a glyph number at (x, y): from the image's font (48) or
// CurrentFontAndColor's font (24), centred in a square of the font size, or
// from the sheets. Glyphs once drawn from a font are kept (GlyphCells) and
// copied after that.
void DrawGlyph48(ImageSurface& image, int number, double x, double y, QRgb color, int source);
void DrawGlyph24(ImageSurface& image, int number, double x, double y, QRgb color, int source);
// The same for a kanji number: always the kanji, also for numbers that name
// an element picture as glyph numbers. `font`, when given, stands for
// CurrentFontAndColor's font (callers drawing many kanji make it once).
void DrawKanji48(ImageSurface& image, int kanji, double x, double y, QRgb color, int source);
void DrawKanji24(ImageSurface& image, int kanji, double x, double y, QRgb color, int source,
                 const QFont* font = nullptr);
// Sheet cells: the 48-px cell scaled to size x size, the 24-px cell as it is.
// Numbers the sheets do not hold (kanji above 6355, element pictures past
// them) are rendered once as a sheet cell would be; numbers with nothing
// behind them draw nothing.
// With SheetCells::Unkept a cell the sheet has not rendered yet is drawn
// without being kept (a picture drawn once, whose cells nothing else needs).
enum class SheetCells { Keep, Unkept };
void DrawGlyph48FromAtlas(ImageSurface& image, int number, double x, double y, QRgb color, double size,
                          SheetCells cells = SheetCells::Keep);
void DrawGlyph24FromAtlas(ImageSurface& image, int number, double x, double y, QRgb color,
                          SheetCells cells = SheetCells::Keep);
// A glyph from the font alone (the drawers' font path).
void DrawGlyphFromFont(ImageSurface& image, const QString& text, const QFont& font, double x, double y, QRgb color);

// Kana sheets ---------------------------------------------------------------

// The hiragana or katakana sheet of a cell size (12, 16, 24, 48), or its
// copy in color when color is not opaque black; null for another size.
GlyphSheet* PickKanaSheet(int cellSize, bool katakana, QRgb color);
// Cell size of the kana sheet for a text size: 12 up to 12, 16 up to 20,
// 48 for exactly 48, else 24.
int KanaSheetSizeFor(double textSize);
// Copies the cell of a drawing-form kana code to (x, y); false (nothing
// drawn) for a code outside the sheet's table.
bool DrawKanaFromSheet(ImageSurface& image, QStringView code, double x, double y, int cellSize, bool katakana,
                       QRgb color);
// The stand-in for a code the sheet has no cell for: the square of the
// sheet that starts 12 pixels right and down of its top-left corner.
void DrawKanaSheetFallback(ImageSurface& image, double x, double y, int cellSize, bool katakana, QRgb color);

// Picture elements ----------------------------------------------------------

// Text from (x, y) to the image's right and bottom edge, top-left aligned,
// one line; colour 0 keeps the fill colour.
void FillTextOnCanvas(ImageSurface& image, const QString& text, QRgb color, double x, double y);
// The accent mark above the n-th letter (from 1) of the last word of text
// written at x; nothing when the word has no such letter.
void DrawAccentTriangle(ImageSurface& image, const QString& text, int n, double x, double y);
void DrawAccentTriangle(QPainter& painter, const QFont& font, QRgb color, const QString& text, int n, double x, double y);
// The loudspeaker icon from x at the middle line y; x moves past it and
// width takes its width.
void DrawSpeakerIcon(ImageSurface& image, double& x, double y, int size, double& width);
void DrawSpeakerIcon(QPainter& painter, QRgb color, double& x, double y, int size, double& width);
// The width DrawSpeakerIcon gives for a size, and how far its lines reach
// above and below the middle line.
int SpeakerIconWidth(int size);
int SpeakerIconReach(int size);

// What decides the room left for speaker icons (options page, entry, word
// dictionary, drill).
struct SpeakerIconOptions {
    bool InEntry = true;             // SpeakerInEntry
    bool InWordDictionary = true;    // SpeakerInPhD
    bool DrillCardRendering = false; // a word card is being rendered for the drill
    int EntryIconSize = 0;           // the entry's SpeakerIconSize
    int WordDictionaryIconSize = 0;  // the word dictionary's SpeakerIconSize
};
// Kind 1 the entry, kind 2 the word dictionary.
int SpeakerIconSpace(int kind, const SpeakerIconOptions& options);
// A utility dot of ScaleInt(UtilityMarkSize) at (x, y): kind 1 white, 2 gold,
// else tan, outlined in grey.
void DrawMarkerDot(ImageSurface& image, int kind, double x, double y);
// w with the stress mark U+0301 after the n-th character of its last word,
// n read from s just after position p (1-based: the bracket is the
// character after it) between "(" ")" or "<" ">". w unchanged when there is
// no such number or character.
QString InsertStressMark(const QString& s, const QString& w, int p);
// Half the difference of the heights of "X" in the two fonts, rounded; 1
// more when fontA is exactly 12 and larger than fontB.
int FontBaselineOffset(const QFont& fontA, const QFont& fontB);
// The per-letter width correction of Cyrillic texts is not applied.
int CyrillicWidthCorrection(const QString& s);

// Font-and-colour records ---------------------------------------------------

void ApplyFontColorToImage(ImageSurface& image, const TFontAndColor& fc);
void ApplyFontColorToCanvas(QPainter& canvas, const TFontAndColor& fc);
void CopyFontColor(TFontAndColor& dest, const TFontAndColor& src);
