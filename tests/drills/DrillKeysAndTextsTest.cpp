// The drill's keys and the texts around the card: the attempts left in
// Russian, the actions menu with the keys of its items, the marking keys
// where the menu offers them, and Up stepping the shown data back.

#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DrillForm.h"
#include "DrillTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <set>

using namespace drills;

namespace {

// One group of ten kanji (numbers 11..20), each with a meaning, an On and a kun reading.
GroupSet tenKanji() {
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("ten");
    for (int k = 11; k <= 20; ++k) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    return groups;
}

DrillSettings settings(int mode) {
    DrillSettings s;
    s.mode = mode;
    s.scope = ScopeGroup;
    s.delayTag = 0;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    return s;
}

class DrillKeysAndTexts : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        DataDirectory = dir.path();
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) {
            DrillSession::KanjiFacts facts;
            facts.glyph = QString(QChar(0x6728 + k));
            facts.nick = QStringLiteral("meaning%1").arg(k);
            facts.onyomi = QStringLiteral("*on*");
            facts.kunyomi = QStringLiteral("*kun*");
            return facts;
        };
        f.GroupsChanged = [this] { ++groupChanges; };
    }
    // Clicks a wrong plate not clicked before and ends the wrong-attempt pause.
    void wrongAttempt() {
        const RunNode& n = f.Session.Run.node();
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            if (n.MChoice[j] == n.Nomer || n.MChoice[j] >= FillerFewKanji || clicked.count(j)) continue;
            clicked.insert(j);
            f.Plates[j]->click();
            ASSERT_TRUE(f.WrongAttemptIndication);
            f.MChoiceTimerTimer();
            return;
        }
        FAIL() << "no wrong plate left";
    }
    QAction* action(const QString& text) {
        for (QAction* a : f.PencilMenu->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    QKeySequence keysOf(const QString& text) {
        QAction* a = action(text);
        return a ? a->shortcut() : QKeySequence();
    }
    // Another run with other settings on the frame already shown.
    void restart(const DrillSettings& s) {
        f.ClearAll(true);
        clicked.clear();
        f.ApplySettings(s);
        f.NextButton->click();
        ASSERT_TRUE(f.Session.running());
    }
    void ctrlAlt(Qt::Key key) { QTest::keyClick(&f, key, Qt::ControlModifier | Qt::AltModifier); }

    testsupport::ProgramGlobalsScope globals;
    QTemporaryDir dir;
    GroupSet groups = tenKanji();
    TDrillForm f;
    std::set<size_t> clicked;
    int groupChanges = 0;
};

}  // namespace

// "Еще N попыт-" takes the ending of its number: попытка, попытки, попыток.
TEST_F(DrillKeysAndTexts, RussianAttemptsLeftTakeTheirPluralForms) {
    InterfaceLanguage = LangRussian;
    DrillSettings s = settings(ModeMultipleChoice);
    s.choices = 9;
    s.attempts = 10;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    const char* expected[] = {"Еще 9 попыток", "Еще 8 попыток", "Еще 7 попыток", "Еще 6 попыток",
                              "Еще 5 попыток", "Еще 4 попытки", "Еще 3 попытки", "Еще 2 попытки"};
    for (const char* text : expected) {
        wrongAttempt();
        EXPECT_FALSE(f.AttemptLabel->isHidden());
        EXPECT_EQ(f.AttemptLabel->text(), QString::fromUtf8(text));
    }
    s.attempts = 3;
    s.choices = 4;
    restart(s);
    wrongAttempt();
    EXPECT_EQ(f.AttemptLabel->text(), QStringLiteral("Еще 2 попытки"));
    wrongAttempt();
    EXPECT_EQ(f.AttemptLabel->text(), QStringLiteral("Еще 1 попытка"));
    InterfaceLanguage = LangEnglish;
    restart(s);
    wrongAttempt();
    EXPECT_EQ(f.AttemptLabel->text(), QStringLiteral("2 more trials"));
    wrongAttempt();
    EXPECT_EQ(f.AttemptLabel->text(), QStringLiteral("1 more trial"));
}

// The actions menu names the keys of its items, and the marking keys act
// only where the menu offers the mark.
TEST_F(DrillKeysAndTexts, TheActionsMenuShowsItsKeysAndTheKeysFollowIt) {
    drilltest::OpenAndAsk(f, settings(ModeMultipleChoice), false);
    ASSERT_TRUE(f.Session.running());
    const QKeySequence D(Qt::CTRL | Qt::ALT | Qt::Key_D), E(Qt::CTRL | Qt::ALT | Qt::Key_E), U(Qt::CTRL | Qt::ALT | Qt::Key_U),
        M(Qt::CTRL | Qt::ALT | Qt::Key_M);
    f.PencilButtonClick();
    EXPECT_EQ(keysOf(QStringLiteral("Mark as difficult")), D);
    EXPECT_EQ(keysOf(QStringLiteral("Mark as easy")), E);
    EXPECT_EQ(keysOf(QStringLiteral("Mark to show at repeated runs")), M);
    f.PencilMenu->hide();
    // The menu's first item is the first marking one, as the keys are listed.
    ASSERT_FALSE(f.PencilMenu->actions().isEmpty());
    EXPECT_EQ(f.PencilMenu->actions().first()->text(), QStringLiteral("Mark as difficult"));

    ctrlAlt(Qt::Key_D);
    EXPECT_EQ(groupChanges, 1);
    ctrlAlt(Qt::Key_D);  // already difficult: nothing to do
    EXPECT_EQ(groupChanges, 1);
    f.PencilButtonClick();
    EXPECT_EQ(keysOf(QStringLiteral("Unmark")), U);
    EXPECT_EQ(keysOf(QStringLiteral("Mark as easy")), E);
    f.PencilMenu->hide();
    ctrlAlt(Qt::Key_E);
    EXPECT_EQ(groupChanges, 2);
    ctrlAlt(Qt::Key_E);
    EXPECT_EQ(groupChanges, 2);
    f.PencilButtonClick();
    EXPECT_EQ(keysOf(QStringLiteral("Mark as difficult")), D);
    EXPECT_EQ(keysOf(QStringLiteral("Unmark")), U);
    f.PencilMenu->hide();
    ctrlAlt(Qt::Key_U);
    EXPECT_EQ(groupChanges, 3);
    ctrlAlt(Qt::Key_U);  // no mark left to remove
    EXPECT_EQ(groupChanges, 3);
    ctrlAlt(Qt::Key_M);
    EXPECT_TRUE(f.Session.Run.node().ShowAgain);

    // A plain run hides an item with Delete; it has no repeated runs to mark for.
    restart(settings(ModePlainRun));
    f.PencilButtonClick();
    EXPECT_EQ(keysOf(QStringLiteral("Hide at the next round")), QKeySequence(Qt::Key_Delete));
    f.PencilMenu->hide();
    ctrlAlt(Qt::Key_M);
    EXPECT_FALSE(f.Session.Run.node().ShowAgain);
    EXPECT_TRUE(f.ClipLabel->isHidden());
}

// Up steps the shown data back in the plain run and the slideshow alike.
TEST_F(DrillKeysAndTexts, UpStepsTheDataBackInEveryModeWithAShowButton) {
    f.FormShow();
    for (int mode : {int(ModePlainRun), int(ModeSlideshow)}) {
        SCOPED_TRACE(mode);
        DrillSettings s = settings(mode);
        s.guess = GuessKun;
        s.slideshowSeconds = 9;
        restart(s);
        EXPECT_EQ(f.SlideshowTimer->isActive(), mode == ModeSlideshow);
        // Show walks kun, On, meaning, all.
        std::vector<int> walk;
        while (f.ShowButton->isEnabled() && walk.size() < 6) {
            QTest::keyClick(&f, Qt::Key_Down);
            walk.push_back(f.ShowingPosition);
        }
        EXPECT_EQ(walk, (std::vector<int>{1, 2, 0, 4}));
        std::vector<int> back;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(&f, Qt::Key_Up);
            back.push_back(f.ShowingPosition);
        }
        EXPECT_EQ(back, (std::vector<int>{0, 2, 1, 1}));
    }
    // In a test Up is the Hint button of Data -> Kanji: a wrong plate goes.
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        DrillSettings s = settings(ModeMultipleChoice);
        s.direction = direction;
        restart(s);
        const int inPlay = f.Session.Run.WrongPlatesInPlay();
        ASSERT_GT(inPlay, 0);
        QTest::keyClick(&f, Qt::Key_Up);
        EXPECT_EQ(f.Session.Run.WrongPlatesInPlay(), direction == 1 ? inPlay - 1 : inPlay);
    }
}

// Keys typed while an answer is shown are not lost: Enter ends the pause at
// once, and the letters typed meanwhile wait in the next question's box.
TEST_F(DrillKeysAndTexts, EnterEndsTheFeedbackPauseAndTypedKeysAreKept) {
    DrillSettings s = settings(ModeManualInput);
    s.delayTag = 3;  // three seconds after an answer
    s.attempts = 1;
    drilltest::OpenAndAsk(f, s);  // shown: Enter in the box is its button's
    ASSERT_TRUE(f.Session.running());
    QTest::keyClicks(f.ManualInputEdit, QStringLiteral("wrong"));
    QTest::keyClick(f.ManualInputEdit, Qt::Key_Return);
    ASSERT_GE(f.Session.Run.node().Chosen, 0);
    ASSERT_TRUE(f.MChoiceTimer->isActive());
    EXPECT_EQ(f.Session.Run.CurrentNumber, 1);
    QTest::keyClicks(f.ManualInputEdit, QStringLiteral("meanx"));
    QTest::keyClick(f.ManualInputEdit, Qt::Key_Backspace);
    QTest::keyClick(f.ManualInputEdit, Qt::Key_Return);
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);
    EXPECT_FALSE(f.MChoiceTimer->isActive());
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    EXPECT_EQ(f.ManualInputEdit->text(), QStringLiteral("mean"));

    // Two attempts: the pause after the first wrong one ends at Enter too,
    // and the letters typed in it stay for the second attempt.
    s.attempts = 2;
    restart(s);
    QTest::keyClicks(f.ManualInputEdit, QStringLiteral("wrong"));
    QTest::keyClick(f.ManualInputEdit, Qt::Key_Return);
    ASSERT_TRUE(f.WrongAttemptIndication);
    QTest::keyClicks(f.ManualInputEdit, QStringLiteral("meaning11"));
    QTest::keyClick(f.ManualInputEdit, Qt::Key_Return);
    EXPECT_FALSE(f.WrongAttemptIndication);
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    EXPECT_EQ(f.ManualInputEdit->text(), QStringLiteral("meaning11"));
    QTest::keyClick(f.ManualInputEdit, Qt::Key_Return);
    EXPECT_EQ(f.Session.Run.node().Chosen, TypedRight);
}

// The lent pad between questions: emptied for each new question with "Clear
// the canvas after input", kept without it; a stroke drawn while an answered
// question shows takes the drill to its open question.
TEST_F(DrillKeysAndTexts, ThePadsCanvasBetweenQuestionsAndAStrokeOnAnAnsweredOne) {
    std::vector<bool> kept;  // what the pad was told at each lending
    f.QuilloForDrill = [&](bool start, bool, bool) {
        if (start) kept.push_back(f.KeepPadStrokes);
    };
    DrillSettings s = settings(ModeManualInput);
    s.direction = 1;
    s.clearCanvas = true;
    s.delayTag = 9;  // the answer stays until Next
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    f.ShowQuilloResults(QStringLiteral("x"), 1, false);
    f.ManualInputButtonClick();
    ASSERT_GE(f.Session.Run.node().Chosen, 0);
    f.NextButtonClick();
    EXPECT_EQ(kept, (std::vector<bool>{false, false}));

    s.clearCanvas = false;
    kept.clear();
    restart(s);
    f.ShowQuilloResults(QStringLiteral("x"), 1, false);
    f.ManualInputButtonClick();
    f.NextButtonClick();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FALSE(kept[0]);  // first lent: always empty
    EXPECT_TRUE(kept[1]);

    // Back on the answered first question, a stroke goes on to the open one.
    f.BackButtonClick();
    ASSERT_EQ(f.Session.Run.CurrentNumber, 1);
    ASSERT_TRUE(f.GoToEndButton->isEnabled());
    f.PadPenLifted();
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    // On the open question itself a stroke changes nothing.
    f.PadPenLifted();
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);
}

// The Italian interface has texts of its own for some controls only; the
// others read as in English, not in an Italian the program made up.
TEST_F(DrillKeysAndTexts, TheItalianInterfaceShowsEnglishWhereItHasNoTextsOfItsOwn) {
    InterfaceLanguage = LangItalian;
    drilltest::OpenAndAsk(f, settings(ModeManualInput));
    ASSERT_TRUE(f.Session.running());
    f.PencilButtonClick();
    QStringList actions;
    for (const QAction* a : f.PencilMenu->actions()) actions << a->text();
    const auto title = [](const std::vector<QAction*>& items) { return static_cast<QMenu*>(items[0]->parent())->title(); };
    struct Row {
        QString shown;
        const char* expected;
    };
    const Row rows[] = {
        // English in Italian
        {f.RBMultipleChoice->text(), "Multiple choice"},
        {f.RBPlainRun->text(), "Plain run"},
        {f.RBSlideshow->text(), "Slideshow"},
        {f.ManualInputButton->text(), "Enter"},
        {f.EraseButton->text(), "Erase"},
        {f.RemoveHintButton->text(), "Remove hint"},
        {f.MChActionsButton->text(), "Actions"},
        {f.SkipButton->toolTip(), "Skip"},
        {f.OpenFileButton->toolTip(), "Open a file with<br>other groups"},
        {f.GuessCaption->text(), "Data to guess"},
        {f.GuessBox->itemText(5), "Cursive calligraphy"},
        {title(f.NChO), "Number of choice options"},
        {title(f.WIM), "Word input mode"},
        {f.WIM[2]->text(), "Typing (word in Japanese)"},
        {f.DAA[0]->text(), "Without delay"},
        {f.DAA[6]->text(), "Infinite (until pressing Next)"},
        {f.RL[0]->text(), "Correct answers"},
        {f.CursiveFontMenuItem->text(), "Cursive calligraphy"},
        {f.DefaultMenu->title(), "Default"},
        {f.ColorItems[8]->text(), "Choice option color"},
        {actions.contains(QStringLiteral("Show in the group")) ? QStringLiteral("ok") : actions.join(QLatin1Char('|')), "ok"},
        {actions.contains(QStringLiteral("Restore the deleted")) ? QStringLiteral("ok") : actions.join(QLatin1Char('|')), "ok"},
        {f.PlateText(drills::FillerLowDiversity), "(little diversity in data)"},
        // Italian texts of their own
        {f.BackButton->text(), "Indietro"},
        {f.SettingsButton->toolTip(), "Impostazioni"},
        {f.ColorItems[0]->text(), "Colore dei Kanji"},
        {f.ShowImmediately->text(), "Mostra immediatamente"},
        {actions.value(0), "Marca come difficile"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.shown, QString::fromUtf8(r.expected));
}
