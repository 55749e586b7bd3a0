// "Build all tables" of the word editor's build panel against the database
// maker, its "Stop", and a decomposition changed in the structure editor's
// table reaching the radical search through the rebuilt edition.

#include "MasterFixture.h"

#include "data/CodeBook.h"
#include "data/ProgramState.h"
#include "editor/DecompositionEditing.h"
#include "editor/DefaultDatabase.h"
#include "editor/EditionBuilders.h"
#include "editor/EditorBuild.h"
#include "editor/MasterRowEditor.h"
#include "platform/db/Database.h"
#include "search/Decomposition.h"
#include "search/RadicalSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor;

namespace {

// Runs the edition builders against a master database and judges each run by what is left on disk,
// as database dumps, raw bytes or row counts. Apart from the failing build, which opens an empty
// master of its own, the fixture tests take a master and a finished edition from MakeFixtureMaster
// and pass the open master with a target path to BuildAllTables or BuildOneTable. The outcome's
// built, stopped and error fields are checked beside the file. A stop is raised from inside the
// progress callback through global flags, so program state is reset around each test. The closing
// test only compares computed paths.
QString u(const char* s) { return QString::fromUtf8(s); }

// The maintainer's build dates the marker row 100001 with its own day, the
// maker with the date of its data: the editor's file must carry today's
// date, and then takes the maker's for the comparison of everything else.
void expectTodayThenTakeTheMakersDate(const QString& editorFile, const QString& makerFile) {
    // Gives an empty string when the marker row is missing, so a file without the row fails the
    // comparison with today's date instead of reading a field that is not there.
    const auto date = [](const QString& file) {
        db::Connection c({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + file});
        c.connect(false);
        db::Cursor r(c, QStringLiteral("Select Kana from Tango where K1=-1"));
        return r.isEmpty() ? QString() : r.field(0).asString();
    };
    // Has to come before the update below, which overwrites the very value checked here.
    EXPECT_EQ(date(editorFile), EditorBuildDate()) << editorFile.toStdString();
    const QString makers = date(makerFile);
    db::Connection c({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + editorFile});
    c.connect(false);
    // Changes the editor's file in place. From here on it serves for comparing dumps and no longer
    // shows what the builder itself wrote as the date.
    db::Statement st(c, QStringLiteral("Update Tango set Kana=? where K1=-1"));
    st.bind(1, makers);
    st.run();
}

// A file that is missing or cannot be opened gives the same empty array as an empty file. That is
// why the Stop test asserts that its starting copy is not empty before comparing against it.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditorBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the skip, so the state is fresh whichever way the set-up ends.
        ResetProgramState();
        if (!testsupport::DecompositionDataInstalled()) GTEST_SKIP() << "the decomposition data are not installed";
        ASSERT_TRUE(dir.isValid());
    }
    // Also clears stop flags left raised by a test that an ASSERT ended early; otherwise the next
    // build in this process could find them set.
    void TearDown() override { ResetProgramState(); }

    // GoogleTest makes a new fixture object for each test, so each one gets its own folder, which
    // is deleted with its contents when the object goes.
    QTemporaryDir dir;
};

TEST_F(EditorBuild, BuildAllTablesGivesTheMakersEditionForBothEditions) {
    for (const Edition edition : {Edition::Zorvane, Edition::Velmora}) {
        // One folder for each edition, so the second pass of the loop cannot meet files of the
        // first.
        const QString folder = dir.filePath(edition == Edition::Velmora ? u("v") : u("z"));
        QString why;
        const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(folder, edition, &why);
        ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
        db::Connection master({u("DriverID=SQLite"), u("Database=") + f.master});
        master.connect(false);

        QStringList steps;
        int reports = 0;
        const QString out = folder + u("/editor/edition.db");
        const EditorBuildOutcome r =
            BuildAllTables(master, out, edition, false, {}, {}, [&](const EditorBuildProgress& p) {
                ++reports;
                // Repeated reports of one step fold into a single entry: JWords, JWords, Kanji is
                // kept as JWords, Kanji. A step that came back later would be listed twice and
                // fail the comparison with the expected order.
                if (steps.isEmpty() || steps.last() != p.step) steps << p.step;
                EXPECT_LE(p.stepIndex, EditorBuildStepCount);
            });
        ASSERT_TRUE(r.built) << r.error.toStdString();
        EXPECT_EQ(steps, (QStringList{u("JWords"), u("Kanji"), u("Structure"), u("Elements"), u("Unfolded"), u("Tango")}));
        EXPECT_GT(reports, steps.size());  // the builders' own progress came through too

        // The maker run again on the same master (as makedb --master does).
        DefaultDatabaseOptions again;
        again.edition = edition;
        again.masterPath = f.master;
        again.outPath = folder + u("/maker2/edition.db");
        DefaultDatabaseReport report;
        MakeDefaultDatabase(again, report);
        // Must run before the dump of the same file is taken, or the date in the marker row could
        // make otherwise equal editions differ.
        expectTodayThenTakeTheMakersDate(out, again.outPath);
        const QString editorDump = testsupport::DumpDatabase(out);
        // The build is held against two references: the maker's fresh run here and the edition
        // that came with the fixture master on the next line.
        EXPECT_EQ(editorDump, testsupport::DumpDatabase(again.outPath));
        EXPECT_EQ(editorDump, testsupport::DumpDatabase(f.edition));
        // Guards against dumps that agree only because they are empty.
        EXPECT_TRUE(editorDump.contains(u("table Tango"), Qt::CaseInsensitive)) << "the edition holds every table";
    }
}

TEST_F(EditorBuild, StopLeavesTheOldEditionFileAsItWas) {
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.path(), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection master({u("DriverID=SQLite"), u("Database=") + f.master});
    master.connect(false);
    const QByteArray before = fileBytes(f.edition);
    ASSERT_FALSE(before.isEmpty());
    // "Stop" pressed while each step runs in turn.
    for (const char* stopIn : {"JWords", "Kanji", "Elements", "Unfolded", "Tango"}) {
        // The target is the finished edition itself, so the build has an existing file to lose.
        // The same file serves all the passes, each relying on the one before having left it
        // unchanged.
        const EditorBuildOutcome r = BuildAllTables(master, f.edition, Edition::Zorvane, false, {}, {},
                                                    [&](const EditorBuildProgress& p) {
                                                        if (p.step == u(stopIn)) {
                                                            EditorBuildStopRequested = true;
                                                            BuildStopRequested = true;
                                                        }
                                                    });
        EXPECT_FALSE(r.built) << stopIn;
        // A stop is a result of its own: not built, yet with an empty error text, so a caller can
        // tell it from a failure.
        EXPECT_TRUE(r.stopped) << stopIn;
        EXPECT_TRUE(r.error.isEmpty()) << stopIn;
        // Comparing bytes is stricter than comparing dumps: it also notices changes to the file
        // that leave its tables and rows the same.
        EXPECT_EQ(fileBytes(f.edition), before) << stopIn;
        // Nothing in this loop lowers the flag, so finding it down means the build did so itself.
        // The next pass depends on that.
        EXPECT_FALSE(EditorBuildStopRequested);
        // No temporary file is left beside the edition.
        const QStringList left = QDir(QFileInfo(f.edition).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        // Hidden files are listed too, so a leftover whose name starts with a dot would show. The
        // edition must be the only file in its folder.
        EXPECT_EQ(left, QStringList{QFileInfo(f.edition).fileName()}) << stopIn;
    }
    // The next run is not stopped by the last one.
    EXPECT_TRUE(BuildAllTables(master, f.edition, Edition::Zorvane, false, {}, {}, nullptr).built);
}

// Each single builder, run on an edition that lost its table, gives back the
// maker's table and leaves the others as they were.
TEST_F(EditorBuild, EachSingleBuilderGivesTheMakersTable) {
    for (const Edition edition : {Edition::Zorvane, Edition::Velmora}) {
        const QString folder = dir.filePath(edition == Edition::Velmora ? u("v") : u("z"));
        QString why;
        const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(folder, edition, &why);
        ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
        db::Connection master({u("DriverID=SQLite"), u("Database=") + f.master});
        master.connect(false);
        // The reference for all the steps. It stays valid because each builder works on a copy and
        // the fixture's edition is only read.
        const QString makers = testsupport::DumpDatabase(f.edition);
        for (const char* step : {"Kanji", "Structure", "Elements", "Unfolded", "Tango"}) {
            const QString out = folder + u("/single/edition.db");
            // QFile::copy refuses to overwrite, so the previous step's copy has to go first. On
            // the first pass there is nothing to remove and the result does not matter.
            QFile::remove(out);
            QDir().mkpath(folder + u("/single"));
            ASSERT_TRUE(QFile::copy(f.edition, out));
            // QFile::copy hands on the permissions of its source, so a read-only edition would
            // give a copy whose table could not be dropped.
            QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            {
                // Lives in a block of its own so that this connection is gone before the dump and
                // the builder open the same file.
                db::Connection ed({u("DriverID=SQLite"), u("Database=") + out});
                ed.connect(false);
                // The step names double as table names here. SQL cannot bind a table name as a
                // parameter, hence the joined string.
                ed.exec(u("Drop table ") + u(step));
            }
            // Proves that the table is really gone; without this, a builder that did nothing would
            // pass the final comparison.
            ASSERT_NE(testsupport::DumpDatabase(out), makers);
            int reports = 0;
            const EditorBuildOutcome r = BuildOneTable(master, out, edition, false, u(step), {}, {},
                                                       [&](const EditorBuildProgress& p) {
                                                           ++reports;
                                                           EXPECT_EQ(p.step, u(step));
                                                       });
            ASSERT_TRUE(r.built) << step << " " << r.error.toStdString();
            EXPECT_GT(reports, 0) << step;
            // The dated marker row is in Tango, so only that builder renews the date. After the
            // other steps the copy still carries the maker's date, and the check for today's would
            // fail.
            if (u(step) == u("Tango")) expectTodayThenTakeTheMakersDate(out, f.edition);
            EXPECT_EQ(testsupport::DumpDatabase(out), makers) << step;
            const QStringList left = QDir(folder + u("/single")).entryList(QDir::Files | QDir::Hidden);
            EXPECT_EQ(left, QStringList{u("edition.db")}) << step;
        }
    }
}

TEST_F(EditorBuild, ASingleBuilderStoppedOrFailingKeepsTheFile) {
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.path(), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection master({u("DriverID=SQLite"), u("Database=") + f.master});
    master.connect(false);
    // "Stop" in the Structure or Elements builder keeps a shorter table that
    // ends with its marker row.
    for (const char* step : {"Structure", "Elements"}) {
        // Opens the file anew on each call, so the count is of what the file holds now, after the
        // builder has written it.
        const auto rowCount = [&] {
            db::Connection ed({u("DriverID=SQLite"), u("Database=") + f.edition});
            ed.connect(false);
            return db::Cursor(ed, u("Select count(*) from ") + u(step)).field(0).asInteger();
        };
        const int full = rowCount();
        const EditorBuildOutcome stopped =
            BuildOneTable(master, f.edition, Edition::Zorvane, false, u(step), {}, {}, [&](const EditorBuildProgress& p) {
                // Waits for a position above zero so that some work is done before the stop; the
                // row count checked below must exceed the marker row alone.
                if (p.position > 0) EditorBuildStopRequested = BuildStopRequested = true;
            });
        EXPECT_TRUE(stopped.stopped) << step;
        // Here stopped and built are both true, because the shortened table is kept. A stop in the
        // whole build, or in Unfolded below, gives built as false.
        EXPECT_TRUE(stopped.built) << step << " " << stopped.error.toStdString();
        EXPECT_LT(rowCount(), full) << step;
        EXPECT_GT(rowCount(), 1) << step;
        db::Connection ed({u("DriverID=SQLite"), u("Database=") + f.edition});
        ed.connect(false);
        // The highest rowid is the row added last. Fields count from zero, so field(1) is the
        // second column, where -1 identifies the marker row.
        const db::Cursor last(ed, u("Select * from ") + u(step) + u(" order by rowid desc limit 1"));
        EXPECT_EQ(last.field(1).asInteger(), -1) << step;
        EXPECT_FALSE(EditorBuildStopRequested) << step;
    }
    // Taken only now, since the stops above have already shortened Structure and Elements in this
    // very file.
    const QByteArray before = fileBytes(f.edition);

    // "Stop" in the Unfolded builder leaves the file, and so its old
    // Unfolded table, as it was: the radical search keeps working.
    const auto unfoldedRows = [&] {
        db::Connection ed({u("DriverID=SQLite"), u("Database=") + f.edition});
        ed.connect(false);
        return db::Cursor(ed, u("Select count(*) from Unfolded")).field(0).asInteger();
    };
    const int unfoldedBefore = unfoldedRows();
    ASSERT_GT(unfoldedBefore, 1);
    const EditorBuildOutcome unfolded =
        BuildOneTable(master, f.edition, Edition::Zorvane, false, u("Unfolded"), {}, {}, [&](const EditorBuildProgress& p) {
            if (p.position > 0) EditorBuildStopRequested = BuildStopRequested = true;
        });
    EXPECT_TRUE(unfolded.stopped);
    EXPECT_FALSE(unfolded.built);
    EXPECT_TRUE(unfolded.error.isEmpty()) << unfolded.error.toStdString();
    EXPECT_EQ(fileBytes(f.edition), before);
    EXPECT_EQ(unfoldedRows(), unfoldedBefore);

    // Inputs that must be refused with an error text: a path where no edition exists, and a step
    // name that no builder has.
    struct Case {
        const char* name;
        QString path;
        QString step;
    };
    const std::vector<Case> cases = {
        {"no edition file yet", dir.filePath(u("none/zorvane.db")), u("Kanji")},
        {"no such builder", f.edition, u("Radicals")},
    };
    for (const Case& c : cases) {
        const EditorBuildOutcome r = BuildOneTable(master, c.path, Edition::Zorvane, false, c.step, {}, {}, nullptr);
        EXPECT_FALSE(r.built) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
        EXPECT_EQ(fileBytes(f.edition), before) << c.name;
        // A single builder works on an existing edition and must not create one that would hold
        // just its own table.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u("none/zorvane.db")))) << c.name;
    }
    const QStringList left = QDir(QFileInfo(f.edition).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QFileInfo(f.edition).fileName()});
}

TEST_F(EditorBuild, AFailingBuildReportsItsErrorAndKeepsTheFile) {
    const QString path = dir.filePath(u("empty-master.db"));
    db::Connection master({u("DriverID=SQLite"), u("Database=") + path});
    // True where the other connections pass false: this file does not exist yet and has to be
    // created by the open.
    master.connect(true);  // no tables at all
    const QString out = dir.filePath(u("zorvane.db"));
    QFile keep(out);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    // Three plain bytes, not a database. They survive only if the build leaves the target alone
    // until it has succeeded.
    keep.write("old");
    // Closing writes the buffered bytes to disk, so the build and the later comparison see them.
    keep.close();
    const EditorBuildOutcome r = BuildAllTables(master, out, Edition::Zorvane, false, {}, {}, nullptr);
    EXPECT_FALSE(r.built);
    EXPECT_FALSE(r.stopped);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(fileBytes(out), QByteArray("old"));
}

// A kun reading ending with a dot stops the whole build and the single
// JWords builder alike at a box of its own, one per reading, and the build
// goes on: no note is left for the panel's one label, where a later note
// would hide it.
TEST_F(EditorBuild, EveryDotOnTheEndReachesTheEditorAsItComes) {
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.path(), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection master({u("DriverID=SQLite"), u("Database=") + f.master});
    master.connect(false);
    QStringList kanji;
    // In LIKE only % and _ are wildcards, so this picks readings with at least two literal
    // asterisks. Sorting by Nomer fixes the order in which the notes are expected.
    for (db::Cursor c(master, u("Select Nomer from Kanji where Kunyomi like '%*%*%' order by Nomer limit 2"));
         !c.eof(); c.next())
        kanji << c.field(0).asString();
    ASSERT_EQ(kanji.size(), 2);
    // Both kanji get the same reading, with the dot as the last character between the asterisks,
    // so each must bring a note that differs from the other only in its number.
    master.exec(u("Update Kanji set Utility=1, Kunyomi='1*taka.*' where Nomer in (") + kanji.join(u(",")) + u(")"));
    const QStringList expected = {u("Dot on the end!  Nomer ") + kanji[0], u("Dot on the end!  Nomer ") + kanji[1]};

    QStringList shown;
    BuildHooks hooks;
    hooks.note = [&shown](const QString& text) { shown << text; };
    const EditorBuildOutcome all = BuildAllTables(master, f.edition, Edition::Zorvane, false, {}, {}, nullptr, hooks);
    ASSERT_TRUE(all.built) << all.error.toStdString();
    // Comparing whole lists checks three things at once: one note for each kanji, in Nomer order,
    // and no other note from the build.
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(all.messages.join(u("|")).contains(u("Dot on the end")));

    // The hook goes on adding to the same list, so the notes of the whole build must be cleared
    // before the single builder runs.
    shown.clear();
    const EditorBuildOutcome one =
        BuildOneTable(master, f.edition, Edition::Zorvane, false, u("JWords"), {}, {}, nullptr, hooks);
    ASSERT_TRUE(one.built) << one.error.toStdString();
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(one.messages.join(u("|")).contains(u("Dot on the end")));
}

// Passes over entries of the shape whose column is not above zero and gives the code of the first
// one left. Zero means none was found, which the caller checks for.
int tableCode(const char* shape) {
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
        if (e->column > 0) return e->code;
    return 0;
}

// The structure editor's rows of a kanji, one changed, the edition rebuilt:
// the radical search now finds the kanji by the new part.
TEST_F(EditorBuild, AChangedDecompositionIsFoundByTheRadicalSearch) {
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.path(), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection master({u("DriverID=SQLite"), u("Database=") + f.master});
    master.connect(false);
    // Looks the kanji up by its Unicode value, so the test does not depend on which number the
    // master gives it.
    const int wa = int(db::Cursor(master, u("Select Nomer from Kanji where Uncd=?"), {0x5A03}).field(0).asInteger());
    ASSERT_GT(wa, 0);  // 娃
    const int mouth = tableCode("口");
    const int woman = tableCode("女");
    ASSERT_GT(mouth, 0);
    ASSERT_GT(woman, 0);

    // Loads the decomposition data afresh from the given edition on each call, so the answer rests
    // on what was built into that file and not on the edited master.
    auto finds = [&](const QString& editionPath) {
        db::Connection ed({u("DriverID=SQLite"), u("Database=") + editionPath});
        ed.connect(false);
        search::DecompositionData data;
        data.load(ed);
        search::RadicalSearchInput in;
        in.selectedRadicals[0] = woman;
        in.selectedRadicals[1] = mouth;
        const search::RadicalSearchResult r = search::TheSearch(ed, data, in);
        EXPECT_FALSE(r.failed) << r.message.toStdString();
        return std::find(r.kanji.begin(), r.kanji.end(), wa) != r.kanji.end();
    };
    // Without this check the final one could pass even if the edit had never reached the edition.
    ASSERT_FALSE(finds(f.edition)) << "娃 holds no 口 before the edit";

    const std::vector<qint64> rows = StructureRowsOf(master, wa);
    ASSERT_FALSE(rows.empty());
    MasterRowEditor structure(master, u("Structure"), u("ID"));
    ASSERT_TRUE(structure.moveTo(rows.front()));
    int freeSlot = 0;
    // Zero marks an unused part among R1 to R8, and the loop ends at the first one: with R1 and R2
    // filled and R3 zero, freeSlot becomes 3. If all eight are taken it stays 0 and the next check
    // ends the test.
    for (int i = 1; i <= 8 && !freeSlot; ++i)
        if (structure.integer(u("R%1").arg(i)) == 0) freeSlot = i;
    ASSERT_GT(freeSlot, 0);
    structure.setValue(u("R%1").arg(freeSlot), mouth);
    // The changed row has to be written to the master before the build below reads it.
    structure.post();

    const QString rebuilt = dir.filePath(u("rebuilt/zorvane.db"));
    ASSERT_TRUE(BuildAllTables(master, rebuilt, Edition::Zorvane, false, {}, {}, nullptr).built);
    EXPECT_TRUE(finds(rebuilt));
}

// A build for either edition writes the file where that edition's program
// looks for it: its own folder under the data root when the editions keep
// their folders there, else beside the data in use.
TEST(EditionFile, EachEditionsFileGoesWhereItsProgramLooks) {
    const QString root = QDir::cleanPath(QDir::tempPath() + u("/appdata"));
    // Each case gives the data root, the data folder in use, the edition to build and the expected
    // file. With data in root/Zorvane, a Velmora build goes to root/Velmora/velmora.db. A folder
    // merely named Zorvane outside the root does not count, so there the file stays beside the
    // data, as it does when the root is empty.
    const struct {
        const char* layout;
        QString root, data;
        Edition edition;
        QString file;
    } cases[] = {
        {"Zorvane's program, the other edition", root, root + u("/Zorvane"), Edition::Velmora,
         root + u("/Velmora/velmora.db")},
        {"Zorvane's program, its own edition", root, root + u("/Zorvane"), Edition::Zorvane,
         root + u("/Zorvane/zorvane.db")},
        {"Velmora's program, the other edition", root, root + u("/Velmora/"), Edition::Zorvane,
         root + u("/Zorvane/zorvane.db")},
        // Beside the program, or a folder the user chose: both files in one folder.
        {"one folder for both", root + u("/mine"), root + u("/mine"), Edition::Velmora, root + u("/mine/velmora.db")},
        {"a folder not under the root", root, QDir::tempPath() + u("/elsewhere/Zorvane"), Edition::Velmora,
         QDir::tempPath() + u("/elsewhere/Zorvane/velmora.db")},
        {"no root", QString(), root + u("/Zorvane"), Edition::Velmora, root + u("/Zorvane/velmora.db")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QDir::cleanPath(EditionFilePath(c.edition, c.root, c.data)), c.file) << c.layout;
}

}  // namespace
