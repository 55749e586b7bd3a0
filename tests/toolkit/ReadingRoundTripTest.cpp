// Kana -> notation -> kana over real words. Most words come back unchanged;
// where the notation cannot hold a distinction, the expected result is built
// by the named rule, so every difference is accounted for.
#include "common/TestSupport.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

#include <iostream>

namespace {

// Kana readings of the EDICT file when the system has it (Debian package
// edict), with the committed sample always included.
QStringList loadWords()
{
    // Duplicates stay in the list, so a reading shared by several dictionary entries is tested and
    // counted once for each of them.
    QStringList words;
    const QString sample =
        testsupport::readTextFile(testsupport::sourcePath(u"tests/fixtures/readings/sample-words.txt"_qs));
    for (const QString& line : sample.split(u'\n')) {
        const QString w = line.trimmed();
        if (!w.isEmpty() && !w.startsWith(u'#'))
            words << w;
    }
    QFile edict(u"/usr/share/edict/edict"_qs);
    if (edict.open(QIODevice::ReadOnly)) {
        QStringDecoder decode("EUC-JP");
        const QString text = decode(edict.readAll());
        // An entry line reads "headword [reading] /...", with the bracket part optional. The
        // multiline option lets ^ match at the start of each line, since the whole file is decoded
        // into one text.
        static const QRegularExpression entry(u"^(\\S+) (?:\\[([^\\]]+)\\] )?/"_qs,
                                              QRegularExpression::MultilineOption);
        auto it = entry.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            // Without brackets the headword stands in as the reading, and the kana check below
            // then drops it if it holds kanji or any other character outside the two ranges.
            const QString reading = m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
            bool kana = true;
            for (QChar c : reading) {
                const char16_t u = c.unicode();
                // The katakana range ends at 0x30FC, so ・ (0x30FB) and ー are accepted, while a
                // word with the iteration marks ヽ ヾ just above them is left out.
                kana = kana && ((u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FC));
            }
            if (kana)
                words << reading;
        }
    }
    return words;
}

// What the round trip gives, and the rules that made it differ.
struct Expected {
    QString kana;
    // Holds each rule text once, in the order in which the rules first applied.
    QStringList rules;
};

// The rule texts double as keys: the word test counts and prints by them, and the edge test
// compares with them. Two rules sharing one text would be merged in the counts.
const QString kNoCode = u"kana without a code (ゐ ゑ ゎ ヵ ヶ, iteration marks) are dropped"_qs;
const QString kHiraganaLong = u"ー in hiragana is written as the vowel or う"_qs;
const QString kKatakanaOu = u"katakana ウ after an o- or u-syllable reads as ー"_qs;
const QString kSmallVowel = u"a small vowel outside the loan-word syllables becomes a plain vowel"_qs;
const QString kSmallY = u"a small ゃゅょ after no i-syllable is dropped"_qs;
const QString kTsuAfterN = u"a small tsu right after ん is lost"_qs;
const QString kWo = u"ウォ outside a katakana word reads as を, を inside one as ウォ"_qs;
const QString kTi = u"ティ ディ outside a katakana word read as チ ヂ, ヂ inside one as ディ"_qs;
const QString kTu = u"トゥ ドゥ read as ツ ヅ"_qs;
const QString kFu = u"the small ゥ of フゥ ヴゥ is dropped"_qs;
const QString kDya = u"ぢゃ ぢゅ ぢょ read as でゃ でゅ でょ"_qs;

// Models the round trip without calling KanaTextToNotation or the decoder; only the codes of
// single kana come from KanaToNotation. The word is first turned into elements, then walked from
// left to right with a little state about what was just written. ウィンドウ: ウ before ィ stays, ィ is
// kept after ウ, ン and ド are copied, and the last ウ follows an o, so the result is ウィンドー.
Expected expectedRoundTrip(const QString& word)
{
    struct Element {
        char16_t ch;
        QString code;
        int script;  // 0 hiragana, 1 katakana, -1 neither (ー, ・)
    };
    Expected result;
    auto rule = [&](const QString& r) {
        if (!result.rules.contains(r))
            result.rules << r;
    };
    QList<Element> els;
    // Katakana is looked up through the hiragana 96 code points below it. A character without a
    // code leaves no element, so the kana on either side of it become neighbours in the rules
    // below.
    for (QChar q : word) {
        const char16_t c = q.unicode();
        if (c >= 0x3041 && c <= 0x3094 && !KanaToNotation(c).isEmpty())
            els.append({c, KanaToNotation(c), 0});
        else if (c >= 0x30A1 && c <= 0x30F4 && !KanaToNotation(c - 96).isEmpty())
            els.append({c, KanaToNotation(c - 96), 1});
        else if (c == 0x30FC)
            els.append({c, u"--"_qs, -1});
        else if (c == 0x30FB)
            els.append({c, u"|"_qs, -1});
        else
            rule(kNoCode);
    }
    bool seenKatakana = false, hiraganaAfter = false;
    for (const Element& e : els) {
        if (e.script == 1)
            seenKatakana = true;
        else if (e.script == 0 && seenKatakana)
            hiraganaAfter = true;
    }
    // Has to agree with the KatakanaWord flag in roundTrip. Hiragana before the first katakana
    // does not count against it, because a word starts in the hiragana section and needs no "@"
    // there; アメリカじん fails because hiragana follows.
    const bool katakanaWord = seenKatakana && !hiraganaAfter;

    QString& out = result.kana;
    int section = 0;
    QString prevCode;
    char16_t prevVowel = 0;  // vowel of the previous code, as the normaliser sees it
    char16_t lastChar = 0;   // last notation character, as the decoder sees it
    bool endsLong = false;   // the notation so far ends in ":"
    auto inScript = [&](char16_t hira) { return char16_t(section == 1 ? hira + 96 : hira); };
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    auto plainVowel = [](char16_t v) -> char16_t {
        switch (v) {
        case u'a': return 0x3042;
        case u'i': return 0x3044;
        case u'u': return 0x3046;
        case u'e': return 0x3048;
        default: return 0x304A;
        }
    };

    for (qsizetype p = 0; p < els.size(); ++p) {
        const Element& e = els[p];
        const Element* next = p + 1 < els.size() ? &els[p + 1] : nullptr;
        // In すげー the last notation letter is e, so ー turns into え and gives すげえ. After o, u, n or
        // a small tsu it turns into う, and so it does in the hiragana part of a word that counts
        // as katakana.
        if (e.code == u"--") {
            char16_t k;
            if (section == 1)
                k = 0x30FC;
            else if (katakanaWord || !(lastChar == u'a' || lastChar == u'e' || lastChar == u'i'))
                k = 0x3046;
            else
                k = plainVowel(lastChar);
            if (k != 0x30FC)
                rule(kHiraganaLong);
            out += QChar(k);
            prevCode = e.code;
            // Not a vowel, so a ウ straight after ー is not taken as a second lengthening.
            prevVowel = u'-';
            lastChar = u':';
            endsLong = true;
            continue;
        }
        // The section is left as it is, so katakana going on after ・ needs no new script mark.
        // Clearing the previous code and vowel keeps the kana after it from combining with those
        // before.
        if (e.code == u"|") {
            out += QChar(0x30FB);
            prevCode = e.code;
            prevVowel = 0;
            lastChar = u'|';
            endsLong = false;
            continue;
        }
        // Resetting the context means that a ウ just after a change of script is never long, even
        // when an o-syllable stands before the change.
        if (e.script != section) {  // a script mark stands between
            section = e.script;
            prevCode.clear();
            prevVowel = 0;
            lastChar = section == 1 ? u'^' : u'@';
        }
        // Needs a code of at least two characters; the single "|" has already left the loop.
        const char16_t c1 = e.code[1].unicode();
        const char16_t hira = e.script == 1 ? char16_t(e.ch - 96) : e.ch;
        // ー and ・ carry script -1, so they never count as a neighbour of the same script.
        const bool nextSame = next && next->script == e.script;
        bool long_ = false;
        // Small kana have capital letters in their codes. Lowering them lets the small ョ of キョ
        // count as an o, so that the ウ in キョウ is long.
        char16_t vowel = lower(c1);
        if (e.code == u"TU") {
            // The small tsu doubles a following consonant, or else is written
            // "'", which after n only separates the n.
            const bool doubled = nextSame && next->code.size() == 2
                                 && QStringView(u"bdfghjkpqrstyz").contains(next->code[0])
                                 && next->code != u"ha";
            // Doubling matters only after ん: there a っ before a t-syllable survives in the doubled
            // consonant, but one before は or at the end of the word is lost.
            if (prevCode == u"nn" && !doubled)
                rule(kTsuAfterN);
            else
                out += QChar(e.ch);
            lastChar = u'\'';
        } else if (e.code[0] == u'_' && c1 >= u'A' && c1 <= u'Z') {  // small vowel
            // The comparison is case-sensitive: "tu" is the full つ, as in ツァ, and "TU" the small
            // one, which forms no syllable with a small vowel.
            const bool keepAfterTu = prevCode == u"tu" && QStringView(u"AEIO").contains(QChar(c1));
            const bool keepAfterU = prevCode == u"_u" && (c1 == u'E' || c1 == u'I');
            const bool keepE = (prevCode == u"si" || prevCode == u"ti" || prevCode == u"ji") && c1 == u'E';
            const bool keepF = (prevCode == u"hu" || prevCode == u"vu") && c1 != u'U';
            if (keepAfterTu || keepAfterU || keepE || keepF) {
                out += QChar(e.ch);
            } else if (prevCode == u"_u" && c1 == u'O') {
                if (katakanaWord) {
                    out += QChar(e.ch);
                } else {
                    rule(kWo);
                    // The first kana of the pair is already in the output as exactly one
                    // character, so it is taken back before the merged kana is written. The
                    // branches for ティ and トゥ do the same.
                    out.chop(1);
                    out += QChar(inScript(0x3092));
                }
            } else if ((prevCode == u"te" || prevCode == u"de") && c1 == u'I') {
                if (katakanaWord) {
                    out += QChar(e.ch);
                } else {
                    rule(kTi);
                    out.chop(1);
                    out += QChar(inScript(prevCode == u"te" ? 0x3061 : 0x3062));
                }
            } else if ((prevCode == u"to" || prevCode == u"do") && c1 == u'U') {
                rule(kTu);
                out.chop(1);
                out += QChar(inScript(prevCode == u"to" ? 0x3064 : 0x3065));
            } else if (prevCode == u"hu" || prevCode == u"vu") {
                // The other small vowels after フ and ヴ were kept above, so only ゥ gets here.
                rule(kFu);
            } else {
                // For example, カァ becomes カア.
                rule(kSmallVowel);
                out += QChar(inScript(plainVowel(vowel)));
            }
            lastChar = vowel;
        } else if (e.code[0] == u'Y') {  // small ゃ ゅ ょ
            // The last four are not i-syllables but also take a small y, as デュ does in デュエット.
            static const QStringList iSyllables = {u"ki"_qs, u"gi"_qs, u"si"_qs, u"ji"_qs, u"ti"_qs,
                                                   u"ni"_qs, u"hi"_qs, u"bi"_qs, u"pi"_qs, u"mi"_qs,
                                                   u"ri"_qs, u"te"_qs, u"de"_qs, u"hu"_qs, u"vu"_qs};
            if (iSyllables.contains(prevCode)) {
                out += QChar(e.ch);
            } else if (prevCode == u"di") {
                rule(kDya);
                out.chop(1);
                out += QChar(inScript(0x3067));
                out += QChar(e.ch);
            } else {
                rule(kSmallY);
            }
            lastChar = vowel;
        } else if (e.code == u"di" && !(nextSame && next->code[0] == u'Y') && katakanaWord) {
            // ヂ before a small y must not come here: that branch chops one character, and after
            // the two characters of ディ it would leave デ behind.
            rule(kTi);
            out += QChar(inScript(0x3067));
            out += QChar(inScript(0x3043));
            lastChar = u'i';
        } else if (e.code == u"wo" && katakanaWord) {
            rule(kWo);
            out += QChar(inScript(0x3046));
            out += QChar(inScript(0x3049));
            lastChar = u'o';
        } else if (e.code == u"_u") {
            // ウ before ィ ェ ォ is the start of a w-syllable and so never a lengthening, whatever
            // vowel precedes it.
            const bool beforeW = nextSame && next->code.size() == 2 && next->code[0] == u'_'
                                 && QStringView(u"EIO").contains(next->code[1]);
            // コウ becomes コー. In コウウ the second ウ finds the notation already ending in ":" and
            // stays plain, giving コーウ.
            if (!beforeW && (prevVowel == u'o' || prevVowel == u'u') && !endsLong) {
                long_ = true;
                if (section == 1) {
                    rule(kKatakanaOu);
                    out += QChar(0x30FC);
                } else {
                    // In hiragana the long vowel is written う again, so nothing is lost and no
                    // rule is noted.
                    out += QChar(hira);
                }
                lastChar = u':';
            } else {
                out += QChar(e.ch);
                lastChar = u'u';
            }
        } else {
            out += QChar(e.ch);
            lastChar = e.code == u"nn" ? u'n' : vowel;
        }
        // Updated only after the element is written, since the branches above read the state left
        // by the previous one. ー and ・ set their own state and skip this.
        prevCode = e.code;
        prevVowel = vowel;
        endsLong = long_;
    }
    return result;
}

// Runs the real conversion both ways. The reading flags are shared state, so they are reset before
// and after, and one word cannot influence the next.
QString roundTrip(const QString& kana, QString* notationOut = nullptr)
{
    const QString notation = KanaTextToNotation(kana);
    if (notationOut)
        *notationOut = notation;
    ResetReadingFlags();
    // As the callers set it for a word written wholly in katakana.
    KatakanaWord = notation.contains(u'^') && !notation.contains(u'@');
    ReadingParts parts;
    ReadingNumbers numbers;
    DecodeReadingParts(notation, parts, numbers);
    // Cleared once for the word and not between parts, so each call starts with what the one
    // before it left.
    KatakanaSection = false;
    QString back;
    for (const QString& part : parts)
        back += KanaCodesToText(part);
    ResetReadingFlags();
    return back;
}

TEST(ReadingRoundTrip, KanaComeBackFromTheNotation)
{
    QStringList messages;
    // Messages sent during the conversions are collected here, and the test expects none.
    SetReadingMessageSink([&](const QString& m) { messages << m; });
    const QStringList words = loadWords();
    // Stops the test at once, as a short list would prove little. Where the system dictionary is
    // absent, the sample alone has to supply the 400 words.
    ASSERT_GE(words.size(), 400);

    QMap<QString, int> ruleCounts;
    // Counted from the real result, not the expected one. For 400 words the limit below is 400 * 9
    // / 10 = 360, so at least 361 must come back unchanged.
    int unchanged = 0;
    QStringList failures;
    for (const QString& word : words) {
        QString notation;
        const QString back = roundTrip(word, &notation);
        const Expected expected = expectedRoundTrip(word);
        if (back == word)
            ++unchanged;
        // The cap of 40 only limits the output; a single entry is enough to fail the test.
        if (back != expected.kana && failures.size() < 40)
            failures << QStringLiteral("%1 -> %2 -> %3 (expected %4)")
                            .arg(word, notation, back, expected.kana);
        // A word changed by two rules counts under both, so the sum can exceed the number of
        // changed words.
        for (const QString& r : expected.rules)
            if (expected.kana != word)
                ++ruleCounts[r];
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.mid(0, 10).join(u'\n').toStdString();
    // Lossless is the rule, the named losses the exception.
    EXPECT_GT(unchanged, words.size() * 9 / 10);
    std::cout << "[ round trip ] " << words.size() << " words, " << unchanged << " unchanged\n";
    for (auto it = ruleCounts.cbegin(); it != ruleCounts.cend(); ++it)
        std::cout << "[ round trip ]   " << it.value() << " x " << it.key().toStdString() << '\n';
    SetReadingMessageSink(nullptr);
}

TEST(ReadingRoundTrip, EdgeWordsOfTheNotation)
{
    struct Case {
        const char16_t* kana;
        const char16_t* notation;
    };
    // The notation is compared with fixed text, but the way back only with expectedRoundTrip. The
    // literal results after the loop therefore also pin down the model itself.
    const Case cases[] = {
        {u"がっこう", u"gakko:"}, {u"きって", u"kitte"}, {u"あっ", u"a'"}, {u"かんい", u"kan'i"},
        {u"こんや", u"kon'ya"}, {u"しんぶん", u"shimbun"}, {u"まっちゃ", u"matcha"},
        {u"あっはっは", u"a'ha'ha"}, {u"ちぢむ", u"chidimu"}, {u"つづく", u"tsuduku"},
        {u"コーヒー", u"^ko:hi:"}, {u"ティーシャツ", u"^ti:shatsu"}, {u"ファイル", u"^fairu"},
        {u"ヴァイオリン", u"^vaiorin"}, {u"ウィンドウ", u"^windo:"}, {u"ツァー", u"^tsa:"},
        {u"バッハ", u"^ba'ha"}, {u"デュエット", u"^dyuetto"}, {u"アメリカじん", u"^amerika@jin"},
        {u"ケーキ・セット", u"^ke:ki|setto"},
    };
    for (const Case& c : cases) {
        const QString kana = QString::fromUtf16(c.kana);
        QString notation;
        const QString back = roundTrip(kana, &notation);
        EXPECT_EQ(notation, QString::fromUtf16(c.notation)) << kana.toStdString();
        EXPECT_EQ(back, expectedRoundTrip(kana).kana) << kana.toStdString();
    }
    // Known losses, each with its rule.
    EXPECT_EQ(roundTrip(u"ウィンドウ"_qs), u"ウィンドー");
    // Compares the whole list, so a second rule applied to this word would fail as well.
    EXPECT_EQ(expectedRoundTrip(u"ウィンドウ"_qs).rules, QStringList{kKatakanaOu});
    EXPECT_EQ(roundTrip(u"すげー"_qs), u"すげえ");
    EXPECT_EQ(roundTrip(u"トゥ"_qs), u"ツ");
}

}  // namespace
