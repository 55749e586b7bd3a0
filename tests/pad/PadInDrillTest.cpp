// The pen on a pad lent to the flashcard drill: the right click after input
// hides the strokes or moves the drill on, the next click on the emptied
// canvas moves it on, no drawing while the drill's timer runs, a stroke
// tells the drill, Escape tells it as Clear does, the canvas kept or
// emptied between questions, and a stroke begun just beside the canvas.

#include "pad/widgets/QZ.h"

#include "common/ProgramGlobals.h"
#include "common/RecogniserDatabase.h"
#include "pad/PadTestSupport.h"
#include "recogniser/RecogniserState.h"
#include "settings/DisplayEnvironment.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace pad;
using padtest::line;
using padtest::mouse;
using padtest::stroke;

namespace {

class PadInDrill : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    testsupport::ProgramGlobalsScope globals;   // the device kind set below comes back
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        recogniser::ResetRecogniserState();
        ThisDeviceIsTabletPC = 2;   // a usual computer: only the left button draws
        pad = std::make_unique<TQZ>();
        pad->resize(320, 500);
        pad->show();
        pad->DrillNextEnabled = [this] { return nextEnabled; };
        pad->DrillClearsCanvas = [this] { return clearsCanvas; };
        pad->DrillTimerRuns = [this] { return timerRuns; };
        pad->DrillAdvance = [this] { ++advanced; };
        pad->DrillPenLifted = [this] { ++lifted; };
        pad->DrillCleared = [this] { ++cleared; };
        pad->SetDrillMode(true);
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
    void click(Qt::MouseButton button, QPointF at = {120, 120})
    {
        mouse(pad->Gamen, QEvent::MouseButtonPress, at, button, Qt::NoModifier, button);
        mouse(pad->Gamen, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier, button);
    }
    void drawOne()
    {
        stroke(pad->Gamen, line({40, 118}, {200, 112}));
        waitIdle();
    }
    size_t strokes() const { return pad->Session.Layers().size(); }

    std::unique_ptr<TQZ> pad;
    bool nextEnabled = true, clearsCanvas = true, timerRuns = false;
    int advanced = 0, lifted = 0, cleared = 0;
};

}  // namespace

// "Clear the canvas after input": a right click hides the strokes, the next
// click on the canvas moves the drill on and leaves the canvas empty.
TEST_F(PadInDrill, ARightClickHidesTheAnswerAndTheNextClickMovesOn)
{
    drawOne();
    ASSERT_EQ(strokes(), 1u);
    EXPECT_EQ(lifted, 1);
    click(Qt::RightButton);
    EXPECT_TRUE(pad->NextClickAdvancesDrill);
    EXPECT_TRUE(pad->Gamen->StrokesHidden);
    EXPECT_EQ(advanced, 0);
    click(Qt::LeftButton);
    EXPECT_EQ(advanced, 1);
    EXPECT_FALSE(pad->NextClickAdvancesDrill);
    EXPECT_FALSE(pad->Gamen->StrokesHidden);
    EXPECT_EQ(strokes(), 0u);

    // Unchecked: the right click moves on at once and the drawing stays.
    clearsCanvas = false;
    drawOne();
    click(Qt::RightButton);
    EXPECT_EQ(advanced, 2);
    EXPECT_FALSE(pad->Gamen->StrokesHidden);
    EXPECT_EQ(strokes(), 1u);

    // Nothing drawn, or the drill's Next not offered: the right click does nothing.
    nextEnabled = false;
    click(Qt::RightButton);
    EXPECT_EQ(advanced, 2);
    EXPECT_FALSE(pad->NextClickAdvancesDrill);
}

// Without the drill's Next on offer a right-button stroke is a stroke like
// any other: drawn on a tablet, whose pen may report that button, and
// ignored on a usual computer.
TEST_F(PadInDrill, ARightButtonStrokeDrawsOnlyOnATablet)
{
    nextEnabled = false;
    for (const int device : {2, 1}) {
        SCOPED_TRACE(device);
        ThisDeviceIsTabletPC = device;
        const std::vector<QPointF> points = line({40, 118}, {200, 112});
        mouse(pad->Gamen, QEvent::MouseButtonPress, points.front(), Qt::RightButton, {}, Qt::RightButton);
        for (size_t i = 1; i < points.size(); ++i)
            mouse(pad->Gamen, QEvent::MouseMove, points[i], Qt::RightButton, {});
        mouse(pad->Gamen, QEvent::MouseButtonRelease, points.back(), Qt::NoButton, {}, Qt::RightButton);
        waitIdle();
        EXPECT_EQ(strokes(), device == 1 ? 1u : 0u);
        EXPECT_EQ(advanced, 0);
        pad->ClearAll();
        waitIdle();
    }
}

// While the drill shows a chosen answer its timer runs: the pen draws
// nothing, and the refused press leaves the window's hints up.
TEST_F(PadInDrill, NoDrawingWhileTheDrillsTimerRuns)
{
    int hintsHidden = 0;
    pad->HideWindowHints = [&] { ++hintsHidden; };
    timerRuns = true;
    drawOne();
    EXPECT_EQ(strokes(), 0u);
    EXPECT_EQ(lifted, 0);
    EXPECT_EQ(hintsHidden, 0);
    timerRuns = false;
    drawOne();
    EXPECT_EQ(strokes(), 1u);
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(hintsHidden, 1);
}

// Escape on the pad is its Clear button: the drill hears of it.
TEST_F(PadInDrill, EscapeOnThePadTellsTheDrill)
{
    drawOne();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pad.get(), &esc);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(strokes(), 0u);
}

// The drill keeps the canvas between questions when asked; otherwise a new
// question starts empty.
TEST_F(PadInDrill, TheCanvasIsKeptOrEmptiedForTheNextQuestion)
{
    drawOne();
    pad->SetDrillMode(true, false, false, false, true);
    EXPECT_EQ(strokes(), 1u);
    pad->SetDrillMode(true, false, false, false, false);
    EXPECT_EQ(strokes(), 0u);
}

// A stroke begun just beside the canvas and dragged onto it is taken.
TEST_F(PadInDrill, AStrokeStartedBesideTheCanvasIsTaken)
{
    pad->SetDrillMode(false);
    const QPoint canvas = pad->Gamen->pos();
    const QPointF outside(canvas.x() - 3, canvas.y() + 118);
    ASSERT_FALSE(pad->Gamen->geometry().contains(outside.toPoint()));
    mouse(pad.get(), QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::NoModifier);
    for (const QPointF& p : line(outside, QPointF(canvas) + QPointF(200, 112)))
        mouse(pad.get(), QEvent::MouseMove, p, Qt::LeftButton, Qt::NoModifier);
    mouse(pad.get(), QEvent::MouseButtonRelease, QPointF(canvas) + QPointF(200, 112), Qt::NoButton, Qt::NoModifier);
    waitIdle();
    ASSERT_EQ(strokes(), 1u);
    EXPECT_FALSE(pad->Session.PenIsDown());
    EXPECT_GE(pad->Session.Layers()[0].points.front().X, 0);
    EXPECT_EQ(pad->Session.Layers()[0].points.back().X, 200);
}
