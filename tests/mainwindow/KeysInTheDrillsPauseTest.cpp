// Keys pressed while a typed answer is shown, in the real main window on the
// full database, sent as the user sends them: to the control with the focus.
// Enter ends the pause at once and the letters typed in it wait in the next
// answer box, whether the focus is on the answer box or on a control of the
// drill's set-up.
#include "common/FullDatabaseWindow.h"
#include "data/KanjiArrays.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/EntryPainter.h"
#include "mainwindow/widgets/LookUp.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class KeysInTheDrillsPause : public testsupport::FullDatabaseWindowTest {
protected:
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        if (!started()) return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // A key as the user presses it: to the control that has the focus.
    void press(int key) {
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != form.get()) to = form.get();
        QTest::keyClick(to, Qt::Key(key));
    }
    void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            if (!to || to->window() != form.get()) to = form.get();
            QTest::keyClick(to, c.toLatin1());
        }
    }
    static void choose(const std::vector<QAction*>& actions, int value) {
        for (QAction* a : actions)
            if (a->data().toInt() == value) return a->trigger();
        FAIL() << "no item for " << value;
    }
    // The drill on a group of three kanji, typed answers from the kanji side.
    TDrillForm* openDrill() {
        TDGForm* editor = form->groupForm();
        if (!editor) return nullptr;
        editor->Groups.DG.clear();
        editor->Groups.DG.resize(1);
        editor->Groups.DG[0].Name = QStringLiteral("three");
        for (const char32_t c : {U'山', U'川', U'木'})
            editor->Groups.DG[0].Items.push_back(drills::DGItem::OfKanji(KanjiNumberOfCharacter(c)));
        editor->ShowGroups(0);
        form->RightToolBarButtons[3]->click();  // the drill
        TDrillForm* drill = form->drillForm();
        if (!drill || !drill->isVisible()) return nullptr;
        drill->FillGroupsBox();
        drill->GroupsBox->setCurrentIndex(0);
        drill->DirectionBoxButton0->click();
        drill->RBManualInput->click();
        return drill;
    }
    // A run with these attempts, three seconds after each answer.
    static void startRun(TDrillForm* drill, int attempts) {
        choose(drill->NAA, attempts);
        choose(drill->DAA, 3);
        drill->NextButton->click();
    }
};

}  // namespace

TEST_F(KeysInTheDrillsPause, EnterEndsThePauseAfterAWrongTypedAnswerAndTypedKeysAreKept) {
    if (!started()) return;
    TDrillForm* drill = openDrill();
    ASSERT_NE(drill, nullptr);
    for (const int attempts : {1, 2}) {
        SCOPED_TRACE(attempts);
        startRun(drill, attempts);
        ASSERT_TRUE(drill->Session.running());
        ASSERT_EQ(QApplication::focusWidget(), drill->ManualInputEdit);
        const int first = drill->Session.Run.CurrentNumber;
        // The pause is still on when the keys come (no time passes here).
        auto inPause = [&] { return drill->MChoiceTimer->isActive(); };

        // Letters typed in the pause, then Enter: the answer box keeps its
        // focus, and the letters wait for the open question.
        type(QStringLiteral("qqq"));
        press(Qt::Key_Return);
        ASSERT_TRUE(inPause());
        EXPECT_EQ(QApplication::focusWidget(), drill->ManualInputEdit) << "the focus left the answer box";
        type(QStringLiteral("ab"));
        press(Qt::Key_Return);
        EXPECT_FALSE(inPause()) << "Enter did not end the pause";
        EXPECT_LT(drill->Session.Run.node().Chosen, 0);
        EXPECT_EQ(drill->Session.Run.CurrentNumber, attempts == 1 ? first + 1 : first);
        EXPECT_EQ(drill->ManualInputEdit->text(), QStringLiteral("ab"));
        type(QStringLiteral("c"));
        EXPECT_EQ(drill->ManualInputEdit->text(), QStringLiteral("abc"));

        // The focus on a choice of the set-up: Enter still ends the pause and
        // the letters still reach the next box, the choice unchanged.
        press(Qt::Key_Return);
        ASSERT_TRUE(inPause());
        drill->DirectionBoxButton1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), drill->DirectionBoxButton1);
        type(QStringLiteral("de"));
        press(Qt::Key_Return);
        EXPECT_FALSE(inPause()) << "Enter did not end the pause";
        EXPECT_LT(drill->Session.Run.node().Chosen, 0);
        EXPECT_EQ(drill->ManualInputEdit->text(), QStringLiteral("de"));
        EXPECT_TRUE(drill->DirectionBoxButton0->isChecked());
        drill->ClearAll(true);
    }
}
