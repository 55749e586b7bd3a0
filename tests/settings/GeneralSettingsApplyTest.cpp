// What the general settings' "OK" buttons pass on to the other panels: the
// pad's radical cells and the flashcard font follow the radical-button size,
// and the restart after a new scaling factor always asks first.

#include "WindowRestartFixture.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GeneralSettingsApply : public WindowRestartFixture {};

TEST_F(GeneralSettingsApply, RadicalSizeReachesThePadCellsAndTheFlashcardFont) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    TOptsFrame* frame = BuiltOptionsPage(form);
    ASSERT_NE(frame, nullptr);
    auto* qzs = qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings));
    ASSERT_NE(qzs, nullptr);
    TDrillForm* drill = form.DrillPanel.get();
    ASSERT_NE(drill, nullptr);
    const int savedWidth = WorkAreaWidth;
    WorkAreaWidth = std::max(WorkAreaWidth, 1600);
    const struct {
        int index, size, padCell;
    } cases[] = {{0, 16, 1}, {1, 24, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        if (RadicalButtonSize == c.size) continue;
        qzs->RadCellSizeComboBox->setCurrentIndex(2);  // "Hide": any other than the one expected
        FlashcardKanjiFont.Font.Family = QStringLiteral("No Such Face");
        page->TableButtonBox->setCurrentIndex(c.index);
        ASSERT_TRUE(page->TableButtonApplyButton->isEnabled());
        QTest::mouseClick(page->TableButtonApplyButton, Qt::LeftButton);
        EXPECT_EQ(RadicalButtonSize, c.size);
        EXPECT_EQ(qzs->RadCellSizeComboBox->currentIndex(), c.padCell);
        EXPECT_NE(FlashcardKanjiFont.Font.Family, QStringLiteral("No Such Face"));
        // The window's place is remembered as it stands after the change.
        EXPECT_EQ(form.LastWindowWidth, form.width());
        EXPECT_EQ(form.LastWindowLeft, form.x());
    }
    // Beside the flashcards the smallest table gives way; a larger one comes back.
    form.SidePanelButtonClicked(false, panelrules::RightFlashcards);
    ASSERT_TRUE(form.RightBarFrame(panelrules::RightFlashcards)->isVisible());
    for (const auto& c : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(c.first);
        page->TableButtonBox->setCurrentIndex(c.first);
        ASSERT_TRUE(page->TableButtonApplyButton->isEnabled());
        page->TableButtonApplyButton->click();
        EXPECT_EQ(form.TablePartsHidden, c.second || form.DrillPanelShouldBeWide());
    }
    WorkAreaWidth = savedWidth;
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// A user who chose to close without asking is asked all the same when the
// new scale closes the program: "No" keeps it open.
TEST_F(GeneralSettingsApply, ScalingRestartAsksEvenWhenClosingWithoutAsking) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    form.CloseWithoutAsking = true;
    page->CustomScalingEdit->setEnabled(true);
    const bool large = WorkScale > 1.4;
    page->CustomScalingEdit->setText(large ? QStringLiteral("125") : QStringLiteral("150"));
    ASSERT_TRUE(page->CustomScalingSaveButton->isEnabled());
    const int kanjiExampleBefore = KanjiRadInfoExampleFont.Font.Size;
    SetNextQuestionAnswer(std::make_pair(false, false));
    SetNextMessageAnswer(MessageAnswer::OK);  // the warning before the change: "Yes"
    page->CustomScalingSaveButton->click();  // may lie below the scroll area's view
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible()) << "the program closed without the exit question";
    EXPECT_FALSE(form.AlwaysAskOnClose);  // the question clears it once asked
    // The program that stays open runs at the new scale, its fonts sized for it.
    EXPECT_DOUBLE_EQ(WorkScale, large ? 1.25 : 1.5);
    const DefaultFontSet fresh = InitializeFonts(FontScale::current());
    EXPECT_EQ(KanjiRadInfoExampleFont.Font.Size, fresh.Records[ddDefaultKanjiFont28].Font.Size);
    EXPECT_NE(KanjiRadInfoExampleFont.Font.Size, kanjiExampleBefore);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The question before a new scale acts on its answer alone: "Yes" takes
// the value, "No" puts the value in force back into the edit, and a box
// closed another way (Escape, its close box) changes nothing at all.
TEST_F(GeneralSettingsApply, ScalingQuestionActsOnlyOnYesAndNo) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    page->CustomScalingEdit->setEnabled(true);
    const double before = WorkScale;
    const QString inForce = QString::number(std::lround(WorkScale * 100));
    const bool large = WorkScale > 1.4;
    const QString wanted = large ? QStringLiteral("125") : QStringLiteral("150");
    const double wantedScale = large ? 1.25 : 1.5;
    struct Case {
        const char* name;
        MessageAnswer answer;
        QString edit;
        bool okEnabled;
        double scale;
    };
    // "Yes" last: it closes the program (the exit question keeps it open here).
    const Case cases[] = {{"No", MessageAnswer::No, inForce, false, before},
                          {"Escape", MessageAnswer::Escape, wanted, true, before},
                          {"Yes", MessageAnswer::OK, wanted, false, wantedScale}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->CustomScalingEdit->setText(wanted);
        ASSERT_TRUE(page->CustomScalingSaveButton->isEnabled());
        if (c.answer == MessageAnswer::OK) SetNextQuestionAnswer(std::make_pair(false, false));
        SetNextMessageAnswer(c.answer);
        page->CustomScalingSaveButton->click();
        QApplication::processEvents();
        EXPECT_EQ(page->CustomScalingEdit->text(), c.edit);
        EXPECT_EQ(page->CustomScalingSaveButton->isEnabled(), c.okEnabled);
        EXPECT_DOUBLE_EQ(WorkScale, c.scale);
        EXPECT_EQ(form.Settings.ScalingCustomizedAtEnd, c.answer == MessageAnswer::OK);
        EXPECT_TRUE(form.isVisible());
    }
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// "OK" on a new maximum bitmap: "No" puts the values in force back; "Yes"
// takes them, and a height below the working limit lowers it, never raises it.
TEST_F(GeneralSettingsApply, MaximumBitmapLowersTheWorkingHeightLimit) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    const int savedW = MaxBitmapWidth, savedH = MaxBitmapHeight, savedLimit = WorkingBitmapHeightLimit;
    WorkingBitmapHeightLimit = 3000;
    struct Case {
        const char* w;
        const char* h;
        bool yes;
        int width, height, limit;
    };
    const int w0 = MaxBitmapWidth, h0 = MaxBitmapHeight;
    for (const Case c : {Case{"600", "2000", false, w0, h0, 3000}, Case{"600", "2000", true, 600, 2000, 2000},
                         Case{"700", "3500", true, 700, 3500, 2000}}) {
        SCOPED_TRACE(c.h);
        page->MaxBmpWEdit->setText(QString::fromLatin1(c.w));
        page->MaxBmpHEdit->setText(QString::fromLatin1(c.h));
        ASSERT_TRUE(page->MaxBmpSaveButton->isEnabled());
        SetNextMessageAnswer(c.yes ? MessageAnswer::OK : MessageAnswer::No);
        page->MaxBmpSaveButton->click();  // below the scroll area's view
        // The program's warning asked, its lines as written even on a small
        // screen: none wrapped inside the box.
        TMessageForm* box = LastMessageForm();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Label1->text().startsWith(QStringLiteral("Restricted bitmap size helps to avoid failures\n")));
        EXPECT_FALSE(box->Label1->wordWrap());
        EXPECT_GE(box->Label1->width(), box->Label1->sizeHint().width());
        EXPECT_EQ(MaxBitmapWidth, c.width);
        EXPECT_EQ(MaxBitmapHeight, c.height);
        EXPECT_EQ(WorkingBitmapHeightLimit, c.limit);
        EXPECT_EQ(page->MaxBmpHEdit->text().toInt(), c.height);
    }
    MaxBitmapWidth = savedW;
    MaxBitmapHeight = savedH;
    WorkingBitmapHeightLimit = savedLimit;
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The scaling for a second monitor: with one monitor the edit and all three
// of its labels are off, with two they are on.
TEST_F(GeneralSettingsApply, ScalingControlsFollowTheNumberOfMonitors) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    const int savedCount = MonitorCount;
    const auto labelOf = [page](const QString& text) -> QLabel* {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == text) return l;
        return nullptr;
    };
    for (int monitors : {1, 2, 1}) {
        SCOPED_TRACE(monitors);
        MonitorCount = monitors;
        page->JustBeforeShow();
        const bool on = monitors > 1;
        EXPECT_EQ(page->CustomScalingEdit->isEnabled(), on);
        for (const char* text : {"Customized scaling factor", "for the second monitor:", "%"}) {
            SCOPED_TRACE(text);
            QLabel* l = labelOf(QString::fromUtf8(text));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->isEnabled(), on);
        }
    }
    MonitorCount = savedCount;
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
