// The interpretation of a pasted text: its route, where digits go, the kanji
// it names and the words they make, on the full default database.
#include "common/FullDatabase.h"
#include "platform/db/Database.h"
#include "words/PastedText.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

using namespace words;

namespace {

// One row of the route table. The `russian` flag goes to both the scan and the routing, because
// the edition decides which characters count as letters and which mixtures are accepted.
struct RouteCase {
    const char* name;
    QString text;
    bool russian;
    PasteRoute route;
};

// The length limit is counted in QChar units, so repeating a one-unit string n times gives a text
// of exactly n units. The rows at 1000 and 1001 rest on that.
QString repeated(const QString& s, int n) { return s.repeated(n); }

// A word table of the columns a paste reads, in a file of its own.
void openTangoTable(db::Connection& c, const QTemporaryDir& dir) {
    // The path has to be set before connecting. The file lies in the caller's temporary directory,
    // which is deleted with the QTemporaryDir object, so `dir` must outlive the connection.
    c.setDatabasePath(dir.filePath(QStringLiteral("t.db")));
    c.connect(true);
    // The column order matters: the tests below insert with "values (...)" and no column names, so
    // a column added or moved here must be added or moved in both of their insert statements too.
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key, Section integer, Anchor integer, K1 integer,"
                          " K2 integer, K3 integer, K4 integer, MN integer, Utility integer, Kana text, Reading text,"
                          " Meaning text, Hyphens text, Yo text)"));
}

}  // namespace

// Runs each text through the same three steps, cleaning, scanning and routing. Some texts stand in
// the table twice with a different edition: "вода" is Letters in the Russian one and Kanji in the
// other, and "漢字 " with its blank is Kanji in the Russian one and Inconsistent in the other. Kanji
// is also the route of a text in which nothing is recognised, such as "!?;".
TEST(PastedText, RouteOfEachKindOfText) {
    const RouteCase cases[] = {
        {"one kanji", QStringLiteral("漢"), false, PasteRoute::Kanji},
        {"a word of two kanji", QStringLiteral("漢字"), false, PasteRoute::Kanji},
        {"eight kanji", QStringLiteral("山川水火山川水火"), false, PasteRoute::Kanji},
        {"hiragana", QStringLiteral("かな"), false, PasteRoute::Kana},
        {"katakana with the long mark", QStringLiteral("カード"), false, PasteRoute::Kana},
        {"half-width katakana", QStringLiteral("ｶﾅ"), false, PasteRoute::Kana},
        {"romaji", QStringLiteral("kana"), false, PasteRoute::Letters},
        {"romaji with macron and blank", QStringLiteral("tōkyō eki"), false, PasteRoute::Letters},
        {"English meaning with apostrophe", QStringLiteral("o'clock"), false, PasteRoute::Letters},
        {"Cyrillic in the Russian edition", QStringLiteral("вода"), true, PasteRoute::Letters},
        {"Cyrillic elsewhere is no letter", QStringLiteral("вода"), false, PasteRoute::Kanji},
        {"digits", QStringLiteral("12"), false, PasteRoute::Digits},
        {"digits in full-width parentheses", QStringLiteral("（12）"), false, PasteRoute::Digits},
        {"overlong digits", repeated(QStringLiteral("9"), 40), false, PasteRoute::Digits},
        {"kanji and a blank, English edition", QStringLiteral("漢字 "), false, PasteRoute::Inconsistent},
        {"kanji and a blank, Russian edition", QStringLiteral("漢字 "), true, PasteRoute::Kanji},
        {"letters and digits", QStringLiteral("abc12"), false, PasteRoute::Inconsistent},
        {"kana and digits", QStringLiteral("かな1"), false, PasteRoute::Inconsistent},
        {"kana and letters, Russian edition: kana", QStringLiteral("かなabc"), true, PasteRoute::Kana},
        {"punctuation only: no known text", QStringLiteral("!?;"), false, PasteRoute::Kanji},
        {"empty", QString(), false, PasteRoute::Nothing},
        {"only control characters", QStringLiteral("\r\n\t\x01"), false, PasteRoute::Nothing},
        {"a word with a line break", QStringLiteral("漢字\r\n"), false, PasteRoute::Kanji},
        {"romaji with a tab inside", QStringLiteral("ka\tna"), false, PasteRoute::Letters},
        {"1000 units", repeated(QStringLiteral("a"), 1000), false, PasteRoute::Letters},
        {"1001 units", repeated(QStringLiteral("a"), 1001), false, PasteRoute::TooLarge},
        {"1001 units of line breaks count too", repeated(QStringLiteral("\n"), 1001), false, PasteRoute::TooLarge},
    };
    for (const RouteCase& c : cases) {
        // The scan sees only the cleaned text, so a line break after 漢字 or a tab inside romaji
        // does not make the text inconsistent.
        const QString cleaned = DropControlCharacters(c.text);
        const PasteScan scan = ScanPastedText(cleaned, c.russian);
        // The raw text is passed beside the cleaned one because the size limit applies to what was
        // pasted: 1001 line breaks are TooLarge, though four control characters alone give
        // Nothing.
        EXPECT_EQ(int(RoutePastedText(c.text, cleaned, scan, c.russian)), int(c.route)) << c.name;
    }
}

// The scan collects candidates by character range and does not ask whether the database knows
// them. Full-width Ａ and Ｂ are therefore in the list while the full-width parentheses are not;
// PastedKanjiNumbers settles later which candidates are real kanji.
TEST(PastedText, KanjiCharactersIncludingSurrogatePairs) {
    struct Case {
        QString text;
        // Whole code points in text order, not UTF-16 units: U+2000B takes two QChars in the text
        // but is one element here.
        std::vector<char32_t> kanji;
    } cases[] = {
        {QStringLiteral("漢字"), {0x6F22, 0x5B57}},
        {QString::fromUcs4(U"\U0002000B字"), {0x2000B, 0x5B57}},  // a pair is one kanji
        {QString(QChar(0xD840)) + QStringLiteral("字"), {0x5B57}},   // a lone high half is none
        {QString(QChar(0xDC0B)) + QStringLiteral("字"), {0x5B57}},   // nor a lone low half
        {QString::fromUcs4(U"\U0001F600"), {}},                      // an emoji is no kanji
        {QStringLiteral("ＡＢ（）"), {0xFF21, 0xFF22}},               // full-width letters are looked up and not found
    };
    for (const Case& c : cases) {
        // These texts hold no control characters, so they are scanned without the cleaning step.
        const PasteScan s = ScanPastedText(c.text, false);
        EXPECT_EQ(s.kanji, c.kanji) << c.text.toStdString();
    }
}

// The value decides the box, not the number of digits. Up to 30 goes to the stroke box and 31 or
// more to the meaning box, so "007" counts as 7 and the 22-digit text ending in 31 counts as 31.
// The box still receives the digits as pasted, leading zeros included and parentheses removed.
TEST(PastedText, DigitsGoToTheStrokeBoxOrTheMeaningBox) {
    struct Case {
        QString text;
        bool meaningFocused;
        // False means the stroke box. A focused meaning box makes this true even for 12, which
        // would otherwise be a stroke count.
        bool toMeaning;
        QString boxText;
        // False only for "（）", which has the shape of a digits text but leaves no digit once the
        // parentheses are gone.
        bool usable;
        // True from 2147483648 on, one more than a 32-bit signed integer holds. Such a text is
        // still usable and goes to the meaning box.
        bool overlong;
    } cases[] = {
        {QStringLiteral("12"), false, false, QStringLiteral("12"), true, false},
        {QStringLiteral("30"), false, false, QStringLiteral("30"), true, false},
        {QStringLiteral("31"), false, true, QStringLiteral("31"), true, false},
        {QStringLiteral("12"), true, true, QStringLiteral("12"), true, false},  // the focused meaning box takes any number
        {QStringLiteral("007"), false, false, QStringLiteral("007"), true, false},
        {QStringLiteral("0000000000000000000031"), false, true, QStringLiteral("0000000000000000000031"), true, false},
        // The largest integer is still a number; one more is not.
        {QStringLiteral("2147483647"), false, true, QStringLiteral("2147483647"), true, false},
        {QStringLiteral("2147483648"), false, true, QStringLiteral("2147483648"), true, true},
        {QStringLiteral("99999999999999999999999999999999"), false, true, QStringLiteral("99999999999999999999999999999999"), true, true},
        {QStringLiteral("99999999999999999999999999999999"), true, true, QStringLiteral("99999999999999999999999999999999"), true, true},
        {QStringLiteral("（12）"), false, false, QStringLiteral("12"), true, false},
        {QStringLiteral("（）"), false, false, QString(), false, false},
    };
    for (const Case& c : cases) {
        const DigitsTarget t = DigitsTargetOf(c.text, c.meaningFocused);
        EXPECT_EQ(t.usable, c.usable) << c.text.toStdString();
        // Without a digit there is no target, so the remaining fields have no meaning and are not
        // compared.
        if (!c.usable) continue;
        EXPECT_EQ(t.overlong, c.overlong) << c.text.toStdString();
        EXPECT_EQ(t.toMeaning, c.toMeaning) << c.text.toStdString();
        EXPECT_EQ(t.text, c.boxText) << c.text.toStdString();
    }
}

// Checks the decision for a paste that was not found. The English edition lists the kanji in each
// row and at most adds a notice or a free search. In the Russian edition the current answer or the
// remembered action picks one step, and an edited text is started over instead of being listed or
// searched. A free search takes at most four kanji: with five, the step becomes a listing and the
// answer is changed to match.
TEST(PastedText, NotFoundStepsByEditionRememberedActionAndAnswer) {
    struct Case {
        const char* name;
        bool russian;
        // `remembered` is the stored action, `answer` the one given for the current text, and
        // `kanji` the number of kanji in it.
        int remembered, answer, kanji;
        bool edited;
        bool notice, free, list, restart;
        // The answer as the call leaves it. Doing nothing turns AnswerNone into AnswerDoNothing,
        // and passing that back in, as the row "then listed silently" does, is what keeps the
        // notice from appearing twice.
        int answerAfter;
    } cases[] = {
        {"English: kanji listed", false, PasteAsk, AnswerNone, 3, false, false, false, true, false, AnswerNone},
        // That edition lists the kanji whatever was remembered.
        {"English, free search remembered: searched and listed", false, PasteFreeSearch, AnswerNone, 3, false, false, true, true, false, AnswerNone},
        {"English, free search remembered, five kanji: listed", false, PasteFreeSearch, AnswerNone, 5, false, false, false, true, false, AnswerListKanji},
        {"English, do nothing: notice once, listed", false, PasteDoNothing, AnswerNone, 3, false, true, false, true, false, AnswerDoNothing},
        {"English, do nothing: then listed silently", false, PasteDoNothing, AnswerDoNothing, 3, false, false, false, true, false, AnswerDoNothing},
        {"Russian, do nothing remembered: notice, nothing listed", true, PasteDoNothing, AnswerNone, 3, false, true, false, false, false, AnswerDoNothing},
        {"Russian, free search remembered: not listed", true, PasteFreeSearch, AnswerNone, 3, false, false, true, false, false, AnswerNone},
        {"Russian answer: list", true, PasteAsk, AnswerListKanji, 3, false, false, false, true, false, AnswerListKanji},
        {"Russian answer: free search", true, PasteAsk, AnswerFreeSearch, 2, false, false, true, false, false, AnswerFreeSearch},
        {"Russian answer: free search, five kanji", true, PasteAsk, AnswerFreeSearch, 5, false, false, false, true, false, AnswerListKanji},
        {"Russian answer: free search on an edited text", true, PasteAsk, AnswerFreeSearch, 2, true, false, false, false, true, AnswerFreeSearch},
        {"Russian answer: list an edited text", true, PasteAsk, AnswerListKanji, 2, true, false, false, false, true, AnswerListKanji},
        {"Russian answer: do nothing", true, PasteAsk, AnswerDoNothing, 2, false, false, false, false, false, AnswerDoNothing},
        {"Russian, list remembered", true, PasteListKanji, AnswerNone, 2, false, false, false, true, false, AnswerNone},
    };
    for (const Case& c : cases) {
        // DecideUnresolved takes the answer by reference and may overwrite it, so it gets a copy
        // that is compared afterwards.
        int answer = c.answer;
        const UnresolvedStep s = DecideUnresolved(c.russian, c.remembered, answer, c.kanji, c.edited);
        EXPECT_EQ(s.notFoundNotice, c.notice) << c.name;
        EXPECT_EQ(s.freeSearch, c.free) << c.name;
        EXPECT_EQ(s.listKanji, c.list) << c.name;
        EXPECT_EQ(s.restartWithEditedText, c.restart) << c.name;
        EXPECT_EQ(answer, c.answerAfter) << c.name;
    }
    // The question is put only when three things hold together: the Russian edition, no remembered
    // action, and no earlier question for this text. Each of the next three lines breaks one of
    // them.
    EXPECT_TRUE(AskAboutUnresolved(true, PasteAsk, false));
    EXPECT_FALSE(AskAboutUnresolved(true, PasteAsk, true));  // once per text
    EXPECT_FALSE(AskAboutUnresolved(true, PasteFreeSearch, false));
    EXPECT_FALSE(AskAboutUnresolved(false, PasteAsk, false));
    // Zeros stand for characters that are not known kanji. They are dropped along with repeats, so
    // seven entries come down to three.
    EXPECT_EQ(KanjiToList({5, 0, 7, 5, 0, 7, 9}), (std::vector<int>{5, 7, 9}));
}

// A pasted word's rows come in the order the word list is set to, as any
// other word search's do.
TEST(PastedText, WordRowsFollowTheChosenOrder) {
    // Declared before the connection so that it is destroyed after it: the database is closed
    // before its directory is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection c;
    openTangoTable(c, dir);
    // The same two kanji (7, 9); one more word of other kanji.
    struct Row {
        int nomer, section, utility, k1, k2;
        const char* reading;
    } rows[] = {
        {1, 2, 1, 7, 9, "aaa"},  {2, 1, 5, 7, 9, "ccc"}, {3, 1, 1, 7, 9, "ddd"},
        {4, 1, 5, 7, 9, "bbb"},  {5, 1, 1, 8, 9, "aaa"},
    };
    // The parameters are, in order, Nomer, Section, K1, K2, Utility and Reading. Anchor, K3, K4
    // and MN are fixed at 0, which makes each row a main row of a two-kanji word.
    db::Statement st(c, QStringLiteral("Insert into Tango values (?,?,0,?,?,0,0,0,?,'',?,'m','','')"));
    for (const Row& r : rows) {
        // The statement is prepared once and run per row. Each pass binds all six parameters, so
        // no value is carried over from the row before.
        st.reset();
        st.bind(1, r.nomer).bind(2, r.section).bind(3, r.k1).bind(4, r.k2).bind(5, r.utility);
        st.bind(6, QString::fromLatin1(r.reading));
        st.run();
    }
    struct Case {
        const char* name;
        // Selects the sort: 1 gojuon, 2 romaji, 3 kanji order.
        int tag;
        bool commonFirst, master;
        // With common words first in romaji order, the section is compared first, then Utility
        // with the lower value ahead, then the reading. Row 3 (Utility 1) precedes 4 "bbb" and 2
        // "ccc" (both 5), and row 1 comes last because it is in section 2. The master database
        // ignores the section, so row 1 "aaa" moves to the front. Row 5 has another first kanji
        // and belongs in no result.
        std::vector<int> nomers;
    } cases[] = {
        {"romaji, common words first", 2, true, false, {3, 4, 2, 1}},
        {"romaji", 2, false, false, {4, 2, 3, 1}},
        {"gojuon", 1, false, false, {2, 3, 4, 1}},
        {"kanji order, common first", 3, true, false, {3, 2, 4, 1}},
        {"master: no section", 2, false, true, {1, 4, 2, 3}},
    };
    for (const Case& k : cases) {
        ScopeOptions o;
        o.OrderTag = k.tag;
        o.CommonWordsFirst = k.commonFirst;
        o.masterDatabase = k.master;
        std::vector<int> got;
        // The rows are read straight from PastedWordRows, without FoundWordsOf, so it is the order
        // of the query itself that is checked.
        for (const WQType& w : PastedWordRows(c, {7, 9, 0, 0}, false, o)) got.push_back(w.Nomer);
        EXPECT_EQ(got, k.nomers) << k.name;
    }
}

// A sub-row (MN 200) found by a paste or a free search lists the main row
// it stands for, once, however many of its sub-rows were found and whether
// or not the main row was found itself.
TEST(PastedText, SubRowsListTheirMainRowOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection c;
    openTangoTable(c, dir);
    // Kanji 10 and 20 (say 水 and 食): the main row 水, two sub-rows of the
    // writing 水食 anchored to it, the real word 水食, and a sub-row whose
    // main row is missing from the table.
    struct Row {
        int nomer, anchor, k1, k2, mn;
        const char* reading;
    } rows[] = {
        {1, 0, 10, 0, 0, "mizu"}, {2, 1, 10, 20, 200, "mizu"},  {3, 0, 10, 20, 0, "suishoku"},
        {4, 1, 10, 20, 200, "mizu"}, {5, 99, 10, 20, 200, "nai"},
    };
    // Here Section is fixed at 1 and Anchor is bound, so the second parameter does not mean the
    // same as in the insert of the test above. The fifth is MN, which marks the sub-rows with 200.
    db::Statement st(c, QStringLiteral("Insert into Tango values (?,1,?,?,?,0,0,?,1,'',?,'m','','')"));
    for (const Row& r : rows) {
        st.reset();
        st.bind(1, r.nomer).bind(2, r.anchor).bind(3, r.k1).bind(4, r.k2).bind(5, r.mn);
        st.bind(6, QString::fromLatin1(r.reading));
        st.run();
    }
    struct Case {
        const char* name;
        // The searches run while this array is being initialised, so the table has to be filled
        // before it.
        std::vector<WQType> found;
    } cases[] = {
        {"paste of the sub-rows' writing", PastedWordRows(c, {10, 20, 0, 0}, false, ScopeOptions{})},
        {"paste through the query a refresh runs again",
         PastedQueryRows(c, PastedWordQuery({10, 20, 0, 0}, ScopeOptions{}), false)},
        {"free search of both kanji", FreeSearchRows(c, {10, 20, 0, 0}, false)},
        {"free search that finds the main row too", FreeSearchRows(c, {10, 0, 0, 0}, false)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // An empty search would leave nothing to fold into main rows, so the case stops here.
        ASSERT_FALSE(k.found.empty());
        // For the writing 10, 20 the search gives rows 2, 3, 4 and 5. Rows 2 and 4 are both
        // replaced by their main row 1, row 3 stays, and row 5 is dropped because its anchor 99
        // does not exist.
        const FoundWords f = FoundWordsOf(c, k.found, 2, false);
        std::vector<int> nomers;
        for (const WQType& w : f.WQ) nomers.push_back(w.Nomer);
        // Only the set of rows matters here, not their order. Sorting keeps repeats, so a main row
        // listed twice would still fail the comparison.
        std::sort(nomers.begin(), nomers.end());
        EXPECT_EQ(nomers, (std::vector<int>{1, 3}));
        // The count is taken after the folding, not from the number of rows the search returned.
        EXPECT_EQ(f.FoundTangoL, 2);
        EXPECT_EQ(f.WQOrder.size(), f.WQ.size());
        EXPECT_TRUE(f.pasted);
        for (const WQType& w : f.WQ) {
            if (w.Nomer != 1) continue;
            // The main row's own columns, not its sub-row's.
            EXPECT_EQ(w.K, (std::array<int, 4>{10, 0, 0, 0}));
            // A sub-row that had merely been given its main row's number would pass the comparison
            // of numbers above, but would still carry 200 here.
            EXPECT_EQ(w.MN, 0);
        }
    }
}

namespace {
// Opens the database named by the environment variable or, if that is unset or names no existing
// file, the one supplied by the test support. Returns null when there is neither, with `why`
// passed along to take the reason. The pointer is the caller's own `c`, so there is nothing to
// free.
db::Connection* openFull(db::Connection& c, QString& why) {
    QString path = qEnvironmentVariable("KD_BENCH_DB");
    if (path.isEmpty() || !QFile::exists(path)) path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &why);
    if (path.isEmpty()) return nullptr;
    c.setDatabasePath(path);
    c.connect(false);
    return &c;
}
// Returns the first column of the first row, or -1 when the query gives no row, a value no real
// count can have.
int count(db::Connection& c, const QString& sql) {
    db::Statement st(c, sql);
    return st.step() ? st.columnInt(0) : -1;
}
}  // namespace

// Takes each text the whole way from scan through kanji numbers to both word searches on real
// data. The test is skipped when no full database is available.
TEST(PastedTextFullDatabase, KanjiAndWordsOfEachText) {
    db::Connection c;
    QString why;
    if (!openFull(c, why)) GTEST_SKIP() << why.toStdString();
    struct Case {
        const char* name;
        QString text;
        // Whether the character at this position has a kanji number. An unknown character keeps
        // its place as a 0, so "Ａ漢" has an unknown first and a known second entry instead of
        // moving 漢 to the front.
        bool firstKnown;
        bool secondKnown;
        bool wordFound;  // only looked at when two kanji are known
        bool freeFound;
    } cases[] = {
        {"one known kanji", QStringLiteral("漢"), true, false, false, false},
        {"known kanji then an unknown character", QStringLiteral("漢Ａ"), true, false, false, false},
        {"unknown first character", QStringLiteral("Ａ漢"), false, true, false, false},
        {"a two-kanji word", QStringLiteral("漢字"), true, true, true, true},
        {"a three-kanji word", QStringLiteral("日本語"), true, true, true, true},
        {"a supplementary-plane kanji", QString::fromUcs4(U"\U0002000B"), true, false, false, false},
        {"four kanji that are no word, nor together in one", QStringLiteral("山川水火"), true, true, false, false},
        {"two of them make a word", QStringLiteral("山水"), true, true, true, true},
        {"quotes and SQL around kanji change nothing", QStringLiteral("山'); drop table Tango;--水"), true, true, true, true},
    };
    // Taken before any search, so that the comparison after the loop shows whether a pasted text,
    // such as the one containing "drop table", changed the table.
    const int tangoRows = count(c, QStringLiteral("Select count(*) from Tango"));
    for (const Case& k : cases) {
        const PasteScan scan = ScanPastedText(DropControlCharacters(k.text), false);
        const std::vector<int> pk = PastedKanjiNumbers(c, scan.kanji);
        // The list is filled up with zeros to at least four entries even for a single kanji. The
        // code below reads indexes 0 to 3, hence an assertion that ends the test.
        ASSERT_GE(pk.size(), 4u) << k.name;
        EXPECT_EQ(pk[0] != 0, k.firstKnown) << k.name;
        EXPECT_EQ(pk[1] != 0, k.secondKnown) << k.name;
        if (!k.firstKnown || !k.secondKnown) continue;
        const auto words = PastedWordRows(c, pk, false, ScopeOptions{});
        EXPECT_EQ(!words.empty(), k.wordFound) << k.name;
        for (const WQType& w : words) {
            // A pasted word must match in all four positions, zeros included: for 漢字 the third and
            // fourth kanji must be 0, so longer words that begin with it do not count.
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(w.K[i], pk[i]) << k.name;
        }
        // The free search is looser: a word needs to contain each of the kanji, in whatever
        // position, and may have others besides. The inner loop ends at the first 0, where the
        // pasted kanji stop.
        const auto free = FreeSearchRows(c, pk, false);
        EXPECT_EQ(!free.empty(), k.freeFound) << k.name;
        for (const WQType& w : free)
            for (size_t i = 0; i < 4 && pk[i]; ++i)
                EXPECT_NE(std::find(w.K.begin(), w.K.end(), pk[i]), w.K.end()) << k.name;
    }
    EXPECT_EQ(count(c, QStringLiteral("Select count(*) from Tango")), tangoRows);
    // 漢字 itself is among the words of its kanji, and the fill keeps every row.
    const PasteScan s = ScanPastedText(QStringLiteral("漢字"), false);
    const auto pk = PastedKanjiNumbers(c, s.kanji);
    const FoundWords f = FoundWordsOf(c, PastedWordRows(c, pk, false, ScopeOptions{}), 2, false);
    ASSERT_FALSE(f.WQ.empty());
    EXPECT_EQ(f.WQOrder.size(), f.WQ.size());
    // More kanji than four: one number per character, in text order.
    const PasteScan nine = ScanPastedText(QStringLiteral("山川水火山川水火山"), false);
    const auto pk9 = PastedKanjiNumbers(c, nine.kanji);
    // Four is the least length of the list, not a limit: nine characters give nine numbers.
    ASSERT_EQ(pk9.size(), 9u);
    // 山 is the first and the fifth character, and a repeated character gets the same number each
    // time.
    EXPECT_EQ(pk9[0], pk9[4]);
    // Since zeros are dropped as well as repeats, a size of four also shows that 山, 川, 水 and 火
    // were all found.
    EXPECT_EQ(KanjiToList(pk9).size(), 4u);
}
