// The word dictionary in the real main window on the full database: a search
// that finds nothing shows the no-results panel and its kanji offer runs, a
// found word opens in the word card from its menu, and a long list shows its
// first page before the whole list is in; the last outcome leaves the words
// to the found list.
#include "WordWindowFixture.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "entry/widgets/Entry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/WordSearch.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace {

class WordPanelFullDb : public testsupport::WordWindowTest {
protected:
    bool searchMeaning(const QString& meaning) { return search(QString(), meaning); }
    // Three columns side by side on a wide desktop, the word dictionary open.
    void threePanels() {
        setWorkArea(1600, 1000);
        arrangeThreePanels();
        ASSERT_EQ(form->PanelsN, 3);
        form->LeftBarButton(0)->click();
        ASSERT_TRUE(phd->isVisibleTo(form.get()));
    }
    bool wordsInView() const { return phd->isVisibleTo(form.get()) && form->LeftFramesContainer->isVisibleTo(form.get()); }
    // A fresh window on a desktop of that size, the word dictionary open;
    // the wide desktop with its three panels.
    void openOnDesktop(QSize desk) {
        closeWindow();
        startOnDesktop(desk.width(), desk.height());
        if (HasFatalFailure()) return;
        phd = qobject_cast<words::TPhonDict*>(form->PhD);
        ASSERT_NE(phd, nullptr);
        if (desk.width() >= 1600) arrangeThreePanels();
        form->LeftBarButton(0)->click();
    }
};

TEST_F(WordPanelFullDb, NothingFoundShowsThePanelAndItsKanjiOfferRuns) {
    struct Case {
        const char* meaning;
        bool kanjiExist;  // the offered kanji search finds some
    };
    // "chutzpah" is in a kanji's meanings and in no word's.
    const Case cases[] = {{"chutzpah", true}, {"zqxwvjk", false}};
    for (const Case& c : cases) {
        form->NoResultsFrame->hide();
        form->LastFoundKanji.clear();
        ASSERT_TRUE(searchMeaning(QString::fromUtf8(c.meaning))) << c.meaning;
        EXPECT_TRUE(phd->Found.WQ.empty()) << c.meaning;
        ASSERT_TRUE(form->NoResultsFrame->isVisible()) << c.meaning;
        EXPECT_EQ(form->NoResultsFrame->MainLabel->text(), QStringLiteral("No words were found")) << c.meaning;
        ASSERT_TRUE(form->NoResultsFrame->FurtherSearchButton->isVisible()) << c.meaning;
        QTest::mouseClick(form->NoResultsFrame->FurtherSearchButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (c.kanjiExist) {
            ASSERT_FALSE(form->LastFoundKanji.empty()) << c.meaning;
            EXPECT_FALSE(form->NoResultsFrame->isVisible()) << c.meaning;
        } else {
            EXPECT_TRUE(form->NoResultsFrame->isVisible()) << c.meaning;
            EXPECT_EQ(form->NoResultsFrame->MainLabel->text(), QStringLiteral("No kanji, either")) << c.meaning;
        }
    }
}

// The next search puts the panel away, whether or not it finds words.
TEST_F(WordPanelFullDb, ANewSearchHidesTheNothingFoundPanel) {
    form->NoResultsFrame->hide();
    ASSERT_TRUE(searchMeaning(QStringLiteral("zqxwvjk")));
    ASSERT_TRUE(form->NoResultsFrame->isVisible());
    ASSERT_TRUE(searchMeaning(QStringLiteral("water")));
    EXPECT_FALSE(phd->Found.WQ.empty());
    EXPECT_FALSE(form->NoResultsFrame->isVisible());
}

// Changing how kanji are offered withdraws the offer on view: either item of
// the options menu puts the no-results panel away. The joint button shows a
// single "&" (a button's "&&" is one shown ampersand).
TEST_F(WordPanelFullDb, ChangingTheKanjiOfferHidesTheNothingFoundPanel) {
    EXPECT_EQ(phd->JointButton->text(), QStringLiteral("&&"));
    for (QAction* item : {phd->OfferKanjiSearch, phd->JointSearch, phd->JointSearch}) {
        form->NoResultsFrame->hide();
        ASSERT_TRUE(searchMeaning(QStringLiteral("zqxwvjk")));
        ASSERT_TRUE(form->NoResultsFrame->isVisible()) << item->text().toStdString();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_FALSE(form->NoResultsFrame->isVisible()) << item->text().toStdString();
    }
    EXPECT_FALSE(phd->JointSearch->isChecked());
}

// The panel keeps a found list once: the last outcome keeps its count and
// kind but hands the words to Found (a long list costs hundreds of kB a copy).
TEST_F(WordPanelFullDb, TheLastOutcomeLeavesTheWordsToFound) {
    for (const char* meaning : {"water", "treasure"}) {
        ASSERT_TRUE(searchMeaning(QString::fromUtf8(meaning))) << meaning;
        const words::WordSearchOutcome& o = phd->LastOutcome;
        EXPECT_EQ(o.kind, words::WordSearchOutcome::Kind::Found) << meaning;
        EXPECT_EQ(o.words.WQ.capacity(), 0u) << meaning;
        EXPECT_EQ(o.words.WQOrder.capacity(), 0u) << meaning;
        EXPECT_GT(o.words.FoundTangoL, 0) << meaning;
        EXPECT_EQ(o.words.FoundTangoL, phd->Found.FoundTangoL) << meaning;
        EXPECT_FALSE(phd->Found.WQ.empty()) << meaning;
        EXPECT_FALSE(phd->Found.firstPageOnly) << meaning;
        EXPECT_GT(phd->Results->page().drawn(), 0) << meaning;
    }
}

// A right click on a found word's glyph pops up the word menu with its
// commands in their order, separators between the groups; the word card is
// opened by a click on a reference, never from this menu.
TEST_F(WordPanelFullDb, AFoundWordsMenuHoldsItsCommandsInOrder) {
    ASSERT_TRUE(searchMeaning(QStringLiteral("treasure")));
    words::WordResults* r = phd->Results;
    ASSERT_FALSE(r->page().images().empty());
    const auto& entry = r->page().images().front().entries.at(1);
    ASSERT_FALSE(entry.chars.isEmpty());
    const auto& glyph = entry.chars.front();
    const double top = r->page().images().front().tops.at(1);
    const QPointF at(glyph.x + glyph.size / 2, top + glyph.y + glyph.size / 2);

    r->clickAt(0, at, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(r->TangoPopupMenu->isVisible());
    QStringList items;
    for (QAction* a : r->TangoPopupMenu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const QStringList expected = {QStringLiteral("Copy word to clipboard"),
                                  QStringLiteral("Add word to clipboard"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Add word to a flashcard group"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Search in Wikipedia"),
                                  QStringLiteral("Search in Yahoo! Japan dictionaries"),
                                  QStringLiteral("Search over Japanese Web"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Play sound")};
    EXPECT_EQ(items, expected);
    EXPECT_FALSE(r->SingleTango->isVisible());
    r->TangoPopupMenu->hide();
}

// The first page comes from a list whose later places are not in yet; the
// whole list then arrives and the page goes on over it: the same words in
// its places, one history element, and "More" turns to the second page.
TEST_F(WordPanelFullDb, ALongListShowsItsFirstPageThenTheWholeList) {
    ASSERT_TRUE(searchMeaning(QStringLiteral("water")));  // the search thread is up
    words::WordSearchRunner* runner = phd->runner();
    ASSERT_NE(runner, nullptr);
    words::WordResults* r = phd->Results;
    const int elements = r->history().size();
    QSignalSpy firstPage(runner, &words::WordSearchRunner::firstPage);
    QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
    // The window settling after the first search lays its page out again;
    // that must be over before the page under test is begun.
    QTimer* relayout = r->findChild<QTimer*>(QStringLiteral("relayout"));
    ASSERT_NE(relayout, nullptr);
    QDeadlineTimer settled(20000);
    while (relayout->isActive() && !settled.hasExpired()) QTest::qWait(5);
    const unsigned before = r->page().generation();
    phd->Meaning->setText(QStringLiteral("a"));
    phd->SearchButton->click();
    ASSERT_TRUE(firstPage.count() > 0 || firstPage.wait(20000));
    // The spy counts the signal on the search thread; the panel draws the
    // page only when its queued call arrives here.
    QDeadlineTimer drawn(20000);
    while (r->page().generation() == before && !drawn.hasExpired()) QTest::qWait(5);
    ASSERT_NE(r->page().generation(), before) << "the first page was never drawn";
    const unsigned generation = r->page().generation();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    r->finishPage();
    QCoreApplication::processEvents();

    EXPECT_EQ(firstPage.count(), 1);
    EXPECT_EQ(r->page().generation(), generation) << "the page was begun again";
    const words::FoundWords& f = phd->Found;
    ASSERT_FALSE(f.firstPageOnly);
    ASSERT_GT(int(f.WQOrder.size()), words::WordPage::PageSize);
    EXPECT_EQ(r->page().total(), int(f.WQOrder.size()));
    EXPECT_EQ(r->page().drawn(), words::WordPage::PageSize);
    std::vector<int> shown, expected;
    for (int image = 0; image < int(r->page().images().size()); ++image)
        for (int e = 0; e < int(r->page().images()[size_t(image)].entries.size()); ++e)
            shown.push_back(r->page().word(image, e)->Nomer);
    for (int p = 0; p < words::WordPage::PageSize; ++p) expected.push_back(f.WQ[size_t(f.WQOrder[size_t(p)])].Nomer);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(r->history().size(), elements + 1);

    r->ShowMorePanelClick();
    r->finishPage();
    EXPECT_EQ(r->pageStart(), words::WordPage::PageSize);
    ASSERT_NE(r->page().word(0, 0), nullptr);
    EXPECT_EQ(r->page().word(0, 0)->Nomer, f.WQ[size_t(f.WQOrder[size_t(words::WordPage::PageSize)])].Nomer);
}

// "Search for words and kanji in one go" runs its kanji half only while the
// words stand in one column: the kanji results would fold a widened list
// back to one column after every search. With the option on, the word
// search itself never raises the nothing-found panel.
TEST_F(WordPanelFullDb, TheJointSearchLeavesTwoAndThreeWordColumnsAsTheyAre) {
    threePanels();
    if (HasFatalFailure()) return;
    phd->JointSearch->setChecked(true);
    const struct {
        QToolButton* button;
        int columns;
        bool kanjiSearched;
    } cases[] = {
        {phd->Results->OneColumn, 1, true},
        {phd->Results->TwoColumns, 2, false},
        {phd->Results->ThreeColumns, 3, false},
    };
    for (const auto& c : cases) {
        if (phd->Results->columns() != c.columns) {
            ASSERT_TRUE(c.button->isEnabled()) << c.columns;
            c.button->click();
        }
        ASSERT_EQ(phd->Results->columns(), c.columns);
        form->LastFoundKanji.clear();
        ASSERT_TRUE(search(QStringLiteral("mizu"), QString())) << c.columns;
        EXPECT_FALSE(phd->Found.WQ.empty()) << c.columns;
        EXPECT_EQ(phd->Results->columns(), c.columns);
        // 水 and the other kanji read "mizu" reach the kanji panel only from one column.
        EXPECT_EQ(!form->LastFoundKanji.empty(), c.kanjiSearched) << c.columns;
        // Nothing found: from one column the kanji half reports it (no words
        // or kanji); from more, where it does not run, nothing pops up.
        ASSERT_TRUE(search(QStringLiteral("zuzuzu"), QString())) << c.columns;
        EXPECT_EQ(phd->FoundTangoL, 0);
        EXPECT_EQ(form->NoResultsFrame->isVisible(), c.kanjiSearched) << c.columns;
        if (form->NoResultsFrame->isVisible()) form->NoResultsFrame->OKButtonClick();
    }
}

// Found words and the Kanji => Words box bring the word dictionary into
// view: the left side opens beside the middle column; found words fold a
// widened entry, the box closes the left extra entry; and the same from a
// layout where the word dictionary was already on view changes nothing.
// A kanji or radical sent to a full box is not placed, yet the box comes
// into view all the same.
TEST_F(WordPanelFullDb, FoundWordsAndTheWordBoxBringTheDictionaryForward) {
    threePanels();
    if (HasFatalFailure()) return;
    const int neko = form->Entry->CurrentKanji > 0 ? form->Entry->CurrentKanji : 1;
    struct Case {
        const char* name;
        int mode;          // the layout before
        int entryLevel;    // the entry's width before (2 one column)
        bool extraEntry;   // the left extra entry open before
        enum { Words, Box, FullBox, FullRadicals } by;  // a search that finds words, or what goes to the box
        int modeAfter;
        bool extraEntryAfter;
    } cases[] = {
        {"words, middle and right", 4, 2, false, Case::Words, 3, false},
        {"words, middle only", 5, 2, false, Case::Words, 2, false},
        {"words, right only", 6, 2, false, Case::Words, 3, false},
        {"words, entry in two columns", 3, 3, false, Case::Words, 3, false},
        {"words, all three", 3, 2, false, Case::Words, 3, false},
        {"box, middle and right", 4, 2, false, Case::Box, 3, false},
        {"box, middle only", 5, 2, false, Case::Box, 2, false},
        {"box, entry in two columns", 3, 3, false, Case::Box, 3, false},
        {"box, left extra entry", 3, 2, true, Case::Box, 3, false},
        {"full box, middle and right", 4, 2, false, Case::FullBox, 3, false},
        {"full box, middle only", 5, 2, false, Case::FullBox, 2, false},
        {"full box, left extra entry", 3, 2, true, Case::FullBox, 3, false},
        {"full radical cells, middle and right", 4, 2, false, Case::FullRadicals, 3, false},
        {"full radical cells, left extra entry", 3, 2, true, Case::FullRadicals, 3, false},
    };
    // Four kanji and sixteen radicals other than the one sent.
    const std::array<int, 4> four = {neko + 1, neko + 2, neko + 3, neko + 4};
    const int radical = 2, otherRadical = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phd->SbyKR->ClearAll();
        if (c.by == Case::FullBox)
            for (int k : four) phd->SbyKR->SendImageToPositioning(k);
        if (c.by == Case::FullRadicals)
            for (int i = 0; i < 16; ++i) phd->SbyKR->SetRadical(otherRadical);
        form->ChangeLayoutMode(c.mode, false);
        if (c.mode <= 3) form->LeftBarButton(0)->click();
        if (c.entryLevel != 2) form->EntrySizeButtonClick(c.entryLevel);
        if (c.extraEntry) form->OpenInExtraEntry(neko, 0, 1);
        ASSERT_EQ(form->LayoutMode, c.mode);
        ASSERT_EQ(form->Entry->UnfoldingLevel, c.entryLevel);
        ASSERT_EQ(form->ExtraEntryShown(1), c.extraEntry);
        const words::BoxState before = phd->SbyKR->state();
        switch (c.by) {
        case Case::Box:
            phd->SbyKR->SendImageToPositioning(neko);
            EXPECT_EQ(phd->SbyKR->state().kanji[0], neko);
            break;
        case Case::FullBox:
            phd->SbyKR->SendImageToPositioning(neko);
            EXPECT_EQ(phd->SbyKR->state().kanji, before.kanji) << "nothing placed";
            EXPECT_EQ(phd->SbyKR->state().kanji, four);
            break;
        case Case::FullRadicals:
            phd->SbyKR->SetRadical(radical);
            EXPECT_EQ(phd->SbyKR->state().radicals, before.radicals) << "nothing placed";
            EXPECT_EQ(phd->SbyKR->state().radicals[3][3], otherRadical);
            break;
        case Case::Words:
            ASSERT_TRUE(search(QStringLiteral("neko"), QString()));
            ASSERT_FALSE(phd->Found.WQ.empty());
            break;
        }
        EXPECT_EQ(form->LayoutMode, c.modeAfter);
        EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
        EXPECT_EQ(form->ExtraEntryShown(1), c.extraEntryAfter);
        EXPECT_TRUE(wordsInView());
        EXPECT_TRUE(form->LeftBarButton(0)->isChecked());
        EXPECT_TRUE(form->EntryTabControl->isVisibleTo(form.get()));
    }
}

// While the query history lies over the result columns it stands in for
// them: the column buttons, T and Options are disabled and the caption is
// hidden; over the kanji results, or closed, they are back.
TEST_F(WordPanelFullDb, TheHistoryOverTheColumnsTakesTheirToolsAway) {
    threePanels();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(search(QStringLiteral("mizu"), QString()));
    ASSERT_TRUE(search(QStringLiteral("neko"), QString()));
    words::WordResults* r = phd->Results;
    const auto expectTools = [&](bool on, const char* where) {
        for (QWidget* w : {static_cast<QWidget*>(r->TwoColumns), static_cast<QWidget*>(r->ThreeColumns),
                           static_cast<QWidget*>(r->TButton), static_cast<QWidget*>(phd->OptionsButton)})
            EXPECT_EQ(w->isEnabled(), on) << where << " " << w->objectName().toStdString();
        EXPECT_EQ(phd->TheCaption->isVisibleTo(form.get()), on) << where;
    };
    // Over the kanji results the list stands in for their heading and buttons.
    const auto expectKanjiHeading = [&](bool on, const char* where) {
        EXPECT_EQ(form->LURHeadingLabel->isEnabled(), on) << where;
        EXPECT_EQ(form->LURButtonRow->isEnabled(), on) << where;
    };
    expectTools(true, "before");
    r->HistoryButton->click();
    ASSERT_TRUE(r->historyFrame() && r->historyFrame()->isVisible());
    ASSERT_EQ(r->HistoryPosition, 1);
    expectTools(false, "over the columns");
    expectKanjiHeading(true, "over the columns");
    r->MoveHistory();
    ASSERT_EQ(r->HistoryPosition, 2);
    expectTools(true, "over the kanji results");
    expectKanjiHeading(false, "over the kanji results");
    r->MoveHistory();
    expectTools(false, "back over the columns");
    expectKanjiHeading(true, "back over the columns");
    r->HistoryButton->click();
    expectTools(true, "closed");

    // Two columns: the list moved over the kanji results folds them to one.
    r->TwoColumns->click();
    ASSERT_EQ(r->columns(), 2);
    r->HistoryButton->click();
    ASSERT_EQ(r->HistoryPosition, 1);
    r->MoveHistory();
    EXPECT_EQ(r->HistoryPosition, 2);
    EXPECT_EQ(r->columns(), 1);
    EXPECT_TRUE(r->historyFrame()->isVisible());
    EXPECT_TRUE(form->LUR->isVisibleTo(form.get()));
    expectKanjiHeading(false, "over the kanji results after two columns");
    r->HistoryButton->click();
    expectKanjiHeading(true, "closed after two columns");
}

}  // namespace

// Each column's images are as wide as the box they stand in, also when
// column 1 keeps its one-column width beside the others: no image runs
// under its box's edge, none leaves a strip before the scroll bar.
TEST_F(WordPanelFullDb, EachColumnsImagesTakeTheirOwnBoxsWidth) {
    for (QSize desk : {QSize(800, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(desk.width());
        // The wide desktop with its three panels has room for three columns.
        openOnDesktop(desk);
        if (HasFatalFailure()) return;
        words::WordResults* r = phd->Results;
        const struct {
            QToolButton* button;
            int columns;
        } cases[] = {{r->OneColumn, 1}, {r->TwoColumns, 2}, {r->ThreeColumns, 3}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.columns);
            if (r->columns() != c.columns) {
                // Only the small desktop may lack room for more columns.
                if (!c.button->isEnabled() && desk.width() < 1600) continue;
                ASSERT_TRUE(c.button->isEnabled());
                c.button->click();
            }
            ASSERT_EQ(r->columns(), c.columns);
            // Enough words that every column fills and the last one scrolls.
            ASSERT_TRUE(searchMeaning(QStringLiteral("water")));
            QCoreApplication::processEvents();
            ASSERT_GT(r->page().drawn(), 30);
            for (int col = 1; col <= c.columns; ++col) {
                SCOPED_TRACE(col);
                auto* box = phd->findChild<QScrollArea*>(QStringLiteral("EntryBox%1").arg(col));
                ASSERT_TRUE(box->isVisible());
                bool any = false;
                for (const words::ResultImage& im : r->page().images())
                    if (im.column == col) {
                        any = true;
                        EXPECT_EQ(int(im.width), box->viewport()->width());
                    }
                EXPECT_TRUE(any);
            }
        }
    }
}

// While a long page is drawn the progress bar stands over the tools' row
// from one pixel before Search's left edge (or after Stop, with Search not
// beside the row) to 5 pixels before the tool buttons; Stop stands left of
// it, the caption gives way to it, and both go when the page is done.
TEST_F(WordPanelFullDb, TheProgressBarReachesFromSearchToTheTools) {
    for (QSize desk : {QSize(800, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(desk.width());
        openOnDesktop(desk);
        if (HasFatalFailure()) return;
        QCoreApplication::processEvents();
        words::WordResults* r = phd->Results;
        phd->Meaning->setText(QStringLiteral("water"));
        QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
        phd->SearchButton->click();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
        ASSERT_GE(phd->FoundTangoL, 30);
        ASSERT_FALSE(r->page().finished()) << "the page was drawn before it could be seen";
        QWidget* bar = r->ProgressBar;
        auto* tools = r->findChild<QWidget*>(QStringLiteral("ButtonsLayout"));
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(bar->isVisible());
        ASSERT_TRUE(r->StopButton->isVisible());
        EXPECT_FALSE(phd->TheCaption->isVisible());
        const QRect search(r->mapFrom(phd, phd->SearchButton->geometry().topLeft()), phd->SearchButton->size());
        const QRect stop = r->StopButton->geometry();
        const int left = bar->geometry().left();
        // Search left of the tools (the upper part beside the results on the
        // wide desktop): the bar starts under it; else right after Stop.
        const bool underSearch = search.left() - 1 > stop.right() && search.left() - 1 < tools->x() - 5;
        if (desk.width() >= 1600) {
            ASSERT_TRUE(underSearch) << search.left() << " " << tools->x();
        }
        if (underSearch) {
            EXPECT_EQ(left, search.left() - 1);
        }
        // Clear of Stop, with no more than the row's gap between them.
        EXPECT_GT(left, stop.right());
        if (!underSearch) {
            EXPECT_LE(left, stop.right() + 8);
        }
        EXPECT_EQ(bar->geometry().right() + 1, tools->x() - 5);
        EXPECT_EQ(bar->y(), tools->y());
        // Stop as wide as Clear, over which the row stands.
        EXPECT_EQ(r->StopButton->width(), phd->ClearButton->width());
        r->finishPage();
        QCoreApplication::processEvents();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(r->StopButton->isVisible());
        // More, for the next page, still stands under Search's right edge.
        if (underSearch) {
            ASSERT_TRUE(r->ShowMoreButton->isVisible());
            EXPECT_NEAR(r->ShowMoreButton->geometry().right(), search.right(), 1);
        }
    }
}
