// Combination set 4, blocks 93 to 268, on radicals laid into the table: a
// table of cases per block range (each reaching its block and giving the
// code it is written for), then the edge cases of the set's second half.

#include "combination/CombinationSetsTestSupport.h"

#include "recogniser/combination/set4/CombinationSet4Blocks.h"
#include "recogniser/combination/set4/CombinationSet4Parts.h"

#include <cstdint>
#include <functional>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// A radical to lay into the table: its code, then the left, top, right and bottom edges of its
// box, in the order put() takes them. Tops are smaller than bottoms, so "above" in a case name
// means smaller t and b values.
struct Laid {
    int code, l, t, r, b;
};

// One call of one block and the state expected after it. The defaults describe the plain case of a
// join in pass 1 that names no kanji and asks for no pass. Cases are filled by position, so one
// that needs prepare must also spell out directKanji, passAgain and pass before it, as in {1814,
// 175}, 0, false, 1, [] {...}.
struct BlockCase {
    const char* name;
    void (*block)(CombinationContext&);
    std::vector<Laid> radicals;
    // The codes expected from live(), compared in order. A recoded radical keeps its place, so 262
    // and 383 become {262, 850}. A joined one stands after the untouched ones, and the radicals it
    // was made from drop out.
    std::vector<int> liveAfter;
    // 0 means the block names no kanji. Where a kanji is named, the cases expect all the laid
    // radicals to be still live, since naming sets DirectKanjiResult and joins nothing.
    int directKanji = 0;
    bool passAgain = false;
    int pass = 1;
    // Sets marks that put() has no argument for, such as a key point, an extent or a tag on a
    // stroke. It runs after the radicals are laid, so it can address them by slot, the first one
    // laid being slot 1.
    std::function<void()> prepare = {};
};

// Fixture for the table-driven tests. The blocks work on global tables such as RecognizedRadicals
// and PadElements, so each case has to build its whole situation anew.
class CombinationSet4SecondHalf : public CombinationSetTest {
protected:
    // Calls each case's block exactly once and directly, without the recounts of the full run, so
    // a result is owed to that block alone. The checks are EXPECT, which lets the remaining cases
    // run after a failure, and the case name in the trace tells which one failed.
    void runCases(const std::vector<BlockCase>& cases)
    {
        for (const BlockCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The reset comes before anything is laid or set, because the radicals, the pass
            // number and the direct result are globals that the previous case has changed. The pad
            // size of 200 is what the cases' distances are measured against: a tenth of it is 20,
            // a drawing unit 10.
            ResetRecogniserState();
            FreshPad(200);
            ClearTrace();
            // The order of the list decides the slots: the first radical gets slot 1, which the
            // prepare functions and stroke(1) rely on. Reordering a case's radicals can therefore
            // mark the wrong one.
            for (const Laid& r : c.radicals)
                put(r.code, r.l, r.t, r.r, r.b);
            RecognitionPass = c.pass;
            if (c.prepare)
                c.prepare();
            // The context is made last, once the radicals, the pass number and the marks are in
            // place. It carries its own slot count, so a radical laid after this point would need
            // a recount first.
            auto ctx = context();
            c.block(ctx);
            EXPECT_EQ(live(), c.liveAfter);
            EXPECT_EQ(DirectKanjiResult, c.directKanji);
            EXPECT_EQ(ctx.PassRequested, c.passAgain);
        }
    }
};

using namespace cset4;

// The first stroke of radical r (put() numbers the members on across cases).
TPadElement& stroke(int r) { return PadElements[RecognizedRadicals[r].Members[1]]; }

// Joins in the first part of the half. Several cases come in pairs that differ in one value, to
// pin a limit: block 103 takes the 269 when it starts at 81 and not at 80, and block 150 joins the
// same 478 and 61 in pass 2 but leaves them apart in pass 1. When a limit changes, both cases of
// its pair need checking.
TEST_F(CombinationSet4SecondHalf, Blocks93To154JoinTheirPartners)
{
    runCases({
        {"95: 72 left of a 578", combinationSet4Block95, {{72, 20, 60, 90, 140}, {578, 110, 60, 180, 140}}, {1308}},
        {"96: 1076 above a 226, the 1076 first", combinationSet4Block96, {{1076, 60, 20, 140, 90}, {226, 60, 110, 140, 180}},
         {424}},
        // 103: the 269 on the 507's right starts less than a drawing unit (10)
        // left of the 507's right side (90), not a whole unit; joined, the
        // 507 and its partners are a whole 64.
        {"103: 507 with a 269 and a 199 on its right", combinationSet4Block103,
         {{507, 20, 60, 90, 140}, {269, 81, 60, 150, 100}, {199, 85, 100, 150, 140}}, {64}},
        {"103: the 269 starting a drawing unit left of the 507's side", combinationSet4Block103,
         {{507, 20, 60, 90, 140}, {269, 80, 60, 150, 100}, {199, 85, 100, 150, 140}}, {507, 269, 199}},
        {"98: 262 inside the 14's row", combinationSet4Block98, {{14, 20, 20, 180, 180}, {262, 60, 60, 140, 140}}, {3618}},
        // A 16 whose centre lies anywhere inside the 14, near its side too,
        // with a 15 directly above it and a 17 directly below: 3377.
        {"98: 16 in the 14 near its side, 15 above, 17 below", combinationSet4Block98,
         {{14, 20, 20, 180, 180}, {16, 130, 80, 170, 120}, {15, 130, 40, 170, 75}, {17, 130, 125, 170, 160}}, {3377}},
        {"98: 16 with its centre outside the 14", combinationSet4Block98,
         {{14, 20, 20, 180, 180}, {16, 170, 80, 200, 120}, {15, 170, 40, 200, 75}, {17, 170, 125, 200, 160}},
         {14, 16, 15, 17}},
        // The 16 must lie wholly inside the 14: centred inside but reaching
        // 10 past its side (a sixteenth of its width) it is not taken.
        {"98: 16 centred in the 14, reaching past its side", combinationSet4Block98,
         {{14, 20, 20, 180, 180}, {16, 150, 80, 190, 120}, {15, 150, 40, 190, 75}, {17, 150, 125, 190, 160}},
         {14, 16, 15, 17}},
        // 100: a 199 below the seed in its column, no taller than the seed, is
        // joined into 255; a taller upright one with a 19 at its foot makes
        // 2162. The seed is narrow at the partner's left edge, so the
        // partner's own turn finds no 199 in its column to join the other way.
        {"100: 199 with a shorter 199 below in its column", combinationSet4Block100,
         {{199, 56, 20, 60, 90}, {199, 60, 100, 140, 150}}, {255}},
        {"100: 199 with a taller upright 199 below and a 19 at its foot", combinationSet4Block100,
         {{199, 56, 20, 60, 90}, {199, 60, 100, 90, 190}, {19, 60, 185, 100, 195}}, {2162}},
        {"105: 13 across a 225", combinationSet4Block105, {{225, 60, 60, 140, 140}, {13, 90, 40, 110, 160}}, {64}},
        {"107: 374 left of a 145", combinationSet4Block107, {{374, 20, 60, 90, 140}, {145, 110, 60, 180, 140}}, {3629}},
        {"108: 460 below a 1446", combinationSet4Block108, {{1446, 60, 20, 140, 90}, {460, 60, 110, 140, 180}}, {3205}},
        {"109: 211 above a 57", combinationSet4Block109, {{211, 60, 20, 140, 90}, {57, 60, 110, 140, 180}}, {805}},
        {"113: 260 in the 294's lower part", combinationSet4Block113, {{294, 60, 20, 140, 180}, {260, 70, 100, 130, 175}},
         {253}},
        {"117: 36 below a 72", combinationSet4Block117, {{72, 60, 20, 140, 90}, {36, 60, 110, 140, 180}}, {140}},
        {"121: 99 below a 210, and a pass", combinationSet4Block121, {{210, 60, 20, 140, 90}, {99, 60, 100, 140, 180}},
         {669}, 0, true},
        {"127: 285 above a 94", combinationSet4Block127, {{285, 60, 20, 140, 90}, {94, 60, 100, 140, 180}}, {218}},
        {"130: 1003 above a 124", combinationSet4Block130, {{1003, 60, 20, 140, 90}, {124, 60, 110, 140, 180}}, {3358}},
        {"131: 69 over a 99", combinationSet4Block131, {{99, 60, 60, 140, 140}, {69, 50, 50, 150, 150}}, {16}},
        {"139: 47 right of a 76", combinationSet4Block139, {{76, 20, 60, 90, 140}, {47, 110, 60, 180, 140}}, {1252}},
        {"146: 262 left of a 383 recodes it", combinationSet4Block146, {{262, 20, 60, 90, 140}, {383, 110, 60, 180, 140}},
         {262, 850}},
        {"148: 211 hanging from a 302", combinationSet4Block148, {{302, 60, 20, 140, 100}, {211, 60, 100, 140, 180}},
         {24}},
        {"150: 478 over a 61 in pass 2", combinationSet4Block150, {{478, 60, 20, 140, 90}, {61, 60, 110, 140, 180}},
         {2149}, 0, false, 2},
        {"150: not in pass 1", combinationSet4Block150, {{478, 60, 20, 140, 90}, {61, 60, 110, 140, 180}}, {478, 61}},
        {"153: two 99 stacked", combinationSet4Block153, {{99, 60, 20, 140, 90}, {137, 60, 110, 140, 180}}, {334}},
    });
}

// Three kinds of outcome are mixed here. A join leaves one new radical, as 208 and 83 give 429,
// which block 159 in turn joins with a 19 into 1085. A recode changes the code in place, as 106
// becomes 16. Naming leaves the radicals and sets the direct result, as 147 and 405 give 5658. The
// small 19 in a corner is only there as company: block 173 needs it, while block 204 is stopped by
// it.
TEST_F(CombinationSet4SecondHalf, Blocks155To239JoinRecodeAndNameKanji)
{
    runCases({
        {"157: 208 above an 83", combinationSet4Block157, {{208, 40, 20, 160, 60}, {83, 40, 80, 160, 180}}, {429}},
        {"159: 19 above a 429", combinationSet4Block159, {{19, 80, 30, 120, 42}, {429, 40, 50, 160, 180}}, {1085}},
        {"160: 13 above a 227", combinationSet4Block160, {{13, 95, 20, 105, 72}, {227, 40, 80, 160, 180}}, {847}},
        {"163: 175 at the 30's key point", combinationSet4Block163, {{30, 20, 20, 100, 180}, {175, 100, 100, 180, 180}},
         {1814, 175}, 0, false, 1, [] { RecognizedRadicals[1].KeyPointA = {100, 100}; }},
        {"166: a wide 1844", combinationSet4Block166, {{1844, 20, 80, 180, 120}, {19, 90, 10, 110, 20}}, {83, 19}, 0, true},
        {"173: 106 with a small first feature", combinationSet4Block173, {{106, 60, 20, 140, 180}, {19, 10, 10, 20, 20}},
         {16, 19}, 0, true},
        {"173: not alone", combinationSet4Block173, {{106, 60, 20, 140, 180}}, {106}},
        {"174: 433 with feature 4 956", combinationSet4Block174, {{433, 60, 20, 140, 180}, {19, 10, 10, 20, 20}},
         {956, 19}, 0, true, 1, [] { RecognizedRadicals[1].Marker = 956; }},
        {"174: 433 otherwise 121", combinationSet4Block174, {{433, 60, 20, 140, 180}, {19, 10, 10, 20, 20}}, {121, 19},
         0, true},
        {"176: 78 whose stroke was a 117", combinationSet4Block176, {{78, 60, 20, 140, 180}}, {117}, 0, true, 1,
         [] { stroke(1).AbsorbedTag().X = 117; }},
        {"181: 1745 not too tall", combinationSet4Block181, {{1745, 20, 60, 180, 140}}, {360}, 0, true},
        {"190: 19 above a 99", combinationSet4Block190, {{19, 80, 30, 120, 42}, {99, 60, 50, 140, 180}}, {2}},
        {"197: 13 in the top of a 16", combinationSet4Block197, {{13, 95, 10, 105, 60}, {16, 40, 50, 160, 180}}, {321}},
        {"203: 2 left of a 621", combinationSet4Block203, {{2, 20, 60, 90, 140}, {621, 110, 60, 180, 140}}, {2, 621},
         4549},
        {"204: 147 above a 405, nothing else", combinationSet4Block204, {{147, 60, 20, 140, 90}, {405, 60, 110, 140, 180}},
         {147, 405}, 5658},
        {"204: a third radical", combinationSet4Block204,
         {{147, 60, 20, 140, 90}, {405, 60, 110, 140, 180}, {19, 5, 5, 15, 15}}, {147, 405, 19}},
        {"207: two 1598 side by side", combinationSet4Block207, {{1598, 20, 60, 90, 140}, {1598, 110, 60, 180, 140}},
         {3274}},
        {"208: two 186 side by side", combinationSet4Block208, {{186, 20, 60, 90, 140}, {186, 110, 60, 180, 140}},
         {186, 186}, 3090},
        {"216: 75 below an 83", combinationSet4Block216, {{83, 40, 20, 160, 90}, {75, 40, 100, 160, 180}}, {239}},
        {"217: 550 below a 1460", combinationSet4Block217, {{1460, 60, 20, 140, 90}, {550, 60, 110, 140, 180}}, {3263}},
        {"218: 581 above a 272", combinationSet4Block218, {{581, 60, 20, 140, 90}, {272, 60, 100, 140, 180}}, {250}},
        {"228: 19 inside a 157", combinationSet4Block228, {{157, 40, 40, 160, 160}, {19, 80, 90, 120, 110}}, {3131}},
        {"239: 383 below a 37", combinationSet4Block239, {{37, 40, 20, 160, 90}, {383, 40, 100, 160, 180}}, {384}},
    });
}

// Many of these blocks work in pairs. One tries another code, keeps the old one in the ShapeTag of
// the radical's first stroke and asks for a pass; its partner restores the old code from that tag.
// The partner has the lower number (243 before 244, 251 before 252, 260 before 261), so it acts
// only in the following pass, after the other blocks have seen the tried code. The tag also stops
// a second try, without which the passes would go on trying. Here the tags are set by hand, so
// each side is tested by itself.
TEST_F(CombinationSet4SecondHalf, Blocks240To268TryAndRestoreCodes)
{
    runCases({
        {"244: 338 with feature 45 tries 45", combinationSet4Block244, {{338, 60, 20, 140, 180}}, {45}, 0, true, 1,
         [] { RecognizedRadicals[1].ExtentA = 45; }},
        {"243: and gets 338 back", combinationSet4Block243, {{45, 60, 20, 140, 180}}, {338}, 0, false, 1,
         [] { stroke(1).ShapeTag().X = 338; }},
        {"248: 116 tries 2", combinationSet4Block248, {{116, 60, 20, 140, 180}}, {2}, 0, true},
        {"248: not twice", combinationSet4Block248, {{116, 60, 20, 140, 180}}, {116}, 0, false, 1,
         [] { stroke(1).ShapeTag().X = 116; }},
        {"252: a flat 199 tries 19", combinationSet4Block252, {{199, 60, 90, 140, 100}}, {19}, 0, true},
        {"252: once only", combinationSet4Block252, {{199, 60, 90, 140, 100}}, {199}, 0, false, 1,
         [] { stroke(1).ShapeTag().X = 199; }},
        {"251: the 19 is a 199 again", combinationSet4Block251, {{19, 60, 90, 140, 100}}, {199}, 0, false, 1,
         [] { stroke(1).ShapeTag().X = 199; }},
        {"256: a 722 waits in pass 1", combinationSet4Block256, {{722, 60, 20, 140, 180}}, {722}, 0, true},
        {"256: and tries 8 in pass 2", combinationSet4Block256, {{722, 60, 20, 140, 180}}, {8}, 0, true, 2},
        {"259: 1771 is 2009", combinationSet4Block259, {{1771, 60, 20, 140, 180}}, {2009}, 0, true},
        {"261: 112 tries 7 beside another", combinationSet4Block261, {{112, 60, 20, 140, 180}, {19, 5, 5, 15, 15}},
         {7, 19}, 0, true},
        {"260: the 7 is written back as 112", combinationSet4Block260, {{7, 60, 20, 140, 180}}, {112}, 0, false, 1,
         [] { stroke(1).ShapeTag().X = 112; }},
        {"267: 37 under a radical tries 20 from pass 2", combinationSet4Block267,
         {{19, 90, 5, 110, 15}, {37, 40, 30, 160, 180}}, {19, 20}, 0, true, 2},
    });
}

// Gives the number of the first stroke, where stroke() gives the element itself. The number is
// needed where strokes are recorded by number, as in DisallowedCombinations. Members are counted
// from 1.
int firstStroke(int r) { return RecognizedRadicals[r].Members[1]; }

// Block 187 looks at what lies in the gap between the 99, ending at 50, and the 516, starting at
// 130. A 260 there is enough, and so are two radicals with different codes, such as 199 and 269.
// Two 199s are not, and a 61 beside the 260 spoils the match. The radicals stay as they are in
// every case.
TEST_F(CombinationSet4SecondHalf, TellingBlocksNameTheirKanji)
{
    runCases({
        {"187: 516 under a 99 with a 260 between", combinationSet4Block187,
         {{99, 60, 10, 140, 50}, {516, 60, 130, 140, 190}, {260, 70, 60, 130, 110}}, {99, 516, 260}, 5662},
        {"187: two different small radicals between", combinationSet4Block187,
         {{99, 60, 10, 140, 50}, {516, 60, 130, 140, 190}, {199, 70, 60, 95, 110}, {269, 105, 60, 130, 110}},
         {99, 516, 199, 269}, 5662},
        {"187: two alike are not enough", combinationSet4Block187,
         {{99, 60, 10, 140, 50}, {516, 60, 130, 140, 190}, {199, 70, 60, 95, 110}, {199, 105, 60, 130, 110}},
         {99, 516, 199, 199}},
        {"187: something else between", combinationSet4Block187,
         {{99, 60, 10, 140, 50}, {516, 60, 130, 140, 190}, {260, 70, 60, 130, 110}, {61, 150, 60, 190, 110}},
         {99, 516, 260, 61}},
    });
}

// Block 138: four simple strokes above the 267, the 99 on its left, nothing
// else; a stroke of another kind gives the seed up.
TEST_F(CombinationSet4SecondHalf, Block138CountsTheStrokesAbove)
{
    const struct {
        const char* name;
        int kinds[3];   // saved kinds of the upper radical's 2nd..4th strokes
        bool named;
    } cases[] = {
        {"four simple strokes", {2, 3, 4}, true},
        {"a 29 counts two: five", {29, 3, 4}, false},
        {"a stroke of kind 5", {5, 3, 4}, false},
    };
    // Each row gives the upper radical four strokes: the first has kind 1 and the table supplies
    // the other three. Row one counts 1 + 1 + 1 + 1 = 4 and matches. In row two the 29 counts
    // double, giving 1 + 2 + 1 + 1 = 5, one too many.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecogniserState();
        FreshPad(200);
        put(99, 10, 100, 80, 190);
        put(267, 100, 100, 180, 190);
        const int up = put(13, 100, 20, 180, 90);
        // put() lays the 13 as a radical with its own first stroke, so strokes two to four are
        // attached by hand as elements 60 to 62. The loop below fills the same elements, so
        // kinds[k] belongs to Members[k + 2].
        RecognizedRadicals[up].Members[2] = 60;
        RecognizedRadicals[up].Members[3] = 61;
        RecognizedRadicals[up].Members[4] = 62;
        PadElements[firstStroke(up)].SavedKind = 1;
        for (int k = 0; k < 3; ++k)
            PadElements[60 + k].SavedKind = std::uint8_t(c.kinds[k]);
        auto ctx = context();
        combinationSet4Block138(ctx);
        // A match does two things, and both are checked: it names 3373 and recodes the upper
        // radical from 13 to 487. A row that fails must leave the 13 untouched.
        EXPECT_EQ(DirectKanjiResult, c.named ? 3373 : 0);
        EXPECT_EQ(code(up), c.named ? 487 : 13);
    }
}

// Block 122: a tick on the 99 makes a 2; when the seed keeps the top, the 2
// remembers it stands for 215.
TEST_F(CombinationSet4SecondHalf, Block122MarksThe2WhoseTopIsTheSeeds)
{
    const struct {
        const char* name;
        int tickTop, tickBottom;
        int feature3;
    } cases[] = {
        {"tick above the seed", 40, 55, 0},
        {"tick at the seed's top", 62, 70, 215},
    };
    // The seed's top is at 60. A tick from 40 reaches higher, so the joined 2 takes its top from
    // the tick and gets no mark. A tick from 62 lies below that top, so the seed's own top stays
    // and VariantCode becomes 215.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecogniserState();
        FreshPad(200);
        put(99, 60, 60, 140, 180);
        put(19, 80, c.tickTop, 120, c.tickBottom);
        auto ctx = context();
        combinationSet4Block122(ctx);
        // ASSERT, because the next line reads the radical through CurrentRadical, which is the
        // joined one only if the join took place.
        ASSERT_EQ(live(), std::vector<int>{2});
        EXPECT_EQ(RecognizedRadicals[CurrentRadical].VariantCode, c.feature3);
    }
}

// The pass request does not follow the join alike for both seeds. With the 1444 a pass is asked
// for even when the 199 stays apart, whereas the 8 that is too far from the 13 neither joins nor
// asks.
TEST_F(CombinationSet4SecondHalf, Block227JoinsAStrokeAboveADotAndAsksForAPass)
{
    runCases({
        {"13 over a 1444 meets it", combinationSet4Block227, {{13, 95, 40, 105, 95}, {1444, 80, 100, 120, 110}}, {43}, 0,
         true},
        {"199 over a 1444 off its span: only a pass", combinationSet4Block227,
         {{199, 40, 85, 50, 95}, {1444, 45, 100, 140, 110}}, {199, 1444}, 0, true},
        {"8 under a 13: 1", combinationSet4Block227, {{13, 95, 20, 105, 50}, {8, 60, 55, 140, 180}}, {1}, 0, true},
        // The stroke's foot must lie less than a tenth of the drawing (20)
        // above the seed's top: 15 and 19 are near, 20 is not.
        {"8 15 under a 13: 1", combinationSet4Block227, {{13, 95, 20, 105, 40}, {8, 60, 55, 140, 180}}, {1}, 0, true},
        {"8 19 under a 13: 1", combinationSet4Block227, {{13, 95, 20, 105, 36}, {8, 60, 55, 140, 180}}, {1}, 0, true},
        {"8 20 under a 13: apart", combinationSet4Block227, {{13, 95, 20, 105, 35}, {8, 60, 55, 140, 180}}, {13, 8}, 0,
         false},
    });
}

// The same four radicals are run twice. Allowed, the three 474 become 3206 and the 3268 is left
// over. Refused, the block must not give up: it goes on and joins the 3268 with one of the 474
// into 3574, leaving the other two.
TEST_F(CombinationSet4SecondHalf, Block110ARefused3206LeavesTheSeedToTheLaterLines)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "3206 refused" : "3206 allowed");
        ResetRecogniserState();
        FreshPad(200);
        ClearTrace();
        put(474, 70, 110, 120, 180);    // i
        put(474, 130, 110, 180, 180);   // j, right of i
        put(474, 80, 20, 170, 90);      // k, over the pair
        put(3268, 5, 110, 60, 180);     // p, left of i
        if (refused) {
            // A refusal holds the code in field 1 and the first strokes of the parts in fields 2
            // to 4, here in the order i, j, k. It has to be written after the radicals are laid,
            // since the stroke numbers are read from them.
            DisallowedCombinations[1] = {};
            DisallowedCombinations[1][1] = 3206;
            DisallowedCombinations[1][2] = firstStroke(1);
            DisallowedCombinations[1][3] = firstStroke(2);
            DisallowedCombinations[1][4] = firstStroke(3);
        }
        auto ctx = context();
        combinationSet4Block110(ctx);
        if (refused)
            EXPECT_EQ(live(), (std::vector<int>{474, 474, 3574}));
        else
            EXPECT_EQ(live(), (std::vector<int>{3268, 3206}));
    }
}

// Unlike the table cases, this runs both halves of a try on the same radical, so the tag that
// block 240 reads is the one block 241 really wrote.
TEST_F(CombinationSet4SecondHalf, Block241TriesA7For1321OverTwoPasses)
{
    // Alone: 1321 for one pass, then 7 again, and not tried a second time.
    put(7, 80, 40, 120, 160);
    put(19, 5, 185, 12, 192);   // far off: no neighbour, nothing around
    auto ctx = context();
    combinationSet4Block241(ctx);
    EXPECT_EQ(code(1), 1321);
    EXPECT_TRUE(ctx.PassRequested);
    EXPECT_EQ(PadElements[firstStroke(1)].ShapeTag().X, 7);
    // Cleared by hand, as for a new pass. Block 241 does nothing while a request is pending, so
    // with the flag left set the second call below would keep the 7 for the wrong reason.
    ctx.PassRequested = false;
    combinationSet4Block240(ctx);
    EXPECT_EQ(code(1), 7);
    combinationSet4Block241(ctx);
    EXPECT_EQ(code(1), 7);
    EXPECT_FALSE(ctx.PassRequested);

    // With a right-hand neighbour and nothing else around: stays 1321.
    ResetRecogniserState();
    FreshPad(200);
    put(7, 40, 40, 80, 160);
    put(285, 120, 40, 160, 160);
    ctx = context();
    combinationSet4Block241(ctx);
    EXPECT_EQ(code(1), 1321);
    // No tag is left because the neighbour on the right confirms the 1321. Block 240 then has
    // nothing to restore, which the next call shows.
    EXPECT_EQ(PadElements[firstStroke(1)].ShapeTag().X, 0);
    combinationSet4Block240(ctx);
    EXPECT_EQ(code(1), 1321);

    // Not when an earlier block of the pass asked for a pass already.
    ResetRecogniserState();
    FreshPad(200);
    put(7, 80, 40, 120, 160);
    put(19, 5, 185, 12, 192);
    ctx = context();
    // The radicals are laid as in the first part, where the 7 became 1321, so the pending request
    // is the only thing that can hold the block back.
    ctx.PassRequested = true;
    combinationSet4Block241(ctx);
    EXPECT_EQ(code(1), 7);
}

// Both conditions are needed for the request: pass 1 and no change so far. The second and third
// rows each break one of them and expect no pass.
TEST_F(CombinationSet4SecondHalf, Block268AsksForASecondPassOnlyInPass1WithoutAJoin)
{
    const struct {
        int pass;
        bool changed;
        bool passAgain;
    } cases[] = {{1, false, true}, {2, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        ResetRecogniserState();
        FreshPad(200);
        put(1780, 60, 20, 140, 180);
        put(19, 5, 5, 15, 15);
        RecognitionPass = c.pass;
        CombinationChanged = c.changed;
        auto ctx = context();
        combinationSet4Block268(ctx);
        EXPECT_EQ(ctx.PassRequested, c.passAgain);
    }
}

TEST_F(CombinationSet4SecondHalf, Block237Makes37ThatBlock142LeavesAlone)
{
    // Two strokes of like height side by side, upright (leans sum to 0).
    ElementFromPoints(1, {{60, 40}, {60, 120}});
    ElementFromPoints(2, {{100, 40}, {100, 120}});
    const int i = put(13, 55, 40, 65, 120);
    const int j = put(269, 95, 40, 105, 120);
    // The two radicals are pointed at the strokes drawn above, in place of the members put() gave
    // them, so that the block measures height and lean on real points.
    RecognizedRadicals[i].Members[1] = 1;
    RecognizedRadicals[j].Members[1] = 2;
    put(296, 40, 128, 120, 190);   // would join a plain 37 in block 142
    auto ctx = context();
    combinationSet4Block237(ctx);
    ASSERT_EQ(live(), (std::vector<int>{296, 37}));
    const int made = CurrentRadical;
    // ExtentB holding the radical's own code is the mark that makes block 142 pass this 37 by. The
    // end of the test clears it to show that nothing else does.
    EXPECT_EQ(RecognizedRadicals[made].ExtentB, 37);
    EXPECT_EQ(RecognizedRadicals[made].ExtentA, 40);
    EXPECT_EQ(PadElements[1].ShapeTag().X, 37);
    EXPECT_TRUE(ctx.PassRequested);

    // Brings the new 37 into the context's count. Without this, block 142 could miss it merely for
    // being uncounted, and the check below would prove nothing about the mark.
    RecountRadicals(ctx);
    combinationSet4Block142(ctx);
    EXPECT_EQ(live(), (std::vector<int>{296, 37}));

    // The same 37 without the mark joins the 296 below it.
    RecognizedRadicals[made].ExtentB = 0;
    combinationSet4Block142(ctx);
    EXPECT_EQ(live(), (std::vector<int>{1296}));
}

// The half runs its blocks in order with the recounts: a radical joined in
// block 95 is a seed of block 96 after the recount between them.
TEST_F(CombinationSet4SecondHalf, TheHalfRecountsBetweenBlocks)
{
    // The radicals take slots 1 to 3 and the join of the first two goes into slot 4. Slots of
    // joined radicals are not reused, so the count is 4 at the end, and the 1308 must come through
    // all later blocks unchanged.
    put(72, 20, 60, 90, 140);
    put(578, 110, 60, 180, 140);
    put(1076, 20, 10, 180, 40);
    auto ctx = context();
    EXPECT_TRUE(RunCombinationSet4Blocks93To268(ctx));
    EXPECT_EQ(ctx.RadicalSlotCount, 4);
    EXPECT_EQ(code(4), 1308);
}

}  // namespace
