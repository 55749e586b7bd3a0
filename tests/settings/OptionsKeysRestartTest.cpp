// Keys the options reach that the real main window must carry from one run
// to the next: the "Selected" cell count (SC), the result order (KO), the
// box with the input focus (LF), radical buttons drawn or not (VB), the pad
// settings (QZ) and the voice (VC).

#include "WindowRestartFixture.h"
#include "common/FixtureDb.h"
#include "common/TestSupport.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "platform/os/Folders.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/SpeechVoices.h"
#include "settings/TranscriptionSettings.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks that what the user changes in the main window survives a restart. The first test changes
// values in one window, partly through the options pages and partly in the fields behind the
// views, closes it, calls nextRun and reads the values back from a second window. The second test
// stays in one window and checks the code of the focused box in both directions, from focus to
// code and from code to focus.
class OptionsKeysRestartTest : public WindowRestartFixture {
protected:
    // Pending events are processed even after a failed start, and the result is handed back so
    // that the caller's ASSERT_TRUE can report the reason.
    static ::testing::AssertionResult start(TLookUp& form) {
        const ::testing::AssertionResult started = startWindow(form);
        QApplication::processEvents();
        return started;
    }
    // Gives null when the window has no options page; the sub-page is opened only when there is
    // one.
    static TOptsFrame* openPage(TLookUp& form, OptionsSubPage page) {
        ShowOptionsPage(form);
        TOptsFrame* f = OptionsPageOf(form);
        if (f) f->OpenSubPage(page);
        return f;
    }
};

TEST_F(OptionsKeysRestartTest, ValuesChangedInTheViewsAreInForceAfterARestart) {
    // Kept outside the inner block because the first window is destroyed before the second is
    // compared with them.
    QString quillo;
    int six = 0;
    {
        TLookUp form;
        ASSERT_TRUE(start(form));
        // Defaults of a first start.
        EXPECT_EQ(form.RM->Box.LayoutTag, 4);
        EXPECT_TRUE(form.RM->RadMenuButtonsOn);
        // The expected voice depends on the machine, so it is worked out here: with no saved ID,
        // the first item of the list.
        EXPECT_EQ(form.Settings.ChosenVoiceID, ChooseVoice(FindJapaneseVoices(), QString(), 1).items[0].id);

        // Six cells, of the kind the menu offers at this button size.
        six = form.RM->vmCells[5]->isVisible() ? 5 : 6;
        // Tag 5 or 6 is used, depending on which cell is visible. Both differ from the starting
        // tag 4, so the check after the restart cannot pass on the default.
        form.RM->SetSelectedCellsLayout(six);
        form.LUR->OrderWhenNotOriginal = 3;
        form.LUR->CheckedOrder = 3;
        form.LUR->Descending = true;

        TOptsFrame* f = openPage(form, OptionsSubPage::QuilloSettings);
        auto* qzs = qobject_cast<TQuilloSettingsForm*>(f->SubPage(OptionsSubPage::QuilloSettings));
        ASSERT_NE(qzs, nullptr);
        qzs->MacrosCheckBox->click();
        qzs->ClickBoxes[2]->setCurrentIndex(6);
        // Taken after both changes, so the second run can be compared with the whole string as
        // well as with the two widgets.
        quillo = qzs->FormQuilloString();

        f->OpenSubPage(OptionsSubPage::Fonts);
        auto* fc = qobject_cast<TFACForm*>(f->SubPage(OptionsSubPage::Fonts));
        ASSERT_NE(fc, nullptr);
        fc->SetCurrentTab(fac::OthersTab);
        fc->ShowButtons->click();
        // The click on ShowButtons is followed by OK before the radical table is checked.
        QTest::mouseClick(fc->OKButton, Qt::LeftButton);
        EXPECT_FALSE(form.RM->RadMenuButtonsOn);  // at once

        // No voice has this ID, so the second run has to fall back to another one.
        form.Settings.ChosenVoiceID = QStringLiteral("openjtalk:/no/such/voice.htsvoice");
        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
    // Comes after the block, when the first window has closed and been destroyed.
    nextRun();
    TLookUp again;
    ASSERT_TRUE(start(again));
    EXPECT_EQ(again.RM->Box.LayoutTag, six);
    EXPECT_EQ(again.LUR->OrderWhenNotOriginal, 3);
    EXPECT_EQ(again.LUR->CheckedOrder, 3);
    EXPECT_TRUE(again.LUR->Descending);
    // Both the radical table's own flag and the setting are checked, since either could be right
    // without the other.
    EXPECT_FALSE(again.RM->RadMenuButtonsOn);
    EXPECT_FALSE(again.Settings.DrawRadicalButtons);
    EXPECT_EQ(again.Settings.QuilloSettingsString, quillo);
    TOptsFrame* f = openPage(again, OptionsSubPage::QuilloSettings);
    auto* qzs = qobject_cast<TQuilloSettingsForm*>(f->SubPage(OptionsSubPage::QuilloSettings));
    EXPECT_FALSE(qzs->MacrosCheckBox->isChecked());
    EXPECT_EQ(qzs->ClickBoxes[2]->currentIndex(), 6);
    // A saved voice that is gone gives the first of the list.
    EXPECT_EQ(again.Settings.ChosenVoiceID, ChooseVoice(FindJapaneseVoices(), QString(), 1).items[0].id);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(again.close());
}

TEST_F(OptionsKeysRestartTest, TheInputFocusBoxIsNamedByItsCode) {
    TLookUp form;
    ASSERT_TRUE(start(form));
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    // Qt gives a widget the keyboard focus only in an active window, which some platforms never
    // provide; the test is then skipped.
    if (!QTest::qWaitForWindowActive(&form)) GTEST_SKIP() << "no active window on this platform";
    struct Case {
        QLineEdit* box;
        int code;
    };
    const Case cases[] = {{form.Reading, 1}, {form.Meaning, 2}, {form.StrokesNumber, 3}};
    for (const Case& c : cases) {
        // A hidden box cannot take the focus, so its code is left out.
        if (!c.box->isVisible()) continue;
        c.box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(InputFocusSetting(form), c.code);
        // Given back at the next start from the stored code.
        form.Reading->setFocus();
        // Reading has the focus by now, so for codes 2 and 3 RestoreInputFocus must really move
        // it; for code 1 it only has to stay.
        form.Settings.StartFocusBox = c.code;
        RestoreInputFocus(form);
        QApplication::processEvents();
        EXPECT_TRUE(c.box->hasFocus()) << c.code;
    }
    // Clears the code left by the last case before the window closes.
    form.Settings.StartFocusBox = 0;
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
