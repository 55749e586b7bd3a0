#pragma once
// Import of EDICT (the Japanese-English word list, one word per line, in
// EUC-JP) into the master word table Tango, in the word-entry markup the word
// renderer reads:
//
//   K1..K4   the kanji numbers of the first four kanji ("々" repeats the kanji
//            before it); further kanji go into Kana as "#n#"
//   Kana     each kana run of the writing, in the syllable notation, preceded
//            by the number of kanji before it; "^" switches to katakana and
//            "@" back, across the runs as the decoder reads them; a word
//            wholly in katakana leaves its "・" to the reading's blanks
//   Reading  the reading in the notation's romaji
//   Meaning  senses joined by "&"; a sense opens with its label section
//            "#...#" (parts of speech and tags that have no code of their
//            own, drawn in italics) where the labels change, then the
//            grammar codes (*1 ~suru, *2 ~na, *3 ~no, *6 ~to, *7 ~taru), style
//            marks (@0 obs., @2 fig., @4 col., @8 idioms, @9 arch.), the glosses
//            joined by "; ", "^#" for words usually written in kana, "^0" + the
//            word number for a "(See X)" that names exactly one word
//   Utility  1 for the common words marked (P), else 0 (the edition's 10)
//
// Characters that are markup in a meaning are replaced in the glosses by
// look-alikes, so a gloss can never open a reference, a code or a sense.
// The whole file is parsed and converted before the table is touched; the
// import writes in one transaction.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace db {
class Connection;
}

namespace editor {

class RussianGlosses;

// EUC-JP (with the JIS X 0212 plane) to text. A byte sequence that is not
// EUC-JP becomes U+FFFD and decoding goes on after it.
QString DecodeEucJp(QByteArrayView bytes);

struct EdictSense {
    QStringList partsOfSpeech;  // "n", "vs", "adj-na" ...
    QStringList tags;           // "uk", "arch", "comp" ...
    QStringList glosses;
    QStringList see;            // targets of "(See X)"
};

struct EdictEntry {
    QString writing;
    QString reading;  // empty when the headword is written in kana
    std::vector<EdictSense> senses;
    bool common = false;  // (P)
};

// One line of the file. False for a line that is not an entry (no "/"
// fields, an unclosed reading, no gloss); error then says why.
bool ParseEdictLine(QStringView line, EdictEntry& entry, QString* error = nullptr);

// Markup-safe gloss text: the characters that mean something in a word
// meaning replaced by look-alikes; balanced parentheses stay (they become
// italic comments), unbalanced or nested ones become full-width.
QString EscapeGloss(const QString& gloss);

// Why an entry is not imported.
enum class EdictSkip {
    None,
    Malformed,         // not an entry line
    TooManyKanji,      // more kanji than the writing's places hold (10, or kana after the 10th)
    UnknownKanji,      // a kanji outside the kanji table
    NotKanjiOrKana,    // Latin letters, digits, symbols in the writing
    UnwritableKana,    // kana the notation has no code for (ヶ, ゐ ...)
    RepeatWithoutKanji, // "々" with no kanji before it
    SameWord            // stored, the same row as an earlier entry (人々 and 人人)
};
QString EdictSkipName(EdictSkip reason);

// A master Tango row as the import writes it.
struct MasterWord {
    int k[4] = {0, 0, 0, 0};
    QString kana;
    QString reading;
    QString meaning;  // English, markup
    QString russian;  // Russian, markup; empty when there is none
    int utility = 0;
    QStringList see;  // unresolved "(See X)" targets, in sense order
};

// Kanji by code point -> kanji number.
using KanjiNumbers = QHash<int, int>;

// The writing and reading of an entry in the stored form. reason tells why
// it cannot be stored.
MasterWord WordFromEdict(const EdictEntry& entry, const KanjiNumbers& kanji, EdictSkip& reason);

// The meaning text of a list of senses (English or Russian glosses).
// references[i], when not empty, is appended to sense i ("^0" + number).
QString MeaningMarkup(const std::vector<EdictSense>& senses, const QStringList& references = {});

struct EdictReport {
    int linesRead = 0;
    int imported = 0;         // rows written
    int common = 0;           // of them marked (P)
    int withRussian = 0;      // of them with a Russian gloss
    int referencesResolved = 0;
    int referencesUnresolved = 0;
    QMap<QString, int> skipped;  // by reason name
    QStringList messages;        // the first few skipped lines, for the log

    int skippedTotal() const;
};

// Replaces every row of master Tango with the words of the file's text
// (already decoded). Words are numbered 1, 2, 3 ... in file order.
// russian may be null.
void EdictImport(db::Connection& master, const QString& text, const RussianGlosses* russian,
                 EdictReport& report);
// Reads and decodes the file; false (nothing changed) when it cannot be read.
bool EdictImportFile(db::Connection& master, const QString& path, const RussianGlosses* russian,
                     EdictReport& report);

// The kanji table of the master as KanjiNumbers.
KanjiNumbers MasterKanjiNumbers(db::Connection& master);

}  // namespace editor
