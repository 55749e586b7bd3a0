// The P and F searches by radicals on a small edition database made with the
// edition schema: 亻10 木20 日30 月40 口50 五60 言70, and 吾80 = 五+口 an
// element broken at depths below 3.
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "search/RadicalSearch.h"
#include "data/ProgramState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using search::RadicalSearchInput;

class RadicalSearchDriver : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        conn.setParams({QStringLiteral("Database=") + dir.filePath(QStringLiteral("z.db"))});
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(false));
        conn.exec(editor::ElementsTableSql(false));
        conn.exec(editor::StructureTableSql());
        conn.exec(editor::UnfoldedTableSql());
        struct K { int nomer, str; const char* on; const char* kun; const char* meanings; } kanji[] = {
            {1, 6, "*kyuu*", "2*yasu*mu*", "rest"},   // 休
            {2, 8, "*mei*", "2*aka*rui*", "bright"},  // 明
            {3, 14, "*go*", "2*kata*ru*", "word"},     // 語
            {4, 8, "*rin*", "2*hayashi*", "grove"},    // 林
            {5, 12, "*shin*", "2*mori*", "forest"},    // 森
            {6, 7, "*go*", "", "I"},                   // 吾
        };
        db::Statement k(conn, QStringLiteral(
            "Insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Meanings,Str,Utility,Bushu) values (?,'',?,?,?,?,60,'')"));
        for (const auto& r : kanji) {
            k.reset();
            k.bind(1, r.nomer).bind(2, r.on).bind(3, r.kun).bind(4, r.meanings).bind(5, r.str).run();
        }
        conn.exec(QStringLiteral("Insert into Elements (Radical,R1,R2,R3,R4,R5,R6,R7,R8,Decomp,Altern) values "
                                 "(80,60,50,0,0,0,0,0,0,3,0), (-1,0,0,0,0,0,0,0,0,6,0)"));
        conn.exec(QStringLiteral("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern) values "
                                 "(1,10,20,0,0,0,0,0,0,0,0), (2,30,40,0,0,0,0,0,0,0,0), (3,70,80,0,0,0,0,0,0,0,0),"
                                 "(4,20,20,0,0,0,0,0,0,0,0), (5,20,20,20,0,0,0,0,0,0,0), (6,80,0,0,0,0,0,0,0,0,0),"
                                 "(-1,0,0,0,0,0,0,0,0,0,0)"));
        // The full decompositions as the Unfolded builder stores them.
        conn.exec(QStringLiteral(
            "Insert into Unfolded (KNomer,R1,R2,R3,DLevel,Altern,Doubles) values "
            "(1,10,20,0,6,0,''), (2,30,40,0,6,0,''), (3,70,80,0,6,0,''), (3,70,60,50,3,0,''),"
            "(4,20,20,0,6,0,'*20:2*'), (5,20,20,20,6,0,'*20:2*20:3*'), (6,80,0,0,6,0,''), (6,60,50,0,3,0,''),"
            "(-1,0,0,0,0,0,'')"));
        // The builder writes 0 into every unused R column.
        QStringList zeros;
        for (int k = 1; k <= 19; ++k) zeros << QStringLiteral("R%1=coalesce(R%1,0)").arg(k);
        conn.exec(QStringLiteral("Update Unfolded set ") + zeros.join(QLatin1Char(',')));
        data.load(conn);
    }
    void TearDown() override { ResetProgramState(); }

    std::vector<int> search(std::array<int, 9> cells, bool full, int depth = 2) {
        RadicalSearchInput in;
        in.selectedRadicals = cells;
        in.fullSearch = full;
        in.depth = depth;
        in.withNonStandard = true;
        auto r = search::TheSearch(conn, data, in);
        EXPECT_FALSE(r.failed) << r.message.toStdString() << "\n" << r.lastQuery.text().toStdString();
        // The indexed form of the Unfolded condition finds the same kanji in the same order.
        if (!index.loaded()) index.load(conn);
        in.unfoldedIndex = &index;
        const auto fast = search::TheSearch(conn, data, in);
        EXPECT_EQ(fast.kanji, r.kanji) << fast.lastQuery.text().toStdString();
        std::sort(r.kanji.begin(), r.kanji.end());
        return r.kanji;
    }

    QTemporaryDir dir;
    db::Connection conn;
    search::DecompositionData data;
    search::UnfoldedIndex index;
};

TEST_F(RadicalSearchDriver, PartialFindsEveryKanjiContainingTheRadicals) {
    struct Case { std::array<int, 9> cells; int depth; std::vector<int> expected; } cases[] = {
        {{10}, 2, {1}},
        {{20}, 2, {1, 4, 5}},
        {{50}, 2, {3, 6}},       // 口 inside 吾 at the maximum depth
        {{50}, 3, {}},           // ... but not at the minimum one
        {{60, 70}, 2, {3}},
        {{20, 20}, 2, {4, 5}},   // doubles: two of 木
        {{20, 20, 20}, 2, {5}},  // three of 木 needs both counts
        {{50}, 1, {3, 6}},       // Extra: through Structure and the decomposition filter
        {{60, 70}, 1, {3}},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(search(tc.cells, false, tc.depth), tc.expected) << tc.cells[0] << "/" << tc.depth;
}

TEST_F(RadicalSearchDriver, FullFindsKanjiMadeOfExactlyTheRadicals) {
    struct Case { std::array<int, 9> cells; int depth; std::vector<int> expected; } cases[] = {
        {{10, 20}, 2, {1}},
        {{20, 10}, 2, {1}},
        {{10}, 2, {}},               // one radical alone: an exact structure
        {{80}, 2, {6}},
        {{70, 60, 50}, 2, {3}},      // three through Unfolded with the count line
        {{20, 20}, 2, {4}},          // two equal codes: exact structure
        {{70, 60, 50}, 1, {3}},      // Extra: the Check filter over full decompositions
        {{20, 20, 20}, 1, {5}},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(search(tc.cells, true, tc.depth), tc.expected) << tc.cells[0] << "/" << tc.depth;
}

TEST_F(RadicalSearchDriver, ThreeEqualRadicalsGiveTheirFixedKanjiWithoutSql) {
    conn.exec(QStringLiteral("Drop table Unfolded"));  // no query may run
    RadicalSearchInput in;
    in.selectedRadicals = {19, 19, 19};
    in.fullSearch = true;
    const auto r = search::TheSearch(conn, data, in);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.kanji, std::vector<int>{1050});
    EXPECT_EQ(search::ThreeEqualRadicalsKanji({61, 61, 61}), 2392);
    EXPECT_EQ(search::ThreeEqualRadicalsKanji({8, 8, 8, 8}), 0);  // a fourth cell spoils it
}

TEST_F(RadicalSearchDriver, TypedBoxesNarrowAPartialSearchAndCannotBreakIt) {
    RadicalSearchInput in;
    in.selectedRadicals = {20};
    in.withNonStandard = true;
    in.strokes.text = QStringLiteral("8");
    auto r = search::TheSearch(conn, data, in);
    EXPECT_EQ(r.kanji, std::vector<int>{4});
    in.strokes.text.clear();
    in.meaning = QStringLiteral("forest");
    EXPECT_EQ(search::TheSearch(conn, data, in).kanji, std::vector<int>{5});
    for (const char* evil : {"x') or ('1'='1", "100%", "a_b", "\"quoted\""}) {
        in.meaning = QString::fromUtf8(evil);
        r = search::TheSearch(conn, data, in);
        EXPECT_FALSE(r.failed) << evil << "\n" << r.lastQuery.text().toStdString();
        EXPECT_TRUE(r.kanji.empty()) << evil;
    }
    in.meaning.clear();
    in.strokes.text = QStringLiteral("8; drop table Kanji");
    r = search::TheSearch(conn, data, in);
    EXPECT_TRUE(r.failed);  // a stroke text that is no number is refused
    EXPECT_EQ(r.message, QStringLiteral("Kanji search failed."));
    EXPECT_TRUE(conn.tableExists(QStringLiteral("Kanji")));
}

TEST_F(RadicalSearchDriver, BuildRadArrayFindsRadicalsContainingTheCode) {
    QString set;
    auto up = search::BuildRadArray(conn, {60}, false, 2, false, set);
    EXPECT_EQ(up, (std::vector<int>{60, 80}));
    auto exact = search::BuildRadArray(conn, {60, 50}, true, 2, false, set);
    EXPECT_EQ(exact, std::vector<int>{80});
    EXPECT_EQ(set, QStringLiteral("60,50"));
    EXPECT_TRUE(search::BuildRadArray(conn, {60}, false, 3, false, set).size() == 1);  // 吾 is not broken at 3
}

// Further rows that only the pad's drawn cuts give (明 as 日 and a code 90
// the pad builds, 語 as 言 五 91) are its readings of the strokes: the
// searches with non-standard decompositions skip them, through Unfolded,
// Structure and the filters alike, and keep a genuine further row (休 as
// 亻 95).
TEST_F(RadicalSearchDriver, NonStandardSearchesSkipThePadsDrawnCutRows) {
    conn.exec(QStringLiteral("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern) values "
                             "(2,30,90,0,0,0,0,0,0,0,1), (3,70,60,91,0,0,0,0,0,0,1), (1,10,95,0,0,0,0,0,0,0,1)"));
    for (const QString& sql : editor::DrawnCutStructureTableSql()) conn.exec(sql);
    conn.exec(QStringLiteral("Insert into DrawnCutStructure values (2,30,90,0,0,0,0,0,0,0), (3,70,60,91,0,0,0,0,0,0)"));
    conn.exec(QStringLiteral("Insert into Unfolded (ID,KNomer,R1,R2,R3,DLevel,Altern,Doubles) values "
                             "(100,2,30,90,0,6,1,''), (101,3,70,60,91,6,1,''), (102,1,10,95,0,6,1,'')"));
    conn.exec(editor::DrawnCutUnfoldedTableSql());
    conn.exec(QStringLiteral("Insert into DrawnCutUnfolded values (100), (101)"));
    QStringList zeros;
    for (int k = 4; k <= 19; ++k) zeros << QStringLiteral("R%1=coalesce(R%1,0)").arg(k);
    conn.exec(QStringLiteral("Update Unfolded set ") + zeros.join(QLatin1Char(',')));
    data.load(conn);
    struct Case { std::array<int, 9> cells; bool full; int depth; std::vector<int> expected; const char* why; } cases[] = {
        {{90}, false, 2, {}, "P through Unfolded"},
        {{95}, false, 2, {1}, "P through Unfolded, a genuine further row"},
        {{90}, false, 1, {}, "P through Structure"},
        {{95}, false, 1, {1}, "P through Structure, a genuine further row"},
        {{30, 90}, false, 1, {}, "P: found by 日, the decomposition filter"},
        {{10, 95}, false, 1, {1}, "P: the decomposition filter, a genuine further row"},
        {{30, 90}, true, 2, {}, "F through Unfolded"},
        {{10, 95}, true, 2, {1}, "F through Unfolded, a genuine further row"},
        {{30, 90}, true, 1, {}, "F: an exact structure"},
        {{10, 95}, true, 1, {1}, "F: an exact structure, a genuine further row"},
        {{70, 60, 91}, true, 1, {}, "F: found by 言, the Check filter"},
        {{70, 60, 50}, true, 1, {3}, "F: the Check filter, a genuine row"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(search(tc.cells, tc.full, tc.depth), tc.expected) << tc.why;
}

}  // namespace
