/*
 * Builds display text from a found word: WordWriting walks the Kana markup once, gathering letters
 * in a run that is converted when a digit, a # or a kana switch ends it, with kanji put in
 * between.
 */
#include "words/WordText.h"

#include "toolkit/Transcription.h"

namespace words {

QString WordWriting(const WQType& w, const std::function<QString(int)>& kanjiText) {
    QString out, run;
    bool kata = false;
    int written = 0;
    auto flushRun = [&] {
        if (!run.isEmpty()) out += ReadingToKanaText(run, kata);
        run.clear();
    };
    // The count of kanji written only grows, so a repeated or lower number adds nothing, and a
    // zero in K stops it. With two kanji, "1no2" gives the first, "no" in kana, then the second.
    auto writeKanjiUpTo = [&](int n) {
        while (written < n && written < 4 && w.K[size_t(written)] > 0) out += kanjiText(w.K[size_t(written++)]);
    };
    const QString& k = w.Kana;
    for (int i = 0; i < k.size(); ++i) {
        const QChar c = k[i];
        if (c.isDigit()) {
            flushRun();
            int n = 0;
            while (i < k.size() && k[i].isDigit()) n = n * 10 + k[i++].digitValue();
            // Steps back onto the last digit, or the loop's own step would skip the character
            // after the number.
            --i;
            writeKanjiUpTo(n);
        } else if (c == QLatin1Char('#')) {
            flushRun();
            writeKanjiUpTo(4);
            int j = k.indexOf(QLatin1Char('#'), i + 1);
            if (j < 0) break;
            out += kanjiText(k.mid(i + 1, j - i - 1).toInt());
            i = j;
        } else if (c == QLatin1Char('^') || c == QLatin1Char('@')) {
            // Converted before kata changes, so the letters gathered so far keep their own kana.
            flushRun();
            kata = c == QLatin1Char('^');
        } else {
            run += c;
        }
    }
    flushRun();
    writeKanjiUpTo(4);
    return out;
}

QString WordKanaReading(const WQType& w) {
    QString first = w.Reading;
    const int star = first.indexOf(QLatin1Char('*'));
    if (star >= 0) first = first.left(star);
    // In katakana only when the word is katakana throughout, as the word panel
    // reads it: テスト日だ ("0^tesuto1@da") keeps its hiragana ending.
    const bool katakanaWord = w.Kana.contains(QLatin1Char('^')) && !w.Kana.contains(QLatin1Char('@'));
    return ReadingToKanaText(first, katakanaWord);
}

}  // namespace words
