#pragma once
// The code-book census: runs KanjiVG drawings through the recognition chain
// and tallies, for every radical code the rules emit, the shape of the
// KanjiVG group whose strokes the radical covers exactly (KanjiVG's own
// element names), or the groups and strokes it covers when no group
// matches. A code whose drawn shape is consistent is checked against the
// shape the code book gives it.

#include "editor/KanjiVgElements.h"
#include "pad/DrawingFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

class CodeBook;

namespace codecensus {

// One radical the chain made: its code (withdrawn radicals, joined into a
// larger one, count too) and the drawing's strokes it holds, numbered
// from 1 in drawing order.
struct DrawnRadical {
    int code = 0;
    bool live = false;
    std::vector<int> strokes;
};

// Draws the strokes one by one as the pad sees them drawn and reads every
// radical slot the run filled. A stroke discarded as too small holds no
// element, so element numbers are mapped back to the drawing's strokes;
// a stroke merged into another counts with it.
std::vector<DrawnRadical> RunAndReadRadicals(const pad::Drawing& drawing);

// What a set of strokes is in a kanji's KanjiVG drawing.
struct DrawnShape {
    QString shape;   // the group's element; for no exact group, the groups and
                     // stroke types covering it joined by "+", in braces
    bool exact = false;   // one group (or one split element's pieces) holds exactly these strokes
    bool whole = false;   // the strokes are the whole kanji
    QString types;        // the strokes' KanjiVG types in drawing order ("㇔㇐")
};

// Exact group first (the outermost of nested groups with the same strokes,
// an element split by others taken with all its pieces); else the largest
// named groups inside the set and the stroke types left, in stroke order.
DrawnShape ShapeOfStrokes(const editor::KvgGroup& kanji, const std::vector<int>& strokes);

// Per code, the drawn shapes and the kanji they were drawn in.
struct CodeTally {
    std::map<QString, std::set<QString>> kanjiByShape;  // shape -> kanji
    std::map<QString, int> instances;                     // shape -> radicals
    std::map<QString, int> strokes;                       // shape -> its strokes as drawn
    std::map<QString, std::map<QString, int>> types;      // shape -> its stroke types -> radicals
    std::map<QString, int> loose;   // stroke types -> radicals no group matched
    int total = 0;        // radicals of the code
    int wholeCount = 0;   // ... that were the whole kanji
};

class Census {
public:
    // Adds one kanji's radicals.
    void add(const QString& kanji, const editor::KvgGroup& drawing, const std::vector<DrawnRadical>& radicals);
    const std::map<int, CodeTally>& codes() const { return m_codes; }
    int kanjiCount() const { return m_kanji; }
    // Drawings whose stroke count differs from their KanjiVG group's (left out).
    int mismatchedDrawings = 0;

private:
    std::map<int, CodeTally> m_codes;
    int m_kanji = 0;
};

// The dominant drawn shape of a code: the named shape (an exact group) drawn
// in the most kanji, its share of the code's radicals and its kanji.
struct Verdict {
    QString bookShape;
    QString drawn;         // empty when no exact group was ever matched
    int drawnStrokes = 0;  // its strokes as drawn
    int drawnKanji = 0;    // kanji the dominant shape was drawn in
    int drawnCount = 0;    // radicals of the code with that shape, and those no group
                           // matches drawn with the same stroke types (亠 in 言)
    double share = 0;      // drawnCount / the code's radicals
    bool whole = false;    // most of the code's radicals were whole kanji
    bool clear = false;    // at least minKanji kanji and share >= minShare
    bool disagrees = false;  // clear, and the book names another shape
};

// Shapes compare after compatibility normalisation (a Kangxi radical or a
// compatibility ideograph is its unified character).
bool SameShape(const QString& a, const QString& b);

Verdict Judge(int code, const CodeTally& tally, const CodeBook& book, int minKanji = 2, double minShare = 0.6);

}  // namespace codecensus

namespace codecensus {

// The most neighbouring groups one cut may span.
constexpr size_t MaxCutRun = 4;

// A cut the rules build of one KanjiVG group, or of neighbouring sibling
// groups (up to MaxCutRun) whose strokes their codes cover together but
// not split into runs covered apart: the codes
// whose strokes lie inside and fill them, in order of their first stroke,
// each as the pad's search reads it.
struct DrawnCut {
    QStringList elements;     // one shape, or a run of neighbours in drawing order
    std::vector<int> codes;
    // Each code's strokes, numbered from 1 within the element's (the run's)
    // strokes in drawing order; not part of what makes two cuts the same.
    std::vector<std::vector<int>> strokes;
    bool operator<(const DrawnCut& o) const
    {
        return elements != o.elements ? elements < o.elements : codes < o.codes;
    }
};

// The cuts of one drawing: the codes filling a named group, and a run of
// named neighbours built by codes that cross between them. Only the radicals left
// standing count. A group built as one code is no cut (IsOneCodeReading).
std::vector<DrawnCut> CutsOfDrawing(const editor::KvgGroup& kanji, const std::vector<DrawnRadical>& radicals);

// The cuts over many drawings, with the kanji each was seen in.
// One group built as one code: a reading of its shape, which the code book
// answers for (its own code, or a code the book says is also drawn so), no cut.
bool IsOneCodeReading(const DrawnCut& cut);

class CutCensus {
public:
    // copy tells apart drawings of one kanji made with other seeds of the
    // hand-like wobble (tools/kanjivg2wks --seed), as evidence that a cut
    // holds for more than one hand.
    void add(const QString& kanji, const editor::KvgGroup& drawing, const std::vector<DrawnRadical>& radicals,
             int copy = 0);
    // Cut -> the kanji it was seen in, and how many times in all.
    const std::map<DrawnCut, std::set<QString>>& kanji() const { return m_kanji; }
    const std::map<DrawnCut, int>& counts() const { return m_counts; }
    // Cut -> the copies it was seen in.
    const std::map<DrawnCut, std::set<int>>& copies() const { return m_copies; }
    // The strokes each code of the cut holds, as most drawings of it show.
    std::vector<std::vector<int>> usualStrokes(const DrawnCut& cut) const;
    // How many drawings hold each element (run) at all, to set a cut's
    // count beside.
    const std::map<QStringList, int>& seen() const { return m_seen; }

private:
    std::map<DrawnCut, std::set<QString>> m_kanji;
    std::map<DrawnCut, int> m_counts;
    std::map<DrawnCut, std::set<int>> m_copies;
    std::map<DrawnCut, std::map<std::vector<std::vector<int>>, int>> m_strokes;
    std::map<QStringList, int> m_seen;
};

// A cut a Structure row can hold: no one-code reading, no kana code.
bool IsStorableCut(const DrawnCut& cut);

// The cuts the file lists, in the census's order: first those the clean
// drawings build in minKanji kanji or more (drawn), then those only
// hand-like copies build (wobbled: no drawn row has them), seen there in
// minKanji kanji or more and in minCopies of the copies or more, so that
// neither one kanji nor one hand's wobble is evidence, and in minShare of
// the copies' drawings holding the element (run) or more: a cut a rare
// wobble builds of a common part would be a further row of every kanji
// holding it.
struct ListedCuts {
    std::vector<DrawnCut> drawn;
    std::vector<DrawnCut> wobbled;
};
constexpr double MinWobbledCutShare = 0.02;
ListedCuts ListCuts(const CutCensus& clean, const CutCensus& wobbled, int minKanji, int minCopies,
                    double minShare = MinWobbledCutShare);

}  // namespace codecensus
