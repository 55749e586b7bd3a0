// The drill's arrow towards the pad: the first arrow an installed font draws.
#include "drills/widgets/DrillForm.h"
#include "toolkit/GlyphInk.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(PadArrowGlyph, TakesTheFirstArrowAFontDraws) {
    const struct {
        const char* why;
        std::map<char32_t, QString> drawn;  // what the installed fonts draw, and which
        const char* text;
        const char* family;
    } cases[] = {
        {"the bent arrow drawn", {{U'\u2BAA', QStringLiteral("Symbols")}, {U'\u2190', QStringLiteral("Sans")}}, "⮪",
         "Symbols"},
        {"only mapped to an empty outline: the next arrow", {{U'\u2B05', QStringLiteral("Sans")}}, "⬅", "Sans"},
        {"only the plainest arrow", {{U'\u2190', QStringLiteral("Serif")}}, "←", "Serif"},
        {"no font draws an arrow", {}, "<<<", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const drills::ArrowGlyph a = drills::PadArrowGlyph([&](char32_t ch) {
            const auto it = c.drawn.find(ch);
            return it == c.drawn.end() ? QString() : it->second;
        });
        EXPECT_EQ(a.text, QString::fromUtf8(c.text));
        EXPECT_EQ(a.family, QString::fromUtf8(c.family));
    }
}

// On this machine's fonts the drill shows an arrow, in a family that draws
// it, wherever one is installed that draws any of them.
TEST(PadArrowGlyph, TheDrillShowsAnArrowAnInstalledFontDraws) {
    if (glyphink::FamilyDrawing(U'\u2190').isEmpty()) GTEST_SKIP() << "no installed font draws an arrow";
    TDrillForm f;
    const QString text = f.ArrowLabel->text();
    EXPECT_NE(text, QStringLiteral("<<<"));
    ASSERT_EQ(text.toUcs4().size(), 1) << text.toStdString();
    const char32_t arrow = text.toUcs4().front();
    const QString family = glyphink::FamilyDrawing(arrow, {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols 2")});
    ASSERT_FALSE(family.isEmpty()) << "the arrow shown is drawn by no installed font";
    EXPECT_TRUE(f.ArrowLabel->styleSheet().contains(family)) << f.ArrowLabel->styleSheet().toStdString();
}

}  // namespace
