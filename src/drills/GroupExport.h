#pragma once
// A flashcard group as a plain text file: the title, the description, then
// the items: characters only (form 1), with meanings (2), or with readings
// and meanings (3). UTF-8 with a byte-order mark, CR LF lines.

#include "drills/FlashcardGroups.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace drills {

struct ExportSources {
    std::function<QString(int)> character;   // a kanji number as its character
    std::function<QString(int)> nick;        // its basic meaning
    std::function<QString(int)> readings;    // ReadingsForFile: begins with a blank
    std::function<QString(const DGItem&)> wordReading;  // a word's reading as the settings show it
    QString quoteOpen = QStringLiteral("\u201C");
    QString quoteClose = QStringLiteral("\u201D");
};

QStringList GroupExportLines(const TDG& g, int form, const ExportSources& s);
bool WriteExportFile(const QString& path, const QStringList& lines, QString* error = nullptr);

// The readings of a kanji for the file from the kanji array: a blank, the On
// readings (in katakana when kana are chosen, else transcribed, long vowels
// marked, in capitals), "  |  " when both parts are there, the kun readings.
QString ReadingsForFile(int kanji);

// The kun part of those readings from the kun slots that the entry's decoding
// fills (slot 1 on, up to the first empty one): each reading cleaned of its
// marks, variants after "/" kept as " / ", joined by "; "; in hiragana when
// kana are chosen, else transcribed.
QString KunReadingsForFile(const QStringList& kunSlots, bool kana);
// The kun slots of kanji `kanji` decoded from the Kunyomi column of its row
// of the open database by the entry's decoder, in full (never the concise
// reduction). Empty without a database.
QStringList DecodedKunSlots(int kanji, bool concise);

// The sources above over the kanji array and the transcription settings.
// The program-wide quotation marks of the edition, which the export's
// meanings stand in; they stay until the next language switch.
void SetExportQuoteMarks();
ExportSources KanjiArrayExportSources();

}  // namespace drills
