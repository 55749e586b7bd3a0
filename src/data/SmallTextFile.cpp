#include "data/SmallTextFile.h"

#include <QFile>
#include <QFileInfo>

SmallTextFile ReadSmallTextFile(const QString& path, qint64 maxBytes) {
    SmallTextFile r;
    const QFileInfo info(path);
    if (!info.exists()) return r;
    // A regular file is judged by its size; anything else (a pipe, a device)
    // by what it yields, never more than one byte past the cap.
    if (info.isFile() && info.size() > maxBytes) {
        r.status = SmallFileStatus::TooBig;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = SmallFileStatus::Unreadable;
        return r;
    }
    QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        r.status = SmallFileStatus::TooBig;
        return r;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    r.lines = text.split(QLatin1Char('\n'));
    if (!r.lines.isEmpty() && r.lines.last().isEmpty()) r.lines.removeLast();
    r.status = SmallFileStatus::Read;
    return r;
}
