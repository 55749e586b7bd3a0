// The general settings' hint, utility-mark and speaker groups driven as a
// user drives them: clicks on the real buttons and boxes of the page in the
// started window, the buttons enabled only where a click can still change
// something.

#include "common/FullDatabaseWindow.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/GeneralSettings.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/ColourPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

class GeneralSettingsButtons : public testsupport::FullDatabaseWindowTest {
protected:
    TGeneralSettingsPage* openPage() {
        ShowOptionsPage(*form);
        QApplication::processEvents();
        TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
        if (page && !page->isVisible()) return nullptr;
        return page;
    }
    static void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        QApplication::processEvents();
    }
};

using Button = QPushButton* TGeneralSettingsPage::*;

// One step of a size row: `clicks` clicks on one button (a disabled button
// takes them and nothing changes), then the value and what each of the
// row's buttons allows.
struct SizeStep {
    const char* what;
    Button button;
    int clicks;
    int value;
    bool minusOn, plusOn, defaultOn;
};

// The hint size runs from -3 to 5; "Default" brings back 0 and ticks every
// hint box again.
TEST_F(GeneralSettingsButtons, TheHintSizeButtonsStopAtTheEndsOfTheRange) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(form->Settings.HintFontSizeIncrement, 0);
    const Button minus = &TGeneralSettingsPage::KHMinusOneButton, plus = &TGeneralSettingsPage::KHPlusOneButton,
                 deflt = &TGeneralSettingsPage::KHDefaultButton;
    const SizeStep steps[] = {
        {"as opened", plus, 0, 0, true, true, true},
        {"+1 to 4", plus, 4, 4, true, true, true},
        {"+1 to 5", plus, 1, 5, true, false, true},
        {"+1 at 5", plus, 2, 5, true, false, true},
        {"-1 to 4", minus, 1, 4, true, true, true},
        {"-1 to -2", minus, 6, -2, true, true, true},
        {"-1 to -3", minus, 1, -3, false, true, true},
        {"-1 at -3", minus, 2, -3, false, true, true},
        {"Default", deflt, 1, 0, true, true, true},
        {"+1 after Default", plus, 1, 1, true, true, true},
    };
    for (const SizeStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.button == deflt)
            for (int box : {0, 2, 5, 7}) click(page->HintBoxes[box]);  // unticked first, to be ticked again
        for (int i = 0; i < s.clicks; ++i) click(page->*s.button);
        EXPECT_EQ(form->Settings.HintFontSizeIncrement, s.value);
        EXPECT_EQ(page->KanjiHint->FontSizeIncrement, s.value);  // the preview follows
        EXPECT_EQ(page->KHMinusOneButton->isEnabled(), s.minusOn);
        EXPECT_EQ(page->KHPlusOneButton->isEnabled(), s.plusOn);
        EXPECT_EQ(page->KHDefaultButton->isEnabled(), s.defaultOn);
        if (s.button == deflt) {
            for (QCheckBox* box : page->HintBoxes) EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
            EXPECT_EQ(form->Settings.KanjiHintSettings, QStringLiteral("1111"));
            EXPECT_EQ(form->Settings.RadicalHintSettings, QStringLiteral("1111"));
        }
    }
}

// The utility mark's size runs from 3 to 8; "Default" (4) is enabled only
// away from 4.
TEST_F(GeneralSettingsButtons, TheUtilityMarkSizeButtonsStopAtTheEndsOfTheRange) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(UtilityMarkSize, 4);
    const Button minus = &TGeneralSettingsPage::UtilityMarkMinusButton,
                 plus = &TGeneralSettingsPage::UtilityMarkPlusButton,
                 deflt = &TGeneralSettingsPage::UtilityMarkSizeDefaultButton;
    const SizeStep steps[] = {
        {"as opened", plus, 0, 4, true, true, false},
        {"Default at 4", deflt, 1, 4, true, true, false},
        {"-1 to 3", minus, 1, 3, false, true, true},
        {"-1 at 3", minus, 2, 3, false, true, true},
        {"Default from 3", deflt, 1, 4, true, true, false},
        {"+1 to 7", plus, 3, 7, true, true, true},
        {"+1 to 8", plus, 1, 8, true, false, true},
        {"+1 at 8", plus, 2, 8, true, false, true},
        {"-1 to 7", minus, 1, 7, true, true, true},
        {"Default from 7", deflt, 1, 4, true, true, false},
    };
    for (const SizeStep& s : steps) {
        SCOPED_TRACE(s.what);
        for (int i = 0; i < s.clicks; ++i) click(page->*s.button);
        EXPECT_EQ(UtilityMarkSize, s.value);
        EXPECT_EQ(form->Settings.UtilityMarkSize, s.value);
        EXPECT_EQ(page->UtilityMarkMinusButton->isEnabled(), s.minusOn);
        EXPECT_EQ(page->UtilityMarkPlusButton->isEnabled(), s.plusOn);
        EXPECT_EQ(page->UtilityMarkSizeDefaultButton->isEnabled(), s.defaultOn);
    }
}

// "Show transcriptions only as a popup hint on the icon" means something
// only while a speaker is shown: unticking both speaker boxes unticks and
// disables it, ticking one enables it again, unticked; the utility-mark
// boxes leave it as it is.
TEST_F(GeneralSettingsButtons, TranscriptionOnTheIconFollowsTheSpeakerBoxes) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    using Box = QCheckBox* TGeneralSettingsPage::*;
    const Box inEntry = &TGeneralSettingsPage::SpeakerInEntry, inPhD = &TGeneralSettingsPage::SpeakerInPhD,
              onIcon = &TGeneralSettingsPage::TranscriptionOnSpeaker,
              marks = &TGeneralSettingsPage::UtilityMarksInEntry;
    ASSERT_TRUE(page->SpeakerInEntry->isChecked());
    ASSERT_TRUE(page->SpeakerInPhD->isChecked());
    if (page->TranscriptionOnSpeaker->isChecked()) click(page->TranscriptionOnSpeaker);
    ASSERT_FALSE(page->TranscriptionOnSpeaker->isChecked());
    const struct {
        const char* what;
        Box box;  // clicked once
        bool entry, phd;
        bool enabled, ticked;
    } steps[] = {
        {"ticked", onIcon, true, true, true, true},
        {"one speaker left", inEntry, false, true, true, true},
        {"no speaker", inPhD, false, false, false, false},
        {"a utility-mark box changes", marks, false, false, false, false},
        {"a speaker again", inEntry, true, false, true, false},
        {"ticked again", onIcon, true, false, true, true},
        {"the other speaker too", inPhD, true, true, true, true},
        {"a utility-mark box changes back", marks, true, true, true, true},
        {"no speaker again", inEntry, false, true, true, true},
        {"none at all", inPhD, false, false, false, false},
        {"the other speaker again", inPhD, false, true, true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        click(page->*s.box);
        EXPECT_EQ(page->SpeakerInEntry->isChecked(), s.entry);
        EXPECT_EQ(page->SpeakerInPhD->isChecked(), s.phd);
        EXPECT_EQ(page->TranscriptionOnSpeaker->isEnabled(), s.enabled);
        EXPECT_EQ(page->TranscriptionOnSpeaker->isChecked(), s.ticked);
        // What the views read.
        EXPECT_EQ(form->Settings.SpeakerInEntry, s.entry);
        EXPECT_EQ(form->Settings.SpeakerInPhD, s.phd);
        EXPECT_EQ(form->Settings.TranscriptionOnSpeaker, s.ticked);
    }
}

// The speaker colour's "Default" is enabled only while another colour is
// chosen: one picked in the colour picker enables it, its click disables it.
TEST_F(GeneralSettingsButtons, TheSpeakerColoursDefaultOnlyAwayFromTheDefault) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    WorkAreaLeft = WorkAreaTop = 0;  // room for the picker where the page asks for it
    WorkAreaWidth = std::max(WorkAreaWidth, 3000);
    WorkAreaHeight = std::max(WorkAreaHeight, 2000);
    ASSERT_EQ(SpeakerIconColor, DefaultSpeakerIconColor);
    EXPECT_FALSE(page->DefaultSpeakerColorButton->isEnabled());

    const auto pick = [&](const char* red, const char* green, const char* blue, bool ok) {
        click(page->SpeakerColorButton);
        QPointer<TCDForm> picker = page->findChild<TCDForm*>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isVisible());
        const std::pair<QLineEdit*, const char*> edits[] = {
            {picker->RedEdit, red}, {picker->GreenEdit, green}, {picker->BlueEdit, blue}};
        for (const auto& [edit, text] : edits) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        click(ok ? picker->OKButton : picker->CancelButton);
        EXPECT_FALSE(picker && picker->isVisible());
        delete picker.data();  // closed; the next click finds only the next one
    };
    const QImage before = page->SpeakerImage->pixmap().toImage();
    pick("20", "40", "C0", false);  // the edits take hexadecimal
    EXPECT_EQ(SpeakerIconColor, DefaultSpeakerIconColor) << "a cancelled picker changes nothing";
    EXPECT_FALSE(page->DefaultSpeakerColorButton->isEnabled());

    pick("20", "40", "C0", true);
    EXPECT_EQ(SpeakerIconColor, 0xFF2040C0u);
    EXPECT_TRUE(page->DefaultSpeakerColorButton->isEnabled());
    EXPECT_NE(page->SpeakerImage->pixmap().toImage(), before) << "the sample icon is drawn in the new colour";

    click(page->DefaultSpeakerColorButton);
    EXPECT_EQ(SpeakerIconColor, DefaultSpeakerIconColor);
    EXPECT_FALSE(page->DefaultSpeakerColorButton->isEnabled());
    EXPECT_EQ(page->SpeakerImage->pixmap().toImage(), before);
}

// A hint whose first line is left empty (meaning or radical name unticked,
// no grade or strokes beside it) starts with the readings: no empty strip
// at its top, in the page's preview and in the hint the window shows. With
// the grade or the strokes ticked the first line holds them and stays.
TEST_F(GeneralSettingsButtons, AnEmptyFirstLineTakesNoRoomInTheHints) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    const QPoint at = form->mapToGlobal(QPoint(300, 200));
    enum Kind { Kanji, Radical };
    const struct {
        const char* what;
        Kind kind;
        std::vector<int> ticked;  // HintBoxes: meaning, On, kun, utility; name, Japanese, strokes
        bool firstLine;
    } cases[] = {
        {"kun alone", Kanji, {2}, false},
        {"On alone", Kanji, {1}, false},
        {"On and kun", Kanji, {1, 2}, false},
        {"kun and the grade", Kanji, {2, 3}, true},
        {"meaning and kun", Kanji, {0, 2}, true},
        {"Japanese name alone", Radical, {5}, false},
        {"Japanese name and strokes", Radical, {5, 6}, true},
        {"name and Japanese name", Radical, {4, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every box but the ticked ones unticked, as the user clicks them.
        click(page->KHDefaultButton);
        for (int box = 0; box < 7; ++box)
            if (std::find(c.ticked.begin(), c.ticked.end(), box) == c.ticked.end()) click(page->HintBoxes[box]);
        hint->HideHint();
        if (c.kind == Kanji)
            form->LUR->ShowKanjiHint(1430, at);
        else
            form->RM->ShowRadicalHint(2061, 4, RadicalTableInfo[4][9], at);
        ASSERT_TRUE(hint->isVisible());
        TItemHintCard* preview = c.kind == Kanji ? page->KanjiHint : page->RadicalHint;
        ASSERT_TRUE(preview->isVisible());
        for (const TItemHintCard* card : {static_cast<const TItemHintCard*>(preview), static_cast<const TItemHintCard*>(hint)}) {
            SCOPED_TRACE(card == hint ? "the hint" : "the preview");
            std::vector<const QLabel*> readings;
            for (const QLabel* l : {card->LabelA, card->LabelB})
                if (!l->isHidden()) readings.push_back(l);
            ASSERT_FALSE(readings.empty());
            const int top = c.firstLine ? card->FirstLabel->y() + card->FirstLabel->height() : card->FirstLabel->y();
            int bottom = 0;
            for (const QLabel* l : readings) {
                EXPECT_EQ(l->y(), top) << l->text().toStdString();
                if (!card->CornerLabel->isHidden()) {
                    EXPECT_GE(l->y(), card->CornerLabel->y() + card->CornerLabel->height()) << "under the grade";
                }
                bottom = std::max(bottom, l->y() + l->height());
            }
            EXPECT_EQ(card->height(), bottom + 2);
        }
    }
    hint->HideHint();
}

}  // namespace
