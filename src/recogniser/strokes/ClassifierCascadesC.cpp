// The classifier's later rule tables: cascades C3 to C7, the code words
// C8a, the plain strokes (C8: vertical, horizontal and the two falling
// strokes) and the closing stage C9 (closed loops, fallbacks by code word).

#include "recogniser/strokes/ClassifierRules.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <cmath>

namespace recogniser::classify {

namespace {

// Returns a reference, so an assignment such as KP(1) = V(2) in a row's action writes the key
// point held by Self() and not a local copy.
PadPoint& KP(int k) { return Self().KeyPoint(k); }

// The third field is the row's kind. Where it is 0, the row has an action that stores a code or
// sets the kind itself. A non-zero sixth or eighth field is the number of an earlier row in the
// same table, such as 7 in C3.8 here, so inserting or removing rows means renumbering those fields
// too.
const Rule CascadeC3[] = {
    {"C3.1", "URdHl, rEuLD", 141,
     [] { return (P("URdHl") || P("rEuLD")) && near(V(1).X, Vn().X, 5) && 5 * dist(V(1), Vn()) > H(); }},
    {"C3.2", "RULULDLD, URURDRDL, RURDRDLU, LURURDRD", 75,
     [] { return (P("RULULDLD") || P("URURDRDL") || P("RURDRDLU") || P("LURURDRD")) && pnear(V(1), Vn()); }},
    {"C3.3", "DRULDLUL, DRURDLUR, RURDLURD, LDLULDRU, RDRURDLU", 76,
     [] {
         return (P("DRULDLUL") || P("DRURDLUR") || P("RURDLURD") || P("LDLULDRU") || P("RDRURDLU")) && pnear(V(1), Vn());
     }},
    {"C3.4", "RULDRUL, RDLURDL", 81,
     [] {
         // The two patterns need opposite ends: RULDRUL wants Vn().Y greater than V(1).Y, RDLURDL
         // wants it smaller. The X tests then compare the first vertex with the last and the
         // second with the last but one, so both pairs have to line up.
         return ((P("RULDRUL") && Vn().Y > V(1).Y) || (P("RDLURDL") && Vn().Y < V(1).Y)) && near(V(1).X, Vn().X, 5)
             && near(V(2).X, V(N - 1).X, 5);
     }},
    {"C3.5", "HD0hrE=R", 60,
     [] {
         // A narrow figure has to wait for a later pass: W() 20 with H() 100 gives 80 > 100, which
         // fails until Pass is 3. The ends must also be close in X; with W() 100 a gap of 71
         // passes (99.4) and 72 fails (100.8).
         return P("HD0hrE=R") && (4 * W() > H() || Pass > 2) && 2.7 > ang(2) && std::abs(V(1).X - Vn().X) * 1.4 < W()
             && 2 * len(2) > len(1);
     }},
    {"C3.6", "DLR", 173, [] { return P("DLR") && xinE(V(2), 3) && W() * 1.5 > H() && 3 * W() > DS(); }},
    {"C3.7", "DH=LE, DL=WR", 123,
     [] {
         // X1().Y is read last, behind cross(), so it is used only when cross() has returned true.
         // C7.3 keeps the same order.
         return (P("DH=LE") || P("DL=WR")) && R().Y <= L().Y && xin(T(), V(3), V(4), 7) && C().Y < V(3).Y
             && 3 * len(1) > len(3) && Mark(1) && V(2).X - H() / 15 > V(3).X && cross() && V(2).Y - H() / 7 > X1().Y;
     }},
    {"C3.8", "", 8, [] { return yin(V(2), V(3), V(4), -5); }, [] { Self().ShapeTag().Y = 1058; }, 7, 1},
};

// Rows 2 and 10 have an empty pattern and a condition that returns true, so nothing in the
// condition limits them. Only their link to the row before, 1 and 9 in the sixth field, sets them
// apart from a match on anything.
const Rule CascadeC4[] = {
    {"C4.1", "AE", 19,
     [] {
         // The two factors of 1.3 keep the first two lengths alike in both directions: against a
         // len(1) of 100, a len(2) of 77 passes (100.1) and 76 fails (98.8).
         return P("AE") && len(1) * 1.3 > len(2) && len(2) * 1.3 > len(1) && ang(2) < 2.0 && W() < FW() / 2
             && 3 * H() > W() && Mark(1) && 0.9 < dir(2) && 2.6 < dir(3) && B().Y - H() / 3 < V(3).Y;
     }},
    {"C4.2", "", 38, [] { return true; }, nullptr, 1, 1},
    {"C4.3", "AE", 38, [] { return Pass > 2 && P("AE") && 10 * W() < FW() && 10 * H() < FH(); }},
    {"C4.4", "ED-1hlwu, ED", 12,
     [] {
         // Each pattern brings its own end test: the longer one needs the hook, while plain ED
         // needs Vn().X below R().X. The length limits after the bracket apply to both.
         return Pass > 2 && ((P("ED-1hlwu") && hook("V", "N", 1.5, 0)) || (P("ED") && Vn().X < R().X))
             && len(2) > H() / 2 && 2 * len(1) > H();
     }},
    {"C4.5", "EHW", 12,
     [] { return P("EHW") && len(2) < len(1) && len(3) < len(2) && Vn().Y > V(1).Y && C().X < Vn().X; }},
    {"C4.6", "AHA", 102, [] { return Pass > 2 && P("AHA") && H() > 4 * (V(3).Y - V(2).Y); }, [] { KP(1) = V(2); }},
    {"C4.7", "ED=H", 140,
     [] {
         // Segment 2 is accepted only with value 1 or 3, and each value has its own direction
         // test. Unlike many rows that wait for a later pass, this one is closed from pass 3 on.
         return P("ED=H") && len(2) < len(1) && W() > H()
             && ((seg(2) == 1 && dir(2) < 2.5) || (seg(2) == 3 && dir(3) < dir(2))) && Pass < 3;
     }},
    {"C4.8", "", 0, [] { return 5 * len(2) < len(1) || len(2) <= 2 * DU() || 1.0 > dir(3) - (dir(2)); },
     [] { Self().ShapeCode().X = 285; }, 0, 0, 7},
    {"C4.9", "EH", 124,
     [] {
         // An ang(2) above 0.3 is enough by itself. From just over 0.2 up to 0.3 the position of
         // C() has to confirm it, so 0.25 passes only if C().Y exceeds V(1).Y and C().X is more
         // than V(1).X - W() / 5.
         return P("EH") && Vn().Y > V(1).Y && Mark(1)
             && (0.3 < ang(2) || (0.2 < ang(2) && C().Y > V(1).Y && C().X + W() / 5 > V(1).X));
     }},
    {"C4.10", "", 3, [] { return true; }, nullptr, 9, 1},
    {"C4.11", "er-a-dh-1lw-u, U=W-er-a-dh-1lw-u", 15,
     [] {
         // Clauses of the form !P(x) || test are exceptions: they demand the test only when P(x)
         // holds and otherwise let the stroke through. A lead() of 1 is handled in the same way:
         // with H() 100, a len(1) of 20 passes at once, but 21 must wait for pass 4. A stroke
         // whose kind is already 51 is refused.
         return (P("er-a-dh-1lw-u") || (P("U=W-er-a-dh-1lw-u") && 6 * len(1) < H())) && lead() < 2
             && (lead() != 1 || Pass >= 4 || 5 * len(1) <= H()) && Kind() != 51
             && (hook("V", "A", 1.0, 1) || hook("L", "A", 1.0, 1)) && 4 * dist(V(1), Vn()) > H() && !P("RDL")
             && !P("RHL") && (!P("RaDL=W") || Pass >= 3 || (N != 4 && len(2) >= len(1)) || W() / 3 + V(1).X <= Vn().X)
             && (!P("RAHl") || (5 * len(2) >= len(3) && ang(3) >= 2.0)) && H() / 3 + T().Y > V(1).Y
             && (Self().ShapeTag().X != 2 || H() * 1.5 >= W());
     }},
    {"C4.12", "erAdH", 98,
     [] {
         // The two proportion tests bound the width from both sides: with H() 100, W() must lie
         // above 40 and below 200. The direction is read one segment after the first "A", so its
         // index follows the pattern and is not fixed.
         return Pass > 2 && P("erAdH") && dir(2) > 2.5 && 1.0 < dir(segidx(1, "A") + 1) && Vn().X < R().X
             && W() * 2.5 > H() && 2 * H() > W();
     }},
    {"C4.13", "RDL, RUL", 42, [] { return (P("RDL") && V(1).X > V(4).X) || (P("RUL") && V(1).X < V(4).X); }},
    {"C4.14", "rAD", 20,
     [] { return P("rAD") && 3 * (V(N - 1).Y - L().Y) < B().Y - (V(N - 1).Y) && 2 * W() > H(); }},
};

const Rule CascadeC5[] = {
    {"C5.1", "DRDLDaReU", 78, [] { return P("DRDLDaReU"); },
     [] {
         KP(1) = V(2);
         KP(2) = V(5);
     }},
    {"C5.2", "RHRH", 51, [] { return Pass > 3 && P("RHRH") && near(V(1).X, Vn().X, 5); }},
    {"C5.3", "RDeu, RDAW", 26,
     [] {
         // The end may have a Y up to a fifth of H() less than C().Y. With H() 50 and C().Y 80, a
         // Vn().Y of 70 still passes and 69 does not.
         return ((P("RDeu") && C().Y - H() / 5 <= Vn().Y && dir(4) > dir(3) && 0.15 < ang(3))
                 || (P("RDAW") && C().Y - H() / 5 <= Vn().Y && dir(5) > dir(4)))
             && Mark(1) && N == 4 && dir(4) > 2.5;
     }},
    {"C5.4", "", 22, [] { return true; }, nullptr, 3, 1},
    {"C5.5", "eURDeu", 46, [] { return P("eURDeu") && C().Y < Vn().Y && near(V(1).Y, V(N - 1).Y, 15); }},
    {"C5.6", "AH0daR-e", 102,
     [] { return Pass > 2 && P("AH0daR-e") && 4 * len(1) > H() && 3 * W() > H() && dir(lead() + 2) > 0.5; },
     [] { KP(1) = V(2); }},
    {"C5.7", "hDh-lw-u, d-ar-eU, AeU", 16,
     [] {
         // The last clause restricts segment 2 only when its value is 3; it may then take at most
         // a quarter of LEN(), 25 of 100. Other values pass without a length test.
         const bool down = P("hDh-lw-u")
             && (seg(1) == 1 || 4 * len(1) < len(2) || (2.4 < ang(2) && 2 * len(1) < len(2)))
             && (seg(2) != 3 || 4 * len(2) <= LEN());
         // Tried only when the downward form has failed. It mirrors that form's length limit from
         // the other end, testing segment N - 2 where the downward form tests segment 2.
         const bool up = !down && P("d-ar-eU") && (B().Y - H() / 3 < V(1).Y || P("AeU"))
             && (seg(N - 2) != 3 || 4 * len(N - 2) <= LEN());
         // The hook is not compulsory for d-ar-eU: that pattern also passes if V(1).Y lies more
         // than a third of H() beyond T().Y. With T().Y 0 and H() 90, that means above 30.
         return (down || up) && Mark(1) && (hook("V", "A", 1.0, 1) || (P("d-ar-eU") && H() / 3 + T().Y < V(1).Y));
     }},
    {"C5.8", "AU", 0, [] { return P("AU"); }, [] { Self().ShapeCodes2().X = 2085; }, 0, 0, 7},
    {"C5.9", "", 0, [] { return true; }, [] { Self().ShapeTag().X = 505; }, 7, 1},
    {"C5.10", "A=H0duE=W, AuE, ADuE, HuW, HDuW", 24,
     [] {
         // The first pattern admits the whole family, and the bracket then picks the angle to
         // test. An extra D before the u moves it on by one, so AuE and HuW use ang(2), while ADuE
         // and HDuW use ang(3).
         return P("A=H0duE=W") && R().Y < L().Y && 5 * len(1) > H() && W() < FW() / 2
             && ((P("AuE") && 1.8 > ang(2)) || (P("ADuE") && 1.8 > ang(3)) || (P("HuW") && 1.8 > ang(2))
                 || (P("HDuW") && 1.8 > ang(3)))
             && 2 * H() > W();
     }},
    {"C5.11", "HLRD=A, U=WLRE", 24,
     [] {
         // The second alternative is the first read from the other end: len(4) takes the part of
         // len(1), len(3) that of len(2), and dir(N) replaces dir(2). Change a limit in one and
         // the other has to follow for both drawing orders to be treated alike.
         return (P("HLRD=A") && len(1) >= len(2) * 1.5 && len(1) >= len(4) && rnear(V(2), V(4)) && dir(2) < 2.5)
             || (P("U=WLRE") && len(4) >= len(3) * 1.5 && len(4) >= len(1) && rnear(V(2), V(4)) && dir(N) < 2.5);
     }},
    {"C5.12", "dh0erAd", 52,
     [] {
         // V(1).Y has to pass the limit at the end of the chain, H() / 8 + T().Y, as well as the
         // wider one here. With T().Y 0 and H() 80, a value of 9 passes both, while 15 passes this
         // one and fails the last. The !P(...) clauses add demands for single patterns, such as
         // pass 4 for HA.
         return P("dh0erAd") && !P("DA") && Vn().X + DU() > V(1).X && H() / 5 + T().Y > V(1).Y && V(1).X > V(2).X
             && yin(SEGPT(1, "A"), T(), B(), 8) && 3 * H() > W() && SEGPT(1, "A").Y > H() / 3 + T().Y
             && (!P("dHERA") || 3 * len(N - 2) >= W() || !near(V(N - 3).Y, Vn().Y, 10))
             && (!P("dHEA") || 0.3 <= ang(N - 2) || !near(V(N - 2).Y, Vn().Y, 10)) && (!P("HEAd") || Pass >= 3)
             && (!P("HA") || Pass >= 4) && (!P("HERAD") || Pass >= 3 || 4 * len(3) >= W()) && Mark(1)
             && H() / 8 + T().Y > V(1).Y;
     }},
    {"C5.13", "", 118, [] { return true; }, nullptr, 12, 1},
    {"C5.14", "ErAD", 21,
     [] {
         // ShapeTag().X must hold 31 before this row is tried. The actions in these tables write
         // only 505, 285, 1025 and 245 to it.
         return P("ErAD") && near(V(N - 1).Y, V(1).Y, 10) && H() > 2 * (L().Y - T().Y) && Mark(1)
             && Self().ShapeTag().X == 31;
     }},
    {"C5.15", "", 20, [] { return true; }, nullptr, 14, 1},
    {"C5.16", "D=AU=WRD=H=A", 43,
     [] {
         return Pass > 3 && P("D=AU=WRD=H=A") && std::abs(V(3).X - V(1).X) < std::abs(V(2).Y - V(1).Y)
             && std::abs(V(N - 1).X - Vn().X) < std::abs(V(N - 1).Y - Vn().Y);
     },
     [] { Self().Vertices[1] = V(2); }},
    {"C5.17", "RDLDar", 70,
     [] {
         return Pass > 2 && P("RDLDar") && Vn().Y > V(3).Y - (2 * DU()) && near(V(1).X, L().X, 10)
             && near(V(N - 1).Y, Vn().Y, 8) && near(Vn().X, R().X, 8);
     }},
    {"C5.18", "HWA", 11,
     [] {
         return Pass > 2 && P("HWA") && 3 * len(3) > len(1) && 5 * dist(V(4), V(2)) > len(2)
             && V(1).Y - (2 * DU()) < V(3).Y;
     }},
    {"C5.19", "aDuEDH", 118, [] { return P("aDuEDH") && B().Y - H() / 40 < Vn().Y; },
     [] { KP(1) = SEGPT(1, "U=E"); }},
    {"C5.20", "RAL", 42,
     [] {
         // V(1).X has to equal L().X exactly, with no tolerance, unlike the near() tests of other
         // rows.
         return Pass > 2 && P("RAL") && V(1).X == L().X && 2 * len(1) > W() && 2 * len(3) > W() && 1.0 < dir(3)
             && ang(3) < 2.0;
     }},
    {"C5.21", "H=DlR=EU=WD=A, Hre-uA", 152,
     [] {
         // Both alternatives share the action, which takes V(N - 1) as the key point, and both
         // therefore limit len(N - 1) against other segments. In the first, a turn of more than
         // 0.4 from dir(2) can be replaced by a segment value of 2.
         return (P("H=DlR=EU=WD=A") && V(N - 1).Y > V(1).Y && Vn().Y > V(N - 2).Y && len(N - 1) < 2 * len(1)
                 && len(N - 1) < 2 * len(N - 3)
                 && (0.4 < dir(segidx(1, "R=E") + 1) - (dir(2)) || seg(segidx(1, "R=E")) == 2))
             || (P("Hre-uA") && DS() > H() * 1.5 && ang(2) > 0.5 && len(N - 1) < len(1) && 3 * len(N - 1) > len(2));
     },
     [] { KP(1) = V(N - 1); }},
    {"C5.22", "DRULR", 152,
     [] {
         return Pass > 3 && P("DRULR") && V(N - 1).Y > V(1).Y && W() / 7 + V(1).X < V(N - 1).X && V(N - 2).X < Vn().X;
     },
     [] { KP(1) = V(N - 1); }},
    {"C5.23", "R=EU=WD=A", 151, [] { return P("R=EU=WD=A") && V(4).Y > V(2).Y && len(3) < 2 * len(1); },
     [] { KP(2) = V(3); }},
    {"C5.24", "DA", 0,
     [] {
         // The code 1165 written by this row is read again in C5b.2, where it closes the DA
         // branch. The tag must be 0, and the two lengths may differ by less than a factor of 3.
         return Self().ShapeTag().X == 0 && P("DA") && V(1).X > V(2).X && 5 * W() > H() && 3 * len(2) > len(1)
             && 3 * len(1) > len(2) && ang(2) < 2.5;
     },
     [] { Self().ShapeCode().X = 1165; }},
};

// Row 1 stands in a table of its own so that it can be run separately from rows 2 to 4. It makes
// no test of Kind(), while each of those requires kind 145.
const Rule StageC5bFirst[] = {
    {"C5b.1", "U=W=ERdH", 43,
     [] {
         // The right side of the first comparison has no std::abs, so V(2).Y must be less than
         // V(1).Y, by more than the X distance. With W() 90, Vn().X must also exceed V(1).X by
         // more than 60.
         return P("U=W=ERdH") && std::abs(V(1).X - V(2).X) < V(1).Y - V(2).Y && W() >= H() * 1.5
             && (Vn().X - V(1).X) * 1.5 > W();
     }},
};

const Rule StageC5bRest[] = {
    {"C5b.2", "DAR, AR, DA", 0,
     [] {
         // The ShapeCode().X test belongs to DA alone, as does the limit on LEN(). DAR and AR can
         // still receive code 457 when C5.24 has left 1165 there.
         return (Kind() == 145 && Pass < 3 && P("DAR") && 8 * len(1) > H() && 4 * len(3) > W())
             || (Kind() == 145 && Pass < 3
                 && (P("AR") || (P("DA") && 2 * LEN() < FW() && Self().ShapeCode().X != 1165)) && 4 * len(1) > H()
                 && len(2) * 2.5 > W() && 2 * W() > H() && 3 * H() > W());
     },
     [] { Self().ShapeCode().X = 457; }},
    {"C5b.3", "DA, EU", 48,
     [] {
         // Measured from V(2), the X distance to L() must lie between half and twice the Y
         // distance to T(). For a Y distance of 40 that is above 20 and below 80, and L().Y may
         // exceed V(2).Y by less than 10.
         return Kind() == 145 && Pass < 3 && (P("DA") || P("EU")) && 4 * (L().Y - V(2).Y) < V(2).Y - T().Y
             && 2 * (V(2).X - L().X) > V(2).Y - T().Y && V(2).X - L().X < 2 * (V(2).Y - T().Y);
     }},
    {"C5b.4", "ED", 20, [] { return Kind() == 145 && Pass > 2 && P("ED") && 2 * W() < H() && 4 * W() > H(); }},
};

const Rule CascadeC6[] = {
    {"C6.1", "DHl, HU=W", 16,
     [] {
         // Tag 3 opens the DHl branch on whatever pass is running. The other branch ignores the
         // tag but needs pass 3 or later and the hook.
         return (Self().ShapeTag().X == 3 && P("DHl"))
             || (Pass > 2 && P("HU=W") && dir(2) < 2.0 && hook("L", "A", 2.0, 1));
     }},
    {"C6.2", "", 0, [] { return seg(1) == 3; }, [] { Self().ShapeTag().X = 285; }, 0, 0, 1},
    {"C6.3", "RDH=L", 17,
     [] {
         // For a len(1) of 100, len(3) must be under 40 and also under 2 * DU(), while len(2) must
         // be over 50.
         return Pass > 2 && P("RDH=L") && len(3) < 2 * DU() && len(3) * 2.5 < len(1) && 2 * len(2) > len(1)
             && (seg(3) == 2 || dir(4) > 2.0);
     }},
    {"C6.4", "D=AE=UD=A", 112,
     [] {
         // DEA is let through in two ways: V(2).X is not less than V(1).X, or V(3).X lies far
         // enough beyond V(1).X. With R().X 130, T().X 100 and V(1).X 50, V(3).X must be at least
         // 60.
         return Pass > 2 && P("D=AE=UD=A") && !P("DUD") && near(V(1).Y, V(3).Y, 5) && near(V(2).Y, V(4).Y, 5)
             && (!P("DEA") || V(2).X >= V(1).X || (R().X - T().X) / 3 + V(1).X <= V(3).X);
     }},
    {"C6.5", "URD", 34,
     [] { return Pass > 3 && P("URD") && V(4).Y < V(1).Y && Mark(1) && 3 * len(3) > H(); },
     [] { Self().ShapeCodes3().X = 582; }},
    {"C6.6", "", 77, [] { return V(1).X < V(2).X && Vn().X < R().X && H() / 4 + T().Y > Vn().Y; }, nullptr, 5, 1},
};

// The plain-stroke tests of the kind-19 row's fallbacks (rows 23 and 24).
bool leaningBend()
{
    const int bx = std::abs(R().X - L().X), by = std::abs(B().Y - T().Y);
    // The two ratios rule out figures that are too high or too flat: with Bonus 0, 60 against 10
    // gives 6 and passes, 70 against 10 gives 7 and fails. A first or last segment of value 2 may
    // take at most 0.7 of LEN(). Rows 23 and 24 share this result and differ only on tag 5.
    return T().X != B().X && div(B().Y - T().Y, bx) < 7 + Bonus && div(R().X - L().X, by) < 7 + Bonus
        && (seg(1) != 2 || len(1) <= 0.7 * LEN()) && (seg(N - 1) != 2 || len(N - 1) <= 0.7 * LEN());
}

// Rows 12 to 15 form a chain, each of the last three naming the row before it. Many rows are gated
// by Pass, so the same pattern may appear twice with different demands, as HA does in rows 4 and
// 6.
const Rule CascadeC7[] = {
    {"C7.1", "UA, WD", 50,
     [] { return Pass > 2 && ((P("UA") && len(2) * 1.5 < len(1)) || (P("WD") && len(1) * 1.5 < len(2))); }},
    {"C7.2", "rEuRD", 62,
     [] { return Pass > 2 && P("rEuRD") && near(V(1).Y, Vn().Y, 7) && SEGPT(1, "R").X < C().X; }},
    {"C7.3", "EuLdA", 63,
     [] {
         return Pass > 2 && P("EuLdA") && near(V(1).Y, Vn().Y, 7) && cross() && xinE(X1(), 5)
             && 5 * (len(segidx(1, "L"))) > W();
     },
     [] {
         // The points are looked up by segment letter and not by fixed vertex number, so they
         // follow the place where the letter occurs in the stroke.
         KP(1) = SEGPT(1, "L");
         KP(2) = SEGPT(1, "D=A");
     }},
    {"C7.4", "HA, WE", 11,
     [] {
         // Runs on pass 2 only; row 6 takes HA again from pass 3 with the same kind. A small
         // figure, with 5 * H() below FH(), must in addition keep ang(2) at 2.0 or less.
         return Pass == 2 && (P("HA") || P("WE")) && (T().X - L().X) * 1.2 > W() && W() < 5 * (B().X - L().X)
             && H() < 8 * (B().Y - L().Y) && (5 * H() >= FH() || ang(2) <= 2.0);
     }},
    {"C7.5", "uHERaHd", 31,
     [] {
         return Pass > 1 && P("uHERaHd") && H() * 1.5 > W() && SEGPT(1, "R").Y > (V(2).Y - V(1).Y) / 5 + V(1).Y;
     }},
    {"C7.6", "HA", 11,
     [] { return P("HA") && (Pass > 3 || (Pass == 3 && ang(2) < 2.5 && W() / 4 + V(2).X < V(1).X)); }},
    {"C7.7", "EDRUA=R", 113,
     [] {
         // The two H() / 3 tests together mean that V(2).Y and V(N - 1).Y differ by less than a
         // third of H(), in either direction: less than 30 for an H() of 90.
         return Pass > 3 && P("EDRUA=R") && V(1).Y < B().Y && Vn().Y < B().Y && H() / 3 + V(N - 1).Y > V(2).Y
             && H() / 3 + V(2).Y > V(N - 1).Y && H() * 2.5 > W();
     }},
    {"C7.8", "DEH", 66,
     [] { return Pass > 3 && P("DEH") && 15 * H() < FH() && 15 * W() < FW() && H() / 3 + T().Y > V(3).Y; }},
    {"C7.9", "ED, RA", 20,
     [] {
         // RA needs more proof than ED: with a len(2) of 20, len(1) must be above 36 and below
         // 140. Both need dir(2) above 2.4.
         return (Pass > 2 && P("ED") && 2.4 < dir(2))
             || (Pass > 2 && P("RA") && Vn().Y > V(1).Y && len(2) * 1.8 < len(1) && 7 * len(2) > len(1) && 2.4 < dir(2));
     }},
    {"C7.10", "DEU", 40,
     [] {
         return Pass > 3 && P("DEU") && dir(3) > 2.5 && near(V(1).Y, V(4).Y, 7) && 2 * W() > H() && 2 * H() > W();
     }},
    {"C7.11", "W=UEA=D", 43,
     [] {
         return Pass < 3 && P("W=UEA=D") && dir(3) > 2.5 && len(1) * 2.5 > len(3) && len(3) * 2.5 > len(1)
             && 2 * W() > H();
     }},
    {"C7.12", "DUR", 19, [] { return Pass > 3 && P("DUR") && Mark(1) && V(2).Y - H() / 3 < V(3).Y; }},
    {"C7.13", "", 47, [] { return H() / 5 + V(1).Y > V(3).Y && H() / 5 + V(1).Y > R().Y && H() * 1.5 > W(); },
     nullptr, 12, 1},
    {"C7.14", "", 150, [] { return true; }, [] { KP(1) = V(N - trail()); }, 13, 1},
    {"C7.15", "", 0, [] { return H() / 3 + V(1).Y > V(3).Y && H() / 3 + V(1).Y > R().Y; },
     [] { Self().ShapeCodes3().X = 1780; }, 0, 0, 14},
    {"C7.16", "LURD, ULDR", 71,
     [] {
         // LURD and ULDR are the same letters in reverse, so the tests swap ends as well. With
         // T().Y 0 and a V(1).Y of 40, the first form needs Vn().Y above 60.
         return (P("LURD") && near(V(1).X, V(N - 1).X, 10) && (V(1).Y - T().Y) / 2 + V(1).Y < Vn().Y)
             || (P("ULDR") && near(Vn().X, V(2).X, 10) && Vn().Y + (Vn().Y - T().Y) / 2 < V(1).Y);
     },
     [] {
         // Since the condition accepts both drawing orders, the direction call has to come before
         // V(1) and V(2) are read. Copying the points first would take them from the stroke as it
         // was before the call.
         NormalizeStrokeDirection(Stroke);
         KP(1) = V(1);
         KP(2) = V(2);
     }},
    {"C7.17", "HR", 19,
     [] { return Pass > 3 && P("HR") && len(2) > len(1) * 1.8 && 2.4 > dir(2) && 8 * len(1) > W(); }},
    {"C7.18", "dHl, rEu", 3,
     [] {
         // This is the counterpart of row 22: B().X below T().X here, above it there. A first
         // segment of value 1 or 2 may take at most LEN() / 1.3, so 76 of 100 passes and 77 fails.
         return (P("dHl") || P("rEu")) && Self().ShapeTag().X != 2 && B().X < T().X && H() < 10 * W()
             && W() < 10 * H() && (Pass <= 3 || !tiny(20)) && (seg(1) != 2 || H() >= 7 * W())
             && (!(seg(1) >= 1 && seg(1) <= 2) || len(1) * 1.3 <= LEN());
     }},
    {"C7.19", "AH", 3,
     [] {
         // Adding lead() skips the opening segments: with lead() 1 the lengths compared are those
         // of segments 2 and 3, and the angle is ang(3).
         return Pass > 3 && P("AH") && len(lead() + 1) < len(lead() + 2) && V(1).X > L().X && ang(lead() + 2) > 2.0;
     }},
    {"C7.20", "ARE=U", 13,
     [] {
         return Pass > 1 && P("ARE=U") && wide() && V(4).Y > V(1).Y && 8 * len(3) > W() && 1.3 < ang(2) && 1.3 < ang(3);
     }},
    {"C7.21", "DRW", 13, [] { return Pass > 3 && P("DRW") && V(4).Y > V(1).Y && R().X - W() / 3 < V(4).X; }},
    {"C7.22", "dAr, lWu", 19,
     [] {
         if (!((P("dAr") || P("lWu")) && Mark(1)))
             return false;
         // Tag 821 is refused outright, and tag 2 is let through only with code 1779, which C8a.1
         // and C8a.2 write. Both accepted forms start with a segment of value 1. The second needs
         // a Y gain from V(1) to V(3) of more than twice the X gain, so over 40 for 20.
         return B().X > T().X && H() < 10 * W() && W() < 10 * H()
             && (Self().ShapeTag().X != 2 || Self().ShapeCode().X == 1779) && Self().ShapeTag().X != 821
             && ((seg(1) == 1 && (N == 4 || 0.4 > dir(3)) && 3 * len(1) > LEN() && W() > 3 * (V(2).X - L().X)
                  && (V(2).Y - T().Y > 3 * (R().Y - V(2).Y) || (seg(3) == 2 && 3 * len(3) > LEN())))
                 || (seg(1) == 1 && seg(3) == 2 && len(3) > V(3).X - V(1).X && V(3).Y - V(1).Y > 2 * (V(3).X - V(1).X)));
     }},
    {"C7.23", "", 13, [] { return leaningBend() && Self().ShapeTag().X == 5; }, nullptr, 22, 1},
    {"C7.24", "", 4, [] { return leaningBend() && Self().ShapeTag().X != 5; }, nullptr, 22, 1},
    {"C7.25", "", 0, [] { return seg(N - 1) == 2 && 2 * (R().X - (V(N - 1).X)) > V(N - 1).X - T().X; },
     [] { Self().ShapeCodes4().X = 4; }, 0, 0, 24},
    {"C7.26", "", 0, [] { return lead() == 1 && (seg(1) == 2 || seg(1) == 3) && 8 * len(1) > W(); },
     [] { Self().ShapeCodes3().X = 162; }, 0, 0, 24},
};

// These rows give no kind; they only leave a code for later tests. Rows 1 and 2 work on pass 2
// alone, while row 3 has no pass test and writes to LinkCodes().
const Rule StageC8a[] = {
    {"C8a.1", "RADh, RAH, RA, AD, ErADh", 0,
     [] {
         if (!((Kind() == 4 || Kind() == 145) && Pass == 2))
             return false;
         // Tag 8 can stand in for the RADh pattern, but the length test still applies. The RA and
         // AD forms need lengths within a factor of 3 of each other; row 2 covers RA with a first
         // segment more than 2 and less than 8 times the second.
         return ((P("RADh") || Self().ShapeTag().X == 8) && 4 * len(1) > W())
             || (P("RAH") && 4 * len(1) > W() && R().X - W() / 3 < B().X)
             || (P("RA") && 3 * len(1) > len(2) && 3 * len(2) > len(1) && 2.2 > ang(2))
             || (P("AD") && 3 * len(1) > len(2) && 3 * len(2) > len(1) && 0.4 > dir(2))
             || (P("ErADh") && near(V(1).Y, T().Y, 15) && near(Vn().X, R().X, 20));
     },
     [] { Self().ShapeCode().X = 1779; }},
    {"C8a.2", "RA", 0,
     [] {
         return (Kind() == 2 || Kind() == 145) && Pass == 2 && P("RA") && len(1) > 2 * len(2) && 8 * len(2) > len(1)
             && 2.4 > ang(2);
     },
     [] { Self().ShapeCode().X = 1779; }},
    {"C8a.3", "RA", 0,
     [] {
         return Kind() == 145 && P("RA") && 4 * H() > W() && 3 * len(1) > len(2) && 3 * len(2) > len(1) && ang(2) < 2.5;
     },
     [] { Self().LinkCodes().X = 1022; }},
};

// Steep enough to count as vertical: straight down, or at least 7 (plus the
// pass's bonus) times as high as its top and bottom lie apart.
bool steep()
{
    const int dx = std::abs(T().X - B().X);
    // Equal X values are settled first, so div() is not called with a dx of 0. With Bonus 0, a
    // height of 70 over a dx of 10 gives 7 and counts as steep, while 60 gives 6 and does not.
    return B().X == T().X || div(B().Y - T().Y, dx) >= 7 + Bonus;
}

// Rows 3 to 5 divide D and U without a gap: steep strokes get kind 1, the rest 3 or 4 depending on
// the side B().X lies on. The value 1025 in ShapeCodes4().Y closes all three. Equal X values count
// as steep and so never reach row 5.
const Rule CascadeC8[] = {
    {"C8.1", "DH", 25, [] { return Pass > 2 && P("DH") && Self().ShapeCode().X == 94 && 10 * len(2) > H(); }},
    {"C8.2", "ArE", 3,
     [] { return P("ArE") && Pass > 2 && B().Y - H() / 5 < V(1).Y && 1.5 * len(N - 1) > LEN(); }},
    {"C8.3", "D, U", 1, [] { return Self().ShapeCodes4().Y != 1025 && (P("D") || P("U")) && steep(); }},
    {"C8.4", "D, U", 3,
     [] { return Self().ShapeCodes4().Y != 1025 && (P("D") || P("U")) && !steep() && B().X < T().X; }},
    {"C8.5", "D, U", 4,
     [] { return Self().ShapeCodes4().Y != 1025 && (P("D") || P("U")) && !steep() && B().X >= T().X; }},
    {"C8.6", "R, L", 2, [] { return (Pass == 1 || Self().VertexCount == 2) && (P("R") || P("L")); }},
};

// The tag-2 tail rows 5 to 8 share their first tests.
bool tailStart(int minPass) { return Kind() == 145 && Self().ShapeTag().X == 2 && Pass > minPass; }
bool sideTail()
{
    // The allowance beyond V(1).X shrinks for strokes with more vertices: for W() 60 it is 20 when
    // N is below 4 and 12 otherwise.
    const int k = N < 4 ? 3 : 5;
    return tailStart(1) && seg(1) == 2 && div(W(), k) + V(1).X > B().X && near(V(1).Y, R().Y, 10);
}
// Row 7 up to its test R.x - W/7 > Vn.x.
bool roundTailStart()
{
    // Excluding sideTail() first keeps rows 7 and 8 from claiming a stroke that belongs to rows 5
    // and 6. The start also needs pass 3, where sideTail() is content with pass 2.
    return !sideTail() && tailStart(2) && Self().VertexCount > 4 && !cross() && Vn().X > V(1).X && 2 * W() > H()
        && R().X - W() / 7 > Vn().X && ((seg(1) != 1 && seg(1) != 3) || Pass >= 3);
}

// Rows 5 and 6, 7 and 8, and 9 and 10 are pairs: each pair shares its opening tests and splits on
// one condition and its negation, so a change to one row's split must be made in its partner too.
const Rule StageC9[] = {
    {"C9.1", "DRUL", 0,
     [] {
         // LoopKind is read only after loop() has returned true, and the action then passes it to
         // SetKind(). It must be above 0, so the row's own kind stays 0.
         return Kind() == 145 && Self().ShapeTag().X != 2 && (Pass == 3 || P("DRUL")) && loop() && LoopKind > 0;
     },
     [] {
         SetKind(LoopKind);
         Self().MacroCode().Y = -2;
     }},
    {"C9.2", "da", 4, [] { return Kind() == 130 && P("da"); }},
    {"C9.3", "eR-aDhLw, RdHL", 0,
     [] {
         // Each kind is tied to its own pattern, and the closing tests apply to both groups. The
         // 1025 goes into ShapeTag().X, which is not the field that CascadeC8 compares with 1025.
         return (((Kind() == 15 || Kind() == 128) && P("eR-aDhLw")) || (Kind() == 5 && P("RdHL")))
             && near(V(1).X, Vn().X, 8) && 3 * W() > H() && near(Vn().Y, B().Y, 10);
     },
     [] { Self().ShapeTag().X = 1025; }},
    {"C9.4", "L-hDaRe", 0,
     [] { return Kind() == 129 && P("L-hDaRe") && near(V(1).X, Vn().X, 8) && 2 * W() > H() && near(Vn().Y, B().Y, 20); },
     [] { Self().ShapeTag().X = 245; }},
    {"C9.5", "", 10, [] { return sideTail() && 3 * (LEN() - len(1)) < LEN(); }},
    {"C9.6", "", 5, [] { return sideTail() && 3 * (LEN() - len(1)) >= LEN(); }},
    {"C9.7", "", 66,
     [] {
         // Both gaps between the ends must be small: for H() 100 and W() 90, less than 25 in Y and
         // less than 30 in X. Row 8 takes the strokes that fail either.
         return roundTailStart() && H() > 4 * std::abs(V(1).Y - Vn().Y) && W() > 3 * std::abs(V(1).X - Vn().X);
     }},
    {"C9.8", "", 98,
     [] {
         return roundTailStart() && !(H() > 4 * std::abs(V(1).Y - Vn().Y) && W() > 3 * std::abs(V(1).X - Vn().X));
     }},
    {"C9.9", "", 26,
     [] { return Kind() == 145 && Self().ShapeTag().X == 4 && Pass > 1 && Self().VertexCount == 4; }},
    {"C9.10", "", 21,
     [] { return Kind() == 145 && Self().ShapeTag().X == 4 && Pass > 1 && Self().VertexCount != 4; }},
    {"C9.11", "DHl", 0, [] { return Kind() == 145 && tall() && P("DHl"); }, [] { Self().ShapeTag().Y = 578; }},
};

}  // namespace

// The cascades pass on the bool from RunCascade(), while the stages return nothing, so a caller
// sees a stage's effect only in the shared state.
bool RunCascadeC3() { return RunCascade(CascadeC3); }
bool RunCascadeC4() { return RunCascade(CascadeC4); }
bool RunCascadeC5() { return RunCascade(CascadeC5); }
void RunStageC5bFirst() { RunRowStage(StageC5bFirst); }
void RunStageC5bRest() { RunRowStage(StageC5bRest); }
bool RunCascadeC6() { return RunCascade(CascadeC6); }
bool RunCascadeC7() { return RunCascade(CascadeC7); }
void RunStageC8a() { RunRowStage(StageC8a); }
bool RunCascadeC8() { return RunCascade(CascadeC8); }
void RunStageC9() { RunRowStage(StageC9); }

// Sizes come from std::size, so a new row is counted without a change here. The last number is
// that of the table's first row: C5b is entered twice under one name, the second time starting at
// 2, so that its row numbers run on.
void AddRuleTablesC(std::vector<RuleTableView>& out)
{
    out.push_back({"C3", CascadeC3, int(std::size(CascadeC3)), 1});
    out.push_back({"C4", CascadeC4, int(std::size(CascadeC4)), 1});
    out.push_back({"C5", CascadeC5, int(std::size(CascadeC5)), 1});
    out.push_back({"C5b", StageC5bFirst, int(std::size(StageC5bFirst)), 1});
    out.push_back({"C5b", StageC5bRest, int(std::size(StageC5bRest)), 2});
    out.push_back({"C6", CascadeC6, int(std::size(CascadeC6)), 1});
    out.push_back({"C7", CascadeC7, int(std::size(CascadeC7)), 1});
    out.push_back({"C8a", StageC8a, int(std::size(StageC8a)), 1});
    out.push_back({"C8", CascadeC8, int(std::size(CascadeC8)), 1});
    out.push_back({"C9", StageC9, int(std::size(StageC9)), 1});
}

}  // namespace recogniser::classify
