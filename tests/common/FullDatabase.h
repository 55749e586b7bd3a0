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
// Empty, with the reason in *why, when the data to make it is missing; a
// maker that fails on installed data is a test failure.
QString FullDefaultDatabase(const QString& edition, QString* why = nullptr);

// A connection open on the database file at `path`.
std::unique_ptr<db::Connection> ConnectedDatabase(const QString& path);

}  // namespace testsupport
