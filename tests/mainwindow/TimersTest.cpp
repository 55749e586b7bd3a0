// The close sequence stops every timer of the window and its panels.

#include "common/StartedProgram.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/OptionsFrame.h"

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

}  // namespace
