#pragma once
#include "platform/db/Database.h"

#include <QString>

#include <memory>

namespace testsupport {

// The full default database of an edition ("zorvane" or "velmora"), as the
// program's own maker builds it from the installed dictionary data. ctest
// makes each edition once per run (see tests/CMakeLists.txt) into the folder
// KD_FULL_DB_DIR names; each test process gets its own copy, so nothing one
// test does can reach another. Run by hand, the process makes its own.
// A ready database there is used even where the data to make one is not
// installed. Empty, with the reason in *why, when there is neither; a
// maker that fails on installed data is a test failure.
QString FullDefaultDatabase(const QString& edition, QString* why = nullptr);

// A stock flashcard-group file ("samples.kdg", "kotoba.kdg") the maker wrote
// for the edition's ready database; empty when there is none.
QString FullDatabaseStockGroupFile(const QString& edition, const QString& name);

// How the edition's full database was made, for a test that makes another
// one the same way: the maker's path, and the stroke-order list the ready
// database was made with (empty when it was made without one). Empty maker
// when the ready database predates the maker (it then shows another build's
// code, not this one's) or when there is no ready database.
struct FullDatabaseRecipe {
    QString maker;
    QString sodList;
    QString why;  // why there is no recipe
};
FullDatabaseRecipe FullDefaultDatabaseRecipe(const QString& edition);

// Where an edition's full database comes from: the ready one in
// `readyFolder`, one the maker makes, or none (`why` says what is missing).
// `missingData` is what the maker would lack, empty when it has everything.
struct FullDatabaseSource {
    enum Kind { Ready, Make, None } kind = None;
    QString path;  // the ready database
    QString why;
};
FullDatabaseSource ChooseFullDatabaseSource(const QString& edition, const QString& readyFolder, const QString& missingData);

// A connection open on the database file at `path`.
std::unique_ptr<db::Connection> ConnectedDatabase(const QString& path);

}  // namespace testsupport
