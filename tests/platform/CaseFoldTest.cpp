// Case-insensitive LIKE beyond ASCII: the matcher on its own and behind
// SQLite's like() on a real connection must agree on every case.

#include "platform/db/CaseFold.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct LikeCase {
    const char* text;
    const char* pattern;
    bool escaped;  // ESCAPE '\'
    bool expected;
};

const LikeCase kLikeCases[] = {
    // Cyrillic capitals, ё and Ё
    {"Рак", "рак", false, true},
    {"рак", "РАК", false, true},
    {"созвездие Рака", "%рака", false, true},
    {"Ёж", "ёж", false, true},
    {"ёж", "ЁЖ", false, true},
    {"Ёж", "еж", false, false},  // е and ё stay two letters
    // Latin accents
    {"Città", "città", false, true},
    {"CITTÀ del Vaticano", "città%", false, true},
    {"città", "citta", false, false},  // an accent is no case
    {"Émile", "%mile", false, true},
    {"ÉTÉ", "été", false, true},
    // ASCII as SQLite's own LIKE
    {"Water", "water", false, true},
    {"water", "W_TER", false, true},
    {"water", "wat", false, false},
    {"", "%", false, true},
    {"", "_", false, false},
    // mixed, and "_" is one character however many bytes it takes
    {"Рак (Cancer)", "рак (cancer)", false, true},
    {"Ёж", "_ж", false, true},
    {"Ёж", "_", false, false},
    {"Ёж", "__", false, true},
    {"Città", "Citt_", false, true},
    {"Straße", "STRASSE", false, false},  // simple folding: one letter for one
    // the escape character makes wildcards literal
    {"100% Рак", "100\\%%", true, true},
    {"1000 Рак", "100\\%%", true, false},
    {"a_b", "a\\_b", true, true},
    {"axb", "a\\_b", true, false},
    {"a\\b", "a\\\\b", true, true},
    {"ab", "ab\\", true, false},  // an escape at the end matches nothing
    // the two characters beyond ASCII that fold into it (Kelvin sign, long s)
    {"300 \u212A", "%k", false, true},
    {"300 \u212A", "%K", false, true},
    {"\u017Fun", "%sun", false, true},
    {"\u017Fun", "%xun", false, false},
    // backtracking over several wildcards
    {"большой Рак и малый рак", "%рак%рак", false, true},
    {"abcabxd", "%ab_d", false, true},
    {"abcabc", "%ab_d", false, false},
};

class CaseFoldSql : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn.setDatabasePath(dir.filePath(QStringLiteral("t.db")));
        conn.connect(true);
    }
    // -1 for NULL.
    int like(const QString& sql, const QVariantList& params) {
        db::Statement st(conn, sql);
        for (int i = 0; i < params.size(); ++i) st.bind(i + 1, params[i]);
        EXPECT_TRUE(st.step());
        return st.isNull(0) ? -1 : st.columnInt(0);
    }
    QTemporaryDir dir;
    db::Connection conn;
};

TEST(FoldedLike, MatchesWithoutCaseInEveryScript) {
    for (const LikeCase& c : kLikeCases) {
        const db::FoldedLike like(c.pattern, c.escaped ? U'\\' : 0);
        EXPECT_EQ(like.matches(c.text), c.expected) << c.text << " like " << c.pattern;
    }
}

TEST_F(CaseFoldSql, ConnectionLikeIsTheFoldedOne) {
    for (const LikeCase& c : kLikeCases) {
        const QVariantList params{u(c.text), u(c.pattern)};
        const int expected = c.expected ? 1 : 0;
        if (c.escaped) {
            EXPECT_EQ(like(QStringLiteral("Select ? like ? escape '\\'"), params), expected)
                << c.text << " like " << c.pattern;
            EXPECT_EQ(like(QStringLiteral("Select ? not like ? escape '\\'"), params), 1 - expected) << c.pattern;
        } else {
            EXPECT_EQ(like(QStringLiteral("Select ? like ?"), params), expected) << c.text << " like " << c.pattern;
        }
    }
}

TEST_F(CaseFoldSql, NullAndBadEscapeAnswerAsSQLiteDoes) {
    EXPECT_EQ(like(QStringLiteral("Select NULL like 'a'"), {}), -1);
    EXPECT_EQ(like(QStringLiteral("Select 'a' like NULL"), {}), -1);
    EXPECT_EQ(like(QStringLiteral("Select 'a' like 'a' escape NULL"), {}), -1);
    for (const char* esc : {"", "ab", "ёж"}) {
        db::Statement st(conn, QStringLiteral("Select 'a' like 'a' escape ?"));
        st.bind(1, u(esc));
        EXPECT_THROW(st.step(), db::Error) << esc;
    }
    // A one-character escape of two bytes is one character.
    EXPECT_EQ(like(QStringLiteral("Select '%' like 'ё%' escape 'ё'"), {}), 1);
}

// A statement run again with another bound pattern must not keep the old
// one: the folded pattern is cached per statement.
TEST_F(CaseFoldSql, ReboundPatternIsReadAgain) {
    conn.exec(u("Create table T (Nomer integer, Meanings text)"));
    conn.exec(u("Insert into T values (1, 'Рак'), (2, 'Ёж'), (3, 'Città'), (4, 'water')"));
    db::Statement st(conn, u("Select Nomer from T where Meanings like ? escape '\\' order by Nomer"));
    const struct {
        const char* pattern;
        std::vector<int> expected;
    } cases[] = {{"%рак%", {1}}, {"ёж", {2}}, {"%À", {3}}, {"W%", {4}}, {"%", {1, 2, 3, 4}}, {"%рак%", {1}}};
    for (const auto& c : cases) {
        st.reset();
        st.bind(1, u(c.pattern));
        std::vector<int> found;
        while (st.step()) found.push_back(st.columnInt(0));
        EXPECT_EQ(found, c.expected) << c.pattern;
    }
    // Many patterns, in one statement rebound and in statements kept open
    // side by side, more than the cache holds: each answers for itself.
    std::vector<std::unique_ptr<db::Statement>> open;
    for (int i = 0; i < 600; ++i) {
        const QString pattern = (i % 2 ? u("%рак") : u("%ЁЖ")) + QString(i % 50, QLatin1Char('%'));
        db::Statement* s = &st;
        if (i % 3 == 0) {
            open.push_back(std::make_unique<db::Statement>(conn, u("Select Nomer from T where Meanings like ?")));
            s = open.back().get();
        }
        s->reset();
        s->bind(1, pattern);
        std::vector<int> found;
        while (s->step()) found.push_back(s->columnInt(0));
        EXPECT_EQ(found, std::vector<int>{i % 2 ? 1 : 2}) << i;
    }
}

TEST(CaseFold, FoldedTexts) {
    const struct {
        const char* text;
        const char* folded;
        bool beyondAscii;
    } cases[] = {
        {"Water", "water", false},
        {"Рак", "рак", true},
        {"ЁЖ", "ёж", true},
        {"Città", "città", false},  // only lower-case letters beyond ASCII
        {"CITTÀ", "città", true},
        {"ｗａｔｅｒ", "ｗａｔｅｒ", false},
        {"ＷＡＴＥＲ", "ｗａｔｅｒ", true},
        {"水 Water", "水 water", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::FoldUtf8(c.text), std::string(c.folded)) << c.text;
        EXPECT_EQ(db::FoldCase(u(c.text)), u(c.folded)) << c.text;
        EXPECT_EQ(db::FoldsBeyondAscii(c.text), c.beyondAscii) << c.text;
    }
    // The matcher scans for an ASCII letter's two cases and the lead byte of
    // these two only: no other character may fold into ASCII.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
        if (db::FoldCodePoint(c) < 0x80) {
            EXPECT_TRUE(c == 0x212A || c == 0x017F) << std::hex << unsigned(c);
        }
    // Bytes that are no UTF-8 come through unchanged.
    const std::string broken("A\xC3(\xFF\xD0", 5);
    EXPECT_EQ(db::FoldUtf8(broken), std::string("a\xC3(\xFF\xD0", 5));
    EXPECT_FALSE(db::FoldsBeyondAscii(broken));
}

// On ASCII texts the folded LIKE answers as SQLite's own (on a raw handle
// where it is not replaced), wildcards, escapes and backtracking included.
TEST(FoldedLike, AgreesWithSQLitesOwnLikeOnAscii) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "Select ?1 like ?2 escape '\\'", -1, &st, nullptr), SQLITE_OK);
    std::mt19937 rng(61);
    const std::string textChars = "aAbB%_\\", patternChars = "aAbB%_\\";
    auto make = [&](const std::string& from, int maxLen) {
        std::string s;
        for (int n = int(rng() % unsigned(maxLen + 1)); n > 0; --n) s += from[rng() % from.size()];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string text = make(textChars, 8), pattern = make(patternChars, 6);
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, pattern.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const bool theirs = sqlite3_column_int(st, 0) != 0;
        ASSERT_EQ(db::FoldedLike(pattern, U'\\').matches(text), theirs) << "'" << text << "' like '" << pattern << "'";
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

}  // namespace
