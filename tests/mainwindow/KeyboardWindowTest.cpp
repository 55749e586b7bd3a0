// The keyboard, the interface language and the floating hints of the real
// main window on the full default database: keys pressed as a user presses
// them reach their commands, keys typed into a text box stay in the box, a
// language switch relabels the panels, and a button's hint is drawn by the
// window's own hint.
#include "common/BoxAnswerer.h"
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/TranscriptionPage.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "settings/EntryFormatSettings.h"
#include "settings/HintText.h"
#include "pad/PadTestSupport.h"
#include "radicals/widgets/DecompFrame.h"
#include "pad/widgets/QZ.h"
#include "platform/os/Folders.h"
#include "search/HighlightLayer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/Syllables.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/ScopePage.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/DisplayEnvironment.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"

#include <cmath>
#include <set>

#include <QAction>
#include <QApplication>
#include <QToolTip>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QPropertyAnimation>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class KeyboardWindow : public testsupport::FullDatabaseWindowTest {
protected:
    void beforeStart() override { ResetRadicalSelection(); }
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        if (!started()) return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(StartUpDone);
        ASSERT_GT(form->Entry->CurrentKanji, 0);
        // A first start opens the help; these keys belong to the radical table's boxes.
        form->RightToolBarButtons[1]->click();  // "Table of radicals"
    }
    void TearDown() override {
        closeWindow();
        ResetRadicalSelection();
        FullDatabaseWindowTest::TearDown();
    }
    // A key as the user presses it: to the control that has the focus.
    void press(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != form.get()) to = form.get();
        QTest::keyClick(to, Qt::Key(key), m);
    }
    void focusNothing() {
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        form->setFocus();
    }
    // An Esc with nothing to end would close the window and ask its question.
    bool escEndsSomething() {
        return shortcuts::DecideKey(shortcuts::VkEsc, 0, GatherKeyState(*form)).cmd != shortcuts::Cmd::CloseAsking;
    }
    words::TPhonDict* words() const { return static_cast<words::TPhonDict*>(form->PhD); }
};

// Ctrl+C with no box selection copies the kanji of the entry under the
// mouse: the extra entry's over it (in the column it shares with the side
// frames when two panels show), the main entry's elsewhere.
TEST_F(KeyboardWindow, CopyTakesTheKanjiOfTheEntryUnderTheMouse) {
    const int mainKanji = form->Entry->CurrentKanji;
    const int other = mainKanji == 1 ? 2 : 1;
    form->OpenInExtraEntry(other, 0, 2);
    QCoreApplication::processEvents();
    TEntry* extra = form->ExtraEntry[1];
    ASSERT_TRUE(extra && extra->isVisible());
    focusNothing();
    const struct {
        const char* name;
        QWidget* under;
        int kanji;
    } cases[] = {{"the extra entry", extra, other}, {"the main entry", form->EntryTabControl, mainKanji}};
    for (const auto& c : cases) {
        QApplication::clipboard()->clear();
        QCursor::setPos(c.under->mapToGlobal(c.under->rect().center()));
        press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), CodeToText(c.kanji)) << c.name;
    }
}

// A key goes to the panel whose column the mouse is in, by its x alone: over
// a side panel's toolbar, or below its frames, counts as over the panel.
TEST_F(KeyboardWindow, TheMouseColumnDecidesWhichPanelTakesTheKeys) {
    drills::TDG first;
    first.Name = QStringLiteral("first");
    first.Items = {drills::DGItem::OfKanji(1)};
    QString error;
    ASSERT_TRUE(drills::SaveGroupsInFile(QDir(folder).filePath(QStringLiteral("mine.kdg")), {first}, false, &error))
        << error.toStdString();
    // Two panels here: the word dictionary and the groups share the side column.
    ASSERT_GT(form->PanelsN, 1);
    press(Qt::Key_G, Qt::ControlModifier);
    auto* groups = form->findChild<TDGForm*>();
    ASSERT_TRUE(groups && groups->isVisible());
    focusNothing();
    const auto middleX = [](const QWidget* w) { return w->mapToGlobal(QPoint(w->width() / 2, 0)).x(); };
    const int bottom = form->mapToGlobal(QPoint(0, form->height() - 2)).y();
    QWidget* toolbar = form->RightFramesToolBar;
    struct Case {
        const char* name;
        QPoint global;
        shortcuts::Pointer pointer;
        bool overGroups;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            QCursor::setPos(c.global);
            const shortcuts::KeyState s = GatherKeyState(*form);
            EXPECT_EQ(int(s.pointer), int(c.pointer)) << c.name;
            EXPECT_EQ(s.pointerOverGroups, c.overGroups) << c.name;
        }
    };
    check({
        {"the groups' middle", groups->mapToGlobal(groups->rect().center()), shortcuts::Pointer::RightFrames, true},
        {"the toolbar over them", toolbar->mapToGlobal(toolbar->rect().center()), shortcuts::Pointer::RightFrames, true},
        {"below their column", QPoint(middleX(groups), bottom), shortcuts::Pointer::RightFrames, true},
        {"the entry", form->EntryTabControl->mapToGlobal(form->EntryTabControl->rect().center()),
         shortcuts::Pointer::Middle, false},
    });
    // A key over the toolbar reaches the groups.
    QCursor::setPos(toolbar->mapToGlobal(toolbar->rect().center()));
    press(Qt::Key_Down);
    EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()).toStdString(), "GroupsKey");

    form->LeftToolBarButtons[0]->click();  // "Words" takes the column
    ASSERT_TRUE(words()->isVisible());
    focusNothing();
    QWidget* leftBar = form->LeftFramesToolBar;
    check({
        {"the words' middle", words()->mapToGlobal(words()->rect().center()), shortcuts::Pointer::Words, false},
        {"the toolbar over them", leftBar->mapToGlobal(leftBar->rect().center()), shortcuts::Pointer::Words, false},
        {"the entry", form->EntryTabControl->mapToGlobal(form->EntryTabControl->rect().center()),
         shortcuts::Pointer::Middle, false},
    });
    SetNextMessageAnswer(MessageAnswer::No);  // the window's closing may ask whether to save the file
}

// Each key, pressed with the focus outside the text boxes, reaches its command.
TEST_F(KeyboardWindow, EachKeyReachesItsAction) {
    // The stroke-order tab on the way fails to ask for its diagram: no address is set.
    testsupport::BoxAnswerer boxes;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        std::function<void()> before;
        std::function<bool()> done;
    };
    TLookUp& f = *form;
    int kanji = 0;
    const auto pad = [&f] { return PadOf(f); };
    const Case cases[] = {
        {"Ctrl+J opens the pad", Qt::Key_J, Qt::ControlModifier, {}, [&] { return pad() && pad()->isVisible(); }},
        {"Ctrl+T brings the table back", Qt::Key_T, Qt::ControlModifier, {}, [&] { return f.RM->isVisible() && !f.QZ->isVisible(); }},
        {"F7 opens the pad", Qt::Key_F7, Qt::NoModifier, {}, [&] { return f.QZ->isVisible(); }},
        {"F6 opens the table", Qt::Key_F6, Qt::NoModifier, {}, [&] { return f.RM->isVisible(); }},
        {"Ctrl+D opens the flashcards", Qt::Key_D, Qt::ControlModifier, {}, [&] { auto* d = f.findChild<TDrillForm*>(); return d && d->isVisible(); }},
        {"Ctrl+G opens the flashcard groups", Qt::Key_G, Qt::ControlModifier, {}, [&] { auto* g = f.findChild<TDGForm*>(); return g && g->isVisible(); }},
        {"Ctrl+T again", Qt::Key_T, Qt::ControlModifier, {}, [&] { return f.RM->isVisible(); }},
        // Ctrl+L unfolds the results on view, in their order, whatever the list held before.
        {"Ctrl+L unfolds the results", Qt::Key_L, Qt::ControlModifier,
         [&] {
             static_cast<TUnfoldedRes*>(f.UnR)->ShowList({7, 8, 9}, search::UnfoldedHeadingInput{});
             f.LUR->ShowKanji({30, 10, 20}, 0, false);
         },
         [&] {
             const auto* list = static_cast<TUnfoldedRes*>(f.UnR);
             const std::vector<int> shown(f.LUR->KanjiTags.begin(), f.LUR->KanjiTags.begin() + f.LUR->Chislo);
             return list->isVisible() && !f.PhD->isVisible() && shown.size() == 3 && list->TheCodes == shown;
         }},
        {"F5 opens the words", Qt::Key_F5, Qt::NoModifier, {}, [&] { return f.PhD->isVisible() && !f.UnR->isVisible(); }},
        {"Ctrl+O opens the options", Qt::Key_O, Qt::ControlModifier, {}, [&] { return f.Opts->isVisible(); }},
        {"Ctrl+W opens the words", Qt::Key_W, Qt::ControlModifier, {}, [&] { return f.PhD->isVisible() && !f.Opts->isVisible(); }},
        {"Shift+full stop: the next kanji", Qt::Key_Greater, Qt::ShiftModifier, [&] { kanji = f.Entry->CurrentKanji; },
         [&] { return f.Entry->CurrentKanji == kanji + 1; }},
        {"Shift+comma: back again", Qt::Key_Less, Qt::ShiftModifier, [&] { kanji = f.Entry->CurrentKanji; },
         [&] { return f.Entry->CurrentKanji == kanji - 1; }},
        {"Ctrl+Shift+D: the decomposition tab", Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, {},
         [&] { return qobject_cast<TDecompForm*>(f.EntryTabControl->currentWidget()) != nullptr; }},
        {"Ctrl+Shift+S: the stroke-order tab", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, {},
         [&] { return f.EntryTabControl->currentWidget()->objectName() == u("StrokeOrderTab"); }},
        {"Ctrl+Shift+R: the decomposition tab too", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, {},
         [&] { return qobject_cast<TDecompForm*>(f.EntryTabControl->currentWidget()) != nullptr; }},
        {"Ctrl+Shift+M: the calligraphy tab", Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, {},
         [&] { return f.EntryTabControl->currentWidget() == CalligraphyTabOf(f); }},
        {"Ctrl+Shift+K: the details tab", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, {},
         [&] { return f.EntryTabControl->currentWidget() == static_cast<QWidget*>(f.MF); }},
        {"Ctrl+Shift+T: the plain-text tab", Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier, {},
         [&] { return f.EntryTabControl->currentWidget() == f.AaTab; }},
        {"Ctrl+E: the entry tab", Qt::Key_E, Qt::ControlModifier, {}, [&] { return f.EntryTabControl->currentWidget() == f.EntryTab; }},
        {"Ctrl+T shows the table again", Qt::Key_T, Qt::ControlModifier, {}, [&] { return f.RM->isVisible(); }},
        {"Ctrl+Space lights the primary radicals", Qt::Key_Space, Qt::ControlModifier, {}, [&] { return TableHighlighted; }},
        {"Esc ends that", Qt::Key_Escape, Qt::NoModifier, {}, [&] { return !TableHighlighted; }},
        {"Ctrl+7 lights column 7", Qt::Key_7, Qt::ControlModifier, {}, [&] { return TableHighlighted && HighlightedColumn == 7; }},
        {"Space packs the lit cells", Qt::Key_Space, Qt::NoModifier, {}, [&] { return f.RM->CompressedMenuShown; }},
        {"Space locks the packed view while it restores after a selection", Qt::Key_Space, Qt::NoModifier,
         [&] { f.RM->HighlightItems[u("hlRestoreAfterSelection")]->setChecked(true); },
         [&] { return f.RM->CompressedMenuShown && f.RM->LockedLabel->isVisible(); }},
        {"Space unlocks it", Qt::Key_Space, Qt::NoModifier, {},
         [&] {
             const bool unlocked = f.RM->CompressedMenuShown && f.RM->LockedLabel->isHidden();
             f.RM->HighlightItems[u("hlRestoreAfterSelection")]->setChecked(false);
             return unlocked;
         }},
        {"Esc ends the highlighting", Qt::Key_Escape, Qt::NoModifier, {}, [&] { return !TableHighlighted && HighlightedColumn == 0; }},
        {"Page Down scrolls the table", Qt::Key_PageDown, Qt::NoModifier, {}, [&] { return f.RM->RadicalMenu->verticalScrollBar()->value() > 0; }},
        {"Esc scrolls it back to the top", Qt::Key_Escape, Qt::NoModifier, {}, [&] { return f.RM->RadicalMenu->verticalScrollBar()->value() == 0; }},
    };
    for (const Case& c : cases) {
        focusNothing();
        QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));  // over no panel
        if (c.before) c.before();
        if (c.key == Qt::Key_Escape && !escEndsSomething()) {
            ADD_FAILURE() << c.name << ": nothing for Esc to end";
            continue;
        }
        press(c.key, c.mods);
        EXPECT_TRUE(c.done()) << c.name << " (ran " << shortcuts::CmdName(LastKeyCommand()).toStdString() << ")";
    }
}

// Esc with the help open brings back the left frame the help took the
// place of. F1 and F2 open their chapters unless the help shows that kind
// of help already: then the chapter read there stays.
TEST_F(KeyboardWindow, EscGivesTheLeftFrameBackFromTheHelpAndF1KeepsTheChapterRead) {
    TLookUp& f = *form;
    const struct { const char* name; int button; QFrame* frame; } cases[] = {
        {"words", 0, f.PhD}, {"unfolded list", 1, f.UnR}, {"options", 3, f.Opts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.LeftToolBarButtons[c.button]->click();
        ASSERT_TRUE(c.frame->isVisible());
        focusNothing();
        QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));
        press(Qt::Key_F1);
        ASSERT_TRUE(f.Hlp->isVisible());
        ASSERT_FALSE(c.frame->isVisible());
        // Whatever else Esc would end comes first.
        for (int guard = 0; guard < 6 && shortcuts::DecideKey(shortcuts::VkEsc, 0, GatherKeyState(f)).cmd !=
                                             shortcuts::Cmd::BackFromHelp;
             ++guard) {
            ASSERT_TRUE(escEndsSomething());
            press(Qt::Key_Escape);
        }
        press(Qt::Key_Escape);
        EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::BackFromHelp);
        EXPECT_TRUE(c.frame->isVisible());
        EXPECT_FALSE(f.Hlp->isVisible());
    }
    THelpForm* help = helpframe::FrameOf(f);
    ASSERT_NE(help, nullptr);
    focusNothing();
    press(Qt::Key_F1);
    EXPECT_TRUE(help->HelpPageName.startsWith(u("main.htm"))) << help->HelpPageName.toStdString();
    help->Nav(u("table.htm"));
    press(Qt::Key_F1);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::None);
    EXPECT_TRUE(help->HelpPageName.startsWith(u("table.htm"))) << help->HelpPageName.toStdString();
    press(Qt::Key_F2);
    EXPECT_TRUE(help->HelpPageName.startsWith(u("quick.htm"))) << help->HelpPageName.toStdString();
    press(Qt::Key_F2);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::None);
}

// Ctrl+U shows the compounds' translations whole once while the option cuts
// them; the next drawing cuts them again.
TEST_F(KeyboardWindow, CtrlUUnfoldsTheTranslationsOnce) {
    TLookUp& f = *form;
    const bool cut = CurrentEntryOptions.ShortenBox;
    if (!cut) f.AxeButtonClick(0);
    ASSERT_TRUE(CurrentEntryOptions.ShortenBox);
    f.EntryTabControl->setCurrentWidget(f.EntryTab);
    // A kanji with long compound translations.
    f.Entry->CurrentKanji = 1;
    f.RenovateActiveEntryTab();
    const QStringList folded = f.Entry->PlainTextLines;
    focusNothing();
    QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));
    press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::UnfoldOnce);
    const QStringList unfolded = f.Entry->PlainTextLines;
    EXPECT_GT(unfolded.join(u'\n').size(), folded.join(u'\n').size());
    EXPECT_TRUE(CurrentEntryOptions.ShortenBox);
    f.RefreshButtonClick(0);
    EXPECT_EQ(f.Entry->PlainTextLines, folded);
    if (!cut) f.AxeButtonClick(0);
}

// Ctrl+Alt+Shift+B tells the largest image side and what draws, as the
// display environment found them.
TEST_F(KeyboardWindow, TheBitmapSizeMessageTellsWhatTheDisplayFound) {
    ASSERT_GT(MaxBitmapSize, 0);
    ASSERT_FALSE(CanvasClassName.isEmpty());
    focusNothing();
    SetNextMessageAnswer(MessageAnswer::OK);
    press(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::BitmapSizeMessage);
    TMessageForm* box = LastMessageForm();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Label1->text().contains(QString::number(MaxBitmapSize))) << box->Label1->text().toStdString();
    EXPECT_TRUE(box->Label1->text().contains(CanvasClassName)) << box->Label1->text().toStdString();
}

// Enter searches what the boxes hold; Esc then clears them.
TEST_F(KeyboardWindow, EnterSearchesAndEscClears) {
    form->Reading->setFocus();
    QTest::keyClicks(form->Reading, QStringLiteral("mizu"));
    ASSERT_EQ(form->Reading->text(), u("mizu"));
    form->LastFoundKanji.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::PartialSearch);
    EXPECT_FALSE(form->LastFoundKanji.empty());
    // The found kanji's radicals are lit: the first Esc ends that, the next
    // one clears the boxes.
    if (TableHighlighted) {
        press(Qt::Key_Escape);
        EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::EndHighlighting);
        EXPECT_FALSE(TableHighlighted);
    }
    ASSERT_TRUE(escEndsSomething());
    press(Qt::Key_Escape);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::ClearSearch);
    EXPECT_TRUE(form->Reading->text().isEmpty());
}

// A search that finds nothing: closing the nothing-found panel gives the
// focus back to the box the search was typed in, the word dictionary's too.
TEST_F(KeyboardWindow, ClosingTheNothingFoundPanelReturnsTheFocusToItsBox) {
    form->LeftToolBarButtons[0]->click();  // "Words"
    ASSERT_TRUE(words()->isVisible());
    const std::function<void()> radicalTableSearch = [&] { form->SearchBoxes->PartialButtonClick(); };
    const std::function<void()> wordSearch = [&] { press(Qt::Key_Return); };
    const struct {
        QLineEdit* box;
        const std::function<void()>& search;
    } cases[] = {{form->Meaning, radicalTableSearch}, {words()->Meaning, wordSearch}, {form->Meaning, radicalTableSearch}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.box == form->Meaning ? "radical table" : "word dictionary");
        tc.box->setFocus();
        tc.box->clear();
        QTest::keyClicks(tc.box, QStringLiteral("qqxzvw"));
        tc.search();
        // The panel comes once the search is over (a word search reads the
        // whole list: a busy machine may take a while).
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->NoResultsFrame->isVisible(); }, 30000));
        form->NoResultsFrame->OKButtonClick();
        EXPECT_FALSE(form->NoResultsFrame->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), tc.box);
        tc.box->clear();
    }
}

// A paragraph typed as the meaning: the nothing-found panel wraps it instead
// of stretching across the window, and the whole text is still there.
TEST_F(KeyboardWindow, NothingFoundPanelWrapsALongMeaning) {
    TLookUp& f = *form;
    f.resize(1560, f.height());
    QString sentences;
    while (sentences.size() < 300) sentences += QStringLiteral("nothing in the dictionary means this ");
    const struct {
        const char* name;
        QString meaning;
    } cases[] = {{"words", sentences.left(300).trimmed()}, {"one long word", QString(300, QLatin1Char('q'))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.Meaning->setFocus();
        f.Meaning->setText(c.meaning);
        f.SearchBoxes->PartialButtonClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.NoResultsFrame->isVisible(); }, 30000));
        TNothingFoundPanel* panel = f.NoResultsFrame;
        const QRect r(panel->mapTo(&f, QPoint(0, 0)), panel->size());
        EXPECT_LE(r.width(), 560) << "a panel " << r.width() << " wide";
        EXPECT_TRUE(QRect(0, 0, f.width(), f.height()).contains(r)) << testsupport::RectText(r);
        QLabel* meaning = panel->MeaningLabel;
        EXPECT_GT(meaning->text().count(QLatin1Char('\n')), 1);
        QString joined = meaning->text();
        joined.remove(QLatin1Char('\n'));
        EXPECT_EQ(joined, QStringLiteral("meaning (\"") + c.meaning + QStringLiteral("\")"));
        EXPECT_LE(meaning->width(), r.width());
        panel->OKButtonClick();
        f.Meaning->clear();
    }
}

// Keys that belong to a text box stay in it and run nothing of the window.
TEST_F(KeyboardWindow, KeysInsideEditBoxesStayThere) {
    QLineEdit* box = form->Meaning;
    box->setFocus();
    const int kanji = form->Entry->CurrentKanji;
    QTest::keyClicks(box, QStringLiteral("abc"));
    EXPECT_EQ(box->text(), u("abc"));  // letters are typed
    press(Qt::Key_Backspace);
    EXPECT_EQ(box->text(), u("ab"));  // one character deleted, no step back in the history
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::BelongsToBox);
    press(Qt::Key_Left);
    EXPECT_EQ(box->cursorPosition(), 1);  // the caret moves; the results keep their place
    press(Qt::Key_Home);
    EXPECT_EQ(box->cursorPosition(), 0);
    press(Qt::Key_Space);
    EXPECT_EQ(box->text(), u("ab"));  // a meaning starts with no blank
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(box->text(), u("a b"));
    press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), u("b"));
    // Ctrl+Z is the window's (the pad's undo), never the box's.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), u("a b"));
    EXPECT_EQ(form->Entry->CurrentKanji, kanji);
    // Ctrl+A is the window's in every search box too: the entry's kanji is
    // added to the clipboard, and the box keeps its text and caret.
    words::TPhonDict* phd = words();
    ASSERT_NE(phd, nullptr);
    form->LeftToolBarButtons[0]->click();  // "Words"
    for (QLineEdit* b : {form->Meaning, phd->Meaning}) {
        b->setFocus();
        b->setText(QStringLiteral("eat"));
        b->setCursorPosition(3);
        QApplication::clipboard()->setText(QStringLiteral("x"));
        press(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::Copy) << b->objectName().toStdString();
        EXPECT_EQ(b->selectedText(), QString()) << b->objectName().toStdString();
        EXPECT_EQ(b->text(), u("eat")) << b->objectName().toStdString();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("x") + CodeToText(kanji))
            << b->objectName().toStdString();
    }

    // A drop-down box of the options keeps its arrows.
    press(Qt::Key_O, Qt::ControlModifier);
    auto* general = GeneralSettingsPageOf(*form);
    ASSERT_NE(general, nullptr);
    QComboBox* panels = general->PanelNumberBox;
    if (panels->isVisible()) {
        panels->setCurrentIndex(0);
        panels->setFocus();
        press(Qt::Key_Down);
        EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::BelongsToBox);
        EXPECT_EQ(panels->currentIndex(), 1);
    }

    // The plain-text memo keeps its own Ctrl+C.
    press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(form->PlainTextMemo, nullptr);
    form->PlainTextMemo->setPlainText(QStringLiteral("memo text"));
    form->PlainTextMemo->selectAll();
    form->PlainTextMemo->setFocus();
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::BelongsToBox);
    EXPECT_EQ(QApplication::clipboard()->text(), u("memo text"));
    // Not while the pad on view serves the drill: Ctrl+C is the window's copy then.
    press(Qt::Key_J, Qt::ControlModifier);  // the pad
    pad::TQZ* pad = BuiltPad(*form);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isVisible());
    pad->SetDrillMode(true);
    form->PlainTextMemo->setFocus();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::Copy);
    pad->SetDrillMode(false);
}

// Alt with a digit or a letter runs its command on the results or the entry
// and stops there: the focused search box does not type the character too.
TEST_F(KeyboardWindow, AltShortcutsLeaveTheSearchBoxesAlone) {
    words::TPhonDict* phd = words();
    ASSERT_NE(phd, nullptr);
    QPushButton* table = form->RightToolBarButtons[1];  // "Table of radicals"
    QPushButton* wordsButton = form->LeftToolBarButtons[0];  // "Words"
    struct Box {
        const char* name;
        QPushButton* opens;  // the frame of the box (with two panels they share a column)
        QLineEdit* box;
        QString text;
    } boxes[] = {{"table's strokes", table, form->StrokesNumber, QStringLiteral("5")},
                 {"table's reading", table, form->Reading, QStringLiteral("ka")},
                 {"table's meaning", table, form->Meaning, QStringLiteral("eat")},
                 {"words' reading", wordsButton, phd->Reading, QStringLiteral("kan")},
                 {"words' meaning", wordsButton, phd->Meaning, QStringLiteral("water")}};
    struct AltKey {
        Qt::Key key;
        shortcuts::Cmd cmd;
    } keys[] = {{Qt::Key_1, shortcuts::Cmd::ResultsKey}, {Qt::Key_2, shortcuts::Cmd::ResultsKey},
                {Qt::Key_3, shortcuts::Cmd::ResultsKey}, {Qt::Key_4, shortcuts::Cmd::ResultsKey},
                {Qt::Key_5, shortcuts::Cmd::ResultsKey}, {Qt::Key_6, shortcuts::Cmd::ResultsKey},
                {Qt::Key_7, shortcuts::Cmd::ResultsKey}, {Qt::Key_8, shortcuts::Cmd::ResultsKey},
                {Qt::Key_9, shortcuts::Cmd::ResultsKey}, {Qt::Key_0, shortcuts::Cmd::ResultsKey},
                {Qt::Key_F, shortcuts::Cmd::ResultsKey}, {Qt::Key_F, shortcuts::Cmd::ResultsKey},  // enlarged and back
                {Qt::Key_A, shortcuts::Cmd::ResultsKey}, {Qt::Key_D, shortcuts::Cmd::ResultsKey},
                {Qt::Key_Q, shortcuts::Cmd::ResultsKey}, {Qt::Key_E, shortcuts::Cmd::ResultsKey},
                {Qt::Key_S, shortcuts::Cmd::EntryKey},   {Qt::Key_W, shortcuts::Cmd::EntryKey}};
    for (const Box& b : boxes) {
        b.opens->click();
        if (b.box == form->StrokesNumber && !b.box->isVisible()) continue;  // shown only with some cell layouts
        ASSERT_TRUE(b.box->isVisible()) << b.name;
        for (const AltKey& k : keys) {
            const std::string what = std::string(b.name) + ", Alt+" + QKeySequence(k.key).toString().toStdString();
            b.box->setText(b.text);
            b.box->setFocus();
            ASSERT_TRUE(b.box->hasFocus()) << what;
            press(k.key, Qt::AltModifier);
            EXPECT_EQ(LastKeyCommand(), k.cmd) << what;
            EXPECT_EQ(b.box->text(), b.text) << what;
        }
    }
}

// With one panel the kanji entry stands between "Help" and "Table" in the
// Tab walk: reached by Tab, Shift+Tab or Ctrl+Tab it takes the column alone,
// with no side frame (the radical table least) left on view under it.
TEST_F(KeyboardWindow, TabOntoTheKanjiEntryWithOnePanelShowsTheEntryAlone) {
    auto* general = GeneralSettingsPageOf(*form);
    ASSERT_NE(general, nullptr);
    general->PanelNumberBox->setCurrentIndex(0);
    ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
    general->PanelNumberApplyButton->click();
    ASSERT_EQ(form->PanelsN, 1);
    form->Settings.TabKeyNavigation = true;
    QPushButton* kanji = form->RightBarButton(4);
    const struct {
        const char* name;
        QPushButton* from;  // the frame on view first
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Tab from Help", form->LeftToolBarButtons[4], Qt::NoModifier},
        {"Shift+Tab from Table", form->RightToolBarButtons[1], Qt::ShiftModifier},
        {"Ctrl+Tab back from Table", nullptr, Qt::ControlModifier},  // after the Tab from the entry below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.from) {
            c.from->click();
        } else {
            // The entry, then Tab on to the table: Ctrl+Tab goes back to the entry.
            kanji->click();
            press(Qt::Key_Tab);
            ASSERT_TRUE(form->RM->isVisible());
        }
        ASSERT_FALSE(form->EntryTabControl->isVisible());
        focusNothing();
        press(Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::TabThroughPanels);
        EXPECT_EQ(form->LeftPanelTab, -1);
        EXPECT_EQ(form->RightPanelTab, 4);
        EXPECT_TRUE(kanji->isChecked());
        EXPECT_TRUE(form->EntryTabControl->isVisible());
        EXPECT_FALSE(form->LeftContainer->isVisible());
        EXPECT_FALSE(form->RightContainer->isVisible());
        EXPECT_FALSE(form->RM->isVisible());
    }
}

// Backspace deletes in a box with text; once the box is empty further
// presses do nothing until another key, after which Backspace steps back in
// the entry's history.
TEST_F(KeyboardWindow, BackspaceEmptiesTheBoxBeforeSteppingBack) {
    const int first = form->Entry->CurrentKanji;
    focusNothing();
    press(Qt::Key_Greater, Qt::ShiftModifier);  // a second kanji in the history
    ASSERT_EQ(form->Entry->CurrentKanji, first + 1);
    QLineEdit* box = form->Meaning;
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ab"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_TRUE(box->text().isEmpty());
    press(Qt::Key_Backspace);  // the emptied box: nothing
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::None);
    EXPECT_EQ(form->Entry->CurrentKanji, first + 1);
    press(Qt::Key_Home);  // another key ends the run
    press(Qt::Key_Backspace);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::HistoryBack);
    EXPECT_EQ(form->Entry->CurrentKanji, first);
}

// While an input method composes in a box, no command runs; its keys are
// its own until it hands over the result.
TEST_F(KeyboardWindow, NothingRunsWhileAnInputMethodComposes) {
    QLineEdit* box = form->Reading;
    box->setFocus();
    QInputMethodEvent composing(u("か"), {});
    QApplication::sendEvent(box, &composing);
    press(Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(form->QZ->isVisible());
    QInputMethodEvent done;
    done.setCommitString(u("か"));
    QApplication::sendEvent(box, &done);
    press(Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(form->QZ->isVisible());
}

// Moving the window is noted at once.
TEST_F(KeyboardWindow, MovingTheWindowIsNoted) {
    form->move(form->x() + 13, form->y() + 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->LastWindowLeft, form->x());
    EXPECT_EQ(form->LastWindowTop, form->y());
}

// This edition starts without a language switch: the order menu shows the
// form's texts, and the switched ones only after the first switch.
TEST_F(KeyboardWindow, OrderMenuKeepsTheFormsTextsUntilTheFirstSwitch) {
    TLookUp& f = *form;
    ASSERT_FALSE(RussianEdition);
    const auto orderTexts = [&f] {
        QStringList texts;
        auto* b = f.findChild<QToolButton*>(QStringLiteral("LUROrderButton"));
        for (QAction* a : b->menu()->actions())
            if (!a->isSeparator() && a->data().toInt() > 0) texts << a->text();
        return texts;
    };
    EXPECT_EQ(orderTexts(), (QStringList{"by utility", "by entry numbers", "by number of strokes", "by On reading  (gojuon)",
                                         "by On reading  (romaji)"}));
    AllLanguageSwitches(f);
    EXPECT_EQ(InterfaceLanguage, LangEnglish);
    EXPECT_EQ(orderTexts(), (QStringList{"by utility", "by entry numbers", "by number of strokes",
                                         "by On readings  (gojuon)", "by On readings  (alphabet)"}));
}

// A language switch relabels the main window, the word dictionary, the
// search boxes, the pad and the results panel, and the window caption.
TEST_F(KeyboardWindow, LanguageSwitchRelabelsThePanels) {
    // The stroke-order tab on the way fails to ask for its diagram: no address is set.
    testsupport::BoxAnswerer boxes;
    TLookUp& f = *form;
    auto* general = GeneralSettingsPageOf(f);
    ASSERT_NE(general, nullptr);
    pad::TQZ* qz = PadOf(f);
    ASSERT_NE(qz, nullptr);
    // The stroke-order tab builds itself when first opened, as a user opens it.
    f.EntryTabControl->setCurrentWidget(f.EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab")));
    f.EntryTabControl->setCurrentWidget(f.EntryTab);
    const auto orderItem = [&f]() -> QString {
        auto* b = f.findChild<QToolButton*>(QStringLiteral("LUROrderButton"));
        for (QAction* a : b->menu()->actions())
            if (a->data().toInt() == -2) return a->text();
        return {};
    };
    struct Expect {
        int language;
        std::function<void()> switchTo;
        const char *words, *drill, *leftHide, *title, *padClear, *order, *groupsTab, *partial, *sodCycle;
    };
    const Expect expects[] = {
        {LangRussian,
         [&] {
             RussianEdition = true;
             general->InterfaceLanguageBox->setCurrentIndex(1);
             general->InterfaceLanguageBox->setCurrentIndex(0);  // the options' box, as the user chooses
         },
         "Слова", "Дрилл", "Убрать левую панель", "  ВЕЛМОРА 8.4  —  словарь иероглифов", "Очистить", "в обратном порядке",
         "Кандзи", "Ч", "В цикле"},
        {LangEnglish, [&] { general->InterfaceLanguageBox->setCurrentIndex(1); }, "Words", "Flashcards",
         "Hide the left panel", "  VELMORA 8.4  —  kanji dictionary", "Clear", "in descending order", "Kanji", "P",
         "In cycle"},
        {LangItalian,
         [&] {
             ItalianDatabase = true;
             AllLanguageSwitches(f);
         },
         "Parole", "Flashcard", "Nascondi il pannello di sinistra", "  VELMORA 8.4  —  dizionario di kanji", "Pulisci",
         "per ordine discendente", "Kanji", "P", "Ciclicamente"},
    };
    QString wordsSearch;
    for (const Expect& e : expects) {
        e.switchTo();
        SCOPED_TRACE(e.language);
        EXPECT_EQ(InterfaceLanguage, e.language);
        EXPECT_EQ(f.LeftToolBarButtons[0]->text(), u(e.words));
        EXPECT_EQ(f.RightToolBarButtons[3]->text(), u(e.drill));
        EXPECT_EQ(f.LMLeftHideButton->toolTip(), u(e.leftHide));
        EXPECT_EQ(f.windowTitle(), u(e.title));
        EXPECT_EQ(qz->QuilloClearButton->text(), u(e.padClear));
        EXPECT_EQ(orderItem(), u(e.order));
        EXPECT_EQ(f.EntryTabControl->tabText(f.EntryTabControl->indexOf(f.EntryTab)), u(e.groupsTab));
        EXPECT_EQ(f.PartialButton->text(), u(e.partial));
        auto* sodCycle = f.findChild<QCheckBox*>(QStringLiteral("InCycleCheckBox"));
        ASSERT_NE(sodCycle, nullptr);
        EXPECT_EQ(sodCycle->text(), u(e.sodCycle));
        // The panels with texts of their own follow too.
        EXPECT_NE(words()->SearchButton->text(), wordsSearch);
        wordsSearch = words()->SearchButton->text();
    }
    // The caption gains a blank while a reading box has the focus.
    f.Reading->setFocus();
    EXPECT_TRUE(f.windowTitle().endsWith(u"kanji "));
    focusNothing();
    EXPECT_TRUE(f.windowTitle().endsWith(u"kanji"));
}

namespace {

bool hasCyrillic(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

// The texts of the window's shown controls (captions, titles, tab texts and
// hints) that still hold Russian letters, each with its control's name.
QStringList russianLeft(QWidget& window) {
    QStringList left;
    const auto check = [&left](const QWidget* w, const QString& what, const QString& text) {
        if (hasCyrillic(text))
            left << QStringLiteral("%1 (%2 %3): %4")
                        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), what, text);
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &window) continue;
        // Typed and dictionary text is the user's and the data's, not the interface's.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) continue;
        check(w, QStringLiteral("hint"), w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) check(w, QStringLiteral("text"), l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, QStringLiteral("text"), b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, QStringLiteral("title"), g->title());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) {
                check(w, QStringLiteral("tab"), t->tabText(i));
                check(w, QStringLiteral("tab hint"), t->tabToolTip(i));
            }
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) check(w, QStringLiteral("item"), c->itemText(i));
    }
    // The menus' items (the radical table's highlighting, search and view
    // menus, the results panel's order menu …) whether open or not.
    for (QMenu* m : window.findChildren<QMenu*>())
        for (QAction* a : m->actions()) {
            check(m, QStringLiteral("item"), a->text());
            check(m, QStringLiteral("item hint"), a->toolTip());
        }
    // The entry tabs' hints are made when shown, in the language then in force.
    if (auto* lu = qobject_cast<TLookUp*>(&window))
        for (int i = 0; i < lu->EntryTabControl->count(); ++i)
            check(lu->EntryTabControl, QStringLiteral("tab hint"), lu->TabHint(i));
    return left;
}

}  // namespace

// Russian, then English again: every shown text of the window follows at
// once, with the frames that wrote a text of their own left open.
TEST_F(KeyboardWindow, NoRussianLeftAfterSwitchingBackToEnglish) {
    TLookUp& f = *form;
    auto* general = GeneralSettingsPageOf(f);
    ASSERT_NE(general, nullptr);
    RussianEdition = true;
    general->InterfaceLanguageBox->setCurrentIndex(1);
    general->InterfaceLanguageBox->setCurrentIndex(0);
    ASSERT_EQ(InterfaceLanguage, LangRussian);
    // Frames that write texts when they show something: the list with a
    // group, the flashcards, the entry's heading and an extra entry.
    f.LeftToolBarButtons[1]->click();  // "List"
    f.RightToolBarButtons[3]->click();  // "Flashcards"
    f.OpenInExtraEntry(f.Entry->CurrentKanji, 0, 2);
    f.EntryTabControl->setCurrentIndex(1);  // another tab: the heading is the window's
    QCoreApplication::processEvents();
    ASSERT_FALSE(russianLeft(f).isEmpty());  // the check sees the Russian interface

    general->InterfaceLanguageBox->setCurrentIndex(1);
    ASSERT_EQ(InterfaceLanguage, LangEnglish);
    QCoreApplication::processEvents();
    const QStringList left = russianLeft(f);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

// A button's hint is the window's own floating hint, with its shortcut on
// a second line in the key colour; Esc hides the word popup.
TEST_F(KeyboardWindow, FloatingHintAndWordPopup) {
    TLookUp& f = *form;
    QPushButton* table = f.RightToolBarButtons[1];
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, table->mapToGlobal(at));
    QApplication::sendEvent(table, &help);
    TFloatingHint* hint = FloatingHintOf(f);
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isVisible());
    ASSERT_EQ(hint->visiblePieces(), 3);
    EXPECT_EQ(hint->HintLabel[0]->text(), u("Table of 634 radicals"));
    EXPECT_EQ(hint->HintLabel[1]->text(), u("(kanji elements)"));
    EXPECT_EQ(hint->HintLabel[2]->text(), u("Ctrl-T,  F6"));
    EXPECT_GT(hint->HintLabel[1]->y(), hint->HintLabel[0]->y());
    EXPECT_EQ(hint->HintLabel[2]->palette().color(QPalette::WindowText), QColor(165, 42, 42));
    // Just below the button, inside the window.
    const QPoint below = table->mapTo(hint->parentWidget(), QPoint(0, table->height()));
    EXPECT_GE(hint->y(), below.y());
    EXPECT_LE(hint->geometry().right(), hint->parentWidget()->width() - 20);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table, &leave);
    EXPECT_FALSE(hint->isVisible());

    // The radical table's hint of a radical: name, strokes at its right,
    // the Japanese name below; the same radical again leaves it alone.
    ASSERT_TRUE(bool(f.RM->ShowRadicalHint));
    const QPoint cell = f.RM->mapToGlobal(QPoint(40, 60));
    // An info string as the program makes it: the five-digit glyph field first.
    f.RM->ShowRadicalHint(2061, 4, InfoGlyphField(0) + u("water@mizu!"), cell);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), 2061);
    EXPECT_EQ(hint->FirstLabel->text(), u("Water"));
    EXPECT_EQ(hint->CornerLabel->text(), u("4"));
    EXPECT_FALSE(hint->LabelB->text().isEmpty());
    EXPECT_EQ(hint->visiblePieces(), 0);  // no text-hint pieces left over
    EXPECT_GT(hint->LabelB->y(), hint->FirstLabel->y());
    EXPECT_GE(hint->CornerLabel->x(), hint->FirstLabel->x() + hint->FirstLabel->width());
    const QRect before = hint->geometry();
    f.RM->ShowRadicalHint(2061, 4, InfoGlyphField(0) + u("water@mizu!"), cell + QPoint(30, 30));
    EXPECT_EQ(hint->geometry(), before);
    f.RM->HideHint();
    EXPECT_FALSE(hint->isVisible());

    // The entry's kanji hint: the meaning first, the On readings below.
    ASSERT_TRUE(bool(f.Entry->services.ShowKanjiHint));
    const int kanji = f.Entry->CurrentKanji;
    f.Entry->services.ShowKanjiHint(kanji, f.Entry->mapToGlobal(QPoint(30, 30)));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), kanji);
    EXPECT_FALSE(hint->FirstLabel->text().isEmpty());
    EXPECT_FALSE(hint->LabelA->text().isEmpty() && hint->LabelB->text().isEmpty());
    f.Entry->services.HideKanjiHint();
    EXPECT_FALSE(hint->isVisible());

    // A result's kanji hint that would end within 40 of the window's bottom is
    // lifted to end 40 above it and steps 30 to the right; elsewhere it stays put.
    ASSERT_TRUE(bool(f.LUR->ShowKanjiHint));
    QWidget* host = hint->parentWidget();
    for (const int fromBottom : {300, 30}) {
        SCOPED_TRACE(fromBottom);
        const QPoint asked(100, host->height() - fromBottom);
        f.LUR->ShowKanjiHint(kanji, host->mapToGlobal(asked));
        ASSERT_TRUE(hint->isVisible());
        if (fromBottom > hint->height() + 40) {
            EXPECT_EQ(hint->pos(), asked);
        } else {
            EXPECT_EQ(hint->y(), host->height() - 40 - hint->height());
            EXPECT_EQ(hint->x(), asked.x() + int(std::lround(30 * WorkScale)));
        }
        // The same kanji again leaves it where it is.
        const QPoint shown = hint->pos();
        f.LUR->ShowKanjiHint(kanji, host->mapToGlobal(asked));
        EXPECT_EQ(hint->pos(), shown);
        f.LUR->HideKanjiHint();
    }

    // The popup shows a word of the words table; its close button and Esc hide it.
    words::TOneTangoForm* popup = WordPopupOf(f);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(words()->Results);
    words()->Results->ShowWordCardAt(1, f.mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_GT(popup->shownWord(), 0);
    auto* keep = popup->findChild<QToolButton*>(QStringLiteral("STGalkaButton"));
    auto* close = popup->findChild<QToolButton*>(QStringLiteral("STHideButton"));
    ASSERT_TRUE(keep && close);
    EXPECT_EQ(close->size(), QSize(12, 12));
    EXPECT_EQ(keep->size(), QSize(14, 14));
    EXPECT_EQ(keep->toolTip(), u("Keep on top"));
    keep->click();
    EXPECT_TRUE(popup->keptOnTop());
    f.InsertEntry(f.Entry->CurrentKanji + 1);  // moving on keeps a kept popup
    EXPECT_TRUE(popup->isVisible());
    close->click();
    EXPECT_FALSE(popup->isVisible());
    words()->Results->ShowWordCardAt(1, f.mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(popup->isVisible());
    focusNothing();
    ASSERT_TRUE(escEndsSomething());
    press(Qt::Key_Escape);
    EXPECT_EQ(LastKeyCommand(), shortcuts::Cmd::HideSingleWord);
    EXPECT_FALSE(popup->isVisible());
}

// A kanji's hint writes its readings in the chosen script: kana when kana
// are chosen (On readings in katakana also when "On by katakana" asks), and
// a kanji made in Japan is "国字" there. The options page's preview (kanji
// 心) writes them as the hint does, from its next showing on.
TEST_F(KeyboardWindow, KanjiHintReadingsFollowTheChosenScript) {
    TLookUp& f = *form;
    TFloatingHint* hint = FloatingHintOf(f);
    ASSERT_NE(hint, nullptr);
    f.LeftToolBarButtons[3]->click();  // "Options"
    TOptsFrame* opts = BuiltOptionsPage(f);
    TGeneralSettingsPage* general = GeneralSettingsPageOf(f);
    ASSERT_TRUE(opts && general);
    int uru = 0;  // 売: On "bai", first kun "uru"
    for (int n = 1; n < int(KanjiArray.size()) && !uru; ++n)
        if (CodeToText(n) == u("売")) uru = n;
    ASSERT_GT(uru, 0);
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    const QString savedString = f.Settings.TranscriptionSettingsString;
    struct Case {
        TranscriptionScript script;
        bool onByKatakana;
        const char* on;
        const char* kun;
        const char* kokuji;
        const char* previewOn;
    } cases[] = {
        {TranscriptionScript::Romaji, false, "BAI", "uru", "Kokuji", "SHIN"},
        {TranscriptionScript::Hiragana, false, "ばい", "うる", "国字", "しん"},
        {TranscriptionScript::Hiragana, true, "バイ", "うる", "国字", "シン"},
        {TranscriptionScript::Katakana, false, "バイ", "ウル", "国字", "シン"},
    };
    const QPoint at = f.Entry->mapToGlobal(QPoint(30, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.script) * 10 + int(c.onByKatakana));
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.OnByKatakana = c.onByKatakana;
        f.LUR->HideKanjiHint();
        f.LUR->ShowKanjiHint(uru, at);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->LabelA->text(), u(c.on));
        EXPECT_TRUE(hint->LabelA->font().bold());
        EXPECT_EQ(hint->LabelB->text(), u(c.kun));
        // The same kanji as one made in Japan (no such kanji in the default data).
        const QString on = std::exchange(KanjiArray[size_t(uru)].Onyomi, u("-"));
        f.LUR->HideKanjiHint();
        f.LUR->ShowKanjiHint(uru, at);
        KanjiArray[size_t(uru)].Onyomi = on;
        EXPECT_EQ(hint->LabelA->text(), u(c.kokuji));
        EXPECT_FALSE(hint->LabelA->font().bold());  // the word "kokuji" is not a reading
        // The script is chosen and saved on another page; the preview is seen
        // on coming back.
        f.Settings.TranscriptionSettingsString = CurrentTranscriptionSettings.ToString();
        opts->OpenSubPage(OptionsSubPage::Transcription);
        opts->OpenSubPage(OptionsSubPage::General);
        ASSERT_TRUE(general->isVisible());
        EXPECT_EQ(general->KanjiHint->LabelA->text(), u(c.previewOn));
    }
    CurrentTranscriptionSettings = saved;
    f.Settings.TranscriptionSettingsString = savedString;
    f.LUR->HideKanjiHint();
}

// A kanji the user named (a name read at start, or given in this run) is
// hinted by the user's name in italics, its variants read "a / b".
TEST_F(KeyboardWindow, KanjiHintNamesTheUsersName) {
    TLookUp& f = *form;
    TFloatingHint* hint = FloatingHintOf(f);
    ASSERT_NE(hint, nullptr);
    const int k = f.Entry->CurrentKanji;
    ASSERT_GT(k, 0);
    const QString nick = KanjiArray[size_t(k)].Nick;
    const QVector<TNewKanNames> names = NewKanNames;
    ASSERT_FALSE(nick.endsWith(u'@'));
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"river", "River"}, {"river*stream*", "River / stream"}, {"river*stream*brook*", "River / stream / brook"}};
    const QPoint at = f.Entry->mapToGlobal(QPoint(30, 30));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As the start reads the names file: the nick only marked.
        NewKanNames = {TNewKanNames{k, u(c.name)}};
        KanjiArray[size_t(k)].Nick = nick + u'@';
        f.LUR->HideKanjiHint();
        f.LUR->ShowKanjiHint(k, at);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->FirstLabel->text(), u(c.shown));
        EXPECT_TRUE(hint->FirstLabel->font().italic());
    }
    KanjiArray[size_t(k)].Nick = nick;
    NewKanNames = names;
    f.LUR->HideKanjiHint();
}

// A click on the radical table's frame itself puts the word popup away,
// unless it is kept on top, and the floating hint with it.
TEST_F(KeyboardWindow, ClickOnTheRadicalFrameHidesTheWordPopup) {
    TLookUp& f = *form;
    words::TOneTangoForm* popup = WordPopupOf(f);
    TFloatingHint* hint = FloatingHintOf(f);
    ASSERT_TRUE(popup && hint && words()->Results);
    const auto clickFrame = [&] {
        const QPointF at(2, f.RM->height() - 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, f.RM->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(f.RM, &press);
    };
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        words()->Results->ShowWordCardAt(1, f.mapToGlobal(QPoint(200, 200)));
        ASSERT_TRUE(popup->isVisible());
        popup->setKeptOnTop(kept);
        hint->ShowCommonHint(u("hint"), QPoint(300, 200));
        clickFrame();
        EXPECT_EQ(popup->isVisible(), kept);
        EXPECT_FALSE(hint->isVisible());
        popup->setKeptOnTop(false);
        popup->HideSingleTango();
    }
}

// The compressed view is laid out for the window's height: a new width
// keeps it, a new height ends it.
TEST_F(KeyboardWindow, ANewWindowHeightEndsTheCompressedView) {
    TLookUp& f = *form;
    focusNothing();
    press(Qt::Key_7, Qt::ControlModifier);
    press(Qt::Key_7, Qt::ControlModifier);
    ASSERT_TRUE(f.RM->CompressedMenuShown);
    ASSERT_TRUE(f.ResizeHandlingOn);
    f.resize(f.width() + 30, f.height());
    EXPECT_TRUE(f.RM->CompressedMenuShown);
    f.resize(f.width(), f.height() + 40);
    EXPECT_FALSE(f.RM->CompressedMenuShown);
}

// Ctrl+digit is the table's own column command: the column lit with its
// number marked in the strips, then its packed view folded into display
// columns of 25 rows, then the whole table again with the column still
// lit; with one-click compression the first press packs, folded.
TEST_F(KeyboardWindow, CtrlDigitTogglesBetweenTheLitColumnAndItsFoldedPackedView) {
    TRM& rm = *form->RM;
    const auto foldedOver = [&](int n) {
        std::set<int> columns;
        for (int d = 1; d <= rm.Compressed.rowCount(); ++d)
            for (int c = 1; c <= radtable::ColumnCount; ++c)
                if (rm.Compressed.tableRow(c, d) > 0) {
                    if (rm.Compressed.tableColumn(c, d) != n) return std::set<int>{};
                    columns.insert(c);
                }
        return columns;
    };
    const struct {
        bool oneClick;
        bool packed[3];  // after each of three Ctrl+7
    } cases[] = {{false, {false, true, false}}, {true, {true, false, true}}};
    int cells7 = 0;
    for (int r = 1; r <= radtable::RowCount; ++r) cells7 += radtable::CellCode(7, r) != 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneClick ? "one-click compression" : "plain");
        rm.Layer.BlackAll();
        rm.Pointer.OneClickCompression = c.oneClick;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            focusNothing();
            press(Qt::Key_7, Qt::ControlModifier);
            ASSERT_EQ(rm.CompressedMenuShown, c.packed[i]);
            EXPECT_EQ(HighlightedColumn, 7);
            EXPECT_EQ(rm.DigitPanelTag, 7);
            EXPECT_EQ(rm.Layer.litCount(), cells7);
            if (c.packed[i]) { EXPECT_EQ(foldedOver(7), (std::set<int>{7, 8, 9})); }
        }
    }
    rm.Pointer.OneClickCompression = false;
    rm.Layer.BlackAll();
}

// Ctrl+Space over the packed primary radicals: the whole table again,
// scrolled to the cell last clicked in the packed view (with none clicked
// yet, to the packed view's first cell), the red frame put on that cell and
// the primary radicals lit anew over the whole table.
TEST_F(KeyboardWindow, CtrlSpaceLeavesThePackedPrimaryRadicalsOntoTheClickedCell) {
    TRM& rm = *form->RM;
    QScrollBar* bar = rm.RadicalMenu->verticalScrollBar();
    const radtable::Geometry& g = rm.Pointer.geometry;
    const double scale = WorkScale > 0 ? WorkScale : 1.0;
    QAction* primary = rm.HighlightItems.at(u("hlPrimary"));
    rm.HighlightItems.at(u("hlRestoreAfterSelection"))->setChecked(false);  // a click keeps the packed view
    rm.HighlightItems.at(u("hlOneClickCompression"))->setChecked(false);
    const auto ctrlSpace = [&] {
        focusNothing();
        QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));  // over no panel
        press(Qt::Key_Space, Qt::ControlModifier);
    };
    const auto primaryLitOverTheTable = [&] {
        EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()).toStdString(), "DecompressAndPrimary");
        EXPECT_FALSE(rm.CompressedMenuShown);
        EXPECT_TRUE(rm.DigitPanel->isVisible());
        EXPECT_EQ(rm.DigitPanelTag, 0);
        EXPECT_EQ(rm.Layer.litCount(), 72);
        EXPECT_TRUE(rm.Layer.HighlightedVisible);
        EXPECT_FALSE(primary->isEnabled());
    };

    // No cell clicked yet; the table was on its second page when packed.
    ASSERT_EQ(rm.Pointer.VER, 0);
    focusNothing();
    QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));
    press(Qt::Key_PageDown);
    ASSERT_GT(bar->value(), 0);
    ctrlSpace();  // lit
    ASSERT_FALSE(primary->isEnabled());
    ctrlSpace();  // packed
    ASSERT_TRUE(rm.CompressedMenuShown);
    const QPoint first = rm.packedTableCell(1, 1);
    ctrlSpace();
    primaryLitOverTheTable();
    EXPECT_EQ(rm.Pointer.VER, first.y());
    EXPECT_EQ(bar->value(), 0) << "the first page, where the packed view's first cell lies";

    // A cell out of the first page's view (rows 26-50) clicked in the packed view.
    ctrlSpace();
    ASSERT_TRUE(rm.CompressedMenuShown);
    QPoint shown, cell;
    for (int d = 1; d <= rm.Compressed.rowCount() && shown.isNull(); ++d)
        for (int c = 1; c <= radtable::ColumnCount && shown.isNull(); ++c)
            if (rm.packedTableCell(c, d).y() > 27) {
                shown = QPoint(c, d);
                cell = rm.packedTableCell(c, d);
            }
    ASSERT_FALSE(shown.isNull());
    const QPointF centre = QRectF(g.cellRect(shown.x(), shown.y())).center() / scale;
    QTest::mouseClick(rm.Canvas, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(rm.CompressedMenuShown);
    ASSERT_EQ(QPoint(rm.Pointer.HOR, rm.Pointer.VER), cell);
    ctrlSpace();
    primaryLitOverTheTable();
    EXPECT_EQ(bar->value(), std::min(int(std::nearbyint(25 * g.pitch() / scale)), bar->maximum()));
    EXPECT_EQ(rm.Pointer.CodeInTheFrame, radtable::CellCode(cell.x(), cell.y())) << "the red frame went to the cell";
    EXPECT_FALSE(rm.Pointer.RedFrameVisible) << "and the new highlighting took it away";
}

// A press on a resizing strip starts no drag while the word popup lies
// across it; a popup beside the strip, or none, leaves the strip its press.
TEST_F(KeyboardWindow, WordPopupAcrossAStripTakesItsPress) {
    TLookUp& f = *form;
    arrangeThreePanels();
    words::TOneTangoForm* popup = WordPopupOf(f);
    ASSERT_TRUE(popup && words()->Results);
    for (QFrame* strip : {f.LeftResizingStrip, f.RightResizingStrip}) {
        ASSERT_TRUE(strip->isVisible());
        const int stripLeft = strip->mapToGlobal(QPoint(0, 0)).x();
        const struct {
            const char* name;
            int popupLeft;  // on the screen; 0: no popup
            bool drags;
        } cases[] = {{"across the strip", stripLeft - 20, false},
                     {"starting on the strip", stripLeft + 2, true},
                     {"no popup", 0, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(strip == f.LeftResizingStrip ? "left strip, " : "right strip, ") + c.name);
            if (c.popupLeft != 0) {
                words()->Results->ShowWordCardAt(1, f.mapToGlobal(QPoint(200, 200)));
                ASSERT_TRUE(popup->isVisible());
                const QPoint to(c.popupLeft, strip->mapToGlobal(QPoint(0, 40)).y());
                popup->move(popup->parentWidget() ? popup->parentWidget()->mapFromGlobal(to) : to);
                ASSERT_EQ(popup->mapToGlobal(QPoint(0, 0)).x(), c.popupLeft);
                ASSERT_GT(popup->width(), 40);
            }
            const QPoint at(3, 10);
            QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(f.StripMoving, c.drags);
            QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_FALSE(f.StripMoving);
            popup->HideSingleTango();
        }
    }
}

// The word popup and the nothing-found panel fade in and then cast a
// shadow, only with the hints' shadow choice on.
TEST_F(KeyboardWindow, PopupShadowsFollowTheHintChoice) {
    TLookUp& f = *form;
    words::TOneTangoForm* popup = WordPopupOf(f);
    ASSERT_TRUE(popup && words()->Results && f.NoResultsFrame);
    const QString saved = f.Settings.RadicalHintSettings;
    const struct {
        const char* name;
        QWidget* w;
        std::function<void()> show, hide;
    } popups[] = {
        {"word popup", popup, [&] { words()->Results->ShowWordCardAt(1, f.mapToGlobal(QPoint(200, 200))); },
         [&] { popup->HideSingleTango(); }},
        {"nothing found", f.NoResultsFrame, [&] { f.NoResultsFrame->show(); }, [&] { f.HideNoResultsRectangle(); }},
    };
    for (const auto& p : popups) {
        for (const bool shadow : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (shadow ? " shadow" : " none"));
            HintChoices h = HintChoices::FromStrings(f.Settings.KanjiHintSettings, f.Settings.RadicalHintSettings);
            h.Shadow = shadow;
            f.Settings.RadicalHintSettings = h.RadicalString();
            p.hide();
            p.show();
            ASSERT_TRUE(p.w->isVisible());
            QPropertyAnimation* fade = nullptr;
            for (QPropertyAnimation* a : p.w->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
                if (a->state() == QAbstractAnimation::Running) fade = a;
            ASSERT_NE(fade, nullptr);
            EXPECT_EQ(p.w->graphicsEffect()->metaObject()->className(), std::string("QGraphicsOpacityEffect"));
            fade->setCurrentTime(fade->duration());  // the fade-in at its end
            EXPECT_EQ(qobject_cast<QGraphicsDropShadowEffect*>(p.w->graphicsEffect()) != nullptr, shadow);
            p.hide();
        }
    }
    f.Settings.RadicalHintSettings = saved;
}

// The scope page's hints (marks, buttons) are the window's own floating hint,
// with the pale-colour remark in italics on the last line.
TEST_F(KeyboardWindow, ScopePageHintsAreTheWindowsOwnHint) {
    TLookUp& f = *form;
    f.LeftToolBarButtons[3]->click();  // "Options"
    TOptsFrame* opts = BuiltOptionsPage(f);
    ASSERT_NE(opts, nullptr);
    opts->OpenSubPage(OptionsSubPage::UtilityGroups);
    ASSERT_NE(f.ScopePage, nullptr);
    ASSERT_TRUE(f.ScopePage->isVisibleTo(f.Opts));
    TFloatingHint* hint = FloatingHintOf(f);
    ASSERT_NE(hint, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(f.ScopePage->Jimmei6Image), static_cast<QWidget*>(f.ScopePage->SaveButton)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QPoint at(3, 3);
        QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &help);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_GE(hint->visiblePieces(), 2);
        EXPECT_TRUE(QToolTip::text().isEmpty());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        EXPECT_FALSE(hint->isVisible());
    }
    EXPECT_EQ(hint->HintLabel[0]->text(), u("Click on this button to save your"));
}

// The scope page's "View" over a group the stored counts still promise but
// the table no longer holds: the nothing-found panel over the entry, as
// after a partial search; a group with kanji lists them instead.
TEST_F(KeyboardWindow, ScopeViewThatFindsNothingShowsTheNothingFoundPanel) {
    TLookUp& f = *form;
    f.LeftToolBarButtons[3]->click();  // "Options"
    TOptsFrame* opts = BuiltOptionsPage(f);
    ASSERT_NE(opts, nullptr);
    opts->OpenSubPage(OptionsSubPage::UtilityGroups);
    ASSERT_NE(f.ScopePage, nullptr);
    // The first grade's kanji move out of every group; its count stays.
    f.ScopePage->Connection->exec(QStringLiteral("update Kanji set Utility=99 where Utility=1"));
    QTest::mouseClick(f.ScopePage->UncheckAllButton, Qt::LeftButton);
    f.ScopePage->Box[1]->click();
    ASSERT_TRUE(f.ScopePage->SearchButton->isEnabled());
    QTest::mouseClick(f.ScopePage->SearchButton, Qt::LeftButton);
    ASSERT_TRUE(f.NoResultsFrame->isVisible());
    EXPECT_EQ(f.NoResultsFrame->ModeLabel->text(), u("(partially specified kanji)"));
    EXPECT_EQ(f.SearchBoxes->LastSearchKind, QLatin1Char('P'));
    EXPECT_FALSE(f.UnR->isVisible());
    // The second grade still has its kanji: the unfolded list, no panel.
    f.NoResultsFrame->OKButtonClick();
    f.ScopePage->Box[1]->click();
    f.ScopePage->Box[2]->click();
    QTest::mouseClick(f.ScopePage->SearchButton, Qt::LeftButton);
    EXPECT_FALSE(f.NoResultsFrame->isVisible());
    EXPECT_TRUE(f.UnR->isVisible());
}

// The pad in the real window: Ctrl+M paints the drawn radicals in colours
// and takes them away again, Ctrl+K lists the kanji holding the drawn
// radicals in the results panel, and the pad settings page changes the pad
// at once.
TEST_F(KeyboardWindow, PadKeysAndThePadSettingsPage) {
    focusNothing();
    press(Qt::Key_J, Qt::ControlModifier);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    const auto idle = [&] {
        if (!qz->Session.Busy()) return true;
        QSignalSpy spy(&qz->Session, &pad::PadSession::Idle);
        return spy.wait(60000);
    };
    const auto draw = [&](QPointF a, QPointF b, QPointF c, QPointF d) {
        const double w = qz->Gamen->width(), h = qz->Gamen->height();
        padtest::stroke(qz->Gamen, padtest::line({w * a.x(), h * a.y()}, {w * b.x(), h * b.y()}));
        padtest::stroke(qz->Gamen, padtest::line({w * c.x(), h * c.y()}, {w * d.x(), h * d.y()}));
        ASSERT_TRUE(idle());
    };
    // Two strokes far apart that no rule joins: two radicals.
    draw({0.2, 0.1}, {0.2, 0.4}, {0.55, 0.85}, {0.9, 0.85});
    ASSERT_EQ(qz->Session.Result().radicals.size(), 2u);
    focusNothing();
    press(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(idle());
    EXPECT_EQ(qz->Session.RadicalHighlight(0), 1);
    EXPECT_EQ(qz->Session.RadicalHighlight(1), 2);
    press(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(idle());
    EXPECT_EQ(qz->Session.RadicalHighlight(0), 0);
    // Nothing to split: Ctrl+B changes nothing.
    press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(idle());
    EXPECT_EQ(qz->Session.Result().radicals.size(), 2u);

    // 二 and Ctrl+K: the results list the kanji holding 二.
    qz->ClearAll();
    ASSERT_TRUE(idle());
    draw({0.25, 0.3}, {0.72, 0.3}, {0.15, 0.7}, {0.85, 0.7});
    ASSERT_EQ(qz->KanjiImage->Text(), u("二"));
    focusNothing();
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(idle());
    const int benevolence = QString(u("仁")).toUcs4().at(0);
    bool listed = false;
    for (int k : form->LUR->FoundKanji) listed = listed || pad::TQZ::KanjiText(k) == u("仁");
    EXPECT_TRUE(listed) << benevolence;

    // A stroke under way holds the window's keys back, also while the pen is
    // beside the canvas: Esc clears nothing until the pen is up.
    {
        const double w = qz->Gamen->width(), h = qz->Gamen->height();
        const size_t before = qz->Session.Layers().size();
        padtest::mouse(qz->Gamen, QEvent::MouseButtonPress, {w * 0.3, h * 0.5}, Qt::LeftButton, {});
        padtest::mouse(qz->Gamen, QEvent::MouseMove, {w * 0.6, h * 0.5}, Qt::LeftButton, {});
        padtest::mouse(qz->Gamen, QEvent::MouseMove, {w + 30, h * 0.5}, Qt::LeftButton, {});
        focusNothing();
        press(Qt::Key_Escape);
        EXPECT_EQ(qz->Session.Layers().size(), before) << "Esc cleared the pad under the pen";
        padtest::mouse(qz->Gamen, QEvent::MouseButtonRelease, {w + 30, h * 0.5}, Qt::NoButton, {});
        ASSERT_TRUE(idle());
        EXPECT_EQ(qz->Session.Layers().size(), before + 1);
        focusNothing();
        press(Qt::Key_Escape);
        EXPECT_TRUE(qz->Session.Layers().empty());
    }

    // The settings page: kana off hides the kana cell; keeping the boxes on
    // the page hides the pad's and shows the page's, which work the same.
    auto* page = qobject_cast<TQuilloSettingsForm*>(OptionsPageOf(*form)->SubPage(OptionsSubPage::QuilloSettings));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(qz->KanaImage->isVisible());
    page->KanaCheckBox->setChecked(false);
    EXPECT_FALSE(qz->KanaImage->isVisible());
    page->MoveHereCheckBox->setChecked(true);
    EXPECT_FALSE(qz->QuilloPartialSearchCheckBox->isVisible());
    EXPECT_TRUE(page->QuilloPartialSearchCheckBox->isVisibleTo(page));
    page->QuilloPartialSearchCheckBox->setChecked(true);
    EXPECT_TRUE(qz->Session.Settings().PartialSearch);
    // And the pad's own box, when shown again, tells the page.
    page->MoveHereCheckBox->setChecked(false);
    EXPECT_TRUE(qz->QuilloPartialSearchCheckBox->isVisible());
    qz->QuilloPartialSearchCheckBox->click();
    EXPECT_FALSE(page->QuilloPartialSearchCheckBox->isChecked());
    EXPECT_FALSE(page->Values().PartialSearch);
}

}  // namespace

// Esc during a drill asks whether to stop it; the yes ends the run, and the
// same Esc asks nothing more (the question took the focus away meanwhile).
TEST_F(KeyboardWindow, EscStopsTheDrillAndAsksOnlyOnce) {
    press(Qt::Key_D, Qt::ControlModifier);
    auto* drill = form->findChild<TDrillForm*>();
    ASSERT_TRUE(drill && drill->isVisible());
    drill->KanaRB->click();  // a scope that needs no group file
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    ASSERT_TRUE(drill->ClearButton->isEnabled());
    QStringList asked;
    QTimer answer;  // the user's answers: yes to the first question, no to any other
    QObject::connect(&answer, &QTimer::timeout, [this, &asked] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* box = qobject_cast<TMessageForm*>(modal);
        asked << (box ? box->Label1->text() : QString::fromUtf8(modal->metaObject()->className()));
        // The box had the activation: back in the window no control has the
        // focus yet, as a window system leaves it.
        if (QWidget* had = form->focusWidget()) had->clearFocus();
        if (box && asked.size() == 1) box->OKButtonClick();
        else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
    });
    answer.start(10);
    drill->KanaBox->setFocus();  // a control that leaves Esc to its parents
    press(Qt::Key_Escape);
    answer.stop();
    EXPECT_EQ(asked, QStringList{u("Stop the flashcard session?")});
    EXPECT_FALSE(drill->Session.running());
    EXPECT_TRUE(form->isVisible());
}

// The window hands a key to the panel under the pointer; one the panel
// leaves climbs back to the window, which with no control focused takes
// keys itself: there it is not handed on again (it went round without end
// until the stack ran out). The flashcard panel before a session leaves
// its arrows so.
TEST_F(KeyboardWindow, AKeyThePanelLeavesIsNotHandedToItAgain) {
    press(Qt::Key_D, Qt::ControlModifier);
    auto* drill = form->findChild<TDrillForm*>();
    ASSERT_TRUE(drill && drill->isVisible());
    ASSERT_FALSE(drill->Session.running());
    QCursor::setPos(drill->mapToGlobal(drill->rect().center()));
    if (!drill->rect().contains(drill->mapFromGlobal(QCursor::pos()))) GTEST_SKIP() << "the pointer cannot be placed here";
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        press(k);
        EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()).toStdString(), "DrillKey") << k;
    }
    EXPECT_TRUE(form->isVisible());
}

// With no delay after an answer the card waits for Next: the Enter that
// sends a typed answer checks it, and the next Enter goes on to the next
// card, wherever the answer left the focus.
TEST_F(KeyboardWindow, EnterAfterATypedAnswerGoesToTheNextCard) {
    press(Qt::Key_D, Qt::ControlModifier);
    auto* drill = form->findChild<TDrillForm*>();
    ASSERT_TRUE(drill && drill->isVisible());
    drill->KanaRB->click();  // a scope that needs no group file
    drill->RBManualInput->click();
    QAction* untilNext = nullptr;
    for (QAction* a : drill->DAA)
        if (a->data().toInt() == 9) untilNext = a;
    ASSERT_TRUE(untilNext);
    untilNext->trigger();
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    ASSERT_TRUE(drill->ManualInputEdit->isVisible());
    const int first = drill->Session.Run.CurrentNumber;
    drill->ManualInputEdit->setFocus();
    drill->ManualInputEdit->setText(QStringLiteral("qq"));  // wrong: with one attempt it ends the question
    press(Qt::Key_Return);
    ASSERT_EQ(drill->Session.Run.node().Chosen, drills::TypedWrong);
    EXPECT_EQ(drill->Session.Run.CurrentNumber, first) << "the card waits for Next";
    press(Qt::Key_Return);
    EXPECT_EQ(drill->Session.Run.CurrentNumber, first + 1);
    EXPECT_LT(drill->Session.Run.node().Chosen, 0) << "the next card is not answered yet";
}

// With the pointer over the flashcard groups and their new-group panel open,
// the window hands Enter and Tab to the frame: Tab walks round the panel's
// controls instead of moving through the side panels, and Enter creates the
// group once it has a name.
// A click on the group editor's background hides the window's floating hint
// and the word card (a word tile's full definition) and ends moving mode.
TEST_F(KeyboardWindow, ClickOnTheGroupFramesBackgroundHidesTheWordCardAndTheHint) {
    drills::TDG first;
    first.Name = QStringLiteral("first");
    first.Items = {drills::DGItem::OfKanji(1), drills::DGItem::OfKanji(2)};
    QString error;
    ASSERT_TRUE(drills::SaveGroupsInFile(QDir(folder).filePath(QStringLiteral("mine.kdg")), {first}, false, &error))
        << error.toStdString();
    press(Qt::Key_G, Qt::ControlModifier);
    TLookUp& f = *form;
    auto* groups = f.findChild<TDGForm*>();
    ASSERT_TRUE(groups && groups->isVisible());
    words::TOneTangoForm* popup = WordPopupOf(f);
    TFloatingHint* hint = FloatingHintOf(f);
    ASSERT_TRUE(popup && hint && words()->Results);
    words()->Results->ShowWordCardAt(1, f.mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(popup->isVisible());
    hint->ShowCommonHint(u("hint"), QPoint(300, 200));
    ASSERT_TRUE(hint->isVisible());
    groups->MarkToMove(1, 1);
    const QPoint at(groups->Scroll1->x() + 20, groups->Scroll1->geometry().bottom() + 12);
    ASSERT_LT(at.y(), groups->height());
    ASSERT_EQ(groups->childAt(at), nullptr) << "a control stands there";
    QTest::mouseClick(groups, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(groups->MovingItem, -1);
}

TEST_F(KeyboardWindow, EnterAndTabOverTheGroupsWorkTheNewGroupPanel) {
    // A group file for the frame to open: without one it makes no groups.
    drills::TDG first;
    first.Name = QStringLiteral("first");
    first.Items = {drills::DGItem::OfKanji(1)};
    QString error;
    ASSERT_TRUE(drills::SaveGroupsInFile(QDir(folder).filePath(QStringLiteral("mine.kdg")), {first}, false, &error))
        << error.toStdString();
    press(Qt::Key_G, Qt::ControlModifier);
    auto* groups = form->findChild<TDGForm*>();
    ASSERT_TRUE(groups && groups->isVisible());
    groups->NewGroupButton->click();
    ASSERT_TRUE(groups->AddGroupRect->isVisible());
    const int before = groups->Groups.DGN();
    const int leftTab = form->LeftPanelTab, rightTab = form->RightPanelTab;
    const auto ran = [] { return shortcuts::CmdName(LastKeyCommand()).toStdString(); };
    QCursor::setPos(groups->mapToGlobal(groups->rect().center()));
    groups->GroupNameEdit->setFocus();
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QWidget* focus;
    } walk[] = {
        {"Tab to the description", Qt::Key_Tab, Qt::NoModifier, groups->NewDMemo},
        {"Tab past the disabled Create", Qt::Key_Tab, Qt::NoModifier, groups->AddGroupCancelButton},
        {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, groups->NewDMemo},
        {"Shift+Tab to the name", Qt::Key_Backtab, Qt::ShiftModifier, groups->GroupNameEdit},
    };
    for (const auto& w : walk) {
        press(w.key, w.mods);
        EXPECT_EQ(ran(), "GroupsKey") << w.name;
        EXPECT_EQ(QApplication::focusWidget(), w.focus) << w.name;
    }
    EXPECT_EQ(form->LeftPanelTab, leftTab);
    EXPECT_EQ(form->RightPanelTab, rightTab);
    EXPECT_TRUE(groups->isVisible());

    // No name yet, Create disabled: the groups do not take Enter, which goes
    // to the window's own Enter and finds nothing to search.
    press(Qt::Key_Return);
    EXPECT_NE(ran(), "GroupsKey");
    EXPECT_TRUE(groups->AddGroupRect->isVisible());
    EXPECT_EQ(groups->Groups.DGN(), before);
    QTest::keyClicks(groups->GroupNameEdit, QStringLiteral("keys"));
    press(Qt::Key_Return);
    EXPECT_EQ(ran(), "GroupsKey");
    EXPECT_FALSE(groups->AddGroupRect->isVisible());
    ASSERT_EQ(groups->Groups.DGN(), before + 1);
    EXPECT_TRUE(std::any_of(groups->Groups.DG.begin(), groups->Groups.DG.end(),
                            [](const auto& g) { return g.Name == u("keys"); }));
    SetNextMessageAnswer(MessageAnswer::No);  // the window's closing asks whether to save the file
}

// The options page opened again by its bar button shows the page last used
// as it was left: a script chosen but not saved is still chosen.
TEST_F(KeyboardWindow, OptionsOpenedAgainKeepWhatThePageHasNotSaved) {
    TLookUp& f = *form;
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    const QString savedString = f.Settings.TranscriptionSettingsString;
    f.LeftToolBarButtons[3]->click();  // "Options"
    TOptsFrame* opts = OptionsPageOf(f);
    ASSERT_NE(opts, nullptr);
    opts->PageButton(OptionsSubPage::Transcription)->click();
    auto* tr = qobject_cast<TTranscriptionForm*>(opts->SubPage(OptionsSubPage::Transcription));
    ASSERT_NE(tr, nullptr);
    ASSERT_FALSE(tr->TrOKButton->isEnabled());
    tr->KunreiButton->click();
    ASSERT_TRUE(tr->TrOKButton->isEnabled());
    const QString verdict = tr->TrCommonLabel->text();
    f.LeftToolBarButtons[0]->click();  // "Words" takes the column
    f.LeftToolBarButtons[3]->click();  // and "Options" again
    QApplication::processEvents();
    EXPECT_EQ(opts->CurrentSubPage(), OptionsSubPage::Transcription);
    EXPECT_TRUE(tr->isVisible());
    EXPECT_EQ(tr->TrCommonLabel->text(), verdict);
    EXPECT_TRUE(tr->TrOKButton->isEnabled());
    tr->TrCancelButton->click();
    CurrentTranscriptionSettings = saved;
    f.Settings.TranscriptionSettingsString = savedString;
}

// Right after a first start on a small desktop, before any click: the
// window system has not activated the window, and keys go to the control
// the window itself has focused. Tab after Tab still walks the side
// panels from the help on: table, pad, flashcards, groups, words, list.
class KeyboardAtStart : public testsupport::FullDatabaseWindowTest {
protected:
    KeyboardAtStart() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
};

TEST_F(KeyboardAtStart, TabWalksTheSidePanelsBeforeAnyClick) {
    QFile::remove(SettingsFilePath(folder, velmora()));
    startOnDesktop(800, 600);
    if (HasFatalFailure()) return;
    ASSERT_EQ(form->PanelsN, 2);
    ASSERT_TRUE(form->Settings.TabKeyNavigation);
    ASSERT_EQ(form->LeftPanelTab, panelrules::LeftHelp);
    ASSERT_TRUE(form->Hlp->isVisible());
    // No window is active, as on a display whose window manager has not
    // given this one the focus: no control of the program has it.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    const struct {
        const char* name;
        int left, right;
        QWidget* frame;
    } walk[] = {
        {"Table", -1, panelrules::RightTable, form->RM},
        {"Pad", -1, panelrules::RightPad, form->QZ},
        {"Flashcards", -1, panelrules::RightFlashcards, nullptr},
        {"Groups", -1, panelrules::RightGroups, nullptr},
        {"Words", panelrules::LeftWords, -1, form->PhD},
        {"List", panelrules::LeftList, -1, form->UnR},
    };
    for (const auto& step : walk) {
        SCOPED_TRACE(step.name);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->LeftPanelTab, step.left);
        EXPECT_EQ(form->RightPanelTab, step.right);
        QWidget* frame = step.frame                                       ? step.frame
                         : step.right == panelrules::RightFlashcards ? static_cast<QWidget*>(form->drillForm())
                                                                          : static_cast<QWidget*>(form->groupForm());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
    }
}
