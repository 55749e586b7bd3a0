// The drill's kanji scope by radicals on a small edition database: with
// non-standard decompositions it counts a genuine further row (休 as 亻 95)
// but not one only the pad's drawn cuts give (明 as 日 and a code 90 the pad
// builds from its strokes); without them it counts neither.
#include "drills/DrillItems.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace drills;

class DrillScope : public ::testing::Test {
protected:
    void SetUp() override {
        conn.setParams({QStringLiteral("Database=") + dir.filePath(QStringLiteral("z.db"))});
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(false));
        conn.exec(editor::UnfoldedTableSql());
        conn.exec(QStringLiteral("Insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Meanings,Str,Utility,Bushu) values "
                                 "(1,'','','','rest',6,5,''), (2,'','','','bright',8,5,'')"));
        conn.exec(QStringLiteral("Insert into Unfolded (ID,KNomer,R1,R2,DLevel,Altern,Doubles) values "
                                 "(100,1,10,20,6,0,''), (101,1,10,95,6,1,''), (102,2,30,40,6,0,''), "
                                 "(103,2,30,90,6,1,'')"));
        QStringList zeros;
        for (int k = 1; k <= 19; ++k) zeros << QStringLiteral("R%1=coalesce(R%1,0)").arg(k);
        conn.exec(QStringLiteral("Update Unfolded set ") + zeros.join(QLatin1Char(',')));
    }

    std::vector<int> scope(int code, bool withoutNonStandard) {
        KanjiScopeInput in;
        in.specified = true;
        in.selectedRadicals = {code};
        in.withoutNonStandard = withoutNonStandard;
        bool ok = false;
        std::vector<int> found = RunKanjiScope(conn, in, &ok);
        EXPECT_TRUE(ok);
        return found;
    }

    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(DrillScope, NonStandardDecompositionsCountNoRowOnlyThePadsDrawnCutsGive) {
    struct Case {
        int code;
        bool withoutNonStandard;
        bool listed;  // the database lists the pad's rows
        std::vector<int> expected;
    };
    const Case cases[] = {
        {95, false, true, {1}},  {95, true, true, {}},  {90, false, true, {}},  {90, true, true, {}},
        {30, false, true, {2}},  // the kanji's own rows still count
        {90, false, false, {2}},  // a database without the list reads every row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.withoutNonStandard ? " standard only" : "")
                                        << (c.listed ? "" : ", no list"));
        if (c.listed && !conn.tableExists(QStringLiteral("DrawnCutUnfolded"))) {
            conn.exec(editor::DrawnCutUnfoldedTableSql());
            conn.exec(QStringLiteral("Insert into DrawnCutUnfolded values (103)"));
        } else if (!c.listed) {
            conn.exec(QStringLiteral("Drop table if exists DrawnCutUnfolded"));
        }
        EXPECT_EQ(scope(c.code, c.withoutNonStandard), c.expected);
    }
}

}  // namespace
