#pragma once
#include <QString>

namespace testsupport {
// Path of a file in the source tree (data/, tests/fixtures/ ...).
QString sourcePath(const QString& relative);
// Writes text as UTF-8, creating folders as needed.
void writeTextFile(const QString& path, const QString& text);
QString readTextFile(const QString& path);
}  // namespace testsupport

#include <ostream>
// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
