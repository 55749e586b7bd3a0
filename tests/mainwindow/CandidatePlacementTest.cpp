// Where the input method opens its candidate list: the point just below the
// focused search or answer box, and the boxes' answers to the input method.
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/FocusedBox.h"
#include "mainwindow/widgets/CandidatePlacement.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/DisplayEnvironment.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace focusedbox;

// The point in window pixels: x + 4 and y plus 0.4 of the reading box's
// height, both scaled, halves to the even neighbour; the answer box goes
// 26 further in and 0.6 of its own height lower first.
TEST(FocusedBoxPoint, BelowTheBoxInWindowPixels) {
    struct Case {
        const char* what;
        int code;
        QPointF at;
        double boxHeight, readingHeight, scale;
        QPoint expected;
    };
    const Case cases[] = {
        {"reading box, scale 1", RadicalReading, {100, 200}, 22, 20, 1.0, {104, 208}},
        {"word reading box, scale 1.5", WordReading, {100, 200}, 22, 20, 1.5, {156, 318}},
        {"answer box, scale 1", DrillAnswer, {100, 200}, 30, 20, 1.0, {130, 226}},
        {"answer box, scale 1.5", DrillAnswer, {100, 200}, 30, 20, 1.5, {195, 345}},
        {"halves go to the even neighbour", RadicalMeaning, {3, 1}, 22, 5, 1.5, {10, 6}},
        {"unknown code: the window's corner", 0, {100, 200}, 22, 20, 2.0, {8, 32}},
        {"code past the answer box", 7, {100, 200}, 22, 20, 1.0, {4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CandidatePoint(c.code, c.at, c.boxHeight, c.readingHeight, c.scale), c.expected);
    }
}

class CandidatePlacement : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;
    void SetUp() override {
        ResetProgramState();
        StartUpDone = true;
        form = std::make_unique<TLookUp>();
        form->resize(1400, 900);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->PanelsN = 3;
        form->ChangeLayoutMode(3, false);
    }
    void TearDown() override {
        form.reset();
        ResetProgramState();
    }
    // What the window's box of `code` tells the input method about its
    // cursor and anchor, and what it says of its text.
    struct Answer {
        QRectF cursor, anchor;
        QString text;
    };
    static Answer ask(QWidget* box) {
        QInputMethodQueryEvent q(Qt::ImCursorRectangle | Qt::ImAnchorRectangle | Qt::ImSurroundingText);
        QCoreApplication::sendEvent(box, &q);
        return {q.value(Qt::ImCursorRectangle).toRectF(), q.value(Qt::ImAnchorRectangle).toRectF(),
                q.value(Qt::ImSurroundingText).toString()};
    }
    // The point of the box, worked out here from where the box stands.
    QPointF expectedInWindow(const QWidget* box, int code) const {
        const double s = WorkScale;
        QPointF at = box->mapTo(form.get(), QPointF(0, 0));
        if (code == DrillAnswer) at += QPointF(26, 0.6 * box->height());
        const double readingHeight = form->SearchBoxes->Reading->height();
        return QPointF(std::nearbyint((at.x() + 4) * s), std::nearbyint((at.y() + 0.4 * readingHeight * s) * s)) / s;
    }
    std::unique_ptr<TLookUp> form;
};

// Every box answers the input method with a cursor whose bottom-left corner
// is its point, so the list opens there; its text stays its own answer.
TEST_F(CandidatePlacement, EachBoxPutsTheListBelowItself) {
    form->LeftToolBarButtons[0]->click();   // "Words": the word dictionary's boxes
    form->RightToolBarButtons[3]->click();  // "Flashcards": the answer box
    ASSERT_TRUE(form->DrillPanel.built());
    for (double scale : {1.0, 1.5}) {
        WorkScale = scale;
        for (int code = RadicalReading; code <= DrillAnswer; ++code) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", box " << code);
            auto* box = qobject_cast<QLineEdit*>(FocusedBoxWidget(*form, code));
            ASSERT_TRUE(box);
            box->setText(code == RadicalStrokes ? QStringLiteral("12") : QStringLiteral("ka"));
            ASSERT_FALSE(box->text().isEmpty());
            const Answer a = ask(box);
            const QPointF expected = expectedInWindow(box, code);
            EXPECT_EQ(box->mapTo(form.get(), a.cursor.bottomLeft()), expected);
            EXPECT_EQ(a.anchor, a.cursor);
            EXPECT_EQ(QPointF(form->FocusedBoxCoordinates(code)) / scale, expected);
            EXPECT_EQ(a.text, box->text());
        }
    }
}

// Through the input method itself: with a box focused, the cursor rectangle
// it reports (in window units) ends at the box's point; the answer box takes
// code 6 when it takes the focus.
TEST_F(CandidatePlacement, TheFocusedBoxIsWhatTheInputMethodSees) {
    form->RightToolBarButtons[3]->click();
    TDrillForm* drill = form->DrillPanel.built();
    ASSERT_TRUE(drill);
    struct Case {
        QWidget* box;
        int code;
    };
    const Case cases[] = {{form->SearchBoxes->Meaning, RadicalMeaning}, {drill->ManualInputEdit, DrillAnswer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.code == DrillAnswer) {
            form->RightToolBarButtons[3]->click();  // "Flashcards"
            // The answer box waits for a drill to start; the focus test needs it open.
            drill->ManualInputEdit->setEnabled(true);
            drill->ManualInputEdit->show();
        } else {
            form->RightToolBarButtons[1]->click();  // "Table of radicals"
        }
        ASSERT_TRUE(c.box->isVisible());
        c.box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(c.box->hasFocus());
        EXPECT_EQ(form->FocusedBoxCode, c.code);
        const QRectF seen = QGuiApplication::inputMethod()->cursorRectangle();
        EXPECT_EQ(seen.bottomLeft(), QPointF(form->FocusedBoxCoordinates(c.code)) / WorkScale);
    }
}

}  // namespace
