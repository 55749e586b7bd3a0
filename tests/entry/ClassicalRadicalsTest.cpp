// The classical radical keys: the table walk that fills BushuArray, the fixed
// values that overrule it, the variants, the glyph shown for a key in a
// kanji, and the paper-dictionary index.
#include "entry/ClassicalRadicals.h"

#include <QHash>
#include <QPair>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A radical table of a few filled cells. Info strings are five glyph digits,
// the names, then the coded part with "#" and the bushu number.
struct FakeTable {
    QHash<QPair<int, int>, QString> info;
    QHash<QPair<int, int>, int> codes;
    QHash<int, QString> outside;  // code -> info string of radicals without a cell
    QHash<int, QList<QList<int>>> decompositions;
    QHash<int, QString> custom;
    QHash<int, int> strokes;  // code -> strokes given with its info string; 7 when not listed

    RadicalTableSource source() {
        RadicalTableSource s;
        s.Info = [this](int c, int r) { return info.value({c, r}); };
        s.Code = [this](int c, int r) { return codes.value({c, r}); };
        s.GlyphNumber = [](const QString& i) { return i.left(5).toInt(); };
        s.Body = [](const QString& i) { return i.mid(5); };
        s.CellOfCode = [this](int code, int& c, int& r) {
            for (auto it = codes.begin(); it != codes.end(); ++it)
                if (it.value() == code) {
                    c = it.key().first;
                    r = it.key().second;
                    return true;
                }
            return false;
        };
        s.LastColumnStrokes = [](int row) { return row <= 20 ? 10 : 11; };
        s.InfoByCode = [this](int code, int& n) {
            n = strokes.value(code, 7);
            return outside.value(code);
        };
        s.Decompose = [this](int kanji) { return decompositions.value(kanji); };
        s.CustomName = [this](int code) { return custom.value(code); };
        return s;
    }
};

TEST(ClassicalRadicals, TheFirstCellOfABushuGivesItsCellAndNames) {
    FakeTable t;
    t.info[{1, 1}] = u("00001one\\один1#1");
    t.codes[{1, 1}] = 1;
    t.info[{4, 7}] = u("00085water\\вода1#85");
    t.codes[{4, 7}] = 64;
    // A later cell (in walking order: column by column) changes nothing.
    t.info[{5, 12}] = u("02085water left\\вода слева0#85");
    t.codes[{5, 12}] = 2085;
    // No "#", a "#" at the end, a number outside 1..214: skipped.
    t.info[{2, 1}] = u("00010two\\два1");
    t.info[{2, 2}] = u("00011end\\конец1#");
    t.info[{2, 3}] = u("00012big\\большой1#300");
    FormBushuArray(t.source(), false);
    const TBushu& water = BushuArray[85];
    EXPECT_EQ(water.Code, 85);
    EXPECT_EQ(water.Name, u("water"));
    EXPECT_EQ(water.Rus, u("вода"));
    EXPECT_EQ(water.X, 4);
    EXPECT_EQ(water.Y, 7);
    EXPECT_EQ(water.Rad, 64);
    EXPECT_EQ(BushuArray[1].Name, u("one"));
    EXPECT_EQ(BushuArray[2].Code, 0);
    EXPECT_TRUE(BushuArray[2].Name.isEmpty());
}

TEST(ClassicalRadicals, FixedValuesOverruleTheWalk) {
    FakeTable t;
    t.info[{4, 3}] = u("09999wrong\\неверно1#89");  // bushu 89 in a cell
    t.codes[{4, 3}] = 5;
    t.info[{5, 9}] = u("00130meat\\мясо1#130");
    t.codes[{5, 9}] = 130;
    FormBushuArray(t.source(), false);
    struct Fixed {
        int bushu, code;
        const char *name, *rus;
        int x, y, rad;
    };
    const Fixed fixed[] = {
        {23, 3183, "hiding", "прятать", 2, 33, 1790},
        {35, 3415, "summer", "лето", 3, 22, 45},
        // 89 keeps the row of its walked cell; only the column is fixed.
        {89, 4480, "crisscross", "два крестика", 4, 3, 1586},
        {114, 8315, "paws", "лапы", 5, 0, 736},
        {130, 130, "flesh", "мясо", 5, 9, 130},
        {136, 1602, "dancing feet", "танцующие ноги", 6, 0, 963},
        {150, 1797, "valley", "долина", 7, 0, 384},
        {174, 1540, "blue", "голубой", 8, 0, 524},
        {186, 911, "aroma", "аромат", 9, 0, 1298},
        {189, 912, "high", "высокий", 10, 0, 68},
        {192, 6175, "fragrant liquor", "душистое вино", 10, 0, 1718},
        {193, 6176, "tripod", "треножник", 10, 0, 292},
        {199, 6301, "cereals", "хлебные злаки", 11, 0, 1787},
        {200, 2605, "hemp", "конопля", 11, 0, 618},
        {204, 6322, "embroidery", "вышивка", 12, 0, 1719},
        {207, 813, "drum", "барабан", 13, 0, 1603},
        {208, 1643, "rat", "крыса", 13, 0, 1237},
        {209, 2351, "nose", "нос", 14, 0, 80},
        {214, 6349, "flute", "флейта", 17, 0, 1243},
    };
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.bushu);
        const TBushu& r = BushuArray[f.bushu];
        EXPECT_EQ(r.Code, f.code);
        EXPECT_EQ(r.Name, u(f.name));
        EXPECT_EQ(r.Rus, u(f.rus));
        EXPECT_EQ(r.X, f.x);
        EXPECT_EQ(r.Y, f.y);
        EXPECT_EQ(r.Rad, f.rad);
    }
    EXPECT_EQ(BushuArray[61].Code, 1430);
    EXPECT_TRUE(BushuArray[61].Name.isEmpty());
    EXPECT_EQ(BushuArray[74].Name, u("moon"));
    EXPECT_EQ(BushuArray[74].Code, 0);
    const std::pair<int, const char*> variants[] = {{5, "112*160*"}, {9, "2009*75*306*613*"}, {140, "3603*3007*3008*"},
                                                    {210, "769*922*"}, {1, ""}, {214, ""}};
    int withVariants = 0;
    for (int b = 1; b <= BushuCount; ++b) withVariants += !BushuArray[b].Variants.isEmpty();
    EXPECT_EQ(withVariants, 28);
    for (const auto& [b, v] : variants) EXPECT_EQ(BushuArray[b].Variants, u(v)) << b;
}

TEST(ClassicalRadicals, UserNamesReplaceTheNameOfTheInterfaceLanguage) {
    FakeTable t;
    t.info[{4, 7}] = u("00085water\\вода1#85");
    t.codes[{4, 7}] = 64;
    t.custom[64] = u("three drops");
    FormBushuArray(t.source(), false);
    EXPECT_EQ(BushuArray[85].Name, u("three drops"));
    EXPECT_EQ(BushuArray[85].Rus, u("вода"));
    FormBushuArray(t.source(), true);
    EXPECT_EQ(BushuArray[85].Name, u("water"));
    EXPECT_EQ(BushuArray[85].Rus, u("three drops"));
}

TEST(ClassicalRadicals, NamesAtTheStartOfTheBody) {
    struct Case {
        const char* body;
        const char* enBefore;
        const char* en;
        const char* rn;
    };
    const Case cases[] = {
        {"water\\вода1#85", "", "water", "вода"},
        {"dancing feet/legs\\ноги@2", "", "dancing feet/legs", "ноги"},
        {"o'clock-x\\час", "", "o'clock-x", "час"},
        {"\\только русское3", "", "", "только русское"},
        {"water1#85", "", "water", ""},
        {"water\\вода1", "kept", "kept", "вода"},
        {"1#85", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        QString en = u(c.enBefore), rn = u("old");
        TakeRadNames(u(c.body), en, rn);
        EXPECT_EQ(en, u(c.en));
        if (*c.body) {
            EXPECT_EQ(rn, u(c.rn));
        }
    }
}

TEST(ClassicalRadicals, AVariantFoundInTheKanjiTakesTheKeysPlace) {
    FakeTable t;
    t.info[{4, 7}] = u("00085water\\вода1#85");
    t.codes[{4, 7}] = 64;
    t.info[{3, 12}] = u("02085water left\\вода слева0");
    t.codes[{3, 12}] = 2085;
    t.outside[223] = u("07777water below\\вода снизу0");
    // 9 (person) has no cell here: its strokes come from its own info string.
    t.decompositions[100] = {{2085, 5, 0, 64}};       // the variant of 85 in a cell
    t.decompositions[101] = {{7, 8, 0}, {223, 0}};    // a variant without a cell, second row
    t.decompositions[102] = {{7, 8, 0, 2085}};        // after the row's end: not seen
    t.decompositions[2798] = {{2009, 3, 0}};          // the fixed correction makes it 75
    FormBushuArray(t.source(), false);

    struct Case {
        int bushu, kanji, glyph, strokes, shown;
    };
    const Case cases[] = {
        {85, 100, 2085, 3, -2085},
        {85, 101, 7777, 7, -223},
        // The key's glyph number 85 stands in no cell here: its strokes come with its radical's string.
        {85, 102, 85, 7, 85},
        {85, 20000, 85, 7, 85},  // beyond the decomposed kanji
        {1, 100, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kanji);
        const BushuGlyph g = BushuCode(c.bushu, c.kanji, t.source());
        EXPECT_EQ(g.Glyph, c.glyph);
        EXPECT_EQ(g.Strokes, c.strokes);
        EXPECT_EQ(g.ShownBushu, c.shown);
    }
    t.outside[75] = u("00075man left\\человек слева0");
    const BushuGlyph person = BushuCode(9, 2798, t.source());
    EXPECT_EQ(person.ShownBushu, -75);
    EXPECT_EQ(person.Glyph, 75);
}

// A key's own strokes: its cell's column (or the last column's count of its
// row) when the code of its glyph stands in the table; otherwise, and for a
// record of 10 or more strokes without a row, the count given with its
// radical's information string, never the stroke count kept in X.
TEST(ClassicalRadicals, KeyStrokesComeFromTheCellOfItsGlyphCode) {
    const struct {
        const char* what;
        int bushu;
        bool glyphHasCell;
        int strokes;
    } cases[] = {
        {"walked cell, glyph code in the table", 85, true, 4},
        {"walked cell, glyph code not in the table", 85, false, 6},
        {"walked cell of column 10", 195, true, 11},
        {"fixed record without a cell", 89, false, 9},
        {"fixed record without a cell, glyph code in the table", 89, true, 4},
        {"fixed record of 17 strokes without a row", 214, true, 12},
        {"fixed record of 17 strokes, glyph code not in the table", 214, false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTable t;
        t.info[{4, 7}] = u("00085water\\вода1#85");
        t.codes[{4, 7}] = 64;
        t.info[{10, 21}] = u("00195fish\\рыба1#195");
        t.codes[{10, 21}] = 1500;
        t.strokes[64] = 6;
        t.strokes[1586] = 9;   // bushu 89's radical
        t.strokes[1243] = 12;  // bushu 214's radical
        if (c.glyphHasCell) {
            // A cell elsewhere that holds the glyph number as its code.
            for (const int glyph : {85, 195, 4480, 6349}) t.codes[{9, glyph % 50 + 1}] = glyph;
        }
        FormBushuArray(t.source(), false);
        EXPECT_EQ(BushuCode(c.bushu, 1, t.source()).Strokes, c.strokes);
    }
}

TEST(ClassicalRadicals, IndexNeverGoesBelowZero) {
    EXPECT_EQ(BushuIndex(85, 12, 3), u("85.9"));
    EXPECT_EQ(BushuIndex(85, 3, 3), u("85.0"));
    EXPECT_EQ(BushuIndex(213, 2, 16), u("213.0"));
}

}  // namespace
