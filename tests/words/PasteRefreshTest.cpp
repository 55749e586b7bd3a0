// The refresh after a paste, in the real window on the full database: a
// paste that shows words makes its own query the one the refresh opens
// again (with the scope and order in force); words that come from no query
// of the panel (the free search) leave nothing to refresh; a paste that
// finds no word leaves the words shown, and their refresh, as they were.

#include "WordWindowFixture.h"
#include "common/BoxAnswerer.h"
#include "search/widgets/NothingFoundPanel.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

class PasteRefresh : public testsupport::WordWindowTest {
protected:
    void SetUp() override {
        WordWindowTest::SetUp();
        if (!started()) return;
        form->LeftToolBarButtons[0]->click();
    }
    // 水道 pasted through the clipboard, or typed into the Reading box and searched.
    void pasteByClipboard() {
        QApplication::clipboard()->setText(QStringLiteral("水道"));
        form->PasteTextFromClipboard(true, -1);
    }
    void pasteByReadingBox() {
        phd->Meaning->clear();
        ASSERT_TRUE(search(QStringLiteral("水道"), QString()));
    }
    // The bound values of the query the last search or refresh ran.
    QVariantList queryValues() const {
        QVariantList params;
        phd->LastOutcome.query.lines(QStringLiteral("Meaning"), params);
        return params;
    }
    // The query's lines with the bound values left out.
    QString queryText() const {
        QVariantList params;
        return phd->LastOutcome.query.lines(QStringLiteral("Meaning"), params).join(QLatin1Char('\n'));
    }
    // The query asks for these kanji at the first two positions.
    bool searchedKanji(const std::vector<int>& k) const {
        const QString t = queryText();
        return t.contains(QStringLiteral("K1=%1").arg(k[0])) && t.contains(QStringLiteral("K2=%1").arg(k[1]));
    }
    bool searchedMeaning(const QString& word) const {
        for (const QVariant& v : queryValues())
            if (v.toString().contains(word)) return true;
        return false;
    }
    void dismissNothingFound() {
        if (form->NoResultsFrame->isVisible()) form->NoResultsFrame->OKButtonClick();
    }
};

// Search "fire", paste 水道 (through the clipboard, or typed into the Reading
// box and searched): the refresh shows the pasted word's rows again, never
// those of "fire", whatever scope and order it takes.
TEST_F(PasteRefresh, OpensThePastesQueryWithTheScopeAndOrderInForce) {
    if (!started()) GTEST_SKIP();
    const struct {
        const char* route;
        std::function<void()> paste;
    } routes[] = {
        {"clipboard",
         [&] { pasteByClipboard(); }},
        {"Reading box",
         [&] { pasteByReadingBox(); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        ASSERT_TRUE(search(QString(), QStringLiteral("fire")));
        const int fire = phd->FoundTangoL;
        r.paste();
        ASSERT_TRUE(phd->Found.pasted) << "the paste showed its words";
        const int pasted = phd->FoundTangoL;
        ASSERT_GT(pasted, 0);
        ASSERT_NE(pasted, fire);
        const std::vector<int> kanji = form->PastedKanji;
        ASSERT_GE(kanji.size(), 2u);
        ASSERT_TRUE(phd->RefreshButton->isEnabled());
        words::WordHistory& h = phd->Results->history();
        const int elements = h.size();
        const struct {
            const char* name;
            bool compounds;
            int extraClauses;  // the scope lines and the order line
            bool nothing;
        } scopes[] = {
            {"as pasted", true, 1, false},
            {"no compounds", false, 2, true},
            {"compounds again", true, 1, false},
        };
        for (const auto& s : scopes) {
            SCOPED_TRACE(s.name);
            phd->InclCompounds->setChecked(s.compounds);
            ASSERT_TRUE(refresh());
            EXPECT_EQ(phd->LastOutcome.query.ExtraClauses, s.extraClauses);
            EXPECT_TRUE(searchedKanji(kanji)) << queryText().toStdString();
            EXPECT_FALSE(searchedMeaning(QStringLiteral("fire")));
            EXPECT_EQ(phd->FoundTangoL, s.nothing ? 0 : pasted);
            if (!s.nothing) { EXPECT_TRUE(phd->Found.pasted) << "still the pasted words"; }
            EXPECT_EQ(h.size(), elements) << "a refresh is no new search";
            dismissNothingFound();
        }
        // A new order is a refresh too.
        QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
        phd->KanjiOrder->trigger();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
        EXPECT_EQ(phd->LastOutcome.query.order.tag, 3);
        EXPECT_EQ(phd->FoundTangoL, pasted);
        EXPECT_TRUE(searchedKanji(kanji)) << queryText().toStdString();
        phd->TranscriptionOrder->trigger();
        // The next search takes the refresh back.
        ASSERT_TRUE(search(QString(), QStringLiteral("fire")));
        ASSERT_TRUE(refresh());
        EXPECT_EQ(phd->FoundTangoL, fire);
        EXPECT_TRUE(searchedMeaning(QStringLiteral("fire")));
    }
}

// The free search shows words of no query the panel keeps: the refresh
// waits for the next search. A paste that finds no word leaves the words
// shown, and so their refresh.
TEST_F(PasteRefresh, WordsOfNoPanelQueryLeaveTheRefreshToTheSearches) {
    if (!started()) GTEST_SKIP();
    testsupport::BoxAnswerer boxes;
    ASSERT_TRUE(search(QString(), QStringLiteral("fire")));
    const int fire = phd->FoundTangoL;
    // Nine kanji are no word: the kanji are listed, the words stay.
    form->PastedText = QStringLiteral("水道水道水道水道水");
    form->PasteTextFromClipboard(false, 0);
    ASSERT_EQ(phd->FoundTangoL, fire);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(phd->FoundTangoL, fire);
    EXPECT_TRUE(searchedMeaning(QStringLiteral("fire")));

    form->PastedKanji = form->PastedKanji.size() >= 2 ? std::vector<int>{form->PastedKanji[0], form->PastedKanji[1], 0, 0}
                                                      : std::vector<int>{};
    ASSERT_EQ(form->PastedKanji.size(), 4u);
    form->DoFreeSearch();
    ASSERT_TRUE(phd->Found.pasted) << "the free search showed its words";
    EXPECT_FALSE(phd->RefreshButton->isEnabled());
    const int freeWords = phd->FoundTangoL;
    phd->InclCompounds->setChecked(false);
    phd->RefreshButtonClick();  // as the order menu would
    EXPECT_EQ(phd->FoundTangoL, freeWords) << "nothing was refreshed";
    phd->InclCompounds->setChecked(true);
    ASSERT_TRUE(search(QString(), QStringLiteral("water")));
    EXPECT_TRUE(phd->RefreshButton->isEnabled());
}

// A refresh that finds none of the pasted words any more says what was
// searched: the pasted text, whatever the boxes hold by then; never the
// empty Kanji => Words box, and no kanji search of the boxes' texts.
class PastedNothingFound : public PasteRefresh, public ::testing::WithParamInterface<const char*> {
protected:
    PastedNothingFound() { edition = QString::fromLatin1(GetParam()); }
};

TEST_P(PastedNothingFound, RestatesThePastedText) {
    if (!started()) GTEST_SKIP();
    const bool russian = velmora();
    const QString heading = russian ? QStringLiteral("Слов не найдено") : QStringLiteral("No words were found");
    const QString restated = russian ? QStringLiteral("чтение («水道»)") : QStringLiteral("reading (\"水道\")");
    const struct {
        const char* route;
        std::function<void()> paste;
    } routes[] = {
        {"clipboard",
         [&] { pasteByClipboard(); }},
        {"Reading box",
         [&] { pasteByReadingBox(); }},
        {"clipboard, then a reading typed",
         [&] {
             pasteByClipboard();
             phd->Reading->setText(QStringLiteral("kaku"));
             phd->Meaning->setText(QStringLiteral("fire"));
         }},
    };
    // Searched by the box's kanji before: the paste is what the refresh restates.
    phd->OfferKanjiSearch->setChecked(true);
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        phd->InclCompounds->setChecked(true);
        r.paste();
        ASSERT_TRUE(phd->Found.pasted) << "the paste showed its words";
        phd->InclCompounds->setChecked(false);
        ASSERT_TRUE(refresh());
        ASSERT_EQ(phd->FoundTangoL, 0);
        TNothingFoundPanel* panel = form->NoResultsFrame;
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->MainLabel->text(), heading);
        EXPECT_FALSE(panel->RadicalLabel->isVisible()) << panel->RadicalLabel->text().toStdString();
        EXPECT_FALSE(panel->StrokesLabel->isVisible());
        EXPECT_TRUE(panel->ReadingLabel->isVisible());
        EXPECT_EQ(panel->ReadingLabel->text(), restated);
        EXPECT_FALSE(panel->MeaningLabel->isVisible());
        EXPECT_FALSE(panel->FurtherSearchButton->isVisible());
        dismissNothingFound();
        phd->Reading->clear();
        phd->Meaning->clear();
    }
    phd->InclCompounds->setChecked(true);
}

INSTANTIATE_TEST_SUITE_P(Editions, PastedNothingFound, ::testing::Values("zorvane", "velmora"));

}  // namespace
