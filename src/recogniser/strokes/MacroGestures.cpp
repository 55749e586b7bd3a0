/*
 * Turns a pen stroke that matches a known gesture into a macro element, giving it a numeric code
 * and the drawing that belongs to its type. A table is walked in order, size test before shape
 * test, and the first row to give a type above 0 ends the search. The type then selects the code,
 * the box the drawing is fitted to and the anchor points moved afterwards. The shape tests take no
 * arguments and work on the current Stroke and N, so both must be set first; the two entry points
 * do this and put the old values back.
 */
#include "recogniser/strokes/MacroGestures.h"

#include "recogniser/strokes/ClassifierTerms.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserTrace.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace recogniser {

// Consulted by RecognizeMacroGesture alone: with it off, ExpandMacroGesture still expands a type
// the caller already has.
bool MacroRecognitionOn = true;

namespace {

using namespace classify;

// The size test: each factor that is not 0 adds its requirement.
bool sizeOk(int a, int b, int c, int d)
{
    // The products are compared strictly, so an exact match fails. With a = 7 and FH() at 840, H()
    // must be above 120; with c = 4, W() must be more than a quarter of H(). Four zeros let a
    // stroke of any size through.
    return (a == 0 || a * H() > FH()) && (b == 0 || b * W() > FW()) && (c == 0 || c * W() > H())
        && (d == 0 || d * H() > W());
}

// The paired gestures compare C() with this pen-down point to decide which of their two types was
// drawn.
PadPoint P0() { return Self().PenDownPoint; }
// This and yIn bind the stroke argument to the current Stroke, so they are meaningful only while
// Stroke names the stroke under test.
bool xIn(const PadPoint& p, int k) { return XInsideStroke(p, Stroke, k); }
bool yIn(const PadPoint& p, int k) { return YInsideStroke(p, Stroke, k); }
double d(const PadPoint& a, const PadPoint& b) { return PointDistance(a, b); }
// The segment-2 rule of types 53 and 54: a down-left second segment may be
// no longer than its neighbours.
bool secondSegmentShort() { return seg(2) != 3 || (len(2) <= len(1) && len(2) <= len(3)); }

// One row of the gesture table: its patterns (for readers), its size test
// and the test that gives the type (0: no match).
struct GestureRow {
    // The matching loop reads neither of these two strings. To change what a row accepts, edit the
    // P() calls in its lambda and keep the text here in step.
    const char* types;
    const char* patterns;
    int a, b, c, d;
    // A plain function pointer takes only lambdas without captures, which is why the tests get
    // their stroke through Stroke and N.
    int (*type)();
};

// Rows are tried from the top, so a new row can hide a later one that accepts the same stroke. A
// recurring test asks that the path come back near an earlier vertex: with W() at 200, 2 * d(V(1),
// V(3)) < W() wants V(3) less than 100 from V(1). The pairs from 1/2 to 23/26 share a row and are
// told apart by C() against P0(), a tie going to the second type. Y grows downward, so a smaller Y
// is higher up.
const GestureRow GestureTable[] = {
    {"1/2", "RL, LR", 0, 5, 0, 0,
     [] { return (P("RL") || P("LR")) && 2 * d(V(1), V(3)) < W() ? (C().X > P0().X ? 1 : 2) : 0; }},
    {"3/4", "RLR, LRL", 0, 5, 0, 0,
     [] {
         // The bracketed condition bears on type 3 and on ties: when C().X is left of P0().X it
         // already holds. Otherwise the stroke must be very flat, H() below an eighth of W(), or
         // C() must lie below the pen-down point.
         return (P("RLR") || P("LRL")) && (8 * H() < W() || C().X < P0().X || C().Y > P0().Y)
                 && 2 * d(V(1), V(3)) < W() && 2 * d(V(2), V(4)) < W()
             ? (C().X > P0().X ? 3 : 4)
             : 0;
     }},
    {"5/6", "RLRL, LRLR", 0, 5, 0, 0,
     [] {
         return (P("RLRL") || P("LRLR")) && 2 * d(V(1), V(3)) < W() && 2 * d(V(2), V(4)) < W()
                 && 2 * d(V(3), V(5)) < W()
             ? (C().X > P0().X ? 5 : 6)
             : 0;
     }},
    {"7", "H0ueRLr", 0, 5, 0, 0,
     [] { return P("H0ueRLr") && V(2).X < L().X + W() / 20 && yIn(Vn(), 8) ? 7 : 0; }},
    {"21/24", "DU, UD", 7, 0, 0, 0,
     [] { return (P("DU") || P("UD")) && 2 * d(V(1), V(3)) < H() ? (C().Y > P0().Y ? 21 : 24) : 0; }},
    {"22/25", "DUD, UDU", 12, 0, 0, 0,
     [] {
         // The upright counterpart of the row for 3/4: the returns are measured against H() and Y
         // picks the type. The size factor 12 admits shorter strokes than the 7 of the
         // neighbouring rows: with FH() at 840, H() must exceed 70 here and 120 there.
         return (P("DUD") || P("UDU")) && 2 * d(V(1), V(3)) < H() && 2 * d(V(2), V(4)) < H()
             ? (C().Y > P0().Y ? 22 : 25)
             : 0;
     }},
    {"23/26", "DUDU, UDUD", 7, 0, 0, 0,
     [] {
         return (P("DUDU") || P("UDUD")) && 2 * d(V(1), V(3)) < H() && 2 * d(V(2), V(4)) < H()
                 && 2 * d(V(3), V(5)) < H()
             ? (C().Y > P0().Y ? 23 : 26)
             : 0;
     }},
    {"27/28", "LRDu", 5, 0, 0, 0,
     [] {
         // The two types differ only in whether Vn().Y equals B().Y exactly; a difference of one
         // unit already gives 28. The glyph of 28 is that of 27 with one more stroke.
         return P("LRDu") && 1.8 * len(1) < H() && 1.5 * d(V(1), V(3)) < len(1) ? (Vn().Y == B().Y ? 27 : 28) : 0;
     }},
    {"29", "DUH, EDU", 7, 0, 0, 0,
     [] { return (P("DUH") && 3 * d(V(1), V(3)) < H()) || (P("EDU") && 3 * d(V(2), Vn()) < H()) ? 29 : 0; }},
    {"30", "DUA, WDU", 7, 0, 0, 0,
     [] { return (P("DUA") && 3 * d(V(1), V(3)) < H()) || (P("WDU") && 3 * d(V(2), Vn()) < H()) ? 30 : 0; }},
    {"31", "HR=EDU", 7, 0, 0, 0,
     [] {
         // With H() at 100, len(1) must be above 20 and len(4) above 25. V(3) may stray sideways
         // from V(1) by less than half of len(1), and V(4) must be lower than V(2).
         return P("HR=EDU") && V(4).Y > V(2).Y && 5 * len(1) > H() && len(1) > 2 * std::abs(V(3).X - V(1).X)
                 && 4 * len(4) > H()
             ? 31
             : 0;
     }},
    {"32", "DEHU", 15, 0, 6, 2, [] { return P("DEHU") && P0().Y == T().Y && Vn().Y < V(2).Y ? 32 : 0; }},
    {"34", "DEH", 7, 0, 0, 0,
     [] {
         return P("DEH") && 10 * len(2) > H() && V(3).Y > V(1).Y - DU() && 2 * d(V(2), V(4)) < len(2) ? 34 : 0;
     }},
    {"35", "LR=ADR", 5, 3, 0, 8,
     [] {
         // 0.8 * len(1) < H() lets the first segment be up to a quarter longer than H(). The last
         // condition keeps V(3) in the top fifth of the stroke's height.
         return P("LR=ADR") && 0.8 * len(1) < H() && 1.5 * len(2) < len(4) && 1.5 * d(V(1), V(3)) < len(1)
                 && V(3).Y < T().Y + H() / 5
             ? 35
             : 0;
     }},
    {"36", "dUDhLR", 15, 10, 8, 8,
     [] { return P("dUDhLR") && Vn().Y > B().Y - H() / 5 && xIn(V(2), 4) ? 36 : 0; }},
    {"37", "dud-hLRL, dud-hRLR; RLRw-udu, LRLw-udu", 20, 10, 8, 8,
     [] {
         // Here Vn() must lie in the bottom fifth of the height, while V(2) is checked against the
         // stroke with xIn.
         if ((P("dud-hLRL") || P("dud-hRLR")) && Vn().Y > B().Y - H() / 5 && xIn(V(2), 4))
             return 37;
         // The same shape tested from its other end: V(1) takes the part that Vn() has above, and
         // V(N - 1) that of V(2).
         return (P("RLRw-udu") || P("LRLw-udu")) && V(1).Y > B().Y - H() / 5 && xIn(V(N - 1), 4) ? 37 : 0;
     }},
    {"38", "WA, AW", 15, 15, 4, 4, [] { return (P("WA") || P("AW")) && 2 * d(V(1), V(3)) < len(1) ? 38 : 0; }},
    {"39", "WAW, AWA", 15, 0, 0, 0, [] { return (P("WAW") || P("AWA")) && 2 * d(V(1), V(3)) < len(1) ? 39 : 0; }},
    {"40", "RAW", 0, 5, 4, 3, [] { return P("RAW") && 2 * d(V(2), V(4)) < d(V(2), V(3)) ? 40 : 0; }},
    {"41", "RAWA", 0, 5, 4, 3,
     [] {
         return P("RAWA") && 2 * d(V(2), V(4)) < d(V(2), V(3)) && 2 * d(V(3), V(5)) < d(V(2), V(3)) ? 41 : 0;
     }},
    {"42", "RAWH", 0, 5, 4, 3,
     [] { return P("RAWH") && 2 * d(V(2), V(4)) < d(V(2), V(3)) && C().Y < V(5).Y ? 42 : 0; }},
    {"43", "HEAdh-lwu", 10, 20, 5, 2,
     [] { return P("HEAdh-lwu") && 1.5 * d(V(1), V(3)) < len(1) && Vn().Y > V(2).Y ? 43 : 0; }},
    {"44", "HE, EH", 15, 15, 4, 4,
     [] { return (P("HE") || P("EH")) && ang(2) < 0.2 && 2 * d(V(1), V(3)) < len(1) ? 44 : 0; }},
    {"45", "EHE, HEH", 15, 15, 4, 4,
     [] {
         return (P("EHE") || P("HEH")) && 2 * d(V(1), V(3)) < len(1) && 2 * d(V(2), V(4)) < len(1) ? 45 : 0;
     }},
    {"46", "dUDR=E", 10, 20, 8, 4,
     [] { return P("dUDR=E") && 2 * d(V(N - 3), V(N - 1)) < H() && Vn().Y > T().Y ? 46 : 0; }},
    {"47", "HAWR; HRLA", 10, 10, 8, 8,
     [] {
         if (P("HAWR") && Vn().X > T().X - W() / 3 && yIn(V(4), 4))
             return 47;
         return P("HRLA") && V(3).X > T().X - W() / 3 && yIn(V(3), 4) ? 47 : 0;
     }},
    {"48", "DW=URL; RLA=DU", 15, 15, 0, 0,
     [] {
         if (P("DW=URL") && yIn(V(3), 4) && xIn(V(1), 3) && V(5).X < V(4).X - W() / 4)
             return 48;
         // Mirrors the test above for the opposite drawing direction: vertices 1 and 5 change
         // places, as do 2 and 4, while V(3) stays in the middle. The yIn argument becomes 5
         // instead of 4.
         return P("RLA=DU") && yIn(V(3), 5) && xIn(V(5), 3) && V(1).X < V(2).X - W() / 4 ? 48 : 0;
     }},
    {"49", "DW=URLR; LRLA=DU", 15, 15, 0, 0,
     [] {
         if (P("DW=URLR") && yIn(V(3), 4) && xIn(V(1), 3) && V(5).X < V(1).X && V(5).X + W() / 4 < V(6).X)
             return 49;
         return P("LRLA=DU") && yIn(V(3), 5) && xIn(V(6), 3) && V(2).X < V(1).X && V(2).X + W() / 4 < V(1).X ? 49 : 0;
     }},
    {"50", "RaDWA", 0, 15, 4, 4,
     [] {
         // Both distances are held against the span from V(1) to V(N - 2). If that span is 80, V(N
         // - 1) must be less than 40 from V(1), and Vn() less than 40 from V(N - 2).
         return P("RaDWA") && 2 * d(V(1), V(N - 1)) < d(V(1), V(N - 2)) && 2 * d(V(N - 2), Vn()) < d(V(1), V(N - 2))
             ? 50
             : 0;
     }},
    {"51", "lDaRaDU", 10, 15, 4, 4,
     [] { return P("lDaRaDU") && 1.5 * len(N - 1) < H() && 5 * std::abs(Vn().Y - SEGPT(2, "A=D").Y) < H() ? 51 : 0; }},
    {"52", "LRD1hlwu; 1dareULR", 10, 0, 8, 8,
     [] {
         if (P("LRD1hlwu") && 2 * d(V(1), V(3)) < len(2) && Vn().Y > H() / 3)
             return 52;
         return P("1dareULR") && 2 * d(V(N - 2), Vn()) < len(N - 2) && V(1).Y > H() / 3 ? 52 : 0;
     }},
    {"53", "DhLR", 10, 0, 8, 5,
     [] { return P("DhLR") && W() > 2 * std::abs(Vn().X - R().X) && !xIn(T(), 4) && secondSegmentShort() ? 53 : 0; }},
    {"54", "DhLRL", 10, 0, 8, 5,
     [] {
         return P("DhLRL") && 1.3 * std::abs(V(N - 1).X - R().X) < W() && 1.5 * std::abs(Vn().X - L().X) < W()
                 && !xIn(T(), 3) && secondSegmentShort()
             ? 54
             : 0;
     }},
    {"55", "RLH, RLD", 10, 10, 4, 4, [] { return (P("RLH") || P("RLD")) && 2 * d(V(1), V(3)) < len(2) ? 55 : 0; }},
    {"56", "RLHE, RLDU", 10, 10, 4, 4,
     [] {
         return (P("RLHE") || P("RLDU")) && 2 * d(V(1), V(3)) < len(2) && 2 * d(V(3), V(5)) < len(3) ? 56 : 0;
     }},
    {"57", "RLHEA, RLDUA", 10, 10, 4, 4,
     [] {
         // The distance tests are those of type 56. Only the longer patterns separate the two.
         return (P("RLHEA") || P("RLDUA")) && 2 * d(V(1), V(3)) < len(2) && 2 * d(V(3), V(5)) < len(3) ? 57 : 0;
     }},
    {"58", "WAWA, AWAW", 40, 40, 10, 10,
     [] { return (P("WAWA") || P("AWAW")) && 1.5 * d(V(1), V(3)) < len(1) ? 58 : 0; }},
    {"59", "EHEH, HEHE", 20, 20, 5, 5,
     [] {
         // The Y difference is signed on purpose of direction: a V(5) level with or above V(1)
         // passes for any positive H(). With H() at 100, V(5) may be less than 50 below V(1).
         return (P("EHEH") || P("HEHE")) && 1.5 * d(V(1), V(3)) < len(1) && H() > 2 * (V(5).Y - V(1).Y) ? 59 : 0;
     }},
    {"60", "lDaRaDUD", 10, 15, 6, 4,
     [] {
         // Type 51's test moved back by one vertex, from Vn() to V(N - 1), because the pattern has
         // one more letter at its end. The added condition makes the path turn back to near V(N -
         // 2).
         return P("lDaRaDUD") && 1.5 * len(N - 1) < H() && 5 * std::abs(V(N - 1).Y - SEGPT(2, "A=D").Y) < H()
                 && 1.5 * d(V(N - 2), Vn()) < len(N - 1)
             ? 60
             : 0;
     }},
    // Only the first pattern of type 61 has a size test (applied inside).
    {"61", "dUeRaDU; DUwLhDu", 0, 0, 0, 0,
     [] {
         // The row's own factors are all 0 so that the second pattern is reached at any size. For
         // this pattern W() must exceed a quarter of FW() and half of H(), and stay below four
         // times H().
         const bool first = P("dUeRaDU") && sizeOk(0, 4, 2, 4) && Vn().Y < V(N - 1).Y - H() / 3;
         const bool second = !first && P("DUwLhDu") && V(1).Y < V(2).Y - H() / 3;
         // Both patterns need the point SEGPT gives to be less than a quarter of H() below the
         // pen-down point. With H() at 120, that means less than 30 below it.
         return (first || second) && SEGPT(1, "R").Y - H() / 4 < P0().Y ? 61 : 0;
     }},
    {"62", "DEAW, DEDU", 10, 0, 6, 2,
     [] {
         return (P("DEAW") || P("DEDU")) && V(1).Y < T().Y + H() / 5 && YInsideSpan(V(3), V(5), V(4), 8) ? 62 : 0;
     }},
    {"63", "DaRL", 0, 15, 3, 3, [] { return P("DaRL") && 2 * d(V(2), Vn()) < W() ? 63 : 0; }},
    {"70", "HEDED", 15, 15, 4, 4,
     [] {
         return P("HEDED") && std::abs(V(4).Y - V(6).Y) < DS() / 5 && std::abs(V(1).Y - V(5).Y) < DS() / 4
                 && V(3).Y > V(1).Y - len(1)
             ? 70
             : 0;
     }},
};

struct CodeRow {
    int type;
    int code;
};
// Holds one row for each type GestureTable can give. A new type needs a row here and a glyph or
// drawing code, and its number must fall in the range of expand() that uses the intended box.
const CodeRow MacroCodes[] = {
    {1, 55},     {2, 2140},  {3, 48},    {4, 81},    {5, 719},   {6, 333},   {7, 2118},  {21, 2085}, {22, 2149},
    {23, 92},    {24, 2064}, {25, 226},  {26, 513},  {27, 2113}, {28, 2145}, {29, 262},  {30, 388},  {31, 588},
    {32, 890},   {34, 2120}, {35, 2162}, {36, 187},  {37, 109},  {38, 23},   {39, 291},  {40, 284},  {41, 283},
    {42, 232},   {43, 1727}, {44, 45},   {45, 622},  {46, 246},  {47, 144},  {48, 121},  {49, 128},  {50, 267},
    {51, 2187},  {52, 722},  {53, 147},  {54, 1002}, {55, 281},  {56, 2104}, {57, 90},   {58, 16},   {59, 122},
    {60, 640},   {61, 257},  {62, 108},  {63, 2061}, {70, 88},
};

// The drawing boxes.
struct Box {
    // The meaning of Xb depends on the builder: in a wide box it is the left edge, with Yb as the
    // horizontal centre line and H2 reaching up and down; in a tall box it is the vertical centre
    // line, with H2 reaching left and right. Fields a builder does not set stay 0.
    int Xb = 0, Yb = 0, Wd = 0, U = 0, H2 = 0, half = 0, w20 = 0, w40 = 0;   // wide box
    int Tb = 0, Bb = 0, Xr = 0, wb = 0, hc = 0;                              // tall box
    int Lb = 0, Rb = 0;                                                      // plain box
};

Box wideBox(int xb, int yb, int wd, bool clamp)
{
    Box b;
    b.Xb = xb;
    b.Yb = yb;
    b.Wd = wd;
    // U and H2 come from the width as passed in, and H2 stays as it is if the width is cut below.
    // half, w20 and w40 are worked out after the clamping and follow the final width.
    b.U = b.Wd / 3;
    b.H2 = b.U / 2;
    if (clamp) {
        // The steps run in this order so that the left edge wins over the right and the top over
        // the bottom; the width is cut last, once shifting is not enough. With FW() at 1000, Xb at
        // 900 and Wd at 300, Xb moves to 696. With Wd at 999, Xb first becomes -3, then 2, and Wd
        // shrinks to 996.
        if (b.Xb + b.Wd + 4 > FW())
            b.Xb = FW() - b.Wd - 4;
        if (b.Yb + b.H2 + 4 > FH())
            b.Yb = FH() - b.H2 - 4;
        if (b.Yb - b.H2 - 2 < 0)
            b.Yb = b.H2 + 2;
        if (b.Xb < 2)
            b.Xb = 2;
        if (b.Xb + b.Wd > FW() - 2)
            b.Wd = FW() - b.Xb - 2;
    }
    b.half = b.Wd / 2;
    b.w20 = b.Wd / 20;
    b.w40 = b.Wd / 40;
    return b;
}

Box tallBox(int a, int bParam, int c)
{
    Box b;
    b.Tb = T().Y;
    b.Bb = B().Y;
    const int ht = b.Bb - b.Tb;
    // The taller the stroke is against the field, the narrower its box in proportion. With a = 0
    // and FH() at 1000, a height of 300 gives a width of 300, 600 gives 300 as well, and 800 gives
    // 266.
    if (FH() < 1.3 * ht)
        b.Wd = ht / (a + 3);
    else if (3 * ht > FH())
        b.Wd = ht / (a + 2);
    else
        b.Wd = ht / (a + 1);
    b.H2 = b.Wd / 2;
    b.Xb = T().X;
    b.Xr = b.Xb + b.Wd;
    // A parameter of 0 means the fraction is not wanted, and also keeps the division from being by
    // zero.
    b.wb = bParam == 0 ? 0 : b.Wd / bParam;
    b.hc = c == 0 ? 0 : ht / c;
    if (b.Bb + 4 > FH())
        b.Tb = b.Tb + FH() - b.Bb - 4;
    // From here on Xb may move, while Xr keeps the value taken from the unshifted Xb. Code that
    // needs a matching pair sets both again, as setAnchors does for types 27 and 28.
    if (b.Xb + b.H2 + 4 > FW())
        b.Xb = FW() - b.H2 - 4;
    if (b.Xb - b.H2 - 2 < 0)
        b.Xb = b.H2 + 2;
    if (b.Xb < 2)
        b.Xb = 2;
    if (b.Bb > FH() - 2)
        b.Bb = FH() - 2;
    return b;
}

// Takes the stroke's own extremes without shifting or clamping, so the drawing covers the area the
// stroke covered.
Box plainBox()
{
    Box b;
    b.Tb = T().Y;
    b.Bb = B().Y;
    b.Lb = L().X;
    b.Rb = R().X;
    b.Wd = b.Rb - b.Lb;
    return b;
}

void line(int x1, int y1, int x2, int y2) { PadThickLine(x1, y1, x2, y2); }

// The standard strokes of each macro's radical, as polylines in a 100 x 100
// square ("x,y x,y;..." with ';' between strokes), drawn stretched over
// the type's box. Types 1, 2 and 36 draw from their box values instead.
struct Glyph {
    int type;
    const char* strokes;
};
// Coordinates must be whole numbers; 0 to 100 spans the box and y runs downward. A closed outline
// has to repeat its first point, since nothing joins the ends by itself.
const Glyph Glyphs[] = {
    {3, "50,0 55,12;10,50 10,35 90,35 90,50;40,55 15,95;60,55 90,95"},                       // 穴
    {4, "5,10 95,10 95,90;5,10 5,90;5,90 95,90;37,10 37,90;63,10 63,90"},                    // 罒
    {5, "10,5 90,5;15,95 15,25 85,25 85,95;50,5 50,95;30,45 38,55;30,65 38,75;62,45 70,55;62,65 70,75"},  // 雨
    {6, "5,10 95,10;10,95 10,30 90,30 90,95;10,95 90,95;38,10 38,70;62,10 62,70"},           // 覀
    {7, "30,5 10,50;20,25 45,25;30,25 35,45;70,5 55,50;62,25 95,25;75,25 80,45"},            // ⺮
    {21, "30,10 50,25;20,40 45,55;20,95 50,65"},                                              // 氵
    {22, "45,0 55,8;10,15 90,15;25,30 75,30;25,45 75,45;25,100 25,60 75,60 75,100;25,100 75,100"},  // 言
    {23, "10,10 90,10;20,70 20,25 80,25 80,70;20,47 80,47;20,70 80,70;5,85 95,85;50,0 50,100"},      // 車
    {24, "5,30 90,30;50,0 50,90 35,80;5,75 90,55"},                                            // 扌
    {25, "15,100 15,0 85,0 85,100;15,33 85,33;15,66 85,66;15,100 85,100"},                    // 目
    {26, "40,0 30,15;30,15 20,100;30,15 80,15 80,95 70,90;45,35 55,45;5,55 95,55;45,70 55,80"},  // 舟
    {27, "40,0 55,10;15,25 75,25 10,70;45,45 45,100;50,55 75,70"},                            // 礻
    {28, "40,0 55,10;15,25 75,25 10,70;45,45 45,100;50,55 75,70;65,50 85,42"},                // 衤
    {29, "50,0 5,35;50,0 95,35;25,40 75,40;15,60 85,60;50,40 50,90;30,70 38,82;70,70 62,82;5,95 95,95"},  // 金
    {30, "50,0 5,30;50,0 95,30;40,25 60,32;25,90 25,40 75,40 75,70;25,55 75,55;25,70 75,70;25,90 95,100"},  // 食
    {31, "40,0 20,20;40,0 65,12 45,30;20,70 20,30 80,30 80,70;20,50 80,50;50,30 50,70;20,70 80,70;"
         "15,85 10,100;35,85 38,100;60,85 65,100;85,85 92,100"},                             // 魚
    {32, "25,30 25,0 75,0 75,30;25,30 75,30;50,30 50,85;50,55 80,55;20,45 20,95 95,85"},     // 足
    {34, "55,0 30,35 70,40;65,25 20,75 85,70;50,72 50,100;30,85 20,98;70,85 80,98"},         // 糸
    {35, "15,5 25,15;5,35 25,35 15,75;15,75 30,88 95,95"},                                    // 辶
    {37, "15,85 15,10 85,10 85,85;38,10 38,85;62,10 62,85;0,90 100,90"},                      // 皿
    {38, "45,0 25,50 80,95;70,30 15,100;5,55 95,55"},                                         // 女
    {39, "20,30 30,50;80,25 65,45;50,0 50,40 10,100;50,50 95,100"},                           // 火
    {40, "10,10 45,10 20,45 45,55 10,85;10,85 40,90 100,95"},                                 // 廴
    {41, "15,0 85,0;15,50 15,20 85,20 85,50 15,50;15,50 15,60 5,100"},                       // 戸
    {42, "0,0 100,0;10,100 10,25 90,25 90,100 80,95;50,0 50,50 25,75;50,50 75,75"},          // 丙
    {43, "15,20 15,80 10,100;15,20 60,20;15,45 40,45 40,75 30,80;50,0 60,60 95,100 95,80;80,25 30,95;75,5 85,12"},  // 成
    {44, "40,0 10,40;35,15 80,15 15,100;40,45 95,100"},                                       // 夂
    {45, "35,0 20,40;25,25 90,25;70,25 15,100;35,45 95,100"},                                 // 攵
    {46, "0,5 90,5;20,5 20,85;70,5 70,100;20,35 70,35;20,60 70,60;0,95 100,70"},              // 耳
    {47, "10,5 90,5;15,5 15,95 90,95;15,30 70,30 70,70 15,70;45,30 45,70"},                  // 臣
    {48, "5,35 95,35;50,0 50,100;50,35 5,90;50,35 95,90"},                                    // 木
    {49, "25,10 35,25;75,10 65,25;5,40 95,40;50,0 50,100;50,40 10,90;50,40 90,90"},          // 米
    {50, "50,0 20,45 70,40;60,20 15,90 85,80;75,65 90,95"},                                   // 幺
    {51, "20,0 20,60;20,0 85,0;20,20 75,20;20,40 75,40;20,60 90,60 85,90 75,85;"
         "25,75 20,95;40,75 42,90;55,75 60,90;70,75 75,88"},                                 // 馬
    {52, "20,0 20,70 5,100;20,0 85,0 85,100 70,92;20,33 85,33;20,63 85,63"},                  // 月
    {53, "15,75 15,0 85,0 85,75 15,75;15,25 85,25;15,50 85,50;35,85 10,100;65,85 90,100"},   // 貝
    {54, "0,0 100,0;50,0 40,15;15,75 15,15 85,15 85,75 15,75;15,35 85,35;15,55 85,55;35,85 10,100;65,85 90,100"},  // 頁
    {55, "50,0 58,10;10,18 95,18;15,18 15,70 0,100"},                                         // 广
    {56, "50,0 58,10;15,18 95,18;20,18 20,70 5,100;0,35 10,45;0,65 12,55"},                   // 疒
    {57, "40,0 40,25;40,12 70,12;10,30 90,30 85,40;15,30 15,70 0,100;30,45 80,45;40,45 40,75 85,75 85,65"},  // 虍
    {58, "10,90 10,10 90,10 90,90 10,90;10,50 90,50;50,10 50,90"},                           // 田
    {59, "80,0 25,15;25,15 25,65 5,100;25,40 95,40;65,40 65,100"},                           // 斤
    {60, "50,0 40,10;20,55 20,10 80,10 80,55 20,55;20,30 80,30;20,55 20,75;20,75 95,75 90,95 80,90;"
         "30,85 25,98;45,85 47,98;60,85 65,98"},                                              // 鳥
    {61, "5,0 5,100;5,0 40,0 40,40 5,40;5,20 40,20;60,40 60,0 95,0 95,100 85,95;60,40 95,40;60,20 95,20"},  // 門
    {62, "20,60 20,20 80,20 80,60 20,60;50,0 50,85;10,90 90,80;75,75 85,90"},                // 虫
    {63, "10,40 5,80;35,20 35,95 75,95;55,35 65,55;85,30 95,55"},                             // ⺗
    {70, "30,0 10,50;20,30 20,100;55,0 65,12;30,20 95,20;55,20 55,100;30,40 90,40;30,60 90,60;30,100 95,100"},  // 隹
};

// Draws type t's glyph over the box from (x0, y0) to (x1, y1).
bool drawGlyph(int type, int x0, int y0, int x1, int y1)
{
    const char* s = nullptr;
    // The search does not stop at a match, so with two rows for one type the later would be drawn.
    // MacroGestureCode, by contrast, takes the first match.
    for (const Glyph& g : Glyphs)
        if (g.type == type)
            s = g.strokes;
    if (!s)
        return false;
    // Multiplying before dividing keeps the precision of the integer arithmetic. With x0 = 200 and
    // x1 = 500, u = 25 gives 200 + 7500 / 100 = 275.
    auto mapX = [&](int u) { return x0 + (x1 - x0) * u / 100; };
    auto mapY = [&](int v) { return y0 + (y1 - y0) * v / 100; };
    bool havePrevious = false;
    int px = 0, py = 0;
    // Each point is joined to the one before it unless a ';' came between, so "50,0 55,12;10,50
    // 10,35" draws two separate lines. Glyph text may hold only number pairs, spaces and
    // semicolons: on a letter strtol consumes nothing and s would not move on.
    while (*s) {
        if (*s == ';') {
            havePrevious = false;
            ++s;
            continue;
        }
        if (*s == ' ') {
            ++s;
            continue;
        }
        char* end = nullptr;
        const int u = int(std::strtol(s, &end, 10));
        const int v = (end && *end == ',') ? int(std::strtol(end + 1, &end, 10)) : 0;
        s = end;
        const int x = mapX(u), y = mapY(v);
        if (havePrevious)
            line(px, py, x, y);
        px = x;
        py = y;
        havePrevious = true;
    }
    return true;
}

// The tall-box parameters each type from 21 to 32 draws in.
Box tallBoxOf(int type)
{
    switch (type) {
    case 22: return tallBox(0, 6, 5);
    case 23: return tallBox(0, 8, 6);
    case 24: return tallBox(2, 2, 7);
    case 26: return tallBox(0, 8, 10);
    case 27:
    case 28: return tallBox(1, 8, 5);
    case 29: return tallBox(0, 10, 20);
    case 30: return tallBox(0, 12, 19);
    case 31: return tallBox(0, 9, 13);
    case 32: return tallBox(0, 5, 11);
    // Serves type 21. Type 25 does not come through here, because expand() works out its box
    // separately.
    default: return tallBox(2, 6, 20);
    }
}

// Runs after the drawing and moves reference points to suit the new shape. The cases that assign
// slots 497 and 498 replace what the stroke held there. Both references are bound for any type, so
// Vertices needs at least 499 entries.
void setAnchors(int type)
{
    TPadElement& el = Self();
    PadPoint& a497 = el.Vertices[497];
    PadPoint& a498 = el.Vertices[498];
    const int h = H(), w = W();
    switch (type) {
    case 27:
    case 28: {
        Box b = tallBox(1, 8, 5);
        // Xb is turned from the centre line into the left edge, which agrees with expand(), where
        // these two types are drawn starting at L().X.
        b.Xb = L().X;
        b.Xr = b.Xb + b.Wd;
        const int k = (b.Bb - b.Tb) / 30;
        // With a box 300 high, hc is 60 and k is 10, so yq lies 150 above the bottom. The two
        // anchors are then set 30 above and 50 below that level.
        const int yq = b.Bb - 2 * b.hc - 3 * k;
        a497 = {b.Xb + b.H2 - 3 * k, yq - 3 * k};
        a498 = {b.Xr - k, yq + 5 * k};
        break;
    }
    case 40:
    case 41:
    case 42: {
        const Box b = plainBox();
        const int h5 = h / 5;
        // The division comes before the multiplication, so the inset moves in steps of 4: a width
        // of 130 gives 4 * 3 = 12.
        a497 = type == 42 ? PadPoint{b.Lb + 4 * (b.Wd / 40), b.Tb + h5 / 2} : PadPoint{b.Lb, b.Tb + h5 / 2};
        a498 = {b.Rb, b.Tb + h5 / 2};
        // Places Topmost a fifth of the height above the box, and no further right than a third of
        // the width from the right edge.
        el.Topmost = {std::min(V(2).X, b.Rb - b.Wd / 3), b.Tb - h5};
        break;
    }
    case 43: {
        el.Leftmost.X -= w / 4;
        el.Rightmost.X += W() / 4;
        break;
    }
    case 44: {
        const Box b = plainBox();
        a498 = {b.Rb - b.Wd / 4, b.Tb + h / 6};
        break;
    }
    case 48: {
        const Box b = plainBox();
        a498 = {b.Lb + b.Wd / 2, b.Tb + 2 * (h / 7)};
        break;
    }
    case 49: {
        const Box b = plainBox();
        a498 = {b.Lb + b.Wd / 2, b.Tb + h / 2 - b.Wd / 20};
        break;
    }
    case 57: {
        const Box b = plainBox();
        a498 = {b.Rb - 5 * (b.Wd / 10), b.Tb + 4 * (h / 12)};
        break;
    }
    // The shift is at least 8: w = 200 moves the point by 20, while w = 60 gives 1 from the
    // division, which is raised to 2.
    case 63: el.Leftmost.X -= 4 * std::max(w / 40, 2); break;
    case 70: {
        const Box b = plainBox();
        el.Topmost.X = b.Lb + 3 * (b.Wd / 10);
        break;
    }
    default: break;
    }
}

// Marks the element as a macro, draws it and only then adjusts the anchors. Types below 10 get a
// wide box and those up to 32 a tall one, except 25; the rest are fitted to the stroke's own
// extent.
void expand(int type)
{
    TPadElement& el = Self();
    // The element's own layer (layer N holds stroke N + 1): the newest one
    // when a stroke was just drawn, and not another stroke's when a joined
    // stroke is classified again.
    PadRenewLayer(Stroke - 1);
    el.Kind = KindMacro;
    el.MacroCode().X = MacroGestureCode(type);
    if (type < 10) {
        Box b = wideBox(L().X, L().Y, W(), true);
        int yb = b.Yb;
        switch (type) {
        case 1:
            line(b.Xb, b.Yb, b.Xb + b.Wd, b.Yb);
            line(b.Xb + b.half, b.Yb - b.H2, b.Xb + b.half, b.Yb);
            line(b.Xb, b.Yb, b.Xb, b.Yb + b.H2);
            line(b.Xb + b.Wd, b.Yb, b.Xb + b.Wd, b.Yb + b.H2);
            break;
        case 2:
            line(b.Xb, b.Yb, b.Xb + b.Wd, b.Yb);
            line(b.Xb + b.U, b.Yb - b.H2 + b.w20, b.Xb + b.U, b.Yb + b.H2 - b.w20);
            line(b.Xb + b.Wd - b.U, b.Yb - b.H2 + b.w20, b.Xb + b.Wd - b.U, b.Yb + b.H2 - b.w20);
            // The lower ends of the two crossing strokes are recorded as anchors here, since
            // setAnchors has no case for type 2.
            el.Vertices[497] = {b.Xb + b.U, b.Yb + b.H2 - b.w20};
            el.Vertices[498] = {b.Xb + b.Wd - b.U, b.Yb + b.H2 - b.w20};
            break;
        // Lowers the whole drawing by a twentieth of the width. Because yb also feeds the extremes
        // set below, they move with it.
        case 3: yb = b.Yb + b.w20; break;
        case 7:
            // Type 7 is placed by the height of R() instead of L(), and without clamping, so it is
            // not shifted to fit the field.
            b = wideBox(L().X, R().Y, W(), false);
            yb = b.Yb;
            break;
        default: break;
        }
        if (type > 2)
            drawGlyph(type, b.Xb, yb - b.H2, b.Xb + b.Wd, yb + b.H2);
        el.Topmost.Y = yb - b.H2;
        el.Bottommost.Y = yb + b.H2;
    } else if (type <= 32) {
        if (type == 25) {
            // The plain box; the half extent comes from the height against the field.
            const int h = H(), fh = FH();
            // c is the full width of the box, and half of it goes to each side of T().X. With fh =
            // 1000 and h = 400, the second case applies: c = 133, so the box reaches 66 each way.
            int c;
            if (fh < 1.3 * h)
                c = h / 4;
            else if (fh < 3 * h)
                c = h / 3;
            else if (fh < 4 * h)
                c = h / 2;
            else if (fh < 5 * h)
                c = h;
            else
                c = 2 * h;
            const int x = T().X;
            drawGlyph(type, x - c / 2, T().Y, x + c / 2, B().Y);
            el.Leftmost.X = x - c / 2;
            el.Rightmost.X = x + c / 2;
        } else {
            const Box b = tallBoxOf(type);
            // The horizontal extent of the drawn shape: around the box's
            // centre line, shifted or narrowed as each type draws.
            int xc = b.Xb, h2 = b.H2;
            // Type 21 is drawn wholly to the left of the centre line, its right edge on Xb. Type
            // 22 loses wb on both sides: a width of 300 gives H2 = 150 and wb = 50, so it reaches
            // 100 each way. Type 24 goes back to T().X and so ignores any shift made by tallBox.
            if (type == 21)
                xc = b.Xb - b.H2;
            else if (type == 22)
                h2 = b.H2 - b.wb;
            else if (type == 24)
                xc = T().X;
            else if (type == 27 || type == 28)
                xc = L().X + b.H2;
            drawGlyph(type, xc - h2, b.Tb, xc + h2, b.Bb);
            // Types 31 and 32 keep the Leftmost and Rightmost of the stroke even though their
            // drawing may be wider or narrower.
            if (type >= 21 && type <= 30) {
                el.Leftmost.X = xc - h2;
                el.Rightmost.X = xc + h2;
            }
        }
    } else if (type == 36) {
        const Box b = plainBox();
        const int h = H();
        // The upper bar lies a quarter of the height down. The two slanting strokes run inward
        // between the bars, ending a sixth of the width short of the middle and a tenth of the
        // height short of the bottom bar.
        const int y1 = b.Tb + h / 4, xm = b.Lb + b.Wd / 2, w6 = b.Wd / 6, h10 = h / 10;
        line(b.Lb, y1, b.Rb, y1);
        line(xm, b.Tb, xm, y1);
        line(b.Lb, b.Bb, b.Rb, b.Bb);
        line(b.Lb + w6, y1 + h10, xm - w6, b.Bb - h10);
        line(b.Rb - w6, y1 + h10, xm + w6, b.Bb - h10);
    } else {
        const Box b = plainBox();
        drawGlyph(type, b.Lb, b.Tb, b.Rb, b.Bb);
    }
    setAnchors(type);
}

}  // namespace

// Gives 0 for a type without a row, which expand() would store as the code.
int MacroGestureCode(int type)
{
    for (const CodeRow& r : MacroCodes)
        if (r.type == type)
            return r.code;
    return 0;
}

// Returns true only if a row matched and the stroke was expanded. Strokes are numbered from 1; a
// number outside 1 to ElementCapacity is refused before any shared state changes.
bool RecognizeMacroGesture(int e)
{
    if (!MacroRecognitionOn || e < 1 || e > ElementCapacity)
        return false;
    const int savedStroke = Stroke, savedN = N;
    // Stroke must change before N is read, so that the vertex count belongs to stroke e and not to
    // the previous one.
    Stroke = e;
    N = Self().VertexCount;
    int type = 0;
    for (const GestureRow& row : GestureTable) {
        if (!sizeOk(row.a, row.b, row.c, row.d))
            continue;
        type = row.type();
        if (type > 0)
            break;
    }
    if (type > 0)
        ExpandMacroGesture(type, e);
    Stroke = savedStroke;
    N = savedN;
    return type > 0;
}

// Saves and restores Stroke and N itself, so it can be called directly as well as from
// RecognizeMacroGesture. It does not check e, which the caller must keep within the valid range.
void ExpandMacroGesture(int type, int e)
{
    const int savedStroke = Stroke, savedN = N;
    Stroke = e;
    N = Self().VertexCount;
    expand(type);
    TraceRuleWith(0, "macro", [&] {
        return "stroke " + std::to_string(e) + " macro type " + std::to_string(type) + ", code "
            + std::to_string(MacroGestureCode(type));
    });
    Stroke = savedStroke;
    N = savedN;
}

}  // namespace recogniser
