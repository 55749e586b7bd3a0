#include "common/TestSupport.h"
#include "data/CloseFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CloseFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        NewKanNames.clear();
        NewRadNames.clear();
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(CloseFilesTest, KanaMarksRoundTripAndAllZeroRemovesTheFile) {
    KanaMarks marks{};
    marks[0] = 1;
    marks[139] = 2;
    ASSERT_TRUE(WriteKanaMarks(path("KanaDEMarks.txt"), marks));
    const QByteArray bytes = [&] { QFile f(path("KanaDEMarks.txt")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("2\r\n"));
    EXPECT_EQ(bytes.size(), 3 + 140 + 2);
    EXPECT_EQ(ReadKanaMarks(path("KanaDEMarks.txt")), marks);
    ASSERT_TRUE(WriteKanaMarks(path("KanaDEMarks.txt"), KanaMarks{}));
    EXPECT_FALSE(QFile::exists(path("KanaDEMarks.txt")));
}

TEST_F(CloseFilesTest, GarbageKanaMarksReadAsNoMarks) {
    testsupport::writeTextFile(path("KanaDEMarks.txt"), QStringLiteral("12x9\nmore"));
    const KanaMarks m = ReadKanaMarks(path("KanaDEMarks.txt"));
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[1], 2);
    EXPECT_EQ(m[2], 0);  // not a digit
    EXPECT_EQ(m[3], 0);  // out of range
    EXPECT_EQ(m[139], 0);
}

TEST_F(CloseFilesTest, NamesRoundTripInTheWrittenForm) {
    NewKanNames = {{409, QStringLiteral("Han")}, {5, QString()}, {1124, QStringLiteral("letter")}};
    NewRadNames = {{13, QStringLiteral("one"), QString()}, {20, QString(), QStringLiteral("ニ")},
                   {30, QStringLiteral("mouth"), QStringLiteral("くち")}};
    ASSERT_TRUE(WriteNewNames(path("NewNames.txt"), 1));
    EXPECT_EQ(testsupport::readTextFile(path("NewNames.txt")),
              QStringLiteral("CUSTOMIZED NAMES OF KANJI AND RADICALS IN ZORVANE\r\n\r\nKAN\r\n409 Han\r\n"
                             "1124 letter\r\n\r\nRAD\r\n13 one\r\n20 @ニ\r\n30 mouth@くち\r\nEND\r\n"));
    QList<int> marked;
    ReadCustomizedNames(path("NewNames.txt"), 13108, [&](int k) { marked << k; });
    ASSERT_EQ(NewKanNames.size(), 2);
    EXPECT_EQ(NewKanNames[1].Eng, QStringLiteral("letter"));
    EXPECT_EQ(marked, (QList<int>{409, 1124}));
    ASSERT_EQ(NewRadNames.size(), 3);
    EXPECT_EQ(NewRadNames[1].Eng, QString());
    EXPECT_EQ(NewRadNames[1].Jap, QStringLiteral("ニ"));
    EXPECT_EQ(NewRadNames[2].Jap, QStringLiteral("くち"));
}

TEST_F(CloseFilesTest, BadNameLinesAreSkippedAndTheRestKept) {
    testsupport::writeTextFile(path("NewNames.txt"),
                               QStringLiteral("title\nKAN\nabc nonsense\n99999 too big\n0 zero\n7\n\n\n8 eight\nRAD\n"
                                              "x y\n13 one@\n13 later\n"));  // no END
    ReadCustomizedNames(path("NewNames.txt"));
    ASSERT_EQ(NewKanNames.size(), 1);
    EXPECT_EQ(NewKanNames[0].Code, 8);
    ASSERT_EQ(NewRadNames.size(), 2);
    EXPECT_EQ(NewRadNames[0].Eng, QStringLiteral("one"));
    EXPECT_EQ(NewRadNames[0].Jap, QString());
    EXPECT_EQ(FindCustomizedRadical(13), 1);  // the later entry wins
    EXPECT_EQ(FindCustomizedRadical(14), -1);
}

TEST_F(CloseFilesTest, ClearedNamesRemoveTheFileAndRussianTitle) {
    NewKanNames = {{409, QStringLiteral("Han")}};
    ASSERT_TRUE(WriteNewNames(path("NewNames.txt"), 2));
    EXPECT_TRUE(testsupport::readTextFile(path("NewNames.txt")).contains(QStringLiteral("КАСТОМИЗИРОВАННЫЕ")));
    NewKanNames[0].Eng.clear();
    ASSERT_TRUE(WriteNewNames(path("NewNames.txt"), 2));
    EXPECT_FALSE(QFile::exists(path("NewNames.txt")));
}


// The names file is read whole: one far above its cap is refused before it
// is read, one at the cap is read, and arbitrary bytes never name a kanji
// outside the array.
TEST_F(CloseFilesTest, NamesFileSizeIsCapped) {
    const QByteArray header = QByteArrayLiteral("\xEF\xBB\xBFtitle\r\n\r\nKAN\r\n12 twelve\r\n");
    struct Case { qint64 size; SmallFileStatus status; qsizetype names; } cases[] = {
        {NewNamesMaxBytes, SmallFileStatus::Read, 1},
        {NewNamesMaxBytes + 1, SmallFileStatus::TooBig, 0},
        {300LL * 1024 * 1024, SmallFileStatus::TooBig, 0}};
    for (const auto& tc : cases) {
        {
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
    QRandomGenerator random(14);
    qsizetype named = 0;
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes = QByteArrayLiteral("KAN\n");
        for (int i = 0; i < 20000; ++i) {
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
        EXPECT_EQ(ReadCustomizedNames(path("NewNames.txt"), 100, [&](int k) { marked << k; }), SmallFileStatus::Read);
        for (int k : marked) ASSERT_TRUE(k >= 1 && k <= 100) << k;
        for (const TNewKanNames& n : std::as_const(NewKanNames)) ASSERT_TRUE(n.Code >= 1 && n.Code <= 100) << n.Code;
        named += NewKanNames.size();
    }
    EXPECT_GT(named, 0);  // the bytes did reach the name lines
}

TEST_F(CloseFilesTest, EnormousKanaMarksFileGivesNoMarks) {
    {
        QFile f(path("KanaDEMarks.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(140, '1'));
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024));
    }
    EXPECT_EQ(ReadKanaMarks(path("KanaDEMarks.txt")), KanaMarks{});
}

}  // namespace
