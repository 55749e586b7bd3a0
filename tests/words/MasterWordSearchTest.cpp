// The word search on the maintainers' master database: its Tango table has
// K1 right after Nomer, both meaning columns, the editing mark Quality and
// none of the edition's Section, Anchor, MN, Hyphens, Yo or UC columns.

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "words/PastedText.h"
#include "words/WordEntryLayout.h"
#include "words/WordSearch.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace words;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct MasterRow {
    int nomer, k1, k2;
    const char* kana;
    const char* reading;
    const char* meaning;  // English, without the edition's "\" word marks
    const char* russian;  // with its ё as the maintainers wrote it
    int quality, utility;
};

// Kanji numbers: 玉 1062, 石 1140, 宝 2006.
const MasterRow kMaster[] = {
    {1, 1062, 0, "", "tama", "(n) jewel; ball", "драгоценный камень; шар", 3, 1},
    {2, 2006, 1140, "", "hoseki", "(n) jewel; gem", "драгоценность", 4, 1},
    {3, 1140, 0, "", "ishi", "(n) stone", "камень", 0, 1},
    {4, 2006, 0, "", "takara", "(n) treasure", "", 7, 10},
    {5, 0, 0, "0^jueru", "jueru", "(n) jewel (in a watch)", "ёлочная игрушка", -1, 10},
    {6, 1062, 1140, "", "gyokuseki", "(n) gems and stones; wheat and chaff", "", 8, 10},
    {7, 1062, 0, "2", "tamago", ">Tamago (a name)", "", 2, 10},
    {8, 2006, 1062, "", "hougyoku", "(n) precious stone", "самоцвет", 5, 10},
};

class MasterWordSearch : public ::testing::Test {
protected:
    void SetUp() override {
        conn.setDatabasePath(dir.filePath(u("RUZEZAZ.db")));
        conn.connect(true);
        editor::CreateMasterTables(conn);
        db::Statement st(conn, u("Insert into Tango (Nomer,K1,K2,Kana,Reading,Meaning,Russian,Quality,Utility) "
                                 "values (?,?,?,?,?,?,?,?,?)"));
        for (const MasterRow& r : kMaster) {
            st.reset();
            st.bind(1, r.nomer).bind(2, r.k1).bind(3, r.k2).bind(4, u(r.kana)).bind(5, u(r.reading));
            st.bind(6, u(r.meaning)).bind(7, u(r.russian)).bind(8, r.quality).bind(9, r.utility);
            st.run();
        }
        // The program reads the master as a whole while the search runs.
        MasterDatabaseInUse = true;
    }
    // Only the two flags: the other program-wide state (fonts, quotes) is the
    // test program's own.
    void TearDown() override {
        MasterDatabaseInUse = savedMaster;
        RussianData = savedRussian;
    }

    // English data: the word editor's box ticked on the Russian master.
    static WordSearchInput english() {
        WordSearchInput in;
        in.scope.masterDatabase = true;
        return in;
    }
    static WordSearchInput russian() {
        WordSearchInput in = english();
        in.russianData = true;
        in.russianEdition = true;
        in.interfaceLanguage = 2;
        return in;
    }
    static std::vector<int> shown(const WordSearchOutcome& o) {
        std::vector<int> out;
        for (int i : o.words.WQOrder) out.push_back(o.words.WQ[size_t(i)].Nomer);
        return out;
    }
    static const WQType& word(const WordSearchOutcome& o, int nomer) {
        return *std::find_if(o.words.WQ.begin(), o.words.WQ.end(), [nomer](const WQType& w) { return w.Nomer == nomer; });
    }

    const bool savedMaster = MasterDatabaseInUse, savedRussian = RussianData;
    QTemporaryDir dir;
    db::Connection conn;
};

struct Case {
    const char* name;
    WordSearchInput (*input)();
    const char* reading;
    const char* meaning;
    std::array<int, 4> kanji;
    BoxMode mode;
    std::vector<int> shown;  // the query's order: Utility, then the reading
};

// Every kind of search finds the master's words, in the order of the query
// (common words first, then the reading), never "failed".
TEST_F(MasterWordSearch, EachSearchKindFindsTheMastersWords) {
    const Case cases[] = {
        {"English meaning", english, "", "jewel", {}, BoxMode::Only, {2, 1, 5}},
        {"English meaning, a leading dot", english, "", ".stone", {}, BoxMode::Only, {3, 6, 8}},
        {"reading", english, "tama", "", {}, BoxMode::Only, {1}},
        {"reading and meaning", english, ".seki", "gem", {}, BoxMode::Only, {2, 6}},
        {"reading in kana", english, "たから", "", {}, BoxMode::Only, {4}},
        {"Russian meaning", russian, "", "камень", {}, BoxMode::Only, {3, 1}},
        {"Russian meaning as stored, with its ё", russian, "", "ёлочная", {}, BoxMode::Only, {5}},
        {"Russian meaning: no folded ё on the master", russian, "", "елочная", {}, BoxMode::Only, {}},
        {"kanji box, free", english, "", "", {1062, 0, 0, 0}, BoxMode::Free, {1, 6, 8, 7}},
        {"kanji box, first place", english, "", "", {1062, 0, 0, 0}, BoxMode::Tails, {1, 6, 7}},
        {"kanji box, only", english, "", "", {2006, 1140, 0, 0}, BoxMode::Only, {2}},
        {"kanji box, Russian data", russian, "", "", {2006, 0, 0, 0}, BoxMode::Free, {2, 8, 4}},
    };
    for (const Case& c : cases) {
        WordSearchInput in = c.input();
        in.reading = u(c.reading);
        in.meaning = u(c.meaning);
        in.box.kanji = c.kanji;
        in.box.mode = c.mode;
        RussianData = in.russianData;  // Cyrillic letters are typed only then
        const WordSearchOutcome o = WordSearcher(conn, nullptr).run(in);
        EXPECT_EQ(o.kind, c.shown.empty() ? WordSearchOutcome::Kind::NothingFound : WordSearchOutcome::Kind::Found)
            << c.name << ": " << o.message.toStdString();
        EXPECT_EQ(shown(o), c.shown) << c.name;
        EXPECT_FALSE(o.sql.contains(u("Section"))) << c.name << ": the master has no Section";
    }
}

// The row as the list holds it: Quality in Anchor, the meaning of the data
// in use as stored, and the Italian master's word table showing the English
// text where its Russian column is empty.
// A joint box search in editor mode reads the meaning column the typed
// meaning is written for, whichever data the panel shows.
TEST_F(MasterWordSearch, JointSearchInEditorModeReadsTheColumnOfTheTypedScript) {
    struct C {
        const char* meaning;
        bool cyrillic;
        std::vector<int> shown;
    };
    const C cases[] = {{"камень", true, {1}}, {"камень", false, {}}, {"jewel", false, {1}}};
    RussianData = true;  // Cyrillic letters are typed only then
    for (const C& c : cases) {
        WordSearchInput in = english();
        in.editorMode = true;
        in.jointButton = true;
        in.meaning = u(c.meaning);
        in.meaningIsCyrillic = c.cyrillic;
        in.box.kanji = {1062, 0, 0, 0};
        in.box.mode = BoxMode::Tails;
        const WordSearchOutcome o = WordSearcher(conn, nullptr).run(in);
        EXPECT_EQ(shown(o), c.shown) << c.meaning << " " << o.sql.toStdString() << " " << o.message.toStdString();
    }
}

TEST_F(MasterWordSearch, RowsCarryQualityAndTheMeaningOfTheDataInUse) {
    WordSearchInput in = english();
    in.box.kanji = {1062, 0, 0, 0};
    in.box.mode = BoxMode::Free;
    const WordSearchOutcome en = WordSearcher(conn, nullptr).run(in);
    ASSERT_EQ(en.kind, WordSearchOutcome::Kind::Found);
    for (const MasterRow& r : kMaster) {
        const bool listed = std::any_of(en.words.WQ.begin(), en.words.WQ.end(),
                                        [&r](const WQType& w) { return w.Nomer == r.nomer; });
        if (!listed) continue;
        const WQType& w = word(en, r.nomer);
        EXPECT_EQ(w.Anchor, r.quality) << r.nomer;
        EXPECT_EQ(w.Meaning, u(r.meaning)) << r.nomer;
        EXPECT_EQ(w.Section, 1);
        EXPECT_EQ(w.K[0], r.k1);
        EXPECT_EQ(w.K[1], r.k2);
    }

    in = russian();
    in.box.kanji = {1062, 0, 0, 0};
    in.box.mode = BoxMode::Free;
    const WordSearchOutcome ru = WordSearcher(conn, nullptr).run(in);
    EXPECT_EQ(word(ru, 1).Meaning, "драгоценный камень; шар");
    EXPECT_EQ(word(ru, 6).Meaning, QString()) << "an untranslated word stays empty on the Russian master";

    in.russianData = false;
    in.masterWords = true;  // the Italian master's word table
    const WordSearchOutcome words = WordSearcher(conn, nullptr).run(in);
    EXPECT_EQ(word(words, 1).Meaning, "драгоценный камень; шар");
    EXPECT_EQ(word(words, 6).Meaning, u("(n) gems and stones; wheat and chaff"));

    // "All names" reads the master's names table, not its words, and keeps
    // the rows' own anchors: none there.
    conn.exec(u("Create table Imena (Nomer INTEGER PRIMARY KEY,K1 INTEGER DEFAULT 0,K2 INTEGER DEFAULT 0,"
                "K3 INTEGER DEFAULT 0,K4 INTEGER DEFAULT 0,Kana TEXT DEFAULT '',Reading TEXT DEFAULT '',"
                "Meaning TEXT DEFAULT '',Russian TEXT DEFAULT '')"));
    conn.exec(u("Insert into Imena (Nomer,K1,K2,Kana,Reading,Meaning) values "
                "(31,1062,0,'1ki','tamaki','Tamaki (a name)'),(32,2006,0,'','takara','Takara (a name)')"));
    in = english();
    in.box.kanji = {1062, 0, 0, 0};
    in.box.mode = BoxMode::Free;
    in.scope.allNamesSearch = true;
    in.tableName = u("Imena");
    const WordSearchOutcome names = WordSearcher(conn, nullptr).run(in);
    ASSERT_EQ(names.kind, WordSearchOutcome::Kind::Found) << names.message.toStdString();
    EXPECT_TRUE(names.sql.startsWith(u("Select * from Imena where\n"))) << names.sql.toStdString();
    ASSERT_EQ(shown(names), std::vector<int>{31});
    EXPECT_EQ(names.words.WQ[0].Meaning, u("Tamaki (a name)"));
    EXPECT_EQ(names.words.WQ[0].Anchor, 0);
}

// The search thread reads the master by SQL: the index of the edition's
// columns is never loaded on it, and a broken file still says "failed".
TEST_F(MasterWordSearch, RunnerSearchesTheMasterAndReportsARealFailure) {
    WordSearchRunner runner(conn.databasePath(), false);
    QSignalSpy spy(&runner, &WordSearchRunner::done);
    WordSearchInput in = english();
    in.meaning = u("jewel");
    runner.submit(in);
    ASSERT_TRUE(spy.wait(10000));
    const WordSearchOutcome o = spy.takeFirst().at(1).value<WordSearchOutcome>();
    EXPECT_EQ(o.kind, WordSearchOutcome::Kind::Found) << o.message.toStdString();
    EXPECT_EQ(shown(o), (std::vector<int>{2, 1, 5}));

    conn.exec(u("Drop table Tango"));
    runner.submit(in);
    ASSERT_TRUE(spy.wait(10000));
    const WordSearchOutcome broken = spy.takeFirst().at(1).value<WordSearchOutcome>();
    EXPECT_EQ(broken.kind, WordSearchOutcome::Kind::Failed);
    EXPECT_EQ(broken.message, u("Data output error."));  // no transaction was open
}

// Radical mode on the master: the master keeps no decompositions, so the
// box reads the Unfolded table of the edition beside it. Radical 30 is in 玉
// and 宝, 50 in 石; 宝 holds 70 only in a non-standard decomposition.
class MasterRadicalSearch : public MasterWordSearch {
protected:
    void SetUp() override {
        MasterWordSearch::SetUp();
        edition.setDatabasePath(editionPath());
        edition.connect(true);
        edition.exec(editor::UnfoldedTableSql());
        edition.exec(u("Insert into Unfolded (KNomer,R1,R2,R3,DLevel,Altern,Doubles) values "
                       "(1062,30,0,0,2,0,''),(2006,40,30,0,2,0,''),(1140,50,0,0,2,0,''),"
                       "(2006,70,0,0,2,1,''),(1140,50,50,0,3,0,'*50:2*')"));
    }
    QString editionPath() const { return dir.filePath(u("zorvane.db")); }
    static WordSearchInput radicals(std::array<std::array<int, 4>, 4> cells, BoxMode mode, bool nonStandard = false) {
        WordSearchInput in = english();
        in.box.radicalMode = true;
        in.box.radicals = cells;
        in.box.mode = mode;
        in.box.decompositionDepth = 1;
        in.box.withNonStandard = nonStandard;
        return in;
    }
    db::Connection edition;
};

TEST_F(MasterRadicalSearch, RadicalModeFindsTheMastersWordsThroughTheEdition) {
    AttachRadicalData(conn, editionPath());
    EXPECT_EQ(UnfoldedSource(conn), u("edition.Unfolded"));
    const struct {
        const char* name;
        WordSearchInput in;
        std::vector<int> shown;  // common words first, then the reading
    } cases[] = {
        {"first place", radicals({{{30, 0, 0, 0}}}, BoxMode::Tails), {2, 1, 6, 8, 4, 7}},
        {"only: a one-kanji word", radicals({{{30, 0, 0, 0}}}, BoxMode::Only), {1, 4, 7}},
        {"two cells", radicals({{{30, 0, 0, 0}, {50, 0, 0, 0}}}, BoxMode::Only), {2, 6}},
        {"two radicals in a cell", radicals({{{40, 30, 0, 0}}}, BoxMode::Tails), {2, 8, 4}},
        {"a radical twice", radicals({{{50, 50, 0, 0}}}, BoxMode::Tails), {3}},
        {"non-standard left out", radicals({{{70, 0, 0, 0}}}, BoxMode::Tails), {}},
        {"non-standard asked for", radicals({{{70, 0, 0, 0}}}, BoxMode::Tails, true), {2, 8, 4}},
    };
    for (const auto& c : cases) {
        const WordSearchOutcome o = WordSearcher(conn, nullptr).run(c.in);
        EXPECT_EQ(o.kind, c.shown.empty() ? WordSearchOutcome::Kind::NothingFound : WordSearchOutcome::Kind::Found)
            << c.name << ": " << o.message.toStdString();
        EXPECT_EQ(shown(o), c.shown) << c.name;
        EXPECT_TRUE(o.positionSearch) << c.name;
    }
    // Attaching twice (a reopened search thread) keeps the one schema.
    AttachRadicalData(conn, editionPath());
    EXPECT_EQ(shown(WordSearcher(conn, nullptr).run(radicals({{{50, 0, 0, 0}}}, BoxMode::Only))), std::vector<int>{3});
}

// The search thread attaches the edition it is given; without one (or with
// a file that is not there, which is never created) radical mode still
// fails as it should, while the other searches go on.
TEST_F(MasterRadicalSearch, RunnerReadsTheEditionBesideAndFailsWithoutIt) {
    const WordSearchInput in = radicals({{{30, 0, 0, 0}}}, BoxMode::Only);
    auto outcome = [&](const QString& editionFile, const WordSearchInput& what) {
        WordSearchRunner runner(conn.databasePath(), false, nullptr, editionFile);
        QSignalSpy spy(&runner, &WordSearchRunner::done);
        runner.submit(what);
        EXPECT_TRUE(spy.wait(10000));
        return spy.isEmpty() ? WordSearchOutcome() : spy.takeFirst().at(1).value<WordSearchOutcome>();
    };
    const WordSearchOutcome found = outcome(editionPath(), in);
    EXPECT_EQ(found.kind, WordSearchOutcome::Kind::Found) << found.message.toStdString();
    EXPECT_EQ(shown(found), (std::vector<int>{1, 4, 7}));

    const QString missing = dir.filePath(u("velmora.db"));
    for (const QString& file : {QString(), missing}) {
        const WordSearchOutcome failed = outcome(file, in);
        EXPECT_EQ(failed.kind, WordSearchOutcome::Kind::Failed) << file.toStdString();
        EXPECT_EQ(failed.message, u("The search failed."));  // the Kanji => Words search's own text
        WordSearchInput typed = english();
        typed.meaning = u("stone");
        EXPECT_EQ(outcome(file, typed).kind, WordSearchOutcome::Kind::Found) << file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A pasted word on the master: the words of its kanji, read from the
// master's columns with their marks, in the data in use.
TEST_F(MasterWordSearch, PastedWordsReadTheMastersRows) {
    const std::vector<WQType> exact = PastedWordRows(conn, {2006, 1140}, false, english().scope);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].Nomer, 2);
    EXPECT_EQ(exact[0].Anchor, 4);
    EXPECT_EQ(exact[0].Meaning, u("(n) jewel; gem"));
    std::vector<int> free;
    for (const WQType& w : FreeSearchRows(conn, {2006}, true)) {
        free.push_back(w.Nomer);
        EXPECT_EQ(w.Meaning, u(kMaster[w.Nomer - 1].russian)) << w.Nomer;
    }
    EXPECT_EQ(free, (std::vector<int>{2, 4, 8}));
}

// A meaning run on the master takes the colour of the word's editing mark.
TEST(MasterWordColours, QualityPicksTheRunColour) {
    const QRgb own = 0xFF123456;
    const struct {
        int quality;
        QRgb colour;
    } cases[] = {{1, own},        {2, own},        {3, own},        {0, 0xFFA0A0A0}, {4, 0xFF6495ED},
                 {7, 0xFFFF6347}, {8, 0xFFFF7F50}, {-1, 0xFFFFD700}, {5, 0xFFD2691E}, {9, 0xFFD2691E}};
    for (const auto& c : cases) EXPECT_EQ(QualityRunColour(c.quality, own), c.colour) << c.quality;
}

}  // namespace
