// The pad in the started window, through the hooks the window sets at
// start-up: Ctrl clicks on a candidate and the hint over a radical cell.
#include "common/FullDatabaseWindow.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "pad/PadTestSupport.h"
#include "pad/widgets/QZ.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/HintText.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/RadicalNameText.h"
#include "toolkit/widgets/FloatingHint.h"
#include "words/widgets/WordCard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PadInWindow : public testsupport::FullDatabaseWindowTest {};

TEST_F(PadInWindow, CtrlClicksOnACandidateOpenTheExtraEntries) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    form->InsertEntry(100);
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());

    struct Case {
        Qt::KeyboardModifiers mods;
        int kanji;
        int extraEntry;   // which extra entry shows it afterwards
    };
    const Case cases[] = {
        {Qt::ControlModifier, 300, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, 400, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraEntry);
        // The best candidate as a finished run leaves it.
        qz->KanjiImage->SetCode(c.kanji, pad::TQZ::KanjiText(c.kanji));
        qz->KanjiImage->show();
        QTest::mouseClick(qz->KanjiImage, Qt::LeftButton, c.mods, QPoint(10, 10));
        ASSERT_NE(form->ExtraEntry[c.extraEntry - 1], nullptr);
        EXPECT_TRUE(form->ExtraEntryShown(c.extraEntry));
        EXPECT_EQ(form->ExtraEntry[c.extraEntry - 1]->KAI, c.kanji);
        // The main entry keeps its kanji.
        EXPECT_EQ(form->Entry->CurrentKanji, 100);
    }
}

// Hovering a radical cell of the pad shows the window's radical hint under
// the cell, with the radical's info string, as hovering the table does.
TEST_F(PadInWindow, HoveringARecognisedRadicalShowsItsHint) {
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    // What reaches the window's hint, passed on to it unchanged.
    ASSERT_TRUE(bool(form->RM->ShowRadicalHint));
    struct Shown {
        int code = 0, strokes = 0;
        QString info;
        QPoint at;
    };
    std::vector<Shown> shown;
    int hidden = 0;
    auto show = form->RM->ShowRadicalHint;
    auto hide = form->RM->HideHint;
    form->RM->ShowRadicalHint = [&, show](int code, int strokes, const QString& info, const QPoint& at) {
        shown.push_back({code, strokes, info, at});
        show(code, strokes, info, at);
    };
    form->RM->HideHint = [&, hide] {
        ++hidden;
        if (hide) hide();
    };
    const int code = radtable::CellCode(4, 1);
    ASSERT_NE(code, 0);
    pad::TPadCell* cell = qz->RadCells[0];
    cell->SetCode(code, pad::TQZ::RadicalText(code));
    QEnterEvent enter(QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), cell->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(cell, &enter);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].code, code);
    EXPECT_GT(shown[0].strokes, 0);
    EXPECT_FALSE(shown[0].info.isEmpty());
    EXPECT_EQ(shown[0].at, cell->mapToGlobal(QPoint(-5, cell->height() + 5)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    EXPECT_EQ(hidden, 1);
}

// The radical hint over a pad cell gives the radical's Japanese name in the
// user's transcription (kana when kana are chosen), never in the stored
// notation with its colons.
TEST_F(PadInWindow, ARadicalsJapaneseNameIsHintedInTheChosenTranscription) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_TRUE(qz && hint);
    const HintChoices choices =
        HintChoices::FromStrings(form->Settings.KanjiHintSettings, form->Settings.RadicalHintSettings);
    // A table radical whose stored Japanese name has a long vowel ("ju:").
    int code = 0;
    QString stored;
    for (int column = 1; column <= radtable::ColumnCount && !code; ++column)
        for (int row = 1; row <= radtable::RowCount && !code; ++row) {
            const int c = radtable::CellCode(column, row);
            int strokes = 0;
            const QString info = c > 0 ? RadicalInfoString(c, strokes) : QString();
            if (info.isEmpty()) continue;
            const RadicalHintParts p = ComposeRadicalHint(RadInfoBody(info), strokes, choices, false, 10, 0);
            if (p.japanese.contains(QLatin1Char(':'))) code = c, stored = p.japanese;
        }
    ASSERT_GT(code, 0) << "no radical with a long vowel in its Japanese name";
    struct Case {
        TranscriptionScript script;
        bool kana;
    };
    for (const Case c : {Case{TranscriptionScript::Hiragana, true}, Case{TranscriptionScript::Romaji, false}}) {
        SCOPED_TRACE(int(c.script));
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
        const QString expected = RadicalJapaneseNameShown(stored);
        ASSERT_FALSE(expected.contains(QLatin1Char(':')));
        hint->HideHint();
        pad::TPadCell* cell = qz->RadCells[0];
        cell->SetCode(code, pad::TQZ::RadicalText(code));
        QEnterEvent enter(QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), cell->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(cell, &enter);
        ASSERT_TRUE(hint->isVisible());
        ASSERT_FALSE(hint->LabelB->isHidden());
        const QString t = hint->LabelB->text();
        EXPECT_EQ(t.toStdString(), expected.toStdString());
        EXPECT_FALSE(t.contains(QLatin1Char(':'))) << t.toStdString();
        EXPECT_EQ(t.contains(QRegularExpression(QStringLiteral("[a-z]"))), !c.kana) << t.toStdString();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(cell, &leave);
    }
    CurrentTranscriptionSettings = saved;
}

// A drawing whose partial search finds nothing empties the results strip:
// no list or count of the drawing before stays beside "No kanji were found".
TEST_F(PadInWindow, NothingFoundByThePadEmptiesTheResultsStrip) {
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    int nothingFound = 0;
    auto shown = form->SearchBoxes->ShowNothingFound;
    form->SearchBoxes->ShowNothingFound = [&, shown](const search::NothingFoundInput& in) {
        ++nothingFound;
        if (shown) shown(in);
    };
    const auto idle = [&] {
        if (!qz->Session.Busy()) return true;
        QSignalSpy spy(&qz->Session, &pad::PadSession::Idle);
        return spy.wait(60000);
    };
    const auto draw = [&](const std::vector<std::pair<QPointF, QPointF>>& strokes) {
        qz->ClearAll();
        ASSERT_TRUE(idle());
        const double w = qz->Gamen->width(), h = qz->Gamen->height();
        for (const auto& [a, b] : strokes) {
            padtest::stroke(qz->Gamen, padtest::line({w * a.x(), h * a.y()}, {w * b.x(), h * b.y()}));
            ASSERT_TRUE(idle());
        }
        ASSERT_TRUE(qz->QuilloSearchButton->isEnabled());
        QTest::mouseClick(qz->QuilloSearchButton, Qt::LeftButton);
        ASSERT_TRUE(idle());
    };
    // 二: the strip lists the kanji holding it.
    draw({{{0.25, 0.3}, {0.72, 0.3}}, {{0.15, 0.7}, {0.85, 0.7}}});
    ASSERT_EQ(nothingFound, 0);
    ASSERT_GT(form->LUR->FoundKanjiL, 0);
    ASSERT_FALSE(form->LUR->FoundKanji.empty());
    // Two strokes far apart that no kanji holds together.
    draw({{{0.2, 0.1}, {0.2, 0.4}}, {{0.55, 0.85}, {0.9, 0.85}}});
    ASSERT_EQ(nothingFound, 1);
    EXPECT_EQ(form->LUR->FoundKanjiL, 0);
    EXPECT_TRUE(form->LUR->FoundKanji.empty());
}

// Opened in the right column, the pad leaves the radical table's search
// column (93 pixels) beside it visible and answering the mouse, 7 pixels
// above and below and 6 at the right.
TEST_F(PadInWindow, ThePadLeavesTheTablesSearchColumnBesideIt) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    form->resize(1600, 1000);
    QApplication::processEvents();
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    QWidget* column = form->RightFramesContainer;
    ASSERT_EQ(form->QZ->parentWidget(), column);
    const int x = UseLargeGlyphCells() ? 150 : 93;
    ASSERT_GE(column->width() - x - 6, qz->minimumWidth()) << "the column is too narrow for this case";
    const QRect pad(qz->mapTo(column, QPoint(0, 0)), qz->size());
    EXPECT_EQ(pad.topLeft(), QPoint(x, 7));
    EXPECT_EQ(pad.right() + 1, column->width() - 6);
    EXPECT_EQ(pad.bottom() + 1, column->height() - 7);
    // Left of the pad the mouse reaches the table, not the pad's frame.
    QWidget* under = column->childAt(QPoint(x / 2, column->height() / 3));
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(form->RM->isAncestorOf(under) || under == form->RM) << under->metaObject()->className();
}

// The window started on a small screen, as a user of one sees it.
class PadOnASmallScreen : public testsupport::FullDatabaseWindowTest {
protected:
    PadOnASmallScreen() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
};

// An 800x600 screen starts with two panels, and its right column is too
// narrow for the pad beside the table's search column: the pad takes the
// whole column, keeps its least width, and its buttons show their captions
// whole.
TEST_F(PadOnASmallScreen, TooNarrowAColumnGivesThePadAllOfIt) {
    startOnDesktop(800, 600);
    if (!started()) return;
    ASSERT_EQ(form->PanelsN, 2);
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    QApplication::processEvents();
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    QWidget* column = form->RightFramesContainer;
    ASSERT_EQ(form->QZ->parentWidget(), column);
    const int x = UseLargeGlyphCells() ? 150 : 93;
    ASSERT_LT(column->width() - x - 6, qz->minimumWidth()) << "the column is wide enough for the pad beside the table";

    const QRect pad(qz->mapTo(column, QPoint(0, 0)), qz->size());
    // The frame lies one pixel inside the column; nothing of the pad is cut off.
    EXPECT_LE(pad.left(), 1);
    EXPECT_GE(pad.right() + 1, column->width() - 1);
    EXPECT_LE(pad.right() + 1, column->width());
    EXPECT_TRUE(form->QZ->mask().isEmpty());
    EXPECT_GE(qz->width(), qz->minimumWidth());
    // Where the search column would be, the mouse reaches the pad.
    QWidget* under = column->childAt(QPoint(x / 2, column->height() / 3));
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(form->QZ->isAncestorOf(under) || under == form->QZ) << under->metaObject()->className();
    for (QPushButton* b : {qz->QuilloRedoButton, qz->QuilloUndoButton, qz->QuilloSearchButton, qz->QuilloSaveButton}) {
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_TRUE(b->isVisible());
        const QRect shown(b->mapTo(column, QPoint(0, 0)), b->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), column->size()).contains(shown));
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width());
    }
}

}  // namespace

namespace {

// A press on the canvas, or beside it on the pad, puts the window's kanji
// hint and the word card away.
TEST_F(PadInWindow, APressOnThePadHidesTheKanjiHintAndTheWordCard) {
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    words::TOneTangoForm* card = WordPopupOf(*form);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(bool(form->LUR->HideKanjiHint));
    int hidden = 0;
    auto hide = form->LUR->HideKanjiHint;
    form->LUR->HideKanjiHint = [&, hide] {
        ++hidden;
        hide();
    };
    const double w = qz->Gamen->width();
    const std::function<void()> presses[] = {
        [&] { padtest::stroke(qz->Gamen, padtest::line({w * 0.2, w * 0.5}, {w * 0.8, w * 0.5})); },
        [&] {
            const QPoint beside(qz->Gamen->x() - 4, qz->Gamen->y() + 20);
            padtest::mouse(qz, QEvent::MouseButtonPress, beside, Qt::LeftButton, Qt::NoModifier);
            padtest::mouse(qz, QEvent::MouseButtonRelease, beside, Qt::NoButton, Qt::NoModifier);
        }};
    int n = 0;
    for (const auto& press : presses) {
        SCOPED_TRACE(n);
        card->show();
        ASSERT_TRUE(card->isVisible());
        press();
        EXPECT_EQ(hidden, ++n);
        EXPECT_FALSE(card->isVisible());
    }
}

}  // namespace

// Another window taking the activation pauses the window's deferred actions
// and ends the pad's "click on kanji" prompt; coming back starts the actions
// again but not the prompt.
TEST_F(PadInWindow, LosingTheActivationEndsTheClickOnKanjiPrompt) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    qz->QuilloNumberOrDrawnCharacters = 5;
    qz->QuilloStartClickOnKanjiLabel();
    ASSERT_EQ(qz->ClickOnKanjiTag, -3) << "the prompt did not start";
    ASSERT_TRUE(form->Timer1->isActive());

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_LT(qz->ClickOnKanjiTag, -3);
    EXPECT_FALSE(qz->ClickOnKanjiLabel->isVisible());

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_LT(qz->ClickOnKanjiTag, -3);
}

namespace {

class PadStripDrag : public testsupport::FullDatabaseWindowTest {};

// What the pad holds was drawn for its old size: a strip drag that re-sizes
// the pad empties it, one that leaves the pad's column alone keeps it.
TEST_F(PadStripDrag, ADragThatResizesThePadClearsIt) {
    struct Case {
        const char* name;
        bool rightStrip;
        bool cleared;
    } cases[] = {
        {"right strip, pad in the right column", true, true},
        {"left strip, pad not touched", false, false},
    };
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    for (const auto& tc : cases) {
        qz->ClearAll();
        const double w = qz->Gamen->width(), h = qz->Gamen->height();
        padtest::stroke(qz->Gamen, padtest::line({w * 0.2, h * 0.5}, {w * 0.8, h * 0.5}));
        if (qz->Session.Busy()) {
            QSignalSpy spy(&qz->Session, &pad::PadSession::Idle);
            ASSERT_TRUE(spy.wait(60000));
        }
        ASSERT_EQ(qz->Session.ShownStrokeCount(), 1) << tc.name;
        ASSERT_TRUE(qz->QuilloClearButton->isEnabled()) << tc.name;
        if (tc.rightStrip) form->RightStripDrag(-40);
        else form->LeftStripDrag(-40);
        EXPECT_EQ(qz->Session.ShownStrokeCount(), tc.cleared ? 0 : 1) << tc.name;
    }
}

// Outside a drill the pad keeps its strokes when the window is resized,
// though its column changes with the window.
TEST_F(PadStripDrag, AWindowResizeKeepsThePadOutsideADrill) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    QTest::mouseClick(form->RightToolBarButtons[2], Qt::LeftButton);
    pad::TQZ* qz = PadOf(*form);
    ASSERT_NE(qz, nullptr);
    ASSERT_TRUE(qz->isVisible());
    ASSERT_FALSE(qz->DrillMode());
    const double w = qz->Gamen->width(), h = qz->Gamen->height();
    padtest::stroke(qz->Gamen, padtest::line({w * 0.2, h * 0.5}, {w * 0.8, h * 0.5}));
    if (qz->Session.Busy()) {
        QSignalSpy spy(&qz->Session, &pad::PadSession::Idle);
        ASSERT_TRUE(spy.wait(60000));
    }
    ASSERT_EQ(qz->Session.ShownStrokeCount(), 1);
    const QSize before = form->size();
    form->resize(before.width() + 60, before.height() + 40);
    QApplication::processEvents();
    ASSERT_EQ(form->LastWindowWidth, form->width());  // the resize was handled
    ASSERT_EQ(form->LastWindowHeight, form->height());
    EXPECT_EQ(qz->Session.ShownStrokeCount(), 1);
}

}  // namespace
