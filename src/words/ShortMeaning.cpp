#include "words/ShortMeaning.h"

#include "toolkit/TextHelpers.h"

namespace words {

namespace {

bool isAnyOf(QChar c, const char* set) {
    const ushort u = c.unicode();
    if (u > 0x7F) return false;
    for (const char* p = set; *p; ++p)
        if (*p == char(u)) return true;
    return false;
}

// The label section the word import writes at a sense's start: tags joined
// by ", " ("n, comp", "vs-s, vi"). It is passed whatever its length; only a
// group of running text can be the italic gloss itself.
bool isLabelList(QStringView group) {
    if (group.isEmpty()) return false;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const QChar c = group[i];
        if (c == QLatin1Char(' ') && !(i > 0 && group[i - 1] == QLatin1Char(',') && i + 1 < group.size() &&
                                       group[i + 1] != QLatin1Char(' ') && group[i + 1] != QLatin1Char(',')))
            return false;
        if (c == QLatin1Char(',') && (i + 1 >= group.size() || group[i + 1] != QLatin1Char(' '))) return false;
    }
    return true;
}

// The leading marks of a meaning: returns where the gloss starts, and sets
// italic when a long "#" group of running text is the gloss itself.
qsizetype passLeadingMarks(const QString& s, bool& italic) {
    const qsizetype n = s.size();
    qsizetype p = 0;
    while (p < n && isAnyOf(s[p], "!$&@_")) ++p;
    if (p + 1 < n && s[p] == QLatin1Char('>') && s[p + 1] == QLatin1Char('>')) p += 2;
    italic = false;
    // The blank after a label section belongs to the marks: the import writes
    // "#n# *1gloss".
    while (p < n && isAnyOf(s[p], "#&* ")) {
        const QChar c = s[p];
        if (c == QLatin1Char('*')) {
            ++p;
            while (p < n && (s[p].isDigit() || isAnyOf(s[p], "*,-=]"))) ++p;
        } else if (c == QLatin1Char('#')) {
            const qsizetype close = s.indexOf(QLatin1Char('#'), p + 1);
            const bool longText =
                close < 0 || (close - p >= 8 && s[close - 1] != QLatin1Char('.') && close + 2 < n &&
                              !s[close + 1].isLetter() && !isLabelList(QStringView(s).mid(p + 1, close - p - 1)));
            if (longText) {
                italic = true;
                ++p;
                break;
            }
            p = close + 1;
        } else {
            ++p;
        }
    }
    return p;
}

}  // namespace

QString ExtractShortMeaning(const QString& markup) {
    // The stored text carries a backslash beside every mark (so that a word
    // search can find word starts); the marks themselves are what count here.
    QString s = markup;
    s.remove(QLatin1Char('\\'));
    if (s.isEmpty()) return {};
    const qsizetype n = s.size();
    bool italic = false;
    qsizetype p = passLeadingMarks(s, italic);

    // The first gloss: comments dropped, up to the first separator.
    QString gloss;
    for (qsizetype i = p; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('(')) {
            const qsizetype close = s.indexOf(QLatin1Char(')'), i + 1);
            i = close < 0 ? n : close;
            gloss += QLatin1Char(' ');
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = s.indexOf(QLatin1Char(']'), i + 1);
            i = close < 0 ? n : close;
        } else if (c == QLatin1Char('_')) {
            gloss += QStringLiteral(", ");
        } else if (c == QLatin1Char('#')) {
            gloss += QLatin1Char(' ');
        } else if (c == QLatin1Char(',') && i > p && s[i - 1].isDigit() && i + 1 < n && s[i + 1].isDigit()) {
            gloss += c;  // "1,000": the comma of a number
        } else if (isAnyOf(c, "&,;^")) {
            break;
        } else {
            gloss += c;
            if (c == QLatin1Char('!') || c == QLatin1Char('?')) break;
        }
    }
    QString result;
    if (!gloss.trimmed().isEmpty()) {
        result = TrimAndCollapseBlanks(gloss);
        if (italic) result.prepend(QLatin1Char('|'));  // the callers show it in italics
    } else {
        // Nothing but a reference: "^" (or "^^"), its code, then the word's number.
        p = passLeadingMarks(s, italic);
        qsizetype q = p;
        while (q < n && s[q] == QLatin1Char('^') && q - p < 2) ++q;
        if (q > p && q + 1 < n && s[q + 1] != QLatin1Char('-')) {
            qsizetype e = q + 2;
            while (e < n && s[e].isDigit()) ++e;
            result = QLatin1Char('^') + s.mid(q + 1, e - q - 1);
        }
    }
    return result.trimmed().isEmpty() ? QString() : TrimAndCollapseBlanks(result);
}

}  // namespace words
