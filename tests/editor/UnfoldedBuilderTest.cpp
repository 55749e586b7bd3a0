#include "editor/UnfoldedBuilder.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

UnfoldedElements row(std::initializer_list<int> codes) {
    UnfoldedElements e{};
    int p = 1;
    for (int c : codes) e[size_t(p++)] = c;
    return e;
}

TEST(UnfoldedDoubles, CountsFromEachPositionOnWithinTheFirstEleven) {
    const struct {
        UnfoldedElements e;
        const char* doubles;
    } cases[] = {
        {row({152, 8, 152}), "*152:2*"},
        {row({152, 8, 152, 9, 152}), "*152:3*152:2*"},
        {row({152, 8, 152, 8}), "*152:2*8:2*"},
        {row({1, 2, 3}), ""},
        {row({}), ""},
        // Position 12 and beyond do not count.
        {row({5, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 5}), ""},
        {row({5, 1, 2, 3, 4, 6, 7, 9, 10, 11, 5}), "*5:2*"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnfoldedDoubles(c.e), u(c.doubles)) << c.doubles;
}

TEST(UnfoldedSubstitutions, ReplaceOnlyInTheirPositions) {
    const struct {
        UnfoldedElements in;
        UnfoldedElements out;
        const char* why;
    } cases[] = {
        {row({300, 1707, 5}), row({300, 2085, 845}), "1707 at position 2 becomes 2085 and 845"},
        {row({1707, 300, 5}), row({1707, 300, 5}), "1707 elsewhere stays"},
        {row({151, 151, 151}), row({483, 483, 151}), "151 only at positions 1-2"},
        {row({1504, 1504}), row({1504, 845}), "1504 only at position 2"},
        {row({3070, 5, 3070, 3070}), row({3070, 5, 407, 407}), "3070 only at positions 3-4"},
        {row({1, 2, 3, 4, 3674, 479}), row({1, 2, 3, 4, 347, 479}), "3674 up to position 5; 479 up to 4"},
        {row({1792, 1793}), row({522, 522}), "two codes with one replacement"},
    };
    for (const auto& c : cases) {
        UnfoldedElements e = c.in;
        ApplyUnfoldedSubstitutions(e);
        EXPECT_EQ(e, c.out) << c.why;
    }
}

class UnfoldedBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ed.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("e.db"))});
        ed.connect(true);
        ed.exec(KanjiTableSql(false));
        ed.exec(StructureTableSql());
        ed.exec(ElementsTableSql(false));
        BuildStopRequested = false;
    }
    void TearDown() override { BuildStopRequested = false; }
    void kanji(int nomer, std::initializer_list<int> parts, int altern = 0) {
        ed.exec(QStringLiteral("Insert or ignore into Kanji (Nomer) values (%1)").arg(nomer));
        QString values;
        int n = 0;
        for (int p : parts) values += QLatin1Char(',') + QString::number(p), ++n;
        for (; n < 9; ++n) values += QStringLiteral(",0");
        ed.exec(QStringLiteral("Insert into Structure values (null,%1%2,%3,'','')").arg(nomer).arg(values).arg(altern));
    }
    void element(int code, std::initializer_list<int> parts, int decomp, int altern = 0) {
        QString values;
        int n = 0;
        for (int p : parts) values += QLatin1Char(',') + QString::number(p), ++n;
        for (; n < 8; ++n) values += QStringLiteral(",0");
        ed.exec(QStringLiteral("Insert into Elements values (null,%1%2,%3,0,%4,1,'','','',0)")
                    .arg(code)
                    .arg(values)
                    .arg(decomp)
                    .arg(altern));
    }
    QStringList stored(int knomer) {
        QStringList out;
        db::Statement st(ed, u("Select R1,R2,R3,R4,R5,R6,DLevel,Altern,Doubles from Unfolded where KNomer=? order by ID"));
        st.bind(1, knomer);
        while (st.step()) {
            QStringList r;
            for (int i = 0; i < 6; ++i) r << QString::number(st.columnInt(i));
            out << r.join(u(",")) + u(" L") + QString::number(st.columnInt(6)) + u(" A") +
                       QString::number(st.columnInt(7)) + u(" ") + st.columnText(8);
        }
        return out;
    }
    QTemporaryDir dir;
    db::Connection ed;
    BuildContext ctx;
};

TEST_F(UnfoldedBuildTest, RowsLevelsAndDoublesAsStored) {
    kanji(1, {300, 1707, 5});         // the position-2 rewrite
    kanji(2, {152, 8, 152});          // a double
    kanji(3, {152, 1, 152, 2, 152});  // a triple
    kanji(4, {900, 61});              // a radical broken at "Minimum" and above
    element(900, {152, 152}, 4);
    kanji(5, {901});                  // an element outside the table, never kept whole
    element(901, {8, 61}, 7);
    kanji(6, {902, 61});              // a radical kept at "Maximum"
    element(902, {8, 8}, 2);
    kanji(7, {903});                  // a standard and a non-standard decomposition
    element(903, {8, 61}, 5);
    element(903, {152, 61}, 5, 1);
    ctx.edition = &ed;
    UnfoldedReport report;
    BuildUnfolded(ctx, &report);

    EXPECT_EQ(stored(1), QStringList{u("300,2085,845,0,0,0 L6 A0 ")});
    EXPECT_EQ(stored(2), QStringList{u("152,8,152,0,0,0 L6 A0 *152:2*")});
    EXPECT_EQ(stored(3), QStringList{u("152,1,152,2,152,0 L6 A0 *152:3*152:2*")});
    EXPECT_EQ(stored(4), (QStringList{u("900,61,0,0,0,0 L6 A0 "), u("152,152,61,0,0,0 L4 A0 *152:2*")}));
    EXPECT_EQ(stored(5), QStringList{u("8,61,0,0,0,0 L6 A0 ")});
    EXPECT_EQ(stored(6), QStringList{u("902,61,0,0,0,0 L6 A0 ")});
    EXPECT_EQ(stored(7), (QStringList{u("903,0,0,0,0,0 L6 A0 "), u("8,61,0,0,0,0 L5 A0 "),
                                      u("152,61,0,0,0,0 L5 A1 ")}));
    EXPECT_EQ(report.rows, 10);
    EXPECT_EQ(report.kanjiWithRows, 7);
    db::Cursor last(ed, u("Select KNomer, Doubles from Unfolded order by ID desc limit 1"));
    EXPECT_EQ(last.field(0).asInteger(), -1);
    EXPECT_EQ(last.field(1).asString(), QString());
}

// An element outside the table at Decomp 6 (a shape held for the code the
// pad builds from it) is stored whole and broken, both deep enough for the
// pad's search; one at 7 only broken.
TEST_F(UnfoldedBuildTest, AHeldShapeIsStoredWholeBesideItsParts) {
    kanji(1, {904, 61});
    element(904, {8, 152}, 6);
    kanji(2, {905, 61});
    element(905, {8, 152}, 7);
    ctx.edition = &ed;
    BuildUnfolded(ctx);
    EXPECT_EQ(stored(1), (QStringList{u("904,61,0,0,0,0 L6 A0 "), u("8,152,61,0,0,0 L6 A0 ")}));
    EXPECT_EQ(stored(2), QStringList{u("61,8,152,0,0,0 L6 A0 ")});
}

// A row the main row's parts reach is stored as standard, though the walk
// met it first through a further row and kept that row's flag (亻 則 and
// 亻 貝 刂 both reach 亻 目 八 刂): the search without non-standard
// decompositions must find the kanji by those parts. Reached only through
// the further row at its level (10 901 20 at L6), the row stays non-standard.
TEST_F(UnfoldedBuildTest, ARowTheMainRowReachesIsStandard) {
    kanji(1, {10, 900});
    kanji(1, {10, 901, 20}, 1);
    element(900, {901, 20}, 4);
    element(901, {30, 31}, 4);
    ctx.edition = &ed;
    BuildUnfolded(ctx);
    EXPECT_EQ(stored(1), (QStringList{u("10,900,0,0,0,0 L6 A0 "), u("10,901,20,0,0,0 L6 A1 "),
                                      u("10,901,20,0,0,0 L4 A0 "), u("10,30,31,20,0,0 L4 A0 ")}));
}

// A further row only the pad's drawn cuts give (1 as 10 902) is listed with
// the rows only it reaches; a row the other rows reach too, a genuine further
// row and a main row of the same codes as a listed one are not.
TEST_F(UnfoldedBuildTest, TheRowsOnlyThePadsDrawnCutsGiveAreListed) {
    kanji(1, {10, 900});
    kanji(1, {10, 901, 20}, 1);
    kanji(1, {10, 902}, 1);
    element(900, {901, 20}, 4);
    element(901, {30, 31}, 4);
    element(902, {901, 20}, 4);
    kanji(2, {40, 514});
    kanji(3, {50, 514}, 1);
    for (const QString& sql : DrawnCutStructureTableSql()) ed.exec(sql);
    ed.exec(u("Insert into DrawnCutStructure values (1,10,902,0,0,0,0,0,0,0), (2,40,514,0,0,0,0,0,0,0)"));
    ctx.edition = &ed;
    UnfoldedReport report;
    BuildUnfolded(ctx, &report);
    QStringList listed;
    db::Statement st(ed, u("Select u.KNomer,u.R1,u.R2,u.R3,u.DLevel,u.Altern from Unfolded u, DrawnCutUnfolded d "
                           "where u.ID=d.ID order by u.ID"));
    while (st.step()) {
        QStringList r;
        for (int i = 0; i < 6; ++i) r << QString::number(st.columnInt(i));
        listed << r.join(u(","));
    }
    EXPECT_EQ(listed, QStringList{u("1,10,902,0,6,1")});
    EXPECT_EQ(report.drawnCutRows, 1);
    EXPECT_EQ(stored(1).size(), 5);  // the listed row stays in Unfolded for the pad
}

// An edition made without the drawn-cut rows' list gets no list of its
// Unfolded rows either, and a list an earlier build left (its IDs name the
// old rows) goes.
TEST_F(UnfoldedBuildTest, WithoutTheDrawnCutListNothingIsListed) {
    kanji(1, {10, 20});
    kanji(1, {10, 902}, 1);
    ed.exec(DrawnCutUnfoldedTableSql());
    ed.exec(u("Insert into DrawnCutUnfolded values (1)"));
    ctx.edition = &ed;
    UnfoldedReport report;
    BuildUnfolded(ctx, &report);
    EXPECT_FALSE(ed.tableExists(u("DrawnCutUnfolded")));
    EXPECT_EQ(report.drawnCutRows, 0);
    EXPECT_EQ(stored(1).size(), 2);
}

TEST_F(UnfoldedBuildTest, StopDropsTheTable) {
    kanji(1, {8, 61});
    ed.exec(UnfoldedTableSql());  // an older table goes too
    ctx.edition = &ed;
    BuildStopRequested = true;
    UnfoldedReport report;
    BuildUnfolded(ctx, &report);
    EXPECT_TRUE(report.stopped);
    EXPECT_FALSE(ed.tableExists(u("Unfolded")));
    EXPECT_FALSE(ed.tableExists(u("DrawnCutUnfolded")));
}

}  // namespace
