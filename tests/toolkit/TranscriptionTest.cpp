// Readings shown as Hepburn or Kunrei romaji, Cyrillic and kana, and the
// settings value that chooses between them.
#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Transcription.h"

#include <gtest/gtest.h>

namespace {

// Feeds readings in the romaji notation to TranscribeReading, ReadingToKanaText and their helpers
// and compares the results with exact text, mostly row by row from tables. The small builders make
// settings that differ from the defaults in one respect; most checks pass such a value in, while a
// few assign it to CurrentTranscriptionSettings, which the calls without a settings argument read.
// WordHasHa, KatakanaWord and KatakanaSection are shared flags that also change results, so their
// state before a call matters as much as its arguments. The later tests cover long vowels in both
// directions and the string form of the settings.
TranscriptionSettings hepburn() { return TranscriptionSettings{}; }
TranscriptionSettings kunrei()
{
    TranscriptionSettings s;
    s.ApplyKunrei();
    return s;
}
TranscriptionSettings withScript(TranscriptionScript script)
{
    TranscriptionSettings s;
    s.Script = script;
    return s;
}
TranscriptionSettings withLongVowel(LongVowelStyle style)
{
    TranscriptionSettings s;
    s.LongVowel = style;
    return s;
}

std::string show(const QString& s) { return s.toStdString(); }

// Tests here set reading flags and the live settings and leave them so, relying on TearDown to
// undo it. Without that, a Cyrillic CurrentTranscriptionSettings from one test would reach the
// next call that passes no settings.
class TranscriptionTest : public ::testing::Test {
protected:
    void SetUp() override { ResetReadingFlags(); }
    void TearDown() override
    {
        ResetReadingFlags();
        CurrentTranscriptionSettings = TranscriptionSettings{};
    }
};

TEST_F(TranscriptionTest, TheSameReadingsInEveryScript)
{
    // In the notation ":" lengthens a vowel, "'" parts n from a following vowel or y, and "hh"
    // marks the particle ha. One row traced: "shinbun" turns n into m before b in Hepburn and
    // Cyrillic, keeps it in Kunrei, and is ん in kana either way. A long o is う in hiragana but a
    // bar in katakana, as in "kyo:to". Kana drop the blanks between words and write "-" as a
    // blank.
    const struct {
        const char16_t* reading;
        const char16_t* hepburn;
        const char16_t* kunrei;
        const char16_t* cyrillic;
        const char16_t* hiragana;
        const char16_t* katakana;
    } cases[] = {
        {u"shashin", u"shashin", u"syasin", u"сясин", u"しゃしん", u"シャシン"},
        {u"chotto", u"chotto", u"tyotto", u"тётто", u"ちょっと", u"チョット"},
        {u"chidimu", u"chijimu", u"tidimu", u"тидзиму", u"ちぢむ", u"チヂム"},
        {u"tsuduku", u"tsuzuku", u"tuduku", u"цудзуку", u"つづく", u"ツヅク"},
        {u"fujisan", u"fujisan", u"huzisan", u"фудзисан", u"ふじさん", u"フジサン"},
        {u"kyo:to", u"kyo:to", u"kyo:to", u"кё:то", u"きょうと", u"キョート"},
        {u"shinbun", u"shimbun", u"sinbun", u"симбун", u"しんぶん", u"シンブン"},
        {u"jama", u"jama", u"zyama", u"дзяма", u"じゃま", u"ジャマ"},
        {u"kan'i", u"kan'i", u"kan'i", u"канъи", u"かんい", u"カンイ"},
        {u"kon'ya", u"kon'ya", u"kon'ya", u"конъя", u"こんや", u"コンヤ"},
        {u"gakko:", u"gakko:", u"gakko:", u"гакко:", u"がっこう", u"ガッコー"},
        {u"kore hha hon desu", u"kore wa hon des", u"kore ha hon desu", u"корэ ва хон дэс",
         u"これはほんです", u"コレハホンデス"},
        {u"", u"", u"", u"", u"", u""},
        // Kun readings keep their okurigana mark "." (stem before it,
        // okurigana after it): the Latin scripts write the mark, kana write
        // the stem and the okurigana one after the other.
        {u"yasu.mu", u"yasu.mu", u"yasu.mu", u"ясу.му", u"やすむ", u"ヤスム"},
        {u"yasu.maru", u"yasu.maru", u"yasu.maru", u"ясу.мару", u"やすまる", u"ヤスマル"},
        {u"kata.ru", u"kata.ru", u"kata.ru", u"ката.ру", u"かたる", u"カタル"},
        {u"uruo.su", u"uruo.su", u"uruo.su", u"уруо.су", u"うるおす", u"ウルオス"},
        {u"chika.shii", u"chika.shii", u"tika.sii", u"тика.сий", u"ちかしい", u"チカシイ"},
        {u"mi.tsu", u"mi.tsu", u"mi.tu", u"ми.цу", u"みつ", u"ミツ"},
        {u"shi.nu", u"shi.nu", u"si.nu", u"си.ну", u"しぬ", u"シヌ"},
        {u"ji.ru", u"ji.ru", u"zi.ru", u"дзи.ру", u"じる", u"ジル"},
        {u"fu.ru", u"fu.ru", u"hu.ru", u"фу.ру", u"ふる", u"フル"},
        {u"ka.tsu-ka.tsu", u"ka.tsu-ka.tsu", u"ka.tu-ka.tu", u"ка.цу-ка.цу", u"かつ かつ", u"カツ カツ"},
    };
    const TranscriptionSettings cyrillic = withScript(TranscriptionScript::Cyrillic);
    for (const auto& c : cases) {
        const QString reading = QString::fromUtf16(c.reading);
        EXPECT_EQ(TranscribeReading(reading, 0, hepburn()), QString::fromUtf16(c.hepburn)) << show(reading);
        EXPECT_EQ(TranscribeReading(reading, 0, kunrei()), QString::fromUtf16(c.kunrei)) << show(reading);
        EXPECT_EQ(TranscribeReading(reading, 0, cyrillic), QString::fromUtf16(c.cyrillic)) << show(reading);
        // Mode 2 writes Cyrillic whatever script the settings name, so Hepburn settings must give
        // the same column as the Cyrillic ones in mode 0.
        EXPECT_EQ(TranscribeReading(reading, 2, hepburn()), QString::fromUtf16(c.cyrillic)) << show(reading);
        EXPECT_EQ(ReadingToKanaText(reading, false), QString::fromUtf16(c.hiragana)) << show(reading);
        EXPECT_EQ(ReadingToKanaText(reading, true), QString::fromUtf16(c.katakana)) << show(reading);
        // As the entry writes a transcription in kana: prepared for kana,
        // then read as a list of readings.
        for (const auto& [script, kana] : {std::pair{TranscriptionScript::Hiragana, c.hiragana},
                                           std::pair{TranscriptionScript::Katakana, c.katakana}}) {
            // Neither call below is passed a script, so the live settings must hold it before both
            // run.
            CurrentTranscriptionSettings = withScript(script);
            EXPECT_EQ(ReadingsTextInKana(TranscribeReading(reading, 0)), QString::fromUtf16(kana)) << show(reading);
        }
    }
    // The katakana conversions above must not leave this flag set: it changes later
    // transcriptions, for example "kain" in Cyrillic.
    EXPECT_FALSE(KatakanaSection);
}

// Turns on one choice at a time from the defaults, so a row fails if its choice reaches too far or
// not far enough. B_du, for example, keeps "chidimu" as written instead of "chijimu", while its
// "chi" stays because B_ti is still off.
TEST_F(TranscriptionTest, EachRomajiChoiceActsOnItsOwnSyllables)
{
    // The pointer to member lets one loop set a different field per row. A reading may hold
    // several syllables where the choice must act on all of them: B_hu changes "fu" and also the
    // "fa" of "fairu", giving "hairu".
    const struct {
        bool TranscriptionSettings::*choice;
        const char16_t* reading;
        const char16_t* first;   // first button of the pair (the default)
        const char16_t* second;  // second button
    } cases[] = {
        {&TranscriptionSettings::B_si, u"shishi", u"shishi", u"sisi"},
        {&TranscriptionSettings::B_sya, u"sha shu sho she", u"sha shu sho she", u"sya syu syo sye"},
        {&TranscriptionSettings::B_tu, u"tsutsumi", u"tsutsumi", u"tutumi"},
        {&TranscriptionSettings::B_zi, u"jiji", u"jiji", u"zizi"},
        {&TranscriptionSettings::B_zya, u"ja ju jo je", u"ja ju jo je", u"zya zyu zyo zye"},
        {&TranscriptionSettings::B_du, u"tsuduku chidimu", u"tsuzuku chijimu", u"tsuduku chidimu"},
        {&TranscriptionSettings::B_ti, u"chichi", u"chichi", u"titi"},
        {&TranscriptionSettings::B_tya, u"cha chu cho che", u"cha chu cho che", u"tya tyu tyo tye"},
        {&TranscriptionSettings::B_hu, u"fufu fairu", u"fufu fairu", u"huhu hairu"},
        {&TranscriptionSettings::B_nma, u"sanpo shinbun", u"sampo shimbun", u"sanpo shinbun"},
        {&TranscriptionSettings::B_ha, u"kore hha", u"kore wa", u"kore ha"},
        {&TranscriptionSettings::B_wo, u"hon-wo", u"hon-o", u"hon-wo"},
        {&TranscriptionSettings::B_desu, u"desu", u"des", u"desu"},
    };
    for (const auto& c : cases) {
        // Fresh settings per row keep the choice set for one row from carrying into the next.
        TranscriptionSettings s;
        EXPECT_EQ(TranscribeReading(QString::fromUtf16(c.reading), 0, s), QString::fromUtf16(c.first))
            << show(QString::fromUtf16(c.reading));
        s.*c.choice = true;
        EXPECT_EQ(TranscribeReading(QString::fromUtf16(c.reading), 0, s), QString::fromUtf16(c.second))
            << show(QString::fromUtf16(c.reading));
    }
    // Choices mix per syllable.
    TranscriptionSettings mixed;
    // With B_tu alone, "tsu" becomes "tu" in both words, while "shi", "chi" and "jo" keep their
    // Hepburn forms.
    mixed.B_tu = true;
    EXPECT_EQ(TranscribeReading(u"shitsu chitsujo", 0, mixed), u"shitu chitujo");
}

// The particle wo loses its w after a hyphen, and a final "-masu" or "desu" loses its u, but both
// depend on what stands around them. The cases fix those limits.
TEST_F(TranscriptionTest, ParticlesAndFinalU)
{
    TranscriptionSettings s;
    s.B_wo = false;
    EXPECT_EQ(TranscribeReading(u"cha-wo nomimasu", 0, s), u"cha-o nomimas");
    // Standing alone or after a blank, "wo" stays whole; the form joined by "-" is the one
    // shortened.
    EXPECT_EQ(TranscribeReading(u"wo", 0, s), u"wo");
    EXPECT_EQ(TranscribeReading(u"kore wo", 0, s), u"kore wo");
    // The same word that lost its u after "cha-wo" keeps it when it is the whole text, whereas
    // "gozaimasu" below drops it even alone.
    EXPECT_EQ(TranscribeReading(u"nomimasu", 0, s), u"nomimasu");
    EXPECT_EQ(TranscribeReading(u"arigato: gozaimasu", 0, s), u"arigato: gozaimas");
    EXPECT_EQ(TranscribeReading(u"gozaimasu", 0, s), u"gozaimas");
    // A closing bracket after the word does not hide the ending.
    EXPECT_EQ(TranscribeReading(u"(tabemasu)", 0, s), u"(tabemas)");
    EXPECT_EQ(TranscribeReading(u"sushi desu", 0, s), u"sushi des");  // only the s of desu
    // Here "desu" is followed by more letters, so its u is not final and stays.
    EXPECT_EQ(TranscribeReading(u"desuka", 0, s), u"desuka");
    s.B_desu = true;
    EXPECT_EQ(TranscribeReading(u"desu nomimasu", 0, s), u"desu nomimas");  // -masu drops whatever the settings

    // "-ha " is the particle only while the word on show holds "ha".
    EXPECT_EQ(TranscribeReading(u"kyo:-ha ii", 0, hepburn()), u"kyo:-ha ii");
    // Set between two calls with the same input, so the flag alone accounts for the change from
    // "ha" to "wa".
    WordHasHa = true;
    EXPECT_EQ(TranscribeReading(u"kyo:-ha ii", 0, hepburn()), u"kyo:-wa ii");
    // Inside katakana "hh" is a doubled h.
    EXPECT_EQ(TranscribeReading(u"^bahha", 0, hepburn()), u"^bahha");
}

// Long vowels pass through two steps. TranscribeReading leaves ":" in place for the mark styles,
// and ApplyLongVowelMarks then puts a combining mark after the vowel. In the Ou style
// TranscribeReading already writes the second vowel itself, so no ":" is left over.
TEST_F(TranscriptionTest, LongVowels)
{
    EXPECT_EQ(TranscribeReading(u"gakko:", 0, hepburn()), u"gakko:");
    EXPECT_EQ(ApplyLongVowelMarks(u"gakko:", hepburn()), u"gakko\u0304");
    EXPECT_EQ(ApplyLongVowelMarks(u"gakko:", kunrei()), u"gakko\u0302");
    EXPECT_EQ(ApplyLongVowelMarks(u"gakko:", withLongVowel(LongVowelStyle::Semicolon)), u"gakko:");
    // The added letter takes the case of the vowel before it: "GAKKO:" gets U, "go:" gets u.
    EXPECT_EQ(ApplyLongVowelMarks(u"GAKKO: go:", withLongVowel(LongVowelStyle::Ou)), u"GAKKOU gou");
    EXPECT_EQ(ApplyLongVowelMarks(u":a", hepburn()), u":a");  // the first character stays

    const TranscriptionSettings ou = withLongVowel(LongVowelStyle::Ou);
    // The second letter depends on the vowel and the section: o gives "ou", e gives "ee", and
    // after "^" o is doubled instead, so "^ko:hi:" becomes "^koohii".
    EXPECT_EQ(TranscribeReading(u"gakko:", 0, ou), u"gakkou");
    EXPECT_EQ(TranscribeReading(u"ne:san", 0, ou), u"neesan");
    EXPECT_EQ(TranscribeReading(u"^ko:hi:", 0, ou), u"^koohii");
    // A written pair of o counts as a long vowel and becomes "o:", ready to take a mark; the Ou
    // style leaves the pair alone.
    EXPECT_EQ(TranscribeReading(u"tooi", 0, hepburn()), u"to:i");
    EXPECT_EQ(TranscribeReading(u"tooi", 0, ou), u"tooi");
    // A pair of o stays before ":", after a third o, and between mirrored letters.
    EXPECT_EQ(TranscribeReading(u"oo:", 0, hepburn()), u"oo:");
    // The first two letters make "o:" and the third follows it unchanged.
    EXPECT_EQ(TranscribeReading(u"ooo", 0, hepburn()), u"o:o");
    EXPECT_EQ(TranscribeReading(u"akooka", 0, hepburn()), u"akooka");
    EXPECT_EQ(TranscribeReading(u"Oo", 0, hepburn()), u"oo");
    EXPECT_EQ(TranscribeReading(u"tooi", 0, withScript(TranscriptionScript::Cyrillic)), u"то:й");

    // The first argument tells upper case from lower: in the Ou style 1 gives "U" and 0 gives "u".
    // The mark styles return the combining character.
    EXPECT_EQ(LongVowelMark(0, hepburn()), 0x0304);
    EXPECT_EQ(LongVowelMark(0, kunrei()), 0x0302);
    EXPECT_EQ(LongVowelMark(1, ou), 'U');
    EXPECT_EQ(LongVowelMark(0, ou), 'u');
}

// Accepts a vowel with a combining macron or circumflex as well as the single accented letter, and
// Cyrillic vowels too. A plain capital with a combining mark keeps its case, but the single letter
// "Ō" comes out as a small "o:" with the rest of "ŌSAKA" unchanged. A mark on a consonant, as on
// n, is no long vowel and stays.
TEST_F(TranscriptionTest, TypedLongVowelsBecomeTheNotation)
{
    const struct {
        const char16_t* typed;
        const char16_t* notation;
    } cases[] = {
        {u"to\u0304kyo\u0304", u"to:kyo:"}, {u"To\u0302kyo\u0302", u"To:kyo:"},
        {u"Tōkyō", u"To:kyo:"}, {u"tôkyô", u"to:kyo:"}, {u"ŌSAKA", u"o:SAKA"},
        {u"sūgaku", u"su:gaku"}, {u"okāsan", u"oka:san"}, {u"onīsan", u"oni:san"},
        {u"ēga", u"e:ga"}, {u"kan\u2019i", u"kan'i"}, {u"n\u0304", u"n\u0304"},
        {u"то\u0304кё\u0304", u"то:кё:"}, {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeLongVowels(c.typed), QString::fromUtf16(c.notation))
            << show(QString::fromUtf16(c.typed));
}

// Whether i becomes й depends on its neighbours: it does in "ai" and "kaina", but not before the
// final n of "kain", nor at the end of "oishii" when another word follows. The apostrophe becomes
// ъ before a vowel or y and otherwise stays, as in "kan'-". A doubled consonant repeats the first
// Cyrillic letter, so "zzu" gives "ддзу". Letters that are already Cyrillic pass through.
TEST_F(TranscriptionTest, CyrillicEdgeCases)
{
    const TranscriptionSettings cyr = withScript(TranscriptionScript::Cyrillic);
    const struct {
        const char16_t* reading;
        const char16_t* cyrillic;
    } cases[] = {
        {u"tsu", u"цу"}, {u"chi", u"ти"}, {u"ji", u"дзи"}, {u"kyo:", u"кё:"}, {u"ryu:", u"рю:"},
        {u"kan'i", u"канъи"}, {u"kan'ya", u"канъя"}, {u"kan'-", u"кан'-"}, {u"kan'", u"кан'"},
        {u"ai", u"ай"}, {u"oi", u"ой"}, {u"oishii", u"оисий"}, {u"oishii desu", u"оисии дэс"},
        {u"kain", u"каин"}, {u"kaina", u"кайна"}, {u"zu", u"дзу"}, {u"zzu", u"ддзу"},
        {u"jja", u"ддзя"}, {u"hon-wo", u"хон-о"}, {u"wo", u"во"}, {u"Oo", u"оо"},
        {u"desu", u"дэс"}, {u"nomimasu", u"номимасу"}, {u"cha-wo nomimasu", u"тя-о номимас"},
        {u"kиnu", u"кину"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranscribeReading(c.reading, 0, cyr), QString::fromUtf16(c.cyrillic))
            << show(QString::fromUtf16(c.reading));
    // Set after the loop because it changes results the table has just fixed: "kain" now takes й,
    // and "du" is "ду" where the dzu sound was written before.
    KatakanaSection = true;
    EXPECT_EQ(TranscribeReading(u"kain", 0, cyr), u"кайн");
    EXPECT_EQ(TranscribeReading(u"du", 0, cyr), u"ду");
}

// Mode 0 follows the script and, for kana, yields romaji meant for the kana converter. Mode 1
// gives finished romaji when the script is kana, but still Cyrillic when that is chosen. Mode 2 is
// Cyrillic throughout.
TEST_F(TranscriptionTest, ModesChooseScriptAndKanaPreparation)
{
    TranscriptionSettings hira = withScript(TranscriptionScript::Hiragana);
    // Mode 0 prepares for kana: Hepburn forms, particles and du kept as written.
    EXPECT_EQ(TranscribeReading(u"cha-wo tsuduku", 0, hira), u"cha-wo tsuduku");
    EXPECT_EQ(TranscribeReading(u"cha-wo tsuduku", 1, hira), u"cha-o tsuzuku");
    // The doubled h is reduced to "ha", not "wa", so that the kana step can write は.
    EXPECT_EQ(TranscribeReading(u"kore hha", 0, hira), u"kore ha");
    EXPECT_EQ(TranscribeReading(u"nomimasu kara", 0, hira), u"nomimasu kara");
    hira.ApplyKunrei();
    // Set again after ApplyKunrei so that the mode 0 case below surely runs with a kana script.
    hira.Script = TranscriptionScript::Hiragana;
    // Kana preparation ignores the Kunrei choices: "fairu" keeps its f and n turns to m before b.
    // Mode 1 with the same settings obeys them and gives "hairu sinbun".
    EXPECT_EQ(TranscribeReading(u"fairu shinbun", 0, hira), u"fairu shimbun");
    EXPECT_EQ(TranscribeReading(u"fairu shinbun", 1, hira), u"hairu sinbun");

    // The live settings are read when none are given.
    CurrentTranscriptionSettings = withScript(TranscriptionScript::Cyrillic);
    QString result;
    TranscribeReading(u"kyo:", 0, result);
    EXPECT_EQ(result, u"кё:");
    EXPECT_EQ(TranscribeReading(u"kyo:", 1), u"кё:");
    CurrentTranscriptionSettings = TranscriptionSettings{};
    EXPECT_EQ(TranscribeReading(u"kyo:", 1), u"kyo:");
    // The live settings are back at the defaults here, so the Cyrillic comes from the mode alone.
    EXPECT_EQ(TranscribeReading(u"kyo:", 2), u"кё:");
    for (int mode : {0, 1, 2})
        EXPECT_EQ(TranscribeReading(u"", mode), QString());
}

TEST_F(TranscriptionTest, KanaTextFollowsTheKatakanaWordFlag)
{
    // With the flag set, "^" text takes the katakana spellings for foreign sounds, so "ti" is ティ
    // and "wo" is ウォ.
    KatakanaWord = true;
    EXPECT_EQ(ReadingToKanaText(u"^ti:shatsu", false), u"ティーシャツ");
    EXPECT_EQ(ReadingToKanaText(u"^wo:ta:", false), u"ウォーター");
    KatakanaWord = false;
    // "^" opens a katakana section and "@" closes it, so "desu" after it comes out in hiragana
    // although the flag is off.
    EXPECT_EQ(ReadingToKanaText(u"^ko:hi:@desu", false), u"コーヒーです");
    EXPECT_EQ(ReadingToKanaText(u"nihon-wo", false), u"にほん を");
    EXPECT_FALSE(KatakanaSection);  // the caller's flag is kept
}

// The string has 19 characters: 13 romaji choices, then one each for LongVowel, Script,
// OnByKatakana, NoSquareBrackets and the two hint settings. The order is a stored format, so
// moving a field would change the meaning of saved strings.
TEST_F(TranscriptionTest, SettingsStringPacksEveryChoice)
{
    EXPECT_EQ(TranscriptionSettings{}.ToString(), TranscriptionSettings::DefaultString());
    EXPECT_EQ(TranscriptionSettings::FromString(TranscriptionSettings::DefaultString()), TranscriptionSettings{});

    TranscriptionSettings k = kunrei();
    // Kunrei sets the 13 choices and puts 1 in the 14th place for the circumflex; the script stays
    // 0, and the final "0110" holds the defaults of the other four.
    EXPECT_EQ(k.ToString(), u"1111111111111100110");
    EXPECT_EQ(TranscriptionSettings::FromString(k.ToString()), k);
    EXPECT_TRUE(k.B_si && k.B_desu && k.B_cap() && k.B_romaji());
    TranscriptionSettings h = k;
    h.ApplyHepburn();
    EXPECT_EQ(h, TranscriptionSettings{});

    // Changes fields of every kind away from their defaults, so that a field lost on the way
    // through the string shows up. The third digit is B_tu, the two 3s are Ou and Katakana, and
    // "1001" holds the last four fields.
    TranscriptionSettings mixed;
    mixed.B_tu = true;
    mixed.LongVowel = LongVowelStyle::Ou;
    mixed.Script = TranscriptionScript::Katakana;
    mixed.OnByKatakana = true;
    mixed.NoSquareBrackets = false;
    mixed.TranscriptionHintCheckBox = false;
    mixed.TranscriptionHintComboBox = 1;
    EXPECT_EQ(mixed.ToString(), u"0010000000000331001");
    EXPECT_EQ(TranscriptionSettings::FromString(mixed.ToString()), mixed);

    // A 17-digit value gets "10"; unusable digits keep their defaults.
    const TranscriptionSettings old = TranscriptionSettings::FromString(u"00000000000000000"_qs);
    EXPECT_FALSE(old.NoSquareBrackets);
    EXPECT_TRUE(old.TranscriptionHintCheckBox);
    EXPECT_EQ(old.TranscriptionHintComboBox, 0);
    // The x leaves B_si at its default, the 1 after it is read normally, and the 9 in the 14th
    // place is no long vowel style, so Macron stays. The string may also end early.
    const TranscriptionSettings odd = TranscriptionSettings::FromString(u"x1000000000009"_qs);
    EXPECT_FALSE(odd.B_si);
    EXPECT_TRUE(odd.B_sya);
    EXPECT_EQ(odd.LongVowel, LongVowelStyle::Macron);
    EXPECT_EQ(TranscriptionSettings::FromString(QString()), TranscriptionSettings{});
}

// OnByKatakana splits hiragana into two codes, 3 and 4. It is still on when the script turns to
// katakana, which gives 5 all the same.
TEST_F(TranscriptionTest, TranscriptionTypeCodes)
{
    TranscriptionSettings s;
    EXPECT_EQ(s.TranscriptionType(), 1);
    s.Script = TranscriptionScript::Cyrillic;
    EXPECT_EQ(s.TranscriptionType(), 2);
    s.Script = TranscriptionScript::Hiragana;
    EXPECT_EQ(s.TranscriptionType(), 3);
    s.OnByKatakana = true;
    EXPECT_EQ(s.TranscriptionType(), 4);
    s.Script = TranscriptionScript::Katakana;
    EXPECT_EQ(s.TranscriptionType(), 5);
}

}  // namespace
