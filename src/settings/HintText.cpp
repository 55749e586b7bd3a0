/*
 * Breaks stored dictionary strings into the pieces a popup hint shows, for a kanji and for a
 * radical. Both composing functions start from an empty result and fill only the parts the hint
 * choices ask for, so an unset part stays at its default. ComposeKanjiHint gets its readings from
 * OnReadingsOf and FirstKunReading, while ComposeRadicalHint scans its string itself. Nothing here
 * draws or transcribes.
 */
#include "settings/HintText.h"

#include <algorithm>

OnReadingsForHint OnReadingsOf(const QString& onyomi) {
    OnReadingsForHint r;
    // Must come before the scan: "-" is among the skipped characters, so the loop would return an
    // empty list without the kokuji mark.
    if (onyomi == QLatin1String("-")) {
        r.kokuji = true;
        return r;
    }
    const int n = int(onyomi.size());
    const auto skip = [](QChar c) { return c == u'*' || c == u',' || c == u'-' || c == u';'; };
    int i = 0;
    // Each pass takes one reading and looks ahead to decide whether the next may follow. "*a*,*b*"
    // gives a and b with the separator ",". "*a*,*b**" gives only a, with `more` set, because b is
    // pale.
    while (true) {
        while (i < n && skip(onyomi[i])) ++i;
        if (i >= n) break;
        const int start = i;
        while (i < n && onyomi[i] != u'*') ++i;
        r.readings << onyomi.mid(start, i - start);
        // i is at the reading's closing "*" (or the end).
        if (i + 1 < n && onyomi[i + 1] == u'*') {
            // "**": a pale reading, shown only when it comes first.
            r.pale = true;
            // Steps over both stars, so `more` tells whether anything follows the pale reading:
            // "*a**" ends here, "*a**,*b*" has more.
            i += 2;
            break;
        }
        const int after = i + 1;
        // The length test comes first because the two characters after the closing star are read
        // next.
        if (after + 1 < n && (onyomi[after] == u',' || onyomi[after] == u';') && onyomi[after + 1] == u'*') {
            int j = after + 2;
            while (j < n && onyomi[j] != u'*') ++j;
            const bool nextEmpty = j == after + 2;
            const bool nextPale = j + 1 < n && onyomi[j + 1] == u'*';
            // The separator is stored only once the next reading is known to be non-empty, not
            // pale and closed by a star. That keeps a separator from trailing after the last
            // reading shown.
            if (!nextEmpty && !nextPale && j < n) {
                r.separators += onyomi[after];
                i = after + 1;
                continue;
            }
        }
        i = after;
        break;
    }
    // Here i stands just after the last reading taken. It can be n + 1 when the closing star was
    // missing, which still counts as nothing left.
    r.more = i < n;
    return r;
}

QString FirstKunReading(const QString& kunText) {
    // The earlier of the two marks wins; with neither, the whole text is used. "a / b, c" gives
    // "a", since the slash comes before the comma.
    int end = int(kunText.size());
    const int comma = int(kunText.indexOf(u','));
    const int slash = int(kunText.indexOf(QLatin1String(" /")));
    if (comma >= 0) end = std::min(end, comma);
    if (slash >= 0) end = std::min(end, slash);
    return kunText.left(end).trimmed();
}

KanjiHintParts ComposeKanjiHint(const QString& nick, const QString& utility, const QString& onyomi,
                                const QString& kunText, const HintChoices& c, int baseSize, int increment) {
    KanjiHintParts p;
    p.pointSize = baseSize + increment;
    if (!c.AnyKanjiPart()) return p;
    // Read even when the grade part is off, because the test for 60 below depends on it. Text that
    // is not a number gives 0, which reaches neither limit.
    p.utility = utility.toInt();
    if (c.Grade) {
        p.gradeAsCaption = p.utility >= 11;
        p.grade = utility;
    }
    if (c.Meaning) {
        p.meaning = nick;
        p.meaningItalic = nick.endsWith(u'@');
    }
    p.notEdited = p.utility >= 60;
    // Returns before the readings are touched, so showOn and showKun stay false whatever the
    // choices say.
    if (p.notEdited) {
        p.meaningItalic = true;
        return p;
    }
    p.showOn = c.On && !onyomi.isEmpty();
    if (p.showOn) p.on = OnReadingsOf(onyomi);
    p.kun = c.Kun ? FirstKunReading(kunText) : QString();
    p.showKun = !p.kun.isEmpty();
    return p;
}

RadicalHintParts ComposeRadicalHint(const QString& info, int strokes, const HintChoices& c, bool russianName,
                                    int baseSize, int increment) {
    // `info` is the string's body: the glyph number is already taken off.
    RadicalHintParts p;
    p.pointSize = baseSize + increment;
    if (c.Strokes && strokes > 0) p.strokes = QString::number(strokes);
    // The name ends at a backslash and may contain "_"; the Japanese name ends at "_" and may
    // contain a backslash. The other stops are common to both.
    const auto stop = [](QChar ch, bool japanese) {
        return ch == u'!' || ch.isDigit() || ch == u'@' || (japanese ? ch == u'_' : ch == u'\\');
    };
    if (c.Name) {
        const int from = 0;
        if (from >= info.size() || info[from] == u'!' || info[from].isDigit() || info[from] == u'@') {
            p.unnamed = true;
        } else {
            int i = from;
            while (i < info.size() && !stop(info[i], false)) ++i;
            p.name = info.mid(from, i - from);
            QString russian;
            // For "water\вода@mizu_1" the name is "water", this half is "вода", and the Japanese
            // part below yields "mizu" with japaneseYi 1.
            if (i < info.size() && info[i] == u'\\') {
                int j = i + 1;
                while (j < info.size() && !stop(info[j], true) && info[j] != u'\\') ++j;
                russian = info.mid(i + 1, j - i - 1);
            }
            // Each edition keeps a one-letter placeholder ("x", "г") in the
            // half of the other language: never a name, the other half stands in.
            const auto placeholder = [](const QString& n) {
                return n.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 ||
                       n.compare(QStringLiteral("г"), Qt::CaseInsensitive) == 0;
            };
            if (russianName && !russian.isEmpty() && !placeholder(russian)) p.name = russian;
            else if (!russianName && placeholder(p.name) && !russian.isEmpty() && !placeholder(russian)) p.name = russian;
            if (placeholder(p.name)) {
                p.name.clear();
                p.unnamed = true;
            }
            if (!p.name.isEmpty()) p.name[0] = p.name[0].toUpper();
        }
    }
    if (c.Japanese) {
        const int at = int(info.indexOf(u'@'));
        if (at >= 0) {
            int i = at + 1;
            while (i < info.size() && !stop(info[i], true)) ++i;
            p.japanese = info.mid(at + 1, i - at - 1);
            // "_" and a digit n: the n-th "й" of a Cyrillic transcription is an "и".
            if (i + 1 < info.size() && info[i] == u'_' && info[i + 1].isDigit()) p.japaneseYi = info[i + 1].digitValue();
        }
    }
    return p;
}
