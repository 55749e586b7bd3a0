#include "toolkit/TildeReading.h"

#include "toolkit/Transcription.h"

namespace {

bool notationLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u':' || c == u'\'';
}

// The letters of a run in the chosen script; tilde, hyphen and the rest stay.
QString inScript(const QString& run, const TranscriptionSettings& t, bool katakana) {
    QString out;
    qsizetype i = 0;
    while (i < run.size()) {
        if (!notationLetter(run[i])) {
            out += run[i++];
            continue;
        }
        qsizetype e = i;
        while (e < run.size() && notationLetter(run[e])) ++e;
        const QString letters = run.mid(i, e - i);
        if (t.B_hiragana() || t.B_katakana())
            out += ReadingToKanaText(letters, katakana);  // hiragana whatever kana is chosen
        else if (t.B_cyrillic())
            out += TranscribeReading(letters, 0, t);
        else  // already in romaji as the settings choose (ha/wa, wo/o, shi/si): only the long vowels
            out += ApplyLongVowelMarks(letters, t);
        i = e;
    }
    return out;
}

}  // namespace

TildeReading TakeTildeReading(const QString& text, const TranscriptionSettings& t, QString* rest, bool katakana) {
    qsizetype b = 0;
    while (b < text.size() && text[b] == u' ') ++b;
    qsizetype e = b;
    while (e < text.size() && text[e] != u' ') ++e;
    const QString word = text.mid(b, e - b);
    if (rest) {
        qsizetype r = e;
        while (r < text.size() && text[r] == u' ') ++r;
        *rest = text.mid(r);
    }

    TildeReading out;
    out.kana = t.B_hiragana() || t.B_katakana();
    // The hint reads from the first character (the second after "~("), up
    // to a ","; a backquote is a blank.
    {
        QString h = word.startsWith(QStringLiteral("~(")) ? word.mid(1) : word;
        const qsizetype comma = h.indexOf(u',');
        if (comma >= 0) h.truncate(comma);
        out.hint = h.replace(QChar(0x60), u' ');
    }
    // A closing bracket stays in the run when the reading opens with "~(":
    // the whole "(-...)" is one run.
    const bool openedWithBracket = word.size() > 1 && word[1] == u'(';
    QString run;
    auto flush = [&] {
        if (run.isEmpty()) return;
        out.pieces.append({inScript(run, t, katakana), false});
        run.clear();
    };
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        const QChar next = i + 1 < word.size() ? word[i + 1] : QChar();
        if (c == u'~' && next == u'(') {
            run += QStringLiteral("(-");
            ++i;
        } else if (c == u'(' || c == u'[') {
            flush();
            // Drawn a pixel right of the pen; the pen moves on by its width, and
            // 2 more in letters.
            TildePiece b{QString(c), true, 1, out.kana ? -1 : 1};
            // Inside brackets the headword is said again, unless "-" stands for
            // it; the pen steps 2 back to it.
            if (c == u'(' && next != u'-') {
                run += u'~';
                b.gapAfter -= 2;
            }
            out.pieces.append(b);
        } else if ((c == u')' || c == u']') && !openedWithBracket) {
            flush();
            // A little room after the text inside (kana: 2, and 1 more before
            // ")"; letters: 1), and 4 after the bracket.
            if (!out.pieces.isEmpty() && !out.pieces.last().bracket)
                out.pieces.last().gapAfter += out.kana ? (c == u')' ? 3 : 2) : 1;
            out.pieces.append({QString(c), true, 0, 4});
        } else if (c == QChar(0x60)) {
            if (!out.kana) run += u' ';
        } else {
            run += c;
        }
    }
    flush();
    // The reading ends a pixel after its text (and the blank that follows it).
    if (!out.pieces.isEmpty()) out.pieces.last().gapAfter += 1;
    for (const TildePiece& p : out.pieces) {
        QString s = p.text;
        if (out.kana) s.replace(u'(', QChar(0xFF08)).replace(u')', QChar(0xFF09));
        out.plain += s;
    }
    out.plain += u' ';
    return out;
}
