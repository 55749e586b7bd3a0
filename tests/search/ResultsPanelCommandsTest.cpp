// The keys and clicks of the results panel on the real main window and the
// full default database: each key the window routes to the panel reaches
// its action, each modifier click its target, the hint over a cell, the
// wheel, and the flashcard group shown at start.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/KanjiArrays.h"
#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/DrillSettings.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"
#include "search/UnfoldedList.h"
#include "search/widgets/LookUpRes.h"
#include "search/HighlightLayer.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/HintMarkup.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"
#include "search/widgets/NothingFoundPanel.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class ResultsPanelCommands : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    // withGroups: the stock flashcard-group files lie beside the database.
    void start(bool withGroups) {
        path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        ResetProgramState();
        ResetRadicalSelection();
        folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));
        if (withGroups) {
            const QString samples =
                testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("samples.kdg"));
            if (samples.isEmpty()) GTEST_SKIP() << "no stock flashcard groups made with the database";
            ASSERT_TRUE(QFile::copy(samples, QDir(folder).filePath(QStringLiteral("samples.kdg"))));
        }
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A skip or a failed assertion inside start() ends only start(); the
    // test asks here and ends too.
    bool started() const { return form && !IsSkipped() && !HasFatalFailure(); }
    void SetUp() override {}
    void TearDown() override {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        SetNextMessageAnswer(std::nullopt);
        delete TheDataModule;
        TheDataModule = nullptr;
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        ResetRadicalSelection();
        ResetProgramState();
    }
    // A search that finds many kanji: every kanji with the radical 口.
    void searchMany() {
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u("口")))
            if (e->column > 0) {
                code = e->code;
                break;
            }
        const QPoint cell = radtable::ButtonByCode(code);
        ASSERT_GT(cell.x(), 0);
        form->RM->ScrollTheMenu(cell.y());
        const QPoint at = form->RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
        QTest::mouseClick(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(form->PartialButton, Qt::LeftButton);
        ASSERT_GT(form->LUR->Chislo, 100);
    }
    // A key as the user presses it with no text box focused: through the
    // window's keyboard hook.
    void press(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        form->setFocus();
        QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));  // over no panel
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != form.get()) to = form.get();
        QTest::keyClick(to, Qt::Key(key), m);
    }
    TLookUpRes& lur() { return *form->LUR; }
    int offset() { return lur().ScrollOffset(); }
    // The middle of the glyph of a cell, on the panel's scrolled surface.
    QPoint glyphOf(int cell) {
        const TLookUpRes& r = *form->LUR;
        const int w = r.CellWidth;
        if (r.BiggerWindow) return QPoint((cell % r.WidthInCells) * w + w / 2, (cell / r.WidthInCells) * w + w / 2);
        return QPoint(cell * w + w / 2, w / 2);
    }
    void clickCell(int cell, Qt::KeyboardModifiers m) {
        QTest::mouseClick(lur().surface(), Qt::LeftButton, m, glyphOf(cell));
    }

    QString path, folder;
    std::unique_ptr<TLookUp> form;
};

TEST_F(ResultsPanelCommands, EachKeyReachesItsActionInTheRow) {
    start(false);
    if (!started()) return;
    searchMany();
    TLookUpRes& r = lur();
    ASSERT_FALSE(r.BiggerWindow);
    const int cw = r.CellWidth, wide = r.WidthInCells;
    int before = 0;
    // The kanji of the n-th visible cell, counted from the scrolled offset.
    const auto visible = [&](int n) { return r.KanjiTags[size_t(std::lround(double(offset()) / cw) + n - 1)]; };
    int expected = 0;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        std::function<void()> before;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"Right: one cell on", Qt::Key_Right, Qt::NoModifier, [&] { before = offset(); },
         [&] { return offset() == before + cw; }},
        {"Alt+D: one cell on", Qt::Key_D, Qt::AltModifier, [&] { before = offset(); }, [&] { return offset() == before + cw; }},
        {"Alt+A: one cell back", Qt::Key_A, Qt::AltModifier, [&] { before = offset(); }, [&] { return offset() == before - cw; }},
        {"Left: one cell back", Qt::Key_Left, Qt::NoModifier, [&] { before = offset(); }, [&] { return offset() == before - cw; }},
        {"Alt+E: a panel's width on", Qt::Key_E, Qt::AltModifier, [&] { before = offset(); },
         [&] { return offset() == before + wide * cw; }},
        {"Shift+Right: a panel's width on", Qt::Key_Right, Qt::ShiftModifier, [&] { before = offset(); },
         [&] { return offset() == before + wide * cw; }},
        {"Alt+Q: a panel's width back", Qt::Key_Q, Qt::AltModifier, [&] { before = offset(); },
         [&] { return offset() == before - wide * cw; }},
        {"Shift+Left: a panel's width back", Qt::Key_Left, Qt::ShiftModifier, [&] { before = offset(); },
         [&] { return offset() == before - wide * cw; }},
        {"Alt+3: the entry of the third visible cell", Qt::Key_3, Qt::AltModifier, [&] { expected = visible(3); },
         [&] { return form->Entry->CurrentKanji == expected; }},
        {"Alt+0: the tenth visible cell, when ten are across", Qt::Key_0, Qt::AltModifier,
         [&] { expected = wide >= 10 ? visible(10) : form->Entry->CurrentKanji; },
         [&] { return form->Entry->CurrentKanji == expected; }},
        {"Alt+Right: the next kanji of the list", Qt::Key_Right, Qt::AltModifier,
         [&] {
             form->InsertEntry(r.SortedKanji[5]);
             expected = r.SortedKanji[6];
         },
         [&] { return form->Entry->CurrentKanji == expected; }},
        {"Alt+Left: the one before", Qt::Key_Left, Qt::AltModifier, [&] { expected = r.SortedKanji[5]; },
         [&] { return form->Entry->CurrentKanji == expected; }},
        {"Alt+Left at the first kanji: nothing", Qt::Key_Left, Qt::AltModifier,
         [&] {
             form->InsertEntry(r.SortedKanji.front());
             expected = r.SortedKanji.front();
         },
         [&] { return form->Entry->CurrentKanji == expected; }},
        {"Alt+Right at the last kanji: nothing", Qt::Key_Right, Qt::AltModifier,
         [&] {
             form->InsertEntry(r.SortedKanji.back());
             expected = r.SortedKanji.back();
         },
         [&] { return form->Entry->CurrentKanji == expected; }},
        {"Alt+End: to the last cell", Qt::Key_End, Qt::AltModifier, {},
         [&] { return offset() == r.scrollBox()->horizontalScrollBar()->maximum() && offset() > 0; }},
        {"Alt+Home: to the first", Qt::Key_Home, Qt::AltModifier, {}, [&] { return offset() == 0; }},
        {"Alt+F: the grid", Qt::Key_F, Qt::AltModifier, {}, [&] { return r.BiggerWindow; }},
    };
    for (const Case& c : cases) {
        if (c.before) c.before();
        press(c.key, c.mods);
        EXPECT_TRUE(c.done()) << c.name << " (offset " << offset() << ")";
    }
}

TEST_F(ResultsPanelCommands, EachKeyReachesItsActionInTheGrid) {
    start(false);
    if (!started()) return;
    searchMany();
    TLookUpRes& r = lur();
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(r.BiggerWindow);
    QScrollBar* bar = r.scrollBox()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the grid needs more rows than fit";
    const int cw = r.CellWidth;
    int before = 0;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"Down: one row down", Qt::Key_Down, Qt::NoModifier, [&] { return bar->value() == before + cw; }},
        {"Up: one row up", Qt::Key_Up, Qt::NoModifier, [&] { return bar->value() == before - cw; }},
        {"Page Down: a box height down", Qt::Key_PageDown, Qt::NoModifier,
         [&] { return bar->value() == std::min(bar->maximum(), before + r.scrollBox()->height() + 2); }},
        {"Page Up: back", Qt::Key_PageUp, Qt::NoModifier,
         [&] { return bar->value() == std::max(0, before - r.scrollBox()->height() - 2); }},
        {"End: the bottom", Qt::Key_End, Qt::NoModifier, [&] { return bar->value() == bar->maximum(); }},
        {"Home: the top", Qt::Key_Home, Qt::NoModifier, [&] { return bar->value() == 0; }},
        {"Alt+F: back to one row", Qt::Key_F, Qt::AltModifier, [&] { return !r.BiggerWindow; }},
    };
    for (const Case& c : cases) {
        before = bar->value();
        if (c.key == Qt::Key_Up) bar->setValue(before = 3 * cw);
        press(c.key, c.mods);
        EXPECT_TRUE(c.done()) << c.name << " (at " << bar->value() << ", was " << before << ")";
    }
}

TEST_F(ResultsPanelCommands, ModifierClicksReachTheirTargets) {
    start(false);
    if (!started()) return;
    searchMany();
    TLookUpRes& r = lur();
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    auto* groups = form->groupForm();
    ASSERT_TRUE(groups);
    // With fewer panels an extra entry stands where the window has room.
    const auto shownIn = [&](int extra, int k) {
        const int side = panelrules::ExtraEntrySide(0, extra, form->PanelsN);
        if (side == 0) return form->Entry->CurrentKanji == k;
        return form->ExtraEntryShown(side) && form->ExtraEntry[side - 1]->KAI == k;
    };
    struct Case {
        const char* name;
        int cell;
        Qt::KeyboardModifiers mods;
        std::function<bool(int kanji)> done;
    };
    const Case cases[] = {
        {"a click shows the entry", 1, Qt::NoModifier, [&](int k) { return form->Entry->CurrentKanji == k; }},
        {"Shift puts it into the Kanji => Words box", 2, Qt::ShiftModifier,
         [&](int k) { return words->SbyKR->state().kanji[0] == k; }},
        {"Ctrl opens extra entry 1", 3, Qt::ControlModifier, [&](int k) { return shownIn(1, k); }},
        {"Ctrl+Shift opens extra entry 2", 4, Qt::ControlModifier | Qt::ShiftModifier, [&](int k) { return shownIn(2, k); }},
        {"Alt offers it to the flashcard group", 5, Qt::AltModifier,
         [&](int k) { return groups->isVisible() && groups->AddedObjectNumber == k; }},
    };
    for (const Case& c : cases) {
        const int kanji = r.KanjiTags[size_t(c.cell)];
        clickCell(c.cell, c.mods);
        EXPECT_TRUE(c.done(kanji)) << c.name;
    }
    // The first tenth of a cell is the gap before its glyph.
    const int shown = form->Entry->CurrentKanji;
    QTest::mouseClick(r.surface(), Qt::LeftButton, Qt::NoModifier, QPoint(7 * r.CellWidth + 1, r.CellWidth / 2));
    EXPECT_EQ(form->Entry->CurrentKanji, shown);
    EXPECT_EQ(r.CellAt(QPoint(7 * r.CellWidth + 1, 5)), -1);
    EXPECT_EQ(r.CellAt(QPoint(7 * r.CellWidth + r.CellWidth / 2, 5)), 7);
}

TEST_F(ResultsPanelCommands, HoverHintsTheKanjiAndTheWheelStepsOneCell) {
    start(false);
    if (!started()) return;
    searchMany();
    TLookUpRes& r = lur();
    TFloatingHint* hint = form->findChild<TFloatingHint*>();
    ASSERT_TRUE(hint);
    const int kanji = r.KanjiTags[2];
    QTest::mouseMove(r.surface(), glyphOf(2));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), kanji);
    EXPECT_FALSE(hint->FirstLabel->text().isEmpty());
    EXPECT_EQ(r.surface()->cursor().shape(), Qt::PointingHandCursor);
    // Between glyphs: no hint, the plain cursor.
    QTest::mouseMove(r.surface(), QPoint(3 * r.CellWidth + 1, r.CellWidth / 2));
    EXPECT_FALSE(hint->isVisible());

    for (int notch : {-120, 120}) {
        const int before = r.ScrollOffset();
        const QPoint at(10, 10);
        QWheelEvent wheel(at, r.scrollBox()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(r.scrollBox()->viewport(), &wheel);
        EXPECT_EQ(r.ScrollOffset(), before + (notch < 0 ? r.CellWidth : -r.CellWidth)) << notch;
    }
}

TEST(FloatingWordHint, WritingReadingAndMeaningLinesStayInsideTheWindow) {
    QWidget window;
    window.resize(400, 300);
    auto* hint = new TFloatingHint(&window);
    window.show();
    const QString writing = QString::fromUtf8("\xe6\xb0\xb4");
    hint->ShowTangoHint(writing, QStringLiteral("mizu"), QStringLiteral("|this is a rather long note about usage"),
                        QPoint(390, 290));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->FirstLabel->text(), writing);
    EXPECT_FALSE(hint->LabelB->text().isEmpty());
    EXPECT_EQ(hint->LabelB->palette().color(QPalette::WindowText), QColor::fromRgba(TranscriptionFont.Color));
    EXPECT_TRUE(hint->LabelA->isHidden());
    ASSERT_EQ(hint->visiblePieces(), 2);
    EXPECT_EQ(hint->HintLabel[0]->text(), QStringLiteral("This is a rather"));
    EXPECT_TRUE(hint->HintLabel[0]->font().italic());
    EXPECT_GT(hint->HintLabel[1]->y(), hint->HintLabel[0]->y());
    EXPECT_GE(hint->width(), hint->HintLabel[1]->x() + hint->HintLabel[1]->width());
    EXPECT_TRUE(window.rect().contains(hint->geometry()));
    // Another word's request while it shows waits until it is hidden.
    hint->ShowTangoHint(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QPoint(0, 0));
    EXPECT_EQ(hint->FirstLabel->text(), writing);
    hint->HideHint();
    hint->ShowTangoHint(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QPoint(0, 0));
    EXPECT_EQ(hint->FirstLabel->text(), QStringLiteral("x"));
}

TEST_F(ResultsPanelCommands, StartShowsAFlashcardGroupThatHoldsKanji) {
    start(true);
    if (!started()) return;
    auto* groups = form->groupForm();
    ASSERT_TRUE(groups);
    ASSERT_GT(groups->Groups.DGN(), 0);
    const int g = form->RandomlyChosen;
    ASSERT_TRUE(groups->Groups.valid(g));
    const drills::TDG& group = groups->Groups.DG[size_t(g)];
    std::vector<int> kanji;
    for (const drills::DGItem& item : group.Items)
        if (!item.isWord()) kanji.push_back(int(item.Kanji));
    ASSERT_FALSE(kanji.empty());
    // Shown as they are in the group, headed by its name.
    EXPECT_EQ(lur().KanjiTags, kanji);
    EXPECT_TRUE(lur().AsTheyAreVisible);
    EXPECT_TRUE(form->LURHeadingLabel->text().contains(group.Name)) << form->LURHeadingLabel->text().toStdString();
    EXPECT_TRUE(form->LURHeadingLabel->toolTip().startsWith(u("A randomly chosen group")));
}

// New results come into view: the start-up hint of the heading goes, a
// hidden panel comes back, a layout without the middle column gives way, the
// help folds down and the drill's lent pad steps aside.
TEST_F(ResultsPanelCommands, NewResultsComeIntoViewAndTheStartHintGoes) {
    start(true);
    if (!started()) return;
    ASSERT_TRUE(form->LURHeadingLabel->toolTip().startsWith(u("A randomly chosen group")));
    for (int tick = 0; tick < 3 && !form->FirstTimerTickDone; ++tick) form->Timer1Timer();
    ASSERT_TRUE(form->FirstTimerTickDone);
    form->HideLUR();
    form->ChangeLayoutMode(1, false);
    ASSERT_EQ(form->LayoutMode, 1);
    searchMany();
    EXPECT_TRUE(form->LURHeadingLabel->toolTip().isEmpty()) << form->LURHeadingLabel->toolTip().toStdString();
    EXPECT_FALSE(form->LURisHidden);
    EXPECT_TRUE(form->LUR->isVisible());
    EXPECT_EQ(form->LayoutMode, 2);
    // The session history is shown in the same way, in mode 6 as well.
    form->ChangeLayoutMode(6, false);
    lur().ShowSessionHistory();
    EXPECT_EQ(form->LayoutMode, form->PanelsN > 1 ? 4 : 6);
}

// The group shown at start is explained by the heading's hint, drawn by the
// window's own floating hint; the next list takes that away: the heading's
// text then lets the pointer through to the heading, which shows no hint
// and takes the click.
TEST_F(ResultsPanelCommands, StartHintOfTheHeadingIsTheWindowsOwnAndGoesWithTheNextList) {
    start(true);
    if (!started()) return;
    TFloatingHint* hint = form->findChild<TFloatingHint*>();
    ASSERT_TRUE(hint);
    const QPoint spot = form->LURHeadingLabel->geometry().center();
    // What the pointer over the heading's text reaches, as Qt picks it.
    const auto underPointer = [&]() -> QWidget* {
        QWidget* w = form->LURHeading->childAt(spot);
        return w ? w : form->LURHeading;
    };
    const auto hover = [&] {
        hint->HideHint();
        QWidget* w = underPointer();
        const QPoint local = w->mapFrom(form->LURHeading, spot);
        QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
        QApplication::sendEvent(w, &e);
        return hint->isVisible();
    };
    ASSERT_EQ(underPointer(), form->LURHeadingLabel);
    ASSERT_TRUE(hover());
    ASSERT_FALSE(hint->HintLabel.isEmpty());
    EXPECT_EQ(hint->HintLabel[0]->text(), u("A randomly chosen group of kanji"));

    lur().ShowSessionHistory();
    EXPECT_NE(underPointer(), form->LURHeadingLabel);
    EXPECT_FALSE(hover());
    EXPECT_TRUE(form->LURHeadingLabel->toolTip().isEmpty());
    EXPECT_TRUE(static_cast<TUnfoldedRes*>(form->UnR)->ImportButton->isEnabled());
    // A click on the heading's text is the heading's: it folds back what lies
    // over the window and leaves the larger results as they are.
    searchMany();
    ASSERT_TRUE(lur().MaximizeEnabled());
    form->LURMaximizeButtonClick();
    ASSERT_TRUE(lur().BiggerWindow);
    QWidget* w = underPointer();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(form->LURHeading, spot));
    EXPECT_TRUE(lur().BiggerWindow);
    EXPECT_TRUE(form->LURMinimizeButton->isVisibleTo(form.get()));
}

// New results put the panel under the entry's column while the entry is
// at its usual width, and its heading row over it.
TEST_F(ResultsPanelCommands, NewResultsPlaceThePanelAndItsHeadingOverTheEntry) {
    start(false);
    if (!started()) return;
    ASSERT_EQ(form->Entry->UnfoldingLevel, 2);
    const int column = form->EntryTabControl->x();
    for (const int level : {3, 2}) {
        SCOPED_TRACE(level);
        form->Entry->UnfoldingLevel = level;
        // Panel and heading left where something else put them.
        form->LUR->move(column + 40, form->LUR->y());
        form->LURHeading->setGeometry(0, form->LURHeading->y(), 30, form->LURHeading->height());
        lur().ShowSessionHistory();
        EXPECT_EQ(form->LUR->x(), level == 2 ? column : column + 40);
        const QRect heading = form->LURHeading->geometry(), label = form->LURHeadingLabel->geometry();
        form->ArrangeLURHeading();
        EXPECT_EQ(form->LURHeading->geometry(), heading) << "the heading was not arranged over the panel";
        EXPECT_EQ(form->LURHeadingLabel->geometry(), label);
    }
}

// Any new list in the results (here the session history, no search) puts
// the radical table back as its "after search" choices ask: the
// highlighting removed, the table scrolled to its top; without them it
// stays as it was.
TEST_F(ResultsPanelCommands, NewResultsRestoreAndScrollUpTheTableWhenAsked) {
    start(false);
    if (!started()) return;
    QScrollBar* bar = form->RM->RadicalMenu->verticalScrollBar();
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        form->RM->RestoreAfterSearch = asked;
        form->SearchBoxes->smBackToTopAfterSearch->setChecked(asked);
        form->RM->ApplyHighlightItem(u("hlPrimary"));
        ASSERT_TRUE(TableHighlighted);
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        ASSERT_GT(scrolled, 0);
        lur().ShowSessionHistory();
        EXPECT_EQ(TableHighlighted, !asked);
        EXPECT_EQ(bar->value(), asked ? 0 : scrolled);
        EXPECT_EQ(form->RM->ArrowUpState() == 2, asked) << "the page arrows follow";
        if (TableHighlighted) form->RM->ApplyHighlightItem(u("hlRestore"));
    }
}

// "Restore after search" puts the table back after a search by radicals that
// found kanji; a search that found nothing, or one without radicals that
// opened a single entry, leaves the lit cells for the next try.
TEST_F(ResultsPanelCommands, RestoreAfterSearchOnlyWhenTheRadicalsFoundKanji) {
    start(false);
    if (!started()) return;
    form->RM->RestoreAfterSearch = true;
    const struct {
        const char* meaning;
        bool withRadical;
        bool restored;
    } steps[] = {
        {"5", false, false},         // an entry number: its entry, no list
        {"zqxwvj", false, false},    // nothing found
        {"zqxwvj", true, false},     // the radical and a meaning nothing has
        {"", true, true},            // the radical alone: many kanji
    };
    searchMany();  // selects 口 and shows its kanji
    for (const auto& s : steps) {
        SCOPED_TRACE(s.meaning);
        if (!s.withRadical) form->SearchBoxes->ClearAll();
        else if (!form->SearchBoxes->RadicalsSelected()) searchMany();
        form->RM->ApplyHighlightItem(u("hlPrimary"));
        ASSERT_TRUE(TableHighlighted);
        form->Meaning->setText(u(s.meaning));
        SetNextMessageAnswer(MessageAnswer::OK);
        QTest::mouseClick(form->PartialButton, Qt::LeftButton);
        if (form->NoResultsFrame->isVisible()) form->NoResultsFrame->OKButton->click();
        EXPECT_EQ(TableHighlighted, !s.restored);
        if (TableHighlighted) form->RM->ApplyHighlightItem(u("hlRestore"));
    }
}

}  // namespace

namespace {

TEST_F(ResultsPanelCommands, UnfoldedListGlyphsTakeTheSameClicksAndHints) {
    start(false);
    if (!started()) return;
    searchMany();
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    list->ImportButtonClick();
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->ShownRows.size(), 6u);
    UnfoldedRowsView* rows = list->Rows;
    // The middle of the glyph of row i: the first point of its row that names its kanji.
    const auto glyphOf = [&](int i) {
        const QRect r = rows->RowRect(i);
        for (int x = r.left(); x < r.right(); ++x)
            if (rows->KanjiAt(QPoint(x, r.center().y())) > 0) return QPoint(x + 6, r.center().y());
        return QPoint(-1, -1);
    };
    auto* groups = form->groupForm();
    ASSERT_TRUE(groups);
    const auto shownIn = [&](int extra, int k) {
        const int side = panelrules::ExtraEntrySide(0, extra, form->PanelsN);
        if (side == 0) return form->Entry->CurrentKanji == k;
        return form->ExtraEntryShown(side) && form->ExtraEntry[side - 1]->KAI == k;
    };
    struct Case {
        const char* name;
        int row;
        Qt::KeyboardModifiers mods;
        std::function<bool(int kanji)> done;
    };
    const Case cases[] = {
        {"a click shows the entry", 1, Qt::NoModifier, [&](int k) { return form->Entry->CurrentKanji == k; }},
        {"Alt offers it to the flashcard group", 2, Qt::AltModifier,
         [&](int k) { return groups->isVisible() && groups->AddedObjectNumber == k; }},
        {"Ctrl opens extra entry 1", 3, Qt::ControlModifier, [&](int k) { return shownIn(1, k); }},
        {"Ctrl+Shift opens extra entry 2", 4, Qt::ControlModifier | Qt::ShiftModifier, [&](int k) { return shownIn(2, k); }},
    };
    for (const Case& c : cases) {
        list->ShowPanel();
        const QPoint at = glyphOf(c.row);
        ASSERT_GE(at.x(), 0) << c.name;
        const int kanji = list->ShownRows[size_t(c.row)].kanji;
        QTest::mouseClick(rows, Qt::LeftButton, c.mods, at);
        EXPECT_TRUE(c.done(kanji)) << c.name;
    }
    // The kanji hint over a glyph, gone beside it.
    list->ShowPanel();
    TFloatingHint* hint = form->findChild<TFloatingHint*>();
    ASSERT_TRUE(hint);
    hint->HideHint();
    QTest::mouseMove(rows, glyphOf(5));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), list->ShownRows[5].kanji);
    QTest::mouseMove(rows, QPoint(rows->RowRect(5).right() - 2, rows->RowRect(5).center().y()));
    EXPECT_FALSE(hint->isVisible());

    // Along the row's readings in kana: the transcription hint under them.
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    rows->repaint();
    const QRect row5 = rows->RowRect(5);
    // Along the text line, under the marks.
    const int readingsY = row5.top() + list->TextTop() + list->LineHeight() / 2;
    bool shown = false;
    for (int x = glyphOf(5).x() + 30; x < row5.right() && !shown; x += 4) {
        QTest::mouseMove(rows, QPoint(x, readingsY));
        shown = hint->isVisible() && hint->shownTag() == 0;
    }
    ASSERT_TRUE(shown) << "no reading hint along row 5";
    ASSERT_GE(hint->HintLabel.size(), 3);
    // A reading box holds the stored reading and "/": the hint shows it bracketed.
    const QString text = hint->HintLabel[2]->text();
    EXPECT_TRUE(text.startsWith(u'[') && text.endsWith(u']')) << text.toStdString();
    EXPECT_GT(hint->mapToGlobal(QPoint(0, 0)).y(), rows->mapToGlobal(row5.topLeft()).y());
    // With the hints off, or with the readings in romaji, the readings have
    // no boxes and no hint.
    for (const auto& [script, hintsOn] : {std::pair{TranscriptionScript::Hiragana, false},
                                          std::pair{TranscriptionScript::Romaji, true}}) {
        SCOPED_TRACE(testing::Message() << "script " << int(script) << ", hints " << hintsOn);
        CurrentTranscriptionSettings.Script = script;
        CurrentTranscriptionSettings.TranscriptionHintCheckBox = hintsOn;
        hint->HideHint();
        rows->repaint();
        bool any = false;
        for (int x = glyphOf(5).x() + 30; x < row5.right(); x += 4) {
            QTest::mouseMove(rows, QPoint(x, readingsY));
            any = any || (hint->isVisible() && hint->shownTag() == 0);
        }
        EXPECT_FALSE(any);
    }
    CurrentTranscriptionSettings = saved;
}

}  // namespace

namespace {

TEST_F(ResultsPanelCommands, UnfoldedListShowsFlashcardGroups) {
    start(true);
    if (!started()) return;
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    auto* groups = form->groupForm();
    ASSERT_TRUE(groups);
    const auto kanjiOf = [&](const QString& name) {
        std::vector<int> kanji;
        for (const drills::TDG& g : groups->Groups.DG)
            if (g.Name == name)
                for (const drills::DGItem& item : g.Items)
                    if (!item.isWord()) kanji.push_back(int(item.Kanji));
        return kanji;
    };
    // "List" on an empty list: a flashcard group at random, as it is in the group.
    ASSERT_EQ(list->TotalChislo, 0);
    form->LeftToolBarButtons[1]->click();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->BackupedSource, search::UnfoldedRandomGroup);
    ASSERT_FALSE(list->Heading.groupName.isEmpty());
    EXPECT_EQ(list->TheCodes, kanjiOf(list->Heading.groupName));
    EXPECT_TRUE(list->Caption().contains(list->Heading.groupName)) << list->Caption().toStdString();
    // The group the results panel shows at start, taken into the list, is a group too.
    const QString shown = lur().GroupName;
    ASSERT_FALSE(shown.isEmpty());
    list->ImportButtonClick();
    EXPECT_EQ(list->BackupedSource, search::UnfoldedGroup);
    EXPECT_EQ(list->Heading.groupName, shown);
    // And sent back, the results heading names it again.
    list->ExportButtonClick();
    EXPECT_TRUE(form->LURHeadingLabel->text().contains(shown)) << form->LURHeadingLabel->text().toStdString();

    // The group editor's "Show all kanji in a list": the count under the
    // heading, the note on the group's words after the rows.
    form->RightToolBarButtons[4]->click();
    ASSERT_TRUE(groups->isVisible());
    int withKanji = -1;
    for (int g = 0; g < groups->Groups.DGN() && withKanji < 0; ++g)
        if (!kanjiOf(groups->Groups.DG[size_t(g)].Name).empty()) withKanji = g;
    ASSERT_GE(withKanji, 0);
    drills::TDG& g = groups->Groups.DG[size_t(withKanji)];
    drills::DGItem word;
    word.TI = 1;
    word.Kanji = -1;
    word.TW = QStringLiteral("水");
    word.TT = QStringLiteral("mizu");
    g.Items.push_back(word);
    groups->G = withKanji;
    ASSERT_TRUE(groups->ShowUnfoldedListClick());
    const int n = int(kanjiOf(g.Name).size());
    EXPECT_EQ(list->BackupedSource, search::UnfoldedGroup);
    EXPECT_EQ(list->ShownNumbersLabel->text(), QStringLiteral("%1 kanji").arg(n));
    EXPECT_TRUE(list->ShownNumbersLabel->isVisible());
    EXPECT_EQ(list->Rows->NoteLines(),
              QStringList({QStringLiteral("Also see 1 words from this group"), QStringLiteral("listed in the phonetic dictionary.")}));
}

// The keys the window routes to the unfolded list while the pointer is over
// it, and the wheel: one row per arrow and notch, a page, the ends.
TEST_F(ResultsPanelCommands, UnfoldedListScrollsByKeysAndWheel) {
    start(false);
    if (!started()) return;
    searchMany();
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    list->ImportButtonClick();
    ASSERT_TRUE(list->isVisible());
    QScrollBar* bar = list->ScrollB->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 3 * list->OneStep());
    const auto pressOverList = [&](int key) {
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        form->setFocus();
        QCursor::setPos(list->ScrollB->mapToGlobal(list->ScrollB->rect().center()));
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != form.get()) to = form.get();
        QTest::keyClick(to, Qt::Key(key));
    };
    struct Case {
        const char* name;
        int key;
        std::function<int(int before)> expected;
    };
    const Case cases[] = {
        {"Down: one row", Qt::Key_Down, [&](int b) { return b + list->OneStep(); }},
        {"Down again", Qt::Key_Down, [&](int b) { return b + list->OneStep(); }},
        {"Up: one row back", Qt::Key_Up, [&](int b) { return b - list->OneStep(); }},
        {"Page Down", Qt::Key_PageDown, [&](int b) { return std::min(bar->maximum(), b + list->ScrollB->height() - 2); }},
        {"End", Qt::Key_End, [&](int) { return bar->maximum(); }},
        {"Page Up", Qt::Key_PageUp, [&](int b) { return b - (list->ScrollB->height() - 2); }},
        {"Home", Qt::Key_Home, [&](int) { return 0; }},
    };
    for (const Case& c : cases) {
        const int before = bar->value();
        pressOverList(c.key);
        EXPECT_EQ(bar->value(), c.expected(before)) << c.name;
    }
    const QPoint at = list->ScrollB->viewport()->rect().center();
    QWheelEvent down(at, list->ScrollB->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->ScrollB->viewport(), &down);
    EXPECT_EQ(bar->value(), list->OneStep());
}

}  // namespace

namespace {

// The drill's list of a test: a column of cells in the drill's own results
// panel, each with its result icon at its right; over a word the word's hint,
// over a kanji the kanji's; a click on a cell brings its question back.
TEST_F(ResultsPanelCommands, DrillListIsAVerticalStripWithWordAndKanjiHints) {
    start(true);
    if (!started()) return;
    drills::DrillSettings s;
    s.scope = drills::ScopeGroup;
    s.mode = drills::ModeMultipleChoice;
    s.delayTag = 0;
    form->Settings.DrillSettingsString = drills::ComposeSettingString(s);
    form->RightToolBarButtons[3]->click();
    auto* drill = form->findChild<TDrillForm*>();
    ASSERT_TRUE(drill && drill->isVisible());
    auto* groups = form->groupForm();
    ASSERT_TRUE(groups);
    // A stock kanji group with two stock words added (the word groups made with the database).
    std::vector<drills::TDG> wordGroups;
    drills::ReadGroupsFile(testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("kotoba.kdg")),
                           groups->Words, wordGroups);
    std::vector<drills::DGItem> words;
    for (const drills::TDG& g : wordGroups)
        for (const drills::DGItem& item : g.Items)
            if (item.isWord() && !item.TT.isEmpty() && words.size() < 2) words.push_back(item);
    if (words.size() < 2) GTEST_SKIP() << "no stock word groups";
    int chosen = -1;
    for (int g = 0; g < groups->Groups.DGN(); ++g)  // the shortest group
        if (!groups->Groups.DG[size_t(g)].Items.empty() &&
            (chosen < 0 || groups->Groups.DG[size_t(g)].Items.size() < groups->Groups.DG[size_t(chosen)].Items.size()))
            chosen = g;
    ASSERT_GE(chosen, 0);
    for (const drills::DGItem& w : words) groups->Groups.DG[size_t(chosen)].Items.push_back(w);
    drill->GroupsBox->setCurrentIndex(chosen);
    // A fixed seed, as in the drill's own tests: with the clock's seed, now
    // and then a question of this short group offers no wrong plate to click.
    drill->Session.Rng.seed(1);
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    // Every answer wrong: every question is listed.
    const int total = drill->Session.Run.TotalNumber();
    for (int i = 0; i < total; ++i) {
        const drills::RunNode& n = drill->Session.Run.node();
        int plate = -1;
        for (size_t j = 0; j < n.MChoice.size() && plate < 0; ++j)
            if (n.MChoice[j] != n.Nomer && n.MChoice[j] < drills::FillerFewKanji) plate = int(j);
        ASSERT_GE(plate, 0);
        drill->Plates[size_t(plate)]->click();
    }
    ASSERT_FALSE(drill->ResultsPlate->isHidden());
    TLookUpRes* strip = drill->ResultList;
    ASSERT_TRUE(strip->isVisible());
    ASSERT_TRUE(strip->forDrill());
    ASSERT_EQ(strip->Chislo, total);
    // Cells one under the other, each with a "wrong" icon beside it.
    EXPECT_EQ(strip->CellRect(1).top() - strip->CellRect(0).top(), strip->CellWidth);
    EXPECT_EQ(strip->CellRect(1).left(), strip->CellRect(0).left());
    ASSERT_EQ(int(strip->TheIcons.size()), total);
    for (int i = 0; i < std::min(total, 3); ++i) {
        QLabel* icon = strip->TheIcons[size_t(i)];
        EXPECT_EQ(icon->toolTip(), QStringLiteral("Wrong answer"));
        EXPECT_GE(icon->x(), strip->CellRect(i).right() - strip->CellWidth / 2);
        EXPECT_TRUE(strip->CellRect(i).intersects(QRect(0, icon->y(), strip->CellRect(i).width(), icon->height())));
    }
    int word = -1, kanji = -1;
    for (int i = 0; i < total; ++i) {
        if (strip->KanjiTags[size_t(i)] < 1 && word < 0) word = i;
        if (strip->KanjiTags[size_t(i)] > 0 && kanji < 0) kanji = i;
    }
    ASSERT_GE(word, 0);
    ASSERT_GE(kanji, 0);
    TFloatingHint* hint = form->findChild<TFloatingHint*>();
    ASSERT_TRUE(hint);
    const auto hover = [&](int cell) {
        const QRect r = strip->CellRect(cell);
        strip->scrollBox()->ensureVisible(r.center().x(), r.center().y());
        // In from outside the list: scrolled, two cells may come to the same
        // place on screen, and a move to where the pointer already is is none.
        QTest::mouseMove(drill->ResultsPlate, QPoint(1, 1));
        hint->HideHint();
        QTest::mouseMove(strip->surface(), r.center());
    };
    hover(word);
    ASSERT_TRUE(hint->isVisible()) << "no hint over the word";
    EXPECT_EQ(hint->shownTag(), 0);
    EXPECT_EQ(hint->FirstLabel->text(), strip->DrWords[size_t(word)].TW);
    EXPECT_FALSE(hint->LabelB->text().isEmpty()) << "the word's reading";
    hover(kanji);
    ASSERT_TRUE(hint->isVisible()) << "no hint over the kanji";
    EXPECT_EQ(hint->shownTag(), strip->KanjiTags[size_t(kanji)]);
    // A click on the word's cell: that question as a card.
    const QRect r = strip->CellRect(word);
    QTest::mouseClick(strip->surface(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_TRUE(drill->ResultsPlate->isHidden());
    EXPECT_EQ(drill->Session.Run.Current, word);
}

}  // namespace

namespace {

// A speaker icon of a kun reading in the entry: the window's hint of its
// stored reading, in kana while kana are the chosen script.
TEST_F(ResultsPanelCommands, EntrySpeakerIconHintsItsReadingInKana) {
    start(false);
    if (!started()) return;
    const EntryOptions savedEntry = CurrentEntryOptions;
    const TranscriptionSettings savedTr = CurrentTranscriptionSettings;
    CurrentEntryOptions.SpeakerInEntry = true;
    CurrentEntryOptions.TranscriptionOnSpeaker = true;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    TEntry& entry = *form->Entry;
    searchMany();  // no flashcard group: the start shows none
    // The first kanji of the results with a speaker on a kun reading that has
    // okurigana, in the part of the kun box a folded entry shows.
    int speaker = -1;
    for (int i = 0; i < std::min(40, lur().Chislo) && speaker < 0; ++i) {
        entry.InsertEntry(lur().KanjiTags[size_t(i)]);
        const QList<TTrHint>& hints = entry.kunPaint().Records.Hints;
        const QScrollArea* kuns = entry.sectionBox('K', 0);
        for (int j = 0; j < hints.size() && speaker < 0; ++j)
            if (!hints[j].W.isEmpty() && hints[j].T.contains(u'.') && kuns &&
                hints[j].Y2 - kuns->widget()->property("from").toInt() < kuns->viewport()->height())
                speaker = j;
    }
    ASSERT_GE(speaker, 0) << "no kun reading with okurigana and a speaker";
    const TTrHint h = entry.kunPaint().Records.Hints[speaker];
    TFloatingHint* hint = form->findChild<TFloatingHint*>();
    ASSERT_TRUE(hint);
    hint->HideHint();
    QScrollArea* box = entry.sectionBox('K', 0);
    ASSERT_TRUE(box && box->widget());
    QWidget* picture = box->widget();
    const int from = picture->property("from").toInt();
    const QPoint at(h.X2 + 5 + entry.kunPaint().SpeakerIconSize / 2, (h.Y1 + h.Y2) / 2 - from);
    box->ensureVisible(at.x(), at.y());
    QTest::mouseMove(picture, at);
    ASSERT_TRUE(hint->isVisible()) << "no hint over the speaker";
    const QString shown = hint->HintLabel[2]->text();
    EXPECT_EQ(shown, hints::SpeakerKanaHintText(h.T, false));
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[a-z.]")))) << shown.toStdString();
    // Centred under the icon.
    const int iconMiddle = picture->mapTo(hint->parentWidget(), at).x();
    EXPECT_NEAR(hint->x() + hint->width() / 2.0, iconMiddle, entry.kunPaint().SpeakerIconSize);
    // In romaji the reading without the entry's okurigana mark.
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    hint->HideHint();
    QTest::mouseMove(picture, at + QPoint(1, 0));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_FALSE(hint->HintLabel[2]->text().contains(u'.')) << hint->HintLabel[2]->text().toStdString();
    CurrentEntryOptions = savedEntry;
    CurrentTranscriptionSettings = savedTr;
}

}  // namespace

TEST(FloatingWordHint, TranscriptionHintFollowsTheSettingsAndCentresUnderTheReading) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    QWidget window;
    window.resize(400, 300);
    auto* hint = new TFloatingHint(&window);
    window.show();
    // A reading's hint only over kana with the hints on: over romaji or
    // Cyrillic it would repeat the reading. A speaker's hint shows anyway.
    struct Case {
        TranscriptionScript script;
        bool hintsOn;
        bool overReading;
    };
    const Case cases[] = {
        {TranscriptionScript::Hiragana, true, true},  {TranscriptionScript::Katakana, true, true},
        {TranscriptionScript::Hiragana, false, false}, {TranscriptionScript::Romaji, true, false},
        {TranscriptionScript::Cyrillic, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "script " << int(c.script) << ", hints " << c.hintsOn);
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.TranscriptionHintCheckBox = c.hintsOn;
        hint->HideHint();
        hint->ShowTranscriptionHint(QStringLiteral("mizu"), 100, 160, 50, false);
        EXPECT_EQ(hint->isVisible(), c.overReading);
        hint->HideHint();
        hint->ShowTranscriptionHint(QStringLiteral("mizu"), 100, 160, 50, true);
        EXPECT_TRUE(hint->isVisible()) << "a speaker's hint";
    }
    hint->HideHint();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    CurrentTranscriptionSettings.TranscriptionHintComboBox = 1;
    hint->ShowTranscriptionHint(QStringLiteral("mizu"), 100, 160, 50, false);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->visiblePieces(), 1);
    EXPECT_NEAR(hint->x() + hint->width() / 2.0, 130, 1);
    EXPECT_EQ(hint->y(), 60);
    // In the transcription's display colour and face, a pixel smaller.
    const TFontAndColor savedFont = TranscriptionFont;
    TranscriptionFont.Color = qRgb(120, 20, 20);
    TranscriptionFont.Font.Size = 17;
    hint->HideHint();
    hint->ShowTranscriptionHint(QStringLiteral("mizu"), 100, 160, 50, false);
    EXPECT_EQ(hint->HintLabel[2]->palette().color(QPalette::WindowText), QColor(120, 20, 20));
    EXPECT_EQ(hint->HintLabel[2]->font().pixelSize(), 16);
    TranscriptionFont = savedFont;
    hint->HideHint();
    // No room below: above the reading.
    hint->ShowTranscriptionHint(QStringLiteral("mizu"), 100, 160, 295, false);
    EXPECT_LT(hint->y() + hint->height(), 295);
    CurrentTranscriptionSettings = saved;
}

// A speaker's hint speaks the chosen script: kana when kana are chosen, with
// the reading's brackets and separators kept, whatever the hint settings.
TEST(FloatingWordHint, SpeakerHintIsInKanaWhenKanaAreChosen) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    QWidget window;
    window.resize(400, 300);
    auto* hint = new TFloatingHint(&window);
    window.show();
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = false;
    struct Case {
        TranscriptionScript script;
        const char* reading;
        const char* shown;
    };
    const Case cases[] = {
        {TranscriptionScript::Hiragana, "mizu", "みず"},
        {TranscriptionScript::Katakana, "mizu", "ミズ"},
        {TranscriptionScript::Hiragana, "mizu/", "[みず]"},
        {TranscriptionScript::Hiragana, "ka/ke", "か、け"},
        {TranscriptionScript::Hiragana, "a(ka)", "あ(か)"},
        {TranscriptionScript::Hiragana, "mi;zu,", "み;ず"},
        {TranscriptionScript::Romaji, "mizu", "mizu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        CurrentTranscriptionSettings.Script = c.script;
        hint->HideHint();
        hint->ShowTranscriptionHint(QString::fromUtf8(c.reading), 100, 160, 50, true);
        ASSERT_TRUE(hint->isVisible());
        ASSERT_GE(hint->HintLabel.size(), 3);
        EXPECT_EQ(hint->HintLabel[2]->text(), QString::fromUtf8(c.shown));
    }
    // Not on a speaker, with the hints off: nothing, kana or not.
    hint->HideHint();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    hint->ShowTranscriptionHint(QStringLiteral("mizu"), 100, 160, 50, false);
    EXPECT_FALSE(hint->isVisible());
    CurrentTranscriptionSettings = saved;
}

TEST_F(ResultsPanelCommands, UnfoldedListShownAgainTakesItsSourceAnew) {
    start(true);
    if (!started()) return;
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    auto* groups = form->groupForm();
    ASSERT_TRUE(groups);
    const auto kanjiOfGroup = [&](int g) {
        std::vector<int> kanji;
        for (const drills::DGItem& item : groups->Groups.DG[size_t(g)].Items)
            if (!item.isWord()) kanji.push_back(int(item.Kanji));
        return kanji;
    };
    // A random group: widened, in plain text and folded back it stays the
    // group drawn, and shows what the group holds by then.
    form->LeftToolBarButtons[1]->click();
    ASSERT_EQ(list->SourceTag, search::UnfoldedRandomGroup);
    ASSERT_FALSE(list->RandomFellBack);
    const int drawn = list->RandomlyChosen;
    const QString name = list->Heading.groupName;
    ASSERT_GE(drawn, 0);
    ASSERT_GT(list->TotalChislo, 0);
    // The group gains a kanji it did not hold.
    drills::TDG& g = groups->Groups.DG[size_t(drawn)];
    const std::vector<int> before = kanjiOfGroup(drawn);
    drills::DGItem added;
    for (const drills::DGItem& item : g.Items)
        if (!item.isWord()) added = item;
    added.Kanji = 1;
    while (std::find(before.begin(), before.end(), int(added.Kanji)) != before.end()) ++added.Kanji;
    g.Items.push_back(added);
    const std::vector<int> edited = kanjiOfGroup(drawn);
    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"widened", [&] { QTest::mouseClick(list->MaximizeButton, Qt::LeftButton); }},
        {"plain text", [&] { QTest::mouseClick(list->TButton, Qt::LeftButton); }},
        {"plain text off", [&] { QTest::mouseClick(list->TButton, Qt::LeftButton); }},
        {"folded back", [&] { QTest::mouseClick(list->MinimizeButton, Qt::LeftButton); }},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(list->RandomlyChosen, drawn) << s.name;
        EXPECT_EQ(list->Heading.groupName, name) << s.name;
        EXPECT_EQ(list->TheCodes, edited) << s.name;
        EXPECT_EQ(list->TotalChislo, int(edited.size())) << s.name;
    }
    // Taken from the results panel (a group at start), then shown again
    // after a search: the list shows the panel's present content.
    list->ImportButtonClick();
    ASSERT_EQ(list->BackupedSource, search::UnfoldedGroup);
    searchMany();
    std::vector<int> shown(lur().KanjiTags.begin(), lur().KanjiTags.begin() + lur().Chislo);
    QTest::mouseClick(list->TButton, Qt::LeftButton);
    EXPECT_EQ(list->BackupedSource, search::UnfoldedImported);
    EXPECT_EQ(list->TheCodes, shown);
    const int page = lur().Chislo <= 329 ? lur().Chislo : 300;
    EXPECT_EQ(list->PTRE->toPlainText().split(QLatin1Char('\n')).size(), page);
    QTest::mouseClick(list->TButton, Qt::LeftButton);
}

TEST_F(ResultsPanelCommands, UnfoldedRandomListFallsBackToAnyUtilityGroup) {
    start(false);  // no flashcard groups
    if (!started()) return;
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    const auto utilityKanji = [&](int grade) {
        std::vector<int> kanji;
        db::Statement st(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Utility=? order by Nomer"));
        st.bind(1, grade);
        while (st.step()) kanji.push_back(st.columnInt(0));
        return kanji;
    };
    // The lowest and the highest group can be drawn.
    for (const int wanted : {0, 13}) {
        std::vector<int> bounds;
        list->Draw = [&](int bound) {
            bounds.push_back(bound);
            return wanted;
        };
        list->ShowRandomGroup();
        EXPECT_EQ(bounds, std::vector<int>{14}) << wanted;
        EXPECT_EQ(list->BackupedSource, search::UnfoldedUtility);
        EXPECT_EQ(list->Heading.grade, wanted);
        std::vector<int> expected = utilityKanji(wanted);
        std::vector<int> got = list->TheCodes;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << wanted;
        // Shown again, no new group is drawn.
        QTest::mouseClick(list->MaximizeButton, Qt::LeftButton);
        QTest::mouseClick(list->MinimizeButton, Qt::LeftButton);
        EXPECT_EQ(bounds.size(), 1u);
        EXPECT_EQ(list->Heading.grade, wanted);
    }
    // Without a given draw, every group drawn lies in 0..13.
    list->Draw = nullptr;
    for (int i = 0; i < 20; ++i) {
        list->ShowRandomGroup();
        EXPECT_TRUE(list->RandomlyChosen >= 0 && list->RandomlyChosen <= 13) << list->RandomlyChosen;
        EXPECT_EQ(list->Heading.grade, list->RandomlyChosen);
    }
}

// "List" keeps a list drawn in the columns its frame holds; one whose frame
// changed its columns while hidden is filled anew from a random group.
TEST_F(ResultsPanelCommands, ListButtonRefillsAListWhoseColumnsChanged) {
    start(false);  // no flashcard groups: the random list is a utility group
    if (!started()) return;
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    list->Draw = [](int) { return 3; };
    QPushButton* words = form->LeftToolBarButtons[0];
    QPushButton* listButton = form->LeftToolBarButtons[1];
    searchMany();
    list->ImportButtonClick();
    ASSERT_TRUE(list->isVisible());
    const std::vector<int> imported = list->TheCodes;
    const auto keptImported = [&] { return list->BackupedSource == search::UnfoldedImported && list->TheCodes == imported; };
    // Room for a list two columns wide.
    form->resize(1600, 1000);
    QApplication::processEvents();
    const int columns = list->Rows->NumberOfColumns;

    words->click();
    ASSERT_FALSE(list->isVisible());
    listButton->click();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(keptImported());

    // Widened on view: drawn again in its new columns, and kept.
    double dragged = 0;
    for (int i = 0; i < 40 && list->Rows->NumberOfColumns == columns; ++i) {
        form->LeftStripDrag(40);
        dragged += 40;
    }
    ASSERT_NE(list->Rows->NumberOfColumns, columns) << "the strip could not change the list's columns";
    words->click();
    listButton->click();
    EXPECT_TRUE(keptImported());

    // Narrowed back while hidden: drawn for columns it no longer has.
    words->click();
    form->LeftStripDrag(-dragged);
    ASSERT_FALSE(list->isVisible());
    listButton->click();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->BackupedSource, search::UnfoldedUtility);
    EXPECT_EQ(list->Heading.grade, 3);
    EXPECT_EQ(list->Rows->NumberOfColumns, columns);
    EXPECT_EQ(list->OldNumberOfColumns, columns);
}

TEST_F(ResultsPanelCommands, UnfoldedListWrapsLongKunReadings) {
    start(false);
    if (!started()) return;
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    // The kanji with the longest Kun readings, and one with a single short reading.
    int most = 0, plain = 0;
    qsizetype longest = 0;
    for (int k = 1; k < int(KanjiArray.size()); ++k) {
        const search::UnfoldedRow r = search::MakeUnfoldedRow(k, KanjiText(k), KanjiArray[size_t(k)], false);
        if (r.unedited) continue;
        const qsizetype length = r.kun.join(QStringLiteral(", ")).size();
        if (length > longest) {
            longest = length;
            most = k;
        }
        if (plain == 0 && r.kun.size() == 1 && r.kun[0].size() < 6) plain = k;
    }
    ASSERT_GT(longest, 25);
    ASSERT_GT(plain, 0);
    search::UnfoldedHeadingInput h;
    list->ShowList({most, plain}, h);
    UnfoldedRowsView* rows = list->Rows;
    ASSERT_EQ(list->ShownRows.size(), 2u);
    const int first = list->ShownRows[0].kanji == most ? 0 : 1;
    const search::UnfoldedRow& r = list->ShownRows[size_t(first)];
    const auto render = [&](int width, std::vector<std::pair<QRect, QString>>* boxes) {
        ImageSurface surface(width, rows->RowHeight * 6);
        PrepareImageBitmap(surface, 0xFFFFFFFF, 0);
        const int height = list->RenderRow(surface, r, boxes);
        EndImageScene(surface);
        return height;
    };
    // In a narrow column every reading is drawn, none past 20 pixels from
    // the edge, on more than one line, and the row grows by those lines.
    const int narrow = 240;
    std::vector<std::pair<QRect, QString>> boxes;
    const int height = render(narrow, &boxes);
    std::vector<std::pair<QRect, QString>> kun;
    for (const auto& b : boxes)
        if (r.kun.contains(b.second.chopped(1))) kun.push_back(b);
    EXPECT_EQ(int(kun.size()), int(r.kun.size()));
    std::set<int> tops;
    for (const auto& b : kun) {
        tops.insert(b.first.top());
        EXPECT_LE(b.first.right(), narrow - 20) << b.second.toStdString();
        EXPECT_LE(b.first.bottom(), height);
    }
    EXPECT_GT(tops.size(), 1u);
    EXPECT_GT(height, rows->RowHeight);
    // In the list each row is as tall as its lines, the next one under it.
    const QRect cell = rows->RowRect(first);
    EXPECT_EQ(cell.height(), render(cell.width(), nullptr));
    EXPECT_EQ(rows->RowRect(1).top(), rows->RowRect(0).bottom() + 1);
    EXPECT_EQ(rows->RowRect(1 - first).height(), rows->RowHeight);
}
