/*
 * Stores two small UTF-8 text files, one with a digit per kana and one with custom names for kanji
 * and radicals, and reads them back. The names pass through the shared lists NewKanNames and
 * NewRadNames: ReadCustomizedNames refills them, WriteNewNames saves them and
 * FindCustomizedRadical searches the radicals. The readers take what they can and report damage;
 * WriteKanaMarks uses that report to put a damaged file aside before it touches the path.
 */
#include "data/CloseFiles.h"

#include "platform/os/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "data/SmallTextFile.h"

QVector<TNewKanNames> NewKanNames;
QVector<TNewRadNames> NewRadNames;
bool NamesCustomized = false;

namespace {
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

bool writeLines(const QString& path, const QStringList& lines, QString* reason) {
    QByteArray bytes = kBom;
    for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
    return WriteWholeFile(path, bytes, reason);
}

}  // namespace

QString KanaMarksPath(const QString& dataDirectory) { return QDir(dataDirectory).filePath(QStringLiteral("KanaDEMarks.txt")); }
QString NewNamesPath(const QString& dataDirectory) { return QDir(dataDirectory).filePath(QStringLiteral("NewNames.txt")); }

bool WriteKanaMarks(const QString& path, const KanaMarks& marks, QString* reason) {
    // A file the reader could not take whole is never replaced or removed: it goes aside first.
    bool damaged = false;
    // Only the damage flag matters here; the marks read are dropped.
    if (QFileInfo::exists(path)) ReadKanaMarks(path, &damaged);
    if (damaged && KeepAsBad(path).isEmpty()) {
        if (reason) *reason = QStringLiteral("the damaged file could not be kept aside");
        return false;
    }
    QString line;
    int sum = 0;
    for (int m : marks) {
        // Negative marks become 0 before they are summed, so they cannot cancel others: -1 and 1
        // give a sum of 1, and a sum of 0 proves that no mark is left to write.
        const int v = (m >= 0 && m <= 9) ? m : 0;
        line += QChar(u'0' + v);
        sum += v;
    }
    if (sum == 0) {
        if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
        if (reason) *reason = QStringLiteral("the old file could not be removed");
        return false;
    }
    return writeLines(path, {line}, reason);
}

KanaMarks ReadKanaMarks(const QString& path, bool* damaged) {
    KanaMarks marks{};
    const SmallTextFile file = ReadSmallTextFile(path, KanaMarksMaxBytes);
    bool bad = file.status == SmallFileStatus::TooBig || file.status == SmallFileStatus::Unreadable || file.notText;
    const QStringList& lines = file.lines;
    for (qsizetype l = 1; l < lines.size(); ++l) bad = bad || !lines[l].trimmed().isEmpty();
    if (!lines.isEmpty()) {
        const QString& line = lines.first();
        // A line of any other length is not this table's: no kana is marked from it.
        const bool whole = line.size() == KanaMarkCount;
        bad = bad || line.size() > KanaMarkCount;
        for (int i = 0; i < line.size(); ++i) {
            const int v = line[i].unicode() - u'0';
            const bool mark = v >= 0 && v <= 2;
            bad = bad || !mark;
            // The length test also keeps i inside the array. In a full line a bad character costs
            // only its own mark: 'A' gives 65 - 48 = 17, so that mark stays 0 and the others are
            // still taken.
            if (mark && whole) marks[size_t(i)] = v;
        }
    }
    if (damaged) *damaged = bad;
    return marks;
}

bool WriteNewNames(const QString& path, int interfaceLanguage, QString* reason) {
    QStringList kan, rad;
    for (const TNewKanNames& k : std::as_const(NewKanNames))
        if (!k.Eng.isEmpty()) kan << QString::number(k.Code) + QLatin1Char(' ') + k.Eng;
    for (const TNewRadNames& r : std::as_const(NewRadNames)) {
        if (r.Eng.isEmpty() && r.Jap.isEmpty()) continue;
        // Code 12 with both names gives "12 water@mizu", with the Japanese one alone "12 @mizu";
        // the reader splits at the first blank and then at the first '@'.
        QString line = QString::number(r.Code) + QLatin1Char(' ') + r.Eng;
        if (!r.Jap.isEmpty()) line += QLatin1Char('@') + r.Jap;
        rad << line;
    }
    if (kan.isEmpty() && rad.isEmpty()) {
        if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
        if (reason) *reason = QStringLiteral("the old file could not be removed");
        return false;
    }
    QStringList lines;
    lines << (interfaceLanguage == 2 ? QStringLiteral("КАСТОМИЗИРОВАННЫЕ ИМЕНА ИЕРОГЛИФОВ И РАДИКАЛОВ В ВЕЛМОРА")
                                     : QStringLiteral("CUSTOMIZED NAMES OF KANJI AND RADICALS IN ZORVANE"));
    // KAN must come before RAD, since the reader looks for the sections in that order.
    if (!kan.isEmpty()) lines << QString() << QStringLiteral("KAN") << kan;
    if (!rad.isEmpty()) lines << QString() << QStringLiteral("RAD") << rad;
    lines << QStringLiteral("END");
    return writeLines(path, lines, reason);
}

SmallFileStatus ReadCustomizedNames(const QString& path, int maxKanji, const std::function<void(int)>& markKanji) {
    // Cleared before the file is read, so a file that cannot be read leaves no names from an
    // earlier call.
    NewKanNames.clear();
    NewRadNames.clear();
    const SmallTextFile file = ReadSmallTextFile(path, NewNamesMaxBytes);
    if (file.status != SmallFileStatus::Read) return file.status;
    // Anything the writer would not write back is damage: the next close would lose it.
    bool damaged = file.notText;
    const QStringList& lines = file.lines;
    int i = 0;
    while (i < lines.size() && lines[i] != QLatin1String("KAN") && lines[i] != QLatin1String("RAD")) {
        if (i > 0 && !lines[i].trimmed().isEmpty()) damaged = true;  // the title is the first line
        ++i;
    }
    // No section word was found. An empty or blank file passes as Read with no names, but a title
    // alone is Damaged.
    if (i >= lines.size()) {
        const bool blank = std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); });
        return damaged || !blank ? SmallFileStatus::Damaged : SmallFileStatus::Read;
    }
    // Entry lines run until the next section word; empty lines are skipped.
    auto section = [&](const QString& until, const std::function<bool(int code, const QString& rest)>& take) {
        ++i;
        while (i < lines.size() && lines[i] != QLatin1String("END") && lines[i] != until) {
            // The index moves on before the line is checked, so a skipped line cannot hold up the
            // loop. At the end i rests on the stop line or past the last one.
            const QString& line = lines[i++];
            if (line.isEmpty()) continue;
            const int blank = line.indexOf(QLatin1Char(' '));
            bool ok = false;
            const int code = blank > 0 ? line.left(blank).toInt(&ok) : 0;
            // take() runs only when a number stands before the first blank: "12 water" gives 12
            // and "water", while "water" alone has no blank and counts as damage.
            if (!ok || !take(code, line.mid(blank + 1))) damaged = true;
        }
    };
    if (lines[i] == QLatin1String("KAN")) {
        section(QStringLiteral("RAD"), [&](int code, const QString& name) {
            if (code < 1 || code > maxKanji) return false;
            NewKanNames.append({code, name});
            if (markKanji) markKanji(code);
            return true;
        });
    }
    // The KAN section may have run to the end of the file, so the bound is tested first.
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
            return true;
        });
    }
    // After the sections: blank lines and one END, nothing else (a second KAN, names after a gap, text after END).
    bool end = false;
    for (int j = i; j < lines.size(); ++j) {
        // Only the first END is accepted; a second one falls to the next test and counts as
        // damage.
        if (!end && lines[j] == QLatin1String("END")) end = true;
        else if (!lines[j].trimmed().isEmpty()) damaged = true;
    }
    return damaged ? SmallFileStatus::Damaged : SmallFileStatus::Read;
}

int FindCustomizedRadical(int r) {
    int found = -1;
    // The scan does not stop at the first match, so with codes 5, 9, 5 a search for 5 gives index
    // 2: the later entry wins.
    for (int i = 0; i < NewRadNames.size(); ++i)
        if (NewRadNames[i].Code == r) found = i;
    return found;
}
