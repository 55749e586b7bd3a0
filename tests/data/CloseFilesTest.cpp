#include "common/TestSupport.h"
#include "data/CloseFiles.h"

#include <QDir>
#include <QFile>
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

}  // namespace
