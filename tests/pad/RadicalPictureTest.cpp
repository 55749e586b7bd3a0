// Every code the recogniser can put into a radical cell draws as a picture,
// never as its number: the code book's codes (every code the assembly and
// combination rules emit has a line there) and every code the recogniser's
// code tables name.

#include "pad/widgets/QZ.h"

#include "data/CodeBook.h"
#include "data/ProgramState.h"
#include "recogniser/RadicalCodeTables.h"
#include "toolkit/RadInfoString.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int inkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return n;
}

std::set<int> cellCodes()
{
    using namespace recogniser;
    std::set<int> codes;
    for (const CodeBookEntry& e : ShippedCodeBook().entries())
        codes.insert(e.code);
    for (int c = 1; c < 10000; ++c) {
        if (RadicalKanaCode(c) > 0) {
            codes.insert(c);
            codes.insert(RadicalKanaCode(c));   // what a kana drill's cells show
        }
        if (BaseRadicalCode(c) != c || SingleRadicalKanji(c) > 0 || (IsUnsearchableRadical(c) && c < 6000)
            || (BlocksPartialSearch(c) && c < 6001) || IsPartlessCode(c) || IsSideBlockerCode(c)
            || IsStackBlockerCode(c) || (IsStandaloneCodeValue(c) && c < 6000))
            codes.insert(c);
    }
    return codes;
}

}  // namespace

TEST(RadicalPicture, EveryCodeACellCanShowDrawsAsAGlyph)
{
    const std::set<int> codes = cellCodes();
    ASSERT_GT(codes.size(), 2000u);
    for (int code : codes) {
        SCOPED_TRACE(code);
        ASSERT_NE(ShippedCodeBook().byCode(code), nullptr) << "no shape for a code the recogniser can give";
        const QString text = pad::TQZ::RadicalText(code);
        bool digits = false;
        text.toInt(&digits);
        EXPECT_FALSE(digits) << "shown as its number";
        for (int side : {48, 24}) {
            const QImage picture = pad::TQZ::RadicalPicture(code, side);
            ASSERT_EQ(picture.size(), QSize(side, side));
            EXPECT_GE(inkPixels(picture), 3) << side;
        }
    }
}

// The stroke ㇏ of 木 and 休 (code 873) is an element picture, not a kanji:
// the cell shows it drawn, in the colour asked for.
TEST(RadicalPicture, TheRightFallingStrokeAndItsColour)
{
    EXPECT_EQ(pad::TQZ::RadicalText(873), QStringLiteral("㇏"));
    const QImage picture = pad::TQZ::RadicalPicture(873, 48, 0xFF0000FF);
    int blue = 0, other = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) < 250)
                continue;
            (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60 ? blue : other)++;
        }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0);
    // A different code, a different picture.
    EXPECT_NE(picture, pad::TQZ::RadicalPicture(403, 48, 0xFF0000FF));
}

// A code whose line keeps its shape against the drawings is shown as the
// shape the rules build it from in a clear majority of them; a line with
// only a minority shape ("also drawn as") or none is shown as itself. The
// picture is that of the shown shape's own line, and a drawn shape the book
// has no line for is drawn from its character, as spelled (⺨, never 犬).
TEST(RadicalPicture, CodesKeptAgainstTheDrawingsShowTheDrawnShape)
{
    const struct {
        int code;
        const char* shown;
        int shownCode;   // whose line gives the names and the picture
    } cases[] = {
        {793, "肖", 3916},   // 巫 kept by its clue; drawn as 肖 in 削 and 18 more
        {557, "彦", 559},    // a stand-in, drawn as 彦 in 顔
        {2, "王", 116},      // ⺩ kept for its radical note; 主, 住, 全 draw 王
        {2094, "⺨", 2094},  // 犭 drawn as the radical form, which has no line
        {116, "丰", 116},    // 王 drawn as 丰 in 峰 and 8 more; no line for 丰
        {1168, "古", 1168},  // 古, drawn as 占 only in a minority (粘, 貼)
        {121, "木", 121},    // the book and the drawings agree
    };
    const CodeBook& book = ShippedCodeBook();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(book.shownShape(c.code), QString::fromUtf8(c.shown));
        EXPECT_EQ(book.shownCode(c.code), c.shownCode);
        EXPECT_EQ(pad::TQZ::RadicalText(c.code), QString::fromUtf8(c.shown));
        // The shown line's picture (王's own line is shown as 丰 in turn).
        if (c.shownCode != c.code && book.byCode(c.shownCode)->drawnShape.isEmpty()) {
            EXPECT_EQ(pad::TQZ::RadicalPicture(c.code, 48), pad::TQZ::RadicalPicture(c.shownCode, 48));
        }
        EXPECT_GE(inkPixels(pad::TQZ::RadicalPicture(c.code, 48)), 3);
    }
    EXPECT_EQ(book.shownShape(9999999), QString());
    EXPECT_EQ(book.shownCode(9999999), 9999999);
}

// The hint over a cell that shows a drawn shape names that shape: the info
// string the pad passes to the window's radical hint, read from the shown
// line, carries the edition's name of it (English before a backslash, Russian
// after it, up to the class digit).
TEST(RadicalPicture, HintOverAKeptCodeNamesTheShownShape)
{
    // Put the edition back even when an assertion leaves early.
    struct Restore {
        bool edition = RussianEdition;
        ~Restore() { RussianEdition = edition; }
    } restore;
    const struct {
        bool russian;
        const char* name;
    } cases[] = {
        {false, "resemblance"},
        {true, "сходство"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.russian);
        RussianEdition = c.russian;
        const int shown = ShippedCodeBook().shownCode(793);   // 巫, shown as 肖
        ASSERT_EQ(shown, 3916);
        const QString info = CodeBookInfoString(shown);
        EXPECT_EQ(RadInfoGlyphNumber(info), 1367);   // 肖's own glyph
        const QString body = RadInfoBody(info);
        const int split = int(body.indexOf(QLatin1Char('\\')));
        ASSERT_GT(split, 0) << body.toStdString();
        const QString name = c.russian ? body.mid(split + 1).chopped(1) : body.left(split);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << body.toStdString();
    }
}

// A kana code shows the kana its place in the notation's table names: five
// codes a consonant, a i u e o, "yi" for ん and "wi" for 々.
TEST(RadicalPicture, KanaCodesShowTheNotationsKana)
{
    const struct {
        int code;
        const char* kana;
    } cases[] = {
        {6001, "あ"}, {7001, "ア"}, {6010, "こ"}, {7010, "コ"}, {6037, "ん"}, {7037, "ン"},
        {6039, "っ"}, {6046, "わ"}, {6047, "々"}, {7047, "々"}, {7048, "ー"}, {6050, "を"},
        {7050, "ヲ"}, {-7037, "ン"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pad::TQZ::KanaCodeText(c.code), QString::fromUtf8(c.kana));
        EXPECT_EQ(pad::TQZ::RadicalText(c.code), QString::fromUtf8(c.kana));
    }
    // Kana strokes and every other code are no kana.
    for (int code : {7000, 7051, 8029, 5999, 123})
        EXPECT_TRUE(pad::TQZ::KanaCodeText(code).isEmpty()) << code;
}
