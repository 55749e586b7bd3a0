// Basic meaning and On readings drawn inline into images.

#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/GlyphPictures.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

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

}  // namespace
