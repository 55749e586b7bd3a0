// The glyph test looks for ink, not only at the character map: a mapped
// but empty glyph, a hairline, a missing family and a character above
// U+FFFF each get their own answer.

#include "toolkit/GlyphInk.h"

#include <gtest/gtest.h>

#include <map>

#include <QImage>
#include <QPainter>

using glyphink::FontInkTester;
using glyphink::GlyphVerdict;

namespace {

const QString kNotoSans = QStringLiteral("Noto Sans CJK JP");

QImage alphaMap(int w, int h, const std::function<void(QPainter&)>& draw) {
    QImage img(w, h, QImage::Format_Alpha8);
    img.fill(0);
    QPainter p(&img);
    draw(p);
    return img;
}

}  // namespace

TEST(GlyphInk, InkRuleOnRenderedMaps) {
    struct Case {
        const char* what;
        QImage map;
        GlyphVerdict expected;
    };
    const Case cases[] = {
        {"null map", QImage(), GlyphVerdict::Blank},
        {"empty map", alphaMap(20, 20, [](QPainter&) {}), GlyphVerdict::Blank},
        {"one-pixel hairline", alphaMap(20, 20, [](QPainter& p) { p.fillRect(5, 2, 1, 15, Qt::black); }),
         GlyphVerdict::Blank},
        {"faint fringe only", alphaMap(20, 20, [](QPainter& p) { p.fillRect(2, 2, 10, 10, QColor(0, 0, 0, 40)); }),
         GlyphVerdict::Blank},
        {"two-pixel stroke", alphaMap(20, 20, [](QPainter& p) { p.fillRect(5, 2, 2, 15, Qt::black); }),
         GlyphVerdict::Drawn},
        {"block", alphaMap(20, 20, [](QPainter& p) { p.fillRect(3, 3, 10, 10, Qt::black); }), GlyphVerdict::Drawn},
    };
    for (const Case& c : cases) EXPECT_EQ(FontInkTester::inkVerdict(c.map), c.expected) << c.what;
}

TEST(GlyphInk, MissingFamilyIsNoFont) {
    const FontInkTester t(QStringLiteral("No Such Family Zq9"));
    EXPECT_FALSE(t.installed());
    EXPECT_EQ(t.check(U'漢'), GlyphVerdict::NoFont);
    EXPECT_FALSE(glyphink::FontHasGlyph(U'漢', QStringLiteral("No Such Family Zq9")));
    EXPECT_FALSE(glyphink::FamilyInstalled(QString()));
}

TEST(GlyphInk, RealFontDrawsKanjiAndSaysBlankForAnEmptyMappedGlyph) {
    if (!glyphink::FamilyInstalled(kNotoSans)) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    const FontInkTester t(kNotoSans);
    ASSERT_TRUE(t.installed()) << qPrintable(t.openedFamily());
    struct Case {
        char32_t cp;
        GlyphVerdict expected;
        bool mapped;
    };
    const Case cases[] = {
        {U'漢', GlyphVerdict::Drawn, true},
        {U'永', GlyphVerdict::Drawn, true},
        {U'あ', GlyphVerdict::Drawn, true},
        // The ideographic space is in the map but leaves no ink: a map-only
        // test would accept it.
        {U'\u3000', GlyphVerdict::Blank, true},
        // Above U+FFFF: goes in as a surrogate pair (𠮟, in the font).
        {U'\U00020B9F', GlyphVerdict::Drawn, true},
        // A private-use code point the font does not map.
        {U'\uE123', GlyphVerdict::NotMapped, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.check(c.cp), c.expected) << std::hex << uint32_t(c.cp);
        EXPECT_EQ(t.mapped(c.cp), c.mapped) << std::hex << uint32_t(c.cp);
        EXPECT_EQ(glyphink::FontHasGlyph(c.cp, kNotoSans), c.expected == GlyphVerdict::Drawn)
            << std::hex << uint32_t(c.cp);
    }
}

TEST(GlyphInk, FontMergingDoesNotLendGlyphs) {
    // A Latin family lacks kanji; Qt's fallback would draw them from a
    // Japanese font, the test must not.
    const QString latin = QStringLiteral("DejaVu Sans");
    if (!glyphink::FamilyInstalled(latin)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    EXPECT_TRUE(glyphink::FontHasGlyph(U'A', latin));
    EXPECT_FALSE(glyphink::FontHasGlyph(U'漢', latin));
}

TEST(GlyphInk, InstalledBrushFontsThatMapKanjiTheyDrawBlank) {
    // Found by tools/fontcoverage: these families claim the kanji in their
    // character map and leave the glyph empty.
    struct Case {
        const char* family;
        char32_t blank;
        char32_t drawn;
    };
    const Case cases[] = {
        {"AoyagiKouzanFontT", U'弌', U'永'},
        {"SetoFont-ex", U'亜', 0},
        {"KouzanBrushFontGyousyo", U'丂', U'永'},
    };
    int tested = 0;
    for (const Case& c : cases) {
        const QString family = QString::fromUtf8(c.family);
        const FontInkTester t(family);
        if (!t.installed()) continue;
        ++tested;
        EXPECT_TRUE(t.mapped(c.blank)) << c.family;
        EXPECT_EQ(t.check(c.blank), GlyphVerdict::Blank) << c.family;
        EXPECT_FALSE(glyphink::FontHasGlyph(c.blank, family)) << c.family;
        if (c.drawn) {
            EXPECT_EQ(t.check(c.drawn), GlyphVerdict::Drawn) << c.family;
        }
    }
    if (tested == 0) GTEST_SKIP() << "none of the brush font packages is installed";
}

// A symbol is drawn from the first family whose own glyph has ink, the
// preferred ones first; a character no font draws has no family.
TEST(GlyphInk, TheFamilyThatDrawsASymbol) {
    const QString latin = glyphink::FamilyDrawing(U'A', {QStringLiteral("No Such Family"), kNotoSans});
    EXPECT_EQ(latin, kNotoSans);
    const QString any = glyphink::FamilyDrawing(U'A');
    ASSERT_FALSE(any.isEmpty());
    EXPECT_TRUE(glyphink::FontHasGlyph(U'A', any));
    // A noncharacter, which no font draws.
    EXPECT_TRUE(glyphink::FamilyDrawing(char32_t(0xFFFF), {kNotoSans}).isEmpty());
}

// The arrows of a sideways move: the first of the arrows that a font draws
// (the bent one, then plainer ones), with the family that draws it; the
// plain text only where no font draws any, in the widget's own face.
TEST(GlyphInk, TheMoveArrowAFontDraws) {
    const struct {
        const char* why;
        std::map<char32_t, QString> drawn;  // what the installed fonts draw, and which
        const char *left, *leftFamily, *right, *rightFamily;
    } cases[] = {
        {"the bent arrows drawn",
         {{U'\u2BAA', QStringLiteral("Symbols")}, {U'\u2BAB', QStringLiteral("Symbols")}, {U'\u2190', QStringLiteral("Sans")}},
         "⮪", "Symbols", "⮫", "Symbols"},
        {"only mapped to empty outlines: the next arrows",
         {{U'\u2B05', QStringLiteral("Sans")}, {U'\u27A1', QStringLiteral("Sans")}}, "⬅", "Sans", "➡", "Sans"},
        {"one way bent, the other plain",
         {{U'\u2BAB', QStringLiteral("Symbols")}, {U'\u2190', QStringLiteral("Serif")}}, "←", "Serif", "⮫", "Symbols"},
        {"only the plainest arrows", {{U'\u2190', QStringLiteral("Serif")}, {U'\u2192', QStringLiteral("Serif")}},
         "←", "Serif", "→", "Serif"},
        {"no font draws an arrow", {}, "<<<", "", ">>>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto drawing = [&](char32_t ch) {
            const auto it = c.drawn.find(ch);
            return it == c.drawn.end() ? QString() : it->second;
        };
        const glyphink::DrawnSymbol left = glyphink::MoveArrow(false, drawing), right = glyphink::MoveArrow(true, drawing);
        EXPECT_EQ(left.text, QString::fromUtf8(c.left));
        EXPECT_EQ(left.family, QString::fromUtf8(c.leftFamily));
        EXPECT_EQ(right.text, QString::fromUtf8(c.right));
        EXPECT_EQ(right.family, QString::fromUtf8(c.rightFamily));
    }
}

// On this machine's fonts: an arrow a font really draws, in that font,
// wherever any font draws one.
TEST(GlyphInk, TheMoveArrowsOfThisMachine) {
    for (const bool right : {false, true}) {
        const glyphink::DrawnSymbol a = glyphink::MoveArrow(right);
        if (a.family.isEmpty()) {
            EXPECT_EQ(a.text, right ? QStringLiteral(">>>") : QStringLiteral("<<<"));
            EXPECT_TRUE(glyphink::FamilyDrawing(right ? U'\u2192' : U'\u2190').isEmpty());
            continue;
        }
        ASSERT_EQ(a.text.toUcs4().size(), 1) << a.text.toStdString();
        EXPECT_TRUE(glyphink::FontHasGlyph(a.text.toUcs4().front(), a.family)) << a.family.toStdString();
    }
}
