// The word dictionary panel driven as a user drives it: typed boxes, the
// Search button, Enter, the scope boxes and the Kanji => Words box, on the
// small Tango table.

#include "WordsFixture.h"

#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace words;

namespace {

class PhonDictTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSound = DatabaseSound;
        DatabaseSound = true;
        panel = std::make_unique<TPhonDict>();
        panel->setDatabase(fx.path, false);
        panel->resize(500, 600);
        panel->show();
    }
    void TearDown() override { DatabaseSound = savedSound; }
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
    EXPECT_EQ(shownNomers(), (std::vector<int>{150195, 150194, 160000, 150196}));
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

// The scope boxes' captions stay inside a narrow panel in every language:
// a long caption breaks into lines instead of running past the edge; the
// lines join again when the panel is wide.
TEST_F(PhonDictTest, ScopeCaptionsFitTheWidthOfThePanel) {
    const int savedLanguage = InterfaceLanguage;
    panel->ScopeExpander->click();
    for (const int language : {1, 2, 3}) {
        InterfaceLanguage = language;
        panel->SwitchLanguage(language);
        for (const int width : {360, 420, 900}) {
            SCOPED_TRACE(testing::Message() << language << " " << width);
            panel->resize(width, 600);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();  // the layout pass the new captions ask for
            EXPECT_EQ(panel->width(), width);
            for (QCheckBox* b : panel->findChildren<QCheckBox*>()) {
                if (!b->isVisible()) continue;
                EXPECT_LE(b->mapTo(panel.get(), QPoint(b->sizeHint().width(), 0)).x(), width) << b->text().toStdString();
                EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
                if (width == 900) {
                    EXPECT_FALSE(b->text().contains(QLatin1Char('\n'))) << b->text().toStdString();
                }
            }
        }
    }
    InterfaceLanguage = savedLanguage;
    panel->SwitchLanguage(savedLanguage);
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

// Letters and digits mixed pass the box but not the search: the message box
// says so in the interface language (English serves Italian) and the caption
// and the typed meaning stay.
TEST_F(PhonDictTest, AnInvalidMeaningRaisesTheMessageBox) {
    const int saved = InterfaceLanguage;
    const struct { int language; const char* text; } cases[] = {
        {LangEnglish, "Incorrect specification of meaning"},
        {LangRussian, "Значение задано некорректно"},
        {LangItalian, "Incorrect specification of meaning"},
    };
    QTest::keyClicks(panel->Meaning, QStringLiteral("12a"));
    ASSERT_EQ(panel->Meaning->text(), QStringLiteral("12a"));
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        const QString caption = panel->TheCaption->text();
        SetNextMessageAnswer(MessageAnswer::OK);
        ASSERT_TRUE(search());
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.text)) << c.language;
        EXPECT_EQ(panel->TheCaption->text(), caption);
        EXPECT_EQ(panel->Meaning->text(), QStringLiteral("12a"));
        EXPECT_TRUE(shownNomers().empty());
    }
    InterfaceLanguage = saved;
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
