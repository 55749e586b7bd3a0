/*
 * Turns the kun readings of the Kanji table into word rows of JWords. AppendKunWords decodes a
 * master row once with the Russian and once with the English meanings and hands each kun to
 * BuildKunWord, which scans the reading, collects the references and has RewriteKunMeaning convert
 * both meaning texts. ReadAddenda has to run between the scan and the rest, because it can replace
 * the okurigana that later references carry and it fills the slots the meanings draw on. The
 * finished word is inserted, dropped as excluded, or, when JWords already holds the same word,
 * replaced by that row, which gets a "$" at the end.
 */
#include "editor/KunWords.h"

#include <algorithm>

#include "entry/KanjiRowDecoder.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace editor {

namespace {

// Master rows with a Utility of 55 or more give no kun words; 54 is the last value that does.
constexpr int kKunWordUtilityLimit = 55;

bool isLatin(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters that keep the scan of a kun reading going.
bool continuesScan(QChar c) {
    // A null character ends the scan. So do digits, "^" and "_", which are in neither the list nor
    // the ranges below; that is how the scan stops at the first trailing reference.
    if (c.isNull()) return false;
    if (IsOneOf(c, " #$()*-./:>]~")) return true;
    return (c >= u'A' && c <= u'[') || (c >= u'a' && c <= u'z');
}

// An unknown name gives an empty string, and the caller then keeps the code it had. A bracketed
// name keeps only its closing bracket: "[no]" becomes "*3]".
QString particleCode(const QString& name) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("taru"), QStringLiteral("*7")},   {QStringLiteral("no"), QStringLiteral("*3")},
        {QStringLiteral("na"), QStringLiteral("*2")},     {QStringLiteral("to"), QStringLiteral("*6")},
        {QStringLiteral("ni"), QStringLiteral("*4")},     {QStringLiteral("de"), QStringLiteral("*5")},
        {QStringLiteral("suru"), QStringLiteral("*1")},   {QStringLiteral("shita"), QStringLiteral("*0")},
        {QStringLiteral("kara"), QStringLiteral("***1")}, {QStringLiteral("mo"), QStringLiteral("***3")},
        {QStringLiteral("[mo]"), QStringLiteral("***3]")}, {QStringLiteral("[no]"), QStringLiteral("*3]")},
        {QStringLiteral("[na]"), QStringLiteral("*2]")},  {QStringLiteral("[to]"), QStringLiteral("*6]")},
        {QStringLiteral("[ni]"), QStringLiteral("*4]")},
    };
    return table.value(name);
}

// The reading is compared exactly as the scan built it: lower case, long vowels still written ":",
// and no "$", i-marks or closing "*" yet. A call after those are added would no longer match.
bool fixedExclusion(int kanji, const QString& rd) {
    struct Rule {
        int kanji;
        const char* reading;
    };
    static const Rule rules[] = {{1385, "jo:jo:"}, {1617, "shikashinagara"}, {1841, "do:itashimashite"},
                                 {2162, "iru"},    {2262, "hazu"},           {2475, "tairaka"},
                                 {2626, "made"},   {2658, "muku"},           {5907, "bita"},
                                 {3019, "mama"},   {4119, "ko:zo"},          {545, "tamau"},
                                 {4876, "ten"},    {888, "shibori"},         {888, "oshibori"},
                                 {888, "o-shibori"}, {4815, "yatsusu"}};
    // These three kanji lose all their kun words, whatever the reading.
    if (kanji == 3052 || kanji == 3824 || kanji == 3825) return true;
    for (const Rule& r : rules)
        if (r.kanji == kanji && rd == QLatin1String(r.reading)) return true;
    return false;
}

bool fourDigitsAt(const QString& s, qsizetype at) {
    for (qsizetype i = at; i < at + 4; ++i)
        if (!isDigit(CharAt(s, i))) return false;
    return true;
}

// From the "-" at q: the word number after a "=" before the next "^" (or
// the end), empty when none comes. q moves to that "^" (or the end).
QString wordNumberAhead(const QString& s, qsizetype& q) {
    // Only a "=" before the next "^" counts, so the number of a later reference is not taken for
    // this one. From the "-" of "-1234=56789^#" the result is "56789" and q ends on the "^".
    qsizetype end = s.indexOf(QLatin1Char('^'), q);
    if (end < 0) end = s.size();
    const qsizetype eq = s.indexOf(QLatin1Char('='), q);
    QString digits;
    if (eq >= 0 && eq < end)
        for (qsizetype i = eq + 1; i < end && isDigit(s[i]); ++i) digits += s[i];
    q = end;
    return digits;
}

// Without a stop character the rest of the text is returned and end is its size, so a caller that
// continues behind end simply leaves its loop.
QString upTo(const QString& s, qsizetype from, QChar stop, qsizetype& end) {
    qsizetype e = s.indexOf(stop, from);
    if (e < 0) e = s.size();
    end = e;
    return s.mid(from, e - from);
}

}  // namespace

// Fills AD by sub-meaning number: AD[2] gets the references of part 2. For example ^_2c1234-"ru"
// stores ^c-1234-"ru" in AD[2]. OK goes both ways: it supplies the okurigana of references that
// have none of their own, and is replaced by the last one found here.
void ReadAddenda(const QString& s, QString& OK, KunAddenda& AD) {
    // Gives null for anything but a digit from 1 to the last index of AD, so slot 0 is not written
    // and a number out of range is ignored.
    const auto slot = [&AD](QChar d) -> QString* {
        const int i = d.unicode() - '0';
        return isDigit(d) && i >= 1 && i < int(AD.size()) ? &AD[size_t(i)] : nullptr;
    };
    // "^" + digit + 4 characters after a section: one more kanji reference.
    const auto further = [&s](qsizetype& q, const QString& okurigana) {
        QString refs;
        // The length test makes sure that four characters follow the digit. "^01234" gives
        // "^0-1234" plus the okurigana, and q moves on by 6.
        while (CharAt(s, q) == u'^' && isDigit(CharAt(s, q + 1)) && q + 6 <= s.size()) {
            refs += QLatin1Char('^') + s[q + 1] + QLatin1Char('-') + s.mid(q + 2, 4) + okurigana;
            q += 6;
        }
        return refs;
    };
    // The search resumes one character on, not behind the reference just read. The "^" of a
    // further reference is therefore met again, but a digit follows it, so neither branch takes
    // it.
    for (qsizetype i = s.indexOf(QLatin1Char('^')); i >= 0; i = s.indexOf(QLatin1Char('^'), i + 1)) {
        if (CharAt(s, i + 1) == u'_') {
            QString* ad = slot(CharAt(s, i + 2));
            if (!ad) continue;
            // A label is appended, while the reference branches below assign: "^_2^#" adds "^#" to
            // what slot 2 already holds.
            if (CharAt(s, i + 3) == u'^') {
                // A label without kanji.
                if (!CharAt(s, i + 4).isNull()) *ad += QLatin1Char('^') + s[i + 4];
                continue;
            }
            const QChar x = CharAt(s, i + 3);
            if (x.isNull()) continue;
            qsizetype q = i + 4;
            // Katakana before the kanji has no place in a word's reference.
            if (CharAt(s, q) == u'"' && CharAt(s, q + 1) == u'^') {
                const qsizetype close = s.indexOf(QLatin1Char('"'), q + 2);
                q = close < 0 ? s.size() : close + 1;
            }
            const QString number = s.mid(q, 4);
            q += 4;
            QString okurigana = OK;
            if (CharAt(s, q) == u'-' && CharAt(s, q + 1) == u'"' && CharAt(s, q + 2) >= u'a' &&
                CharAt(s, q + 2) <= u'z') {
                if (const qsizetype close = s.indexOf(QLatin1Char('"'), q + 2); close >= 0) {
                    okurigana = s.mid(q, close + 1 - q);
                    // Handed back to the caller, so later addenda and the trailing references
                    // without an okurigana of their own use this one.
                    OK = okurigana;
                    q = close + 1;
                }
            }
            *ad = QLatin1Char('^') + x + QLatin1Char('-') + number + okurigana;
            if (CharAt(s, q) == u'-') {
                // The further kanji of a word: only its number can name it.
                const QString word = wordNumberAhead(s, q);
                if (word.isEmpty()) ad->clear();
                else *ad += QLatin1Char('^') + x + word;
            }
            *ad += further(q, okurigana);
        } else if (CharAt(s, i + 1) == u':' && CharAt(s, i + 2) == u':') {
            // The same reference for a range of parts: "^::13c1234" fills slots 1 to 3 with
            // "^c-1234" plus the current okurigana. When the first digit is greater than the
            // second, the loop below fills nothing.
            const QChar a = CharAt(s, i + 3), b = CharAt(s, i + 4), x = CharAt(s, i + 5);
            if (!slot(a) || !slot(b) || x.isNull()) continue;
            qsizetype q = i + 6;
            QString refs = QLatin1Char('^') + x + QLatin1Char('-') + s.mid(q, 4) + OK;
            q += 4;
            if (CharAt(s, q) == u'-' && isDigit(CharAt(s, q + 1))) {
                const QString word = wordNumberAhead(s, q);
                refs = word.isEmpty() ? QString() : QLatin1Char('^') + x + word;
            }
            const QString more = further(q, OK);
            for (int d = a.unicode() - '0'; d <= b.unicode() - '0'; ++d) AD[size_t(d)] = refs + more;
        }
    }
}

// Converts one meaning text in a single pass, where each branch consumes its input and continues.
// hadParts is set afresh, but excluded is only ever raised, so the caller can pass one flag
// through both languages and learn whether either of them failed.
QString RewriteKunMeaning(const QString& s, int sameAsAbove, const QString& n5, const KunAddenda& addenda,
                          bool& hadParts, bool& excluded) {
    QString out;
    hadParts = false;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Only one character is dropped, so the "#" or "~" after a leading ">" is still processed as
    // text.
    if (s.startsWith(QLatin1String(">#")) || s.startsWith(QLatin1String(">~")) || s.startsWith(QLatin1Char(' ')) ||
        s.startsWith(QLatin1Char('_')))
        i = 1;
    bool inBraces = false;
    // "(" opens a bracket state that ")" ends; "(#" makes the next ")" close
    // the italics first. The state flips while the output ends with "#".
    bool bracket = false;
    bool closeHashAtBracket = false;
    int parts = 0;
    const auto addendum = [&addenda](int part) { return part >= 1 && part < int(addenda.size()) ? addenda[size_t(part)] : QString(); };
    const auto flipAtHash = [&] {
        if (out.endsWith(QLatin1Char('#'))) bracket = !bracket;
    };
    const QString markers[] = {QStringLiteral("#то же#"), QStringLiteral("#see above#")};
    for (bool first = true; i < n; first = false) {
        // After each character (output or not), a "#" ending the output
        // flips the bracket state.
        if (!first) flipAtHash();
        bool marker = false;
        for (const QString& m : markers)
            if (QStringView(s).mid(i).startsWith(m)) {
                // The word made from the kun before comes first: number 123456 gives "^0123456_".
                // Otherwise the number after ">" in the reading is used. With neither, the text
                // would refer to nothing, so the word is excluded.
                if (sameAsAbove > 0) out += QStringLiteral("^0") + QString::number(sameAsAbove) + QLatin1Char('_');
                else if (!n5.isEmpty()) out += QStringLiteral("^0") + n5;
                else excluded = true;
                i += m.size();
                if (CharAt(s, i) == u'+') ++i;
                // A bracketed okurigana behind the marker is skipped with it. If its "]" is
                // missing, the rest of the text is dropped.
                if (CharAt(s, i) == u'[' && CharAt(s, i + 1) == u'"') {
                    const qsizetype close = s.indexOf(QLatin1Char(']'), i);
                    i = close < 0 ? n : close + 1;
                }
                marker = true;
                break;
            }
        if (marker) continue;
        const QChar c = s[i];
        const QChar next = CharAt(s, i + 1);
        if (inBraces) {
            if (c == u'}') {
                inBraces = false;
                i += 2;  // the character after "}" is not output either
            } else {
                ++i;
            }
            continue;
        }
        if (c == u'{') {
            inBraces = true;
            ++i;
            continue;
        }
        // The second "&" of a pair starts no part and is copied as text. An addendum is written
        // just before the next part, so "&a&b" becomes "&a", addendum 1, "&b", and addendum 2
        // follows after the loop. A text with a single part gets no addendum.
        if (c == u'&' && CharAt(s, i - 1) != u'&') {
            // The references of a sub-meaning follow its text.
            ++parts;
            if (parts >= 2) out += addendum(parts - 1);
            out += c;
            ++i;
            continue;
        }
        // The two tests leave the pair alone when its second "#" opens a "same as above" marker;
        // consuming it here would keep the marker from being recognised on the next round.
        if (c == u'#' && next == u'#' && !QStringView(s).mid(i + 2).startsWith(u"то ") &&
            !QStringView(s).mid(i + 2).startsWith(u"see")) {
            out += QLatin1Char(' ');
            i += 2;
            continue;
        }
        if (c == u'!' && next == u'!') {
            out += QLatin1Char('/');
            i += 2;
            continue;
        }
        if (c == u' ' && isDigit(CharAt(s, i - 1)) && next == u'&') {
            ++i;
            continue;
        }
        if (c == u'(') {
            if (next == u'#') closeHashAtBracket = true;
            else bracket = true;
            out += c;
            ++i;
            continue;
        }
        if (c == u')') {
            // Supplies the closing "#" that the source leaves out before the bracket: "(#abc)"
            // becomes "(#abc#)".
            if (closeHashAtBracket) out += QLatin1Char('#');
            closeHashAtBracket = false;
            out += c;
            bracket = false;
            ++i;
            continue;
        }
        // The right-aligned references' ":" after a line break, and a "#"
        // that only closes an italic label before one, have no place in a
        // word's meaning.
        const bool afterPlus = CharAt(s, i - 1) == u'+';
        if (c == u':' && afterPlus) {
            ++i;
            continue;
        }
        if (c == u'#' && bracket &&
            (QStringView(s).mid(i + 1).startsWith(u"+#") || QStringView(s).mid(i + 1).startsWith(u" +#") || afterPlus)) {
            ++i;
            continue;
        }
        if (c == u'+') {
            // A line break becomes a space only where the output needs one: "a+b" gives "a b", but
            // "a,+b" gives "a,b". At the very end it is dropped unless the text has parts, so "a+"
            // gives "a" and "&a+" gives "&a ".
            const bool keep = !(out.endsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char(',')) ||
                                out.endsWith(QLatin1Char(';')) || next == u'(') &&
                              (i < n - 1 || parts > 0);
            if (keep) out += QLatin1Char(' ');
            ++i;
            continue;
        }
        if (c == u'~') {
            out += QLatin1Char('*');
            ++i;
            continue;
        }
        if (c == u'_' && CharAt(s, i - 1) != u'-') {
            ++i;
            continue;
        }
        if (c == u' ') {
            const QChar prev = out.isEmpty() ? QChar() : out.back();
            // Spaces next to punctuation are squeezed out, so "a, b" becomes "a,b". After ")" the
            // space goes too, unless a "!" stands one or two characters before that bracket in the
            // output.
            if (IsOneOf(prev, "#,.;") || next == u'#' || next == u'(' ||
                (prev == u')' && CharAt(out, out.size() - 2) != u'!' && CharAt(out, out.size() - 3) != u'!')) {
                ++i;
                continue;
            }
        }
        out += c;
        ++i;
    }
    if (parts >= 2) out += addendum(parts);
    hadParts = parts > 0;
    return out;
}

// Builds one word from a decoded kun and its two meaning texts. An exclusion found on the way does
// not end the work, so the fields are filled even then and the caller must test excluded before
// using them. sameAsAbove is the number of the word before, or 0 when there is none.
KunWord BuildKunWord(int kanji, const QString& decoded, const QString& russian, const QString& english,
                     int sameAsAbove, QStringList* messages) {
    KunWord w;
    QString s = decoded;
    bool dollar = false;
    // The final "$" is taken off first, because a "$" still inside the reading excludes the word.
    // It returns at the end of the finished reading.
    if (s.endsWith(QLatin1Char('$'))) {
        s.chop(1);
        dollar = true;
    }
    // The scan fills these side by side. "ta.beru" gives RD "taberu", KA "1beru" and OK "beru": RD
    // has the whole reading, KA and OK only what follows the dot. IM takes the i-marks, PC the
    // particle code, N5 the number after ">", V the trailing references.
    QString RD, KA, OK, IM, PC, N5, V;
    bool plus = false, afterDot = false, seenSlash = false;
    QString P;
    qsizetype p = 0;
    while (CharAt(s, p) == u'!') ++p;
    // A leading "+" puts "qi" into KA, directly behind the dot's "1" or, without a dot, as a final
    // "1qi". "+ta.beru" gives "1qiberu" and "+ta" gives "1qi".
    if (CharAt(s, p) == u'+') {
        plus = true;
        ++p;
    }
    while (p < s.size() && s[p] != u'-' && !isLatin(s[p])) ++p;
    qsizetype scanEnd = s.size();
    while (p < s.size()) {
        const QChar c = s[p];
        bool iMarks = false;  // the i-marks are no okurigana, even after the dot
        if (c == u'/') {
            RD += QLatin1Char('*') + P;
            if (CharAt(s, p + 1) == u'*') {
                P = QStringLiteral("*");
                ++p;
            } else {
                P.clear();
            }
            seenSlash = true;
            // The next variant needs a dot of its own before its letters count as okurigana.
            afterDot = false;
        } else if (c == u'L' || c == u'Q' || (c == u'*' && (CharAt(s, p + 1) == u'L' || CharAt(s, p + 1) == u'Q'))) {
            iMarks = true;
            if (c == u'*') ++p;
            while (p < s.size()) {
                const QChar d = s[p];
                if (isDigit(d) || d == u'L' || d == u'Q') IM += d;
                else if (!(d == u'*' && s.size() - p > 2)) break;
                ++p;
            }
            // Steps back onto the last mark, since the common advance below would otherwise skip
            // the character that ended the marks.
            --p;
        } else if (c == u'$' && p < s.size() - 1) {
            w.excluded = true;
            scanEnd = p;
            break;
        } else if (c == u'.' && p == s.size() - 1) {
            // A final dot has no okurigana behind it; it is reported and leaves KA and OK
            // unchanged.
            if (messages) *messages << QStringLiteral("Dot on the end!  Nomer %1").arg(kanji);
        } else if (c == u'.') {
            afterDot = true;
            KA += QLatin1Char('1');
            if (plus) {
                KA += QStringLiteral("qi");
                plus = false;
            }
        } else if (c == u'#') {
            qsizetype e;
            const QString code = particleCode(upTo(s, p + 1, QLatin1Char('*'), e));
            if (!code.isEmpty()) PC = code;
            p = e;  // the "*" that ends the name goes with it
        } else if (c == u'>') {
            qsizetype e;
            // Padded to five places, as "^0" references take it: ">123*" gives "00123". A longer
            // number is not cut.
            N5 = upTo(s, p + 1, QLatin1Char('*'), e).rightJustified(5, QLatin1Char('0'));
            p = e;
        } else if ((c == u'[' || c == u']') && afterDot) {
            KA += c;
        } else if (c == u'~') {
            // Puts the reading collected so far in front, with ":" spelled "u": "ko:~" makes KA
            // "0kou".
            QString letters = RD;
            letters.replace(QLatin1Char(':'), QLatin1Char('u'));
            KA = QLatin1Char('0') + letters + KA;
        } else if (c == u'^') {
            scanEnd = p;
            break;
        } else {
            RD += c.toLower();
        }
        if (afterDot && !iMarks && (isLatin(c) || c == u':')) {
            const QChar k = c == u':' ? QChar(u'u') : c.toLower();
            // KA is in lower case and reduces "hh" to "h"; OK keeps the letters as written. Both
            // spell ":" as "u".
            if (!(k == u'h' && KA.endsWith(QLatin1Char('h')))) KA += k;
            OK += c == u':' ? QChar(u'u') : c;
        }
        ++p;
        if (CharAt(s, p) == u'+') ++p;
        if (!continuesScan(CharAt(s, p))) {
            scanEnd = p;
            break;
        }
    }
    // This has to come before the reading gets its closing "*", "$" and i-marks, which the table's
    // readings do not contain.
    if (fixedExclusion(kanji, RD)) w.excluded = true;
    if (!OK.isEmpty()) OK = QStringLiteral("-\"") + OK + QLatin1Char('"');

    // References of single sub-meanings ("^_", "^::"), anywhere in the kun
    // text; an okurigana of their own becomes the kun's.
    KunAddenda AD;
    ReadAddenda(s, OK, AD);

    // Trailing references: "^#", "^@", "^^" kana usage; "^c" + digits a
    // kanji reference, "/" alternatives, "-" the further kanji of a word
    // (which only a word number can name), "=" the word's number.
    p = scanEnd;
    QString X;
    // Each round reads one reference and leaves p behind it. An okurigana found or cleared in one
    // round stays in force for the next ones, so the order of the references matters.
    while (CharAt(s, p) == u'^' && !w.excluded) {
        QChar c = CharAt(s, p + 1);
        // A reference with kana before its kanji cannot be written as a
        // kanji reference: the references end there.
        if (c.isNull() || c == u'_' || (c == u':' && CharAt(s, p + 2) == u':') || CharAt(s, p + 2) == u'"') break;
        qsizetype q = p + 1;
        // The sign is skipped and the character after it is the kind of reference. Only "!" may
        // also stand before a kana usage label: "^!#" adds "^#".
        if (c == u'!' || c == u'+' || c == u'-' || c == u':') {
            const bool bang = c == u'!';
            c = CharAt(s, ++q);
            if (c.isNull() || CharAt(s, q + 1) == u'"') break;
            if (bang && IsOneOf(c, "#@^")) {
                V += QLatin1Char('^') + c;
                p = q + 1;
                continue;
            }
        } else if (IsOneOf(c, "#@^")) {
            V += QLatin1Char('^') + c;
            p = q + 1;
            continue;
        }
        X = QLatin1Char('^') + c;
        ++q;
        QString digits;
        while (isDigit(CharAt(s, q))) digits += s[q++];
        V += X + QLatin1Char('-') + digits;
        bool dropped = false;  // the reference left V again
        for (;;) {
            if (CharAt(s, q) == u'/' && fourDigitsAt(s, q + 1)) {
                // The okurigana closes the reference before, and the last one gets it after the
                // loop. With OK -"ru", "^c1234/5678" becomes ^c-1234-"ru"^c-5678-"ru".
                V += OK + X + QLatin1Char('-') + s.mid(q + 1, 4);
                q += 5;
            } else if (CharAt(s, q) == u'-' && fourDigitsAt(s, q + 1)) {
                // Takes back the reference just added, as it names only the first kanji of a
                // longer word. "^c1234-5678=98765" thus leaves only "^c98765".
                const qsizetype last = V.lastIndexOf(QLatin1Char('^'));
                if (last >= 0) V.truncate(last);
                OK.clear();
                dropped = true;
                q += 5;
            } else if (CharAt(s, q) == u'-' && CharAt(s, q + 1) == u'"') {
                const qsizetype close = s.indexOf(QLatin1Char('"'), q + 2);
                if (close < 0) break;
                OK = s.mid(q, close + 1 - q);
                q = close + 1;
                if (CharAt(s, q) == u'-' && isDigit(CharAt(s, q + 1))) {
                    V.clear();
                    OK.clear();
                    dropped = true;
                }
            } else {
                break;
            }
        }
        // An okurigana after a reference that was dropped would stand alone.
        if (!dropped) {
            if (plus && OK.isEmpty()) OK = QStringLiteral("-\"qi\"");
            V += OK;
        }
        if (CharAt(s, q) == u'=' && q + 5 < s.size()) {
            V += X + s.mid(q + 1, 5);
            q += 6;
        }
        p = q;
    }
    // I-marks may also stand behind the references. They are looked for here only when the reading
    // had none.
    if (IM.isEmpty() && CharAt(s, p) == u'*' && (CharAt(s, p + 1) == u'L' || CharAt(s, p + 1) == u'Q')) {
        for (qsizetype q = p + 1; q < s.size() && (isDigit(s[q]) || s[q] == u'L' || s[q] == u'Q'); ++q) IM += s[q];
    }
    if (seenSlash) RD += QLatin1Char('*') + P;
    if (plus) KA += QStringLiteral("1qi");

    bool partsR = false, partsE = false;
    bool excludedByMarker = false;
    QString MR = RewriteKunMeaning(russian, sameAsAbove, N5, AD, partsR, excludedByMarker);
    QString ME = RewriteKunMeaning(english, sameAsAbove, N5, AD, partsE, excludedByMarker);
    if (excludedByMarker) w.excluded = true;
    // V is shared by both languages, so the space is added for both or neither: one text with
    // parts is enough to ask for it, and one text already ending in a space prevents it.
    if ((partsR || partsE) && !V.startsWith(QLatin1Char(' ')) && !MR.endsWith(QLatin1Char(' ')) &&
        !ME.endsWith(QLatin1Char(' ')) && !V.isEmpty())
        V.prepend(QLatin1Char(' '));
    MR = PC + MR + V;
    ME = PC + ME + V;
    // Two kun readings whose texts the rules above cannot write.
    if (kanji == 2704 && RD == QLatin1String("momme")) {
        MR = QStringLiteral("&мера веса(3,75 г)&монета(1/60 рё) ^427218");
        ME = QStringLiteral("&unit of weight(3.75 g)&old monetary unit(1/60 ryo) ^427218");
    } else if (kanji == 2403 && RD == QLatin1String("tsuki")) {
        MR = QStringLiteral("&удача,везение^^&^0-2403-\"ite\"");
        ME = QStringLiteral("&luck^^&^0-2403-\"ite\"");
    }
    // A "*" always separates the "$" and the i-marks from the reading: "taberu" becomes
    // "taberu*$", and with marks "L1" it becomes "taberu*$*L1".
    if (dollar) RD += RD.endsWith(QLatin1Char('*')) ? QStringLiteral("$") : QStringLiteral("*$");
    if (!IM.isEmpty() && !RD.endsWith(QLatin1Char('*'))) RD += QLatin1Char('*');
    w.reading = RD + IM;
    w.kana = KA;
    w.english = ME;
    w.russian = MR;
    // Tested after the particle code and the references were added, so a kun without a meaning of
    // its own but with a reference is kept.
    if (english == QLatin1String("x") || MR.isEmpty() || ME.isEmpty()) w.excluded = true;
    return w;
}

// Both sides of the duplicate test go through here, so a change to the spelling rules affects
// dictionary rows and kun words alike. Kanji 12 with kana "1beru" and reading "taberu*$" gives
// "12|1beru|taberu".
QString KunWordKey(int kanji, const QString& kana, const QString& reading) {
    // The first reading variant, without the pronunciation and i-marks, and
    // without the separators the edition's reading drops ("-ai" of a suffix
    // form is the word "ai").
    QString r = reading.section(QLatin1Char('*'), 0, 0);
    static const QRegularExpression separators(QStringLiteral("[-$ ()]"));
    r.remove(separators);
    // The kanji dictionary spells a long vowel out ("kou"), the word list
    // marks it ("ko:").
    auto longVowels = [](QString t) {
        t.replace(QLatin1String("ou"), QLatin1String("o:"));
        t.replace(QLatin1String("uu"), QLatin1String("u:"));
        return t;
    };
    return QString::number(kanji) + QLatin1Char('|') + longVowels(kana) + QLatin1Char('|') + longVowels(r);
}

// Numbers the new words without gaps from firstNumber, which must lie above the dictionary's own
// words: only rows below it are compared for duplicates. It opens no transaction itself.
void AppendKunWords(BuildContext& ctx, int firstNumber, KunWordsReport& report) {
    db::Connection& master = *ctx.master;
    db::Statement sel(master, QStringLiteral("Select Nomer, Kunyomi, Meanings, Russian, Concise, Compounds, "
                                             "KunUtility, Nick, RusNick, Utility from Kanji order by Nomer"));
    // There is no column list, so the values go in by position and the statement depends on the
    // column order of JWords.
    db::Statement ins(master,
                      QStringLiteral("Insert into JWords values (?,?,0,0,0,?,?,?,?,3,?,0,0,0,0,0,0,'',0)"));
    // The dictionary's own words of one kanji and its okurigana: a kun word
    // with the same writing and reading would list the word twice.
    // Every word of a key, the first one first.
    QHash<QString, QList<qint64>> dictionaryWords;
    {
        // Only words of a single kanji can equal a kun word. The order by Nomer puts the lowest
        // number first in each list, and that is the one a "same as above" will name.
        db::Statement st(master, QStringLiteral("Select Nomer, K1, Kana, Reading from JWords "
                                                "where K1>0 and K2=0 and Nomer<? order by Nomer"));
        st.bind(1, firstNumber);
        while (st.step())
            dictionaryWords[KunWordKey(st.columnInt(1), st.columnText(2), st.columnText(3))] << st.columnInt64(0);
    }
    // The dictionary words that stand for a kun reading; they take the kun
    // word's "$" (what the search and the statistics know kun words by).
    QSet<qint64> standIns;
    int next = firstNumber;
    // The bar runs over the kanji numbers, as over the master's kanji.
    constexpr int kKanjiCount = 13108;
    if (ctx.progress) ctx.progress(0, kKanjiCount);
    while (sel.step()) {
        const int kanji = sel.columnInt(0);
        // Reported before the Utility test, so the bar also moves over kanji that are passed by.
        if (ctx.progress) ctx.progress(std::clamp(kanji, 0, kKanjiCount), kKanjiCount);
        if (sel.columnInt(9) >= kKunWordUtilityLimit) continue;
        ++report.kanjiRead;
        KanjiRowColumns row;
        row.Kunyomi = sel.columnText(1);
        row.Meanings = sel.columnText(2);
        row.Concise = sel.columnText(4);
        row.Compounds = sel.columnText(5);
        row.KunUtility = sel.columnText(6);
        row.Nick = sel.columnText(7);
        row.RusNick = sel.columnText(8);

        DecodeOptions ru;
        ru.RussianData = true;
        ru.MasterDatabaseInUse = true;
        ru.EditionBuildRunning = true;
        // The two decodings differ in the text put into MeaningsColumn and in the options. Russian
        // comes first, then the column is overwritten with the English meanings.
        row.MeaningsColumn = sel.columnText(3);
        const DecodedKanji dr = InitialDecoding(row, ru);
        DecodeOptions en = ru;
        en.RussianData = false;
        en.WithQL = true;
        row.MeaningsColumn = row.Meanings;
        const DecodedKanji de = InitialDecoding(row, en);

        // One digit per kun, with missing ones read as 0: "31" gives the first kun 3, the second 1
        // and the others 0. The padding covers 32 kuns, since utility[n - 1] is read
        // unconditionally.
        const QString utility = row.KunUtility.leftJustified(32, QLatin1Char('0'));
        // Starts at 0 for each kanji, so a "same as above" cannot name a word of another kanji.
        int previousWord = 0;  // the word of the kun before, when it made one
        // The English decoding decides how many kuns there are; the Russian one only supplies the
        // text at the same index.
        for (int n = 1; n <= MaxKuns && !de.KunArray[size_t(n)].isEmpty(); ++n) {
            QString mr = dr.KunTranslationArray[size_t(n)];
            const QString me = de.KunTranslationArray[size_t(n)];
            if (ctx.italianMaster && mr.isEmpty()) mr = me;
            QStringList notes;
            const KunWord w = BuildKunWord(kanji, de.KunArray[size_t(n)], mr, me, previousWord, &notes);
            // Each note is the maintainer's at once, when the editor can show it.
            for (const QString& note : std::as_const(notes)) {
                if (ctx.hooks.note) ctx.hooks.note(note);
                else report.messages << note;
            }
            if (w.excluded) {
                ++report.excluded;
                // After an excluded kun there is no word above, so a marker in the next one must
                // fall back on its own ">" number or exclude that word too.
                previousWord = 0;
                continue;
            }
            if (const auto it = dictionaryWords.constFind(KunWordKey(kanji, w.kana, w.reading));
                it != dictionaryWords.constEnd()) {
                // The kun reading keeps its word: the dictionary's, which a
                // "same as above" of the next reading then names.
                ++report.duplicates;
                previousWord = int(it->first());
                // All rows with this key are marked, not only the first.
                for (const qint64 w : *it) standIns.insert(w);
                continue;
            }
            ins.reset();
            ins.bind(1, next);
            ins.bind(2, kanji);
            ins.bind(3, w.kana);
            ins.bind(4, w.reading);
            ins.bind(5, w.english);
            ins.bind(6, w.russian);
            ins.bind(7, QString(utility[n - 1]).toInt());
            ins.run();
            previousWord = next;
            ++next;
            ++report.words;
        }
    }
    // An empty Russian text stays empty, so it does not turn into a lone "$".
    db::Statement mark(master, QStringLiteral("Update JWords set Meaning='$'||Meaning, Russian=case when "
                                              "Russian<>'' then '$'||Russian else Russian end where Nomer=?"));
    // As a set, standIns holds a row once even if several kuns led to it, so the row gets a single
    // "$".
    for (const qint64 w : std::as_const(standIns)) {
        mark.reset();
        mark.bind(1, w).run();
        report.standIns += master.changes();
    }
}

}  // namespace editor
