// Conversions between kana, kana codes and the syllable notation, case by case.
#include "data/KanjiArrays.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Codes grouped in pairs for readable expectations: "ka|ye|ko".
QString pairs(const QString& codes)
{
    // An odd length is not lost: mid(i, 2) returns the single character left at the end. The
    // separator can be doubled by the codes themselves, since the bar code "||" between ka and ki
    // joins to "ka||||ki".
    QStringList out;
    for (qsizetype i = 0; i < codes.size(); i += 2)
        out << codes.mid(i, 2);
    return out.join(u'|');
}

// Collects what the converters report to the user.
class SyllableTest : public ::testing::Test {
protected:
    QStringList messages;
    void SetUp() override
    {
        // The reading flags are globals that the converters read and some calls change, so every
        // test starts and ends with a reset.
        ResetReadingFlags();
        SetReadingMessageSink([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        // The sink holds a lambda that captures this fixture. It has to be removed before the
        // fixture goes, or a later report would write into a destroyed object.
        SetReadingMessageSink(nullptr);
        ResetReadingFlags();
    }
    // Decodes with the flags as they stand and does not reset them, so a reading that leaves
    // KatakanaSection on also affects the next call. Only part 0 is returned; text after a part
    // digit and the numbers are dropped.
    QString decodePart0(const QString& reading)
    {
        ReadingParts parts;
        ReadingNumbers numbers;
        DecodeReadingParts(reading, parts, numbers);
        return pairs(parts[0]);
    }
};

struct Case {
    const char16_t* in;
    const char16_t* out;
};

TEST_F(SyllableTest, KanaToNotationGivesInputFormCodes)
{
    // Every code found is two characters long, which lets other code walk a string in steps of
    // two. A capital marks the small kana (tu is つ, TU is っ), "_" fills the place of a missing
    // consonant, and an empty result means that there is no code. The half-width voicing marks get
    // codes of their own, TT and MM, and are merged with their kana later by NormalizeNotation.
    const struct {
        int cp;
        const char* code;
    } cases[] = {
        {0x3042, "_a"}, {0x3041, "_A"}, {0x304C, "ga"}, {0x3058, "ji"}, {0x3061, "ti"},
        {0x3063, "TU"}, {0x3064, "tu"}, {0x3065, "du"}, {0x3075, "hu"}, {0x307D, "po"},
        {0x3083, "YA"}, {0x3088, "yo"}, {0x308F, "wa"}, {0x3092, "wo"}, {0x3093, "nn"},
        {0x3094, "vu"},
        // No code: ゎ ゐ ゑ, full-width katakana (callers pass the hiragana), Latin.
        {0x308E, ""}, {0x3090, ""}, {0x3091, ""}, {0x30A2, ""}, {'a', ""}, {0x3095, ""},
        // Half-width katakana.
        {0xFF66, "wo"}, {0xFF67, "_A"}, {0xFF6C, "YA"}, {0xFF6F, "TU"}, {0xFF70, "--"},
        {0xFF71, "_a"}, {0xFF76, "ka"}, {0xFF7C, "si"}, {0xFF82, "tu"}, {0xFF8C, "hu"},
        {0xFF94, "ya"}, {0xFF96, "yo"}, {0xFF9B, "ro"}, {0xFF9C, "wa"}, {0xFF9D, "nn"},
        {0xFF9E, "TT"}, {0xFF9F, "MM"}, {0xFFA0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KanaToNotation(c.cp), QLatin1String(c.code)) << std::hex << c.cp;
    // This variant answers for half-width kana alone: the hiragana あ, which KanaToNotation knows
    // as "_a", gives an empty string here.
    EXPECT_EQ(HalfWidthKanaToNotation(0x3042), QString());
    EXPECT_EQ(HalfWidthKanaToNotation(0xFF76), u"ka");
}

TEST_F(SyllableTest, NotationToKanaReadsBothFormsAndBothScripts)
{
    const struct {
        const char16_t* code;
        int hiragana;
        int katakana;
    } cases[] = {
        {u"Xa", 0x3041, 0x30A1}, {u"_a", 0x3042, 0x30A2}, {u" a", 0x3042, 0x30A2},
        {u"_O", 0x3049, 0x30A9}, {u"xi", 0x3043, 0x30A3}, {u"xe", 0x3047, 0x30A7},
        {u"ka", 0x304B, 0x30AB}, {u"go", 0x3054, 0x30B4}, {u"si", 0x3057, 0x30B7},
        {u"ji", 0x3058, 0x30B8}, {u"zi", 0x3058, 0x30B8}, {u"tU", 0x3064, 0x30C4},
        {u"dU", 0x3065, 0x30C5}, {u"ye", 0x3063, 0x30C3}, {u"TU", 0x3063, 0x30C3},
        {u"fu", 0x3075, 0x30D5}, {u"pe", 0x307A, 0x30DA}, {u"xa", 0x3083, 0x30E3},
        {u"YO", 0x3087, 0x30E7}, {u"wo", 0x3092, 0x30F2}, {u"yi", 0x3093, 0x30F3},
        {u"nn", 0x3093, 0x30F3}, {u"vi", 0x3094, 0x30F4},
        // The long-vowel code: う in hiragana, ー in katakana.
        {u"qu", 0x3046, 0x30FC},
        // Iteration marks; symbols that stay the same in both scripts.
        {u"qa", 0x309D, 0x30FD}, {u"qo", 0x309E, 0x30FE}, {u"wi", 0x3005, 0x3005},
        {u"qi", 0x3005, 0x3005}, {u"qe", 0x30F6, 0x30F6}, {u"yy", 0xFFE5, 0xFFE5},
        {u"yx", 0x3012, 0x3012}, {u"xy", 0x3006, 0x3006}, {u"xx", 0x203B, 0x203B},
        {u"  ", 0x20, 0x20}, {u"--", 0x20, 0x20}, {u"((", 0x20, 0x20}, {u"))", 0x20, 0x20},
        // Only the last two characters count.
        {u"zzka", 0x304B, 0x30AB},
    };
    // The code does not say which script is meant, so each row runs twice and KatakanaSection
    // alone decides. For "qu" that is more than a shift between the tables: う with the flag off, ー
    // with it on.
    for (const auto& c : cases) {
        KatakanaSection = false;
        EXPECT_EQ(NotationToKana(c.code), c.hiragana) << QString::fromUtf16(c.code).toStdString();
        KatakanaSection = true;
        EXPECT_EQ(NotationToKana(c.code), c.katakana) << QString::fromUtf16(c.code).toStdString();
    }
    // The loop leaves the flag on. It is cleared so that the katakana カ in the next check can come
    // only from the "^".
    KatakanaSection = false;
    EXPECT_EQ(NotationToKana(u"^ka"), 0x30AB);  // a leading ^ asks for katakana
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SyllableTest, NotationToKanaReportsUnknownCodes)
{
    // Failures of different kinds: an unknown pair, too few characters, none at all, and "ka1",
    // which fails although it starts with a good code because its last two characters are "a1".
    for (const char16_t* bad : {u"zz", u"k", u"", u"^^", u"ka1"}) {
        // The sink appends, so without this the count of one message would hold for the first row
        // only.
        messages.clear();
        EXPECT_EQ(NotationToKana(bad), 0);
        ASSERT_EQ(messages.size(), 1);
        // The message quotes the whole code as passed in, not just the two characters that were
        // looked up.
        EXPECT_EQ(messages[0], QStringLiteral("Wrong syllable: ") + QString::fromUtf16(bad));
    }
}

TEST_F(SyllableTest, KanaBySyllableNumberFollowsTheDrillTable)
{
    // Numbers start at 1. The plain kana come first, up to 46 (ん), and the voiced ones follow from
    // 47 (が).
    EXPECT_EQ(KanaBySyllableNumber(1, false, 1), 0x3042);
    EXPECT_EQ(KanaBySyllableNumber(18, false, 1), 0x3064);
    EXPECT_EQ(KanaBySyllableNumber(46, false, 1), 0x3093);
    EXPECT_EQ(KanaBySyllableNumber(47, false, 1), 0x304C);
    EXPECT_EQ(KanaBySyllableNumber(59, false, 1), 0x3065);
    EXPECT_EQ(KanaBySyllableNumber(70, false, 1), 0x307A);
    // Number 71 follows ぺ and gives ぽ, and so do zero, negative and far too large numbers. The
    // result therefore does not tell a caller whether the number was in range.
    for (int n : {71, 0, -3, 1000})
        EXPECT_EQ(KanaBySyllableNumber(n, false, 1), 0x307D) << n;
    // The katakana stands 0x60 above its hiragana: 0x3064 becomes 0x30C4. This needs both the
    // katakana argument and a last argument of 1; with 0 the hiragana is returned all the same.
    EXPECT_EQ(KanaBySyllableNumber(18, true, 1), 0x30C4);
    EXPECT_EQ(KanaBySyllableNumber(18, true, 0), 0x3064);  // hiragana for KanaToNotation
}

TEST_F(SyllableTest, NormalizeNotationTurnsCodesIntoTheNotation)
{
    // What a code becomes depends on its neighbours. In "gaTUko_u" the TU turns into the k of the
    // following ko, and the _u after an o becomes ":", which gives "gakko:". In "sinnbunn" the
    // first nn stands before b and becomes m, the last one stays n: "shimbun". An n before a vowel
    // or y needs the "'", since "kani" would read as ka and ni. Only one u is taken into a long
    // vowel, so "ko_u_u" is "ko:u".
    const Case cases[] = {
        // Separate voicing marks of half-width kana.
        {u"kaTT", u"ga"}, {u"tuTT", u"zu"}, {u"siTT", u"ji"}, {u"tiTT", u"di"},
        {u"haMM", u"pa"}, {u"huMM", u"pu"}, {u"_uTT", u"vu"}, {u"TT", u""}, {u"_aTT", u"a"},
        // Contracted syllables.
        {u"siYA", u"sha"}, {u"tiYA", u"cha"}, {u"kiYO_u", u"kyo:"}, {u"jiYA", u"ja"},
        {u"niYU", u"nyu"}, {u"hiYA", u"hya"},
        // Small tsu doubles the next consonant.
        {u"TUka", u"kka"}, {u"gaTUko_u", u"gakko:"}, {u"TUti", u"tchi"}, {u"TUtu", u"ttsu"},
        {u"TUhi", u"hhi"}, {u"TUhu", u"ffu"}, {u"TUsi", u"sshi"}, {u"TUjiYA", u"jja"},
        // ...and where doubling cannot carry it, "'" does.
        {u"_aTU", u"a'"}, {u"TUna", u"'na"}, {u"TU_a", u"'a"}, {u"_aTUha", u"a'ha"},
        {u"TUwa", u"'wa"}, {u"TUma", u"'ma"},
        // Syllabic n.
        {u"kann_i", u"kan'i"}, {u"konnya", u"kon'ya"}, {u"sinnbunn", u"shimbun"},
        {u"sannpo", u"sampo"}, {u"sennma", u"semma"}, {u"kannna", u"kanna"}, {u"yi", u"n"},
        // Long vowels.
        {u"ko--hi--", u"ko:hi:"}, {u"koqu", u"ko:"}, {u"_o_u", u"o:"}, {u"_u_u", u"u:"},
        {u"ko_u_u", u"ko:u"}, {u"ne_esann", u"neesan"}, {u"_e_i", u"ei"},
        // Small vowels: loan-word syllables, or plain vowels elsewhere.
        {u"_u_I", u"wi"}, {u"_u_E", u"we"}, {u"_u_O", u"wo"}, {u"tu_A", u"tsa"},
        {u"tu_E", u"tse"}, {u"te_I", u"ti"}, {u"de_I", u"di"}, {u"teYU", u"tyu"},
        {u"deYU", u"dyu"}, {u"hu_A", u"fa"}, {u"hu_O", u"fo"}, {u"huYU", u"fyu"},
        {u"vu_A", u"va"}, {u"vu", u"vu"}, {u"hu", u"fu"}, {u"to_U", u"tu"}, {u"do_U", u"du"},
        {u"si_E", u"she"}, {u"ti_E", u"che"}, {u"ji_E", u"je"}, {u"_i_E", u"ie"}, {u"_A", u"a"},
        {u" a", u"a"},
        // Marks and digits pass; a cut-off code is copied.
        {u"1ka", u"1ka"}, {u"^ko--hi--@", u"^ko:hi:@"}, {u"ka|ki", u"ka|ki"},
        {u"(ka)", u"(ka)"}, {u"kak", u"kak"}, {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeNotation(c.in), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST_F(SyllableTest, HalfWidthKanaNormaliseThroughTheirCodes)
{
    // Half-width text keeps the voicing mark as a character of its own, so the two calls work in
    // turn: ｶﾞ first becomes "kaTT", then "ga". In the same way ｺｰﾋｰ passes through "ko--hi--" to
    // "ko:hi:".
    const Case cases[] = {
        {u"ｶﾞ", u"ga"}, {u"ﾂﾞ", u"zu"}, {u"ﾊﾟ", u"pa"}, {u"ｼｬ", u"sha"}, {u"ｯｶ", u"kka"},
        {u"ｳｨ", u"wi"}, {u"ｺｰﾋｰ", u"ko:hi:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeNotation(KanaTextToCodes(c.in, false)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
    // Half-width kana are katakana when the script is kept.
    EXPECT_EQ(KanaTextToNotation(u"ｺｰﾋｰ"), u"^ko:hi:");
}

TEST_F(SyllableTest, KanaTextToCodesMarksTheScript)
{
    // With true, "^" is put where katakana begins and "@" where hiragana takes over again. With
    // false the same codes come without marks, and the script cannot be recovered from them.
    EXPECT_EQ(KanaTextToCodes(u"コーヒーです", true), u"^ko--hi--@desu");
    EXPECT_EQ(KanaTextToCodes(u"コーヒーです", false), u"ko--hi--desu");
    // The middle dot does not count as a change of script: it becomes a single "|" and the
    // katakana run goes on behind it without a second "^".
    EXPECT_EQ(KanaTextToCodes(u"ケーキ・セット", true), u"^ke--ki|seTUto");
    // Neither x, 漢 nor ゐ shows in the result and none is reported, so positions in the codes
    // cannot be mapped back to positions in the text.
    EXPECT_EQ(KanaTextToCodes(u"あ。x漢ゐ", false), u"_a..");
}

TEST_F(SyllableTest, RomajiToNotationUnderstandsTypedRomaji)
{
    // Different spellings meet in one code: "shinbun" and "shimbun" both give "sinnbunn", so
    // normalising the codes again need not return what was typed. The t of "matcha" stands for the
    // small tsu, giving ma, TU, ti, YA. Capitals, hyphens and blanks do not matter, and a
    // consonant left over at the end is dropped ("kak" gives "ka"), whereas NormalizeNotation
    // copies it.
    const Case cases[] = {
        {u"kyo:", u"kiYO_u"}, {u"shinbun", u"sinnbunn"}, {u"shimbun", u"sinnbunn"},
        {u"kitte", u"kiTUte"}, {u"'", u"TU"}, {u"kan'i", u"kann_i"}, {u"kani", u"kani"},
        {u"kon'ya", u"konnya"}, {u"sha", u"siYA"}, {u"shi", u"si"}, {u"chi", u"ti"},
        {u"cha", u"tiYA"}, {u"tsu", u"tu"}, {u"fu", u"hu"}, {u"fa", u"hu_A"},
        {u"wi", u"_u_I"}, {u"we", u"_u_E"}, {u"je", u"ji_E"}, {u"ja", u"jiYA"},
        {u"che", u"ti_E"}, {u"matcha", u"maTUtiYA"}, {u"kotchi", u"koTUti"},
        {u"zasshi", u"zaTUsi"}, {u"gassha", u"gaTUsiYA"}, {u"sampo", u"sannpo"},
        {u"aoi", u"_a_o_i"}, {u"o:", u"_o_u"}, {u"a=", u"_aqu"}, {u"qe", u"ga"},
        {u"kak", u"ka"}, {u"HON", u"honn"}, {u"ni-hon", u"nihonn"}, {u"nya", u"niYA"},
        {u"kyo: to", u"kiYO_uto"}, {u"atta", u"_aTUta"}, {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RomajiToNotation(c.in), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST_F(SyllableTest, DecodeReadingPartsGivesDrawingFormCodes)
{
    // The drawing form differs from the input form: small tsu is "ye", the syllabic n "yi", the
    // long vowel "qu", small ya, yu and yo start with x, and a lone vowel has a blank before it.
    // So "gakko:" becomes ga, ye, ko, qu. In hiragana a long e is written with a second e, hence "
    // e" and not "qu" in "ne:san".
    const Case cases[] = {
        {u"kan'i", u"ka|yi| i"}, {u"kani", u"ka|ni"}, {u"gakko:", u"ga|ye|ko|qu"},
        {u"ne:san", u"ne| e|sa|yi"}, {u"kyo:", u"ki|xo|qu"}, {u"nyu:", u"ni|xu|qu"},
        {u"myo", u"mi|xo"}, {u"hyaku", u"hi|xa|ku"}, {u"ja", u"zi|xa"}, {u"ji", u"zi"},
        {u"shimbun", u"si|yi|bu|yi"}, {u"sampo", u"sa|yi|po"}, {u"kon'ya", u"ko|yi|ya"},
        {u"matcha", u"ma|ye|ti|xa"}, {u"kotchi", u"ko|ye|ti"}, {u"zasshi", u"za|ye|si"},
        {u"tsu", u"tu"}, {u"tsa", u"tu|Xa"}, {u"tu", u"tU"}, {u"du", u"dU"}, {u"ti", u"ti"},
        {u"di", u"di"}, {u"tyu", u"te|xu"}, {u"dyu", u"de|xu"}, {u"fa", u"hu|Xa"},
        {u"fu", u"hu"}, {u"fyu", u"hu|xu"}, {u"va", u"vi|Xa"}, {u"vu", u"vi"}, {u"v", u"vi"},
        {u"wi", u" u|Xi"}, {u"we", u" u|Xe"}, {u"wo", u"wo"}, {u"je", u"zi|xe"},
        {u"che", u"ti|xe"}, {u"des", u"de|su"}, {u"Oo", u" o| o"}, {u"aTx", u" a|ye"},
        {u"a'", u" a|ye"}, {u"kore hha", u"ko|re|ha"}, {u"(ka)", u"((|ka|))"},
        {u"ka-ni", u"ka|--|ni"}, {u"ka|ki", u"ka||||ki"}, {u"!*,/;<=>?IV[]",
        u"!!|**|,,|//|;;|<<|==|>>|??|II|VV|[[|]]"},
        // The iteration mark is skipped here (the drawers draw it) with the
        // character after it, like any character the decoder does not know.
        {u"ta&xka", u"ta|ka"}, {u"kaxka", u"ka| a"}, {u"ka~xo", u"ka| o"},
        // Cyrillic и and й of the Russian data read as i.
        {u"kиn", u"ki|yi"}, {u"", u""},
    };
    for (const Case& c : cases) {
        // A decoded reading may leave the katakana flag on, so the reset keeps each row
        // independent of those before it.
        ResetReadingFlags();
        EXPECT_EQ(decodePart0(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
    }
}

TEST_F(SyllableTest, DecodeReadingPartsFollowsTheKatakanaFlags)
{
    // Either flag alone is enough to turn the long e from " e" into "qu", the code of the long
    // mark in katakana.
    KatakanaSection = true;
    EXPECT_EQ(decodePart0(u"ne:san"_qs), u"ne|qu|sa|yi");
    ResetReadingFlags();
    // Under this flag the foreign syllables are spelled out with a small vowel: ti is drawn as te
    // and small i, wo as u and small o.
    KatakanaWord = true;
    EXPECT_EQ(decodePart0(u"ne:san"_qs), u"ne|qu|sa|yi");
    EXPECT_EQ(decodePart0(u"ti"_qs), u"te|Xi");
    EXPECT_EQ(decodePart0(u"di"_qs), u"de|Xi");
    EXPECT_EQ(decodePart0(u"wo"_qs), u" u|Xo");
    EXPECT_EQ(decodePart0(u"bahha"_qs), u"ba|ye|ha");  // Bach: no particle in katakana
    // KatakanaWord is still on here, so this shows that TildaDrawing overrules it for wo and keeps
    // the syllable whole.
    TildaDrawing = true;
    EXPECT_EQ(decodePart0(u"wo"_qs), u"wo");
    ResetReadingFlags();

    // The script marks stay in the result as the codes "^^" and "@@", so whoever reads the codes
    // can follow the switch.
    EXPECT_EQ(decodePart0(u"^ko:hi:@"_qs), u"^^|ko|qu|hi|qu|@@");
    EXPECT_FALSE(KatakanaSection);
    EXPECT_EQ(decodePart0(u"^ko:hi:"_qs), u"^^|ko|qu|hi|qu");
    EXPECT_TRUE(KatakanaSection);  // left as the reading left it
    // The reading before had no "@" and left the flag on. Clearing it means that the "^" of the
    // next reading must itself bring out the doubled h as "ye" and ha.
    KatakanaSection = false;
    EXPECT_EQ(decodePart0(u"^bahha"_qs), u"^^|ba|ye|ha");
}

TEST_F(SyllableTest, DecodeReadingPartsSplitsPartsAndNumbers)
{
    ReadingParts parts;
    ReadingNumbers numbers;
    // A digit outside "#" marks selects the part that the following text goes to, so a reading
    // that begins with 1 leaves part 0 empty.
    DecodeReadingParts(u"1beru", parts, numbers);
    EXPECT_TRUE(parts[0].isEmpty());
    EXPECT_EQ(pairs(parts[1]), u"be|ru");

    DecodeReadingParts(u"o1ri2ni#123#ka#45#", parts, numbers);
    EXPECT_EQ(pairs(parts[0]), u" o");
    EXPECT_EQ(pairs(parts[1]), u"ri");
    // A number between "#" marks is taken out without ending the part: ni before it and ka after
    // it both land in part 2.
    EXPECT_EQ(pairs(parts[2]), u"ni|ka");
    EXPECT_EQ(numbers, (ReadingNumbers{123, 45, 0, 0, 0, 0}));

    // Numbers beyond the sixth are ignored.
    DecodeReadingParts(u"#1##2##3##4##5##6##7#ka", parts, numbers);
    EXPECT_EQ(numbers, (ReadingNumbers{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pairs(parts[0]), u"ka");

    // An unmatched "#" ends the reading without a number; an absurd number is
    // not taken but keeps its place.
    DecodeReadingParts(u"ka#12", parts, numbers);
    EXPECT_EQ(pairs(parts[0]), u"ka");
    // The zeros also show that the six numbers of the call before were cleared.
    EXPECT_EQ(numbers, (ReadingNumbers{0, 0, 0, 0, 0, 0}));
    DecodeReadingParts(u"#99999999999999999999#ka#7#", parts, numbers);
    // The row of nines does not fit a signed 64-bit integer, so its slot stays 0 and the 7 goes to
    // the second slot instead of moving up.
    EXPECT_EQ(numbers, (ReadingNumbers{0, 7, 0, 0, 0, 0}));

    // Every part is emptied by the next call.
    DecodeReadingParts(u"", parts, numbers);
    for (const QString& part : parts)
        EXPECT_TRUE(part.isEmpty());
}

TEST_F(SyllableTest, SyllableSortKeysFollowKanaOrder)
{
    const struct {
        const char16_t* code;
        const char* coarse;
        const char* fine;
    } cases[] = {
        {u"_a", "01", "01"}, {u"_A", "01", "01"}, {u"_o", "05", "05"}, {u"ka", "06", "06"},
        {u"ga", "06", "07"}, {u"go", "14", "15"}, {u"ze", "22", "23"}, {u"ji", "18", "19"},
        {u"tu", "30", "30"}, {u"TU", "30", "30"}, {u"du", "30", "31"}, {u"na", "36", "36"},
        {u"ha", "41", "41"}, {u"ba", "41", "42"}, {u"pa", "41", "43"}, {u"po", "53", "55"},
        {u"mo", "60", "60"}, {u"YO", "63", "63"}, {u"ro", "68", "68"}, {u"wo", "73", "73"},
        {u"nn", "74", "74"}, {u"vu", "99", "99"}, {u"--", "99", "99"}, {u"k", "99", "99"},
        {u"", "99", "99"},
    };
    // Mode 0 gives ha, ba and pa the same key, 41, while mode 1 tells them apart as 41, 42 and 43.
    // Keys are two digits with a leading zero, so comparing them as text gives the numeric order.
    // Small kana share the key of the large ones, and a code without a place gets 99 and sorts
    // last.
    for (const auto& c : cases) {
        EXPECT_EQ(SyllableSortKey(c.code, 0), QLatin1String(c.coarse)) << QString::fromUtf16(c.code).toStdString();
        EXPECT_EQ(SyllableSortKey(c.code, 1), QLatin1String(c.fine)) << QString::fromUtf16(c.code).toStdString();
    }
}

TEST_F(SyllableTest, OnReadingsSortInKanaOrderThroughTheirCodes)
{
    // The results panel's key: the first four codes of the On reading,
    // padded to eight digits.
    auto key = [](const QString& romaji, int fine) {
        const QString codes = RomajiToNotation(romaji);
        QString k;
        // The test on i + 1 skips a lone character at the end, and the limit of 8 digits stops
        // after four codes. For "gaku" in mode 0, ga adds 06 and ku adds 10.
        for (qsizetype i = 0; i + 1 < codes.size() && k.size() < 8; i += 2)
            k += SyllableSortKey(QStringView(codes).mid(i, 2), fine);
        // Filling up with zeros puts a short reading before a longer one with the same start: "a"
        // is 01000000 and so comes before "ai".
        return k.leftJustified(8, u'0');
    };
    EXPECT_EQ(key(u"gaku"_qs, 0), u"06100000");
    EXPECT_EQ(key(u"gaku"_qs, 1), u"07100000");
    const QStringList inKanaOrder = {u"a"_qs, u"ai"_qs, u"ka"_qs, u"gaku"_qs, u"kyo:"_qs,
                                     u"sho"_qs, u"chi"_qs, u"nen"_qs, u"hyaku"_qs, u"n"_qs};
    // Each neighbour has to be strictly smaller, which proves the order of the whole list and also
    // that no two of these readings share a key.
    for (qsizetype i = 1; i < inKanaOrder.size(); ++i)
        EXPECT_LT(key(inKanaOrder[i - 1], 1), key(inKanaOrder[i], 1)) << inKanaOrder[i].toStdString();
}

TEST_F(SyllableTest, WordReadingInKanaReadsPartZero)
{
    // The reading goes through the drawing codes: ga, ye, ko, qu, where "qu" is う because the
    // script is hiragana.
    EXPECT_EQ(WordReadingInKana(u"学校", u"gakko:"), u"がっこう");
    // A word already written just as its reading in kana gives an empty string, as there is
    // nothing to add.
    EXPECT_EQ(WordReadingInKana(u"がっこう", u"gakko:"), QString());
    EXPECT_EQ(WordReadingInKana(u"お茶", u"o1"), u"お");
    EXPECT_EQ(WordReadingInKana(u"上の", u"kami-no"), u"かみの");
    // Brackets come out as brackets here, although NotationToKana turns their codes into blanks. A
    // hyphen, as in the line before, leaves nothing.
    EXPECT_EQ(WordReadingInKana(u"何(か)", u"nani(ka)"), u"なに(か)");
    EXPECT_EQ(WordReadingInKana(u"珈琲", u"^ko:hi:"), u"コーヒー");
    EXPECT_TRUE(KatakanaSection);  // as the decoding left it
    KatakanaSection = false;
    // Script marks switch the kana they stand before instead of being
    // reported as wrong syllables; the vertical bar is the middle dot.
    EXPECT_EQ(WordReadingInKana(u"珈琲です", u"^ko:hi:@desu"), u"コーヒーです");
    EXPECT_EQ(WordReadingInKana(u"X", u"^ke:ki|setto"), u"ケーキ・セット");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u',').toStdString();
}

TEST_F(SyllableTest, CodeToTextReadsTheKanjiArray)
{
    // The array is global and is indexed by the kanji's code. Clearing it first makes slot 4
    // certain to be empty for the check below.
    ClearKanjiArrays();
    KanjiCodePoints[1] = 0x4E9C;
    // This code point lies above 0xFFFF and takes two UTF-16 units, D842 and DF9F, so a text of
    // one kanji can have size 2.
    KanjiCodePoints[2] = 0x20B9F;
    // A lone surrogate is no character; its slot is filled and still reads as empty text.
    KanjiCodePoints[3] = 0xD800;
    EXPECT_EQ(CodeToText(1), u"亜");
    const QString pair = CodeToText(2);
    ASSERT_EQ(pair.size(), 2);
    EXPECT_TRUE(pair[0].isHighSurrogate());
    EXPECT_EQ(pair.toUcs4().value(0), 0x20B9Fu);
    EXPECT_EQ(CodeToText(3), QString());
    EXPECT_EQ(CodeToText(4), QString());
    // Zero, negative codes and codes past the capacity give empty text, just like an empty slot.
    EXPECT_EQ(CodeToText(0), QString());
    EXPECT_EQ(CodeToText(-1), QString());
    EXPECT_EQ(CodeToText(KanjiArrayCapacity + 1), QString());
    // TearDown resets only the reading flags and the sink, so the array has to be emptied here or
    // later tests would find these kanji.
    ClearKanjiArrays();
}

}  // namespace
