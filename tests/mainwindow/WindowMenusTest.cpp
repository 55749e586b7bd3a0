// Menus and choices of the real main window: where the kanji found by the
// pad and by the joint word search go, the search settings' traditional
// keys, the entry menu's click functions, the table's help button.
#include "common/FreshStart.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "pad/widgets/QZ.h"
#include "search/RadicalSelection.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "words/widgets/PhonDict.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class WindowMenus : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        makeUserDatabase();
        form = std::make_unique<TLookUp>();
        ASSERT_TRUE(startWindow(*form));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        ResetRadicalSelection();
        FreshStartTest::TearDown();
    }
    TUnfoldedRes* list() const { return static_cast<TUnfoldedRes*>(form->UnR); }
    std::unique_ptr<TLookUp> form;
};

TEST_F(WindowMenus, PadAndJointSearchFollowTheUnfoldedListSetting) {
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(bool(qz->ShowKanjiList));
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    ASSERT_TRUE(bool(words->ShowJointKanji));
    const std::vector<int> kanji{1, 2, 3};
    const struct {
        const char* source;
        std::function<void()> find;
    } sources[] = {{"pad", [&] { qz->ShowKanjiList(kanji); }}, {"joint search", [&] { words->ShowJointKanji(kanji); }}};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.source);
        // Off: the results panel shows them, the list keeps what it had.
        form->SearchBoxes->smShowAsUnfoldedList->setChecked(false);
        list()->ShowList({}, {});
        form->LUR->FoundKanji.clear();
        s.find();
        EXPECT_TRUE(std::is_permutation(form->LUR->FoundKanji.begin(), form->LUR->FoundKanji.end(), kanji.begin(),
                                        kanji.end()));
        EXPECT_TRUE(list()->TheCodes.empty());
        // On: the list shows them.
        form->SearchBoxes->smShowAsUnfoldedList->setChecked(true);
        form->LUR->FoundKanji.clear();
        s.find();
        EXPECT_EQ(list()->TheCodes, kanji);
        EXPECT_TRUE(form->LUR->FoundKanji.empty());
        EXPECT_EQ(list()->BackupedSource, search::UnfoldedSearch);
    }
}

// The settings menu's traditional-key choice decides what the first
// radical's key cell offers, and is kept in the settings.
TEST_F(WindowMenus, TraditionalKeyChoiceSetsTheOption) {
    TSearchBoxes* boxes = form->SearchBoxes;
    const struct {
        QAction* item;
        BushuOption option;
        int saved;
    } cases[] = {{boxes->smBushuAsOption, BushuOption::AsOption, 1},
                 {boxes->smBushuDefault, BushuOption::Default, 2},
                 {boxes->smBushuDisabled, BushuOption::Disabled, 0}};
    for (const auto& c : cases) {
        c.item->trigger();
        EXPECT_TRUE(c.item->isChecked());
        EXPECT_EQ(form->RM->Box.Bushu, c.option);
        EXPECT_EQ(form->Settings.BushuSearch, c.saved);
    }
    // The items sit in their submenu under the menu's own heading.
    EXPECT_EQ(boxes->smBushuDefault->parent(), boxes->smSearchByTraditionalKeys);
    EXPECT_EQ(boxes->smSearchByTraditionalKeys->title(), QStringLiteral("Search by traditional keys"));
    EXPECT_EQ(boxes->smBushuDefault->text(), QStringLiteral("Set by default"));
    EXPECT_EQ(boxes->smOfferWordSearch->parent(), boxes->smSearchForWords);
    EXPECT_EQ(boxes->smClearAfterSearch->parent(), boxes->smDoAfterSearch);
}

// The entry menu's three submenus choose what a click on the entry's kanji
// does; the choice is the setting the entry reads.
TEST_F(WindowMenus, EntryMenuChoosesTheClickFunctions) {
    QMenu menu;
    form->ConfigureEntryMenu(&menu, 0);
    const struct {
        const char* item;
        int SettingsValues::*setting;
        int function;
        Qt::MouseButton button;
    } cases[] = {{"LeftFunctionCC", &SettingsValues::LeftClickFunction, ClickCopyKanji, Qt::LeftButton},
                 {"MiddleFunctionHR", &SettingsValues::MiddleClickFunction, ClickHighlightRadicals, Qt::MiddleButton},
                 {"RightFunctionSAC", &SettingsValues::RightClickFunction, ClickSearchAllCompounds, Qt::RightButton}};
    for (const auto& c : cases) {
        auto* a = menu.findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        a->trigger();
        EXPECT_EQ(form->Settings.*(c.setting), c.function) << c.item;
        EXPECT_EQ(form->Entry->services.ClickFunctionFor(c.button), c.function) << c.item;
    }
    // Opened again, the menu shows the choices made, once each.
    menu.clear();
    form->ConfigureEntryMenu(&menu, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto left = menu.findChildren<QAction*>(QStringLiteral("LeftFunctionCC"));
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.front()->isChecked());
    int clickMenus = 0;
    for (QMenu* m : menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        clickMenus += m->property("ClickFunctions").toBool() ? 1 : 0;
    EXPECT_EQ(clickMenus, 3);
    // An extra entry's menu has none of them.
    QMenu extra;
    form->ConfigureEntryMenu(&extra, 1);
    EXPECT_EQ(extra.findChild<QAction*>(QStringLiteral("LeftFunctionSC")), nullptr);
}

// The table's help button speaks of the right panel's frame shown.
TEST_F(WindowMenus, TableHelpFollowsTheRightPanel) {
    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    const struct { int button; const char* hint; const char* chapter; } cases[] = {
        {1, "About table of radicals", "table.htm"},
        {2, "About Quillo written input tool", "quillo.htm"},
        {3, "About flashcards", "drill.htm"},
        {4, "About flashcard groups", "drillgroups.htm"}};
    for (const auto& c : cases) {
        form->RightToolBarButtons[c.button]->click();
        EXPECT_EQ(form->RM->HelpButton->toolTip(), QString::fromLatin1(c.hint));
        form->RM->HelpButtonClick();
        EXPECT_TRUE(help->HelpPageName.startsWith(QString::fromLatin1(c.chapter))) << help->HelpPageName.toStdString();
    }
}

// The unfolded list imports from the results panel only while that panel shows.
TEST_F(WindowMenus, ImportWaitsForTheResultsPanel) {
    ASSERT_NE(form->LURHideButton, nullptr);
    form->LURHideButton->click();
    ASSERT_TRUE(form->LURisHidden);
    EXPECT_FALSE(list()->ImportButton->isEnabled());
    // New results bring the panel back, and the import with it.
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    words->ShowJointKanji({1, 2, 3});
    EXPECT_FALSE(form->LURisHidden);
    EXPECT_TRUE(list()->ImportButton->isEnabled());
}

// The decomposition modes of the table's highlighting: a start with sound
// data and the welcome box unchecked offers them.
TEST_F(WindowMenus, DecompositionModesAtAStartWithoutTheWelcomePage) {
    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    if (help->WelcomeCheckBox->isChecked()) help->WelcomeCheckBox->click();
    form->CloseConfirmed = true;
    form->close();
    form.reset();
    nextRun();
    form = std::make_unique<TLookUp>();
    ASSERT_TRUE(startWindow(*form));
    ASSERT_TRUE(DatabaseSound);
    ASSERT_FALSE(helpframe::FrameOf(*form)->WelcomeCheckBox->isChecked());
    for (const char* m : {"hlAlwaysDecomposed", "hlMinimum"})
        EXPECT_TRUE(form->RM->HighlightItems.at(QString::fromLatin1(m))->isEnabled()) << m;
}

}  // namespace
