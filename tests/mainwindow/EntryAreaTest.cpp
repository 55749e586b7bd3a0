// The entry area, the side-panel buttons and the extra entries, driven
// through the real main window started on the full default database.
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "search/widgets/LookUpRes.h"
#include "search/HighlightLayer.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/FontsAndColours.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

class EntryArea : public testsupport::FullDatabaseWindowTest {
protected:
    // Three panels in mode 3: both side columns and the middle on view.
    void threePanels() {
        form->PanelsN = 3;
        form->ChangeLayoutMode(3, false);
        ASSERT_TRUE(form->LeftContainer->isVisible());
        ASSERT_TRUE(form->RightContainer->isVisible());
    }
    // A kanji chosen as the results panel chooses one.
    void choose(int kanji) { form->InsertEntry(kanji); }

};

// Back, back, then a new kanji: the forward part goes and the forward arrow
// is disabled; the arrows step without adding to the history.
TEST_F(EntryArea, HistoryArrowsStepThroughTheKanjiShown) {
    form->Entry->KanjiRow = {0};
    form->Entry->KanjiRowPointer = 0;
    for (int k : {100, 200, 300}) choose(k);
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 200, 300}));
    EXPECT_TRUE(form->LeftArrow->isEnabled());
    EXPECT_FALSE(form->RightArrow->isEnabled());

    QTest::mouseClick(form->LeftArrow, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 200);
    EXPECT_EQ(form->Entry->KAI, 200);  // the entry tab was drawn again
    EXPECT_TRUE(form->RightArrow->isEnabled());
    QTest::mouseClick(form->LeftArrow, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 100);
    EXPECT_FALSE(form->LeftArrow->isEnabled());
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 200, 300}));

    QTest::mouseClick(form->RightArrow, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 200);
    choose(409);
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 200, 409}));
    EXPECT_FALSE(form->RightArrow->isEnabled());
    EXPECT_TRUE(form->EntryHeadingLabel->text().contains(QStringLiteral("Entry 409")))
        << form->EntryHeadingLabel->text().toStdString();
}

// The number buttons stop at kanji 1 and 13108 and name their neighbours.
// The stroke-order tab records the kanji it shows in the browsing history
// and sets the arrows, as the entry and the details tab do.
TEST_F(EntryArea, StrokeOrderTabRecordsItsKanjiInTheHistory) {
    QWidget* tab = form->EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab"));
    ASSERT_NE(tab, nullptr);
    form->Entry->KanjiRow = {0, 100};
    form->Entry->KanjiRowPointer = 1;
    form->Entry->CurrentKanji = 300;
    form->LeftArrow->setEnabled(false);
    form->EntryTabControl->setCurrentWidget(tab);
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 300}));
    EXPECT_TRUE(form->LeftArrow->isEnabled());
    EXPECT_FALSE(form->RightArrow->isEnabled());
}

TEST_F(EntryArea, NumberButtonsStopAtTheEnds) {
    const struct {
        int kanji;
        bool previous, next;
        const char *previousHint, *nextHint;
    } cases[] = {
        {1, false, true, "", "Entry 2<k>>"},
        {2, true, true, "Entry 1<k><", "Entry 3<k>>"},
        {13108, true, false, "Entry 13107<k><", ""},
    };
    for (const auto& c : cases) {
        choose(c.kanji);
        EXPECT_EQ(form->PreviousButton->isEnabled(), c.previous) << c.kanji;
        EXPECT_EQ(form->NextButton->isEnabled(), c.next) << c.kanji;
        EXPECT_EQ(form->PreviousButton->toolTip(), QString::fromUtf8(c.previousHint)) << c.kanji;
        EXPECT_EQ(form->NextButton->toolTip(), QString::fromUtf8(c.nextHint)) << c.kanji;
    }
    choose(2);
    QTest::mouseClick(form->PreviousButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->KAI, 1);
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->KAI, 3);
}

// Another tab shows the chosen kanji without the entry being drawn; back on
// the entry tab the entry catches up.
TEST_F(EntryArea, TheActiveTabShowsTheKanjiAndTheEntryCatchesUp) {
    ASSERT_NE(form->MF, nullptr);
    choose(500);
    form->EntryTabControl->setCurrentWidget(form->MF);
    EXPECT_EQ(form->MF->shownKanji(), 500);
    // What the tab shows is on view, not only filled in.
    for (const char* name : {"KanjiPanel", "FButton"}) {
        const QWidget* w = form->MF->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 501);
    EXPECT_EQ(form->MF->shownKanji(), 501);
    EXPECT_EQ(form->Entry->KAI, 500);  // not drawn while hidden
    EXPECT_EQ(form->Entry->KanjiRow.last(), 501);
    EXPECT_TRUE(form->EntryHeadingLabel->text().endsWith(QStringLiteral("501")));
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    EXPECT_EQ(form->Entry->KAI, 501);
    // Every tab has its hint.
    for (int i = 0; i < form->EntryTabControl->count(); ++i)
        EXPECT_FALSE(form->EntryTabControl->tabToolTip(i).isEmpty()) << i;
    // On every other tab the number buttons step the history and the heading;
    // only the plain-text tab draws the entry, which it copies.
    for (int i = 0; i < form->EntryTabControl->count(); ++i) {
        QWidget* tab = form->EntryTabControl->widget(i);
        if (tab == form->EntryTab) continue;
        form->EntryTabControl->setCurrentIndex(i);
        const int drawn = form->Entry->KAI;
        const int next = form->Entry->CurrentKanji + 1;
        QTest::mouseClick(form->NextButton, Qt::LeftButton);
        EXPECT_EQ(form->Entry->KanjiRow.last(), next) << i;
        EXPECT_TRUE(form->EntryHeadingLabel->text().endsWith(QString::number(next))) << i;
        EXPECT_EQ(form->Entry->KAI, tab == form->AaTab ? next : drawn) << i;
    }
}

// The plain-text tab holds the copy of the kanji last drawn, whether the
// kanji came while the tab was hidden or while it was in front.
TEST_F(EntryArea, PlainTextTabCopiesTheKanjiLastDrawn) {
    const auto copyOf = [this] { return form->Entry->PlainTextLines.join(QLatin1Char('\n')); };
    struct Step {
        const char* what;
        bool plainTabInFront;
        int kanji;
    } steps[] = {
        {"drawn before the tab is first shown", false, 500},
        {"drawn with the tab in front", true, 501},
        {"drawn while the tab is hidden again", false, 502},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        form->EntryTabControl->setCurrentWidget(s.plainTabInFront ? form->AaTab : form->EntryTab);
        choose(s.kanji);
        ASSERT_EQ(form->Entry->KAI, s.kanji);
        const QString copy = copyOf();
        ASSERT_FALSE(copy.isEmpty());
        form->EntryTabControl->setCurrentWidget(form->AaTab);
        ASSERT_TRUE(form->PlainTextMemo->isVisible());
        EXPECT_EQ(form->PlainTextMemo->toPlainText(), copy);
        // Shown, the copy has the kun translations' font, two points larger
        // (12 points when that font is sized in pixels).
        const QFont kun = EntryHeaderFont(dfKunTranslationFont).Font;
        EXPECT_EQ(form->PlainTextMemo->font().family(), kun.family());
        EXPECT_DOUBLE_EQ(form->PlainTextMemo->font().pointSizeF(), kun.pointSizeF() > 0 ? kun.pointSizeF() + 2 : 12);
    }
}

// Each side-panel button shows its frame, hides the others of its side,
// is the only one pressed, and is remembered for LO/RO.
TEST_F(EntryArea, SidePanelButtonsShowTheirFramesAndAreRemembered) {
    threePanels();
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        QTest::mouseClick(form->LeftBarButton(code), Qt::LeftButton);
        for (int other = 0; other <= 4; ++other) {
            EXPECT_EQ(form->LeftBarFrame(other)->isVisible(), other == code) << other;
            EXPECT_EQ(form->LeftBarButton(other)->isChecked(), other == code) << other;
        }
        EXPECT_EQ(form->LeftPanelTab, code);
    }
    for (int code : {2, 3, 1, 0}) {
        SCOPED_TRACE(code);
        QTest::mouseClick(form->RightBarButton(code), Qt::LeftButton);
        EXPECT_TRUE(form->RightBarFrame(code)->isVisible());
        for (int other = 0; other <= 3; ++other) {
            EXPECT_EQ(form->RightBarButton(other)->isChecked(), other == code) << other;
            // The radical table stays under the pad; the other frames go.
            if (other != code && !(other == 0 && code == 1)) {
                EXPECT_FALSE(form->RightBarFrame(other)->isVisible()) << other;
            }
        }
        EXPECT_EQ(form->RightPanelTab, code);
    }
}

// With one panel, "Kanji" shows the entry and the results in the only
// column; the other buttons hide them again.
TEST_F(EntryArea, OnePanelKanjiButtonTakesTheColumn) {
    form->PanelsN = 1;
    form->ChangeLayoutMode(6, false);
    choose(409);
    form->RightBarButton(4)->click();
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_FALSE(form->LeftContainer->isVisible());
    EXPECT_FALSE(form->RightContainer->isVisible());
    EXPECT_TRUE(form->RightBarButton(4)->isChecked());
    EXPECT_EQ(form->RightPanelTab, 4);
    form->LeftBarButton(0)->click();
    EXPECT_FALSE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(form->PhD->isVisible());
    EXPECT_FALSE(form->RightBarButton(4)->isChecked());
    EXPECT_EQ(form->LeftPanelTab, 0);
    // A kanji chosen elsewhere brings the entry forward again.
    choose(410);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(form->RightBarButton(4)->isChecked());
}

// With three panels and the entry in three columns, "Flashcards" narrows
// it to two columns and "Words" to one, which brings the left side back.
TEST_F(EntryArea, OpeningASideFrameFoldsTheEntryBack) {
    threePanels();
    choose(409);
    QTest::mouseClick(form->MaximizeEntryButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 4);
    EXPECT_FALSE(form->LeftContainer->isVisible());
    EXPECT_FALSE(form->RightContainer->isVisible());
    EXPECT_FALSE(form->MaximizeEntryButton->isVisible());
    EXPECT_GT(form->EntryTabControl->width(), form->width() / 2);
    QTest::mouseClick(form->RightBarButton(2), Qt::LeftButton);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 3);
    EXPECT_TRUE(form->RightContainer->isVisible());
    EXPECT_FALSE(form->LeftContainer->isVisible());
    QTest::mouseClick(form->LeftBarButton(0), Qt::LeftButton);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
    EXPECT_TRUE(form->LeftContainer->isVisible());
    EXPECT_TRUE(form->MaximizeEntryButton->isVisible());
    EXPECT_FALSE(form->MinimizeEntryButton->isVisible());
    EXPECT_LE(form->EntryTabControl->x() + form->EntryTabControl->width(), form->RightContainer->x());
}

// The extra entries open from the entry menu, keep their kanji when closed
// and opened again, keep their own history, and take Ctrl-clicks.
TEST_F(EntryArea, ExtraEntriesKeepTheirKanjiAndHistory) {
    threePanels();
    choose(100);
    EXPECT_TRUE(form->CloneEntryEnabled(1));
    form->CloneEntryClick(1);
    ASSERT_NE(form->ExtraEntry[0], nullptr);
    EXPECT_TRUE(form->ExtraEntryShown(1));
    EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);
    EXPECT_FALSE(form->CloneEntryEnabled(1));
    EXPECT_EQ(form->ExtraEntryLayout[0]->geometry(), form->LeftContainer->geometry());
    EXPECT_EQ(form->ExtraEntryHeading[0]->text(), QStringLiteral(" Entry 100"));
    // Covered, the left toolbar shows nothing pressed.
    for (int c = 0; c <= 4; ++c) EXPECT_FALSE(form->LeftBarButton(c)->isChecked()) << c;

    choose(200);
    QTest::mouseClick(form->ExtraEntryCloseButton[0], Qt::LeftButton);
    EXPECT_FALSE(form->ExtraEntryShown(1));
    EXPECT_TRUE(form->CloneEntryEnabled(1));
    form->CloneEntryClick(1);
    EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);  // its own kanji, not the main entry's

    // A Ctrl-click in the left extra entry asking for the left one lands in
    // the main entry; Ctrl+Shift sends it to the right one.
    form->OpenInExtraEntry(300, 1, 1);
    EXPECT_EQ(form->Entry->CurrentKanji, 300);
    EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);
    form->OpenInExtraEntry(400, 1, 2);
    ASSERT_NE(form->ExtraEntry[1], nullptr);
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 400);
    EXPECT_EQ(form->ExtraEntryLayout[1]->geometry(), form->RightContainer->geometry());
    form->OpenInExtraEntry(401, 0, 2);
    EXPECT_EQ(form->ExtraEntry[1]->KanjiRow, (QList<int>{0, 400, 401}));
    QTest::mouseClick(form->ExtraEntryLeftButton[1], Qt::LeftButton);
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 400);
    QTest::mouseClick(form->ExtraEntryRightButton[1], Qt::LeftButton);
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 401);
    EXPECT_EQ(form->Entry->CurrentKanji, 300);  // the main entry is left alone

    // The extra entry's hints carry no shortcut; its axe is its own.
    EXPECT_FALSE(form->ExtraEntryRefreshButton[1]->toolTip().contains(QLatin1Char('<')));
    const bool cut = form->ExtraEntry[1]->FoldedTranslations;
    QTest::mouseClick(form->ExtraEntryAxeButton[1], Qt::LeftButton);
    EXPECT_NE(form->ExtraEntry[1]->FoldedTranslations, cut);
    EXPECT_EQ(form->ExtraEntryAxeButton[1]->toolTip(),
              cut ? QStringLiteral("Translations of compounds are not cut")
                  : QStringLiteral("Translations of compounds are automatically cut"));

    // A side frame opened on the right closes the right extra entry.
    QTest::mouseClick(form->RightBarButton(0), Qt::LeftButton);
    EXPECT_FALSE(form->ExtraEntryShown(2));
    EXPECT_TRUE(form->RightBarButton(0)->isChecked());
}

// The entry menu of the main entry offers the extra entries; an extra
// entry's menu does not.
TEST_F(EntryArea, EntryMenuOffersTheExtraEntriesFromTheMainEntryOnly) {
    threePanels();
    choose(100);
    QMenu menu;
    form->ConfigureEntryMenu(&menu, 0);
    QAction* left = menu.findChild<QAction*>(QStringLiteral("CloneEntryLeft"));
    QAction* right = menu.findChild<QAction*>(QStringLiteral("CloneEntryRight"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->isEnabled());
    right->trigger();
    EXPECT_TRUE(form->ExtraEntryShown(2));
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 100);
    QMenu other;
    form->ConfigureEntryMenu(&other, 2);
    EXPECT_EQ(other.findChild<QAction*>(QStringLiteral("CloneEntryLeft")), nullptr);
    QMenu again;
    form->ConfigureEntryMenu(&again, 0);
    EXPECT_FALSE(again.findChild<QAction*>(QStringLiteral("CloneEntryRight"))->isEnabled());
}

// The torch lights the kanji's radicals in the radical table.
TEST_F(EntryArea, TorchLightsTheRadicalsOfTheKanji) {
    threePanels();
    choose(409);
    HighlightedKanji = 0;
    QTest::mouseClick(form->TorchButton, Qt::LeftButton);
    EXPECT_EQ(HighlightedKanji, 409);
    EXPECT_GT(form->RM->Layer.litCount(), 0);
}

// Hidden results come back with the next results; the larger display is
// refused when everything fits.
TEST_F(EntryArea, ResultsPanelHidesAndComesBack) {
    threePanels();
    QTest::mouseClick(form->LURHideButton, Qt::LeftButton);
    EXPECT_TRUE(form->LURisHidden);
    EXPECT_FALSE(form->LUR->isVisible());
    EXPECT_EQ(form->EntryHeadingLabel->y(), form->LURHeading->y());
    form->LUR->ShowKanji({100, 200}, 1, false);
    EXPECT_FALSE(form->LURisHidden);
    EXPECT_TRUE(form->LUR->isVisible());
    QTest::mouseClick(form->LURMaximizeButton, Qt::LeftButton);
    EXPECT_FALSE(form->EntryIsHidden);  // two kanji fit the normal display
    std::vector<int> many;
    for (int k = 1; k <= 200; ++k) many.push_back(k);
    form->LUR->ShowKanji(many, 1, false);
    QTest::mouseClick(form->LURMaximizeButton, Qt::LeftButton);
    EXPECT_TRUE(form->EntryIsHidden);
    EXPECT_TRUE(form->LUR->BiggerWindow);
    EXPECT_FALSE(form->EntryTabControl->isVisible());
    // Choosing a kanji ends the larger display.
    choose(409);
    EXPECT_FALSE(form->EntryIsHidden);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    // "Add all to a flashcard group" offers the whole list to the group editor.
    QTest::mouseClick(form->LURGButton, Qt::LeftButton);
    auto* groups = form->findChild<TDGForm*>();
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->OfferedList.size(), size_t(form->LUR->Chislo));
    EXPECT_TRUE(form->RightBarButton(3)->isChecked());
}

}  // namespace
