// The info items the maker adds to the radical pages: the semantic
// component and its positions, kanji not to be confused with, variant forms;
// read back through the page builder as a user sees them.
#include "data/CodeBook.h"
#include "editor/EditionSchema.h"
#include "editor/RadicalInfoItems.h"
#include "platform/db/Database.h"
#include "radicals/RadicalPage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The text of the page rows, pictures as "[glyph]".
QString pageText(const QString& info) {
    radpage::PageInput in;
    in.info = info;
    const radpage::Page page = radpage::BuildPage(in);
    QStringList lines;
    for (const radpage::Row& r : page.rows) {
        QString line;
        for (const radpage::Segment& s : r.segments)
            line += s.kind == radpage::Segment::Picture ? QStringLiteral("[%1]").arg(s.glyph) : s.text;
        lines << line;
    }
    return lines.join(u("\n"));
}

TEST(RadicalInfoItems, PositionsBySlotOfTheLayout) {
    const struct {
        const char* layout;
        int slot, slots;
        char position;  // 0: the code says nothing of that slot
    } cases[] = {
        {"h", 1, 2, 'L'}, {"h", 2, 2, 'R'}, {"H", 2, 3, 0},   {"v", 1, 3, 'T'},  {"v", 3, 3, 'B'},
        {"e", 1, 2, 'E'}, {"e", 2, 2, 0},   {"r", 1, 2, 'E'}, {"hv", 1, 3, 'L'}, {"hv", 3, 3, 0},
        {"vh", 3, 3, 'R'}, {"t", 1, 3, 'T'}, {"b", 3, 3, 'B'}, {"", 1, 2, 0},    {"h", 0, 2, 0},
        {"h", 3, 2, 0},   {"zz", 1, 2, 0},
    };
    for (const auto& c : cases) {
        const QChar p = PositionOfSlot(u(c.layout), c.slot, c.slots);
        EXPECT_EQ(p, c.position ? QChar(c.position) : QChar()) << c.layout << " " << c.slot << "/" << c.slots;
    }
}

TEST(RadicalInfoItems, SemanticItemByShareAndPositions) {
    const struct {
        int in, semantic;
        std::map<QChar, int> positions;
        const char* item;
    } cases[] = {
        {200, 180, {{'L', 150}, {'R', 5}}, "DaL"},           // frequent and mostly the radical
        {5000, 300, {{'L', 200}, {'B', 60}}, "DaLb"},        // the radical of hundreds, inside many more
        {10, 9, {{'L', 9}}, "DdL"},                          // nearly always
        {10, 6, {{'T', 4}, {'B', 2}}, "DoTb"},               // often; sometimes at the bottom
        {100, 20, {{'L', 10}}, "DsL"},                       // can be
        {10, 9, {{'E', 10}, {'L', 1}, {'R', 1}}, "DdE"},     // rare positions are left out
        {10, 2, {{'L', 2}}, ""},                             // too few to tell
        {10, 5, {}, ""},                                     // positions unknown
        {0, 0, {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SemanticItem(c.in, c.semantic, c.positions), u(c.item)) << c.item;
}

TEST(RadicalInfoItems, ListsAndTheirDamage) {
    const QHash<QString, QStringList> l = ParseCharacterLists(u(R"({"土":["士"],"人":["入","八","人"],"x":[]})"));
    EXPECT_EQ(l.value(u("土")), QStringList{u("士")});
    EXPECT_EQ(l.value(u("人")), (QStringList{u("入"), u("八")}));  // itself left out
    EXPECT_FALSE(l.contains(u("x")));
    EXPECT_TRUE(ParseCharacterLists(u("not json")).isEmpty());

    QStringList errors;
    const QHash<QString, QStringList> v = ParseRadicalVariants(u("# comment\n木\t朩\nbad line\n水\t氺 ⺢\n"), &errors);
    EXPECT_EQ(v.value(u("木")), QStringList{u("朩")});
    EXPECT_EQ(v.value(u("水")), (QStringList{u("氺"), u("⺢")}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u("line 3")));
}

// A master with five kanji: 林 休 校 村 filed under 木 (75) with 木 on the
// left, 困 filed under 囗 (31) with 木 inside; 土 and 士 look alike.
class DerivedItems : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("m.db"))});
        master.connect(true);
        CreateMasterTables(master);
        // code shape strokes glyph kanji bushu cell status clue english russian
        book.parse(u("121\t木\t4\t2690\t2690\t75\t4.1\tchosen\t\ttree\t\n"
                     "2009\t亻\t2\t12628\t0\t9\t2.1\tchosen\t\tperson\t\n"
                     "2031\t囗\t3\t8001\t0\t31\t3.7\tchosen\t\tbox\t\n"
                     "431\t朩\t4\t8351\t0\t0\t4.48\tchosen\t\t\t\n"
                     "137\t土\t3\t3758\t3758\t32\t3.20\tchosen\t\tearth\t\n"
                     "99\t士\t3\t2746\t2746\t33\t3.21\tchosen\t\tscholar\t\n"
                     "61\t口\t3\t2493\t2493\t30\t3.8\tchosen\t\tmouth\t\n"));
        ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
        kanji(2690, "木", 75, "");
        kanji(3758, "土", 32, "");
        kanji(2746, "士", 33, "");
        kanji(4651, "林", 75, "h", {121, 121});
        kanji(1157, "休", 9, "h", {2009, 121});
        kanji(2527, "校", 75, "h", {121, 61});
        kanji(3428, "村", 75, "h", {121, 137});
        kanji(2604, "困", 31, "e", {2031, 121});
        kanji(9000, "杢", 75, "v", {121, 137});
    }
    void kanji(int nomer, const char* ch, int bushu, const char* layout, std::vector<int> parts = {}) {
        db::Statement k(master, u("Insert into Kanji (Nomer,Uncd,Bushu,Layout) values (?,?,?,?)"));
        k.bind(1, nomer).bind(2, int(u(ch).toUcs4()[0])).bind(3, QStringLiteral("*%1*").arg(bushu)).bind(4, u(layout));
        k.run();
        if (parts.empty()) parts = {nomer == 2690 ? 121 : nomer == 3758 ? 137 : 99};
        db::Statement s(master, u("Insert into Structure (KNomer,R1,R2,Altern) values (?,?,?,0)"));
        s.bind(1, nomer).bind(2, parts[0]).bind(3, parts.size() > 1 ? parts[1] : 0).run();
    }
    QTemporaryDir dir;
    db::Connection master;
    CodeBook book;
};

TEST_F(DerivedItems, SemanticComponentLookAlikesAndVariantsOnThePage) {
    RadicalInfoSources sources;
    sources.lookalikes.insert(u("土"), {u("士"), u("干")});  // 干 is no kanji of this master
    sources.variants.insert(u("木"), {u("朩")});
    sources.authored.insert(u("木"), {u("朩")});             // the same form from both lists: once
    RadicalInfoItemsReport report;
    const QHash<int, QString> items = DerivedInfoItems(master, book, sources, {{137, u("#32")}}, &report);

    // 木 stands in 6 kanji, 4 of them filed under 75 (林 counted once): left
    // in three, on top in one.
    EXPECT_EQ(items.value(121), u("DoLtV108351-431"));
    EXPECT_EQ(items.value(137), u("Q72746"));
    EXPECT_FALSE(items.contains(2009));  // in one kanji only
    EXPECT_EQ(report.semantic, 1);
    EXPECT_EQ(report.relations, 1);
    EXPECT_EQ(report.variants, 1);

    const QString tree = pageText(u("2690tree\\г3U6*4651") + items.value(121));
    EXPECT_TRUE(tree.contains(u("Often acts as a semantic component  (position: left, sometimes top)."))) << tree.toStdString();
    EXPECT_TRUE(tree.contains(u("Variant: [8351]"))) << tree.toStdString();
    const QString earth = pageText(u("3758earth\\г3U1#32") + items.value(137));
    EXPECT_TRUE(earth.contains(u("Not to be confused with kanji [2746]."))) << earth.toStdString();
}

TEST_F(DerivedItems, AVariantWithoutAnItemBeforeItIsLeftOut) {
    // After the examples a "V" would read as an example's meaning.
    RadicalInfoSources sources;
    sources.authored.insert(u("口"), {u("朩")});
    const QHash<int, QString> bare = DerivedInfoItems(master, book, sources, {});
    EXPECT_FALSE(bare.value(61).contains(u("V")));
    const QHash<int, QString> anchored = DerivedInfoItems(master, book, sources, {{61, u("#30")}});
    EXPECT_EQ(anchored.value(61), u("V108351-431"));
}

}  // namespace
