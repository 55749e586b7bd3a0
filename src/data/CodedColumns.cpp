/*
 * Turns letter positions stored as text into changed letters. Both decoders work on a copy, parse
 * numbers through toNumber and replace characters one for one, so the length never changes and
 * later positions stay valid. The overloads without a flag pass on the program-wide RussianData.
 */
#include "data/CodedColumns.h"

#include "data/ProgramState.h"

#include <QList>

#include <stdexcept>

namespace {

int toNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw std::invalid_argument("'" + text.toStdString() + "' is not a valid integer value");
    return v;
}

}  // namespace

QChar UpperCaseCyrChar(QChar c) { return UpperCaseCyrChar(c, RussianData); }

QChar UpperCaseCyrChar(QChar c, bool russianData) {
    const ushort u = c.unicode();
    if (russianData) {
        if (u >= 0x0430 && u <= 0x044F) return QChar(u - 0x20);
        // ё lies outside the а–я block, so the fixed offset of 0x20 would give a wrong letter.
        if (u == 0x0451) return QChar(0x0401);
    }
    return (u >= 'a' && u <= 'z') ? QChar(u - 32) : c;
}

QString CapitalizeAtPositions(const QString& s, const QString& uc) {
    return CapitalizeAtPositions(s, uc, RussianData);
}

QString CapitalizeAtPositions(const QString& s, const QString& uc, bool russianData) {
    if (uc.isEmpty()) return s;
    QString out = s;
    int start = 0;
    while (start < uc.size()) {
        const int star = uc.indexOf(QLatin1Char('*'), start);
        if (star < 0) break;  // a number without its "*" ends the list
        const int pos = toNumber(uc.mid(start, star - start));
        // Positions count from 1 and those outside the text are skipped: "1*3*" turns "abcd" into
        // "AbCd".
        if (pos >= 1 && pos <= out.size()) out[pos - 1] = UpperCaseCyrChar(out[pos - 1], russianData);
        start = star + 1;
    }
    return out;
}
QString RestoreYoAtPositions(const QString& s, const QString& yo) {
    if (yo.isEmpty()) return s;
    QList<int> marks;
    for (const QString& part : yo.split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty()) continue;  // a trailing separator is no entry
        if (marks.size() == 32) break;
        marks << toNumber(part);
    }
    QString out = s;
    int k = 0;
    for (QChar& c : out) {
        if (c == QChar(0x0435) || c == QChar(0x0415)) {
            // Ordinals count only е and Е, together and from 1: "2" turns "елей" into "елёй".
            ++k;
            if (marks.contains(k)) c = (c == QChar(0x0435)) ? QChar(0x0451) : QChar(0x0401);
        }
    }
    return out;
}
