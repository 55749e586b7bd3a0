#pragma once
// The two stock flashcard-group files the maker writes beside the database:
// samples.kdg (kanji by school grade and by the old four JLPT levels) and
// kotoba.kdg (common words by the grade of their kanji, and everyday
// katakana words). Word keys are taken from the database just built, so the
// files match it. Start-up copies them into the Groups folder of the data
// folder without replacing a user's copy.

#include "drills/FlashcardGroups.h"
#include "editor/KanjidicImport.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace editor {

// Kanji number n is entry n - 1 of the file; kanji without an edited entry in
// the edition (utility 60 or more) are left out, as a group would refuse them.
// russian: names and descriptions in Russian (the Russian edition's files).
std::vector<drills::TDG> StockKanjiGroups(const Kanjidic2File& file, db::Connection& edition, bool russian = false);
std::vector<drills::TDG> StockWordGroups(const Kanjidic2File& file, db::Connection& edition, bool russian = false);

// Writes samples.kdg and kotoba.kdg into folder, in Russian for the Russian
// edition; messages get a line of figures.
// Throws nothing; false with a message when a file cannot be written.
bool WriteStockGroupFiles(const Kanjidic2File& file, const QString& editionPath, const QString& folder, bool russian,
                          QStringList* messages);

}  // namespace editor
