#pragma once
// The small text files of the data and working folders (user names, the
// remembered data folder, drill marks) are read whole. Each has a size it
// never reaches in use; a larger file is refused before it is read, so that
// a damaged or foreign file cannot freeze the start.

#include <QString>
#include <QStringList>

enum class SmallFileStatus { Read, Missing, TooBig, Unreadable };

struct SmallTextFile {
    SmallFileStatus status = SmallFileStatus::Missing;
    QStringList lines;  // UTF-8, byte-order mark dropped, any line ending; no trailing empty line
};

SmallTextFile ReadSmallTextFile(const QString& path, qint64 maxBytes);

// The caps, far above anything the program writes.
constexpr qint64 NewNamesMaxBytes = 4 * 1024 * 1024;       // ~15,000 names of 80 Cyrillic letters fit in 2.4 MB
constexpr qint64 CustomFolderAddressMaxBytes = 64 * 1024;  // one path line
constexpr qint64 KanaMarksMaxBytes = 64 * 1024;            // one line of 140 digits
