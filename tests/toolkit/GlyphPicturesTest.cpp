// The glyph drawers, image preparation and the small picture elements.

#include "GlyphTestSupport.h"

#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace glyphtest;

namespace {

// Checks the glyph drawers and small picture elements by drawing into an ImageSurface and
// measuring the pixels left there. The drawers read global settings, so the fixture saves four of
// them before each test and puts them back afterwards, which keeps one test's scale or font out of
// the next. Most tests call prepare for a clear bitmap, draw, then find the ink with inkBounds or
// compare it with a sheet cell or a direct rendering. The speaker colour and the kanji lookup are
// outside the fixture, so tests that change those put them back themselves.
class GlyphPicturesTest : public ::testing::Test {
protected:
    // UtilityMarkSize and CurrentFontAndColor are saved but get no fixed start value, so a test
    // whose result depends on either sets it itself.
    void SetUp() override
    {
        savedScale = WorkScale;
        savedMark = UtilityMarkSize;
        savedBitmap = DrawThisAsBitmap;
        savedFont = CurrentFontAndColor;
        WorkScale = 1;
        DrawThisAsBitmap = false;
    }
    // Runs also when an ASSERT has left the test body early, so the saved globals come back then
    // too. Element shapes are cleared, not saved, so each test starts without those of the one
    // before.
    void TearDown() override
    {
        WorkScale = savedScale;
        UtilityMarkSize = savedMark;
        DrawThisAsBitmap = savedBitmap;
        CurrentFontAndColor = savedFont;
        ClearElementGlyphShapes();
    }
    // The colour is fully transparent, so whatever ink is found later was drawn by the test. The
    // final 1 leaves no scene open; a test that wants one calls beginScene after this.
    static void prepare(ImageSurface& image, double w, double h)
    {
        image.Width = w;
        image.Height = h;
        PrepareImageBitmap(image, 0x00000000, 1);
    }
    double savedScale = 1;
    int savedMark = 4;
    bool savedBitmap = false;
    TFontAndColor savedFont;
};

TEST_F(GlyphPicturesTest, SourceChoiceOfTheDrawers)
{
    struct Case {
        int number;
        int source;
        bool bitmapPage;
        bool fromFont;
    };
    // 6355 and 6356 pin the edge: with the sheets as source, 6355 still comes from a sheet and
    // 6356 from the font. Only the forced source keeps a higher number such as 8001 on the sheets.
    // Source -1 goes to the font, as GlyphSourceFont does, and 3 does not.
    const Case cases[] = {
        {8001, GlyphSourceSheets, false, true},   // every number above 6355
        {8001, GlyphSourceForceSheets, false, false},
        {6356, GlyphSourceSheets, false, true},
        {6355, GlyphSourceSheets, false, false},
        {1, GlyphSourceFont, false, true},
        {1, GlyphSourceFont, true, false},        // the fonts page shows sheet samples
        {1, -1, false, true},
        {1, 3, false, false},
    };
    for (const Case& c : cases) {
        // Set for every case, so no row depends on the one before it.
        DrawThisAsBitmap = c.bitmapPage;
        EXPECT_EQ(GlyphComesFromFont(c.number, c.source), c.fromFont) << c.number << "/" << c.source;
    }
}

TEST_F(GlyphPicturesTest, PrepareSizesClearsAndLeavesTheSceneAsAsked)
{
    // The two sizes tell the rounding rules apart: rounding halves up would give 11 and 12, where
    // halves to even give 10 and 12.
    ImageSurface image(10.5, 11.5);
    EndImageScene(image);  // no scene, no bitmap: nothing happens
    // The final 0 asks for the scene to stay open after the fill, though none was open before the
    // call.
    PrepareImageBitmap(image, 0xFFFF0000, 0);
    EXPECT_EQ(image.Bitmap.size(), QSize(10, 12));  // halves to even
    EXPECT_TRUE(image.sceneOpen());
    EndImageScene(image);
    EXPECT_FALSE(image.sceneOpen());
    EXPECT_EQ(image.Bitmap.pixel(3, 3), 0xFFFF0000u);

    // Resizing while the caller's scene is open keeps a scene open on the new bitmap.
    image.beginScene();
    image.Width = 30;
    PrepareImageBitmap(image, 0xFF00FF00, 0);
    EXPECT_EQ(image.Bitmap.width(), 30);
    EXPECT_TRUE(image.sceneOpen());
    // The size stays the same here, so the closed scene comes from the 1 alone, even though the
    // caller had opened a scene.
    PrepareImageBitmap(image, 0xFF0000FF, 1);
    EXPECT_FALSE(image.sceneOpen());
    // Column 29 is the last of the widened bitmap, so this shows the fill reaching the new part
    // and not just the old ten columns.
    EXPECT_EQ(image.Bitmap.pixel(29, 0), 0xFF0000FFu);
}

TEST_F(GlyphPicturesTest, DrawersKeepTheCallersSceneOpen)
{
    ImageSurface image;
    prepare(image, 100, 60);
    // Two drawers follow in one scene: if either closed it behind the caller's back, the check
    // after them would fail.
    image.beginScene();
    DrawGlyph24FromAtlas(image, 1, 0, 0, 0xFF000000);
    DrawGlyph48(image, 1, 30, 0, 0xFF000000, GlyphSourceSheets);
    EXPECT_TRUE(image.sceneOpen());
    image.endScene();
    // Without a scene of the caller's, each drawer closes the one it opened.
    DrawGlyph24(image, 2, 0, 30, 0xFF000000, GlyphSourceSheets);
    EXPECT_FALSE(image.sceneOpen());
}

TEST_F(GlyphPicturesTest, SheetDrawerCopiesTheCellAndScalesIt)
{
    ImageSurface image;
    prepare(image, 200, 100);
    DrawGlyph48(image, 1000, 10, 20, 0xFF000000, GlyphSourceSheets);
    const QImage cell = GlyphSheetFor(48)->cellImage(GlyphSheetCell(48, 1000));
    // QImage equality compares the format as well as the pixels, hence the conversion. At the
    // sheet's own size the drawer must copy the cell exactly, without any resampling.
    EXPECT_EQ(image.Bitmap.copy(10, 20, 48, 48), cell.convertToFormat(image.Bitmap.format()));

    // 96 is twice the 48-pixel cell, so the ink should be twice as wide; the tolerance of 3 allows
    // for edges softened by scaling. The copy taken next starts at x = 100, which leaves out the
    // first glyph at 10 to 57.
    DrawGlyph48FromAtlas(image, 1000, 100, 0, 0xFF000000, 96);
    const QRect b = inkBounds(image.Bitmap.copy(100, 0, 100, 100));
    const QRect cb = inkBounds(cell);
    EXPECT_NEAR(b.width(), cb.width() * 2, 3);

    // Element pictures come from the radical sheet when forced.
    SetElementGlyphShape(8001, QStringLiteral("⺅"));
    // The bitmap is exactly one cell large, so it can be compared whole with cell 35 of sheet 49,
    // where number 8001 belongs.
    prepare(image, 48, 48);
    DrawGlyph48(image, 8001, 0, 0, 0xFF000000, GlyphSourceForceSheets);
    EXPECT_EQ(image.Bitmap, GlyphSheetFor(49)->cellImage(35).convertToFormat(image.Bitmap.format()));

    // A number with nothing behind it draws nothing.
    prepare(image, 48, 48);
    // Neither number has an element shape or a code point here. The forced source matters: without
    // it, numbers above 6355 would go to the font instead.
    DrawGlyph48(image, 7000, 0, 0, 0xFF000000, GlyphSourceForceSheets);
    DrawGlyph24(image, 8000, 0, 0, 0xFF000000, GlyphSourceForceSheets);
    EXPECT_TRUE(inkBounds(image.Bitmap).isEmpty());
}

// Glyph numbers the sheets do not hold (kanji from 6356, pictures past
// 9112) are drawn as a sheet would draw them, at every size the "Selected"
// cells and the table use; kanji numbers 8001-9999 draw their kanji.
TEST_F(GlyphPicturesTest, NumbersPastTheSheetsDrawTheirGlyph)
{
    // 刂 (7040 here), 亻 (12628), 樑 (kanji 8321), a picture past the sheets.
    SetKanjiCodePointLookup([](int n) {
        // Zero means no character. 9500 gets zero, so its picture can only come from the element
        // shape set below.
        return n == 7040 ? char32_t(0x5202) : n == 12628 ? char32_t(0x4EBB) : n == 8321 ? char32_t(0x6A11) : char32_t(0);
    });
    // 8321 is given two meanings on purpose: the kanji drawers must show U+6A11 from the lookup,
    // the glyph drawers this shape. The two 8321 rows of the table check that they are not mixed
    // up.
    SetElementGlyphShape(8321, QStringLiteral("\u2E8C"));
    SetElementGlyphShape(9500, QStringLiteral("\u8FB6"));  // 辶
    struct Case { int number; bool kanji; QString text; };
    const Case cases[] = {
        {7040, false, QStringLiteral("\u5202")}, {12628, false, QStringLiteral("\u4EBB")},
        {9500, false, QStringLiteral("\u8FB6")}, {8321, true, QStringLiteral("\u6A11")},
        {8321, false, QStringLiteral("\u2E8C")},
    };
    for (const Case& c : cases) {
        // One rendering serves all four sizes, so the pictures are matched by ink distance and not
        // pixel by pixel.
        const QImage expected = directRendering(c.text, GlyphSheetFamily());
        for (int size : {16, 24, 28, 48}) {
            ImageSurface image;
            prepare(image, 60, 60);
            // The kanji drawers take no size. Sizes 16, 28 and 48 therefore all run DrawKanji48 in
            // the same way.
            if (c.kanji)
                size == 24 ? DrawKanji24(image, c.number, 2, 2, 0xFF000000, GlyphSourceForceSheets)
                           : DrawKanji48(image, c.number, 2, 2, 0xFF000000, GlyphSourceForceSheets);
            else if (size == 24)
                DrawGlyph24FromAtlas(image, c.number, 2, 2, 0xFF000000);
            else
                DrawGlyph48FromAtlas(image, c.number, 2, 2, 0xFF000000, size);
            const QRect ink = inkBounds(image.Bitmap);
            ASSERT_FALSE(ink.isEmpty()) << c.number << " at " << size;
            // Only DrawGlyph48FromAtlas is told the target size, so only its ink is held to the
            // square of that size at (2, 2).
            if (!c.kanji && size != 24) {
                EXPECT_TRUE(QRect(2, 2, size, size).contains(ink)) << c.number << " at " << size;
            }
            EXPECT_LT(inkDistance(image.Bitmap, expected), 40) << c.number << " at " << size;
        }
    }
    // The kanji drawers from the font draw the kanji too, in its colour.
    ImageSurface image;
    prepare(image, 60, 60);
    image.Font.setFamilies({GlyphSheetFamily()});
    image.Font.setPixelSize(48);
    DrawKanji48(image, 8321, 4, 4, 0xFF0000FF, GlyphSourceFont);
    EXPECT_LT(inkDistance(image.Bitmap, directRendering(QStringLiteral("\u6A11"), GlyphSheetFamily())), 40);
    // Antialiased edge pixels are partly transparent, so the colour is compared on opaque ones
    // alone. The count makes sure that the loop really met some.
    int opaque = 0;
    for (int y = 0; y < image.Bitmap.height(); ++y)
        for (int x = 0; x < image.Bitmap.width(); ++x)
            if (qAlpha(image.Bitmap.pixel(x, y)) == 255) {
                EXPECT_EQ(image.Bitmap.pixel(x, y), 0xFF0000FFu);
                ++opaque;
            }
    EXPECT_GT(opaque, 20);
    // The lookup is global and the fixture does not reset it. Left in place, it would give
    // characters to numbers that other tests expect to be empty.
    SetKanjiCodePointLookup(nullptr);
}

// The font path keeps each glyph it rendered: drawing it again copies the
// same pixels, and the kept picture matches the one drawn straight from the
// outline.
TEST_F(GlyphPicturesTest, KeptFontGlyphsMatchTheOutline)
{
    QFont font;
    font.setFamilies({GlyphSheetFamily()});
    font.setPixelSize(24);
    ImageSurface direct, kept;
    prepare(direct, 40, 40);
    prepare(kept, 40, 40);
    DrawGlyphFromFont(direct, GlyphText(1000), font, 5, 5, 0xFF202020);
    // The bitmap is cleared before each pass, so what is compared below is the second drawing
    // alone, the one that can use the kept glyph.
    for (int i = 0; i < 2; ++i) {
        prepare(kept, 40, 40);
        DrawKanji24(kept, 1000, 5, 5, 0xFF202020, GlyphSourceFont, &font);
    }
    EXPECT_EQ(inkBounds(kept.Bitmap), inkBounds(direct.Bitmap));
    // Font, size, place and colour are the same in both pictures, so the limit is far tighter than
    // the 40 used where sizes differ.
    EXPECT_LT(inkDistance(kept.Bitmap, direct.Bitmap), 3);
}

TEST_F(GlyphPicturesTest, ColouredGlyphsMakeOneCopyPerSheetOnFirstUse)
{
    const QRgb grey = 0xFF808080;
    // Emptied first so that the count below is exact: copies made by earlier tests would add to
    // it.
    ColoredGlyphs.clear();
    ImageSurface image;
    prepare(image, 48, 48);
    DrawGlyph48(image, 1, 0, 0, grey, GlyphSourceSheets);
    // One coloured glyph of size 48 makes copies of both sheets 48 and 49, although only one of
    // them holds glyph 1.
    ASSERT_EQ(ColoredGlyphs.size(), 2u);
    EXPECT_GE(FindColoredGlyphs(48, grey), 0);
    EXPECT_GE(FindColoredGlyphs(49, grey), 0);
    const QRect ink = inkBounds(image.Bitmap);
    ASSERT_FALSE(ink.isEmpty());

    // The second grey glyph adds no copy and renders nothing anew.
    const long long rendered = GlyphCellsRendered();
    // The bitmap is cleared again, so the grey pixels counted below come from the second drawing,
    // made from the copy already there.
    prepare(image, 48, 48);
    DrawGlyph48(image, 1, 0, 0, grey, GlyphSourceSheets);
    EXPECT_EQ(ColoredGlyphs.size(), 2u);
    EXPECT_EQ(GlyphCellsRendered(), rendered);
    int greyPixels = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            greyPixels += image.Bitmap.pixel(x, y) == grey;
    EXPECT_GT(greyPixels, 50);
}

TEST_F(GlyphPicturesTest, FontDrawerCentresTheGlyphInASquareOfTheFontSize)
{
    ImageSurface image;
    prepare(image, 120, 120);
    image.Font.setFamilies({GlyphSheetFamily()});
    image.Font.setPixelSize(60);
    DrawGlyph48(image, 1, 30, 20, 0xFF0000FF, GlyphSourceFont);
    const QRect ink = inkBounds(image.Bitmap);
    ASSERT_FALSE(ink.isEmpty());
    // QRect::right() is the last column inside, so 1 is added before halving: ink from 40 to 79
    // gives (40 + 79 + 1) / 2 = 60, the middle of a 60-pixel square starting at 30.
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 30 + 30, 1.5);
    EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, 20 + 30, 1.5);
    EXPECT_LE(ink.width(), 60);
    EXPECT_LT(inkDistance(image.Bitmap, directRendering(GlyphText(1), GlyphSheetFamily())), 40);
    // Opaque pixels are the colour.
    EXPECT_EQ(image.Bitmap.pixel(ink.center()) | 0, image.Bitmap.pixel(ink.center()));
    // Without this flag the colour check would pass even if no pixel were opaque.
    bool sawColour = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb p = image.Bitmap.pixel(x, y);
            if (qAlpha(p) == 255) {
                EXPECT_EQ(p, 0xFF0000FFu);
                sawColour = true;
            }
        }
    EXPECT_TRUE(sawColour);

    // The 24-px drawer takes its size from CurrentFontAndColor.
    CurrentFontAndColor.Font.Family = GlyphSheetFamily();
    CurrentFontAndColor.Font.Size = 20;
    prepare(image, 120, 120);
    DrawGlyph24(image, 2, 50, 50, 0xFF000000, GlyphSourceFont);
    const QRect small = inkBounds(image.Bitmap);
    // The 20-pixel square covers 50 to 69; the rectangle allows one more pixel on each side, 49 to
    // 70. A glyph drawn at the 60 pixels set on image.Font would not fit.
    EXPECT_TRUE(QRect(49, 49, 22, 22).contains(small)) << small.x() << "," << small.y() << " " << small.width();
}

TEST_F(GlyphPicturesTest, KanaSheetsBySizeScriptAndColour)
{
    struct Case {
        double textSize;
        int sheet;
    };
    // A size between two sheets takes the larger one, so 12.5 gives 16 and 21 gives 24. The 48
    // sheet is for 48 itself: 50 falls back to 24.
    const Case cases[] = {{10, 12}, {12, 12}, {12.5, 16}, {20, 16}, {21, 24}, {48, 48}, {50, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(KanaSheetSizeFor(c.textSize), c.sheet) << c.textSize;

    // Black returns the shared sheet object itself, not a coloured copy, so the pointers can be
    // compared.
    EXPECT_EQ(PickKanaSheet(16, false, 0xFF000000), GlyphSheetFor(SheetHiragana16));
    EXPECT_EQ(PickKanaSheet(16, true, 0xFF000000), GlyphSheetFor(SheetKatakana16));
    // PickKanaSheet wants a sheet size, not a text size. 20 has no sheet of its own and gives
    // null, while KanaSheetSizeFor turns it into 16 first.
    EXPECT_EQ(PickKanaSheet(20, false, 0xFF000000), nullptr);
    GlyphSheet* red = PickKanaSheet(24, true, 0xFFFF0000);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->key(), SheetKatakana);
    EXPECT_EQ(red->color(), 0xFFFF0000u);

    ImageSurface image;
    prepare(image, 4 * 17, 16);
    // gakko from the 16-px hiragana sheet, one cell after another.
    double x = 0;
    for (const char* code : {"ga", "ye", "ko", "qu"}) {
        EXPECT_TRUE(DrawKanaFromSheet(image, QString::fromLatin1(code), x, 0, 16, false, 0xFF000000));
        x += 17;
    }
    // Cells are 16 wide and set 17 apart, so the second code drawn starts at x = 17.
    const QImage tsu = GlyphSheetFor(SheetHiragana16)->cellImage(KanaSheetCell(u"ye"));
    EXPECT_EQ(image.Bitmap.copy(17, 0, 16, 16), tsu.convertToFormat(image.Bitmap.format()));
    // A code without a cell returns false, which tells the caller that nothing came from the
    // sheet.
    EXPECT_FALSE(DrawKanaFromSheet(image, u"1a", 0, 0, 16, false, 0xFF000000));
}

TEST_F(GlyphPicturesTest, MarkerDotIsScaledUtilityMarkSize)
{
    WorkScale = 1.5;
    UtilityMarkSize = 4;
    ImageSurface image;
    prepare(image, 20, 20);
    DrawMarkerDot(image, 2, 5, 5);
    const QRect ink = inkBounds(image.Bitmap, 0);
    // 4 times the scale of 1.5 is 6, so the dot covers 5 to 10 both ways.
    EXPECT_EQ(ink, QRect(5, 5, 6, 6));
    EXPECT_EQ(image.Bitmap.pixel(8, 8), 0xFFFFD700u);  // gold inside
}

TEST_F(GlyphPicturesTest, SpeakerIconGeometry)
{
    WorkScale = 1;
    const QRgb savedColour = SpeakerIconColor;
    SpeakerIconColor = 0xFFA86868;
    ImageSurface image;
    prepare(image, 60, 40);
    double x = 10, width = 0;
    // x is both input and output: it goes in as the left start and comes back as the place where
    // drawing goes on. width is output only.
    DrawSpeakerIcon(image, x, 20, 2, width);
    // Eleven lines from 10 + 5 + 2 = 17 to 27, the inner arc at 28 + 2 = 30,
    // the outer at 30 + 3 = 33; drawing goes on at 35.
    EXPECT_EQ(x, 35);
    // The width is not the distance x moved, which is 35 - 10 = 25. Layout code must not use one
    // for the other.
    EXPECT_EQ(width, 21);
    const QRect ink = inkBounds(image.Bitmap, 0);
    EXPECT_EQ(ink.left(), 17);
    EXPECT_EQ(ink.right(), 33);
    // What callers reserve before drawing: the same width, and the reach of
    // the cone's last line above and below the middle.
    EXPECT_EQ(SpeakerIconWidth(2), width);
    // The middle row 20 counts with the lower half, so the icon is twice the reach high; that is
    // why the bottom check subtracts 1 and the top check does not.
    EXPECT_EQ(ink.top(), 20 - SpeakerIconReach(2));
    EXPECT_EQ(ink.bottom(), 20 + SpeakerIconReach(2) - 1);
    EXPECT_EQ(qAlpha(image.Bitmap.pixel(29, 20)), 0);  // the gap before the arcs
    EXPECT_EQ(image.Bitmap.pixel(30, 20), 0xFFA86868u);
    // The cone widens: the last body line is taller than the first.
    EXPECT_EQ(qAlpha(image.Bitmap.pixel(17, 20 - 3)), 0);
    EXPECT_NE(qAlpha(image.Bitmap.pixel(27, 20 - 5)), 0);
    SpeakerIconColor = savedColour;
}

TEST(SpeakerIconSpace, ByKindAndOptions)
{
    const double saved = WorkScale;
    WorkScale = 2;
    SpeakerIconOptions o;
    o.EntryIconSize = 7;
    o.WordDictionaryIconSize = 5;
    // 7 + 10 = 17 for kind 1 and 5 + 10 = 15 for kind 2: the results differ by 2 just as the sizes
    // do, although WorkScale is 2.
    EXPECT_EQ(SpeakerIconSpace(1, o), 17);
    EXPECT_EQ(SpeakerIconSpace(2, o), 15);
    EXPECT_EQ(SpeakerIconSpace(3, o), 0);
    o.DrillCardRendering = true;
    EXPECT_EQ(SpeakerIconSpace(2, o), 0);
    o.InEntry = false;
    // The options build up: DrillCardRendering is still on here, so this zero is for both settings
    // together.
    EXPECT_EQ(SpeakerIconSpace(1, o), 0);
    WorkScale = saved;
}

TEST(InsertStressMark, NumberInBracketsAfterPosition)
{
    struct Case {
        const char* s;
        const char* w;
        int p;
        QString expected;
    };
    // In the first rows p is the index of the opening bracket in s: 1 in "x(2)", 2 in "ab<1>". The
    // number counts letters in the last word of w, so 1 marks the k of "kawa". U+0301 is a
    // combining accent and follows its letter. A number equal to the word's length still works;
    // whatever cannot be used returns w unchanged, including a number too large for an int.
    const Case cases[] = {
        {"x(2)", "kami", 1, QStringLiteral("ka\u0301mi")},
        {"ab<1>", "yama kawa", 2, QStringLiteral("yama k\u0301awa")},
        {"x(4)", "kami", 1, QStringLiteral("kami\u0301")},
        {"x(5)", "kami", 1, QStringLiteral("kami")},   // no fifth character
        {"x(0)", "kami", 1, QStringLiteral("kami")},
        {"x(2", "kami", 1, QStringLiteral("kami")},    // not closed
        {"x(2>", "kami", 1, QStringLiteral("kami")},
        {"x[2]", "kami", 1, QStringLiteral("kami")},
        {"x(2)", "kami", 9, QStringLiteral("kami")},   // beyond the text
        {"x(2)", "kami", -1, QStringLiteral("kami")},
        {"x(99999999999)", "kami", 1, QStringLiteral("kami")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertStressMark(c.s, c.w, c.p), c.expected) << c.s << " " << c.w;
}

TEST_F(GlyphPicturesTest, AccentTriangleStandsAboveTheLetter)
{
    ImageSurface image;
    prepare(image, 200, 20);
    image.Font.setPixelSize(14);
    image.StrokeColor = 0xFF000000;
    DrawAccentTriangle(image, "so kami", 2, 10, 2);
    const QFontMetricsF fm(image.Font);
    // Letter 2 of the last word is the a of "kami". Its middle lies at the start 10, plus the
    // width of "so k", plus half an a.
    const double c = 10 + fm.horizontalAdvance("so k") + fm.horizontalAdvance("a") / 2;
    const QRect ink = inkBounds(image.Bitmap, 0);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), c, 1.5);
    EXPECT_LE(ink.width(), 4);

    prepare(image, 200, 20);
    DrawAccentTriangle(image, "so kami", 5, 10, 2);  // the word has four letters
    // Letters count from 1, so 0 is outside the word just as 5 is, and neither leaves any ink.
    DrawAccentTriangle(image, "so kami", 0, 10, 2);
    EXPECT_TRUE(inkBounds(image.Bitmap, 0).isEmpty());
}

TEST_F(GlyphPicturesTest, FillTextAndFontColourRecords)
{
    ImageSurface image;
    prepare(image, 100, 30);
    TFontAndColor fc;
    fc.Font.Family = "Liberation Sans";
    fc.Font.Size = 16;
    fc.Color = 0xFF00AA00;
    // One record sets the fill colour, the stroke colour and the font together, so text and lines
    // drawn afterwards match.
    ApplyFontColorToImage(image, fc);
    EXPECT_EQ(image.FillColor, 0xFF00AA00u);
    EXPECT_EQ(image.StrokeColor, 0xFF00AA00u);
    EXPECT_EQ(image.Font.pixelSize(), 16);
    FillTextOnCanvas(image, "Hi", 0, 2, 2);  // colour 0 keeps the fill colour
    const QRect ink = inkBounds(image.Bitmap, 200);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 2);
    EXPECT_GE(ink.top(), 2);
    EXPECT_EQ(qGreen(image.Bitmap.pixel(ink.center())) > 0x80, true);

    TFontAndColor copy;
    CopyFontColor(copy, fc);
    EXPECT_EQ(copy, fc);
    EXPECT_EQ(FontBaselineOffset(image.Font, image.Font), 0);
    EXPECT_EQ(CyrillicWidthCorrection("привет"), 0);
}

}  // namespace
