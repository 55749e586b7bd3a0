// The pad's settings and layout on the real pad offscreen: each setting
// changes what the pad does. Drawn with mouse events; the runs go on the
// pad's worker thread and the tests wait for the pad to be idle.

#include "pad/widgets/QZ.h"

#include "common/RecogniserDatabase.h"
#include "pad/PadTestSupport.h"
#include "recogniser/RecogniserState.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pad;
using padtest::line;
using padtest::stroke;

namespace {

class PadSettingsTest : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        recogniser::ResetRecogniserState();
        pad = std::make_unique<TQZ>();
        pad->resize(340, 640);
        pad->show();
        pad->ShowKanjiList = [this](const std::vector<int>& k) { lists.push_back(k); };
    }
    void TearDown() override
    {
        if (pad)
            waitIdle();
        pad.reset();
        recogniser::ResetRecogniserState();
    }
    void waitIdle()
    {
        if (!pad->Session.Busy())
            return;
        QSignalSpy idle(&pad->Session, &PadSession::Idle);
        ASSERT_TRUE(idle.wait(60000));
    }
    QRect canvas() const { return pad->findChild<QFrame*>(QStringLiteral("GamenRectangle"))->geometry(); }
    void apply(const std::function<void(QuilloSettings&)>& change)
    {
        QuilloSettings s = pad->Session.Settings();
        change(s);
        pad->ApplySettings(s);
    }
    // 二: two stacked strokes, the radical 二 (code 7) and the kana ニ.
    void drawTwo()
    {
        const QRect c = canvas();
        const double w = c.width() - 2.0, h = c.height() - 2.0;
        stroke(pad->Gamen, line({w * 0.25, h * 0.3}, {w * 0.72, h * 0.3}));
        stroke(pad->Gamen, line({w * 0.15, h * 0.7}, {w * 0.85, h * 0.7}));
        waitIdle();
    }
    // Two strokes far apart (a vertical at the top left, a horizontal at
    // the bottom right) that no rule joins: two lone strokes.
    void drawLoneStrokes()
    {
        const QRect c = canvas();
        const double w = c.width() - 2.0, h = c.height() - 2.0;
        stroke(pad->Gamen, line({w * 0.2, h * 0.1}, {w * 0.2, h * 0.4}));
        stroke(pad->Gamen, line({w * 0.55, h * 0.85}, {w * 0.9, h * 0.85}));
        waitIdle();
    }
    static bool has(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }

    std::unique_ptr<TQZ> pad;
    std::vector<std::vector<int>> lists;
};

}  // namespace

// The canvas takes the panel's width less the cell column, square while the
// panel is tall enough, lower than wide when it is not; the recogniser's
// field follows it.
TEST_F(PadSettingsTest, TheCanvasFollowsThePanel)
{
    const struct {
        int width, height, cells;   // cells: 0 48x48, 1 24x24, 2 hidden
        int canvasWidth;
        bool square;
    } cases[] = {
        {340, 640, 0, 340 - 86, true},
        {520, 900, 0, 520 - 86, true},
        {520, 900, 1, 520 - 60, true},
        {520, 900, 2, 520 - 20, true},
        {520, 520, 0, 520 - 86, false},
    };
    for (const auto& c : cases) {
        apply([&](QuilloSettings& s) { s.RadCellSize = c.cells; });
        pad->resize(c.width, c.height);
        QApplication::processEvents();
        const QRect r = canvas();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " cells " + std::to_string(c.cells));
        EXPECT_EQ(r.width(), c.canvasWidth);
        // Square, or stretched down to the bottom of a radical cell ending
        // less than 20 below it.
        const bool square = r.height() >= r.width() && r.height() - r.width() < 20;
        EXPECT_EQ(square, c.square) << r.height();
        EXPECT_EQ(pad->Session.FieldWidth(), r.width() - 2);
        EXPECT_EQ(pad->Session.FieldHeight(), r.height() - 2);
        EXPECT_EQ(pad->RadCells[0]->isVisible(), c.cells != 2);
        if (c.cells != 2) {
            EXPECT_GT(pad->RadCells[0]->x(), r.right());
            EXPECT_EQ(pad->RadCells[0]->width(), c.cells == 0 ? 56 : 32);
        }
        // The buttons stay under the canvas, the result cells under them.
        EXPECT_GT(pad->QuilloRedoButton->y(), r.bottom());
        EXPECT_GT(pad->KanjiImage->y(), pad->QuilloSearchButton->geometry().bottom());
    }
}

TEST_F(PadSettingsTest, ButtonsAboveCanvasBelow)
{
    drawTwo();
    ASSERT_FALSE(pad->Session.Layers().empty());
    apply([](QuilloSettings& s) { s.CanvasBelow = true; });
    waitIdle();
    // The drawing is emptied, the two button rows go above the canvas.
    EXPECT_TRUE(pad->Session.Layers().empty());
    EXPECT_LT(pad->QuilloSearchButton->geometry().bottom(), canvas().top());
    EXPECT_LT(pad->QuilloRedoButton->y(), pad->QuilloSearchButton->y());
    EXPECT_GT(pad->KanjiImage->y(), canvas().bottom());
    apply([](QuilloSettings& s) { s.CanvasBelow = false; });
    EXPECT_GT(pad->QuilloRedoButton->y(), canvas().bottom());
}

// "Recognize and show kana characters": the kana cell beside the kanji
// cell, or no kana cell and the kanji cell centred under the canvas.
TEST_F(PadSettingsTest, RecognizeAndShowKanaCharacters)
{
    for (bool kana : {true, false}) {
        pad->ClearAll();
        apply([&](QuilloSettings& s) { s.Kana = kana; });
        drawTwo();
        SCOPED_TRACE(kana);
        EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));
        EXPECT_EQ(pad->KanaImage->isVisible(), kana);
        EXPECT_EQ(pad->KanaImage->Text(), kana ? QStringLiteral("ニ") : QString());
        const int centre = canvas().center().x();
        if (kana)
            EXPECT_LT(pad->KanjiImage->geometry().right(), pad->KanaImage->x());
        else
            EXPECT_LE(std::abs(pad->KanjiImage->geometry().center().x() - centre), 1);
    }
}

TEST_F(PadSettingsTest, KeepAllCheckboxesInTheSettingsPanel)
{
    EXPECT_TRUE(pad->QuilloPartialSearchCheckBox->isVisible());
    EXPECT_TRUE(pad->QuilloShowEntriesCheckBox->isVisible());
    apply([](QuilloSettings& s) { s.MoveHere = true; });
    EXPECT_FALSE(pad->QuilloPartialSearchCheckBox->isVisible());
    EXPECT_FALSE(pad->QuilloShowEntriesCheckBox->isVisible());
    apply([](QuilloSettings& s) { s.MoveHere = false; });
    EXPECT_TRUE(pad->QuilloPartialSearchCheckBox->isVisible());
}

// Search lists the kanji holding the radicals drawn so far; with the box
// "Instantly search for kanji by radicals" every run lists them at once.
// Radicals that say too little (lone strokes, kana) find nothing.
TEST_F(PadSettingsTest, SearchAndInstantSearchByTheDrawnRadicals)
{
    const int two = Kanji("二");
    const int benevolence = Kanji("仁");
    drawTwo();
    EXPECT_TRUE(lists.empty()) << "no instant search while the box is off";
    ASSERT_TRUE(pad->QuilloSearchButton->isEnabled());
    QTest::mouseClick(pad->QuilloSearchButton, Qt::LeftButton);
    waitIdle();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(has(lists[0], two));
    EXPECT_TRUE(has(lists[0], benevolence));
    // The drawing is as it was.
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));

    lists.clear();
    pad->ClearAll();
    QTest::mouseClick(pad->QuilloPartialSearchCheckBox, Qt::LeftButton);
    ASSERT_TRUE(pad->Session.Settings().PartialSearch);
    drawTwo();
    ASSERT_FALSE(lists.empty());
    EXPECT_TRUE(has(lists.back(), benevolence));

    // Blocked: lone strokes give no instant list, and Search finds nothing.
    lists.clear();
    pad->ClearAll();
    drawLoneStrokes();
    EXPECT_TRUE(lists.empty());
    QTest::mouseClick(pad->QuilloSearchButton, Qt::LeftButton);
    waitIdle();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].empty());
}

// The options menu: "Highlight radicals by colors" (Ctrl+M) paints every
// radical in its own colour and, pressed again, takes the colours away;
// "Split radicals" (Ctrl+B) and "Rebuild all radicals" are offered only
// when there is something to split or rebuild.
TEST_F(PadSettingsTest, OptionsMenuColoursSplitAndRebuild)
{
    drawTwo();   // one radical, not joined from others
    pad->updateOptionsMenuItems();
    EXPECT_FALSE(pad->QuilloOMColor->isEnabled());
    EXPECT_FALSE(pad->QuilloOMSplit->isEnabled());
    EXPECT_FALSE(pad->QuilloOMRebuild->isEnabled());
    pad->QuilloOMColorClick();   // disabled: nothing happens
    waitIdle();
    EXPECT_EQ(pad->Session.RadicalHighlight(0), 0);

    pad->ClearAll();
    drawLoneStrokes();
    ASSERT_EQ(pad->Session.Result().radicals.size(), 2u);
    pad->updateOptionsMenuItems();
    ASSERT_TRUE(pad->QuilloOMColor->isEnabled());
    EXPECT_EQ(pad->QuilloOMColor->text(), QStringLiteral("Highlight radicals by colors"));
    pad->QuilloOMColorClick();
    waitIdle();
    EXPECT_EQ(pad->Session.RadicalHighlight(0), 1);
    EXPECT_EQ(pad->Session.RadicalHighlight(1), 2);
    // The strokes and the cells take the colours.
    for (const PadLayer& l : pad->Session.Layers())
        EXPECT_GT(l.highlight, 0);
    const QImage cell = pad->RadCells[1]->Picture();
    ASSERT_FALSE(cell.isNull());
    bool blue = false;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            blue = blue || (qAlpha(cell.pixel(x, y)) > 200 && qBlue(cell.pixel(x, y)) > 200 && qRed(cell.pixel(x, y)) < 60);
    EXPECT_TRUE(blue) << "colour 2 is blue";
    pad->updateOptionsMenuItems();
    EXPECT_EQ(pad->QuilloOMColor->text(), QStringLiteral("Remove color highlighting"));
    pad->QuilloOMColorClick();
    waitIdle();
    EXPECT_EQ(pad->Session.RadicalHighlight(0), 0);
    EXPECT_EQ(pad->Session.RadicalHighlight(1), 0);
    // Lone strokes have no parts: nothing to split or rebuild.
    EXPECT_FALSE(pad->QuilloOMSplit->isEnabled());
    EXPECT_FALSE(pad->QuilloOMRebuild->isEnabled());
}

// In a drill asking for a word in kana the canvas is wide: it takes the
// height there is instead of staying square.
TEST_F(PadSettingsTest, AWideCanvasForKanaWordsInDrills)
{
    pad->resize(640, 520);
    pad->SetDrillMode(true, false, true, true);
    const QRect wide = canvas();
    EXPECT_GT(wide.width(), wide.height());
    EXPECT_EQ(wide.height(), 520 - 20 - 2 * 35 - 2 * 10);
    pad->SetDrillMode(true, false, true, false);   // one kana: square
    EXPECT_EQ(canvas().width(), canvas().height());
    pad->SetDrillMode(false);
}

// 木 and 口 through the Search button. Today's rule sets leave a drawn 木 as
// four lone strokes, so the two radicals are put into the recogniser's state
// between runs as the assembly will leave them; Search then goes the whole
// way: the run on the worker, the search on the pad's thread, the list to
// the results.
TEST_F(PadSettingsTest, TreeAndMouthFoundThroughTheSearchButton)
{
    drawTwo();
    ASSERT_TRUE(pad->QuilloSearchButton->isEnabled());
    using namespace recogniser;
    RecognizedRadicals[1].Code = 121;   // 木
    RecognizedRadicals[2].Code = 61;    // 口
    RadicalsInReadingOrder.fill(0);
    RadicalsInReadingOrder[1] = 1;
    RadicalsInReadingOrder[2] = 2;
    QTest::mouseClick(pad->QuilloSearchButton, Qt::LeftButton);
    waitIdle();
    ASSERT_EQ(lists.size(), 1u);
    for (const char* k : {"杏", "束", "呆"})
        EXPECT_TRUE(has(lists[0], Kanji(k))) << k;
    EXPECT_FALSE(has(lists[0], Kanji("林")));
    // The cells show the radicals searched.
    EXPECT_EQ(pad->RadCells[0]->Text(), QStringLiteral("木"));
    EXPECT_EQ(pad->RadCells[1]->Text(), QStringLiteral("口"));
}
