// The default fonts the start sets: the kanji families chosen from the
// installed faces, and the flashcard kanji's font sized by the drill's
// kanji panel when the program lays the window out.
#include "common/FreshStart.h"
#include "drills/widgets/DrillForm.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class StartFontDefaults : public testsupport::FreshStartTest {
protected:
    void TearDown() override {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        FreshStartTest::TearDown();
    }
    std::unique_ptr<TLookUp> form;
};

TEST_F(StartFontDefaults, KanjiFamiliesAndTheFlashcardFontFollowWhatIsThere) {
    makeUserDatabase();
    DefaultFonts.K1.clear();
    DefaultFonts.K2.clear();
    form = std::make_unique<TLookUp>();
    ASSERT_TRUE(startWindow(*form));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(form->AutoWindowGeometry);
    // The families are chosen among the faces installed: some face draws the large kanji.
    EXPECT_FALSE(DefaultFonts.K1.isEmpty());
    EXPECT_TRUE(FontFoundInSystem(DefaultFonts.K1, false)) << DefaultFonts.K1.toStdString();
    EXPECT_EQ(DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family, DefaultFonts.K1);
    EXPECT_EQ(DefaultFonts.Records[ddDefaultKanjiFont28].Font.Family, DefaultFonts.K2);

    // The flashcard kanji: the large kanji family, sized by the drill's kanji panel.
    FlashcardKanjiFont.Font.Family = QStringLiteral("Some Face");
    FlashcardKanjiFont.Font.Size = 7;
    form->RightToolBarButtons[3]->click();  // "Flashcards"
    QApplication::processEvents();
    TDrillForm* drill = form->drillForm();
    ASSERT_TRUE(drill && drill->isVisible());
    const int panel = drill->UpperPanel->width();
    ASSERT_GT(panel, 40);
    EXPECT_EQ(FlashcardKanjiFont.Font.Family, DefaultFonts.K1);
    EXPECT_EQ(FlashcardKanjiFont.Font.Size, int(std::lround((panel - 10) * WorkScale)));
    EXPECT_EQ(FlashcardKanjiFont.Color, 0xFF404040u);
    // Once per run: a later choice of the user stays.
    FlashcardKanjiFont.Font.Size = 33;
    form->RightToolBarButtons[1]->click();
    form->RightToolBarButtons[3]->click();
    EXPECT_EQ(FlashcardKanjiFont.Font.Size, 33);
}

}  // namespace
