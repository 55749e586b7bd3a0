#pragma once
// A small master database for the editor-window tests: the three kanji of
// the KANJIDIC fixtures, their decompositions and a few EDICT words, made by
// the database maker, which also leaves its own edition file beside it.

#include "editor/EditionSchema.h"

#include <QString>

namespace testsupport {

struct FixtureMaster {
    QString master;   // RUZEZAZ.db
    QString edition;  // the maker's edition built from it
};

// Empty paths when the maker failed (the reason in *why).
FixtureMaster MakeFixtureMaster(const QString& folder, editor::Edition edition, QString* why = nullptr);

// Every table's schema and rows with the storage class of each value, in
// name and row order: equal dumps, equal databases.
QString DumpDatabase(const QString& path);

// Whether the decomposition data the maker needs are installed.
bool DecompositionDataInstalled();

}  // namespace testsupport
