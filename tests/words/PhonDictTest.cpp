// The word dictionary panel driven as a user drives it: typed boxes, the
// Search button, Enter, the scope boxes and the Kanji => Words box, on the
// small Tango table.

#include "WordsFixture.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QScrollArea>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

using namespace words;

namespace {

class PhonDictTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSound = DatabaseSound;
        DatabaseSound = true;
        // The kanji groups grade common words; the fixture's kanji have none,
        // whatever an earlier test loaded.
        savedKanji = std::exchange(KanjiArray, {});
        panel = std::make_unique<TPhonDict>();
        panel->setDatabase(fx.path, false);
        panel->resize(500, 600);
        panel->show();
    }
    void TearDown() override {
        DatabaseSound = savedSound;
        KanjiArray = std::move(savedKanji);
    }
    std::vector<int> shownNomers() const {
        panel->Results->finishPage();
        std::vector<int> v;
        for (const ResultImage& im : panel->Results->page().images())
            for (const EntryLayout& e : im.entries) v.push_back(e.nomer);
        return v;
    }
    QString firstEntryText() const {
        panel->Results->finishPage();
        const auto& ims = panel->Results->page().images();
        return ims.empty() || ims.front().entries.empty() ? QString() : ims.front().entries.front().plain;
    }
    bool search() {
        QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
        QTest::mouseClick(panel->SearchButton, Qt::LeftButton);
        return spy.wait(15000);
    }
    wordsfixture::Db fx;
    std::unique_ptr<TPhonDict> panel;
    bool savedSound = false;
    std::vector<TKanjiArrayElement> savedKanji;
};

TEST_F(PhonDictTest, ReadingSearchShowsTheWordsInOrder) {
    EXPECT_FALSE(panel->SearchButton->isEnabled());
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    ASSERT_TRUE(panel->SearchButton->isEnabled());
    ASSERT_TRUE(search());
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 150194, 160000}));
    EXPECT_TRUE(firstEntryText().contains(QStringLiteral("べる [taberu]"))) << firstEntryText().toStdString();
    EXPECT_TRUE(firstEntryText().contains(QStringLiteral("to eat")));
    EXPECT_TRUE(panel->TheCaption->text().contains(QLatin1Char('3')));
}

TEST_F(PhonDictTest, EnterInTheMeaningBoxSearchesAndTheScopeNarrowsIt) {
    QTest::keyClicks(panel->Meaning, QStringLiteral("to eat"));
    QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
    QTest::keyClick(panel->Meaning, Qt::Key_Return);
    ASSERT_TRUE(spy.wait(15000));
    // The labels of these rows stand in parentheses, the older way: their
    // words and comma are text before "to eat", which ranks lower there than
    // at the start of the made-up example.
    EXPECT_EQ(shownNomers(), (std::vector<int>{160000, 150196, 150195, 150194}));
    panel->InclIllustrative->setChecked(false);  // made-up examples out
    panel->InclCompounds->setChecked(false);
    ASSERT_TRUE(search());
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 150194}));
}

TEST_F(PhonDictTest, EmptyScopeDisablesSearch) {
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    for (QCheckBox* b : {panel->InclHiragana, panel->InclKatakana, panel->InclSingles, panel->InclCompounds})
        b->setChecked(false);
    EXPECT_EQ(panel->ScopeLabel->text(), QStringLiteral("empty!"));
    EXPECT_FALSE(panel->SearchButton->isEnabled());
    panel->InclSingles->setChecked(true);
    EXPECT_TRUE(panel->SearchButton->isEnabled());
}

// The opened scope drops down under the expander and is as wide as it, not
// as the panel: beside the boxes (900) and stacked (360). Its captions stay
// whole, broken at blanks into lines that keep inside it, in every language;
// a large font is made smaller (not below the least size) until the seven
// boxes fit its height.
TEST_F(PhonDictTest, TheOpenedScopeFitsItsCaptionsUnderTheExpander) {
    const int savedLanguage = InterfaceLanguage;
    const QFont savedFont = panel->font();
    panel->ScopeExpander->click();
    const auto rect = [&](QWidget* w) { return QRect(w->mapTo(panel.get(), QPoint(0, 0)), w->size()); };
    for (const double points : {0.0, 16.0}) {
        QFont f = savedFont;
        if (points > 0) f.setPointSizeF(points);
        panel->setFont(f);
        for (const int language : {1, 2, 3}) {
            InterfaceLanguage = language;
            panel->SwitchLanguage(language);
            for (const int width : {360, 900}) {
                SCOPED_TRACE(testing::Message() << points << " pt, language " << language << ", " << width);
                panel->resize(width, 600);
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents();
                ASSERT_TRUE(panel->ScopeContent->isVisible());
                const QRect header = rect(panel->ScopeHeader), content = rect(panel->ScopeContent);
                EXPECT_EQ(content.x(), header.x());
                EXPECT_EQ(content.width(), header.width());
                EXPECT_EQ(content.y(), header.bottom() + 1);
                EXPECT_EQ(content.height(), TPhonDict::ScopeContentHeight);
                const QRect box = rect(panel->SbyKR);
                if (width == 900) {
                    EXPECT_EQ(header.x(), box.x() + 2) << "under the Kanji => Words box";
                    EXPECT_GT(content.x(), rect(panel->Meaning).right()) << "not under the boxes";
                } else {
                    EXPECT_EQ(header.x(), box.x()) << "under the Kanji => Words box";
                    EXPECT_EQ(header.width(), box.width());
                }
                for (QCheckBox* b : panel->ScopeContent->findChildren<QCheckBox*>()) {
                    QString joined = b->text();
                    joined.replace(QLatin1Char('\n'), QLatin1Char(' '));
                    EXPECT_EQ(joined, b->property("fullText").toString()) << "the caption whole";
                    const QRect r = rect(b);
                    EXPECT_LE(r.x() + b->sizeHint().width(), content.right() + 1) << b->text().toStdString();
                    EXPECT_GE(r.height(), b->sizeHint().height()) << b->text().toStdString();
                    EXPECT_LE(r.bottom(), content.bottom()) << b->text().toStdString();
                    EXPECT_GE(QFontInfo(b->font()).pointSizeF(), TPhonDict::MinimumScopeFontSize);
                    if (points > 0) {
                        EXPECT_LT(QFontInfo(b->font()).pointSizeF(), points) << "made smaller to fit";
                    }
                }
            }
        }
    }
    panel->setFont(savedFont);
    InterfaceLanguage = savedLanguage;
    panel->SwitchLanguage(savedLanguage);
}

// A click on the found words puts the opened scope (which lies over them) away.
TEST_F(PhonDictTest, AClickOnTheResultsClosesTheOpenedScope) {
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    ASSERT_TRUE(search());
    panel->Results->finishPage();
    panel->ScopeExpander->click();
    ASSERT_TRUE(panel->ScopeContent->isVisible());
    auto* column = panel->Results->findChild<QScrollArea*>(QStringLiteral("EntryBox1"));
    ASSERT_NE(column, nullptr);
    QTest::mouseClick(column->widget(), Qt::LeftButton, {}, QPoint(column->width() / 2, 5));
    EXPECT_FALSE(panel->ScopeExpander->isChecked());
    EXPECT_FALSE(panel->ScopeContent->isVisible());
}

// Before the first words the caption names the dictionary, in the interface
// language and by the edition; once words are shown a language switch
// writes their count in the new language instead.
TEST_F(PhonDictTest, TheCaptionNamesTheDictionaryUntilWordsAreShown)
{
    const bool savedEdition = RussianEdition;
    const struct {
        bool russianEdition;
        int language;
        const char* caption;
    } cases[] = {{false, 1, "Japanese-English dictionary"},
                 {false, 3, "Dizionario giapponese-italiano"},
                 {true, 2, "Японско-русский словарь"},
                 {true, 1, "Japanese-Russian dictionary"}};
    for (const auto& c : cases) {
        RussianEdition = c.russianEdition;
        panel->SwitchLanguage(c.language);
        EXPECT_EQ(panel->TheCaption->text(), QString::fromUtf8(c.caption));
    }
    RussianEdition = savedEdition;
    panel->SwitchLanguage(1);
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    ASSERT_TRUE(search());
    panel->Results->finishPage();
    panel->SwitchLanguage(3);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("3 parole trovate"));
    panel->SwitchLanguage(1);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("3 words found"));
}

TEST_F(PhonDictTest, NothingFoundAndAnInvalidMeaningSaySo) {
    QTest::keyClicks(panel->Reading, QStringLiteral("zuzuzu"));
    ASSERT_TRUE(search());
    EXPECT_TRUE(shownNomers().empty());
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("No words found"));
    panel->Reading->clear();
    QTest::keyClicks(panel->Meaning, QStringLiteral("???"));
    EXPECT_TRUE(panel->Meaning->text().isEmpty());  // only "?" is emptied at once
}

// A meaning without a letter of its script (here one handed over by the
// kanji panel's joint search, which the Search button never gets) is not
// searched: the message box says so in the interface language (English
// serves Italian) and the caption and the boxes stay.
TEST_F(PhonDictTest, AnInvalidMeaningRaisesTheMessageBox) {
    const int saved = InterfaceLanguage;
    const struct { int language; const char* text; } cases[] = {
        {LangEnglish, "Incorrect specification of meaning"},
        {LangRussian, "Значение задано некорректно"},
        {LangItalian, "Incorrect specification of meaning"},
    };
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    for (const char* meaning : {"100%", "вода"}) {  // Cyrillic letters only in the Russian edition
        panel->JointMeaning = QString::fromUtf8(meaning);
        for (const auto& c : cases) {
            InterfaceLanguage = c.language;
            const QString caption = panel->TheCaption->text();
            SetNextMessageAnswer(MessageAnswer::OK);
            QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
            ASSERT_TRUE(panel->NonKanjiSearch(true));
            ASSERT_TRUE(spy.wait(15000));
            EXPECT_EQ(panel->LastOutcome.kind, WordSearchOutcome::Kind::InvalidMeaning) << meaning;
            ASSERT_NE(LastMessageForm(), nullptr);
            EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.text)) << c.language;
            EXPECT_EQ(panel->TheCaption->text(), caption);
            EXPECT_EQ(panel->Reading->text(), QStringLiteral("taberu"));
            EXPECT_TRUE(shownNomers().empty());
        }
    }
    InterfaceLanguage = saved;
}

// Whatever the Search button lets through is searched: letters mixed with
// digits or an apostrophe are a meaning like any other.
TEST_F(PhonDictTest, AMeaningTheSearchButtonTakesIsSearched) {
    const struct { const char* meaning; std::vector<int> shown; } cases[] = {
        {"12a", {}},
        {"water1", {}},
        {"3o'clock", {}},
        {"o'brien's", {183852}},
    };
    for (const auto& c : cases) {
        panel->Meaning->clear();
        QTest::keyClicks(panel->Meaning, QString::fromUtf8(c.meaning));
        ASSERT_EQ(panel->Meaning->text(), QString::fromUtf8(c.meaning));
        ASSERT_TRUE(panel->SearchButton->isEnabled()) << c.meaning;
        ASSERT_TRUE(search());
        EXPECT_EQ(panel->LastOutcome.kind,
                  c.shown.empty() ? WordSearchOutcome::Kind::NothingFound : WordSearchOutcome::Kind::Found)
            << c.meaning;
        EXPECT_EQ(shownNomers(), c.shown) << c.meaning;
        if (c.shown.empty()) { EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("No words found")) << c.meaning; }
    }
}

// A row of a kind the order has no place for (section 0) stays out of the
// list; the maintainers' diagnostic mode says that the list was not filled.
TEST_F(PhonDictTest, AWordTheOrderLeavesOutIsReportedInTheDiagnosticMode) {
    fx.conn.exec(QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,MN,Utility,Yo) "
                                "values (990001,0,0,0,0,0,0,'0mizu','mizu','stray row',0,10,'')"));
    const bool saved = SpecialRadInfoMode;
    const QString message = QStringLiteral("WQ array not fully filled!");
    const auto said = [&] { return LastMessageForm() && LastMessageForm()->Label1->text() == message; };
    QTest::keyClicks(panel->Reading, QStringLiteral("mizu"));
    for (bool diagnostic : {false, true}) {
        SpecialRadInfoMode = diagnostic;
        SetNextMessageAnswer(MessageAnswer::OK);
        ASSERT_TRUE(search());
        const std::vector<int> shown = shownNomers();
        EXPECT_NE(std::find(shown.begin(), shown.end(), 237326), shown.end()) << diagnostic;
        EXPECT_EQ(std::find(shown.begin(), shown.end(), 990001), shown.end()) << diagnostic;
        EXPECT_EQ(said(), diagnostic);
    }
    SetNextMessageAnswer(std::nullopt);
    SpecialRadInfoMode = saved;
}

TEST_F(PhonDictTest, KanjiBoxFindsWordsWithTheKanjiAndJoinsTheReading) {
    panel->SbyKR->SendImageToPositioning(1419);
    EXPECT_EQ(panel->SbyKR->state().mode, BoxMode::Tails);  // a first kanji in mOnly switches to tails
    ASSERT_TRUE(panel->SearchButton->isEnabled());
    ASSERT_TRUE(search());
    // Words whose first kanji is 食, the one-kanji words before the longer one.
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 54566, 150196}));
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    ASSERT_TRUE(panel->JointButton->isEnabled());
    EXPECT_TRUE(panel->JointButton->isChecked());  // "&&" starts pressed
    ASSERT_TRUE(search());
    EXPECT_EQ(shownNomers(), std::vector<int>{150195});
    // Released, the reading goes first (the default priority).
    QTest::mouseClick(panel->JointButton, Qt::LeftButton);
    ASSERT_TRUE(search());
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 150194, 160000}));
}

// A search by the box in mOnly closes the gap in the box the user sees, not
// only in the query: 食 typed into cell 2 stands in cell 1 afterwards.
TEST_F(PhonDictTest, ABoxSearchClosesTheGapInTheBoxItself) {
    panel->ClearKanji->setChecked(false);
    panel->SbyKR->OnlyButtonClick();
    panel->SbyKR->SendImageToThisPosition(1419, 2);
    panel->SbyKR->OnlyButtonClick();
    ASSERT_EQ(panel->SbyKR->state().kanji, (std::array<int, 4>{0, 1419, 0, 0}));
    ASSERT_TRUE(search());
    EXPECT_EQ(panel->SbyKR->state().kanji, (std::array<int, 4>{1419, 0, 0, 0}));
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 54566}));  // one kanji, nothing after it
}

// A search ends the arrows' hold on the radical just put into the box; a
// search by the radicals also takes the red frame off the selected cell,
// while a search by the reading leaves the box as it is.
TEST_F(PhonDictTest, ASearchReleasesTheRadicalJustSetAndASearchByRadicalsItsFrame) {
    // 食 (1419) holds radical 500 at the depth the search reads.
    fx.conn.exec(QStringLiteral("create table Unfolded (KNomer integer, R1 integer, R2 integer, R3 integer, R4 integer, "
                                "R5 integer, R6 integer, R7 integer, R8 integer, R9 integer, R10 integer, R11 integer, "
                                "R12 integer, DLevel integer, Altern integer, Doubles text)"));
    fx.conn.exec(QStringLiteral("insert into Unfolded values (1419,500,0,0,0,0,0,0,0,0,0,0,0,3,0,'')"));
    const struct {
        const char* reading;
        bool byTheBox;
        std::vector<int> found;
    } cases[] = {{"", true, {150195, 54566}}, {"taberu", false, {150195, 150194, 160000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        panel->Reading->setText(QString::fromLatin1(c.reading));
        panel->SbyKR->SetRadical(500);
        // The reading goes first when "&&" is released.
        if (panel->JointButton->isChecked()) QTest::mouseClick(panel->JointButton, Qt::LeftButton);
        const KanjiBoxModel& box = panel->SbyKR->model();
        ASSERT_TRUE(box.radicalJustSet());
        ASSERT_EQ(box.selectedCell(), 1);
        ASSERT_TRUE(search());
        EXPECT_EQ(shownNomers(), c.found);
        EXPECT_FALSE(box.radicalJustSet());
        EXPECT_EQ(box.selectedCell(), c.byTheBox ? 0 : 1);
        panel->SbyKR->ClearAll();
    }
}

// The second search replaces the first before it reports.
TEST_F(PhonDictTest, ANewSearchMakesTheRunningOneStale) {
    QTest::keyClicks(panel->Meaning, QStringLiteral("water"));
    QTest::mouseClick(panel->SearchButton, Qt::LeftButton);
    panel->Meaning->clear();
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
    QTest::mouseClick(panel->SearchButton, Qt::LeftButton);
    ASSERT_TRUE(spy.wait(15000));
    QTest::qWait(300);
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 150194, 160000}));
}

}  // namespace
