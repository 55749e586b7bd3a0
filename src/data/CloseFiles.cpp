#include "data/CloseFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "data/SmallTextFile.h"

QVector<TNewKanNames> NewKanNames;
QVector<TNewRadNames> NewRadNames;
bool NamesCustomized = false;

namespace {
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

bool writeLines(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(kBom);
    for (const QString& l : lines) {
        f.write(l.toUtf8());
        f.write("\r\n");
    }
    return f.commit();
}

}  // namespace

QString KanaMarksPath(const QString& dataDirectory) { return QDir(dataDirectory).filePath(QStringLiteral("KanaDEMarks.txt")); }
QString NewNamesPath(const QString& dataDirectory) { return QDir(dataDirectory).filePath(QStringLiteral("NewNames.txt")); }

bool WriteKanaMarks(const QString& path, const KanaMarks& marks) {
    QString line;
    int sum = 0;
    for (int m : marks) {
        const int v = (m >= 0 && m <= 9) ? m : 0;
        line += QChar(u'0' + v);
        sum += v;
    }
    if (sum == 0) {
        QFile::remove(path);
        return true;
    }
    return writeLines(path, {line});
}

KanaMarks ReadKanaMarks(const QString& path) {
    KanaMarks marks{};
    const QStringList lines = ReadSmallTextFile(path, KanaMarksMaxBytes).lines;
    if (lines.isEmpty()) return marks;
    const QString& line = lines.first();
    for (int i = 0; i < KanaMarkCount && i < line.size(); ++i) {
        const int v = line[i].unicode() - u'0';
        marks[size_t(i)] = (v >= 0 && v <= 2) ? v : 0;
    }
    return marks;
}

bool WriteNewNames(const QString& path, int interfaceLanguage) {
    QStringList kan, rad;
    for (const TNewKanNames& k : std::as_const(NewKanNames))
        if (!k.Eng.isEmpty()) kan << QString::number(k.Code) + QLatin1Char(' ') + k.Eng;
    for (const TNewRadNames& r : std::as_const(NewRadNames)) {
        if (r.Eng.isEmpty() && r.Jap.isEmpty()) continue;
        QString line = QString::number(r.Code) + QLatin1Char(' ') + r.Eng;
        if (!r.Jap.isEmpty()) line += QLatin1Char('@') + r.Jap;
        rad << line;
    }
    if (kan.isEmpty() && rad.isEmpty()) {
        QFile::remove(path);
        return true;
    }
    QStringList lines;
    lines << (interfaceLanguage == 2 ? QStringLiteral("КАСТОМИЗИРОВАННЫЕ ИМЕНА ИЕРОГЛИФОВ И РАДИКАЛОВ В ВЕЛМОРА")
                                     : QStringLiteral("CUSTOMIZED NAMES OF KANJI AND RADICALS IN ZORVANE"));
    if (!kan.isEmpty()) lines << QString() << QStringLiteral("KAN") << kan;
    if (!rad.isEmpty()) lines << QString() << QStringLiteral("RAD") << rad;
    lines << QStringLiteral("END");
    return writeLines(path, lines);
}

SmallFileStatus ReadCustomizedNames(const QString& path, int maxKanji, const std::function<void(int)>& markKanji) {
    NewKanNames.clear();
    NewRadNames.clear();
    const SmallTextFile file = ReadSmallTextFile(path, NewNamesMaxBytes);
    const QStringList& lines = file.lines;
    int i = 0;
    while (i < lines.size() && lines[i] != QLatin1String("KAN") && lines[i] != QLatin1String("RAD")) ++i;
    if (i >= lines.size()) return file.status;
    // Entry lines run until the next section word; empty lines are skipped.
    auto section = [&](const QString& until, const std::function<void(int code, const QString& rest)>& take) {
        ++i;
        while (i < lines.size() && lines[i] != QLatin1String("END") && lines[i] != until) {
            const QString& line = lines[i++];
            if (line.isEmpty()) continue;
            const int blank = line.indexOf(QLatin1Char(' '));
            if (blank <= 0) continue;
            bool ok = false;
            const int code = line.left(blank).toInt(&ok);
            if (!ok) continue;
            take(code, line.mid(blank + 1));
        }
    };
    if (lines[i] == QLatin1String("KAN")) {
        section(QStringLiteral("RAD"), [&](int code, const QString& name) {
            if (code < 1 || code > maxKanji) return;
            NewKanNames.append({code, name});
            if (markKanji) markKanji(code);
        });
    }
    if (i < lines.size() && lines[i] == QLatin1String("RAD")) {
        section(QString(), [&](int code, const QString& rest) {
            TNewRadNames r{code, QString(), QString()};
            const int at = rest.indexOf(QLatin1Char('@'));
            if (at < 0) r.Eng = rest;
            else {
                r.Eng = rest.left(at);
                r.Jap = rest.mid(at + 1);
            }
            NewRadNames.append(r);
        });
    }
    return file.status;
}

int FindCustomizedRadical(int r) {
    int found = -1;
    for (int i = 0; i < NewRadNames.size(); ++i)
        if (NewRadNames[i].Code == r) found = i;
    return found;
}
