/*
 * Reads whole files up to a size cap and words the messages for those that could not be read.
 * ReadPackageFile does the reading and tells the outcome by its status; ReadSmallTextFile calls
 * it, turns the bytes into lines and maps the status to SmallFileStatus. For a damaged file the
 * path returned by KeepAsBad goes to KeptAsBadMessage, where an empty path picks the other
 * wording. PackageFileMessage words a PackageFileStatus.
 */
#include "data/SmallTextFile.h"

#include "platform/os/ReadAtMost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

SmallTextFile ReadSmallTextFile(const QString& path, qint64 maxBytes) {
    SmallTextFile r;
    // Only a regular file: opening a pipe waits for a writer, and a device
    // may never end.
    PackageFile file = ReadPackageFile(path, maxBytes);
    // r starts as Missing, so that case returns it as it is. A folder or device becomes
    // Unreadable, since SmallFileStatus has no value of its own for it. Lines stay empty in each
    // of these early returns.
    switch (file.status) {
    case PackageFileStatus::Missing: return r;
    case PackageFileStatus::NotAFile:
    case PackageFileStatus::Unreadable: r.status = SmallFileStatus::Unreadable; return r;
    case PackageFileStatus::TooBig: r.status = SmallFileStatus::TooBig; return r;
    case PackageFileStatus::Read: break;
    }
    QByteArray bytes = std::move(file.bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The decoding runs when its result is stored in text, so the error can be asked only
    // afterwards. A NUL byte is valid UTF-8 and needs its own test. The status still becomes Read
    // and the lines are still filled: a caller must look at notText itself.
    r.notText = decoder.hasError() || bytes.contains('\0');
    // The pair goes first: were the single "\r" replaced before it, "a\r\nb" would give three
    // lines, "a", "" and "b", instead of two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    r.lines = text.split(QLatin1Char('\n'));
    // Drops just the piece after the last line break: "a\n\n" splits into "a", "", "" and keeps
    // "a", "". An empty file ends with no lines.
    if (!r.lines.isEmpty() && r.lines.last().isEmpty()) r.lines.removeLast();
    r.status = SmallFileStatus::Read;
    return r;
}

QString KeepAsBad(const QString& path) {
    QString target = path + QStringLiteral(".bad");
    // With "x.txt.bad" and "x.txt.bad2" taken, the file becomes "x.txt.bad3". The search ends at
    // ".bad999"; if that is taken too, the test below gives up and nothing is moved.
    for (int i = 2; QFileInfo::exists(target) && i < 1000; ++i) target = path + QStringLiteral(".bad") + QString::number(i);
    if (QFileInfo::exists(target) || !QFile::rename(path, target)) return {};
    return target;
}

SmallFileMessage KeptAsBadMessage(const QString& path, const QString& keptAs) {
    const QString name = QFileInfo(path).fileName();
    if (keptAs.isEmpty())
        return {QStringLiteral("Файл %1 не удалось прочитать целиком. Он оставлен как есть и не будет перезаписан.")
                    .arg(name),
                QStringLiteral("The file %1 could not be read whole. It is left as it is and will not be written over.")
                    .arg(name),
                QStringLiteral("Il file %1 non è stato letto per intero. Resta com'è e non verrà sovrascritto.").arg(name)};
    const QString kept = QFileInfo(keptAs).fileName();
    // Both values go in with one arg() call: in a chain, a "%2" inside the file name would be
    // replaced as well.
    return {QStringLiteral("Файл %1 не удалось прочитать целиком. Он сохранён как %2; прочитанное из него используется.")
                .arg(name, kept),
            QStringLiteral("The file %1 could not be read whole. It was kept as %2; what could be read from it is used.")
                .arg(name, kept),
            QStringLiteral("Il file %1 non è stato letto per intero. È stato conservato come %2; ciò che si è potuto "
                           "leggere viene usato.")
                .arg(name, kept)};
}

PackageFile ReadPackageFile(const QString& path, qint64 maxBytes) {
    PackageFile r;
    const QFileInfo info(path);
    // r is Missing from its start. exists() follows links, so a link to nothing is Missing too.
    if (path.isEmpty() || !info.exists()) return r;
    if (!info.isFile()) {
        r.status = PackageFileStatus::NotAFile;
        return r;
    }
    if (info.size() > maxBytes) {
        r.status = PackageFileStatus::TooBig;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = PackageFileStatus::Unreadable;
        return r;
    }
    r.bytes = ReadAtMost(f, maxBytes);
    // Grown past the cap since its size was asked.
    if (r.bytes.size() > maxBytes) {
        r.bytes.clear();
        r.status = PackageFileStatus::TooBig;
        return r;
    }
    // A read that broke off may have left part of the file; it is cleared, so that bytes are
    // handed out only with Read.
    if (f.error() != QFileDevice::NoError) {
        r.bytes.clear();
        r.status = PackageFileStatus::Unreadable;
        return r;
    }
    r.status = PackageFileStatus::Read;
    return r;
}

SmallFileMessage PackageFileMessage(const QString& path, PackageFileStatus status, qint64 maxBytes) {
    const QString name = QDir::toNativeSeparators(path);
    // Whole megabytes, rounded down: 16 * 1024 * 1024 shows as 16, a cap below one megabyte as 0.
    const QString mb = QString::number(maxBytes / (1024 * 1024));
    switch (status) {
    case PackageFileStatus::Read: return {};
    case PackageFileStatus::Missing:
        return {QStringLiteral("Файл %1 не найден.").arg(name), QStringLiteral("%1 was not found.").arg(name),
                QStringLiteral("%1 non è stato trovato.").arg(name)};
    case PackageFileStatus::NotAFile:
        return {QStringLiteral("%1 — не обычный файл (папка, канал или устройство), он не читается.").arg(name),
                QStringLiteral("%1 is not a regular file (a folder, a pipe or a device) and is not read.").arg(name),
                QStringLiteral("%1 non è un file normale (una cartella, una pipe o un dispositivo) e non viene letto.")
                    .arg(name)};
    case PackageFileStatus::TooBig:
        return {QStringLiteral("Файл %1 больше %2 МБ: это не тот файл, он не читается.").arg(name, mb),
                QStringLiteral("%1 is larger than %2 MB: it is not the expected file and is not read.").arg(name, mb),
                QStringLiteral("%1 è più grande di %2 MB: non è il file atteso e non viene letto.").arg(name, mb)};
    case PackageFileStatus::Unreadable:
        return {QStringLiteral("Не удалось прочитать %1.").arg(name), QStringLiteral("Cannot read %1.").arg(name),
                QStringLiteral("Impossibile leggere %1.").arg(name)};
    }
    return {};
}
