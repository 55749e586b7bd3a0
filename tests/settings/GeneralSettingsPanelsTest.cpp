// The general settings' panel group in the real main window: a work area too
// narrow for the three panels' minimum widths says so and never offers three.

#include "WindowRestartFixture.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs a real TLookUp window through its general settings page. Each test starts the window, opens
// the options page, fetches the page object from the form and then reads labels, buttons and
// pictures after changing a choice. The work area size and the interface language are globals
// outside the window, so a test sets them first and then has the page redo its texts with
// SwitchLanguage. An answer for the closing question is queued just before close(), which must
// succeed.
class GeneralSettingsPanels : public WindowRestartFixture {};

TEST_F(GeneralSettingsPanels, ANarrowScreenTakesOnlyTwoPanels) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    auto* label = page->findChild<QLabel*>(QStringLiteral("PanelNumberDefaultLabel"));
    ASSERT_NE(label, nullptr);
    const int savedWidth = WorkAreaWidth;
    // The two side panels count with a tenth added to their minimum widths, the right one as it
    // is. The cases lie on both sides of this sum whatever its fraction: for 1234.5 the narrow
    // width is 1233, and 1235 would be the wide one if it were not raised to 1300.
    const double needed = form.RightPanelMinimumWidthValue + 1.1 * form.LeftPanelMinimumWidth + 1.1 * form.MidPanelMinimumWidth;
    const struct {
        int width;
        int language;
        const char* text;
        bool threeOffered;
    } cases[] = {
        {int(needed) - 1, LangEnglish, "Your screen accommodates only two panels", false},
        {int(needed) - 1, LangRussian, "Ваш экран вмещает только две панели", false},
        {int(needed) - 1, LangItalian, "Lo schermo può contenere solo due tavole", false},
        {std::max(1300, int(needed) + 1), LangEnglish, "The default for this screen size is 3", true},
        {std::max(1300, int(needed) + 1), LangRussian, "Для экрана таких размеров по умолчанию 3", true},
    };
    for (const auto& c : cases) {
        // Both globals must be set before SwitchLanguage, since the label is read right after it
        // and has to show this case's width and language.
        WorkAreaWidth = c.width;
        InterfaceLanguage = c.language;
        page->SwitchLanguage();
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.width;
        form.PanelsN = 2;
        // A combo box signals only a real change of index. The case before left it at 2, so
        // stepping through 1 makes the choice of three panels a new one each time.
        page->PanelNumberBox->setCurrentIndex(1);
        page->PanelNumberBox->setCurrentIndex(2);  // three panels chosen
        EXPECT_EQ(page->PanelNumberApplyButton->isEnabled(), c.threeOffered) << c.width;
    }
    // The globals outlive the form, so the tests that follow would otherwise start with the last
    // case's width and in Russian.
    WorkAreaWidth = savedWidth;
    InterfaceLanguage = LangEnglish;
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// Choosing a panel count or a button size shows its picture alone; the
// buttons' sample grows with the size chosen.
TEST_F(GeneralSettingsPanels, TheChoiceShowsItsOwnPicture) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    const struct {
        QComboBox* box;
        std::vector<const char*> pictures;  // by item
    } groups[] = {
        {page->PanelNumberBox, {"Panel1Image", "Panel2Image", "Panel3Image"}},
        {page->TableButtonBox, {"Button16Image", "Button24Image", "Button48Image"}},
    };
    // With item 1 chosen in the first group, Panel2Image must be visible and the other two hidden.
    // Where the box already stands at the item, no change is signalled and the check covers the
    // picture shown so far.
    for (const auto& g : groups) {
        for (int chosen = 0; chosen < 3; ++chosen) {
            g.box->setCurrentIndex(chosen);
            for (int i = 0; i < 3; ++i) {
                auto* picture = page->findChild<QLabel*>(QString::fromLatin1(g.pictures[size_t(i)]));
                ASSERT_NE(picture, nullptr) << g.pictures[size_t(i)];
                EXPECT_EQ(picture->isVisible(), i == chosen) << g.pictures[size_t(i)] << " with item " << chosen;
                // Checked for the hidden pictures too, so an image that failed to load is found
                // whichever item is chosen.
                EXPECT_FALSE(picture->pixmap().isNull()) << g.pictures[size_t(i)];
            }
        }
    }
    // Starting from 0 makes the first sample count as well: a null pixmap has height 0 and fails
    // the strict comparison.
    int previous = 0;
    for (QLabel* sample : page->ButtonImages) {
        EXPECT_GT(sample->pixmap().height(), previous) << sample->objectName().toStdString();
        previous = sample->pixmap().height();
    }
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The two hint previews show every line in each interface language, the
// longer texts of the page around them included.
TEST_F(GeneralSettingsPanels, TheHintPreviewsShowWholeInEachLanguage) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    // A large desktop: the left column is wider than the page.
    WorkAreaWidth = 1600;
    WorkAreaHeight = 1000;
    form.show();
    // Sizes are compared below, so the window has to be really on screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ShowOptionsPage(form);
    auto* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    // Item 2 stands for three panels. A disabled button ignores click(), so the assertion before
    // it keeps the test from going on with the old panel count.
    if (form.PanelsN != 3) {
        page->PanelNumberBox->setCurrentIndex(2);
        ASSERT_TRUE(page->PanelNumberApplyButton->isEnabled());
        page->PanelNumberApplyButton->click();
    }
    form.resize(1564, 840);
    QApplication::processEvents();
    // One window goes through all three languages, so each preview has to adapt from the size the
    // language before left it with. Events are processed before measuring to let pending layout
    // work finish.
    for (int language : {LangEnglish, LangRussian, LangItalian}) {
        InterfaceLanguage = language;
        page->SwitchLanguage();
        ShowOptionsPage(form);
        QApplication::processEvents();
        for (TItemHintCard* preview : {page->KanjiHint, page->RadicalHint}) {
            ASSERT_TRUE(preview->isVisible());
            // A preview smaller than its size hint would cut off some of its text; a larger one is
            // accepted.
            EXPECT_GE(preview->height(), preview->sizeHint().height())
                << "language " << language << ": " << preview->FirstLabel->text().toStdString();
            EXPECT_GE(preview->width(), preview->sizeHint().width())
                << "language " << language << ": " << preview->FirstLabel->text().toStdString();
        }
    }
    InterfaceLanguage = LangEnglish;
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
