#pragma once
// One page of found words laid out into result images for one, two or three
// columns: at most 500 entries a page, 100 an image, images no taller than
// the height limit (PageGeometry); in two- and three-column views the first columns hold
// what they show without scrolling and an entry that would overflow one goes
// to the top of the next. The page is laid out in slices (step), so the
// interface stays responsive and a new search simply stops the old page:
// nothing is laid out or drawn twice.
//
// Hit-testing maps a point of an image to the entry, glyph, reference,
// transcription hint, speaker icon or utility dot under it; the written word
// at a point and the plain-text copy of the page come from the same records.

#include "platform/db/Database.h"
#include "words/FoundWords.h"
#include "words/WordEntryLayout.h"

#include <QPointF>

#include <algorithm>

#include <functional>
#include <vector>

namespace words {

// The samples (section 8 rows) anchored to word `nomer`, by sense number:
// the renderer takes them in this order, sense after sense. russian: the
// meaning column is Russian.
QList<WQType> ReadSamples(db::Connection& c, int nomer, bool russian);

struct PageGeometry {
    int columns = 1;                     // 1..3
    double columnWidth[3] = {600, 400, 400};
    double visibleHeight[3] = {600, 600, 600};
    // A new image starts when the current one passes this less 500 (three
    // quarters of the largest bitmap height, or the user's lower maximum).
    double imageHeightLimit = 3000;
};

// The widest image in logical pixels that the largest bitmap (device
// pixels, settings key BW) allows at a scale.
inline int ImageWidthLimit(int maxBitmapWidth, double scale) {
    return std::max(1, int(maxBitmapWidth / (scale > 0 ? scale : 1.0)));
}

// The page and entry keys of a result column. `tops` are the tops of its
// entries less 5, ascending (where each entry starts 5 pixels below the
// column's top edge); `v` the scroll position, `height` the visible height,
// `maximum` the largest scroll position. Returns the new position: Down and
// Up go to the next or previous entry (Up first to the top of the entry in
// view), PageDown and PageUp by the visible height and then to the start
// of an entry; the view never leaves the column.
enum class ColumnKey { Down, Up, PageDown, PageUp };
int ColumnKeyScroll(const std::vector<double>& tops, int v, int height, int maximum, ColumnKey key);

struct ResultImage {
    int column = 1;
    double width = 0;
    double height = 0;
    bool banner = false;           // starts with the banner of the second section
    bool secondSection = false;    // drawn on the second section's background (also the rows after it)
    std::vector<EntryLayout> entries;
    std::vector<double> tops;      // top of each entry (VertPos)
};

struct HitResult {
    int entry = -1;          // CurrentV
    int kanji = 0;           // ThisKanjiCode
    int reference = 0;       // ThisCompoundCode
    int hint = -1;           // ThisTrHint
    int speakerEntry = -1;   // ThisCodeForSpeaker
    int utility = -1;        // ThisUtilityMark
    bool onGlyph = false;    // KanjiOrKanaHere
    QPointF referenceAt;     // left-top of the hit reference in image pixels
};

// The word as written on the line of glyph areas at (x, y), y measured
// from the entry's top: the headword (all its lines when it wraps) or a
// sample row's writing. Empty when x is negative or no line starts at or
// above y. *firstInEntry: the line is the entry's first writing.
QString WrittenWordAt(const QList<CharArea>& areas, double x, double y, bool noBrackets,
                      bool* firstInEntry = nullptr);

class WordPage {
public:
    static constexpr int PageSize = 500;
    static constexpr int MaxEntriesPerImage = 100;
    static constexpr double TopMargin = 5;
    static constexpr double BannerHeight = 50;

    // Starts a page at index `first` of the display order.
    void begin(const FoundWords* found, int first, const PageGeometry& g, const LayoutOptions& o, const WordFonts* f,
               TargetLookup lookup);
    // The page goes on over another list that has its words at the same
    // places (the whole list after its first page).
    void setList(const FoundWords* found) { m_found = found; }
    // Lays out up to `count` more entries; false once the page is complete or stopped.
    bool step(int count);
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }
    bool finished() const { return m_finished; }
    unsigned generation() const { return m_generation; }

    int drawn() const { return m_drawn; }            // entries of this page (TangoCounter)
    int firstIndex() const { return m_first; }
    int nextIndex() const { return m_next; }          // WQN
    int total() const;                                // words in the display order
    bool hasMore() const { return m_finished && !m_stopped && m_drawn == PageSize && m_next < total(); }

    const std::vector<ResultImage>& images() const { return m_images; }
    const WQType* word(int image, int entry) const;

    HitResult hitTest(int image, QPointF p) const;
    // The written word of a line of entry `entry` at (x, y) of the image
    // (WrittenWordAt on that entry's glyph areas).
    QString textByPosition(int image, int entry, double x, double y, bool noBrackets, bool* firstInEntry = nullptr) const;
    // The plain-text copy: one line per entry.
    QString plainText() const;

    // The samples of a section 2 word by its Nomer (none when unset).
    std::function<QList<WQType>(int nomer)> samplesOf;

    // Called for every word laid out (the history takes the first five).
    std::function<void(const WQType&, const EntryLayout&)> onEntry;

private:
    void newImage(bool banner);
    void enterSection(int section);
    int orderAt(int position) const;  // -1 for a position outside the arrays

    const FoundWords* m_found = nullptr;
    const WordFonts* m_fonts = nullptr;
    PageGeometry m_geometry;
    LayoutOptions m_options;
    TargetLookup m_lookup;
    std::vector<ResultImage> m_images;
    std::vector<std::vector<int>> m_wordIndex;
    double m_y = TopMargin;
    int m_first = 0, m_next = 0, m_drawn = 0;
    int m_section = 1;
    bool m_secondBackground = false;  // the images now begun take the second section's colour
    bool m_stopped = false, m_finished = true;
    unsigned m_generation = 0;
};

}  // namespace words
