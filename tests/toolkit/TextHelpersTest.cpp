/*
 * Checks the text helpers for dictionary data: character tests, letter case, cutting and cleaning,
 * quotes, reading variants, dates and SQL search conditions. Several helpers read global switches
 * such as RussianData, RussianEdition, MasterDatabaseInUse and QuoteOpen, so the same input can
 * give different results, and a test sets the switch before the call that depends on it. The
 * fixture resets this state around every test. Search conditions are checked twice, first by the
 * shape of their patterns and then by running them on a small temporary database.
 */
#include "platform/db/Database.h"
#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"
#include "common/TestSupport.h"

#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

namespace {

// Decodes the UTF-8 literals, so that the positions the helpers take and return count letters; a
// Cyrillic letter is two bytes in the literal.
QString U(const char* s) { return QString::fromUtf8(s); }

class TextHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // Set in addition to the program state because two tests turn it on. Left on, it would
        // make ConvertDoubledQuotes keep backslashes that the Quotes test expects to vanish.
        KeepBackslashes = false;
    }
    void TearDown() override { ResetProgramState(); }
};

TEST_F(TextHelpers, StringTests) {
    EXPECT_TRUE(Contains(U("abc"), U("c")));
    EXPECT_FALSE(Contains(U("ab"), U("abc")));
    EXPECT_FALSE(Contains(U(""), U("a")));
    EXPECT_FALSE(StartsWithSkippingBlanks(U("  ab"), U("abc")));
    EXPECT_TRUE(StartsWithSkippingBlanks(U("  abcd"), U("abc")));
    // An empty search text matches neither the start nor the end of a string, unlike Qt's own
    // startsWith and endsWith. An empty string does count as all zeros.
    EXPECT_FALSE(StartsWithSkippingBlanks(U("abc"), U("")));
    EXPECT_FALSE(EndsWith(U("abc"), U("")));
    EXPECT_FALSE(EndsWith(U("bc"), U("abc")));
    EXPECT_TRUE(EndsWith(U("abc"), U("bc")));
    EXPECT_TRUE(IsAllZeros(U("")));
    EXPECT_FALSE(IsAllZeros(U("010")));
    EXPECT_TRUE(StartsWith8Or9(U("9x")));
    // The 3 is the length of "kun", the part before the mark. The mark may follow "#" or "|", and
    // a text that breaks off early, as in "#in c", does not count.
    EXPECT_TRUE(IsInCompoundsMark(U("kun#in compounds only"), 3));
    EXPECT_TRUE(IsInCompoundsMark(U("kun|в составе слов"), 3));
    EXPECT_FALSE(IsInCompoundsMark(U("kun#in c"), 3));
}

TEST_F(TextHelpers, CharacterClasses) {
    struct Case { ushort c; bool kana, inputRu, inputEn; } cases[] = {
        {0x3041, true, false, false}, {0x3093, true, false, false}, {0x3094, false, false, false},
        {0x30FC, true, false, false}, {0xFF9F, true, false, false}, {'a', false, true, true},
        {0x0451, false, true, false}, {0x0401, false, true, false}, {'5', false, false, false},
    };
    for (const auto& tc : cases) {
        const QChar c(tc.c);
        EXPECT_EQ(IsKanaChar(c), tc.kana) << tc.c;
        // The flag is read at the time of the call, so one character is tested under both data
        // languages: ё (0x0451) is an input letter with Russian data only, a with either.
        RussianData = true;
        EXPECT_EQ(IsInputLetter(c), tc.inputRu) << tc.c;
        RussianData = false;
        EXPECT_EQ(IsInputLetter(c), tc.inputEn) << tc.c;
    }
    // The long mark belongs to no single script, so the second argument decides whether it counts
    // as katakana.
    EXPECT_FALSE(IsKatakanaChar(QChar(0x30FC), false));
    EXPECT_TRUE(IsKatakanaChar(QChar(0x30FC), true));
    EXPECT_TRUE(IsCyrillicVowel(QLatin1Char(':')));
    EXPECT_FALSE(IsCyrillicVowel(QChar(0x0435)));  // е is not a kana vowel
    EXPECT_TRUE(IsQueryChar(QLatin1Char(';'), true, false));
    EXPECT_FALSE(IsQueryChar(QLatin1Char('-'), true, false));
}

TEST_F(TextHelpers, CyrillicCaseFollowsDataLanguage) {
    RussianData = true;
    EXPECT_EQ(UpperCaseCyr(U("ёжик abc")), U("ЁЖИК ABC"));
    EXPECT_EQ(LowerCaseCyr(U("ЁЖ AB")), U("ёж ab"));
    // Without Russian data only the plain Latin letters change case; ё and à both stay as they
    // are.
    RussianData = false;
    EXPECT_EQ(UpperCaseCyr(U("ёжик àbc")), U("ёжик àBC"));
    EXPECT_EQ(LowerCaseCyr(U("ЁЖ AÀ")), U("ЁЖ aÀ"));
}

TEST_F(TextHelpers, RestoringFoldedMeanings) {
    RussianData = true;
    // Positions count from 1 and each one is closed by "*": in "москва и нева" the 10 is the н of
    // the last word. A position past the end is passed over, while one that is not a number
    // throws.
    EXPECT_EQ(CapitalizeAtPositions(U("москва и нева"), U("1*10*")), U("Москва и Нева"));
    EXPECT_EQ(CapitalizeAtPositions(U("ab"), U("1*5*")), U("Ab"));       // beyond the end
    EXPECT_EQ(CapitalizeAtPositions(U("abc"), U("1*3")), U("Abc"));      // no closing *
    EXPECT_THROW(CapitalizeAtPositions(U("abc"), U("x*")), std::invalid_argument);
    // The second е wherever it stands, and no other.
    EXPECT_EQ(RestoreYoAtPositions(U("ежевика еще"), U("2")), U("ежёвика еще"));
    // The numbers count the letters е, not the characters, and a capital Е counts as well. The
    // case is kept, so 1 gives Ё and 2 gives ё.
    EXPECT_EQ(RestoreYoAtPositions(U("Елка елка"), U("1,2")), U("Ёлка ёлка"));
    EXPECT_EQ(RestoreYoAtPositions(U("елка"), U("")), U("елка"));
    EXPECT_THROW(RestoreYoAtPositions(U("елка"), U("1,z")), std::invalid_argument);
    EXPECT_EQ(FoldYoAndStress(U("ёлка́ Ёж")), U("елка Еж"));
    QuoteOpen = U("«");
    EXPECT_EQ(CapitalizeFirstLetter(U("«дом»")), U("«Дом»"));
    EXPECT_EQ(CapitalizeFirstLetter(U("\"a")), U("\"A"));
    EXPECT_EQ(CapitalizeFirstLetter(U("")), U(""));
}

TEST_F(TextHelpers, CuttingAndCleaning) {
    EXPECT_EQ(LeftPartUntil(U("ab:cd"), QLatin1Char(':'), 0), U("ab"));
    EXPECT_EQ(LeftPartUntil(U("abcd"), QLatin1Char(':'), 0), U("abcd"));
    EXPECT_EQ(LeftPartUntil(U("abcd"), QLatin1Char(':'), 9), U("abcd"));
    EXPECT_EQ(RightPartAfter(U("a:b:c"), QLatin1Char(':'), 0), U("c"));
    // Without a separator the last argument takes over as a start position counted from 1: 2 in
    // "abc" gives "bc", and 4 lies past the end and gives nothing. With separators, the last one
    // is where the text is cut.
    EXPECT_EQ(RightPartAfter(U("abc"), QLatin1Char(':'), 2), U("bc"));
    EXPECT_EQ(RightPartAfter(U("abc"), QLatin1Char(':'), 4), U(""));
    EXPECT_EQ(FirstAlternative(U("kaze/fuu*x")), U("kaze"));
    // A star in first place does not cut, otherwise nothing would remain; the next one does.
    EXPECT_EQ(FirstAlternative(U("*ab*c")), U("*ab"));
    EXPECT_EQ(TextBeforeStar(U("")), U(""));
    // Text made up of blanks and hyphens leaves one blank, not an empty string.
    EXPECT_EQ(RemoveBlanksAndHyphens(U(" - \u3000")), U(" "));
    EXPECT_EQ(RemoveBlanksAndHyphens(U("a-b c")), U("abc"));
    EXPECT_EQ(TrimAndCollapseBlanks(U("  a  b , c ;d  ")), U("a b, c;d"));
    EXPECT_EQ(TrimAndCollapseBlanks(U("a\u3000 \u3000b")), U("a\u3000b"));
    EXPECT_EQ(TrimAndCollapseBlanks(U("   ")), U(" "));
    EXPECT_EQ(FindMiddleBlank(U("ab"), 1), 0);
    // The result counts from 1, so 0 is free to mean that no blank was found. This text has blanks
    // at 4 and 8, and the first is taken.
    EXPECT_EQ(FindMiddleBlank(U("abc def ghi"), 1), 4);
    EXPECT_EQ(FindMiddleBlank(U("abcdefg hij"), 1), 8);  // found after the window grew
    EXPECT_EQ(FindMiddleBlank(U("a bcdefghijkl"), 3), 0);  // window stops before reaching it
    EXPECT_EQ(StripOuterBrackets(U("(abc)")), U("abc"));
    // Brackets inside the text become hyphens, but no second hyphen is added where one already
    // follows: "(-" gives one and ")" gives the other.
    EXPECT_EQ(StripOuterBrackets(U("x(-y)z")), U("x-y-z"));
    EXPECT_EQ(FileBaseName(U("C:\\Dict\\group.kdg")), U("group"));
    EXPECT_EQ(FileBaseName(U("/home/u/group.kdg")), U("group"));
    EXPECT_EQ(FileBaseName(U("a.kdg")), U(""));
    EXPECT_EQ(FileDirectory(U("/home/u/group.kdg")), U("/home/u"));
    EXPECT_EQ(FileDirectory(U("group.kdg")), U(""));
}

TEST_F(TextHelpers, Quotes) {
    // The data holds a double quote as two single ones, and inside an SQL literal each of those is
    // doubled again, which makes four.
    EXPECT_EQ(EscapeSqlQuotes(U("a\"b")), U("a''''b"));
    EXPECT_EQ(EscapeSqlQuotes(U("a'b")), U("a''b"));
    QuoteOpen = U("“");
    QuoteClose = U("”");
    // Pairs of single quotes become opening and closing quotes in turn, but plain ones within
    // square brackets. The backslash is dropped and its n stays. With true as the second argument
    // all quotes are plain.
    EXPECT_EQ(ConvertDoubledQuotes(U("say ''hi'' [''x''] \\n"), false), U("say “hi” [\"x\"] n"));
    EXPECT_EQ(ConvertDoubledQuotes(U("''''"), true), U("\"\""));
    // Three in a row make one quote: the pair is converted and the odd one disappears.
    EXPECT_EQ(ConvertDoubledQuotes(U("a'''b"), true), U("a\"b"));
    KeepBackslashes = true;
    EXPECT_EQ(ConvertDoubledQuotes(U("a\\b"), true), U("a\\b"));
    EXPECT_EQ(AppendInQuotes(U("see "), U("tree")), U("see “tree”"));
    // Text starting with a hyphen is appended without quotes.
    EXPECT_EQ(AppendInQuotes(U("see "), U("-x")), U("see -x"));
}

// The radical pages keep backslashes on the interface thread while the word
// search converts meanings on its own thread; one must not leak into the other.
TEST_F(TextHelpers, KeepingBackslashesStaysOnItsThread) {
    KeepBackslashes = true;
    QString onOtherThread;
    std::thread other([&] { onOtherThread = ConvertDoubledQuotes(U("a\\b"), true); });
    // The join must come before the result is read, since the other thread writes to a local
    // variable of this one.
    other.join();
    EXPECT_EQ(onOtherThread, U("ab"));
    EXPECT_EQ(ConvertDoubledQuotes(U("a\\b"), true), U("a\\b"));
}

TEST_F(TextHelpers, LikeConditionShapes) {
    // A dot at either end of the word becomes "%" and leaves that side open, which cuts the nine
    // patterns to three; dots inside also become one "%", but all nine remain. The backslash used
    // as separator is also the escape character of LIKE, so the pattern holds it twice. With the
    // hyphen option the separator is put on both sides of a hyphen.
    struct Case { const char* word; QChar sep; bool hyphens; int terms; const char* first; const char* last; } cases[] = {
        {"tree", QLatin1Char('\\'), false, 9, "tree", "%\\\\tree\\\\%"},
        {"tree.", QLatin1Char('\\'), false, 3, "tree%", "%\\\\tree%"},
        {".tree", QLatin1Char('*'), false, 3, "%tree", "%tree*%"},
        {"a..b", QLatin1Char('*'), false, 9, "a%b", "%*a%b*%"},
        {"x-y", QLatin1Char('*'), true, 9, "x*-*y", "%*x*-*y*%"},
        {"word (!1)", QLatin1Char('*'), false, 3, "word (!1)%", "%*word (!1)%"},
    };
    for (const auto& tc : cases) {
        const SqlCondition c = BuildLikeCondition(U(tc.word), U("Meaning"), tc.sep, tc.hyphens);
        ASSERT_EQ(c.params.size(), tc.terms) << tc.word;
        // Each pattern is bound to its own "?", so the terms in the SQL and the parameters must
        // agree in number.
        EXPECT_EQ(c.sql.count(U("(Meaning like ? escape '\\')")), tc.terms) << tc.word;
        EXPECT_EQ(c.params.first().toString(), U(tc.first)) << tc.word;
        EXPECT_EQ(c.params.last().toString(), U(tc.last)) << tc.word;
    }
    MasterDatabaseInUse = true;
    EXPECT_EQ(BuildLikeCondition(U("a"), U("M"), QLatin1Char('\\'), false).params.last().toString(), U("%a%"));
    // A column name cannot be bound as a parameter and goes into the SQL text itself, so anything
    // that is not a plain name is refused.
    EXPECT_THROW(BuildLikeCondition(U("a"), U("M) or (1=1"), QLatin1Char('*'), false), std::invalid_argument);
}

TEST_F(TextHelpers, LikeConditionKeepsTypedTextLiteral) {
    QTemporaryDir dir;
    db::Connection conn({U("Database=") + dir.filePath(U("t.db"))});
    conn.connect(true);
    conn.exec(U("CREATE TABLE Tango (Meaning TEXT)"));
    conn.exec(U("INSERT INTO Tango VALUES ('100% sure'), ('1000 sure'), ('it''''s'), ('a_b'), ('axb'), ('O''Neil')"));
    // A typed "%" or "_" stands for itself: "100%" does not find "1000 sure", nor "a_b" the row
    // "axb". The typed it"s is turned into the stored form with two single quotes. SQL typed as a
    // word is only searched for as text.
    struct Case { const char* typed; int found; } cases[] = {
        {"100%", 1}, {"a_b", 1}, {"it\"s", 1}, {"O'Neil", 1}, {"x') or ('1'='1", 0}, {"sure", 2},
    };
    for (const auto& tc : cases) {
        const SqlCondition c = BuildLikeCondition(U(tc.typed), U("Meaning"), QLatin1Char('\\'), false);
        db::Cursor cur(conn, U("SELECT * FROM Tango WHERE ") + c.sql, c.params);
        EXPECT_EQ(cur.recordCount(), tc.found) << tc.typed;
    }
}

TEST_F(TextHelpers, ReadingVariants) {
    bool more = true;
    // With true as the last argument the variant behind the "=" is returned, here "ha"; with false
    // the first one, "wa".
    EXPECT_EQ(FirstReadingVariant(U("wa*=*ha*x"), more, true), U("ha"));
    EXPECT_EQ(FirstReadingVariant(U("wa*=*ha*x"), more, false), U("wa"));
    EXPECT_FALSE(more);  // "=" is no Latin letter
    struct Case { const char* r; const char* first; bool more; } cases[] = {
        {"kaze/fuu", "kaze", true},  {"kaze*fuu**", "kaze", false}, {"kaze*fuu/", "kaze", false},
        {"kaze*fuu//x", "kaze", false}, {"kaze*L2", "kaze", false}, {"kaze*fuu*sora", "kaze", true},
        {"", "", false},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(FirstReadingVariant(U(tc.r), more, false), U(tc.first)) << tc.r;
        // The same variable serves all rows, so a call that failed to write it would show up
        // wherever the expected value changes.
        EXPECT_EQ(more, tc.more) << tc.r;
    }
    EXPECT_EQ(StarsToSlashes(U("aa*bb*cc")), U("aa/bb/cc"));
    // The star before "L2" stays a star, because what follows it is not taken for a reading;
    // FirstReadingVariant likewise sees no further variant in "kaze*L2".
    EXPECT_EQ(StarsToSlashes(U("aa*bb*L2")), U("aa/bb*L2"));
    EXPECT_EQ(StarsToSlashes(U("aa*bb*")), U("aa/bb"));
    EXPECT_EQ(StarsToSlashes(U("aa*$x")), U("aa"));
}

TEST_F(TextHelpers, CyrillicIMarks) {
    RussianEdition = true;
    EXPECT_EQ(ApplyCyrillicIMarks(U("kaiQ1"), true), U("kaи"));
    EXPECT_EQ(ApplyCyrillicIMarks(U("kaiL1"), true), U("kaй"));
    // The number after Q or L tells which i of the text is meant: Q1 turns the first into и, L3
    // the third into й, and the second stays Latin.
    EXPECT_EQ(ApplyCyrillicIMarks(U("iiiQ1L3*"), true), U("иiй"));
    // The marks are removed even when they are not applied, here because of the argument and below
    // because the edition is not Russian.
    EXPECT_EQ(ApplyCyrillicIMarks(U("kaiL1"), false), U("kai"));
    EXPECT_EQ(ApplyCyrillicIMarks(U("kai"), true), U("kai"));
    RussianEdition = false;
    EXPECT_EQ(ApplyCyrillicIMarks(U("kaiQ1"), true), U("kai"));
}

TEST_F(TextHelpers, Dates) {
    // A year of two digits is completed to four, but day and month keep the digits they were typed
    // with: 2 stays 2, and 02 stays 02.
    EXPECT_EQ(NormalizeDateText(U("2/11/21")), U("2.11.2021"));
    EXPECT_EQ(NormalizeDateText(U("02/11/2021")), U("02.11.2021"));
    const int today = TodayAsNumber();
    // The number is built as year, month and day with two digits each, so the remainder by 100 is
    // the day. The lower bound makes this check depend on the clock of the machine.
    EXPECT_GE(today, 260101);
    EXPECT_EQ(today % 100 >= 1 && today % 100 <= 31, true);
    // RaiseMasterDBFlag takes no argument and returns nothing that is checked; its effect shows in
    // the global EditorModeOn, which the fixture's reset covers afterwards.
    MasterDatabaseInUse = true;
    RaiseMasterDBFlag();
    EXPECT_TRUE(EditorModeOn);
}

}  // namespace
