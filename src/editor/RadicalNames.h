#pragma once
// Japanese names and classical radical numbers of the elements, from the
// authored list data/radical-japanese-names.txt: the maker writes the names
// into the master's Elements.Jap and adds the number ("#") and the
// full-form/reduced-form relations ("V") to the generated info codes.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class CodeBook;

namespace db {
class Connection;
}

namespace editor {

struct Kanjidic2File;

struct RadicalNameLine {
    int number = 0;      // classical radical 1-214
    QString shape;
    QStringList names;   // hiragana, commonest first
    bool mainForm = false;  // the first line of its number: the radical itself
};

// Lines of the list; a bad line is left out and said in errors.
std::vector<RadicalNameLine> ParseRadicalNames(const QString& text, QStringList* errors = nullptr);
// The list shipped inside the program.
const std::vector<RadicalNameLine>& ShippedRadicalNames();

// The Jap column of an element: the list's names of its shape in reading
// notation, joined by ","; for an element that is a kanji its own reading
// (given in notation) comes last, once.
QString ElementJapaneseName(const QStringList& listNames, const QString& kanjiReading);

// The reading a kanji lends its element's name: its first kun reading
// without okurigana or dashes, else its first On reading; notation.
QString KanjiReadingForName(const QStringList& kunNotations, const std::vector<int>& kunStems,
                            const std::vector<int>& kunDashes, const QStringList& onNotations);

struct RadicalNamesReport {
    int withJapaneseName = 0;
    int withClassicalNumber = 0;
    int withVariants = 0;
};

// Writes Elements.Jap of every master element (row KNomer = entry index + 1).
void WriteElementJapaneseNames(db::Connection& master, const CodeBook& book, const Kanjidic2File& file,
                               const std::vector<RadicalNameLine>& list, RadicalNamesReport* report = nullptr);

// Info items per element code to follow the generated info code: "#" and the
// classical number(s); "V8" + the full form's glyph and link for a positional
// form, "V3" + its forms for the radical itself.
QHash<int, QString> ClassicalInfoItems(const CodeBook& book, const std::vector<RadicalNameLine>& list,
                                       RadicalNamesReport* report = nullptr);

// The class a generated info code should carry for the radicals of the
// list: '3' a kanji that is a classical radical, '2' a radical or radical
// form that is no kanji of its own (亻, 氵, 艹).
QHash<int, QChar> ClassicalClasses(const CodeBook& book, const std::vector<RadicalNameLine>& list);

// The info string with its class digit (the first digit after the glyph
// field and the names) replaced; a generated class other than 0, 1 or 5
// stays.
QString WithClass(const QString& info, int glyphDigits, QChar cls);

}  // namespace editor
