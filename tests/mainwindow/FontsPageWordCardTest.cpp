// The word card takes a colour chosen for the word dictionary's background
// at once, and the colour in force again once the choice is applied or dropped.

#include "common/StartedProgram.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/FontsAndColours.h"
#include "settings/widgets/FontsColoursPage.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"

#include <QScrollArea>

#include <functional>

#include <gtest/gtest.h>

namespace {

class FontsPageWordCard : public testsupport::StartedProgramTest {};

// Reads the colour as painted: the widget inside the card's scroll area is grabbed to an image and
// the pixel at (1, 1), just inside the corner, is returned.
QRgb cardBackground(words::TOneTangoForm* card) {
    QWidget* canvas = card->findChild<QScrollArea*>()->widget();
    // An empty canvas would grab as a null image with no pixel (1, 1), so it is given a size
    // first.
    if (canvas->size().isEmpty()) canvas->setFixedSize(40, 20);
    return canvas->grab().toImage().pixel(1, 1);
}

TEST_F(FontsPageWordCard, TheCardFollowsTheColourInForceOnceTheChoiceIsAppliedOrDropped) {
    const QRgb chosen = 0xFFE0C0A0;
    const struct {
        const char* end;
        std::function<void(TFACForm&)> run;
        // True where PhonFormColor must end as the chosen colour; otherwise it must still hold the
        // one in force.
        bool applied;
    } ends[] = {
        {"Cancel", [](TFACForm& p) { p.CancelButton->click(); }, false},
        {"Apply", [](TFACForm& p) { p.OKButton->click(); }, true},
        {"the page opened again", [](TFACForm& p) { p.JustBeforeFormShow(); }, false},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        // Set anew in each round and before the window is built, since the "Apply" round leaves
        // 0xFFE0C0A0 in the global.
        const QRgb inForce = 0xFFF0F0FF;
        PhonFormColor = inForce;
        SingleTangoRectangleColor = 0;
        TLookUp form;
        form.resize(1400, 900);
        form.show();
        ShowOptionsPage(form);
        ASSERT_NE(BuiltOptionsPage(form), nullptr);
        auto* page = form.findChild<TFACForm*>();
        ASSERT_NE(page, nullptr);
        auto* phd = static_cast<words::TPhonDict*>(form.PhD);
        ASSERT_TRUE(phd && phd->Results && phd->Results->SingleTango);
        words::TOneTangoForm* card = phd->Results->SingleTango;
        ASSERT_EQ(cardBackground(card), inForce);

        page->SetCurrentTab(fac::OthersTab);
        page->SelectElement(46);
        page->ChooseColour(chosen);
        EXPECT_EQ(cardBackground(card), chosen);
        // Until the choice is applied only the card shows it; the global keeps the old colour.
        EXPECT_EQ(PhonFormColor, inForce);

        e.run(*page);
        EXPECT_EQ(PhonFormColor, e.applied ? chosen : inForce);
        // After "Apply" both are 0xFFE0C0A0; after the other two endings the card must drop the
        // preview and return to 0xFFF0F0FF.
        EXPECT_EQ(cardBackground(card), PhonFormColor);
    }
    SingleTangoRectangleColor = 0;
}

}  // namespace
