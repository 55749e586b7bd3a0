#include "editor/DefaultDatabase.h"
#include "editor/DefaultDecompositions.h"
#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"

#include "common/FullDatabase.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <QRegularExpression>

#include "settings/DictionaryStatistics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Probe {
    const char* sql;
    bool expectRow;
};

class DefaultDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    DefaultDatabaseOptions smallOptions(const QString& out) {
        DefaultDatabaseOptions o;
        o.outPath = out;
        o.kanjidic2Xml = readFile(testsupport::sourcePath(u("tests/fixtures/kanjidic/small_kanjidic2.xml")));
        o.kanjidicPath = testsupport::sourcePath(u("tests/fixtures/kanjidic/small_kanjidic"));
        return o;
    }
    QTemporaryDir dir;
};

// A ranked kanji gets an entry; the others stay not yet edited, with the
// provisional data of the dictionary files.
TEST_F(DefaultDatabaseTest, KanjiRowsWithEntriesOrProvisionalData) {
    const QString out = dir.filePath(u("data/zorvane.db"));
    DefaultDatabaseReport report;
    MakeDefaultDatabase(smallOptions(out), report);
    EXPECT_TRUE(report.masterCreated);
    EXPECT_EQ(report.kanjiRows, 3);

    db::Connection c({u("DriverID=SQLite"), u("Database=") + out});
    c.connect(false);
    db::Cursor k(c, u("Select * from Kanji order by Nomer"));
    ASSERT_EQ(k.recordCount(), 3);
    EXPECT_EQ(k.fieldByName(u("Nomer")).asInteger(), 1);
    EXPECT_EQ(k.fieldByName(u("Nick")).asString(), u("Asia"));  // frequency rank 1509: an entry
    EXPECT_EQ(k.fieldByName(u("Utility")).asInteger(), 11);
    EXPECT_EQ(k.fieldByName(u("Uncd")).asInteger(), 0x4e9c);
    EXPECT_EQ(k.fieldByName(u("Str")).asInteger(), 7);
    EXPECT_EQ(k.fieldByName(u("Bushu")).asString(), u("*7*"));
    EXPECT_EQ(k.fieldByName(u("Onyomi")).asString(), u("*ai*,*e*"));
    EXPECT_EQ(k.fieldByName(u("Kunyomi")).asString(), u("11*agaru*ageru*"));
    // Two kun readings without translations, then the meanings.
    EXPECT_EQ(k.fieldByName(u("Meanings")).asString(), u("/|\\Asia\\/\\rank next"));
    EXPECT_EQ(k.fieldByName(u("Pinyin")).asString(), u("ya4/ya1"));  // the XML import comes last
    // An entry of the default data came with its first batch (0).
    EXPECT_EQ(k.fieldByName(u("Dicts")).asString(), u("M272/1,525S77T4354Z3.14#1*0"));
    EXPECT_TRUE(k.fieldByName(u("SodKakijun")).isNull());
    k.next();
    EXPECT_EQ(k.fieldByName(u("Nick")).asString(), QString());  // empty nick: not yet edited
    EXPECT_EQ(k.fieldByName(u("Utility")).asInteger(), 60);
    // "-か.xい": the suffix form keeps its "-".
    EXPECT_EQ(k.fieldByName(u("Kunyomi")).asString(), u("2*kai*-0*"));
    // A "/" inside one meaning must not split it into two.
    EXPECT_EQ(k.fieldByName(u("Meanings")).asString(), u("left \\&\\ right\\/1\\∕10\\ sen"));

    // The program's start-up probes, on the tables this build fills.
    const Probe probes[] = {{"Select * from Kanji where Nomer=1", true},
                            {"Select * from Structure where KNomer=-1", true},
                            {"Select * from Elements where Radical=-1", true},
                            {"Select * from Tango where K1=-1", true},
                            {"Select * from Unfolded where KNomer=-1", true}};
    for (const Probe& p : probes) EXPECT_EQ(!db::Cursor(c, u(p.sql)).isEmpty(), p.expectRow) << p.sql;
    db::Cursor last(c, u("Select Radical from Elements order by ID desc limit 1"));
    EXPECT_EQ(last.field(0).asInteger(), -1);
    EXPECT_TRUE(c.tableExists(u("Tango")));
    EXPECT_TRUE(c.tableExists(u("Unfolded")));

    // Nothing but the database is left in the folder.
    EXPECT_EQ(QDir(dir.filePath(u("data"))).entryList(QDir::Files | QDir::Hidden), QStringList{u("zorvane.db")});
}

TEST_F(DefaultDatabaseTest, AFailedBuildLeavesTheOldDatabase) {
    const QString out = dir.filePath(u("zorvane.db"));
    DefaultDatabaseReport report;
    MakeDefaultDatabase(smallOptions(out), report);
    const QByteArray before = readFile(out);

    DefaultDatabaseOptions broken = smallOptions(out);
    broken.kanjidic2Xml = "<?xml?>\n<kanjidic2>\n<character>\n<lit";
    DefaultDatabaseReport r2;
    EXPECT_THROW(MakeDefaultDatabase(broken, r2), db::Error);
    EXPECT_EQ(readFile(out), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u("zorvane.db")});
}

TEST_F(DefaultDatabaseTest, AKeptMasterIsTheSourceOfLaterBuilds) {
    const QString masterPath = dir.filePath(u("RUZEZAZ.db"));
    DefaultDatabaseOptions o = smallOptions(dir.filePath(u("first.db")));
    o.masterPath = masterPath;
    DefaultDatabaseReport report;
    MakeDefaultDatabase(o, report);
    ASSERT_TRUE(QFile::exists(masterPath));
    {
        db::Connection m({u("DriverID=SQLite"), u("Database=") + masterPath});
        m.connect(false);
        db::Cursor history(m, u("Select Compounds from Kanji where Nomer in (4742,5051)"));
        EXPECT_TRUE(history.isEmpty());  // the fixture has only three kanji
        m.exec(u("Update Kanji set Nick='sub-', Utility=3 where Nomer=1"));
    }
    DefaultDatabaseOptions again;
    again.outPath = dir.filePath(u("second.db"));
    again.masterPath = masterPath;  // exists: used as it is, no import
    DefaultDatabaseReport r2;
    MakeDefaultDatabase(again, r2);
    EXPECT_FALSE(r2.masterCreated);
    db::Connection c({u("DriverID=SQLite"), u("Database=") + again.outPath});
    c.connect(false);
    db::Cursor k(c, u("Select Nick, Utility from Kanji where Nomer=1"));
    EXPECT_EQ(k.field(0).asString(), u("sub-*#*sub*"));
    EXPECT_EQ(k.field(1).asInteger(), 3);
}

// The Elements builder's generated information runs in the default build:
// names from the code book in the edition's language and an info code.
TEST_F(DefaultDatabaseTest, ElementsCarryCodeBookNamesAndGeneratedInfo) {
    if (!MissingDecompositionSources(DefaultDecompositionSources()).isEmpty())
        GTEST_SKIP() << "the npm decomposition data or RADKFILE are not installed";
    const struct {
        Edition edition;
        const char* file;
        const char* nameColumn;
        int code;
        const char* name;
        const char* info;  // how the info code starts
    } cases[] = {
        {Edition::Zorvane, "zorvane.db", "Eng", 1, "white", "3U"},   // 白: kanji and classical radical 106
        // 艹: a five-digit glyph number; a radical form, no kanji; its full form 艸
        {Edition::Zorvane, "zorvane2.db", "Eng", 2140, "grass (top)", "2U"},
        {Edition::Velmora, "velmora.db", "Rus", 736, "лапы", "3U"},  // 禸: only a Russian name is Russian
    };
    for (const auto& c : cases) {
        DefaultDatabaseOptions o = smallOptions(dir.filePath(u(c.file)));
        o.edition = c.edition;
        DefaultDatabaseReport report;
        MakeDefaultDatabase(o, report);
        db::Connection conn({u("DriverID=SQLite"), u("Database=") + o.outPath});
        conn.connect(false);
        db::Cursor row(conn, u("Select %1, Info from Elements where Radical=?").arg(u(c.nameColumn)), {c.code});
        ASSERT_FALSE(row.isEmpty()) << c.code;
        EXPECT_EQ(row.field(0).asString(), u(c.name)) << c.code;
        const QString info = row.field(1).asString();
        EXPECT_TRUE(info.startsWith(u(c.info))) << c.code << " " << info.toStdString();
        EXPECT_TRUE(QRegularExpression(u("^[0-8]U\\d+")).match(info).hasMatch()) << c.code << " " << info.toStdString();
        // Every element the code book names has its name and an info code.
        db::Cursor unnamed(conn, u("Select Radical from Elements where Radical>0 and Radical<4200 and (Info='' or "
                                   "Info is null)"));
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.field(0).asInteger();
    }
}

// Without its decomposition sources the maker stops and says which are
// missing, instead of writing a database whose radical search finds nothing.
TEST_F(DefaultDatabaseTest, MissingDecompositionSourcesStopTheBuild) {
    const QString out = dir.filePath(u("zorvane.db"));
    DecompositionSources sources = DefaultDecompositionSources();
    sources.treeDirectory = dir.filePath(u("no-trees"));
    sources.kradfileUPath = dir.filePath(u("no-kradfile-u.js"));
    DefaultDatabaseReport report;
    try {
        MakeDefaultDatabase(smallOptions(out), sources, report, nullptr);
        ADD_FAILURE() << "built without its sources";
    } catch (const BuildError& e) {
        EXPECT_TRUE(e.message().contains(u("kanji composition trees"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u("KRADFILE-U"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(u("cjk-decomp")) && !sources.cjkDecompPath.isEmpty() &&
                     QFile::exists(sources.cjkDecompPath));
    }
    EXPECT_FALSE(QFile::exists(out));

    // Asked for explicitly, a database without decompositions is still made.
    sources.required = false;
    MakeDefaultDatabase(smallOptions(out), sources, report, nullptr);
    EXPECT_TRUE(QFile::exists(out));
}

TEST(ProvisionalData, StemCodesAndMeaningSeparators) {
    Kanjidic2Entry e;
    e.kunNotations = {u("agaru"), u(""), u("tabemonoyasan"), u("kai")};
    e.kunStems = {1, 0, 12, 0};
    EXPECT_EQ(ProvisionalKunyomi(e), u("1^20*agaru*tabemonoyasan*kai*"));
    e.onNotations = {u("kan"), u(""), u("ken")};
    EXPECT_EQ(ProvisionalOnyomi(e), u("kan*,*ken*"));
    EXPECT_EQ(ProvisionalMeanings({u(" a/b "), u("x*y|z"), u("")}), u("a∕b/x∗y¦z"));
    EXPECT_EQ(ProvisionalMeanings({u("valley river"), u("10**36")}), u("valley river/10³⁶"));
    EXPECT_EQ(ProvisionalKunyomi(Kanjidic2Entry()), QString());
}

// Each column of each table, in row order, keyed "Table.Column".
QHash<QString, QString> columnDumps(const QString& path) {
    db::Connection c({u("DriverID=SQLite"), u("Database=") + path});
    c.connect(false);
    QHash<QString, QString> out;
    for (const QString& t : c.tableNames()) {
        db::Cursor schema(c, u("Select name from pragma_table_info(?)"), {t});
        QStringList columns;
        for (; !schema.eof(); schema.next()) columns << schema.field(0).asString();
        for (const QString& column : columns) {
            QString& text = out[t + u(".") + column];
            db::Statement st(c, u("Select \"") + column + u("\" from \"") + t + u("\" order by rowid"));
            while (st.step()) {
                const QVariant v = st.columnValue(0);
                text += QString::fromLatin1(v.typeName() ? v.typeName() : "null") + u(":") + v.toString() + u("|");
            }
        }
    }
    return out;
}

// The whole default database from the Debian files, built the same way in
// three processes of their own: the run's two edition databases share every
// column the decompositions give (the slow part of a build), and a third
// build without the decompositions gives every other column again. A column
// that differs shows an order or a value that changes from run to run.
TEST(DefaultDatabaseFull, BuildsEveryKanjiDeterministically) {
    QString why;
    const QString zorvane = testsupport::FullDefaultDatabase(u("zorvane"), &why);
    if (zorvane.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString velmora = testsupport::FullDefaultDatabase(u("velmora"), &why);
    if (velmora.isEmpty()) GTEST_SKIP() << why.toStdString();
    const testsupport::FullDatabaseRecipe recipe = testsupport::FullDefaultDatabaseRecipe(u("zorvane"));
    if (recipe.maker.isEmpty()) GTEST_SKIP() << recipe.why.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString third = dir.filePath(u("zorvane.db"));
    QStringList args{u("--edition"), u("zorvane"), u("--out"), third, u("--without-decompositions")};
    for (const char* source : {"--trees", "--radkfile", "--cjk-decomp", "--kradfile-u"})
        args << u(source) << dir.filePath(u("none"));
    if (!recipe.sodList.isEmpty()) args << u("--sod") << recipe.sodList;
    QProcess maker;
    maker.start(recipe.maker, args);
    ASSERT_TRUE(maker.waitForFinished(600000));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();

    const QHash<QString, QString> z = columnDumps(zorvane);
    const QHash<QString, QString> v = columnDumps(velmora);
    const QHash<QString, QString> w = columnDumps(third);
    // The columns each edition writes in its own language.
    const QSet<QString> language{u("Kanji.Nick"), u("Kanji.Meanings"), u("Kanji.Yo"), u("Kanji.UC"), u("Kanji.UCN"),
                                 u("Elements.Eng")};
    const QStringList decomposed{u("Structure."), u("Unfolded."), u("DrawnCutStructure."), u("DrawnCutUnfolded."),
                                 u("Elements."), u("Kanji.Layout")};
    int fromDecompositions = 0;
    for (auto it = z.cbegin(); it != z.cend(); ++it) {
        const QString& column = it.key();
        // The word index's stamp names the file it was made for.
        if (column.startsWith(u("WordStamp."))) continue;
        const bool fromDecomp =
            std::any_of(decomposed.begin(), decomposed.end(), [&](const QString& p) { return column.startsWith(p); });
        if (!fromDecomp) {
            ASSERT_TRUE(w.contains(column)) << column.toStdString();
            EXPECT_TRUE(it.value() == w.value(column)) << column.toStdString();
        } else if (!language.contains(column)) {
            ++fromDecompositions;
            ASSERT_TRUE(v.contains(column)) << column.toStdString();
            EXPECT_TRUE(it.value() == v.value(column)) << column.toStdString();
        }
    }
    EXPECT_GT(fromDecompositions, 40);

    db::Connection c({u("DriverID=SQLite"), u("Database=") + zorvane});
    c.connect(false);
    EXPECT_EQ(db::Cursor(c, u("Select Nomer from Kanji")).recordCount(), 13108);
    // JIS X 0208 kanji are either edited (below 60) or not yet edited (60).
    const int unedited = int(db::Cursor(c, u("Select Nomer from Kanji where Utility=60")).recordCount());
    EXPECT_EQ(unedited + db::Cursor(c, u("Select Nomer from Kanji where Nomer<=6355 and Utility<60")).recordCount(),
              6355);
    EXPECT_EQ(db::Cursor(c, u("Select Nomer from Kanji where Utility between 1 and 6")).recordCount(), 1026);
    const struct {
        int nomer;
        const char* kanji;
    } known[] = {{409, "漢"}, {1124, "字"}, {1430, "心"}, {2244, "白"}, {1, "亜"}};
    for (const auto& k : known) {
        db::Cursor row(c, u("Select Uncd from Kanji where Nomer=?"), {k.nomer});
        ASSERT_FALSE(row.isEmpty()) << k.nomer;
        EXPECT_EQ(uint(row.field(0).asInteger()), u(k.kanji).toUcs4().value(0)) << k.kanji;
    }
    const Probe probes[] = {{"Select * from Kanji where Nomer=6355", true},
                            {"Select * from Structure where KNomer=-1", true},
                            {"Select * from Elements where Radical=-1", true}};
    for (const Probe& p : probes) EXPECT_EQ(!db::Cursor(c, u(p.sql)).isEmpty(), p.expectRow) << p.sql;
    // The words table's marker row carries the data's date, as the about box shows it.
    db::Cursor dated(c, u("Select Kana from Tango where K1=-1"));
    ASSERT_FALSE(dated.isEmpty());
    EXPECT_TRUE(QRegularExpression(u("^\\d\\d/\\d\\d/\\d\\d$")).match(dated.field(0).asString()).hasMatch())
        << dated.field(0).asString().toStdString();
    db::Cursor scope(c, u("Select Compounds from Kanji where Nomer=5526"));
    EXPECT_TRUE(scope.field(0).asString().endsWith(u(",") + QString::number(unedited) + u(",")));
    db::Cursor history(c, u("Select Compounds from Kanji where Nomer=4742"));
    EXPECT_TRUE(history.field(0).asString().startsWith(u("=0:"))) << history.field(0).asString().toStdString();
    EXPECT_TRUE(history.field(0).asString().endsWith(u("|")));
    // "Fresh data": one batch, as many kanji as carry it, and "View" finds them.
    const QList<FreshDataRow> rows = ParseFreshData(history.field(0).asString());
    ASSERT_EQ(rows.size(), 1);
    const QList<int> batchKanji = KanjiOfBatches(c, FreshDataBatches(rows, 0));
    EXPECT_GT(batchKanji.size(), 1000);
    EXPECT_EQ(rows[0].Count, QString::number(batchKanji.size()));
    db::Cursor kanji(c, u("Select Onyomi, Kunyomi from Kanji where Nomer=1124"));
    EXPECT_EQ(kanji.field(0).asString(), u("*ji*"));
    EXPECT_TRUE(kanji.field(1).asString().contains(u("*aza*")));

    if (DefaultDecompositionSources().treeDirectory.isEmpty()) GTEST_SKIP() << "the kanji trees are not installed";
    // Decompositions: spot checks through the code book, and the coverage.
    auto code = [](const char* shape) {
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (e->column > 0) return e->code;
        return 0;
    };
    auto rowsOf = [&](const char* table, const char* kanjiChar, int positions) {
        db::Cursor n(c, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanjiChar).toUcs4().value(0))});
        QList<QList<int>> out;
        QString sql = u("Select ");
        for (int i = 1; i <= positions; ++i) sql += (i > 1 ? u(",R") : u("R")) + QString::number(i);
        db::Statement st(c, sql + u(" from ") + u(table) + u(" where KNomer=? order by ID"));
        st.bind(1, n.field(0).asInteger());
        while (st.step()) {
            QList<int> r;
            for (int i = 0; i < positions; ++i)
                if (st.columnInt(i)) r << st.columnInt(i);
            out << r;
        }
        return out;
    };
    const struct {
        const char* kanji;
        QList<int> structure;
    } spots[] = {{"休", {code("亻"), code("木")}}, {"明", {code("日"), code("月")}}, {"語", {code("言"), code("吾")}}};
    for (const auto& s : spots) {
        EXPECT_EQ(rowsOf("Structure", s.kanji, 9).value(0), s.structure) << s.kanji;
        EXPECT_TRUE(rowsOf("Unfolded", s.kanji, 19).contains(s.structure)) << s.kanji;
    }
    EXPECT_EQ(rowsOf("Structure", "休", 9).size(), 1);
    // KanjiVG's cut one level deeper is a further row.
    EXPECT_EQ(rowsOf("Structure", "語", 9).value(1), (QList<int>{code("言"), code("五"), code("口")}));
    EXPECT_TRUE(rowsOf("Unfolded", "語", 19).contains(QList<int>{code("言"), code("五"), code("口")}));

    int withStructure = 0;
    int tableOnly = 0;
    {
        db::Statement st(c, u("Select count(distinct KNomer) from Structure where KNomer between 1 and 6355"));
        ASSERT_TRUE(st.step());
        withStructure = st.columnInt(0);
    }
    {
        QSet<int> ok;
        db::Statement st(c, u("Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12,R13,R14,R15,R16,R17,R18,R19 "
                              "from Unfolded where KNomer between 1 and 6355"));
        while (st.step()) {
            bool only = true;
            for (int i = 1; i <= 19 && only; ++i)
                only = st.columnInt(i) == 0 || radtable::CellOfCode(st.columnInt(i)).valid();
            if (only) ok.insert(st.columnInt(0));
        }
        tableOnly = int(ok.size());
    }
    EXPECT_GE(withStructure, 6355 * 99 / 100);
    EXPECT_GE(tableOnly, 6355 * 95 / 100);
}

// The maker's package files: a pipe (or any file that is not a regular one)
// in the place of EDICT stops the build at once with a message, where
// reading it would wait for a writer for ever; no database is left.
TEST(MakeDb, APackageFileThatIsNoRegularFileStopsTheBuildWithAMessage) {
    const QString maker = QCoreApplication::applicationDirPath() + u("/../tools/makedb/makedb");
    if (!QFileInfo(maker).isExecutable()) GTEST_SKIP() << "makedb is not built";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(u("edict"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString out = dir.filePath(u("zorvane.db"));
    for (const QString& edict : {pipe, dir.path()}) {
        QProcess p;
        p.start(maker, {u("--edition"), u("zorvane"), u("--out"), out, u("--edict"), edict});
        ASSERT_TRUE(p.waitForFinished(60000)) << "makedb waited on " << edict.toStdString();
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(u("is not a regular file")))
            << edict.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

}  // namespace
