/*
 * Writes bytes to a QSaveFile, checks that all of them arrived, and only then commits. Opening,
 * writing and committing can each fail, and each failure gets its text from reasonOf. errno is
 * cleared before each step, so that a value left by an earlier call is not taken for the cause.
 */
#include "platform/os/WholeFileWrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace {
bool unknown(const QString& why) { return why.isEmpty() || why == QLatin1String("Unknown error"); }

// Qt gives "Unknown error" for some failures it does not trace to errno (a
// short write at flush, a size limit): the system's own limits say which.
QString reasonOf(const QSaveFile& f, int systemError, qint64 wanted) {
    QString why = f.errorString();
    if (unknown(why) && systemError != 0) why = QString::fromLocal8Bit(std::strerror(systemError));
    // A failed open passes -1 and skips both size checks. With a limit of 1000 bytes and 4096
    // wanted, the text is that of EFBIG.
    if (unknown(why) && wanted >= 0) {
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(wanted) > limit.rlim_cur)
            why = QString::fromLocal8Bit(std::strerror(EFBIG));
    }
    if (unknown(why) && wanted >= 0) {
        const QStorageInfo disk(QFileInfo(f.fileName()).absolutePath());
        if (disk.isValid() && disk.bytesAvailable() < wanted) why = QString::fromLocal8Bit(std::strerror(ENOSPC));
    }
    if (unknown(why)) why = QStringLiteral("the file was not written whole");
    return why;
}
}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        if (reason) *reason = reasonOf(f, errno, -1);
        return false;
    }
    errno = 0;
    const bool whole = f.write(bytes) == bytes.size() && f.flush() && f.size() == bytes.size();
    // Kept at once, before a later call can change errno.
    const int systemError = errno;
    if (!whole) {
        if (reason) *reason = reasonOf(f, systemError, bytes.size());
        // After this the temporary file is dropped and the old file stays.
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (reason) *reason = reasonOf(f, errno, bytes.size());
        return false;
    }
    if (reason) reason->clear();
    return true;
}
