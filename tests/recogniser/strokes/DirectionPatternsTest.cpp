// Direction letters, the pattern language and the segment look-ups.

#include "RecogniserTestSupport.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/PadStateOps.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class DirectionPatterns : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

TEST_F(DirectionPatterns, LettersFollowTypeAndSense)
{
    struct Case {
        std::uint8_t type;
        PadPoint from, to;
        const char* letter;
    } cases[] = {
        {1, {10, 10}, {10, 50}, "D"}, {1, {10, 50}, {10, 10}, "U"}, {1, {10, 10}, {10, 10}, "U"},
        {2, {10, 10}, {50, 10}, "R"}, {2, {50, 10}, {10, 10}, "L"}, {2, {10, 10}, {10, 10}, "L"},
        {3, {50, 10}, {10, 50}, "H"}, {3, {10, 50}, {50, 10}, "E"},
        {4, {10, 10}, {50, 50}, "A"}, {4, {50, 50}, {10, 10}, "W"},
        {0, {10, 10}, {50, 50}, ""},  {7, {10, 10}, {50, 50}, ""},
    };
    for (const Case& c : cases) {
        ClearStroke(1);
        PadElements[1].VertexCount = 2;
        PadElements[1].Vertices[1] = c.from;
        PadElements[1].Vertices[2] = c.to;
        PadElements[1].SegmentTypes[1] = c.type;
        EXPECT_EQ(SegmentDirectionLetter(1, 1), c.letter) << int(c.type);
    }
    // A segment without a type adds no letter; one vertex gives no string.
    ElementFromLetters(1, "DRA");
    PadElements[1].SegmentTypes[2] = 0;
    EXPECT_EQ(GetStrokeDirections(1), "DA");
    ElementFromLetters(2, "");
    EXPECT_EQ(GetStrokeDirections(2), "");
}

TEST_F(DirectionPatterns, GroupMinimum)
{
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
    for (int len = 0; len <= 12; ++len)
        EXPECT_EQ(PatternGroupMinimum(len), expected[len]) << len;
}

TEST_F(DirectionPatterns, MatchingWithoutTrimming)
{
    struct Case {
        const char* pattern;
        const char* directions;
        bool matches;
    } cases[] = {
        {"DAR", "DAR", true},     {"DAR", "DA", false},    {"DAR", "DARE", false},   {"DAR", "DRA", false},
        {"E=RHDA", "EHDA", true}, {"E=RHDA", "RHDA", true}, {"E=RHDA", "DHDA", false},
        {"D=A=H", "H", true},     {"D=A=H", "R", false},
        {"DHl", "DH", true},      {"DHl", "DHL", true},    {"DHl", "DHR", false},
        {"dARE", "ARE", true},    {"dARE", "DARE", true},  {"dARE", "DDARE", false},
        {"1raDaR", "RDR", true},  {"1raDaR", "RADAR", true}, {"1raDaR", "ADR", true}, {"1raDaR", "DR", false},
        {"D", "D", true},         {"D", "DA", false},
        {"D0lw", "D", true},      {"Dlw", "D", false},     {"Dl", "D", true},
        {"Dlwr", "DLW", true},
        // Four groups in a row that take nothing fail even when optional.
        {"0a-0r-0eD", "D", true}, {"0a-0r-0e-0uD", "D", false},
        // The group's last letter serves a trailing position with alternatives.
        {"DrD=R", "DR", true},
        // A position right after "-" takes any letter.
        {"aDhlw-uer-A", "DHUW", true},
    };
    for (const Case& c : cases) {
        ElementFromLetters(1, c.directions);
        EXPECT_EQ(StrokeMatchesPattern(1, c.pattern), c.matches) << c.pattern << " on " << c.directions;
        if (!c.matches) {
            EXPECT_EQ(PatternLeadSkip, 0);
            EXPECT_EQ(PatternTrailSkip, 0);
        }
    }
    // An element without segments matches nothing.
    ElementFromLetters(2, "");
    EXPECT_FALSE(StrokeMatchesPattern(2, "0d"));
}

TEST_F(DirectionPatterns, TrimmingShortEnds)
{
    DrawingUnit = 10;
    TrimShortPatternEnds = true;
    // D then a short A: "D" matches with the last letter skipped.
    ElementFromLetters(1, "DA", {60, 5});
    EXPECT_TRUE(StrokeMatchesPattern(1, "D"));
    EXPECT_EQ(PatternLeadSkip, 0);
    EXPECT_EQ(PatternTrailSkip, 1);
    // A short first R: "DA" matches with the first letter skipped.
    ElementFromLetters(1, "RDA", {5, 60, 50});
    EXPECT_TRUE(StrokeMatchesPattern(1, "DA"));
    EXPECT_EQ(PatternLeadSkip, 1);
    EXPECT_EQ(PatternTrailSkip, 0);
    // Both ends short and meeting in one letter: both are trimmed.
    ElementFromLetters(1, "RDL", {5, 60, 5});
    EXPECT_TRUE(StrokeMatchesPattern(1, "D"));
    EXPECT_EQ(PatternLeadSkip, 1);
    EXPECT_EQ(PatternTrailSkip, 1);
    // Both short with letters between the trims: only the end is trimmed.
    ElementFromLetters(1, "RDAL", {5, 60, 60, 5});
    EXPECT_FALSE(StrokeMatchesPattern(1, "DA"));
    EXPECT_TRUE(StrokeMatchesPattern(1, "RDA"));
    EXPECT_EQ(PatternLeadSkip, 0);
    EXPECT_EQ(PatternTrailSkip, 1);
    // Without the flag nothing is trimmed.
    TrimShortPatternEnds = false;
    ElementFromLetters(1, "DA", {60, 5});
    EXPECT_FALSE(StrokeMatchesPattern(1, "D"));
}

TEST_F(DirectionPatterns, FindSegmentPointForwardAndBackward)
{
    PadPoint p;
    // RDAR: the search after the first letter starts at the second, so the
    // R at position 1 is never examined.
    ElementFromLetters(1, "RDAR");
    ASSERT_FALSE(StrokeMatchesPattern(1, "Q"));   // skips cleared
    FindSegmentPoint(1, 1, "R", p);
    EXPECT_EQ(p, PadElements[1].Vertices[4]);
    EXPECT_EQ(FindSegmentIndex(1, 1, "R"), 4);
    ElementFromLetters(1, "DRAR");
    FindSegmentPoint(1, 1, "R", p);
    EXPECT_EQ(p, PadElements[1].Vertices[2]);
    // Nothing found forward: the last vertex.
    FindSegmentPoint(1, 1, "U", p);
    EXPECT_EQ(p, PadElements[1].Vertices[5]);
    EXPECT_EQ(FindSegmentIndex(1, 1, "U"), 5);
    // Backward from the end: the end point of the last D or H.
    ElementFromLetters(1, "DRHR");
    FindSegmentPoint(1, -PadElements[1].VertexCount, "D=H", p);
    EXPECT_EQ(p, PadElements[1].Vertices[4]);
    EXPECT_EQ(FindSegmentIndex(1, -PadElements[1].VertexCount, "D=H"), 4);
    FindSegmentPoint(1, -PadElements[1].VertexCount, "U=W", p);
    EXPECT_EQ(p, PadElements[1].Vertices[1]);
    FindSegmentPoint(1, 0, "D", p);
    EXPECT_EQ(p, PadElements[1].Vertices[1]);
    // Alternatives in the third and fifth places.
    EXPECT_EQ(FindSegmentIndex(1, 0 + 1, "U=W=H"), 3);
}

}  // namespace
