/*
 * Turns hint markup into styled pieces, finds the place of the hint box in its window and prepares
 * the texts of word hints: the meaning lines and two forms of the reading. The functions do not
 * call one another, and both reading helpers take their string by value because they cut marks off
 * it. TranscriptionHintText also sets the globals KatakanaSection and WordHasHa before it
 * transcribes.
 */
#include "toolkit/HintMarkup.h"

#include "data/ProgramState.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QRegularExpression>

#include <algorithm>

namespace hints {

std::vector<HintPiece> ParseHintMarkup(const QString& s) {
    std::vector<HintPiece> pieces;
    bool italic = false, key = false, newLine = false;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        // A piece: the next character and what follows it up to the next "<".
        HintPiece p;
        // Taken without a test, even when it is "<": each round uses up at least one character, so
        // a "<" with no ">" after it comes out as text instead of stalling the loop.
        p.text = s[i++];
        while (i < n && s[i] != u'<') p.text += s[i++];
        p.italic = italic;
        p.key = key;
        p.newLine = newLine;
        // A line break belongs to one piece, while italic and key carry over to the pieces after
        // it; no tag turns key off again.
        newLine = false;
        pieces.push_back(p);
        // Tags in a row act together on the next piece, so "a<br><br>b" still starts one new line,
        // and tags at the very end make no piece.
        while (i < n - 1 && s[i] == u'<') {
            const qsizetype close = s.indexOf(u'>', i);
            if (close < 0) break;
            const QString tag = s.mid(i + 1, close - i - 1).toLower();
            i = close + 1;
            if (tag == u"i") italic = true;
            else if (tag == u"/i") italic = false;
            else if (tag == u"k") {
                key = true;
                newLine = true;
            } else if (tag == u"br") newLine = true;
        }
    }
    return pieces;
}

bool IsHintMarkup(const QString& s) {
    qsizetype i = 0;
    while ((i = s.indexOf(u'<', i)) >= 0) {
        const qsizetype close = s.indexOf(u'>', i);
        if (close < 0) return true;  // a lone "<" is text
        const QString tag = s.mid(i + 1, close - i - 1).toLower();
        if (tag != u"k" && tag != u"br" && tag != u"i" && tag != u"/i" && tag != u"b" && tag != u"/b") return false;
        i = close + 1;
    }
    // Entities belong to rich text; a lone "&" is text.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    return !entity.match(s).hasMatch();
}

QPoint PlaceHint(int x, int y, int w, int h, int fw, int fh, bool textHint) {
    // With x = 700, w = 200 and fw = 800 the box would need 920, so px becomes 580.
    int px = fw >= x + w + 20 ? x : fw - 20 - w;
    int py = y;
    if (fh < y + h + 40) {
        py = fh - 40 - h;
        // Starts again from x and drops the shift made above: x = 300 and w = 120 give 176, so the
        // box ends 4 before the point, which a lifted box could otherwise cover.
        if (textHint) px = std::max(1, x - w - 4);
    }
    return {px, py};
}

WordHintMeaning WordHintMeaningLines(const QString& wordMeaning) {
    WordHintMeaning r;
    QString m = LinkCaption(wordMeaning, QStringLiteral("|"));
    if (m.size() >= 2 && m[0] == u'>' && m[1].isDigit()) {
        // ">5" has one digit and ">12" two; the size is tested first because ">5" has no m[2].
        const int digits = m.size() >= 3 && m[2].isDigit() ? 2 : 1;
        r.first = NameTypeLabel(m.mid(1, digits).toInt());
        r.italic = true;
        return r;
    }
    const QString trimmed = m.trimmed();
    if (trimmed.startsWith(u'|')) {
        m = trimmed.mid(1);
        r.italic = true;
    }
    // Any long meaning, italic or not, is broken at its middle blank.
    const int p = m.size() > 28 ? FindMiddleBlank(m, 5) : 0;
    // p is the position after the blank: p = 15 keeps characters 0 to 13, drops number 14 and
    // starts the second line at 15.
    if (p > 0) {
        r.first = CapitalizeFirstLetter(m.left(p - 1));
        r.second = m.mid(p);
    } else {
        r.first = CapitalizeFirstLetter(m);
    }
    // English standing in for a missing Russian meaning: marked once, before the first line.
    if (RussianData && IsEnglishStandIn(m)) r.first = EnglishMark() + QLatin1Char(' ') + r.first;
    return r;
}

QString TranscriptionHintText(QString reading, bool cyrillic) {
    if (reading.isEmpty()) return {};
    const bool savedKatakana = KatakanaSection;
    if (reading.startsWith(u'^')) {
        KatakanaSection = true;
        reading.remove(0, 1);
    }
    // The "/" goes before the comma because a comma may stand in front of it: "ka,/" becomes "ka"
    // with brackets asked for.
    const bool bracketed = reading.endsWith(u'/');
    if (bracketed) reading.chop(1);
    if (reading.endsWith(u',')) reading.chop(1);
    WordHasHa = true;
    QString out;
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const QChar c = reading[i];
        if (c == u'*' && i + 2 < reading.size() && (reading[i + 1] == u',' || reading[i + 1] == u';') &&
            reading[i + 2] == u'*') {
            out += u']';
            out += reading[i + 1];
            out += QStringLiteral(" [");
            i += 2;
        } else if (c == u'_') {
            out += QStringLiteral(", ");
        } else if (c == u'*') {
            continue;
        } else if (c == u'(') {
            if (!out.isEmpty() && !out.endsWith(u' ')) out += u' ';
            out += c;
        } else {
            out += c;
        }
    }
    // "ka_ki/" is "ka, ki" by now and turns into "ka], [ki"; the outer pair added after the
    // transcription completes both brackets.
    if (bracketed) out.replace(QStringLiteral(", "), QStringLiteral("], ["));
    out = ApplyLongVowelMarks(TranscribeReading(out, cyrillic ? 2 : 1));
    if (bracketed) out = u'[' + out + u']';
    KatakanaSection = savedKatakana;
    return out;
}

QString SpeakerKanaHintText(QString reading, bool katakana) {
    if (reading.startsWith(u'^')) {
        katakana = true;
        reading.remove(0, 1);
    }
    const bool bracketed = reading.endsWith(u'/');
    if (bracketed) reading.chop(1);
    if (reading.endsWith(u',')) reading.chop(1);
    // Tested after the cuts, so that "^/" gives nothing instead of an empty pair of brackets.
    if (reading.isEmpty()) return {};
    const auto inRun = [](QChar c) { return IsLatinLetter(c) || c == u'-' || c == u':' || c == u' '; };
    QString out;
    for (qsizetype i = 0; i < reading.size();) {
        const QChar c = reading[i];
        if (IsLatinLetter(c)) {
            qsizetype e = i;
            while (e < reading.size() && inRun(reading[e])) ++e;
            // Blanks between the syllables of one reading are not kana.
            QString run = reading.mid(i, e - i);
            const bool blankAfter = run.endsWith(u' ');
            run.remove(u' ');
            out += ReadingToKanaText(run.toLower(), katakana);
            // The blank taken out of the run is put back only before a bracket: "ka ki (ku)" joins
            // "kaki" and keeps the gap before "(".
            if (blankAfter && e < reading.size() && reading[e] == u'(') out += u' ';
            i = e;
            continue;
        }
        if (c == u'/') out += QStringLiteral("、");
        else if (QStringLiteral("(),;").contains(c)) out += c;
        ++i;
    }
    return bracketed ? u'[' + out + u']' : out;
}

}  // namespace hints
