#pragma once
// Import of the published kanji dictionary files into master table Kanji:
// KANJIDIC2 (XML, one <character> per kanji) and the older KANJIDIC (text,
// one line per JIS X 0208 kanji). Both match file entries and table rows by
// order alone: the n-th kanji of the file fills the n-th row in Nomer order.
//
// The file is read and parsed completely before the table is touched, and
// each import writes in one transaction, so a damaged file changes nothing.

#include "data/SmallTextFile.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace editor {

struct ImportReport {
    // Why a file import changed nothing.
    enum class Failure { None, Unreadable, Damaged, NoEntries, NotAFile, TooBig };
    Failure failure = Failure::None;
    // For a file refused before it was read (not a regular file, too large):
    // why, in the three languages.
    SmallFileMessage fileMessage;
    int entriesRead = 0;
    int rowsWritten = 0;
    // Characters left out of Kun readings, one per line (the form's DOVRELMemo).
    QStringList oddCharacters;
    // Anything else worth telling: surplus entries, values that are not numbers.
    QStringList messages;
};

// Called after each row written, with the number of rows written so far.
using ImportProgress = std::function<void(int rowsDone)>;

// A column of master Kanji that an import writes.
struct ImportColumn {
    const char* name;
    bool isNumber;
};

// The columns the KANJIDIC2 import empties and fills, in a fixed order;
// Kanjidic2Entry::values is indexed alike.
const std::vector<ImportColumn>& Kanjidic2Columns();

struct Kanjidic2Entry {
    // Values of Kanjidic2Columns(), as text (number columns hold digits or are empty).
    std::vector<QString> values;

    // Readings as the file gives them (at most 99 of each) and their notation.
    QStringList onReadings;
    QStringList kunReadings;
    QStringList onNotations;
    QStringList kunNotations;  // "." taken out
    std::vector<int> kunStems;  // characters before the "." of each kun, 0 without one
    // Where each kun has the file's "-": 1 before the reading (a suffix form,
    // "-かた"), 2 after it (a prefix form, "お-"), 3 both, 0 none. The notation
    // leaves the "-" out, so these tell "かた" and "-かた" apart.
    std::vector<int> kunDashes;
    QStringList meanings;       // the English meanings, one by one
    QStringList nanori;         // readings in names
    QStringList nanoriNotations;  // the same in notation

    // Further facts the default-database maker seeds master rows with.
    QString literal;
    int codePoint = 0;
    int strokeCount = 0;  // the first stroke_count
    QString classicalRadical;
    bool inJis208 = false;
    bool inJis212 = false;
    bool inJis213 = false;
    QString jis208;    // the codes as the file writes them ("1-21-57"), empty outside a set
    QString jis212;
    QString jis213;
    int grade = 0;     // 1-6 Kyouiku, 8 the rest of the Jouyou list, 9 Jinmeiyou, 10 Jinmeiyou variants
    int frequency = 0; // rank among the 2,500 commonest newspaper kanji, 0 outside them
    bool radicalName = false;  // the file names it as a radical
    struct Variant {
        QString type;   // "jis208", "jis212", "jis213", "ucs", ...
        QString value;  // as the file writes it
    };
    std::vector<Variant> variants;

    QString value(const char* column) const;
};

struct Kanjidic2File {
    QString dateOfCreation;  // the header's date_of_creation, "YYYY-MM-DD"
    std::vector<Kanjidic2Entry> entries;
};

// Parses the XML text line by line; element lines may be indented.
Kanjidic2File ParseKanjidic2(QByteArrayView xml, ImportReport* report);

// KanjidicOnyomi: the On readings in notation joined by "*,*", with a final
// "*" when there are two or more.
QString KanjidicOnyomiText(const QStringList& onNotations);
// KanjidicKunyomi: the okurigana positions in decimal, then "*" + reading for
// each, then "*"; empty without Kun readings.
QString KanjidicKunyomiText(const QStringList& kunNotations, const std::vector<int>& stems);

// Empties the KANJIDIC2 columns of every row, then fills row n from entry n.
void Kanjidic2Import(db::Connection& master, const Kanjidic2File& file, ImportReport& report,
                     const ImportProgress& progress = {});
// Whether the text is well-formed XML; the parser's complaint in *why when not.
bool Kanjidic2WellFormed(QByteArrayView xml, QString* why = nullptr);
// Reads kanjidic2.xml (plain XML) and imports it; false when the file cannot
// be read, is not well-formed XML or holds no <character> (nothing is
// changed then; report.failure says which).
bool Kanjidic2ImportFile(db::Connection& master, const QString& path, ImportReport& report,
                         const ImportProgress& progress = {});

// One line of the text file: the values of its columns.
struct KanjidicEntry {
    std::vector<QString> values;  // indexed like KanjidicColumns()
    QString refM;                 // MN + "/" + MP, empty when that is 2 characters or less
};
const std::vector<ImportColumn>& KanjidicColumns();

// The value of a field of a KANJIDIC line (bytes; only ASCII fields are
// read). The search starts where the code would end at the fifth character
// and stops at the first "{", where the meanings begin. Empty when absent.
QByteArray KanjidicField(QByteArrayView line, QByteArrayView code);

std::vector<KanjidicEntry> ParseKanjidic(QByteArrayView text, ImportReport* report);
// Fills rows 1.. in Nomer order; only its own columns change.
void KanjidicImport(db::Connection& master, const std::vector<KanjidicEntry>& entries, ImportReport& report,
                    const ImportProgress& progress = {});
// Does nothing and returns false when the file does not exist (failure None)
// or cannot be read (Unreadable).
bool KanjidicImportFile(db::Connection& master, const QString& path, ImportReport& report,
                        const ImportProgress& progress = {});

}  // namespace editor
