#pragma once
// The pad's search of the dictionary by the drawn radicals: the kanji whose
// decomposition holds exactly the drawn radicals (table Unfolded when every
// drawn radical has a button in the radical table, else table Structure),
// and, per candidate, its stored radicals and layout code.
//
// The search runs after every stroke, so it does not go through SQL each
// time: the rows of Structure and Unfolded and the layout codes of Kanji are
// copied once into memory (about 2 MB) and the conditions the SQL query
// would state are tested on them. The copy is taken again whenever the
// database changed since (a builder rewrote the tables, another program
// wrote to the file, another file was opened).

#include "recogniser/RadicalCodeTables.h"

#include <functional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace recogniser {

// One drawn radical's condition: one of these codes stands among the first
// `columns` radical columns of the row, in a column no other condition takes.
struct PadSearchCondition {
    int code = 0;                 // the drawn radical's dictionary code
    bool hasAlternatives = false;
    RadicalAlternatives accepted{};   // the alternatives, or just the code when it has none
};

// What one full search asks for, read off RecognizedRadicals.
struct PadSearchRequest {
    int table = 2;                          // 1 Structure, 2 Unfolded
    std::vector<PadSearchCondition> conditions;   // one per live radical, in slot order
    std::vector<std::pair<int, int>> doubles;     // code, how often it was drawn (> 1)
    bool tooManyRadicals = false;           // more than 12, or more than 9 in Structure
    bool repeatInStructure = false;         // no Structure row holds a radical twice
    bool findsNothing() const { return tooManyRadicals || repeatInStructure || conditions.empty(); }
};

// The request for the radicals in RecognizedRadicals 1..100 (consumed ones
// are left out).
PadSearchRequest BuildPadSearchRequest(int table);
// The same request as the SQL text the data module would run (shown by the
// evaluation tool's trace; the search itself does not run it). The text does
// not say that each condition takes a column of its own; the search does.
std::string PadSearchSql(const PadSearchRequest& request);

// The code the dictionary stores for this code's shape when the code book
// gives that shape another code, 0 when none: the drawn radical is that
// stored radical, so searches and the layout check accept both.
int StoredShapeCode(int code);
// The code the dictionary stores for the shape the rules build this code
// from, where the code book keeps another shape for it (its "drawn as"
// evidence), 0 when none: the drawn radical is that stored radical too.
int DrawnShapeCode(int code);
// The same for the second shape the rules build it from (its "also drawn
// as"); 0 when none.
int AlsoDrawnShapeCode(int code);
// Whether a drawn code plays a stored one: the same code, or the stored
// code of its shape or of the shape it is drawn as.
bool PlaysStoredCode(int drawn, int stored);
// Adds the stored-shape and drawn-shape codes of each accepted code where
// there is room.
void AddStoredShapeCodes(PadSearchCondition& condition);
// Whether the kanji holding this drawn code are found only among the
// Structure rows, which keep parts whole: the code has no cell in the radical
// table, or the shape it is drawn as has none (古 98 drawn as 平 1309, 䍑 557
// as 彦 559). The unfolded rows break such parts into theirs. Both searches
// ask it: the candidates' and the Search button's.
bool FoundOnlyInStructure(int code);

// The kanji found, in kanji order, without repeats.
std::vector<int> RunPadSearch(db::Connection& conn, const PadSearchRequest& request);

// QuilloFullSearch: PadSearchKanji 1..k := the kanji found when 1 to 50 are
// found; more or none leave it untouched. Uses the edition database of the
// data module; without an open database it finds nothing.
void QuilloFullSearch(int table);
// CandidateDBRads 1..9 := R1..R9 of the kanji's Structure row n (zeros when
// it has none): row 0 is its first main row (Altern 0), the next ones its
// other main rows and then its further rows (Altern 1), each in stored order.
void FilterAndGetDBRads(int kanji, int n = 0);
// CandidateLayout := the layout code of that row in capitals (empty when
// none): for row 0 the kanji's own (column Layout of table Kanji); for
// another row the row's own where stored, else the kanji's when the row has
// as many parts as row 0.
void GetLayout(int kanji, int n = 0);
// The code has a cell in the radical table (never for 6000 and up).
bool ButtonExists(int code);
// The kanji a radical code stands for in table Elements: the glyph of its
// first main row (Altern 0) when below 8000, else that row's KNomer; 0 when
// the array's first 2,950 rows hold no main row of the code.
int RadicalKanjiNumber(int code);
// The kanji a lone code stands for as the rules build it, where its
// code-book line keeps another shape (DrawnShapeCode): the kanji of the
// drawn shape, else the kanji of its stored code; 0 when none.
int DrawnShapeKanji(int code);

// The kanji a code drawn alone stands for. A code the rules build from
// another shape's strokes than its code-book line keeps (兄 471 from those
// of 主, 昆 1192 from those of 表) stands for that shape's kanji first
// (`drawn`); `own` is its single-radical kanji, else the kanji of its own
// shape. Zeros for kana and marks and where none is known.
struct LoneCodeKanji {
    int drawn = 0;
    int own = 0;
};
LoneCodeKanji KanjiOfLoneCode(int code);

// Partial search: the kanji that hold the drawn radicals among others, in
// table Unfolded, whatever the depth of the row, and in table Structure
// where a drawn code is found only there.
struct PartialSearchRequest {
    std::vector<PadSearchCondition> conditions;   // one per PartialCodes entry
    int columns = 10;                             // R1..R(columns) are searched
    std::vector<std::pair<int, int>> doubles;     // code, how often it was drawn (> 1)
    // A drawn code is found only among the Structure rows: they are searched
    // too, each of their parts (R1..R9) standing for one drawn radical.
    bool structureToo = false;
    // One radical drawn: the kanji it stands for, as the candidates offer
    // it; each holds the radical, being it.
    LoneCodeKanji lone;
    bool findsNothing() const { return conditions.empty(); }
};

// The request for the radicals of RadicalsInReadingOrder (the first nine);
// sets PartialCodes. One radical drawn is searched with its radical
// alternatives, several with their search alternatives.
PartialSearchRequest BuildPartialSearchRequest();
// The kanji found, in kanji order. A drawn repeat asks for a kanji holding
// the code at least that often.
std::vector<int> RunPartialSearch(db::Connection& conn, const PartialSearchRequest& request);
// A radical of the reading order whose code keeps the partial search away
// (kana, marks and the codes listed in the code tables).
bool PartialSearchBlocked();
// A radical of the reading order is a kana: read for a whole character,
// strokes the partial search would read as a radical may be a kana there.
bool ReadingHoldsKana();
// The code the partial search reads for a drawn code: a kana that a
// radical reads as stands for that radical (シ for 氵), as the user
// searching by parts drew it; other codes stand for themselves.
int PartialSearchCode(int code);
// The other codes with a radical-table cell of the code's shape, a radical
// form read as its kanji (⼈ 306 and 人 613); empty for none.
std::vector<int> SameShapeCellCodes(int code);
// Splits the radicals of the reading order that were joined from others:
// scope 0 every one, 1 those without a cell in the radical table, 2 those
// with a large part; again until nothing more splits. True when any split;
// the reading order is then recomputed.
bool SplitAllRadicals(int scope);
// QuilloPartialSearch: PartialSearchKanji := the kanji holding the drawn
// radicals. With `largeAndSmall` (the settings' first choice) a second
// attempt searches the split radicals as well and adds what it finds; the
// radicals are put back together afterwards. `interrupted`, asked before
// and after each attempt's query, abandons the search (a new stroke began):
// nothing is stored then and the answer is false.
bool QuilloPartialSearch(bool largeAndSmall, const std::function<bool()>& interrupted = {});

// The database the searches read: the data module's edition connection.
db::Connection* PadSearchDatabase();
// Drops the in-memory copy (the next search takes it again).
void ForgetPadSearchRows();
// Whether some row of tables Structure or Unfolded holds the code, or a
// stored code it plays (StoredShapeCode, DrawnShapeCode, AlsoDrawnShapeCode).
// False without an open database.
bool DictionaryStoresCode(int code);

}  // namespace recogniser
