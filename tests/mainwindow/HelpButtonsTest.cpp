// Help buttons of the panels reach the help frame of the real window with
// their own chapter.
#include "common/StartedProgram.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "search/widgets/RadicalTableFrame.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class HelpButtons : public testsupport::StartedProgramTest {};

TEST_F(HelpButtons, TheRadicalTableOpensItsChapters) {
    TLookUp form;
    form.show();
    auto* help = form.findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    // The table's help speaks of the right panel's frame shown: the table here.
    form.RightToolBarButtons[1]->click();

    const struct {
        const char* what;
        std::function<void()> press;
        QString page;
    } cases[] = {
        {"the table's Help button", [&] { QTest::mouseClick(form.RM->HelpButton, Qt::LeftButton); },
         QStringLiteral("table.htm")},
        {"About highlighting", [&] { form.RM->HighlightItems.at(QStringLiteral("hlHelp"))->trigger(); },
         QStringLiteral("highlight.htm")},
    };
    for (const auto& c : cases) {
        help->TheBrowser->clear();
        ASSERT_TRUE(form.RM->HelpButton->isEnabled());
        c.press();
        EXPECT_TRUE(help->TheBrowser->source().toString().contains(c.page))
            << c.what << ": " << help->TheBrowser->source().toString().toStdString();
    }
}

TEST_F(HelpButtons, TheWordDictionaryOpensItsChapterAndCanStayOnTop) {
    TLookUp form;
    form.show();
    auto* help = form.findChild<THelpForm*>();
    auto* phonDict = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_TRUE(help && phonDict && phonDict->Results);
    help->TheBrowser->clear();
    QTest::mouseClick(phonDict->Results->HelpButton, Qt::LeftButton);
    EXPECT_TRUE(help->TheBrowser->source().toString().contains(QStringLiteral("phondict.htm")))
        << help->TheBrowser->source().toString().toStdString();
    // Stay on top: the main window's flag follows the button, and it stays shown.
    for (bool on : {true, false}) {
        phonDict->Results->AboveAllButton->setChecked(on);
        EXPECT_EQ(bool(form.windowFlags() & Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(form.isVisible());
    }
}

}  // namespace

// The pad's options menu: its help chapter and the two lists; "Quillo
// settings" opens the pad's own page of the options.
TEST_F(HelpButtons, ThePadOpensItsChaptersAndItsSettingsPage) {
    TLookUp form;
    form.show();
    pad::TQZ* qz = PadOf(form);
    auto* help = form.findChild<THelpForm*>();
    ASSERT_NE(qz, nullptr);
    ASSERT_NE(help, nullptr);
    const struct {
        const char* item;
        QString page;
    } cases[] = {
        {"QuilloOMHelp", QStringLiteral("quillo.htm")},
        {"QuilloOMCursive", QStringLiteral("cursive.htm")},
        {"QuilloOMMacros", QStringLiteral("macros.htm")},
    };
    for (const auto& c : cases) {
        QAction* a = qz->QuilloOptionsMenu->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        Q_EMIT qz->QuilloOptionsMenu->aboutToShow();
        EXPECT_TRUE(a->isVisible()) << c.item;
        help->TheBrowser->clear();
        a->trigger();
        EXPECT_TRUE(help->TheBrowser->source().toString().contains(c.page))
            << c.item << ": " << help->TheBrowser->source().toString().toStdString();
    }
    qz->QuilloOptionsMenu->findChild<QAction*>(QStringLiteral("QuilloOMSettings"))->trigger();
    TOptsFrame* options = OptionsPageOf(form);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->CurrentSubPage(), OptionsSubPage::QuilloSettings);
}

namespace {

// The help's fold and unfold arrows point the way it widens: from the left
// column to the right, from the right column (sides swapped) to the left,
// and back when the sides are swapped back.
TEST_F(HelpButtons, FoldArrowsFollowTheSideOfTheHelp) {
    TLookUp form;
    form.PanelsN = 3;
    form.show();
    auto* help = form.findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    const struct { bool swapped; const char *fold, *unfold; } cases[] = {
        {false, "«", "»"}, {true, "»", "«"}, {false, "«", "»"}};
    for (const auto& c : cases) {
        if (form.LRSwapped() != c.swapped) {
            form.LeftAndRightSwapped = c.swapped;
            form.SwapPanels();
        }
        ASSERT_EQ(help->parentWidget()->parentWidget(), c.swapped ? form.RightContainer : form.LeftContainer);
        EXPECT_EQ(help->FoldDownButton->text(), QString::fromUtf8(c.fold)) << c.swapped;
        EXPECT_EQ(help->UnfoldButton->text(), QString::fromUtf8(c.unfold)) << c.swapped;
    }
}

// The wide help spreads over the middle column: from the left column
// alone (three panels) or the side column alone (two panels) it opens the
// middle column first, and it stays inside the window. The strips between
// the columns hide while it is wide and come back with the narrow help.
TEST_F(HelpButtons, TheWideHelpOpensTheMiddleColumnFirst) {
    const struct { int panels, from, to; } cases[] = {{3, 1, 2}, {2, 6, 4}, {3, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panels << " panels, mode " << c.from);
        TLookUp form;
        form.PanelsN = c.panels;
        form.LayoutMode = c.panels == 2 ? 4 : 3;
        form.resize(1500, 900);
        form.show();
        form.SetRadicalButtonSize();
        form.ChangeLayoutMode(form.LayoutMode, false);
        form.LeftToolBarButtons[4]->click();  // the help, in its column
        form.ChangeLayoutMode(c.from, false);
        auto* help = form.findChild<THelpForm*>();
        ASSERT_NE(help, nullptr);
        help->ShowChapter(QStringLiteral("main.htm"));
        EXPECT_EQ(form.LayoutMode, c.to);
        ASSERT_TRUE(help->wide());
        const QWidget* column = form.LeftFramesContainer;
        EXPECT_TRUE(column->isVisible());
        EXPECT_LE(column->x() + column->width(), form.width());
        // Over the entry's column, which the mode now has.
        EXPECT_GE(column->x() + column->width(), form.EntryTabControl->x() + form.EntryTabControl->width());
        EXPECT_FALSE(form.LeftResizingStrip->isVisible());
        EXPECT_FALSE(form.RightResizingStrip->isVisible());
        help->FoldDown();
        EXPECT_FALSE(help->wide());
        EXPECT_EQ(form.LeftResizingStrip->isVisible(), form.LayoutMode == 2 || form.LayoutMode == 3);
        EXPECT_EQ(form.RightResizingStrip->isVisible(), form.LayoutMode == 3 || form.LayoutMode == 4);
    }
}

}  // namespace
