// The drill's arrow towards the pad: the first arrow an installed font draws.
#include "drills/widgets/DrillForm.h"
#include "toolkit/GlyphInk.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// On this machine's fonts the drill shows an arrow, in a family that draws
// it, wherever one is installed that draws any of them.
TEST(PadArrowGlyph, TheDrillShowsAnArrowAnInstalledFontDraws) {
    if (glyphink::FamilyDrawing(U'\u2190').isEmpty()) GTEST_SKIP() << "no installed font draws an arrow";
    TDrillForm f;
    const QString text = f.ArrowLabel->text();
    EXPECT_NE(text, QStringLiteral("<<<"));
    ASSERT_EQ(text.toUcs4().size(), 1) << text.toStdString();
    const char32_t arrow = text.toUcs4().front();
    const glyphink::DrawnSymbol chosen = glyphink::MoveArrow(false);
    EXPECT_EQ(text, chosen.text);
    ASSERT_FALSE(chosen.family.isEmpty()) << "the arrow shown is drawn by no installed font";
    EXPECT_TRUE(glyphink::FontHasGlyph(arrow, chosen.family));
    EXPECT_TRUE(f.ArrowLabel->styleSheet().contains(chosen.family)) << f.ArrowLabel->styleSheet().toStdString();
}

}  // namespace
