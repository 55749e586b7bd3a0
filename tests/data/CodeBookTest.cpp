/*
 * Checks the parser of the tab-separated radical code book and the lookups built on it. The first
 * tests parse small books written in place and compare fields, error texts and the aliases that
 * lead a search from one code to another. The shipped data file is then loaded once, shared by the
 * tests through shippedBook(), and held against the radical table, fixed lists, and KANJIDIC2 and
 * RADKFILE where these are present; without them those two tests skip. The last tests compare the
 * books held inside the program and check names in the raw file.
 */
#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/GlyphCharacters.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The eleven fields are code, shape, strokes, glyph, kanji, bushu, cell, pinned or chosen, clue,
// English name and Russian name. Cell 3.8 means column 3, row 8. Several tests reuse this line as
// the known good one.
const QString kLine = QStringLiteral("61\t口\t3\t845\t845\t30\t3.8\tpinned\tnote picture\tmouth\tрот");

// Kanji numbers 1..6355 are JIS X 0208 in row-cell order, level 1 (rows
// 16-47, the last one 51 cells long) then level 2 (rows 48-84).
QString jisKanji(int number) {
    // An empty string for a number outside the two levels never equals a real shape, so a wrong
    // number fails the comparison.
    if (number < 1 || number > 6355)
        return {};
    // Level 1 has 31 full rows of 94 and a last row of 51, 2965 kanji in all. Level 2 does not
    // continue in that row but starts at row 48, so its index restarts at 0 with number 2966.
    const int index = number <= 2965 ? number - 1 : number - 2966;
    const int row = (number <= 2965 ? 16 : 48) + index / 94;
    const int cell = index % 94 + 1;
    // EUC-JP writes row and cell as two bytes, each raised by 0xA0. Number 845 has index 844,
    // which gives row 24 and cell 93, so the bytes B8 FD, which are 口.
    const char bytes[2] = {char(0xA0 + row), char(0xA0 + cell)};
    QStringDecoder decode("EUC-JP");
    return decode(QByteArray(bytes, 2));
}

// The static book is loaded on the first call and then shared as const, so no test can change it
// for another. It comes from the source tree, unlike ShippedCodeBook() further down, whose name
// differs by a capital letter.
const CodeBook& shippedBook() {
    static CodeBook book = [] {
        CodeBook b;
        b.load(CodeBook::defaultPath(testsupport::sourcePath(QString())));
        return b;
    }();
    return book;
}

}  // namespace

TEST(CodeBookParse, ReadsAllFields) {
    CodeBook book;
    // The byte order mark, the comment line and the empty line must pass without an error, and the
    // CRLF tests the end of the last field.
    book.parse(QStringLiteral("\uFEFF# header\n\n") + kLine + QStringLiteral("\r\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join('\n').toStdString();
    const CodeBookEntry* e = book.byCode(61);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->shape, QStringLiteral("口"));
    EXPECT_EQ(e->strokes, 3);
    EXPECT_EQ(e->glyph, 845);
    EXPECT_EQ(e->kanji, 845);
    EXPECT_EQ(e->bushu, 30);
    EXPECT_EQ(e->column, 3);
    EXPECT_EQ(e->row, 8);
    EXPECT_TRUE(e->pinned);
    EXPECT_EQ(e->english, QStringLiteral("mouth"));
    EXPECT_EQ(e->russian, QStringLiteral("рот"));  // the CR of CRLF is not part of it
    ASSERT_EQ(book.byShape(QStringLiteral("口")).size(), 1);
    EXPECT_EQ(book.byShape(QStringLiteral("口"))[0]->code, 61);
    EXPECT_TRUE(book.byShape(QStringLiteral("木")).isEmpty());
    // An unknown code gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(book.byCode(62), nullptr);
}

TEST(CodeBookParse, ShapeOutsideTheBasicPlaneIsOneCharacter) {
    CodeBook book;
    // This character takes two QChars, a surrogate pair, so a test for a string length of 1 would
    // refuse it. The line also shows that a chosen code may leave its clue and both names empty.
    book.parse(QStringLiteral("457\t𠃊\t1\t8003\t0\t0\t1.7\tchosen\t\t\t"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join('\n').toStdString();
    EXPECT_EQ(book.byShape(QStringLiteral("𠃊")).size(), 1);
}

TEST(CodeBookParse, BadLinesAreSkippedWithTheirLineNumber) {
    struct Case { const char* line; const char* error; };
    // The first line has ten fields and the others eleven, with the Russian name empty, so each
    // later line fails for its own field. The last one shows that a pinned code must give a clue.
    const Case cases[] = {
        {"61\t口\t3\t845\t845\t30\t3.8\tpinned\tclue\tmouth", "expected 11"},
        {"x\t口\t3\t845\t845\t30\t3.8\tpinned\tclue\tmouth\t", "bad code"},
        {"-5\t口\t3\t845\t845\t30\t3.8\tpinned\tclue\tmouth\t", "bad code"},
        {"61\t口口\t3\t845\t845\t30\t3.8\tpinned\tclue\tmouth\t", "not one character"},
        {"61\t\t3\t845\t845\t30\t3.8\tpinned\tclue\tmouth\t", "not one character"},
        {"61\t口\t0\t845\t845\t30\t3.8\tpinned\tclue\tmouth\t", "bad stroke count"},
        {"61\t口\t3\tabc\t845\t30\t3.8\tpinned\tclue\tmouth\t", "bad glyph"},
        {"61\t口\t3\t845\t99999\t30\t3.8\tpinned\tclue\tmouth\t", "bad kanji"},
        {"61\t口\t3\t845\t845\t215\t3.8\tpinned\tclue\tmouth\t", "bad bushu"},
        {"61\t口\t3\t845\t845\t30\t11.1\tpinned\tclue\tmouth\t", "bad cell"},
        {"61\t口\t3\t845\t845\t30\t3\tpinned\tclue\tmouth\t", "bad cell"},
        {"61\t口\t3\t845\t845\t30\t3.8\tmaybe\tclue\tmouth\t", "pinned or chosen"},
        {"61\t口\t3\t845\t845\t30\t3.8\tpinned\t\tmouth\t", "names no clue"},
    };
    for (const Case& c : cases) {
        CodeBook book;
        book.parse(QStringLiteral("# header\n") + QString::fromUtf8(c.line) + '\n' + kLine);
        ASSERT_EQ(book.errors().size(), 1) << c.line;
        EXPECT_TRUE(book.errors()[0].startsWith(QStringLiteral("line 2:"))) << book.errors()[0].toStdString();
        EXPECT_TRUE(book.errors()[0].contains(QLatin1String(c.error))) << book.errors()[0].toStdString();
        EXPECT_EQ(book.size(), 1) << "the good line after the bad one is still read";
    }
}

TEST(CodeBookParse, SecondLineForACodeIsRefused) {
    CodeBook book;
    QString other = kLine;
    // The two lines differ in shape alone, so the shape found under code 61 afterwards tells which
    // line was kept: the first.
    other.replace(QStringLiteral("口"), QStringLiteral("囗"));
    book.parse(kLine + '\n' + other);
    ASSERT_EQ(book.errors().size(), 1);
    EXPECT_TRUE(book.errors()[0].contains(QLatin1String("given twice")));
    EXPECT_EQ(book.byCode(61)->shape, QStringLiteral("口"));
}

// The start's small book: the lines picked, with code, shape, strokes and
// pictures, refused and given twice as the whole book has them.
TEST(CodeBookParse, ShapesOnlyKeepsThePickedLinesAsTheWholeBookReadsThem) {
    // The clue includes "kept: drawn as 口", which the full parser turns into a drawn shape.
    // Without it, the check that the small book leaves that shape out would prove nothing.
    auto line = [](int code, const char* shape, int glyph, const char* english) {
        return QStringLiteral("%1\t%2\t3\t%3\t0\t0\t-\tchosen\tfits; kept: drawn as 口 in 9 kanji\t%4\tимя\n")
            .arg(code)
            .arg(QString::fromUtf8(shape))
            .arg(glyph)
            .arg(QString::fromUtf8(english));
    };
    const QString text = kLine + '\n'                       // code 61, a kanji picture: passed over
                         + line(61, "囗", 8050, "again")      // 61 again: refused though it would be picked
                         + line(62, "⺌", 8051, "small top")  // picked
                         + line(62, "⺍", 8052, "twice")      // 62 again: refused
                         + QStringLiteral("63\t⺕\tx\t8053\t0\t0\t-\tchosen\t\tbad\tплохо\n")  // bad strokes
                         + line(64, "⺗", 8054, "heart");
    CodeBook whole;
    whole.parse(text);
    // The glyph decides what is picked: 845 is passed over, while 8051 and 8054 are kept.
    const CodeBook small = CodeBook::shapesOnly(text, [](const CodeBookEntry& e) { return e.glyph > 8000; });
    // Both books must report the same three errors: code 61 twice, code 62 twice and the bad
    // stroke count. So the small book has to remember the codes of lines it passes over and check
    // lines it would not keep.
    EXPECT_EQ(small.errors(), whole.errors());
    ASSERT_EQ(small.size(), 2);
    EXPECT_EQ(small.byCode(61), nullptr);
    const CodeBookEntry* e = small.byCode(62);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->shape, QStringLiteral("⺌"));
    EXPECT_EQ(e->glyph, 8051);
    EXPECT_EQ(e->strokes, 3);
    // What only the whole book's readers want is left out.
    EXPECT_TRUE(e->clue.isEmpty());
    EXPECT_TRUE(e->drawnShape.isEmpty());
    EXPECT_TRUE(e->english.isEmpty() && e->russian.isEmpty());
    // The whole book does have this name, so its absence above comes from shapesOnly and not from
    // the text.
    EXPECT_FALSE(whole.byCode(62)->english.isEmpty());
    EXPECT_EQ(small.entries()[1].code, 64);
}

TEST(CodeBookParse, MissingFileAndArbitraryBytes) {
    CodeBook book;
    EXPECT_FALSE(book.load(QStringLiteral("/nonexistent/radical-codes.txt")));
    EXPECT_EQ(book.errors().size(), 1);
    // The fixed seed repeats the same 200 inputs on every run.
    QRandomGenerator rng(1234);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(int(rng.bounded(400)), '\0');
        for (char& b : bytes)
            b = char(rng.bounded(256));
        // Odd rounds keep a random prefix of the good line, possibly cut inside a multi-byte
        // character, and add a tab and noise. Such input gets further into the field checks than
        // noise alone, which the even rounds use.
        if (round % 2)  // mostly well-formed lines with some fields damaged
            bytes = kLine.toUtf8().left(int(rng.bounded(kLine.toUtf8().size()))) + '\t' + bytes;
        // The same book is parsed into again each round. Nothing is expected of the errors: the
        // input must be survived, and no entry may have a code of zero or less.
        book.parse(QString::fromUtf8(bytes));
        for (const CodeBookEntry& e : book.entries())
            EXPECT_GT(e.code, 0);
    }
}

// ---- the shipped code book ----

// A drawn code whose shape the decompositions store under another code is
// searched as that code too; stand-in lines and kana keep to themselves.
TEST(CodeBookSearchAlias, SharedShapesPointAtTheStoredCode) {
    CodeBook book;
    book.parse(QStringLiteral(
        "425\t道\t12\t2095\t2095\t162\t-\tchosen\trule join\t\t\n"
        "663\t道\t12\t2095\t2095\t0\t10.24\tchosen\ttable cell\t\t\n"
        "155\t𠮨\t5\t8394\t0\t0\t-\tchosen\tfirst of its shape\t\t\n"
        "836\t𠮨\t5\t8394\t0\t0\t-\tchosen\tsecond of its shape\t\t\n"
        "61\t口\t3\t845\t845\t30\t3.8\tpinned\tnote picture\t\t\n"
        "1553\t\u3013\t2\t8384\t0\t0\t-\tchosen\tshape not yet known\t\t\n"
        "1558\t\u3013\t2\t8384\t0\t0\t-\tchosen\tshape not yet known\t\t\n"
        "1556\t枸\t9\t4045\t4045\t75\t-\tchosen\t手 + 句; a shape with 句 of that stroke count stands in\t\t\n"
        "1700\t枸\t9\t4045\t4045\t75\t-\tchosen\tthe real one\t\t\n"
        "6001\tロ\t2\t0\t0\t0\t-\tchosen\tkana\t\t\n"
        "6002\t口\t3\t845\t845\t0\t-\tchosen\ta kana reading of the shape\t\t\n"
        "8000\t戔\t8\t3810\t3810\t0\t-\tchosen\tkana-range code first\t\t\n"
        "861\t戔\t8\t3810\t3810\t62\t-\tchosen\trule join\t\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join('\n').toStdString();
    struct Case { int code; int alias; const char* why; };
    // An alias of 0 means there is no other code to search. The relation runs one way: 425 leads
    // to 663, but 663 leads nowhere.
    const Case cases[] = {
        {425, 663, "a table cell beats file order"},
        {663, 0, "the stored code is its own"},
        {836, 155, "no cell: the first line of the shape is stored"},
        {155, 0, "first of its shape"},
        {61, 0, "a shape of one code"},
        {1553, 0, "stand-ins for unknown shapes are not one shape"},
        {1558, 0, "stand-ins for unknown shapes are not one shape"},
        {1556, 0, "a place-holding shape is not the code's own"},
        {1700, 1556, "the rows store the first line of the shape, even a place-holder"},
        {6002, 0, "kana codes are never searched as radicals"},
        {8000, 0, "kana-range codes are never searched as radicals"},
        {861, 0, "a kana-range code is never the stored one"},
        {9999, 0, "unknown code"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book.searchAlias(c.code), c.alias) << c.code << ": " << c.why;
    // This lookup goes from a shape to its stored code and must agree with the aliases above. A
    // kana shape gives 0, although the book has a line for it.
    EXPECT_EQ(book.decompositionCode(QStringLiteral("道")), 663);
    EXPECT_EQ(book.decompositionCode(QStringLiteral("ロ")), 0);
}

// A line that keeps its shape against the census records the shape the
// rules build the code from; a search for the code looks for the code
// stored for that shape too.
TEST(CodeBookSearchAlias, AKeptLineIsSearchedAsTheShapeItIsDrawnAs) {
    // The shape is taken from the clue, after the words "kept: drawn as". Code 2061 says "drawn
    // as" without "kept" and must record nothing. Bare text in a clue therefore changes what a
    // search finds, so rewording it is not harmless.
    CodeBook book;
    book.parse(QStringLiteral(
        "471\t兄\t5\t685\t685\t0\t5.36\tchosen\tfits; kept: drawn as 主 in 7 kanji (主、住), but a radical note links to cell 5.36 (codecensus)\t\t\n"
        "1405\t主\t5\t1199\t1199\t0\t5.74\tchosen\tfrequent component\t\t\n"
        "1192\t昆\t8\t2611\t2611\t0\t8.47\tchosen\tkept: drawn as 表 in 2 kanji (表、俵), but its clue fixes it\t\t\n"
        "15\t⺈\t2\t8034\t0\t18\t2.7\tpinned\tnote picture; kept: drawn as ⼈ in 140 kanji (亀), but its clue fixes it\t\t\n"
        "613\t人\t2\t1455\t1455\t9\t2.15\tpinned\tsingle-radical kanji\t\t\n"
        "2061\t心\t4\t1430\t1430\t61\t4.9\tchosen\tdrawn as 心 in 147 of its 147 radicals, 143 kanji\t\t\n"
        "1200\t賞\t15\t1378\t1378\t154\t-\tchosen\ta shape with 貝 of that stroke count stands in\t\t\n"
        "1347\t賞\t15\t1378\t1378\t154\t-\tchosen\tkept: drawn as 賞 in 2 kanji, but its clue fixes it\t\t\n"
        "1523\t才\t3\t985\t985\t0\t3.73\tpinned\tsubstitution\t\t\n"
        "532\t才\t3\t985\t985\t0\t-\tpinned\tkept: drawn as 扌 in 26 kanji (打), but its clue fixes it\t\t\n"
        "2064\t扌\t3\t7788\t7788\t64\t3.3\tpinned\tvariant list\t\t\n"
        "6002\tロ\t2\t0\t0\t0\t-\tchosen\tkept: drawn as 口 in 3 kanji, but kana\t\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join('\n').toStdString();
    // The field alias is checked against searchAlias and drawnAlias against drawnShapeAlias. They
    // are separate answers: code 532 has 1523 as another code of 才 and 2064 as the code of 扌, and
    // a search needs both.
    struct Case { int code; const char* drawnShape; int alias; int drawnAlias; const char* why; };
    const Case cases[] = {
        {471, "主", 0, 1405, "a table cell built from another table shape's strokes"},
        {1192, "表", 0, 0, "a drawn shape without a code of its own: recorded, no alias"},
        {15, "⼈", 0, 613, "a Kangxi-radical spelling is the ideograph the book has"},
        {2061, "", 0, 0, "a line that took the drawn shape keeps no other"},
        {1347, "賞", 1200, 0, "drawn as its own shape: the stored code of the shape only"},
        {532, "扌", 1523, 2064, "both: another code of its shape, and the shape it is drawn as"},
        {6002, "口", 0, 0, "kana codes are never searched as radicals"},
        {9999, "", 0, 0, "unknown code"},
    };
    for (const Case& c : cases) {
        // Code 9999 has no entry, so its pointer is null and stands for an empty drawn shape; the
        // two lookups must answer 0 for it.
        const CodeBookEntry* e = book.byCode(c.code);
        EXPECT_EQ(e ? e->drawnShape : QString(), QString::fromUtf8(c.drawnShape)) << c.code << ": " << c.why;
        EXPECT_EQ(book.searchAlias(c.code), c.alias) << c.code << ": " << c.why;
        EXPECT_EQ(book.drawnShapeAlias(c.code), c.drawnAlias) << c.code << ": " << c.why;
    }
}

// A second shape the rules build a code from in a minority of its drawings
// ("also drawn as"): a search for the code looks for that shape's stored
// code too, beside its own.
TEST(CodeBookSearchAlias, ALineAlsoDrawnAsAnotherShapeIsSearchedAsItToo) {
    // 占 has two lines, 413 with cell 5.79 and 3138 without one, so code 1168 must lead to 413.
    // Code 471 names 主 both after "kept: drawn as" and after "also drawn as", so that shape must
    // not be reported twice.
    CodeBook book;
    book.parse(QStringLiteral(
        "1168\t古\t5\t789\t789\t0\t-\tchosen\tbuilt from 古; also drawn as 占 in 6 kanji (帖、粘; codecensus)\t\t\n"
        "413\t占\t5\t1578\t1578\t25\t5.79\tchosen\tdrawn as 占\t\t\n"
        "3138\t占\t5\t1578\t1578\t25\t-\tchosen\tcombination\t\t\n"
        "471\t兄\t5\t685\t685\t0\t5.36\tchosen\tkept: drawn as 主 in 7 kanji (主), but a note; also drawn as 主 in 2 kanji\t\t\n"
        "1405\t主\t5\t1199\t1199\t0\t5.74\tchosen\tfrequent component\t\t\n"
        "1192\t昆\t8\t2611\t2611\t0\t8.47\tchosen\talso drawn as 表 in 2 kanji (表、俵)\t\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join('\n').toStdString();
    struct Case { int code; const char* also; int alias; const char* why; };
    const Case cases[] = {
        {1168, "占", 413, "the table code of the other shape"},
        {3138, "", 0, "no second shape"},
        {471, "主", 0, "the same as the shape it is drawn as: one alias only"},
        {1192, "表", 0, "a shape without a code of its own: recorded, no alias"},
    };
    for (const Case& c : cases) {
        const CodeBookEntry* e = book.byCode(c.code);
        ASSERT_TRUE(e) << c.code;
        EXPECT_EQ(e->alsoDrawnShape, QString::fromUtf8(c.also)) << c.code << ": " << c.why;
        EXPECT_EQ(book.alsoDrawnAlias(c.code), c.alias) << c.code << ": " << c.why;
    }
    // The two kinds of drawn shape stay apart: 1168 has just the second kind, so this lookup gives
    // 0, while 471 answers here and not through alsoDrawnAlias.
    EXPECT_EQ(book.drawnShapeAlias(1168), 0);
    EXPECT_EQ(book.drawnShapeAlias(471), 1405);
}

TEST(ShippedCodeBook, LoadsCleanly) {
    const CodeBook& book = shippedBook();
    EXPECT_TRUE(book.errors().isEmpty()) << book.errors().join('\n').toStdString();
    // A lower bound, because the book also has lines without a cell, such as those for kana.
    EXPECT_GE(book.size(), radtable::CellCount);
}

// The Russian edition shows field 11 as the element's name; a line without
// one would show the English name or none at all.
TEST(ShippedCodeBook, EveryEnglishNameHasARussianOne) {
    // Faulty codes are collected and reported together, so one run lists them all instead of
    // stopping at the first.
    QStringList missing, unsafe;
    for (const CodeBookEntry& e : shippedBook().entries()) {
        // A line without an English name may lack a Russian one, but it must not have a Russian
        // name alone.
        if (e.english.isEmpty()) {
            EXPECT_TRUE(e.russian.isEmpty()) << "code " << e.code << ": a Russian name without an English one";
            continue;
        }
        if (e.russian.isEmpty()) {
            missing << QString::number(e.code);
            continue;
        }
        // Latin letters are an untranslated name; "!", "@", "\\" and digits
        // end a name inside the info string and would cut it on the page.
        bool cyrillic = false, bad = false;
        for (QChar c : e.russian) {
            cyrillic = cyrillic || (c.unicode() >= 0x400 && c.unicode() <= 0x4FF);
            bad = bad || c.isDigit() || (c.unicode() < 0x80 && c.isLetter()) ||
                  QStringLiteral("!@\\").contains(c);
        }
        // A name needs at least one character from U+0400 to U+04FF and none of the forbidden
        // ones. Comparing it with its simplified() form also refuses blanks at the ends and runs
        // of blanks inside.
        if (!cyrillic || bad || e.russian != e.russian.simplified())
            unsafe << QStringLiteral("%1 %2").arg(e.code).arg(e.russian);
    }
    EXPECT_TRUE(missing.isEmpty()) << "codes with an English name and no Russian one: "
                                   << missing.join(' ').toStdString();
    EXPECT_TRUE(unsafe.isEmpty()) << "Russian names that are not plain Russian text: "
                                  << unsafe.join(", ").toStdString();
    const struct { const char* shape; const char* russian; } named[] = {
        {"亻", "человек (слева)"}, {"氵", "вода (слева)"}, {"木", "дерево"}, {"口", "рот"}, {"酉", "сосуд для вина"},
    };
    // A shape can have several lines, so each one with an English name is checked, not just the
    // first.
    for (const auto& n : named)
        for (const CodeBookEntry* e : shippedBook().byShape(QString::fromUtf8(n.shape)))
            if (!e->english.isEmpty()) {
                EXPECT_EQ(e->russian, QString::fromUtf8(n.russian)) << "code " << e->code;
            }
}

// The pad shows a code kept against the drawings as its drawn shape, and
// the hint over it names that shape from the shape's own line: a line
// without names there makes the hint say "Unnamed".
TEST(ShippedCodeBook, EveryShapeShownForAKeptCodeHasBothNames) {
    const CodeBook& book = shippedBook();
    QStringList unnamed;
    int shownElsewhere = 0;
    for (const CodeBookEntry& e : book.entries()) {
        // shownCode returns the code itself when the pad shows its own shape, so just the codes
        // shown as something else go on to the checks.
        const int shown = book.shownCode(e.code);
        if (shown == e.code)
            continue;
        ++shownElsewhere;
        const CodeBookEntry* s = book.byCode(shown);
        ASSERT_NE(s, nullptr) << "code " << e.code;
        EXPECT_EQ(s->shape, e.drawnShape) << "code " << e.code;
        if (s->english.isEmpty() || s->russian.isEmpty())
            unnamed << QStringLiteral("%1 %2 (for %3)").arg(s->code).arg(s->shape).arg(e.code);
    }
    // Without this the test would pass unnoticed if shownCode returned its argument for each code
    // and nothing had been checked.
    EXPECT_GT(shownElsewhere, 0);
    EXPECT_TRUE(unnamed.isEmpty()) << "shown lines without both names: " << unnamed.join(", ").toStdString();
}

TEST(ShippedCodeBook, EveryCellCodeHasAShapeOfTheCellsStrokeCount) {
    const CodeBook& book = shippedBook();
    int cells = 0;
    // Columns and rows count from 1, but the ColumnLengths array counts from 0, hence the c - 1.
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::ColumnLengths[c - 1]; ++r) {
            const int code = radtable::CellCode(c, r);
            const CodeBookEntry* e = book.byCode(code);
            ASSERT_NE(e, nullptr) << "code " << code;
            EXPECT_EQ(e->strokes, radtable::CellStrokes(c, r)) << "code " << code;
            EXPECT_EQ(e->column, c) << "code " << code;
            EXPECT_EQ(e->row, r) << "code " << code;
            ++cells;
        }
    // The walk must meet as many cells as the table claims to have, so the column lengths and the
    // total cannot drift apart.
    EXPECT_EQ(cells, radtable::CellCount);
    // And no line claims a cell the table gives to another code.
    for (const CodeBookEntry& e : book.entries())
        if (e.column > 0) {
            // The loop above goes from cell to code and this one from line to cell. Together they
            // make the match one to one: a second line claiming a cell would have another code and
            // fail here.
            EXPECT_EQ(radtable::CellCode(e.column, e.row), e.code) << "code " << e.code;
        }
}

TEST(ShippedCodeBook, KanjiNumbersOfTheFirstLevelsNameTheShape) {
    for (const CodeBookEntry& e : shippedBook().entries()) {
        // jisKanji covers these two levels alone; higher kanji numbers are compared with KANJIDIC2
        // in a later test.
        if (e.kanji >= 1 && e.kanji <= 6355) {
            EXPECT_EQ(e.shape, jisKanji(e.kanji)) << "code " << e.code;
        }
        // A kanji is drawn from its own number unless a picture was fixed for it.
        if (e.kanji > 0 && e.glyph < 8000) {
            EXPECT_EQ(e.glyph, e.kanji) << "code " << e.code;
        }
    }
    // These check the helper itself at its edges: the first kanji of level 1, the first of level
    // 2, where the index restarts, and the last one. Number 6355 has index 3389, so row 84, cell
    // 6.
    EXPECT_EQ(jisKanji(1), QStringLiteral("亜"));
    EXPECT_EQ(jisKanji(2966), QStringLiteral("弌"));
    EXPECT_EQ(jisKanji(6355), QStringLiteral("熙"));
}

TEST(ShippedCodeBook, SingleRadicalKanjiTableNamesTheShape) {
    // The pad's table of radicals that stand alone as a kanji: code -> kanji.
    const struct { int code, kanji; } cases[] = {
        {48, 732}, {116, 194}, {261, 1876}, {414, 2584}, {613, 1455}, {680, 2798},
        {711, 1033}, {907, 2622}, {1030, 2511}, {1546, 2867}, {252, 4478}, {1166, 3092},
        {151, 931}, {183, 2991}, {532, 985}, {770, 70}, {1024, 2468}, {1063, 2636},
        {1402, 3158}, {1504, 1086}, {1792, 957}, {1794, 2861}, {1796, 1419}, {1810, 736},
        {1814, 3524}, {1877, 1763}, {1878, 2162},
    };
    for (const auto& c : cases) {
        const CodeBookEntry* e = shippedBook().byCode(c.code);
        ASSERT_NE(e, nullptr) << c.code;
        // The kanji number is turned into a character and compared with the shape, so the numbers
        // in this table are tested independently of the kanji field of the book.
        EXPECT_EQ(e->shape, jisKanji(c.kanji)) << "single-radical kanji table says code " << c.code << " is kanji " << c.kanji;
        // Being in this table is a clue that fixes the code, so the line must be marked pinned and
        // not chosen.
        EXPECT_TRUE(e->pinned) << c.code;
    }
    // Beyond the first levels the number follows the KANJIDIC2 order (checked below).
    EXPECT_EQ(shippedBook().byCode(516)->kanji, 6370);
}

TEST(ShippedCodeBook, BushuTableFixesCodesGlyphsAndNames) {
    const struct { int bushu, glyph, code; const char* english; const char* russian; } cases[] = {
        {23, 3183, 1790, "hiding", "прятать"}, {35, 3415, 45, "summer", "лето"},
        {89, 4480, 1586, "crisscross", "два крестика"}, {114, 8315, 736, "paws", "лапы"},
        {136, 1602, 963, "dancing feet", "танцующие ноги"}, {150, 1797, 384, "valley", "долина"},
        {174, 1540, 524, "blue", "голубой"}, {186, 911, 1298, "aroma", "аромат"},
        {189, 912, 68, "high", "высокий"}, {192, 6175, 1718, "fragrant liquor", "душистое вино"},
        {193, 6176, 292, "tripod", "треножник"}, {199, 6301, 1787, "cereals", "хлебные злаки"},
        {200, 2605, 618, "hemp", "конопля"}, {204, 6322, 1719, "embroidery", "вышивка"},
        {207, 813, 1603, "drum", "барабан"}, {208, 1643, 1237, "rat", "крыса"},
        {209, 2351, 80, "nose", "нос"}, {214, 6349, 1243, "flute", "флейта"},
    };
    for (const auto& c : cases) {
        const CodeBookEntry* e = shippedBook().byCode(c.code);
        ASSERT_NE(e, nullptr) << "bushu table names code " << c.code;
        EXPECT_EQ(e->english, QString::fromUtf8(c.english)) << c.code;
        EXPECT_EQ(e->russian, QString::fromUtf8(c.russian)) << c.code;
        // The names above are still checked for this bushu. The bushu and glyph checks must be
        // passed over, because the line has those of bushu 34.
        if (c.bushu == 35)
            continue;  // shares the cell of bushu 34, whose picture it keeps
        EXPECT_EQ(e->bushu, c.bushu) << "bushu table says code " << c.code << " is bushu " << c.bushu;
        EXPECT_EQ(e->glyph, c.glyph) << c.code;
        // A glyph above 6355 cannot be turned into a character by jisKanji, so for those, 8315 for
        // instance, the glyph comparison above has to do.
        if (c.glyph <= 6355) {
            EXPECT_EQ(e->shape, jisKanji(c.glyph)) << "bushu table says code " << c.code << " is drawn as kanji " << c.glyph;
        }
        // Column 0 means that the line has no cell in the table.
        EXPECT_EQ(e->column, 0) << "bushu table places code " << c.code << " outside the table";
    }
    // Bushu 23 is drawn in cell 2.33; the builders' substitution list turns its
    // code 1790 into that cell's code.
    EXPECT_EQ(radtable::CellCode(2, 33), 245);
    // Cell 2.33 belongs to bushu 22 in the book, while bushu 23 keeps its own line under code
    // 1790. Merging the two would break this check or the table above.
    EXPECT_EQ(shippedBook().byCode(245)->bushu, 22);
}

TEST(ShippedCodeBook, VariantListsGiveFormsOfTheirBushu) {
    // A bushu can have several codes, one for each form it is written in, so the link goes from
    // code to bushu and not back to a single code.
    const struct { int bushu; std::initializer_list<int> codes; } lists[] = {
        {5, {112, 160}}, {9, {2009, 75, 306, 613}}, {18, {578, 117}}, {26, {78, 2078}},
        {42, {272, 18}}, {47, {438, 394}}, {49, {164, 59}}, {58, {63, 360, 367, 1041}},
        {61, {1067, 2061, 58}}, {64, {2064, 209}}, {66, {622, 54}}, {80, {311, 310}},
        {85, {2085, 64, 223}}, {86, {387, 291}}, {87, {253, 765}}, {90, {810, 507}},
        {93, {325, 46}}, {94, {2094, 474}}, {113, {2113, 119}}, {123, {386, 243}},
        {130, {722, 1181}}, {134, {52, 1726}}, {140, {3603, 3007, 3008}}, {145, {305, 2145}},
        {146, {355, 333}}, {168, {1116, 833}}, {199, {646, 1787}}, {210, {769, 922}},
    };
    for (const auto& l : lists)
        for (int code : l.codes) {
            const CodeBookEntry* e = shippedBook().byCode(code);
            ASSERT_NE(e, nullptr) << "variant list of bushu " << l.bushu << " names code " << code;
            EXPECT_EQ(e->bushu, l.bushu) << "variant list of bushu " << l.bushu << " names code " << code;
        }
}

TEST(ShippedCodeBook, NotePicturesLinkedToCellsShowTheirShapes) {
    // Pictures of the radical notes that link to a cell: kanji pictures name
    // the shape, element pictures are the cell's own picture.
    const struct { int column, row, glyph; } cases[] = {
        {3, 8, 845}, {4, 1, 2690}, {3, 11, 1084}, {3, 22, 3414}, {4, 22, 3935}, {4, 2, 729},
        {3, 26, 2754}, {3, 27, 525}, {4, 20, 4254}, {5, 70, 3187}, {10, 31, 1132},
        {2, 8, 3170}, {2, 7, 8034}, {2, 22, 8030}, {3, 42, 8060}, {4, 27, 8089}, {8, 9, 8150},
        {3, 5, 8053},
    };
    for (const auto& c : cases) {
        const CodeBookEntry* e = shippedBook().byCode(radtable::CellCode(c.column, c.row));
        ASSERT_NE(e, nullptr);
        // Below 8000 the picture number is a kanji number, so the shape is compared: cell 3.8 with
        // 845 must be 口. From 8000 up there is no character to derive, so the glyph number itself
        // must match.
        if (c.glyph < 8000) {
            EXPECT_EQ(e->shape, jisKanji(c.glyph)) << "note picture " << c.glyph << " linked to cell " << c.column << "." << c.row;
        } else {
            EXPECT_EQ(e->glyph, c.glyph) << "note picture " << c.glyph << " linked to cell " << c.column << "." << c.row;
        }
    }
}

TEST(ShippedCodeBook, KanaCodesAndOtherFixedExamples) {
    // Hiragana codes start at 6001 and katakana at 7001. Each row of the syllable table takes five
    // places, even where a row has fewer syllables: ヤ opens the eighth row at 7000 + 35 + 1 =
    // 7036, and ル is third in the ninth at 7000 + 40 + 3 = 7043.
    const struct { int code; const char* shape; } cases[] = {
        {6001, "あ"}, {6010, "こ"}, {6031, "ま"}, {6047, "ゐ"}, {6050, "を"},
        {7001, "ア"}, {7036, "ヤ"}, {7043, "ル"}, {7046, "ワ"}, {7050, "ヲ"},
    };
    for (const auto& c : cases) {
        const CodeBookEntry* e = shippedBook().byCode(c.code);
        ASSERT_NE(e, nullptr) << c.code;
        EXPECT_EQ(e->shape, QString::fromUtf8(c.shape)) << "kana syllable table, code " << c.code;
        // Glyph 0 means that the line has no picture number.
        EXPECT_EQ(e->glyph, 0);
    }
    // The element editor's example: element 1 has glyph 2244, "white".
    EXPECT_EQ(shippedBook().byCode(1)->glyph, 2244);
    EXPECT_EQ(shippedBook().byCode(1)->shape, jisKanji(2244));
}

TEST(ShippedCodeBook, AgreesWithKanjidic2) {
    const QString path = QStringLiteral("/usr/share/edict/kanjidic2.xml.gz");
    if (!QFile::exists(path))
        GTEST_SKIP() << "KANJIDIC2 (Debian package kanjidic-xml) is not installed";
    QProcess gz;
    gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    // The output is collected while gzip runs and read in one piece afterwards. The wait ends
    // after 60 seconds, which fails the test instead of blocking the run.
    ASSERT_TRUE(gz.waitForFinished(60000));
    QXmlStreamReader xml(gz.readAllStandardOutput());
    // Kanji numbers are the entries' order in the file (JIS X 0208 first).
    QVector<QString> literal(1);
    QVector<QVector<int>> strokes(1);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("character")) {
            // A character element opens a new entry in both vectors, and the literal and stroke
            // counts that follow inside it fill the last one. This keeps the two vectors aligned.
            literal.push_back({});
            strokes.push_back({});
        } else if (xml.name() == QLatin1String("literal")) {
            literal.back() = xml.readElementText();
        } else if (xml.name() == QLatin1String("stroke_count")) {
            // An entry can list more than one stroke count, so all are kept and the book may agree
            // with any of them.
            strokes.back().push_back(xml.readElementText().toInt());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The numbers depend on the order and completeness of the file. With another count they could
    // be shifted, and the comparisons below would mean nothing.
    ASSERT_EQ(literal.size() - 1, 13108);
    // Radical forms whose dictionary count follows the full or another
    // writing: the table counts them as they are drawn in a component.
    const QStringList drawnCount = {QStringLiteral("艹"), QStringLiteral("辶"), QStringLiteral("丬"),
                                    QStringLiteral("𦥑"), QStringLiteral("耂"), QStringLiteral("䒑")};
    QHash<QString, int> number;
    for (int n = 1; n < literal.size(); ++n)
        number.insert(literal[n], n);
    for (const CodeBookEntry& e : shippedBook().entries()) {
        // A shape that is not in the dictionary gives 0, and the book must then have kanji 0 as
        // well. The number is checked for the drawnCount shapes too; just their stroke count is
        // passed over.
        const int n = number.value(e.shape);
        EXPECT_EQ(e.kanji, n) << "code " << e.code << " shape " << e.shape.toStdString();
        if (n == 0 || drawnCount.contains(e.shape))
            continue;
        EXPECT_TRUE(strokes[n].contains(e.strokes))
            << "code " << e.code << " " << e.shape.toStdString() << " has " << e.strokes << " strokes";
    }
    EXPECT_EQ(literal[6370], QStringLiteral("乀"));  // single-radical kanji of code 516
}

TEST(ShippedCodeBook, HoldsEveryRadkfileRadical) {
    // Cross-check against the radical list of RADKFILE (from the gjiten
    // package, unpacked into third_party/): every radical it lists is a
    // shape of the book. RADKFILE writes some radical forms with a kanji
    // that contains them; those are mapped back to the form.
    const QString path = testsupport::sourcePath(QStringLiteral("third_party/gjiten/usr/share/gjiten/radkfile.utf8"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "RADKFILE not unpacked into third_party/gjiten";
    // Each key is the kanji RADKFILE writes and the value is the form it stands for: 化 is looked
    // up as 亻. Without this the kanji itself would be sought in the book.
    const QHash<QString, QString> stand = {
        {"化", "亻"}, {"个", "𠆢"}, {"并", "丷"}, {"刈", "刂"}, {"込", "辶"}, {"尚", "⺌"}, {"忙", "忄"},
        {"扎", "扌"}, {"汁", "氵"}, {"犯", "犭"}, {"艾", "艹"}, {"邦", "⻏"}, {"阡", "⻖"}, {"老", "耂"},
        {"杰", "灬"}, {"礼", "礻"}, {"疔", "疒"}, {"禹", "禸"}, {"初", "衤"}, {"買", "罒"}, {"滴", "啇"},
        {"乞", "𠂉"}, {"｜", "丨"},
    };
    int radicals = 0;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    for (const QString& line : lines) {
        // The radicals are on the lines that start with a dollar sign; the lines between them list
        // kanji and are passed over.
        if (!line.startsWith('$'))
            continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(parts.size(), 3) << line.toStdString();
        // The second argument is the default, so a radical without a replacement is looked up as
        // it stands.
        const QString shape = stand.value(parts[1], parts[1]);
        ++radicals;
        EXPECT_FALSE(shippedBook().byShape(shape).isEmpty()) << "RADKFILE radical " << shape.toStdString();
    }
    // Guards against a file in another format, where no line would match and the loop would check
    // nothing.
    EXPECT_GT(radicals, 200);
}

namespace {
// The radical table's element shapes at the start are the whole book's.
TEST(ShippedCodeBookResource, ElementShapesAreTheWholeBooksElementLines) {
    // Both lists keep the order of their book, so the comparison below covers order and repeated
    // glyphs as well as the shapes.
    QList<std::pair<int, QString>> whole, start;
    for (const CodeBookEntry& e : ShippedCodeBook().entries())
        if (e.glyph >= FirstElementGlyph && e.glyph <= LastElementPicture) whole.push_back({e.glyph, e.shape});
    for (const CodeBookEntry& e : ElementPictureShapes().entries()) start.push_back({e.glyph, e.shape});
    // Two empty lists would also be equal, so the whole book must first be shown to have element
    // lines.
    EXPECT_GT(whole.size(), 500);
    EXPECT_EQ(start, whole);
    EXPECT_TRUE(ElementPictureShapes().errors().isEmpty());
}

TEST(ShippedCodeBookResource, IsReadFromInsideTheProgram) {
    // This book takes no path: it is available without the source tree, which shippedBook() needs.
    const CodeBook& book = ShippedCodeBook();
    EXPECT_TRUE(book.errors().isEmpty()) << book.errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(book.size(), 634);
    ASSERT_TRUE(book.byCode(13));
}
}  // namespace

// The names of the code book are whole: KANJIDIC2 splits "u-shaped crown"
// (宀) into a fragment "shaped crown", which a name must not copy. Every
// "-shaped" name keeps the word before its hyphen.
TEST(CodeBookNames, NoNameIsTheCutTailOfAShapedName) {
    // The file is read line by line here, without CodeBook. KD_SOURCE_DIR must be defined by the
    // build as a string literal, since it is joined to the rest of the path at compile time.
    QFile f(QStringLiteral(KD_SOURCE_DIR "/data/radical-codes.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    int shaped = 0;
    for (const QString& line : lines) {
        if (line.startsWith(u'#') || line.isEmpty()) continue;
        const QStringList f = line.split(u'\t');
        // The English name is the tenth field, index 9, so shorter lines are passed over before it
        // is read. This f is the list of fields and hides the file of the same name.
        if (f.size() < 10) continue;
        const QString english = f[9].trimmed();
        if (!english.contains(QStringLiteral("shaped"))) continue;
        ++shaped;
        // The pattern wants a letter, digit or underscore right before the hyphen: "u-shaped
        // crown" passes, while "shaped crown" and "-shaped crown" do not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\w-shaped")).match(english).hasMatch())
            << "code " << f[0].toStdString() << ": " << english.toStdString();
    }
    // Shows that the search did find such names, so the loop cannot pass by matching none.
    EXPECT_GE(shaped, 4);  // 宀 and 冖, each in two cells
}
