// The Kanji => Words box: its state after typed kana, small-tsu marks, word
// lengths, mode changes, clicks, drags and radicals, first on the model and
// then through the real widget.

#include "data/ProgramState.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "words/KanjiBoxModel.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace words;

namespace {

using Kana4 = std::array<const char*, 4>;
using Tsu3 = std::array<bool, 3>;

// Keys: '\n' Enter, '\x1b' Escape, '\b' Backspace, anything else typed.
void Type(KanjiBoxModel& m, const char* keys) {
    for (const char* k = keys; *k; ++k) {
        if (*k == '\n') m.enter();
        else if (*k == '\x1b') m.escape();
        else if (*k == '\b') m.backspace();
        else m.typeKey(QLatin1Char(*k));
    }
}

std::array<QString, 4> KanaOf(const KanjiBoxModel& m) { return m.state().kana; }
std::array<QString, 4> KanaOf(const Kana4& k) {
    std::array<QString, 4> r;
    for (int i = 0; i < 4; ++i) r[size_t(i)] = QString::fromUtf8(k[size_t(i)]);
    return r;
}

struct KanaCase {
    const char* name;
    int kanjiInCell1;  // 0: none
    int openCell;
    const char* keys;
    Kana4 kana;
    Tsu3 tsu;
    int inputCell;       // after the keys; 0 closed
    const char* input;   // what the input still holds
    int tailLength;
};

const KanaCase kKanaCases[] = {
    {"a contracted syllable moves on", 1419, 2, "sha", {"", "sha", "", ""}, {}, 3, "", -1},
    {"n and Enter is the syllable n", 1419, 2, "n\n", {"", "N", "", ""}, {}, 3, "", -1},
    {"kk marks a small tsu and keeps k", 1419, 2, "kk", {"", "", "", ""}, {true, false, false}, 2, "k", -1},
    {"kka after the mark", 1419, 2, "kka", {"", "ka", "", ""}, {true, false, false}, 3, "", -1},
    {"tch is a small tsu before chi", 1419, 2, "tchi", {"", "chi", "", ""}, {true, false, false}, 3, "", -1},
    {"no mark before cell 1", 0, 1, "ppa", {"pa", "", "", ""}, {}, 2, "", -1},
    {"l, q, v, x never start a syllable", 0, 1, "lqvxka", {"ka", "", "", ""}, {}, 2, "", -1},
    {"fa is refused, fu taken", 0, 1, "fau", {"fu", "", "", ""}, {}, 2, "", -1},
    {"tsa is refused, tsu taken", 0, 1, "tsau", {"tsu", "", "", ""}, {}, 2, "", -1},
    {"she is refused, sho taken", 0, 1, "sheo", {"sho", "", "", ""}, {}, 2, "", -1},
    {"ty spells nothing, ta taken", 0, 1, "tya", {"ta", "", "", ""}, {}, 2, "", -1},
    {"wi is refused, wo taken", 0, 1, "wio", {"wo", "", "", ""}, {}, 2, "", -1},
    {"h only after c or s", 0, 1, "khyu", {"kyu", "", "", ""}, {}, 2, "", -1},
    {"backspace takes a letter back", 0, 1, "k\bsa", {"sa", "", "", ""}, {}, 2, "", -1},
    {"Escape closes the input", 1419, 2, "\x1b", {"", "", "", ""}, {}, 0, "", -1},
    {"Escape after a first letter is refused", 1419, 2, "k\x1b", {"", "", "", ""}, {}, 2, "k", -1},
    {"Escape after a stored syllable closes the next cell", 1419, 2, "ka\x1b", {"", "ka", "", ""}, {}, 0, "", -1},
    {"Enter on an incomplete syllable drops it", 1419, 2, "k\n", {"", "", "", ""}, {}, 0, "", -1},
    {"the input closes after cell 4", 0, 3, "aiu", {"", "", "a", "i"}, {}, 0, "", -1},
    {"a digit without kanji is refused", 0, 1, "3", {"", "", "", ""}, {}, 1, "", -1},
    {"a digit sets the word length", 2160, 2, "3", {"", "", "", ""}, {}, 0, "", 3},
};

TEST(KanjiBoxModel, TypedKana) {
    for (const KanaCase& c : kKanaCases) {
        KanjiBoxModel m;
        if (c.kanjiInCell1) m.sendKanji(c.kanjiInCell1);
        m.openInput(c.openCell);
        Type(m, c.keys);
        EXPECT_EQ(KanaOf(m), KanaOf(c.kana)) << c.name;
        EXPECT_EQ(m.state().smallTsu, c.tsu) << c.name;
        EXPECT_EQ(m.inputCell(), c.inputCell) << c.name;
        EXPECT_EQ(m.inputText(), QString::fromUtf8(c.input)) << c.name;
        EXPECT_EQ(m.tailLength(), c.tailLength) << c.name;
        if (c.kanjiInCell1) {
            EXPECT_EQ(m.kanji(1), c.kanjiInCell1) << c.name;
        }
    }
}

struct LengthCase {
    const char* name;
    std::array<int, 4> kanji;
    int length;
    BoxMode mode;
    int tailLength;
    bool label;
    std::array<bool, 4> filled;  // after the length was set
};

// Kanji numbers only tell the cells apart here.
const LengthCase kLengthCases[] = {
    {"no longer than the kanji: mOnly", {1, 0, 0, 0}, 1, BoxMode::Only, -1, false, {true, false, false, false}},
    {"one more: cells 3 and 4 blank", {1, 0, 0, 0}, 2, BoxMode::Tails, 2, false, {true, false, false, false}},
    {"two more after two: the label", {1, 2, 0, 0}, 4, BoxMode::Tails, 4, true, {true, true, false, false}},
    {"one more after three: the label", {1, 2, 3, 0}, 4, BoxMode::Tails, 4, true, {true, true, true, false}},
    {"a run not from cell 1 counts from before it", {0, 0, 3, 0}, 3, BoxMode::Tails, 3, false, {false, false, true, false}},
    {"a kanji in cell 4 drops the length", {1, 0, 0, 4}, 5, BoxMode::Tails, -1, false, {true, false, false, true}},
};

TEST(KanjiBoxModel, WordLength) {
    for (const LengthCase& c : kLengthCases) {
        KanjiBoxModel m;
        for (int i = 0; i < 4; ++i)
            if (c.kanji[size_t(i)]) m.sendKanjiTo(c.kanji[size_t(i)], i + 1);
        m.setTailLength(c.length);
        EXPECT_EQ(m.mode(), c.mode) << c.name;
        EXPECT_EQ(m.tailLength(), c.tailLength) << c.name;
        EXPECT_EQ(m.lengthLabelShown(), c.label) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.kanji(i + 1) != 0 || !m.kana(i + 1).isEmpty(), c.filled[size_t(i)]) << c.name << " cell " << i + 1;
    }
    // A kana syllable past the length is taken out as well.
    KanjiBoxModel m;
    m.sendKanji(1);
    m.openInput(3);
    Type(m, "ka");
    m.setTailLength(2);
    EXPECT_TRUE(m.kana(3).isEmpty());
    EXPECT_TRUE(m.cellPastLength(3));
    m.leftClick(1);  // no kanji left in cells 1-3
    EXPECT_EQ(m.tailLength(), -1);
}

struct GapCase {
    const char* name;
    BoxMode mode;
    int kanji1, kanji2;
    const char* kana2;
    bool shown;
};

const GapCase kGapCases[] = {
    {"kanji before a kanji", BoxMode::Only, 1, 2, "", true},
    {"kanji before ka", BoxMode::Only, 1, 0, "ka", true},
    {"kanji before chi", BoxMode::Only, 1, 0, "chi", true},
    {"kanji before a, fixed positions", BoxMode::Only, 1, 0, "a", false},
    {"kanji before a, tails", BoxMode::Tails, 1, 0, "a", true},
    {"nothing before the gap", BoxMode::Tails, 0, 2, "", false},
    {"kanji before an empty cell, tails", BoxMode::Tails, 1, 0, "", true},
    {"kanji before an empty cell, fixed", BoxMode::Only, 1, 0, "", false},
};

TEST(KanjiBoxModel, SmallTsuMarkByClick) {
    for (const GapCase& c : kGapCases) {
        KanjiBoxModel m;
        if (c.kanji1) m.sendKanjiTo(c.kanji1, 1);
        if (c.kanji2) m.sendKanjiTo(c.kanji2, 2);
        if (*c.kana2) {
            m.openInput(2);
            Type(m, c.kana2);
            m.closeInput();
        }
        m.setMode(c.mode);
        m.clickGap(1);
        EXPECT_EQ(m.smallTsu(1), c.shown) << c.name;
        if (c.shown) {
            m.clickGap(1);
            EXPECT_FALSE(m.smallTsu(1)) << c.name << ": a second click hides it";
        }
    }
    // Emptying a cell hides the marks beside it.
    KanjiBoxModel m;
    m.sendKanji(1);
    m.sendKanji(2);
    m.clickGap(1);
    ASSERT_TRUE(m.smallTsu(1));
    m.leftClick(2);
    EXPECT_FALSE(m.smallTsu(1));
}

TEST(KanjiBoxModel, KanjiCellsModesAndDrags) {
    KanjiBoxModel m;
    EXPECT_EQ(m.mode(), BoxMode::Only);
    ASSERT_TRUE(m.sendKanji(10));
    EXPECT_EQ(m.mode(), BoxMode::Tails);  // a first kanji in mOnly switches to tails
    ASSERT_TRUE(m.sendKanji(20));
    EXPECT_EQ(m.kanji(2), 20);
    ASSERT_TRUE(m.sendKanji(30));
    ASSERT_TRUE(m.sendKanji(40));
    EXPECT_FALSE(m.sendKanji(50));  // all four cells are taken
    EXPECT_EQ(m.kanji(4), 40);
    // A click empties a cell, the next one brings its kanji back.
    m.leftClick(2);
    EXPECT_EQ(m.kanji(2), 0);
    EXPECT_TRUE(m.sendKanji(60));  // the emptied cell is the next free one
    EXPECT_EQ(m.kanji(2), 60);
    m.leftClick(2);
    m.leftClick(2);
    EXPECT_EQ(m.kanji(2), 60);
    // Dragging cell 1 onto cell 3: cell 3's kanji is kept as its last
    // content, and comes back once the dragged one has left again.
    ASSERT_TRUE(m.dragCell(1, 3));
    EXPECT_EQ(m.kanji(1), 0);
    EXPECT_EQ(m.kanji(3), 10);
    ASSERT_TRUE(m.dragCell(3, 1));
    m.leftClick(3);
    EXPECT_EQ(m.kanji(3), 30);
    m.leftClick(4);
    EXPECT_FALSE(m.dragCell(4, 1));  // nothing to drag from an empty cell
    // mFree takes the syllables out; a click brings one back only outside it.
    KanjiBoxModel f;
    f.sendKanji(10);
    f.openInput(2);
    Type(f, "no");
    f.closeInput();
    f.setMode(BoxMode::Free);
    EXPECT_TRUE(f.kana(2).isEmpty());
    EXPECT_FALSE(f.dragCell(1, 3));
    f.leftClick(2);
    EXPECT_TRUE(f.kana(2).isEmpty());
    f.setMode(BoxMode::Tails);
    f.leftClick(2);
    EXPECT_EQ(f.kana(2), QStringLiteral("no"));
    // Clear keeps everything restorable and drops the length.
    f.setTailLength(4);
    f.clearAll();
    EXPECT_FALSE(f.isSpecified());
    EXPECT_EQ(f.tailLength(), -1);
    f.leftClick(1);
    EXPECT_EQ(f.kanji(1), 10);
}

// A search by kanji and kana closes the box's own gaps in mOnly and drops a
// repeated kanji in mFree; the other modes and radical mode stay as they are.
TEST(KanjiBoxModel, SearchClosesTheGapsInTheBoxItself) {
    struct C {
        const char* name;
        BoxMode mode;
        std::array<int, 4> kanji;
        Kana4 kana;
        std::array<int, 4> kanjiAfter;
        Kana4 kanaAfter;
        bool changed;
    };
    const C cases[] = {
        {"only: filled cells move left", BoxMode::Only, {0, 7, 0, 0}, {"", "", "", "ka"}, {7, 0, 0, 0}, {"", "ka", "", ""}, true},
        {"only: one gap before three", BoxMode::Only, {0, 7, 8, 9}, {"", "", "", ""}, {7, 8, 9, 0}, {"", "", "", ""}, true},
        {"only: no gap", BoxMode::Only, {7, 0, 0, 0}, {"", "no", "", ""}, {7, 0, 0, 0}, {"", "no", "", ""}, false},
        {"tails: gaps are positions", BoxMode::Tails, {0, 7, 0, 8}, {"", "", "", ""}, {0, 7, 0, 8}, {"", "", "", ""}, false},
        {"free: a repeat goes", BoxMode::Free, {7, 7, 8, 7}, {"", "", "", ""}, {7, 0, 8, 0}, {"", "", "", ""}, true},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        KanjiBoxModel m;
        for (int i = 0; i < 4; ++i) {
            if (c.kanji[size_t(i)]) m.sendKanjiTo(c.kanji[size_t(i)], i + 1);
        }
        m.setMode(c.mode);
        for (int i = 0; i < 4; ++i) {
            if (!*c.kana[size_t(i)]) continue;
            m.openInput(i + 1);
            Type(m, c.kana[size_t(i)]);
            m.closeInput();
        }
        ASSERT_EQ(m.state().kanji, c.kanji);
        EXPECT_EQ(m.closeGaps(), c.changed);
        EXPECT_EQ(m.state().kanji, c.kanjiAfter);
        EXPECT_EQ(KanaOf(m), KanaOf(c.kanaAfter));
        EXPECT_FALSE(m.closeGaps());  // closed once, nothing more moves
    }
    KanjiBoxModel r;
    r.switchToRadicalMode();
    r.selectCell(2);
    ASSERT_TRUE(r.setRadical(12));
    EXPECT_FALSE(r.closeGaps());
    EXPECT_EQ(r.radical(2, 1), 12);
}

// mFree spreads the kanji over the row. A click takes one out and leaves its
// place where it was, blank, for the next click there to bring it back;
// only a new layout (Free pressed, a kanji put in, the repeats dropped, the
// box cleared) closes the place up.
TEST(KanjiBoxModel, FreePlacesOutliveARemovedKanji) {
    using P = std::array<int, 4>;
    const auto places = [](const KanjiBoxModel& m) {
        return P{m.freePlace(1), m.freePlace(2), m.freePlace(3), m.freePlace(4)};
    };
    KanjiBoxModel m;
    m.sendKanji(10);
    m.sendKanji(20);
    m.sendKanji(30);
    EXPECT_EQ(places(m), (P{-1, -1, -1, -1}));  // fixed positions: no free layout
    m.setMode(BoxMode::Free);
    EXPECT_EQ(places(m), (P{11, 58, 104, -1}));
    m.leftClick(2);
    ASSERT_EQ(m.kanji(2), 0);
    EXPECT_EQ(places(m), (P{11, 58, 104, -1}));
    m.leftClick(2);
    EXPECT_EQ(m.kanji(2), 20);
    m.leftClick(1);
    m.setMode(BoxMode::Free);  // pressed again: laid out anew
    EXPECT_EQ(places(m), (P{-1, 29, 80, -1}));
    m.leftClick(3);
    m.sendKanji(40);  // into cell 1, the first empty one
    EXPECT_EQ(places(m), (P{29, 80, -1, -1}));
    m.sendKanjiTo(20, 4);
    m.closeGaps();  // the repeated 20 goes
    EXPECT_EQ(places(m), (P{29, 80, -1, -1}));
    m.sendKanji(50);
    m.sendKanji(60);
    EXPECT_EQ(places(m), (P{0, 38, 76, 114}));
    m.clearAll();
    EXPECT_EQ(places(m), (P{-1, -1, -1, -1}));
}

TEST(KanjiBoxModel, Radicals) {
    KanjiBoxModel m;
    m.sendKanji(10);
    for (int r = 1; r <= 5; ++r) ASSERT_TRUE(m.setRadical(100 + r));
    EXPECT_TRUE(m.radicalMode());
    EXPECT_EQ(m.kanji(1), 0);  // radical mode starts from an empty box
    EXPECT_EQ(m.mode(), BoxMode::Only);
    EXPECT_EQ(m.radical(1, 4), 104);
    EXPECT_EQ(m.radical(2, 1), 105);  // the fifth moved on to cell 2
    EXPECT_EQ(m.selectedCell(), 2);
    EXPECT_TRUE(m.radicalJustSet());
    // Arrows move the selection round the four cells.
    m.moveSelection(true);
    m.moveSelection(true);
    EXPECT_EQ(m.selectedCell(), 4);
    m.moveSelection(false);
    EXPECT_EQ(m.selectedCell(), 1);
    // The selected cell is full: the radical goes to the next one with room.
    ASSERT_TRUE(m.setRadical(106));
    EXPECT_EQ(m.radical(2, 2), 106);
    // A click removes a radical, a second brings it back; drags move them.
    m.clickQuarter(1, 2);
    EXPECT_EQ(m.radical(1, 2), 0);
    m.clickQuarter(1, 2);
    EXPECT_EQ(m.radical(1, 2), 102);
    ASSERT_TRUE(m.dragRadical(1, 1, 3, 4));
    EXPECT_EQ(m.radical(1, 1), 0);
    EXPECT_EQ(m.radical(3, 4), 101);
    EXPECT_FALSE(m.dragRadical(1, 1, 3, 3));
    m.setMode(BoxMode::Free);
    EXPECT_EQ(m.mode(), BoxMode::Only);  // no free positions for radicals
    // Sixteen radicals fill the box; the seventeenth has nowhere to go.
    KanjiBoxModel full;
    for (int r = 1; r <= 16; ++r) ASSERT_TRUE(full.setRadical(r));
    EXPECT_FALSE(full.setRadical(17));
    // A kanji sent from outside leaves radical mode.
    ASSERT_TRUE(m.sendKanji(10));
    EXPECT_FALSE(m.radicalMode());
    EXPECT_EQ(m.radical(2, 1), 0);
    EXPECT_EQ(m.kanji(1), 10);
}

// The widget: cells clicked, kana typed into the input over a cell, a mark
// clicked in a gap, a kanji dragged, radicals set and moved by the arrows.
class KanjiBoxWidget : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(300, 70);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    void click(int cell, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(box.Cells, b, {}, box.cellRect(cell).center());
    }
    TWordSearch box;
};

TEST_F(KanjiBoxWidget, KanaTypedIntoACellAndAMarkClicked) {
    QSignalSpy changed(&box, &TWordSearch::changed);
    box.SendImageToPositioning(1419);
    EXPECT_TRUE(box.TailsButton->isChecked());
    EXPECT_TRUE(box.ClearButton->isEnabled());
    click(2, Qt::RightButton);
    ASSERT_TRUE(box.KanaInput->isVisible());
    QTest::keyClicks(box.KanaInput, QStringLiteral("be"));
    EXPECT_EQ(box.state().kana[1], QStringLiteral("be"));
    QTest::keyClicks(box.KanaInput, QStringLiteral("ru"));
    EXPECT_EQ(box.state().kana[2], QStringLiteral("ru"));
    EXPECT_EQ(box.model().inputCell(), 4);
    QTest::keyClick(box.KanaInput, Qt::Key_Escape);
    EXPECT_FALSE(box.KanaInput->isVisible());
    // In mTails a kanji may be followed by a small tsu whatever comes next.
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.gapPoint(1));
    EXPECT_TRUE(box.state().smallTsu[0]);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.gapPoint(1));
    EXPECT_FALSE(box.state().smallTsu[0]);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.gapPoint(2));
    EXPECT_FALSE(box.state().smallTsu[1]);  // "ru" after a kana: no
    QTest::mouseClick(box.OnlyButton, Qt::LeftButton);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.gapPoint(1));
    EXPECT_FALSE(box.state().smallTsu[0]);  // fixed positions: "be" cannot be doubled
    click(2);  // empties cell 2
    box.SendImageToThisPosition(2160, 2);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.gapPoint(1));
    EXPECT_TRUE(box.state().smallTsu[0]);
    EXPECT_GT(changed.count(), 0);
    box.ClearAll();
    EXPECT_FALSE(box.IsSpecified());
    EXPECT_FALSE(box.ClearButton->isEnabled());
}

TEST_F(KanjiBoxWidget, DraggingAKanjiToAnotherCell) {
    box.SendImageToPositioning(10);
    box.SendImageToPositioning(20);
    const QPoint from = box.cellRect(1).center(), to = box.cellRect(3).center();
    QTest::mousePress(box.Cells, Qt::LeftButton, {}, from);
    for (int x = from.x(); x <= to.x(); x += 8) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, from.y()), box.Cells->mapToGlobal(QPointF(x, from.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.Cells, &move);
    }
    QTest::mouseRelease(box.Cells, Qt::LeftButton, {}, to);
    EXPECT_EQ(box.state().kanji, (std::array<int, 4>{0, 20, 10, 0}));
}

// The dragged cell's picture follows the pointer along the row, no further
// than the last cell, and its own cell shows it lifted out.
TEST_F(KanjiBoxWidget, TheDraggedPictureFollowsThePointer) {
    box.SendImageToPositioning(10);
    QTest::mouseClick(box.OnlyButton, Qt::LeftButton);
    const QPoint from = box.cellRect(1).center();
    const auto moveTo = [&](int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, from.y()), box.Cells->mapToGlobal(QPointF(x, from.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.Cells, &move);
    };
    const auto inked = [&](const QRect& r) {
        const QImage img = box.Cells->grab().toImage();
        int n = 0;
        for (int y = r.top() + 3; y < r.bottom() - 2; ++y)
            for (int x = r.left() + 3; x < r.right() - 2; ++x) n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(inked(box.cellRect(1)), 0);
    QTest::mousePress(box.Cells, Qt::LeftButton, {}, from);
    EXPECT_TRUE(box.draggedCellRect().isNull()) << "no drag before the pointer moves";
    moveTo(from.x() + 3);
    EXPECT_TRUE(box.draggedCellRect().isNull()) << "within 5 units it is a click";
    moveTo(from.x() + 60);
    const QRect d = box.draggedCellRect();
    EXPECT_EQ(d.left(), box.cellRect(1).left() + 60);
    EXPECT_EQ(d.top(), box.cellRect(1).top());
    EXPECT_GT(inked(d), 0) << "the picture is drawn where the pointer took it";
    EXPECT_EQ(inked(box.cellRect(1)), 0) << "and no longer in its cell";
    moveTo(from.x() + 400);
    EXPECT_EQ(box.draggedCellRect().left(), box.cellRect(4).left()) << "never past the last cell";
    moveTo(from.x() - 400);
    EXPECT_EQ(box.draggedCellRect().left(), box.cellRect(1).left());
    // Dropped under its left edge: 21 units on is the second cell.
    moveTo(from.x() + 21);
    QTest::mouseRelease(box.Cells, Qt::LeftButton, {}, QPoint(from.x() + 21, from.y()));
    EXPECT_TRUE(box.draggedCellRect().isNull());
    EXPECT_EQ(box.state().kanji, (std::array<int, 4>{0, 10, 0, 0}));
}

// A radical lands where its dragged picture is, a quarter of some cell even
// when the pointer is over a gap; a move only up or down is a click.
TEST_F(KanjiBoxWidget, ADraggedRadicalLandsWhereItsPictureIs) {
    struct C {
        const char* why;
        int dx, dy;
        int cell, quarter;  // where radical 201 ends, 0 when taken out
    };
    const C cases[] = {
        {"down and a little right: the picture's left edge keeps the first column", 10, 22, 1, 3},
        {"pointer over the gap after the second grid", 79, 0, 2, 2},
        {"straight down is no drag", 0, 10, 0, 0},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.why);
        box.ClearAll();
        box.SetRadical(201);
        ASSERT_EQ(box.state().radicals[0][0], 201);
        const QPoint from = box.quarterRect(1, 1).center();
        QTest::mousePress(box.Cells, Qt::LeftButton, {}, from);
        const QPoint to = from + QPoint(c.dx, c.dy);
        for (int i = 1; i <= 4; ++i) {
            const QPointF at = from + (to - from) * i / 4.0;
            QMouseEvent move(QEvent::MouseMove, at, box.Cells->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(box.Cells, &move);
        }
        QTest::mouseRelease(box.Cells, Qt::LeftButton, {}, to);
        int cell = 0, quarter = 0;
        for (int i = 0; i < 4; ++i)
            for (int q = 0; q < 4; ++q)
                if (box.state().radicals[size_t(i)][size_t(q)] == 201) cell = i + 1, quarter = q + 1;
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(quarter, c.quarter);
    }
}

TEST(KanjiBoxDrop, RadicalDropPlaceByPicturePosition) {
    struct C {
        int x, y, cell, quarter;
    };
    const C cases[] = {
        {-2, 0, 1, 1},  {-20, 0, 1, 1},  {15, 0, 1, 1},  {16, 0, 1, 2},  {32, 0, 1, 2},  {33, 0, 2, 2},
        {39, 19, 2, 4}, {40, 18, 2, 1},  {44, 0, 2, 1},  {90, 0, 3, 1},  {130, 30, 4, 4}, {400, 0, 4, 2},
    };
    for (const C& c : cases) {
        const auto [cell, quarter] = TWordSearch::RadicalDropPlace(c.x, c.y);
        EXPECT_EQ(cell, c.cell) << c.x << "," << c.y;
        EXPECT_EQ(quarter, c.quarter) << c.x << "," << c.y;
    }
}

// When the box is ready Enter searches: the panel's Search button takes
// the focus when it is enabled and no cell is open for kana; an open cell
// keeps it in the kana input.
TEST_F(KanjiBoxWidget, TheFocusGoesToTheSearchButtonWhenTheBoxIsReady) {
    auto* search = new QPushButton(QStringLiteral("Search"), &box);
    search->move(250, 40);
    search->show();
    box.SearchButton = [search]() -> QWidget* { return search; };
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    search->setEnabled(false);
    box.Cells->setFocus();
    box.SendImageToPositioning(10);
    EXPECT_FALSE(search->hasFocus()) << "a disabled button takes no focus";
    search->setEnabled(true);
    box.SendImageToPositioning(20);
    EXPECT_TRUE(search->hasFocus());
    click(3, Qt::RightButton);
    ASSERT_TRUE(box.KanaInput->isVisible());
    EXPECT_TRUE(box.KanaInput->hasFocus());
    QTest::keyClicks(box.KanaInput, QStringLiteral("ka"));
    EXPECT_TRUE(box.KanaInput->hasFocus()) << "the input moved on to the next cell";
    QTest::keyClick(box.KanaInput, Qt::Key_Escape);
    EXPECT_FALSE(box.KanaInput->isVisible());
    EXPECT_TRUE(search->hasFocus());
    // In radical mode the button takes it although a cell is selected.
    box.Cells->setFocus();
    box.SetRadical(5);
    EXPECT_NE(box.model().selectedCell(), 0);
    EXPECT_TRUE(search->hasFocus());
}

TEST_F(KanjiBoxWidget, DigitSetsLengthAndFreeModeTakesKanaOut) {
    box.SendImageToPositioning(10);
    click(2, Qt::RightButton);
    QTest::keyClicks(box.KanaInput, QStringLiteral("3"));
    EXPECT_EQ(box.state().tailLength, 3);
    EXPECT_FALSE(box.KanaInput->isVisible());
    click(2, Qt::RightButton);
    QTest::keyClicks(box.KanaInput, QStringLiteral("no"));
    QTest::mouseClick(box.FreeButton, Qt::LeftButton);
    EXPECT_EQ(box.state().mode, BoxMode::Free);
    EXPECT_TRUE(box.state().kana[1].isEmpty());
    EXPECT_EQ(box.state().tailLength, -1);
}

// In mFree a click on a kanji takes it out and a click on the same, now
// blank, place brings it back; the kanji beside it stay where they stood.
TEST_F(KanjiBoxWidget, AKanjiTakenOutInFreeModeComesBackAtItsPlace) {
    for (int k : {10, 20, 30}) box.SendImageToPositioning(k);
    QTest::mouseClick(box.FreeButton, Qt::LeftButton);
    const QPoint middle = box.cellRect(1).topLeft() + QPoint(58 + 17, 17);
    const QPoint right = box.cellRect(1).topLeft() + QPoint(104 + 17, 17);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, middle);
    ASSERT_EQ(box.state().kanji, (std::array<int, 4>{10, 0, 30, 0}));
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, middle);
    EXPECT_EQ(box.state().kanji, (std::array<int, 4>{10, 20, 30, 0}));
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, middle);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, right);  // the third kanji has not moved
    EXPECT_EQ(box.state().kanji, (std::array<int, 4>{10, 0, 0, 0}));
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, right);
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, middle);
    EXPECT_EQ(box.state().kanji, (std::array<int, 4>{10, 20, 30, 0}));
}

// The box's kanji follow the "Compound search" row of the "TT or bitmap"
// page and no other: from the sheets the kanji's 24-pixel cell stands 5
// inside the frame, from the font the glyph fills it 3 inside. The free
// mode's spread-out row (one kanji 57 right of the first cell) draws alike.
TEST_F(KanjiBoxWidget, TheKanjiFollowTheCompoundSearchRowOfTheBitmapPage) {
    box.SendImageToPositioning(2160);
    // The sheet's glyph drawn on its own, on the cell's ground.
    const auto sheetGlyphOn = [](QRgb ground) {
        ImageSurface s(24, 24);
        s.Bitmap = QImage(24, 24, QImage::Format_ARGB32_Premultiplied);
        s.Bitmap.fill(QColor::fromRgb(ground));
        {
            SceneGuard scene(s);
            DrawGlyph24FromAtlas(s, 2160, 0, 0, 0xFF000000);
        }
        return s.Bitmap.convertToFormat(QImage::Format_ARGB32);
    };
    const auto restore = qScopeGuard([savedBoF = BoF, savedLanguage = InterfaceLanguage] {
        BoF = savedBoF;
        InterfaceLanguage = savedLanguage;
    });
    InterfaceLanguage = 1;
    QString stored = QStringLiteral("0000000000");
    TBmpOrFontPage page(&stored);
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "free mode" : "fixed positions");
        if (free) QTest::mouseClick(box.FreeButton, Qt::LeftButton);
        const QRect cell = box.cellRect(1).translated(free ? 57 : 0, 0);
        for (int row = 0; row < BmpOrFontContextCount; ++row) {
            page.ShowEverything();  // the stored choices again: fonts everywhere
            const QString name = page.TheLabel[size_t(row)]->text();
            SCOPED_TRACE(name.toStdString());
            QTest::mouseClick(page.BmpGlyph[size_t(row)], Qt::LeftButton);
            const bool sheets = name == QLatin1String("Compound search");
            const QImage shot = box.Cells->grab(cell).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(shot.size(), QSize(34, 34));
            QRect ink;
            for (int y = 0; y < 34; ++y)
                for (int x = 0; x < 34; ++x)
                    if (qGray(shot.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isNull()) << "the kanji is drawn";
            const int inset = sheets ? 5 : 3;
            EXPECT_GE(ink.left(), inset);
            EXPECT_GE(ink.top(), inset);
            EXPECT_LE(ink.right(), 33 - inset);
            EXPECT_LE(ink.bottom(), 33 - inset);
            const QImage sheetGlyph = sheetGlyphOn(shot.pixel(2, 2));
            int differing = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x)
                    if (std::abs(qGray(shot.pixel(5 + x, 5 + y)) - qGray(sheetGlyph.pixel(x, y))) > 3) ++differing;
            if (sheets) EXPECT_EQ(differing, 0) << "the sheet's cell, 5 inside";
            else EXPECT_GT(differing, 20) << "the font's glyph, not the sheet's";
        }
    }
    EXPECT_EQ(stored, QStringLiteral("0000000000")) << "clicks are not saved";
}

TEST_F(KanjiBoxWidget, RadicalsGoToTheSelectedCell) {
    const QString normalTitle = box.title();
    for (int r = 1; r <= 5; ++r) box.SetRadical(200 + r);
    EXPECT_NE(box.title(), normalTitle);
    EXPECT_FALSE(box.FreeButton->isVisible());
    EXPECT_EQ(box.state().radicals[0], (std::array<int, 4>{201, 202, 203, 204}));
    EXPECT_EQ(box.state().radicals[1][0], 205);
    EXPECT_TRUE(box.FormKeyDown(Qt::Key_Right));
    EXPECT_EQ(box.model().selectedCell(), 3);
    box.SetRadical(206);
    EXPECT_EQ(box.state().radicals[2][0], 206);
    // A click on a radical's quarter takes it out.
    QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.quarterRect(1, 2).center());
    EXPECT_EQ(box.state().radicals[0][1], 0);
    box.SendImageToPositioning(10);
    EXPECT_FALSE(box.state().radicalMode);
    EXPECT_EQ(box.title(), normalTitle);
}

// One click on a quarter takes its radical out or brings back the one taken
// from there, whichever cell is selected; a quarter that never held one
// selects its cell.
TEST_F(KanjiBoxWidget, OneClickOnAQuarterTakesOutOrBringsBack) {
    for (int r = 1; r <= 6; ++r) box.SetRadical(300 + r);  // cell 1 full, cell 2: 305, 306
    auto clickQuarter = [&](int cell, int q) {
        QTest::mouseClick(box.Cells, Qt::LeftButton, {}, box.quarterRect(cell, q).center());
    };
    const struct {
        const char* name;
        int selectFirst;  // the cell selected before the click
        int cell, quarter;
        int radicalAfter;
        int selectedAfter;
    } cases[] = {
        {"a radical of another cell goes", 2, 1, 3, 0, 2},
        {"and comes back at once", 2, 1, 3, 303, 2},
        {"a radical of the selected cell goes", 1, 1, 4, 0, 1},
        {"and comes back from another selection", 3, 1, 4, 304, 3},
        {"a quarter that never held one selects", 3, 2, 4, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4 && box.model().selectedCell() != c.selectFirst; ++i) box.FormKeyDown(Qt::Key_Right);
        ASSERT_EQ(box.model().selectedCell(), c.selectFirst);
        clickQuarter(c.cell, c.quarter);
        EXPECT_EQ(box.state().radicals[size_t(c.cell - 1)][size_t(c.quarter - 1)], c.radicalAfter);
        EXPECT_EQ(box.model().selectedCell(), c.selectedAfter);
    }
    EXPECT_EQ(box.state().radicals[0], (std::array<int, 4>{301, 302, 303, 304}));
}

}  // namespace
