/*
 * Tests the text-box search at two levels: the builders that turn one box into SQL lines with
 * parameters, and NonRadicalSearch, which combines the boxes and runs them on a database. Builder
 * tests compare the exact lines or run them inside a small query of their own; search tests
 * compare the kanji numbers, the outcome and the message. Reading searches also look into the
 * global KanjiArray, so their tests fill it first. RussianData is global as well and is put back
 * by the tests that switch it. The last tests require the guard lines to leave every compared
 * result unchanged.
 */
#include "search/KanjiQuery.h"
#include "search/SearchConditions.h"

#include "SearchConditionsFixture.h"
#include "common/FullDatabase.h"
#include "common/TestSupport.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace search;

namespace {

// Takes a copy, so the caller's list keeps its order. It is for checks where only the set of kanji
// found matters.
std::vector<int> sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Runs the condition lines after an opening "where (Str>0)" on the fixture.
std::vector<int> runWhere(db::Connection& conn, const SqlLines& cond)
{
    // The bracket opened on the first line is closed by the second, so cond follows a complete
    // group and must bring its own "and (".
    SqlLines sql;
    sql.add(QStringLiteral("Select Distinct Nomer from Kanji where ("));
    sql.add(QStringLiteral("Str>0)"));
    sql.append(cond);
    db::Statement st(conn, sql.text());
    // SQL parameters count from 1, the params list from 0.
    for (int i = 0; i < sql.params.size(); ++i)
        st.bind(i + 1, sql.params[i]);
    std::vector<int> out;
    while (st.step())
        out.push_back(st.columnInt(0));
    return sorted(out);
}

}  // namespace

// The plus button adds the strokes of the selected radicals to a plain number or to both ends of a
// range: "3-5" with a 2-stroke radical becomes 5 to 7, written as Str>4 and Str<8. It leaves "<5"
// alone. A reversed range is turned round, so "12-8" means 8 to 12. Radical 426 brings in the
// second count, Str-StrZ, but only when it is the sole radical selected: with 388 beside it the
// line is the plain Str=7.
TEST(StrokeCondition, LinesForTheBoxForms)
{
    struct Case {
        const char* text;
        bool plus;
        // Slots not listed in a case are zero. In the "7 [+9]" case the strokes 2, 3 and 4 make
        // the 9 already written in the text, and it is added once: 7 + 9 = 16.
        std::array<int, 9> radicals;
        std::array<int, 9> strokes;
        // Text placed before the condition. When it is empty the caller has already opened the
        // bracket, which is why the expected lines close one more than they open.
        const char* head;
        const char* line;
    } cases[] = {
        {"", false, {}, {}, "", "Str>0)"},
        {"0", false, {}, {}, "", "Str>0)"},
        {"<5", true, {426}, {3}, "", "Str<5)"},
        {"<=10", false, {}, {}, "", "Str<=10)"},
        {">=3", false, {}, {}, "and (", "and (Str>=3)"},
        {"7", false, {}, {}, "", "Str=7)"},
        {"7 [+9]", true, {1, 2, 3}, {2, 3, 4}, "", "Str=16)"},
        {"12-8", false, {}, {}, "", "Str>7 and Str<13)"},
        {"0-3", false, {}, {}, "", "Str>0 and Str<4)"},
        {"3-5", true, {1}, {2}, "", "Str>4 and Str<8)"},
        {"12--15", false, {}, {}, "", "Str>11 and Str<16)"},
        {"7", false, {426}, {}, "", "(Str=7) or (Str-StrZ=7))"},
        {"7", true, {426}, {3}, "", "Str-StrZ=10)"},
        {"7", false, {426, 388}, {}, "", "Str=7)"},
    };
    for (const Case& c : cases) {
        StrokeInput in;
        in.text = QString::fromUtf8(c.text);
        in.plusPressed = c.plus;
        in.selectedRadicals = c.radicals;
        in.selectedRadicalStrokes = c.strokes;
        EXPECT_EQ(SQL_NumberOfStrokesPart(in, QString::fromUtf8(c.head)), QString::fromUtf8(c.line)) << c.text;
    }
}

// An operator with no number becomes an empty text, and a range without a usable second end
// shrinks to its first number. A space after the hyphen is enough for that: "12- 15" gives "12",
// while "12-15" stays whole.
TEST(StrokeCondition, BoxNormalisation)
{
    EXPECT_EQ(StrokesNumberAnalysis(QStringLiteral("<")), QString());
    EXPECT_EQ(StrokesNumberAnalysis(QStringLiteral(">=")), QString());
    EXPECT_EQ(StrokesNumberAnalysis(QStringLiteral("12-")), QStringLiteral("12"));
    EXPECT_EQ(StrokesNumberAnalysis(QStringLiteral("12- 15")), QStringLiteral("12"));
    EXPECT_EQ(StrokesNumberAnalysis(QStringLiteral("12-15")), QStringLiteral("12-15"));
}

// The number is written into the SQL line itself and not bound as a parameter, so any text that is
// not a number has to stop here with an exception. The eleven nines are digits only but do not fit
// a 32-bit int.
TEST(StrokeCondition, TextThatIsNoNumberIsRefusedNotWritten)
{
    for (const char* text : {"5;drop", "<5'or'1'='1", "1.5", "x", "<", "3-a", "99999999999", "5)or(1=1"}) {
        StrokeInput in;
        in.text = QString::fromUtf8(text);
        EXPECT_THROW(SQL_NumberOfStrokesPart(in, QString()), StrokeTextError) << text;
    }
}

TEST(StrokeCondition, RangesOnTheFixture)
{
    searchtest::FixtureDatabase fx;
    NonRadicalSearchInput in;
    // Reversed ends again: 10 to 12 strokes, which are rows 2 and 9 with 10, row 16 with 11, and
    // rows 3 and 7 with 12.
    in.strokes.text = QStringLiteral("12-10");
    auto r = NonRadicalSearch(fx.conn, in);
    EXPECT_EQ(sorted(r.kanji), (std::vector<int>{2, 3, 7, 9, 16}));
    // Kanji 3 also counts as 12 - 3 = 9 strokes with radical 426.
    in.strokes.text = QStringLiteral("9");
    // Row 4 matches by its plain count of 9, so both halves of the "or" condition find something
    // here.
    in.strokes.selectedRadicals = {426};
    r = NonRadicalSearch(fx.conn, in);
    EXPECT_EQ(sorted(r.kanji), (std::vector<int>{3, 4}));
    in.strokes.text = QStringLiteral(">13");
    // Sets all slots back to zero. Otherwise radical 426 would still bring Str-StrZ into the
    // comparison.
    in.strokes.selectedRadicals = {};
    EXPECT_EQ(NonRadicalSearch(fx.conn, in).kanji, (std::vector<int>{12}));
}

TEST(ReadingCondition, LineShapesByButtons)
{
    ReadingConditionInput in;
    in.patterns = {QStringLiteral("%*kaku*%"), QStringLiteral("%*ka:*%")};
    in.readingBoxNonEmpty = true;

    // With neither button pressed both kinds are searched. Two patterns give two On lines and then
    // four Kun lines, since each pattern is looked up in Kun both in its capital-marked form and
    // as typed, the capital form first.
    SqlLines both = PutReadingIntoQuery(in);
    ASSERT_EQ(both.lines.size(), 6);
    EXPECT_EQ(both.lines[0], QStringLiteral("and ((Onyomi like ? escape '\\')"));
    EXPECT_EQ(both.lines[1], QStringLiteral(" or (Onyomi like ? escape '\\')"));
    EXPECT_EQ(both.lines[2], QStringLiteral("or (Kunyomi like ? escape '\\')"));
    EXPECT_EQ(both.lines[5], QStringLiteral("or (Kunyomi like ? escape '\\'))"));
    EXPECT_EQ(both.params[2].toString(), QStringLiteral("%* KAKU *%"));
    EXPECT_EQ(both.params[3].toString(), QStringLiteral("%*kaku*%"));

    in.onPressed = true;
    SqlLines on = PutReadingIntoQuery(in);
    ASSERT_EQ(on.lines.size(), 2);
    // The first line opens with "and ((", so the last line of the group has to close two brackets.
    EXPECT_TRUE(on.lines[1].endsWith(QStringLiteral("'))")));

    in.onPressed = false;
    in.kunPressed = true;
    SqlLines kun = PutReadingIntoQuery(in);
    // With Kun alone the capital-marked forms are left out, so two patterns give two lines and not
    // four.
    ASSERT_EQ(kun.lines.size(), 2);
    EXPECT_EQ(kun.lines[0], QStringLiteral("and ((Kunyomi like ? escape '\\')"));
    EXPECT_EQ(kun.lines[1], QStringLiteral("or (Kunyomi like ? escape '\\'))"));

    // +names: every line ends in one parenthesis, the name line balances them.
    in.kunPressed = false;
    in.plusNames = true;
    SqlLines names = PutReadingIntoQuery(in);
    EXPECT_EQ(names.lines.back(), QStringLiteral("or (Kunyomi like ? escape '\\'))"));
    // Name readings are framed by "$" where ordinary ones have "*", so the pattern is rewritten.
    // The last parameter comes from kaku, the first pattern, and not from ka:, the second.
    EXPECT_EQ(names.params.back().toString(), QStringLiteral("%$kaku$%"));
    const QString all = names.text();
    EXPECT_EQ(all.count(QLatin1Char('(')), all.count(QLatin1Char(')')));

    // Joint with On pressed: the On part stays open, the Kun part closes.
    in.plusNames = false;
    in.onPressed = true;
    in.isJoint = true;
    // Joint overrides the On button as far as the kinds go: Kunyomi is searched too, inside the
    // same outer group.
    const QString joint = PutReadingIntoQuery(in).text();
    EXPECT_EQ(joint.count(QLatin1Char('(')), joint.count(QLatin1Char(')')));
    EXPECT_TRUE(joint.contains(QStringLiteral("Kunyomi")));
}

// Every combination of the reading switches (On, Kun, +names, joint, guard)
// over one, two and a -zuru pattern: the built condition runs on the fixture
// table, and finds what the switches ask for. On and Kun together search
// both kinds, as neither does.
TEST(ReadingCondition, EveryCombinationOfTheSwitchesRuns)
{
    // Any change to the bracket logic in PutReadingIntoQuery can break one combination and leave
    // the others intact, so each one is really executed and not only compared as text.
    searchtest::FixtureDatabase fx;
    // A kanji known by a name reading only.
    fx.conn.exec(QStringLiteral("insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Meanings,Str,StrZ,Utility,Yo) "
                                "values (18,'','*zen*','0$kaku$','given name',15,0,1,'')"));
    // Each set is wrapped in an array of one element, hence the [0] where it is read.
    const QStringList patternSets[][1] = {
        {{QStringLiteral("%*kaku*%")}},
        {{QStringLiteral("%*kaku*%"), QStringLiteral("%*kado*%")}},
        {{QStringLiteral("%*mazuru*%")}},
    };
    // Returns the numbers in ascending order thanks to the "order by", so the expected lists must
    // be ascending as well.
    const auto run = [&](const SqlLines& cond) {
        const QString sql = QStringLiteral("select Nomer from Kanji where (Nomer>0)\n") + cond.text() +
                            QStringLiteral("\norder by Nomer");
        std::vector<int> found;
        db::Statement st(fx.conn, sql);  // throws on a syntax error
        for (int i = 0; i < cond.params.size(); ++i) st.bind(i + 1, cond.params[i]);
        while (st.step()) found.push_back(st.columnInt(0));
        return found;
    };
    // What each pattern set finds: On only, Kun only, both kinds. The forms
    // written next to capital marks (" KAKU ") and -jiru for -zuru are looked
    // up only when both kinds are searched.
    const struct {
        // Row 9 stores its kun as "* KAKU *". The spaces keep "%*kaku*%" from matching it, so it
        // turns up only where the capital form is asked for. Row 17 has the On reading kaku and
        // the Kun reading kado, so the second set finds it by either button.
        std::vector<int> on, kun, both;
    } want[] = {
        {{17}, {}, {9, 17}},
        {{17}, {17}, {9, 17}},
        {{}, {}, {12}},
    };
    int combinations = 0;
    for (int set = 0; set < 3; ++set) {
        // The five low bits are the five switches. For example, 9 is binary 01001: On pressed and
        // joint.
        for (int bits = 0; bits < 32; ++bits) {
            ReadingConditionInput in;
            in.patterns = patternSets[set][0];
            in.readingBoxNonEmpty = true;
            in.onPressed = bits & 1;
            in.kunPressed = bits & 2;
            in.plusNames = bits & 4;
            in.isJoint = bits & 8;
            in.withGuard = bits & 16;
            SCOPED_TRACE(testing::Message() << "set " << set << " on " << in.onPressed << " kun " << in.kunPressed
                                            << " names " << in.plusNames << " joint " << in.isJoint << " guard "
                                            << in.withGuard);
            const SqlLines cond = PutReadingIntoQuery(in);
            const QString text = cond.text();
            EXPECT_EQ(text.count(QLatin1Char('(')), text.count(QLatin1Char(')'))) << text.toStdString();
            // Each placeholder needs its own parameter, as a pattern used in two places is bound
            // twice.
            EXPECT_EQ(text.count(QLatin1Char('?')), cond.params.size());
            std::vector<int> found;
            try {
                found = run(cond);
            } catch (const db::Error& e) {
                // Reports the broken SQL and goes on to the next combination. The skipped count
                // then makes the final total fall short as well.
                ADD_FAILURE() << e.message().toStdString() << "\n" << text.toStdString();
                continue;
            }
            // Joint searches both kinds whatever the buttons say, so On with joint is expected to
            // find what neither button finds.
            const bool onOnly = in.onPressed && !in.kunPressed && !in.isJoint;
            const bool kunOnly = in.kunPressed && !in.onPressed && !in.isJoint;
            std::vector<int> expected = onOnly ? want[set].on : kunOnly ? want[set].kun : want[set].both;
            // Row 18 was inserted with "$kaku$", which the "*" patterns do not match, so only
            // +names finds it. The mazuru set has nothing to match there. As 18 is the highest
            // number, adding it at the end keeps the list ascending.
            if (in.plusNames && set < 2) expected.push_back(18);  // the name reading of the first pattern
            EXPECT_EQ(found, expected) << text.toStdString();
            ++combinations;
        }
    }
    // Three sets by 32 combinations. This also catches a loop that stopped covering them all.
    EXPECT_EQ(combinations, 96);
}

TEST(ReadingCondition, ZuruAlsoSearchesJiruAndKokujiIsOneLine)
{
    ReadingConditionInput in;
    in.patterns = {QStringLiteral("%*mazuru*%")};
    in.readingBoxNonEmpty = true;
    const SqlLines s = PutReadingIntoQuery(in);
    // The -jiru form is tried in its capital-marked shape, which is how row 12 of the fixture
    // stores it. The test on the fixture table finds that row by typing mazuru.
    EXPECT_TRUE(s.params.contains(QVariant(QStringLiteral("%* MAJIRU *%"))));

    in.patterns = {QStringLiteral("%*kokuji*%")};
    const SqlLines k = PutReadingIntoQuery(in);
    // The word kokuji is not looked up as a reading. It asks for entries whose Onyomi field starts
    // with "-", like row 4, and the fixed text needs no parameter.
    EXPECT_EQ(k.lines, QStringList{QStringLiteral("and Onyomi like '-%'")});
    EXPECT_TRUE(k.params.isEmpty());
}

TEST(ReadingSearch, RomajiKanaCyrillicOnKunOnTheFixture)
{
    searchtest::FixtureDatabase fx;
    // The SQL patterns work on the whole field, so "%*ka%ri*%" also matches "*kasa*tori*" in row
    // 7. The step that then looks at single readings takes them from KanjiArray, which has to hold
    // the same rows.
    searchtest::FixtureDatabase::fillKanjiArray();
    struct Case {
        const char16_t* reading;
        bool on, kun;
        std::vector<int> expected;
    } cases[] = {
        {u"a", false, false, {1, 2}},
        {u"kaku", false, false, {9, 17}},  // 9 through its capital-marked kun
        {u"kaku", false, true, {}},       // the capital-marked form is searched only with both kinds
        {u"kaku", true, false, {17}},
        {u"kokoro", false, false, {5}},
        {u"ココロ", false, false, {5}},
        {u"こころ", false, false, {5}},
        {u"sho:", false, false, {3}},
        {u"shou", false, false, {3}},    // variant form sho:
        {u"syo:", false, false, {3}},
        {u"ryou", false, false, {6}},
        {u"kyou", false, false, {16}},
        {u"ka.ri", false, false, {16}},  // kasa*tori of 7 matches only across two readings
        {u"kokuji", false, false, {4}},
        {u"nichi", true, false, {15}},
        {u"tu", false, false, {7}},
        {u"kanjiru", false, false, {11}},
        {u"mazuru", false, false, {12}},  // also searched as majiru
    };
    for (const Case& c : cases) {
        NonRadicalSearchInput in;
        in.reading = QString::fromUtf16(c.reading);
        in.onPressed = c.on;
        in.kunPressed = c.kun;
        const auto r = NonRadicalSearch(fx.conn, in);
        // Searched means that the query ran, not that it found anything: kaku with Kun alone
        // expects this outcome and an empty list.
        EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::Searched) << in.reading.toStdString();
        EXPECT_EQ(sorted(r.kanji), c.expected) << in.reading.toStdString();
    }
}

TEST(ReadingSearch, CyrillicReadingInTheRussianEdition)
{
    searchtest::FixtureDatabase fx;
    searchtest::FixtureDatabase::fillKanjiArray();
    const bool saved = RussianData;
    // This global outlives the test, so the last line restores it. The EXPECT checks do not leave
    // the test, so a mismatch above still reaches that line.
    RussianData = true;
    NonRadicalSearchInput in;
    in.russianEdition = false;  // only the transcription matters here
    // Cyrillic input is turned into the Latin form the table stores: this becomes kokoro, and the
    // two after it become sho: and nichi.
    in.reading = QStringLiteral("кокоро");
    EXPECT_EQ(sorted(NonRadicalSearch(fx.conn, in).kanji), (std::vector<int>{5}));
    in.reading = QStringLiteral("сё:");
    EXPECT_EQ(sorted(NonRadicalSearch(fx.conn, in).kanji), (std::vector<int>{3}));
    in.reading = QStringLiteral("нити");
    EXPECT_EQ(sorted(NonRadicalSearch(fx.conn, in).kanji), (std::vector<int>{15}));
    RussianData = saved;
}

// Each group of cases rests on a certain row. "counter" finds row 13 by the word in its text and
// row 14 only by the code "|@9" after its meaning, and "sun" finds row 15 through Nick, since its
// meaning is "day". Percent and underscore are LIKE wildcards in SQL but count as ordinary
// characters when typed; the dot is the wildcard for the user.
TEST(MeaningCondition, WordRulesOnTheFixture)
{
    searchtest::FixtureDatabase fx;
    struct Case {
        const char* meaning;
        std::vector<int> expected;
    } cases[] = {
        {"rank next", {1}},
        {"Rank Next", {1}},
        {"dumb", {2}},
        {"dum", {}},          // whole words only
        {"dum.", {2}},        // a dot is the wildcard
        {".stal", {3}},
        {"flat", {13}},       // a word inside a longer meaning
        {"counter", {13, 14}},  // the counter code too
        {"sun", {15}},        // the basic meaning
        {"o'clock", {10}},
        {"100% sure", {10}},
        {"snake_case", {10}},
    };
    for (const Case& c : cases) {
        const SqlLines cond = PutMeaningIntoQuery(QString::fromUtf8(c.meaning), true, false);
        EXPECT_EQ(runWhere(fx.conn, cond), c.expected) << c.meaning;
    }
}

// Meanings with capitals beyond ASCII (as the maintainers' data write them)
// are found by a lower-case query and the other way round, with and without
// the guard lines; an accent or ё against е still tells letters apart.
TEST(MeaningSearch, CapitalsBeyondAsciiAreFound)
{
    // SQLite's own LIKE folds only ASCII letters by default, so Рак and рак differ for it. The
    // rows mix both spellings to show that the search folds the rest. "citta" must find row 3 and
    // not the accented row 1.
    const struct Row {
        int nomer;
        const char* meaning;
        // Non-empty marks a word spelled with ё but stored with е. Row 2 holds Еж with this mark,
        // and the query ёж finds it through the two together.
        const char* yo;
    } ruRows[] = {{1, "Рак\\/\\созвездие", ""}, {2, "Еж", "1"}, {3, "рак\\/\\река", ""}, {4, "РОК", ""}},
      itRows[] = {{1, "Città del Vaticano\\/\\Roma", ""}, {2, "Mme CLÉMENT", ""}, {3, "citta del vaticano", ""}};
    const struct {
        bool russian;
        const char* typed;
        std::vector<int> expected;
    } cases[] = {
        {true, "рак", {1, 3}},
        {true, "РАК", {1, 3}},
        {true, "Созвездие", {1}},
        {true, "ёж", {2}},
        {true, "Ёж", {2}},
        {true, "рок", {4}},
        {false, "città del vaticano", {1}},
        {false, "CITTÀ DEL VATICANO", {1}},
        {false, "citta del vaticano", {3}},
        {false, "clément", {2}},
        {false, "ROMA", {1}},
    };
    const bool savedData = RussianData;
    // The two editions keep meanings in differently named columns, so each needs its own table and
    // its own insert statement.
    for (const bool russian : {true, false}) {
        RussianData = russian;
        QTemporaryDir dir;
        db::Connection conn({QStringLiteral("Database=") + dir.filePath(QStringLiteral("k.db"))});
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(russian));
        db::Statement ins(conn, QStringLiteral("insert into Kanji (Nomer,%1,%2,Str,Utility,Yo) values (?,?,'',5,1,?)")
                                    .arg(russian ? QStringLiteral("Russian") : QStringLiteral("Meanings"),
                                         russian ? QStringLiteral("RusNick") : QStringLiteral("Nick")));
        // The two arrays differ in length and so in type; copying them into vectors gives the
        // conditional one common type.
        for (const Row& r : russian ? std::vector<Row>(std::begin(ruRows), std::end(ruRows))
                                    : std::vector<Row>(std::begin(itRows), std::end(itRows))) {
            ins.reset();
            ins.bind(1, r.nomer).bind(2, QString::fromUtf8(r.meaning)).bind(3, QString::fromUtf8(r.yo)).run();
        }
        for (const auto& c : cases) {
            if (c.russian != russian)
                continue;
            // A guard that compared capitals more strictly than the condition would drop rows
            // here, so both ways must give the same list.
            for (const bool guards : {true, false}) {
                NonRadicalSearchInput in;
                in.meaning = QString::fromUtf8(c.typed);
                in.russianEdition = russian;
                in.interfaceLanguage = russian ? 2 : 3;
                in.withGuards = guards;
                const auto r = NonRadicalSearch(conn, in);
                EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::Searched) << c.typed << " " << r.message.toStdString();
                EXPECT_EQ(sorted(r.kanji), c.expected) << c.typed << (guards ? " with guards" : "");
            }
        }
    }
    RussianData = savedData;
}

TEST(MeaningCondition, RussianStressAndYo)
{
    const SqlLines stressed = PutMeaningIntoQuery(QStringLiteral("сло\u0301во"), true, true);
    // The number is the place of the stressed letter: in сло́во it is the third, giving "!3". The
    // pattern holds two backslashes because backslash is the LIKE escape character, and the pair
    // matches the single one in the stored text.
    EXPECT_TRUE(stressed.params.contains(QVariant(QStringLiteral("слово\\\\(!3)%")))) << stressed.params.first().toString().toStdString();
    const SqlLines bare = PutMeaningIntoQuery(QStringLiteral("слов\u0301о"), false, true);
    // With the second argument false the stress mark is dropped, and the plain word is among the
    // parameters.
    EXPECT_TRUE(bare.params.contains(QVariant(QStringLiteral("слово"))));

    const SqlLines four = PutMeaningIntoQuery(QStringLiteral("вода\u0301"), true, true);
    bool nick = false;
    // The stress is also looked for in the form used for the basic meaning, a star followed by the
    // place: the last letter of вода́ is the fourth, giving "*!4".
    for (const QVariant& v : four.params)
        nick = nick || v.toString() == QStringLiteral("вода*!4");
    EXPECT_TRUE(nick);

    const SqlLines yo = PutMeaningIntoQuery(QStringLiteral("ёж"), true, true);
    // The word is searched with е, which alone would also match words truly spelled with е. The
    // added line on Yo keeps only the entries marked as having ё.
    EXPECT_EQ(yo.lines.back(), QStringLiteral("and (Yo<>'')"));
    EXPECT_TRUE(yo.params.contains(QVariant(QStringLiteral("еж"))));

    const SqlLines counter = PutMeaningIntoQuery(QStringLiteral("счётный"), true, true);
    // A grammar term is looked up by the code after "|" as well as by its text. Although счётный
    // contains ё, no Yo line is added, since it would also cut off the entries found by code.
    EXPECT_TRUE(counter.lines.first().endsWith(QStringLiteral("or (Russian like '%|%@9%') or (Nomer=917))")));
    EXPECT_EQ(counter.lines.size(), 1);
    EXPECT_EQ(PutMeaningIntoQuery(QStringLiteral("непродуктивно"), true, true).lines,
              QStringList{QStringLiteral("and (Russian like '%|%@3%')")});
}

TEST(NonRadicalSearch, EntryNumbersAndCombinedBoxes)
{
    searchtest::FixtureDatabase fx;
    searchtest::FixtureDatabase::fillKanjiArray();
    NonRadicalSearchInput in;
    // A meaning made of digits only is taken as the number of an entry, so the result is that
    // entry itself.
    in.meaning = QStringLiteral("5");
    auto r = NonRadicalSearch(fx.conn, in);
    EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::EntryNumber);
    EXPECT_EQ(r.kanji, std::vector<int>{5});
    // Zero, a number above the entries, and one too long for a 32-bit int all give the same
    // answer, and never a neighbouring or wrapped-round entry.
    for (const char* bad : {"0", "20000", "123456789012"}) {
        in.meaning = QString::fromUtf8(bad);
        for (int lang : {1, 2, 3}) {
            in.interfaceLanguage = lang;
            r = NonRadicalSearch(fx.conn, in);
            EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::BadEntryNumber);
            EXPECT_TRUE(r.kanji.empty());
            EXPECT_EQ(r.message, lang == 1   ? QStringLiteral("No entry with this number!")
                                 : lang == 2 ? QStringLiteral("Нет статьи с таким номером!")
                                             : QStringLiteral("Nessuna voce con questo numero!"));
        }
    }
    // The reading is checked before the number is taken as an entry.
    in = {};
    // The reset just above also brings back the default interface language after the loop ended on
    // Italian; the English message expected below depends on it.
    in.meaning = QStringLiteral("5");
    in.reading = QStringLiteral("la");
    r = NonRadicalSearch(fx.conn, in);
    EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::InputError);
    EXPECT_TRUE(r.kanji.empty());
    EXPECT_EQ(r.message, QStringLiteral("Letter 'l' is not used in Japanese"));
    in.reading = QStringLiteral("kaku");
    // A valid reading does not narrow the choice: the number still decides the outcome, though
    // entry 5 is not read kaku.
    EXPECT_EQ(NonRadicalSearch(fx.conn, in).outcome, NonRadicalSearchResult::Outcome::EntryNumber);
    in = {};
    in.reading = QStringLiteral("kaku");
    in.meaning = QStringLiteral("corner");
    in.strokes.text = QStringLiteral("7");
    // Filled boxes are joined by "and". Row 17 alone has the reading kaku, the meaning corner and
    // 7 strokes, so changing only the strokes to 8 leaves nothing.
    EXPECT_EQ(NonRadicalSearch(fx.conn, in).kanji, std::vector<int>{17});
    in.strokes.text = QStringLiteral("8");
    r = NonRadicalSearch(fx.conn, in);
    EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::Searched);
    EXPECT_TRUE(r.kanji.empty());
}

TEST(NonRadicalSearch, ScopeAndTheSearchOutsideIt)
{
    searchtest::FixtureDatabase fx;
    NonRadicalSearchInput in;
    in.meaning = QStringLiteral("field");
    // The row for "field" has Utility 3, just past this upper limit, so the scope hides it until
    // the search is allowed outside.
    in.scopeClause = QStringLiteral("(Utility>0 and Utility<3)");
    auto r = NonRadicalSearch(fx.conn, in);
    EXPECT_TRUE(r.kanji.empty());
    EXPECT_FALSE(r.searchOutsideScope);
    in.searchOutsideScope = true;
    r = NonRadicalSearch(fx.conn, in);
    EXPECT_EQ(r.kanji, std::vector<int>{4});
    // The result carries the flag back, so a caller can tell that the kanji may lie outside the
    // scope.
    EXPECT_TRUE(r.searchOutsideScope);
}

TEST(NonRadicalSearch, TypedQuotesPercentAndPastedTextCannotChangeTheQuery)
{
    searchtest::FixtureDatabase fx;
    searchtest::FixtureDatabase::fillKanjiArray();
    using Outcome = NonRadicalSearchResult::Outcome;
    // Meanings: found literally or not at all.
    for (const char* m : {"' or '1'='1", "%", "_", "a%", "x') or (1=1", "\\", "'; drop table Kanji; --"}) {
        NonRadicalSearchInput in;
        in.meaning = QString::fromUtf8(m);
        const auto r = NonRadicalSearch(fx.conn, in);
        // A quote that ended the SQL string early would show up as Failed. An empty list alone
        // would not tell the two apart, so both are checked.
        EXPECT_NE(r.outcome, Outcome::Failed) << m;
        // Row 10 does contain "%" and "_", but only inside "100%" and "snake_case". Single
        // characters are compared as whole words and so find nothing, while a working wildcard
        // would return nearly the whole table.
        EXPECT_TRUE(r.kanji.empty()) << m;
    }
    // Readings with such characters fail their check before any SQL.
    for (const char* t : {"ka'%", "%", "a_b", "ka' or '1'='1"}) {
        NonRadicalSearchInput in;
        in.reading = QString::fromUtf8(t);
        const auto r = NonRadicalSearch(fx.conn, in);
        // An input error differs from Failed: the reading is refused with a message about the text
        // itself.
        EXPECT_EQ(r.outcome, Outcome::InputError) << t;
        EXPECT_FALSE(r.message.isEmpty()) << t;
    }
    // A pasted non-number in the Strokes box: the search reports its failure.
    for (int lang : {1, 2, 3}) {
        NonRadicalSearchInput in;
        in.interfaceLanguage = lang;
        in.strokes.text = QStringLiteral("5) or (1=1");
        const auto r = NonRadicalSearch(fx.conn, in);
        // The exception thrown for a bad stroke text does not leave NonRadicalSearch; it comes
        // back as this outcome with a general message.
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_TRUE(r.kanji.empty());
        EXPECT_EQ(r.message, lang == 1   ? QStringLiteral("Kanji search failed.")
                             : lang == 2 ? QStringLiteral("Сбой в поискe иероглифов.")
                                         : QStringLiteral("La ricerca ha fallito."));
    }
    // Checks that the table is still there and has kept its number of rows after all the texts
    // above.
    EXPECT_TRUE(fx.conn.tableExists(QStringLiteral("Kanji")));
    db::Cursor c(fx.conn, QStringLiteral("select count(*) from Kanji"));
    EXPECT_EQ(c.field(0).asInteger(), int(searchtest::fixtureRows().size()));
}

TEST(NonRadicalSearch, DatabaseErrorIsReportedAsFailure)
{
    db::Connection empty;
    QTemporaryDir dir;
    empty.setDatabasePath(dir.filePath(QStringLiteral("empty.db")));
    empty.connect(true);
    NonRadicalSearchInput in;
    // The file has no Kanji table, so any search that reaches the database must fail. A meaning is
    // filled in to make it get that far.
    in.meaning = QStringLiteral("day");
    const auto r = NonRadicalSearch(empty, in);
    EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::Failed);
    EXPECT_EQ(r.message, QStringLiteral("Kanji search failed."));
    EXPECT_TRUE(r.kanji.empty());
}

// Damage found after a sound start (the data pages of the Kanji table) is a
// failed search, said in the interface language, never an empty result.
TEST(NonRadicalSearch, DamagedDataPagesAreAFailedSearch)
{
    ResetProgramState();
    searchtest::FixtureDatabase fx;
    int pageSize = 0, root = 0;
    {
        // The inner block destroys both statements before the disconnect below, because SQLite
        // does not fully close a connection that still has open statements.
        db::Statement ps(fx.conn, QStringLiteral("pragma page_size"));
        ASSERT_TRUE(ps.step());
        pageSize = ps.columnInt(0);
        db::Statement rs(fx.conn, QStringLiteral("select rootpage from sqlite_master where name='Kanji'"));
        ASSERT_TRUE(rs.step());
        root = rs.columnInt(0);
    }
    // Closing before the write makes sure that no page cached by this connection hides the damage.
    fx.conn.disconnect();
    {
        QFile f(fx.path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1, so page n starts at (n - 1) * pageSize. With 4096-byte
        // pages, root page 2 would start at byte 4096.
        ASSERT_TRUE(f.seek(qint64(root - 1) * pageSize));
        // The page no longer has a valid b-tree header. The schema lives on page 1, which stays
        // intact, so the table is still known after reopening and the error comes only when its
        // rows are read.
        f.write(QByteArray(pageSize, '\x5A'));
    }
    // Reopens after the inner block has closed the QFile, so the overwritten page is already
    // flushed to the file.
    fx.conn.connect(false);
    NonRadicalSearchInput in;
    in.meaning = QStringLiteral("day");
    const struct {
        int lang;
        const char* text;
    } cases[] = {
        {LangEnglish, "Kanji search failed."},
        {LangRussian, "Сбой в поискe иероглифов."},
        {LangItalian, "La ricerca ha fallito."},
    };
    for (const auto& c : cases) {
        in.interfaceLanguage = c.lang;
        const auto r = NonRadicalSearch(fx.conn, in);
        EXPECT_EQ(r.outcome, NonRadicalSearchResult::Outcome::Failed);
        EXPECT_EQ(r.message, QString::fromUtf8(c.text));
    }
}

TEST(ReadingPostFilter, SingleReadingsAndWildcardMatch)
{
    // The readings come out without commas, stars and the digits in front of the kun field. What
    // follows "|" is dropped, so vx is missing from the result.
    EXPECT_EQ(SingleReadings(QStringLiteral("*a*,*aku*"), QStringLiteral("333*odosu*odoshi*|*vx*")),
              (QStringList{QStringLiteral("a"), QStringLiteral("aku"), QStringLiteral("odosu"),
                           QStringLiteral("odoshi")}));
    // A lone "-" stands for no On reading, and capitals are lowered.
    EXPECT_EQ(SingleReadings(QStringLiteral("-"), QStringLiteral("0*Kasa*")), QStringList{QStringLiteral("kasa")});

    // Here the reading is a single word without stars. A star in the pattern fixes the start or
    // the end of the word, so "%*ka%" needs a word beginning with ka and "%ka*%" one ending in it.
    // The wildcard may also stand for nothing: kari matches "%*ka%ri*%".
    struct Case {
        const char* reading;
        const char* pattern;
        bool match;
    } cases[] = {
        {"kakari", "%*ka%ri*%", true},
        {"kari", "%*ka%ri*%", true},
        {"akari", "%*ka%ri*%", false},   // must start with ka: no skipping to a later k
        {"sakai", "%*ka%i*%", false},
        {"kaxi", "%*ka%i*%", true},
        {"kxai", "%*ka%i*%", false},     // nor past an unmatched letter inside
        {"kasa", "%*ka%ri*%", false},
        {"katsu", "%*ka%su*%", false},   // the wildcard does not take the t of tsu
        {"kasu", "%*ka%su*%", true},
        {"kachi", "%*ka%hi*%", false},   // nor the c of chi
        {"kahi", "%*ka%hi*%", true},
        {"kakaru", "%*ka%", true},
        {"toka", "%ka*%", true},
        {"n'a", "%*n''%*%", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingMatchesPattern(QString::fromUtf8(c.reading), QString::fromUtf8(c.pattern)), c.match)
            << c.reading << " " << c.pattern;

    searchtest::FixtureDatabase::fillKanjiArray();
    // Tried against ka...ri, row 7 has kasa and tori but no single reading with both parts, row 8
    // has akari, which starts with another letter, and row 16 has kakari and stays.
    std::vector<int> found{7, 16, 8};
    FilterSearchResults(found, {QStringLiteral("%*ka%ri*%")}, true);
    EXPECT_EQ(found, std::vector<int>{16});
    // Only a wildcard inside a word filters.
    found = {7, 16, 8};
    // Row 8 has no reading that starts with ka, yet it stays. This shows that the filter was not
    // applied at all, and the order of the list is kept too.
    FilterSearchResults(found, {QStringLiteral("%*ka%")}, true);
    EXPECT_EQ(found, (std::vector<int>{7, 16, 8}));
}

namespace {

// Typed texts for the guard comparisons: plain words, wildcards, variants,
// kana, both kinds of readings and the special meanings.
const char* const kGuardReadings[] = {"a", "kaku", "ka.ri", ".ka", "ka.", "sho:", "shou", "ryou", "kokoro",
                                      "tu", "mazuru", "kanjiru", "nichi", "hi", "kokuji", "o'clock", "kyou",
                                      "ji", "zu", "kou", "sei", "ka", "toki", "mi.", "こころ"};
// Some of these, such as "water" and "unyielding", match nothing in the fixture. They can make a
// difference only on the full database.
const char* const kGuardMeanings[] = {"rank next", "dumb", "dum.", ".stal", "counter", "unyielding", "sun",
                                      "o'clock", "100% sure", "snake_case", "day", "heart", "water", "a",
                                      "bri.", "to", "big dog", "light", "mind"};

// Runs every text twice and compares the answers. The caller must have filled KanjiArray from the
// same database, since the reading searches use it.
void expectGuardsChangeNothing(db::Connection& conn)
{
    for (const char* r : kGuardReadings)
        for (int buttons = 0; buttons < 3; ++buttons)
            for (bool names : {false, true}) {
                NonRadicalSearchInput in;
                in.reading = QString::fromUtf8(r);
                // Value 0 leaves both buttons up, 1 presses On and 2 presses Kun. Both pressed
                // together is left out, as it finds the same as neither.
                in.onPressed = buttons == 1;
                in.kunPressed = buttons == 2;
                in.plusNames = names;
                const auto guarded = NonRadicalSearch(conn, in);
                // Nothing else changes between the two searches, so any difference comes from the
                // guard lines.
                in.withGuards = false;
                const auto plain = NonRadicalSearch(conn, in);
                EXPECT_EQ(guarded.outcome, plain.outcome) << r;
                // The lists are compared unsorted, so the guards may not change the order of the
                // results either.
                EXPECT_EQ(guarded.kanji, plain.kanji) << r << " buttons " << buttons << " names " << names;
            }
    for (const char* m : kGuardMeanings) {
        NonRadicalSearchInput in;
        in.meaning = QString::fromUtf8(m);
        const auto guarded = NonRadicalSearch(conn, in);
        in.withGuards = false;
        const auto plain = NonRadicalSearch(conn, in);
        EXPECT_EQ(guarded.kanji, plain.kanji) << m;
    }
}

}  // namespace

TEST(GuardedSearch, SameKanjiAsTheConditionAloneOnTheFixture)
{
    searchtest::FixtureDatabase fx;
    searchtest::FixtureDatabase::fillKanjiArray();
    expectGuardsChangeNothing(fx.conn);
}

TEST(GuardedSearch, SameKanjiAsTheConditionAloneOnTheFullDatabase)
{
    QString why;
    // An empty path means that the database is not available here; the reason is put into why, and
    // the test is then skipped, not failed.
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &why);
    if (path.isEmpty())
        GTEST_SKIP() << why.toStdString();
    db::Connection conn;
    conn.setDatabasePath(path);
    conn.connect(false);
    // Clears the whole array first, so no fixture readings from an earlier test remain for numbers
    // this database does not have.
    KanjiArray.assign(size_t(KanjiArrayCapacity) + 1, TKanjiArrayElement{});
    db::Statement st(conn, QStringLiteral("select Nomer, Onyomi, Kunyomi from Kanji"));
    while (st.step()) {
        const int n = st.columnInt(0);
        // The number comes from the file and is used as an index, so a row outside 1 to the
        // capacity is passed over; it would otherwise be written beyond the array.
        if (n > 0 && n <= KanjiArrayCapacity) {
            KanjiArray[size_t(n)].Onyomi = st.columnText(1);
            KanjiArray[size_t(n)].Kunyomi = st.columnText(2);
        }
    }
    expectGuardsChangeNothing(conn);
}

TEST(GuardedSearch, GuardIsTheLongestCommonLiteralRun)
{
    // A text matching any of the patterns must contain what they all share, so testing for that
    // part first loses no match. The patterns hold "ryou", " RYO: " and "ryo:". Compared without
    // regard to case they share "ryo"; the star before it is not common, because a space follows
    // it in the second pattern.
    const SqlLines g = ImpliedLikeGuard({QStringLiteral("Onyomi"), QStringLiteral("Kunyomi")},
                                        {QStringLiteral("%*ryou*%"), QStringLiteral("%* RYO: *%"),
                                         QStringLiteral("%*ryo:*%")});
    ASSERT_EQ(g.lines.size(), 1);
    // One pattern is tested on all the columns, joined by "or", so a kanji passes if either kind
    // of reading contains the run.
    EXPECT_EQ(g.lines[0], QStringLiteral("and ((Onyomi like ? escape '\\') or (Kunyomi like ? escape '\\'))"));
    EXPECT_EQ(g.params[0].toString(), QStringLiteral("%ryo%"));
    // Escaped wildcards are literal characters and break runs.
    EXPECT_EQ(ImpliedLikeGuard({QStringLiteral("M")}, {QStringLiteral("100\\% sure")}).params[0].toString(),
              QStringLiteral("%sure%"));
    // Nothing is common to a and b, so no guard can be given and the condition has to work alone.
    // In the case above, the escaped percent parts "100" from "sure", and the longer piece is
    // taken.
    EXPECT_TRUE(ImpliedLikeGuard({QStringLiteral("M")}, {QStringLiteral("%a%"), QStringLiteral("%b%")}).lines.isEmpty());
}
