// The tables as the program starts with them: the same fresh pad that
// ResetRecogniserState makes. Nothing writes them at start any more, so a
// table given a start value in one place and not the other would go unseen
// until a pad was used in a new process.

#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace recogniser;

namespace {

bool SameElement(const TPadElement& a, const TPadElement& b)
{
    return a.Kind == b.Kind && a.VertexCount == b.VertexCount && a.Leftmost == b.Leftmost &&
           a.Rightmost == b.Rightmost && a.Topmost == b.Topmost && a.Bottommost == b.Bottommost &&
           a.PenDownPoint == b.PenDownPoint && a.PassStamp == b.PassStamp && a.Vertices == b.Vertices &&
           a.OutlinePoints == b.OutlinePoints && a.SegmentTypes == b.SegmentTypes && a.Companions == b.Companions &&
           a.SavedKind == b.SavedKind;
}

bool SameRadical(const TRecognizedRadical& a, const TRecognizedRadical& b)
{
    return a.Code == b.Code && a.Members == b.Members && a.Leftmost == b.Leftmost && a.Rightmost == b.Rightmost &&
           a.Topmost == b.Topmost && a.Bottommost == b.Bottommost && a.KeyPointA == b.KeyPointA &&
           a.KeyPointB == b.KeyPointB && a.Parts == b.Parts && a.ExtentA == b.ExtentA && a.ExtentB == b.ExtentB &&
           a.VariantCode == b.VariantCode && a.Marker == b.Marker && a.IsSplit == b.IsSplit;
}

// The tables a process starts with, kept before anything is reset.
struct StartTables {
    std::array<TPadElement, ElementCapacity + 1> elements = PadElements;
    std::array<TPadElement, ElementCapacity + 1> backup = PadElementBackup;
    std::array<TRecognizedRadical, RadicalSlotCount> radicals = RecognizedRadicals;
    std::array<PadPoint, RasterCapacity + 1> raster = StrokeRaster;
    std::array<PadPoint, RasterCapacity + 1> raster2 = StrokeRaster2;
    std::array<PadPoint, PenPointCapacity + 1> penPoints = PenPoints;
    int fieldWidth = QuilloFieldWidth;
    int fieldHeight = QuilloFieldHeight;
    int elementCount = PadElementCount;
    int crossingStates = 0;
    StartTables()
    {
        for (const auto& row : CrossingCache)
            for (const auto& entry : row)
                crossingStates += entry.State != 0 || entry.Points != decltype(entry.Points){};
    }
};

// Which table differs from the reset state, or nullptr.
const char* FirstDifference(const StartTables& start)
{
    for (int n = 0; n <= ElementCapacity; ++n) {
        if (!SameElement(start.elements[n], PadElements[n])) return "PadElements";
        if (!SameElement(start.backup[n], PadElementBackup[n])) return "PadElementBackup";
    }
    for (int n = 0; n < RadicalSlotCount; ++n)
        if (!SameRadical(start.radicals[n], RecognizedRadicals[n])) return "RecognizedRadicals";
    if (start.raster != StrokeRaster) return "StrokeRaster";
    if (start.raster2 != StrokeRaster2) return "StrokeRaster2";
    if (start.penPoints != PenPoints) return "PenPoints";
    if (start.fieldWidth != QuilloFieldWidth || start.fieldHeight != QuilloFieldHeight) return "QuilloField";
    if (start.elementCount != PadElementCount) return "PadElementCount";
    if (start.crossingStates != 0) return "CrossingCache";
    return nullptr;
}

}  // namespace

// Runs in a process of its own, started afresh, so that no other test has
// used the tables before it looks at them.
TEST(RecogniserState, ProgramStartsWithTheTablesOfAFreshPad)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto start = std::make_unique<StartTables>();
            ResetRecogniserState();
            const char* differs = FirstDifference(*start);
            if (differs) std::fprintf(stderr, "differs: %s\n", differs);
            std::exit(differs ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The makers of the fresh pad: the end marks of outlines and rasters, and the
// extreme points that the first vertex replaces.
TEST(RecogniserState, ResetGivesEveryElementEmptyOutlinesAndExtremes)
{
    PadElements[3].OutlinePoints[7] = {12, 13};
    PadElements[3].Leftmost = {5, 5};
    PadElementBackup[100].Topmost = {1, 1};
    StrokeRaster2[4000] = {3, 4};
    CrossingCache[2][9].State = -1;
    ResetRecogniserState();
    for (const auto* table : {&PadElements, &PadElementBackup})
        for (const TPadElement& e : *table) {
            EXPECT_EQ(e.OutlinePoints[7], (PadPoint{OutlineEndX, 0}));
            EXPECT_EQ(e.OutlinePoints[VertexSlotCount], (PadPoint{OutlineEndX, 0}));
            EXPECT_EQ(e.Leftmost, (PadPoint{10000, 0}));
            EXPECT_EQ(e.Topmost, (PadPoint{0, 10000}));
        }
    EXPECT_EQ(StrokeRaster2[4000], (PadPoint{OutlineEndX, 0}));
    EXPECT_EQ(StrokeRaster[1], (PadPoint{OutlineEndX, 0}));
    EXPECT_EQ(CrossingCache[2][9].State, 0);
}
