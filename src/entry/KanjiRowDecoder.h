#pragma once
// Expansion of the coded text columns of one row of table Kanji (Kunyomi,
// Compounds, the meanings column, Concise, KunUtility with UC, Yo, UCN) into
// the working arrays every renderer of the entry reads. Headless: the entry
// frame, the flashcard-group export and the word editor call it alike.
//
// Arrays are 1-based as the stored codes count them: element 0 is unused
// (ReadingsInCompounds uses element 0 for the first kun reading).

#include <QString>

#include <array>

constexpr int MaxKuns = 32;
constexpr int MaxMeanings = 32;
constexpr int NamesCompoundSlot = 32;
constexpr int MaxLinksPerKind = 6;
constexpr int MaxOnReadingGroups = 9;
constexpr int MaxNameReadingGroups = 3;
constexpr int MaxCommentBlocks = 3;

// The columns the decoding reads, as strings (NULL reads as empty).
struct KanjiRowColumns {
    QString Concise;
    QString Compounds;
    QString Kunyomi;
    QString MeaningsColumn;  // the column named by MeaningsFieldName
    QString Meanings;        // column Meanings, the fallback of the master words
    QString UC;
    QString Yo;
    QString Nick;
    QString RusNick;
    QString UCN;
    QString KunUtility;
};

// Switches and program-wide flags the decoding depends on. fromProgramState
// takes the flags from ProgramState and the transcription settings; the
// entry-format boxes are the caller's (the entry-format options page).
struct DecodeOptions {
    bool WithQL = false;              // keep the Q/L marks of kun readings (word editor)
    bool ConciseFormatIsSet = false;  // the user's concise-format switch
    bool LatinNamesBox = false;       // entry format: Latin names of plants and animals
    bool MinorMeaningsBox = false;    // entry format: minor meanings
    bool CyrillicTranscription = false;
    bool RussianEdition = false;
    bool RussianData = false;
    bool MasterDatabaseInUse = false;
    bool MasterWordsInUse = false;
    bool EditorModeOn = false;
    bool EditionBuildRunning = false;
    bool ItalianDatabase = false;

    static DecodeOptions fromProgramState();
};

struct TKunHeightLimit {
    int Kun = 1;
    int Meaning = 1;
    int Border = 0;
    int Tabulation = 0;
    QString Okrg;
};

// Everything one decoding produces. A fresh value per kanji: nothing of the
// kanji decoded before can leak into the next one.
struct DecodedKanji {
    std::array<QString, MaxKuns + 1> KunArray;
    std::array<QString, MaxKuns + 1> KunTranslationArray;
    std::array<QString, MaxMeanings + 1> MeaningArray;
    std::array<QString, MaxMeanings + 1> CompoundArray;  // [32]: the names group
    std::array<QString, MaxCommentBlocks + 1> CommentBlockArray;
    QString KunUtilityString;

    std::array<QString, MaxLinksPerKind + 1> SilverLinks;   // "*nnnnn"
    std::array<QString, MaxLinksPerKind + 1> BigBlueLinks;  // "$nnnnn"
    std::array<QString, MaxLinksPerKind + 1> BlueLinks;     // "^nnnnn"
    std::array<QString, MaxOnReadingGroups + 1> ReadingsInCompounds;  // [0] from the first kun
    std::array<QString, MaxNameReadingGroups + 1> ReadingsInNames;

    int NumberOfVisibleKuns = 100;
    int NumberOfVisibleMeanings = 100;
    int NumberOfVisibleCompounds = 100;
    int VisibleMeaningsBorder = 100;
    TKunHeightLimit KunHeightLimit;

    QString Reduction;  // the Concise column when the concise format applies
    bool ConciseFormat = false;
    bool ConciseWithoutNames = false;
    bool AllCompoundsWithSingleMeaning = false;

    int KunsInColumn = 0;  // kun readings of the Kunyomi column, dropped ones counted

    // Set when a place that the notation reserves for a digit held something
    // else; the decoding of the row stopped there and the arrays hold what was
    // decoded before it.
    bool DataError = false;
    QString ErrorText;

    int kunCount() const;      // leading non-empty KunArray slots
    int meaningCount() const;  // leading non-empty MeaningArray slots
};

// Decodes one row. Never throws; malformed text ends in DataError or is
// skipped, never in a read past the end of a column.
DecodedKanji InitialDecoding(const KanjiRowColumns& row, const DecodeOptions& options);

// The concise-format tests on a Concise column; each answers true for an
// empty reduction.
bool KeepThisKun(const QString& reduction, int n);
bool KeepThisMeaning(const QString& reduction, int n);
bool KeepThisCompound(const QString& reduction, const QString& m, int n);
bool KeepThisNumber(const QString& reduction, int k, int n);

// The decoded data of the kanji shown last, shared by every entry frame (the
// word editor and the flashcard export read it after their own decoding).
extern DecodedKanji LastDecodedKanji;
