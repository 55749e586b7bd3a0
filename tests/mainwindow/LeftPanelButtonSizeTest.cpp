// The left panel keeps room for its word dictionary and its toolbar whatever
// radical button size the user chooses on the options page: on a large
// laptop's desktop with three panels and on a small one with two, the
// columns share the window without the left one collapsing, and the radical
// table stays inside its own column.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "recogniser/RecogniserState.h"
#include "settings/QuilloSettings.h"
#include "toolkit/ControlGeometry.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

struct ScreenCase {
    int areaWidth, areaHeight;
    int buttonSize;
    int panels;        // 0: the desktop's default
    bool wholeTable;   // the window has room for all of the table's width
};

std::string describe(const ScreenCase& c) {
    return std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight) + " size " + std::to_string(c.buttonSize) +
           " panels " + std::to_string(c.panels);
}

int rightOf(const QWidget* w) { return w->x() + w->width(); }

// Each edition, in its own interface language: the Russian captions and
// labels are the longer ones.
class LeftPanelButtonSize : public testsupport::FullDatabaseWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    LeftPanelButtonSize() { edition = QString::fromLatin1(GetParam()); }
    // Options, "Number of panels": the default for the desktop, then "OK".
    void choosePanels(TGeneralSettingsPage& page, int panels) {
        if (form->PanelsN == panels) return;
        page.PanelNumberBox->setCurrentIndex(panels - 1);
        ASSERT_TRUE(page.PanelNumberApplyButton->isEnabled()) << panels;
        page.PanelNumberApplyButton->click();
        QApplication::processEvents();
        ASSERT_EQ(form->PanelsN, panels);
    }
    // Options, "Table radicals": the size, then "OK".
    void chooseButtonSize(TGeneralSettingsPage& page, int size) {
        const int index = size == 16 ? 0 : (size == 24 ? 1 : 2);
        page.TableButtonBox->setCurrentIndex(index);
        ASSERT_TRUE(page.TableButtonApplyButton->isEnabled()) << size;
        page.TableButtonApplyButton->click();
        QApplication::processEvents();
        ASSERT_EQ(RadicalButtonSize, size);
    }
};

TEST_P(LeftPanelButtonSize, EveryOfferedSizeLeavesTheLeftPanelItsRoom) {
    const ScreenCase cases[] = {
        {1600, 1000, 16, 0, true}, {1600, 1000, 24, 0, true}, {1600, 1000, 48, 0, false},
        {1600, 1000, 48, 2, true}, {1100, 800, 16, 0, true},  {1100, 800, 24, 0, true},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(describe(c));
        onDesktop(c.areaWidth, c.areaHeight);
        ShowOptionsPage(*form);
        OptionsPageOf(*form)->OpenSubPage(OptionsSubPage::General);
        TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
        ASSERT_NE(page, nullptr);
        choosePanels(*page, c.panels ? c.panels : DefaultPanelsN);
        // From another size to this one, as a user switches.
        if (RadicalButtonSize == c.buttonSize) chooseButtonSize(*page, c.buttonSize == 16 ? 24 : 16);
        chooseButtonSize(*page, c.buttonSize);

        // The word dictionary has the width its controls need, and every
        // caption of the left toolbar shows whole, in a readable size.
        form->LeftBarButton(panelrules::LeftWords)->click();
        QApplication::processEvents();
        QWidget* left = form->LeftContainer;
        QWidget* words = form->PhD;
        ASSERT_TRUE(words->isVisible());
        EXPECT_GE(words->width(), words->minimumSizeHint().width());
        EXPECT_LE(rightOf(words), left->width());
        for (QPushButton* b : std::as_const(form->LeftToolBarButtons)) {
            ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
            EXPECT_GE(b->font().pointSizeF(), form->font().pointSizeF() - 1) << b->text().toStdString();
            EXPECT_LE(rightOf(b), form->LeftToolBar->width());
        }
        EXPECT_LE(rightOf(form->LeftToolBar), rightOf(left) + 1);

        // The radical table stays inside its column and, narrowed, still
        // shows at least half of its ten columns.
        form->RightBarButton(panelrules::RightTable)->click();
        QApplication::processEvents();
        QScrollArea* table = static_cast<TRM*>(form->RM)->RadicalMenu;
        ASSERT_TRUE(table->isVisible());
        const int column = form->RadicalCellPitch / 2 + form->RadicalCellPitch;
        EXPECT_LE(rightOf(form->RM), form->RightContainer->width());
        EXPECT_LE(rightOf(table), form->RM->width());
        EXPECT_GE(table->viewport()->width(), 5 * column);
        if (c.wholeTable) {
            EXPECT_GE(form->RM->width(), static_cast<TRM*>(form->RM)->PreferredWidth());
        }

        // The window stays on the desktop, its columns side by side.
        EXPECT_LE(form->width(), c.areaWidth);
        EXPECT_LE(rightOf(form->RightContainer), form->width());
        if (form->PanelsN == 3) {
            EXPECT_LE(rightOf(left), form->EntryTabControl->x());
            EXPECT_LE(rightOf(form->EntryTabControl), form->RightContainer->x());
        }
    }
}

// Another glyph size shows the table from its top, without the info frame
// that framed a cell of the old size.
TEST_P(LeftPanelButtonSize, AnotherSizeShowsTheTableFromItsTop) {
    onDesktop(1400, 520);  // too low for the whole table at every size
    ShowOptionsPage(*form);
    OptionsPageOf(*form)->OpenSubPage(OptionsSubPage::General);
    TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
    ASSERT_NE(page, nullptr);
    for (const int size : {16, 24, 48}) {
        SCOPED_TRACE(size);
        if (RadicalButtonSize == size) chooseButtonSize(*page, size == 16 ? 24 : 16);
        QScrollBar* bar = form->RM->RadicalMenu->verticalScrollBar();
        form->RightToolBarButtons[1]->click();  // "Table of radicals" (the column may be shared)
        QApplication::processEvents();
        ASSERT_TRUE(form->RM->isVisible());
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        form->RM->ShowInfoFrame(3, 4);
        ASSERT_TRUE(form->RM->InfoFrameVisible);
        chooseButtonSize(*page, size);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(form->RM->InfoFrameVisible);
    }
}

// The larger table cells widen the pad's strokes: 24 gives the second line
// width, 48 the third; the smallest cells leave the width as it is. The
// pad reads the new width at once.
TEST_P(LeftPanelButtonSize, LargerCellsWidenThePadsStrokes) {
    onDesktop(1600, 1000);
    ShowOptionsPage(*form);
    OptionsPageOf(*form)->OpenSubPage(OptionsSubPage::General);
    TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
    ASSERT_NE(page, nullptr);
    auto* pad = qobject_cast<TQuilloSettingsForm*>(OptionsPageOf(*form)->SubPage(OptionsSubPage::QuilloSettings));
    ASSERT_NE(pad, nullptr);
    const struct { int size, lineWidth; } steps[] = {{24, 1}, {16, 1}, {48, 2}, {16, 2}, {24, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.size);
        if (RadicalButtonSize == s.size) chooseButtonSize(*page, s.size == 16 ? 24 : 16);
        chooseButtonSize(*page, s.size);
        EXPECT_EQ(pad->LineWidthComboBox->currentIndex(), s.lineWidth);
        EXPECT_EQ(pad->Values().LineWidth, s.lineWidth);
        EXPECT_EQ(QuilloSettings::FromString(QString::fromStdString(recogniser::QuilloSettingsString), s.size,
                                             pad->Values(), nullptr).LineWidth,
                  s.lineWidth);
    }
}

// The "Selected" choice across a size change on the options page: "6 small
// cells" at 16 become four big cells at 48, and the view menu offers the
// big choices with "4" checked; the settings keep four. Back at 16, "8" of
// the larger sizes becomes nine small cells. A desktop too low for the
// column at 48 brings the small choice back, offered and checked.
TEST_P(LeftPanelButtonSize, AnotherSizeOffersItsOwnSelectedChoices) {
    const struct {
        int height;
        int from, tag, to, kept;
        bool smallOffered;
    } cases[] = {
        {1000, 16, 5, 48, 4, false},
        {1000, 48, 8, 16, 9, true},
        {1000, 24, 6, 48, 6, false},
        {820, 16, 5, 48, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " from " << c.from << " to " << c.to << " on "
                                        << c.height);
        onDesktop(1600, c.height);
        ShowOptionsPage(*form);
        OptionsPageOf(*form)->OpenSubPage(OptionsSubPage::General);
        TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
        ASSERT_NE(page, nullptr);
        if (RadicalButtonSize != c.from) chooseButtonSize(*page, c.from);
        form->RightToolBarButtons[1]->click();  // "Table of radicals"
        QApplication::processEvents();
        TRM& rm = *form->RM;
        ASSERT_TRUE(rm.vmCells[size_t(c.tag)]->isVisible());
        rm.vmCells[size_t(c.tag)]->trigger();
        ASSERT_EQ(rm.Box.LayoutTag, c.tag);

        chooseButtonSize(*page, c.to);
        form->RightToolBarButtons[1]->click();
        QApplication::processEvents();
        EXPECT_EQ(rm.Box.LayoutTag, c.kept);
        EXPECT_EQ(form->Settings.SelectedCellsTag, c.kept);
        for (int tag : {3, 5, 9})
            EXPECT_EQ(rm.vmCells[size_t(tag)]->isVisible(), c.smallOffered) << tag;
        for (int tag : {6, 8})
            EXPECT_EQ(rm.vmCells[size_t(tag)]->isVisible(), !c.smallOffered) << tag;
        for (int tag : {3, 4, 5, 6, 8, 9})
            EXPECT_EQ(rm.vmCells[size_t(tag)]->isChecked(), tag == c.kept) << tag;
        const int cells = c.kept == 5 ? 6 : c.kept;
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(rm.SelectedPanel[i]->isVisible(), i <= cells) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, LeftPanelButtonSize, ::testing::Values("zorvane", "velmora"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

// Every change of glyph size leaves a window of automatic geometry centred
// in the work area's height, also when the table asked the window to grow
// on the way (16 to 24 did, and the window stayed at the top).
TEST_P(LeftPanelButtonSize, AChangeOfSizeLeavesTheWindowCentred) {
    onDesktop(1600, 1000);
    ASSERT_TRUE(form->AutoWindowGeometry);
    ShowOptionsPage(*form);
    OptionsPageOf(*form)->OpenSubPage(OptionsSubPage::General);
    TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
    ASSERT_NE(page, nullptr);
    // 16 and 24 fit the desktop's height; 48 takes all of it.
    for (const int size : {16, 24, 16, 48, 24, 48, 16}) {
        SCOPED_TRACE(size);
        if (RadicalButtonSize == size) continue;
        chooseButtonSize(*page, size);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        if (size == 48) continue;
        ASSERT_LT(form->frameGeometry().height(), WorkAreaHeight);
        const int expected = std::max(0, (WorkAreaHeight - form->height()) / 2);
        EXPECT_EQ(form->y(), expected) << "height " << form->height();
    }
}
