// Header pieces: basic meaning, On readings, Mandarin reading, Dicts and
// Bushu columns, stroke word, the notice of a kanji not yet edited.

#include "common/TestSupport.h"
#include "entry/EntryComposer.h"
#include "entry/EntryText.h"
#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <gtest/gtest.h>

namespace {

// Feeds stored column notation to the functions that make the header's texts and compares the
// results with exact strings. Names, On readings, pinyin, dictionary numbers, radical keys and
// provisional meanings are first tested apart, then PlainTextHeaderLine is checked as the line
// that joins several of them. Quotes, data language, interface language and transcription script
// are program-wide. This guard resets the program state before and after a test and sets English
// quotes, so a test that needs other values must assign them after creating it.
struct StateGuard {
    StateGuard() {
        ResetProgramState();
        QuoteOpen = QStringLiteral("“");
        QuoteClose = QStringLiteral("”");
    }
    ~StateGuard() { ResetProgramState(); }
};

// "*" ends a variant, so the closing one adds no empty name. The "_" field between two variants
// leaves no trace in the plain text, whereas SplitNick turns it into SameLineAsNext.
TEST(PlainNick, VariantsInQuotes) {
    StateGuard g;
    EXPECT_EQ(PTNick(QStringLiteral("water*stream")), QStringLiteral("“Water”, “Stream”"));
    EXPECT_EQ(PTNick(QStringLiteral("water*")), QStringLiteral("“Water”"));
    EXPECT_EQ(PTNick(QStringLiteral("big*_*tall*")), QStringLiteral("“Big”, “Tall”"));
    EXPECT_EQ(PTNick(QString()), QString());
    // A user's name replaces a nick that ends in "@"; without one the stored text stays.
    EXPECT_EQ(PTNick(QStringLiteral("tree@"), QStringLiteral("my tree")), QStringLiteral("“My tree”"));
    EXPECT_EQ(PTNick(QStringLiteral("tree@")), QStringLiteral("“Tree”"));
}

TEST(PlainNick, StressMarkCountsTheOpeningQuote) {
    StateGuard g;
    RussianData = true;
    QuoteOpen = QStringLiteral("«");
    QuoteClose = QStringLiteral("»");
    // The 2 means the second letter, о, and the accent goes right behind it. In the quoted text
    // that is after three characters, because « takes the first place; without counting it the
    // accent would land on В.
    EXPECT_EQ(PTNick(QStringLiteral("вода*!2*")), QStringLiteral("«Во\u0301да»"));
}

TEST(PlainOnyomi, BlanksAroundPunctuation) {
    // A comma gets a blank after it, an opening bracket one before it, and neither bracket has a
    // blank on its inner side.
    EXPECT_EQ(PTOnyomi(QStringLiteral("KAN*,*KEN*(*SHO*)*")), QStringLiteral("KAN, KEN (SHO)"));
    // "-" stands for no On reading and gives an empty text here; the header line writes "kokuji"
    // for the same value.
    EXPECT_EQ(PTOnyomi(QStringLiteral("-")), QString());
}

TEST(StrokeWordForms, EnglishAndRussian) {
    EXPECT_EQ(StrokeWord(1, false), QStringLiteral(" stroke"));
    EXPECT_EQ(StrokeWord(21, false), QStringLiteral(" strokes"));
    // The Russian form follows the last digit, so 21 goes like 1 and 33 like 3. The teens are the
    // exception: 12 ends in 2 but takes the form in "-ов". The leading blank is part of the
    // result, so callers put the word straight after the number.
    EXPECT_EQ(StrokeWord(21, true), QStringLiteral(" штрих"));
    EXPECT_EQ(StrokeWord(3, true), QStringLiteral(" штриха"));
    EXPECT_EQ(StrokeWord(33, true), QStringLiteral(" штриха"));
    EXPECT_EQ(StrokeWord(12, true), QStringLiteral(" штрихов"));
}

TEST(OnReadingItems, PunctuationPaleAndKokuji) {
    StateGuard g;
    // The doubled star at the end makes KEN pale and leaves KAN as it is. The comma is an item of
    // its own, hence three items.
    const OnReadings r = ParseOnReadings(QStringLiteral("*KAN*,*KEN**"), false);
    ASSERT_EQ(r.Items.size(), 3);
    EXPECT_FALSE(r.Kokuji);
    EXPECT_EQ(r.Items[0].Text, QStringLiteral("KAN"));
    EXPECT_FALSE(r.Items[0].Pale);
    EXPECT_TRUE(r.Items[1].Punctuation);
    EXPECT_EQ(r.Items[1].PlainText, QStringLiteral(", "));
    EXPECT_TRUE(r.Items[1].Pale);  // the reading after it is less common
    EXPECT_TRUE(r.Items[2].Pale);

    // The stars after KAN are its closing one and the pair that makes it pale. KEN has no such
    // pair, yet turns pale as well.
    const OnReadings first = ParseOnReadings(QStringLiteral("*KAN***KEN*"), false);
    ASSERT_EQ(first.Items.size(), 2);
    EXPECT_TRUE(first.Items[0].Pale);  // "**" after the first reading: all pale
    EXPECT_TRUE(first.Items[1].Pale);

    const OnReadings kokuji = ParseOnReadings(QStringLiteral("-"), false);
    EXPECT_TRUE(kokuji.Kokuji);
    // Kokuji comes with an empty list, so code that reads the first item has to check for it.
    EXPECT_TRUE(kokuji.Items.isEmpty());
}

TEST(NickLabels, PartsStressAndSameLine) {
    StateGuard g;
    const NickParts p = SplitNick(QStringLiteral("big*_*tall*"));
    ASSERT_EQ(p.Parts.size(), 2);
    EXPECT_EQ(p.Parts[0].Text, QStringLiteral("Big"));
    EXPECT_TRUE(p.Parts[0].SameLineAsNext);
    EXPECT_EQ(p.Parts[1].Text, QStringLiteral("Tall"));

    const NickParts stressed = SplitNick(QStringLiteral("water*!3"));
    ASSERT_EQ(stressed.Parts.size(), 1);
    // The accent follows the third letter although Text holds no quotes, so the number means the
    // same letter here as in PTNick.
    EXPECT_EQ(stressed.Parts[0].Text, QStringLiteral("Wat\u0301er"));

    // A name of a single letter gets a blank on both sides. value(0) returns an empty part when
    // the list is empty, so a wrong split fails the check instead of reading past the end.
    EXPECT_EQ(SplitNick(QStringLiteral("x")).Parts.value(0).Text, QStringLiteral(" X "));
    EXPECT_TRUE(SplitNick(QStringLiteral("tree@"), QStringLiteral("mine")).UserNamed);
    // Without a user's name the "@" stays in the part's text, while PTNick drops it from the copy.
    EXPECT_EQ(SplitNick(QStringLiteral("tree@")).Parts.value(0).Text, QStringLiteral("Tree@"));
    EXPECT_TRUE(SplitNick(QString()).Parts.isEmpty());
}

TEST(MandarinReading, ToneMarksAndJoins) {
    struct {
        const char* pinyin;
        const char* latin;
        bool plural;
    } cases[] = {
        {"shui3", "shuǐ", false},
        {"lu:e4", "lüè", false},
        {"ma1 ma5", "mā, ma", true},
        {"hao3^", "hǎo", false},
        {"xiong2", "xióng", false},
        {"", "", false},
        {"7", "", false},
    };
    // Both forms have one syllable per syllable, joined alike.
    EXPECT_EQ(PinyinReading(QStringLiteral("ma1 ma5")).Cyrillic.count(QStringLiteral(", ")), 1);
    EXPECT_FALSE(PinyinReading(QStringLiteral("shui3")).Cyrillic.isEmpty());
    for (const auto& c : cases) {
        // "u:" stands for ü, and the digit puts its mark on the main vowel: "lu:e4" becomes "lüè".
        // Tone 5 adds no mark and a trailing "^" is ignored. Two syllables are joined with a comma
        // and set Plural; a digit without letters gives an empty text.
        const PinyinForms p = PinyinReading(QString::fromUtf8(c.pinyin));
        EXPECT_EQ(p.Latin, QString::fromUtf8(c.latin)) << c.pinyin;
        EXPECT_EQ(p.Plural, c.plural) << c.pinyin;
    }
}

// The Cyrillic form follows the usual pinyin-to-Palladius correspondence
// (tone 5 leaves the letters unmarked).
TEST(MandarinReading, CyrillicFollowsPalladius) {
    const char* cases[][2] = {
        {"zhong", "чжун"}, {"guo", "го"},     {"xue", "сюэ"},    {"yue", "юэ"},     {"ri", "жи"},
        {"si", "сы"},      {"ci", "цы"},      {"zi", "цзы"},     {"zhi", "чжи"},    {"chi", "чи"},
        {"shi", "ши"},     {"er", "эр"},      {"jiang", "цзян"}, {"xiong", "сюн"},  {"yong", "юн"},
        {"qu", "цюй"},     {"lu:", "люй"},    {"nu:e", "нюэ"},   {"wo", "во"},      {"wai", "вай"},
        {"wang", "ван"},   {"weng", "вэн"},   {"wen", "вэнь"},   {"wei", "вэй"},    {"wu", "у"},
        {"ya", "я"},       {"yan", "янь"},    {"yang", "ян"},    {"yao", "яо"},     {"ye", "е"},
        {"yi", "и"},       {"yin", "инь"},    {"ying", "ин"},    {"you", "ю"},      {"yu", "юй"},
        {"yuan", "юань"},  {"yun", "юнь"},    {"hui", "хуэй"},   {"gui", "гуй"},    {"shui", "шуй"},
        {"liu", "лю"},     {"jiu", "цзю"},    {"dian", "дянь"},  {"xian", "сянь"},  {"xie", "се"},
        {"jie", "цзе"},    {"gong", "гун"},   {"zhou", "чжоу"},  {"kou", "коу"},    {"e", "э"},
        {"ge", "гэ"},      {"zhe", "чжэ"},    {"ai", "ай"},      {"bei", "бэй"},    {"bao", "бао"},
        {"an", "ань"},     {"en", "энь"},     {"ang", "ан"},     {"beng", "бэн"},   {"ju", "цзюй"},
        {"juan", "цзюань"}, {"jue", "цзюэ"},  {"jun", "цзюнь"},  {"quan", "цюань"}, {"kuai", "куай"},
        {"guan", "гуань"}, {"huang", "хуан"}, {"zhuang", "чжуан"}, {"shuo", "шо"},  {"luo", "ло"},
        {"kun", "кунь"},   {"qiong", "цюн"},  {"biao", "бяо"},   {"xia", "ся"},     {"bin", "бинь"},
        {"ming", "мин"},   {"bo", "бо"},      {"fo", "фо"},      {"ou", "оу"},      {"lia", "ля"},
        {"mian", "мянь"},  {"niu", "ню"},     {"que", "цюэ"},    {"xun", "сюнь"},   {"ruan", "жуань"},
    };
    for (const auto& c : cases) {
        // The table holds bare syllables. The added 5 completes the notation without putting a
        // mark on the Cyrillic letters, so the results can be compared with the plain spellings:
        // "lu:" is read as "lu:5" and gives "люй".
        const QString pinyin = QString::fromUtf8(c[0]) + QStringLiteral("5");
        EXPECT_EQ(PinyinReading(pinyin).Cyrillic.toStdString(), c[1]) << c[0];
    }
    // The tone marks the main vowel; syllables are joined as in the Latin form.
    EXPECT_EQ(PinyinReading(QStringLiteral("guo2 jia1")).Cyrillic,
              QStringLiteral("го\u0301, цзя\u0304").normalized(QString::NormalizationForm_C));
    // The mark stands on я, inside the syllable, and not on its last vowel.
    EXPECT_EQ(PinyinReading(QStringLiteral("xiao3")).Cyrillic, QStringLiteral("ся\u030Cо"));
}

TEST(DictsColumn, ValuesRunToTheNextKey) {
    // A key is one character, and its value goes on over digits, "/" and "," until the next key: M
    // yields "1234/3,567" and stops at J. "#" and "*" are keys like the letters, and the last
    // value runs to the end of the text.
    const QString dicts = QStringLiteral("A123B45M1234/3,567J2#3*17");
    EXPECT_EQ(NumberFromDict(dicts, QLatin1Char('A')), QStringLiteral("123"));
    EXPECT_EQ(NumberFromDict(dicts, QLatin1Char('M')), QStringLiteral("1234/3,567"));
    EXPECT_EQ(NumberFromDict(dicts, QLatin1Char('J')), QStringLiteral("2"));
    EXPECT_EQ(NumberFromDict(dicts, QLatin1Char('#')), QStringLiteral("3"));
    EXPECT_EQ(NumberFromDict(dicts, QLatin1Char('*')), QStringLiteral("17"));
    EXPECT_EQ(NumberFromDict(dicts, QLatin1Char('Z')), QString());
    // A key without a value gives the same empty string as a key that is absent.
    EXPECT_EQ(NumberFromDict(QStringLiteral("A"), QLatin1Char('A')), QString());
}

TEST(BushuColumn, EveryKeyOfTheRow) {
    const struct {
        const char* bushu;
        bool master;
        const char* keys;  // comma-separated
    } cases[] = {
        {"*85*", false, "85"},
        {"*12*85*", false, "12,85"},
        {"*12**85*", false, "12,85"},  // an empty field between the keys is no end
        {"*12", false, "12"},
        {"*12*85", false, "12,85"},
        {"**", false, ""},
        {"", false, ""},
        {"12*85*", false, ""},  // not the edition's form
        {"12/85", true, "12"},  // the master's: the first key only
        {"12", true, "12"},
    };
    // The keys are joined with commas so that one string shows their number, order and values. The
    // edition's form must begin with "*", though the closing one may be missing; the master's form
    // ends its first key at "/".
    for (const auto& c : cases)
        EXPECT_EQ(BushuKeys(QString::fromUtf8(c.bushu), c.master).join(QLatin1Char(',')), QString::fromUtf8(c.keys))
            << c.bushu;
}

TEST(ProvisionalMeaning, RunsSignsAndCapital) {
    // The "#" pair and the round brackets both make italic runs, but only the brackets stay in the
    // text. "$12" vanishes without splitting its run, so " form" and " of " come out as one piece.
    const QList<TextRun> runs = ProvisionalRuns(QStringLiteral(" #archaic# form$12 of (x) water"));
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].Text, QStringLiteral("Archaic"));
    EXPECT_TRUE(runs[0].Italic);
    EXPECT_EQ(runs[1].Text, QStringLiteral(" form of "));
    EXPECT_FALSE(runs[1].Italic);
    EXPECT_EQ(runs[2].Text, QStringLiteral("(x)"));
    EXPECT_TRUE(runs[2].Italic);
    EXPECT_EQ(runs[3].Text, QStringLiteral(" water"));
    // Blanks and punctuation alone leave no runs, so a caller must not count on a first one.
    EXPECT_TRUE(ProvisionalRuns(QStringLiteral(" ,; ")).isEmpty());
}

// Only a first character that is no sign is made a capital; a sign and its
// digits are dropped wherever they stand.
TEST(ProvisionalMeaning, CapitalOnlyForALeadingLetter) {
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"$12abc", "abc"},
        {"*3tree", "tree"},
        {"?water", "water"},
        {"@7^2dog", "dog"},
        {", ;abc$4 def", "Abc def"},
        {"#^1old# form", "old form"},
        {"#old# form", "Old form"},
        {"tree*2 (x)", "Tree (x)"},
        {"a", "A"},
    };
    // Leading blanks, commas and semicolons are skipped before the first character is judged, so
    // ", ;abc$4 def" still gets its capital. A "#" does not count as a sign either: "#old#" gives
    // "Old", but in "#^1old#" the "^" comes first and the word stays small.
    for (const auto& c : cases) {
        QString shown;
        for (const TextRun& r : ProvisionalRuns(QString::fromUtf8(c.line))) shown += r.Text;
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.line;
    }
}

TEST(HeaderLine, PlainTextFirstLine) {
    StateGuard g;
    HeaderLineInput in;
    in.KanjiCode = 0;  // no glyph: the line starts with the ideographic space
    in.Nick = QStringLiteral("water*");
    in.Onyomi = QStringLiteral("*SUI*");
    in.Strokes = 4;
    in.Utility = 1;
    in.ChineseText = QStringLiteral("shuǐ");
    EXPECT_EQ(PlainTextHeaderLine(in), QStringLiteral("　“Water” | SUI | shuǐ | 4 strokes | 1 class"));
    // Provisional drops the Mandarin reading and the class, and sets the stroke count off with
    // three blanks instead of a bar.
    in.Provisional = true;
    EXPECT_EQ(PlainTextHeaderLine(in),
              QStringLiteral("　“Water” | SUI   4 strokes"));
    in.Onyomi = QStringLiteral("-");
    in.Provisional = false;
    // An empty field goes together with its bar, so no two bars stand side by side.
    in.ChineseText.clear();
    EXPECT_EQ(PlainTextHeaderLine(in), QStringLiteral("　“Water” | kokuji | 4 strokes | 1 class"));
}

// The copy's quotes follow the data's language, not the interface's.
TEST(HeaderLine, QuotesFollowTheData) {
    StateGuard g;
    const struct {
        int interface;
        bool russianData;
        const char* nick;
    } cases[] = {
        {LangEnglish, true, "«англ. Water»"},
        {LangRussian, false, "“Water”"},
        {LangRussian, true, "«англ. Water»"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.interface;
        // The program-wide quotes are set as the interface language would have them. In the first
        // two cases they differ from the data's, so a header line that used them would fail.
        QuoteOpen = c.interface == LangRussian ? QStringLiteral("«") : QStringLiteral("“");
        QuoteClose = c.interface == LangRussian ? QStringLiteral("»") : QStringLiteral("”");
        HeaderLineInput in;
        in.Nick = QStringLiteral("water");
        in.Onyomi = QStringLiteral("-");
        in.Strokes = 4;
        in.RussianData = c.russianData;
        // The bar belongs to the expected beginning, so nothing more may follow the closing quote
        // of the name.
        EXPECT_TRUE(PlainTextHeaderLine(in).startsWith(QStringLiteral("　") + QString::fromUtf8(c.nick) + QStringLiteral(" | ")))
            << PlainTextHeaderLine(in).toStdString();
    }
}

// The copy's name says what the name boxes show: English standing in for a
// missing Russian name carries the boxes' mark "англ." (once, in the first
// name), a Russian name, a name the user gave and the English data's names
// none.
TEST(HeaderLine, NameAsTheBoxesShowIt) {
    StateGuard g;
    const struct {
        bool russianData;
        const char* nick;
        const char* userName;
        const char* copied;
    } cases[] = {
        {true, "canopy", "", "«англ. Canopy»"},
        {true, "canopy*hood*", "", "«англ. Canopy», «Hood»"},
        {true, "навес", "", "«Навес»"},
        {true, "вода*!2*", "", "«Во\u0301да»"},
        {true, "tree@", "my tree", "«My tree»"},
        {false, "canopy", "", "“Canopy”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        // The language is needed twice: SplitNick takes no language argument and depends on this
        // program-wide value, while PlainTextHeaderLine is given it in its input.
        RussianData = c.russianData;
        QuoteOpen = c.russianData ? QStringLiteral("«") : QStringLiteral("“");
        QuoteClose = c.russianData ? QStringLiteral("»") : QStringLiteral("”");
        HeaderLineInput in;
        in.Nick = QString::fromUtf8(c.nick);
        in.UserName = QString::fromUtf8(c.userName);
        in.Onyomi = QStringLiteral("-");
        in.Strokes = 12;
        in.RussianData = c.russianData;
        const QString line = PlainTextHeaderLine(in);
        const qsizetype bar = line.indexOf(QStringLiteral(" | "));
        ASSERT_GT(bar, 0) << line.toStdString();
        // Position 0 holds the ideographic space, so the name is bar - 1 characters long. For
        // “Canopy” the bar is at 9 and the eight characters from 1 to 8 are taken.
        const QString copied = line.mid(1, bar - 1);  // after the ideographic space
        EXPECT_EQ(copied, QString::fromUtf8(c.copied));
        // The boxes' own texts, quoted and joined as the copy joins them.
        QStringList boxes;
        // The mark "англ." is already in the first part's text, so adding quotes and commas is
        // enough to rebuild the copy. This ties the two functions together: a change to the name
        // in one of them fails here.
        for (const NickPart& part : SplitNick(in.Nick, in.UserName).Parts) boxes << QuoteOpen + part.Text + QuoteClose;
        EXPECT_EQ(copied, boxes.join(QStringLiteral(", ")));
    }
}

}  // namespace


// In Cyrillic the On reading is written in Cyrillic letters, with the long
// vowel's macron over the Cyrillic vowel ("КО̄" looks like "KŌ", yet is not).
TEST(OnReadings, CyrillicReadingsAreCyrillicLetters) {
    // Kept by hand, since this test has no StateGuard; both values are written back at the end.
    const TranscriptionSettings kept = CurrentTranscriptionSettings;
    const bool russian = RussianData;
    RussianData = true;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"*ko:*", "КО\u0304"}, {"*sho*", "СЁ"}, {"*kan*,*ken**", "КАН"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const OnReadings r = ParseOnReadings(QString::fromLatin1(c.stored), false);
        ASSERT_FALSE(r.Items.isEmpty());
        // The colon of "ko:" becomes a combining macron behind the О, so the shown text is three
        // characters long.
        EXPECT_EQ(r.Items.first().Text, QString::fromUtf8(c.shown));
        // Goes over every item, not just the first, so KEN and the comma are examined too. Only
        // ASCII letters fail; the comma is below 0x80 but is not a letter.
        for (const OnItem& item : r.Items)
            for (const QChar ch : item.Text) EXPECT_FALSE(ch.unicode() < 0x80 && ch.isLetter()) << item.Text.toStdString();
    }
    CurrentTranscriptionSettings = kept;
    RussianData = russian;
}
