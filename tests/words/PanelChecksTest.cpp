// The word panel's own rules: which texts may be searched, the scope
// summary, the stored settings keys, the Search and "&&" buttons, and the
// joint search with the kanji search, on the real panel.

#include "../search/SearchConditionsFixture.h"
#include "WordsFixture.h"

#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "settings/SettingsKeys.h"
#include "words/PanelChecks.h"
#include "words/WordSearch.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace words;

namespace {

struct LettersCase {
    const char* text;
    bool reading;
    bool russianEdition;
    bool valid;
};

const LettersCase kLetters[] = {
    {"taberu", true, false, true},
    {"ta.ru", true, false, true},
    {"ko:", true, false, true},
    {"たべる", true, false, true},        // kana alone is a reading
    {"食べる", true, false, true},
    {"taべる", true, false, false},       // mixed with Latin letters it is not
    {" - ", true, false, false},          // only blanks and hyphens
    {"abc1", true, false, false},         // the last decisive character counts
    {"1abc", true, false, true},
    {"...", true, false, false},
    {"to eat", false, false, true},
    {"abc1", false, false, true},
    {"1abc", false, false, true},
    {"水", false, false, false},           // Japanese in the meaning box
    {"вода", false, true, true},
    {"вода", false, false, false},        // Cyrillic outside the Russian edition
    {"вода1", false, true, true},
    {"", false, false, false},
};

TEST(PanelChecks, LettersAreCorrect) {
    for (const LettersCase& c : kLetters) {
        bool cyr = false;
        EXPECT_EQ(LettersAreCorrect(QString::fromUtf8(c.text), c.reading, c.russianEdition, &cyr), c.valid)
            << c.text << (c.reading ? " as reading" : " as meaning");
    }
    bool cyr = false;
    ASSERT_TRUE(LettersAreCorrect(QStringLiteral("вода"), false, true, &cyr));
    EXPECT_TRUE(cyr);
    ASSERT_TRUE(LettersAreCorrect(QStringLiteral("water"), false, true, &cyr));
    EXPECT_FALSE(cyr);
}

struct KeyCase {
    const char* text;  // already in the box
    const char* key;
    bool reading;
    bool russianEdition;
    const char* entered;  // "" when refused
};

const KeyCase kKeys[] = {
    {"", "-", true, false, ""},        // no separator at the start
    {"", " ", true, false, ""},
    {"ta", ";", true, false, ":"},     // ";" after a letter is a long vowel
    {"ta", "-", true, false, "-"},
    {"ta-", "-", true, false, ""},     // nor after a separator
    {"ta-", "b", true, false, "b"},
    {"ta.", ":", true, false, ":"},
    {"ta", "1", true, false, ""},      // no digits in a reading
    {"ta", "д", true, true, "д"},
    {"ta", "д", true, false, ""},
    {"", "'", false, false, ""},
    {"to", " ", false, false, " "},
    {"to ", " ", false, false, ""},
    {"1", "-", false, false, ""},      // a meaning separator follows a letter only
    {"", "1", false, false, "1"},
    {"to", ":", false, false, ""},
    {"", "в", false, true, "в"},
    {"", "水", false, false, ""},
};

TEST(PanelChecks, BoxKeys) {
    for (const KeyCase& c : kKeys) {
        const QChar got = BoxKey(QString::fromUtf8(c.text), QString::fromUtf8(c.key)[0], c.reading, c.russianEdition);
        EXPECT_EQ(got.isNull() ? QString() : QString(got), QString::fromUtf8(c.entered))
            << c.text << " + " << c.key << (c.reading ? " reading" : " meaning");
    }
}

struct ScopeCase {
    bool h, k, s, c, names;
    const char* english;
    const char* russian;
};

const ScopeCase kScopes[] = {
    {true, true, true, true, true, "all categories", "все категории"},
    {true, true, true, true, false, "no names", "без имен"},
    {false, true, true, true, true, "no hiragana", "без хираганы"},
    {true, true, true, false, true, "no compounds", "без сочетаний"},
    {false, false, true, true, true, "no kana", "без каны"},
    {true, true, false, false, true, "only kana", "только кана"},
    {true, false, true, false, true, "not all categories", "не все категории"},
    {false, true, false, false, true, "only katakana", "только катакана"},
    {false, false, false, true, false, "only compounds", "только сочетания"},
    {false, false, false, false, true, "empty!", "пусто!"},
};

TEST(PanelChecks, ScopeLabel) {
    for (const ScopeCase& c : kScopes) {
        ScopeOptions o;
        o.InclHiragana = c.h;
        o.InclKatakana = c.k;
        o.InclSingles = c.s;
        o.InclCompounds = c.c;
        o.InclNames = c.names;
        o.InclIllustrative = false;  // never changes the label
        bool empty = false;
        EXPECT_EQ(ScopeLabelText(o, 1, &empty), QString::fromUtf8(c.english));
        EXPECT_EQ(empty, !c.h && !c.k && !c.s && !c.c);
        EXPECT_EQ(ScopeLabelText(o, 2), QString::fromUtf8(c.russian));
    }
}

TEST(PanelChecks, StoredScopeAndClearChoices) {
    ScopeOptions o;
    o.InclNames = false;
    o.InclHiragana = false;
    o.PartsOfReadings = false;
    EXPECT_EQ(ScopeToSettings(o), QStringLiteral("01111001"));
    ScopeOptions back;
    ScopeFromSettings(QStringLiteral("01111001"), back);
    EXPECT_EQ(ScopeToSettings(back), QStringLiteral("01111001"));
    // Short values: the missing digits count as checked; digit 3 is ignored.
    ScopeOptions shortened;
    ScopeFromSettings(QStringLiteral("10001"), shortened);
    EXPECT_EQ(ScopeToSettings(shortened), QStringLiteral("10101111"));
    EXPECT_EQ(ClearChoicesFromSettings(QStringLiteral("0101")), (ClearChoices{false, true, false, true}));
    EXPECT_EQ(ClearChoicesToSettings({true, false, false, true}), QStringLiteral("1001"));
    EXPECT_EQ(ClearChoicesFromSettings(QStringLiteral("1")), (ClearChoices{true, false, false, false}));
}

// The kanji half of a joint search finds the kanji of the same reading or
// meaning; the word half is the usual word search.
TEST(JointSearch, WordsAndKanjiOfOneReadingOrMeaning) {
    searchtest::FixtureDatabase fx;
    wordsfixture::Fill(fx.conn);
    WordSearcher s(fx.conn, nullptr);
    struct Case {
        const char* reading;
        const char* meaning;
        bool wordsFound;
        std::vector<int> kanji;
    };
    const Case cases[] = {
        {"hi", "", true, {15}},
        {"", "day", true, {15}},
        {"", "heart", false, {5}},
        {"こころ", "", false, {5}},  // a kana reading goes to the kanji search as typed
        {"zuzuzu", "", false, {}},
    };
    for (const Case& c : cases) {
        WordSearchInput in;
        in.reading = QString::fromUtf8(c.reading);
        in.meaning = QString::fromUtf8(c.meaning);
        in.jointKanji = true;
        const WordSearchOutcome o = s.run(in);
        EXPECT_EQ(o.kind == WordSearchOutcome::Kind::Found, c.wordsFound) << c.reading << c.meaning;
        EXPECT_TRUE(o.jointKanjiRan) << c.reading << c.meaning;
        std::vector<int> k = o.jointKanji;
        std::sort(k.begin(), k.end());
        EXPECT_EQ(k, c.kanji) << c.reading << c.meaning;
        in.jointKanji = false;
        EXPECT_FALSE(s.run(in).jointKanjiRan);
    }
    // Kanji typed into the reading go to the paste search: no joint half.
    WordSearchInput in;
    in.reading = QStringLiteral("日");
    in.jointKanji = true;
    const WordSearchOutcome o = s.run(in);
    EXPECT_EQ(o.kind, WordSearchOutcome::Kind::ReadingHoldsKanji);
    EXPECT_FALSE(o.jointKanjiRan);
}

// The kanji half searches in the kanji search scope it is given and, when
// the scope asks for it, outside the scope when nothing is found inside.
TEST(JointSearch, TheKanjiHalfKeepsToTheScope) {
    searchtest::FixtureDatabase fx;
    wordsfixture::Fill(fx.conn);
    WordSearcher s(fx.conn, nullptr);
    // Group boxes by position (1-25), the "outside the scope" box 29.
    const auto scope = [](std::initializer_list<int> boxes) {
        QString t(search::ScopeBoxCount, QLatin1Char('0'));
        for (int b : boxes) t[b - 1] = QLatin1Char('1');
        return t;
    };
    const struct {
        const char* meaning;
        QString scope;
        std::vector<int> kanji;
        bool outside;
    } cases[] = {
        {"heart", scope({1}), {}, false},  // 心 is of group 2
        {"heart", scope({2}), {5}, false},
        {"heart", scope({1, 29}), {5}, true},
        {"day", scope({1, 29}), {15}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.meaning) + " " + c.scope.toStdString());
        WordSearchInput in;
        in.meaning = QString::fromUtf8(c.meaning);
        in.jointKanji = true;
        in.kanjiScopeClause = search::SearchScopeClause(c.scope);
        in.kanjiSearchOutsideScope = search::SearchOutsideScopeWanted(c.scope);
        const WordSearchOutcome o = s.run(in);
        ASSERT_TRUE(o.jointKanjiRan);
        EXPECT_EQ(o.jointKanji, c.kanji);
        EXPECT_EQ(o.jointKanjiOutsideScope, c.outside);
    }
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSound = DatabaseSound;
        DatabaseSound = true;
        wordsfixture::Fill(kanjiDb.conn);
        panel = std::make_unique<TPhonDict>();
        panel->setDatabase(kanjiDb.path, false);
        panel->resize(500, 600);
        panel->show();
    }
    void TearDown() override { DatabaseSound = savedSound; }
    bool search() {
        QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
        QTest::mouseClick(panel->SearchButton, Qt::LeftButton);
        return spy.wait(15000);
    }
    searchtest::FixtureDatabase kanjiDb;
    std::unique_ptr<TPhonDict> panel;
    bool savedSound = false;
};

struct ButtonCase {
    const char* reading;
    const char* meaning;
    bool box;          // a kanji in the Kanji => Words box
    bool priorityKR;
    bool search, joint;
};

const ButtonCase kButtons[] = {
    {"taberu", "", false, false, true, false},
    {"", "to eat", false, false, true, false},
    {"taberu", "to eat", false, false, true, false},
    {"", "", false, false, false, false},
    {"abc1", "", false, false, false, false},    // not a reading
    {"taberu", "", true, false, true, true},     // "&&" pressed as chosen
    {"", "", true, false, true, false},          // the box alone
    {"abc1", "", true, false, false, false},     // an invalid reading blocks it...
    {"abc1", "", true, true, true, false},       // ...unless the box goes first
};

TEST_F(PanelTest, SearchAndJointButtons) {
    for (const ButtonCase& c : kButtons) {
        panel->ClearButtonClick();
        panel->SbyKR->ClearAll();
        (c.priorityKR ? panel->mPriorityKR : panel->mPriorityRM)->setChecked(true);
        if (c.box) panel->SbyKR->SendImageToPositioning(1419);
        panel->Reading->setText(QString::fromUtf8(c.reading));
        panel->Meaning->setText(QString::fromUtf8(c.meaning));
        EXPECT_EQ(panel->SearchButton->isEnabled(), c.search) << c.reading << "|" << c.meaning << "|" << c.box;
        EXPECT_EQ(panel->JointButton->isChecked(), c.joint) << c.reading << "|" << c.meaning << "|" << c.box;
    }
    // A released "&&" stays released after the next change.
    panel->SbyKR->SendImageToPositioning(1419);
    panel->Reading->setText(QStringLiteral("taberu"));
    ASSERT_TRUE(panel->JointButton->isChecked());
    QTest::mouseClick(panel->JointButton, Qt::LeftButton);
    panel->Reading->setText(QStringLiteral("tabe"));
    EXPECT_FALSE(panel->JointButton->isChecked());
    EXPECT_FALSE(panel->SetByHand);
}

// While "&&" is disabled, a rectangle over it shows its hint, at the
// button's left edge 6 pixels below it; enabled, the button is reached
// again and the rectangle is gone.
TEST_F(PanelTest, TheDisabledJointButtonShowsItsHint) {
    QString shown;
    QPoint at;
    int hidden = 0;
    panel->Results->hintHooks.ShowCommonHint = [&](const QString& t, QPoint p) {
        shown = t;
        at = p;
    };
    panel->Results->hintHooks.HideHint = [&] { ++hidden; };
    QCoreApplication::processEvents();
    QWidget* rect = panel->JointButtonHintRectangle;
    ASSERT_FALSE(panel->JointButton->isEnabled());
    EXPECT_TRUE(rect->isVisible());
    EXPECT_EQ(rect->geometry(), panel->JointButton->geometry());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(rect, &enter);
    EXPECT_EQ(shown, panel->JointButton->toolTip());
    EXPECT_EQ(at, panel->JointButton->mapToGlobal(QPoint(0, panel->JointButton->height() + 6)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(rect, &leave);
    EXPECT_EQ(hidden, 1);
    panel->SbyKR->SendImageToPositioning(1419);
    panel->Reading->setText(QStringLiteral("taberu"));
    ASSERT_TRUE(panel->JointButton->isEnabled());
    EXPECT_FALSE(rect->isVisible());
}

// The upper part as wide panels have it: the Kanji => Words box 3 pixels
// from the right edge with "&&" 20 before it, the boxes 8 after the labels
// and 24 before the Kanji => Words box, Clear under the labels and Search
// under the boxes, each ending 5 before the next, the scope expander 2 into
// the box, the caption up to a pixel into the tool buttons, which end with
// the expander. A narrow panel stacks them instead. The scope's summary is
// centred 100 pixels before the expander's right edge (Italian: 5 before it).
TEST_F(PanelTest, TheUpperPartSideBySideOrStacked) {
    const auto box = [&](QWidget* w) { return QRect(w->mapTo(panel.get(), QPoint(0, 0)), w->size()); };
    const auto label = [&](const char* name) { return box(panel->findChild<QLabel*>(QLatin1String(name))); };
    // 494: the panel in a 1600x1000 window.
    for (const int width : {900, 494, 360}) {
        SCOPED_TRACE(width);
        panel->resize(width, 600);
        QCoreApplication::processEvents();
        const bool wide = width != 360;
        ASSERT_EQ(panel->upperPartSideBySide(), wide);
        const QRect reading = box(panel->Reading), meaning = box(panel->Meaning), joint = box(panel->JointButton),
                    kr = box(panel->SbyKR), search = box(panel->SearchButton), clear = box(panel->ClearButton),
                    scope = box(panel->ScopeHeader), caption = box(panel->TheCaption),
                    help = box(panel->Results->ThreeColumns), tools = box(panel->Results->findChild<QWidget*>(
                                                                  QStringLiteral("ButtonsLayout")));
        EXPECT_EQ(meaning.x(), reading.x());
        EXPECT_EQ(meaning.width(), reading.width());
        EXPECT_GE(reading.width(), panel->minimumBoxWidth());
        if (wide) {
            const QRect rl = label("ReadingLabel"), ml = label("MeaningLabel");
            EXPECT_EQ(kr.x(), width - kr.width() - 3);
            EXPECT_EQ(joint.x(), kr.x() - 20);
            EXPECT_EQ(box(panel->JointButtonHintRectangle), joint);
            EXPECT_EQ(meaning.x(), ml.x() + ml.width() + 8);
            EXPECT_EQ(meaning.width(), kr.x() - meaning.x() - 24);
            EXPECT_EQ(rl.x(), reading.x() - 8 - rl.width());
            EXPECT_EQ(scope.x(), kr.x() + 2);
            EXPECT_EQ(tools.x(), scope.x() + scope.width() - tools.width());
            EXPECT_EQ(search.x(), meaning.x());
            EXPECT_EQ(search.width(), scope.x() - search.x() - 5);
            EXPECT_EQ(clear.width(), meaning.x() - clear.x() - 5);
            EXPECT_EQ(clear.x(), ml.x());
            EXPECT_EQ(caption.width(), tools.x() - caption.x() + 1);
            EXPECT_EQ(panel->Results->StopButton->width(), clear.width());
            EXPECT_GT(search.y(), meaning.bottom());
            EXPECT_GT(meaning.y(), reading.bottom());
            EXPECT_LT(scope.bottom(), caption.y()) << "the caption's row comes after the upper part";
            EXPECT_NEAR(caption.center().y(), help.center().y(), 1) << "one row";
        } else {
            EXPECT_GT(search.x(), reading.right());
            EXPECT_GT(kr.y(), meaning.bottom());
            EXPECT_LT(caption.bottom(), help.y());
        }
        EXPECT_GT(help.right(), width - 60) << "the tools keep to the right";
        for (int language : {1, 2, 3}) {
            SCOPED_TRACE(language);
            panel->SwitchLanguage(language);
            QCoreApplication::processEvents();
            const QRect label = box(panel->ScopeLabel);
            const QRect header = box(panel->ScopeHeader);
            const QRect expander = box(panel->ScopeExpander);
            // Clear of the expander button, its border included: the
            // Russian "Поле поиска" is the widest button.
            EXPECT_GT(label.x(), expander.right() + 1) << "over the expander's border";
            EXPECT_LE(label.right(), header.right()) << "cut at the header's end";
            const bool pushed = label.x() <= expander.right() + 1 + 4;
            if (language == 3) {
                EXPECT_EQ(label.right() + 1, header.right() + 1 - 5);
            } else if (!pushed) {
                EXPECT_NEAR(label.center().x(), header.right() + 1 - 100, 2);
            }
        }
        panel->SwitchLanguage(1);
    }
}

TEST_F(PanelTest, SettingsKeysComeBackAfterARestart) {
    SettingsValues v;
    panel->ApplySettings(v, false);  // no settings file: the design states
    EXPECT_TRUE(panel->OfferKanjiSearch->isChecked());
    EXPECT_FALSE(panel->ClearKanji->isChecked());
    EXPECT_TRUE(panel->TranscriptionOrder->isChecked());
    panel->InclNames->setChecked(false);
    panel->PartsOfReadings->setChecked(false);
    panel->KanjiOrder->trigger();
    panel->CommonWordsFirst->setChecked(false);
    panel->mPriorityKR->setChecked(true);
    panel->ClearMeanings->setChecked(true);
    panel->ClearRadicals->setChecked(true);
    panel->JointSearch->setChecked(true);
    panel->SetByHand = false;
    panel->StoreSettings(v);
    EXPECT_EQ(v.WordSearchScope, QStringLiteral("01111101"));
    EXPECT_EQ(v.WordOrderTag, 3);
    EXPECT_EQ(v.WordClearSettings, QStringLiteral("0101"));
    TPhonDict again;
    again.ApplySettings(v, true);
    EXPECT_FALSE(again.InclNames->isChecked());
    EXPECT_FALSE(again.PartsOfReadings->isChecked());
    EXPECT_TRUE(again.InclCompounds->isChecked());
    EXPECT_EQ(again.OrderTag, 3);
    EXPECT_TRUE(again.KanjiOrder->isChecked());
    EXPECT_FALSE(again.CommonWordsFirst->isChecked());
    EXPECT_TRUE(again.mPriorityKR->isChecked());
    EXPECT_FALSE(again.ClearReadings->isChecked());
    EXPECT_TRUE(again.ClearMeanings->isChecked());
    EXPECT_TRUE(again.ClearRadicals->isChecked());
    EXPECT_TRUE(again.JointSearch->isChecked());
    EXPECT_FALSE(again.OfferKanjiSearch->isEnabled());  // a joint search has nothing to offer
    EXPECT_FALSE(again.SetByHand);
    EXPECT_EQ(again.ScopeLabel->text(), QStringLiteral("no names"));
}

TEST_F(PanelTest, JointSearchShowsTheKanjiToo) {
    std::vector<std::vector<int>> shown;
    panel->ShowJointKanji = [&](const std::vector<int>& k) { shown.push_back(k); };
    QTest::keyClicks(panel->Reading, QStringLiteral("hi"));
    ASSERT_TRUE(search());
    EXPECT_TRUE(shown.empty());  // off by default
    EXPECT_GT(panel->Results->count(), 0);
    panel->JointSearch->setChecked(true);
    ASSERT_TRUE(search());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::vector<int>{15});
    panel->Reading->clear();
    QTest::keyClicks(panel->Meaning, QStringLiteral("heart"));
    ASSERT_TRUE(search());
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("No words found"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], std::vector<int>{5});
}

// The word half of the kanji panel's joint search: the texts handed over
// are searched; the boxes and the Kanji => Words box take no part, no kanji
// search follows and nothing is cleared after it.
TEST_F(PanelTest, AJointSearchOfTheKanjiPanelSearchesTheTextsHandedOver) {
    std::vector<std::vector<int>> shown;
    panel->ShowJointKanji = [&](const std::vector<int>& k) { shown.push_back(k); };
    panel->JointSearch->setChecked(true);
    panel->ClearReadings->setChecked(true);
    panel->ClearKanji->setChecked(true);
    panel->mPriorityKR->setChecked(true);
    panel->SbyKR->SendImageToPositioning(1419);
    panel->Reading->setText(QStringLiteral("mizu"));
    panel->JointReading.clear();
    panel->JointMeaning = QStringLiteral("  ");
    EXPECT_FALSE(panel->NonKanjiSearch(true)) << "nothing handed over, nothing searched";
    panel->JointReading = QStringLiteral("hi");
    panel->JointMeaning.clear();
    QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
    ASSERT_TRUE(panel->NonKanjiSearch(true));
    ASSERT_TRUE(spy.wait(15000));
    EXPECT_EQ(panel->LastOutcome.kind, WordSearchOutcome::Kind::Found);
    EXPECT_FALSE(panel->LastOutcome.positionSearch);
    EXPECT_FALSE(panel->LastOutcome.jointKanjiRan);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(panel->FoundTangoL, 2);
    for (const WQType& w : panel->Found.WQ) EXPECT_EQ(w.Reading, QStringLiteral("hi"));
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("mizu"));
    EXPECT_TRUE(panel->SbyKR->IsSpecified());
    EXPECT_TRUE(panel->ShownSearchInput().fromKanjiPanel);
    // The panel's own search afterwards is its own again, cleared as chosen.
    panel->SbyKR->ClearAll();
    ASSERT_TRUE(search());
    ASSERT_EQ(panel->LastOutcome.kind, WordSearchOutcome::Kind::Found);
    EXPECT_FALSE(panel->ShownSearchInput().fromKanjiPanel);
    EXPECT_TRUE(panel->Reading->text().isEmpty());
}

TEST_F(PanelTest, TypedKeysAndDoubleClicks) {
    QTest::keyClicks(panel->Reading, QStringLiteral("-ta;be;"));
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("ta:be:"));
    panel->Reading->selectAll();
    QTest::keyClicks(panel->Reading, QStringLiteral(" ko"));  // typed over the selection
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("ko"));
    // A key typed over the whole text empties it even when the empty box
    // then drops that key; a navigation key or a shortcut leaves it.
    for (QLineEdit* box : {panel->Reading, panel->Meaning}) {
        box->setText(QStringLiteral("kawa"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_End);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("kawa"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Minus, Qt::NoModifier);
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    }
    panel->Reading->setText(QStringLiteral("ko"));
    QTest::keyClicks(panel->Meaning, QStringLiteral("to  eat1"));
    EXPECT_EQ(panel->Meaning->text(), QStringLiteral("to eat1"));
    // Clear keeps both texts; a double click on an empty box brings one back.
    QTest::mouseClick(panel->ClearButton, Qt::LeftButton);
    EXPECT_TRUE(panel->Reading->text().isEmpty());
    QTest::mouseDClick(panel->Reading, Qt::LeftButton);
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("ko"));
    QTest::mouseDClick(panel->Meaning, Qt::LeftButton);
    EXPECT_EQ(panel->Meaning->text(), QStringLiteral("to eat1"));
    QTest::mouseDClick(panel->Meaning, Qt::LeftButton);  // and a second one takes it out again
    EXPECT_TRUE(panel->Meaning->text().isEmpty());
    EXPECT_EQ(panel->PreviousMeaning, QStringLiteral("to eat1"));
}

TEST_F(PanelTest, ClearReadingAfterSearchKeepsItForADoubleClick) {
    panel->ClearReadings->setChecked(true);
    QTest::keyClicks(panel->Reading, QStringLiteral("taberu"));
    QTest::keyClicks(panel->Meaning, QStringLiteral("to eat"));
    ASSERT_TRUE(search());
    EXPECT_TRUE(panel->Reading->text().isEmpty());
    EXPECT_EQ(panel->Meaning->text(), QStringLiteral("to eat"));  // its own option is off
    QTest::mouseDClick(panel->Reading, Qt::LeftButton);
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("taberu"));
    // Nothing found: the texts stay for the next try.
    panel->Reading->setText(QStringLiteral("zuzuzu"));
    panel->Meaning->clear();
    ASSERT_TRUE(search());
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("zuzuzu"));
}

TEST_F(PanelTest, ClearKanjiAfterAPositionSearch) {
    panel->SbyKR->SendImageToPositioning(2160);
    ASSERT_TRUE(search());
    EXPECT_TRUE(panel->SbyKR->IsSpecified());  // kept by default
    panel->ClearKanji->setChecked(true);
    ASSERT_TRUE(search());
    EXPECT_GT(panel->Results->count(), 0);
    EXPECT_FALSE(panel->SbyKR->IsSpecified());
}

}  // namespace
