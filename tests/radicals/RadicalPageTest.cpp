// The radical information page without widgets: the info string read into
// its parts, and the sentences, pictures and notes the page makes of them.
#include "radicals/RadicalNotes.h"
#include "radicals/RadicalPage.h"
#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

using namespace radpage;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A row as text: pictures as [glyph], the "!" sign as "!".
QString rowText(const Row& r) {
    QString out;
    for (const Segment& s : r.segments)
        out += s.kind == Segment::Picture ? QStringLiteral("[%1]").arg(s.glyph) : s.text;
    return out;
}

QStringList rows(const Page& p) {
    QStringList out;
    for (const Row& r : p.rows) out << rowText(r);
    return out;
}

Page page(const char* info, Lang lang = Lang::Eng, int strokes = 5) {
    PageInput in;
    in.info = u(info);
    in.lang = lang;
    in.strokes = strokes;
    in.kanjiMeaning = [](int k) { return QStringLiteral("meaning%1").arg(k); };
    return BuildPage(in);
}

}  // namespace

TEST(RadicalInfoParse, StoredCodeIsReadIntoItsParts) {
    const ParsedInfo p = ParseInfo(u("01984white\\г@shiro1U184#106P&haku18*1984*2243*1588S5"));
    EXPECT_EQ(p.glyph, 1984);
    EXPECT_EQ(p.nameEn, u("white"));
    EXPECT_EQ(p.nameRu, u("г"));
    EXPECT_EQ(p.japanese, u("shiro"));
    EXPECT_EQ(p.cls, 1);
    EXPECT_EQ(p.count, u("184"));
    ASSERT_EQ(p.examples.size(), 3);
    EXPECT_EQ(p.examples[1].kanji, 2243);
    ASSERT_EQ(p.items.size(), 3);
    EXPECT_EQ(p.items[0].key, QLatin1Char('#'));
    EXPECT_EQ(p.items[0].text, u("106"));
    EXPECT_EQ(p.items[1].key, QLatin1Char('P'));
    EXPECT_TRUE(p.items[1].shared);
    ASSERT_EQ(p.items[1].groups.size(), 1);
    EXPECT_EQ(p.items[1].groups[0].readings, QStringList{u("haku")});
    EXPECT_EQ(p.items[1].groups[0].count, u("18"));
    EXPECT_EQ(p.items[2].key, QLatin1Char('S'));
    EXPECT_EQ(p.items[2].number, 5);
}

TEST(RadicalInfoParse, ClassReferencesLinksNotesAndExampleMeanings) {
    // A class-94 reference with a link and a two-language note; examples
    // with meanings, one of them two-language.
    const ParsedInfo p = ParseInfo(u("08053box\\г941234-305big box\\ящикU5*0012water\\вода*0034fire"));
    EXPECT_EQ(p.cls, 94);
    ASSERT_EQ(p.classRefs.size(), 1);
    EXPECT_EQ(p.classRefs[0].glyph, u("1234"));
    EXPECT_EQ(p.classRefs[0].link, u("-305"));
    EXPECT_EQ(p.classRefs[0].note, u("big box\\ящик"));
    EXPECT_EQ(p.count, u("5"));
    ASSERT_EQ(p.examples.size(), 2);
    EXPECT_EQ(p.examples[0].meaning, u("water\\вода"));
    EXPECT_EQ(Half(p.examples[0].meaning, Lang::Rus), u("вода"));
    EXPECT_EQ(Half(p.examples[1].meaning, Lang::Rus), u("fire"));
}

TEST(RadicalInfoParse, DamagedStringsNeverReadPastTheEnd) {
    for (const char* s : {"", "0", "0123", "01234x\\", "01234x\\г9", "01234x\\г99", "01234x\\г1U", "01234Q", "01234V",
                          "01234V1", "01234P", "01234P&", "01234D", "01234!!!", "01234*", "01234**", "01234@", "01234@a_"})
    {
        PageInput in;
        in.info = u(s);
        EXPECT_NO_FATAL_FAILURE(BuildPage(in)) << s;
    }
}

TEST(RadicalPage, ClassSentencesByCountAndExamples) {
    struct Case {
        const char* info;
        Lang lang;
        const char* first;
        bool examplesBeside;
    };
    const Case cases[] = {
        {"08000a\\г0U3*0001*0002*0003", Lang::Eng, "A radical used in three characters:", true},
        {"08000a\\г0U3*0001*0002", Lang::Eng, "A radical used in 3 characters.", false},
        {"08000a\\г0U1*0001", Lang::Eng, "A unique radical used in only one character:", true},
        {"08000a\\г0U21", Lang::Rus, "Радикал, встречающийся в 21 знаке.", false},
        {"08000a\\г0U11", Lang::Rus, "Радикал, встречающийся в 11 знаках.", false},
        {"08000a\\г0U111", Lang::Rus, "Радикал, встречающийся в 111 знаках.", false},
        {"08000a\\г8U40", Lang::Eng, "A combination used in 40 characters.", false},
        {"01000a\\г1U0", Lang::Eng, "A kanji never used as a radical.", false},
        {"01000a\\г1U57", Lang::Eng, "A kanji. Used in 57 characters as a radical.", false},
        {"01000a\\г2", Lang::Eng, "One of the fundamental radicals.", false},
        {"01000a\\г7", Lang::Rus, "Обычно часть более сложного радикала.", false},
    };
    for (const Case& c : cases) {
        const Page p = page(c.info, c.lang);
        const QStringList r = rows(p);
        ASSERT_FALSE(r.isEmpty()) << c.info;
        EXPECT_TRUE(r[0].startsWith(u(c.first))) << c.info << " -> " << r[0].toStdString();
        const bool kanjiRow = r.filter(QStringLiteral("Kanji:")).size() > 0;
        const bool hasExamples = QString::fromUtf8(c.info).contains(QLatin1Char('*'));
        if (hasExamples) {
            EXPECT_EQ(kanjiRow, !c.examplesBeside) << c.info;
            // Beside the sentence: the first example on the sentence's row.
            if (c.examplesBeside) {
                EXPECT_TRUE(r[0].contains(QStringLiteral("[1]"))) << c.info;
            }
        }
    }
}

TEST(RadicalPage, KanjiUsedOnceOrTwiceAsRadicalTakesASecondLine) {
    const QStringList r = rows(page("01000a\\г1U2*0005*0006"));
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[0], u("A kanji."));
    EXPECT_TRUE(r[1].startsWith(u("Used in only two characters as a radical:")));
    EXPECT_TRUE(r[1].contains(QStringLiteral("[5] (“meaning5”)")));
}

TEST(RadicalPage, Items) {
    struct Case {
        const char* info;
        const char* row;  // the last row
    };
    const Case cases[] = {
        // Sound component: the first count equals the kanji count (class 1, U1 -> 2).
        {"01000a\\г1U1Pkan2", "In both kanji, acts as a sound component: “kan”."},
        {"01000a\\г1U9P&kan3,ken2", "Can be a sound component: “kan” — 3 kanji, “ken” — 2 kanji."},
        {"01000a\\г1U9Pkan/ken5", "Acts as a sound component: “kan”/“ken” — 5 kanji."},
        {"01000a\\г1U9Q61234,2345", "Mainly in radicals [1234] and [2345]."},
        {"01000a\\г1U9Q11234", "Also a part of [1234]."},
        {"01000a\\г1U9Q01234,2345,3456", "Always in combination [1234], [2345] or [3456]."},
        {"01000a\\г1U9V101234,2345,3456", "Variants: [1234], [2345], [3456]"},
        {"01000a\\г1U9V211234", "Rare variant: [1234](on the same button)."},
        {"01000a\\г1U9DoLt", "Often acts as a semantic component  (position: left, sometimes top)."},
    };
    for (const Case& c : cases) {
        const QStringList r = rows(page(c.info));
        ASSERT_FALSE(r.isEmpty()) << c.info;
        EXPECT_EQ(r.last(), u(c.row)) << c.info;
    }
    // Russian: two blanks follow only the punctuation after "знака".
    const Case ruCases[] = {
        {"01000a\\г1U9P&kan22", "Может быть фонетиком: «kan» — 22 знака.  "},
        {"01000a\\г1U9P&kan5", "Может быть фонетиком: «kan» — 5 знаков."},
        {"01000a\\г1U9P&kan3,ken11", "Может быть фонетиком: «kan» — 3 знака,  «ken» — 11 знаков."},
        {"01000a\\г1U9Pkan12,ken4", "Выступает фонетиком: «kan» — 12 знаков, «ken» — 4 знака.  "},
    };
    for (const Case& c : ruCases) {
        const QStringList r = rows(page(c.info, Lang::Rus));
        ASSERT_FALSE(r.isEmpty()) << c.info;
        EXPECT_EQ(r.last(), u(c.row)) << c.info;
    }
    const Page b = page("01000a\\г1U9#106 / 9S7");
    EXPECT_EQ(b.bushuText, u("Bushu  106 / 9"));
    EXPECT_EQ(b.strokesText, u("7  strokes"));
}

// Parts and fragments that act as a sound component: the reading stands in
// the line of either language, not only in the Russian one.
TEST(RadicalPage, PartOrFragmentActingAsSoundComponent) {
    struct Case {
        const char* info;
        Lang lang;
        const char* row;  // the last row
    };
    const Case cases[] = {
        {"08053box\\г941234U5Pkan3", Lang::Eng, "acting as the sound component  (“kan”)."},
        {"08053box\\г941234U5Pkan3", Lang::Rus, "будучи фонетиком  («kan»)."},
        {"08053box\\г951234U4Pkan/ken2", Lang::Eng, "acting as the sound component  (“kan”/“ken”)."},
        {"08053box\\г951234U4Pkan/ken2", Lang::Rus, "будучи фонетиком  («kan»/«ken»)."},
    };
    for (const Case& c : cases) {
        const QStringList r = rows(page(c.info, c.lang));
        ASSERT_FALSE(r.isEmpty()) << c.info;
        EXPECT_EQ(r.last(), u(c.row)) << c.info << (c.lang == Lang::Rus ? " ru" : " en");
    }
}

TEST(RadicalPage, StrokeWords) {
    EXPECT_EQ(StrokesText(1, Lang::Eng), u("1  stroke"));
    EXPECT_EQ(StrokesText(7, Lang::Eng), u("7  strokes"));
    EXPECT_EQ(StrokesText(1, Lang::Rus), u("1  штрих"));
    EXPECT_EQ(StrokesText(3, Lang::Rus), u("3  штриха"));
    EXPECT_EQ(StrokesText(7, Lang::Rus), u("7  штрихов"));
    EXPECT_EQ(StrokesText(12, Lang::Rus), u("12  штрихов"));
}

TEST(RadicalPage, Names) {
    EXPECT_EQ(page("01000water\\г1U0").nick, u("Water"));
    const Page none = page("010001U0");
    EXPECT_EQ(none.nick, u("unnamed"));
    EXPECT_TRUE(none.nickReduced);
    EXPECT_EQ(page("010001U0", Lang::Rus).nick, u("не назван"));
    const Page notYet = page("01000XXXXX\\г1U0");
    EXPECT_EQ(notYet.nick, u("unnamed (not yet entered)"));
    EXPECT_TRUE(notYet.nickReduced);
    // A placeholder half gives way to the other language's name.
    EXPECT_EQ(page("01000water\\г1U0", Lang::Rus).nick, u("Water"));
    EXPECT_EQ(page("01000x\\вода1U0", Lang::Eng).nick, u("Вода"));
    EXPECT_EQ(page("01000water\\вода1U0", Lang::Rus).nick, u("Вода"));

    // The user's own name, in italics; the data's name kept for renaming back.
    PageInput in;
    in.info = u("01000water\\г1U0");
    in.customName = u("my water");
    const Page custom = BuildPage(in);
    EXPECT_EQ(custom.nick, u("my water"));
    EXPECT_TRUE(custom.nickItalic);
    EXPECT_EQ(custom.trueNick, u("water"));

    // Cyrillic names: only the N-th "й" of the transcription becomes "и".
    PageInput ja;
    ja.info = u("01000x\\вода@abc_21U0");
    ja.lang = Lang::Rus;
    ja.cyrillic = true;
    ja.transcribe = [](const QString&) { return u("йайй"); };
    EXPECT_EQ(BuildPage(ja).japaneseNick, u("(йаий)"));

    // Kana names: word by word, "・" for "," or ";", other separators between blanks.
    const auto upper = [](const QString& w) { return w.toUpper(); };
    const struct {
        const char* romaji;
        const char* kana;
    } kanaCases[] = {
        {"kusa", "KUSA"},
        {"kusa,kanmuri", "KUSA・KANMURI"},
        {"ki; kihen", "KI・KIHEN"},
        {"kusa kanmuri", "KUSA KANMURI"},
        {"kusa-kanmuri", "KUSA - KANMURI"},
        {"o:gai", "O:GAI"},
        {"shin'nyo:", "SHIN'NYO:"},
    };
    for (const auto& c : kanaCases) EXPECT_EQ(KanaName(u(c.romaji), upper), u(c.kana)) << c.romaji;
    PageInput kana;
    kana.info = u("01000grass\\трава@kusa,kanmuri1U0");
    kana.kanaNames = true;
    kana.transcribe = upper;
    EXPECT_EQ(BuildPage(kana).japaneseNick, u("KUSA・KANMURI"));
    // Kana take their own font; a transcription in letters does not.
    EXPECT_TRUE(BuildPage(kana).japaneseKana);
    kana.kanaNames = false;
    EXPECT_FALSE(BuildPage(kana).japaneseKana);
    EXPECT_FALSE(BuildPage(ja).japaneseKana);
}

TEST(RadicalPage, RadicalNotInTheTable) {
    PageInput in;
    in.info = u("08000a\\г0U0");
    in.inTable = false;
    EXPECT_EQ(BuildPage(in).notInTable, u("Not in the table"));
    in.lang = Lang::Rus;
    EXPECT_EQ(BuildPage(in).notInTable, u("Не входит в таблицу"));
}

TEST(RadicalNotes, TheShippedTablesAreComplete) {
    const NoteTables& t = BuiltInNotes();
    for (int n = 1; n <= 109; ++n) EXPECT_FALSE(t.lines(false, n).isEmpty()) << "first " << n;
    for (int n = 1; n <= 99; ++n) EXPECT_FALSE(t.lines(true, n).isEmpty()) << "second " << n;
    EXPECT_TRUE(t.lines(false, 0).isEmpty());
    EXPECT_TRUE(t.lines(false, 110).isEmpty());
    EXPECT_TRUE(t.lines(true, 100).isEmpty());
}

TEST(RadicalNotes, ParserSkipsMalformedLines) {
    QStringList errors;
    const NoteTables t = ParseNotes(u("! 1\nnew 30 10 | note | Hello\\Привет | | |\nsame x | plain | a | | |\n"
                                      "orphan\n! x\nnew 30 10 | note | lost | | |\n+ 2\nsame 8 | plain |  a | 12 | b | -5\n"),
                                    &errors);
    ASSERT_EQ(t.lines(false, 1).size(), 1);
    EXPECT_EQ(t.lines(false, 1)[0].text, u("Hello\\Привет"));
    ASSERT_EQ(t.lines(true, 2).size(), 1);
    EXPECT_EQ(t.lines(true, 2)[0].text, u(" a"));
    EXPECT_EQ(t.lines(true, 2)[0].glyph, 12);
    EXPECT_EQ(t.lines(true, 2)[0].link, u("-5"));
    EXPECT_GE(errors.size(), 3);
}

TEST(RadicalPage, NotesInTheCode) {
    // Note 1 of the first table goes on the class sentence's line.
    QStringList r = rows(page("01000a\\г2!1"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0], u("One of the fundamental radicals. Also[9069]and [9068]"));

    // "!0" and "!110" draw nothing; what follows the digits is read on.
    EXPECT_EQ(rows(page("01000a\\г2!0#12")).size(), 1);
    EXPECT_EQ(page("01000a\\г2!110#12").bushuText, u("Bushu  12"));

    // Second-table 5, then first-table 3, in that order.
    r = rows(page("01000a\\г2+5!3"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[1].startsWith(u("!In particular, forms elements")));
    EXPECT_TRUE(r[2].startsWith(u("!Formed by radicals [3187]")));

    // A class-4 stroke followed by "+": no class sentence.
    r = rows(page("08000a\\г4+1"));
    EXPECT_FALSE(r.join(QString()).contains(u("A stroke usually")));
    EXPECT_TRUE(r.join(QString()).contains(u("Is also the full form of radical [8053]")));
    EXPECT_TRUE(rows(page("08000a\\г4!5")).join(QString()).contains(u("A stroke usually")));

    // First-table 23 is for English pages only.
    EXPECT_EQ(rows(page("01000a\\г2!23", Lang::Eng)).size(), 2);
    EXPECT_EQ(rows(page("01000a\\г2!23", Lang::Rus)).size(), 1);

    // Note 69 makes the last picture a link to cell 219.
    const Page linked = page("01000a\\г1U9Q11234!69");
    const Segment& last = linked.rows.last().segments[1];
    ASSERT_EQ(last.kind, Segment::Picture);
    EXPECT_EQ(last.link, u("219"));

    // The Russian halves of a note take the page's quote marks.
    r = rows(page("01000a\\г2!16", Lang::Rus));
    EXPECT_TRUE(r.join(QString()).contains(u("Считается «коробкой»"))) << r.join(QLatin1Char('|')).toStdString();
}

// An example without its own meaning takes the kanji's basic meaning as
// KanjiArray holds it, whatever the page's language, formatted as the hints
// format it; the user's own name of a kanji comes first.
TEST(RadicalPage, ExamplesWithoutMeaningTakeTheKanjiArrayMeaning) {
    const auto savedArray = KanjiArray;
    const auto savedNames = NewKanNames;
    KanjiArray.assign(10, TKanjiArrayElement{});
    KanjiArray[4].Nick = u("sake");          // an English nick on a Russian page stays
    KanjiArray[5].Nick = u("тёмный*тьма*");  // variants
    KanjiArray[6].Nick = QString();          // none: no meaning shown
    KanjiArray[7].Nick = u("''big'' box");   // doubled apostrophes are quotes
    KanjiArray[8].Nick = u("rice");
    NewKanNames = {{8, u("my rice*grain")}};

    const struct {
        int kanji;
        const char* meaning;
    } direct[] = {{4, "sake"},    {5, "тёмный / тьма"}, {6, "---"}, {8, "|my rice"},
                  {0, "---"},     {12, "---"}};  // out of the array
    for (const auto& c : direct) EXPECT_EQ(ExampleKanjiMeaning(c.kanji), u(c.meaning)) << c.kanji;
    EXPECT_TRUE(ExampleKanjiMeaning(7).endsWith(u("big") + QuoteClose + u(" box")));

    PageInput in;
    in.info = u("08000a\\г0U111*0004*0005*0006*0008*0009вода");
    in.lang = Lang::Rus;
    in.strokes = 5;
    in.kanjiMeaning = ExampleKanjiMeaning;
    const Page p = BuildPage(in);
    const QStringList r = rows(p);
    const QStringList kanjiRow = r.filter(u("Кандзи:"));
    ASSERT_EQ(kanjiRow.size(), 1) << r.join(u("|")).toStdString();
    EXPECT_TRUE(kanjiRow[0].endsWith(u("[4] («sake») ,[5] («тёмный / тьма») ,[6] ,[8] («my rice») ,[9] («вода»)")))
        << kanjiRow[0].toStdString();
    // The user's name is set in italics.
    bool italicName = false;
    for (const Row& row : p.rows)
        for (const Segment& s : row.segments)
            if (s.text.contains(u("my rice"))) italicName = s.italic;
    EXPECT_TRUE(italicName);

    KanjiArray = savedArray;
    NewKanNames = savedNames;
}
