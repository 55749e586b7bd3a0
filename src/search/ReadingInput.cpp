/*
 * Checks what is typed into the search boxes and turns a reading into search patterns.
 * ReadingPreAnalysis sorts the text into kanji, kana, Latin or Cyrillic, applies the spelling
 * rules and sets the On and Kun buttons. Its result goes with the same text to ReadingAnalysis,
 * which yields nothing after an error or for kanji; otherwise it rewrites the spelling into one
 * Latin form and adds variants. MeaningPreAnalysis and TypedBoxCharacter stand apart: one checks a
 * finished meaning, the other filters single keystrokes.
 */
#include "search/ReadingInput.h"

#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QSet>

#include <vector>

namespace search {

namespace {

// The colon is listed as a vowel, so it satisfies rules that ask for one and counts as a second
// vowel in cannotBeOn.
const QString kRomajiVowels = QStringLiteral(":Oaeiou");
// The letter v is missing here, so latinRules admits it by name, and the pair and ending rules do
// not apply to it.
const QString kRomajiConsonants = QStringLiteral("bcdfghjkmnprstwyz");
const QString kCyrVowels = QStringLiteral("аиоуэюяё:");
const QString kCyrConsonants = QStringLiteral("бвгдзйкмнпрстфхц");

bool isKanji(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5; }
bool isLatin(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }
bool isRomajiVowel(QChar c) { return !c.isNull() && kRomajiVowels.contains(c); }
bool isRomajiConsonant(QChar c) { return !c.isNull() && kRomajiConsonants.contains(c); }
bool isCyrVowel(QChar c) { return !c.isNull() && kCyrVowels.contains(c); }
bool isCyrConsonant(QChar c) { return !c.isNull() && kCyrConsonants.contains(c); }
// A null character stands for a missing neighbour and matches no set.
bool in(QChar c, const char16_t* set) { return !c.isNull() && QStringView(set).contains(c); }


// The typed text as the rules read it: lower case, long vowels as ":", no
// blanks or hyphens.
QString normalisedTyped(const QString& text)
{
    QString t = RemoveBlanksAndHyphens(NormalizeLongVowels(LowerCaseCyr(text)));
    // A lone blank counts as no input, so callers need to test only for an empty string.
    return t == QLatin1String(" ") ? QString() : t;
}

struct Rule {
    // 0 means that no rule is broken; other values are the case numbers of ReadingErrorMessage.
    // The letters c and p are the ones the message may quote.
    int state = 0;
    QChar c, p;
};

// Walks the text from the left and returns the first broken rule. For one letter the order of the
// tests decides which message appears: foreign characters (9), then unused letters (1), then pairs
// (2). Leading dots before start are not checked, but p and q can still see them.
Rule latinRules(const QString& t, qsizetype start, int source)
{
    const bool word = source == SourceWordDictionary;
    for (qsizetype i = start; i < t.size(); ++i) {
        const QChar c = t[i], p = CharAt(t, i - 1), q = CharAt(t, i - 2), n = CharAt(t, i + 1);
        auto fail = [&](int s) { return Rule{s, c, p}; };
        if (!(isLatin(c) || c == QLatin1Char('\'') || c == QLatin1Char('.') || c == QLatin1Char(':') ||
              (word && (c == QLatin1Char(' ') || c == QLatin1Char('-')))))
            return fail(9);
        if (!isRomajiVowel(c) && !isRomajiConsonant(c) &&
            !in(c, u"v'-.") && !(word && c == QLatin1Char(' ')))
            return fail(1);
        if (i > start && isRomajiConsonant(p) && isRomajiConsonant(c)) {
            // "matcha" passes by t-c and c-h, "shimbun" by m-b, "kya" by the y test and "kitte" as
            // a double. In "akta" the t fails with p = k, and in "jya" the y fails after j.
            const bool allowed =
                (p == QLatin1Char('s') && c == QLatin1Char('h')) || (p == QLatin1Char('c') && c == QLatin1Char('h')) ||
                (p == QLatin1Char('t') && c == QLatin1Char('s')) || (p == QLatin1Char('t') && c == QLatin1Char('c')) ||
                (p == QLatin1Char('m') && (c == QLatin1Char('b') || c == QLatin1Char('p'))) ||
                p == QLatin1Char('n') || (p != QLatin1Char('j') && c == QLatin1Char('y')) || p == c;
            if (!allowed)
                return fail(2);
        }
        // "kin'en" and "kon'yaku" pass. An apostrophe that ends the text has no letter after it
        // and fails.
        if (c == QLatin1Char('\'') && !(p == QLatin1Char('n') && (isRomajiVowel(n) || n == QLatin1Char('y'))))
            return fail(19);
        // A y at the very end passes here; ReadingPreAnalysis reports it as state 8.
        if (c == QLatin1Char('y') && !n.isNull() && !in(n, u".aou"))
            return fail(5);
        // The h of "shu" and "chu" is exempt.
        if (c == QLatin1Char('h') && n == QLatin1Char('u') && p != QLatin1Char('s') && p != QLatin1Char('c'))
            return Rule{6, n, c};
        if (c == QLatin1Char('c') && !n.isNull() && !in(n, u".ch"))
            return fail(7);
        if (c == QLatin1Char(':') && (isRomajiConsonant(p) || p == QLatin1Char('.')))
            return fail(11);
        // The pair rule lets two equal consonants through, so "kkk" is caught only here. The index
        // test keeps all three letters behind the leading dots.
        if (isRomajiConsonant(c) && c == p && c == q && i - 2 >= start)
            return fail(15);
    }
    return {};
}

// Follows the same contract as latinRules, but 5, 7 and 8 mean something else: з without д before
// it, й after a consonant, and й at the start.
Rule cyrillicRules(const QString& t, qsizetype start, int source)
{
    const bool word = source == SourceWordDictionary;
    for (qsizetype i = start; i < t.size(); ++i) {
        const QChar c = t[i], p = CharAt(t, i - 1), q = CharAt(t, i - 2), n = CharAt(t, i + 1);
        auto fail = [&](int s) { return Rule{s, c, p}; };
        if (!(IsCyrillicLetter(c) || c == QLatin1Char(':') || c == QLatin1Char('.') || (word && c == QLatin1Char('-'))))
            return fail(9);
        if (IsCyrillicLetter(c) && !isCyrVowel(c) && !isCyrConsonant(c) && c != QChar(0x044A)) {
            // 'е' spells the sounds kana write with a small ェ: she, che, dze,
            // and the loan sounds we, fe, tse, de.
            const bool e = c == QChar(0x0435);
            const bool allowed = e && (in(p, u"стдвфц") || (p == QChar(0x0437) && q == QChar(0x0434)));
            if (!allowed)
                return fail(1);
        }
        // A й after a consonant is a pair like any other; only where the pair
        // is allowed (after н, й) does it get the message of its own below.
        if (i > start && isCyrConsonant(p) && isCyrConsonant(c)) {
            const bool allowed = (p == QChar(0x043C) && in(c, u"бп")) || in(p, u"нй") ||
                                 (p == QChar(0x0434) && c == QChar(0x0437)) ||
                                 (p == QChar(0x0442) && c == QChar(0x0446)) || p == c;
            if (!allowed)
                return fail(2);
        }
        // ъ does the work of the Latin apostrophe, as in "кинъэн". The colon is in the vowel list,
        // so it has to be excluded by name.
        if (c == QChar(0x044A) && !(p == QChar(0x043D) && isCyrVowel(n) && n != QLatin1Char(':')))
            return fail(19);
        if (c == QChar(0x0437) && i == start)
            return fail(5);
        if (c == QChar(0x0439) && i == start)
            return fail(8);
        if (c == QChar(0x0437) && p != QChar(0x0434))
            return fail(5);
        if (c == QChar(0x0445) && n == QChar(0x0443))
            return Rule{6, n, c};
        if (c == QChar(0x0439) && isCyrConsonant(p))
            return fail(7);
        if (c == QLatin1Char(':') && (isCyrConsonant(p) || p == QLatin1Char('.')))
            return fail(11);
        if (isCyrConsonant(c) && c == p && c == q && i - 2 >= start)
            return fail(15);
    }
    return {};
}

// The text cannot be an On reading.
bool cannotBeOn(const QString& t, bool cyrillic)
{
    // Decides by the number of vowels and by what follows the first one. "gaku" passes: a may be
    // followed by k, k by u, and the text ends with its second vowel. "taberu" fails because b may
    // not follow a, and "hana" fails at the n, which after one vowel has to be the last letter.
    // Consonants before the first vowel are not examined.
    int vowels = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i], p = CharAt(t, i - 1), n = CharAt(t, i + 1);
        // Tested before the next letter is read, so a second vowel may end the text but nothing
        // may follow it: "kyou" passes and "kyouka" does not.
        if (vowels >= 2)
            return true;
        if (!cyrillic) {
            if (vowels == 1) {
                if (c == QLatin1Char('h') && p != QLatin1Char('c') && n != QLatin1Char('i'))
                    return true;
                if (c == QLatin1Char('n') && !n.isNull())
                    return true;
                if (c == QLatin1Char('k') && n != QLatin1Char('i') && n != QLatin1Char('u'))
                    return true;
                // The s of "tsu" is exempt, as its t is checked by the next test; without that
                // "katsu" would be refused.
                if (c == QLatin1Char('s') && p != QLatin1Char('t') && n != QLatin1Char('u'))
                    return true;
                if (c == QLatin1Char('t') && !in(n, u"ius"))
                    return true;
            }
            if (isRomajiVowel(c)) {
                ++vowels;
                if (!n.isNull()) {
                    const char16_t* allowed = c == QLatin1Char('a')   ? u"ciknt"
                                              : c == QLatin1Char('e') ? u"iknt"
                                              : c == QLatin1Char('i') ? u"cknt"
                                              : c == QLatin1Char('o') ? u":knotu"
                                              : c == QLatin1Char('u') ? u":iknut"
                                                                      : nullptr;
                    // Vowels without a list of their own, such as the colon, may be followed by
                    // anything.
                    if (allowed && !in(n, allowed))
                        return true;
                }
            }
        } else {
            if (vowels == 1) {
                if (c == QChar(0x043A) && n != QChar(0x0438) && n != QChar(0x0443))
                    return true;
                if (c == QChar(0x043D) && !n.isNull())
                    return true;
                if (c == QChar(0x0442) && n != QChar(0x0438))
                    return true;
            }
            // 'е' stands only where the Latin text has 'e' (she, che, fe, we ...)
            // and counts as that vowel does there.
            if (isCyrVowel(c) || c == QChar(0x0435)) {
                ++vowels;
                if (!n.isNull()) {
                    const char16_t* allowed = c == QChar(0x0430)   ? u"йикнтц"
                                              : c == QChar(0x0438) ? u"кнтц"
                                              : c == QChar(0x043E) ? u":оункц"
                                              : c == QChar(0x0443) ? u":уйинкц"
                                              : c == QChar(0x044D) ? u"йикнц"
                                              : c == QChar(0x0435) ? u"йикнц"
                                              : c == QChar(0x044E) ? u":уйникц"
                                              : c == QChar(0x0451) ? u":ук"
                                              : c == QChar(0x044F) ? u"к"
                                                                   : nullptr;
                    // я admits only к after it, so "дзян" would fail without this exception for
                    // the whole word.
                    if (allowed && !in(n, allowed) && t != QStringLiteral("дзян"))
                        return true;
                }
            }
        }
    }
    return false;
}

// Looks for one special reading said twice. An odd length cannot split into equal halves and is
// refused at once.
bool halvesAreSpecial(const QString& t)
{
    if (t.size() < 2 || t.size() % 2 != 0)
        return false;
    QString a = t.left(t.size() / 2);
    const QString b = t.mid(t.size() / 2);
    // "bumbun" splits into "bum" and "bun". The m is only the spelling of n before b, m or p, so
    // it is turned back into n before the halves are compared.
    if (t.endsWith(QLatin1Char('n')) && a.endsWith(QLatin1Char('m')) && in(CharAt(b, 0), u"bmp"))
        a[a.size() - 1] = QLatin1Char('n');
    return a == b && IsSpecialReadingOrMei(a);
}

void chooseOnKun(const QString& t, bool cyrillic, const ReadingCheckContext& ctx, ReadingCheck& r)
{
    // K starts as the verdict of the letter rules, and the tests below can only clear it, so each
    // of them is an exception in favour of On.
    bool K = cannotBeOn(t, cyrillic);
    // Verbs in -jiru, -zuru, -suru are read On + suru; "kanji" itself is two On readings.
    if (t.endsWith(QLatin1String("jiru")) || t.endsWith(QLatin1String("zuru")) || t.endsWith(QLatin1String("suru")) ||
        t == QLatin1String("kanji"))
        K = false;
    if (ctx.russianEdition && ctx.source == SourceRadicalTable &&
        (t.endsWith(QStringLiteral("дзиру")) || t.endsWith(QStringLiteral("дзуру")) ||
         t.endsWith(QStringLiteral("суру")) || t == QStringLiteral("кандзи")))
        K = false;
    // A word that is a special reading once its leading o is taken off does not count as
    // impossible for On.
    if (K && (t.startsWith(QLatin1Char('o')) || t.startsWith(QChar(0x043E))) && IsSpecialReadingOrMei(QStringView(t).mid(1)))
        K = false;
    if (K && halvesAreSpecial(t))
        K = false;

    // With Kun disabled, its state stays as the caller passed it. Otherwise a Kun ending or an
    // impossible On presses Kun, unless the reading is a doubled one.
    if (ctx.kunEnabled) {
        if ((IsSpecialKunEnding(t) || K) && !IsDoubledReading(t)) {
            r.kunPressed = true;
            r.onPressed = false;
        } else {
            r.kunPressed = false;
        }
    }
    // Whenever Kun is up, On is decided afresh, so an On pressed earlier is released when the
    // reading is not a special On reading.
    if (!r.kunPressed)
        r.onPressed = IsSpecialOnReading(t);
}

}  // namespace

bool HoldsKanji(const QString& text)
{
    for (const QChar c : text)
        if (isKanji(c))
            return true;
    return false;
}

// States 5, 7 and 8 name different rules in the two alphabets, so state and cyrillic must come
// from the same check. An unknown number gives an empty string.
QString ReadingErrorMessage(int state, QChar c, QChar p, bool cyrillic, int lang)
{
    const QString C(c), P(p);
    QString en, ru, it, cyr;
    switch (state) {
    case 1:
        en = QStringLiteral("Letter '") + C + QStringLiteral("' is not used in Japanese");
        ru = QStringLiteral("Буква '") + C + QStringLiteral("' не используется в транскрипциях японских слов");
        it = QStringLiteral("La lettera '") + C + QStringLiteral("' non è usata in giapponese");
        break;
    case 2:
        en = QStringLiteral("Letter '") + C + QStringLiteral("' cannot be next to '") + P + QLatin1Char('\'');
        ru = QStringLiteral("Буква '") + C + QStringLiteral("' не может следовать за '") + P + QLatin1Char('\'');
        it = QStringLiteral("La lettera '") + C + QStringLiteral("' non può essere vicino a '") + P + QLatin1Char('\'');
        break;
    case 5:
        en = QStringLiteral("Letter 'y' can be followed only by 'a', 'u' or 'o'");
        ru = QStringLiteral("После буквы 'y' могут следовать только 'a', 'u' или 'o'");
        it = QStringLiteral("La lettera 'y' può essere seguita solo da 'a', 'u' oppure 'o'");
        cyr = QStringLiteral("Буква 'з' может следовать только за 'д'");
        break;
    case 6:
        en = QStringLiteral("Syllable 'hu' should be written as 'fu'");
        ru = QStringLiteral("Слог 'hu' должен записываться как 'fu'");
        it = QStringLiteral("La sillaba 'hu' dovrebbe essere scritta 'fu'");
        cyr = QStringLiteral("Слог 'ху' должен записываться как 'фу'");
        break;
    case 7:
        en = QStringLiteral("Letter 'c' can be followed only by 'h'");
        ru = QStringLiteral("После буквы 'c' может следовать только 'h'");
        it = QStringLiteral("La lettera 'c' può essere seguita solo da 'h'");
        cyr = QStringLiteral("Буква 'й' не может идти после согласного");
        break;
    case 8:
        en = QStringLiteral("'y' cannot be the last letter");
        ru = QStringLiteral("'y' не может быть последней буквой");
        it = QStringLiteral("'y' non può essere l'ultima lettera");
        cyr = QStringLiteral("Слово не может начинаться с 'й'");
        break;
    case 9:
        en = QStringLiteral("Invalid character in the 'Reading' field");
        ru = QStringLiteral("Неправильный символ в поле 'Чтение'");
        it = QStringLiteral("Carattere non valido nel campo di 'Lettura'");
        break;
    case 10:
        en = QStringLiteral("The last letter must be a vowel or 'n'");
        ru = QStringLiteral("Слово должно оканчиваться на гласный или 'n'");
        it = QStringLiteral("L'ultima lettera dev'essere una vocale oppure 'n'");
        cyr = QStringLiteral("Слово должно оканчиваться на гласный, 'н' или 'й'");
        break;
    case 11:
        en = QStringLiteral("Only vowels can be followed by a semicolon");
        ru = QStringLiteral("Двоеточие может стоять только после гласных");
        it = QStringLiteral("Solo le vocali possono essere seguite da un punto e virgola");
        break;
    case 15:
        en = QStringLiteral("Three consonants '") + C + QStringLiteral("' next to each other");
        ru = QStringLiteral("Три согласных '") + C + QStringLiteral("' подряд");
        it = QStringLiteral("Tre consonanti '") + C + QStringLiteral("' vicine l'una all'altra");
        break;
    case 18:
        en = QStringLiteral("Don't mix two alphabets");
        ru = QStringLiteral("Смешение алфавитов!");
        it = QStringLiteral("Non mescolare i due alfabeti");
        break;
    case 19:
        en = QStringLiteral("Apostrophe simbol can only separate 'n' and a vowel");
        ru = QStringLiteral("Апостроф должен разделять 'n' и гласный");
        it = QStringLiteral("L'apostrofo può solo separare 'n' e una vocale");
        cyr = QStringLiteral("Твердый знак должен разделять 'н' и гласный");
        break;
    default:
        return {};
    }
    // Cyrillic input gets a Russian message whatever lang says. cyr is filled only where the plain
    // Russian text speaks of Latin letters or of another rule.
    if (cyrillic)
        return cyr.isEmpty() ? ru : cyr;
    if (lang == 2)
        return ru;
    if (lang == 3)
        return it;
    return en;
}

// Goes from coarse to fine: mixed scripts, empty text, an opening colon, mixed alphabets,
// spelling, and last the ending. Later steps count on the earlier ones, so the spelling rules see
// text in one alphabet. The buttons start as the caller's and change only for kanji, mixed scripts
// or in chooseOnKun.
ReadingCheck ReadingPreAnalysis(const QString& text, const ReadingCheckContext& ctx)
{
    ReadingCheck r;
    r.onPressed = ctx.onPressed;
    r.kunPressed = ctx.kunPressed;
    auto failWith = [&](int state, QChar c, QChar p, bool cyrillic) {
        r.ReadingErrorState = state;
        r.ReadingErrorText = ReadingErrorMessage(state, c, p, cyrillic, ctx.interfaceLanguage);
    };

    QString working = text;
    if (ctx.source == SourceRadicalTable || ctx.source == SourceWordDictionary || ctx.source == SourceDrill) {
        const QString s = NormalizeLongVowels(text);
        bool kanjiBefore = false, kanaBefore = false, letterBefore = false;
        bool bad = false;
        for (qsizetype i = 0; i < s.size() && !bad; ++i) {
            const QChar c = s[i];
            if (isKanji(c)) {
                // Kanji are accepted only when one opens the text, so "食べる" passes and "べ食" is an
                // error. Kana may follow kanji, but letters may stand with neither.
                if (i > 0 && !kanjiBefore)
                    bad = true;
                kanjiBefore = true;
                r.ReadingHoldsKanji = true;
            } else if (IsKanaChar(c) || c == QChar(0x3002)) {
                if (letterBefore)
                    bad = true;
                kanaBefore = true;
            } else if (IsLatinLetter(c) || IsCyrillicLetter(c)) {
                if (kanaBefore || kanjiBefore)
                    bad = true;
                letterBefore = true;
            }
        }
        if (!bad && kanaBefore && !r.ReadingHoldsKanji) {
            r.IsKana = true;
            r.KanaReading = NormalizeNotation(KanaTextToCodes(s, false));
            // From here on the coded kana runs through the same rules as typed letters.
            working = r.KanaReading;
            if (ctx.searchWasFirst)
                r.KanaReadingWide = s;
        }
        // Text with kanji is not checked as a reading: both buttons are released and the spelling
        // rules are skipped. The state stays 0 unless the scripts were mixed.
        if (bad || r.ReadingHoldsKanji) {
            r.onPressed = r.kunPressed = false;
            if (bad)
                failWith(9, QChar(), QChar(), false);
            return r;
        }
    }

    const QString t = normalisedTyped(working);
    qsizetype start = 0;
    while (start < t.size() && t[start] == QLatin1Char('.'))
        ++start;
    // Nothing but dots, or nothing at all, is not an error, and the buttons stay as they were.
    if (start >= t.size())
        return r;
    // The first character after the dots fixes the alphabet; the loop below refuses letters of the
    // other one.
    const bool cyrillic = IsCyrillicLetter(t[start]);

    if (t[start] == QLatin1Char(':')) {
        failWith(9, t[start], QChar(), cyrillic);
        return r;
    }
    for (qsizetype i = start + 1; i < t.size(); ++i) {
        if ((cyrillic && isLatin(t[i])) || (!cyrillic && IsCyrillicLetter(t[i]))) {
            failWith(18, t[i], CharAt(t, i - 1), cyrillic);
            return r;
        }
    }

    Rule rule;
    // Text from the rename box skips the Latin spelling rules but not the Cyrillic ones, and its
    // ending is still tested below.
    if (cyrillic)
        rule = cyrillicRules(t, start, ctx.source);
    else if (ctx.source != SourceRenameBox)
        rule = latinRules(t, start, ctx.source);
    if (rule.state == 0) {
        // Only the very last character is judged, so a closing dot lifts the ending rule: "tab"
        // gives state 10, while "tab." passes.
        const QChar last = t.back();
        if (!cyrillic && last == QLatin1Char('y'))
            rule = {8, last, CharAt(t, t.size() - 2)};
        else if ((!cyrillic && isRomajiConsonant(last) && last != QLatin1Char('n')) ||
                 (cyrillic && isCyrConsonant(last) && last != QChar(0x043D) && last != QChar(0x0439)))
            rule = {10, last, CharAt(t, t.size() - 2)};
    }
    if (rule.state != 0)
        failWith(rule.state, rule.c, rule.p, cyrillic);

    // State 10 only says that the ending is missing, as in "tab" on the way to "taberu", so the
    // buttons can already be chosen. After other errors they keep their state.
    if (ctx.source != SourceWordDictionary && !ctx.wordDictionaryFocused &&
        (r.ReadingErrorState == 0 || r.ReadingErrorState == 10))
        chooseOnKun(t, cyrillic, ctx, r);
    return r;
}

namespace {

// One place of the pattern that the same reading may spell otherwise.
struct Variant {
    // An index into the finished pattern, wildcards included, not into the typed text.
    qsizetype pos;
    qsizetype len;
    QString replacement;
};

// Notes at most one place for each character, from left to right, so the places ascend and do not
// overlap; ReadingAnalysis relies on this when it replaces them. The tests stand in order of
// priority: the second o of "oo" becomes a colon and is not also tried as "wo".
std::vector<Variant> variablePlaces(const QString& P, bool kana, bool cyrillicText, bool typedTu)
{
    std::vector<Variant> v;
    auto isV = [](QChar c) { return in(c, u"aeiou"); };
    for (qsizetype i = 0; i < P.size(); ++i) {
        const QChar c = P[i], p = CharAt(P, i - 1), n = CharAt(P, i + 1);
        // "kou" offers "ko:". The next branch treats a mark already there, turning "ko:" into
        // "koo".
        if (c == QLatin1Char('u') && (p == QLatin1Char('o') || p == QLatin1Char('u'))) {
            v.push_back({i, 1, QStringLiteral(":")});
        } else if (c == QLatin1Char(':') && in(p, u"aeio")) {
            v.push_back({i, 1, QString(p)});
        } else if (in(c, u"aeio") && c == p) {
            v.push_back({i, 1, QStringLiteral(":")});
        } else if (c == QLatin1Char('o') && (isV(p) || p == QLatin1Char(':') || p == QLatin1Char('O')) &&
                   n != QLatin1Char('o') && n != QLatin1Char('u')) {
            // "kao" is also searched as "kawo".
            v.push_back({i, 1, QStringLiteral("wo")});
        } else if (!kana && (c == QLatin1Char('d') || c == QLatin1Char('z')) && n == QLatin1Char('u') &&
                   !(c == QLatin1Char('d') && cyrillicText)) {
            // Kana writes zu and du with different signs, as it does ji and di, so these swaps are
            // left out for kana input. A d that came from Cyrillic text is not swapped here
            // either.
            v.push_back({i, 1, c == QLatin1Char('d') ? QStringLiteral("z") : QStringLiteral("d")});
        } else if (!kana && c == QLatin1Char('j') && n == QLatin1Char('i')) {
            v.push_back({i, 1, QStringLiteral("d")});
        } else if (!kana && c == QLatin1Char('t') && n == QLatin1Char('i')) {
            v.push_back({i, 1, QStringLiteral("ch")});
        } else if (typedTu && c == QLatin1Char('s') && p == QLatin1Char('t') && n == QLatin1Char('u')) {
            // "tu" was expanded to "tsu" in the pattern; dropping the s brings the typed form back
            // as a variant.
            v.push_back({i, 1, QString()});
        }
    }
    return v;
}

}  // namespace

ReadingPatterns ReadingAnalysis(const QString& text, int source, const ReadingCheck& check)
{
    ReadingPatterns out;
    if (check.ReadingErrorState != 0 || check.ReadingHoldsKanji)
        return out;
    QString t;
    if (source == SourceClipboard) {
        // Clipboard text is taken as it stands, without lower-casing or removing blanks and
        // hyphens.
        t = text;
    } else if (check.IsKana) {
        t = check.KanaReading;
        // A long o or u in the kana codes is rewritten with u, so the main pattern holds "kou" and
        // variablePlaces adds "ko:" to it.
        for (qsizetype i = 1; i < t.size(); ++i)
            if (t[i] == QLatin1Char(':') && (t[i - 1] == QLatin1Char('o') || t[i - 1] == QLatin1Char('u')))
                t[i] = QLatin1Char('u');
    } else {
        t = normalisedTyped(text);
    }
    if (t.isEmpty())
        return out;

    const bool kana = check.IsKana;
    // A leading dot leaves P empty, and the dot case below then adds a bare "%". So "tabe" becomes
    // "%*tabe*%", and ".tabe." becomes "%tabe%".
    QString P = t.startsWith(QLatin1Char('.')) ? QString() : QStringLiteral("%*");
    bool cyrillicText = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i], n = CharAt(t, i + 1), p = CharAt(t, i - 1);
        const char16_t u = c.unicode();
        if (IsCyrillicLetter(c))
            cyrillicText = true;
        switch (u) {
        case u'\'': P += QStringLiteral("''"); break;
        case u'.':
            // Several dots in a row give a single wildcard.
            if (!P.endsWith(QLatin1Char('%')))
                P += QLatin1Char('%');
            break;
        case u':':
            // For the radical table a long a, e or i is written as a doubled vowel, "ne:" as
            // "nee"; the colon form comes back through variablePlaces.
            if (source == SourceRadicalTable && in(p, u"aei"))
                P += p;
            else if (source == SourceRadicalTable && in(p, u"аэеи"))
                P += (p == QChar(0x0430) ? QLatin1Char('a') : p == QChar(0x0438) ? QLatin1Char('i') : QLatin1Char('e'));
            else
                P += QLatin1Char(':');
            break;
        // "maccha" becomes "matcha".
        case u'c': P += n == QLatin1Char('c') ? QLatin1Char('t') : QLatin1Char('c'); break;
        case u'm':
            // "shimbun" becomes "shinbun", except for clipboard text, which keeps its m.
            P += (source != SourceClipboard && in(n, u"bmp")) ? QLatin1Char('n') : QLatin1Char('m');
            break;
        case u's': P += n == QLatin1Char('i') ? QStringLiteral("sh") : QStringLiteral("s"); break;
        case u't': P += (!kana && n == QLatin1Char('u')) ? QStringLiteral("ts") : QStringLiteral("t"); break;
        // A y after s, z or t completes a pair whose first letter is already in P: "sya" becomes
        // "sha", "zya" becomes "ja" and "tya" becomes "cha". p comes from the typed text, so the
        // endsWith tests make sure that the letter to be replaced is really the last one in P.
        case u'y':
            if (i == 0)
                P += QLatin1Char('y');
            else if (p == QLatin1Char('s'))
                P += QLatin1Char('h');
            else if (p == QLatin1Char('z') && P.endsWith(QLatin1Char('z')))
                P[P.size() - 1] = QLatin1Char('j');
            else if (p == QLatin1Char('t') && P.endsWith(QLatin1Char('t'))) {
                P[P.size() - 1] = QLatin1Char('c');
                P += QLatin1Char('h');
            } else
                P += QLatin1Char('y');
            break;
        case u'z': P += n == QLatin1Char('i') ? QLatin1Char('j') : QLatin1Char('z'); break;
        case u'а': P += QLatin1Char('a'); break;
        case u'б': P += QLatin1Char('b'); break;
        case u'в': P += QLatin1Char('w'); break;
        case u'г': P += QLatin1Char('g'); break;
        case u'д':
            // i jumps over the letters used up here, so a following vowel sees з as its neighbour.
            // "дзя" gives j, and я then adds only a, making "ja"; "дзу" becomes "zu".
            if (n == QChar(0x0434) && CharAt(t, i + 2) == QChar(0x0437)) {
                P += QStringLiteral("jj");
                i += 2;
            } else if (n == QChar(0x0437)) {
                P += in(CharAt(t, i + 2), u"ияюёе") ? QLatin1Char('j') : QLatin1Char('z');
                ++i;
            } else {
                P += QLatin1Char('d');
            }
            break;
        case u'е':
        case u'э': P += QLatin1Char('e'); break;
        case u'и':
        case u'й': P += QLatin1Char('i'); break;
        case u'к': P += QLatin1Char('k'); break;
        case u'м': P += in(n, u"бпм") ? QLatin1Char('n') : QLatin1Char('m'); break;
        case u'н': P += QLatin1Char('n'); break;
        case u'о': P += QLatin1Char('o'); break;
        case u'п': P += QLatin1Char('p'); break;
        case u'р': P += QLatin1Char('r'); break;
        case u'с': P += in(n, u"ияюёе") ? QStringLiteral("sh") : QStringLiteral("s"); break;
        // и is missing from this set, so "ти" stays "ti", and the "chi" spelling is added as a
        // variant.
        case u'т': P += in(n, u"яюёе") ? QStringLiteral("ch") : QStringLiteral("t"); break;
        case u'у': P += QLatin1Char('u'); break;
        case u'ф': P += QLatin1Char('f'); break;
        case u'х': P += QLatin1Char('h'); break;
        // The first of two ц shrinks to t, so "ццу" becomes "ttsu".
        case u'ц': P += n == QChar(0x0446) ? QStringLiteral("t") : QStringLiteral("ts"); break;
        case u'ъ': P += QStringLiteral("''"); break;
        case u'ю':
        case u'я':
        case u'ё': {
            // After с, т or з the softness is already written as sh, ch or j, so no y is added:
            // "тя" gives "cha", while "кя" gives "kya".
            const bool soft = in(p, u"стз");
            const QChar v = u == u'ю' ? QLatin1Char('u') : u == u'я' ? QLatin1Char('a') : QLatin1Char('o');
            if (!soft)
                P += QLatin1Char('y');
            P += v;
            break;
        }
        default: P += c; break;
        }
    }
    if (!t.endsWith(QLatin1Char('.')))
        P += QStringLiteral("*%");

    // The main spelling comes first; variants follow in the order of mask.
    out.patterns << P;
    const auto places = variablePlaces(P, kana, cyrillicText, t.contains(QLatin1String("tu")));
    // At most five places are varied, which makes 2 to the 5th = 32 patterns with the main one.
    // Places after the fifth keep the main spelling.
    const int m = int(std::min<size_t>(places.size(), 5));
    QSet<QString> seen{P};
    // Each bit of mask switches one place. "koutou" has two: mask 1 gives "ko:tou", 2 gives
    // "kouto:" and 3 gives "ko:to:".
    for (int mask = 1; mask < (1 << m) && out.patterns.size() < 32; ++mask) {
        QString v = P;
        for (int k = m - 1; k >= 0; --k)  // right to left keeps earlier places valid
            if (mask & (1 << k))
                v.replace(places[size_t(k)].pos, places[size_t(k)].len, places[size_t(k)].replacement);
        if (!seen.contains(v)) {
            seen.insert(v);
            out.patterns << v;
        }
    }

    // The main spelling without wildcard marks. Apostrophes stay doubled, as the loop above wrote
    // them.
    out.trueReading = P;
    out.trueReading.remove(QLatin1Char('%'));
    out.trueReading.remove(QLatin1Char('*'));
    // For these sources the patterns are bare spellings, with neither an open start nor an open
    // end.
    if (source == SourceClipboard || source == SourceRenameBox || source == SourceDrill)
        for (QString& p : out.patterns) {
            p.remove(QLatin1Char('%'));
            p.remove(QLatin1Char('*'));
        }
    return out;
}

namespace {

// A meaning may begin or end with an accented Latin letter (Italian
// "città", French "café"), as it may with a plain one: refusing them would
// leave such words of the Italian dictionary impossible to search for.
bool MeaningQueryChar(QChar c)
{
    return IsQueryChar(c, true, false) || (c.isLetter() && c.script() == QChar::Script_Latin);
}

}  // namespace

MeaningCheck MeaningPreAnalysis(const QString& meaning, int lang)
{
    MeaningCheck r;
    // Kanji are not judged here; the result is returned as constructed.
    if (HoldsKanji(meaning))
        return r;
    QString T = LowerCaseCyr(TrimAndCollapseBlanks(meaning));
    if (T == QLatin1String(" "))
        return r;
    // W marks letters or a dot, D digits, and other anything that is not a digit. A meaning has to
    // be words or a number alone, never both.
    bool W = false, D = false, other = false;
    for (const QChar c : T) {
        if (IsInputLetter(c) || c == QLatin1Char('.') || (c.isLetter() && c.script() == QChar::Script_Latin))
            W = true;
        if (IsDigitChar(c))
            D = true;
        else
            other = true;
    }
    // A number next to anything else is refused, even without a letter: "12" passes, while "3
    // days" and "3-4" do not.
    if (D && other)
        W = true;
    // An empty T has neither letters nor digits, which settles the result before front() and
    // back() would read it.
    const bool malformed = (W && D) || (!W && !D) || !MeaningQueryChar(T.front()) || !MeaningQueryChar(T.back());
    if (malformed) {
        r.state = MeaningErrorState;
        r.text = lang == 2   ? QStringLiteral("Значение задано некорректно")
                 : lang == 3 ? QStringLiteral("Specificazione di significato erratta")
                             : QStringLiteral("Incorrect specification of meaning");
    }
    return r;
}

// Returns the character to enter, which may differ from the typed one, or a null character to
// refuse it. before is the character in front, null at the start of the box; box 1 is the Reading
// box.
QChar TypedBoxCharacter(int box, QChar before, QChar c, bool russianEdition) {
    const bool reading = box == 1;
    const ushort u = c.unicode();
    // Kana, the long-vowel sign, CJK punctuation and kanji: only an input
    // method types them.
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return c;
    const QString openers = reading ? QStringLiteral(";: -'") : QStringLiteral(" -'");
    const bool wordGoesOn = !before.isNull() && (reading ? IsQueryChar(before, false, false) : IsInputLetter(before));
    // Has to come before the tests below, which would accept these marks anywhere. A blank, hyphen
    // or apostrophe can continue a word but not open one.
    if (openers.contains(c) && !wordGoesOn) return {};
    // In the Reading box a semicolon serves as the length mark, so "o;" enters "o:". In other
    // boxes it falls through to the refusal at the end.
    if (reading && c == u';') return QLatin1Char(':');
    if (c == u' ' || c == u'\'' || c == u'-' || c == u'.' || c == QChar(0x2019) || IsLatinLetter(c)) return c;
    if (reading && c == u':') return c;
    // A digit opening the Reading box goes on to the Strokes box.
    if (IsDigitChar(c) && (!reading || before.isNull())) return c;
    if (russianEdition && IsCyrillicLetter(c)) return c;
    return {};
}

}  // namespace search
