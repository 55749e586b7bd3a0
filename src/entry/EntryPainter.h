#pragma once
// Draws composed entry lines into images (QPainter on QImage, no widgets).
//
// EntryPainter.cpp        the run styles' fonts and colours, kanji numbers
// EntryLayoutLines.cpp    LayoutEntryLines: measures, the loop over the lines,
//                         a line's start and end; line breaks, folded copies
// EntryLayoutRuns.cpp     a line's runs placed on rows
// EntryLayoutRows.cpp     the rows placed down, the items drawn, the records
// EntryLayoutParts.h      the layout's state its steps share
// EntryPaintRuns.cpp      measuring and drawing a run's pieces
// EntryPaintParts.h       their declarations, shared with the row drawing
// EntryPictureRows.cpp    EntryPicture: its rows drawn as shown
// EntryGlyphPictures.cpp  the big kanji glyph and the link pictures

#include "entry/EntryComposer.h"
#include "entry/EntryGeometry.h"
#include "entry/EntryInteraction.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>
#include <memory>

struct EntryFontAndColor {
    QFont Font;
    QRgb Color = 0xFF000000;
};

// The display font and colour of one run style. The one place that maps
// styles to the display settings, so a later fonts page changes them here.
EntryFontAndColor EntryStyleFont(RunStyle style);
// Fonts of the header controls (nick, On readings, strokes, grade...).
EntryFontAndColor EntryHeaderFont(int displayFontIndex);
// The font of the meanings' heading: a usage note "5" or "@" in the colour
// of the "In names:" heading.
EntryFontAndColor MeaningsHeadingFont(const DecodedKanji& d);
// A colour of the display settings (the designed one until they are read).
QRgb EntryDisplayColor(int displayColorIndex);
// How many points a display font was made larger than its default (negative
// when smaller); spacing that holds its text grows with it.
int EntryFontGrowth(int displayFontIndex);

// What the painter leaves besides the picture: the bottom of every line (the
// places where a column may be cut) and what the mouse may point at.
struct PaintedLines {
    QList<int> LineBottoms;  // one per EntryLine, picture pixels
    QList<int> FirstRowBottoms;  // per EntryLine: the bottom of its first row
    // Per EntryLine: for a kun header, the x where its translation starts on
    // its first row (the picture's width when none starts there); -1 elsewhere.
    QList<int> ReadingEnds;
    // Kun edges inside a line (a comment set off by "++"): the line and the
    // bottom of the row before the comment's break, in order.
    QList<QPair<int, int>> InnerKunEdges;
    // Per kun (header line) in order, per sub-meaning number s: where a box
    // that shows the kun up to sub-meaning s - 1 ends (the bottom of the row
    // before the one sub-meaning s starts on, or of that row when it is
    // shared); 0 when the kun has no sub-meaning s.
    QList<QList<int>> SubMeaningBorders;
    // Per kun as above, per sub-meaning number s: the top of the row that
    // sub-meaning s starts on; -1 when the kun has no sub-meaning s.
    QList<QList<int>> SubMeaningTops;
    PanelRecords Records;
    int SpeakerIconSize = 16;  // width of the speaker icons drawn
    // How far right each thing drawn reaches: the boxes that show the
    // picture record their right edges from these.
    QList<RightReach> Reaches;
    // Folded text cut here to fit its line: the run cut, what of it stays,
    // and where the text left out ends (at an arrow of its own, before the
    // number of the next part, or at the line's end).
    struct FoldedCut {
        int Line = 0;
        QString RunText;
        QString Kept;
        bool UntilArrow = false;
        int NextPart = 0;
    };
    QList<FoldedCut> FoldedCuts;
};

// The copy of the lines cut while they were laid out follows the picture:
// the text left out gives way to " ⇨". Lines that know their copy line are
// first given back their composed copy, so a new layout starts afresh.
void FollowFoldedCuts(const QList<EntryLine>& lines, const PaintedLines& painted, QStringList& plainText);

// Where folded compound text that overflows at character `overflow` is
// cut: the length kept, at the latest ";" outside brackets, else "," outside
// brackets, else before a bracket, else at a blank (an earlier kind is kept
// when the later lies more than 20 characters back in a text of 76 or more);
// 0 when the text offers none before `overflow`; all of it when nothing
// overflows.
qsizetype FoldedBreak(const QString& text, qsizetype overflow);
// The same for a line that goes on below (unfolded): no break before a bracket.
qsizetype LineBreak(const QString& text, qsizetype overflow, bool folded);

// The short lines either side of the "In compounds:" and "In names:" headings.
constexpr int HeadingRuleWidth = 22;

class EntryPicture;
namespace entrylayout {
struct EntryLayout;
}

// Lays the lines out at the given width (height as needed, at least one
// pixel) into a picture drawn as it is shown; out, ownKanji and folded as
// for PaintEntryLines. Short numbered senses of a compound share a row only
// in the one-column entry (unfoldingLevel 2) that keeps room for a scroll
// bar (probableBarWidth above 3).
std::shared_ptr<EntryPicture> LayoutEntryLines(const QList<EntryLine>& lines, int width, QRgb background,
                                               PaintedLines* out = nullptr, int ownKanji = 0,
                                               bool folded = false, int unfoldingLevel = 2,
                                               int probableBarWidth = 16);

// A section's picture, laid out at once and drawn row by row as far as it is
// shown: the rows of a long entry below its box are drawn only when they are
// scrolled to, so the start does not fill memory it does not show. The rows
// drawn are those the whole picture drawn at once has.
class EntryPicture {
public:
    // A picture drawn already (the whole image is drawn).
    static std::shared_ptr<EntryPicture> fromImage(const QImage& image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // The image with at least its rows 0 .. rows - 1 drawn; the rows below
    // may not be drawn yet.
    const QImage& imageThrough(int rows);
    // The whole picture, every row drawn.
    const QImage& image() { return imageThrough(height()); }
    // How many rows from the top are drawn.
    int drawnRows() const { return m_drawn; }
    // The texts placed, with their left edge and top (tests and hints).
    struct PlacedText {
        QString text;
        int x = 0;
        int top = 0;
        int baseline = 0;
        QFont font;  // as drawn
    };
    QList<PlacedText> placedTexts() const;

private:
    friend struct entrylayout::EntryLayout;
    struct Item {
        QString text;
        int style = 0;
        int x = 0;
        int baseline = 0;      // text: where its base line is
        int top = 0;           // the top of its row's part it takes
        int bottom = 0;
        int speakerSide = 0;   // > 0: a speaker icon of that size (c) at (x, top)
        QChar arrow;           // a link arrow of that type at x, its line at baseline
        QRgb arrowColor = 0;
        bool bar = false;      // a vertical line from top to bottom at x
        int rule = 0;          // > 0: a horizontal line that long from x at top
        QRgb ruleColor = 0;
        int sign = 0;          // 1 a triangle, 2 a rhomb: its outline from (x, top), 11 wide
        bool smallNumber = false;  // a sub-meaning or sense number: in the smaller font for small text
        QRgb color = 0;            // ink other than its style's; 0: the style's
        int readingsWidth = 0;     // > 0: readings drawn by the readings' drawing from (x, top), this wide
    };
    void drawRows(int from, int to);

    QImage m_image;  // rows m_drawn .. height - 1 not written yet
    QRgb m_background = 0;
    int m_drawn = 0;
    std::array<EntryFontAndColor, RunStyleCount> m_fonts;
    int m_smallGlyphSource = 0;  // where the small kanji come from: the font or the 16-pixel sheet
    int m_refGlyphSize = 16;     // the glyph size of a reference's kanji
    int m_compoundGlyphSize = 16;  // the glyph size of a compound's written form (its brackets)
    int m_kunGlyphSize = 16;       // the glyph size of a kun's written form (its brackets)
    QList<Item> m_items;
};

// Draws the lines into a new image of the given width (height as needed,
// at least one pixel). Fonts are looked up once per call. With out, the
// kanji glyphs other than ownKanji are recorded as clickable, kana of a
// line as an area whose hint is the line's transcription, and the signs
// (rhomb, triangle, circled one, utility dot) as special marks.
// folded: the entry's short form (compound readings then stay beside
// short words).
QImage PaintEntryLines(const QList<EntryLine>& lines, int width, QRgb background, PaintedLines* out = nullptr,
                       int ownKanji = 0, bool folded = false);

// The kanji number of a character, from the kanji arrays; 0 when none.
int KanjiNumberOfCharacter(char32_t codePoint);

// The big glyph of a kanji, side x side pixels.
QImage PaintKanjiGlyph(const QString& glyph, int side, QRgb color, QRgb background);

// Line height of a display font from its size alone, as every view
// measures it: size + 2 below 16, size + 1 below 22, else the size.
double MeasuredFontHeight(int displayFontIndex);

// The picture of a link to another kanji beside the big kanji: which font
// and glyph source draw it and how large it is.
enum class LinkGlyph {
    VariantForm,   // the kanji's variant forms
    LargeFormOf,   // the one kanji this is a form of, drawn large
    FormOf,        // the kanji this is a form of, several or of other kinds
    WideReference, // cross-references in a wide frame
    Reference,     // cross-references in a narrow frame
};
struct LinkPicture {
    int Font = 0;            // display font of the glyph
    int GlyphHeight = 0;     // that font's line height, rounded
    int Side = 0;            // the picture is a square of this side
    int Source = 0;          // glyph source, an entry of BoF
    bool FromSheets = false; // the glyph comes from the bitmap sheets
};
LinkPicture LinkPictureOf(LinkGlyph glyph);
// The linked kanji drawn into a cleared picture of its side.
QImage PaintLinkPicture(LinkGlyph glyph, int kanji, QRgb color, QRgb background);

// The same picture drawn on a worker thread, asked for before the entry
// needs it (the start's kanji, while the window is laid out). The font and
// texts are taken on the calling thread; take() hands back the picture when
// glyph, size, colours and font are still those asked for, else a null
// image (and the caller draws it as usual).
class EarlyKanjiGlyph {
public:
    EarlyKanjiGlyph() = default;
    EarlyKanjiGlyph(const EarlyKanjiGlyph&) = delete;
    EarlyKanjiGlyph& operator=(const EarlyKanjiGlyph&) = delete;
    ~EarlyKanjiGlyph();
    void start(const QString& glyph, int side, QRgb color, QRgb background);
    QImage take(const QString& glyph, int side, QRgb color, QRgb background);
    bool pending() const;

private:
    struct Work;
    Work* m_work = nullptr;
};
