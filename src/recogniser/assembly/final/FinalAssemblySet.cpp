// The final assembly set: once per run, after the passes, on what the
// passes left free. This file holds the procedure, block 21 (two stacked
// horizontals) and the single-element tables that turn every element still
// standing into one radical, kana or mark of its own (block 57, loops 57a to
// 57j, and blocks 78 to 82, which end with the end marks and the records of
// unclassified strokes). The compound blocks are in FinalAssemblySetBlocks*.cpp.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/assembly/final/FinalAssemblySetBlocks.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <array>
#include <string>

namespace recogniser {

namespace {

using namespace finalset;

// One single-element rule: every seed of one of `kinds` (that also passes
// `seed`, when given) becomes a radical of `code`, or of the code `choose`
// picks; `after` writes values into the radical just added.
struct SingleElementRule {
    const char* label;
    // Up to three kinds; places not filled in are 0, which the walk refuses before it compares, so
    // an empty place matches no element.
    std::array<int, 3> kinds;
    // Null lets every element of the listed kinds through. An element refused here stays free for
    // a later row or table.
    bool (*seed)(int i);
    // Read when choose is null; rows with a choose function put 0 here.
    int code;
    // Called before the add, so it measures the element as the earlier blocks left it.
    int (*choose)(int i);
    // Called after the add with the new record; savedKindBefore is the saved kind as it stood
    // before the add.
    void (*after)(int i, TRecognizedRadical& r, int savedKindBefore);
    // Such a row leaves kinds empty and lets its seed test do the selecting.
    bool anyLive = false;   // the row takes every live element, whatever its kind
};

// clang-format off
const SingleElementRule kBlock57[] = {
    {"R9.57a", {98}, nullptr, 6018, nullptr, nullptr},
    {"R9.57b", {105}, nullptr, 0, [](int i) { return OnlyDotsLeft(i, 0, 0, 0) ? 6015 : 478; }, nullptr},
    {"R9.57c", {117}, nullptr, 6041, nullptr, nullptr},
    {"R9.57d", {118}, nullptr, 6042, nullptr, nullptr},
    {"R9.57e", {119}, nullptr, 6043, nullptr, nullptr},
    {"R9.57f", {121}, nullptr, 6045, nullptr, nullptr},
    {"R9.57g", {116}, nullptr, 6038, nullptr, nullptr},
    {"R9.57h", {139}, nullptr, 7001, nullptr, nullptr},
    {"R9.57i", {113}, nullptr, 6027, nullptr, nullptr},
    {"R9.57j", {114}, nullptr, 6028, nullptr, nullptr},
};

const SingleElementRule kBlock78[] = {
    {"R9.78c", {1}, nullptr, 0, [](int i) { return H(i) < DS() / 10 && !SequenceMode ? 269 : 13; }, nullptr},
    {"R9.78d", {2, 3}, [](int i) { const double a = StrokeChordAngle(i); return 2.4 < a && a < 3.0; }, 0,
     [](int i) { return El(i).PenDownPoint == El(i).Leftmost ? 1444 : 1617; }, nullptr},
    {"R9.78e", {2}, nullptr, 19, nullptr, nullptr},
    {"R9.78f", {3}, nullptr, 0, [](int i) {
         // 78d has already had the angles between 2.4 and 3.0, so a stroke that it took does not
         // come here, and the angle test mainly catches those of 3.0 and more. Otherwise a height
         // of at least a quarter of DS() is enough for 285.
         if (StrokeChordAngle(i) >= 2.5 || H(i) >= DS() / 4) return 285;
         // With DS() at 100, a height of 8 gives 269 and one of 20 gives 403; in sequence mode
         // both give 403.
         return H(i) < DS() / 10 && !SequenceMode ? 269 : 403; }, nullptr},
    {"R9.78g", {4}, nullptr, 0, [](int i) {
         // The limits are whole-number divisions of the field width. With F at 210 they are 30 (F
         // / 7), 52 (F / 4) and 14 (F / 15).
         const int L = StrokeLength(i), F = QuilloFieldWidth;
         const double a = StrokeChordAngle(i);
         // Has to come before the plain length test below, which would give 873 to the same
         // strokes. With F at 210, a length of 40 with bend -1 and angle 1.2 gives 199, while
         // angle 1.5 falls through to 873.
         if (F / 7 < L && L < F / 4 && StrokeBendSense(i) == -1 && a < 1.38) return 199;
         if (L > F / 7) return 873;
         // From here on the length is at most F / 7.
         if (a <= 1.38) return 199;
         // For the short strokes with an angle above 1.38: with F at 210, a length of 20 gives 13
         // and a length of 10 gives 199.
         if (L >= F / 15) return 13;
         return 199; }, nullptr},
    {"R9.78h", {43}, nullptr, 0, [](int i) {
         // All four conditions are needed: the second tag code, both sides under a tenth of DS(),
         // and sequence mode. Failing one, the proportions decide.
         if (TagCode2(i) == 6002 && W(i) < DS() / 10 && H(i) < DS() / 10 && SequenceMode) return 6002;
         // Equal width and height count as not wide and give 582.
         return H(i) < W(i) ? 83 : 582; }, nullptr},
    {"R9.78i", {42, 148}, nullptr, 0, [](int i) {
         // The tests go by priority: the first note code wins over the second, and both win over
         // the shape code, which counts only together with OnlyDotsLeft.
         if (NoteCode(i) == 2) return 360;
         if (NoteCode2(i) == 2) return 7;
         if (ShapeCodeOf(i) == 7038 && OnlyDotsLeft(i, 0, 0, 0)) return 10;
         return 1025; }, nullptr},
    {"R9.78j", {41, 129}, [](int i) { return Kind(i) == 41 || TagCode(i) == 245; }, 0,
     [](int i) { return ShapeCode2(i) == 23 ? 1790 : 245; },
     [](int, TRecognizedRadical& r, int savedKindBefore) {
         // Needs the saved kind from before the add. The marker 1843 is the same number that row
         // 81d gives as a code to an element of kind 54.
         if (r.Code == 245 && savedKindBefore == 54) r.Marker = 1843; }},
    {"R9.78k", {40}, nullptr, 176, nullptr, nullptr},
    {"R9.78l", {13, 28}, nullptr, 160, nullptr, nullptr},
    {"R9.78m", {10}, nullptr, 821, nullptr, nullptr},
    {"R9.78n", {152}, nullptr, 34, nullptr, [](int i, TRecognizedRadical& r, int) { r.KeyPointB = P(i); }},
};

// Two places here depend on what a seed test refuses. A kind 58 that fails 79v, because it is
// outside sequence mode or its left point is not below its top, goes on to 79w as 873. Kinds 96
// and 100 are taken by 79ay only with tag code 6025; the rest wait for 82a and 82k.
const SingleElementRule kBlock79[] = {
    {"R9.79a", {29}, nullptr, 0, [](int i) { return TagCode(i) == 628 || TagCode(i) == 31 ? TagCode(i) : 75; }, nullptr},
    {"R9.79b", {30}, nullptr, 306, nullptr, nullptr},
    {"R9.79c", {32}, nullptr, 29, nullptr, nullptr},
    {"R9.79d", {31}, nullptr, 15, nullptr, nullptr},
    {"R9.79e", {38}, nullptr, 260, nullptr, nullptr},
    {"R9.79f", {34}, nullptr, 78, nullptr, nullptr},
    {"R9.79g", {35}, nullptr, 2078, nullptr, nullptr},
    {"R9.79h", {46}, nullptr, 1813, nullptr, nullptr},
    {"R9.79i", {44}, nullptr, 40, nullptr, nullptr},
    {"R9.79j", {75}, nullptr, 1146, nullptr, nullptr},
    {"R9.79k", {76}, nullptr, 1145, nullptr, nullptr},
    {"R9.79l", {81}, nullptr, 227, nullptr, nullptr},
    {"R9.79m", {65}, nullptr, 0, [](int i) { return Left(i).X < DS() / 2 ? 2170 : 2163; }, nullptr},
    {"R9.79n", {51}, nullptr, 0, [](int i) {
         // A drawing of a single element never gets 6045 here, since the count must be above 1.
         if (PadElementCount > 1 && OnlyDotsLeft(i, 0, 0, 0) && (El(i).SegmentTypes[1] == 2 || El(i).SegmentTypes[1] == 3)) return 6045;
         // With a width of 100, a height of 129 gives 3710 and a height of 131 gives 1772.
         return 1.3 * W(i) > H(i) ? 3710 : 1772; }, nullptr},
    {"R9.79o", {60}, nullptr, 381, nullptr, nullptr},
    {"R9.79p", {63}, nullptr, 175, nullptr, nullptr},
    {"R9.79q", {64}, nullptr, 38, nullptr, nullptr},
    {"R9.79r", {70}, nullptr, 164, nullptr, nullptr},
    {"R9.79s", {49}, nullptr, 0, [](int i) { return Top(i).Y + H(i) / 2 > Vn(i).Y ? 61 : 245; }, nullptr},
    {"R9.79t", {67}, nullptr, 376, nullptr, nullptr},
    {"R9.79u", {45}, nullptr, 1035, nullptr, nullptr},
    {"R9.79v", {7, 58}, [](int i) { return Kind(i) == 7 || (Left(i).Y > Top(i).Y && SequenceMode); }, 516, nullptr, nullptr},
    {"R9.79w", {58}, nullptr, 873, nullptr, nullptr},
    {"R9.79x", {5, 59}, nullptr, 302, nullptr, nullptr},
    {"R9.79y", {11}, nullptr, 1165, nullptr, nullptr},
    {"R9.79z", {52}, nullptr, 0, [](int i) {
         // Both points start with a defined value, so the comparisons below have something to read
         // even if a search writes nothing.
         PadPoint p{}, q{};
         FindSegmentPoint(i, 1, "E=R", p);
         TraceStrokeFromPoint(i, p, Vn(i), 'T', q);
         // A third of the drop from the first point to p. Y grows downwards, so p is expected to
         // lie below the first point.
         const int d = (p.Y - V(i, 1).Y) / 3;
         // Worked through with the first point at Y 20 and p at Y 80: d is 20, so 613 needs q
         // above Y 60 and the end of the stroke above Y 110; otherwise the code is 1165.
         return p.Y - d > q.Y && Vn(i).Y < p.Y + (p.Y - V(i, 1).Y) / 2 ? 613 : 1165; }, nullptr},
    {"R9.79aa", {24}, nullptr, 1769, nullptr, nullptr},
    {"R9.79ab", {21}, nullptr, 1773, nullptr, nullptr},
    {"R9.79ac", {77}, nullptr, 1777, nullptr, nullptr},
    {"R9.79ad", {78}, nullptr, 1816, nullptr, nullptr},
    {"R9.79ae", {12}, nullptr, 1008, nullptr, nullptr},
    {"R9.79af", {79}, nullptr, 1842, nullptr, nullptr},
    {"R9.79ag", {80}, nullptr, 1844, nullptr, nullptr},
    {"R9.79ah", {26}, nullptr, 1406, nullptr, nullptr},
    {"R9.79ai", {73}, nullptr, 1766, nullptr, nullptr},
    {"R9.79aj", {74}, nullptr, 1767, nullptr, nullptr},
    {"R9.79ak", {82}, nullptr, 1829, nullptr, nullptr},
    {"R9.79al", {84}, nullptr, 1817, nullptr, nullptr},
    {"R9.79am", {85}, nullptr, 1830, nullptr, nullptr},
    {"R9.79an", {86}, nullptr, 1826, nullptr, nullptr},
    {"R9.79ao", {87}, nullptr, 1827, nullptr, nullptr},
    {"R9.79ap", {88}, nullptr, 0, [](int) { return SequenceMode ? 6027 : 1824; }, nullptr},
    {"R9.79aq", {89}, nullptr, 0, [](int i) { return TagCode(i) == 88 ? 1800 : 1825; }, nullptr},
    {"R9.79ar", {91}, nullptr, 1818, nullptr, nullptr},
    {"R9.79as", {90}, nullptr, 1819, nullptr, nullptr},
    {"R9.79at", {92}, nullptr, 1820, nullptr, nullptr},
    {"R9.79au", {93}, nullptr, 1821, nullptr, nullptr},
    {"R9.79av", {94}, nullptr, 1822, nullptr, nullptr},
    {"R9.79aw", {95}, nullptr, 1823, nullptr, nullptr},
    {"R9.79ax", {83}, nullptr, 1858, nullptr, nullptr},
    {"R9.79ay", {111, 96, 100}, [](int i) { return Kind(i) == 111 || TagCode(i) == 6025; }, 6025, nullptr, nullptr},
    {"R9.79az", {122}, nullptr, 6037, nullptr, nullptr},
    {"R9.79ba", {103}, nullptr, 6012, nullptr, nullptr},
    {"R9.79bb", {72}, nullptr, 59, nullptr, nullptr},
    {"R9.79bc", {69}, nullptr, 1814, nullptr, nullptr},
    {"R9.79bd", {150}, nullptr, 111, nullptr, nullptr},
    {"R9.79be", {16}, nullptr, 505, nullptr, nullptr},
    {"R9.79bf", {17}, nullptr, 157, nullptr, nullptr},
    {"R9.79bg", {22}, nullptr, 881, nullptr, nullptr},
    {"R9.79bh", {23}, nullptr, 1012, nullptr, nullptr},
    {"R9.79bi", {18}, nullptr, 112, nullptr, nullptr},
    {"R9.79bj", {39}, nullptr, 245, nullptr, nullptr},
    {"R9.79bk", {6}, nullptr, 0, [](int i) {
         // The hint alone is not enough; without OnlyDotsLeft the stroke goes on to the pattern
         // test.
         if (ShapeHint(i) == 6042 && OnlyDotsLeft(i, 0, 0, 0)) return 6042;
         // One of the two patterns must match and P(i) must lie in the upper half. With the top at
         // Y 10 and the bottom at Y 110, a P(i) at Y 50 passes (60 against 40), and one at Y 60
         // does not (50 against 50).
         if ((StrokeMatchesPattern(i, "HRdHl") || StrokeMatchesPattern(i, "rEuLE")) && Bottom(i).Y - P(i).Y > P(i).Y - Top(i).Y) return 3011;
         return 1230; }, nullptr},
    {"R9.79bl", {68}, nullptr, 30, nullptr, [](int i, TRecognizedRadical& r, int) { r.KeyPointA = V(i, 1); }},
};

// No kind stands in two rows of this table, so the row order does not decide which code an element
// gets. It does decide the order of the records: all elements of one row are added before those of
// the next.
const SingleElementRule kBlock80[] = {
    {"R9.80a", {15}, nullptr, 0, [](int i) { return TagCode(i) == 2 && OnlyDotsLeft(i, 0, 0, 0) ? 6018 : 1046; }, nullptr},
    {"R9.80b", {153}, nullptr, 397, nullptr, nullptr},
    {"R9.80c", {154}, nullptr, 7, nullptr, nullptr},
    {"R9.80d", {174}, nullptr, 8, nullptr, nullptr},
    {"R9.80e", {175}, nullptr, 226, nullptr, nullptr},
    {"R9.80f", {155}, nullptr, 478, nullptr, nullptr},
    {"R9.80g", {157}, nullptr, 0, [](int) { return SequenceMode ? 6019 : 1321; }, nullptr},
    {"R9.80h", {159}, nullptr, 2120, nullptr, nullptr},
    {"R9.80i", {160, 161}, nullptr, 77, nullptr, nullptr},
    {"R9.80j", {162}, nullptr, 578, nullptr, nullptr},
    {"R9.80k", {163}, nullptr, 881, nullptr, nullptr},
    {"R9.80l", {164}, nullptr, 2009, nullptr, nullptr},
    {"R9.80m", {166}, nullptr, 253, nullptr, nullptr},
    {"R9.80n", {167}, nullptr, 387, nullptr, nullptr},
    {"R9.80o", {158}, nullptr, 76, nullptr, nullptr},
    {"R9.80p", {169}, nullptr, 2118, nullptr, nullptr},
    {"R9.80q", {172}, nullptr, 10, nullptr, nullptr},
    {"R9.80r", {171}, nullptr, 0, [](int i) { return El(i).SegmentTypes[3] == 1 ? 294 : 261; }, nullptr},
    {"R9.80s", {173}, nullptr, 0, [](int i) { return H(i) < W(i) ? 43 : 1834; }, nullptr},
    {"R9.80t", {170}, nullptr, 1049, nullptr, [](int i, TRecognizedRadical& r, int) {
         r.KeyPointA = Top(i);
         PadPoint q{};
         // Goes from point 3 to the end of the stroke; q starts with a defined value, as it is
         // copied into the record whatever the trace finds.
         TraceStrokeFromPoint(i, V(i, 3), Vn(i), 'T', q);
         r.KeyPointB = q; }},
    // 80u: two radicals of code 7, each with the seed alone.
    {"R9.80u", {156}, nullptr, 7, nullptr, [](int i, TRecognizedRadical&, int) { AddRadical(7, i, 0, 0, 0); }},
    {"R9.80v", {14}, nullptr, 1221, nullptr, nullptr},
    {"R9.80w", {8}, nullptr, 1058, nullptr, nullptr},
    {"R9.80x", {37}, nullptr, 648, nullptr, nullptr},
    {"R9.80y", {19}, nullptr, 457, nullptr, nullptr},
    {"R9.80z", {48}, nullptr, 1770, nullptr, nullptr},
    {"R9.80aa", {47}, nullptr, 1780, nullptr, [](int i, TRecognizedRadical& r, int) { r.KeyPointA = P(i); }},
};

// No row has a seed test, so the kind alone selects and the choose functions merely pick between
// two codes. In 81a a width of 90 gives 1022 for heights below 60 and 1779 from 60 up.
const SingleElementRule kBlock81[] = {
    {"R9.81a", {20}, nullptr, 0, [](int i) { return H(i) < (2 * W(i)) / 3 ? 1022 : 1779; }, nullptr},
    {"R9.81b", {25, 125}, nullptr, 1768, nullptr, nullptr},
    {"R9.81c", {53}, nullptr, 0, [](int i) { return W(i) < H(i) ? 13 : 1771; }, nullptr},
    {"R9.81d", {54}, nullptr, 1843, nullptr, nullptr},
    {"R9.81e", {55}, nullptr, 1864, nullptr, nullptr},
    {"R9.81f", {56}, nullptr, 1865, nullptr, nullptr},
    {"R9.81g", {151}, nullptr, 1774, nullptr, nullptr},
    {"R9.81h", {9}, nullptr, 1775, nullptr, nullptr},
    {"R9.81i", {57}, nullptr, 0, [](int i) { return FirstCompanion(i) == 0 ? 8029 : 1776; }, nullptr},
    {"R9.81j", {71}, nullptr, 1845, nullptr, nullptr},
    {"R9.81k", {61}, nullptr, 0, [](int i) { return NoteCode(i) == 23 ? 1880 : 1854; }, nullptr},
    {"R9.81l", {27}, nullptr, 199, nullptr, nullptr},
};

// The last chance for an element to become a radical, including kinds 96, 100 and 129 that earlier
// tables took only with a certain tag code. The rows 82af and 82ag look at every active element
// whatever its kind, so they stand after the kind rows, which would otherwise lose elements to
// them. Kind 145 comes last: with tag code 2 it becomes 6018 in 82af before 82ah can give it -2.
const SingleElementRule kBlock82[] = {
    {"R9.82a", {96}, nullptr, 8001, nullptr, nullptr},
    {"R9.82b", {123}, nullptr, 8002, nullptr, nullptr},
    {"R9.82c", {99}, nullptr, 8003, nullptr, nullptr},
    {"R9.82d", {97}, nullptr, 0, [](int i) { return Vn(i).Y > Bottom(i).Y - H(i) / 5 ? 397 : 8004; }, nullptr},
    {"R9.82e", {108}, nullptr, 8005, nullptr, nullptr},
    {"R9.82f", {106}, nullptr, 0, [](int) { return PadElementCount == 1 ? 8006 : 1230; }, nullptr},
    {"R9.82g", {176}, nullptr, 3011, nullptr, nullptr},
    {"R9.82h", {112}, nullptr, 6002, nullptr, nullptr},
    {"R9.82i", {102}, nullptr, 8007, nullptr, nullptr},
    {"R9.82j", {104}, nullptr, 8008, nullptr, nullptr},
    {"R9.82k", {100}, nullptr, 8009, nullptr, nullptr},
    {"R9.82l", {110}, nullptr, 8010, nullptr, nullptr},
    {"R9.82m", {120}, nullptr, 8011, nullptr, nullptr},
    {"R9.82n", {132}, nullptr, 8012, nullptr, nullptr},
    {"R9.82o", {115}, nullptr, 8013, nullptr, nullptr},
    {"R9.82p", {109}, nullptr, 8014, nullptr, nullptr},
    {"R9.82q", {134}, nullptr, 8015, nullptr, nullptr},
    {"R9.82r", {133}, nullptr, 8016, nullptr, nullptr},
    {"R9.82s", {126}, nullptr, 8017, nullptr, nullptr},
    {"R9.82t", {129}, nullptr, 8018, nullptr, nullptr},
    {"R9.82u", {131}, nullptr, 8019, nullptr, nullptr},
    {"R9.82v", {124}, nullptr, 8020, nullptr, nullptr},
    {"R9.82w", {130}, nullptr, 0, [](int i) {
         // Alone on the pad the stroke gets its own code; among others it is read by its shape
         // below.
         if (PadElementCount == 1) return 8021;
         // Asks for a stroke that is not too flat and whose two ends are nearly level compared
         // with its height. With a width of 90, a height of 40 and ends 8 apart, both hold: 120 is
         // above 90 and 40 is above 32.
         if (3 * H(i) > W(i) && H(i) > 4 * std::abs(V(i, 1).Y - Vn(i).Y) && XInsideStroke(Bottom(i), i, 4)) return 260;
         // The flat case: the stroke starts near its left edge and is more than three times as
         // wide as high.
         if (IsNearBySize(V(i, 1).X, Left(i).X, 15) && W(i) > 3 * H(i)) return 19;
         // What remains is told apart by direction: an end lower than the start gives 457, a level
         // or higher one 1444.
         if (Vn(i).Y > V(i, 1).Y) return 457;
         return 1444; }, nullptr},
    {"R9.82x", {128}, nullptr, 8022, nullptr, nullptr},
    {"R9.82y", {127}, nullptr, 0, [](int) { return PadElementCount == 1 ? 8023 : 397; }, nullptr},
    {"R9.82z", {136}, nullptr, 8024, nullptr, nullptr},
    {"R9.82aa", {138}, nullptr, 8025, nullptr, nullptr},
    {"R9.82ab", {137}, nullptr, 0, [](int i) { return Vn(i).Y > Top(i).Y + H(i) / 4 ? 6012 : 8026; }, nullptr},
    {"R9.82ac", {140}, nullptr, 8028, nullptr, nullptr},
    {"R9.82ad", {142}, nullptr, 1624, nullptr, nullptr},
    {"R9.82ae", {144}, nullptr, 8051, nullptr, nullptr},
    {"R9.82af", {}, [](int i) { return TagCode(i) == 2; }, 6018, nullptr, nullptr, true},
    {"R9.82ag", {}, [](int i) { return SequenceMode && ReversalFlag(i) == -1; }, 7000, nullptr, nullptr, true},
    {"R9.82ah", {145}, nullptr, -2, nullptr, nullptr},
};
// clang-format on

bool breakRequested() { return PadCheckForBreak(); }

// One seed loop per row, in the order of the table.
template <std::size_t N>
void applySingleElementRules(const SingleElementRule (&rules)[N])
{
    // Rows are the outer loop, so an earlier row goes through all elements before a later row sees
    // any. The element count is read anew for each row.
    for (const SingleElementRule& rule : rules)
        ForEachSeedElement([&](int i) {
            // Kept from before the add, because an element taken into a radical is absorbed and
            // the trace names the kind it was read by.
            const int k = Kind(i);
            // Kind 0 has to be refused on its own: it would match the unused places of kinds,
            // which are 0 as well.
            if (rule.anyLive ? !IsActiveElement(i) : (k == 0 || (k != rule.kinds[0] && k != rule.kinds[1] && k != rule.kinds[2])))
                return;
            if (rule.seed && !rule.seed(i))
                return;
            const int code = rule.choose ? rule.choose(i) : rule.code;
            // Read before the add for the sake of the after function.
            const int savedKind = El(i).SavedKind;
            const int before = CurrentRadical;
            AddRadical(code, i, 0, 0, 0);
            // An unmoved CurrentRadical counts as a refusal unless that record already has i as
            // its first member; in that case the row carries on with that record.
            if (CurrentRadical == before && RecognizedRadicals[CurrentRadical].Members[1] != i)
                return;   // refused
            // The record is looked up after the add, so the function writes to the one just taken.
            // In 80u the function adds a second record of its own.
            if (rule.after)
                rule.after(i, RecognizedRadicals[CurrentRadical], savedKind);
            TraceRuleWith(FinalSet, rule.label, [&] {
                return "stroke " + std::to_string(i) + " (kind " + std::to_string(k) + ") is radical "
                       + std::to_string(code);
            });
        });
}

// 78a and 78b take a partner stroke when there is one.
void finalSetBlock78Partners()
{
    // Kind 62 joins a stroke of kind 2 whose top lies within its height, with a margin of 10, and
    // whose X span fits.
    ForEachSeedElement([](int i) {
        if (Kind(i) != 62)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 2 && SameXSpan8(i, j) && YInsideSpan(Top(j), Top(i), Bottom(i), 10);
        });
        // A search without a hit ends one past the last element, so j must be tested before it is
        // passed on as a member.
        if (IsStrokeIndex(j))
            AddRadical(770, i, j, 0, 0);
        else
            AddRadical(TagCode(i) == 117 ? 117 : 1862, i, 0, 0, 0);
        TraceRuleWith(FinalSet, "R9.78a", [&] { return "stroke " + std::to_string(i) + (IsStrokeIndex(j) ? " with " + std::to_string(j) : ""); });
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 165)
            return;
        // The partner is a stroke of kind 3 that overlaps the left half of i and lies at or just
        // above its top. With the top of i at Y 100 and a height of 40, the partner must start
        // above Y 110 and end below Y 60, with nothing in between.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && Right(j).X > Left(i).X && Centre(i).X > Left(j).X && Top(i).Y + H(i) / 4 > Top(j).Y
                   && Top(i).Y - H(i) < Bottom(j).Y && NothingBetweenVertically(j, i);
        });
        if (IsStrokeIndex(j))
            AddRadical(253, i, j, 0, 0);
        else
            AddRadical(TagCode2(i) == 18 ? 18 : 208, i, 0, 0, 0);
        TraceRuleWith(FinalSet, "R9.78b", [&] { return "stroke " + std::to_string(i) + (IsStrokeIndex(j) ? " with " + std::to_string(j) : ""); });
    });
}


// Block 21. First loop (21a): five strokes drawn in a row, three horizontals
// then a left- and a right-falling stroke. Second loop (21b to 21d): two
// stacked horizontals, with a bent stroke (katakana), a stroke hanging below
// (katakana in sequences; elsewhere only a hint to try sequences) or alone.
void finalSetBlock21()
{
    // Stops four short of the end so that m stays inside the table; with fewer than five elements
    // the loop does not run.
    const int n = PadElementCount;
    for (int i = 1; i <= n - 4; ++i) {
        const int j = i + 1, k = i + 2, l = i + 3, m = i + 4;
        // The middle horizontal must have its centre between the other two. The left-falling
        // stroke starts above the centre of the first horizontal and within its width; the
        // right-falling one starts beside it, above the bottom of the third horizontal, and ends
        // below that one's right end.
        if (IsHorizontalLike(i, "B") && IsHorizontalLike(j, "B") && IsHorizontalLike(k, "B") && IsLeftFalling(l)
            && IsRightFalling(m) && SameXSpan3(i, j) && SameXSpan3(i, k) && YInsideSpan(Centre(j), Centre(i), Centre(k), 5)
            && XInsideStroke(Top(l), i, 5) && Centre(i).Y > Top(l).Y && Bottom(i).Y - H(i) / 4 < Bottom(l).Y
            && PointInsideBox(Left(m), Left(l), Right(l), 10, 6) && Top(m).Y < Bottom(k).Y && Bottom(m).Y > Right(k).Y) {
            AddRadical8(872, i, j, k, l, m, 0, 0, 0);
            TraceRuleWith(FinalSet, "R9.21a", [&] { return "strokes " + std::to_string(i) + " to " + std::to_string(m); });
        }
    }
    ForEachSeedElement([](int i) {
        if (!IsHorizontalLike(i, " "))
            return;
        // j must lie wholly below i, which also keeps the seed from pairing with itself. It may be
        // wider, but by less than 2.5 times: a width of 40 accepts a partner under 100. Either
        // centre may lie within the other stroke's span.
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, " ") && (CentreWithinXSpanOf(i, j) || CentreWithinXSpanOf(j, i)) && 2.5 * W(i) > W(j)
                   && Bottom(i).Y < Top(j).Y && NothingBetweenVertically(i, j);
        });
        if (!IsStrokeIndex(j))
            return;
        const int upper = PickExtremeStroke(i, j, 0, "T");
        // Used twice: as one half of the search below, and again on the stroke found, to tell
        // which half let it in.
        const auto bent = [&](int k) {
            return IsBentStroke(k) && near(Top(k).Y, Top(upper).Y, 10) && XInsideSpan(Top(k), Left(i), Right(i), 5);
        };
        // The second half looks for a stroke hanging from j: it starts near the bottom of j, ends
        // lower, and leaves a gap of less than half the height of the pair. With the top of i at Y
        // 20 and the bottom of j at Y 60, the gap must stay under 20.
        const int k = FirstElement([&](int k) {
            return bent(k)
                   || ((Kind(k) == 1 || Kind(k) == 3) && XInsideSpan(Top(k), Left(j), Right(j), 7)
                       && near(Top(k).Y, Bottom(j).Y, 10) && Top(k).Y > Top(i).Y && Bottom(k).Y > Bottom(j).Y
                       && 2 * (Top(k).Y - Bottom(j).Y) < (Bottom(j).Y - Top(i).Y));
        });
        if (IsStrokeIndex(k)) {
            // A stroke that passes both halves of the search counts as bent.
            if (bent(k)) {
                AddRadicalIfComplete(7035, i, j, k, 0);
                TraceRuleWith(FinalSet, "R9.21b", [&] { return "strokes " + std::to_string(i) + ", " + std::to_string(j) + ", " + std::to_string(k); });
            } else if (SequenceMode) {
                AddRadicalIfComplete(7019, i, j, k, 0);
                TraceRuleWith(FinalSet, "R9.21c", [&] { return "strokes " + std::to_string(i) + ", " + std::to_string(j) + ", " + std::to_string(k); });
            } else {
                // No radical is added here; the strokes stay free and just the hint is left
                // behind.
                SequenceHint = true;
                TraceRuleWith(FinalSet, "R9.21c", [&] { return "a stroke hangs below " + std::to_string(j) + ": try as a sequence"; });
            }
            // Applies to all three cases, so a pair with a third stroke found does not go on to
            // become code 7 below.
            return;
        }
        // Stricter than the search for j, which was content with either centre lying within the
        // other stroke; here it must hold for i against j.
        if (!CentreWithinXSpanOf(i, j) || !NothingBetweenVertically(i, j))
            return;
        if (!SequenceMode) {
            // Outside sequence mode two things speak against the plain pair: a stroke of kind 1, 3
            // or 4 starting near the bottom of j, with a wider tolerance than above (15 instead of
            // 10), or a further stroke of kind 2 below j when i is much the wider. Widths of 90
            // and 50 meet that last condition, as 90 is above 75.
            const int blocker = FirstElement([&](int b) {
                return ((Kind(b) == 1 || Kind(b) == 3 || Kind(b) == 4) && XInsideSpan(Top(b), Left(j), Right(j), 7)
                        && near(Top(b).Y, Bottom(j).Y, 15))
                       || (W(i) > 1.5 * W(j) && Kind(b) == 2 && CentreWithinXSpanOf(j, b) && Top(b).Y > Bottom(j).Y
                           && NothingBetweenVertically(j, b));
            });
            // Both strokes are left as they are for the later blocks.
            if (IsStrokeIndex(blocker))
                return;
        }
        AddRadical(7, i, j, 0, 0);
        TraceRuleWith(FinalSet, "R9.21d", [&] { return "strokes " + std::to_string(i) + " over " + std::to_string(j); });
    });
}

}  // namespace

// The blocks run from the compound ones to the single-element tables, so a stroke is tried as part
// of something larger before it gets a record of its own. No break check stands before block 1;
// RunAssemblyPasses makes one just before it calls the final set.
void ApplyFinalAssemblyRules()
{
    // Cleared before the first block, so no count from the passes carries over.
    CrossingCount = 0;
    // Blocks 1 to 56 in order, a break check after each.
    for (void (*block)() : {finalSetBlock1, finalSetBlock2, finalSetBlock3, finalSetBlock4, finalSetBlock5, finalSetBlock6,
                            finalSetBlock7, finalSetBlock8, finalSetBlock9, finalSetBlock10, finalSetBlock11, finalSetBlock12,
                            finalSetBlock13, finalSetBlock14, finalSetBlock15, finalSetBlock16, finalSetBlock17,
                            finalSetBlock18, finalSetBlock19, finalSetBlock20, finalSetBlock21, finalSetBlock22,
                            finalSetBlock23, finalSetBlock24, finalSetBlock25, finalSetBlock26, finalSetBlock27,
                            finalSetBlock28, finalSetBlock29, finalSetBlock30, finalSetBlock31, finalSetBlock32,
                            finalSetBlock33, finalSetBlock34, finalSetBlock35, finalSetBlock36, finalSetBlock37,
                            finalSetBlock38, finalSetBlock39, finalSetBlock40, finalSetBlock41, finalSetBlock42,
                            finalSetBlock43, finalSetBlock44, finalSetBlock45, finalSetBlock46, finalSetBlock47,
                            finalSetBlock48, finalSetBlock49, finalSetBlock50, finalSetBlock51, finalSetBlock52,
                            finalSetBlock53, finalSetBlock54, finalSetBlock55, finalSetBlock56}) {
        block();
        // Stopping here undoes nothing: radicals added by the blocks so far stay in the records.
        if (breakRequested())
            return;
    }
    // Block 57: the ten single-kind loops, then rule 57k.
    applySingleElementRules(kBlock57);
    // Runs after the ten loops of the table, with one break check for the whole of block 57.
    finalSetRule57k();
    if (breakRequested())
        return;
    for (void (*block)() : {finalSetBlock58, finalSetBlock59, finalSetBlock60, finalSetBlock61, finalSetBlock62,
                            finalSetBlock63, finalSetBlock64, finalSetBlock65, finalSetBlock66, finalSetBlock67,
                            finalSetBlock68, finalSetBlock69, finalSetBlock70, finalSetBlock71, finalSetBlock72,
                            finalSetBlock73, finalSetBlock74, finalSetBlock75, finalSetBlock76, finalSetBlock77}) {
        block();
        if (breakRequested())
            return;
    }
    // Must come before the table of block 78: rows 78d to 78f turn strokes of kinds 2 and 3 into
    // radicals of their own, and these are the very partners looked for here.
    finalSetBlock78Partners();
    applySingleElementRules(kBlock78);
    if (breakRequested())
        return;
    // From here to the end the tables run in number order, because later ones pick up the elements
    // that the seed tests of earlier ones refused.
    applySingleElementRules(kBlock79);
    if (breakRequested())
        return;
    applySingleElementRules(kBlock80);
    if (breakRequested())
        return;
    applySingleElementRules(kBlock81);
    if (breakRequested())
        return;
    applySingleElementRules(kBlock82);   // the last block: no break check follows
}

}  // namespace recogniser
