#pragma once
// The kanji, radical and structure arrays read on worker threads while the
// main window is built, so that the start does not wait for the longest
// reads in line: the kanji array on one, the structure and radical rows on
// another. Each worker reads through its own read-only connection into a set
// of its own; the sets become the program's arrays on the main thread only,
// and only when they came from the very file the program then has open,
// unchanged since, read the way the program would read it. Otherwise the
// arrays are read there and then, as always.

#include "data/KanjiArrays.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
}

// Starts reading `databasePath` on a worker thread (nothing when the file
// does not exist). An earlier read that was not taken is dropped.
void StartArraysEarly(const QString& databasePath, const KanjiArraysReading& how);

// StartArraysEarly on the edition database the data folder search will most
// likely find, read as the start reads it when no master database is in use.
void StartEditionArraysEarly();

// The arrays the probes allow, filled as FormStructureArray, FormRadicalArray
// and FormKanjiArray(conn, false) fill them: from the early read when it fits
// (waiting for it while it runs), else from `conn`. An array that cannot be
// read is left as those functions leave it, and `failed` gets its name and
// the reason. Any early read is used up.
struct StartArrayChoice {
    bool structure = false;
    bool radicals = false;
    bool kanji = false;
};
using StartArrayFailure = std::function<void(const char* array, const QString& reason)>;
void FormStartArrays(db::Connection& conn, const StartArrayChoice& which, const StartArrayFailure& failed);

// The arrays again after a build has replaced the database in use: those
// the new file's probes allow read from `conn` as at the start, the others
// emptied, and the kanji the user has named marked as at the start.
void FormArraysAfterBuild(db::Connection& conn, const StartArrayChoice& which, const StartArrayFailure& failed);

// Whether the last FormStartArrays took the early read.
bool StartArraysWereEarly();

// Waits until the early read has ended, keeping it for FormStartArrays.
void WaitForEarlyArrays();
// Waits for an early read that was not taken and drops it. Called as the
// start ends, it also hands back the heap's free pages, now and once more
// after the next paint (see ReturnFreedMemoryNowAndAfterPaint).
void DropEarlyArrays();
