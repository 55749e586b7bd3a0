// The pictures of the links to other kanji in the real entry frame: each is
// drawn in its own link-kanji font of the fonts page (variant forms and a
// single large form-of in the silver one, other forms-of in the big-blue one,
// cross-references in the big-blue one in a wide frame and the small-blue one
// in a narrow frame), or from the glyph sheets when those are chosen, and the
// pictures and captions stand by the glyph's height.
#include "EntryFixture.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphSheets.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QString code(int k) { return QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')); }

constexpr int kA = 1419, kB = 2160;  // the linked kanji: 食 and 日
constexpr int kForm = 1479, kLarge = 1480, kTwoForms = 1481, kRef = 1482, kRefs = 1483, kLongRef = 1484;

// Default fonts with the three link-kanji fonts at sizes of their own, so
// that a picture's side tells which font drew it; the global state back
// afterwards.
class LinkPictures : public entrytest::FreshEntryState {
protected:
    static constexpr int kSilverSize = 50, kBigBlueSize = 30, kSmallBlueSize = 14;

    void SetUp() override {
        FreshEntryState::SetUp();
        savedFonts = DisplayFontsAndColors;
        savedBoF = BoF;
        savedBase = RadicalTableBaseWidth;
        savedCells = BasicCellCount;
        savedPoints = {KanjiCodePoints[kA], KanjiCodePoints[kB]};
        KanjiCodePoints[kA] = 0x98DF;
        KanjiCodePoints[kB] = 0x65E5;
        const FontScale scale{};
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
        DisplayFontsAndColors.Fonts[dfKanjiSilverRefFont].Font.Size = kSilverSize;
        DisplayFontsAndColors.Fonts[dfKanjiBigBlueRefFont].Font.Size = kBigBlueSize;
        DisplayFontsAndColors.Fonts[dfKanjiSmallBlueRefFont].Font.Size = kSmallBlueSize;
        BoF[0] = BoF[1] = GlyphSourceFont;
        RadicalTableBaseWidth = 300;  // wide beyond 340
        BasicCellCount = 12;
    }
    void TearDown() override {
        DisplayFontsAndColors = savedFonts;
        BoF = savedBoF;
        RadicalTableBaseWidth = savedBase;
        BasicCellCount = savedCells;
        KanjiCodePoints[kA] = savedPoints[0];
        KanjiCodePoints[kB] = savedPoints[1];
        FreshEntryState::TearDown();
    }

    void addRows(entrytest::KanjiFixture& f, bool russian = false) {
        const QString nick = russian ? u("RusNick") : u("Nick");
        const QString meanings = russian ? u("Russian") : u("Meanings");
        f.addRow(kA, {{nick, "a*"}, {"Onyomi", "*KA*"}, {meanings, "|a"}, {"Str", "9"}, {"Utility", "1"},
                      {"Uncd", QString::number(0x98DF)}});
        f.addRow(kB, {{nick, "b*"}, {"Onyomi", "*NICHI*"}, {meanings, "|b"}, {"Str", "4"}, {"Utility", "1"},
                      {"Uncd", QString::number(0x65E5)}});
        const auto main = [&](int k, const QString& links, int uncd) {
            f.addRow(k, {{nick, "w*"}, {"Onyomi", "*SUI*"}, {meanings, links + u("|water")}, {"Str", "4"},
                         {"Utility", "1"}, {"Uncd", QString::number(uncd)}});
        };
        main(kForm, u("*1") + code(kA), 0x6C34);
        main(kLarge, u("$0") + code(kA), 0x6C35);
        main(kTwoForms, u("$0") + code(kA) + u("$1") + code(kB), 0x6C36);
        main(kRef, u("^0") + code(kA), 0x6C37);
        main(kRefs, u("^0") + code(kA) + u("^1") + code(kB), 0x6C38);
        main(kLongRef, u("^8") + code(kA), 0x6C39);
    }

    FontAndColorSet savedFonts;
    std::array<int, BoFCount> savedBoF{};
    int savedBase = 0, savedCells = 0;
    std::array<int, 2> savedPoints{};
};

QLabel* caption(TEntry& entry, int i) { return entry.findChild<QLabel*>(QStringLiteral("LinkLabel%1").arg(i + 1)); }

// The rows a picture's ink (what differs from its corner's colour) covers,
// and whether every inked pixel has the given colour's hue.
struct Ink {
    int top = -1, bottom = -1;
    bool inColor = true;
};
Ink inkOf(const QImage& picture, QRgb color) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == background) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            // The darkest pixels are the colour itself (antialiased edges blend with the fill).
            if (qGray(p) < qGray(color) + 8 && std::abs(qRed(p) - qRed(color)) + std::abs(qGreen(p) - qGreen(color)) +
                                                        std::abs(qBlue(p) - qBlue(color)) > 60)
                ink.inColor = false;
        }
    return ink;
}

// The sheet cell of a kanji, drawn on a background.
QImage sheetCell(int sheet, int cellSide, int kanji, QRgb color, QRgb background) {
    QImage cell(cellSide, cellSide, QImage::Format_ARGB32_Premultiplied);
    cell.fill(background);
    QPainter p(&cell);
    GlyphSheetInColor(sheet, color)->drawCell(p, GlyphSheetCell(sheet, kanji), QRectF(0, 0, cellSide, cellSide));
    return cell;
}

// Which font and which size: every kind of link takes its own font's line
// height + 2, or the sheets' picture size; the glyph is in the caption's
// colour and, from a font, as tall as that font draws it.
TEST_F(LinkPictures, EachKindTakesItsOwnFontOrTheSheets) {
    entrytest::KanjiFixture f;
    addRows(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    const QRgb silver = EntryHeaderFont(dfSilverLinkFont).Color, blue = EntryHeaderFont(dfBlueLinkFont).Color,
               ref = EntryHeaderFont(dfRefFont).Color;
    struct Case {
        const char* what;
        int kanji, width;
        int fontSize;  // the font that draws the first picture
        int fontSide, sheetSide;
        int sheet, cellSide;  // the sheet it comes from when the sheets are chosen
        QRgb color;
    };
    const Case cases[] = {
        {"variant form: silver font", kForm, 700, kSilverSize, kSilverSize + 2, 49, SheetGlyphs48, 48, silver},
        {"one form-of: large, silver font", kLarge, 700, kSilverSize, kSilverSize + 2, 49, SheetGlyphs48, 48, blue},
        {"two forms-of: big-blue font", kTwoForms, 700, kBigBlueSize, kBigBlueSize + 2, 25, SheetGlyphs24, 24, blue},
        {"reference, wide frame: big-blue font", kRef, 700, kBigBlueSize, kBigBlueSize + 2, 25, SheetGlyphs24, 24, ref},
        {"reference, narrow frame: small-blue font", kRef, 320, kSmallBlueSize, 16 + 2, 17, SheetGlyphs16, 16, ref},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entry.resize(c.width, 600);
        BoF[0] = BoF[1] = GlyphSourceFont;
        entry.InsertEntry(c.kanji);
        QList<QLabel*> images = entry.linkImages();
        ASSERT_FALSE(images.isEmpty());
        for (QLabel* image : images) EXPECT_EQ(image->size(), QSize(c.fontSide, c.fontSide));
        const QImage fromFont = images[0]->pixmap().toImage();
        EXPECT_EQ(fromFont.size(), QSize(c.fontSide, c.fontSide));
        const Ink ink = inkOf(fromFont, c.color);
        ASSERT_GE(ink.top, 0) << "a glyph is drawn";
        EXPECT_TRUE(ink.inColor);
        const int inkHeight = ink.bottom - ink.top + 1;
        EXPECT_GT(inkHeight, c.fontSize / 2) << "drawn in the font's size";
        EXPECT_LE(ink.bottom, c.fontSize) << "inside the font's square at the corner";

        // The sheets: the picture is the sheet's cell at its corner.
        BoF[0] = BoF[1] = GlyphSourceSheets;
        entry.InsertEntry(c.kanji);
        images = entry.linkImages();
        ASSERT_FALSE(images.isEmpty());
        for (QLabel* image : images) EXPECT_EQ(image->size(), QSize(c.sheetSide, c.sheetSide));
        const QImage fromSheet = images[0]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(fromSheet.size(), QSize(c.sheetSide, c.sheetSide));
        const QRgb background = fromSheet.pixel(c.sheetSide - 1, c.sheetSide - 1);
        EXPECT_EQ(fromSheet.copy(0, 0, c.cellSide, c.cellSide), sheetCell(c.sheet, c.cellSide, kA, c.color, background));
        EXPECT_GE(inkOf(fromSheet, c.color).top, 0) << "the cell has ink";
    }

    // A larger link-kanji font on the fonts page makes a larger picture.
    BoF[0] = BoF[1] = GlyphSourceFont;
    entry.resize(700, 600);
    DisplayFontsAndColors.Fonts[dfKanjiSilverRefFont].Font.Size = 70;
    entry.InsertEntry(kForm);
    ASSERT_EQ(entry.linkImages().size(), 1);
    EXPECT_EQ(entry.linkImages()[0]->width(), 72);
    const Ink large = inkOf(entry.linkImages()[0]->pixmap().toImage(), silver);
    EXPECT_GT(large.bottom - large.top + 1, 35);

    // A frame resized past the wide width draws its references again in the other font.
    entry.InsertEntry(kRef);
    ASSERT_EQ(entry.linkImages()[0]->width(), kBigBlueSize + 2);
    entry.resize(320, 600);
    ASSERT_EQ(entry.linkImages().size(), 1);
    EXPECT_EQ(entry.linkImages()[0]->width(), 16 + 2);
    EXPECT_EQ(caption(entry, 0)->font().pixelSize(), EntryHeaderFont(dfRefFont).Font.pixelSize());
}

// Where the pictures and captions stand, by the glyph height H of their font
// (the kanji panel P): variant forms level with the big kanji, the caption
// H + 1 below the picture's top; a large form-of at a third of P, its
// caption near P's top; other forms-of with the caption's top at P's
// middle; references at P's middle, a larger glyph a little higher, the
// next caption just past the glyph. From the sheets the rows are fixed.
TEST_F(LinkPictures, PlacedByTheGlyphHeight) {
    entrytest::KanjiFixture f;
    addRows(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.resize(700, 600);
    entry.show();
    const auto round = [](double v) { return int(std::lround(v)); };
    for (const int source : {GlyphSourceFont, GlyphSourceSheets}) {
        SCOPED_TRACE(source);
        BoF[0] = BoF[1] = source;
        const bool sheets = source == GlyphSourceSheets;

        entry.InsertEntry(kForm);
        QRect p = entry.bigKanji()->geometry();
        QLabel* image = entry.linkImages().value(0);
        ASSERT_TRUE(image);
        if (sheets) {
            EXPECT_EQ(image->y(), 25);
            EXPECT_EQ(caption(entry, 0)->y(), 75);
        } else {
            EXPECT_EQ(image->y(), p.y() + int(p.height() / 2.0 - (kSilverSize + 2) / 2.0));
            EXPECT_EQ(caption(entry, 0)->y(), image->y() + kSilverSize + 1);
        }
        EXPECT_EQ(caption(entry, 0)->x() + caption(entry, 0)->width() / 2, image->x() + image->width() / 2)
            << "centred under the picture";

        entry.InsertEntry(kLarge);
        p = entry.bigKanji()->geometry();
        image = entry.linkImages().value(0);
        ASSERT_TRUE(image);
        const int largeCaption = round(p.height() / 12.0 + p.y());
        EXPECT_EQ(caption(entry, 0)->y(), largeCaption);
        EXPECT_EQ(image->y(), sheets ? largeCaption : round(p.y() + p.height() / 3.0) - round((kSilverSize - 25) / 2.0) - 1);
        EXPECT_EQ(image->x(), caption(entry, 0)->x() + caption(entry, 0)->width() + 8);

        entry.InsertEntry(kTwoForms);
        p = entry.bigKanji()->geometry();
        ASSERT_EQ(entry.linkImages().size(), 2);
        const int middle = round(p.height() / 2.0 + p.y());
        QLabel* first = caption(entry, 0);
        EXPECT_EQ(first->y(), middle) << "the caption's top at the middle";
        for (QLabel* picture : entry.linkImages())
            EXPECT_EQ(picture->y(), sheets ? middle - 5 : round(first->height() / 2.0 + middle - kBigBlueSize / 2.0));

        entry.InsertEntry(kRefs);
        p = entry.bigKanji()->geometry();
        const QList<QLabel*> refs = entry.linkImages();
        ASSERT_EQ(refs.size(), 2);
        const int f = round(p.height() / 2.0 + p.y());
        const int h = kBigBlueSize;
        EXPECT_EQ(caption(entry, 0)->y(), f);
        for (QLabel* picture : refs)
            EXPECT_EQ(picture->y(), sheets ? f - 5 : round(caption(entry, 0)->height() / 2.0 + f - h / 2.0 - (h - 17) / 5.0));
        // The next kind's caption starts just past the previous glyph.
        EXPECT_EQ(caption(entry, 1)->x(), refs[0]->x() + h + 3);
        EXPECT_EQ(refs[1]->x(), caption(entry, 1)->x() + caption(entry, 1)->width() + 7);
    }

    // In a narrow frame a long reference caption breaks in two and moves up a
    // third of its height; a narrow frame's sheet pictures are lifted by 2.
    BasicCellCount = 9;
    entry.resize(320, 600);
    for (const int source : {GlyphSourceFont, GlyphSourceSheets}) {
        BoF[0] = BoF[1] = source;
        entry.InsertEntry(kLongRef);
        const QRect p = entry.bigKanji()->geometry();
        const int f = round(p.height() / 2.0 + p.y());
        QLabel* c = caption(entry, 0);
        ASSERT_TRUE(c->text().contains(QLatin1Char('\n')));
        EXPECT_EQ(c->y(), f - round(c->height() / 3.0));
        const int h = 16;  // the small-blue font's line height
        EXPECT_EQ(entry.linkImages().value(0)->y(),
                  source == GlyphSourceSheets ? f - 2 : round(c->height() / 2.0 + f - h / 2.0 - (h - 17) / 5.0));
    }
}

// Russian data break a form-of caption of kinds 0, 1, 2 and 6 after its
// first word; the two lines move up a quarter of their height, and the
// pictures stay where one line would put them.
TEST_F(LinkPictures, RussianTwoLineFormOfCaptionMovesUp) {
    RussianData = true;
    entrytest::KanjiFixture f(true);
    addRows(f, true);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.resize(700, 600);
    entry.show();
    entry.InsertEntry(kTwoForms);
    ASSERT_EQ(entry.linkImages().size(), 2);
    QLabel* c = caption(entry, 0);
    ASSERT_TRUE(c->text().contains(QLatin1Char('\n'))) << c->text().toStdString();
    const QRect p = entry.bigKanji()->geometry();
    const int middle = int(std::lround(p.height() / 2.0 + p.y()));
    EXPECT_EQ(c->y(), middle - int(std::lround(c->height() / 4.0)));
    for (QLabel* picture : entry.linkImages())
        EXPECT_EQ(picture->y(), int(std::lround(c->height() / 2 / 2.0 + middle - kBigBlueSize / 2.0)));
}

// At the widest size level the variant forms count from the second column,
// less the silver link-kanji font's height: a larger font moves them left
// by as much; the caption font does not.
TEST_F(LinkPictures, WidestLevelRightEdgeFollowsTheLinkKanjiFont) {
    entrytest::KanjiFixture f;
    addRows(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.resize(1200, 600);
    entry.show();
    entry.SetUnfoldingLevel(4);
    const auto formX = [&] {
        entry.InsertEntry(kForm);
        return entry.linkImages().isEmpty() ? -1 : entry.linkImages()[0]->x();
    };
    const int before = formX();
    ASSERT_GT(before, 0);
    DisplayFontsAndColors.Fonts[dfKanjiSilverRefFont].Font.Size = kSilverSize + 10;
    EXPECT_EQ(formX(), before - 10);
    DisplayFontsAndColors.Fonts[dfKanjiSilverRefFont].Font.Size = kSilverSize;
    EXPECT_EQ(formX(), before);
}

}  // namespace
