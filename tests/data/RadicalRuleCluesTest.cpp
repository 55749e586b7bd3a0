// The code book checked against the handwriting recogniser's rules: shapes the
// rules fix, every code the combinations name, and the stroke counts of every
// combination (parts add up to the whole, give or take one joined stroke).

#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Stands in for a code whose shape no rule settles yet; it has no strokes to count.
const QString kStandIn = QStringLiteral("〓");

const CodeBook& book() {
    static CodeBook b = [] {
        CodeBook c;
        c.load(CodeBook::defaultPath(testsupport::sourcePath(QString())));
        return c;
    }();
    return b;
}

QStringList dataLines(const QString& name) {
    QFile f(testsupport::sourcePath(QStringLiteral("data/") + name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            out << line;
    return out;
}

struct Equation {
    int result = 0;
    QString where;
    QVector<QVector<int>> parts;  // each part: its alternative codes
};

QVector<Equation> equations() {
    QVector<Equation> out;
    for (const QString& line : dataLines(QStringLiteral("radical-rule-clues.txt"))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        EXPECT_GE(f.size(), 4) << line.toStdString();
        if (f.size() < 4)
            continue;
        Equation e;
        e.result = f[0].toInt();
        e.where = f[1];
        for (int i = 2; i < f.size(); ++i) {
            QVector<int> alts;
            for (const QString& c : f[i].split(QLatin1Char('/')))
                alts << c.toInt();
            e.parts << alts;
        }
        out << e;
    }
    return out;
}

// The stroke counts a part may have: those of its alternatives that are drawn.
QVector<int> counts(const QVector<int>& alts) {
    QVector<int> n;
    for (int c : alts)
        if (const CodeBookEntry* e = book().byCode(c); e && e->shape != kStandIn)
            n << e->strokes;
    return n;
}

TEST(RadicalRuleClues, ShapesTheRulesFix) {
    // Each row: a rule block that fixes a code's shape, and that shape.
    const struct { int code; const char* shape; const char* rule; } cases[] = {
        // the pad's single-radical kanji: a lone radical of the code is this kanji
        {1810, "月", "pad code tables, single-radical kanji 736"},
        {1546, "力", "pad code tables, single-radical kanji 2867"},
        {48, "穴", "pad code tables, single-radical kanji 732"},
        {116, "王", "pad code tables, single-radical kanji 194"},
        {261, "丁", "pad code tables, single-radical kanji 1876"},
        {532, "才", "pad code tables, single-radical kanji 985"},
        {770, "井", "pad code tables, single-radical kanji 70"},
        {907, "又", "pad code tables, single-radical kanji 2622"},
        {1504, "市", "pad code tables, single-radical kanji 1086"},
        {1814, "尸", "pad code tables, single-radical kanji 3524"},
        {1877, "大", "pad code tables, single-radical kanji 1763"},
        {1878, "入", "pad code tables, single-radical kanji 2162"},
        {516, "乀", "pad code tables, single-radical kanji 6370"},
        {613, "人", "pad code tables, single-radical kanji 1455"},
        {1030, "甫", "pad code tables, single-radical kanji 2511"},
        {414, "卜", "pad code tables, single-radical kanji 2584"},
        // the final assembly set's kind tables: one stroke of a kind is one code
        {13, "丨", "final assembly set, block 78, rule 78c: a lone vertical; assembly set 6, rule 74"},
        {19, "一", "final assembly set, block 78, rule 78e: a lone horizontal"},
        {285, "丿", "final assembly set, block 78, rule 78f: a long left-falling stroke"},
        {873, "㇏", "final assembly set, block 78, rule 78g: a long right-falling stroke"},
        {199, "丶", "final assembly set, block 78, rule 78g: a short right-falling stroke"},
        {1444, "㇀", "final assembly set, block 78, rule 78d: a slanting stroke drawn from its left end"},
        // kana readings of radical-like shapes
        {7, "二", "pad code tables, kana readings: reads as katakana ni"},
        {20, "儿", "pad code tables, kana readings: reads as katakana ru"},
        {34, "厶", "pad code tables, kana readings: reads as katakana mu"},
        {37, "八", "pad code tables, kana readings: reads as katakana ha"},
        {47, "工", "pad code tables, kana readings: reads as katakana e"},
        {61, "口", "pad code tables, kana readings: reads as katakana ro"},
        {63, "彐", "pad code tables, kana readings: reads as katakana yo"},
        {72, "乂", "pad code tables, kana readings: reads as katakana me"},
        // combinations whose parts are fixed
        {56, "元", "combination set 1, block 1: 儿 + 二 above"},
        {657, "仄", "combination set 2, block 22: 厂 + 人"},
        {383, "㕣", "combination set 4, block 239: 八 + 383 is 谷"},
        {431, "朩", "combination set 1, block 84: 十 + 八"},
        {141, "布", "combination set 2, block 42: 𠂇 + 巾"},
        {547, "左", "combination set 2, block 42: 𠂇 + 工"},
        {244, "匹", "combination set 2, block 27: 匚 + 儿"},
        {300, "比", "combination set 2, block 6: 匕 + 匕"},
        {1397, "互", "combination set 3, block 41: 彑 + 一"},
        {697, "录", "combination set 3, block 41: 彐 + 氺"},
        {1395, "克", "combination set 1, block 142: 口 + 儿 + 十"},
        {1734, "負", "combination set 2, block 10: 貝 + ⺈"},
        {980, "美", "combination set 2, block 96: ⺷ + 大"},
    };
    for (const auto& c : cases) {
        const CodeBookEntry* e = book().byCode(c.code);
        ASSERT_NE(e, nullptr) << c.rule;
        EXPECT_EQ(e->shape, QString::fromUtf8(c.shape)) << "code " << c.code << ", " << c.rule;
        EXPECT_TRUE(e->pinned) << "code " << c.code << ", " << c.rule;
    }
}

TEST(RadicalRuleClues, PinnedLinesNameTheirRuleInWords) {
    // A pinned line says which rule or table fixes it; rule blocks are named
    // in words by their rule set and number ("assembly set 6, rule 74").
    int byRule = 0;
    for (const CodeBookEntry& e : book().entries()) {
        if (!e.pinned)
            continue;
        EXPECT_FALSE(e.clue.isEmpty()) << e.code;
        EXPECT_FALSE(e.clue.contains(QRegularExpression(QStringLiteral("\\b\\d+\\.\\d{3}\\b")))) << e.code;
        if (e.clue.contains(QStringLiteral(" set ")) || e.clue.contains(QStringLiteral("pad code tables")))
            ++byRule;
    }
    EXPECT_GE(byRule, 30);
}

TEST(RadicalRuleClues, EveryCodeACombinationNamesHasALine) {
    const QVector<Equation> eqs = equations();
    ASSERT_GT(eqs.size(), 1000);
    for (const Equation& e : eqs) {
        EXPECT_NE(book().byCode(e.result), nullptr) << e.where.toStdString() << " makes " << e.result;
        for (const QVector<int>& alts : e.parts)
            for (int c : alts)
                EXPECT_NE(book().byCode(c), nullptr) << e.where.toStdString() << " joins " << c;
    }
}

TEST(RadicalRuleClues, StrokeCountsOfEveryCombinationAddUp) {
    // Reviewed exceptions: result code and rule block, with the reason kept.
    QSet<QString> reviewed;
    for (const QString& line : dataLines(QStringLiteral("stroke-sum-exceptions.txt"))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_GE(f.size(), 3) << line.toStdString();
        EXPECT_TRUE(f[2] == QLatin1String("partial") || f[2] == QLatin1String("judgement")) << line.toStdString();
        reviewed.insert(f[0] + QLatin1Char('\t') + f[1]);
    }
    ASSERT_FALSE(reviewed.isEmpty());

    QSet<QString> failing;
    int checked = 0;
    for (const Equation& e : equations()) {
        const CodeBookEntry* r = book().byCode(e.result);
        if (!r || r->shape == kStandIn)
            continue;
        int lo = 0, hi = 0;
        bool drawn = true;
        for (const QVector<int>& alts : e.parts) {
            const QVector<int> n = counts(alts);
            if (n.isEmpty()) {
                drawn = false;
                break;
            }
            lo += *std::min_element(n.begin(), n.end());
            hi += *std::max_element(n.begin(), n.end());
        }
        if (!drawn)
            continue;
        ++checked;
        const QString key = QString::number(e.result) + QLatin1Char('\t') + e.where;
        if (r->strokes < lo - 1 || r->strokes > hi + 1) {
            failing.insert(key);
            EXPECT_TRUE(reviewed.contains(key))
                << e.where.toStdString() << ": code " << e.result << " " << r->shape.toStdString() << " has "
                << r->strokes << " strokes, its parts " << lo << ".." << hi;
        }
    }
    EXPECT_GT(checked, 1000);
    // A reviewed exception that now adds up is taken off the list.
    for (const QString& key : reviewed)
        EXPECT_TRUE(failing.contains(key)) << "no longer an exception: " << key.toStdString();
}

TEST(RadicalRuleClues, StandInsAreOffTheTableAndShareOnePicture) {
    int glyph = 0;
    for (const CodeBookEntry& e : book().entries()) {
        if (e.shape != kStandIn)
            continue;
        EXPECT_EQ(e.column, 0) << "a table cell shows a real shape: code " << e.code;
        EXPECT_FALSE(e.pinned) << e.code;
        if (e.code >= 6000) {  // marks are drawn from the kana pictures
            EXPECT_EQ(e.glyph, 0) << e.code;
            continue;
        }
        if (glyph == 0)
            glyph = e.glyph;
        EXPECT_EQ(e.glyph, glyph) << e.code;
    }
}

TEST(RadicalRuleClues, OnePictureNumberDrawsOneShape) {
    // Element pictures are filled from the book, first line wins: a picture
    // number given to two shapes would draw one of them wrongly.
    QHash<int, QString> shapeOf;
    for (const CodeBookEntry& e : book().entries()) {
        if (e.glyph < 8001 || e.glyph > 9112)
            continue;
        const auto it = shapeOf.constFind(e.glyph);
        if (it == shapeOf.constEnd())
            shapeOf.insert(e.glyph, e.shape);
        else
            EXPECT_EQ(*it, e.shape) << "picture " << e.glyph << " of code " << e.code;
    }
}

TEST(RadicalRuleClues, EveryTableCellShapeHasAFontToDrawIt) {
    // A reshaped cell must still show a glyph: some Japanese font of the
    // system draws its shape.
    QVector<QRawFont> fonts;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
        QFont f(family);
        f.setPixelSize(24);
        fonts << QRawFont::fromFont(f);
    }
    if (fonts.isEmpty())
        GTEST_SKIP() << "no Japanese font installed";
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::ColumnLengths[c - 1]; ++r) {
            const CodeBookEntry* e = book().byCode(radtable::CellCode(c, r));
            ASSERT_NE(e, nullptr);
            const uint cp = e->shape.toUcs4().value(0);
            bool drawn = false;
            for (const QRawFont& f : fonts)
                drawn = drawn || f.supportsCharacter(cp);
            EXPECT_TRUE(drawn) << "cell " << c << "." << r << " " << e->shape.toStdString();
        }
}

TEST(RadicalRuleClues, KanaAndMarkCodesHaveLines) {
    for (int code : {6001, 6025, 6037, 6050, 7000, 7001, 7037, 7050, 8001, 8022, 8029, 8051}) {
        const CodeBookEntry* e = book().byCode(code);
        ASSERT_NE(e, nullptr) << code;
        EXPECT_EQ(e->glyph, 0) << "kana and marks are drawn from the kana pictures: " << code;
        EXPECT_EQ(e->column, 0) << code;
    }
}

}  // namespace
