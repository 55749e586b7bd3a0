#pragma once
// The road radical in the form a kanji shows: Japanese type writes the
// Jouyou kanji with the one-dot ⻌ and the others with the two-dot 辶, and a
// learner clicks the form the kanji shows.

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

// Which kanji (index = Nomer - 1) show the one-dot form.
std::vector<bool> OneDotRoadKanji(const Kanjidic2File& file);

// The master's Structure rows of those kanji, and the Elements rows of
// elements that are those kanji, take the one-dot code in place of the
// two-dot one; the two-dot row stays as an alternative. Returns the rows
// changed.
int ShowRoadFormsAsWritten(db::Connection& master, const CodeBook& book, const std::vector<bool>& oneDot);

}  // namespace editor

namespace editor {

// Parts of the elements the import leaves whole (data/element-parts.txt):
// shape -> part shapes. Bad lines are said in errors.
QHash<QString, QStringList> ParseElementParts(const QString& text, QStringList* errors = nullptr);

// Gives every master Elements row without parts whose kanji (KNomer, the
// file's entry) the list decomposes its parts as code-book codes. Returns
// the rows given parts.
int GiveElementsTheirParts(db::Connection& master, const CodeBook& book, const Kanjidic2File& file,
                           const QHash<QString, QStringList>& parts);

}  // namespace editor
