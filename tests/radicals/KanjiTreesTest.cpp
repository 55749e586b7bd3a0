/*
 * Checks the way from a character to a list of radical codes. A character gives a file name, the
 * JSON file of that name is parsed into nested nodes, and ComponentCodes looks those nodes up in a
 * CodeBook read from tab-separated lines. Most tests use small fixture trees and a code book
 * written out here, so their results do not depend on installed data. The last test repeats one
 * case with the installed package and the shipped code book, and skips itself when the package is
 * absent.
 */
#include "data/CodeBook.h"
#include "radicals/KanjiTrees.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

KanjiTrees fixtureTrees() {
    return KanjiTrees(testsupport::sourcePath(QStringLiteral("tests/fixtures/kanjitrees")));
}

// A few lines in the shipped format, enough for the fixture trees.
CodeBook smallBook() {
    CodeBook book;
    // There is no line for 氵, 永 or 重, and ComponentsMapToCodes depends on that: adding one would
    // change the codes it expects.
    book.parse(QStringLiteral(
        "2031\t囗\t3\t8100\t0\t31\t3.7\tchosen\t\t\t\n"
        "201\t玉\t5\t1795\t1795\t96\t5.17\tchosen\t\t\t\n"
        "121\t木\t4\t2690\t2690\t75\t4.1\tchosen\t\t\t\n"
        "223\t水\t4\t3169\t3169\t85\t4.65\tchosen\t\t\t\n"
        "3900\t水\t4\t3169\t3169\t85\t-\tchosen\t\t\t\n"  // off-table duplicate: the cell code wins
        "13\t丶\t1\t2971\t2971\t3\t1.1\tchosen\t\t\t\n"
        "2009\t亻\t2\t8100\t0\t9\t2.1\tchosen\t\t\t\n"
        "1546\t力\t2\t4647\t4647\t19\t2.35\tchosen\t\t\t\n"));
    // An ASSERT cannot be used here because it returns without a value, and this function has to
    // return the book.
    EXPECT_TRUE(book.errors().isEmpty());
    return book;
}

}  // namespace

// Names have at least five hexadecimal digits: 0x21 is padded to 00021, while 0x2000B already has
// five.
TEST(KanjiTrees, FileNamesArePaddedLowerCaseHex) {
    EXPECT_EQ(KanjiTrees::fileNameFor(U'国'), QStringLiteral("056fd.json"));
    EXPECT_EQ(KanjiTrees::fileNameFor(U'!'), QStringLiteral("00021.json"));
    EXPECT_EQ(KanjiTrees::fileNameFor(U'\U0002000B'), QStringLiteral("2000b.json"));
}

TEST(KanjiTrees, ReadsNodesAndAttributes) {
    const KanjiTrees trees = fixtureTrees();
    ASSERT_TRUE(trees.isAvailable());
    QString error;
    const auto kuni = trees.tree(QStringLiteral("国"), &error);
    ASSERT_TRUE(kuni) << error.toStdString();
    EXPECT_EQ(kuni->element, QStringLiteral("国"));
    ASSERT_EQ(kuni->children.size(), 3);
    EXPECT_EQ(kuni->children[1].element, QStringLiteral("玉"));
    ASSERT_EQ(kuni->children[1].children.size(), 2);
    EXPECT_EQ(kuni->children[1].children[1].element, QStringLiteral("丶"));

    const auto oyogu = trees.tree(QStringLiteral("泳"));
    ASSERT_TRUE(oyogu);
    EXPECT_EQ(oyogu->children[0].original, QStringLiteral("水"));
    EXPECT_EQ(oyogu->children[0].radical, QStringLiteral("general"));

    // This character takes two UTF-16 units in a QString but is still one character. Counting
    // units would refuse it just like 国国 in the next test.
    const auto outside = trees.tree(QStringLiteral("𠀋"));  // beyond the basic plane
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->children.size(), 2);

    // An empty object is a valid tree with an empty node, so a caller has to tell it apart from a
    // failed read.
    const auto empty = trees.tree(QStringLiteral("!"));  // the package has {} for some
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->element.isEmpty());
    EXPECT_TRUE(empty->children.isEmpty());
}

TEST(KanjiTrees, DamagedOrMissingTreesAreErrors) {
    const KanjiTrees trees = fixtureTrees();
    // Each message has to contain the given text. For the truncated file that is the file name,
    // since 壊 is U+58CA and becomes 058ca.json.
    const struct { QString character; const char* error; } cases[] = {
        {QStringLiteral("壊"), "058ca.json"},       // truncated JSON
        {QStringLiteral("日"), "not an array"},     // wrong member type
        {QStringLiteral("猫"), "no tree"},
        {QStringLiteral("国国"), "not one character"},
        {QString(), "not one character"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(trees.tree(c.character, &error)) << c.character.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }
    EXPECT_FALSE(KanjiTrees(QStringLiteral("/nonexistent")).isAvailable());
}

TEST(KanjiTrees, ParseRefusesOddInput) {
    // The nested text is well-formed JSON, opened and closed the same number of times, so its
    // depth beyond MaxDepth is the reason to refuse it.
    QByteArray deep;
    for (int i = 0; i < KanjiTrees::MaxDepth + 5; ++i)
        deep += "{\"element\":\"x\",\"g\":[";
    deep += "{}";
    for (int i = 0; i < KanjiTrees::MaxDepth + 5; ++i)
        deep += "]}";
    // After the deep tree come roots that are not objects, an element that is not a string, a
    // child that is not an object, empty input and bytes that are not valid UTF-8.
    const QByteArray cases[] = {deep, "[]", "\"text\"", "{\"element\":5}", "{\"g\":[1]}", "", "\xff\xfe{"};
    for (const QByteArray& json : cases) {
        QString error;
        EXPECT_FALSE(KanjiTrees::parse(json, &error)) << json.left(40).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(KanjiTrees, ComponentsMapToCodes) {
    const KanjiTrees trees = fixtureTrees();
    const CodeBook book = smallBook();
    // A node with a known code ends the descent: 玉 gives 201, and the 丶 inside it adds no 13. An
    // unknown node is replaced by the codes of its parts, so 永 gives 13 and 223. One without parts
    // leaves a 0, which keeps the place of 重 between 2009 and 1546.
    const struct { QString kanji; QVector<int> codes; } cases[] = {
        {QStringLiteral("国"), {2031, 201}},        // the split enclosure counts once
        {QStringLiteral("林"), {121, 121}},         // a real repeat stays
        {QStringLiteral("泳"), {223, 13, 223}},     // 氵 through its original 水; 永 unknown, opened
        {QStringLiteral("働"), {2009, 0, 1546}},    // 重 unknown and without parts
    };
    for (const auto& c : cases) {
        const auto t = trees.tree(c.kanji);
        ASSERT_TRUE(t) << c.kanji.toStdString();
        EXPECT_EQ(ComponentCodes(*t, book), c.codes) << c.kanji.toStdString();
    }
}

TEST(KanjiTrees, InstalledPackageWithShippedCodeBook) {
    const QString root = testsupport::sourcePath(QString());
    const KanjiTrees trees(KanjiTrees::defaultDirectory(root));
    // The npm package is optional, so its absence skips the test. The code book belongs to the
    // source tree, and failing to load it is an error.
    if (!trees.isAvailable())
        GTEST_SKIP() << "npm package not installed (scripts/install-npm-data.sh)";
    CodeBook book;
    ASSERT_TRUE(book.load(CodeBook::defaultPath(root)));
    const auto kuni = trees.tree(QStringLiteral("国"));
    ASSERT_TRUE(kuni);
    // The same codes as in the fixture case, so a change in the package's tree for 国 or in the
    // shipped codes shows up here.
    EXPECT_EQ(ComponentCodes(*kuni, book), (QVector<int>{2031, 201}));
}
