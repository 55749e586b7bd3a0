#pragma once
// The found-word list: the rows a word search returns, the reading filters
// that drop rows SQL matched too broadly, the reading, meaning and kanji
// ranks and the display order built from them.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace words {

struct WQType {
    int Section = 1;
    int Nomer = 0;
    std::array<int, 4> K{};
    QString Kana, Reading, Meaning, Hyphens, Yo;
    QString UC;  // positions of capital letters in the meaning
    int Utility = 10;
    int Anchor = 0;
    int MN = 0;
    int RdgOrder = 0;
    int MngOrder = 0;
};

// The three reading filters of a reading search. ss is a row's stored
// reading, patterns those of the reading analysis (SQL-literal form).
bool IsWordFragment(const QString& ss, const QStringList& patterns);
bool CorrectDotH(const QString& s, const QString& typed, bool kanaReading);
bool DotsFitSingleWord(const QString& ss, const QStringList& patterns);

// Whether a meaning refers to another word rather than translating it.
bool MeaningIsReference(const QString& meaning);

// Ranks, lower first. typed/trueReading: the reading as typed and as analysed.
int ReadingRank(const QString& reading, const QString& meaning, const QStringList& patterns, const QString& typed,
                const QString& trueReading);
int MeaningRank(const QString& meaning, const QString& query);
int KanjiRank(const WQType& w, int occupiedCells);

// How common a word looks from its own row, lower first: many senses, common
// kanji, a short reading. Grades the words of one Utility group in the band
// that "Common words first" forms.
int WordCommonness(const WQType& w);
// The query only spells the word's first reading (long-vowel marks, hyphens
// and blanks aside): "go" for 碁 [go:] names the word rather than translating it.
bool GlossIsTheReading(const WQType& w, const QString& query);

// Stable bucket order over Section, RdgOrder (when any word has one) and
// MngOrder (likewise): inside equal keys the rows keep the query's order
// (Utility first with "Common words first"). Words with a key outside 1..30
// are left out.
// commonWordsFirst: meaning ranks 1-4 (the query is a whole gloss of one of
// the first two meanings: the whole meaning, its opening gloss, or a gloss
// among its synonyms) form one band, and without a meaning reading ranks 1-2
// (the typed reading is the word's first) do; the band is ordered by Utility, then by
// WordCommonness plus each rank's distance from 1 (a gloss that only spells
// the reading counts two steps more), then by the ranks. With a reading and
// a meaning typed, reading ranks 1-2 count as one key and the meaning's band
// orders the words inside it. The other ranks keep their buckets.
std::vector<int> ArrangeWQ(const std::vector<WQType>& wq, bool commonWordsFirst = false,
                           const QString& meaningQuery = QString());

// What a fill needs of the search that found the rows.
struct FillContext {
    int mode = 2;               // 1 position search, 2 reading/meaning search
    QString readingText;        // the Reading box as typed (empty: no reading)
    QString meaningText;        // the Meaning box
    QStringList patterns;
    QString trueReading;
    bool kanaReading = false;
    bool partsOfReadings = true;
    int occupiedCells = 0;      // kanji order
    bool commonWordsFirst = false;  // the query orders by Utility: the band of ArrangeWQ
    bool master = false;  // the master's rows: no sub-rows, and the query's order stands
};

struct FoundWords {
    std::vector<WQType> WQ;
    std::vector<int> WQOrder;
    int FoundTangoL = 0;
    // Only the first page is in place: its words stand in WQ where the whole
    // list has them, the other places of WQOrder are -1. The whole list of
    // the same search follows.
    bool firstPageOnly = false;
    // The words of pasted text: the caption says "Direct input".
    bool pasted = false;
    // The order left words out (a key outside 1..30): the maintainers'
    // diagnostic mode says so.
    bool notFullyFilled = false;
};

// The shared steps of FillWQ on rows already read: filters, sub-rows and
// the order. mainRow answers the main row of a sub-row (MN 200) that the
// query did not return; it may be empty, and then such a main row is left out.
FoundWords FillWQRows(std::vector<WQType> rows, const FillContext& c,
                      const std::function<bool(int nomer, WQType& out)>& mainRow);
// FillWQRows in its two halves: the filters, sub-rows and ranks, then the
// order.
FoundWords RankWQRows(std::vector<WQType> rows, const FillContext& c,
                      const std::function<bool(int nomer, WQType& out)>& mainRow);
void OrderWQRows(FoundWords& f, const FillContext& c);
// The list whose first `count` places alone are in place (firstPageOnly),
// from ranked rows; the words of those places are copied.
FoundWords FirstPlacesOf(const FoundWords& ranked, const FillContext& c, int count);

}  // namespace words
