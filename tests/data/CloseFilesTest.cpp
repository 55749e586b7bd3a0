/*
 * Runs the readers and writers of the kana marks file and the customized names file against real
 * files in a temporary folder, comparing exact bytes, statuses and what lands in memory. Names
 * travel through the global lists NewKanNames and NewRadNames: a write takes them from there and a
 * read fills them, so the fixture empties both before each test. Damaged, oversized and random
 * input is written raw through QFile, since the normal writers would not produce it. The rest
 * covers moving a damaged file aside and refusing paths that are not regular files.
 */
#include "common/TestSupport.h"
#include "data/CloseFiles.h"
#include "data/SmallTextFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// googletest builds a new fixture object for each test, so each has its own folder, removed with
// the object. File names can therefore repeat between tests.
class CloseFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists are globals and outlive the fixture, so names left by one test would otherwise
        // be written or counted by the next.
        NewKanNames.clear();
        NewRadNames.clear();
    }
    // Only builds the path; the file need not exist, which the tests for missing files rely on.
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(CloseFilesTest, KanaMarksRoundTripAndAllZeroRemovesTheFile) {
    KanaMarks marks{};
    marks[0] = 1;
    marks[139] = 2;
    ASSERT_TRUE(WriteKanaMarks(path("KanaDEMarks.txt"), marks));
    // Opened without the Text flag, so the byte order mark and the CR of the line end stay visible
    // to the checks below.
    const QByteArray bytes = [&] { QFile f(path("KanaDEMarks.txt")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("2\r\n"));
    // Three bytes of byte order mark, one digit for each of the 140 kana, then CR and LF: 145
    // bytes.
    EXPECT_EQ(bytes.size(), 3 + 140 + 2);
    EXPECT_EQ(ReadKanaMarks(path("KanaDEMarks.txt")), marks);
    // Writing a table without marks must also return true: removing the file is a successful
    // write, not a failure.
    ASSERT_TRUE(WriteKanaMarks(path("KanaDEMarks.txt"), KanaMarks{}));
    EXPECT_FALSE(QFile::exists(path("KanaDEMarks.txt")));
}

// Only a first line of exactly 140 characters marks kana; in it a character
// other than 0, 1 or 2 leaves its kana unmarked. Any other line marks none.
TEST_F(CloseFilesTest, KanaMarksComeOnlyFromALineOfTheTablesLength) {
    // A full-length line with one bad character, the x at index 2. Marks on both sides of it must
    // survive, so damage in one place costs one mark.
    QString whole(140, QLatin1Char('0'));
    whole[0] = QLatin1Char('1');
    whole[1] = QLatin1Char('2');
    whole[2] = QLatin1Char('x');
    whole[139] = QLatin1Char('2');
    // Marks and the damaged flag are judged separately. "One too few" is 139 clean digits, which
    // give no marks yet are not damaged, while 141 digits give no marks and are.
    const struct {
        const char* name;
        QString text;
        std::array<int, 4> first;  // marks 1, 2, 3 and 140
        bool damaged;
    } cases[] = {
        {"whole line", whole, {1, 2, 0, 2}, true},
        {"whole clean line", QString(whole).replace(2, 1, QLatin1Char('0')), {1, 2, 0, 2}, false},
        {"short line", QStringLiteral("12x9\nmore"), {0, 0, 0, 0}, true},
        {"one too many", whole + QLatin1Char('1'), {0, 0, 0, 0}, true},
        {"one too few", whole.left(139).replace(2, 1, QLatin1Char('0')), {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeTextFile(path("KanaDEMarks.txt"), c.text);
        bool damaged = false;
        const KanaMarks m = ReadKanaMarks(path("KanaDEMarks.txt"), &damaged);
        EXPECT_EQ(m[0], c.first[0]);
        EXPECT_EQ(m[1], c.first[1]);
        EXPECT_EQ(m[2], c.first[2]);
        EXPECT_EQ(m[139], c.first[3]);
        EXPECT_EQ(damaged, c.damaged);
    }
}

TEST_F(CloseFilesTest, NamesRoundTripInTheWrittenForm) {
    // Three entries, but the one for kanji 5 has an empty name and is not written, so two come
    // back.
    NewKanNames = {{409, QStringLiteral("Han")}, {5, QString()}, {1124, QStringLiteral("letter")}};
    // The three radicals cover the three written forms: English alone as "13 one", Japanese alone
    // as "20 @ニ", and both as "30 mouth@くち".
    NewRadNames = {{13, QStringLiteral("one"), QString()}, {20, QString(), QStringLiteral("ニ")},
                   {30, QStringLiteral("mouth"), QStringLiteral("くち")}};
    // The second argument selects the language of the title line: 1 gives the English title here,
    // and 2 gives a Russian one in a later test.
    ASSERT_TRUE(WriteNewNames(path("NewNames.txt"), 1));
    EXPECT_EQ(testsupport::readTextFile(path("NewNames.txt")),
              QStringLiteral("CUSTOMIZED NAMES OF KANJI AND RADICALS IN ZORVANE\r\n\r\nKAN\r\n409 Han\r\n"
                             "1124 letter\r\n\r\nRAD\r\n13 one\r\n20 @ニ\r\n30 mouth@くち\r\nEND\r\n"));
    QList<int> marked;
    // The read replaces the lists instead of adding to them: NewKanNames still holds three entries
    // before this call and two after it. The callback receives each accepted kanji number in file
    // order.
    EXPECT_EQ(ReadCustomizedNames(path("NewNames.txt"), 13108, [&](int k) { marked << k; }), SmallFileStatus::Read);
    ASSERT_EQ(NewKanNames.size(), 2);
    EXPECT_EQ(NewKanNames[1].Eng, QStringLiteral("letter"));
    EXPECT_EQ(marked, (QList<int>{409, 1124}));
    ASSERT_EQ(NewRadNames.size(), 3);
    EXPECT_EQ(NewRadNames[1].Eng, QString());
    EXPECT_EQ(NewRadNames[1].Jap, QStringLiteral("ニ"));
    EXPECT_EQ(NewRadNames[2].Jap, QStringLiteral("くち"));
}

TEST_F(CloseFilesTest, BadNameLinesAreSkippedAndTheRestKept) {
    // Under KAN the lines fail in turn for having no number, a number too high, a number too low
    // and no name; "8 eight" after them must still be read. Under RAD, "x y" fails, and "13 one@"
    // is an entry with an empty Japanese name.
    testsupport::writeTextFile(path("NewNames.txt"),
                               QStringLiteral("title\nKAN\nabc nonsense\n99999 too big\n0 zero\n7\n\n\n8 eight\nRAD\n"
                                              "x y\n13 one@\n13 later\n"));  // no END
    EXPECT_EQ(ReadCustomizedNames(path("NewNames.txt")), SmallFileStatus::Damaged);
    ASSERT_EQ(NewKanNames.size(), 1);
    EXPECT_EQ(NewKanNames[0].Code, 8);
    ASSERT_EQ(NewRadNames.size(), 2);
    EXPECT_EQ(NewRadNames[0].Eng, QStringLiteral("one"));
    EXPECT_EQ(NewRadNames[0].Jap, QString());
    // The result is an index into NewRadNames, not a code. Both lines for 13 stay in the list, at
    // 0 and 1, and the lookup answers 1; -1 means no entry.
    EXPECT_EQ(FindCustomizedRadical(13), 1);  // the later entry wins
    EXPECT_EQ(FindCustomizedRadical(14), -1);
}

TEST_F(CloseFilesTest, ClearedNamesRemoveTheFileAndRussianTitle) {
    NewKanNames = {{409, QStringLiteral("Han")}};
    ASSERT_TRUE(WriteNewNames(path("NewNames.txt"), 2));
    EXPECT_TRUE(testsupport::readTextFile(path("NewNames.txt")).contains(QStringLiteral("КАСТОМИЗИРОВАННЫЕ")));
    // The entry stays in the list with an empty name. That counts as nothing to write, so the file
    // goes although the list is not empty.
    NewKanNames[0].Eng.clear();
    ASSERT_TRUE(WriteNewNames(path("NewNames.txt"), 2));
    EXPECT_FALSE(QFile::exists(path("NewNames.txt")));
}


// The names file is read whole: one far above its cap is refused before it
// is read, one at the cap is read, and arbitrary bytes never name a kanji
// outside the array.
TEST_F(CloseFilesTest, NamesFileSizeIsCapped) {
    const QByteArray header = QByteArrayLiteral("\xEF\xBB\xBFtitle\r\n\r\nKAN\r\n12 twelve\r\n");
    // The order matters: the first case leaves one name in the list, so the zero expected after it
    // shows that a refused file also empties the list.
    struct Case { qint64 size; SmallFileStatus status; qsizetype names; } cases[] = {
        {NewNamesMaxBytes, SmallFileStatus::Damaged, 1},  // read, but the zero bytes are no text
        {NewNamesMaxBytes + 1, SmallFileStatus::TooBig, 0},
        {300LL * 1024 * 1024, SmallFileStatus::TooBig, 0}};
    for (const auto& tc : cases) {
        {
            // The inner scope closes the file, and so flushes it, before it is read back.
            QFile f(path("NewNames.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(header);
            f.write("END\r\n");
            ASSERT_TRUE(f.resize(tc.size));  // the rest: zero bytes, as a damaged disk leaves them
        }
        QList<int> marked;
        EXPECT_EQ(ReadCustomizedNames(path("NewNames.txt"), 13108, [&](int k) { marked << k; }), tc.status) << tc.size;
        EXPECT_EQ(NewKanNames.size(), tc.names) << tc.size;
        EXPECT_EQ(marked.size(), tc.names) << tc.size;
    }
    EXPECT_EQ(ReadCustomizedNames(path("absent.txt")), SmallFileStatus::Missing);
}

TEST_F(CloseFilesTest, RandomBytesNeverNameAKanjiOutsideTheArray) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(14);
    qsizetype named = 0;
    for (int round = 0; round < 20; ++round) {
        // Starting with the section line sends the lines that follow straight to the kanji name
        // parser.
        QByteArray bytes = QByteArrayLiteral("KAN\n");
        for (int i = 0; i < 20000; ++i) {
            // The two lowest bits make one byte in four arbitrary. Otherwise the bits from 8
            // upwards pick one of the 22 characters of the table, so the index runs from 0 to 21
            // and misses its closing null.
            const quint32 r = random.generate();
            // Mostly digits, blanks and line ends, so that lines look like entries.
            bytes += (r % 4 == 0) ? char(r >> 8) : "0123456789 \n@RADKANEND"[(r >> 8) % 22];
        }
        {
            QFile f(path("NewNames.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QList<int> marked;
        // The limit of 100 is far below the real table, so random runs of digits often exceed it
        // and the range check is put to work.
        EXPECT_EQ(ReadCustomizedNames(path("NewNames.txt"), 100, [&](int k) { marked << k; }), SmallFileStatus::Damaged);
        for (int k : marked) ASSERT_TRUE(k >= 1 && k <= 100) << k;
        for (const TNewKanNames& n : std::as_const(NewKanNames)) ASSERT_TRUE(n.Code >= 1 && n.Code <= 100) << n.Code;
        named += NewKanNames.size();
    }
    EXPECT_GT(named, 0);  // the bytes did reach the name lines
}

// A names file that is not all in the written form is reported, so that it is
// kept aside before the close writes over it; what can be read is read.
TEST_F(CloseFilesTest, NamesFileNotInTheWrittenFormIsDamaged) {
    const QString good = QStringLiteral("TITLE\r\n\r\nKAN\r\n409 Han\r\n\r\nRAD\r\n13 one\r\nEND\r\n");
    // The mark FF FE announces little-endian UTF-16. The loop copies the two bytes of each QChar
    // in the machine's own order, which matches the mark on a little-endian machine.
    QByteArray utf16 = QByteArrayLiteral("\xFF\xFE");
    for (QChar c : good) utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    // Status and names are independent: a file can be damaged and still give its one good name. An
    // empty file counts as read, and kanji 12 after END is not taken up.
    struct Case {
        const char* name;
        QByteArray bytes;
        SmallFileStatus status;
        qsizetype kanjiNames;
    } cases[] = {
        {"as written", good.toUtf8(), SmallFileStatus::Read, 1},
        {"blank lines after END", good.toUtf8() + "\r\n\r\n", SmallFileStatus::Read, 1},
        {"empty", QByteArray(), SmallFileStatus::Read, 0},
        {"UTF-16", utf16, SmallFileStatus::Damaged, 0},
        {"not UTF-8", QByteArray("TITLE\nKAN\n409 caf\xe9\nEND\n"), SmallFileStatus::Damaged, 1},
        {"text without sections", QByteArray("some notes\nmore notes\n"), SmallFileStatus::Damaged, 0},
        {"names after END", good.toUtf8() + "KAN\r\n12 twelve\r\n", SmallFileStatus::Damaged, 1},
        {"a line that is no entry", QByteArray("T\nKAN\n409 Han\nhello\nEND\n"), SmallFileStatus::Damaged, 1},
        {"a kanji outside the table", QByteArray("T\nKAN\n409 Han\n99999 far\nEND\n"), SmallFileStatus::Damaged, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path("NewNames.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        EXPECT_EQ(ReadCustomizedNames(path("NewNames.txt")), c.status);
        EXPECT_EQ(NewKanNames.size(), c.kanjiNames);
    }
}

// The copy keeps every byte, and an older copy is not replaced.
TEST_F(CloseFilesTest, KeepAsBadMovesTheBytesAsideAndNeverReplacesACopy) {
    // QByteArrayLiteral takes its length from the array, so the zero byte in the middle does not
    // cut the data.
    const QByteArray bytes = QByteArrayLiteral("\xFF\xFE\x00\x01garbage");
    // The second round finds the .bad file of the first still there, so the next copy must take
    // the name .bad2.
    for (const char* expected : {"NewNames.txt.bad", "NewNames.txt.bad2"}) {
        {
            QFile f(path("NewNames.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        EXPECT_EQ(KeepAsBad(path("NewNames.txt")), path(expected));
        EXPECT_FALSE(QFile::exists(path("NewNames.txt")));
        QFile kept(path(expected));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
    }
    // An empty path says that nothing was moved.
    EXPECT_TRUE(KeepAsBad(path("absent.txt")).isEmpty());
    const SmallFileMessage m = KeptAsBadMessage(path("NewNames.txt"), path("NewNames.txt.bad"));
    for (const QString& t : {m.russian, m.english, m.italian}) EXPECT_TRUE(t.contains(QStringLiteral("NewNames.txt.bad")));
    EXPECT_NE(m.russian, m.english);
    EXPECT_NE(m.italian, m.english);
}

// An unreadable marks file is never removed or replaced at close: it goes
// aside with all its bytes, and the new marks are written beside it.
TEST_F(CloseFilesTest, DamagedKanaMarksFileIsKeptAsideNotRemoved) {
    // The mark and 140 two-byte characters, 282 bytes. Read as UTF-16 it would be a full line of
    // marks, but the reader must report it as damaged.
    QByteArray utf16 = QByteArrayLiteral("\xFF\xFE");
    for (int i = 0; i < 140; ++i) utf16 += QByteArrayLiteral("1\0");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool damaged;
    } cases[] = {
        {"as written", QByteArray("\xEF\xBB\xBF") + QByteArray(140, '1') + "\r\n", false},
        {"shorter line of marks", QByteArray("2101"), false},
        {"UTF-16", utf16, true},
        {"a letter", QByteArray("12x0"), true},
        {"a digit the drill never writes", QByteArray("1290"), true},
        {"two lines", QByteArray("12\n21\n"), true},
        {"too long a line", QByteArray(141, '1'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A .bad file left by the previous case would make a clean case fail and would push the
        // next copy to another name.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(path(f.toUtf8().constData()));
        {
            QFile f(path("KanaDEMarks.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // Starting from the opposite of the expected value shows that the reader sets the flag
        // both ways, not just when it finds damage.
        bool damaged = !c.damaged;
        ReadKanaMarks(path("KanaDEMarks.txt"), &damaged);
        EXPECT_EQ(damaged, c.damaged);
        KanaMarks none{};
        // The write is given the path and the marks, not the flag. A clean file must end up gone,
        // and a damaged one under .bad with its bytes unchanged.
        ASSERT_TRUE(WriteKanaMarks(path("KanaDEMarks.txt"), none));  // what the close writes for no marks
        EXPECT_FALSE(QFile::exists(path("KanaDEMarks.txt")));
        QFile kept(path("KanaDEMarks.txt.bad"));
        EXPECT_EQ(kept.exists(), c.damaged);
        if (c.damaged) {
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.bytes);
        }
    }
}

TEST_F(CloseFilesTest, EnormousKanaMarksFileGivesNoMarks) {
    {
        QFile f(path("KanaDEMarks.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These 140 bytes alone would be a valid line, so a reader that took just the start of the
        // file would return marks and fail here.
        f.write(QByteArray(140, '1'));
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024));
    }
    EXPECT_EQ(ReadKanaMarks(path("KanaDEMarks.txt")), KanaMarks{});
}

// A pipe or a directory where a small file should be is not read: opening a
// pipe would wait for a writer that never comes, and the start with it.
TEST_F(CloseFilesTest, OnlyARegularFileIsRead) {
    const QString fifo = path("NewNames.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadSmallTextFile(fifo, NewNamesMaxBytes).status, SmallFileStatus::Unreadable);
    // A reader that opened the pipe would hang this test instead of failing it.
    EXPECT_EQ(ReadCustomizedNames(fifo), SmallFileStatus::Unreadable);
    // The folder does exist, so the answer must be Unreadable and not Missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(ReadSmallTextFile(path("folder"), NewNamesMaxBytes).status, SmallFileStatus::Unreadable);
}

}  // namespace
