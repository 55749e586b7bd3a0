// The pad's logic: the pen, the queue of runs, Erase / Restore / Clear.
// Runs are held by a test executor so that strokes can be drawn while a
// run is going on, in the order a user can produce.

#include "pad/PadSession.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>
#include <thread>

using namespace pad;
using recogniser::PadElementCount;
using recogniser::PadElements;

namespace {

// Holds every run until the test lets it go.
struct HeldRuns {
    std::deque<std::function<void()>> waiting;
    PadSession::Executor executor()
    {
        return [this](std::function<void()> work) { waiting.push_back(std::move(work)); };
    }
    // Runs the runs one by one, delivering each one's end as the event loop does.
    void runAll()
    {
        QCoreApplication::processEvents();
        while (!waiting.empty()) {
            auto work = std::move(waiting.front());
            waiting.pop_front();
            work();
            QCoreApplication::processEvents();
        }
    }
};

void draw(PadSession& s, std::initializer_list<QPointF> points, bool ctrl = false, bool shift = false)
{
    auto it = points.begin();
    ASSERT_TRUE(s.PenDown(*it, ctrl, shift));
    for (++it; it != points.end(); ++it)
        s.PenMove(*it);
    s.PenUp(*(points.end() - 1));
}

void horizontal(PadSession& s, int y) { draw(s, {{40, double(y)}, {80, double(y)}, {120, double(y)}, {180, double(y)}}); }

class PadSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recogniser::ResetRecogniserState();
        session = std::make_unique<PadSession>();
        session->SetExecutor(runs.executor());
    }
    void TearDown() override
    {
        runs.runAll();
        session.reset();
        recogniser::ResetRecogniserState();
    }
    HeldRuns runs;
    std::unique_ptr<PadSession> session;
};

}  // namespace

TEST_F(PadSessionTest, StrokesDrawnDuringARunAreQueuedShownAndAllRecognised)
{
    horizontal(*session, 60);
    horizontal(*session, 120);   // the first run has not even started
    horizontal(*session, 180);
    ASSERT_EQ(session->Layers().size(), 3u);
    for (const PadLayer& l : session->Layers())
        EXPECT_TRUE(l.pending);
    EXPECT_EQ(runs.waiting.size(), 1u);          // one run at a time
    EXPECT_EQ(session->QueuedJobCount(), 2);
    EXPECT_EQ(PadElementCount, 0);               // the state is untouched so far
    EXPECT_TRUE(session->Busy());

    QSignalSpy idle(session.get(), &PadSession::Idle);
    runs.runAll();
    EXPECT_EQ(PadElementCount, 3);
    ASSERT_EQ(session->Layers().size(), 3u);
    for (const PadLayer& l : session->Layers())
        EXPECT_FALSE(l.pending);
    EXPECT_EQ(session->Result().strokeKinds.size(), 3u);
    EXPECT_FALSE(session->Busy());
    EXPECT_EQ(idle.count(), 1);
    // Each stroke kept its own points, in drawing order.
    EXPECT_EQ(session->Layers()[1].points.front().Y, 120);
    EXPECT_EQ(session->Layers()[2].points.front().Y, 180);
}

TEST_F(PadSessionTest, PenGesturesHandOverTheRightPoints)
{
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        bool shift;
        int layers;           // strokes made
        int handedPoints;     // points of the stroke made
    };
    const Case cases[] = {
        {"click without movement", {{50, 50}, {50, 50}}, false, 0, 0},
        {"plain stroke keeps every point and the release", {{20, 20}, {40, 22}, {60, 24}, {90, 26}}, false, 1, 4},
        {"straight line: start, middle, end", {{20, 30}, {70, 90}, {40, 140}, {120, 30}}, true, 1, 3},
        {"coordinates are rounded", {{20.4, 30.6}, {60.5, 30.2}}, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->Clear();
        runs.runAll();
        ASSERT_TRUE(session->PenDown(c.points.front(), false, c.shift));
        EXPECT_FALSE(session->PenMoved());
        for (size_t i = 1; i + 1 < c.points.size(); ++i)
            session->PenMove(c.points[i]);
        // Moved while down: a stroke is being drawn (the window's keys wait).
        EXPECT_EQ(session->PenMoved(), c.points.size() > 2);
        session->PenUp(c.points.back());
        EXPECT_FALSE(session->PenMoved());
        ASSERT_EQ(int(session->Layers().size()), c.layers);
        if (c.layers == 0)
            continue;
        const auto& pts = session->Layers()[0].points;
        ASSERT_EQ(int(pts.size()), c.handedPoints);
        EXPECT_EQ(pts.back().X, int(std::lround(c.points.back().x())));
        if (c.shift) {
            EXPECT_EQ(pts[1].X, 70);   // 20 + (120 - 20) / 2
            EXPECT_EQ(pts[1].Y, 30);
        }
        if (std::string(c.name) == "coordinates are rounded") {
            EXPECT_EQ(pts[0].X, 20);
            EXPECT_EQ(pts[0].Y, 31);
        }
    }
}

TEST_F(PadSessionTest, EraseOfAQueuedStrokeTakesItOutOfTheQueue)
{
    horizontal(*session, 60);
    horizontal(*session, 120);
    horizontal(*session, 180);
    session->Undo();   // the third is still waiting
    ASSERT_EQ(session->Layers().size(), 2u);
    EXPECT_EQ(session->QueuedJobCount(), 1);
    runs.runAll();
    EXPECT_EQ(PadElementCount, 2);
    EXPECT_FALSE(session->CanRestore());
}

TEST_F(PadSessionTest, EraseHidesTheNewestStrokeAndRestoreBringsItBack)
{
    horizontal(*session, 60);
    horizontal(*session, 150);
    runs.runAll();
    ASSERT_EQ(PadElementCount, 2);
    session->Undo();
    runs.runAll();
    EXPECT_EQ(PadElementCount, 1);
    EXPECT_EQ(PadElements[2].Kind, recogniser::KindDeleted);
    ASSERT_EQ(session->Layers().size(), 2u);
    EXPECT_EQ(session->Layers()[1].erasure, -1);
    EXPECT_EQ(session->ShownStrokeCount(), 1);
    EXPECT_TRUE(session->CanRestore());
    // A second Erase goes one deeper; Restore brings back the last one only.
    session->Undo();
    runs.runAll();
    EXPECT_EQ(PadElementCount, 0);
    EXPECT_EQ(session->Layers()[0].erasure, -1);
    EXPECT_EQ(session->Layers()[1].erasure, -2);
    EXPECT_EQ(session->Result().candidates.size(), 0u);
    session->Restore();
    runs.runAll();
    EXPECT_EQ(PadElementCount, 1);
    EXPECT_EQ(session->Layers()[0].erasure, 0);
    EXPECT_EQ(session->Layers()[1].erasure, -1);
    session->Restore();
    runs.runAll();
    EXPECT_EQ(PadElementCount, 2);
    EXPECT_EQ(session->ShownStrokeCount(), 2);
    EXPECT_FALSE(session->CanRestore());
    EXPECT_EQ(session->Result().strokeKinds.size(), 2u);
}

TEST_F(PadSessionTest, ANewStrokeAfterEraseLeavesNothingToRestore)
{
    horizontal(*session, 60);
    horizontal(*session, 150);
    runs.runAll();
    session->Undo();
    runs.runAll();
    ASSERT_TRUE(session->CanRestore());
    horizontal(*session, 200);
    EXPECT_FALSE(session->CanRestore());
    runs.runAll();
    EXPECT_EQ(PadElementCount, 2);
    ASSERT_EQ(session->Layers().size(), 2u);
    EXPECT_EQ(session->Layers()[1].points.front().Y, 200);
    EXPECT_NE(PadElements[2].Kind, recogniser::KindDeleted);
    EXPECT_EQ(PadElements[3].Kind, 0);
}

// An eraser's pen-down drops what Erase took as a stroke's does: after the
// pass Restore brings back what the eraser crossed, and nothing more; the
// stroke taken by Erase leaves no record the recogniser could read again.
TEST_F(PadSessionTest, AnEraserPassAfterEraseLeavesOnlyItsOwnStrokesToRestore)
{
    draw(*session, {{60, 30}, {60, 90}, {61, 150}, {61, 200}});
    horizontal(*session, 215);
    runs.runAll();
    session->Undo();
    runs.runAll();
    ASSERT_TRUE(session->CanRestore());
    draw(*session, {{30, 120}, {100, 121}, {190, 122}}, true);
    EXPECT_EQ(session->Layers().size(), 1u) << "the erased stroke went at the pen-down";
    runs.runAll();
    ASSERT_EQ(session->Layers().size(), 1u);
    EXPECT_EQ(session->Layers()[0].erasure, -1);
    EXPECT_EQ(session->ShownStrokeCount(), 0);
    session->Restore();
    runs.runAll();
    EXPECT_EQ(session->ShownStrokeCount(), 1);
    EXPECT_EQ(PadElementCount, 1);
    EXPECT_NE(PadElements[1].Kind, recogniser::KindDeleted);
    EXPECT_EQ(PadElements[2].Kind, 0);
    EXPECT_EQ(recogniser::PadElementBackup[2].Kind, 0);
    EXPECT_FALSE(session->CanRestore());
    EXPECT_EQ(session->Result().strokeKinds.size(), 1u);
}

// A stroke the eraser hid stays in the recogniser's count, so a stroke drawn
// after it keeps it: Erase and Restore then take and give back what the
// canvas shows (the new stroke first, the erased one after it), and the
// recogniser reads the same strokes as the canvas shows.
TEST_F(PadSessionTest, AStrokeAfterAnEraserPassKeepsTheCanvasAndTheRecogniserInStep)
{
    draw(*session, {{60, 30}, {60, 90}, {61, 150}, {61, 200}});
    horizontal(*session, 215);
    runs.runAll();
    draw(*session, {{120, 180}, {121, 200}, {122, 230}}, true);   // crosses the horizontal only
    runs.runAll();
    ASSERT_EQ(session->ShownStrokeCount(), 1);
    horizontal(*session, 100);
    EXPECT_FALSE(session->CanRestore()) << "a new stroke turns Restore off";
    runs.runAll();
    EXPECT_FALSE(session->CanRestore());
    ASSERT_EQ(session->Layers().size(), 3u);
    EXPECT_EQ(PadElementCount, 3);
    session->Undo();
    runs.runAll();
    EXPECT_EQ(session->Layers()[2].erasure, -1);
    EXPECT_EQ(PadElements[3].Kind, recogniser::KindDeleted);
    session->Restore();
    runs.runAll();
    EXPECT_EQ(session->Layers()[2].erasure, 0);
    EXPECT_EQ(session->Layers()[1].erasure, -1);
    EXPECT_NE(PadElements[3].Kind, recogniser::KindDeleted) << "the stroke shown is the one read";
    EXPECT_EQ(PadElements[2].Kind, recogniser::KindDeleted);
    EXPECT_EQ(PadElements[3].Vertices[1].Y, 100);
    session->Restore();
    runs.runAll();
    EXPECT_EQ(session->ShownStrokeCount(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(PadElements[i].Kind, recogniser::KindDeleted) << i;
    EXPECT_FALSE(session->CanRestore());
}

TEST_F(PadSessionTest, ClearDropsQueuedStrokesAndEmptiesTheRecogniser)
{
    horizontal(*session, 60);
    runs.runAll();
    horizontal(*session, 120);
    horizontal(*session, 180);
    session->Clear();
    EXPECT_TRUE(session->Layers().empty());
    runs.runAll();
    EXPECT_EQ(PadElementCount, 0);
    EXPECT_TRUE(session->Layers().empty());
    EXPECT_TRUE(session->Result().strokeKinds.empty());
    EXPECT_FALSE(session->CanUndo());
    // The pad draws on afterwards.
    horizontal(*session, 100);
    runs.runAll();
    EXPECT_EQ(PadElementCount, 1);
}

TEST_F(PadSessionTest, ATooShortStrokeLeavesNoLayer)
{
    draw(*session, {{100, 100}, {102, 101}, {103, 101}});
    ASSERT_EQ(session->Layers().size(), 1u);   // shown while it waits
    runs.runAll();
    EXPECT_EQ(PadElementCount, 0);
    EXPECT_TRUE(session->Layers().empty());
}

TEST_F(PadSessionTest, TheNinetyNinthStrokeIsTheLastTheRecogniserTakes)
{
    for (int i = 0; i < 99; ++i) {
        const double y = 10 + (i % 20) * 11;
        const double x = 10 + (i / 20) * 45;
        draw(*session, {{x, y}, {x + 15, y}, {x + 30, y + 1}});
    }
    EXPECT_FALSE(session->PenDown({5, 5}, false, false));
    runs.runAll();
    EXPECT_LE(PadElementCount, 99);
    EXPECT_EQ(int(session->Layers().size()), PadElementCount);
}

// Strokes the eraser hid keep their places among the 99; a stroke Erase
// took gives its place back.
TEST_F(PadSessionTest, ErasedStrokesKeepTheirPlacesAmongTheNinetyNine)
{
    for (int i = 0; i < 98; ++i) {
        const double y = 10 + (i % 20) * 11;
        const double x = 10 + (i / 20) * 45;
        draw(*session, {{x, y}, {x + 15, y}, {x + 30, y + 1}});
    }
    runs.runAll();
    draw(*session, {{17, 4}, {18, 100}, {19, 230}}, true);   // through the first column
    runs.runAll();
    ASSERT_LT(session->ShownStrokeCount(), 98);
    draw(*session, {{230, 230}, {215, 230}, {200, 231}});
    runs.runAll();
    ASSERT_EQ(PadElementCount, 99);
    EXPECT_FALSE(session->PenDown({5, 5}, false, false));
    session->Undo();
    runs.runAll();
    EXPECT_TRUE(session->PenDown({5, 5}, false, false));
}

TEST_F(PadSessionTest, LoadedDrawingReplacesTheStrokesAndIsSavedAsShown)
{
    horizontal(*session, 60);
    runs.runAll();
    Drawing d;
    d.strokes = {{{30, 40}, {60, 40}, {120, 41}, {200, 42}}, {{100, 20}, {101, 80}, {102, 200}}};
    session->LoadDrawing(d);
    ASSERT_EQ(session->Layers().size(), 2u);
    runs.runAll();
    EXPECT_EQ(PadElementCount, 2);
    EXPECT_EQ(session->Result().strokeKinds.size(), 2u);
    session->Undo();
    runs.runAll();
    const Drawing saved = session->CurrentDrawing();
    ASSERT_EQ(saved.strokes.size(), 1u);   // the erased stroke is not saved
    EXPECT_EQ(saved.strokes[0].size(), d.strokes[0].size());
    EXPECT_EQ(saved.strokes[0][2].X, 120);
}

// A macro gesture is drawn as the macro's lines, but the file keeps the
// scribble that makes it: loaded again, it is the same macro.
TEST_F(PadSessionTest, AMacroStrokeIsSavedAndLoadsBackAsTheMacro)
{
    // A quick right-and-back scribble, started left of its centre.
    std::vector<QPointF> scribble;
    for (int x = 50; x <= 190; x += 10)
        scribble.push_back({double(x), 100});
    for (int x = 180; x >= 60; x -= 10)
        scribble.push_back({double(x), 104});
    ASSERT_TRUE(session->PenDown(scribble.front(), false, false));
    for (const QPointF& p : scribble)
        session->PenMove(p);
    session->PenUp(scribble.back());
    horizontal(*session, 190);
    runs.runAll();
    // The assembly takes the macro element in; its copy keeps what the scribble became.
    using recogniser::PadElementBackup;
    ASSERT_EQ(PadElementCount, 2);
    ASSERT_EQ(PadElementBackup[1].Kind, recogniser::KindMacro);
    const int macroCode = PadElementBackup[1].MacroCode().X;
    ASSERT_GT(macroCode, 0);
    ASSERT_EQ(session->Layers().size(), 2u);
    const std::vector<PadSegment> drawnLines = session->Layers()[0].macroLines;
    ASSERT_FALSE(drawnLines.empty());
    EXPECT_TRUE(session->Layers()[0].points.empty());   // the scribble is not shown
    EXPECT_TRUE(session->Layers()[1].macroLines.empty());

    const QByteArray text = FormatDrawing(session->CurrentDrawing());
    EXPECT_TRUE(text.contains("Stroke 2\r\n")) << text.toStdString();
    const DrawingReadResult read = ParseDrawing(text);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    ASSERT_EQ(read.drawing.strokes.size(), 2u);
    EXPECT_EQ(read.drawing.strokes[0].front(), (recogniser::PadPoint{50, 100}));
    EXPECT_EQ(read.drawing.strokes[1].front().Y, 190);

    session->Clear();
    runs.runAll();
    session->LoadDrawing(read.drawing);
    runs.runAll();
    ASSERT_EQ(PadElementCount, 2);
    EXPECT_EQ(PadElementBackup[1].Kind, recogniser::KindMacro);
    EXPECT_EQ(PadElementBackup[1].MacroCode().X, macroCode);
    ASSERT_EQ(session->Layers().size(), 2u);
    // The loaded macro shows its lines, not the scribble; the plain stroke its points.
    const PadLayer& loaded = session->Layers()[0];
    ASSERT_EQ(loaded.macroLines.size(), drawnLines.size());
    for (size_t i = 0; i < drawnLines.size(); ++i) {
        EXPECT_EQ(loaded.macroLines[i].x1, drawnLines[i].x1) << i;
        EXPECT_EQ(loaded.macroLines[i].y1, drawnLines[i].y1) << i;
        EXPECT_EQ(loaded.macroLines[i].x2, drawnLines[i].x2) << i;
        EXPECT_EQ(loaded.macroLines[i].y2, drawnLines[i].y2) << i;
    }
    EXPECT_TRUE(loaded.points.empty());
    EXPECT_TRUE(session->Layers()[1].macroLines.empty());
    EXPECT_FALSE(session->Layers()[1].points.empty());
    // Saved again, the file is the same.
    EXPECT_EQ(FormatDrawing(session->CurrentDrawing()), text);
}

// The default executor: a real worker thread. Strokes drawn while the first
// run is held on that thread come back at once and are recognised later.
TEST(PadSessionOnAWorker, ThePenIsFreeWhileARunGoesOn)
{
    recogniser::ResetRecogniserState();
    QSemaphore gate(0);
    std::vector<std::thread> threads;
    {
        PadSession s;
        s.SetExecutor([&](std::function<void()> work) {
            threads.emplace_back([&gate, work] {
                gate.acquire();
                work();
            });
        });
        QSignalSpy idle(&s, &PadSession::Idle);
        horizontal(s, 60);
        ASSERT_TRUE(s.Busy());
        horizontal(s, 120);   // drawn while the worker holds the first run
        horizontal(s, 180);
        EXPECT_EQ(s.Layers().size(), 3u);
        gate.release(3);
        ASSERT_TRUE(idle.wait(60000));
        EXPECT_FALSE(s.Busy());
        EXPECT_EQ(PadElementCount, 3);
        for (const PadLayer& l : s.Layers())
            EXPECT_FALSE(l.pending);
        for (auto& t : threads)
            t.join();
    }
    EXPECT_FALSE(bool(recogniser::PadServices().CheckForBreak));   // hooks gone with the pad
    recogniser::ResetRecogniserState();
}

TEST_F(PadSessionTest, OneEraserPassHidesEveryCrossedStrokeAndOneRestoreBringsThemBack)
{
    for (double x : {60.0, 110.0, 160.0})
        draw(*session, {{x, 30}, {x, 90}, {x + 1, 150}, {x + 1, 200}});
    horizontal(*session, 215);   // below the pass: stays
    runs.runAll();
    ASSERT_EQ(PadElementCount, 4);
    // Ctrl wins over Shift: the pass erases, it does not draw a line.
    draw(*session, {{30, 120}, {100, 121}, {190, 122}}, true, true);
    EXPECT_EQ(session->Layers().size(), 4u);   // the eraser leaves no stroke
    runs.runAll();
    ASSERT_EQ(session->Layers().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(session->Layers()[size_t(i)].erasure, -1) << i;
        EXPECT_EQ(PadElements[i + 1].Kind, recogniser::KindDeleted) << i;
    }
    EXPECT_EQ(session->Layers()[3].erasure, 0);
    EXPECT_EQ(session->ShownStrokeCount(), 1);
    session->Restore();
    runs.runAll();
    EXPECT_EQ(session->ShownStrokeCount(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(PadElements[i].Kind, recogniser::KindDeleted) << i;
    EXPECT_FALSE(session->CanRestore());
}

// Erased strokes count as changed in no assembly pass: the run after an
// erasure takes as many passes as a drawing of what is left, whichever way
// the strokes went (eraser pass, deleted radical, undo).
TEST_F(PadSessionTest, ErasedStrokesAddNoAssemblyPass)
{
    int lastPass = 0;
    recogniser::PadServices().ShowDebuggingInfo2 = [&](int n) { lastPass = n; };
    const auto drawAll = [&] {
        for (double x : {60.0, 110.0, 160.0})
            draw(*session, {{x, 30}, {x, 90}, {x + 1, 150}, {x + 1, 200}});
        horizontal(*session, 215);
        runs.runAll();
        ASSERT_EQ(PadElementCount, 4);
    };
    horizontal(*session, 215);
    runs.runAll();
    const int alone = lastPass;
    ASSERT_GT(alone, 0);

    enum class How { EraserPass, DeleteRadical, Undo };
    for (How how : {How::EraserPass, How::DeleteRadical, How::Undo}) {
        SCOPED_TRACE(int(how));
        session->Clear();
        runs.runAll();
        std::vector<int> gone;
        if (how == How::Undo) {
            // Undo takes the newest stroke: the horizontal one goes last.
            for (double x : {60.0, 110.0, 160.0})
                draw(*session, {{x, 30}, {x, 90}, {x + 1, 150}, {x + 1, 200}});
            runs.runAll();
            horizontal(*session, 215);
            runs.runAll();
            session->Undo();
            runs.runAll();
            gone = {4};
        } else {
            drawAll();
            if (how == How::EraserPass) {
                draw(*session, {{30, 120}, {100, 121}, {190, 122}}, true, false);
                gone = {1, 2, 3};
            } else {
                const PadResult& r = session->Result();
                ASSERT_FALSE(r.radicals.empty());
                gone = r.radicals[0].strokes;
                ASSERT_FALSE(gone.empty());
                session->DeleteRadical(0);
            }
            runs.runAll();
        }
        for (int n : gone) {
            EXPECT_EQ(PadElements[n].Kind, recogniser::KindDeleted) << n;
            EXPECT_EQ(PadElements[n].PassStamp, -1) << n;
        }
        if (how == How::EraserPass) { EXPECT_EQ(lastPass, alone); }
    }
    recogniser::PadServices().ShowDebuggingInfo2 = nullptr;
}

TEST_F(PadSessionTest, EraseAskedForWhileATooShortStrokeRunsTakesNothingElse)
{
    horizontal(*session, 60);
    runs.runAll();
    draw(*session, {{100, 100}, {102, 101}, {103, 101}});   // will be discarded
    QCoreApplication::processEvents();
    ASSERT_EQ(runs.waiting.size(), 1u);   // its run has started
    session->Undo();                       // the user takes it back meanwhile
    runs.runAll();
    EXPECT_EQ(PadElementCount, 1);         // the first stroke is untouched
    ASSERT_EQ(session->Layers().size(), 1u);
    EXPECT_EQ(session->Layers()[0].erasure, 0);
    EXPECT_FALSE(session->CanRestore());
}
