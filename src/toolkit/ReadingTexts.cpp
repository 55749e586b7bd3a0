/*
 * Merges marks that are stored apart from a reading into it, and shortens texts for lists.
 * InsertHyphens and ExpandReadingMarks both walk two strings side by side, the reading and a list
 * of items made of a mark and an offset, and copy the rest of the reading unchanged once the items
 * end or one has no number. ShortReadingText chains the steps for one list entry and uses
 * InsertHyphens; WrapTextToWidth stands apart and works on measured widths.
 */
#include "toolkit/ReadingTexts.h"

#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/TextHelpers.h"

#include <QFontMetricsF>

#include <algorithm>

// Offsets count from the start of the variant, not from the previous item. "shin'ai" with "-4"
// copies four characters, lets the hyphen replace the apostrophe and adds the rest: "shin-ai".
QString InsertHyphens(const QString& reading, const QString& hyphens) {
    if (hyphens.isEmpty()) return reading;
    QString out;
    qsizetype r = 0;              // next reading character to copy
    qsizetype variantStart = 0;   // where the current variant starts in the reading
    int dropped = 0;
    qsizetype h = 0;
    const qsizetype rn = reading.size(), hn = hyphens.size();
    while (h < hn && r <= rn) {
        if (hyphens[h] == QLatin1Char('*')) {
            ++h;
            // move on to the next variant
            while (r < rn && reading[r] != QLatin1Char('*')) out += reading[r++];
            if (r < rn) out += reading[r++];
            if (r < rn && reading[r] == QLatin1Char('*')) out += reading[r++];
            variantStart = r;
            dropped = 0;
            continue;
        }
        const QChar ch = hyphens[h++];
        int offset = 0;
        bool any = false;
        while (h < hn && IsDigitChar(hyphens[h])) {
            offset = offset * 10 + hyphens[h++].digitValue();
            any = true;
            // Keeps a long run of digits from overflowing the int.
            if (offset > 100000) break;
        }
        if (!any) break;
        // dropped adds back the apostrophes already removed from this variant: after one of them,
        // offset 6 means index 7. An offset past the end puts the mark at the end.
        const qsizetype target = std::min<qsizetype>(variantStart + offset + dropped, rn);
        while (r < target) out += reading[r++];
        if (r < rn && reading[r] == QLatin1Char('\'')) {
            ++r;
            ++dropped;
        }
        out += ch;
        if (h < hn && hyphens[h] == QLatin1Char('*')) {
            ++h;
            while (r < rn && reading[r] != QLatin1Char('*')) out += reading[r++];
            if (r < rn) out += reading[r++];
            if (r < rn && reading[r] == QLatin1Char('*')) out += reading[r++];
            variantStart = r;
            dropped = 0;
        }
    }
    if (r < rn) out += reading.mid(r);
    return out;
}

// Changes a reading only if it starts with "0^", leading blanks aside, and holds none of 1, 2, 3,
// 4 and @. Blank and hyphen items become "|": "0^shimbun" with "-4" gives "0^shin|bun".
QString ExpandReadingMarks(const QString& reading, const QString& hyphens) {
    const qsizetype start = reading.indexOf(QStringLiteral("0^"));
    if (start < 0 || !reading.left(start).trimmed().isEmpty()) return reading;
    for (QChar c : reading)
        if (IsOneOf(c, "1234@")) return reading;
    QString out = reading.left(start + 2);
    qsizetype r = start + 2;
    const qsizetype rn = reading.size();
    int counted = 0;
    qsizetype h = 0;
    const qsizetype hn = hyphens.size();
    while (h < hn) {
        if (hyphens[h] == QLatin1Char('*')) break;
        const QChar ch = hyphens[h++];
        int offset = 0, digits = 0;
        while (h < hn && digits < 2 && IsDigitChar(hyphens[h])) {
            offset = offset * 10 + hyphens[h++].digitValue();
            ++digits;
        }
        if (digits == 0) break;
        const bool boundary = ch == QLatin1Char(' ') || ch == QLatin1Char('-');
        while (r < rn && counted < offset) {
            QChar c = reading[r];
            if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                out += c;
                ++r;
                continue;
            }
            // The next character is looked up in the source, so an m that ends the stretch still
            // sees the b, m or p beyond the boundary.
            if (boundary && c == QLatin1Char('m') && IsOneOf(CharAt(reading, r + 1), "bmp")) c = QLatin1Char('n');
            out += c;
            ++r;
            ++counted;
        }
        if (!IsDigitChar(CharAt(reading, r))) {
            out += boundary ? QChar(QLatin1Char('|')) : ch;
            // counted follows the positions the offsets use, not the output length: brackets and
            // "|" leave it alone, while another mark or a dropped apostrophe takes one place.
            if (!boundary) ++counted;
        }
        if (CharAt(reading, r) == QLatin1Char('\'')) {
            ++r;
            ++counted;
        }
    }
    if (r < rn) out += reading.mid(r);
    return out;
}

QString ShortReadingText(const QString& reading, const QString& hyphens) {
    const QString marked =
        ApplyCyrillicIMarks(reading, CurrentTranscriptionSettings.B_cyrillic());
    // A "*=*" alternative is the form with the particle read "wa": shown
    // whenever the user's transcription writes that particle as "wa".
    const TranscriptionSettings& tr = CurrentTranscriptionSettings;
    const bool waAlternative = tr.B_cyrillic() || (tr.B_romaji() && tr.B_wa());
    bool more = false;
    QString r = FirstReadingVariant(marked, more, waAlternative);
    // Hyphens go in before the brackets come off, because the offsets count an opening bracket
    // too.
    r = StripOuterBrackets(InsertHyphens(r, hyphens));
    if (more) r += QStringLiteral(" ...");
    return r;
}

QString WrapTextToWidth(const QString& text, const QFont& font, double maxWidth) {
    const QFontMetricsF fm(font);
    if (text.size() <= 15 || fm.horizontalAdvance(text) <= maxWidth) return text;
    const QString dots = QStringLiteral("...");
    qsizetype firstCut = -1;
    // Each pass runs from the end, so the longest part that fits wins. A hyphen is tried only
    // after every blank has failed, even if it would keep more text.
    for (const bool hyphensToo : {false, true}) {
        for (qsizetype p = text.size() - 1; p > 0; --p) {
            const QChar c = text[p];
            if (c != QLatin1Char(' ') && !(hyphensToo && c == QLatin1Char('-'))) continue;
            if (hyphensToo) firstCut = p;  // ends at the cut nearest the start
            const QString part = text.left(p) + dots;
            if (fm.horizontalAdvance(part) <= maxWidth) return part;
        }
    }
    // When no cut fits, the shortest part is returned although it is wider than maxWidth.
    return firstCut > 0 ? text.left(firstCut) + dots : text;
}
