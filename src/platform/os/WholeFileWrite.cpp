#include "platform/os/WholeFileWrite.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {
// Qt gives "Unknown error" for some failures it does not trace to errno.
QString reasonOf(const QSaveFile& f, int systemError) {
    QString why = f.errorString();
    if ((why.isEmpty() || why == QLatin1String("Unknown error")) && systemError != 0)
        why = QString::fromLocal8Bit(std::strerror(systemError));
    if (why.isEmpty() || why == QLatin1String("Unknown error")) why = QStringLiteral("the file was not written whole");
    return why;
}
}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        if (reason) *reason = reasonOf(f, errno);
        return false;
    }
    errno = 0;
    const bool whole = f.write(bytes) == bytes.size() && f.flush() && f.size() == bytes.size();
    const int systemError = errno;
    if (!whole) {
        if (reason) *reason = reasonOf(f, systemError);
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (reason) *reason = reasonOf(f, errno);
        return false;
    }
    if (reason) reason->clear();
    return true;
}
