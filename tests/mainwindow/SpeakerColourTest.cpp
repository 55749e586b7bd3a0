// The options page's speaker colour in the program's colour picker.

#include "common/StartedProgram.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/widgets/ColourPicker.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SpeakerColour : public testsupport::StartedProgramTest {};

// The picker opens 100 right of and below the corner of the column the
// page is in, with the speaker's colour; OK makes it the speaker's.
TEST_F(SpeakerColour, PickerOpensAtTheColumnCornerAndSetsTheColour) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    WorkAreaLeft = WorkAreaTop = 0;  // room for the picker wherever it is asked for
    WorkAreaWidth = 4000;
    WorkAreaHeight = 3000;
    TGeneralSettingsPage* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    SpeakerIconColor = 0xFFA86868;
    page->SpeakerColorButton->click();
    auto* picker = page->findChild<TCDForm*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->Colour(), 0xFFA86868u);
    const QPoint column = form.LeftFramesContainer->mapTo(&form, QPoint(0, 0));
    EXPECT_EQ(picker->pos(), form.frameGeometry().topLeft() + column + QPoint(100, 100));
    picker->SetColour(0xFF2040C0);
    picker->OKButton->click();
    EXPECT_EQ(SpeakerIconColor, 0xFF2040C0u);
}

}  // namespace
