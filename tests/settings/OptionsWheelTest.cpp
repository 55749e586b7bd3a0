// The wheel over the options pages of the real main window: a combo or spin
// box the pointer passes while the page scrolls keeps its value and hands
// the wheel on to the page; a box the user has clicked into takes it.

#include "WindowRestartFixture.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/OptionsFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class OptionsWheel : public WindowRestartFixture {};

// One notch down over the middle of the box; whether the box kept it.
bool wheelDown(QWidget* box) {
    const QPoint at = box->rect().center();
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    return wheel.isAccepted();
}

QString valueOf(QWidget* box) {
    if (auto* c = qobject_cast<QComboBox*>(box)) return QString::number(c->currentIndex());
    return static_cast<QAbstractSpinBox*>(box)->text();
}

TEST_F(OptionsWheel, AnUnfocusedBoxKeepsItsValueAndPassesTheWheelOn) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    TOptsFrame* frame = OptionsPageOf(form);
    ASSERT_NE(frame, nullptr);
    int boxes = 0;
    for (int p = 0; p < OptionsSubPageCount; ++p) {
        const auto page = static_cast<OptionsSubPage>(p);
        frame->OpenSubPage(page);
        QWidget* w = frame->SubPage(page);
        if (!w) continue;
        QList<QWidget*> found;
        for (QComboBox* c : w->findChildren<QComboBox*>()) found << c;
        for (QAbstractSpinBox* s : w->findChildren<QAbstractSpinBox*>()) found << s;
        for (QWidget* box : found) {
            if (!box->isVisibleTo(w) || !box->isEnabled()) continue;
            ++boxes;
            box->clearFocus();
            const QString before = valueOf(box);
            EXPECT_FALSE(wheelDown(box)) << p << " " << box->objectName().toStdString();
            EXPECT_EQ(valueOf(box), before) << p << " " << box->objectName().toStdString();
            EXPECT_FALSE(box->hasFocus()) << p << " " << box->objectName().toStdString();
        }
    }
    // The general page alone has four combos: the walk did find boxes.
    EXPECT_GE(boxes, 4);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

TEST_F(OptionsWheel, AFocusedBoxTakesTheWheel) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form)) GTEST_SKIP() << "no active window on this platform";
    ShowOptionsPage(form);
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::General);
    TGeneralSettingsPage* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    QComboBox* box = page->TableButtonBox;
    box->setCurrentIndex(0);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(wheelDown(box));
    EXPECT_EQ(box->currentIndex(), 1);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
