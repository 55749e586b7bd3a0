// The big kanji of the entry in the real main window on the full database:
// each mouse button does the function chosen for it, Ctrl and Ctrl+Shift
// open the extra entries.
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "search/HighlightLayer.h"
#include "settings/SettingsKeys.h"
#include "toolkit/Syllables.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Each test starts with the entry of 生 open in the main window. SetUp keeps that kanji's number in
// sei, and the tests compare the clipboard, search box, highlight and extra entries with it after
// click() has sent a mouse press and release to the big kanji.
class BigKanjiClick : public testsupport::FullDatabaseWindowTest {
protected:
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        // When started() is false, set-up stops before form is touched and sei keeps its 0.
        if (!started()) return;
        sei = KanjiNumberOfCharacter(U'生');
        // A fatal failure inside SetUp makes googletest skip the test body, so the tests can rely
        // on a positive sei.
        ASSERT_GT(sei, 0);
        form->InsertEntry(sei);
        ASSERT_EQ(form->Entry->KAI, sei);
    }
    // The cast gives null when PhD holds another type, so callers check the result first.
    words::TPhonDict* phonDict() const { return qobject_cast<words::TPhonDict*>(form->PhD); }
    void click(Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QLabel* big = form->Entry->bigKanji();
        QTest::mouseClick(big, button, mods, big->rect().center());
    }
    int sei = 0;
};

// Each row gives one button one function, clicks once, then reads the clipboard, the search box's
// cells and the highlight together. The switch checks the effect that was chosen; the checks after
// it catch side effects of the others.
TEST_F(BigKanjiClick, EachButtonDoesItsChosenFunction) {
    words::TPhonDict* phd = phonDict();
    ASSERT_NE(phd, nullptr);
    const QString glyph = CodeToText(sei);
    struct Case {
        const char* name;
        Qt::MouseButton button;
        int function;
    };
    const Case cases[] = {
        {"left: copy", Qt::LeftButton, ClickCopyKanji},
        {"middle: add to the clipboard", Qt::MiddleButton, ClickAddKanji},
        {"right: highlight radicals", Qt::RightButton, ClickHighlightRadicals},
        {"left: send to the word search", Qt::LeftButton, ClickSearchCompounds},
        {"middle: all compounds", Qt::MiddleButton, ClickSearchAllCompounds},
    };
    for (const Case& c : cases) {
        // Choices left by earlier rows are wiped first. The conditional below yields the field
        // itself, so its parentheses are needed for the assignment to reach whichever field was
        // picked.
        form->Settings.LeftClickFunction = form->Settings.MiddleClickFunction = form->Settings.RightClickFunction = -1;
        (c.button == Qt::LeftButton     ? form->Settings.LeftClickFunction
         : c.button == Qt::MiddleButton ? form->Settings.MiddleClickFunction
                                        : form->Settings.RightClickFunction) = c.function;
        // The marker tells copying from adding: a copy leaves only the glyph, an addition leaves x
        // followed by the glyph, and other functions must leave x alone.
        QApplication::clipboard()->setText(QStringLiteral("x"));
        // Emptied cells and a zero highlight mean that finding sei afterwards can only come from
        // this click.
        phd->SbyKR->ClearAll();
        HighlightedKanji = 0;
        // The spy must exist before the click, or a search that finishes during it would go
        // uncounted.
        QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
        click(c.button);
        const QString clip = QApplication::clipboard()->text();
        const std::array<int, 4> cells = phd->SbyKR->state().kanji;
        const bool inBox = std::find(cells.begin(), cells.end(), sei) != cells.end();
        switch (c.function) {
        case ClickCopyKanji: EXPECT_EQ(clip, glyph) << c.name; break;
        case ClickAddKanji: EXPECT_EQ(clip, QStringLiteral("x") + glyph) << c.name; break;
        case ClickHighlightRadicals: EXPECT_EQ(HighlightedKanji, sei) << c.name; break;
        case ClickSearchCompounds:
            EXPECT_TRUE(inBox) << c.name;
            EXPECT_NE(phd->SbyKR->state().mode, words::BoxMode::Free) << c.name;
            break;
        case ClickSearchAllCompounds: {
            EXPECT_TRUE(inBox) << c.name;
            EXPECT_EQ(phd->SbyKR->state().mode, words::BoxMode::Free) << c.name;
            // wait() looks only for a new signal, so a search already finished is accepted by its
            // count first; otherwise the test would sit out the 20 seconds and fail.
            ASSERT_TRUE(finished.count() > 0 || finished.wait(20000)) << c.name;
            ASSERT_FALSE(phd->Found.WQ.empty()) << c.name;
            // Every word found holds the kanji somewhere: in a kanji column,
            // or past the fourth kanji as "#number#" in the kana text.
            const QString inKana = QStringLiteral("#%1#").arg(sei);
            // Misses are counted so that a bad search gives one failure with a total, not one per
            // word.
            int without = 0;
            for (const words::WQType& w : phd->Found.WQ)
                if (std::find(w.K.begin(), w.K.end(), sei) == w.K.end() && !w.Kana.contains(inKana)) ++without;
            EXPECT_EQ(without, 0) << c.name;
            EXPECT_TRUE(phd->isVisible()) << c.name;
            break;
        }
        }
        // Nothing else happened.
        if (c.function != ClickCopyKanji && c.function != ClickAddKanji) {
            EXPECT_EQ(clip, QStringLiteral("x")) << c.name;
        }
        if (c.function != ClickHighlightRadicals) {
            EXPECT_EQ(HighlightedKanji, 0) << c.name;
        }
    }
}

TEST_F(BigKanjiClick, CtrlOpensTheLeftExtraEntryCtrlShiftTheRight) {
    struct Case {
        Qt::KeyboardModifiers mods;
        int extra;
    };
    // Three panels: both extra entries have a side of their own.
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    for (const Case c : {Case{Qt::ControlModifier, 1}, Case{Qt::ControlModifier | Qt::ShiftModifier, 2}}) {
        // Sides count from 1, hence the side - 1 index below; 0 or less would index before the
        // array.
        const int side = panelrules::ExtraEntrySide(0, c.extra, form->PanelsN);
        ASSERT_GT(side, 0) << c.extra;
        click(Qt::LeftButton, c.mods);
        ASSERT_TRUE(form->ExtraEntryShown(side)) << c.extra;
        EXPECT_EQ(form->ExtraEntry[side - 1]->KAI, sei) << c.extra;
        EXPECT_EQ(form->Entry->KAI, sei) << "the main entry stays";
    }
}

}  // namespace
