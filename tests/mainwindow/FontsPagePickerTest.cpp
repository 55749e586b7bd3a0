// The fonts-and-colours page's "Set font" in the program's font picker.

#include "common/StartedProgram.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/OptionsPages.h"
#include "settings/TranscriptionSettings.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FontPicker.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace {

class FontsPagePicker : public testsupport::StartedProgramTest {};

// The picker opens 90 right of the button and 232 above its bottom, with
// the element's faces and size range.
TEST_F(FontsPagePicker, OpensBesideTheButtonWithTheElementsRange) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    WorkAreaLeft = WorkAreaTop = 0;  // room for the picker wherever it is asked for
    WorkAreaWidth = 4000;
    WorkAreaHeight = 3000;
    ShowOptionsPage(form);
    ASSERT_NE(BuiltOptionsPage(form), nullptr);
    auto* page = form.findChild<TFACForm*>();
    ASSERT_NE(page, nullptr);
    const struct { int element; bool japanese; int minSize, maxSize; } cases[] = {
        {12, false, 7, int(std::lround(ScreenScale * 24))},  // a text
        {1, true, 20, int(std::lround(ScreenScale * 100))},  // the main kanji
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        page->SelectElement(c.element);
        ASSERT_TRUE(page->SetTheFontButton->isEnabled());
        page->SetTheFontButton->click();
        auto* picker = page->findChild<TFDForm*>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Target(), 1);
        EXPECT_EQ(picker->JapSampleImage->isVisibleTo(picker), c.japanese);
        EXPECT_EQ(picker->SizeEdit->minimum(), c.minSize);
        EXPECT_EQ(picker->SizeEdit->maximum(), c.maxSize);
        const QPushButton* b = page->SetTheFontButton;
        const QPoint corner = b->mapTo(&form, QPoint(b->width(), b->height()));
        EXPECT_EQ(picker->pos(), form.frameGeometry().topLeft() + corner + QPoint(90, 80 - 312));
        delete picker;
    }
    // The colour picker opens from the same corner, 70 lower.
    page->SelectElement(12);
    page->SetTheColorButton->click();
    auto* colours = page->findChild<TCDForm*>();
    ASSERT_NE(colours, nullptr);
    {
        const QPushButton* b = page->SetTheFontButton;
        const QPoint corner = b->mapTo(&form, QPoint(b->width(), b->height()));
        EXPECT_EQ(colours->pos(), form.frameGeometry().topLeft() + corner + QPoint(90, 80 - 242));
    }
    delete colours;

    // In the Russian edition and interface a text offers the Russian sample;
    // an element outside the list keeps the English one.
    RussianEdition = true;
    InterfaceLanguage = LangRussian;
    for (const auto& [element, russian] : {std::pair{12, true}, std::pair{7, false}}) {
        SCOPED_TRACE(element);
        page->SelectElement(element);
        page->SetTheFontButton->click();
        auto* picker = page->findChild<TFDForm*>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->SampleLabel->text().startsWith(QStringLiteral("Тихо, тихо ползи")), russian)
            << picker->SampleLabel->text().toStdString();
        delete picker;
    }
}

// With kana drawn from the sheets (the last bitmap-or-font digit 5) the
// page draws its kana transcriptions through the window's sheet drawer,
// which answers for their width too; with kana from a font it does not
// ask it. Either way the kana pictures keep their place in the mock-up.
TEST_F(FontsPagePicker, KanaTranscriptionsComeFromTheSheetsWhenTheDigitSaysSo) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    ShowOptionsPage(form);
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::Fonts);
    auto* page = form.findChild<TFACForm*>();
    ASSERT_NE(page, nullptr);
    TFacMockup* mock = page->Mockup(fac::EntryTab);
    ASSERT_TRUE(bool(mock->DrawKanaFromSheets)) << "set by the window";
    const auto real = mock->DrawKanaFromSheets;
    int drawn = 0, measured = 0, fromFont = 0;
    QStringList texts;
    mock->DrawKanaFromSheets = [&](QPainter* p, const QRectF& box, const QString& text, const QFont& font, QRgb c) {
        ++(p ? drawn : measured);
        texts << text;
        return real(p, box, text, font, c);
    };
    ASSERT_TRUE(bool(mock->DrawKanaFromFont)) << "set by the window";
    const auto realFont = mock->DrawKanaFromFont;
    mock->DrawKanaFromFont = [&](QPainter* p, const QRectF& box, const QString& text, const QFont& font, QRgb c) {
        if (p) ++fromFont;
        return realFont(p, box, text, font, c);
    };
    for (const bool sheets : {false, true}) {
        SCOPED_TRACE(sheets);
        drawn = measured = fromFont = 0;
        texts.clear();
        form.Settings.BmpOrFontSettingsString = sheets ? QStringLiteral("0000000005") : QStringLiteral("0000000000");
        page->JustBeforeFormShow();
        mock->resize(mock->sizeHint());
        (void)mock->Render();
        EXPECT_EQ(drawn > 0, sheets);
        EXPECT_EQ(measured > 0, sheets);
        EXPECT_EQ(fromFont > 0, !sheets);
        if (sheets) {
            EXPECT_TRUE(texts.contains(QStringLiteral("よみかた"))) << texts.join(u'|').toStdString();
        }
        const QRect r = mock->ElementRect(11);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(mock->rect().contains(r));
    }
}

// The page's kana transcriptions are the pictures the views draw for the
// readings they spell, from the kana sheets or from the font as the page
// chooses (whatever the views' own digit is): the kana, and the brackets,
// comma and tilde as the reading drawer writes them. The tilde reading stays
// hiragana under katakana. Drawing a sample leaves the views' drawing state
// as it was.
TEST_F(FontsPagePicker, KanaSamplesAreTheReadingDrawersPictures) {
    const struct { const char16_t* sample; const char* reading; } cases[] = {
        {u"［よみかた］", "[yomikata]"}, {u"（よみかた）", "(yomikata)"}, {u"なのり、", "nanori,"}, {u"～の", "~no"},
    };
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(13);
    DrawnKanaText = QStringLiteral("before");
    for (const bool sheets : {true, false}) {
        // The views' digit says the other source.
        BoF.fill(sheets ? GlyphSourceFont : GlyphSourceSheets);
        QImage tildeIn[2], nanoriIn[2];
        for (const bool katakana : {false, true}) {
            CurrentTranscriptionSettings.Script = katakana ? TranscriptionScript::Katakana : TranscriptionScript::Hiragana;
            for (const auto& c : cases) {
                const QString sample = QString::fromUtf16(c.sample);
                SCOPED_TRACE(sample.toStdString() + (katakana ? " katakana" : " hiragana") +
                             (sheets ? " from the sheets" : " from the font"));
                const QImage picture = KanaSamplePicture(sample, font, 0xFF000000, sheets);
                EXPECT_FALSE(DrawThisAsBitmap);
                EXPECT_FALSE(TildaDrawing);
                EXPECT_EQ(BoF[BoFCount - 1], sheets ? GlyphSourceFont : GlyphSourceSheets);
                EXPECT_EQ(DrawnKanaText, QStringLiteral("before"));

                ImageSurface expected(picture.width() + 100, picture.height());
                PrepareImageBitmap(expected, 0x00000000, 0);
                expected.Font = font;
                const int views = BoF[BoFCount - 1];
                BoF[BoFCount - 1] = sheets ? GlyphSourceSheets : GlyphSourceFont;
                TildaDrawing = c.reading[0] == '~';
                int x = 1;
                DrawReadingsText(expected, x, KanaSampleHeadroom(), QString::fromLatin1(c.reading), 0xFF000000, font, 13);
                BoF[BoFCount - 1] = views;
                TildaDrawing = false;
                DrawnKanaText = QStringLiteral("before");
                expected.endScene();
                EXPECT_EQ(picture.width(), x + 3);
                EXPECT_EQ(picture, expected.Bitmap.copy(0, 0, x + 3, picture.height()));
                if (c.reading[0] == '~') tildeIn[katakana] = picture;
                if (c.reading[0] == 'n') nanoriIn[katakana] = picture;
            }
        }
        EXPECT_EQ(tildeIn[0], tildeIn[1]);
        EXPECT_NE(nanoriIn[0], nanoriIn[1]);
        // The brackets take room of their own beside the kana.
        EXPECT_GT(KanaSamplePicture(QStringLiteral("［よみかた］"), font, 0xFF000000, sheets).width(),
                  KanaSamplePicture(QStringLiteral("よみかた"), font, 0xFF000000, sheets).width() + 6);
    }
    // The two sources draw different pictures.
    EXPECT_NE(KanaSamplePicture(QStringLiteral("なのり"), font, 0xFF000000, true),
              KanaSamplePicture(QStringLiteral("なのり"), font, 0xFF000000, false));
}

}  // namespace
