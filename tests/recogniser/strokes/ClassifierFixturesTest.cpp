// The classifier on the converter's drawings (tests/fixtures/wks), stroke by
// stroke as the pad runs it: the basic strokes whose kind is known, and no
// fixture stroke left unrecognised.

#include "pad/DrawingFile.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace recogniser;

namespace {

// Replays saved drawings through the recogniser's global pad state and checks the kind each stroke
// ends with. classifiedKinds loads one drawing, resets the pad and feeds the strokes in drawn
// order through PenPoints and ProcessFinishedStroke. One test compares chosen strokes with a
// table, the other sweeps the fixture directory. Because the pad is shared, each drawing has to
// start with its own field size and a cleared pad.
QString fixturePath(const char* name)
{
    return QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + QString::fromUtf8(name);
}

// The kind each drawn stroke got when it was classified (0: discarded).
std::vector<int> classifiedKinds(const QString& path)
{
    const pad::DrawingReadResult read = pad::ReadDrawingFile(path);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
    // recorded and the run goes on.
    EXPECT_TRUE(read.ok) << path.toStdString();
    QuilloFieldWidth = read.drawing.fieldWidth;
    QuilloFieldHeight = read.drawing.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    std::vector<int> kinds;
    for (const auto& stroke : read.drawing.strokes) {
        // Points beyond the buffer's capacity are dropped; PenPoints counts from 1, the drawing's
        // stroke from 0.
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        const int before = PadElementCount;
        ProcessFinishedStroke();
        // An unchanged element count means the stroke was not kept. Pushing 0 for it keeps one
        // entry per drawn stroke, so stroke n stays at index n - 1.
        kinds.push_back(PadElementCount > before ? int(PadElementBackup[PadElementCount].Kind) : 0);
    }
    return kinds;
}

struct KnownStroke {
    const char* file;
    int stroke;   // counted from 1
    int kind;
    const char* what;
};

TEST(ClassifierFixtures, KnownStrokesGetTheirKinds)
{
    const KnownStroke cases[] = {
        {"一-01.wks", 1, 2, "horizontal"},
        {"二-01.wks", 1, 2, "horizontal"},
        {"二-01.wks", 2, 2, "horizontal"},
        {"三-01.wks", 1, 2, "horizontal"},
        {"三-01.wks", 2, 2, "horizontal"},
        {"三-01.wks", 3, 2, "horizontal"},
        {"丨-01.wks", 1, 1, "vertical"},
        {"十-01.wks", 2, 1, "vertical"},
        {"十-s2-01.wks", 1, 1, "vertical"},
        {"人-01.wks", 1, 3, "left-falling"},
        {"人-01.wks", 2, 4, "right-falling"},
        {"人-02.wks", 1, 3, "left-falling, jittered"},
        {"人-02.wks", 2, 4, "right-falling, jittered"},
        {"八-01.wks", 1, 3, "left-falling"},
        {"八-01.wks", 2, 4, "right-falling"},
        // Dots drawn at full size are short falling strokes.
        {"丶-s1-01.wks", 1, 4, "dot falling to the right"},
        {"小-01.wks", 2, 3, "left dot"},
        {"小-01.wks", 3, 4, "right dot"},
        {"口-01.wks", 2, 10, "right, then turning down"},
        {"口-02.wks", 2, 10, "right, then turning down, jittered"},
        {"乙-s1-01.wks", 1, 18, "right, down-left, then right"},
        {"亅-s1-01.wks", 1, 16, "vertical with a hook at the foot"},
        {"了-01.wks", 1, 10, "right, then turning down-left"},
        {"了-01.wks", 2, 25, "down, then hooked to the left"},
    };
    for (const KnownStroke& c : cases) {
        const std::vector<int> kinds = classifiedKinds(fixturePath(c.file));
        // Guards the index below: stroke 2 needs two entries and reads kinds[1]. A failure here
        // ends the test, leaving later rows unchecked.
        ASSERT_GE(int(kinds.size()), c.stroke) << c.file;
        EXPECT_EQ(kinds[size_t(c.stroke - 1)], c.kind) << c.file << " stroke " << c.stroke << ": " << c.what;
    }
}

TEST(ClassifierFixtures, NoFixtureStrokeStaysUnrecognised)
{
    const QDir dir(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks"));
    const QStringList files = dir.entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name);
    // An empty or wrong directory would otherwise pass, as the loop would have nothing to check.
    ASSERT_GE(files.size(), 60);
    int strokes = 0;
    for (const QString& f : files) {
        const std::vector<int> kinds = classifiedKinds(dir.filePath(f));
        for (size_t i = 0; i < kinds.size(); ++i) {
            ++strokes;
            EXPECT_NE(kinds[i], int(KindUnrecognised)) << f.toStdString() << " stroke " << i + 1;
            EXPECT_NE(kinds[i], 0) << f.toStdString() << " stroke " << i + 1 << " was discarded";
        }
    }
    // A drawing without strokes adds no checks above; this total catches that.
    EXPECT_GT(strokes, 190);
}

}  // namespace
