// The close sequence stops every timer of the window and its panels; a
// restore after a minimise brings the focus and caption back soon after.

#include "common/StartedProgram.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/InterfaceTexts.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/OptionsFrame.h"
#include "words/widgets/PhonDict.h"

#include <QLineEdit>

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class WindowTimers : public testsupport::StartedProgramTest {};

// The window's own, the held-button scan, the drill's slideshow and the
// fonts page's blinking.
TEST_F(WindowTimers, DisableAllTimersStopsThemAll) {
    TLookUp form;
    form.show();
    TDrillForm* drill = form.drillForm();
    ASSERT_NE(drill, nullptr);
    TOptsFrame* options = OptionsPageOf(form);
    ASSERT_NE(options, nullptr);
    QWidget* fonts = options->SubPage(OptionsSubPage::Fonts);
    ASSERT_NE(fonts, nullptr);
    QList<QTimer*> timers = {form.Timer1, form.TimerNoRes, drill->SlideshowTimer,
                             form.findChild<QTimer*>(QStringLiteral("ScanTimer"))};
    const QList<QTimer*> ofFonts = fonts->findChildren<QTimer*>();
    ASSERT_FALSE(ofFonts.isEmpty());
    timers += ofFonts;
    for (QTimer* t : timers) {
        ASSERT_NE(t, nullptr);
        t->start(60000);
    }
    form.DisableAllTimers();
    for (int i = 0; i < timers.size(); ++i) EXPECT_FALSE(timers[i]->isActive()) << i;
}

// Minimised from the taskbar and restored, whatever state the restore
// reports: the window comes back as it was, and the timer's next tick, at
// 100 ms, gives it the focus and its caption and goes back to its second.
TEST_F(WindowTimers, RestoreAfterMinimiseRenewsFocusAndCaption) {
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        TLookUp form;
        form.ResizeHandlingOn = true;
        form.show();
        if (maximised) form.showMaximized();
        EXPECT_FALSE(form.RestoreFocusPending) << "no minimise, no restore";
        form.showMinimized();
        EXPECT_TRUE(form.MinimizedWithOwner);
        EXPECT_FALSE(form.RestoreFocusPending);
        form.setWindowState(Qt::WindowNoState);
        EXPECT_EQ(form.isMaximized(), maximised);
        EXPECT_FALSE(form.MinimizedWithOwner);
        ASSERT_TRUE(form.RestoreFocusPending);
        EXPECT_TRUE(form.Timer1->isActive());
        EXPECT_EQ(form.Timer1->interval(), 100);

        form.setWindowTitle(QStringLiteral("stale"));
        form.Timer1Timer();
        EXPECT_FALSE(form.RestoreFocusPending);
        EXPECT_EQ(form.Timer1->interval(), 1000);
        const auto* phd = static_cast<words::TPhonDict*>(form.PhD);
        const bool blank = form.Reading->hasFocus() || (phd->Reading && phd->Reading->hasFocus());
        EXPECT_EQ(form.windowTitle(), uitexts::WindowCaption(InterfaceLanguage, RussianEdition, blank));
    }
}

}  // namespace
