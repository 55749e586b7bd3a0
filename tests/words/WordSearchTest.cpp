// The word search on a small Tango table: the in-memory form against the SQL
// form, the rows real searches find, the reading filters and ranks, the
// position search and typed text that must stay text.

#include "common/TestSupport.h"
#include "WordsFixture.h"
#include "common/FullDatabase.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/CaseFold.h"
#include "words/ForChunks.h"
#include "words/FoundWords.h"
#include "words/LikeMatcher.h"
#include "words/WordIndex.h"
#include "words/WordQuery.h"
#include "words/WordSearch.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <utility>

using namespace words;

namespace {

std::vector<int> Nomers(const std::vector<WQType>& rows) {
    std::vector<int> n;
    for (const WQType& w : rows) n.push_back(w.Nomer);
    return n;
}
std::vector<int> Shown(const FoundWords& f) {
    std::vector<int> n;
    for (int i : f.WQOrder) n.push_back(f.WQ[size_t(i)].Nomer);
    return n;
}

TEST(LikeMatcher, AgreesWithSqliteLike) {
    db::Connection c;
    c.setDatabasePath(QStringLiteral(":memory:"));
    c.connect(true);
    const QStringList patterns = {
        QStringLiteral("%*taberu*%"), QStringLiteral("taberu"), QStringLiteral("%beru"), QStringLiteral("ta%ru"),
        QStringLiteral("%\\\\water\\\\%"), QStringLiteral("% water %"), QStringLiteral("%water"), QStringLiteral("_ater%"),
        QStringLiteral("%100\\%%"), QStringLiteral("%sure\\_thing%"), QStringLiteral("%#2160#%"), QStringLiteral("%"),
        QStringLiteral(""), QStringLiteral("__"), QStringLiteral("%вода%"), QStringLiteral("%ВОДА%"), QStringLiteral("WATER"),
        QStringLiteral("%a%a%a%"), QStringLiteral("%ко:%"), QStringLiteral("_"), QStringLiteral("%#%#%#%#%")};
    QStringList texts = {QStringLiteral("taberu"), QStringLiteral("Water"), QStringLiteral("water"), QStringLiteral("вода"),
                         QStringLiteral("ВОДА"), QStringLiteral("日"), QStringLiteral(""), QStringLiteral("aaaa"),
                         QStringLiteral("#1#2#3#4#"), QStringLiteral("ко:")};
    for (const auto& r : wordsfixture::kRows) texts << QString::fromUtf8(r.meaning) << QString::fromUtf8(r.reading);
    db::Statement st(c, QStringLiteral("select ? like ? escape '\\'"));
    for (const QString& p : patterns) {
        const LikeMatcher m(p);
        for (const QString& t : texts) {
            st.reset();
            st.bind(1, t).bind(2, p);
            ASSERT_TRUE(st.step());
            // The index hands the matcher folded text, as here.
            const std::string u = db::FoldUtf8(t.toStdString());
            EXPECT_EQ(m.matches(u.data(), u.size()), st.columnInt(0) == 1)
                << p.toStdString() << " on " << t.toStdString();
        }
    }
}

// Random patterns over an alphabet of wildcards, escapes, ASCII of both
// cases and Cyrillic of both cases, on random texts of the same alphabet:
// the matcher and the connection's LIKE agree on every pair.
TEST(LikeMatcher, AgreesWithSqliteOnRandomPatterns) {
    db::Connection c;
    c.setDatabasePath(QStringLiteral(":memory:"));
    c.connect(true);
    db::Statement st(c, QStringLiteral("select ? like ? escape '\\'"));
    const QString alphabet = QStringLiteral("aAbB%_\\*#1вВж ");
    quint32 seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    auto randomText = [&](int maxLen) {
        QString t;
        for (int i = next(maxLen + 1); i > 0; --i) t += alphabet[next(int(alphabet.size()))];
        return t;
    };
    for (int i = 0; i < 3000; ++i) {
        QString p = randomText(6);
        if (p.endsWith(QLatin1Char('\\')) && !p.endsWith(QStringLiteral("\\\\"))) p.chop(1);  // SQLite refuses a lone escape at the end
        const QString t = randomText(8);
        st.reset();
        st.bind(1, t).bind(2, p);
        bool sqliteSays = false;
        try {
            if (!st.step()) continue;
            sqliteSays = st.columnInt(0) == 1;
        } catch (const db::Error&) {
            continue;  // a pattern SQLite rejects never reaches the matcher from the search
        }
        const std::string u = db::FoldUtf8(t.toStdString());
        EXPECT_EQ(LikeMatcher(p).matches(u.data(), u.size()), sqliteSays)
            << p.toStdString() << " on " << t.toStdString();
    }
}

struct Case {
    const char* name;
    const char* reading;
    const char* meaning;
    std::array<int, 4> kanji;
    BoxMode mode;
    int tailLength;
    const char* kana2;  // syllable in cell 2
};

ScopeOptions ScopeVariant(int v) {
    ScopeOptions o;
    switch (v) {
    case 1: o.InclNames = o.InclIllustrative = false; break;
    case 2: o.InclHiragana = false; o.OrderTag = 1; break;
    case 3: o.InclKatakana = false; o.CommonWordsFirst = false; o.OrderTag = 3; break;
    case 4: o.InclKatakana = o.InclHiragana = false; o.InclSingles = false; break;
    case 5: o.InclCompounds = false; break;
    case 6: o.allNamesSearch = true; break;
    default: break;
    }
    return o;
}

const Case kCases[] = {
    {"reading", "taberu", "", {}, BoxMode::Only, -1, ""},
    {"leading dot", ".beru", "", {}, BoxMode::Only, -1, ""},
    {"trailing dot", "tabe.", "", {}, BoxMode::Only, -1, ""},
    {"inner dot", "ta.ru", "", {}, BoxMode::Only, -1, ""},
    {"long vowel", "kou", "", {}, BoxMode::Only, -1, ""},
    {"macron", "kō", "", {}, BoxMode::Only, -1, ""},
    {"kana", "たべる", "", {}, BoxMode::Only, -1, ""},
    {"katakana", "ファイル", "", {}, BoxMode::Only, -1, ""},
    {"fragment", "fairu", "", {}, BoxMode::Only, -1, ""},
    {"meaning", "", "water", {}, BoxMode::Only, -1, ""},
    {"meaning phrase", "", "to eat", {}, BoxMode::Only, -1, ""},
    {"meaning open end", "", "wat.", {}, BoxMode::Only, -1, ""},
    {"meaning hyphen", "", "made-up", {}, BoxMode::Only, -1, ""},
    {"meaning one letter", "", "a", {}, BoxMode::Only, -1, ""},
    {"meaning two letters", "", "to", {}, BoxMode::Only, -1, ""},
    {"meaning short capital", "", "W", {}, BoxMode::Only, -1, ""},
    {"reading one letter", "a", "", {}, BoxMode::Only, -1, ""},
    {"both", "taberu", "to eat", {}, BoxMode::Only, -1, ""},
    {"nothing", "zuzuzu", "", {}, BoxMode::Only, -1, ""},
    {"percent literal", "", "100%", {}, BoxMode::Only, -1, ""},
    {"underscore literal", "", "sure_thing", {}, BoxMode::Only, -1, ""},
    {"quote literal", "", "o'brien's", {}, BoxMode::Only, -1, ""},
    {"tails one", "", "", {2160, 0, 0, 0}, BoxMode::Tails, -1, ""},
    {"only two", "", "", {2160, 2598, 0, 0}, BoxMode::Only, -1, ""},
    {"free", "", "", {1479, 0, 0, 0}, BoxMode::Free, -1, ""},
    {"free two", "", "", {2160, 1479, 0, 0}, BoxMode::Free, -1, ""},
    {"ends with", "", "", {0, 0, 0, 2160}, BoxMode::Tails, -1, ""},
    {"ends with two", "", "", {0, 0, 2160, 2598}, BoxMode::Tails, -1, ""},
    {"length 2", "", "", {2160, 0, 0, 0}, BoxMode::Tails, 2, ""},
    {"length 5", "", "", {7, 0, 0, 0}, BoxMode::Tails, 5, ""},
    {"kanji and kana", "", "", {1419, 0, 0, 0}, BoxMode::Only, -1, "be"},
    {"kana only", "", "", {0, 0, 0, 0}, BoxMode::Tails, -1, "be"},
};

WordSearchInput InputOf(const Case& c, int scope) {
    WordSearchInput in;
    in.reading = QString::fromUtf8(c.reading);
    in.meaning = QString::fromUtf8(c.meaning);
    in.box.kanji = c.kanji;
    in.box.mode = c.mode;
    in.box.tailLength = c.tailLength;
    if (*c.kana2) in.box.kana[1] = QString::fromUtf8(c.kana2);
    in.scope = ScopeVariant(scope);
    return in;
}

class WordSearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The kanji groups grade common words; the fixture's kanji have none,
        // whatever an earlier test loaded.
        savedKanji = std::exchange(KanjiArray, {});
        index.load(fx.conn, QStringLiteral("Meaning"));
    }
    void TearDown() override { KanjiArray = std::move(savedKanji); }
    std::vector<TKanjiArrayElement> savedKanji;
    wordsfixture::Db fx;
    WordIndex index;
};

// Every search, in every scope, finds the same rows in the same order in
// both forms, and the whole search (filters, ranks) shows the same list.
TEST_F(WordSearchFixture, IndexFormEqualsSqlForm) {
    WordSearcher sql(fx.conn, nullptr), fast(fx.conn, &index);
    for (const Case& c : kCases) {
        for (int scope = 0; scope <= 6; ++scope) {
            const WordSearchInput in = InputOf(c, scope);
            const WordSearchOutcome a = sql.run(in), b = fast.run(in);
            ASSERT_EQ(int(a.kind), int(b.kind)) << c.name << " scope " << scope;
            EXPECT_EQ(Shown(a.words), Shown(b.words)) << c.name << " scope " << scope;
            EXPECT_EQ(a.sql, b.sql);
            if (!a.positionSearch) {
                EXPECT_EQ(Nomers(sql.rows(a.query, nullptr, SearchForm::Sql)),
                          Nomers(fast.rows(a.query, nullptr, SearchForm::Index)))
                    << c.name << " scope " << scope;
            }
        }
    }
}

// In editor mode a box search that is not joint leaves out the rows whose
// reading is the maintainers' placeholder; the line stands before the
// hiragana-only line and the scope. Both forms agree.
TEST_F(WordSearchFixture, EditorModeLeavesPlaceholderReadingsOutOfTheBoxSearch) {
    fx.conn.exec(QStringLiteral("Insert into Tango (Nomer,Section,K1,K4,Kana,Reading,Meaning,Utility,Hyphens,Yo,UC) values "
                                "(900001,1,2160,0,'1','XXX','(n) placeholder',10,'','',''),"
                                "(900002,1,0,-1,'0ku','XXX','(n) kana placeholder',10,'','','')"));
    index.load(fx.conn, QStringLiteral("Meaning"));
    const auto has = [](const WordSearchOutcome& o, int nomer) {
        return std::any_of(o.words.WQ.begin(), o.words.WQ.end(), [&](const WQType& w) { return w.Nomer == nomer; });
    };
    const struct {
        const char* name;
        bool kanjiBox;  // else the syllable "ku" alone
        bool editor, joint;
        bool line;      // the placeholder line is written
    } cases[] = {
        {"kanji, editor", true, true, false, true},
        {"kanji, no editor", true, false, false, false},
        {"kanji, editor, joint", true, true, true, false},
        {"kana, editor", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordSearchInput in;
        if (c.kanjiBox) in.box.kanji = {2160, 0, 0, 0};
        else in.box.kana[0] = QStringLiteral("ku");
        in.box.mode = BoxMode::Tails;
        in.editorMode = c.editor;
        in.jointButton = c.joint;
        if (c.joint) in.meaning = QStringLiteral("placeholder");
        const WordSearchOutcome sql = WordSearcher(fx.conn, nullptr).run(in);
        const WordSearchOutcome fast = WordSearcher(fx.conn, &index).run(in);
        ASSERT_TRUE(sql.positionSearch);
        EXPECT_EQ(Shown(sql.words), Shown(fast.words));
        const QStringList lines = sql.sql.split(QLatin1Char('\n'));
        const qsizetype at = lines.indexOf(QStringLiteral("and (Reading<>?)"));
        EXPECT_EQ(at >= 0, c.line) << sql.sql.toStdString();
        if (c.line && !c.kanjiBox) {
            EXPECT_EQ(lines.value(at + 1), QStringLiteral("and K4=-1"));
        }
        EXPECT_EQ(has(sql, c.kanjiBox ? 900001 : 900002), !c.line) << sql.sql.toStdString();
    }
}

// Which searches the history keeps: a box search with kana (or a small-tsu
// mark) in it makes no element; a free-mode box drops its kana and does.
TEST(HistoryElement, BoxSearchesWithKanaMakeNone) {
    const struct {
        const char* name;
        void (*set)(WordSearchInput&);
        bool made;
        std::array<int, 4> K;
        const char* reading;
    } cases[] = {
        {"reading", [](WordSearchInput& in) { in.reading = QStringLiteral("mizu"); }, true, {}, "mizu"},
        {"reading beside a box the search leaves",
         [](WordSearchInput& in) {
             in.reading = QStringLiteral("mizu");
             in.box.kanji = {7, 0, 0, 0};
         },
         true, {}, "mizu"},
        {"kanji", [](WordSearchInput& in) { in.box.kanji = {7, 0, 0, 0}; }, true, {7, 0, 0, 0}, ""},
        {"kanji and kana",
         [](WordSearchInput& in) {
             in.box.kanji = {7, 0, 0, 0};
             in.box.kana[1] = QStringLiteral("ka");
         },
         false, {}, ""},
        {"kana alone", [](WordSearchInput& in) { in.box.kana[0] = QStringLiteral("ka"); }, false, {}, ""},
        {"small tsu between kanji",
         [](WordSearchInput& in) {
             in.box.kanji = {7, 8, 0, 0};
             in.box.smallTsu[0] = true;
         },
         false, {}, ""},
        {"free mode drops the kana",
         [](WordSearchInput& in) {
             in.box.kanji = {7, 0, 0, 0};
             in.box.kana[1] = QStringLiteral("ka");
             in.box.mode = BoxMode::Free;
         },
         true, {7, 0, 0, 0}, ""},
        {"joint, kanji",
         [](WordSearchInput& in) {
             in.reading = QStringLiteral("mizu");
             in.box.kanji = {7, 0, 0, 0};
             in.jointButton = true;
         },
         true, {7, 0, 0, 0}, "mizu"},
        {"joint, kana",
         [](WordSearchInput& in) {
             in.reading = QStringLiteral("mizu");
             in.box.kana[0] = QStringLiteral("ka");
             in.jointButton = true;
         },
         false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordSearchInput in;
        in.box.mode = BoxMode::Tails;
        c.set(in);
        SQHType q;
        ASSERT_EQ(HistoryElementFor(in, q), c.made);
        if (!c.made) continue;
        EXPECT_EQ(q.K, c.K);
        EXPECT_EQ(q.Reading, QString::fromUtf8(c.reading));
    }
    WordSearchInput radicals;
    radicals.box.radicalMode = true;
    radicals.box.radicals[0] = {12, 30, 0, 0};
    SQHType q;
    ASSERT_TRUE(HistoryElementFor(radicals, q));
    EXPECT_EQ(q.R[0], (std::array<int, 4>{12, 30, 0, 0}));
}

struct Expect {
    const char* reading;
    const char* meaning;
    std::vector<int> shown;  // the display order
};

TEST_F(WordSearchFixture, FindsTheWordsAUserExpects) {
    const Expect cases[] = {
        // The common written form first (utility 1), the made-up example and
        // the longer word whose reading only ends in "taberu" not at all.
        {"taberu", "", {150195, 150194, 160000}},
        {"たべる", "", {150195, 150194, 160000}},
        {"kou", "", {90001, 80994, 80969, 80970, 80984, 81007}},
        // Common words first among equal readings: utility 1, then the
        // word with two senses before those with one.
        {"ko:", "", {80994, 81007, 80969, 80970, 80984}},
        // "beru" ends every one of them; equal ranks keep the SQL order
        {".beru", "", {150195, 54566, 150194, 160000}},
        // The labels in parentheses are text before the gloss: "water" then
        // ";" (7) before "water" then a comment (8), in parentheses last (13).
        {"", "water", {237326, 237331, 237333}},
        {"", "to eat", {160000, 150196, 150195, 150194}},
        // The second meaning is "to live on" whole (5), or goes on (10).
        {"taberu", "to live on", {150195, 150194}},
        {"zuzuzu", "", {}},
        {"", "sure_thing", {183851}},
        {"", "o'brien's", {183852}},
    };
    WordSearcher fast(fx.conn, &index);
    for (const Expect& e : cases) {
        WordSearchInput in;
        in.reading = QString::fromUtf8(e.reading);
        in.meaning = QString::fromUtf8(e.meaning);
        const WordSearchOutcome o = fast.run(in);
        EXPECT_EQ(Shown(o.words), e.shown) << e.reading << "/" << e.meaning;
        EXPECT_EQ(o.kind, e.shown.empty() ? WordSearchOutcome::Kind::NothingFound : WordSearchOutcome::Kind::Found);
    }
}

// Capitals beyond ASCII, stored or typed: both forms find the word whatever
// the case of either side, and an accent still tells two letters apart.
TEST(WordSearchCase, CapitalsBeyondAsciiInBothForms) {
    const struct {
        bool russian;
        const char* stored;
        const char* yo;
        const char* typed;
        bool found;
    } cases[] = {
        {true, "(\\n\\)\\ Рак \\(\\знак зодиака\\)", "", "рак", true},
        {true, "(\\n\\)\\ рак", "", "РАК", true},
        {true, "(\\n\\)\\ Еж", "1", "ёж", true},  // ё is stored as е, marked in Yo
        {true, "(\\n\\)\\ Еж", "1", "ЁЖ", true},
        {true, "(\\n\\)\\ Рак", "", "рок", false},
        // (a typed meaning must begin and end with a-z, so the accents sit inside)
        {false, "(\\n\\)\\ Città del Vaticano", "", "città del vaticano", true},
        {false, "(\\n\\)\\ CITTÀ DEL VATICANO", "", "Città del Vaticano", true},
        {false, "(\\n\\)\\ Città del Vaticano", "", "citta del vaticano", false},
        {false, "(\\n\\)\\ Mme CLÉMENT", "", "clément", true},
        {false, "(\\n\\)\\ Water Tower", "", "WATER tower", true},
    };
    const auto savedKanji = std::exchange(KanjiArray, {});
    const bool savedData = RussianData;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
        RussianData = c.russian;
        wordsfixture::Db fx(c.russian);
        db::Statement ins(fx.conn, QStringLiteral("insert into Tango (Nomer,Kana,Reading,%1,Yo,Utility) values "
                                                  "(300000,'0^a','a',?,?,1)")
                                       .arg(c.russian ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
        ins.bind(1, QString::fromUtf8(c.stored)).bind(2, QString::fromUtf8(c.yo)).run();
        WordIndex index;
        index.load(fx.conn, c.russian ? QStringLiteral("Russian") : QStringLiteral("Meaning"));
        WordSearchInput in;
        in.meaning = QString::fromUtf8(c.typed);
        in.russianEdition = in.russianData = c.russian;
        const WordSearchOutcome bySql = WordSearcher(fx.conn, nullptr).run(in);
        const WordSearchOutcome byIndex = WordSearcher(fx.conn, &index).run(in);
        const std::vector<int> want = c.found ? std::vector<int>{300000} : std::vector<int>{};
        EXPECT_EQ(Shown(bySql.words), want);
        EXPECT_EQ(Shown(byIndex.words), want);
    }
    RussianData = savedData;
    KanjiArray = savedKanji;
}

// Typed text never becomes SQL: the statement holds only placeholders.
TEST_F(WordSearchFixture, TypedTextIsBoundNeverWritten) {
    const char* meanings[] = {"water' or 1=1 --", "x'); drop table Tango; --", "100%", "a_b", "\\"};
    for (const char* m : meanings) {
        WordSearchInput in;
        in.meaning = QString::fromUtf8(m);
        const WordSearchOutcome o = WordSearcher(fx.conn, nullptr).run(in);
        EXPECT_FALSE(o.sql.contains(QString::fromUtf8(m))) << m;
        EXPECT_NE(o.kind, WordSearchOutcome::Kind::Failed) << m;
    }
    EXPECT_TRUE(fx.conn.tableExists(QStringLiteral("Tango")));
    WordSearchInput in;
    in.meaning = QStringLiteral("sure_thing");
    const WordSearchOutcome o = WordSearcher(fx.conn, nullptr).run(in);
    EXPECT_TRUE(o.sql.contains(QStringLiteral("like ? escape '\\'")));
    EXPECT_EQ(Shown(o.words), std::vector<int>{183851});  // "_" is no wildcard
    in.meaning = QStringLiteral("100%");  // the meaning check refuses it before any SQL
    EXPECT_EQ(WordSearcher(fx.conn, nullptr).run(in).kind, WordSearchOutcome::Kind::InvalidMeaning);
}

TEST_F(WordSearchFixture, ScopeAndOrderLinesAreTheLastOnesAndARefreshReplacesThem) {
    WordQuery q;
    q.base.push_back(Expr::eq(Col::K1, 2160));
    ScopeOptions all;
    ReplaceExtraClauses(q, all);
    QVariantList p;
    EXPECT_EQ(q.ExtraClauses, 1);
    EXPECT_EQ(q.lines(QStringLiteral("Meaning"), p).last(), QStringLiteral("order by Section, Utility, Reading, Nomer"));
    ScopeOptions none;
    none.InclNames = none.InclKatakana = none.InclHiragana = none.InclSingles = none.InclCompounds =
        none.InclIllustrative = false;
    ReplaceExtraClauses(q, none);
    EXPECT_EQ(q.ExtraClauses, 6);  // five scope lines ("K1>0" stands for both kana boxes) and the order
    const QStringList lines = q.lines(QStringLiteral("Meaning"), p);
    EXPECT_EQ(lines.size(), 1 + 6);
    EXPECT_EQ(lines[2], QStringLiteral("and K1>0"));
    ReplaceExtraClauses(q, all);
    EXPECT_EQ(q.lines(QStringLiteral("Meaning"), p).size(), 2);
}

TEST_F(WordSearchFixture, ReadingConditionHasThreeAlternativesOrTwoWithALeadingDot) {
    QVariantList p;
    RenderSql(ReadingCondition({QStringLiteral("%*taberu*%")}), QStringLiteral("Meaning"), p);
    EXPECT_EQ(p, (QVariantList{QStringLiteral("taberu"), QStringLiteral("taberu*%"), QStringLiteral("%*taberu*%")}));
    p.clear();
    RenderSql(ReadingCondition({QStringLiteral("%beru*%")}), QStringLiteral("Meaning"), p);
    EXPECT_EQ(p, (QVariantList{QStringLiteral("%beru"), QStringLiteral("%beru*%")}));
    p.clear();
    RenderSql(ReadingCondition({QStringLiteral("%*o''ka*%")}), QStringLiteral("Meaning"), p);
    EXPECT_EQ(p.front().toString(), QStringLiteral("o'ka"));
}

// A sub-row stands for its main row, which is listed once.
TEST_F(WordSearchFixture, SubRowListsItsMainRowOnce) {
    WordSearcher fast(fx.conn, &index);
    WordSearchInput in;
    in.meaning = QStringLiteral("sunday");
    WordSearchOutcome o = fast.run(in);
    EXPECT_EQ(Shown(o.words), std::vector<int>{183847});
    EXPECT_EQ(o.words.FoundTangoL, 1);
    in.meaning = QStringLiteral("short");
    o = fast.run(in);
    EXPECT_EQ(Shown(o.words), std::vector<int>{183847});
}

TEST_F(WordSearchFixture, FragmentsDropOutWhenPartsOfReadingsIsOff) {
    WordSearcher fast(fx.conn, &index);
    WordSearchInput in;
    in.reading = QStringLiteral("fairu");
    EXPECT_EQ(Shown(fast.run(in).words), (std::vector<int>{183852, 43}));
    in.scope.PartsOfReadings = false;
    const WordSearchOutcome o = fast.run(in);
    EXPECT_EQ(Shown(o.words), std::vector<int>{183852});
    EXPECT_EQ(o.words.FoundTangoL, 1);
}

TEST(ReadingFilters, Table) {
    struct F { const char* ss; const char* pattern; bool fragment; };
    const F frag[] = {
        {"a:kaibarufairu*(*a:kaibaru*fairu*", "%*fairu*%", true},
        {"a:kaibarufairu*(*a:kaibaru*fairu*", "%*a:kaibarufairu*%", false},
        {"a:kaibarufairu*(*a:kaibaru*fairu*", "%*a:kai%", false},
        {"fairu", "%*fairu*%", false},
        {"nihon*nippon*(*ni*hon*", "%*nippon*%", false},
    };
    for (const F& f : frag)
        EXPECT_EQ(IsWordFragment(QString::fromUtf8(f.ss), {QString::fromUtf8(f.pattern)}), f.fragment) << f.ss;
    struct H { const char* s; const char* typed; bool pass; };
    const H dots[] = {
        {"taberu", "taberu", true}, {"ohayo:", ".ha", true}, {"ha", ".ha", true},    {"kaisha", ".ha", false},
        {"tsuha", ".ha", true},     {"hashi", ".ha.", false}, {"itsu", ".su", false}, {"isu", ".su", true},
        {"hi", ".hi.", true},
    };
    for (const H& h : dots)
        EXPECT_EQ(CorrectDotH(QString::fromUtf8(h.s), QString::fromUtf8(h.typed), false), h.pass) << h.s << h.typed;
    EXPECT_TRUE(DotsFitSingleWord(QStringLiteral("taberu"), {QStringLiteral("%*ta%ru*%")}));
    EXPECT_FALSE(DotsFitSingleWord(QStringLiteral("ta*hashiru"), {QStringLiteral("%*ta%ru*%")}));
    EXPECT_TRUE(DotsFitSingleWord(QStringLiteral("ta*hashiru"), {QStringLiteral("%*ha%ru*%")}));
    // An inner dot before "s" never stands for the "s" of "tsu", before "h"
    // never for the "h" of "chi" or "shi".
    struct D { const char* ss; const char* pattern; bool fits; };
    const D inner[] = {
        {"mitsu", "%*mi%su*%", false},
        {"mitsugenshokubutsu", "%*mi%su*%", false},
        {"misu", "%*mi%su*%", true},
        {"mitsu*misu", "%*mi%su*%", true},
        {"atsusui", "%*a%su%i*%", true},   // the first "su" after "t" is passed over
        {"atsui", "%*a%su%i*%", false},
        {"misuba", "%*mi%su%", true},
        {"mitsuba", "%*mi%su%", false},
        {"oshi", "%*o%hi*%", false},
        {"ochi", "%*o%hi*%", false},
        {"ohi", "%*o%hi*%", true},
        {"otohi", "%*o%hi*%", true},
        {"ochihi", "%*o%hi*%", true},      // the last "hi" closes the word
        {"ohiru", "%*o%hi*%", false},
    };
    for (const D& d : inner)
        EXPECT_EQ(DotsFitSingleWord(QString::fromUtf8(d.ss), {QString::fromUtf8(d.pattern)}), d.fits)
            << d.ss << " " << d.pattern;
}

TEST(Ranks, Reading) {
    const QStringList p{QStringLiteral("%*taberu*%")};
    EXPECT_EQ(ReadingRank(QStringLiteral("taberu"), QStringLiteral("to eat"), p, QStringLiteral("taberu"),
                          QStringLiteral("taberu")),
              1);
    EXPECT_EQ(ReadingRank(QStringLiteral("kuu*taberu"), QStringLiteral("to eat"), p, QStringLiteral("taberu"),
                          QStringLiteral("taberu")),
              6);
    EXPECT_EQ(ReadingRank(QStringLiteral("taberu"), QStringLiteral(">Taberu"), p, QStringLiteral("taberu"),
                          QStringLiteral("taberu")),
              5);
    EXPECT_EQ(ReadingRank(QStringLiteral("mizu"), QStringLiteral("water"), p, QStringLiteral("taberu"),
                          QStringLiteral("taberu")),
              20);
    // The analysis keeps an apostrophe doubled: the typed reading itself is
    // still the word's first reading.
    EXPECT_EQ(ReadingRank(QStringLiteral("kin'en"), QStringLiteral("#n# no smoking"), {QStringLiteral("%*kin''en*%")},
                          QStringLiteral("kin'en"), QStringLiteral("kin''en")),
              1);
    // A spelling variant of the analysis matches one step lower.
    EXPECT_EQ(ReadingRank(QStringLiteral("shi"), QStringLiteral("#n# death"), {QStringLiteral("%*si*%"), QStringLiteral("%*shi*%")},
                          QStringLiteral("si"), QStringLiteral("si")),
              3);
    // A fragment word after two main words: only the fragments count.
    EXPECT_EQ(ReadingRank(QStringLiteral("aisu*mizu*(*wo:ta:*"), QString(), {QStringLiteral("%*wo:%")},
                          QStringLiteral("wo:."), QStringLiteral("wo:")),
              15);
    EXPECT_EQ(ReadingRank(QStringLiteral("aisu*mizu*(*aisu*wo:ta:*"), QString(), {QStringLiteral("%*wo:ta:*%")},
                          QStringLiteral("wo:ta:"), QStringLiteral("wo:ta:")),
              11);
}

// Where the query stands in a meaning: which meaning ("&" counts them, the
// first of a list opening with "&" is the first), alone or in a clause,
// after a separator, inside parentheses or brackets.
TEST(Ranks, MeaningTable) {
    struct M {
        const char* meaning;
        const char* query;
        int rank;
    };
    const M ms[] = {
        {"water", "water", 1},                      // the whole first meaning
        {"water, fresh water", "water", 3},         // then a comma and more words
        {"ice&water", "water", 4},                  // exactly the second meaning
        {"cold water", "water", 7},                 // two words ending with it
        {"#\\n\\#\\ water", "water", 2},             // after its label
        {"&#\\n\\#\\ water&#\\n\\#\\ fluid", "water", 3},
        {"#\\n\\#\\ water\\;\\ drinking water", "water", 3},
        {"#\\n\\#\\ pause\\&\\water", "water", 4},    // the label stays with its own meaning
        {"&ice&water", "water", 5},                 // a later meaning
        {"&#\\n\\#\\ ice&#\\n\\#\\ water", "water", 10},
        {"#\\n\\#\\ *2\\water well", "water", 6},
        {"#\\n\\#\\ cold water well", "water", 8},
        {"#\\n\\#\\ fluid\\;\\ water", "water", 4},    // a gloss of its own after "; "
        {"#\\n\\#\\ fluid\\;\\ cold water", "water", 9},   // inside a gloss after a separator
        {"water\\^#", "water", 5},                  // a reference follows
        {"#\\n\\#\\ bilge water\\^#", "bilge water", 5},
        {"#\\n\\#\\ bilge water", "bilge water", 2},
        {"#\\water\\# aqua", "water", 21},           // only a label says it
        {"#\\n\\,\\ water\\#\\ aqua", "water", 21},
        {"ice,[water]", "water", 22},
        {"[water]", "water", 1},
        {"ice \xE2\x80\x9Cwater\xE2\x80\x9D", "water", 7},  // quotation marks stepped over
        {"\xD0\xBB\xD1\x91\xD0\xB4 \xC2\xAB\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0\xC2\xBB", "\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0", 7},
        {"ice (water)", "water", 12},
        {"ice (water, hot)", "water", 13},
        {"ice (hot water)", "water", 14},
        {"&ice&fluid (water)", "water", 15},
        {"ice&&\\(#water#\\)", "water", 18},
        {"!water", "water", 6},
        {"!#\\n\\#\\ cold water", "water", 7},
        {"&#\\n\\#\\ ice\\&\\&\\cold water", "water", 11},
        {"#\\n\\#\\ water-cooled engine", "water", 23},  // hyphens stay inside words
        {"#\\n\\#\\ waterworks", "water", 23},
        {"#\\n\\#\\ freshwater fish", "-water", 8},       // an open start
        {"#\\n\\#\\ waterworks", "water.", 2},           // an open end
        {"#\\n\\#\\ water", "wa.er", 2},                 // head and tail
        {"#\\n\\#\\ \xD0\xB5\xD0\xBB\xD0\xBA\xD0\xB0", "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0", 2},
    };
    for (const M& m : ms)
        EXPECT_EQ(MeaningRank(QString::fromUtf8(m.meaning), QString::fromUtf8(m.query)), m.rank)
            << m.meaning << " / " << m.query;
}

// An English verb's "to " opens its sense as its label does: "eat" ranks in
// "to eat" as "to eat" does, and as "eat" would in a sense glossed "eat".
// Only at a sense's opening, and not when the query asks for the "to".
TEST(Ranks, ToOpensAVerbsSense) {
    struct M {
        const char* meaning;
        const char* query;
        int rank;
    };
    const M ms[] = {
        {"&#\\v1, vt\\#\\ to eat&to live on", "eat", 3},
        {"&#\\v1, vt\\#\\ to eat&to live on", "to eat", 3},
        {"&#\\v1, vt\\#\\ eat&live on", "eat", 3},
        {"#\\v5k\\#\\ to go", "go", 2},                 // as "#n# go"
        {"to go", "go", 1},                                    // the whole first meaning
        {"to  go", "go", 1},
        {"&to study&to learn", "learn", 5},                  // a later meaning, whole
        {"&#\\vs\\#\\ to study&#\\vs\\#\\ to learn", "learn", 10},  // as "#vs# learn" there
        {"#\\v5k\\#\\ to go", "to go", 2},
        {"#\\v5k\\#\\ to go", "to", 8},                  // the "to" itself is asked for
        {"#\\v1\\#\\ to eat\\;\\ to have a meal", "have", 9},   // not a sense's opening
        {"#\\n\\#\\ tomato", "mato", 23},
        {"#\\n\\#\\ to-do list", "do", 23},             // hyphens stay inside words
        {"#\\v5k\\#\\ to", "to", 2},
        {"#\\v5k\\#\\ to ", "go", 23},
    };
    for (const M& m : ms)
        EXPECT_EQ(MeaningRank(QString::fromUtf8(m.meaning), QString::fromUtf8(m.query)), m.rank)
            << m.meaning << " / " << m.query;
}

// A joint search adds the reading condition and the meaning as typed to the
// box's lines, nothing else: no "ё" folding with its Yo line, no stress
// suffix, no katakana line for a reading with "ду".
TEST(PositionPlan, JointLinesAreTheReadingAndTheMeaningAsTyped) {
    const QStringList patterns{QStringLiteral("%*dum*%")};
    const QString meaning = QString::fromUtf8("\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0");  // ёлка
    const std::vector<Expr> joint = JointPositionLines(patterns, QStringLiteral("  ") + meaning + QStringLiteral(" "));
    ASSERT_EQ(joint.size(), 2u);
    QVariantList params;
    EXPECT_EQ(RenderSql(joint[0], QStringLiteral("Russian"), params),
              RenderSql(ReadingCondition(patterns), QStringLiteral("Russian"), params));
    params.clear();
    const QString m = RenderSql(joint[1], QStringLiteral("Russian"), params);
    EXPECT_TRUE(m.contains(QStringLiteral("Russian like"))) << m.toStdString();
    ASSERT_FALSE(params.isEmpty());
    for (const QVariant& p : params) EXPECT_TRUE(p.toString().contains(meaning)) << p.toString().toStdString();
    // The reading/meaning search itself adds its own lines for the same texts.
    ReadingMeaningSpec s{patterns, meaning, QString::fromUtf8("\xD0\xB4\xD1\x83\xD0\xBC"), true, false, 1};
    EXPECT_GT(ReadingMeaningBase(s).size(), joint.size());
    // Only what was typed: no reading, no reading line.
    EXPECT_EQ(JointPositionLines({}, meaning).size(), 1u);
    EXPECT_TRUE(JointPositionLines({}, QStringLiteral(" ")).empty());
}

TEST(PositionPlan, LinesOfTheBoxModes) {
    auto sqlOf = [](const BoxState& b, QVariantList& params) {
        const PositionPlan p = BuildPositionPlan(b);
        WordQuery q;
        q.base = p.base;
        ReplaceExtraClauses(q, ScopeOptions());
        return PositionSql(p, q, QStringLiteral("Meaning"), params).split(QLatin1Char('\n'));
    };
    BoxState b;
    b.kanji = {2160, 0, 0, 0};
    b.mode = BoxMode::Tails;
    QVariantList params;
    QStringList l = sqlOf(b, params);
    EXPECT_EQ(l[0], QStringLiteral("Select * from Tango where"));
    EXPECT_EQ(l[1], QStringLiteral("K1=2160"));
    EXPECT_EQ(l.size(), 3);
    b = BoxState();
    b.kanji = {1419, 0, 0, 0};
    b.kana[1] = QStringLiteral("be");
    b.kana[2] = QStringLiteral("ru");
    b.mode = BoxMode::Only;
    params.clear();
    l = sqlOf(b, params);
    EXPECT_EQ(l[1], QStringLiteral("K1=1419"));
    EXPECT_EQ(l[2], QStringLiteral("and K2=0"));
    EXPECT_EQ(l[3], QStringLiteral("and (Kana like ? escape '\\')"));
    EXPECT_EQ(params, QVariantList{QStringLiteral("1beru")});
    b = BoxState();
    b.kanji = {7, 0, 0, 0};
    b.mode = BoxMode::Tails;
    b.tailLength = 6;
    params.clear();
    sqlOf(b, params);
    EXPECT_EQ(params, (QVariantList{QStringLiteral("%#%#%#%#%"), QStringLiteral("%#%#%#%#%#%#%")}));
    b.tailLength = 9;
    params.clear();
    sqlOf(b, params);
    EXPECT_EQ(params.size(), 1);
    // Kanji in cells 1-3 with a length of 5 typed: five kanji, not three.
    b.kanji = {7, 8, 9, 0};
    b.tailLength = 5;
    params.clear();
    l = sqlOf(b, params);
    EXPECT_FALSE(l.contains(QStringLiteral("and K3<>0"))) << l.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(params, (QVariantList{QStringLiteral("%#%#%"), QStringLiteral("%#%#%#%#%")}));
    // A shorter length than the kanji placed gives way to them.
    b.tailLength = 2;
    params.clear();
    l = sqlOf(b, params);
    EXPECT_TRUE(l.contains(QStringLiteral("and K3<>0"))) << l.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("and K4=0"))) << l.join(QLatin1Char('|')).toStdString();
    b = BoxState();
    b.kana[1] = QStringLiteral("N");
    b.mode = BoxMode::Tails;
    params.clear();
    l = sqlOf(b, params);
    EXPECT_EQ(l[1], QStringLiteral("K1=0"));
    EXPECT_EQ(params, QVariantList{QStringLiteral("%n%")});
    EXPECT_EQ(l[3], QStringLiteral("and K4=-1"));
    // Radical mode: r twice and t once in cell 1: one subquery of five lines.
    b = BoxState();
    b.radicalMode = true;
    b.radicals[0] = {12, 12, 30, 0};
    b.decompositionDepth = 1;
    const PositionPlan rp = BuildPositionPlan(b);
    ASSERT_EQ(rp.radicalLines.size(), 6);  // five lines of the subquery and "and K2=0"
    EXPECT_EQ(rp.radicalLines[0], QStringLiteral("K1 in (Select KNomer from Unfolded where"));
    EXPECT_TRUE(rp.radicalLines[2].startsWith(QStringLiteral("and (R1=30 or")));
    EXPECT_EQ(rp.radicalLines[3], QStringLiteral("and (Doubles like '%*12:2*%')"));
    EXPECT_EQ(rp.radicalLines[4], QStringLiteral(" and DLevel>1 and Altern=0)"));
    b.radicals[0] = {};
    b.radicals[2] = {5, 0, 0, 0};
    EXPECT_TRUE(BuildPositionPlan(b).radicalLines[0].startsWith(QStringLiteral("K3>0 and K3 in (")));
}

TEST_F(WordSearchFixture, PositionSearchOrdersWordsNoLongerThanTheBoxFirst) {
    WordSearcher fast(fx.conn, &index);
    WordSearchInput in;
    in.box.kanji = {2160, 0, 0, 0};
    in.box.mode = BoxMode::Tails;
    const WordSearchOutcome o = fast.run(in);
    ASSERT_EQ(o.kind, WordSearchOutcome::Kind::Found);
    const std::vector<int> shown = Shown(o.words);
    // the single-kanji words (rank 1) before the compounds (rank 2)
    EXPECT_EQ(shown.front(), 201765);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 183847), 1);
    in.box.mode = BoxMode::Free;
    in.box.kanji = {2160, 0, 0, 0};
    const std::vector<int> free = Shown(fast.run(in).words);
    EXPECT_NE(std::find(free.begin(), free.end(), 183845), free.end());  // the fifth kanji of a long word
    EXPECT_NE(std::find(free.begin(), free.end(), 183844), free.end());  // in second place
}

// A reading that only sub-rows (MN 200) hold lists their main row, once,
// in both forms; a sub-row whose main row is missing lists nothing.
TEST_F(WordSearchFixture, SubRowsFoundByReadingListTheirMainRowOnce) {
    db::Statement add(fx.conn, QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,"
                                              "MN,Utility,Yo) values (?,1,?,1479,1419,0,0,'','nomimizu','sub',200,10,'')"));
    const std::pair<int, int> subRows[] = {{300101, 237326}, {300102, 237326}, {300103, 999999}};
    for (const auto& [nomer, anchor] : subRows) {
        add.reset();
        add.bind(1, nomer).bind(2, anchor);
        add.run();
    }
    WordIndex withSubRows;
    withSubRows.load(fx.conn, QStringLiteral("Meaning"));
    WordSearcher sql(fx.conn, nullptr), fast(fx.conn, &withSubRows);
    WordSearchInput in;
    in.reading = QStringLiteral("nomimizu");
    for (WordSearcher* s : {&sql, &fast}) {
        const WordSearchOutcome o = s->run(in);
        ASSERT_EQ(int(o.kind), int(WordSearchOutcome::Kind::Found));
        EXPECT_EQ(Shown(o.words), (std::vector<int>{237326}));
        EXPECT_EQ(o.words.FoundTangoL, 1);
        EXPECT_EQ(o.words.WQ.front().Reading, QStringLiteral("mizu"));
    }
}

// Every position mode on the fixture: the words it must find, the same in
// the SQL form and the in-memory form. A word 日っ水 (kanji, small tsu,
// kanji) is added for the small-tsu mark.
TEST_F(WordSearchFixture, EachPositionModeFindsItsWords) {
    db::Statement add(fx.conn, QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,"
                                              "MN,Utility,Yo) values (300001,1,0,2160,1479,0,0,?,'nissui',?,0,10,'')"));
    add.bind(1, QStringLiteral("1'")).bind(2, QStringLiteral("(\\n\\)\\ made-up word"));
    add.run();
    WordIndex withTsu;
    withTsu.load(fx.conn, QStringLiteral("Meaning"));
    WordSearcher sql(fx.conn, nullptr), fast(fx.conn, &withTsu);
    struct Pos {
        const char* name;
        std::array<int, 4> kanji;
        BoxMode mode;
        int tailLength;
        std::array<const char*, 4> kana;
        std::array<bool, 3> tsu;
        std::vector<int> found;  // sorted
    };
    const Pos cases[] = {
        {"only one kanji", {2160, 0, 0, 0}, BoxMode::Only, -1, {"", "", "", ""}, {}, {183846, 183847, 183851, 201765}},
        {"only two kanji", {2160, 2598, 0, 0}, BoxMode::Only, -1, {"", "", "", ""}, {}, {183842}},
        {"only, gap closed", {0, 2160, 0, 2598}, BoxMode::Only, -1, {"", "", "", ""}, {}, {183842}},
        {"tails", {2160, 0, 0, 0}, BoxMode::Tails, -1, {"", "", "", ""}, {},
         {183842, 183843, 183846, 183847, 183851, 201765, 237333, 300001}},
        {"tails, second place", {0, 2160, 0, 0}, BoxMode::Tails, -1, {"", "", "", ""}, {}, {183844, 237330}},
        {"free", {1479, 0, 0, 0}, BoxMode::Free, -1, {"", "", "", ""}, {}, {237326, 237330, 237332, 237333, 300001}},
        {"free, repeated kanji once", {2160, 1479, 2160, 0}, BoxMode::Free, -1, {"", "", "", ""}, {},
         {237330, 237333, 300001}},
        {"ends with", {0, 0, 0, 2160}, BoxMode::Tails, -1, {"", "", "", ""}, {}, {183844, 183845, 237330}},
        {"length 2", {2160, 0, 0, 0}, BoxMode::Tails, 2, {"", "", "", ""}, {}, {183842, 237333, 300001}},
        {"length 3", {2160, 0, 0, 0}, BoxMode::Tails, 3, {"", "", "", ""}, {}, {183843}},
        {"kanji and kana", {1419, 0, 0, 0}, BoxMode::Only, -1, {"", "be", "ru", ""}, {}, {150195}},
        {"kana after kanji, tails", {2160, 0, 0, 0}, BoxMode::Tails, -1, {"", "yo", "", ""}, {}, {183847}},
        {"kana only: hiragana words", {0, 0, 0, 0}, BoxMode::Tails, -1, {"", "be", "", ""}, {}, {160000}},
        {"small tsu between kanji", {2160, 1479, 0, 0}, BoxMode::Tails, -1, {"", "", "", ""}, {true, false, false},
         {300001}},
    };
    for (const Pos& c : cases) {
        WordSearchInput in;
        in.box.kanji = c.kanji;
        in.box.mode = c.mode;
        in.box.tailLength = c.tailLength;
        for (int i = 0; i < 4; ++i) in.box.kana[size_t(i)] = QString::fromUtf8(c.kana[size_t(i)]);
        in.box.smallTsu = c.tsu;
        const WordSearchOutcome a = sql.run(in), b = fast.run(in);
        std::vector<int> found = Shown(a.words);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(Shown(a.words), Shown(b.words)) << c.name;
        EXPECT_TRUE(a.positionSearch) << c.name;
    }
}

// Joint search: the reading joins the position search when "&&" is pressed.
TEST_F(WordSearchFixture, JointButtonJoinsReadingAndBox) {
    WordSearcher fast(fx.conn, &index);
    WordSearchInput in;
    in.box.kanji = {1419, 0, 0, 0};
    in.box.mode = BoxMode::Tails;
    in.reading = QStringLiteral("taberu");
    in.jointButton = true;
    EXPECT_EQ(Shown(fast.run(in).words), std::vector<int>{150195});
    in.jointButton = false;  // the reading goes first by default
    EXPECT_EQ(Shown(fast.run(in).words), (std::vector<int>{150195, 150194, 160000}));
    in.priorityKR = true;
    EXPECT_EQ(fast.run(in).positionSearch, true);
}

// The box given priority takes the search: the meaning beside it takes no
// part and is not checked. Searched without the box going first, the same
// meaning is refused.
TEST_F(WordSearchFixture, AMeaningBesideTheBoxThatGoesFirstIsNotChecked) {
    WordSearchInput in;
    in.box.kanji = {1419, 0, 0, 0};
    in.box.mode = BoxMode::Tails;
    in.meaning = QStringLiteral("100%");
    in.priorityKR = true;
    const WordSearchOutcome box = WordSearcher(fx.conn, &index).run(in);
    EXPECT_EQ(box.kind, WordSearchOutcome::Kind::Found);
    EXPECT_TRUE(box.positionSearch);
    in.priorityKR = false;
    const WordSearchOutcome words = WordSearcher(fx.conn, &index).run(in);
    EXPECT_EQ(words.kind, WordSearchOutcome::Kind::InvalidMeaning);
    EXPECT_EQ(words.message, QStringLiteral("Incorrect specification of meaning"));
}

// A search a newer one makes stale never reports; the newest does.
TEST_F(WordSearchFixture, RunnerDropsStaleSearches) {
    WordSearchRunner runner(fx.path, false);
    QSignalSpy spy(&runner, &WordSearchRunner::done);
    WordSearchInput a, b;
    a.meaning = QStringLiteral("water");
    b.reading = QStringLiteral("taberu");
    for (int i = 0; i < 20; ++i) runner.submit(a);
    const quint64 last = runner.submit(b);
    ASSERT_TRUE(spy.wait(10000));
    QTest::qWait(200);
    ASSERT_GE(spy.count(), 1);
    const QList<QVariant> args = spy.takeLast();
    EXPECT_EQ(args.at(0).toULongLong(), last);
    EXPECT_EQ(Shown(args.at(1).value<WordSearchOutcome>().words).front(), 150195);
    for (const QList<QVariant>& s : spy) EXPECT_EQ(s.at(0).toULongLong(), last);
}

// The index stored beside the database answers every search as the built
// one does, and is used only while the database's words are those it was
// made from.
TEST_F(WordSearchFixture, StoredIndexGivesTheBuiltIndexHits) {
    KeepWordStamp(fx.conn);
    WordIndex stored;
    EXPECT_FALSE(OpenOrBuildWordIndex(stored, fx.conn, fx.path, QStringLiteral("Meaning")));  // built, then stored
    ASSERT_TRUE(QFile::exists(WordIndexFilePath(fx.path)));
    ASSERT_TRUE(OpenOrBuildWordIndex(stored, fx.conn, fx.path, QStringLiteral("Meaning")));   // mapped
    EXPECT_EQ(stored.rowCount(), index.rowCount());
    WordSearcher built(fx.conn, &index), mapped(fx.conn, &stored);
    for (const Case& c : kCases) {
        for (int scope = 0; scope <= 6; ++scope) {
            const WordSearchOutcome a = built.run(InputOf(c, scope)), b = mapped.run(InputOf(c, scope));
            // As the search thread does after each search: the next one reads the file again.
            stored.releasePages();
            ASSERT_EQ(int(a.kind), int(b.kind)) << c.name << " scope " << scope;
            EXPECT_EQ(Shown(a.words), Shown(b.words)) << c.name << " scope " << scope;
            if (!a.positionSearch) {
                EXPECT_EQ(Nomers(built.rows(a.query, nullptr, SearchForm::Index)),
                          Nomers(mapped.rows(a.query, nullptr, SearchForm::Index)))
                    << c.name << " scope " << scope;
            }
        }
    }
    for (int r = 0; r < index.rowCount(); r += 7) {
        EXPECT_EQ(stored.qtext(r, Col::Meaning), index.qtext(r, Col::Meaning));
        EXPECT_EQ(stored.hyphens(r), index.hyphens(r));
        EXPECT_EQ(stored.uc(r), index.uc(r));
        EXPECT_EQ(stored.intValue(r, Col::Utility), index.intValue(r, Col::Utility));
    }
}

TEST_F(WordSearchFixture, StaleOrDamagedStoredIndexIsRebuilt) {
    const QString file = WordIndexFilePath(fx.path);
    auto damage = [&](qint64 at, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at < 0 ? f.size() + at : at);
        f.write(bytes);
    };
    struct Spoil {
        const char* name;
        std::function<void()> apply;
    };
    const Spoil spoils[] = {
        {"a word changed", [&] {
             fx.conn.exec(QStringLiteral("Update Tango set Meaning = 'zebra crossing' where Nomer = "
                                         "(Select min(Nomer) from Tango)"));
         }},
        {"a word added", [&] {
             fx.conn.exec(QStringLiteral("Insert into Tango (Nomer,Kana,Reading,Meaning,Utility) values "
                                         "(400000,'0^zu','zu','zebra crossing',1)"));
         }},
        {"a word deleted", [&] { fx.conn.exec(QStringLiteral("Delete from Tango where Nomer = (Select max(Nomer) from Tango)")); }},
        {"a byte of the words flipped", [&] { damage(-9, QByteArray("\x7f", 1)); }},
        {"a byte of the header flipped", [&] { damage(20, QByteArray("\x01\x02", 2)); }},
        {"cut short", [&] { QFile(file).resize(QFile(file).size() / 2); }},
        {"empty", [&] { QFile(file).resize(0); }},
        {"not an index", [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }},
    };
    KeepWordStamp(fx.conn);
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.name);
        {
            WordIndex first;  // stores the file when it is not there or not current
            OpenOrBuildWordIndex(first, fx.conn, fx.path, QStringLiteral("Meaning"));
        }
        s.apply();
        WordIndex again;
        EXPECT_FALSE(again.open(file, WordStamp(fx.conn), QStringLiteral("Meaning")));
        EXPECT_FALSE(again.loaded());
        EXPECT_FALSE(OpenOrBuildWordIndex(again, fx.conn, fx.path, QStringLiteral("Meaning")));
        // The rebuilt index is the database's, and is stored for the next time.
        WordIndex fresh;
        fresh.load(fx.conn, QStringLiteral("Meaning"));
        WordSearchInput in;
        in.meaning = QStringLiteral("zebra");
        EXPECT_EQ(Shown(WordSearcher(fx.conn, &again).run(in).words), Shown(WordSearcher(fx.conn, nullptr).run(in).words));
        for (const Case& c : kCases)
            EXPECT_EQ(Shown(WordSearcher(fx.conn, &again).run(InputOf(c, 0)).words),
                      Shown(WordSearcher(fx.conn, &fresh).run(InputOf(c, 0)).words))
                << c.name;
        WordIndex next;
        EXPECT_TRUE(next.open(file, WordStamp(fx.conn), QStringLiteral("Meaning")));
    }
    // Another meaning column, or a database that keeps no stamp: not used.
    WordIndex other;
    EXPECT_FALSE(other.open(file, WordStamp(fx.conn), QStringLiteral("Russian")));
    fx.conn.exec(QStringLiteral("Drop table WordStamp"));
    EXPECT_TRUE(WordStamp(fx.conn).isEmpty());
    EXPECT_FALSE(OpenOrBuildWordIndex(other, fx.conn, fx.path, QStringLiteral("Meaning")));
    EXPECT_TRUE(other.loaded());
}

// A long list split among threads: every row is worked on exactly once,
// whatever the length, and a failure on any thread reaches the caller.
TEST(ForChunks, EveryRowOnceAndFailuresReachTheCaller) {
    const size_t lengths[] = {0, 1, 511, 512, 1023, 4096, 10007};
    for (const size_t minChunk : {size_t(1), size_t(512), size_t(4096)}) {
        for (const size_t n : lengths) {
            std::vector<std::atomic<int>> seen(n);
            ForChunks(n, minChunk, [&](size_t from, size_t to) {
                for (size_t i = from; i < to; ++i) ++seen[i];
            });
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& c) { return c == 1; }))
                << n << " rows, at least " << minChunk << " a thread";
        }
    }
    for (const size_t failing : {size_t(0), size_t(9000)}) {  // on the caller's stretch, on another's
        EXPECT_THROW(ForChunks(size_t(10000), size_t(1000),
                               [&](size_t from, size_t to) {
                                   if (failing >= from && failing < to) throw std::runtime_error("row failed");
                               }),
                     std::runtime_error)
            << "failing row " << failing;
    }
}

// Patterns that begin or end with a short literal, on texts whose first or
// last bytes make the cases: one-byte texts, empty and NULL ones, capitals
// beyond ASCII at either end, separators. The index (built, and stored then
// mapped) finds the rows SQL finds, in SQL's order, for each order the
// panel uses.
TEST(WordIndexEdges, ShortLiteralPatternsFindWhatSqlFinds) {
    db::Connection c;
    c.setDatabasePath(QStringLiteral(":memory:"));
    c.connect(true);
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key, Section integer, Anchor integer, K1 integer, "
                          "K2 integer, K3 integer, K4 integer, MN integer, Utility integer, Kana text, Reading text, "
                          "Meaning text, Yo text, Hyphens text, UC text)"));
    struct Row {
        const char* meaning;  // nullptr: NULL
        const char* reading;
        int section, utility, k1;
    };
    const Row rows[] = {
        {"a", "a", 1, 3, 10},          {"A", "ta*ru", 1, 3, 11},       {"a kind of", "taberu", 2, 1, 12},
        {"to be a", "Ta", 1, 0, 10},   {"be a\\b", "ka*ou", 1, 3, 9}, {"Città", "a", 1, 2, 10},
        {"città vecchia", "", 1, 2, 8}, {"ÀB", nullptr, 1, 2, 7},       {"Ёж", "ёж", 1, 1, 6},
        {"ёжик", "ЁЖ", 2, 1, 5},       {"ЁЖ", "za", 1, 1, 4},          {"", "at", 1, 5, 3},
        {nullptr, "ta", 1, 5, 2},      {"ab", "b", 1, 4, 1},           {"b", "ba", 1, 4, 0},
        {"ba", "tu", 1, 4, 0},         {"água", "a", 1, 3, 20},        {"x a y", "aa", 1, 3, 21},
        {"a\\", "ta*ru", 1, 3, 22},  {"\\a", "TA*RU", 1, 3, 23},    {"Ж", "a", 1, 3, 24},
    };
    db::Statement ins(c, QStringLiteral("Insert into Tango values (?, ?, 0, ?, 0, 0, 0, 0, ?, '', ?, ?, '', '', '')"));
    int nomer = 100;
    for (const Row& r : rows) {
        ins.reset();
        ins.bind(1, nomer += 7).bind(2, r.section).bind(3, r.k1).bind(4, r.utility);
        ins.bind(5, r.reading ? QVariant(QString::fromUtf8(r.reading)) : QVariant());
        ins.bind(6, r.meaning ? QVariant(QString::fromUtf8(r.meaning)) : QVariant());
        ins.step();
    }
    c.exec(QStringLiteral("Update Tango set Utility = NULL where Nomer = 107"));
    WordIndex built, stored;
    built.load(c, QStringLiteral("Meaning"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edges.words"));
    ASSERT_TRUE(built.save(file, QStringLiteral("edges:1")));
    ASSERT_TRUE(stored.open(file, QStringLiteral("edges:1"), QStringLiteral("Meaning")));
    const char* patterns[] = {"a", "A", "a%", "%a", "% a", "a %", "%a%", "_", "a_", "_a", "ab%", "%b", "città",
                              "%à", "%À", "ё%", "Ё%", "%ж", "%Ж", "ж", "", "%", "%\\\\b", "b%", "ta%ru", "t%",
                              "%u", "%\\\\a", "a\\\\%", "%a\\\\%", "x%y", "á%", "%ь"};
    OrderSpec orders[4];
    orders[1].tag = 1;
    orders[1].bySection = false;
    orders[2].bySection = orders[2].byUtility = false;
    orders[3].tag = 3;
    for (const Col col : {Col::Meaning, Col::Reading}) {
        for (const char* p : patterns) {
            std::vector<Expr> alts{Expr::like(col, QString::fromUtf8(p))};
            const Expr one = alts.front();
            // Alone and in an Or beside a pattern of the other edge.
            alts.push_back(Expr::like(col, QStringLiteral("%") + QString::fromUtf8(p)));
            for (const Expr& e : {one, Expr::orOf(alts)}) {
                for (const OrderSpec& o : orders) {
                    QVariantList params;
                    std::vector<int> sql;
                    db::Statement st(c, QStringLiteral("Select Nomer from Tango where ") +
                                            RenderSql(e, QStringLiteral("Meaning"), params) + QLatin1Char('\n') +
                                            RenderOrder(o));
                    for (int i = 0; i < params.size(); ++i) st.bind(i + 1, params[i]);
                    while (st.step()) sql.push_back(st.columnInt(0));
                    for (const WordIndex* x : {&built, &stored}) {
                        std::vector<int> found;
                        for (int r : x->search(e, o)) found.push_back(x->intValue(r, Col::Nomer));
                        EXPECT_EQ(found, sql) << (col == Col::Meaning ? "Meaning" : "Reading") << " like " << p
                                              << (e.kind == Expr::Kind::Or ? " (or)" : "") << ", order " << o.tag
                                              << (x == &built ? ", built" : ", stored");
                    }
                }
            }
        }
    }
}

// Words sent by number (the editor's outside results) take the panel's
// order: the same order the order line gives in SQL, whatever order the
// numbers came in.
TEST(WordsInOrder, SortedAsTheOrderLineSortsThem) {
    db::Connection c;
    c.setDatabasePath(QStringLiteral(":memory:"));
    c.connect(true);
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key, Section integer, Utility integer, "
                          "K1 integer, K2 integer, K3 integer, K4 integer, Reading text)"));
    c.exec(QStringLiteral("Insert into Tango values (5,1,3,20,1,0,0,'taberu'), (6,2,1,10,0,0,0,'aka'), "
                          "(7,1,3,20,0,0,0,'Taberu'), (8,1,1,30,0,0,0,'zoo'), (9,1,3,10,5,0,0,'taberu'), "
                          "(10,2,3,10,0,0,0,'aka'), (11,1,1,0,0,0,-1,'ōkii'), (12,1,3,20,1,0,0,'abc')"));
    OrderSpec orders[5];
    orders[1].tag = 1;
    orders[1].bySection = false;
    orders[2].bySection = orders[2].byUtility = false;
    orders[3].tag = 3;
    orders[4].tag = 3;
    orders[4].byUtility = false;
    for (const OrderSpec& o : orders) {
        std::vector<int> sql;
        db::Statement st(c, QStringLiteral("Select Nomer from Tango\n") + RenderOrder(o));
        while (st.step()) sql.push_back(st.columnInt(0));
        std::vector<WQType> words;
        db::Statement all(c, QStringLiteral("Select Nomer,Section,Utility,K1,K2,K3,K4,Reading from Tango order by Nomer desc"));
        while (all.step()) {
            WQType w;
            w.Nomer = all.columnInt(0);
            w.Section = all.columnInt(1);
            w.Utility = all.columnInt(2);
            for (int k = 0; k < 4; ++k) w.K[size_t(k)] = all.columnInt(3 + k);
            w.Reading = all.columnText(7);
            words.push_back(w);
        }
        SortWordsInOrder(words, o);
        std::vector<int> sorted;
        for (const WQType& w : words) sorted.push_back(w.Nomer);
        EXPECT_EQ(sorted, sql) << RenderOrder(o).toStdString();
    }
}

// The full default databases of both editions (skipped without the data;
// KD_BENCH_DB names one to use instead): real words.
class FullDatabaseWords : public ::testing::TestWithParam<const char*> {
protected:
    // Opens the edition's database on c; empty, with the reason, without one.
    QString open(db::Connection& c, bool& ru) {
        QString path = qEnvironmentVariable("KD_BENCH_DB"), why;
        if (path.isEmpty() || !QFile::exists(path)) path = testsupport::FullDefaultDatabase(QString::fromUtf8(GetParam()), &why);
        if (path.isEmpty()) return why.isEmpty() ? QStringLiteral("no database") : why;
        c.setDatabasePath(path);
        c.connect(false);
        ru = db::Cursor(c, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
        return QString();
    }
};

TEST_P(FullDatabaseWords, RealQueries) {
    db::Connection c;
    bool ru = false;
    if (const QString why = open(c, ru); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    WordIndex index;
    index.load(c, ru ? QStringLiteral("Russian") : QStringLiteral("Meaning"));
    WordSearcher sql(c, nullptr), fast(c, &index);
    RussianEdition = RussianData = ru;  // the meaning check follows the edition
    auto run = [&](const char* r, const char* m, const WordSearcher& s) {
        WordSearchInput in;
        in.reading = QString::fromUtf8(r);
        in.meaning = QString::fromUtf8(m);
        in.russianData = ru;
        in.russianEdition = ru;
        in.interfaceLanguage = ru ? 2 : 1;
        return s.run(in);
    };
    const char* queries[][2] = {{"taberu", ""}, {"kou", ""}, {"ta.ru", ""}, {"たべる", ""}, {"", "water"},
                                {"", "to eat"}, {"", "вода"}, {"mizu", "water"}, {"", "originating in ōtsu"},
                                // Short literals: rows picked by their first or last bytes.
                                {"", "a"}, {"", "an"}, {"", "in"}, {"a", ""}, {"ka", ""}, {"", "в"}, {"", "я"},
                                {"", "ой"}, {"o", "o"}};
    for (const auto& q : queries) {
        const WordSearchOutcome a = run(q[0], q[1], sql), b = run(q[0], q[1], fast);
        EXPECT_EQ(Shown(a.words), Shown(b.words)) << q[0] << q[1];
    }
    // A capital beyond ASCII kept in the stored meaning ("... originating in
    // Ōtsu"), typed in lower case: both forms find the word.
    for (const WordSearcher* s : {&sql, &fast}) {
        const WordSearchOutcome o = run("", "originating in ōtsu", *s);
        EXPECT_TRUE(std::any_of(o.words.WQ.begin(), o.words.WQ.end(),
                                [](const WQType& w) { return w.Meaning.contains(QStringLiteral("in Ōtsu")); }))
            << (s == &sql ? "sql" : "index");
    }
    const WordSearchOutcome t = run("taberu", "", fast);
    ASSERT_FALSE(t.words.WQOrder.empty());
    const WQType& first = t.words.WQ[size_t(t.words.WQOrder.front())];
    EXPECT_EQ(first.Reading, QStringLiteral("taberu"));
    EXPECT_EQ(first.Kana, QStringLiteral("1beru"));  // 食べる: one kanji, then "beru"
    EXPECT_EQ(first.K[0], 1419);                      // ... and that kanji is 食
    {
        const WordSearchOutcome w = run("", ru ? "вода" : "water", fast);
        EXPECT_EQ(w.kind, WordSearchOutcome::Kind::Found);
        bool mizu = false;
        // The English 水 glosses "water" with a comment after it, a lower rank
        // than the many words glossed by "water" alone: anywhere in the list.
        const int within = ru ? 20 : int(w.words.WQOrder.size());
        for (int i = 0; i < std::min<int>(within, int(w.words.WQOrder.size())); ++i) {
            const WQType& x = w.words.WQ[size_t(w.words.WQOrder[size_t(i)])];
            mizu |= x.Reading == QStringLiteral("mizu") && x.K[0] == 1479 && x.K[1] == 0;  // 水 itself
        }
        EXPECT_TRUE(mizu);
    }
    {
        // 水 in the box, mFree: 水 itself among the words; the joint search
        // for the meaning finds the kanji 水 as well.
        WordSearchInput in;
        in.russianData = in.russianEdition = ru;
        in.interfaceLanguage = ru ? 2 : 1;
        in.box.kanji = {1479, 0, 0, 0};
        in.box.mode = BoxMode::Free;
        const WordSearchOutcome box = fast.run(in);
        ASSERT_EQ(box.kind, WordSearchOutcome::Kind::Found);
        EXPECT_GT(box.words.WQOrder.size(), 100u);
        in.box = {};
        in.meaning = QString::fromUtf8(ru ? "вода" : "water");
        in.jointKanji = true;
        const WordSearchOutcome joint = fast.run(in);
        ASSERT_TRUE(joint.jointKanjiRan);
        EXPECT_NE(std::find(joint.jointKanji.begin(), joint.jointKanji.end(), 1479), joint.jointKanji.end());
    }
    RussianEdition = RussianData = false;
}

// The stored form of the full index finds what the built one does.
TEST_P(FullDatabaseWords, StoredIndexGivesTheBuiltIndexHits) {
    db::Connection c;
    bool ru = false;
    if (const QString why = open(c, ru); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString column = ru ? QStringLiteral("Russian") : QStringLiteral("Meaning");
    WordIndex built, stored;
    built.load(c, column);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edition.words"));
    ASSERT_TRUE(built.save(file, QStringLiteral("stamp:1")));
    ASSERT_TRUE(stored.open(file, QStringLiteral("stamp:1"), column));
    WordSearcher a(c, &built), b(c, &stored);
    RussianEdition = RussianData = ru;
    const char* queries[][2] = {{"taberu", ""}, {"kou", ""}, {"ta.ru", ""}, {"たべる", ""}, {"", "water"},
                                {"", "вода"}, {"", "a"}, {"", "an"}, {"k", ""}, {"", "originating in ōtsu"}};
    for (const auto& q : queries) {
        WordSearchInput in;
        in.reading = QString::fromUtf8(q[0]);
        in.meaning = QString::fromUtf8(q[1]);
        in.russianData = in.russianEdition = ru;
        in.interfaceLanguage = ru ? 2 : 1;
        const WordSearchOutcome x = a.run(in), y = b.run(in);
        EXPECT_EQ(int(x.kind), int(y.kind)) << q[0] << q[1];
        EXPECT_EQ(Shown(x.words), Shown(y.words)) << q[0] << q[1];
    }
    RussianEdition = RussianData = false;
    // The check of a file this large is read in stretches whose pages go as
    // it passes: one byte changed anywhere, first stretch to last, is seen.
    const qint64 size = QFileInfo(file).size();
    ASSERT_GT(size, qint64(8) << 20);
    for (const qint64 at : {qint64(100), (qint64(4) << 20) + 3, size / 2, size - 9}) {
        const QString spoilt = dir.filePath(QStringLiteral("spoilt.words"));
        QFile::remove(spoilt);
        ASSERT_TRUE(QFile::copy(file, spoilt));
        QFile f(spoilt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(at));
        const char was = f.peek(1).at(0);
        f.write(QByteArray(1, char(was ^ 0x10)));
        f.close();
        WordIndex damaged;
        EXPECT_FALSE(damaged.open(spoilt, QStringLiteral("stamp:1"), column)) << "byte " << at << " of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, FullDatabaseWords, ::testing::Values("zorvane", "velmora"),
                         testsupport::ParamText());

}  // namespace
