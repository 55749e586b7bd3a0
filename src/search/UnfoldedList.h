#pragma once
// The unfolded list without widgets: one row per kanji (glyph, utility
// marks, basic meaning, On and Kun readings), the headings of each kind of
// list, the subheading that names the columns shown, the paging of long
// lists, and the plain-text lines the list shows for selecting and copying.

#include "search/ResultCaptions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TKanjiArrayElement;

namespace search {

// Where the parts of a row stand, from the list's glyph source (the sheets'
// 24-pixel cells, or the kanji font at halfway between its list and entry
// sizes) and the fonts the rows are written in.
struct UnfoldedFontSizes {
    double kanji24 = 28, kanji48 = 60;        // the results' and the entry's kanji fonts
    double default28 = 28, default60 = 60;    // their default records
    double nick = 14, defaultNick = 14;       // the meaning's font and its default
    double workScale = 1;
};
struct UnfoldedRowGeometry {
    double glyphSize = 24;  // the font glyph's size (halfway between the two kanji fonts)
    int glyphTop = 8;       // the glyph's offset from the row's top, before scaling
    int textLeft = 34;      // where the marks and the meaning begin
    int oneStep = 38;       // the row step
    int littleMore = 0;     // extra scroll step
    int linkSize = 24;      // side of the glyph's clickable square
    int wrapStep = 20;      // step of a wrapped line
};
UnfoldedRowGeometry UnfoldedGeometry(bool sheets, const UnfoldedFontSizes& f);

// Utility code as marks: "+++" .. "xxx", "F" for forms, "R" for separate
// radicals (Cyrillic letters in the Russian interface), else the number.
QString DecodedGrade(int grade, bool russianInterface);

// Kinds of list (the source they came from).
enum UnfoldedMode : int {
    UnfoldedImported = 0,      // from the results panel
    UnfoldedSearch = 1,        // search results
    UnfoldedGroup = 2,         // a flashcard group
    UnfoldedUtility = 3,       // utility groups of the scope page
    UnfoldedFreshData = 4,
    UnfoldedRandomGroup = 5,
    UnfoldedHistory = 6,       // the session history
    UnfoldedClipboard = 7,
};

struct UnfoldedHeadingInput {
    int mode = UnfoldedImported;
    int n = 0;
    ResultCaptions results;  // mode 1: the results panel's heading
    int grade = 0;           // mode 3: the one group, else 0
    int groups = 0;          // mode 3: groups listed
    QString groupName;       // modes 2 and 5
    // The quotation marks around the group's name, in every language.
    QString quoteOpen = QStringLiteral("“"), quoteClose = QStringLiteral("”");
    int groupWords = 0;      // modes 2 and 5: words of the group, listed in the word dictionary
    bool russianInterface = false;
};
ResultCaptions UnfoldedHeading(const UnfoldedHeadingInput& in);

// The quotation marks the plain-text view writes with: “” unless the
// edition is the Russian one on a system that is not Japanese, «» then.
struct QuoteMarks {
    QString open, close;
};
QuoteMarks PlainTextQuoteMarks(bool russianEdition, const QString& localeLanguageName);

// The count under the heading of a flashcard group's list: "12 kanji", or
// that the group holds none.
QString UnfoldedGroupCountLabel(int n, int language);
// The two lines after the rows of a group that also holds words; empty for
// no words.
QStringList UnfoldedGroupWordsNote(int words, int language);

// Which columns the list shows (settings key UF, four "1"/"0").
struct UnfoldedOptions {
    bool utility = true, meaning = true, on = true, kun = true;
    static UnfoldedOptions fromString(const QString& s);
    QString toString() const;
};
QString UnfoldedSubheading(int language, const UnfoldedOptions& o);

// Paging: a list of up to 219 rows (329 in plain text) shows whole, a
// longer one in pages of 200 (300).
struct UnfoldedPage {
    int start = 0;
    int count = 0;
    bool more = false;   // rows remain after this page
    QString label;       // "Characters from 1 to 200  (out of 220)", empty for a whole list
};
UnfoldedPage UnfoldedPaging(int total, int start, bool plainText, int language);

struct UnfoldedRow {
    int kanji = 0;
    QString character;   // the kanji itself
    int utility = 0;
    bool unedited = false;  // utility 60 or more: no meaning or readings yet
    QString marks;
    QString meaning;     // as stored; English standing in for Russian is marked
    QString onStored;    // the On field as stored
    QStringList on;      // as stored, ":" for long vowels
    QStringList kun;
    bool kokuji = false; // made in Japan: no On reading
};
// `cyrillicIMarks` (the Russian edition writing Cyrillic): the i-marks after a
// Kun reading ("Q" or "L" and a digit d) write its d-th i as и or й; otherwise
// the marks are only left out.
UnfoldedRow MakeUnfoldedRow(int kanji, const QString& character, const TKanjiArrayElement& e, bool russianInterface,
                            bool cyrillicIMarks = false);

// With hiragana or katakana chosen, the plain text writes readings in kana:
// the On field as the entry writes it and each Kun reading.
struct UnfoldedKanaText {
    std::function<QString(const QString& onStored)> on;
    std::function<QString(const QString& kun)> kun;
};

// The row as one line of plain text; `transcribe` turns a stored reading
// into the reading the user reads (identity when null); `kana` is given in
// kana script.
QString UnfoldedPlainTextLine(const UnfoldedRow& row, const UnfoldedOptions& o, int language,
                              QString (*transcribe)(const QString&) = nullptr, const UnfoldedKanaText* kana = nullptr);

}  // namespace search
