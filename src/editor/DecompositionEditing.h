#pragma once
// The radical and structure editors' data side: finding the rows of one
// element code or one kanji in the master tables Elements and Structure,
// the values a new (alternative) row starts with, and the texts the radical
// editor previews or copies.

#include <QString>
#include <QVariantMap>

#include <vector>

namespace db {
class Connection;
}

namespace editor {

// The main decomposition row (not Altern) of an element code; 0 when none.
qint64 MainElementRow(db::Connection& conn, int code);
// Every Elements row of a code, the main one first.
std::vector<qint64> ElementRowsOf(db::Connection& conn, int code);
// Every Structure row of a kanji, the standard one first.
std::vector<qint64> StructureRowsOf(db::Connection& conn, int knomer);

// Another decomposition of element `code`.
QVariantMap NewElementRowValues(int code);
// An alternative decomposition of kanji `knomer`.
QVariantMap NewStructureRowValues(int knomer);

// What the database in use says of an element that has no info of its own.
struct GeneratedElementInfo {
    QString info;
    QString meaning;
    int strokes = 0;
    bool found = false;
};
GeneratedElementInfo ReadGeneratedElementInfo(db::Connection& conn, int code, bool russianNames);

// The info string of an element row as typed, for "Show": the glyph field,
// the names (English\Russian when both are typed, else the generated name
// in the chosen edition's form), "@" + Japanese name, then the info code
// (typed, else generated). Empty when there is no info code at all.
struct ElementPreviewInput {
    int glyph = 0;
    QString english, russian, japanese, info;
    QString generatedInfo, generatedMeaning;
    bool onlyRussian = false;
};
QString ElementPreviewString(const ElementPreviewInput& in);

// The stored page of an element, for "Show as it is": the main row's glyph
// field, the name of the edition the word editor's choice names ("x\" +
// Russian, else English + "\г", when that column holds one), "@" + the
// Japanese name, then the row's info code as it is stored. Not found when the
// database has no main row for the code.
struct StoredElementString {
    QString info;
    int strokes = 0;
    bool found = false;
};
StoredElementString ReadStoredElementString(db::Connection& conn, int code, bool onlyRussian, bool onlyEnglish);

// "Code": one line of recogniser rule text for the element,
// "R2: MergeR(Radical,A,B,0,0); // 'Name'" (no comment without a name).
QString RecogniserRuleLine(const QString& r2, const QString& radical, const QString& russianName,
                           const QString& generatedMeaning);

}  // namespace editor
