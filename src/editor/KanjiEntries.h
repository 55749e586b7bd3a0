#pragma once
// Kanji entries of the default database, made from the public dictionary
// files: the utility group of every kanji and, for the kanji worth an entry,
// the coded columns an edited entry reads (Nick, RusNick, Onyomi, Kunyomi,
// KunUtility, Meanings, Russian, Compounds). The master's word table (the
// EDICT import) supplies the kun translations, which kun readings common
// words use, the compounds and the Russian meanings.
//
// Written into the master's Kanji rows; the Kanji builder then makes the
// edition's columns from them (UC, Yo and UCN for the Russian edition, word
// numbers of the compounds through JWords).
//
// Utility groups, in this order of precedence:
//   1-6    the Kyouiku grades of KANJIDIC2
//   7-10   the rest of the Jouyou list, four levels of equal size by
//          frequency rank, commonest first (unranked kanji last)
//   11     outside the Jouyou list, frequency rank 1-2000
//   12/13  rank 2001-2500: Jinmeiyou or in a common word (12), else 13
//   14/15  unranked, in two or more common words (14) or in one (15)
//   16/17  Jinmeiyou: in a dictionary word (16), in none (17)
//   g+30   a Jinmeiyou variant or a JIS X 0208 form whose KANJIDIC2 variant
//          data names a kanji of group g (1-21)
//   55     radicals that are nothing of the above
//   18-21  JIS X 0208 kanji in 30 or more, 15-29, 8-14, 5-7 dictionary words
//   60-64  everything else, and every kanji without a meaning, stays not yet
//          edited (the group the seeding gave it)
// "Common" words are the (P) words of EDICT. The words an entry shows (the
// word of a kun reading, the compounds) that are not (P) words get the
// master utility 7 (the edition's 2): they come next when common words come
// first.

#include "editor/KanjidicImport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace editor {

// How much the dictionary's words use one kanji.
struct KanjiWordUse {
    int words = 0;
    int commonWords = 0;
};

// Utility group of every entry of the file (index = Nomer - 1); 0 for a
// kanji that keeps the group of a not yet edited kanji.
std::vector<int> AssignUtilityGroups(const Kanjidic2File& file, const std::vector<KanjiWordUse>& use);

// For a variant placed in a group above 30: the Nomer of the kanji it is a
// form of, else 0. Filled by AssignUtilityGroups when asked.
std::vector<int> VariantTargets(const Kanjidic2File& file, const std::vector<int>& groups);

// One kun reading as the Kunyomi column stores it.
struct KunForm {
    QString notation;    // without the "."
    int stem = 0;        // letters before the okurigana, 0 without okurigana
    int dashes = 0;      // 1 a suffix form ("-X"), 2 a prefix form ("X-"), 3 both
    QString okurigana;   // notation of the okurigana (after the stem)
    QChar verbClass;     // 'i', 't', '2' (both), or null
    bool loanWord = false;  // written in katakana: a unit's name (粉 デシメートル), no Japanese kun
};

// Readings that sound and transcribe alike (ぢ and じ, づ and ず) share a key.
QString SameSoundKey(const QString& notation);

// The distinct kun readings of an entry: a reading that the file lists twice
// in the same form (or with ぢ for じ) is kept once; the "-" forms stay apart
// from the plain one.
QList<KunForm> KunFormsOf(const Kanjidic2Entry& e);
// The Kunyomi column: stem header, then each reading with its marks; the
// name readings (notation) follow after "||", the first kMaxUsualNames as
// the usual group, the rest as "also".
QString KunyomiColumn(const QList<KunForm>& kuns, const QStringList& names = {});
// Readings in names, in notation, without repeats and without the ones
// that sound alike.
QStringList NameReadingsOf(const Kanjidic2Entry& e);
// The distinct On readings in notation, in file order; of two that sound
// alike the one with じ or ず stays.
QStringList OnReadingsOf(const Kanjidic2Entry& e);
// The Onyomi column of the master ("kyu:", "kan*,*ken*").
QString OnyomiColumn(const QStringList& on);

// Text for the meanings and nick columns: the characters that are markup
// there become look-alikes, so a meaning can never open a link, a comment,
// a new part or a reading group.
QString KanjiColumnText(const QString& text);
// A power written "10**24" in the dictionary files, with its exponent in
// superscript digits ("10²⁴"): the stars would be markup or look-alikes.
QString SuperscriptPowers(const QString& text);
// A short name from the first meaning: its head before a comma, semicolon
// or parenthesis (a leading comment dropped), at most 24 characters cut at
// a blank.
QString NickFromMeaning(const QString& meaning);

// A word meaning of the master word table (senses joined by "&", a label
// section, grammar codes, style marks, references) as plain senses:
// each sense its glosses joined by "; ". verbClass receives 'i', 't' or '2'
// when the senses name intransitive or transitive verbs.
QStringList WordMeaningSenses(const QString& markup, QChar* verbClass = nullptr);

// The slot (1-based) of the meaning that a compound's English meaning fits
// best, by the words they share; 1 when none fits.
int MeaningSlotOf(const QStringList& meanings, const QString& compoundMeaning);
// The same, without a fit when the two share no word.
std::optional<int> FittingMeaningSlot(const QStringList& meanings, const QString& compoundMeaning);

// The values the columns are made of.
struct KanjiEntrySource {
    QStringList on;                      // notation
    QList<KunForm> kuns;
    QStringList names;                   // readings in names, notation
    QStringList kunTranslations;         // English, one per kun (may be empty)
    QStringList kunTranslationsRussian;  // Russian, one per kun (empty: the English one)
    QString kunUtility;                  // one character per kun
    QStringList meanings;                // English, already column text
    QStringList russianMeanings;         // empty: the English ones
    struct Compound {
        int slot = 1;
        qint64 word = 0;  // word number of the master word table
    };
    QList<Compound> compounds;
    QStringList links;  // "*0nnnn", "$4nnnn", "^1nnnn" ..., written before the kun translations
};

// Links to other kanji from KANJIDIC2's variant data, each as the meanings
// column writes it: "*" a form of this kanji, "$" a kanji this one is a form
// of, "^" a cross-reference; then the kind code and the other kanji's number.
// Only kanji with an entry (group above 0) are linked. Index = Nomer - 1.
std::vector<QStringList> KanjiLinksOf(const Kanjidic2File& file, const std::vector<int>& groups);

// The Russian nick: from the first Russian meaning, else from the Russian
// translation of a kun (common words first); empty when the kanji has no
// Russian text at all, and the English nick stands in.
QString RussianNickOf(const KanjiEntrySource& s);

struct KanjiEntryColumns {
    QString Concise;  // what the concise entry keeps: common kuns, the first meanings and compounds
    QString Nick, RusNick, Onyomi, Kunyomi, KunUtility, Meanings, Russian, Compounds;
};
// The Russian edition's text for a kun that has only an English translation:
// the English under the label "англ.", as the word list marks its English
// meanings. Empty for an empty translation.
QString EnglishKunTranslation(const QString& english);
KanjiEntryColumns EncodeKanjiEntry(const KanjiEntrySource& s);

struct KanjiEntriesReport {
    std::map<int, int> perGroup;  // utility group -> kanji
    int edited = 0;
    int withNames = 0;   // kanji with readings in names
    int withLinks = 0;   // kanji with links to other kanji
    int withConcise = 0;
    int links = 0;
    int withCompounds = 0;
    int compounds = 0;
    int kunTranslations = 0;
    int commonKuns = 0;
    int russianMeanings = 0;  // kanji with meanings from a Russian single-kanji word
    int words = 0;            // rows of the word table read
    int entryWords = 0;       // words an entry shows that are not (P) words: their utility raised
};

// The kanji rows a kanji's compounds must not use: their Compounds column
// carries the scope counts and the data's update history.
bool CompoundsColumnReserved(int nomer);

// Writes Utility and the coded columns of every master Kanji row from the
// file (row n = entry n) and the master's word table, in one transaction.
void BuildKanjiEntries(db::Connection& master, const Kanjidic2File& file, KanjiEntriesReport& report);

// The figures for the maker's log.
QStringList KanjiEntriesLines(const KanjiEntriesReport& report);

}  // namespace editor
