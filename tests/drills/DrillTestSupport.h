#pragma once
// Shared steps of the drill tests.

#include "drills/DrillSettings.h"
#include "drills/widgets/DrillForm.h"

#include <QPushButton>

namespace drilltest {

// Opens the drill with these settings, on screen when `shown`, and asks the
// first question.
inline void OpenAndAsk(TDrillForm& f, const drills::DrillSettings& s, bool shown = true) {
    f.DrillSettingsString = drills::ComposeSettingString(s);
    f.FormShow();
    if (shown) f.show();
    f.NextButton->click();
}

}  // namespace drilltest
