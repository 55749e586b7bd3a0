// The "TT or bitmap" page: the sample characters it steps through and the
// choices it shows when it is opened.

#include "common/ProgramGlobals.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "settings/BmpOrFontSettings.h"
#include "toolkit/ControlGeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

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
