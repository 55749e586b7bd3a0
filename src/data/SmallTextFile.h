#pragma once
// The small text files of the data and working folders (user names, the
// remembered data folder, drill marks) are read whole. Each has a size it
// never reaches in use; a larger file is refused before it is read, so that
// a damaged or foreign file cannot freeze the start.

#include <QString>
#include <QStringList>

// Damaged: read, but not all of it in the form the program writes (only the
// readers that know their form say so).
enum class SmallFileStatus { Read, Missing, TooBig, Unreadable, Damaged };

struct SmallTextFile {
    SmallFileStatus status = SmallFileStatus::Missing;
    QStringList lines;  // UTF-8, byte-order mark dropped, any line ending; no trailing empty line
    bool notText = false;  // read, but the bytes are no UTF-8 text (UTF-16, NUL bytes, binary)
};

SmallTextFile ReadSmallTextFile(const QString& path, qint64 maxBytes);

// Moves a file the program could not read whole out of the way ("NAME.bad",
// numbered when taken), so that what it writes later does not replace the
// user's bytes. The new path, or empty when the file could not be moved.
QString KeepAsBad(const QString& path);

// The caps, far above anything the program writes.
constexpr qint64 NewNamesMaxBytes = 4 * 1024 * 1024;       // ~15,000 names of 80 Cyrillic letters fit in 2.4 MB
constexpr qint64 CustomFolderAddressMaxBytes = 64 * 1024;  // one path line
constexpr qint64 KanaMarksMaxBytes = 64 * 1024;            // one line of 140 digits

// The message for a small file that could not be read whole: what happened
// and where the bytes are now (keptAs empty: the file could not be moved and
// is left as it is, not written over).
struct SmallFileMessage {
    QString russian, english, italian;
};
SmallFileMessage KeptAsBadMessage(const QString& path, const QString& keptAs);
