/*
 * Feeds a small code book, composition tree files and a RADKFILE text to the decomposition
 * importer and checks the structure and element rows that come out. The fixture copies the trees
 * into a temporary folder and damages one of them; its build step looks trees up there, while some
 * tests read the intact folder or supply trees from a lambda. Most tests stop at the in-memory
 * tables. The database test goes on from the master import through the edition's Structure and
 * Elements to Unfolded, each step reading what the one before it wrote.
 */
#include "editor/DecompositionImport.h"
#include "editor/EditionBuilders.h"
#include "editor/UnfoldedBuilder.h"
#include "platform/db/Database.h"
#include "data/CodeBook.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Goes through UCS-4, so a character outside the basic plane is still one value; an empty string
// gives 0.
char32_t cp(const char* s) { return char32_t(u(s).toUcs4().value(0)); }

// Codes of the small code book (real codes of the radical table).
enum : int {
    // These have to agree with the code book fixture, since the expected part lists are written
    // with them. kTree and kTreeOffTable are two codes of the same shape, which lets the tests
    // check that the table code is the one used.
    kPerson = 2009, kTree = 121, kTreeOffTable = 433, kSun = 8, kMoon = 722, kMouth = 61, kSay = 2149,
    kGo = 1013, kFive = 941, kTwo = 7, kBox = 2031, kKing = 116, kDot = 13, kOne = 19, kHook = 10,
    kDog = 2094, kHigh = 68
};

// Kanji of the fixtures: number, character, strokes.
struct K {
    // Also serves as the picture number of a new element: 玉 is number 11, and its element row is
    // expected to have glyph 11.
    int nomer;
    const char* ch;
    int strokes;
};
// The totals in the database test depend on this list: 19 kanji, of which 17 get a structure
// because 林 and 旦 get none. A row added here changes those totals.
const K kKanji[] = {{1, "休", 6},  {2, "明", 8},  {3, "語", 14}, {4, "国", 8},  {5, "狂", 7},  {6, "青", 8},
                    {7, "木", 4},  {8, "仏", 4},  {9, "石", 5},  {10, "吾", 7}, {11, "玉", 5}, {12, "王", 4},
                    {13, "二", 2}, {14, "言", 7}, {15, "後", 11}, {16, "彳", 3}, {17, "林", 8},
                    {18, "昌", 7}, {19, "旦", 3}};
// Stroke counts made up for the rules: 後's tree names parts of 10 strokes
// only (incomplete); 昌's two parts have one stroke more than the whole
// (shared, complete); 旦's single part has one more (not a decomposition).
// 石 (丆 of unknown strokes) cannot be checked and counts as complete.

class DecompositionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        book.load(testsupport::sourcePath(u("tests/fixtures/decomp/codebook.txt")));
        ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
        treeDir = testsupport::sourcePath(u("tests/fixtures/decomp/trees"));
        radkfile = testsupport::sourcePath(u("tests/fixtures/decomp/radkfile.txt"));
        // A damaged tree file must not stop the rest.
        ASSERT_TRUE(dir.isValid());
        damagedDir = dir.filePath(u("trees"));
        QDir().mkpath(damagedDir);
        for (const QString& f : QDir(treeDir).entryList(QDir::Files))
            QFile::copy(QDir(treeDir).filePath(f), QDir(damagedDir).filePath(f));
        // The text stops before its closing brace, so it is not valid JSON. Only the temporary
        // copy is damaged; tests that read treeDir directly still see the fixture's own files.
        testsupport::writeTextFile(QDir(damagedDir).filePath(KanjiTrees::fileNameFor(cp("林"))), u("{\"element\": 5"));
    }

    std::vector<DecompositionKanji> kanji() const {
        std::vector<DecompositionKanji> out;
        for (const K& k : kKanji) out.push_back({k.nomer, cp(k.ch), k.strokes});
        return out;
    }

    // The lookup lambda refers to the local trees, which works because the importer ends with this
    // function and the tables are returned by value. Each call starts with a new importer, so no
    // new element codes carry over from an earlier build.
    DecompositionTables build() {
        const KanjiTrees trees(damagedDir);
        DecompositionImporter importer(book, [&trees](const QString& c) { return trees.tree(c); });
        importer.setRadkfile(testsupport::readTextFile(radkfile));
        return importer.build(kanji());
    }

    // Drops the zero entries of each row, so parts of {2009, 121, 0, ...} become {2009, 121}. A
    // kanji whose row holds only zeros gets no map entry, so a count of 0 means it has no parts,
    // whether or not a row exists.
    static std::map<int, std::vector<int>> structures(const DecompositionTables& t) {
        std::map<int, std::vector<int>> out;
        for (const MasterStructureRow& s : t.structure) {
            EXPECT_EQ(out.count(s.knomer), 0u) << "one standard row per kanji";
            for (int p : s.parts)
                if (p) out[s.knomer].push_back(p);
        }
        return out;
    }
    // The result points into t.elements, so the tables have to outlive it. A code without a row
    // gives null.
    static const MasterElementRow* element(const DecompositionTables& t, int code) {
        for (const MasterElementRow& e : t.elements)
            if (e.radical == code) return &e;
        return nullptr;
    }
    // Needed for shapes whose code is not known beforehand because the importer hands it out, such
    // as 玉. If several rows share the shape, the first one is returned.
    static const MasterElementRow* elementOfShape(const DecompositionTables& t, const char* shape) {
        for (const MasterElementRow& e : t.elements)
            if (e.shape == u(shape)) return &e;
        return nullptr;
    }
    // A null element gives an empty list, just like an element without parts. Where a test expects
    // no parts, it therefore has to check the pointer first.
    static std::vector<int> parts(const MasterElementRow* e) {
        std::vector<int> out;
        if (e)
            for (int p : e->parts)
                if (p) out.push_back(p);
        return out;
    }

    CodeBook book;
    QString treeDir;
    QString radkfile;
    QTemporaryDir dir;
    QString damagedDir;
};

TEST_F(DecompositionFixture, TreeComponentsMapToTableCodes) {
    const DecompositionTables t = build();
    const auto s = structures(t);
    const MasterElementRow* jade = elementOfShape(t, "玉");
    const MasterElementRow* cross = elementOfShape(t, "厶");
    // Has to come before the case table, which reads cross->radical while it is being built.
    ASSERT_TRUE(jade && cross);
    const struct {
        int nomer;
        std::vector<int> parts;
        const char* why;
    } cases[] = {
        {1, {kPerson, kTree}, "both components are table shapes"},
        {2, {kSun, kMoon}, "the table code wins over an off-table code of the same shape"},
        {3, {kSay, kGo}, "only the top level goes into Structure"},
        {4, {kBox, kKing, kDot},
         "an enclosure split around its content counts once; unknown 玉 is a new element, replaced by its parts"},
        {5, {kDog, kKing}, "a radical-supplement form (⺨) is the ideograph the book knows"},
        {7, {kTree}, "a kanji that is a table shape is that code"},
        {8, {kPerson, cross->radical}, "a component without a usable tree is a leaf element"},
        {11, {kKing, kDot}, "a kanji met as a component is that element, replaced by its parts"},
        {6, {kTwo, kMoon}, "incomplete tree: RADKFILE, without 一 which 二 holds"},
        {18, {kSun, kSun}, "two parts may share a stroke"},
    };
    for (const auto& c : cases) {
        // Fatal, because at() on the next step throws for a kanji that is not in the map.
        ASSERT_TRUE(s.count(c.nomer)) << c.why;
        EXPECT_EQ(s.at(c.nomer), c.parts) << c.why;
    }
    EXPECT_EQ(s.count(17), 0u) << "a damaged tree and no RADKFILE line: no structure";
    EXPECT_EQ(s.count(19), 0u) << "a single part larger than the whole";
    EXPECT_EQ(t.fromRadkfile, 2);  // 青 and 後

    // The new element 玉: its parts from the subtree it was met in, the kanji's
    // number as picture and number, strokes from the kanji.
    EXPECT_EQ(parts(jade), (std::vector<int>{kKing, kDot}));
    EXPECT_GE(jade->radical, FirstNewElementCode);
    EXPECT_EQ(jade->decomp, DecompOutsideTable);
    EXPECT_EQ(jade->knomer, 11);
    EXPECT_EQ(jade->glyph, 11);
    EXPECT_EQ(jade->strokes, 5);
    EXPECT_TRUE(parts(cross).empty()) << "a tree that holds only itself breaks nothing";
}

TEST_F(DecompositionFixture, ANewElementsPictureIsItsKanjiOutsideThePictureNumbers) {
    const KanjiTrees trees(treeDir);
    // The kanji number becomes knomer in both runs. It becomes the picture too only when it does
    // not fall among the element pictures: 11 is kept as glyph, 8600 gives glyph 0 so that the row
    // does not show some other element's picture.
    for (const int jade : {11, 8600}) {
        DecompositionImporter importer(book, [&trees](const QString& c) { return trees.tree(c); });
        const DecompositionTables t = importer.build({{4, cp("国"), 8}, {jade, cp("玉"), 5}});
        const MasterElementRow* e = elementOfShape(t, "玉");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->knomer, jade);
        EXPECT_EQ(e->glyph, jade == 11 ? 11 : 0) << "glyph 8600 is an element picture";
    }
}

TEST_F(DecompositionFixture, ElementsGetPartsAndDepthLevels) {
    const DecompositionTables t = build();
    // Parts are accepted when their strokes suffice for the whole: 吾 has 7, and 五 with 4 and 口
    // with 3 reach it. 言 also has 7 but its tree offers only 口 with 3, so it gets no parts.
    const struct {
        int code;
        std::vector<int> parts;
        int decomp;
        const char* why;
    } cases[] = {
        {kGo, {kFive, kMouth}, DecompKanjiRadical, "a kanji radical without a classical number"},
        {kFive, {}, DecompKanjiRadical, "the two parts of a split 二 count once: too few strokes, kept whole"},
        {kSay, {}, DecompClassicalRadical, "言 holds only 口 in its tree: too few strokes, kept whole"},
        {kTwo, {kOne, kOne}, DecompClassicalRadical, "a repeated whole component stays repeated"},
        {kHook, {}, DecompOtherRadical, "neither kanji nor classical radical"},
        {kTreeOffTable, {kTree}, DecompOutsideTable, "an off-table code of a table shape is that table code"},
        {kHigh, {}, DecompOutsideTable, "outside the table, no tree"},
        {kKing, {kOne, kOne, kOne, kOne}, DecompKanjiRadical,
         "a table radical gets the parts of an off-table part (丅) in its place"},
    };
    for (const auto& c : cases) {
        const MasterElementRow* e = element(t, c.code);
        ASSERT_TRUE(e) << c.why;
        EXPECT_EQ(parts(e), c.parts) << c.why;
        EXPECT_EQ(e->decomp, c.decomp) << c.why;
    }
    // Rows are ordered by code and unique.
    for (size_t i = 1; i < t.elements.size(); ++i) EXPECT_LT(t.elements[i - 1].radical, t.elements[i].radical);
    // Codes from the code book keep its picture, kanji number, strokes and names.
    const MasterElementRow* high = element(t, kHigh);
    EXPECT_EQ(high->glyph, 912);
    EXPECT_EQ(high->strokes, 10);
    EXPECT_EQ(high->russian, u("высокий"));
}

// Parts written for a shape (data/element-parts.txt) win over its tree's
// cut for a shape the book has a code for too, as long as each part has a
// code: 坴 is 土 儿 土 as printed, where the trees give 土 八 土.
TEST_F(DecompositionFixture, WrittenPartsOfACodedShapeWinOverItsTree) {
    const KanjiTrees trees(treeDir);
    const struct {
        // One part without a code discards the whole written list, not just that part: in the
        // second case 二 is not kept either, and the tree's 五 口 is used.
        QStringList written;
        std::vector<int> parts;
        const char* why;
    } cases[] = {
        {{u("二"), u("口")}, {kTwo, kMouth}, "the written parts, not the tree's 五 口"},
        {{u("二"), u("丆")}, {kFive, kMouth}, "丆 has no code in the book: the tree's cut stays"},
        {{}, {kFive, kMouth}, "nothing written: the tree's cut"},
    };
    for (const auto& c : cases) {
        DecompositionImporter importer(book, [&trees](const QString& ch) { return trees.tree(ch); });
        QHash<QString, QStringList> written;
        // An empty list is not inserted, so the third case tests a shape with no entry at all,
        // rather than an entry without parts.
        if (!c.written.isEmpty()) written.insert(u("吾"), c.written);
        importer.setAuthoredParts(written);
        const DecompositionTables t = importer.build(kanji());
        EXPECT_EQ(parts(element(t, kGo)), c.parts) << c.why;
    }
}

TEST_F(DecompositionFixture, ACycleBetweenNewElementsIsBroken) {
    const DecompositionTables t = build();
    const MasterElementRow* a = elementOfShape(t, "丆");
    const MasterElementRow* b = elementOfShape(t, "乚");
    ASSERT_TRUE(a && b);
    // 丆 -> 乚 -> 丆: one of them is kept whole, so every walk ends.
    EXPECT_TRUE(parts(a).empty() || parts(b).empty());
    EXPECT_FALSE(t.messages.filter(u("leads back to itself")).isEmpty());
}

TEST_F(DecompositionFixture, TheBuildIsDeterministic) {
    const DecompositionTables a = build();
    const DecompositionTables b = build();
    // Fatal, because the loop indexes both vectors by the first one's size.
    ASSERT_EQ(a.elements.size(), b.elements.size());
    for (size_t i = 0; i < a.elements.size(); ++i) {
        EXPECT_EQ(a.elements[i].radical, b.elements[i].radical);
        EXPECT_EQ(a.elements[i].parts, b.elements[i].parts);
    }
    EXPECT_EQ(structures(a), structures(b));
}

// The whole path on databases: master import, the edition builders, Unfolded.
TEST_F(DecompositionFixture, MasterEditionAndUnfolded) {
    db::Connection master({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("master.db"))});
    master.connect(true);
    CreateMasterTables(master);
    // The import is given no kanji list of its own, so these rows are its input: the character as
    // a code point in Uncd and the stroke count in Str.
    for (const K& k : kKanji)
        master.exec(QStringLiteral("Insert into Kanji (Nomer,Uncd,Str) values (%1,%2,%3)")
                        .arg(k.nomer)
                        .arg(uint(cp(k.ch)))
                        .arg(k.strokes));
    DecompositionImportReport report;
    ImportDecompositions(master, book, damagedDir, radkfile, report);
    EXPECT_TRUE(report.treesFound);
    EXPECT_TRUE(report.radkfileFound);
    EXPECT_EQ(report.structureRows, 17);
    EXPECT_FALSE(report.counts.messages.filter(KanjiTrees::fileNameFor(cp("林"))).isEmpty())
        << "the damaged file is named";

    db::Connection ed({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("edition.db"))});
    ed.connect(true);
    ed.exec(KanjiTableSql(false));
    for (const K& k : kKanji) ed.exec(QStringLiteral("Insert into Kanji (Nomer) values (%1)").arg(k.nomer));
    BuildContext ctx;
    ctx.master = &master;
    ctx.edition = &ed;
    // This flag lives outside the context, so a value left by an earlier build would carry over
    // into this one.
    BuildStopRequested = false;
    // Structure and Elements have to be filled before BuildUnfolded, which expands the first by
    // means of the second.
    RuzezazToStructure(ctx);
    RuzezazToElements(ctx);
    UnfoldedReport ur;
    BuildUnfolded(ctx, &ur);

    // Returns the rows of one kanji in the order they were written, each as its nonzero codes from
    // R1 to R10 paired with DLevel and Doubles. Ordering by ID matters, because the checks expect
    // the least broken form first.
    auto rowsOf = [&](int k) {
        std::vector<std::pair<std::vector<int>, std::pair<int, QString>>> out;
        db::Statement st(ed, u("Select R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,DLevel,Doubles from Unfolded where KNomer=? "
                               "order by ID"));
        st.bind(1, k);
        while (st.step()) {
            std::vector<int> r;
            for (int i = 0; i < 10; ++i)
                if (st.columnInt(i)) r.push_back(st.columnInt(i));
            out.push_back({r, {st.columnInt(10), st.columnText(11)}});
        }
        return out;
    };
    // 語: whole, then 吾 broken (level 4); 言 and 五 have no decomposition.
    const auto go = rowsOf(3);
    ASSERT_EQ(go.size(), 2u);
    EXPECT_EQ(go[0].first, (std::vector<int>{kSay, kGo}));
    EXPECT_EQ(go[0].second, std::make_pair(6, QString()));
    EXPECT_EQ(go[1].first, (std::vector<int>{kSay, kFive, kMouth}));
    EXPECT_EQ(go[1].second, std::make_pair(4, QString()));
    // 国: the off-table 玉 never stays whole; 王 breaks into four 一.
    const auto country = rowsOf(4);
    ASSERT_EQ(country.size(), 2u);
    EXPECT_EQ(country[0].first, (std::vector<int>{kBox, kKing, kDot}));
    EXPECT_EQ(country[1].first, (std::vector<int>{kBox, kOne, kOne, kOne, kOne, kDot}));
    // The code 19 occurs four times, and the text has an entry for each count from 4 down to 2. A
    // search for "*19:2*" thus also finds a row with more than two of them.
    EXPECT_EQ(country[1].second.second, u("*19:4*19:3*19:2*"));

    EXPECT_EQ(ur.jisKanji, 19);
    // The six kanji named here leave 19 - 6 = 13. 国 still counts, because its off-table 玉 is
    // replaced by parts that are table codes.
    EXPECT_EQ(ur.jisWithStructure, 17);
    // Not only table codes: 仏 (厶), 石 (丆), 後 and 彳 (彳), 林 and 旦 (none).
    EXPECT_EQ(ur.jisWithTableOnly, 13);
    db::Cursor last(ed, u("Select KNomer from Unfolded order by ID desc limit 1"));
    // The table ends with a row that belongs to no kanji and carries -1 as its number.
    EXPECT_EQ(last.field(0).asInteger(), -1);
}

TEST_F(DecompositionFixture, WithoutTreesTheTablesStayEmpty) {
    db::Connection master({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("m.db"))});
    master.connect(true);
    CreateMasterTables(master);
    master.exec(u("Insert into Structure (KNomer,R1) values (1,5)"));  // an older run's rows go
    DecompositionImportReport report;
    // The tree folder does not exist and the RADKFILE path is empty. The import still has to
    // return, report the lack and clear both tables; the row planted above shows that old content
    // is removed, not merely that nothing was added.
    ImportDecompositions(master, book, dir.filePath(u("nowhere")), QString(), report);
    EXPECT_FALSE(report.treesFound);
    EXPECT_FALSE(report.counts.messages.filter(u("No kanji composition trees")).isEmpty());
    EXPECT_TRUE(db::Cursor(master, u("Select * from Structure")).isEmpty());
    EXPECT_TRUE(db::Cursor(master, u("Select * from Elements")).isEmpty());
}

// Odd input: a RADKFILE of random bytes, and trees that keep naming new
// shapes inside each other, or that name themselves. The build ends and
// every decomposition stays within its columns.
TEST_F(DecompositionFixture, OddInputEnds) {
    QByteArray noise;
    quint32 x = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed and wrapping 32-bit arithmetic give the same bytes on every run, so a
        // failure can be repeated. The "$ " put in at intervals starts a RADKFILE heading line,
        // which lets the noise get past the search for headings.
        x = x * 1103515245u + 12345u;
        noise.append(char((x >> 16) & 0xff));
        if (i % 97 == 0) noise.append("\n$ ");
    }
    const TreeLookup chain = [](const QString& c) -> std::optional<KanjiTreeNode> {
        const char32_t cp = char32_t(c.toUcs4().value(0));
        // Ends the chain: 0x9FFF names 0xA000 as a child, and that has no tree.
        if (cp < 0x4E00 || cp > 0x9FFF) return std::nullopt;
        // Every character holds the next one and itself, nine times over.
        KanjiTreeNode n;
        n.element = c;
        for (int i = 0; i < 9; ++i) {
            KanjiTreeNode child;
            // Even steps name the next character and odd steps the character itself, so 0x5000
            // holds 0x5001 five times and itself four times. Expanding this without a limit would
            // multiply the parts by five at each level.
            const char32_t next[1] = {i % 2 ? cp : cp + 1};
            child.element = QString::fromUcs4(next, 1);
            n.children.push_back(child);
        }
        return n;
    };
    DecompositionImporter importer(book, chain);
    importer.setRadkfile(QString::fromUtf8(noise));
    std::vector<DecompositionKanji> many;
    // The characters run from 0x5007 to 0x5834 in steps of 7, all inside the chain's range. Every
    // third has 9 strokes and the rest 0, so both values go through the stroke check.
    for (int i = 1; i <= 300; ++i) many.push_back({i, char32_t(0x5000 + i * 7), i % 3 ? 0 : 9});
    const DecompositionTables t = importer.build(many);
    EXPECT_FALSE(t.elements.empty());
    for (const MasterElementRow& e : t.elements) {
        EXPECT_GT(e.radical, 0);
        EXPECT_LE(e.radical, LastNewElementCode);
        // Zero entries need no filter here, since the radical was just checked to be above 0.
        for (int p : e.parts) EXPECT_NE(p, e.radical);
    }
}

// The pad joins 日 over 皿 into 昷; the trees leave that group unnamed.
TEST(DecompositionNamedGroups, AnUnnamedGroupThePadJoinsTakesItsShape) {
    CodeBook book;
    // The stroke counts in the third field add up: 日 4 and 皿 5 make 昷 9, and with 氵 3 that gives
    // the 12 of 温. 唱 has 3 + 4 + 4 = 11.
    book.parse(u("2085\t氵\t3\t0\t0\t85\t-\tchosen\ttest\twater\t\n"
                 "8\t日\t4\t2160\t2160\t72\t-\tchosen\ttest\tday\t\n"
                 "61\t口\t3\t845\t845\t30\t-\tchosen\ttest\tmouth\t\n"
                 "109\t皿\t5\t0\t0\t108\t-\tchosen\ttest\tdish\t\n"
                 "666\t昷\t9\t0\t0\t72\t-\tchosen\ttest\twarm\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
    const auto leaf = [](const char* shape) {
        KanjiTreeNode n;
        n.element = u(shape);
        return n;
    };
    // 温: 氵 and an unnamed group of 日 over 皿; 唱-like: 口 and an unnamed 日 日.
    const TreeLookup trees = [&](const QString& c) -> std::optional<KanjiTreeNode> {
        KanjiTreeNode n;
        n.element = c;
        // Its element is left empty, which is what makes the group unnamed; the shape has to be
        // found from the children.
        KanjiTreeNode group;
        if (c == u("温")) {
            group.children = {leaf("日"), leaf("皿")};
            n.children = {leaf("氵"), group};
            return n;
        }
        if (c == u("唱")) {
            group.children = {leaf("日"), leaf("日")};
            n.children = {leaf("口"), group};
            return n;
        }
        return std::nullopt;
    };
    DecompositionImporter importer(book, trees);
    const DecompositionTables t = importer.build({{213, cp("温"), 12}, {214, cp("唱"), 11}});
    std::map<int, std::vector<int>> s;
    for (const MasterStructureRow& r : t.structure)
        for (int p : r.parts)
            if (p) s[r.knomer].push_back(p);
    EXPECT_EQ(s[213], (std::vector<int>{2085, 666}));
    EXPECT_EQ(s[214], (std::vector<int>{61, 8, 8})) << "a group no rule joins stays flat";
    for (const MasterElementRow& e : t.elements) {
        if (e.radical == 666) {
            EXPECT_EQ(std::vector<int>(e.parts.begin(), e.parts.begin() + 2), (std::vector<int>{8, 109}));
        }
    }
}

TEST(DecompositionSourcesTest, FoundUpwardsFromAFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString trees = root.filePath(u("third_party/npm/node_modules/kanji/dist/data/kanji-tree"));
    QDir().mkpath(trees);
    QDir().mkpath(root.filePath(u("build/tools/makedb")));
    // The search starts three levels below the root that holds third_party, so it has to climb
    // through makedb, tools and build before it finds the folder.
    EXPECT_EQ(FindKanjiTreeDirectory(root.filePath(u("build/tools/makedb"))), QFileInfo(trees).absoluteFilePath());
    QTemporaryDir empty;
    EXPECT_EQ(FindKanjiTreeDirectory(empty.path()), QString());
}

}  // namespace
