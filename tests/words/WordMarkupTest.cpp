// The markup of word rows: writings, reading variants, meanings with their
// senses, labels, comments, grammar codes and references, as the renderer
// reads them.

#include "common/TestSupport.h"
#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/Syllables.h"
#include "words/WordMarkup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace words;

namespace {

// What a sense shows, with italic runs marked by "/" and reference labels in
// braces with their targets: easy to read in a table.
QString Shown(const SenseText& st) {
    QString out;
    if (st.lessImportant) out += QStringLiteral("[less]");
    for (const SenseSegment& g : st.segments) {
        switch (g.kind) {
        case SenseSegment::Run:
            out += g.italic ? QStringLiteral("/") + g.text + QStringLiteral("/") : g.text;
            if (g.stressLetter) out += QStringLiteral("{stress %1}").arg(g.stressLetter);
            break;
        case SenseSegment::Tilde: out += QStringLiteral("{tilde ") + g.text + QStringLiteral("}"); break;
        case SenseSegment::UsageMark: out += QStringLiteral("{") + g.text + QStringLiteral("}"); break;
        case SenseSegment::SourceReading: out += QStringLiteral("{src ") + g.text + QStringLiteral("}"); break;
        case SenseSegment::Reference:
            out += QStringLiteral("{") + (g.sameAsBefore ? QStringLiteral(",") : g.text.trimmed()) +
                   QStringLiteral(" ") + QString::number(g.target) + (g.withTranscription ? QStringLiteral(" +tr") : QString()) +
                   QStringLiteral("}");
            break;
        }
    }
    return out;
}

struct LanguageScope {
    int saved = InterfaceLanguage;
    bool savedData = RussianData;
    TranscriptionSettings savedTr = CurrentTranscriptionSettings;
    LanguageScope() {
        InterfaceLanguage = LangEnglish;
        RussianData = false;
        CurrentTranscriptionSettings = TranscriptionSettings();
    }
    ~LanguageScope() {
        InterfaceLanguage = saved;
        RussianData = savedData;
        CurrentTranscriptionSettings = savedTr;
    }
};

struct MeaningCase {
    const char* meaning;
    const char* label;                 // common label
    std::vector<const char*> senses;   // as Shown() writes them
    bool allLess = false;
};
void PrintTo(const MeaningCase& c, std::ostream* os) {
    *os << "meaning \"" << c.meaning << "\" -> label \"" << c.label << "\", " << c.senses.size() << " senses"
        << (c.allLess ? ", all less important" : "");
}

class MeaningTable : public ::testing::TestWithParam<MeaningCase> {};

TEST_P(MeaningTable, SensesLabelsAndCodes) {
    LanguageScope lang;
    const MeaningCase& c = GetParam();
    const ParsedMeaning pm = ParseMeaning(QString::fromUtf8(c.meaning), MeaningContext());
    EXPECT_EQ(pm.commonLabel, QString::fromUtf8(c.label));
    EXPECT_EQ(pm.allLessImportant, c.allLess);
    ASSERT_EQ(pm.senses.size(), qsizetype(c.senses.size())) << pm.senses.join(QStringLiteral(" & ")).toStdString();
    for (size_t i = 0; i < c.senses.size(); ++i)
        EXPECT_EQ(Shown(SegmentSense(pm.senses[qsizetype(i)], pm.allLessImportant)), QString::fromUtf8(c.senses[i]))
            << "sense " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, MeaningTable,
    ::testing::Values(
        // Senses split at "&"; a comment in brackets is italic. Two blanks
        // go before every "(" but the meaning's first character, also one
        // that opens a sense.
        MeaningCase{"&(n) ah; oh&hey!", "", {"  /(n)/ ah; oh", "hey!"}},
        MeaningCase{"a&(v) b", "", {"a", "  /(v)/ b"}},
        // A second "&" makes that sense less important.
        MeaningCase{"&day&&days", "", {"day", "[less]days"}},
        // "!" makes every sense less important and is not shown.
        MeaningCase{"!&old&older", "", {"[less]old", "[less]older"}, true},
        // "@" and "$" only serve the search.
        MeaningCase{"@to eat (made-up example)", "", {"to eat   /(made-up example)/"}},
        MeaningCase{"@to eat(made-up example)", "", {"to eat  /(made-up example)/"}},
        // A plain bracket "(#...#)": its ")" takes the place of the last "#",
        // every letter inside stays.
        MeaningCase{"x (#abc#) y", "", {"x   (abc) y"}},
        MeaningCase{"(#abc.#) y", "", {"(abc.) y"}},
        MeaningCase{"p (#q#r#) s", "", {"p   (q/r) s/"}},
        // A meaning opening with "#" and holding "&": its first part is a label.
        MeaningCase{"#англ.#&(n) tribute", "|англ.|", {"  /(n)/ tribute"}},
        // A name label: one or two digits, plural form, a sense of its own.
        MeaningCase{">5 Sakura", "", {"/place names/", "Sakura"}},
        // Grammar codes expand to their suffixes.
        MeaningCase{"*1automatic pilot", "", {"{tilde ~suru}  automatic pilot"}},
        // A style mark between italic switches.
        MeaningCase{"(pn) @9you", "", {"/(pn)/ /arch. /you"}},
        MeaningCase{"a@0b", "", {"a/obs. /b"}},
        // A stress mark over the second letter of the last word.
        MeaningCase{"вода(!2)", "", {"вода{stress 2}"}},
        // References: "same as" with a transcription, kana usage, a repeated code.
        MeaningCase{"^^212345_", "", {"{same as 12345 +tr}"}},
        // A six-digit word number keeps its transcription flag.
        MeaningCase{"(n) food ^^2183842_", "", {"/(n)/ food {same as 183842 +tr}"}},
        MeaningCase{"that thing^#", "", {"that thing{Usu. in kana}"}},
        // A kana-usage mark takes a reference's room: its code and six
        // characters more, a seventh when it is a digit, or only the code
        // before another "^".
        MeaningCase{"word^# more text here", "", {"word{Usu. in kana}text here"}},
        MeaningCase{"word^@12345678 x", "", {"word{Usu. in katakana}8 x"}},
        MeaningCase{"word^^^012345 x", "", {"word{Usu. in hiragana}{See 12345} x"}},
        // A synonym list of two items shows both, the label once.
        MeaningCase{"good ^6172341^6172342^6 end", "", {"good {Synonyms: 172341}{, 172342} end"}},
        MeaningCase{"good ^6172341^6 ^6172342^6 end", "", {"good {Synonyms: 172341} {, 172342} end"}},
        // A reference followed by "-" or a quotation mark ends the sense.
        MeaningCase{"see ^0172341-\"o\" more text", "", {"see {See 172341}"}},
        MeaningCase{"see ^017234\u201Cmore text", "", {"see {See 17234}"}},
        MeaningCase{"see ^^217234_\"more", "", {"see {same as 17234 +tr}"}},
        MeaningCase{"see ^017234 more", "", {"see {See 17234} more"}},
        MeaningCase{"^012345 and ^054321", "", {"{See 12345} and {, 54321}"}},
        MeaningCase{"water ^0-1479", "", {"water {See -1479}"}},
        // Tilde readings start a run.
        MeaningCase{"~suru to do", "", {"{tilde ~suru} to do"}},
        // A source reading in brackets and quotation marks.
        MeaningCase{"tempura[\"-tempero\"]", "", {"tempura{src \"tempero\"}"}},
        // Two blanks after a comment and after ";" on screen.
        MeaningCase{"a;b (c)d", "", {"a;  b   /(c)/  d"}},
        // A grammar code and "#" label opening the meaning: the label is
        // common, and the first sense goes on after its "&".
        MeaningCase{"*1#vt#&to do&to make", "|vt|", {"{tilde ~suru}  to do", "to make"}},
        // A grammar code followed by "&" is a sense of its own.
        MeaningCase{"*1&to do&to make", "", {"{tilde ~suru}  ", "to do", "to make"}},
        // An empty meaning is one blank.
        MeaningCase{"", "", {" "}}),
    [](const ::testing::TestParamInfo<MeaningCase>& info) {
        return testsupport::CaseName(info.param.meaning) + "_" + std::to_string(info.index);
    });

TEST(WordMarkup, CapitalsAndYoRestoredAtTheirPositions) {
    LanguageScope lang;
    MeaningContext c;
    c.uc = QStringLiteral("7*");
    RussianData = true;  // Cyrillic capitals belong to the Russian data
    EXPECT_EQ(ParseMeaning(QStringLiteral("(adv) а!"), c).text, QStringLiteral("(adv) А!"));
    c = MeaningContext();
    c.russianEdition = true;
    c.yo = QStringLiteral("3");  // the third "е"
    EXPECT_EQ(ParseMeaning(QStringLiteral("весело и елка"), c).text, QStringLiteral("весело и ёлка"));
    // A damaged position list leaves the letters, it does not stop the entry.
    c.yo = QStringLiteral("x,,");
    EXPECT_EQ(ParseMeaning(QStringLiteral("елка"), c).text, QStringLiteral("елка"));
}

TEST(WordMarkup, GrammarCodeLeadsTheSensesOnlyBeforeAnAmpersandOrALabel) {
    LanguageScope lang;
    struct Case {
        const char* meaning;
        bool leads;
    } cases[] = {{"*1&to do", true}, {"&*1&to do", true}, {"*1#vt#&to do", true}, {"*1 to do", false}, {"to *1&do", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseMeaning(QString::fromUtf8(c.meaning), MeaningContext()).grammarOpened, c.leads) << c.meaning;
}

TEST(WordMarkup, PlainTextViewKeepsOneBlankAfterACommentOrSemicolon) {
    LanguageScope lang;
    MeaningContext c;
    c.plainTextView = true;
    EXPECT_EQ(ParseMeaning(QStringLiteral("a;b (c)d"), c).senses, QStringList{QStringLiteral("a; b   <c> d")});
}

// Quoted kana before a kanji target, and a second after it; the second is
// read only with ten characters from the code on.
TEST(WordMarkup, KanjiTargetsTakeQuotedKanaBeforeAndAfter) {
    LanguageScope lang;
    struct Case {
        const char* sense;
        int target;
        const char *before, *after;
    } cases[] = {
        {"see ^0-1479-\"o\"-\"ri\"", -1479, "o", "ri"},
        {"see ^0-1479-\"o-\"ri\"", -1479, "o", "ri"},  // a closing "-" is the second's
        {"see ^0-1479-\"o\"", -1479, "o", ""},
        {"see ^0-1-\"a\"-\"", -1, "a", ""},  // nine characters from the code
        {"see ^012345-\"o\"-\"ri\"", 12345, "o", ""},  // a word target has no kana after it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sense);
        const SenseText st = SegmentSense(QString::fromUtf8(k.sense), false);
        const SenseSegment* ref = nullptr;
        for (const SenseSegment& g : st.segments)
            if (g.kind == SenseSegment::Reference) ref = &g;
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->target, k.target);
        EXPECT_EQ(ref->targetKana, QString::fromUtf8(k.before));
        EXPECT_EQ(ref->targetKanaAfter, QString::fromUtf8(k.after));
    }
}

// A short italic label at a text's start takes the label colour only where
// it reads as a style label.
TEST(WordMarkup, ShortLabelColourConditions) {
    LanguageScope lang;
    struct Case {
        const char* sense;
        bool shortLabel, coloured;
    } cases[] = {
        {"|vulg.| word", true, true},
        {"|vulg.|+ word", true, false},
        {"|vulg.|; word", true, false},
        {"|vulg.|<x> word", true, false},
        {"|vulg.|& word", true, false},
        {"|coll.|^012345 word", true, true},         // shorter than ten before a reference
        {"|colloquial|^012345 word", true, false},   // ten characters
        {"|colloquialism.|^012345", true, true},     // ends with "."
        {"|lit| [\"-tempero\"] word", true, false},  // beside a source reading
        {"|lit.| [\"-tempero\"] word", true, true},
        {"|smth| word", true, false},                // an object word
        {"|vulg.|, word", false, false},
        {"|vulg.|", false, false},                   // nothing after it
        // Before a reference only when its closing "|" stands before position 21.
        {"|abcdefghijklmnopqr|^012345 word", true, false},
        {"|abcdefghijklmnopqrs|^012345 word", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sense);
        const SenseText st = SegmentSense(QString::fromUtf8(k.sense), false);
        ASSERT_FALSE(st.segments.isEmpty());
        const SenseSegment& g = st.segments.front();
        EXPECT_TRUE(g.italic);
        EXPECT_EQ(g.shortLabel, k.shortLabel);
        EXPECT_EQ(g.labelColour, k.coloured);
    }
}

// After "!", ")", ",", ".", ":", ";" and "?" a blank, except before the
// listed characters and inside the listed abbreviations and numbers.
TEST(WordMarkup, BlankAfterAMarkExceptWhereTheTextStaysClosed) {
    LanguageScope lang;
    MeaningContext c;
    c.plainTextView = true;  // one blank after ")" and ";"
    struct Case {
        const char* meaning;
        const char* sense;
    } cases[] = {
        {"a;b", "a; b"},        {"a.b", "a. b"},         {"a!b", "a! b"},
        {"a, b", "a, b"},       {"a,=b", "a,=b"},        {"a.]", "a.]"},
        {"e.g", "e.g"},         {"A.D", "A.D"},          {"e.D", "e.D"},
        {"н.э", "н.э"},         {"Р.Р", "Р.Р"},          {"н.Р", "н.Р"},
        {"x.D", "x. D"},        {"e.x", "e. x"},         {"a.-b", "a.-b"},
        {"1,5", "1,5"},         {"1.5", "1.5"},          {"a!\"", "a!\""},
        {"a.>b", "a. >b"},      {"a;|b", "a; |b"},       {"a.^#", "a.^#"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.meaning);
        const ParsedMeaning pm = ParseMeaning(QString::fromUtf8(k.meaning), c);
        ASSERT_EQ(pm.senses.size(), 1);
        EXPECT_EQ(pm.senses[0], QString::fromUtf8(k.sense));
    }
}

// Source readings and the writing's inline readings follow the chosen
// long-vowel marks as every other reading does.
TEST(WordMarkup, SourceAndInlineReadingsTakeTheLongVowelMarks) {
    LanguageScope lang;
    CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
    struct Case {
        const char* sense;
        const char* shown;
    } cases[] = {
        {"coffee[\"-ko:hi:\"]", "coffee{src \"ko\u0304hi\u0304\"}"},
        {"coffee[\"^ko:hi:\"] x", "coffee{src (see \"ko\u0304hi\u0304\")} x"},
        {"coffee[\"=ko:hi:\"]", "coffee{src ( = \"ko\u0304hi\u0304\")}"},
        {"coffee[\"Ko>hi>\"]", "coffee{src (\"ko[hi]\")}"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Shown(SegmentSense(QString::fromUtf8(k.sense), false)), QString::fromUtf8(k.shown)) << k.sense;

    // The writing's inline reading: drawn between two strokes, and the plain
    // copy takes it as drawn.
    const DecodedWriting w = DecodeWriting(QStringLiteral("0/^ko:hi:/"), {0, 0, 0, 0}, QString());
    const auto inl = std::find_if(w.units.begin(), w.units.end(),
                                  [](const WritingUnit& u) { return u.kind == WritingUnit::InlineReading; });
    ASSERT_NE(inl, w.units.end()) << w.text.toStdString();
    EXPECT_EQ(inl->plain, QStringLiteral("/ko\u0304hi\u0304/"));
    EXPECT_TRUE(w.text.contains(inl->plain)) << w.text.toStdString();
}

// "=" starts a Latin name at a segment's start or right after ",", not
// after a blank inside a run.
TEST(WordMarkup, LatinNamesStartAtASegmentOrAfterAComma) {
    LanguageScope lang;
    struct Case {
        const char* sense;
        const char* latin;  // the Latin run, empty for none
    } cases[] = {
        {"=Canis lupus; wolf", "  Canis lupus"},
        {"wolf,=Canis lupus", "  Canis lupus"},
        {"wolf = Canis lupus", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sense);
        const ParsedMeaning pm = ParseMeaning(QString::fromUtf8(k.sense), MeaningContext());
        ASSERT_EQ(pm.senses.size(), 1);
        QString latin;
        for (const SenseSegment& g : SegmentSense(pm.senses[0], false).segments)
            if (g.latin) latin += g.text;
        EXPECT_EQ(latin, QString::fromUtf8(k.latin));
    }
}

// An italic part whose closing "|" stands inside a word is marked for the
// blank that keeps it apart.
TEST(WordMarkup, AnItalicPartEndingInsideAWordIsMarked) {
    LanguageScope lang;
    struct Case {
        const char* sense;
        bool inside;
    } cases[] = {
        {"|n|dog x", true},  {"x |adj|dog", true}, {"|n.|dog", true},
        {"|n| dog", false},  {"|n|, dog", false},  {"|n|:dog", false}, {"|n|;dog", false},
        {"|n|>dog", false},  {"|n|]dog", false},   {"|n |dog", false}, {"|n(|dog", false},
        {"|n[|dog", false},  {"|n<|dog", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sense);
        const SenseText st = SegmentSense(QString::fromUtf8(k.sense), false);
        const auto italic = std::find_if(st.segments.begin(), st.segments.end(),
                                         [](const SenseSegment& g) { return g.kind == SenseSegment::Run && g.italic; });
        ASSERT_NE(italic, st.segments.end());
        EXPECT_EQ(italic->endsInsideWord, k.inside);
    }
    // The upright run before an italic part is not.
    const SenseText st = SegmentSense(QStringLiteral("dog|n|x"), false);
    ASSERT_FALSE(st.segments.isEmpty());
    EXPECT_FALSE(st.segments.front().endsInsideWord);
}

TEST(WordMarkup, AtMostThirtySenses) {
    QString m;
    for (int i = 0; i < 40; ++i) m += QStringLiteral("&s%1").arg(i);
    const ParsedMeaning pm = ParseMeaning(m, MeaningContext());
    ASSERT_EQ(pm.senses.size(), MaxSenses);
    EXPECT_EQ(pm.senses.back(), QStringLiteral("s29"));
}

struct ReadingCase {
    const char* reading;
    const char* hyphens;
    bool cyrillic;
    std::vector<const char*> variants;
    bool particleAsWritten = false;  // romaji "ha" for the particle  // a leading "!" marks a less important one
};
void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << "reading \"" << c.reading << "\", hyphens \"" << c.hyphens << '"' << (c.cyrillic ? ", Cyrillic" : "")
        << (c.particleAsWritten ? ", particle as written" : "") << " -> " << c.variants.size() << " variants";
}

class ReadingTable : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTable, Variants) {
    const ReadingCase& c = GetParam();
    TranscriptionSettings t;
    if (c.cyrillic) t.Script = TranscriptionScript::Cyrillic;
    t.B_ha = c.particleAsWritten;
    const QList<ReadingVariant> v =
        SplitReadingVariants(QString::fromUtf8(c.reading), QString::fromUtf8(c.hyphens), t);
    QStringList got, want;
    for (const ReadingVariant& r : v) got << (r.lessImportant ? QStringLiteral("!") : QString()) + r.notation;
    for (const char* s : c.variants) want << QString::fromUtf8(s);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, ReadingTable,
    ::testing::Values(ReadingCase{"nihon*nippon", "", false, {"nihon", "nippon"}},
                      ReadingCase{"*a**b*c", "", false, {"!a", "b", "c"}},
                      ReadingCase{"a*b*c*d*e*f*g", "", false, {"a", "b", "c", "d", "e", "f"}},
                      ReadingCase{"gurade:shonkatto*(*gurade:shon*katto*", "", false, {"gurade:shonkatto"}},
                      ReadingCase{"kyo:*$", "", false, {"kyo:"}},
                      ReadingCase{"korewa*=*kore wa*", "", true, {"kore wa"}},
                      ReadingCase{"korewa*=*kore wa*", "", false, {"kore wa"}},
                      ReadingCase{"korewa*=*kore wa*", "", false, {"korewa"}, true},
                      ReadingCase{"/^ko:hi:/@", "", false, {"ko:hi:"}},
                      ReadingCase{"korewa", "-4", false, {"kore-wa"}}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) {
        return testsupport::CaseName(info.param.reading) + "_" + std::to_string(info.index);
    });

TEST(WordMarkup, HyphensInsertedPerVariantAndApostrophesDropped) {
    EXPECT_EQ(InsertHyphens(QStringLiteral("korewa"), QStringLiteral("-4")), QStringLiteral("kore-wa"));
    EXPECT_EQ(InsertHyphens(QStringLiteral("kan'i"), QStringLiteral("-3")), QStringLiteral("kan-i"));
    EXPECT_EQ(InsertHyphens(QStringLiteral("abcd*efgh"), QStringLiteral("-2*-1")), QStringLiteral("ab-cd*e-fgh"));
    EXPECT_EQ(InsertHyphens(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    // An offset past the end appends; it never reads outside the reading.
    EXPECT_EQ(InsertHyphens(QStringLiteral("ab"), QStringLiteral("-99")), QStringLiteral("ab-"));
}

TEST(WordMarkup, WritingOfKanjiKanaAndKatakanaWords) {
    // 日本 with kana after the second kanji, a katakana word, a fifth kanji
    // written as #n# with K4 set.
    const DecodedWriting a = DecodeWriting(QStringLiteral("2go"), {2160, 2598, 0, 0}, QString());
    EXPECT_EQ(a.kanjiPlaces, 2);
    EXPECT_EQ(a.text, CodeToText(2160) + CodeToText(2598) + QStringLiteral("ご"));
    const DecodedWriting k = DecodeWriting(QStringLiteral("0^ko:hi:"), {0, 0, 0, 0}, QString());
    EXPECT_TRUE(k.katakanaWord);
    EXPECT_TRUE(k.text.startsWith(QStringLiteral("コ"))) << k.text.toStdString();
    const DecodedWriting five = DecodeWriting(QStringLiteral("#12#"), {7, 1036, 2160, 1099}, QString());
    EXPECT_EQ(five.kanjiPlaces, 5);
    ASSERT_GE(five.units.size(), 5);
    EXPECT_EQ(five.units[4].kind, WritingUnit::Kanji);
    EXPECT_EQ(five.units[4].kanji, 12);
    // Signs and brackets of the writing and what the plain text gets for them.
    const DecodedWriting signs = DecodeWriting(QStringLiteral("0(o)1*"), {1479, 0, 0, 0}, QString());
    EXPECT_EQ(signs.text, QStringLiteral("（お）") + CodeToText(1479) + QStringLiteral("・"));
    // The word's own writing keeps kanji, kana and a filled dot's "・";
    // brackets, other signs, a hollow dot and an inline reading stay out.
    const struct {
        const char* kana;
        std::array<int, 4> k;
        QString writing;
    } writings[] = {
        {"0(o)1*", {1479, 0, 0, 0}, QStringLiteral("お") + CodeToText(1479)},
        {"0a1|2*", {1479, 2160, 0, 0}, QStringLiteral("あ") + CodeToText(1479) + QStringLiteral("・") + CodeToText(2160)},
        {"0a1!2-3=", {1479, 2160, 2598, 0}, QStringLiteral("あ") + CodeToText(1479) + CodeToText(2160) + CodeToText(2598)},
        {"0/^ko:hi:/", {0, 0, 0, 0}, QString()},
    };
    for (const auto& c : writings)
        EXPECT_EQ(DecodeWriting(QString::fromUtf8(c.kana), c.k, QString()).writing(), c.writing) << c.kana;
}

TEST(WordMarkup, KanjiPlacesAndMeasures) {
    EXPECT_EQ(TangoWidth({0, 0, 0, 0}, QString()), 0);
    EXPECT_EQ(TangoWidth({5, 6, 0, 0}, QString()), 2);
    EXPECT_EQ(TangoWidth({5, 6, 7, 8}, QStringLiteral("#1##2#")), 6);
    // K4 unset: "#" pairs do not count.
    EXPECT_EQ(TangoWidth({5, 6, 7, 0}, QStringLiteral("#1#")), 3);
    std::array<QString, 11> parts;
    parts[0] = QStringLiteral("kan");
    parts[1] = QStringLiteral("(ji)");
    EXPECT_EQ(KanaAmount(parts), 4);  // a, (, i and the final n
}

TEST(WordMarkup, CommonWordsAndMissingTargetsDoNotBreakSegments) {
    LanguageScope lang;
    // A reference code at the very end with nothing after it.
    const SenseText st = SegmentSense(QStringLiteral("text ^"), false);
    ASSERT_FALSE(st.segments.isEmpty());
    EXPECT_EQ(st.segments.back().kind, SenseSegment::UsageMark);
    // A "6" code without its closing "^6" is an ordinary reference label.
    const SenseText one = SegmentSense(QStringLiteral("^612345"), false);
    ASSERT_EQ(one.segments.size(), 1);
    EXPECT_EQ(one.segments[0].target, 12345);
    const SenseText list = SegmentSense(QStringLiteral("^612345^6 more"), false);
    ASSERT_FALSE(list.segments.isEmpty());
    EXPECT_TRUE(list.segments[0].text.startsWith(QStringLiteral("Synonyms:")));
}

}  // namespace
