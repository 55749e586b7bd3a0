// The handwriting pad in the main window: the "Pad" button shows it, and a
// candidate chosen on it goes where the window sends kanji to be shown.
#include "common/StartedProgram.h"
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "recogniser/strokes/MacroGestures.h"
#include "recogniser/RecogniserState.h"
#include "settings/QuilloSettings.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/ControlGeometry.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/HighlightLayer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FontPicker.h"
#include "words/widgets/PhonDict.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTest>

#include <algorithm>

#include <functional>

#include <gtest/gtest.h>

namespace {

class PadHookup : public testsupport::StartedProgramTest {};

TEST_F(PadHookup, PadButtonShowsThePadAndCandidatesOpenTheirEntry) {
    TLookUp form;
    form.show();
    pad::TQZ* qz = PadOf(form);
    ASSERT_NE(qz, nullptr);
    EXPECT_FALSE(qz->isVisibleTo(&form));
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    EXPECT_TRUE(qz->isVisibleTo(&form));
    EXPECT_TRUE(form.RightToolBarButtons[2]->isChecked());

    // "Recognize macros" of the pad settings reaches the recogniser.
    QuilloSettings off;
    off.Macros = false;
    form.Settings.QuilloSettingsString = off.ToString();
    recogniser::QuilloSettingsString.clear();
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    EXPECT_FALSE(recogniser::MacroRecognitionOn);
    recogniser::MacroRecognitionOn = true;

    std::vector<int> shown;
    form.InsertEntry = [&](int kanji) { shown.push_back(kanji); };
    ASSERT_TRUE(bool(qz->KanjiImage->Clicked));
    qz->KanjiImage->Clicked(1234, Qt::NoModifier);
    EXPECT_EQ(shown, std::vector<int>{1234});
    // The other keys go elsewhere, not to the entry.
    qz->KanjiImage->Clicked(1234, Qt::ShiftModifier);
    EXPECT_EQ(shown.size(), 1u);

    // The radical table's button gives the place back to the table under the pad.
    QTest::mouseClick(form.RightToolBarButtons[1], Qt::LeftButton);
    EXPECT_FALSE(qz->isVisibleTo(&form));
    EXPECT_FALSE(form.RightToolBarButtons[2]->isChecked());
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    EXPECT_TRUE(qz->isVisibleTo(&form));
}

TEST_F(PadHookup, RecognisedRadicalsReachTheirPageTheSearchAndTheTable) {
    ResetRadicalSelection();
    TLookUp form;
    form.show();
    pad::TQZ* qz = PadOf(form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->ShowRadicalInfo && qz->SelectRadicalForSearch && qz->HighlightRadicalInTable);
    const int code = radtable::CellCode(4, 1);
    ASSERT_NE(code, 0);

    qz->ShowRadicalInfo(code);
    auto* panels = qobject_cast<RadInfoPanels*>(form.RInf);
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(form.RInf->isVisibleTo(&form));
    EXPECT_EQ(panels->RInf[0]->Tag, code);
    EXPECT_EQ(panels->RInf[0]->BackupH, 4);

    qz->SelectRadicalForSearch(code);
    EXPECT_EQ(SelectedCodes[1], code);

    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    qz->HighlightRadicalInTable(code);
    EXPECT_FALSE(qz->isVisibleTo(&form));  // the table comes forward
    EXPECT_TRUE(form.RM->Layer.HighlightedVisible);

    // A radical without a cell of its own (125) has the table lit for the
    // radicals it is made of (greyed, with no dictionary here to light
    // them), and the table comes forward all the same.
    ASSERT_LE(radtable::ButtonByCode(125).x(), 0);
    form.RM->Layer.BlackAll();
    HighlightedKanji = 0;
    ASSERT_FALSE(TableHighlighted);
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    ASSERT_TRUE(qz->isVisibleTo(&form));
    qz->HighlightRadicalInTable(125);
    EXPECT_FALSE(qz->isVisibleTo(&form));
    EXPECT_TRUE(form.RM->isVisibleTo(&form));
    EXPECT_EQ(HighlightedKanji, -125);
    EXPECT_TRUE(TableHighlighted);
    ResetRadicalSelection();
}

// The pad's two instant boxes are stored as they are ticked, but only
// their own digits: the settings page's Cancel still goes back to the last
// save for everything else, and keeps the boxes as the pad has them.
TEST_F(PadHookup, ThePadsInstantBoxesLeaveCancelTheLastSave) {
    TLookUp form;
    QuilloSettings saved;
    saved.SetDefaults(RadicalButtonSize);
    saved.Blinking = 1;
    const QString savedString = saved.ToString();
    form.Settings.QuilloSettingsString = savedString;
    recogniser::QuilloSettingsString.clear();
    form.show();
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(form);
    ASSERT_NE(qz, nullptr);
    TOptsFrame* options = OptionsPageOf(form);
    ASSERT_NE(options, nullptr);
    options->OpenSubPage(OptionsSubPage::QuilloSettings);
    auto* page = qobject_cast<TQuilloSettingsForm*>(options->SubPage(OptionsSubPage::QuilloSettings));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->BlinkingComboBox->currentIndex(), 1);

    page->BlinkingComboBox->setCurrentIndex(3);   // "Stay red", not saved
    EXPECT_EQ(qz->Session.Settings().Blinking, 3);
    struct Step {
        QCheckBox* box;
        int digit;   // its place in the stored string
    };
    const Step steps[] = {{qz->QuilloPartialSearchCheckBox, 1}, {qz->QuilloPartialSearchCheckBox, 1},
                          {qz->QuilloShowEntriesCheckBox, 0}};
    for (const Step& step : steps) {
        step.box->click();
        const QString& stored = form.Settings.QuilloSettingsString;
        ASSERT_EQ(stored.size(), savedString.size());
        EXPECT_EQ(stored[step.digit], step.box->isChecked() ? u'1' : u'0');
        EXPECT_EQ(stored.mid(2), savedString.mid(2)) << "the unsaved page changes stay out of the stored string";
    }
    ASSERT_TRUE(qz->QuilloShowEntriesCheckBox->isChecked());
    ASSERT_FALSE(qz->QuilloPartialSearchCheckBox->isChecked());

    QTest::mouseClick(page->CancelButton, Qt::LeftButton);
    EXPECT_EQ(page->BlinkingComboBox->currentIndex(), 1);
    EXPECT_EQ(qz->Session.Settings().Blinking, 1);
    EXPECT_TRUE(page->QuilloShowEntriesCheckBox->isChecked());
    EXPECT_TRUE(qz->QuilloShowEntriesCheckBox->isChecked());
    EXPECT_FALSE(qz->QuilloPartialSearchCheckBox->isChecked());
    recogniser::QuilloSettingsString.clear();
}

// Highlighting started while another panel covers the table (the entry's
// torch, the pad) brings the table forward.
TEST_F(PadHookup, HighlightingBringsTheTableForward) {
    TLookUp form;
    form.show();
    QTest::mouseClick(form.RightToolBarButtons[3], Qt::LeftButton);   // flashcards
    ASSERT_FALSE(form.RM->isVisible());
    form.RM->Layer.GrayAll();
    EXPECT_TRUE(form.RM->isVisible());
    EXPECT_TRUE(form.RightToolBarButtons[1]->isChecked());
}

// The drill borrows the pad: over the entry area in drill mode, its results
// reach the drill, and it goes back to its own place afterwards.
TEST_F(PadHookup, TheDrillBorrowsThePad) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    pad::TQZ* qz = PadOf(form);
    auto* drill = form.drillForm();
    ASSERT_NE(qz, nullptr);
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(bool(drill->QuilloForDrill));
    ASSERT_TRUE(bool(drill->PressPadNext));
    ASSERT_TRUE(bool(drill->ShowPadAgain));
    ASSERT_TRUE(qz->DrillResult && qz->DrillNext && qz->DrillCleared);
    QWidget* home = form.QZ->parentWidget();

    drill->QuilloForDrill(true, true, false);
    EXPECT_TRUE(qz->DrillMode());
    EXPECT_TRUE(qz->DrillByCharacters());
    EXPECT_EQ(form.QZ->parentWidget(), &form);
    EXPECT_TRUE(form.QZ->isVisibleTo(&form));
    // Over the middle column: as wide as the entry's tabs, from the window's
    // top down to the bottom of the right column, never smaller than the pad needs.
    const auto coversMiddle = [&form, qz](const char* where) {
        SCOPED_TRACE(where);
        const QRect tabs(form.EntryTabControl->mapTo(&form, QPoint(0, 0)), form.EntryTabControl->size());
        const QWidget* right = form.RightFramesContainer;
        const int bottom = right->mapTo(&form, QPoint(0, right->height())).y();
        const QRect pad = form.QZ->geometry();
        EXPECT_EQ(pad.x(), tabs.x());
        EXPECT_EQ(pad.y(), 2);
        EXPECT_EQ(pad.width(), std::max(qz->minimumWidth(), tabs.width()));
        EXPECT_EQ(pad.y() + pad.height(), std::max(2 + qz->minimumHeight(), bottom));
    };
    coversMiddle("at the start");
    EXPECT_TRUE(qz->DrawNextKanjiButton->isVisibleTo(&form));

    // The middle and right columns change place and size under the lent pad
    // (a resized window, a dragged panel strip): the pad follows them, and
    // never covers the drill's card beside it.
    const QRect tabs = form.EntryTabControl->geometry();
    const QRect right = form.RightFramesContainer->geometry();
    const struct {
        const char* what;
        QRect tabs, right;
    } moves[] = {
        {"wider and lower tabs", tabs.adjusted(40, 10, 300, 200), right},
        {"wider tabs", tabs.adjusted(0, 0, 120, 60), right},
        {"a taller right column", tabs, right.adjusted(0, 0, 0, 150)},
        {"as they were", tabs, right},
    };
    for (const auto& m : moves) {
        form.EntryTabControl->setGeometry(m.tabs);
        form.RightFramesContainer->setGeometry(m.right);
        QApplication::processEvents();
        coversMiddle(m.what);
    }

    // "Entry" steps the pad aside while the drill holds it; the drill's button brings it back.
    drill->QuilloLent = true;
    qz->InsertEntry(5);
    EXPECT_FALSE(form.QZ->isVisibleTo(&form));
    EXPECT_TRUE(drill->ShowQuilloButton->isVisibleTo(drill));
    drill->ShowQuilloButton->click();
    EXPECT_TRUE(form.QZ->isVisibleTo(&form));
    // So do the entry shown by its key and a kanji chosen anywhere else.
    const struct { const char* what; std::function<void()> act; } asides[] = {
        {"the entry's key", [&form] { form.ShowEntryClick(); }},
        {"a kanji chosen", [&form] { form.InsertEntry(9); }},
    };
    for (const auto& a : asides) {
        drill->ShowQuilloButton->click();
        ASSERT_TRUE(form.QZ->isVisibleTo(&form)) << a.what;
        a.act();
        EXPECT_FALSE(form.QZ->isVisibleTo(&form)) << a.what;
        EXPECT_TRUE(drill->ShowQuilloButton->isVisibleTo(drill)) << a.what;
    }
    drill->ShowQuilloButton->click();
    EXPECT_TRUE(form.QZ->isVisibleTo(&form));

    // A window as small as 800 by 600: the pad still starts at the window's
    // top, and its buttons are all in the window.
    form.resize(800, 600);
    QApplication::processEvents();
    drill->QuilloForDrill(true, false, false);
    coversMiddle("in a small window");
    for (QPushButton* b : {qz->QuilloClearButton, qz->QuilloOptionsButton, qz->QuilloSaveButton})
        EXPECT_LE(b->mapTo(&form, QPoint(0, b->height())).y(), form.height()) << b->text().toStdString();

    drill->QuilloForDrill(false, false, false);
    EXPECT_FALSE(qz->DrillMode());
    EXPECT_EQ(form.QZ->parentWidget(), home);
    EXPECT_FALSE(form.QZ->isVisibleTo(&form));
    // The pad's own button shows it in its place again.
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);
    EXPECT_TRUE(form.QZ->isVisibleTo(&form));
    EXPECT_EQ(form.QZ->parentWidget(), home);
}

// In a word drawn by characters the pad's Next hands the character shown on
// the drill's answer plate to the word head and counts it as taken, so the
// drill's next hint starts after it; the pad moves on to the next character.
TEST_F(PadHookup, ThePadsNextTakesTheCharacterIntoTheDrillsWord) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    pad::TQZ* qz = PadOf(form);
    auto* drill = form.drillForm();
    ASSERT_NE(qz, nullptr);
    ASSERT_NE(drill, nullptr);
    drill->QuilloForDrill(true, true, false);
    ASSERT_TRUE(qz->DrillByCharacters());
    drill->AnswerLabel[0]->setText(QStringLiteral("学"));
    const int taken = drill->HintRevealed;
    // As after a recognised character.
    qz->DrawNextKanjiButton->setEnabled(true);
    QTest::mouseClick(qz->DrawNextKanjiButton, Qt::LeftButton);
    EXPECT_EQ(drill->WordHead, QStringLiteral("学"));
    EXPECT_EQ(drill->HintRevealed, taken + 1);
    EXPECT_EQ(qz->NumberInWordLabel->text(), QStringLiteral("2"));
    // A disabled Next (nothing recognised yet) takes nothing.
    ASSERT_FALSE(qz->DrawNextKanjiButton->isEnabled());
    qz->DrawNextKanjiButtonClick();
    EXPECT_EQ(drill->HintRevealed, taken + 1);
    drill->QuilloForDrill(false, false, false);
}

// The drill's font and colour items open the program's pickers, centred
// across the drill and ending 20 above its bottom; OK hands the choice to
// the drill, Cancel leaves everything as it was.
TEST_F(PadHookup, TheDrillChoosesInTheProgramsPickers) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    WorkAreaLeft = WorkAreaTop = 0;  // room for the pickers wherever they are asked for
    WorkAreaWidth = 4000;
    WorkAreaHeight = 3000;
    QTest::mouseClick(form.RightToolBarButtons[3], Qt::LeftButton);  // flashcards
    auto* drill = form.drillForm();
    ASSERT_TRUE(drill->isVisible());
    const auto centredAcross = [&](const QDialog* picker, int w, int h) {
        const QPoint container = form.RightFramesContainer->mapTo(&form, QPoint(0, 0));
        return QPoint(form.frameGeometry().left() + container.x() + (drill->width() - w) / 2,
                      form.frameGeometry().top() + container.y() + drill->height() - h - 20) == picker->pos();
    };

    // The kanji font: kanji fonts only, 50 to 500 by 10, the single kanji sample.
    QString handed;
    bool seen = false;
    QTimer::singleShot(0, &form, [&] {
        auto* picker = qobject_cast<TFDForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        seen = true;
        EXPECT_EQ(picker->Target(), 3);
        EXPECT_TRUE(picker->JapSampleImage->isVisibleTo(picker));
        EXPECT_EQ(picker->JapaneseSampleText(), QStringLiteral("字"));
        EXPECT_EQ(picker->SizeEdit->minimum(), 50);
        EXPECT_EQ(picker->SizeEdit->maximum(), 500);
        EXPECT_EQ(picker->SizeEdit->singleStep(), 10);
        EXPECT_TRUE(centredAcross(picker, 471, 312)) << picker->x() << "," << picker->y() << " " << picker->width() << "x" << picker->height();
        if (picker->FontListBox->count() > 1) {
            QListWidgetItem* other = picker->FontListBox->item(picker->FontListBox->count() - 1);
            Q_EMIT picker->FontListBox->itemClicked(other);
        }
        handed = picker->Result().family();
        picker->OKButton->click();
    });
    drill->KanjiFontMenuItem->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(FlashcardKanjiFont.Font.Family, handed);

    // The cursive item asks for the cursive font, from the cursive face, and
    // keeps the kanji font as it was.
    const QString kanjiFamily = FlashcardKanjiFont.Font.Family;
    const QString cursiveBefore = drill->CursiveFontFamily.isEmpty() ? kanjiFamily : drill->CursiveFontFamily;
    seen = false;
    handed.clear();
    QTimer::singleShot(0, &form, [&] {
        auto* picker = qobject_cast<TFDForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        seen = true;
        EXPECT_EQ(picker->Target(), 5);
        EXPECT_EQ(picker->SizeEdit->minimum(), 50);
        EXPECT_EQ(picker->SizeEdit->maximum(), 500);
        EXPECT_TRUE(centredAcross(picker, 471, 312)) << picker->x() << "," << picker->y();
        if (picker->FontListBox->count() > 1) {
            for (int i = 0; i < picker->FontListBox->count(); ++i)
                if (picker->FontListBox->item(i)->text() != cursiveBefore) {
                    Q_EMIT picker->FontListBox->itemClicked(picker->FontListBox->item(i));
                    break;
                }
        }
        handed = picker->Result().family();
        picker->OKButton->click();
    });
    drill->CursiveFontMenuItem->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(drill->CursiveFontFamily, handed);
    EXPECT_EQ(form.Settings.DrillCursiveFont, handed);
    EXPECT_EQ(FlashcardKanjiFont.Font.Family, kanjiFamily);

    // A colour: OK stores it, Cancel does not.
    const QRgb before = DisplayFontsAndColors.Colors[dcFlashcardEasyKanjiColor];
    for (bool ok : {false, true}) {
        seen = false;
        QTimer::singleShot(0, &form, [&] {
            auto* picker = qobject_cast<TCDForm*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            seen = true;
            EXPECT_TRUE(centredAcross(picker, 391, 242)) << picker->x() << "," << picker->y();
            picker->SetColour(0xFF123456);
            (ok ? picker->OKButton : picker->CancelButton)->click();
        });
        drill->ColorMenuItemClick(dcFlashcardEasyKanjiColor);
        ASSERT_TRUE(seen) << ok;
        EXPECT_EQ(DisplayFontsAndColors.Colors[dcFlashcardEasyKanjiColor], ok ? 0xFF123456u : before) << ok;
    }
}

TEST_F(PadHookup, AKanaWordOnThePadSearchesTheWordDictionaryByItsReading) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    TLookUp form;
    form.show();
    pad::TQZ* qz = PadOf(form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(bool(qz->SearchKanaWord));
    auto* phd = static_cast<words::TPhonDict*>(form.PhD);
    // The window's start-up is not run here: the word search gets its
    // database as the start-up would give it.
    DatabaseSound = true;
    phd->setDatabase(path, false);
    phd->Meaning->setText(QStringLiteral("umbrella"));
    phd->JointSearch->setChecked(true);
    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);

    qz->DrawKanaWord(QStringLiteral("kasa"), 1);
    ASSERT_TRUE(qz->KanaWordSearchButton->isVisibleTo(&form));
    const QString reading = qz->KanaWordTranscriptionLabel->toolTip();
    ASSERT_FALSE(reading.isEmpty());
    QTest::mouseClick(qz->KanaWordSearchButton, Qt::LeftButton);
    EXPECT_TRUE(phd->Meaning->text().isEmpty());
    EXPECT_EQ(phd->Reading->text(), reading);
    EXPECT_TRUE(phd->isVisibleTo(&form));
    // The user's own choice of the joint search is kept for later searches,
    // with the offer it rules out still ruled out.
    EXPECT_TRUE(phd->JointSearch->isChecked());
    EXPECT_FALSE(phd->OfferKanjiSearch->isChecked());
    EXPECT_FALSE(phd->OfferKanjiSearch->isEnabled());
    using K = words::WordSearchOutcome::Kind;
    ASSERT_TRUE(QTest::qWaitFor([&] { return phd->LastOutcome.kind == K::Found; }, 60000))
        << phd->LastOutcome.message.toStdString();
    EXPECT_FALSE(phd->LastOutcome.jointKanjiRan);
    EXPECT_GT(phd->LastOutcome.words.FoundTangoL, 0);
}

// The pad lies over the radical table: while it is shown, scrolling the table
// leaves the page arrows as they were; they follow again once it is gone.
TEST_F(PadHookup, TablePageArrowsRestWhileThePadIsShown) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    QTest::mouseClick(form.RightToolBarButtons[1], Qt::LeftButton);  // the table
    QScrollBar* bar = form.RM->RadicalMenu->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    ASSERT_EQ(form.RM->ArrowUpState(), 2);
    ASSERT_FALSE(form.RM->ArrowUp->isEnabled());

    QTest::mouseClick(form.RightToolBarButtons[2], Qt::LeftButton);  // the pad
    ASSERT_TRUE(form.QZ->isVisible());
    bar->setValue(bar->maximum() / 2);
    EXPECT_EQ(form.RM->ArrowUpState(), 2);
    EXPECT_FALSE(form.RM->ArrowUp->isEnabled());

    QTest::mouseClick(form.RightToolBarButtons[1], Qt::LeftButton);  // the table again
    ASSERT_FALSE(form.QZ->isVisible());
    bar->setValue(bar->maximum() / 2 + 1);
    EXPECT_EQ(form.RM->ArrowUpState(), 1);
    EXPECT_TRUE(form.RM->ArrowUp->isEnabled());
}

}  // namespace
