// Glyph numbers, sheet layout, the pictures in the cells and recoloured copies.

#include "GlyphTestSupport.h"

#include "data/CodeBook.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace glyphtest;

namespace {

QString ch(char32_t c) { return QString::fromUcs4(&c, 1); }

TEST(GlyphCharacters, JisKanjiInRowCellOrder)
{
    struct Case {
        int number;
        char32_t cp;
    };
    const Case cases[] = {
        {1, 0x4E9C},     // 亜, row 16 cell 1
        {19, 0x9BF5},    // 鯵, row 16 cell 19
        {94, 0x852D},    // 蔭, end of row 16
        {95, 0x9662},    // 院, row 17 cell 1
        {2965, 0x8155},  // 腕, last of level 1 (row 47 cell 51)
        {2966, 0x5F0C},  // 弌, first of level 2 (row 48 cell 1)
        {6355, 0x7199},  // 熙, row 84 cell 6
        {0, 0},
        {6356, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JisKanjiCodePoint(c.number), c.cp) << c.number;
}

// Every JIS kanji number against the character converter's own decoding of
// its row and cell, and every position the table leaves out is one EUC-JP
// does not fill with a kanji.
TEST(GlyphCharacters, JisKanjiAreWhatEucJpDecodesEachPositionTo)
{
    int number = 0;
    for (int row = 16; row <= 84; ++row)
        for (int cell = 1; cell <= 94; ++cell) {
            QStringDecoder decode("EUC-JP", QStringDecoder::Flag::Stateless);
            if (!decode.isValid())
                GTEST_SKIP() << "no EUC-JP converter here";
            QByteArray bytes;
            bytes.append(char(0xA0 + row)).append(char(0xA0 + cell));
            const QString text = decode.decode(bytes);
            const bool kanji = !decode.hasError() && text.size() == 1 && text[0].unicode() >= 0x3400 &&
                               text[0] != QChar::ReplacementCharacter;
            if (!kanji)
                continue;
            ++number;
            ASSERT_EQ(JisKanjiCodePoint(number), char32_t(text[0].unicode()))
                << "row " << row << " cell " << cell << " (number " << number << ")";
        }
    EXPECT_EQ(number, JisKanjiCount);
}

TEST(GlyphCharacters, NumbersBeyondJisComeFromTheLookupAndElementsFromTheirTable)
{
    SetKanjiCodePointLookup([](int n) { return n == 7000 ? char32_t(0x20B9F) : char32_t(0); });
    EXPECT_EQ(GlyphText(7000), ch(0x20B9F));  // a surrogate pair
    EXPECT_EQ(GlyphText(7001), QString());
    EXPECT_EQ(GlyphText(3), ch(0x5A03));      // 娃: JIS, not the lookup
    SetKanjiCodePointLookup(nullptr);

    ClearElementGlyphShapes();
    EXPECT_EQ(GlyphText(8001), QString());
    SetElementGlyphShape(8001, ch(0x2E85));  // ⺅
    EXPECT_EQ(GlyphText(8001), ch(0x2E85));
    SetElementGlyphShape(10000, "x");  // a kanji number, never a picture: ignored
    EXPECT_EQ(ElementGlyphShape(10000), QString());
    ClearElementGlyphShapes();
}

// Kanji numbers 8001-9999 are also element picture numbers: a kanji number
// reaches its kanji (樑 is kanji 8321 of the default database), a glyph
// number its picture; pictures past the sheets (up to 9999) have shapes too.
TEST(GlyphCharacters, KanjiNumbersAndPictureNumbersShareARangeApart)
{
    SetKanjiCodePointLookup([](int n) {
        return n == 8321 ? char32_t(0x6A11) : n == 9500 ? char32_t(0x6A0B) : n == 12628 ? char32_t(0x4EBB) : char32_t(0);
    });
    ClearElementGlyphShapes();
    SetElementGlyphShape(8321, ch(0x2E8C));
    SetElementGlyphShape(9500, ch(0x2EA9));
    struct Case { int number; QString kanji, glyph; };
    const Case cases[] = {
        {8321, ch(0x6A11), ch(0x2E8C)},  // 樑, and the picture of that number
        {9500, ch(0x6A0B), ch(0x2EA9)},  // past the sheets' pictures
        {8322, QString(), QString()},    // neither known
        {12628, ch(0x4EBB), ch(0x4EBB)}, // 亻: a kanji either way
        {1, ch(0x4E9C), ch(0x4E9C)},
        {0, QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KanjiText(c.number), c.kanji) << c.number;
        EXPECT_EQ(GlyphText(c.number), c.glyph) << c.number;
    }
    SetKanjiCodePointLookup(nullptr);
    ClearElementGlyphShapes();
}

TEST(GlyphCharacters, CodeBookFillsTheElementTableFirstEntryWins)
{
    CodeBook book;
    book.parse(QStringLiteral("2\t⺩\t4\t8046\t0\t96\t4.13\tchosen\tx\tjade\t\n"
                              "3\t王\t4\t8046\t0\t96\t-\tchosen\tx\tking\t\n"
                              "1\t白\t5\t2244\t2244\t106\t5.5\tpinned\tx\twhite\t\n"));
    ASSERT_EQ(book.size(), 3) << book.errors().join("; ").toStdString();
    ClearElementGlyphShapes();
    EXPECT_EQ(FillElementGlyphShapes(book), 1);
    EXPECT_EQ(GlyphText(8046), QStringLiteral("⺩"));
    ClearElementGlyphShapes();
}

TEST(GlyphSheetLayout, SizesAndCellsOfNumbers)
{
    struct Size {
        int key, width, height;
    };
    const Size sizes[] = {{16, 1280, 1280}, {24, 1920, 2256}, {48, 3840, 3840}, {49, 3840, 720},
                          {112, 204, 60},   {124, 408, 120},  {248, 816, 240}};
    for (const Size& s : sizes) {
        const GlyphSheetLayout* l = GlyphSheetLayoutFor(s.key);
        ASSERT_NE(l, nullptr) << s.key;
        EXPECT_EQ(l->columns * l->cellSize, s.width) << s.key;
        EXPECT_EQ(l->rows * l->cellSize, s.height) << s.key;
    }
    EXPECT_EQ(GlyphSheetLayoutFor(32), nullptr);

    struct Cell {
        int key, number, cell;
    };
    const Cell cells[] = {
        {24, 6355, 6354}, {24, 8001, 6355},  // row 79, column 35, right after 熙
        {24, 9112, 7466}, {49, 8001, 35},    {49, 9112, 1146}, {48, 1, 0},
        {16, 6355, 6354},
        // Numbers the sheets hold nothing for draw nothing, rather than the
        // picture of another number.
        {24, 8000, -1},   {24, 6356, -1},    {48, 6356, -1},   {48, 8001, -1},
        {16, 8001, -1},   {49, 6355, -1},    {49, 9113, -1},   {16, 0, -1},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(GlyphSheetCell(c.key, c.number), c.cell) << c.key << "/" << c.number;
    EXPECT_EQ(6355 % 80, 35);
    EXPECT_EQ(6355 / 80, 79);

    // What a cell shows, including the repeated ones.
    EXPECT_EQ(GlyphSheetNumber(48, 6355), 8001);
    EXPECT_EQ(GlyphSheetNumber(48, 6399), 8045);
    EXPECT_EQ(GlyphSheetNumber(49, 0), 6321);
    EXPECT_EQ(GlyphSheetNumber(49, 34), 6355);
    EXPECT_EQ(GlyphSheetNumber(24, 7467), 0);
    EXPECT_EQ(GlyphSheetNumber(16, 6355), 0);
    EXPECT_EQ(GlyphSheetNumber(16, 6400), 0);
}

TEST(GlyphSheetLayout, KanaCellsByCode)
{
    struct Case {
        const char* code;
        int column, row;
    };
    // gakko: ga, small tsu, ko, long vowel.
    const Case cases[] = {{"ga", 11, 0}, {"ye", 7, 3}, {"ko", 1, 4}, {"qu", 9, 2}, {" a", 0, 0},
                          {"vu", 9, 2},  {"Xo", 16, 4}, {"xa", 10, 0}, {"po", 15, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(KanaSheetCell(QString::fromLatin1(c.code)), c.row * 17 + c.column) << c.code;
    for (const char* bad : {"1a", "kz", "k", "kaa", "Ka", ""})
        EXPECT_EQ(KanaSheetCell(QString::fromLatin1(bad)), -1) << bad;

    const int ka = KanaSheetCell(u"ka");
    EXPECT_EQ(KanaSheetText(false, ka), QStringLiteral("か"));
    EXPECT_EQ(KanaSheetText(true, ka), QStringLiteral("カ"));
    EXPECT_EQ(KanaSheetText(false, KanaSheetCell(u"qu")), QStringLiteral("う"));
    EXPECT_EQ(KanaSheetText(true, KanaSheetCell(u"qu")), QStringLiteral("ー"));
    EXPECT_EQ(KanaSheetText(false, KanaSheetCell(u"ye")), QStringLiteral("っ"));
    EXPECT_EQ(KanaSheetText(true, KanaSheetCell(u"yi")), QStringLiteral("ン"));
    // Every cell of the table shows something.
    for (int cell = 0; cell < 85; ++cell)
        EXPECT_FALSE(KanaSheetText(false, cell).isEmpty()) << KanaSheetCode(cell).toStdString();
}

TEST(GlyphSheetPictures, KanjiCellHoldsThatKanji)
{
    const QString family = GlyphSheetFamily();
    ASSERT_FALSE(family.isEmpty()) << "no Japanese font installed (fonts-noto-cjk or fonts-ipaexfont)";
    struct Case {
        int key;
        int number;
    };
    // Neighbours in the same row and the row below must look less alike, so
    // an off-by-one or a wrong row shows.
    const Case cases[] = {{48, 1}, {48, 1000}, {48, 2965}, {48, 2966}, {48, 6355},
                          {24, 2}, {24, 4000}, {16, 500}, {49, 6355}};
    for (const Case& c : cases) {
        GlyphSheet* sheet = GlyphSheetFor(c.key);
        const int cell = c.key == 49 ? 34 : GlyphSheetCell(c.key, c.number);
        const QImage picture = sheet->cellImage(cell);
        ASSERT_EQ(picture.size(), QSize(sheet->cellSize(), sheet->cellSize()));
        const double same = inkDistance(picture, directRendering(GlyphText(c.number), family));
        EXPECT_LT(same, c.key == 16 ? 80 : 40) << c.key << "/" << c.number;
        for (int other : {c.number - 1, c.number + 1, c.number + 80}) {
            if (other < 1 || other > JisKanjiCount)
                continue;
            const double diff = inkDistance(picture, directRendering(GlyphText(other), family));
            EXPECT_LT(same, diff) << c.key << "/" << c.number << " looks like " << other;
        }
    }
}

TEST(GlyphSheetPictures, KanaCellHoldsThatKana)
{
    const QString family = GlyphSheetFamily();
    GlyphSheet* hiragana = GlyphSheetFor(SheetHiragana48);
    GlyphSheet* katakana = GlyphSheetFor(SheetKatakana);
    const QImage ka = hiragana->cellImage(KanaSheetCell(u"ka"));
    EXPECT_LT(inkDistance(ka, directRendering("か", family)), inkDistance(ka, directRendering("き", family)));
    const QImage ko = katakana->cellImage(KanaSheetCell(u"ko"));
    EXPECT_LT(inkDistance(ko, directRendering("コ", family)), inkDistance(ko, directRendering("こ", family)));
    // Small kana keep their place on the base line: ゃ is shorter than や and
    // its top lies lower, its bottom about as low.
    const QRect small = inkBounds(hiragana->cellImage(KanaSheetCell(u"xa")));
    const QRect full = inkBounds(hiragana->cellImage(KanaSheetCell(u"ya")));
    ASSERT_FALSE(small.isEmpty());
    EXPECT_LT(small.height(), full.height());
    EXPECT_GT(small.top(), full.top() + 4);
    EXPECT_NEAR(small.bottom(), full.bottom(), 3);
}

TEST(GlyphSheetPictures, ElementCellsAreEmptyUntilTheirShapeIsKnown)
{
    ClearElementGlyphShapes();
    GlyphSheet* rad = GlyphSheetFor(SheetGlyphs48Rad);
    EXPECT_TRUE(inkBounds(rad->cellImage(35)).isEmpty());
    SetElementGlyphShape(8001, QStringLiteral("⺅"));
    EXPECT_FALSE(rad->cellReady(35));  // the new shape cleared the old picture
    EXPECT_FALSE(inkBounds(rad->cellImage(35)).isEmpty());
    EXPECT_FALSE(inkBounds(GlyphSheetFor(SheetGlyphs24)->cellImage(6355)).isEmpty());
    EXPECT_FALSE(inkBounds(GlyphSheetFor(SheetGlyphs48)->cellImage(6355)).isEmpty());  // the repeat
    ClearElementGlyphShapes();
    EXPECT_TRUE(inkBounds(rad->cellImage(35)).isEmpty());
}

TEST(GlyphSheetPictures, CellsRenderOnceAndOnlyWhenAsked)
{
    GlyphSheet* sheet = GlyphSheetFor(SheetGlyphs16);
    sheet->reset();
    const long long before = GlyphCellsRendered();
    sheet->ensureCell(100);
    sheet->ensureCell(100);
    sheet->cellImage(100);
    EXPECT_EQ(GlyphCellsRendered(), before + 1);
    EXPECT_EQ(sheet->readyCellCount(), 1);
    EXPECT_FALSE(sheet->ensureCell(6400));
    EXPECT_FALSE(sheet->ensureCell(-1));
    EXPECT_TRUE(sheet->cellImage(6400).isNull());
}

// A text of several glyphs sets each one a step to the right of the one
// before, the same step for a repeated character; a single glyph stands at
// the pen's start, where the first glyph of a longer text stands.
TEST(GlyphSheetOutline, GlyphsOfATextStandSideBySide)
{
    const char32_t cases[] = {0x6728 /* 木 */, 0x4E00 /* 一 */, U'A', 0x3042 /* あ */};
    for (char32_t c : cases) {
        const QString one = ch(c);
        const QRectF r1 = GlyphSheetPath(one, 40).boundingRect();
        const QRectF r2 = GlyphSheetPath(one + one, 40).boundingRect();
        const QRectF r3 = GlyphSheetPath(one + one + one, 40).boundingRect();
        ASSERT_FALSE(r1.isEmpty()) << one.toStdString();
        const double step = r2.width() - r1.width();
        EXPECT_GE(step, r1.width()) << one.toStdString() << ": the glyphs overlap";
        EXPECT_NEAR(r3.width() - r2.width(), step, 0.01) << one.toStdString();
        EXPECT_NEAR(r2.left(), r1.left(), 0.01) << one.toStdString();
        EXPECT_NEAR(r3.top(), r1.top(), 0.01) << one.toStdString() << ": one base line";
    }
}

TEST(ColoredGlyphs, RecolouringKeepsShapeAndChangesColour)
{
    const QRgb grey = 0xFF808080;
    GlyphSheet* black = GlyphSheetFor(SheetGlyphs48);
    GlyphSheet* inGrey = GlyphSheetInColor(SheetGlyphs48, grey);
    ASSERT_NE(inGrey, nullptr);
    ASSERT_NE(inGrey, black);
    const int cell = GlyphSheetCell(48, 1);
    const QImage a = black->cellImage(cell).convertToFormat(QImage::Format_ARGB32);
    const QImage b = inGrey->cellImage(cell).convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            ASSERT_EQ(qAlpha(pa), qAlpha(pb)) << x << "," << y;
            if (qAlpha(pa) == 255) {
                EXPECT_EQ(pa, 0xFF000000u);
                EXPECT_EQ(pb, grey);
                ++opaque;
            } else if (qAlpha(pa) > 32) {
                EXPECT_NEAR(qRed(pb), 0x80, 8);  // antialiased edges in the colour too
            }
        }
    EXPECT_GT(opaque, 50);
}

TEST(ColoredGlyphs, OneCopyPerKeyAndColour)
{
    const QRgb colour = 0xFF123456;
    const size_t before = ColoredGlyphs.size();
    EXPECT_EQ(FindColoredGlyphs(24, colour), -1);
    const int i = AddColoredGlyphs(24, colour);
    ASSERT_GE(i, 0);
    EXPECT_EQ(FindColoredGlyphs(24, colour), i);
    EXPECT_EQ(ColoredGlyphs[size_t(i)].Bmp->color(), colour);
    EXPECT_EQ(GlyphSheetInColor(24, colour), ColoredGlyphs[size_t(i)].Bmp.get());
    EXPECT_EQ(ColoredGlyphs.size(), before + 1);
    EXPECT_EQ(GlyphSheetInColor(24, 0xFF000000), GlyphSheetFor(24));  // black is the sheet itself
    EXPECT_EQ(ColoredGlyphs.size(), before + 1);
    for (int bad : {0, 32, 100, 124 + 1, 300})
        EXPECT_EQ(AddColoredGlyphs(bad, colour), -1) << bad;
    EXPECT_EQ(ColoredGlyphs.size(), before + 1);
}

// A cell drawn without being kept shows the pixels the kept cell shows, at
// the sheet's size and scaled, in black and in a colour; neither the sheet
// nor its black base keeps it.
TEST(ColoredGlyphs, UnkeptCellsDrawTheKeptPixels)
{
    const QRgb colour = 0xFF2050A0;
    SetElementGlyphShape(8006, QStringLiteral("⺅"));  // cell 40 of the elements' sheet
    struct Case {
        int key;
        QRgb color;
        int cell;
        int target;
    };
    const Case cases[] = {{SheetGlyphs24, colour, GlyphSheetCell(24, 1200), 24},
                          {SheetGlyphs24, 0xFF000000, GlyphSheetCell(24, 77), 24},
                          {SheetGlyphs48, colour, GlyphSheetCell(48, 3000), 16},
                          {SheetGlyphs48Rad, colour, 40, 48},
                          {SheetHiragana, colour, KanaSheetCell(u"ka"), 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GlyphSheet* sheet = GlyphSheetInColor(c.key, c.color);
        GlyphSheet* base = GlyphSheetFor(c.key);
        sheet->reset();
        base->reset();
        const QRectF target(3, 2, c.target, c.target);
        auto drawn = [&](bool keep) {
            return glyphtest::drawnCell(sheet, c.cell, target, QSize(60, 60), QImage::Format_ARGB32, keep);
        };
        const QImage unkept = drawn(false);
        EXPECT_EQ(sheet->readyCellCount(), 0);
        EXPECT_EQ(base->readyCellCount(), 0);
        EXPECT_FALSE(inkBounds(unkept).isEmpty());
        EXPECT_TRUE(unkept == drawn(true));
        EXPECT_TRUE(sheet->cellReady(c.cell));
        EXPECT_TRUE(unkept == drawn(false));  // a kept cell is drawn from the sheet
    }
    ClearElementGlyphShapes();
}

// However the painter and the picture under it stand, a cell drawn without
// being kept leaves the pixels the painter leaves drawing the kept cell:
// both picture formats, a clear ground and one with ink under the cell, a
// moved painter, a clip, a scaled cell and the picture's edges (places
// between pixels differ: the kept cell's neighbours on its strip show).
TEST(ColoredGlyphs, UnkeptCellsOnAnyGroundLeaveWhatThePainterLeaves)
{
    const QRgb colour = 0xC02050A0;  // translucent: the blend shows in every pixel
    struct Case {
        const char* what;
        QImage::Format format;
        QRgb color;
        QRectF target;
        bool inkedGround;
        QPointF moved;
        bool clipped;
    };
    const Case cases[] = {
        {"clear, straight alpha", QImage::Format_ARGB32, colour, {3, 2, 24, 24}, false, {}, false},
        {"clear, premultiplied", QImage::Format_ARGB32_Premultiplied, colour, {3, 2, 24, 24}, false, {}, false},
        {"clear, black", QImage::Format_ARGB32, 0xFF000000, {0, 0, 24, 24}, false, {}, false},
        {"ink under the cell", QImage::Format_ARGB32, colour, {3, 2, 24, 24}, true, {}, false},
        {"ink under the cell, premultiplied", QImage::Format_ARGB32_Premultiplied, colour, {3, 2, 24, 24}, true, {},
         false},
        {"moved painter", QImage::Format_ARGB32, colour, {3, 2, 24, 24}, false, {7, 5}, false},
        {"clipped", QImage::Format_ARGB32, colour, {3, 2, 24, 24}, false, {}, true},
        {"scaled", QImage::Format_ARGB32, colour, {3, 2, 20, 20}, false, {}, false},
        {"at the picture's edge", QImage::Format_ARGB32, colour, {36, 36, 24, 24}, false, {}, false},
        {"past the picture's edge", QImage::Format_ARGB32, colour, {45, 40, 24, 24}, false, {}, false},
    };
    const int cell = GlyphSheetCell(SheetGlyphs24, 1200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlyphSheet* sheet = GlyphSheetInColor(SheetGlyphs24, c.color);
        sheet->reset();
        GlyphSheetFor(SheetGlyphs24)->reset();
        auto drawn = [&](bool keep) {
            QImage image(60, 60, c.format);
            image.fill(Qt::transparent);
            if (c.inkedGround)
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 60; ++x)
                        if ((x + y) % 3 == 0)
                            image.setPixel(x, y, c.format == QImage::Format_ARGB32 ? 0x40FF8000 : 0x40402000);
            QPainter p(&image);
            p.translate(c.moved);
            if (c.clipped)
                p.setClipRect(QRect(0, 0, 50, 50));
            if (keep)
                sheet->drawCell(p, cell, c.target);
            else
                sheet->drawCellUnkept(p, cell, c.target);
            return image;
        };
        const QImage unkept = drawn(false);
        EXPECT_EQ(sheet->readyCellCount(), 0);
        EXPECT_FALSE(inkBounds(unkept).isEmpty());
        const QImage kept = drawn(true);
        ASSERT_EQ(unkept.size(), kept.size());
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)  // stored values, not converted ones
                differing += reinterpret_cast<const QRgb*>(unkept.constScanLine(y))[x] !=
                             reinterpret_cast<const QRgb*>(kept.constScanLine(y))[x];
        EXPECT_EQ(differing, 0);
    }
}

TEST(PixelColours, ReplaceExactValuesOnly)
{
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage img(4, 1, format);
        img.setPixel(0, 0, 0xFF000000);
        img.setPixel(1, 0, 0xFF010000);
        img.setPixel(2, 0, 0xFF000000);
        img.setPixel(3, 0, 0xFFFFFFFF);
        ReplaceBitmapColor(img, 0xFF000000, 0xFF00FF00);
        EXPECT_EQ(img.pixel(0, 0), 0xFF00FF00u);
        EXPECT_EQ(img.pixel(1, 0), 0xFF010000u);
        EXPECT_EQ(img.pixel(2, 0), 0xFF00FF00u);
        ReplacePixelColor(img, 3, 0, 0xFFFF0000);
        EXPECT_EQ(img.pixel(3, 0), 0xFFFF0000u);
        EXPECT_EQ(img.pixel(1, 0), 0xFF010000u);
        ReplacePixelColor(img, 9, 9, 0xFF0000FF);  // outside: nothing
        EXPECT_EQ(img.pixel(0, 0), 0xFF00FF00u);
    }
    QImage empty;
    ReplaceBitmapColor(empty, 0, 1);
    ReplacePixelColor(empty, 0, 0, 1);
    EXPECT_TRUE(empty.isNull());
}

}  // namespace
