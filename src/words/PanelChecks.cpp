/*
 * Decides what the word panel's boxes accept, words the scope summary, and converts the scope and
 * clear choices to and from strings of 0 and 1. The functions keep no state. BoxKey sees one key
 * and the text's last character, while LettersAreCorrect judges the whole text, so a text typed
 * through the first can still fail the second, as "." does. Each pair of settings functions must
 * agree on digit positions, or choices would come back on the wrong option.
 */
#include "words/PanelChecks.h"

#include "toolkit/TextHelpers.h"

namespace words {

namespace {
bool IsJapanese(QChar c) {
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) || IsKanaChar(c) || c.unicode() == 0x3002;
}
bool IsLatin(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
QString T3(int lang, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : (lang == 3 ? it : en));
}
}  // namespace

// Blanks, hyphens and leading dots are skipped, then the first character left fixes the script for
// the whole text. A character of neither kind cancels ok in a reading but is ignored in a meaning:
// "ka1" fails as a reading and passes as a meaning.
bool LettersAreCorrect(const QString& text, bool isReading, bool russianEdition, bool* meaningIsCyrillic) {
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c.unicode() != 0x3000) s += c;
    if (s.isEmpty()) return false;
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char('.')) ++i;
    const bool cyr = i < s.size() && IsCyrillicLetter(s[i]);
    bool ok = false, japanese = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsJapanese(c)) japanese = true;
        else if ((IsLatin(c) && !cyr) || (IsCyrillicLetter(c) && cyr && russianEdition) ||
                 (isReading && c == QLatin1Char(':')))
            ok = true;
        else if (isReading && c != QLatin1Char('.'))
            ok = false;
    }
    if (japanese) return isReading && !ok;
    // The caller's flag is written only for a valid meaning; otherwise it keeps its earlier value.
    if (!isReading && ok && meaningIsCyrillic) *meaningIsCyrillic = cyr;
    return ok;
}

QChar BoxKey(const QString& text, QChar c, bool isReading, bool russianEdition) {
    const QChar last = text.isEmpty() ? QChar() : text.back();
    const bool separator = c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\'') ||
                           (isReading && (c == QLatin1Char(':') || c == QLatin1Char(';')));
    if (separator) {
        // A reading may have a separator after a letter, digit, dot or colon, a meaning only after
        // a letter, so "-" after "2" is refused there.
        const bool afterWord = isReading ? (!last.isNull() && (last.isLetterOrNumber() || last == QLatin1Char('.') ||
                                                               last == QLatin1Char(':') || last == QLatin1Char(';')))
                                         : (!last.isNull() && last.isLetter());
        if (!afterWord) return {};
    }
    // Converted only after the separator test, so a ";" that opens the text is refused, not turned
    // into ":".
    if (isReading && c == QLatin1Char(';')) return QLatin1Char(':');
    const bool inSet = IsLatin(c) || c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-') ||
                       c == QLatin1Char('.') || (isReading ? c == QLatin1Char(':') : c.isDigit() && c.unicode() < 128);
    if (inSet || (russianEdition && IsCyrillicLetter(c))) return c;
    return {};
}

QString ScopeLabelText(const ScopeOptions& o, int l, bool* empty) {
    const bool h = o.InclHiragana, k = o.InclKatakana, s = o.InclSingles, c = o.InclCompounds;
    // Names stay out of the count and matter only when all four others are on. The cases rely on
    // n: with three on, the first one found off is the only one off, so the last return needs no
    // test.
    const int n = int(h) + int(k) + int(s) + int(c);
    if (empty) *empty = n == 0;
    switch (n) {
    case 4:
        return o.InclNames ? T3(l, "all categories", "все категории", "tutte le categorie")
                           : T3(l, "no names", "без имен", "no nomi");
    case 3:
        if (!h) return T3(l, "no hiragana", "без хираганы", "no hiragana");
        if (!k) return T3(l, "no katakana", "без катаканы", "no katakana");
        if (!s) return T3(l, "no singles", "без одиночных", "no parole singole");
        return T3(l, "no compounds", "без сочетаний", "no parole composte");
    case 2:
        if (!h && !k) return T3(l, "no kana", "без каны", "no kana");
        if (!s && !c) return T3(l, "only kana", "только кана", "solo kana");
        return T3(l, "not all categories", "не все категории", "non tutte le categorie");
    case 1:
        if (h) return T3(l, "only hiragana", "только хирагана", "solo hiragana");
        if (k) return T3(l, "only katakana", "только катакана", "solo katakana");
        if (s) return T3(l, "only singles", "только одиночные", "solo parole singole");
        return T3(l, "only compounds", "только сочетания", "solo parole composte");
    default: return T3(l, "empty!", "пусто!", "vuoto!");
    }
}

QString ScopeToSettings(const ScopeOptions& o) {
    QString s;
    for (bool b : {o.InclNames, o.InclKatakana, true, o.InclSingles, o.InclIllustrative, o.InclHiragana,
                   o.PartsOfReadings, o.InclCompounds})
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void ScopeFromSettings(const QString& stored, ScopeOptions& o) {
    // The padding makes indexes 0 to 7 valid for any length: "10" gives names on, katakana off and
    // the rest on. Index 2 is skipped because the writer puts a constant there.
    const QString s = stored + QStringLiteral("11111111");
    auto on = [&](int i) { return s[i] != QLatin1Char('0'); };
    o.InclNames = on(0);
    o.InclKatakana = on(1);
    o.InclSingles = on(3);
    o.InclIllustrative = on(4);
    o.InclHiragana = on(5);
    o.PartsOfReadings = on(6);
    o.InclCompounds = on(7);
}

QString ClearChoicesToSettings(const ClearChoices& c) {
    QString s;
    for (bool b : c) s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

ClearChoices ClearChoicesFromSettings(const QString& s) {
    ClearChoices c{};
    // Missing digits stay false here, the reverse of the scope's default, and only "1" switches a
    // choice on: "01" gives false, true, false, false.
    for (int i = 0; i < 4 && i < s.size(); ++i) c[size_t(i)] = s[i] == QLatin1Char('1');
    return c;
}

}  // namespace words
