#pragma once
// Which built-in radical notes the default database gives which element
// (data/radical-note-uses.txt, shipped inside the program).

#include <QHash>
#include <QString>
#include <QStringList>

namespace editor {

struct RadicalNoteUses {
    QHash<int, QString> keys;  // element code -> its note items, e.g. "!48!70+72"
};

// Reads the file's text. Malformed lines are skipped with a message in errors
// (when given).
RadicalNoteUses ParseRadicalNoteUses(const QString& text, QStringList* errors = nullptr);

// The shipped list, read once.
const RadicalNoteUses& ShippedRadicalNoteUses();

// A generated radical info string (glyph number of glyphDigits digits, names,
// info code) with the notes of element `code` added: a note that goes on
// with the class sentence's line right after the class and its count, the
// others at the end, in the list's order.
QString WithRadicalNotes(const QString& info, int glyphDigits, int code,
                         const RadicalNoteUses& uses = ShippedRadicalNoteUses());

}  // namespace editor
