// Japanese names and classical numbers of the elements from the authored
// list: reading the list, the Jap column and the info items.
#include "data/CodeBook.h"
#include "editor/RadicalNames.h"
#include "editor/RoadForms.h"

#include <QFile>

#include <QSet>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(RadicalNames, ListLinesAndTheirErrors) {
    QStringList errors;
    const auto list = ParseRadicalNames(u("# comment\n"
                                          "9\t人\tひと\n"
                                          "9\t亻\tにんべん\n"
                                          "215\t?\tなに\n"   // no such radical
                                          "75\t木\n"          // no names
                                          "x\t木\tき\n"
                                          "75\t木\tき, きへん\n"),
                                        &errors);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].mainForm);
    EXPECT_FALSE(list[1].mainForm);  // a form of 人
    EXPECT_EQ(list[2].names, (QStringList{u("き"), u("きへん")}));
    EXPECT_EQ(errors.size(), 3);
    // The shipped list reads without errors and has every classical radical.
    EXPECT_FALSE(ShippedRadicalNames().empty());
    QSet<int> numbers;
    for (const RadicalNameLine& l : ShippedRadicalNames())
        if (l.mainForm) numbers.insert(l.number);
    EXPECT_EQ(numbers.size(), 214);
}

TEST(RadicalNames, JapColumnPutsTheKanjisOwnReadingLastAndOnce) {
    struct Case {
        QStringList names;
        const char* reading;
        const char* jap;
    };
    const Case cases[] = {
        {{u("き"), u("きへん")}, "ki", "kihen,ki"},
        {{u("にんべん")}, "", "nimben"},
        {{}, "kuchi", "kuchi"},
        {{u("しんにょう"), u("しんにゅう")}, "", "shinnyo:,shinnyu:"},
    };
    for (const Case& c : cases) EXPECT_EQ(ElementJapaneseName(c.names, u(c.reading)), u(c.jap)) << c.jap;
    // The reading a kanji lends: a plain kun, else the first On.
    EXPECT_EQ(KanjiReadingForName({u("ikiru"), u("ki")}, {1, 0}, {0, 0}, {u("sei")}), u("ki"));
    EXPECT_EQ(KanjiReadingForName({u("hito")}, {0}, {2}, {u("ichi")}), u("ichi"));
}

TEST(RadicalNames, InfoItemsGiveNumbersAndFullAndReducedForms) {
    CodeBook book;
    book.parse(u("1\t人\t2\t1455\t1455\t9\t2.1\tpinned\tx\tperson\t\n"
                 "2\t亻\t2\t8020\t0\t9\t2.2\tpinned\tx\tperson (left)\t\n"
                 "3\t亻\t2\t12628\t12628\t9\t-\tchosen\tx\tperson (left)\t\n"
                 "4\t木\t4\t2690\t2690\t75\t4.1\tpinned\tx\ttree\t\n"
                 "5\t吚\t7\t6801\t6801\t30\t-\tchosen\tx\tsound\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("; ")).toStdString();
    const auto list = ParseRadicalNames(u("9\t人\tひと\n9\t亻\tにんべん\n75\t木\tき\n"));
    const QHash<int, QString> items = ClassicalInfoItems(book, list);
    EXPECT_EQ(items.value(1), u("#9V308020-2"));       // 人: its left form, the cell's picture
    EXPECT_EQ(items.value(2), u("#9V801455-1"));       // 亻: its full form 人
    EXPECT_EQ(items.value(3), u("#9V801455-1"));
    EXPECT_EQ(items.value(4), u("#75"));
    EXPECT_FALSE(items.contains(5));                   // a kanji whose radical is 口 is no radical

    // Classes: 人 and 木 kanji and radicals, 亻 a radical form even where it has a kanji number.
    const QHash<int, QChar> classes = ClassicalClasses(book, list);
    EXPECT_EQ(classes.value(1), QLatin1Char('3'));
    EXPECT_EQ(classes.value(2), QLatin1Char('2'));
    EXPECT_EQ(classes.value(3), QLatin1Char('2'));
    EXPECT_FALSE(classes.contains(5));
    struct Case {
        const char* info;
        char cls;
        const char* out;
    };
    const Case cases[] = {
        {"01455person\\г1U2155*0630#9", '3', "01455person\\г3U2155*0630#9"},
        {"12628person (left)\\г5U878#9", '2', "12628person (left)\\г2U878#9"},
        {"084440", '2', "084442"},                           // no names, an empty kanji set
        {"01455person\\г91x", '3', "01455person\\г91x"},  // a stored class stays
    };
    for (const Case& c : cases) EXPECT_EQ(WithClass(u(c.info), 5, QLatin1Char(c.cls)), u(c.out)) << c.info;
}

TEST(RadicalNames, ShippedFormsBelongToTheRadicalTheCodeBookGivesThem) {
    // A positional form that is no kanji of its own (⺷, ⺮, ⻖) has one
    // classical radical, the one the code book's bushu field names; the names
    // list giving it another one lends it that radical's name, number and
    // full form (⺷ once read "hane", Bushu 124, full form 羽).
    QStringList wrong;
    QSet<QString> checked;
    for (const RadicalNameLine& l : ShippedRadicalNames())
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(l.shape)) {
            if (e->kanji != 0 || e->bushu == 0) continue;
            checked.insert(l.shape);
            if (e->bushu != l.number)
                wrong << u("%1 (code %2): list %3, code book %4").arg(l.shape).arg(e->code).arg(l.number).arg(e->bushu);
        }
    for (const char* shape : {"⺷", "⺮", "⻖"}) EXPECT_TRUE(checked.contains(u(shape))) << shape;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u("; ")).toStdString();
}

TEST(ElementParts, ListLinesAndTheShippedPartsAreCodeBookShapes) {
    QStringList errors;
    const auto parts = ParseElementParts(u("# c\n复\t𠂉 日 夂\n壳\n\t日\n"), &errors);
    EXPECT_EQ(parts.value(u("复")), (QStringList{u("𠂉"), u("日"), u("夂")}));
    EXPECT_EQ(parts.size(), 1);
    EXPECT_EQ(errors.size(), 2);

    QFile f(u(":/data/element-parts.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto shipped = ParseElementParts(QString::fromUtf8(f.readAll()), &errors);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(shipped.contains(u("复")));
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        for (const QString& p : it.value())
            EXPECT_FALSE(ShippedCodeBook().byShape(p).isEmpty()) << it.key().toStdString() << " " << p.toStdString();
}

}  // namespace
