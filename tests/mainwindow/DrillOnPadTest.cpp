// A drill answered on the lent pad in the real main window on the full
// database: with "Clear the canvas after input" a right click clears the
// answered drawing and the next click on the canvas moves on.
#include "common/FullDatabaseWindow.h"
#include "data/KanjiArrays.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/PadTestSupport.h"
#include "pad/widgets/QZ.h"
#include "entry/EntryPainter.h"
#include "recogniser/strokes/MacroGestures.h"
#include "search/widgets/LookUpRes.h"
#include "settings/OptionsPages.h"
#include "settings/QuilloSettings.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/ControlGeometry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DrillOnPad : public testsupport::FullDatabaseWindowTest {
protected:
    // A drawn-answer drill (Data -> Kanji, manual input) over one group of
    // the given kanji, started on the pad.
    void startDrill(const char* group, std::initializer_list<char32_t> kanji, bool clearCanvas = false) {
        TDGForm* editor = form->groupForm();
        ASSERT_NE(editor, nullptr);
        editor->Groups.DG.clear();
        editor->Groups.DG.resize(1);
        editor->Groups.DG[0].Name = QString::fromUtf8(group);
        for (const char32_t c : kanji) editor->Groups.DG[0].Items.push_back(drills::DGItem::OfKanji(KanjiNumberOfCharacter(c)));
        editor->ShowGroups(0);
        form->RightToolBarButtons[3]->click();  // the drill
        drill = form->drillForm();
        qz = PadOf(*form);
        ASSERT_TRUE(drill && qz && drill->isVisible());
        drill->FillGroupsBox();
        drill->GroupsBox->setCurrentIndex(0);
        drill->DirectionBoxButton1->click();
        drill->RBManualInput->click();
        if (clearCanvas) drill->ClearCanvas->setChecked(true);
        drill->NextButton->click();
        ASSERT_TRUE(drill->Session.running());
    }
    TDrillForm* drill = nullptr;
    pad::TQZ* qz = nullptr;
};

void waitIdle(pad::TQZ* qz) {
    if (!qz->Session.Busy()) return;
    QSignalSpy idle(&qz->Session, &pad::PadSession::Idle);
    ASSERT_TRUE(idle.wait(60000));
}

void click(QWidget* w, Qt::MouseButton button, QPointF at) {
    padtest::mouse(w, QEvent::MouseButtonPress, at, button, Qt::NoModifier, button);
    padtest::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier, button);
}

}  // namespace

TEST_F(DrillOnPad, ARightClickClearsTheAnsweredDrawingAndTheNextClickMovesOn) {
    if (!started()) return;
    // A group of three kanji, none of them 一, so the drawn 一 is wrong.
    startDrill("three", {U'山', U'川', U'木'}, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(drill->AnswerIsDrawn());
    ASSERT_TRUE(qz->isVisible());
    const QRect canvas = qz->Gamen->rect();
    const double y = canvas.height() / 2.0;
    padtest::stroke(qz->Gamen, padtest::line({canvas.width() * 0.15, y}, {canvas.width() * 0.85, y + 2}));
    waitIdle(qz);
    drill->ManualInputButton->click();  // the drawn answer entered
    const int question = drill->Session.Run.CurrentNumber;
    ASSERT_TRUE(drill->NextButton->isEnabled());
    const QPointF at(canvas.width() / 3.0, canvas.height() / 3.0);
    click(qz->Gamen, Qt::RightButton, at);
    EXPECT_TRUE(qz->Gamen->StrokesHidden) << "the right click leaves the drawing";
    EXPECT_EQ(drill->Session.Run.CurrentNumber, question) << "the right click moved on at once";
    click(qz->Gamen, Qt::LeftButton, at);
    EXPECT_EQ(drill->Session.Run.CurrentNumber, question + 1);
    EXPECT_TRUE(qz->Session.Layers().empty());
}

// While the pad serves the drill, Enter gives the drawn answer wherever the
// focus is; the answer box need not have it.
TEST_F(DrillOnPad, EnterGivesTheDrawnAnswer) {
    if (!started()) return;
    startDrill("two", {U'山', U'川'});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(qz->DrillMode());
    const QRect canvas = qz->Gamen->rect();
    const double y = canvas.height() / 2.0;
    padtest::stroke(qz->Gamen, padtest::line({canvas.width() * 0.15, y}, {canvas.width() * 0.85, y + 2}));
    waitIdle(qz);
    ASSERT_FALSE(drill->Session.Run.isAnswered(drill->Session.Run.node()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    qz->Gamen->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(drill->ManualInputEdit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(drill->Session.Run.isAnswered(drill->Session.Run.node())) << "Enter left the drawn answer unanswered";
}

// What the drill's pad holds was drawn for its old size: a resize of the
// window, in width or in height alone, empties it.
TEST_F(DrillOnPad, AWindowResizeEmptiesThePadOfTheDrill) {
    if (!started()) return;
    startDrill("two", {U'山', U'川'});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(qz->DrillMode());
    const struct {
        const char* name;
        int dw, dh;
    } cases[] = {{"wider", 60, 0}, {"higher", 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect canvas = qz->Gamen->rect();
        const double y = canvas.height() / 2.0;
        padtest::stroke(qz->Gamen, padtest::line({canvas.width() * 0.15, y}, {canvas.width() * 0.85, y + 2}));
        waitIdle(qz);
        ASSERT_EQ(qz->Session.ShownStrokeCount(), 1);
        ASSERT_TRUE(qz->QuilloClearButton->isEnabled());
        const QSize before = form->size();
        form->resize(before.width() + c.dw, before.height() + c.dh);
        QApplication::processEvents();
        ASSERT_EQ(form->size(), before + QSize(c.dw, c.dh));
        ASSERT_EQ(form->LastWindowWidth, form->width());  // the resize was handled
        ASSERT_EQ(form->LastWindowHeight, form->height());
        EXPECT_EQ(qz->Session.ShownStrokeCount(), 0);
        EXPECT_TRUE(drill->Session.running());
    }
}

// The lent pad covers the middle column from the window's top to the bottom
// of the right column: the kanji strip and the entry's heading and buttons
// go under it with the entry, while the drill and the search column beside
// it stay in view, and the pad's buttons stay in the window.
TEST_F(DrillOnPad, TheLentPadCoversTheMiddleColumnAndLeavesTheDrill) {
    if (!started()) return;
    startDrill("two", {U'山', U'川'});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(qz->DrillMode());
    ASSERT_TRUE(form->LUR->isVisible());
    const auto place = [this](const QWidget* w) { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); };
    const QRect pad = form->QZ->geometry();
    const QRect right = place(form->RightFramesContainer);
    EXPECT_EQ(pad.y(), 2);
    EXPECT_EQ(pad.y() + pad.height(), right.y() + right.height());
    for (const QWidget* w : {static_cast<const QWidget*>(form->LUR), static_cast<const QWidget*>(form->EntryHeadingLabel),
                             static_cast<const QWidget*>(form->EntryTabControl)})
        EXPECT_TRUE(pad.contains(place(w))) << w->objectName().toStdString();
    EXPECT_FALSE(pad.intersects(place(drill))) << "the pad covers the drill";
    for (const QPushButton* b : {qz->QuilloClearButton, qz->QuilloOptionsButton, qz->QuilloSearchButton})
        EXPECT_TRUE(form->rect().contains(place(b))) << b->text().toStdString();
}

// A drill that borrows the pad before its own button ever showed it gets the
// settings in force, as the button would: the stored string, or what the
// options page holds though not yet saved.
class DrillOnPadSettings : public DrillOnPad {
protected:
    DrillOnPadSettings() { startInSetUp = false; }
};

TEST_F(DrillOnPadSettings, ThePadOfADrillTakesTheSettingsInForce) {
    const struct {
        const char* name;
        std::function<void(TQuilloSettingsForm&)> change;   // on the options page, unsaved; none: the page is not made
    } cases[] = {
        {"the stored string", nullptr},
        {"hidden cells, no macros, no grid on the page",
         [](TQuilloSettingsForm& page) {
             page.RadCellSizeComboBox->setCurrentIndex(2);
             page.MacrosCheckBox->setChecked(false);
             page.GridCheckBox->setChecked(false);
         }},
        {"24x24 cells and a wider line on the page",
         [](TQuilloSettingsForm& page) {
             page.RadCellSizeComboBox->setCurrentIndex(1);
             page.LineWidthComboBox->setCurrentIndex(3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SettingsFilePath(folder, velmora()));   // each a first start
        start();
        if (!started()) return;
        ASSERT_EQ(BuiltPad(*form), nullptr);
        QuilloSettings expected = QuilloSettings::FromString(form->Settings.QuilloSettingsString, RadicalButtonSize, {});
        if (c.change) {
            ShowOptionsPage(*form);
            TOptsFrame* options = OptionsPageOf(*form);
            ASSERT_NE(options, nullptr);
            options->OpenSubPage(OptionsSubPage::QuilloSettings);
            auto* page = qobject_cast<TQuilloSettingsForm*>(options->SubPage(OptionsSubPage::QuilloSettings));
            ASSERT_NE(page, nullptr);
            c.change(*page);
            expected = page->Values();
            ASSERT_EQ(BuiltPad(*form), nullptr) << "the page made the pad";
        }
        // The pad's built-in values would not show the fault.
        ASSERT_NE(expected, QuilloSettings{});
        startDrill("two", {U'山', U'川'});
        if (HasFatalFailure()) return;
        ASSERT_TRUE(qz->isVisible());
        EXPECT_EQ(qz->Session.Settings().ToString().toStdString(), expected.ToString().toStdString());
        EXPECT_EQ(recogniser::MacroRecognitionOn, expected.Macros);
        const int box = expected.RadCellSize == 0 ? 56 : 32;
        EXPECT_EQ(qz->RadCells[0]->isVisible(), expected.RadCellSize != 2);
        if (expected.RadCellSize != 2) { EXPECT_EQ(qz->RadCells[0]->width(), box); }
        EXPECT_EQ(qz->Gamen->ShowGrid, expected.Grid);
        // Pressing the pad's own button afterwards changes nothing.
        drill->StopQuilloForDrill();
        form->RightToolBarButtons[2]->click();
        EXPECT_EQ(qz->Session.Settings().ToString().toStdString(), expected.ToString().toStdString());
        closeWindow();
        recogniser::MacroRecognitionOn = true;
    }
}
