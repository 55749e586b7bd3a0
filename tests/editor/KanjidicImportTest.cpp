#include "editor/EdictImport.h"
#include "editor/EditionSchema.h"
#include "editor/DecompositionImport.h"
#include "data/CodeBook.h"
#include "editor/KanjidicImport.h"
#include "platform/db/Database.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray fixture(const char* name) { return testsupport::readSourceFile(u("tests/fixtures/kanjidic/") + u(name)); }

class MasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("master.db"))});
        master.connect(true);
        CreateMasterTables(master);
    }
    void addRows(int count) {
        for (int i = 1; i <= count; ++i)
            master.exec(QStringLiteral("Insert into Kanji (Nomer,Pinyin,RefT,RefM,Var2012,KanjidicMeaning) values "
                                       "(%1,'old',9,'old','keep','old')")
                            .arg(i * 10));  // numbers with gaps: rows match by order
    }
    QVariant value(int nomer, const char* column) {
        db::Cursor c(master, u("Select ") + u(column) + u(" from Kanji where Nomer=?"), {nomer});
        return c.field(0).value();
    }

    QTemporaryDir dir;
    db::Connection master;
};

TEST(Kanjidic2Parse, ReadingsMeaningsAndBookIndices) {
    ImportReport report;
    const Kanjidic2File file = ParseKanjidic2(fixture("small_kanjidic2.xml"), &report);
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(report.entriesRead, 3);
    EXPECT_EQ(file.dateOfCreation, u("2020-01-31"));

    const Kanjidic2Entry& a = file.entries[0];
    EXPECT_EQ(a.literal, u("亜"));
    EXPECT_EQ(a.codePoint, 0x4e9c);
    EXPECT_EQ(a.strokeCount, 7);  // the first stroke count
    EXPECT_EQ(a.classicalRadical, u("7"));
    EXPECT_TRUE(a.inJis208);
    // Two On readings: joined by "*,*" and closed by "*".
    EXPECT_EQ(a.value("KanjidicOnyomi"), u("ai*,*e*"));
    // あ.がる, あ.げる: the length of the converted あ twice, then the readings.
    EXPECT_EQ(a.value("KanjidicKunyomi"), u("11*agaru*ageru*"));
    EXPECT_EQ(a.value("KanjidicMeaning"), u("Asia/rank next"));
    EXPECT_EQ(a.value("KanjidicFrench"), u("Asie"));
    EXPECT_EQ(a.value("Pinyin"), u("ya4/ya1"));
    EXPECT_EQ(a.value("Var0212"), u("1-21-64/1-45-68"));
    EXPECT_EQ(a.value("JIScode"), u("1-16-01"));
    EXPECT_EQ(a.value("RefM"), u("272/1,525"));
    EXPECT_EQ(a.value("RefT"), u("4354"));
    EXPECT_EQ(a.value("RefS"), u("77"));
    EXPECT_EQ(a.value("BusyPeople"), u("3.14"));
    EXPECT_EQ(a.value("FrOfUse"), u("1509"));
    EXPECT_EQ(a.value("JLPT"), u("1"));

    // Indented lines are read too.
    const Kanjidic2Entry& b = file.entries[1];
    EXPECT_EQ(b.value("KanjidicOnyomi"), u("a"));          // a single On reading alone
    EXPECT_EQ(b.value("KanjidicKunyomi"), u("2*kai*"));    // "-" and the odd "x" dropped
    EXPECT_EQ(report.oddCharacters, QStringList{u("x")});
    EXPECT_EQ(b.value("KanjidicMeaning"), u("left & right/1/10 sen"));  // entities decoded
    EXPECT_EQ(b.meanings, (QStringList{u("left & right"), u("1/10 sen")}));
    EXPECT_EQ(b.value("RefM"), u("3743"));   // no volume and page
    EXPECT_EQ(b.value("JIScode"), u("1-14-02"));  // the last code point wins
    EXPECT_TRUE(b.inJis212 && b.inJis213 && !b.inJis208);

    const Kanjidic2Entry& c = file.entries[2];
    EXPECT_EQ(c.value("RefM"), u("0"));  // value 0 keeps no volume and page
    EXPECT_TRUE(c.value("KanjidicOnyomi").isEmpty());
    EXPECT_TRUE(c.value("KanjidicKunyomi").isEmpty());
}

TEST_F(MasterTest, Kanjidic2ImportEmptiesItsColumnsThenFillsRowsInOrder) {
    addRows(4);
    ImportReport report;
    const Kanjidic2File file = ParseKanjidic2(fixture("small_kanjidic2.xml"), &report);
    Kanjidic2Import(master, file, report);
    EXPECT_EQ(report.rowsWritten, 3);

    EXPECT_EQ(value(10, "Pinyin").toString(), u("ya4/ya1"));
    EXPECT_EQ(value(10, "RefT").toInt(), 4354);
    EXPECT_EQ(value(10, "KanjidicKunyomi").toString(), u("11*agaru*ageru*"));
    EXPECT_EQ(value(20, "RefT").toInt(), 0);
    EXPECT_EQ(value(20, "Pinyin").toString(), QString());
    EXPECT_EQ(value(30, "FrOfUse").toInt(), 0);  // "12a" is no number
    EXPECT_TRUE(report.messages.join(u("\n")).contains(u("12a"))) << report.messages.join(u("\n")).toStdString();
    // A row without an entry ends with empty columns; Var2012 is not a
    // KANJIDIC2 column and keeps its value.
    EXPECT_EQ(value(40, "KanjidicMeaning").toString(), QString());
    EXPECT_EQ(value(40, "RefM").toString(), QString());
    EXPECT_EQ(value(40, "Var2012").toString(), u("keep"));
    EXPECT_TRUE(report.messages.join(u("\n")).contains(u("1 Kanji rows have no KANJIDIC2 entry")));
}

TEST_F(MasterTest, SurplusEntriesAndDamagedFilesChangeNothingUnexpected) {
    addRows(2);
    ImportReport report;
    Kanjidic2Import(master, ParseKanjidic2(fixture("small_kanjidic2.xml"), nullptr), report);
    EXPECT_EQ(report.rowsWritten, 2);
    EXPECT_TRUE(report.messages.join(u("\n")).contains(u("1 KANJIDIC2 entries have no Kanji row")));

    master.exec(u("Update Kanji set Pinyin='mine'"));
    const QString junk = dir.filePath(u("kanjidic2.xml"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    static const char junkBytes[] = "\x00\xff<kanjidic2><character><lit";
    f.write(junkBytes, sizeof junkBytes - 1);
    f.close();
    ImportReport bad;
    EXPECT_FALSE(Kanjidic2ImportFile(master, junk, bad));
    EXPECT_FALSE(Kanjidic2ImportFile(master, dir.filePath(u("missing.xml")), bad));
    EXPECT_EQ(value(10, "Pinyin").toString(), u("mine"));
}

TEST_F(MasterTest, Kanjidic2FileCutAfterACharacterIsDamagedAndProgressComesPerRow) {
    addRows(3);
    const QByteArray xml = fixture("small_kanjidic2.xml");
    const QString path = dir.filePath(u("kanjidic2.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Whole characters, no end: the lines alone would read as a shorter file
    // and the import would empty the rows after the cut.
    const QByteArray cut = xml.left(xml.indexOf("</character>") + 13);
    ASSERT_EQ(ParseKanjidic2(cut, nullptr).entries.size(), 1u);
    f.write(cut);
    f.close();
    ImportReport bad;
    EXPECT_FALSE(Kanjidic2ImportFile(master, path, bad));
    EXPECT_EQ(bad.failure, ImportReport::Failure::Damaged);
    EXPECT_TRUE(bad.messages.join(u("\n")).contains(u("line "))) << bad.messages.join(u("\n")).toStdString();
    EXPECT_EQ(value(30, "Pinyin").toString(), u("old"));
    EXPECT_EQ(value(30, "KanjidicMeaning").toString(), u("old"));

    ImportReport missing;
    EXPECT_FALSE(Kanjidic2ImportFile(master, dir.filePath(u("missing.xml")), missing));
    EXPECT_EQ(missing.failure, ImportReport::Failure::Unreadable);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
    f.close();
    std::vector<int> rows;
    ImportReport good;
    EXPECT_TRUE(Kanjidic2ImportFile(master, path, good, [&](int done) { rows.push_back(done); }));
    EXPECT_EQ(good.failure, ImportReport::Failure::None);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(value(30, "Pinyin").toString(), QString());
}

TEST(KanjidicField, FindsFieldsOnlyOutsideTheMeanings) {
    const struct {
        const char* line;
        const char* code;
        const char* value;
    } cases[] = {
        {"AA 3021 F1509 J1 {x}", "F", "1509"},
        {"AA 3021 F1509 J1 {x}", "J", "1"},
        {"AA 3021 U4e9c {the Olympics}", "O", ""},  // a meaning word is no field
        {"AA 3021 O525 {Old}", "O", "525"},
        {"AA 3021 XJ05033 XJ13560", "XJ1", "3560"},
        {"AA 3021 F1", "F", ""},  // a value that would start at the last character
        {"AA 3021 F", "F", ""},
        {"AA 3021 MP1.0525 ", "MP", "1.0525"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KanjidicField(QByteArrayView(c.line), QByteArrayView(c.code)), QByteArray(c.value))
            << c.line << " / " << c.code;
}

TEST_F(MasterTest, KanjidicTextImportFillsOnlyItsColumns) {
    addRows(3);
    ImportReport report;
    const std::vector<KanjidicEntry> entries = ParseKanjidic(fixture("small_kanjidic"), &report);
    ASSERT_EQ(entries.size(), 3u);  // the header and the blank line are passed over
    KanjidicImport(master, entries, report);

    EXPECT_EQ(value(10, "Pinyin").toString(), u("ya4"));
    EXPECT_EQ(value(10, "Korean").toString(), u("a"));
    EXPECT_EQ(value(10, "RefO").toString(), u("525"));
    EXPECT_EQ(value(10, "BusyPeople").toString(), u("3.14"));
    EXPECT_EQ(value(10, "Var2012").toString(), u("3560"));
    EXPECT_EQ(value(10, "FrOfUse").toInt(), 1509);
    EXPECT_EQ(value(10, "RefT").toInt(), 4354);
    EXPECT_EQ(value(10, "RefM").toString(), u("272/1.0525"));
    EXPECT_EQ(value(10, "KanjidicMeaning").toString(), u("old"));  // not a column of this import

    EXPECT_EQ(value(20, "RefT").toInt(), 0);      // no DP field
    EXPECT_EQ(value(20, "RefU").toInt(), 99);
    EXPECT_EQ(value(20, "FrOfUse").toInt(), 0);   // "12x" counts as absent ...
    EXPECT_TRUE(report.messages.join(u("\n")).contains(u("12x")));  // ... and is reported
    EXPECT_EQ(value(20, "RefO").toString(), QString());
    EXPECT_EQ(value(30, "RefM").toString(), u("old"));  // "5/" is too short to replace it
    EXPECT_EQ(value(30, "Var2012").toString(), QString());

    ImportReport none;
    EXPECT_FALSE(KanjidicImportFile(master, dir.filePath(u("kanjidic")), none));
    EXPECT_EQ(value(10, "Pinyin").toString(), u("ya4"));
}

TEST(ImportParsers, DamagedInputNeverCrashesAndYieldsNoMoreEntriesThanItHolds) {
    const QByteArray xml = fixture("small_kanjidic2.xml");
    const QByteArray text = fixture("small_kanjidic");
    for (qsizetype n = 0; n <= xml.size(); n += 5) {
        const QByteArray cut = xml.left(n);
        EXPECT_LE(ParseKanjidic2(cut, nullptr).entries.size(), size_t(cut.count("<literal>"))) << n;
    }
    for (qsizetype n = 0; n <= text.size(); n += 3) ParseKanjidic(text.left(n), nullptr);

    std::mt19937 rng(20240601);
    const char alphabet[] = "<>/=\"&;#xX0123456789 \n\t.-literalchacterdic_refmoroFJDPMN{}\xe3\x81\x82\xff";
    for (int round = 0; round < 300; ++round) {
        QByteArray junk;
        const int len = int(rng() % 400);
        for (int i = 0; i < len; ++i) junk += alphabet[rng() % (sizeof alphabet - 1)];
        if (round % 3 == 0) junk.prepend("<?xml?>\n<literal>");
        ImportReport report;
        const Kanjidic2File f = ParseKanjidic2(junk, &report);
        EXPECT_LE(f.entries.size(), size_t(junk.count("<literal>")));
        EXPECT_LE(ParseKanjidic(junk, &report).size(), size_t(junk.count('\n') + 1));
        for (const char* code : {"F", "DP", "XJ1", "MN"}) KanjidicField(junk, code);
    }
}

// A package file named where a maintainer's import looks for it that is
// no regular file (a pipe would hold the import for ever) or is far larger
// than the package (it would fill the memory) is refused before it is
// read, with a message that names it, and nothing is changed.
TEST_F(MasterTest, PackageFilesThatAreNoRegularFileOrTooLargeAreRefusedUnread) {
    addRows(1);
    master.exec(u("Update Kanji set Pinyin='mine'"));
    const QString pipe = dir.filePath(u("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u("folder")));
    // A sparse file just over a cap: its size is known without writing it.
    const auto largerThan = [this](qint64 cap) {
        const QString path = dir.filePath(u("big-%1").arg(cap));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(cap + 1));
        return path;
    };
    struct Case {
        const char* name;
        QString path;
        ImportReport::Failure failure;
        const char* says;
    };
    const Case cases[] = {
        {"a pipe", pipe, ImportReport::Failure::NotAFile, "is not a regular file"},
        {"a folder", dir.filePath(u("folder")), ImportReport::Failure::NotAFile, "is not a regular file"},
        {"a size over every cap", largerThan(std::max(EdictMaxBytes, Kanjidic2MaxBytes)), ImportReport::Failure::TooBig,
         "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool xml : {true, false}) {
            SCOPED_TRACE(xml ? "KANJIDIC2" : "KANJIDIC");
            ImportReport report;
            EXPECT_FALSE(xml ? Kanjidic2ImportFile(master, c.path, report) : KanjidicImportFile(master, c.path, report));
            EXPECT_EQ(report.failure, c.failure);
            const QString text = report.fileMessage.english;
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(c.path)) && text.contains(u(c.says))) << text.toStdString();
            // Told in each language.
            EXPECT_TRUE(report.fileMessage.russian.contains(QDir::toNativeSeparators(c.path)));
            EXPECT_TRUE(report.fileMessage.italian.contains(QDir::toNativeSeparators(c.path)));
        }
        EdictReport edict;
        EXPECT_FALSE(EdictImportFile(master, c.path, nullptr, edict));
        EXPECT_TRUE(edict.messages.join(u("\n")).contains(u(c.says))) << edict.messages.join(u("\n")).toStdString();
    }
    EXPECT_EQ(value(10, "Pinyin").toString(), u("mine"));

    // Each package has a cap of its own, about ten times its size.
    ImportReport text, xml;
    EXPECT_FALSE(KanjidicImportFile(master, largerThan(KanjidicMaxBytes), text));
    EXPECT_EQ(text.failure, ImportReport::Failure::TooBig);
    EXPECT_FALSE(Kanjidic2ImportFile(master, largerThan(Kanjidic2MaxBytes), xml));
    EXPECT_EQ(xml.failure, ImportReport::Failure::TooBig);

    // The decompositions' lists: a pipe and a file too large are told, and
    // the import goes on without them.
    DecompositionImportReport decompositions;
    ImportDecompositions(master, CodeBook(), dir.filePath(u("nowhere")), pipe, pipe, largerThan(PackageListMaxBytes),
                         decompositions);
    EXPECT_FALSE(decompositions.cjkFound);
    EXPECT_FALSE(decompositions.kradfileFound);
    const QString told = decompositions.counts.messages.join(u("\n"));
    EXPECT_TRUE(told.contains(u("is not a regular file")) && told.contains(u("is larger than"))) << told.toStdString();
}

}  // namespace

