// The drill's set-up controls as a learner uses them: the group chosen is the
// group drilled, the filter box's choice across lists of other lengths, the
// settings menu's items by mode, the word input mode by the group's content
// and the cursive data choice of multiple choice.

#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/GroupFile.h"
#include "settings/FontsAndColours.h"
#include "drills/widgets/DrillForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <set>

using namespace drills;

namespace {

DGItem wordItem(int ti, const QString& word) {
    DGItem w;
    w.TI = ti;
    w.Kanji = -ti;
    w.TW = word;
    w.TT = QStringLiteral("yomi");
    w.TM = QStringLiteral("meaning");
    return w;
}

// Groups "kanji" (kanji 1, 2), "more" (kanji 3), "words" (two words) and "empty".
GroupSet fourGroups() {
    GroupSet groups;
    groups.DG.resize(4);
    groups.DG[0].Name = QStringLiteral("kanji");
    groups.DG[0].Items = {DGItem::OfKanji(1), DGItem::OfKanji(2)};
    groups.DG[1].Name = QStringLiteral("more");
    groups.DG[1].Items = {DGItem::OfKanji(3)};
    groups.DG[2].Name = QStringLiteral("words");
    groups.DG[2].Items = {wordItem(7, QStringLiteral("学校")), wordItem(8, QStringLiteral("先生"))};
    groups.DG[3].Name = QStringLiteral("empty");
    return groups;
}

DrillSettings settings(int mode, int scope, int direction = 0) {
    DrillSettings s;
    s.mode = mode;
    s.scope = scope;
    s.direction = direction;
    s.delayTag = 0;
    return s;
}

class DrillSetUp : public ::testing::Test {
protected:
    void open(const DrillSettings& s) {
        ResetProgramState();
        DataDirectory = dir.path();
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.DrillSettingsString = ComposeSettingString(s);
        f.FormShow();
    }
    QAction* menuOf(const std::vector<QAction*>& items) { return static_cast<QMenu*>(items[0]->parent())->menuAction(); }

    testsupport::ProgramGlobalsScope globals;
    QTemporaryDir dir;
    GroupSet groups = fourGroups();
    TDrillForm f;
};

}  // namespace

// "All kanji" checked, a group chosen: the group scope is checked and Start
// drills that group's items only.
TEST_F(DrillSetUp, AChosenGroupIsTheScopeDrilled) {
    open(settings(ModePlainRun, ScopeAllKanji));
    ASSERT_TRUE(f.AllKanjiRB->isChecked());
    f.GroupsBox->setCurrentIndex(1);
    EXPECT_TRUE(f.CustomGroupRB->isChecked());
    EXPECT_FALSE(f.AllKanjiRB->isChecked());
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    EXPECT_EQ(f.Session.S.scope, ScopeGroup);
    ASSERT_EQ(f.Session.Items.size(), 1u);
    EXPECT_EQ(f.Session.Items[0].Kanji, 3);
    // Chosen again from the specified scope, the first group is drilled whole.
    f.ClearButton->click();
    f.SpecifiedRB->click();
    f.GroupsBox->setCurrentIndex(0);
    EXPECT_TRUE(f.CustomGroupRB->isChecked());
    f.NextButton->click();
    std::set<int> drilled;
    for (const auto& item : f.Session.Items) drilled.insert(item.Kanji);
    EXPECT_EQ(drilled, (std::set<int>{1, 2}));
}

// The filter box keeps its choice only when its new list is as long as the
// old one: nine entries to six go back to the first.
TEST_F(DrillSetUp, TheFilterChoiceSurvivesOnlyAListOfTheSameLength) {
    open(settings(ModePlainRun, ScopeGroup));
    f.GroupsBox->setCurrentIndex(0);
    ASSERT_EQ(f.UtilityBox->count(), 9);
    f.UtilityBox->setCurrentIndex(3);
    f.GroupsBox->setCurrentIndex(1);  // kanji again: nine entries
    EXPECT_EQ(f.UtilityBox->currentIndex(), 3);
    f.AllKanjiRB->click();  // six entries
    ASSERT_EQ(f.UtilityBox->count(), 6);
    EXPECT_EQ(f.UtilityBox->currentIndex(), 0);
    // A word group's six entries to all kanji's six: the index stays.
    f.GroupsBox->setCurrentIndex(2);
    ASSERT_EQ(f.UtilityBox->count(), 6);
    f.UtilityBox->setCurrentIndex(3);
    f.AllKanjiRB->click();
    EXPECT_EQ(f.UtilityBox->currentIndex(), 3);
}

// Each mode shows the settings it uses; the drawn-answer items need manual
// input of Data -> Kanji.
TEST_F(DrillSetUp, SettingsMenuItemsFollowTheModeAndDirection) {
    struct Case {
        int mode, direction;
        bool immediately, randomize, choices, testItems, enterWhenCorrect, drawn;
    };
    const Case cases[] = {
        {ModeMultipleChoice, 0, false, false, true, true, false, false},
        {ModeManualInput, 0, false, false, false, true, true, false},
        {ModeManualInput, 1, false, false, false, true, true, true},
        {ModePlainRun, 1, true, true, false, false, false, false},
        {ModeSlideshow, 0, true, true, false, false, false, false},
    };
    open(settings(ModePlainRun, ScopeGroup));
    QRadioButton* modes[] = {f.RBMultipleChoice, f.RBManualInput, f.RBPlainRun, f.RBSlideshow};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " direction " << c.direction);
        (c.direction ? f.DirectionBoxButton1 : f.DirectionBoxButton0)->click();
        modes[c.mode]->click();
        EXPECT_EQ(f.ShowImmediately->isVisible(), c.immediately);
        EXPECT_EQ(f.RandomizeAtEachRound->isVisible(), c.randomize);
        EXPECT_EQ(menuOf(f.NChO)->isVisible(), c.choices);
        EXPECT_EQ(menuOf(f.NAA)->isVisible(), c.testItems);
        EXPECT_EQ(menuOf(f.DAA)->isVisible(), c.testItems);
        EXPECT_EQ(menuOf(f.RL)->isVisible(), c.testItems);
        EXPECT_EQ(f.EnterAutomaticallyWhenCorrect->isVisible(), c.enterWhenCorrect);
        EXPECT_EQ(f.ClearCanvas->isVisible(), c.drawn);
        EXPECT_EQ(menuOf(f.WIM)->isVisible(), c.drawn);
        EXPECT_TRUE(f.RandomOrder->isVisible());
    }
    // The stored settings give the same items at the first showing.
    TDrillForm g;
    g.Session.Groups = &groups;
    g.DrillSettingsString = ComposeSettingString(settings(ModeManualInput, ScopeGroup, 1));
    g.FormShow();
    EXPECT_TRUE(g.ClearCanvas->isVisible());
    EXPECT_FALSE(g.ShowImmediately->isVisible());
}

// "Word input mode" is offered for a group with words; an empty group leaves
// it as it was; a change of it ends the run under way.
TEST_F(DrillSetUp, WordInputModeFollowsTheGroupAndResetsTheDrill) {
    open(settings(ModeManualInput, ScopeGroup, 1));
    QAction* wim = menuOf(f.WIM);
    f.GroupsBox->setCurrentIndex(0);
    EXPECT_FALSE(wim->isEnabled());
    f.GroupsBox->setCurrentIndex(2);
    EXPECT_TRUE(wim->isEnabled());
    f.GroupsBox->setCurrentIndex(3);  // empty: left as it was
    EXPECT_TRUE(wim->isEnabled());
    f.GroupsBox->setCurrentIndex(4);  // all groups
    EXPECT_FALSE(wim->isEnabled());
    f.GroupsBox->setCurrentIndex(2);
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    f.WIM[2]->trigger();
    EXPECT_FALSE(f.Session.running());
    EXPECT_EQ(f.Session.S.wordInput, 2);
}

// Cursive calligraphy is a data choice of multiple choice only.
TEST_F(DrillSetUp, CursiveCalligraphyOnlyInMultipleChoice) {
    DrillSettings s = settings(ModeMultipleChoice, ScopeGroup);
    s.guess = GuessCursive;
    open(s);
    f.GroupsBox->setCurrentIndex(0);
    auto* view = qobject_cast<QListView*>(f.GuessBox->view());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isRowHidden(GuessCursive));
    EXPECT_EQ(f.GuessBox->currentIndex(), int(GuessCursive));
    for (QRadioButton* other : {f.RBManualInput, f.RBPlainRun, f.RBSlideshow}) {
        SCOPED_TRACE(other->text().toStdString());
        f.RBMultipleChoice->click();
        f.GuessBox->setCurrentIndex(GuessCursive);
        other->click();
        EXPECT_TRUE(view->isRowHidden(GuessCursive));
        EXPECT_EQ(f.GuessBox->currentIndex(), int(GuessMeaning));
    }
    // Stored with a plain run, the choice becomes the meaning at the first showing.
    TDrillForm g;
    g.Session.Groups = &groups;
    DrillSettings p = settings(ModePlainRun, ScopeGroup);
    p.guess = GuessCursive;
    g.DrillSettingsString = ComposeSettingString(p);
    g.FormShow();
    EXPECT_NE(g.GuessBox->currentIndex(), int(GuessCursive));
}

// The count of the chosen group or groups: the larger count first; the
// Italian interface counts with the English words.
TEST_F(DrillSetUp, TheGroupCountSpeaksEnglishInItalian) {
    const struct {
        int language, group;
        const char* count;
    } cases[] = {
        {LangItalian, 0, "Group contains 2 kanji"},
        {LangItalian, 4, "Totally 3 kanji and 2 words"},
        {LangEnglish, 2, "Group contains 2 words"},
        {LangRussian, 4, "Всего 3 кандзи и 2 слова"},
    };
    open(settings(ModePlainRun, ScopeGroup));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        InterfaceLanguage = c.language;
        f.GroupsBox->setCurrentIndex(c.group);
        f.ShowGroupInfo();
        EXPECT_EQ(f.GroupInfoLabel->text(), QString::fromUtf8(c.count));
    }
}

// Choosing kana sets its filter back to all characters.
TEST_F(DrillSetUp, KanaStartsWithAllCharacters) {
    DrillSettings s = settings(ModePlainRun, ScopeGroup);
    s.kanaFilter = 1;
    open(s);
    ASSERT_EQ(f.KanaBox->currentIndex(), 1);
    f.KanaRB->click();
    EXPECT_EQ(f.KanaBox->currentIndex(), 0);
}

// A group chosen in the drill is shown in the group editor; the all-groups
// entry leaves the editor's group as it is.
TEST_F(DrillSetUp, TheChosenGroupGoesToTheGroupEditor) {
    std::vector<int> shown;
    f.SelectGroupInEditor = [&](int g) { shown.push_back(g); };
    open(settings(ModePlainRun, ScopeGroup));
    f.GroupsBox->setCurrentIndex(2);
    f.GroupsBox->setCurrentIndex(4);  // all groups
    f.GroupsBox->setCurrentIndex(1);
    EXPECT_EQ(shown, (std::vector<int>{2, 1}));
}

// The kana scope leaves only the kanji and kana choices: no group choice, no
// specified search, no data box, no utility index. Back from kana, a drill
// whose stored settings name a group returns to its group, whichever choice
// was clicked; one stored for all kanji takes the choice clicked.
TEST_F(DrillSetUp, KanaHidesTheGroupChoiceAndBackReturnsToTheStoredScope) {
    const struct {
        int stored;
        int expected;
    } cases[] = {{ScopeGroup, ScopeGroup}, {ScopeAllKanji, ScopeAllKanji}, {ScopeKana, ScopeAllKanji}};
    // Narrow and wide panels, in English and in Russian (longer captions).
    const auto check = [&](int stored, int expected, int language, int width) {
        SCOPED_TRACE(testing::Message() << stored << " " << language << " " << width);
        ResetProgramState();
        InterfaceLanguage = language;
        DataDirectory = dir.path();
        TDrillForm f;
        f.resize(width, 760);
        f.Session.Groups = &groups;
        f.DrillSettingsString = ComposeSettingString(settings(ModePlainRun, stored));
        f.FormShow();
        f.show();
        QCoreApplication::processEvents();
        if (stored != ScopeKana) f.KanaRB->click();
        ASSERT_TRUE(f.KanaRB->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{f.SpecifiedRB, f.CustomGroupRB, f.GroupsBox, f.GuessBox, f.GuessBoxFrame,
                                                          f.GuessBoxButton[0], f.OpenFileButton})
            EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
        EXPECT_FALSE(f.AllKanjiRB->isHidden());
        EXPECT_FALSE(f.KanaBox->isHidden());
        EXPECT_FALSE(f.TentenCheckBox->isHidden());
        EXPECT_FALSE(f.ShowUtilityBox->isEnabled());
        // The two choices left do not cover each other.
        EXPECT_FALSE(f.AllKanjiRB->geometry().intersects(f.KanaRB->geometry()));

        f.AllKanjiRB->click();
        EXPECT_EQ(f.CurrentSettings().scope, expected);
        for (QWidget* w : std::initializer_list<QWidget*>{f.SpecifiedRB, f.CustomGroupRB, f.GroupsBox})
            EXPECT_FALSE(w->isHidden()) << w->metaObject()->className();
        // The data to show: its list above the card, or its column of choices beside it.
        if (f.SideColumnLayout()) {
            EXPECT_TRUE(f.GuessBox->isHidden());
            EXPECT_FALSE(f.GuessBoxFrame->isHidden());
            EXPECT_FALSE(f.GuessBoxButton[0]->isHidden());
        } else {
            EXPECT_FALSE(f.GuessBox->isHidden());
            EXPECT_TRUE(f.GuessBoxFrame->isHidden());
        }
        EXPECT_EQ(f.OpenFileButton->isHidden(), expected != ScopeGroup);
        EXPECT_TRUE(f.KanaBox->isHidden());
        EXPECT_TRUE(f.ShowUtilityBox->isEnabled());
        // In a kanji scope the group button is the user's own choice again.
        f.SpecifiedRB->click();
        EXPECT_EQ(f.CurrentSettings().scope, ScopeSpecified);
    };
    for (const auto& c : cases)
        for (const int language : {LangEnglish, LangRussian})
            for (const int width : {350, 560}) check(c.stored, c.expected, language, width);
}

// Random order off takes "Randomize at each round" off with it and disables
// it; on again, it is enabled and stays as the user leaves it. Each change
// resets the drill.
TEST_F(DrillSetUp, RandomOrderOffTakesTheNewOrderEachRoundWithIt) {
    DrillSettings s = settings(ModePlainRun, ScopeGroup);
    s.randomOrder = true;
    s.randomizeEachRound = true;
    open(s);
    ASSERT_TRUE(f.RandomizeAtEachRound->isChecked());
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    f.RandomOrder->trigger();
    EXPECT_FALSE(f.RandomOrder->isChecked());
    EXPECT_FALSE(f.RandomizeAtEachRound->isChecked());
    EXPECT_FALSE(f.RandomizeAtEachRound->isEnabled());
    EXPECT_FALSE(f.Session.running());
    f.RandomOrder->trigger();
    EXPECT_TRUE(f.RandomizeAtEachRound->isEnabled());
    EXPECT_FALSE(f.RandomizeAtEachRound->isChecked());
    EXPECT_FALSE(f.CurrentSettings().randomizeEachRound);
}

// Each panel takes the colour of what it holds: the kanji's above and the
// data's below for Kanji -> Data, the other way round for Data -> Kanji,
// before a run and in a plain run.
TEST_F(DrillSetUp, ThePanelsTakeTheColoursOfWhatTheyHold) {
    DisplayFontsAndColors.Colors[size_t(dcFlashcardBackgroundColor)] = 0xFFFFE0E0;
    DisplayFontsAndColors.Colors[size_t(dcFlashcardDataBackgroundColor)] = 0xFFE0E0FF;
    const QString kanjiFill = QStringLiteral("#ffe0e0"), dataFill = QStringLiteral("#e0e0ff");
    open(settings(ModePlainRun, ScopeGroup, 0));
    EXPECT_TRUE(f.UpperPanel->styleSheet().contains(kanjiFill));
    EXPECT_TRUE(f.LowerPanel->styleSheet().contains(dataFill));
    f.DirectionBoxButton1->click();
    EXPECT_TRUE(f.UpperPanel->styleSheet().contains(dataFill));
    EXPECT_TRUE(f.LowerPanel->styleSheet().contains(kanjiFill));
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    EXPECT_TRUE(f.UpperPanel->styleSheet().contains(dataFill));
    EXPECT_TRUE(f.LowerPanel->styleSheet().contains(kanjiFill));
    f.DirectionBoxButton0->click();
    EXPECT_TRUE(f.UpperPanel->styleSheet().contains(kanjiFill));
    EXPECT_TRUE(f.LowerPanel->styleSheet().contains(dataFill));
}

// The settings menu in its order: the switches, a line, the sub-menus of the
// tests and "Show immediately", a line, fonts, colours (lines between the
// kanji's, the data's and the plates' colours) and defaults.
TEST_F(DrillSetUp, TheSettingsMenuKeepsItsOrder) {
    open(settings(ModeMultipleChoice, ScopeGroup));
    const auto menuOf = [this](const std::vector<QAction*>& items) { return static_cast<QMenu*>(items[0]->parent())->menuAction(); };
    const std::vector<QAction*> expected = {f.RandomOrder,   f.RandomizeAtEachRound, f.ShowUtilityBox, f.EnterAutomaticallyWhenCorrect,
                                            f.ClearCanvas,   nullptr,                menuOf(f.NChO),   menuOf(f.NAA),
                                            menuOf(f.WIM),   menuOf(f.DAA),          menuOf(f.RL),     f.ShowImmediately,
                                            nullptr,         f.FontMenu->menuAction(), f.ColorMenu->menuAction(), f.DefaultMenu->menuAction()};
    const QList<QAction*> actions = f.SettingsMenu->actions();
    ASSERT_EQ(actions.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i]) EXPECT_EQ(actions[qsizetype(i)], expected[i]) << i;
        else EXPECT_TRUE(actions[qsizetype(i)]->isSeparator()) << i;
    }
    const QList<QAction*> colours = f.ColorMenu->actions();
    ASSERT_EQ(colours.size(), 14);
    EXPECT_TRUE(colours[4]->isSeparator());
    EXPECT_TRUE(colours[9]->isSeparator());
    EXPECT_EQ(colours[0], f.ColorItems[0]);
    EXPECT_EQ(colours[13], f.ColorItems[11]);
    // The gear opens it 35 below the button and 4 left of it (at a working scale of 1).
    f.SettingsButton->click();
    EXPECT_TRUE(f.SettingsMenu->isVisible());
    EXPECT_EQ(f.SettingsMenu->pos(), f.SettingsButton->mapToGlobal(QPoint(-4, f.SettingsButton->height() + 35)));
    f.SettingsMenu->hide();
}

// A word is written on the card as text: a click on the text opens its word
// card whatever the keys; a click elsewhere on a word's card does nothing,
// and no click on a word asks for a kanji entry.
TEST_F(DrillSetUp, AClickOnAWordsCardOpensItsWordCardOnlyOnTheText) {
    open(settings(ModePlainRun, ScopeGroup));
    std::vector<int> cards, entries;
    f.OpenWordCard = [&](int ti, std::optional<QPoint>) { cards.push_back(ti); };
    f.OpenEntry = [&](int k, int) { entries.push_back(k); };
    f.show();
    f.GroupsBox->setCurrentIndex(2);
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    QCoreApplication::processEvents();
    QLabel* card = f.KanjiLabel;
    ASSERT_FALSE(card->text().isEmpty());
    const QRect text = f.WordTextRect();
    ASSERT_TRUE(card->contentsRect().contains(text.center()));
    const int ti = f.Session.wordNumberOf(f.Session.Run.node().Nomer);
    const struct {
        Qt::KeyboardModifiers keys;
        bool onText;
        bool opens;
    } cases[] = {
        {Qt::NoModifier, true, true},
        {Qt::ControlModifier | Qt::ShiftModifier, true, true},
        {Qt::NoModifier, false, false},
        {Qt::ControlModifier | Qt::ShiftModifier, false, false},
    };
    for (const auto& c : cases) {
        cards.clear();
        // Beside the text: the card's corner away from it.
        const QPoint at = c.onText ? text.center() : QPoint(card->width() - 2, card->height() - 2);
        ASSERT_TRUE(c.onText || !text.contains(at));
        QTest::mouseClick(card, Qt::LeftButton, c.keys, at);
        EXPECT_EQ(cards, c.opens ? std::vector<int>{ti} : std::vector<int>{}) << int(c.keys) << c.onText;
    }
    EXPECT_TRUE(entries.empty());
}
