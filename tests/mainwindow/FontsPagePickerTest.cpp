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
#include "toolkit/widgets/FontPicker.h"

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
    int drawn = 0, measured = 0;
    QStringList texts;
    mock->DrawKanaFromSheets = [&](QPainter* p, const QRectF& box, const QString& text, const QFont& font, QRgb c) {
        ++(p ? drawn : measured);
        texts << text;
        return real(p, box, text, font, c);
    };
    for (const bool sheets : {false, true}) {
        SCOPED_TRACE(sheets);
        drawn = measured = 0;
        texts.clear();
        form.Settings.BmpOrFontSettingsString = sheets ? QStringLiteral("0000000005") : QStringLiteral("0000000000");
        page->JustBeforeFormShow();
        mock->resize(mock->sizeHint());
        (void)mock->Render();
        EXPECT_EQ(drawn > 0, sheets);
        EXPECT_EQ(measured > 0, sheets);
        if (sheets) {
            EXPECT_TRUE(texts.contains(QStringLiteral("よみかた"))) << texts.join(u'|').toStdString();
        }
        const QRect r = mock->ElementRect(11);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(mock->rect().contains(r));
    }
}

}  // namespace
