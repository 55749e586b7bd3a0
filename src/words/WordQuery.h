#pragma once
// The panel's word query: its base conditions, the scope lines and the order
// line that a refresh replaces, and the builders of the reading/meaning
// search and of the position search.

#include "words/FoundWords.h"
#include "words/WordExpr.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <vector>

namespace words {

// The panel's scope boxes and order options.
struct ScopeOptions {
    bool InclNames = true, InclKatakana = true, InclHiragana = true, InclSingles = true, InclCompounds = true,
         InclIllustrative = true, PartsOfReadings = true;
    int OrderTag = 2;  // 1 gojuon, 2 romaji, 3 kanji
    bool CommonWordsFirst = true;
    bool masterDatabase = false;
    bool allNamesSearch = false;
};

struct WordQuery {
    std::vector<Expr> base;   // the search's own lines
    std::vector<Expr> scope;  // the scope lines (PlusNoNamesClause)
    OrderSpec order;
    int ExtraClauses = 0;     // scope lines + the order line at the end

    Expr where() const;
    // The SQL text, one line per condition as the panel keeps it; params get
    // the bound values in placeholder order.
    QStringList lines(const QString& meaningColumn, QVariantList& params,
                      const QString& selectList = QStringLiteral("*")) const;
    QString sql(const QString& meaningColumn, QVariantList& params,
                const QString& selectList = QStringLiteral("*")) const {
        return lines(meaningColumn, params, selectList).join(QLatin1Char('\n'));
    }
};

void PlusNoNamesClause(WordQuery& q, const ScopeOptions& o);
void PlusOrderClause(WordQuery& q, const ScopeOptions& o);
// Refresh: the same base lines with the scope and order of the current options.
void ReplaceExtraClauses(WordQuery& q, const ScopeOptions& o);

// Words fetched one by one, put in the order the order line gives.
void SortWordsInOrder(std::vector<WQType>& words, const OrderSpec& o);

// The reading condition (Yomi) from the patterns of the reading analysis
// (SQL-literal form, "''" for an apostrophe).
Expr ReadingCondition(const QStringList& patterns);

// The meaning text as the search takes it (trimmed; in the Russian edition
// "ё" folded to "е" and stress marks turned into the stored stress suffix on
// the first attempt).
struct MeaningForm {
    QString text;          // what BuildLikeCondition receives
    QString bare;          // the meaning without stress suffix
    bool yoFolded = false;
    bool hadStress = false;
};
MeaningForm NormalizeMeaning(const QString& meaning, bool russianEdition, bool master, int attempt);

// The base lines of a reading and/or meaning search. patterns empty: no
// reading condition; meaning empty: no meaning condition.
struct ReadingMeaningSpec {
    QStringList patterns;
    QString meaning;          // lower-cased
    QString normalizedReading;
    bool russianEdition = false;
    bool master = false;
    int attempt = 1;
};
std::vector<Expr> ReadingMeaningBase(const ReadingMeaningSpec& s, MeaningForm* formOut = nullptr);

// The lines a joint search adds to the box's own: the reading condition and
// the meaning as typed (no ё folding, no stress suffix, no Russian-only lines).
std::vector<Expr> JointPositionLines(const QStringList& patterns, const QString& meaning);
// Which meaning column a joint search reads on a database that holds both.
bool JointMeaningIsRussian(bool russianEdition, bool editorMode, bool meaningIsCyrillic);

// The state of the Kanji => Words box that the position search reads.
enum class BoxMode { Only, Tails, Free };
struct BoxState {
    std::array<int, 4> kanji{};          // kanji number per cell, 0 none
    std::array<QString, 4> kana;         // syllable per cell in romaji ("N" for n), empty none
    std::array<bool, 3> smallTsu{};      // mark between cell i and i+1
    BoxMode mode = BoxMode::Only;
    int tailLength = -1;
    bool radicalMode = false;
    std::array<std::array<int, 4>, 4> radicals{};  // radical codes per cell
    int decompositionDepth = 2;  // the radical panel's, 1 Extra .. 4 Zero
    bool withNonStandard = false;
    bool isSpecified() const;
};

// The position search's base lines; the Unfolded subqueries of radical mode
// are written by PositionSql, so the in-memory form covers kanji and kana.
struct PositionPlan {
    std::vector<Expr> base;
    QStringList radicalLines;  // radical mode only (subqueries on Unfolded)
    QString allKana;
    // "Tango", or "Imena" for the names of a master database (program text,
    // never typed).
    QString table = QStringLiteral("Tango");
    bool hiraganaOnly = false;  // base ends with "K4=-1" (no kanji in the box)
};
// Before a search by kanji and kana: in mOnly each filled cell whose left
// neighbour is empty moves left (three passes); in mFree a kanji met before
// is dropped. True when the box changed.
bool RemoveEmptySpaces(BoxState& b);
bool RemoveDoubles(BoxState& b);

// Empties the box's gaps and repeats as the search does; then the plan.
// unfoldedTable names where radical mode reads the decompositions (program
// text, never typed): the master keeps none and borrows the edition's.
PositionPlan BuildPositionPlan(BoxState box, const QString& unfoldedTable = QStringLiteral("Unfolded"));

// Lines that join the box's own: the reading and meaning of a joint search,
// the editor's line. They come before the closing hiragana-only line.
void AddPositionLines(PositionPlan& p, std::vector<Expr> lines);
// The editor mode's line of a position search that is not joint: rows whose
// reading is the maintainers' placeholder stay out.
Expr NoPlaceholderReading();

// The rows that mTails/mOnly/mFree cells ask for, as SQL with bound values.
QString PositionSql(const PositionPlan& p, const WordQuery& q, const QString& meaningColumn, QVariantList& params,
                    const QString& selectList = QStringLiteral("*"));

}  // namespace words
