// Basic meaning and On readings drawn inline into images.

#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>

namespace {

class InlineImages : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        surface = std::make_unique<ImageSurface>(400, 40);
        PrepareImageBitmap(*surface, 0xFFFFFFFF, 1);
    }
    void TearDown() override {
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
    }
    bool inked() const {
        for (int y = 0; y < surface->Bitmap.height(); ++y)
            for (int x = 0; x < surface->Bitmap.width(); ++x)
                if (surface->Bitmap.pixel(x, y) != 0xFFFFFFFF) return true;
        return false;
    }
    std::unique_ptr<ImageSurface> surface;
};

TEST_F(InlineImages, EmptyNickDrawsNothing) {
    int L = 10;
    EXPECT_TRUE(ShowNick(surface.get(), 5, L, 0).isEmpty());
    EXPECT_EQ(L, 10);
    EXPECT_FALSE(inked());
    EXPECT_TRUE(ShowNick(surface.get(), 999999, L, 0).isEmpty());  // no such kanji
}

TEST_F(InlineImages, OneCharacterNickIsPadded) {
    KanjiArray[5].Nick = QStringLiteral("x");
    int L = 10;
    const QList<DrawnText> drawn = ShowNick(surface.get(), 5, L, 0);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].Text, QStringLiteral(" X "));
    EXPECT_EQ(drawn[0].X, 15);
    EXPECT_GT(L, 10);
    EXPECT_TRUE(inked());
}

// An accented nick: drawn, the accent is a triangle over the letter; as text
// for labels (no image) it is U+0301 after that letter.
TEST_F(InlineImages, AccentedNickOnAnImageAndAsText) {
    KanjiArray[5].Nick = QStringLiteral("old bank*!2");
    int L = 10;
    const QList<DrawnText> drawn = ShowNick(surface.get(), 5, L, 0);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].Text, QStringLiteral("Old bank"));
    L = 1;
    const QList<DrawnText> text = ShowNick(nullptr, 5, L, 0);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0].Text, QString::fromUtf8("Old ba\u0301nk"));
}

TEST_F(InlineImages, InlineNickPartsStayOnOneLine) {
    KanjiArray[5].Nick = QStringLiteral("water*stream*");
    int L = 10;
    const QList<DrawnText> drawn = ShowNick(surface.get(), 5, L, 3);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].Text, QStringLiteral("Water,"));
    EXPECT_EQ(drawn[1].Text, QStringLiteral("Stream"));
    EXPECT_EQ(drawn[0].Y, 3);
    EXPECT_EQ(drawn[1].Y, 3);
    EXPECT_GT(drawn[1].X, drawn[0].X);
    // Outside inline use the second part goes on a new line.
    int one = 1;
    const QList<DrawnText> framed = ShowNick(nullptr, 5, one, 3);
    ASSERT_EQ(framed.size(), 2);
    EXPECT_EQ(framed[0].Text, QStringLiteral("Water"));
    EXPECT_EQ(framed[1].Y, 27);
    EXPECT_EQ(one, 1);
}

TEST_F(InlineImages, OnReadingsWithPunctuationInTheCopy) {
    int L = 1;
    QString plain;
    const QList<DrawnText> drawn = ShowOn(QStringLiteral("*KAN*,*KEN**"), surface.get(), L, 0, 1, &plain);
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn[0].Text, QStringLiteral("KAN"));
    EXPECT_EQ(drawn[1].Text, QStringLiteral(","));
    EXPECT_EQ(drawn[2].Text, QStringLiteral("KEN"));
    EXPECT_NE(drawn[0].Color, drawn[2].Color);  // the reading before "**" is pale
    EXPECT_EQ(plain, QStringLiteral("KAN, KEN"));  // the readings and their punctuation
    EXPECT_GT(L, drawn[2].X);
}

// A reading in brackets at the end of the On text, or a separator there,
// ends the line: the closing bracket is drawn, a trailing separator is not.
TEST_F(InlineImages, OnTextEndingInAMarkIsDrawnToItsEnd) {
    const struct {
        const char *on, *plain;
    } cases[] = {
        {"*SEI*(*SHOU*)", "SEI（SHOU）"},
        {"*SEI*,", "SEI"},
        {"*SEI*;", "SEI"},
        {"(*SHOU*)", "（SHOU）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        int L = 1;
        QString plain;
        ShowOn(QString::fromUtf8(c.on), surface.get(), L, 0, 1, &plain);
        EXPECT_EQ(plain, QString::fromUtf8(c.plain));
    }
}

TEST_F(InlineImages, KokujiInKanaInlineIsTheGlyphPairOnly) {
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    int L = 1;
    const QList<DrawnText> drawn = ShowOn(QStringLiteral("-"), surface.get(), L, 0, 1);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].Text, QStringLiteral("国"));
    EXPECT_EQ(drawn[0].X, 1);  // no gap before it: no reading was drawn
    EXPECT_EQ(drawn[1].Text, QStringLiteral("字"));
}

TEST_F(InlineImages, CyrillicOnReadingLetterByLetter) {
    CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
    int L = 1;
    const QList<DrawnText> drawn = ShowOn(QStringLiteral("*kan*"), surface.get(), L, 0, 1);
    ASSERT_EQ(drawn.size(), 3);
    // Each letter is a piece of its own, one pixel after the one before.
    const QFontMetrics fm(EntryHeaderFont(dfOnyomiFont).Font);
    EXPECT_EQ(drawn[1].X, drawn[0].X + fm.horizontalAdvance(drawn[0].Text) + 1);
    EXPECT_EQ(drawn[2].X, drawn[1].X + fm.horizontalAdvance(drawn[1].Text) + 1);
    for (const DrawnText& d : drawn) EXPECT_EQ(d.Text.size(), 1) << d.Text.toStdString();
}

// A long vowel in Cyrillic takes the chosen long-vowel mark, as in romaji,
// never the notation's colon.
TEST_F(InlineImages, CyrillicLongVowelsTakeTheChosenMark) {
    const struct {
        LongVowelStyle style;
        const char16_t* shown;
    } cases[] = {{LongVowelStyle::Macron, u"рю\u0304, ко\u0304"},
                 {LongVowelStyle::Cap, u"рю\u0302, ко\u0302"},
                 {LongVowelStyle::Semicolon, u"рю:, ко:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
        CurrentTranscriptionSettings.LongVowel = c.style;
        int L = 1;
        QString shown;
        for (const DrawnText& d : ShowOn(QStringLiteral("*ryu:*,*ko:*"), surface.get(), L, 0, 1))
            shown += d.Text == QLatin1String(",") ? QStringLiteral(", ") : d.Text;
        EXPECT_EQ(shown.toLower(), QString::fromUtf16(c.shown));
    }
}

// Kana On readings: a bracket or separator stands by the glyph source of the
// kana (sheets: 4 higher and 5 further right) and by the use (inline: font
// 2 right, sheets 2 lower; the entry's image: brackets 3 higher).
TEST_F(InlineImages, KanaPunctuationStandsByGlyphSourceAndUse) {
    const auto savedBoF = BoF;
    struct Case {
        const char* what;
        int source, mode;
        const char* on;
        int dy;  // of the mark from the top
    } cases[] = {
        {"font, inline, bracket", GlyphSourceFont, 1, "*KAN*(*KEN*)", 0},
        {"font, image, bracket", GlyphSourceFont, 0, "*KAN*(*KEN*)", -3},
        {"font, image, comma", GlyphSourceFont, 0, "*KAN*,*KEN*", 0},
        {"sheets, inline, bracket", GlyphSourceSheets, 1, "*KAN*(*KEN*)", -2},
        {"sheets, inline, comma", GlyphSourceSheets, 1, "*KAN*,*KEN*", -2},
        {"sheets, image, bracket", GlyphSourceSheets, 0, "*KAN*(*KEN*)", -7},
        {"sheets, image, comma", GlyphSourceSheets, 0, "*KAN*,*KEN*", -4},
    };
    int markX[2][2] = {};  // [sheets][inline]
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
        BoF[BoFCount - 1] = c.source;
        int L = 1;
        const QList<DrawnText> drawn = ShowOn(QString::fromUtf8(c.on), surface.get(), L, 10, c.mode);
        ASSERT_GE(drawn.size(), 2);
        EXPECT_EQ(drawn[1].Y - 10, c.dy) << drawn[1].Text.toStdString();
        if (drawn[1].Text == QLatin1String("("))
            markX[c.source == GlyphSourceSheets][c.mode] = drawn[1].X - (drawn[0].X + 0);
    }
    // The same readings before the bracket: font inline 2 further right, sheets alike.
    EXPECT_EQ(markX[0][1] - markX[0][0], 2);
    EXPECT_EQ(markX[1][1] - markX[1][0], 0);
    // In romaji nothing of this: a bracket stands 2 higher at the start of a line.
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    int L = 1;
    const QList<DrawnText> romaji = ShowOn(QStringLiteral("*KAN*(*KEN*)"), surface.get(), L, 10, 1);
    ASSERT_GE(romaji.size(), 2);
    EXPECT_EQ(romaji[1].Y, 8);
    BoF = savedBoF;
}

// The kokuji mark in kana: the kanji of numbers 927 and 1124 as 16-pixel
// glyphs, from the sheet 18 apart at the line's top, from the font a font
// size apart and 3 lower (inline: at the top), 20 after the readings.
TEST_F(InlineImages, KokujiMarkFollowsTheSmallKanjiGlyphSource) {
    const auto savedBoF = BoF;
    struct Case {
        const char* what;
        int source, mode;
        int dy, step;  // step 0: the kana font's size
    } cases[] = {
        {"sheets, image", GlyphSourceSheets, 0, 0, 18},
        {"sheets, inline", GlyphSourceSheets, 1, 0, 18},
        {"font, image", GlyphSourceFont, 0, 3, 16},
        {"font, inline", GlyphSourceFont, 1, 0, 0},
    };
    const QFont kanaFont = EntryHeaderFont(dfOnKanaFont).Font;
    const int kanaSize = kanaFont.pixelSize() > 0 ? kanaFont.pixelSize()
                                                  : int(std::lround(kanaFont.pointSizeF() * 4.0 / 3.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
        BoF[1] = c.source;
        PrepareImageBitmap(*surface, 0xFFFFFFFF, 1);
        int L = 1;
        const QList<DrawnText> drawn = ShowOn(QStringLiteral("-*KAN*"), surface.get(), L, 10, c.mode);
        ASSERT_EQ(drawn.size(), 3);
        EXPECT_EQ(drawn[1].Text, QStringLiteral("国"));
        EXPECT_EQ(drawn[2].Text, QStringLiteral("字"));
        EXPECT_EQ(drawn[1].Y - 10, c.dy);
        EXPECT_EQ(drawn[2].X - drawn[1].X, c.step ? c.step : kanaSize);
        EXPECT_EQ(drawn[1].Color, EntryHeaderFont(dfKokujiFont).Color);
        // Ink in the kokuji colour where the pair stands.
        bool ink = false;
        for (int y = drawn[1].Y; y < std::min(drawn[1].Y + 16, surface->Bitmap.height()) && !ink; ++y)
            for (int x = drawn[1].X; x < drawn[2].X + 16 && !ink; ++x)
                ink = surface->Bitmap.pixel(x, y) != 0xFFFFFFFF;
        EXPECT_TRUE(ink);
    }
    BoF = savedBoF;
}

// The entry's own On image (not inline) is sized to its readings and centred
// under the kanji panel (its readings alone when a kokuji mark follows), or
// stands at the panel's left when wider; in romaji a kokuji hides it and the
// kokuji label speaks instead, its middle at 93.
TEST_F(InlineImages, EntryOnImageIsPlacedUnderTheKanjiPanel) {
    const auto middle = [](const OnImagePlacement& p, int width) { return p.ImageX * 2 + width; };
    const auto under = [](int panelX, int panelWidth) {
        OnImagePlacement p;
        p.PanelX = panelX;
        p.PanelWidth = panelWidth;
        return p;
    };
    {
        SCOPED_TRACE("romaji, narrow");
        OnImagePlacement p = under(9, 200);
        int L = 1;
        ShowOn(QStringLiteral("*KAN*"), surface.get(), L, 0, 0, nullptr, &p);
        EXPECT_EQ(p.ImageWidth, L + 4);
        EXPECT_LE(std::abs(middle(p, p.ImageWidth) - (2 * 9 + 200 + 6)), 1);
        EXPECT_FALSE(p.ImageHidden);
        EXPECT_FALSE(p.KokujiLabelShown);
    }
    {
        SCOPED_TRACE("romaji, wider than the panel");
        OnImagePlacement p = under(9, 20);
        int L = 1;
        ShowOn(QStringLiteral("*KAN*,*KEN*,*GEN*"), surface.get(), L, 0, 0, nullptr, &p);
        EXPECT_GT(p.ImageWidth, 20);
        EXPECT_EQ(p.ImageX, 9);
    }
    {
        SCOPED_TRACE("kana with a kokuji mark");
        CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
        OnImagePlacement p = under(9, 200);
        int L = 1;
        const QList<DrawnText> drawn = ShowOn(QStringLiteral("-*KAN*"), surface.get(), L, 0, 0, nullptr, &p);
        ASSERT_EQ(drawn.size(), 3);
        const int readingsWidth = drawn[1].X - 20;
        EXPECT_LE(std::abs(middle(p, readingsWidth) - (2 * 9 + 200 + 6)), 1);
        EXPECT_FALSE(p.KokujiLabelShown);
        CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    }
    {
        SCOPED_TRACE("romaji kokuji");
        OnImagePlacement p = under(9, 60);
        p.KokujiLabelHeight = 20;
        int L = 1;
        ShowOn(QStringLiteral("-"), surface.get(), L, 0, 0, nullptr, &p);
        EXPECT_TRUE(p.ImageHidden);
        EXPECT_TRUE(p.KokujiLabelShown);
        EXPECT_TRUE(p.KokujiLabelText.contains(QStringLiteral("okuji"), Qt::CaseInsensitive));
        EXPECT_EQ(p.KokujiLabelY, 83);
    }
    {
        SCOPED_TRACE("inline use leaves the placement alone");
        OnImagePlacement p = under(9, 60);
        int L = 1;
        ShowOn(QStringLiteral("-"), surface.get(), L, 0, 1, nullptr, &p);
        EXPECT_FALSE(p.KokujiLabelShown);
        EXPECT_EQ(p.ImageWidth, 0);
    }
}

}  // namespace
