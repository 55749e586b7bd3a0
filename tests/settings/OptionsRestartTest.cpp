// The options page in the real main window: opened by the "Options" button,
// its choices saved at close and in force after the next start.

#include "WindowRestartFixture.h"
#include "common/FixtureDb.h"
#include "common/TestSupport.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "platform/os/Folders.h"
#include "settings/widgets/EntryFormatPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/TranscriptionPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class OptionsRestartTest : public WindowRestartFixture {};

TEST_F(OptionsRestartTest, ChoicesMadeOnThePagesAreInForceAfterARestart) {
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        QTest::mouseClick(form.LeftToolBarButtons[3], Qt::LeftButton);
        TOptsFrame* page = OptionsPageOf(form);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(form.Opts->isHidden());  // its column may be folded away in this layout
        EXPECT_EQ(page->CurrentSubPage(), OptionsSubPage::General);  // no saved page yet

        QTest::mouseClick(page->PageButton(OptionsSubPage::Transcription), Qt::LeftButton);
        auto* tr = static_cast<TTranscriptionForm*>(page->SubPage(OptionsSubPage::Transcription));
        QTest::mouseClick(tr->KunreiButton, Qt::LeftButton);
        QTest::mouseClick(tr->TrOKButton, Qt::LeftButton);

        QTest::mouseClick(page->PageButton(OptionsSubPage::EntryFormat), Qt::LeftButton);
        auto* ef = static_cast<TEFForm*>(page->SubPage(OptionsSubPage::EntryFormat));
        ef->Boxes[2]->click();  // Latin names off
        EXPECT_FALSE(CurrentEntryOptions.LatinNamesBox);  // live at once
        QTest::mouseClick(ef->FormatOKButton, Qt::LeftButton);

        QTest::mouseClick(page->PageButton(OptionsSubPage::TTorBitmap), Qt::LeftButton);
        auto* bof = static_cast<TBmpOrFontPage*>(page->SubPage(OptionsSubPage::TTorBitmap));
        QTest::mouseClick(bof->BmpGlyph[2], Qt::LeftButton);
        EXPECT_EQ(BoF[2], 5);
        QTest::mouseClick(bof->OKButton, Qt::LeftButton);

        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
    nextRun();
    TLookUp again;
    ASSERT_TRUE(startWindow(again));
    TranscriptionSettings kunrei;
    kunrei.ApplyKunrei();
    EXPECT_EQ(CurrentTranscriptionSettings, kunrei);
    EXPECT_FALSE(CurrentEntryOptions.LatinNamesBox);
    EXPECT_TRUE(CurrentEntryOptions.MinorKunsBox);
    EXPECT_EQ(BoF[2], 5);
    EXPECT_EQ(BoF[3], 0);
    // The page last used opens first.
    QTest::mouseClick(again.LeftToolBarButtons[3], Qt::LeftButton);
    EXPECT_EQ(OptionsPageOf(again)->CurrentSubPage(), OptionsSubPage::TTorBitmap);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(again.close());
}

// The axe button above the entry and "Shorten long definitions by default"
// are one option: the box moves the button (and the entry's folding), the
// button moves the box, and "Cancel" brings both back.
TEST_F(OptionsRestartTest, TheAxeButtonFollowsTheShortenBox) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    QTest::mouseClick(form.LeftToolBarButtons[3], Qt::LeftButton);
    TOptsFrame* page = OptionsPageOf(form);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->PageButton(OptionsSubPage::EntryFormat), Qt::LeftButton);
    auto* ef = static_cast<TEFForm*>(page->SubPage(OptionsSubPage::EntryFormat));
    QCheckBox* shorten = ef->Boxes[11];
    ASSERT_EQ(shorten->objectName(), QStringLiteral("ShortenBox"));
    ASSERT_TRUE(shorten->isChecked());
    ASSERT_TRUE(form.AxeButton->isChecked());

    shorten->click();
    EXPECT_FALSE(CurrentEntryOptions.ShortenBox);
    EXPECT_FALSE(form.AxeButton->isChecked());
    EXPECT_FALSE(form.Entry->FoldedTranslations);

    QTest::mouseClick(ef->FormatCancelButton, Qt::LeftButton);
    EXPECT_TRUE(shorten->isChecked());
    EXPECT_TRUE(form.AxeButton->isChecked());
    EXPECT_TRUE(form.Entry->FoldedTranslations);

    form.AxeButtonClick(0);
    EXPECT_FALSE(shorten->isChecked());
    EXPECT_FALSE(form.AxeButton->isChecked());
    form.AxeButtonClick(0);
    EXPECT_TRUE(shorten->isChecked());
    EXPECT_TRUE(form.AxeButton->isChecked());
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// "Default" puts every context on the TrueType font without drawing the
// entry again; "Save" then draws the entry on view from the saved sources.
TEST_F(OptionsRestartTest, SavingTheGlyphSourcesDrawsTheEntryAgain) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    form.Settings.BmpOrFontSettingsString = QStringLiteral("5555555555");
    form.PanelsN = 3;  // the options beside the entry
    form.ChangeLayoutMode(3, false);
    QTest::mouseClick(form.LeftToolBarButtons[3], Qt::LeftButton);
    TOptsFrame* page = OptionsPageOf(form);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->PageButton(OptionsSubPage::TTorBitmap), Qt::LeftButton);
    auto* bof = static_cast<TBmpOrFontPage*>(page->SubPage(OptionsSubPage::TTorBitmap));
    ASSERT_EQ(BoF[0], 5);
    form.Entry->InsertEntry(6355);  // the fixture's one kanji
    ASSERT_TRUE(form.Entry->LastError.isEmpty()) << qPrintable(form.Entry->LastError);
    ASSERT_TRUE(form.Entry->isVisible());
    // The large kanji: from the 48-pixel sheet, then from the font.
    const auto bigKanji = [&form] { return form.Entry->bigKanji()->pixmap().toImage(); };
    const QImage fromSheet = bigKanji();
    ASSERT_FALSE(fromSheet.isNull());

    QTest::mouseClick(bof->DefaultButton, Qt::LeftButton);
    EXPECT_EQ(BoF[0], 0);
    EXPECT_TRUE(bigKanji() == fromSheet);  // not drawn again yet
    ASSERT_TRUE(bof->OKButton->isEnabled());
    QTest::mouseClick(bof->OKButton, Qt::LeftButton);
    EXPECT_EQ(form.Settings.BmpOrFontSettingsString, QStringLiteral("0000000000"));
    const QImage fromFont = bigKanji();
    EXPECT_FALSE(fromFont == fromSheet);
    // The picture a new drawing of the entry gives with these sources.
    form.Entry->InsertEntry(6355);
    EXPECT_TRUE(bigKanji() == fromFont);
    EXPECT_FALSE(bof->OKButton->isEnabled());
    EXPECT_FALSE(bof->CancelButton->isEnabled());
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
