// The word editor's data side on a small master: walking a list, marking,
// deleting, cancelling, typed numbers, the new-word input and the free SQL
// lines.

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/FreeSql.h"
#include "editor/NewWordInput.h"
#include "editor/WordEditorSession.h"
#include "platform/db/Database.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/TextHelpers.h"
#include "words/WordMarkup.h"
#include "words/WordText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Each test gets its own temporary directory and a fresh SQLite file, so row numbers start again
// at 1 and one test's changes can't reach another. The tests rely on the exact rows put in here.
class WordMaster : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs against a
        // master without its directory.
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("RUZEZAZ.db"))});
        master.connect(true);
        CreateMasterTables(master);
        // Kanji 1..5: 食 日 学 校 生; 亜 is not in the table.
        int n = 0;
        for (const char* k : {"食", "日", "学", "校", "生"}) {
            db::Statement st(master, u("Insert into Kanji (Nomer,Uncd) values (?,?)"));
            // The binds run from left to right, so 食 is stored as Nomer 1 and 生 as Nomer 5. Uncd
            // holds the first code point of the text as a number, not the character itself.
            st.bind(1, ++n).bind(2, int(u(k).toUcs4().value(0))).run();
        }
        // Words 1..4: quality 9, 0, 9, 10 (the default list takes 1, 3 and 4).
        const struct {
            int q;
            const char* reading;
            const char* meaning;
        } words[] = {{9, "a", "first"}, {0, "b", "---"}, {9, "c", "third"}, {10, "d", "fourth"}};
        for (const auto& w : words) {
            // Nomer is not given, so the rows take the numbers 1 to 4 in the order of the array,
            // and the tests address them by these numbers.
            db::Statement st(master, u("Insert into Tango (K1,K2,Quality,Reading,Meaning) values (1,2,?,?,?)"));
            st.bind(1, w.q).bind(2, u(w.reading)).bind(3, u(w.meaning)).run();
        }
    }
    void TearDown() override { ResetProgramState(); }

    // Gives the first column of the first row, or an invalid QVariant when the query finds
    // nothing; that reads as 0 through toInt() and as an empty text through toString(). It runs on
    // the connection under test, so it also sees changes that are not committed yet.
    QVariant value(const QString& sql) {
        db::Cursor c(master, sql);
        return c.isEmpty() ? QVariant() : c.field(0).value();
    }

    // Members are destroyed in reverse order, so the connection declared after the directory goes
    // first and the directory is removed last. Swapping the two would remove the database file
    // under a live connection.
    QTemporaryDir dir;
    db::Connection master;
};

// Blanks around the digits are dropped, but a sign, a hex prefix, trailing text or a full-width
// digit makes the whole text no number. The limit counts digits: "12345" passes with 5 and fails
// with 4.
TEST(RowNumbers, OnlyDigitsOfTheAllowedLengthAreNumbers) {
    const struct {
        const char* text;
        int maxDigits;
        int expected;  // -1: no number
    } cases[] = {{"12", 5, 12},     {" 7 ", 5, 7},      {"12345", 5, 12345}, {"123456", 5, -1},
                 {"", 5, -1},       {"1 or 1=1", 5, -1}, {"1;", 5, -1},      {"-3", 5, -1},
                 {"0x1", 5, -1},    {"４", 5, -1},       {"1234", 4, 1234},   {"12345", 4, -1}};
    for (const auto& c : cases) {
        const std::optional<int> n = ParseRowNumber(u(c.text), c.maxDigits);
        if (c.expected < 0) EXPECT_FALSE(n.has_value()) << c.text;
        else EXPECT_EQ(n.value_or(-1), c.expected) << c.text;
    }
}

// The steps build on each other: the edits leave word 1 current, its deletion makes the free
// record, the first addition uses that record up, and only then does the second addition need a
// new row.
TEST_F(WordMaster, EditsAsATable) {
    WordEditorSession s(master, false);
    s.openList(WordEditorSession::DefaultListSql(false));
    ASSERT_EQ(s.listSize(), 3);  // quality above 8, by reading
    EXPECT_EQ(s.word().key(), 1);

    // Change, then cancel: nothing is written.
    s.word().setValue(u("Meaning"), u("changed"));
    EXPECT_TRUE(s.word().modified());
    s.word().cancel();
    EXPECT_EQ(s.word().text(u("Meaning")), u("first"));
    // Leaving a word is what writes a pending edit, so the database is read only after the move:
    // had cancel left the edit pending, "changed" would be stored by now.
    s.next();
    EXPECT_EQ(value(u("Select Meaning from Tango where Nomer=1")).toString(), u("first"));

    // Change and move on: the edit is written with the date stamp.
    EXPECT_EQ(s.word().key(), 3);
    s.word().setValue(u("Meaning"), u("third, edited"));
    s.prior();
    EXPECT_EQ(value(u("Select Meaning from Tango where Nomer=3")).toString(), u("third, edited"));
    // Only the edited word gets today's number. Word 1 was left as well, but its edit had been
    // cancelled, so its Updated still reads 0.
    EXPECT_EQ(value(u("Select Updated from Tango where Nomer=3")).toInt(), TodayAsNumber());
    EXPECT_EQ(value(u("Select Updated from Tango where Nomer=1")).toInt(), 0);

    // Without "Dates" no stamp.
    s.datesOn = false;
    // Word 1 is current again and has never been stamped, so a 0 after this post shows that the
    // write itself left the date alone.
    s.word().setValue(u("Reading"), u("aa"));
    s.word().post();
    EXPECT_EQ(value(u("Select Updated from Tango where Nomer=1")).toInt(), 0);

    // Delete: a free record, the walk goes on.
    s.deleteWord();
    // The row stays in the table with Quality -1, so the count remains 4, and the next word of the
    // list, 3, becomes current.
    EXPECT_EQ(value(u("Select Quality from Tango where Nomer=1")).toInt(), -1);
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 4);
    EXPECT_EQ(s.word().key(), 3);

    // Add: the free record is taken, its MurmurHash kept.
    master.exec(u("Update Tango set MurmurHash=777 where Nomer=1"));
    const NewWordResult added = s.addWord({u("学校"), u("gakko:"), u("school"), u("школа"), 3});
    ASSERT_TRUE(added.written) << added.message.toStdString();
    EXPECT_TRUE(added.reusedFreeRecord);
    EXPECT_EQ(added.nomer, 1);
    // 学校 becomes K1=3 and K2=4, the Kanji numbers given in SetUp. The 777 is a marker: it would be
    // gone if the addition had calculated a new MurmurHash for the reused row.
    EXPECT_EQ(value(u("Select K1||','||K2||','||Quality||','||MurmurHash||','||Meaning from Tango where Nomer=1")).toString(),
              u("3,4,3,777,school"));
    // No free record left: a new row, its MurmurHash its own number.
    const NewWordResult second = s.addWord({u("生"), u("sei"), u("life"), QString(), 2});
    ASSERT_TRUE(second.written);
    EXPECT_FALSE(second.reusedFreeRecord);
    EXPECT_EQ(second.nomer, 5);
    EXPECT_EQ(value(u("Select MurmurHash||','||Quality from Tango where Nomer=5")).toString(), u("5,2"));
    // Two written edits, a deletion and two additions came before this, yet the count is 2: not
    // every operation raises it.
    EXPECT_EQ(s.editedCount(), 2);
}

TEST_F(WordMaster, MarkingCountsAWordOnlyTheFirstTime) {
    WordEditorSession s(master, false);
    s.openList(u("Select Nomer from Tango order by Nomer"));
    s.goToText(u("2"));
    ASSERT_EQ(s.word().key(), 2);
    // The list now holds word 2 alone, so marking it has no next word to move to. The word stays
    // current, which lets the second mark hit the same row.
    s.openList(u("Select Nomer from Tango where Nomer=2"));
    s.mark(2);  // quality 0 -> 2: counted; end of list, written all the same
    EXPECT_EQ(s.editedCount(), 1);
    EXPECT_EQ(value(u("Select Quality from Tango where Nomer=2")).toInt(), 2);
    s.mark(3);  // already marked: not counted again
    EXPECT_EQ(s.editedCount(), 1);
    EXPECT_EQ(value(u("Select Quality from Tango where Nomer=2")).toInt(), 3);
    EXPECT_EQ(s.leftCount(), 0);
}

// A refused text leaves the current word where it was. "99" is a proper number and fails only
// because no such row exists, while "123456" is already too long to be taken as one.
TEST_F(WordMaster, TypedNumbersNeverReachSqlAsText) {
    WordEditorSession s(master, false);
    s.openList(u("Select Nomer from Tango order by Nomer"));
    ASSERT_EQ(s.word().key(), 1);
    for (const char* text : {"3 or 1=1", "2;drop table Tango", "abc", "", "123456", "99"}) {
        EXPECT_FALSE(s.goToText(u(text))) << text;
        EXPECT_EQ(s.word().key(), 1) << text;
    }
    EXPECT_TRUE(master.tableExists(u("Tango")));
    EXPECT_TRUE(s.goToText(u(" 4")));
    EXPECT_EQ(s.word().key(), 4);
}

// Each text breaks a different rule: not a query, two statements, no Nomer column, an unknown
// table. A refused list must leave the old one, words 3 and 4, in place.
TEST_F(WordMaster, AListMustBeOneReadOnlyStatementWithNomer) {
    WordEditorSession s(master, false);
    s.openList(u("Select Nomer from Tango where Nomer>2"));
    ASSERT_EQ(s.listSize(), 2);
    for (const char* sql : {"Delete from Tango", "Select Nomer from Tango; Delete from Tango", "Select Reading from Tango",
                            "Select Nomer from Nowhere"}) {
        EXPECT_THROW(s.openList(u(sql)), db::Error) << sql;
        EXPECT_EQ(s.listSize(), 2) << sql;
    }
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 4);
}

TEST_F(WordMaster, ANewWordWithAnUnknownKanjiIsRefusedWhole) {
    WordEditorSession s(master, false);
    const int before = value(u("Select count(*) from Tango")).toInt();
    // Makes word 2 a free record that an addition could take, so the check below can show that the
    // refusal comes before that record is touched.
    master.exec(u("Update Tango set Quality=-1 where Nomer=2"));
    const NewWordResult r = s.addWord({u("亜日"), u("ani"), u("x"), u("y"), 3});
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.message.contains(u("亜"))) << r.message.toStdString();
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), before);
    // Quality -1 joined to the untouched meaning "---" reads as "-1---".
    EXPECT_EQ(value(u("Select Quality||Meaning from Tango where Nomer=2")).toString(), u("-1---"));
    // Nothing at all to write.
    const NewWordResult empty = s.addWord({u("abc"), u(""), u(""), u(""), 3});
    // Latin letters are passed over, so "abc" leaves neither a kanji nor kana to store; the
    // refusal still has to say why.
    EXPECT_FALSE(empty.written);
    EXPECT_FALSE(empty.message.isEmpty());
}

// Anything but plain ASCII digits comes back unchanged, including the Arabic-Indic ٣, which
// Unicode also classes as a digit.
TEST(WordEditorCounter, OnlyADigitTextGoesUp) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"0", "1"}, {"41", "42"}, {"", ""}, {"x", "x"}, {"4 1", "4 1"}, {"-3", "-3"}, {"+3", "+3"}, {"٣", "٣"}};
    for (const auto& c : cases) EXPECT_EQ(IncrementedCounterText(u(c.before)), u(c.after)) << c.before;
}

TEST(NewWordCoding, KanjiSlotsAndCodedKana) {
    const auto lookup = [](int cp) -> std::optional<int> {
        const QString k = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        // The characters here take one UTF-16 unit each, so the position found plus one is the
        // kanji's number: 食 is 1, 火 is 7.
        const int i = int(u("食日学校生月火").indexOf(k));
        return i < 0 ? std::nullopt : std::optional<int>(i + 1);
    };
    // In the coded kana a number tells how many kanji stand before the kana that follow it, "^"
    // switches to katakana and "@" back to hiragana. So 日カ月す gives slots 2 and 6 and "1^ka2@su": カ
    // after one kanji, す after two. A kanji among the first four with no kana after it leaves no
    // number, which is why A日 codes to an empty text. Unused slots are 0.
    const struct {
        const char* writing;
        int k[4];
        const char* kana;
    } cases[] = {
        {"食べる", {1, 0, 0, 0}, "1beru"},
        {"日々", {2, 0, 0, 0}, "1qi"},
        {"テスト", {0, 0, 0, 0}, "0^tesuto"},
        {"コーヒー", {0, 0, 0, 0}, "0^ko:hi:"},
        {"すごーい", {0, 0, 0, 0}, "0sugo^:@i"},      // the long-vowel mark is katakana
        {"すゔご", {0, 0, 0, 0}, "0su0go"},           // U+3094 is passed over
        {"日月火食生", {2, 6, 7, 1}, "#5#"},           // the fifth kanji in the text
        {"日月火食生だ", {2, 6, 7, 1}, "#5#5da"},
        {"テストする", {0, 0, 0, 0}, "0^tesuto@suru"},  // a switch inside a run
        // The script runs on past a kanji, as the renderer reads it.
        {"テスト日だ", {2, 0, 0, 0}, "0^tesuto1@da"},
        {"カ日カ", {2, 0, 0, 0}, "0^ka1ka"},
        {"日カ月す", {2, 6, 0, 0}, "1^ka2@su"},
        {"A日", {2, 0, 0, 0}, ""},                     // Latin letters are passed over
    };
    for (const auto& c : cases) {
        const CodedWord w = CodeWordWriting(u(c.writing), lookup);
        EXPECT_TRUE(w.ok()) << c.writing;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w.k[i], c.k[i]) << c.writing << " K" << i + 1;
        EXPECT_EQ(w.kana, u(c.kana)) << c.writing;
    }
    // One unknown kanji spoils the whole word, but the list names only that one, not the known 日
    // before it.
    const CodedWord bad = CodeWordWriting(u("日亜"), lookup);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.unknownKanji, QStringList{u("亜")});
}

// What the input writes, the word dictionary shows: the same characters in
// the same scripts, and a katakana word only when the word is all katakana.
TEST(NewWordCoding, WrittenWordsShowAsTyped) {
    ResetProgramState();
    const QString kanji = u("食日月");
    // Numbers start at 1, as in the lookup below. The two must agree, because coding turns
    // characters into numbers through the lookup, while decoding is handed nothing but the
    // numbers.
    for (int i = 0; i < kanji.size(); ++i) KanjiCodePoints[size_t(i + 1)] = int(kanji[i].unicode());
    KanjiCodePointsChanged();
    const auto lookup = [&](int cp) -> std::optional<int> {
        const int i = int(kanji.indexOf(QChar(char16_t(cp))));
        return i < 0 ? std::nullopt : std::optional<int>(i + 1);
    };
    // The editor's title writes the reading in kana in the word's own script.
    const struct {
        const char* writing;
        bool katakanaWord;
        const char* reading;
        const char* kanaReading;
    } cases[] = {
        {"テスト日だ", false, "tesutobida", "てすとびだ"}, {"カ日カ", true, "kanichika", "カニチカ"},
        {"日カ月す", false, "nikagetsusu", "にかげつす"},  {"テストする", false, "tesutosuru", "てすとする"},
        {"食べる", false, "taberu", "たべる"},             {"コーヒー食", true, "ko:hi:shoku", "コーヒーショク"},
        {"だ日テスト月だ", false, "dabitesutotsukida", "だびてすとつきだ"},
        {"すごーい", false, "sugoi", "すごい"},
    };
    for (const auto& c : cases) {
        const CodedWord w = CodeWordWriting(u(c.writing), lookup);
        const words::DecodedWriting shown = words::DecodeWriting(w.kana, {w.k[0], w.k[1], w.k[2], w.k[3]}, QString());
        EXPECT_EQ(shown.text, u(c.writing)) << c.writing << " coded " << w.kana.toStdString();
        // The flag is true for カ日カ, whose kana are all katakana, and false for テスト日だ, where one
        // hiragana is enough to clear it.
        EXPECT_EQ(shown.katakanaWord, c.katakanaWord) << c.writing << " coded " << w.kana.toStdString();
        // Only the coded kana and the reading are filled in, so the script of the kana reading has
        // to come from the codes: "0^ka1ka" turns kanichika into カニチカ, and the mixed 日カ月す is read
        // in hiragana throughout.
        words::WQType q;
        q.Kana = w.kana;
        q.Reading = u(c.reading);
        EXPECT_EQ(words::WordKanaReading(q), u(c.kanaReading)) << c.writing;
    }
    // The kanji arrays are global and this test has no fixture to clean up after it, so they are
    // emptied here for the tests that follow.
    ClearKanjiArrays();
}

TEST(NewWordCoding, RomajiBecomesKana) {
    // The flag picks the script, and with it the long vowel: "ko:" is コー in katakana but こう in
    // hiragana.
    EXPECT_EQ(RomajiToInputKana(u("ko:hi:"), true), u("コーヒー"));
    EXPECT_EQ(RomajiToInputKana(u("ko:"), false), u("こう"));
    EXPECT_EQ(RomajiToInputKana(u("taberu"), false), u("たべる"));
    EXPECT_FALSE(KatakanaSection);  // the switch is given back
}

TEST_F(WordMaster, FreeSqlShowsRowsAndAsksBeforeAChangeIsKept) {
    FreeSqlSession sql(master);
    const FreeSqlResult rows = sql.run(u("Select Nomer, Meaning from Tango where Quality=9 order by Nomer"));
    ASSERT_TRUE(rows.ok) << rows.error.toStdString();
    EXPECT_TRUE(rows.readOnly);
    EXPECT_EQ(rows.columns, (QStringList{u("Nomer"), u("Meaning")}));
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(NomerValues(rows), (std::vector<int>{1, 3}));

    // A change: said plainly, not yet kept; dropped, nothing changed.
    const FreeSqlResult upd = sql.run(u("Update Tango set Meaning='x' where Quality=9"));
    ASSERT_TRUE(upd.ok) << upd.error.toStdString();
    EXPECT_FALSE(upd.readOnly);
    EXPECT_TRUE(upd.pending);
    EXPECT_EQ(upd.changedRows, 2);
    EXPECT_EQ(upd.changedTables, QStringList{u("Tango")});
    EXPECT_TRUE(upd.summary.contains(u("2"))) << upd.summary.toStdString();
    // Even a harmless query is refused while a change waits for keep or drop.
    EXPECT_FALSE(sql.run(u("Select 1")).ok);  // decide first
    sql.drop();
    // The same connection would still see its own uncommitted update, so the 0 shows that drop
    // really undid it.
    EXPECT_EQ(value(u("Select count(*) from Tango where Meaning='x'")).toInt(), 0);

    // Kept: written.
    ASSERT_TRUE(sql.run(u("Delete from Tango where Nomer=4")).pending);
    sql.keep();
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 3);
    EXPECT_FALSE(master.inTransaction());
}

// The texts fail at different stages, from an empty line to an insert that is well formed but
// fails on its data. In each case the session must be left with no pending change and the
// connection with no open transaction.
TEST_F(WordMaster, FreeSqlRefusesWhatItCannotAnswerFor) {
    FreeSqlSession sql(master);
    for (const char* text : {"Update Tango set Quality=1; Delete from Tango", "Begin", "Commit", "Select * from Nowhere",
                             "Attach 'x.db' as x", "", "Insert into Tango (Nomer) values (1)"}) {
        const FreeSqlResult r = sql.run(u(text));
        EXPECT_FALSE(r.ok) << text;
        EXPECT_FALSE(r.error.isEmpty()) << text;
        EXPECT_FALSE(sql.hasPendingChange()) << text;
        EXPECT_FALSE(master.inTransaction()) << text;
    }
    // No word starts with quality 1, so a hit would mean that the first half of the two-statement
    // text had run before the refusal.
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=1")).toInt(), 0);
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 4);
    // An undecided change is dropped with the session.
    {
        // The second session shares the connection with the first, which works only because the
        // refused texts left no transaction open.
        FreeSqlSession other(master);
        ASSERT_TRUE(other.run(u("Delete from Tango")).pending);
    }
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 4);
}

TEST_F(WordMaster, FreeSqlRefusesTransactionControlHoweverItIsSpelt) {
    // What SQLite says of the prepared statement decides, not its first word.
    const char* texts[] = {"BEGIN;", "/**/BEGIN", "BEGIN\nTRANSACTION", "begin\tdeferred", "/**/SAVEPOINT s",
                           "-- note\nSAVEPOINT s", "  COMMIT;", "END", "RELEASE s", "ROLLBACK TO s",
                           "/* x */ ATTACH ':memory:' AS m", "DETACH m", "EXPLAIN BEGIN"};
    // One session goes through the whole list, so anything a refused text left behind would show
    // up in the passes after it.
    FreeSqlSession sql(master);
    for (const char* text : texts) {
        const FreeSqlResult r = sql.run(u(text));
        EXPECT_FALSE(r.ok) << text;
        EXPECT_FALSE(r.error.isEmpty()) << text;
        EXPECT_FALSE(master.inTransaction()) << text;
        // A later change still runs in the panel's own transaction and can be dropped.
        const FreeSqlResult change = sql.run(u("Update Tango set Quality=1 where Nomer=2"));
        // The change is refused inside a transaction that the session did not open, so a pending
        // result shows that the text before it opened none.
        ASSERT_TRUE(change.pending) << text << ": " << change.error.toStdString();
        EXPECT_TRUE(sql.drop().isEmpty()) << text;
        EXPECT_FALSE(master.inTransaction()) << text;
    }
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=1")).toInt(), 0);
    // Comments and blanks after a statement are not a second statement; a read-only one runs.
    for (const char* text : {"Select 1; -- the end", "Select 1;  ", "Select 1 /* c */"}) {
        const FreeSqlResult r = sql.run(u(text));
        EXPECT_TRUE(r.ok) << text << ": " << r.error.toStdString();
        EXPECT_TRUE(r.readOnly) << text;
    }
    // A transaction the panel did not open: nothing runs inside it.
    master.beginTransaction();
    // The same Delete is accepted elsewhere; here only the surrounding transaction stands in its
    // way. The caller who opened that transaction must also end it, hence the rollback below.
    const FreeSqlResult inside = sql.run(u("Delete from Tango"));
    EXPECT_FALSE(inside.ok);
    EXPECT_FALSE(inside.error.isEmpty());
    master.rollback();
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 4);
}

TEST_F(WordMaster, UnwantedCyrillicIsFoundInEnglishTexts) {
    master.exec(u("Update Tango set Meaning='cat кот' where Nomer=3"));
    master.exec(u("Update Kanji set Meanings='eat' where Nomer=1"));
    master.exec(u("Update Kanji set Meanings='sun, Дay' where Nomer=2"));
    // One Cyrillic word among English ones is enough: "sun, Дай" is reported, "eat" is not.
    EXPECT_EQ(RowsWithCyrillic(master, u("Kanji"), u("Meanings")), std::vector<int>{2});
    EXPECT_EQ(RowsWithCyrillic(master, u("Tango"), u("Meaning")), std::vector<int>{3});
    EXPECT_TRUE(RowsWithCyrillic(master, u("Kanji"), u("Nick")).empty());
    EXPECT_TRUE(RowsWithCyrillic(master, u("Tango"), u("Russian")).empty());  // not an English column
}

TEST(WordColours, QualityCodesAndItalianPanels) {
    const struct {
        int q;
        const char* meaning;
        QRgb colour;
    } cases[] = {{-1, "x", 0xFFFFD700}, {5, "x", 0xFF006400}, {0, "---", 0xFFFFFFFF},
                 {0, "cat", 0xFF87CEEB}, {3, "x", 0xFF000000}, {8, "x", 0xFFFF6347}};
    // Colours are 0xAARRGGBB, here fully opaque. Quality 0 depends on the meaning as well: "---"
    // gives white, a real text such as "cat" light blue.
    for (const auto& c : cases) EXPECT_EQ(WordQualityColour(c.q, u(c.meaning)), c.colour) << c.q;
    // The two calls differ only in the first argument, so that is what decides: 4 locks the panel
    // and colours the Italian text red, 2 leaves it editable and black.
    EXPECT_FALSE(ItalianWordPanels(4, 3, u("x")).editable);
    EXPECT_EQ(ItalianWordPanels(4, 3, u("x")).italian, 0xFFFF0000u);
    EXPECT_TRUE(ItalianWordPanels(2, 3, u("x")).editable);
    EXPECT_EQ(ItalianWordPanels(2, 3, u("x")).italian, 0xFF000000u);
}

}  // namespace
