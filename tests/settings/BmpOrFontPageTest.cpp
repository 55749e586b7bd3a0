// The "TT or bitmap" page: the sample characters it steps through and the
// choices it shows when it is opened.

#include "common/ProgramGlobals.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "settings/BmpOrFontSettings.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(SampleKana, StepsThroughThePlainHiraganaBothWays) {
    const struct {
        char32_t from, next;
    } steps[] = {{U'あ', U'い'}, {U'お', U'か'}, {U'ぢ', U'つ'}, {U'も', U'や'}, {U'ゆ', U'よ'},
                 {U'ろ', U'わ'}, {U'わ', U'を'}, {U'を', U'ん'}, {U'ん', U'あ'}};
    for (const auto& s : steps) {
        EXPECT_EQ(NextSampleKana(s.from), s.next) << uint(s.from);
        EXPECT_EQ(PreviousSampleKana(s.next), s.from) << uint(s.next);
    }
    // A whole round visits the 71 plain and voiced kana, none of them small, and comes back.
    char32_t k = U'あ';
    int n = 0;
    do {
        for (char32_t small : {U'ぁ', U'っ', U'ゃ', U'ゎ', U'ゐ', U'ゑ'}) EXPECT_NE(k, small);
        k = NextSampleKana(k);
        ++n;
    } while (k != U'あ' && n < 100);
    EXPECT_EQ(n, 71);
}

class BmpOrFontPageTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;
};

TEST_F(BmpOrFontPageTest, NextAndPreviousStepTheKanaSampleToo) {
    QString stored = QStringLiteral("0000000000");
    TBmpOrFontPage page(&stored);
    page.ShowEverything();
    const QImage kanaBefore = page.TTGlyph[9]->pixmap().toImage();
    const QImage kanjiBefore = page.TTGlyph[0]->pixmap().toImage();
    QTest::mouseClick(page.NextButton, Qt::LeftButton);
    EXPECT_EQ(page.TheKanaCode, U'い');
    EXPECT_NE(page.TTGlyph[9]->pixmap().toImage(), kanaBefore);
    EXPECT_NE(page.TTGlyph[0]->pixmap().toImage(), kanjiBefore);
    QTest::mouseClick(page.PreviousButton, Qt::LeftButton);
    QTest::mouseClick(page.PreviousButton, Qt::LeftButton);
    EXPECT_EQ(page.TheKanaCode, U'ん');
}

// The TrueType kana is an outline of the kana font at its size k, centred
// across k and ending k/8 above k: its ink stands in the box, none below k.
TEST_F(BmpOrFontPageTest, TrueTypeKanaIsAnOutlineStandingOnTheFontsLine) {
    QString stored = QStringLiteral("0000000000");
    TBmpOrFontPage page(&stored);
    page.ShowEverything();
    const QImage img = page.TTGlyph[9]->pixmap().toImage();
    const QFont f = DefaultFonts.Records[ddDefaultKanaFont12].Font.toQFont();
    const double k = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
    int top = img.height(), bottom = -1, left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 128 && qGray(img.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no kana drawn";
    EXPECT_LE(bottom, int(std::ceil(k - k / 8)));
    EXPECT_NEAR((left + right + 1) / 2.0, k / 2, 1.5);
}

TEST_F(BmpOrFontPageTest, OpeningThePageDropsAChoiceNotSaved) {
    QString stored = QStringLiteral("0000000000");
    TBmpOrFontPage page(&stored);
    page.ShowEverything();
    QTest::mouseClick(page.BmpGlyph[3], Qt::LeftButton);
    EXPECT_EQ(BoF[3], BmpOrFontBitmap);  // in force at once
    EXPECT_TRUE(page.OKButton->isEnabled());
    page.ShowEverything();  // the page is opened again without "Save"
    EXPECT_EQ(BoF[3], BmpOrFontTrueType);
    EXPECT_FALSE(page.OKButton->isEnabled());
    // A saved choice stays.
    QTest::mouseClick(page.BmpGlyph[3], Qt::LeftButton);
    QTest::mouseClick(page.OKButton, Qt::LeftButton);
    page.ShowEverything();
    EXPECT_EQ(BoF[3], BmpOrFontBitmap);
    EXPECT_EQ(stored, QStringLiteral("0005000000"));
}

}  // namespace
