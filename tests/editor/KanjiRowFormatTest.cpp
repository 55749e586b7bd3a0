/*
 * Pins the exact text that the row functions give for one kanji: nick, meanings, readings,
 * radical, layout, compounds, dictionary references and stroke order. The functions take plain
 * strings and flags, and reach word numbers or columns through callbacks, so the tests need no
 * database. The nick and meanings tests run in a fixture that switches the global RussianData on;
 * the rest run with it left alone. Where a word lookup can fail, the tests check both the text
 * that remains and the message added to the caller's list.
 */
#include "editor/KanjiRowFormat.h"

#include "data/ProgramState.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// RussianData outlives a single test, so TearDown puts it back to false even after a fatal
// assertion. It does not restore an earlier value: tests outside the fixture count on false being
// the normal state.
class RussianDataOn : public ::testing::Test {
protected:
    void SetUp() override { RussianData = true; }
    void TearDown() override { RussianData = false; }
};

TEST_F(RussianDataOn, NickVariantsPerEdition) {
    // Capitals are recorded as 1-based positions, each closed by an asterisk: in "Вода Лёд" В is 1
    // and Л is 6, giving "1*6*". In "-Ёж" the hyphen takes position 1, so Ё is 2. A nick with no
    // variants stays bare, without the closing asterisk.
    const struct {
        const char* nick;
        bool velmora;
        const char* expected;
        const char* ucn;
    } cases[] = {
        {"-ness", false, "-ness*#*ness*", ""},
        {"pre-", false, "pre-*#*pre*", ""},
        {"water", false, "water", ""},
        {"Ёлка", true, "ёлка*#*елка*", "1*"},
        {"Вода Лёд", true, "вода лёд*#*вода лед*", "1*6*"},
        {"-Ёж", true, "-ёж*#*-еж*#*Ёж*", "2*"},  // the hyphen variant takes the master text
        {"Ship", true, "ship", ""},              // only Cyrillic capitals are recorded
    };
    for (const auto& c : cases) {
        const NickResult r = NickForEdition(u(c.nick), QString(), c.velmora, false);
        EXPECT_EQ(r.nick, u(c.expected)) << c.nick;
        // QString compares null and empty as equal, so an expected "" accepts either.
        EXPECT_EQ(r.ucn, u(c.ucn)) << c.nick;
    }
    // The Italian master falls back to the English nick when its own is empty.
    EXPECT_EQ(NickForEdition(QString(), u("tree"), true, true).nick, u("tree"));
    EXPECT_EQ(NickForEdition(u("albero"), u("tree"), true, true).nick, u("albero"));
}

TEST_F(RussianDataOn, VelmoraMeaningsStoreYoAndCapitalsApart) {
    // Every ё is counted among е/ё letters and stored as е; capitals are
    // lowered with their positions, shifted back by doubled apostrophes.
    MeaningsResult r = MeaningsForEdition(10, u("Ёж и ель, ёлка"), QString(), true, false);
    EXPECT_EQ(r.meanings, u("еж и ель\\,\\ елка"));
    EXPECT_EQ(r.yo, u("1,3"));
    EXPECT_EQ(r.uc, u("1*"));

    // A stands at 3 and B at 7 in the raw text. One pair before A and two before B bring them to 2
    // and 5.
    r = MeaningsForEdition(10, u("''A'' B"), QString(), true, false);
    EXPECT_EQ(r.uc, u("2*5*"));  // each '' shows as one character: positions move back
    // A run of four moves X from 5 to 2, three places and not two, so a run does not count as two
    // separate pairs.
    r = MeaningsForEdition(10, u("''''X"), QString(), true, false);
    EXPECT_EQ(r.uc, u("2*"));

    // Kanji from 6356 on, Zorvane and the Italian master keep their case.
    r = MeaningsForEdition(6356, QString(), u("Light - bright"), true, false);
    EXPECT_EQ(r.meanings, u("Light — bright"));
    EXPECT_TRUE(r.uc.isEmpty());
    r = MeaningsForEdition(5, u("Sun - day"), u("ignored"), false, false);
    EXPECT_EQ(r.meanings, u("Sun — day"));
    // Outside the Italian master an empty text for a low kanji number stays empty; the English one
    // is not borrowed.
    EXPECT_EQ(MeaningsForEdition(5, QString(), u("English"), false, false).meanings, QString());
    EXPECT_EQ(MeaningsForEdition(5, QString(), u("English"), true, true).meanings, u("English"));
}

// FrameOnyomi adds only the outer asterisks that are missing, so framing twice changes nothing,
// and a reading that starts with a hyphen is left as it is. An empty radical still gets both of
// its asterisks.
TEST(KanjiRowFormat, OnyomiBushuAndLayout) {
    const struct {
        const char* in;
        const char* out;
    } onyomi[] = {{"-", "-"}, {"KAN", "*KAN*"}, {"*KAN*", "*KAN*"}, {"-KOKU", "-KOKU"}, {"a*,*aku", "*a*,*aku*"}};
    for (const auto& c : onyomi) EXPECT_EQ(FrameOnyomi(u(c.in)), u(c.out)) << c.in;

    EXPECT_EQ(BushuForEdition(u("12/85")), u("*12*85*"));
    EXPECT_EQ(BushuForEdition(QString()), u("**"));
    // The short forms are whole codes; the pad's own rows with a digit keep it.
    const struct {
        const char* in;
        const char* out;
    } layouts[] = {{"V3", "v"}, {"V4", "v"}, {"V5", "v"}, {"H3", "h"}, {"HV3", "hv3"}, {"HV4", "hv4"},
                   {"V3H", "v3h"}, {"EV3", "ev3"}, {"VE3", "ve3"}, {"EH3", "eh3"}, {"EB", "eb"}, {"", ""}};
    for (const auto& c : layouts) EXPECT_EQ(LayoutForEdition(u(c.in)), u(c.out)) << c.in;
}

TEST(KanjiRowFormat, KunyomiRewrites) {
    // Numbers are written back with at least five digits: 45 becomes 00045, while 123456 keeps all
    // six.
    QHash<QString, qint64> jwords{{u("00123"), 45}, {u("00999"), 123456}};
    const WordNumberLookup lookup = [&](const QString& n) -> std::optional<qint64> {
        auto it = jwords.find(n);
        if (it == jwords.end()) return std::nullopt;
        return *it;
    };
    // A note runs from ">" through the next asterisk, and both go with it. "m" turns to "n" before
    // b or m only when at least two characters follow it: in "kambo" it does, in "kamb" it does
    // not.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ka.ru*>note*miru", "ka.ru*miru"},
        {"KA*MI", "KA * MI"},
        {"shimbun*amma*", "shinbun*anma*"},
        {"kamb", "kamb"},                  // "m" among the last two characters stays
        {"kambo", "kanbo"},
        {"aQ1*b", "aQ1*b"},                // marks L, Q, V get no blanks
        {"KA*b", "KA *b"},
        {"LA*b", "LA*b"},                  // the capital follows a mark letter
        {"BO:*x", "BO: *x"},
        {"ka=00123*", "ka=00045*"},
        {"ka=00999*", "ka=123456*"},
        {"ka=0012", "ka=0012"},            // fewer than five characters: no reference
        {"x>drop", "x"},                   // an unclosed note runs to the end
    };
    // Each reference in the table is found, so no message arises and the null list is enough.
    for (const auto& c : cases) EXPECT_EQ(RewriteKunyomi(u(c.in), 7, lookup, nullptr), u(c.out)) << c.in;

    QStringList messages;
    // An unknown word keeps its place as five zeros, and the message names the kanji passed as the
    // second argument.
    EXPECT_EQ(RewriteKunyomi(u("a=00777*"), 12, lookup, &messages), u("a=00000*"));
    EXPECT_EQ(messages, QStringList{u("No such word: 00777 (in kanji 12)")});
}

TEST(KanjiRowFormat, CompoundsRenumberedThroughJWords) {
    const WordNumberLookup lookup = [](const QString& n) -> std::optional<qint64> {
        if (n == QLatin1String("123")) return 7;
        if (n == QLatin1String("456")) return 8;
        return std::nullopt;
    };
    QStringList messages;
    EXPECT_EQ(RewriteCompounds(u("1:123,2:456"), 1, lookup, &messages), u("1:7,2:8"));
    // Only the digits after the colon are replaced; the marks before and after them stay.
    EXPECT_EQ(RewriteCompounds(u("#1:123!,N:456@x"), 1, lookup, &messages), u("#1:7!,N:8@x"));
    EXPECT_EQ(RewriteCompounds(u("1:/x,2:{1"), 1, lookup, &messages), u("1:/x,2:{1"));
    // The lookup knows no such number, so the empty message list below also shows that an entry
    // starting with "=" is never looked up.
    EXPECT_EQ(RewriteCompounds(u("=0:01.01.2020|"), 1, lookup, &messages), u("=0:01.01.2020|"));
    EXPECT_TRUE(messages.isEmpty());
    // Unlike a kunyomi reference, an unknown word here loses its colon and number, but the entry
    // itself stays.
    EXPECT_EQ(RewriteCompounds(u("1:999,2:123"), 5, lookup, &messages), u("1,2:7"));
    EXPECT_EQ(messages, QStringList{u("No such word: 999 (in kanji 5)")});
}

TEST(KanjiRowFormat, DictsLettersInOrder) {
    // QHash has no order, so the order of the letters must come from DictsForEdition. Zero and
    // negative references, such as Gakken and RefT here, write nothing, and letters inside a value
    // are lowered.
    QHash<QString, QString> row{{u("RefA"), u("5")},   {u("RefC"), u("c1")},      {u("Gakken"), u("0")},
                                {u("RefM"), u("272P/1,525")}, {u("RefO"), u("525A")}, {u("BusyPeople"), u("3.14")},
                                {u("KodanshaCompact"), u("35")}, {u("RefT"), u("-3")}, {u("JLPT"), u("2")},
                                {u("FreshChanges"), u("")}};
    // Captures the row by reference, so the later changes to it are seen; a column that is absent
    // reads as a null string.
    auto column = [&](const char* c) { return row.value(QLatin1String(c)); };
    EXPECT_EQ(DictsForEdition(column), u("A5Cc1M272p/1,525O525aY35Z3.14#2*"));
    row[u("FreshChanges")] = u("-1");
    row[u("JLPT")] = u("0");
    EXPECT_EQ(DictsForEdition(column), u("A5Cc1M272p/1,525O525aY35Z3.14"));
    row[u("FreshChanges")] = u("13");
    EXPECT_EQ(DictsForEdition(column), u("A5Cc1M272p/1,525O525aY35Z3.14*13"));
}

TEST(KanjiRowFormat, StrokeOrderLists) {
    // Line n of the list sits at index n - 1, so "7001|abc" lands at 7000. The entries with no
    // number or one past 13108 neither fill a line nor lengthen the list.
    const QStringList list = StrokeOrderList({u("1,a b,2"), QString()}, {u("7001|abc"), u("x|bad"), u("99999|far")}, 13108);
    ASSERT_EQ(list.size(), 2 + 6753 + (13108 - 2 - 6753));
    EXPECT_EQ(list[7000], u("0,abc,0"));

    StrokeOrderValues v = ParseStrokeOrderLine(list[7000]);
    EXPECT_EQ(v.zizazur, 0);
    EXPECT_EQ(v.kakijun, u("abc"));
    EXPECT_EQ(v.wwwjdic, 0);
    EXPECT_TRUE(v.valid);

    v = ParseStrokeOrderLine(list[0]);
    EXPECT_EQ(v.zizazur, 1);
    EXPECT_EQ(v.kakijun, u("a b"));
    EXPECT_EQ(v.wwwjdic, 2);

    v = ParseStrokeOrderLine(list[1]);  // no line: 0, null, 0
    EXPECT_TRUE(v.kakijun.isNull());

    v = ParseStrokeOrderLine(u("x,t,y"));  // damaged numbers are stored as 0 and reported
    EXPECT_FALSE(v.valid);
    EXPECT_EQ(v.zizazur, 0);
    EXPECT_EQ(v.wwwjdic, 0);
    EXPECT_EQ(v.kakijun, u("t"));
}

}  // namespace
