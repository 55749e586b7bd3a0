#pragma once
// How the Kanji builder turns the texts of one master Kanji row into the
// edition's values. Pure functions; the builder feeds them and binds their
// results.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace editor {

// Word number lookup through JWords.NewNomer: the text is the number as it
// stands in the master text; nullopt when JWords does not know the word.
using WordNumberLookup = std::function<std::optional<qint64>(const QString& number)>;

struct NickResult {
    QString nick;  // F
    QString ucn;   // Velmora: positions of the Cyrillic capitals, each + "*"
};

// velmora: the edition choice; italianMaster: the Italian master, whose nick
// column (masterNickColumnText) falls back to masterNick when empty.
NickResult NickForEdition(const QString& masterNickColumnText, const QString& masterNick, bool velmora,
                          bool italianMaster);

struct MeaningsResult {
    QString meanings;  // M
    QString yo;        // Velmora kanji 1-6355: ordinals of ё among е/Е/ё/Ё
    QString uc;        // Velmora kanji 1-6355: positions of capitals, each + "*"
};

// masterMeaningsColumnText is the master column MC (Russian for Velmora,
// Meanings otherwise); masterMeanings the English column for the fall-back.
MeaningsResult MeaningsForEdition(int nomer, const QString& masterMeaningsColumnText,
                                  const QString& masterMeanings, bool velmora, bool italianMaster);

// ‘KAN’ -> ‘*KAN*’; a text starting with "-" stays as it is.
QString FrameOnyomi(const QString& onyomi);

// m before b/m/p -> n; blanks around "*" next to capital marks; ">" notes
// dropped; "=" + 5-digit word references renumbered (‘=00000’ when unknown).
// Unknown references add a message to messages.
QString RewriteKunyomi(const QString& kunyomi, int nomer, const WordNumberLookup& lookup,
                       QStringList* messages);

// Word numbers after ":" renumbered through JWords; a text starting with "="
// is kept as it is. Unknown words are left out with a message.
QString RewriteCompounds(const QString& compounds, int nomer, const WordNumberLookup& lookup,
                         QStringList* messages);

// "*" + bushu with "/" -> "**" + "*".
QString BushuForEdition(const QString& bushu);

// "V3"/"V4"/"V5" -> "V", "H3" -> "H", lower case.
QString LayoutForEdition(const QString& layout);

// One reference value of a master row, read as text.
using ColumnText = std::function<QString(const char* column)>;
// Letters A-Z with their values, then "#" + JLPT, then "*" + FreshChanges.
QString DictsForEdition(const ColumnText& column);

// Stroke-order availability of one kanji, from its line of the list.
struct StrokeOrderValues {
    int zizazur = 0;
    QString kakijun;  // null QString: SQL null
    int wwwjdic = 0;
    bool valid = true;  // false when a number field held no number (stored as 0)
};
StrokeOrderValues ParseStrokeOrderLine(const QString& line);

// The list of lines for kanji 1..count: SOD.txt lines, padded with empty
// lines, then the SOD2.txt lines "n|text" placed at line n as "0,text,0".
QStringList StrokeOrderList(const QStringList& sodLines, const QStringList& sod2Lines, int count);

}  // namespace editor
