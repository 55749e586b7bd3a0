// The kanji search of the real main window on the full default database:
// the results heading, the nothing-found panel, the search scope and its
// page, kanji typed into the Reading box, and P with nothing to search.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "data/CodeBook.h"
#include "drills/widgets/DGForm.h"
#include "entry/widgets/Entry.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "search/CompressedView.h"
#include "search/HighlightLayer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/ReadingInput.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/ScopePage.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/TranscriptionSettings.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/widgets/FloatingHint.h"
#include "words/widgets/PhonDict.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class KanjiSearchWindow : public testsupport::FullDatabaseWindowTest {
protected:
    void beforeStart() override { ResetRadicalSelection(); }
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        if (!started()) return;
        form->RightToolBarButtons[1]->click();  // a first start shows the help; these tests need the table
        check = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + path});
        check->connect();
    }
    void TearDown() override {
        closeWindow();
        check.reset();
        ResetRadicalSelection();
        FullDatabaseWindowTest::TearDown();
    }
    int nomerOf(const char* kanji) {
        db::Cursor c(*check, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).toUcs4().value(0))});
        return c.isEmpty() ? 0 : c.field(0).asInteger();
    }
    int utilityOf(int nomer) {
        db::Cursor c(*check, u("Select Utility from Kanji where Nomer=?"), {qint64(nomer)});
        return c.field(0).asInteger();
    }
    void clickShape(const char* shape) {
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (e->column > 0) {
                code = e->code;
                break;
            }
        const QPoint cell = radtable::ButtonByCode(code);
        ASSERT_GT(cell.x(), 0) << shape;
        form->RM->ScrollTheMenu(cell.y());
        const QPoint at = form->RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
        QTest::mousePress(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
    }
    void pressP() {
        ASSERT_TRUE(form->PartialButton->isEnabled());
        QTest::mouseClick(form->PartialButton, Qt::LeftButton);
    }
    QString heading() const { return form->LURHeadingLabel->text(); }

    std::unique_ptr<db::Connection> check;
};

// The search settings' traditional-key choice: a first radical that is a
// traditional key shows the key over the key cell, grey as an option and
// blue by default; a click on it switches it, and its hint says which.
TEST_F(KanjiSearchWindow, TraditionalKeyMarkFollowsTheMenuChoice) {
    TRM* rm = form->RM;
    const struct { QAction* item; KeyMark mark; const char* hint; } cases[] = {
        {form->SearchBoxes->smBushuDisabled, KeyMark::None, ""},
        {form->SearchBoxes->smBushuAsOption, KeyMark::Gray, "Search by traditional keys<br>(not activated)"},
        {form->SearchBoxes->smBushuDefault, KeyMark::Blue, "Search by traditional keys"}};
    for (const auto& c : cases) {
        form->SearchBoxes->ClearAll();
        rm->Box.Mark = KeyMark::None;
        c.item->trigger();
        clickShape("口");  // radical 30, a traditional key
        EXPECT_EQ(rm->Box.Mark, c.mark) << c.hint;
        if (c.mark == KeyMark::None) continue;
        const int key = rm->Box.keyCell();
        ASSERT_TRUE(rm->keyMarkShownIn(key));
        EXPECT_EQ(rm->keyMarkHint(), u(c.hint));
        // A click on the mark switches the key search.
        QWidget* cell = rm->SelectedPanel[key];
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(rm->Box.Mark, c.mark == KeyMark::Blue ? KeyMark::Gray : KeyMark::Blue) << c.hint;
        EXPECT_EQ(cell->toolTip(), rm->keyMarkHint());
    }
}

// The key mark changes the search itself: with the key on, 口 finds only the
// kanji filed under radical 30, fewer than all that hold 口.
TEST_F(KanjiSearchWindow, TraditionalKeyChangesWhatTheSearchFinds) {
    TRM* rm = form->RM;
    form->SearchBoxes->smBushuDefault->trigger();
    clickShape("口");
    ASSERT_EQ(rm->Box.Mark, KeyMark::Blue);
    pressP();
    const std::vector<int> keyed = form->LUR->KanjiTags;
    form->SearchBoxes->ClearAll();
    rm->Box.Mark = KeyMark::None;
    clickShape("口");
    const int key = rm->Box.keyCell();
    ASSERT_TRUE(rm->keyMarkShownIn(key));
    QTest::mouseClick(rm->SelectedPanel[key], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(rm->Box.Mark, KeyMark::Gray);
    pressP();
    const std::vector<int> plain = form->LUR->KanjiTags;
    ASSERT_FALSE(keyed.empty());
    EXPECT_LT(keyed.size(), plain.size());
    std::cout << "with the key " << keyed.size() << " kanji, without " << plain.size() << "\n";
    for (int k : keyed) {
        if (k <= 0) continue;
        db::Cursor c(*check, u("Select Bushu from Kanji where Nomer=?"), {qint64(k)});
        EXPECT_TRUE(c.field(0).asString().contains(u("*30*"))) << k << " " << c.field(0).asString().toStdString();
    }
    form->SearchBoxes->smBushuDisabled->trigger();
}

TEST_F(KanjiSearchWindow, HeadingSaysWhatThePanelShows) {
    // At start with no flashcard group at all: the heading says so over an empty panel.
    EXPECT_EQ(heading(), u("(no groups found)"));
    EXPECT_TRUE(form->LUR->KanjiTags.empty());

    // After a search: how many it found, in the interface language.
    clickShape("口");
    pressP();
    const size_t n = form->LastFoundKanji.size();
    ASSERT_GT(n, 100u);
    EXPECT_EQ(heading(), QString::number(n) + u(" characters found"));
    EXPECT_EQ(form->LUR->KanjiTags.size(), n);
    EXPECT_FALSE(form->NoResultsFrame->isVisible());

    InterfaceLanguage = LangRussian;
    form->StrokesNumber->setText(u("5"));
    pressP();
    const size_t m = form->LastFoundKanji.size();
    ASSERT_GT(m, 1u);
    EXPECT_TRUE(heading().startsWith(QString::number(m) + u(" найденн"))) << heading().toStdString();
    InterfaceLanguage = LangEnglish;
}

TEST_F(KanjiSearchWindow, TheCellThatShowsAPartFindsTheKanjiHoldingIt) {
    // Cells whose shape follows the strokes the pad's rules build the code
    // from: the kanji holding the part the cell shows are one click away.
    const struct {
        const char* shape;
        std::vector<const char*> kanji;
    } cases[] = {
        {"寸", {"付", "対", "寺", "射", "封", "尊", "導"}},
        {"厂", {"原", "厚", "厄"}},
        {"冂", {"円", "同", "内"}},
        {"七", {"七", "切"}},
        {"于", {"宇", "芋"}},
        {"戈", {"戦", "成"}},
        {"戸", {"戸", "所"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        ResetRadicalSelection();
        clickShape(c.shape);
        pressP();
        for (const char* k : c.kanji) {
            const int nomer = nomerOf(k);
            ASSERT_GT(nomer, 0) << k;
            EXPECT_NE(std::find(form->LastFoundKanji.begin(), form->LastFoundKanji.end(), nomer),
                      form->LastFoundKanji.end())
                << k << " not found by the cell of " << c.shape;
        }
    }
}

TEST_F(KanjiSearchWindow, NothingFoundPanelRestatesTheSearchAndOffersWords) {
    // On a first start the offer is on, as the joint search is off.
    EXPECT_TRUE(form->SearchBoxes->smOfferWordSearch->isChecked());
    EXPECT_TRUE(form->SearchBoxes->smOfferWordSearch->isEnabled());
    EXPECT_FALSE(form->SearchBoxes->smJointSearch->isChecked());
    form->Meaning->setText(u("qqxqqz"));
    pressP();
    EXPECT_TRUE(form->LastFoundKanji.empty());
    TNothingFoundPanel* panel = form->NoResultsFrame;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->MainLabel->text(), u("No kanji were found"));
    EXPECT_EQ(panel->MeaningLabel->text(), u("meaning (\"qqxqqz\")"));
    EXPECT_FALSE(panel->RadicalLabel->isVisible());
    EXPECT_EQ(panel->ModeLabel->text(), u("no radicals specified"));
    // The scope line counts the kanji of the default scope on this database.
    db::Cursor scope(*check, u("Select count(*) from Kanji where ") + search::SearchScopeClause(search::DefaultSearchScope));
    EXPECT_EQ(panel->ScopeLabel->text(), QString::number(scope.field(0).asInteger()) + u(" characters"));
    EXPECT_FALSE(panel->DeepEnabledLabel->isVisible());  // no radicals: no decomposition lines
    EXPECT_TRUE(panel->FurtherSearchButton->isVisible());
    EXPECT_EQ(panel->FurtherSearchLabel->text(),
              u("By this meaning, you can also search for words in the phonetic dictionary."));
    QTest::mouseClick(panel->OKButton, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    // With radicals: no offer, and the kind and depth of the search.
    form->Meaning->clear();
    clickShape("口");
    clickShape("口");
    clickShape("木");
    form->StrokesNumber->setText(u("4"));
    pressP();
    ASSERT_TRUE(form->LastFoundKanji.empty());
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->RadicalLabel->text().left(1), QString::number(std::count_if(
                                                         SelectedCodes.begin() + 1, SelectedCodes.end(),
                                                         [](int c) { return c != 0; })));
    EXPECT_EQ(panel->StrokesLabel->text(), u("number of strokes (4)"));
    EXPECT_EQ(panel->LetterLabel->text(), u("P"));
    // The letter and its words read apart, as "P (partially ...)", not "P(partially ...)".
    EXPECT_GE(panel->ModeLabel->x() - panel->LetterLabel->geometry().right() - 1,
              panel->LetterLabel->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    EXPECT_TRUE(panel->DeepEnabledLabel->isVisible());
    EXPECT_FALSE(panel->FurtherSearchButton->isVisible());
    EXPECT_EQ(panel->OKButton->text(), u("OK"));
    // The panel stands below the entry's big kanji, which stays in view.
    const QLabel* big = form->Entry->bigKanji();
    EXPECT_GE(panel->y(), big->mapTo(panel->parentWidget(), QPoint(0, big->height())).y());
    // A search that finds kanji takes the panel away.
    form->SearchBoxes->ClearAll();
    form->Meaning->setText(u("water"));
    pressP();
    EXPECT_FALSE(form->LastFoundKanji.empty());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(KanjiSearchWindow, AltHandsTheOneKanjiFoundToTheFlashcardGroups) {
    auto* groups = form->groupForm();
    ASSERT_NE(groups, nullptr);
    ASSERT_FALSE(groups->isVisible());
    form->InsertEntry(5);
    form->Meaning->setText(u("409"));  // an entry number: exactly one kanji
    QTest::mouseClick(form->PartialButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(form->LastFoundKanji, std::vector<int>{409});
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(form->Entry->CurrentKanji, 5);  // offered, not shown
    // Without Alt the entry shows it.
    QTest::mouseClick(form->PartialButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 409);
}

// One kanji found, by a search or an entry number, opens its entry and
// leaves the results the user was browsing as they were.
TEST_F(KanjiSearchWindow, OneKanjiFoundOpensItsEntryAndKeepsTheResults) {
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
    form->Meaning->setText(u("water"));
    pressP();
    ASSERT_GT(form->LastFoundKanji.size(), 1u);
    const std::vector<int> shown = form->LUR->KanjiTags;
    const QString before = heading();
    ASSERT_FALSE(shown.empty());
    const int mizu = nomerOf("水");
    const struct {
        QString meaning;
        int kanji;
    } cases[] = {{QString::number(mizu), mizu}, {u("5"), 5}};
    for (const auto& c : cases) {
        form->Meaning->setText(c.meaning);
        pressP();
        EXPECT_EQ(form->LastFoundKanji, std::vector<int>{c.kanji}) << c.meaning.toStdString();
        EXPECT_EQ(form->Entry->CurrentKanji, c.kanji);
        EXPECT_EQ(form->LUR->KanjiTags, shown);
        EXPECT_EQ(heading(), before);
    }
}

// At the "Extra" depth a radical with variants brings a warning with Yes and
// No; closing it without an answer searches nothing.
TEST_F(KanjiSearchWindow, ExtraDepthWarningAsksYesOrNo) {
    form->SearchBoxes->DepthItems[1]->trigger();
    const QPoint cell = radtable::ButtonByCode(4);  // a radical with variants
    ASSERT_GT(cell.x(), 0);
    form->RM->ScrollTheMenu(cell.y());
    const QPoint at = form->RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
    QTest::mousePress(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(ChosenRadicalsHaveVariants());
    SetNextMessageAnswer(MessageAnswer::Escape);
    pressP();
    TMessageForm* box = LastMessageForm();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), u("Warning"));
    EXPECT_EQ(box->OKButton->text(), u("Yes"));
    EXPECT_FALSE(box->NoButton->isHidden());
    EXPECT_TRUE(box->CancelButton->isHidden());
    EXPECT_TRUE(form->LastFoundKanji.empty());
    EXPECT_FALSE(form->NoResultsFrame->isVisible());
    // Either answer searches.
    for (MessageAnswer a : {MessageAnswer::OK, MessageAnswer::No}) {
        SetNextMessageAnswer(a);
        pressP();
        EXPECT_FALSE(form->LastFoundKanji.empty());
    }
    form->SearchBoxes->DepthItems[2]->trigger();
}

// Search results shown as the unfolded list, in plain text with hiragana
// chosen: On and Kun readings in kana (the default data mark no kanji as
// made in Japan; the sign has its test on the list's own lines).
TEST_F(KanjiSearchWindow, UnfoldedListAsPlainTextWritesReadingsInKana) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
    form->SearchBoxes->smShowAsUnfoldedList->setChecked(true);
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    const auto lineOf = [&](const char* kanji) {
        if (!list->TButton->isChecked()) QTest::mouseClick(list->TButton, Qt::LeftButton);
        for (const QString& l : list->PTRE->toPlainText().split(QLatin1Char('\n')))
            if (l.startsWith(u(kanji))) return l;
        return QString();
    };
    form->Meaning->setText(u("tree"));
    pressP();
    ASSERT_GT(form->LastFoundKanji.size(), 1u);
    const QString tree = lineOf("木");
    EXPECT_TRUE(tree.contains(u("もく")) || tree.contains(u("モク"))) << tree.toStdString();
    EXPECT_TRUE(tree.contains(u("き"))) << tree.toStdString();
    EXPECT_FALSE(tree.contains(u("MOKU")) || tree.contains(u("moku"))) << tree.toStdString();
    form->SearchBoxes->smShowAsUnfoldedList->setChecked(false);
    CurrentTranscriptionSettings = saved;
}

TEST_F(KanjiSearchWindow, EveryBoxEmptySearchesNothing) {
    const std::vector<int> shown = form->LUR->KanjiTags;
    const QString before = heading();
    EXPECT_FALSE(form->PartialButton->isEnabled());
    QTest::mouseClick(form->PartialButton, Qt::LeftButton);
    form->Reading->setFocus();
    QTest::keyClick(form->Reading, Qt::Key_Return);
    // Even when asked directly, no query without a condition runs.
    form->RadicalSearch(false);
    EXPECT_TRUE(form->LastFoundKanji.empty());
    EXPECT_EQ(form->LUR->KanjiTags, shown);
    EXPECT_EQ(heading(), before);
    EXPECT_FALSE(form->NoResultsFrame->isVisible());
    // A bare comparison sign is nothing to search by either.
    form->StrokesNumber->setText(u("<="));
    EXPECT_FALSE(form->PartialButton->isEnabled());
    form->RadicalSearch(false);
    EXPECT_EQ(form->LUR->KanjiTags, shown);
}

TEST_F(KanjiSearchWindow, KanjiInTheReadingBoxAreShownAsTheyAre) {
    form->Reading->setText(u("木を休め、木"));
    EXPECT_FALSE(form->SearchBoxes->OnButton->isEnabled());
    pressP();
    const std::vector<int> expected{nomerOf("木"), nomerOf("休")};
    ASSERT_GT(expected[0], 0);
    EXPECT_EQ(form->LastFoundKanji, expected);
    EXPECT_EQ(form->LUR->KanjiTags, expected);
    EXPECT_EQ(heading(), u("Kanji from the clipboard  (2)"));
}

TEST_F(KanjiSearchWindow, ScopeOfEverySearchAndTheRepeatOutsideIt) {
    // Kyōiku grade 1 holds no kanji of 13 strokes.
    db::Cursor none(*check, u("Select count(*) from Kanji where Utility=1 and Str=13"));
    ASSERT_EQ(none.field(0).asInteger(), 0);
    db::Cursor everywhere(*check, u("Select count(*) from Kanji where Str=13"));
    const int all13 = everywhere.field(0).asInteger();
    form->StrokesNumber->setText(u("13"));
    pressP();
    const size_t inDefaultScope = form->LastFoundKanji.size();
    ASSERT_GT(inDefaultScope, 10u);
    EXPECT_LT(int(inDefaultScope), all13);  // the unedited kanji are out of the default scope

    // Only grade 1 in scope: every kanji found is of that group.
    QString onlyFirst(search::ScopeBoxCount, QLatin1Char('0'));
    onlyFirst[0] = QLatin1Char('1');
    onlyFirst[search::ScopeOutsideScopeBox - 1] = QLatin1Char('1');
    form->Settings.SearchScope = onlyFirst;
    form->StrokesNumber->setText(u("6"));
    pressP();
    ASSERT_FALSE(form->LastFoundKanji.empty());
    for (int k : form->LastFoundKanji) EXPECT_EQ(utilityOf(k), 1) << k;
    EXPECT_FALSE(form->LUR->SearchOutsideScope);
    // Nothing of 13 strokes in it: the search is repeated without the scope.
    form->StrokesNumber->setText(u("13"));
    pressP();
    EXPECT_EQ(int(form->LastFoundKanji.size()), all13);
    EXPECT_TRUE(form->SearchBoxes->SearchOutsideScope);
    // The results heading said so (where there is room) and the panel
    // forgot it: the next list is not this search's.
    EXPECT_FALSE(form->LUR->SearchOutsideScope);
    EXPECT_FALSE(form->NoResultsFrame->isVisible());
    // Without the repeat nothing is found.
    onlyFirst[search::ScopeOutsideScopeBox - 1] = QLatin1Char('0');
    form->Settings.SearchScope = onlyFirst;
    pressP();
    EXPECT_TRUE(form->LastFoundKanji.empty());
    EXPECT_TRUE(form->NoResultsFrame->isVisible());
}

TEST_F(KanjiSearchWindow, ScopePageCountsListsAndSaves) {
    TOptsFrame* options = OptionsPageOf(*form);
    ASSERT_NE(options, nullptr);
    ASSERT_NE(form->ScopePage, nullptr);
    ShowOptionsPage(*form);
    options->OpenSubPage(OptionsSubPage::UtilityGroups);
    TScopeForm* page = form->ScopePage;
    ASSERT_TRUE(page->LabelsFilled);
    for (int box = 7; box <= 24; ++box) {
        if (box == search::ScopeFormsBox) continue;
        db::Cursor c(*check, u("Select count(*) from Kanji where Utility=?"), {qint64(search::ScopeBoxTag(box))});
        EXPECT_EQ(page->Count[size_t(box)]->text().toInt(), c.field(0).asInteger()) << box;
    }
    EXPECT_FALSE(page->SaveButton->isEnabled());
    QTest::mouseClick(page->UncheckAllButton, Qt::LeftButton);
    EXPECT_FALSE(page->SaveButton->isEnabled());  // a scope of no group is not kept
    EXPECT_FALSE(page->SearchButton->isEnabled());
    EXPECT_EQ(page->SearchScopeNumber->text(), u("0"));
    page->Box[1]->click();
    EXPECT_EQ(page->SearchScopeNumber->text(), u("80"));
    EXPECT_TRUE(page->SaveButton->isEnabled());

    // The boxes count before they are saved.
    form->StrokesNumber->setText(u("6"));
    pressP();
    for (int k : form->LastFoundKanji) EXPECT_EQ(utilityOf(k), 1) << k;

    // "View" lists the checked groups in the unfolded list, and the list
    // sends them on to the results panel.
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    QTest::mouseClick(page->SearchButton, Qt::LeftButton);
    EXPECT_EQ(list->TotalChislo, 80);
    EXPECT_EQ(list->CaptionLabel->text(), u("Unfolded list of a utility group 1"));
    page->Box[2]->click();
    QTest::mouseClick(page->SearchButton, Qt::LeftButton);
    EXPECT_EQ(list->TotalChislo, 240);
    EXPECT_EQ(list->CaptionLabel->text(), u("Unfolded list of 2 utility groups"));
    EXPECT_TRUE(list->ShownNumbersLabel->isVisible());
    EXPECT_EQ(list->ShownNumbersLabel->text(), u("Characters from 1 to 200  (out of 240)"));
    QTest::mouseClick(list->ExportButton, Qt::LeftButton);
    EXPECT_EQ(form->LUR->KanjiTags.size(), 240u);
    EXPECT_EQ(heading(), u("Kanji from 2 utility groups"));

    QTest::mouseClick(page->SaveButton, Qt::LeftButton);
    EXPECT_EQ(form->Settings.SearchScope, page->CurrentString());
    EXPECT_TRUE(form->Settings.SearchScope.startsWith(u("110000")));
    EXPECT_FALSE(page->SaveButton->isEnabled());
    page->Box[3]->click();
    QTest::mouseClick(page->CancelButton, Qt::LeftButton);
    EXPECT_FALSE(page->Box[3]->isChecked());
}

TEST_F(KanjiSearchWindow, SearchControlsStandInAColumnLeftOfTheTable) {
    // A desktop with room for the whole table beside the middle column: an
    // 800 px wide one narrows the table for the word dictionary's sake.
    onDesktop(1024, 768);
    form->SetDefaultWindowWidth(true);
    TRM* rm = form->RM;
    TSearchBoxes* boxes = form->SearchBoxes;
    ASSERT_EQ(boxes->parentWidget(), rm);
    const int tableLeft = rm->RadicalMenu->x();
    int lastBottom = -1;
    for (QWidget* w : std::initializer_list<QWidget*>{boxes->StrokesGroupBox, boxes->ReadingGroupBox,
                                                      boxes->MeaningGroupBox, rm->SelectedGroupBox,
                                                      boxes->SearchButtonsBox, boxes->ClearButton, boxes->CloseButton}) {
        const QRect g(w->mapTo(rm, QPoint(0, 0)), w->size());
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_LT(g.right(), tableLeft) << w->objectName().toStdString();
        EXPECT_GT(g.top(), lastBottom) << w->objectName().toStdString();
        lastBottom = g.bottom();
    }
    EXPECT_EQ(boxes->StrokesGroupBox->geometry(), rm->Layout.strokesGroup);
    // The table box shows the whole width of the table beside the column.
    EXPECT_GE(rm->RadicalMenu->width(), rm->TableBoxWidth());
    EXPECT_LE(rm->RadicalMenu->x() + rm->RadicalMenu->width(), rm->width());
    // The table's own menus are there: the table modes join the search settings.
    EXPECT_TRUE(boxes->SettingsPopupMenu->actions().contains(rm->smTableMode->menuAction()));
}

// Another table mode runs the Clear button as it reads: "Clear" empties the
// search, "Restore" brings back the search it emptied.
TEST_F(KanjiSearchWindow, AnotherTableModePressesClearOrRestore) {
    TRM* rm = form->RM;
    TSearchBoxes* boxes = form->SearchBoxes;
    for (const bool clearedFirst : {false, true}) {
        SCOPED_TRACE(clearedFirst ? "reading Restore" : "reading Clear");
        rm->ModeSwitch(RadicalTableMode::Selection);
        boxes->ClearAll();
        clickShape("口");
        form->Reading->setText(u("ki"));
        ASSERT_EQ(boxes->ClearButton->text(), u("Clear"));
        if (clearedFirst) {
            QTest::mouseClick(boxes->ClearButton, Qt::LeftButton);
            ASSERT_EQ(boxes->ClearButton->text(), u("Restore"));
            ASSERT_FALSE(boxes->RadicalsSelected());
        }
        rm->ModeItems[1]->trigger();  // "Info about a radical"
        EXPECT_EQ(rm->Pointer.Mode, RadicalTableMode::RadicalInfo);
        // Pressed "Clear" empties; pressed "Restore" brings the radical and the reading back.
        EXPECT_EQ(boxes->RadicalsSelected(), clearedFirst);
        EXPECT_EQ(form->Reading->text(), clearedFirst ? u("ki") : QString());
        EXPECT_EQ(boxes->ClearButton->text(), clearedFirst ? u("Clear") : u("Restore"));
    }
    rm->ModeSwitch(RadicalTableMode::Selection);
}

// On a screen too low for 25 rows the table's box takes whole rows; a box
// as wide as the table shows no horizontal scroll bar and keeps no room
// for one.
TEST_F(KanjiSearchWindow, LowScreenTableBoxTakesWholeRows) {
    for (const int height : {500, 560}) {
        SCOPED_TRACE(height);
        onDesktop(1600, height);
        arrangeThreePanels();
        QCoreApplication::processEvents();
        const QScrollArea* box = form->RM->RadicalMenu;
        const int p = form->RadicalCellPitch;
        ASSERT_LT(form->height(), p * 25 + form->VerticalAllowance + 2);  // too low for 25 rows
        ASSERT_FALSE(box->horizontalScrollBar()->isVisible());
        EXPECT_EQ((box->height() - 1) % p, 0) << box->height();
        EXPECT_LE(form->RM->y() + form->RM->height(), form->RightFramesContainer->height());
    }
}

TEST_F(KanjiSearchWindow, UnfoldedListOffersItsRowsToTheGroupsAndWidens) {
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    auto* groups = form->groupForm();
    ASSERT_NE(groups, nullptr);
    ASSERT_TRUE(bool(list->AddToFlashcardGroup));
    ASSERT_TRUE(bool(list->WidenPanel));
    list->ShowList({nomerOf("口"), nomerOf("日"), nomerOf("木")}, search::UnfoldedHeadingInput{});
    ASSERT_TRUE(list->isVisible());
    // Expand: the other panels give way; Fold back brings them again.
    const int narrow = list->width();
    ASSERT_TRUE(form->EntryTabControl->isVisible());
    QTest::mouseClick(list->MaximizeButton, Qt::LeftButton);
    EXPECT_FALSE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_GT(list->width(), narrow);
    QTest::mouseClick(list->MinimizeButton, Qt::LeftButton);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->width(), narrow);
    // "Add all to a flashcard group" opens the groups with the rows offered.
    ASSERT_TRUE(list->GButton->isEnabled());
    QTest::mouseClick(list->GButton, Qt::LeftButton);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->ListSource, 2);
    EXPECT_EQ(groups->ListLabel->text(), u("3"));
    EXPECT_EQ(groups->OfferedList.size(), 3u);
    // Another list withdraws the offer.
    ASSERT_TRUE(groups->CancelAddingButton->isEnabled());
    list->ShowList({nomerOf("口")}, search::UnfoldedHeadingInput{});
    EXPECT_FALSE(groups->CancelAddingButton->isEnabled());
}

}  // namespace

TEST_F(KanjiSearchWindow, TypingAReadingPressesOnOrKunAndShowsItsFaultAtOnce) {
    struct Case {
        const char* typed;
        int kun;  // 1 pressed, 0 up, -1 either
        int state;
    };
    const Case cases[] = {
        // "kanji" is two On readings, though its letters look like a kun reading.
        {"kanji", 0, 0}, {"hanasu", 1, 0}, {"kokoro", 1, 0}, {"kou", 0, 0}, {"kyou", 0, 0},
        {"la", -1, 1},   {"kkka", -1, 15}, {"kat", -1, 10},
    };
    for (const Case& c : cases) {
        form->Reading->clear();
        form->Reading->setFocus();
        QTest::keyClicks(form->Reading, u(c.typed));
        ASSERT_EQ(form->Reading->text(), u(c.typed));
        if (c.kun >= 0) {
            EXPECT_EQ(form->SearchBoxes->KunButton->isChecked(), c.kun == 1) << c.typed;
        }
        EXPECT_EQ(form->SearchBoxes->ReadingErrorState, c.state) << c.typed;
        // A fault is said in the box's hint as soon as it is typed.
        EXPECT_EQ(form->Reading->toolTip(), form->SearchBoxes->ReadingErrorText) << c.typed;
        EXPECT_EQ(form->Reading->toolTip().isEmpty(), c.state == 0) << c.typed;
    }
    EXPECT_EQ(form->Reading->toolTip(), u("The last letter must be a vowel or 'n'"));
    // An emptied box forgets the fault and lets go of On and Kun.
    form->Reading->clear();
    EXPECT_EQ(form->SearchBoxes->ReadingErrorState, 0);
    EXPECT_FALSE(form->SearchBoxes->OnButton->isEnabled());

    form->Meaning->setFocus();
    QTest::keyClicks(form->Meaning, u("12a"));
    EXPECT_EQ(form->SearchBoxes->ReadingErrorState, search::MeaningErrorState);
    EXPECT_EQ(form->Meaning->toolTip(), u("Incorrect specification of meaning"));
    form->Meaning->clear();
    EXPECT_EQ(form->SearchBoxes->ReadingErrorState, 0);
}

// A search by radicals takes On and Kun as the user left them after the
// automatic choice, and stops at a malformed meaning with its message, even
// when a reading typed since was checked after it.
TEST_F(KanjiSearchWindow, SearchByRadicalsKeepsTheUsersOnKunAndStopsAtAMalformedMeaning) {
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
    const int kuchi = nomerOf("口");
    clickShape("口");
    form->Reading->setFocus();
    QTest::keyClicks(form->Reading, u("kuchi"));
    ASSERT_TRUE(form->SearchBoxes->KunButton->isChecked());  // its letters are those of a kun reading
    const auto found = [this](int nomer) {
        return std::find(form->LastFoundKanji.begin(), form->LastFoundKanji.end(), nomer) !=
               form->LastFoundKanji.end();
    };
    const struct {
        QToolButton* pressed;
        bool found;
    } buttons[] = {{form->SearchBoxes->OnButton, false}, {form->SearchBoxes->KunButton, true}};
    for (const auto& b : buttons) {
        QTest::mouseClick(b.pressed, Qt::LeftButton);
        ASSERT_TRUE(b.pressed->isChecked());
        pressP();
        EXPECT_TRUE(b.pressed->isChecked());
        EXPECT_EQ(found(kuchi), b.found) << b.pressed->objectName().toStdString();
    }

    const char* malformed[] = {"12a", "!"};
    for (const char* m : malformed) {
        form->Meaning->setText(u(m));
        SetNextMessageAnswer(MessageAnswer::OK);
        pressP();
        EXPECT_EQ(form->SearchBoxes->LastSearchMessage, u("Incorrect specification of meaning")) << m;
        EXPECT_TRUE(form->LastFoundKanji.empty()) << m;
    }
    // The reading checked after the meaning does not let the meaning through.
    form->Reading->clear();
    form->Reading->setText(u("kuchi"));
    SetNextMessageAnswer(MessageAnswer::OK);
    pressP();
    EXPECT_EQ(form->SearchBoxes->LastSearchMessage, u("Incorrect specification of meaning"));
    EXPECT_TRUE(form->LastFoundKanji.empty());
    form->Meaning->setText(u("mouth"));
    pressP();
    EXPECT_TRUE(form->SearchBoxes->LastSearchMessage.isEmpty());
    EXPECT_TRUE(found(kuchi));
}

TEST_F(KanjiSearchWindow, KeysOfTheReadingAndMeaningBoxes) {
    struct Case {
        SearchTextEdit* box;
        const char* typed;
        const char* shown;
        const char* strokes;  // what the Strokes box holds afterwards
    };
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    SearchTextEdit* reading = form->SearchBoxes->Reading;
    SearchTextEdit* meaning = form->SearchBoxes->Meaning;
    const Case cases[] = {
        {reading, "ko;", "ko:", ""},          // ";" is the long-vowel sign
        {reading, "-;'ka", "ka", ""},         // nothing of these opens a reading
        {reading, "ka?1ri", "kari", ""},      // refused signs and digits inside
        {reading, "ka.ri", "ka.ri", ""},
        {reading, "7", "", "7"},              // a leading digit is a stroke count
        {meaning, " -water", "water", ""},
        {meaning, "to;  eat", "to eat", ""},  // a blank only after a letter
        {meaning, "123", "123", ""},
    };
    for (const Case& c : cases) {
        form->StrokesNumber->clear();
        c.box->clear();
        c.box->setFocus();
        QTest::keyClicks(c.box, u(c.typed));
        EXPECT_EQ(c.box->text(), u(c.shown)) << c.typed;
        EXPECT_EQ(form->StrokesNumber->text(), u(c.strokes)) << c.typed;
        // The typing goes on in the Strokes box.
        if (*c.strokes) {
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->StrokesNumber));
        }
    }
    // Typing over the whole text starts afresh, so a leading "-" is swallowed there too.
    reading->setText(u("mizu"));
    reading->selectAll();
    QTest::keyClicks(reading, u("-ki"));
    EXPECT_EQ(reading->text(), u("ki"));
}

TEST_F(KanjiSearchWindow, RadicalsThatLookLikeKanaAreNamedByTheirKanaWhileTheKanaAreLit) {
    const auto hintOver = [this](int column, int row) {
        form->RM->ScrollTheMenu(row);
        const QPoint at = form->RM->Pointer.geometry.cellRect(column, row).center();
        QTest::mouseMove(form->RM->Canvas, at);
        TFloatingHint* hint = form->findChild<TFloatingHint*>();
        return hint && hint->isVisible() ? hint->FirstLabel->text() : QString();
    };
    const QString before = hintOver(1, 5);
    EXPECT_FALSE(before.isEmpty());
    EXPECT_NE(before, u("\"NO\""));
    // The same radical in a "Selected" cell keeps its own name there.
    const QPoint no = form->RM->Pointer.geometry.cellRect(1, 5).center();
    QTest::mouseClick(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, no);
    const int* held = std::find(SelectedCodes.begin() + 1, SelectedCodes.end(), radtable::CellCode(1, 5));
    ASSERT_NE(held, SelectedCodes.end());
    SelectedCellWidget* selected = form->RM->SelectedPanel[size_t(held - SelectedCodes.begin())];
    const auto hintOverSelected = [this, selected] {
        form->RM->HideHint();
        const QPointF at(5, 5);
        QEnterEvent enter(at, selected->mapToGlobal(at), selected->mapToGlobal(at));
        QApplication::sendEvent(selected, &enter);
        TFloatingHint* hint = form->findChild<TFloatingHint*>();
        return hint && hint->isVisible() ? hint->FirstLabel->text() : QString();
    };
    EXPECT_EQ(hintOverSelected(), before);
    form->RM->HighlightItems[QStringLiteral("hlKana")]->trigger();
    ASSERT_FALSE(form->RM->HighlightItems[QStringLiteral("hlKana")]->isEnabled());
    QTest::mouseMove(form->RM->Canvas, QPoint(1, 1));
    EXPECT_EQ(hintOver(1, 5), u("\"NO\""));
    EXPECT_EQ(hintOver(2, 6), u("\"KA\""));
    EXPECT_EQ(hintOverSelected(), before) << "no kana names a \"Selected\" cell";
    ASSERT_FALSE(form->RM->HighlightItems[QStringLiteral("hlKana")]->isEnabled());
}

// "In one go" on the panel unticks and greys the offer item of the side that
// searched, and unticking it gives the offer back, as the menus do.
TEST_F(KanjiSearchWindow, TheJointSearchBoxTakesTheOfferItemWithIt) {
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    TNothingFoundPanel* panel = form->NoResultsFrame;
    const struct Side {
        const char* name;
        QAction* joint;
        QAction* offer;
        std::function<void()> search;
    } sides[] = {
        {"words", words->JointSearch, words->OfferKanjiSearch,
         [&] {
             QSignalSpy done(words, &words::TPhonDict::searchFinished);
             words->Meaning->setText(u("qqxqqz"));
             words->SearchButtonClick();
             if (done.count() == 0) done.wait(20000);
         }},
        {"radical table", form->SearchBoxes->smJointSearch, form->SearchBoxes->smOfferWordSearch,
         [&] {
             words->Meaning->clear();
             form->Meaning->setText(u("qqxqqz"));
             pressP();
         }},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        side.joint->setChecked(false);
        side.offer->setEnabled(true);
        side.offer->setChecked(true);
        side.search();
        ASSERT_TRUE(panel->isVisible());
        ASSERT_TRUE(panel->JointSearchBox->isVisible());
        panel->JointSearchBox->click();
        EXPECT_TRUE(side.joint->isChecked());
        EXPECT_FALSE(side.offer->isChecked());
        EXPECT_FALSE(side.offer->isEnabled());
        if (panel->isVisible() && panel->JointSearchBox->isVisible()) {
            panel->JointSearchBox->click();
            EXPECT_FALSE(side.joint->isChecked());
            EXPECT_TRUE(side.offer->isChecked());
            EXPECT_TRUE(side.offer->isEnabled());
        }
        if (panel->isVisible()) QTest::mouseClick(panel->OKButton, Qt::LeftButton);
        side.joint->setChecked(false);
        side.offer->setEnabled(true);
    }
}

// F with "Erase search parameters" erases as the Clear button does: the
// radicals go and the focus returns to the box the user typed in last.
TEST_F(KanjiSearchWindow, AnErasingFSearchGivesTheFocusBackToTheLastBox) {
    auto cellCode = [](const char* shape) {
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (e->column > 0) return e->code;
        return 0;
    };
    for (const char* shape : {"亻", "木"}) {
        const QPoint cell = radtable::ButtonByCode(cellCode(shape));
        ASSERT_GT(cell.x(), 0) << shape;
        const QPoint at = form->RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
        QTest::mousePress(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
    }
    ASSERT_NE(SelectedCodes[1], 0);
    form->SearchBoxes->smClearAfterSearch->setChecked(true);
    form->Meaning->setFocus();
    form->FullButton->setFocus();
    ASSERT_EQ(form->SearchBoxes->FocusedBoxCode, 2);
    QTest::mouseClick(form->FullButton, Qt::LeftButton);
    EXPECT_EQ(form->LastFoundKanji, std::vector<int>{nomerOf("休")});
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_EQ(form->focusWidget(), form->Meaning) << form->focusWidget()->metaObject()->className();
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
}

// A joint search that finds neither kanji nor words says so for both in one
// panel over the entry, offers no further search and erases nothing.
TEST_F(KanjiSearchWindow, AJointSearchFindingNothingSaysSoForKanjiAndWords) {
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    TNothingFoundPanel* panel = form->NoResultsFrame;
    form->SearchBoxes->smJointSearch->setChecked(true);
    form->SearchBoxes->smClearAfterSearch->setChecked(true);
    form->Meaning->setText(u("qqxqqz"));
    QSignalSpy done(words, &words::TPhonDict::searchFinished);
    pressP();
    ASSERT_TRUE(done.count() > 0 || done.wait(20000));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->MainLabel->text(), u("No kanji or words were found"));
    EXPECT_EQ(panel->ModeLabel->text(), u("joint (kanji & words)"));
    EXPECT_FALSE(panel->FurtherSearchButton->isVisible());
    EXPECT_EQ(form->Meaning->text(), u("qqxqqz"));
    QTest::mouseClick(panel->OKButton, Qt::LeftButton);
    form->SearchBoxes->smJointSearch->setChecked(false);
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
}

TEST_F(KanjiSearchWindow, NothingFoundPanelAfterAWordSearchAndAfterEachFurtherSearch) {
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    TNothingFoundPanel* panel = form->NoResultsFrame;
    const auto searchWords = [&](const std::function<void()>& start) {
        QSignalSpy done(words, &words::TPhonDict::searchFinished);
        start();
        return done.count() > 0 || done.wait(20000);
    };
    words->OfferKanjiSearch->setChecked(true);
    words->JointSearch->setChecked(false);
    words->Meaning->setText(u("qqxqqz"));
    ASSERT_TRUE(searchWords([&] { words->SearchButtonClick(); }));
    ASSERT_TRUE(panel->isVisible());
    // Every line of the panel stands whole inside it.
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        EXPECT_LE(w->x() + w->sizeHint().width(), panel->width()) << w->objectName().toStdString() << " "
                                                                   << w->metaObject()->className();
    }
    EXPECT_EQ(panel->MainLabel->text(), u("No words were found"));
    EXPECT_EQ(panel->MeaningLabel->text(), u("meaning (\"qqxqqz\")"));
    EXPECT_FALSE(panel->ModeLabel->isVisible());  // the kanji search's mode, scope and depth are not restated
    ASSERT_TRUE(panel->FurtherSearchButton->isVisible());
    EXPECT_EQ(panel->FurtherSearchButton->text(), u("Search for kanji"));
    EXPECT_EQ(panel->FurtherSearchLabel->text(), u("By this meaning, you can also search for kanji."));
    // The kanji of that meaning: none either.
    QTest::mouseClick(panel->FurtherSearchButton, Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->MainLabel->text(), u("No kanji, either"));
    EXPECT_FALSE(panel->FurtherSearchButton->isVisible());
    QTest::mouseClick(panel->OKButton, Qt::LeftButton);

    // "Don't offer this option" unticks the word dictionary's offer.
    ASSERT_TRUE(searchWords([&] { words->SearchButtonClick(); }));
    ASSERT_TRUE(panel->DontAskBox->isVisible());
    const bool tableOffer = form->SearchBoxes->smOfferWordSearch->isChecked();
    panel->DontAskBox->click();
    EXPECT_FALSE(words->OfferKanjiSearch->isChecked());
    EXPECT_EQ(form->SearchBoxes->smOfferWordSearch->isChecked(), tableOffer);  // the other side's stays
    QTest::mouseClick(panel->OKButton, Qt::LeftButton);
    ASSERT_TRUE(searchWords([&] { words->SearchButtonClick(); }));
    EXPECT_FALSE(panel->FurtherSearchButton->isVisible());
    QTest::mouseClick(panel->OKButton, Qt::LeftButton);

    // From the radical table: no kanji, then "Search for words" finds none either.
    words->Meaning->clear();
    form->SearchBoxes->smOfferWordSearch->setChecked(true);
    form->Meaning->setText(u("qqxqqz"));
    pressP();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(panel->FurtherSearchButton->isVisible());
    ASSERT_TRUE(searchWords([&] { QTest::mouseClick(panel->FurtherSearchButton, Qt::LeftButton); }));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->MainLabel->text(), u("No words, either"));
    EXPECT_FALSE(panel->FurtherSearchButton->isVisible());
    EXPECT_TRUE(panel->SearchWasFirst);
    QTest::mouseClick(panel->OKButton, Qt::LeftButton);

    // A further search that finds something erases the boxes it came from,
    // when the table erases its boxes after a search; one that finds nothing
    // leaves them (above).
    form->SearchBoxes->smClearAfterSearch->setChecked(true);
    form->Meaning->setText(u("parfait"));
    pressP();
    ASSERT_TRUE(form->LastFoundKanji.empty());
    ASSERT_TRUE(panel->FurtherSearchButton->isVisible());
    ASSERT_TRUE(searchWords([&] { QTest::mouseClick(panel->FurtherSearchButton, Qt::LeftButton); }));
    ASSERT_GT(words->FoundTangoL, 0);
    EXPECT_TRUE(form->Meaning->text().isEmpty());
}

TEST_F(KanjiSearchWindow, CompressedViewOfAFixedSetAndOfAWholeColumnFitsTheBox) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TRM& rm = *form->RM;
    const int boxRows = rm.CompressedBoxRows();
    ASSERT_GE(boxRows, 10);
    // Every lit cell drawn once, inside the box, and the packed picture shown.
    const auto expectFits = [&](const char* what) {
        ASSERT_TRUE(rm.CompressedMenuShown) << what;
        const search::CompressedView& v = rm.Compressed;
        int lit = 0, drawn = 0;
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            for (int r = 1; r <= radtable::RowCount; ++r) lit += rm.Layer.GMActive[c][r] ? 1 : 0;
        for (int d = 1; d <= search::CompressedView::DisplayRows; ++d)
            for (int c = 1; c <= radtable::ColumnCount; ++c)
                if (const int r = v.tableRow(c, d); r > 0) {
                    ++drawn;
                    EXPECT_TRUE(rm.Layer.GMActive[v.tableColumn(c, d)][r]) << what;
                }
        EXPECT_EQ(drawn, lit) << what;
        EXPECT_LE(v.rowCount(), boxRows) << what;
        EXPECT_EQ(rm.RadicalMenu->verticalScrollBar()->value(), 0) << what;
    };
    rm.HighlightItems[QStringLiteral("hlAnimals")]->trigger();
    ASSERT_TRUE(rm.HighlightItems[QStringLiteral("hlCompress")]->isEnabled());
    rm.HighlightItems[QStringLiteral("hlCompress")]->trigger();
    expectFits("Animals");
    // 16 rows in a box of more: they stand in its middle.
    EXPECT_EQ(rm.Compressed.rows.size(), 16u);
    EXPECT_EQ(rm.Compressed.displayRow(rm.Compressed.rows.front()), (boxRows - 16) / 2);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    // The whole table again: from a packed view Ctrl+4 would pack the column at once.
    rm.HighlightItems[QStringLiteral("hlRestore")]->trigger();
    ASSERT_FALSE(rm.CompressedMenuShown);

    // Column 4, the longest (95 cells), lit by Ctrl+4 and folded by Ctrl+4 again.
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));
    QTest::keyClick(form.get(), Qt::Key_4, Qt::ControlModifier);
    ASSERT_EQ(HighlightedColumn, 4);
    ASSERT_FALSE(rm.CompressedMenuShown);
    QTest::keyClick(form.get(), Qt::Key_4, Qt::ControlModifier);
    expectFits("column 4");
    EXPECT_EQ(rm.Compressed.tableRow(7, 20), 95);
}
