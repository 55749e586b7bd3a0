#pragma once
// The builders of the edition's word table Tango: word rows (Section 1) from
// the work table JWords, with the reading and meaning formatted for the
// edition and the word key; rows of the large Japanese-Russian dictionary
// (Section 2, master table Vuzez) and their samples (Section 8, master table
// VuzezSamples). Each writes in one transaction: a failure rolls back.

#include "editor/EditionBuilders.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace editor {

// K4 of the written row: -1 for a hiragana word (no kanji, kana without "^").
int PossibleFlagOfHiraganaWord(const QString& kana, int k4, int k1);

// The edition reading of a master reading and its hyphen positions.
// zorvaneOrItalian: the i-marks "*Q1" at the end are dropped.
QString FormattedOnyomi(const QString& reading, QString& hyphenPart, bool zorvaneOrItalian);

// Word numbers of the master (JWords.Nomer) to edition numbers (NewNomer).
using WordRenumbering = QHash<qint64, qint64>;
WordRenumbering LoadWordRenumbering(db::Connection& master);

struct MeaningFormat {
    bool velmora = false;  // the Velmora edition from the Russian master
    // The Italian master's Italian text chosen (OnlyRussian): its Russian
    // column holds it; with OnlyEnglish the English text is taken.
    bool italian = false;
    int kunWordBase = 90001;
    const WordRenumbering* numbers = nullptr;
    QStringList* messages = nullptr;  // "Wrong code: ..." for unknown references
};
// The edition meaning of a word: n its JWords number (or the number the
// caller chooses), quality its Quality, english and russian its two
// meanings. yo and uc receive the Velmora positions of ё and of the capitals.
// sourceRow is the number of the row read, which a "Wrong code" message
// names (-1: n).
QString FormattedMeaning(qint64 n, int quality, const QString& english, const QString& russian, QString& yo,
                         QString& uc, const MeaningFormat& format, qint64 sourceRow = -1);

struct TangoReport {
    int wordRows = 0;
    int kunWordRows = 0;
    int commonRows = 0;     // Utility 1
    int englishFallback = 0;  // Velmora rows that show the English meaning
    int vuzezRows = 0;
    int sampleRows = 0;
};

// "Tango": replaces the edition's Tango. dataDate ("dd/mm/yy") goes into
// the marker row 100001; the build date is the data's date so that two
// builds of the same data are identical.
void RuzezazToTango(BuildContext& ctx, const QString& dataDate, TangoReport* report = nullptr);
// "Vuzez" and "Samples": add their rows to the existing Tango.
void RuzezazToVuzez(BuildContext& ctx, TangoReport* report = nullptr);
void RuzezazToVuzezSamples(BuildContext& ctx, TangoReport* report = nullptr);

}  // namespace editor
