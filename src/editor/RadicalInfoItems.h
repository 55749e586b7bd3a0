#pragma once
// Info items of the radical pages that statistics over the kanji and public
// lists give, added to the generated info codes:
//   "D" the semantic component: how often the element is marked as the
//       kanji's radical in KanjiVG's drawings, and where it stands there
//       (for kanji KanjiVG does not draw: the classical radical and the
//       kanji's layout code);
//   "P" the sound component: the On readings shared by the kanji whose
//       drawings mark the element as their sound part;
//   "Q7" kanji not to be confused with the element's own kanji (the
//       look-alike lists of kanjium, in the npm package `kanji`);
//   "V1" variant forms: kanjium's variant kanji of the element's kanji and
//       the forms of data/radical-variants.txt.

#include "editor/KanjiVgElements.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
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

// The position letter of a kvg:position: 'L', 'R', 'T', 'B', 'E' for the
// enclosing parts (nyo, tare, kamae); null for the enclosed ones and the rest.
QChar KvgPositionLetter(const QString& position);

// The shapes a group's kvg:phon names as the kanji's sound part: the
// group's element (and the shape it is a form of) when the mark names it,
// else the single characters the mark names ("或V" on a drawn 玉 is 或);
// empty for an unmarked group or a mark spread over several groups.
QStringList KvgSoundShapes(const KvgGroup& g);

// What the drawings say about one element shape, over the kanji that hold it
// (its own kanji left out).
struct ElementRoles {
    int in = 0;        // kanji drawn with it as one of their parts, not inside another
    int semantic = 0;  // kanji where it is marked as the radical
    std::map<QChar, int> positions;  // where it stands in those
    QList<int> sound;  // kanji numbers where it is the sound part, ascending
};

// Roles of every shape in the drawings of the kanji `nomerOf` knows
// (character -> kanji number), by shape; a group counts for its element and
// for the shape it is a form of.
QHash<QString, ElementRoles> CountKanjiVgRoles(const QHash<char32_t, KvgGroup>& drawings,
                                               const QHash<QString, int>& nomerOf);

// The "P" item of an element from the On readings of each kanji where it is
// the sound part (in kanji order), the number of kanji where it is the
// radical, and the readings of its own kanji (first on equal counts). Only
// readings at least two of those kanji share, at most three; empty when none.
QString SoundItem(const QList<QStringList>& soundKanjiReadings, int asSemantic, const QStringList& ownReadings);

// The On readings of a kanji row: runs up to ",", ";" or "*", without "-".
QStringList OnReadingsOfRow(const QString& onyomi);

// An info string without the "P" item the generated code carries right
// after its count; `glyphDigits` is the length of its glyph number.
QString WithoutGeneratedSound(const QString& info, int glyphDigits);

// kanjium's JSON lists ({"会":["今","令"],...}): character -> characters.
QHash<QString, QStringList> ParseCharacterLists(const QString& json);

// Lines "shape<tab>variant shapes separated by blanks"; '#' comments.
QHash<QString, QStringList> ParseRadicalVariants(const QString& text, QStringList* errors = nullptr);

struct RadicalInfoSources {
    QHash<char32_t, KvgGroup> drawings;      // KanjiVG's element groups by code point
    QHash<QString, QStringList> lookalikes;  // kanji -> kanji it is confused with
    QHash<QString, QStringList> variants;    // kanji -> its variant kanji
    QHash<QString, QStringList> authored;    // element shape -> variant shapes (data/radical-variants.txt)
};

// The installed KanjiVG drawings and kanjium lists (found upwards from the
// program's and the current folder) and the shipped variant list; empty
// where missing.
RadicalInfoSources DefaultRadicalInfoSources();

struct RadicalInfoItemsReport {
    int semantic = 0;
    int sound = 0;
    int relations = 0;
    int variants = 0;
};

// Items per element code, from the master's Structure, Kanji and Elements
// and the drawings. `existing` holds the items the element already gets
// ("#", "V3", "V8"): a variant pictured there is not repeated.
// With the drawings, "P" is what their sound marks say (nothing where they
// mark none).
QHash<int, QString> DerivedInfoItems(db::Connection& master, const CodeBook& book, const RadicalInfoSources& sources,
                                     const QHash<int, QString>& existing, RadicalInfoItemsReport* report = nullptr);

}  // namespace editor
