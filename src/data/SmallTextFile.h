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
constexpr qint64 SodLinesMaxBytes = 64 * 1024 * 1024;      // stroke-order lines of every kanji: a few MB

// The message for a small file that could not be read whole: what happened
// and where the bytes are now (keptAs empty: the file could not be moved and
// is left as it is, not written over).
struct SmallFileMessage {
    QString russian, english, italian;
};
SmallFileMessage KeptAsBadMessage(const QString& path, const QString& keptAs);

// The package files a maintainer's import reads whole (EDICT, KANJIDIC,
// the decomposition lists). Only a regular file is opened (a pipe would wait
// for a writer, a device might never end), and only up to a cap far above
// the package's own size, so that a wrong file named there cannot fill the
// memory.
enum class PackageFileStatus { Read, Missing, NotAFile, TooBig, Unreadable };

struct PackageFile {
    PackageFileStatus status = PackageFileStatus::Missing;
    QByteArray bytes;  // the whole file when Read
};

PackageFile ReadPackageFile(const QString& path, qint64 maxBytes);

// The caps, about ten times the packages' sizes.
constexpr qint64 EdictMaxBytes = 256 * 1024 * 1024;     // EDICT: 19 MB
constexpr qint64 Kanjidic2MaxBytes = 160 * 1024 * 1024;  // KANJIDIC2 XML: 15 MB
constexpr qint64 KanjidicMaxBytes = 16 * 1024 * 1024;    // KANJIDIC text: 1.2 MB
constexpr qint64 PackageListMaxBytes = 32 * 1024 * 1024; // RADKFILE, cjk-decomp, KRADFILE-U: 3 MB at most
constexpr qint64 KanjiVgDrawingMaxBytes = 1024 * 1024;   // one KanjiVG drawing: a few KB

// Why a package file was not read (empty texts for Read), naming the file
// and, for a file too large, the cap.
SmallFileMessage PackageFileMessage(const QString& path, PackageFileStatus status, qint64 maxBytes);
