#pragma once
// Writes a whole file through a temporary file renamed over the old one.
// QSaveFile::commit() alone does not notice a short write (a full disk, a
// size limit): the bytes are flushed and counted first, so a cut file never
// replaces the old one, and the reason names what the system said.

#include <QByteArray>
#include <QString>

// False with the reason ("No space left on device") when the file was not
// written whole; the old file is then as it was.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
