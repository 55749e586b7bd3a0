#pragma once
// Info items of the radical pages that statistics over the kanji and public
// lists give, added to the generated info codes:
//   "D" the semantic component: how often the element is the classical
//       radical of the kanji it stands in, and where it stands there (from
//       the kanji's layout codes);
//   "Q7" kanji not to be confused with the element's own kanji (the
//       look-alike lists of kanjium, in the npm package `kanji`);
//   "V1" variant forms: kanjium's variant kanji of the element's kanji and
//       the forms of data/radical-variants.txt.

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>

class CodeBook;

namespace db {
class Connection;
}

namespace editor {

// The position a part has in a kanji of this layout code (lower or upper
// case) at slot `slot` of `slots` (1-based): 'L', 'R', 'T', 'B', 'E'
// (enclosing), or a null QChar where the code says nothing of that slot.
QChar PositionOfSlot(const QString& layout, int slot, int slots);

// The "D" item of an element found in `inKanji` kanji, `asSemantic` of them
// filed under its classical radical, with the positions counted there
// ('L', 'R', 'T', 'B', 'E'); empty when it is hardly ever one, or its
// positions are unknown.
QString SemanticItem(int inKanji, int asSemantic, const std::map<QChar, int>& positions);

// kanjium's JSON lists ({"会":["今","令"],...}): character -> characters.
QHash<QString, QStringList> ParseCharacterLists(const QString& json);

// Lines "shape<tab>variant shapes separated by blanks"; '#' comments.
QHash<QString, QStringList> ParseRadicalVariants(const QString& text, QStringList* errors = nullptr);

struct RadicalInfoSources {
    QHash<QString, QStringList> lookalikes;  // kanji -> kanji it is confused with
    QHash<QString, QStringList> variants;    // kanji -> its variant kanji
    QHash<QString, QStringList> authored;    // element shape -> variant shapes (data/radical-variants.txt)
};

// The installed kanjium lists (found upwards from the program's and the
// current folder) and the shipped variant list; empty lists where missing.
RadicalInfoSources DefaultRadicalInfoSources();

struct RadicalInfoItemsReport {
    int semantic = 0;
    int relations = 0;
    int variants = 0;
};

// Items per element code, from the master's Structure, Kanji and Elements.
// `existing` holds the items the element already gets ("#", "V3", "V8"):
// a variant pictured there is not repeated.
QHash<int, QString> DerivedInfoItems(db::Connection& master, const CodeBook& book, const RadicalInfoSources& sources,
                                     const QHash<int, QString>& existing, RadicalInfoItemsReport* report = nullptr);

}  // namespace editor
