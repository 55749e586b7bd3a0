// The stock group files: kanji by grade and JLPT level, words by the grade of
// their kanji, both readable by the group file reader.

#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DGForm.h"
#include "editor/KanjidicImport.h"
#include "editor/StockGroups.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace editor;

namespace {

// One row feeds both halves of the fixture: makeFile takes grade, jlpt and frequency, makeEdition
// takes utility. A kanji's number is its position in kKanji plus one. A 0 in the first three
// fields means the kanji has no such value. frequency is a rank, so 10 comes before 20. The rows
// are brace-initialised, so the order of the fields matters.
struct Kanji {
    int grade, jlpt, frequency, utility;
};

// Kanji 1..6; kanji 5 is not edited yet (utility 60), so no group may hold it.
const std::vector<Kanji> kKanji = {{1, 4, 20, 1}, {1, 4, 10, 1}, {2, 3, 0, 2}, {0, 1, 0, 5}, {1, 4, 5, 60}, {9, 0, 0, 9}};

// Entry i describes kanji i + 1, the same numbering makeEdition uses for Nomer. The two must stay
// in step, or grades would be matched with another kanji's utility.
Kanjidic2File makeFile() {
    Kanjidic2File f;
    // The column is looked up by name, so the fixture does not depend on its place in the column
    // list.
    int jlptColumn = -1;
    for (size_t i = 0; i < Kanjidic2Columns().size(); ++i)
        if (QLatin1String(Kanjidic2Columns()[i].name) == QLatin1String("JLPT")) jlptColumn = int(i);
    for (const Kanji& k : kKanji) {
        Kanjidic2Entry e;
        e.values.resize(Kanjidic2Columns().size());
        // A kanji without a level keeps an empty text here rather than "0"; kanji 6 is such a
        // case.
        if (k.jlpt) e.values[size_t(jlptColumn)] = QString::number(k.jlpt);
        e.grade = k.grade;
        e.frequency = k.frequency;
        f.entries.push_back(e);
    }
    return f;
}

// Utility is stored only here, not in the Kanjidic entries, so leaving out kanji 5 (utility 60)
// depends on the database being read.
void makeEdition(const QString& path) {
    db::Connection c({QStringLiteral("Database=") + path});
    c.connect(true);
    c.exec(QStringLiteral("Create table Kanji (Nomer integer primary key, Utility integer)"));
    for (size_t i = 0; i < kKanji.size(); ++i)
        db::Statement(c, QStringLiteral("Insert into Kanji values (?,?)")).bind(1, int(i + 1)).bind(2, kKanji[i].utility).run();
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key,K1 integer DEFAULT 0,K2 integer DEFAULT 0,"
                          "K3 integer DEFAULT 0,K4 integer DEFAULT 0,Kana,Reading,Meaning,Hyphens,Yo,UC,"
                          "Utility integer DEFAULT 10,MurmurHash BIGINT)"));
    // The expected word lists show MurmurHash, not Nomer: rows 10 and 12 share 101 and must come
    // out as one item. K3, and K4 where it is not named, fall back to their default of 0.
    c.exec(QStringLiteral(
        "Insert into Tango (Nomer,K1,K2,Kana,Utility,MurmurHash) values "
        "(10,1,2,'',1,101),"   // grade 1 kanji only
        "(11,1,3,'',1,102),"   // a grade 2 kanji: words of grade 2
        "(12,1,2,'',1,101),"   // a second row of the same word: once only
        "(13,1,4,'',1,103),"   // kanji 4 has no grade: in no group
        "(14,0,0,'0^pen',1,104),"  // katakana
        "(15,1,2,'',10,105),"  // not common
        "(16,1,0,'',1,106)"));  // a single kanji: not a word group item
}

}  // namespace

TEST(StockGroups, KanjiAndWordGroupsFromTheDatabaseJustBuilt) {
    QTemporaryDir dir;
    const QString edition = dir.filePath(QStringLiteral("e.db"));
    makeEdition(edition);
    const Kanjidic2File file = makeFile();
    QStringList messages;
    ASSERT_TRUE(WriteStockGroupFiles(file, edition, dir.path(), false, &messages));
    ASSERT_EQ(messages.size(), 1);

    std::vector<drills::TDG> kanji, words;
    // Stands in for the word table: each key is found and handed back as the word's number, so the
    // keys written to the file can be recognised in the summary.
    const auto lookup = [](qint64 key) -> std::optional<drills::GroupWord> {
        return drills::GroupWord{int(key), {}, {}, {}, {}};
    };
    ASSERT_EQ(drills::ReadGroupsFile(dir.filePath(QStringLiteral("samples.kdg")), lookup, kanji).problem,
              drills::GroupFileProblem::None);
    ASSERT_EQ(drills::ReadGroupsFile(dir.filePath(QStringLiteral("kotoba.kdg")), lookup, words).problem,
              drills::GroupFileProblem::None);

    // Flattens the groups into one text, such as "Grade 1:2,1", so that a single comparison covers
    // the names, the order of the groups and the order of the items within them.
    auto summary = [](const std::vector<drills::TDG>& gs) {
        QStringList l;
        for (const auto& g : gs) {
            QStringList items;
            for (const auto& it : g.Items) items << QString::number(it.Kanji);
            l << g.Name + QLatin1Char(':') + items.join(QLatin1Char(','));
        }
        return l.join(QStringLiteral(" | "));
    };
    // Commonest first by rank; the unedited kanji 5 and the Jinmeiyō kanji 6 are left out.
    EXPECT_EQ(summary(kanji), QStringLiteral("Grade 1:2,1 | Grade 2:3 | JLPT 4:2,1 | JLPT 3:3 | JLPT 1:4"));
    // Word 102 joins a grade 1 and a grade 2 kanji and is listed under the higher grade only.
    EXPECT_EQ(summary(words), QStringLiteral("Words of grade 1 kanji:101 | Words of grade 2 kanji:102 | "
                                             "Everyday katakana words:104"));
    for (const auto& g : words)
        for (const auto& it : g.Items) EXPECT_TRUE(it.isWord());
}

// The Russian edition's files speak Russian, the English edition's English:
// every name and description, in each file.
TEST(StockGroups, NamesAndDescriptionsInTheEditionsLanguage) {
    QTemporaryDir dir;
    const QString edition = dir.filePath(QStringLiteral("e.db"));
    makeEdition(edition);
    const Kanjidic2File file = makeFile();
    const auto lookup = [](qint64 key) -> std::optional<drills::GroupWord> {
        return drills::GroupWord{int(key), {}, {}, {}, {}};
    };
    // Ё and ё lie outside the range А-я in Unicode, so they are named separately.
    const QRegularExpression cyrillic(QStringLiteral("[А-яЁё]"));
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian);
        // Nothing creates this subfolder beforehand, so the writer has to manage with a folder
        // that does not exist yet. Both languages are written from the same database: the flag
        // chooses the language, not the data.
        const QString folder = dir.filePath(russian ? QStringLiteral("ru") : QStringLiteral("en"));
        QStringList messages;
        ASSERT_TRUE(WriteStockGroupFiles(file, edition, folder, russian, &messages));
        // Names gather in reading order with samples.kdg first, so the first one is the first
        // kanji group.
        QStringList names;
        for (const QString& name : {QStringLiteral("samples.kdg"), QStringLiteral("kotoba.kdg")}) {
            std::vector<drills::TDG> groups;
            ASSERT_EQ(drills::ReadGroupsFile(QDir(folder).filePath(name), lookup, groups).problem, drills::GroupFileProblem::None);
            // Without this an empty file would pass, since the loop below would check nothing.
            ASSERT_FALSE(groups.empty());
            for (const auto& g : groups) {
                names << g.Name;
                // Comparing with the flag tests both ways: Russian names must hold Cyrillic,
                // English ones must not.
                EXPECT_EQ(g.Name.contains(cyrillic), russian) << g.Name.toStdString();
                EXPECT_FALSE(g.Description.isEmpty());
                EXPECT_EQ(g.Description.contains(cyrillic), russian) << g.Description.toStdString();
            }
        }
        EXPECT_EQ(names.first(), russian ? QStringLiteral("1-й класс") : QStringLiteral("Grade 1"));
        EXPECT_TRUE(names.contains(russian ? QStringLiteral("JLPT, уровень 4") : QStringLiteral("JLPT 4")));
    }
}

TEST(StockGroups, ALongListIsSplitIntoGroupsWithinTheLimit) {
    QTemporaryDir dir;
    const QString edition = dir.filePath(QStringLiteral("e.db"));
    db::Connection c({QStringLiteral("Database=") + edition});
    c.connect(true);
    c.exec(QStringLiteral("Create table Kanji (Nomer integer primary key, Utility integer)"));
    Kanjidic2File file;
    // One transaction spares SQLite a separate commit for each of the 2101 inserts.
    c.beginTransaction();
    for (int i = 1; i <= 2101; ++i) {
        Kanjidic2Entry e;
        // The values stay empty, JLPT included, so no JLPT group adds to the three expected below.
        e.values.resize(Kanjidic2Columns().size());
        e.grade = 8;
        file.entries.push_back(e);
        db::Statement(c, QStringLiteral("Insert into Kanji values (?,1)")).bind(1, i).run();
    }
    c.commit();
    // One shared grade puts all the kanji into a single list, which is what forces the split.
    for (auto& e : file.entries) e.grade = 3;
    const auto groups = StockKanjiGroups(file, c);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Name, QStringLiteral("Grade 3, part 1"));
    EXPECT_EQ(StockKanjiGroups(file, c, true)[2].Name, QStringLiteral("3-й класс, часть 3"));
    // The sizes must add up to the input, so a kanji dropped or repeated where one part ends and
    // the next begins would show.
    int total = 0;
    for (const auto& g : groups) {
        EXPECT_LE(g.N(), drills::MaxGroupItems);
        total += g.N();
    }
    EXPECT_EQ(total, 2101);
}

// Both editions made into one folder: each keeps its own stock files, and a
// program started on either database installs its own edition's groups.
TEST(StockGroups, EditionsMadeIntoOneFolderKeepTheirOwnFiles) {
    testsupport::ProgramGlobalsScope globals;
    QTemporaryDir dir;
    const Kanjidic2File file = makeFile();
    const struct {
        const char* name;
        bool russian;
        QString firstGroup;
    } editions[] = {{"zorvane", false, QStringLiteral("Grade 1")}, {"velmora", true, QStringLiteral("1-й класс")}};
    // Both editions are written before either is read; with a shared folder the second would
    // overwrite the first and the check of the first group's name would fail.
    for (const auto& e : editions) {
        const QString db = dir.filePath(QLatin1String(e.name) + QStringLiteral(".db"));
        makeEdition(db);
        QStringList messages;
        ASSERT_TRUE(WriteStockGroupFiles(file, db, drills::StockGroupsFolder(db), e.russian, &messages));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("samples.kdg"))));
    for (const auto& e : editions) {
        SCOPED_TRACE(e.name);
        // A fresh data folder for each edition keeps the groups installed in one round from being
        // found in the next.
        QTemporaryDir data;
        ResetProgramState();
        DataDirectory = data.path();
        TTheDataModule module;
        module.FDConnection.setDatabasePath(dir.filePath(QLatin1String(e.name) + QStringLiteral(".db")));
        module.FDConnection.connect(false);
        TheDataModule = &module;
        std::vector<drills::TDG> groups;
        // The result is kept and checked only after the global pointer is cleared: a failing
        // ASSERT returns at once, which would leave TheDataModule pointing at a destroyed local.
        const bool read = ReadStartGroups(QString(), groups);
        TheDataModule = nullptr;
        ASSERT_TRUE(read);
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(groups.front().Name, e.firstGroup);
        // Reading the start groups also copies the word group file into the data folder.
        EXPECT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("Groups/kotoba.kdg"))));
    }
    ResetProgramState();
}

// A database made before each had its own folder: the files beside it are
// still the ones installed.
TEST(StockGroups, FilesBesideAnOlderDatabaseAreStillInstalled) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("zorvane.db"));
    // Only paths matter here; the database file itself is never created. With no folder of its own
    // yet, the source is the directory the database lies in.
    EXPECT_EQ(drills::StockGroupsSource(db), QFileInfo(db).absolutePath());
    // The folder's mere existence, even empty, switches the source: zorvane.db then takes its
    // files from zorvane-groups.
    ASSERT_TRUE(QDir().mkpath(drills::StockGroupsFolder(db)));
    EXPECT_EQ(drills::StockGroupsSource(db), dir.filePath(QStringLiteral("zorvane-groups")));
}
