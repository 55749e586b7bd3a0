// The classifier's first rule tables: early code words (A), the first
// cascade (B), the code words of the undecided stroke (C0) and the cascades
// C1 and C2. Rows are in rule order; see ClassifierRules.h for how rows,
// fallbacks and refinements run.

#include "recogniser/strokes/ClassifierRules.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <cmath>

namespace recogniser::classify {

namespace {

// Returns a reference, so an assignment such as KP(1) = V(2) in a row's action writes straight
// into the current stroke's record.
PadPoint& KP(int k) { return Self().KeyPoint(k); }
// Actions that call this do so before they read V(i) for a key point, so the point comes from the
// stroke as the call leaves it. Reading V(i) first could pick a point by its old number.
void normalizeKeepingLast() { NormalizeStrokeDirection(Stroke); }

// These rows carry code 0, so their outcome is the field their action writes, not a stroke code.
// Later rows read some of those fields: the 5 that A1 puts in ShapeTag().X is the value C2.13 asks
// for before it gives code 13. A4, A6 and A7 have no pass test, while the others apply in pass 1.
const Rule StageA[] = {
    {"A1", "DrEU=W", 0,
     [] { return Pass == 1 && P("DrEU=W") && 2 * len(N - 1) < W() && len(1) > len(N - 1) * 2.5; },
     [] { Self().ShapeTag().X = 5; }},
    {"A2", "DAE", 0, [] { return Pass == 1 && P("DAE") && H() / 2 + T().Y < V(4).Y; },
     [] { Self().ShapeCodes4().X = 3; }},
    {"A3", "ERAD, UERADh", 0,
     [] {
         // Both forms need the end below the start, since Y grows downwards. They differ in how
         // the last part is measured: with H() = 90, ERAD needs a fourth leg longer than 30, while
         // UERADh needs point 5 more than 30 above the bottom.
         return (Pass == 1 && P("ERAD") && V(5).Y > V(1).Y && 3 * len(4) > H())
             || (Pass == 1 && P("UERADh") && Vn().Y > V(1).Y && H() < 3 * (B().Y - V(5).Y));
     },
     [] { Self().ShapeCodes4().X = 10; }},
    {"A4", "er-aD", 0,
     [] { return P("er-aD") && 20 * (LEN() - len(N - 1)) > H() && 4 * (LEN() - len(N - 1)) < LEN(); },
     [] { Self().ShapeCode().Y = 1779; }},
    {"A5", "HDA", 0, [] { return Pass == 1 && P("HDA") && V(1).X < V(4).X && 5 * len(2) > H(); },
     [] { Self().ShapeCodes4().X = 285; }},
    {"A6", "A=DEA", 0, [] { return P("A=DEA") && (2 * len(1) < len(2) || 2 * len(2) < len(3)); },
     [] { Self().ShapeTag().Y = 6002; }},
    {"A7", "A=RH", 0, [] { return P("A=RH") && 3 * len(1) < len(2); }, [] { Self().ShapeTag().Y = 10; }},
};

// True for a listed pattern and also for any stroke of more than ten points, whatever its
// directions. B14 therefore leans on its own size limits to keep long, many-pointed strokes out.
bool smallLoopPattern()
{
    static const char* const rotations[] = {"dareuwlhd", "areuwlhda", "reuwlhdar", "huwlhdare",
                                            "uwlhdareu", "wlhdareuw", "lhdareuwl", "hdareuwlh",
                                            "dhlwuerad", "hlwueradh", "lwueradhl", "wueradhlw",
                                            "ueradhlwu", "eradhlwue", "radhlwuer", "adhlwuera"};
    for (const char* p : rotations)
        if (P(p))
            return true;
    return N > 10;
}

// The numbers after the action tie rows together by their position in the table: B2 ends in 1, 1
// because it continues from row 1 at Mark(1), and B3 ends in 2, 2 because it continues from B2 at
// Mark(2). Inserting, removing or moving a row means renumbering every reference past it. A
// continuing row that sets a mark of its own uses 2, as B2 and C1.21 do.
const Rule CascadeB[] = {
    {"B1", "RD, RAD", 17,
     [] {
         // The tests before Mark(1) settle the proportions, and those after it settle where the
         // stroke ends, so a stroke that fails only on its end can still go on to B2 and B3. With
         // trail() = 0 and len(1) = 90, a last leg of 7 is long enough (15 * 7 = 105), one of 6
         // needs 2 * DU() to be below 6, and one of 630 is too long.
         return (P("RD") || (P("RAD") && len(2) < 1.5 * len(1) && len(2) < 1.5 * len(3)))
             && (15 * len(N - trail() - 1) > len(1) || len(N - trail() - 1) > 2 * DU())
             && 7 * len(1) > len(N - trail() - 1) && Mark(1)
             && ((Pass > 2 && B().X - W() / 10 > Vn().X && B().Y - H() / 10 > Vn().Y)
                 || (Pass > 1 && Self().ShapeCode().X == 157 && R().X - W() / 8 > Vn().X));
     }},
    {"B2", "", 42,
     [] { return (Pass > 3 || trail() == 0 || Stop()) && Mark(2) && Self().ShapeCodes4().Y == 1025; }, nullptr, 1, 1},
    {"B3", "", 20, [] { return true; }, nullptr, 2, 2},
    {"B4", "hDh-1lw-u, d-1ar-eU", 16,
     [] {
         // The second pattern is the first drawn from the other end, so the roles of V(1) and Vn()
         // and of the first and last legs are exchanged. The hook test stands after Mark(1): a
         // stroke that fails just there reaches B5, which has code 0 and only notes 505 in
         // ShapeTag().X.
         return ((P("hDh-1lw-u") && Vn().Y > V(1).Y && Vn().Y < B().Y - 1 && (seg(1) == 1 || 4 * len(1) < len(2)))
                 || (P("d-1ar-eU") && Vn().Y < V(1).Y && V(1).Y < B().Y - 1
                     && (seg(N - trail() - 1) == 1 || 4 * len(N - 1) < len(N - trail() - 2))))
             && Mark(1) && hook("V", "A", 2.0, 1);
     }},
    {"B5", "", 0, [] { return true; }, [] { Self().ShapeTag().X = 505; }, 4, 1},
    {"B6", "HDH, EUE", 37,
     [] {
         // The outer legs must be within a factor of three of each other, and together longer than
         // the middle leg but under ten times its length. Legs of 30, 40, 30 pass: 90 > 30 both
         // ways, 60 > 40 and 60 < 400. The angle is tested at point 2 or point 3, depending on the
         // end the stroke was drawn from.
         return ((P("HDH") && 2.7 > ang(2)) || (P("EUE") && 2.7 > ang(3))) && LEN() > FW() / 5
             && 3 * len(1) > len(3) && 3 * len(3) > len(1) && len(1) + len(3) > len(2)
             && len(1) + len(3) < 10 * len(2);
     },
     [] { KP(1) = V(2); }},
    {"B7", "E=RaDaReuw", 21,
     [] {
         // With H() = 120 the last leg must stay under about 67, points 1 and 2 must differ by
         // less than 30 in height, and the end must lie more than 40 below point 2.
         return P("E=RaDaReuw") && len(N - 1) * 1.8 < H() && 4 * len(1) > W() && H() / 3 + V(2).Y < Vn().Y
             && H() > 4 * std::abs(V(1).Y - V(2).Y);
     }},
    {"B8", "dh0erAd", 52,
     [] {
         // Clauses of the form !P(x) || test bind only strokes that also match the narrower
         // pattern x; others pass them untouched. DA and HA are refused outright. Some limits ease
         // with the pass: a stroke 10 wide and 90 high fails 8 * W() >= H() in pass 1, but that
         // clause no longer applies from pass 2.
         return P("dh0erAd") && !P("DA") && Vn().X + DU() > V(1).X && H() / 5 + T().Y > V(1).Y
             && SEGPT(1, "E=R=A").X < V(1).X && yin(SEGPT(1, "A"), T(), B(), 8) && 3 * H() > W()
             && SEGPT(1, "A").Y > H() / 3 + T().Y && (Pass != 1 || 8 * W() >= H()) && !P("HA")
             && (!P("DRAD") || 2 * len(3) >= W())
             && (!P("dHERA") || 3 * len(N - 2) >= W() || !near(V(N - 3).Y, Vn().Y, 10))
             && (!P("dHEA") || ang(N - 2) >= 0.3 || !near(V(N - 2).Y, Vn().Y, 10))
             && (!P("HEAd") || Pass >= 3) && (!P("HERAD") || Pass >= 3 || 4 * len(3) >= W())
             && (!P("DHErAd") || SEGPT(1, "A").Y >= V(2).Y);
     },
     [] {
         // p1 is the turn into E or R, and p2 the start of A, found by the same searches the
         // condition used.
         const PadPoint p1 = SEGPT(1, "E=R"), p2 = SEGPT(1, "A");
         // Marks strokes whose A starts well above the earlier turn. With T().Y = 0, H() = 90 and
         // p1.Y = 60, p2.Y must be under 40; the row's condition has already put it above 30, so
         // the band is narrow.
         if (H() / 3 + p1.Y > Vn().Y && p2.Y < p1.Y - (p1.Y - T().Y) / 3)
             Self().ShapeCodes2().Y = 75;
     }},
    {"B9", "R=ADH-1lw-u", 17,
     [] {
         // The first leg qualifies by its segment kind alone (seg(1) == 2); otherwise it must be
         // longer than a third of the height and have dir(2) under 0.4.
         return P("R=ADH-1lw-u") && W() / 3 + L().X < Vn().X && Kind() != 51 && len(2) > H() / 2
             && hook("V", "A", 1.5, 0) && (seg(1) == 2 || (len(1) > H() / 3 && 0.4 > dir(2)));
     }},
    {"B10", "EuR, LdH", 32,
     [] {
         // EuR and LdH are one shape drawn from either end, so the height limit goes to the last
         // leg in one and the first leg in the other, and the width limit to the opposite leg.
         // C2.73 tests the same two patterns but measures both legs against the width.
         return ((P("EuR") && 2.4 > ang(N - 1) && 4 * len(N - 1) > H() && 4 * len(1) > W() && 40 * len(N - 1) > FW())
                 || (P("LdH") && 2.4 > ang(2) && 4 * len(1) > H() && 4 * len(N - 1) > W() && 40 * len(1) > FW()))
             && near(R().Y, T().Y, 30);
     },
     [] {
         // Must come before the key point is taken, because V(N - 1) is looked up in the stroke as
         // this call leaves it.
         normalizeKeepingLast();
         KP(1) = V(N - 1);
     }},
    {"B11", "rEUeRaDh-1lw-u", 62,
     [] { return P("rEUeRaDh-1lw-u") && hook("V", "N", 2.0, 0) && near(V(1).Y, Vn().Y, 15); }},
    {"B12", "D=HaReuw, D=HaREL, DRW=Uw, DARW=Uw", 13,
     [] {
         // How far the end must drop below the start depends on how flat the stroke is. With
         // V(1).Y = 50 and H() = 100 the end must be past 90. A stroke wider than high, with H() =
         // 40 below FH() / 5, needs only 58, and one flatter than FH() / 10 and over 1.5 times as
         // wide as high just has to end lower.
         const bool fromAbove = Vn().Y > V(1).Y + 0.4 * H()
             || (W() > H() && H() < FH() / 5 && Vn().Y > V(1).Y + 0.2 * H())
             || (W() > 1.5 * H() && H() < FH() / 10 && Vn().Y > V(1).Y);
         // Mark(1) is the last term, so it is reached only when the whole group holds. A stroke
         // rejected here never gets as far as the mark that B13 continues from; one rejected by
         // the final return does, and B13 then writes 160 to ShapeCode().X.
         if (!((P("D=HaReuw") || P("D=HaREL")) && len(N - 1) < 1.5 * len(1) && (seg(N - 1) != 3 || ang(N - 1) <= 2.4)
               && fromAbove && W() / 3 + L().X < Vn().X
               && (!P("HReuw") || 2 * len(1) <= len(2) || 4 * (LEN() - len(1) - len(2)) >= W())
               && (!P("DRE=U=W") || 15 * len(3) >= LEN()) && Mark(1)))
             return false;
         // Capping the length at FW() / 7 keeps long strokes from needing an ever longer second or
         // third leg. With LEN() = 300 and FW() = 350, m is 50, so a leg of 34 is enough (51 > 50)
         // and one of 33 is not.
         const int m = std::min(LEN(), FW() / 7);
         return (seg(2) == 2 && m < 1.5 * len(2)) || (seg(3) == 2 && m < 1.5 * len(3))
             || (P("DRW=Uw") && 2 * W() > H() && 5 * len(3) >= len(1))
             || (P("DARW=Uw") && 2 * len(2) < len(1) && 1.5 * len(2) < len(3) && 2 * W() > H() && 5 * len(4) >= len(1));
     }},
    {"B13", "", 0, [] { return true; }, [] { Self().ShapeCode().X = 160; }, 12, 1},
    {"B14", "dareuwlhd and its rotations", 143,
     [] {
         // Six points or fewer count only after pass 3, and the size limit holds in every pass.
         // The ends must also be closer than half the height, except for strokes of more than ten
         // points. With DU() = 10, an eleven-point stroke up to 30 by 30 passes without any
         // pattern or closeness test.
         return smallLoopPattern() && (N > 6 || Pass > 3) && W() <= 3 * DU() && H() <= 3 * DU()
             && (2 * dist(V(1), Vn()) < H() || N > 10);
     }},
};

const Rule StageC0First[] = {
    {"C0.1", "E=D=ARD", 0,
     [] { return Pass == 1 && P("E=D=ARD") && 5 * len(1) < len(2) && 5 * len(3) < len(2); },
     [] {
         // X receives a fixed code but Y receives a measured length, so LinkCodes().Y from this
         // row must not be read as a code.
         Self().LinkCodes().X = 83;
         Self().LinkCodes().Y = len(3);
     }},
};

const Rule StageC0Rest[] = {
    {"C0.2", "AD=HR=A-0euw", 0,
     [] {
         // Each of the first three legs must span more than a quarter of the stroke's width or
         // height, so small wobbles with the same directions do not count.
         return Pass < 3 && P("AD=HR=A-0euw") && 0.7 > dir(2) && dir(3) < 2.0 && 0.7 > dir(4) && 4 * len(1) > W()
             && 4 * len(2) > H() && 4 * len(3) > W();
     },
     [] { Self().ShapeTag().X = 4; }},
    {"C0.3", "A=RD", 0, [] { return P("A=RD") && (0.8 > dir(2) || dir(2) > 2.5) && len(1) < len(2); },
     [] { Self().ShapeCodes2().X = 2162; }},
    {"C0.4", "RDH, RAdHL, ADHL", 0,
     [] {
         // For RDH the end may lie to the right of the start by less than a third of the width.
         // The two wide forms instead require the last leg to cover more than half the width.
         return (P("RDH") && len(2) * 1.5 > H() && 3 * len(3) > H() && 2.7 < dir(4) && W() / 3 + V(1).X > V(4).X)
             || (P("RAdHL") && wide() && 2 * len(N - 1) > W())
             || (P("ADHL") && wide() && 2 * len(N - 1) > W() && H() / 3 > V(2).Y - V(1).Y);
     },
     [] { Self().ShapeCodes4().Y = 1025; }},
    {"C0.5", "dH2lwuERAd", 0, [] { return P("dH2lwuERAd") && cross(); }, [] { Self().ShapeCodes4().Y = 8001; }},
    {"C0.6", "RADL", 0,
     [] { return P("RADL") && 4 * len(1) > W() && 4 * len(3) > H() && near(V(1).X, Vn().X, 10); },
     [] { Self().ShapeCodes4().Y = 1025; }},
    {"C0.7", "ADH", 0, [] { return P("ADH"); }, [] { Self().ShapeCodes2().X = 285; }},
};

const Rule CascadeC1[] = {
    {"C1.1", "RAH, EWL", 5,
     [] {
         // EWL is RAH drawn from the other end, so legs 1 and 3 change places while the middle leg
         // and dir(3) keep their numbers. Legs of 20, 5 and 40 pass as RAH: 25 < 40 and 10 < 20.
         // From pass 4, tiny strokes are left out.
         return (Pass <= 3 || !tiny(20))
             && ((P("RAH") && len(1) + len(2) < len(3) && (2 * len(2) < len(1) || 1.0 > dir(3)))
                 || (P("EWL") && len(3) + len(2) < len(1) && (2 * len(2) < len(3) || 1.0 > dir(3))));
     }},
    {"C1.2", "AH, EW, AL, RW, ADH", 57,
     [] {
         // The two legs may differ by a factor of less than 2.5: 100 and 41 pass (102.5 > 100),
         // 100 and 40 do not. A 2 in ShapeTag().X shuts the row, except for a three-point stroke
         // in pass 1.
         return Pass < 4 && 4 * W() > H() && (Self().ShapeTag().X != 2 || (Pass == 1 && N == 3))
             && (((P("AH") || P("EW") || P("AL") || P("RW")) && len(2) * 2.5 > len(1) && len(1) * 2.5 > len(2))
                 || (P("ADH") && 4 * len(2) < len(1)));
     }},
    {"C1.3", "AHl, rEW", 57,
     [] {
         // The top point must be closer to the right end than the bottom point is, yet more than a
         // fifth of the height away from it. Both main legs must hold more than a sixth of the
         // total length.
         return Pass < 4 && 4 * W() > H() && (P("AHl") || P("rEW")) && dist(T(), R()) < dist(B(), R())
             && 5 * dist(T(), R()) > H() && 6 * len(2) > LEN() && 6 * len(1) > LEN()
             && (len(1) * 2.5 >= LEN() || 1.2 >= dir(2) || dir(3) <= 2.0);
     }},
    {"C1.4", "RAHl", 57,
     [] {
         // Point 3 must be well below the start but hardly below point 2. With H() = 100 and
         // V(1).Y = 0, V(3).Y has to exceed 25 and stay less than 20 below V(2).Y.
         return Pass < 4 && 4 * W() > H() && P("RAHl") && H() < 4 * (V(3).Y - V(1).Y) && len(1) < len(2) * 1.2
             && H() / 5 + V(2).Y > V(3).Y && Vn().X < V(1).X && dist(T(), R()) < dist(B(), R())
             && 5 * dist(T(), R()) > H();
     }},
    {"C1.5", "dHR=E, LEu", 9,
     [] {
         // Counting from the end with N - 1 and N - 2 compares the same two main legs whether or
         // not a short first piece is present; each must be over a third of the other. C1.6 and
         // C1.7 name row 5 and add a shape field to this result without a code of their own.
         return (P("dHR=E") && 3 * len(N - 1) > len(N - 2) && 3 * len(N - 2) > len(N - 1)
                 && (seg(N - 1) == 2 || 0.4 < std::abs(dir(N) - dir(N - 1))) && (N != 4 || H() <= 4 * (V(3).Y - V(2).Y)))
             || (P("LEu") && 3 * len(1) > len(2) && 3 * len(2) > len(1));
     }},
    {"C1.6", "", 0, [] { return lead() > 0 && (seg(1) == 2 || seg(1) == 4) && W() * 1.5 > H(); },
     [] { Self().ShapeTag().Y = 2162; }, 0, 0, 5},
    {"C1.7", "DHR=E", 0, [] { return P("DHR=E"); }, [] { Self().ShapeCode().X = 301; }, 0, 0, 5},
    {"C1.8", "RH, RL", 10,
     [] {
         // Lets RL through when its second leg is a short return that stops near other ink. With
         // len(1) = 100, len(2) = 30 and DU() = 6, a distance of 5 is enough: 6 * 5 >= 30 and 6 <
         // 7.5.
         auto backLeft = [] {
             if (!(P("RL") && 3 * len(2) < len(1) && len(2) > DU()))
                 return false;
             // Nearest() is read only after dint(Vn()), here and in C2.13; keep that order, as the
             // point belongs to the distance just measured.
             const int d = dint(Vn());
             return 6 * d >= len(2) && DU() < d * 1.5 && Vn().Y > Nearest().Y;
         };
         // The second leg must be clearly shorter than the first but more than a twentieth of it.
         // From pass 3 the stroke must also be over 1.2 times as wide as high.
         return (P("RH") || backLeft()) && (Pass <= 3 || Self().ShapeTag().X != 2) && len(2) * 1.2 < len(1)
             && 2 * len(2) < FH() && 20 * len(2) > len(1) && (Pass < 3 || H() * 1.2 < W());
     }},
    {"C1.9", "E0udaRdHl, rEuL0wudH", 142,
     [] {
         // The two patterns are the same shape from opposite ends, which is why one must finish
         // below its start and the other above it. The bend search comes last among the pattern
         // checks, so it runs only for strokes that already fit.
         return ((P("E0udaRdHl") && Vn().Y > V(1).Y && (seg(2) != 2 || 2.3 >= ang(2)))
                 || (P("rEuL0wudH") && Vn().Y < V(1).Y))
             && FindLastDiagonalBend(Stroke) > 0 && R().X - W() / 3 > B().X;
     },
     [] {
         // The points below are numbered in the stroke as this call leaves it. Key points 2 and 5
         // hold the same point on purpose of the code's layout: both are V(2), with the right end
         // and the last point between them.
         normalizeKeepingLast();
         KP(1) = V(1);
         KP(2) = V(2);
         KP(3) = R();
         KP(4) = Vn();
         KP(5) = V(2);
     }},
    {"C1.10", "HD, UE", 53,
     [] {
         // The short leg is the first one in HD and the last one in UE. With the other leg at 60,
         // it may run from 5 (15 * 5 > 60) up to just under 120, and never below DU().
         return ((P("HD") && len(1) < 2 * len(2) && 15 * len(1) > len(2) && len(1) >= DU())
                 || (P("UE") && len(2) < 2 * len(1) && 15 * len(2) > len(1) && len(2) >= DU()))
             && T().X > B().X && 2.7 > ang(2);
     }},
    {"C1.11", "HDR, LUE", 54,
     [] {
         // Reversal turns legs 1, 2, 3 into 3, 2, 1 and point 2 into point 3, so both halves test
         // the same corner and the same pair of legs.
         return (P("HDR") && len(1) < len(2) && 2.7 > ang(2)) || (P("LUE") && len(3) < len(2) && 2.7 > ang(3));
     }},
    {"C1.12", "HDRU, DLUE", 55,
     [] {
         // With five points, point i of one direction is point 6 - i of the other: the height
         // check on points 2 and 5 becomes one on points 4 and 1.
         return (P("HDRU") && len(1) < len(2) && 2.7 > ang(2) && near(V(2).Y, V(5).Y, 8))
             || (P("DLUE") && len(4) < len(3) && 2.7 > ang(4) && near(V(1).Y, V(4).Y, 8));
     }},
    {"C1.13", "HDRUL, RDLUE", 66,
     [] {
         // With six points, point i becomes 7 - i, so the height check on points 2 and 5 serves
         // both directions. The gap between the ends is tested after Mark(1): with DU() = 10, a
         // gap of 20 gives 66, while 21 fails here and goes on to C1.14 and code 56.
         return ((P("HDRUL") && len(1) < len(2) && 2.7 > ang(2) && V(6).X + 2 * DU() > V(1).X)
                 || (P("RDLUE") && len(5) < len(4) && 2.7 > ang(5) && V(6).X - (2 * DU()) < V(1).X))
             && near(V(2).Y, V(5).Y, 8) && Mark(1) && dist(V(1), Vn()) <= 2 * DU();
     }},
    {"C1.14", "", 56, [] { return true; }, nullptr, 13, 1},
    {"C1.15", "RHD", 59, [] { return P("RHD") && R().X - W() / 4 > B().X; }, [] { KP(1) = V(3); }},
    {"C1.16", "LDR, LUR", 41,
     [] {
         // The ends must line up vertically without closing the figure. Ends that count as near
         // each other are still accepted when their gap is at least a third of the height, such as
         // 30 for H() = 90.
         return (P("LDR") || P("LUR")) && near(V(1).X, Vn().X, 5)
             && (!pnear20(V(1), Vn()) || 3 * dist(V(1), Vn()) >= H());
     }},
    {"C1.17", "RDL, RUL, RHL", 42,
     [] {
         // RHL is admitted only in pass 1 and with its centre left of point 3. The last leg must
         // be more than two thirds of the first: over 40 when the first is 60.
         return (P("RDL") || P("RUL") || (P("RHL") && Pass == 1 && 2.2 > dir(3) && C().X < V(3).X))
             && near(V(1).X, Vn().X, 5) && 3 * len(3) > 2 * len(1)
             && (!pnear20(V(1), Vn()) || 3 * dist(V(1), Vn()) >= H());
     }},
    {"C1.18", "RDHL", 42,
     [] {
         // The H leg must be a minor joint between the two long ones: with legs 2 and 4 at 60
         // each, leg 3 has to be shorter than 20.
         return P("RDHL") && near(V(1).X, Vn().X, 10) && len(2) + len(4) > 6 * len(3)
             && (!pnear20(V(1), Vn()) || 3 * dist(V(1), Vn()) >= H());
     }},
    {"C1.19", "RDh-1lw-u, RDhL", 17,
     [] {
         // One small leading piece is tolerated if it is at most a fifth of the height, and from
         // pass 4 at any length; two are not. The last clause refuses an end that lies in the left
         // quarter and also within a tenth of the height from the bottom.
         return P("RDh-1lw-u") && lead() < 2 && (lead() != 1 || Pass >= 4 || 5 * len(1) <= H()) && Kind() != 51
             && len(2) > H() / 2
             && (hook("V", "A", 2.0, 0)
                 || (P("RDhL") && len(1) > R().X - Vn().X && FW() / 20 > R().X - Vn().X))
             && (W() / 4 + L().X <= Vn().X || B().Y - H() / 10 >= Vn().Y);
     }},
    {"C1.20", "RdH-0lw", 15,
     [] {
         // Mark(1) separates the basic shape from the finer end tests. A stroke that passes the
         // mark and fails later, as a plain RH does by the final clause, goes to C1.21 and gets 5
         // if the rest of the stroke is long enough against leg 1. With LEN() = 100, len(1) = 58
         // passes (42 * 1.4 = 58.8) and 59 fails, leaving C1.22 to give 10.
         return P("RdH-0lw") && Kind() != 51 && 8 * len(1) > LEN() && W() < 4 * (R().X - Vn().X)
             && H() / 2 + V(1).Y < Vn().Y && Self().ShapeCodes4().Y != 1025
             && (Pass <= 3 || Self().ShapeTag().X != 2) && Mark(1)
             && (B().Y - H() / 20 > Vn().Y || (Vn().Y < B().Y && B().X - W() / 5 > Vn().X)
                 || (seg(2) == 1 && len(2) * 1.5 > len(3) && (N != 4 || 2.8 >= ang(3))))
             && (B().Y - H() / 8 >= Vn().Y || Vn().X >= V(1).X - (2 * DU())) && !P("RH");
     }},
    {"C1.21", "", 5,
     [] { return Self().ShapeTag().Y != 2 && Mark(2) && (LEN() - len(1)) * 1.4 > len(1); }, nullptr, 20, 1},
    {"C1.22", "", 10, [] { return true; }, nullptr, 21, 2},
};

// Roof shapes: the peak becomes the top point.
void roofTop() { Self().Topmost = SEGPT(1, "A=H=D"); }

// Collects the pattern half of C2.24. In the last form, the R leg must start more than a quarter
// of the way down from the start to where the U or E leg begins: with those heights at 10 and 90,
// below 30.
bool roundCornerDown()
{
    return P("dhR=Ea-2dhlw-u") || P("dhR=EA-1dhlw")
        || (P("D=HRH") && H() < 3 * (V(2).Y - T().Y) && H() < 4 * (V(4).Y - V(3).Y))
        || (P("AR-a-2dhlw-u") && dir(2) > 1.1) || (P("DAR-a-2dhlw-u") && 2.5 * len(1) > H())
        || (P("dh-ueR-a-2dhlw-u") && V(segidx(1, "R")).Y > V(1).Y + (V(segidx(1, "U=E")).Y - V(1).Y) / 4
            && (!cross() || !xinE(X1(), 5)));
}

// Row order matters in this table, as broad patterns such as DR or RD stand after the special
// forms they could swallow. Longer chains also run through it: C2.56 is followed by 57, 58 and 59,
// each naming the row before it, and C2.60 refines row 59.
const Rule CascadeC2[] = {
    {"C2.1", "0arEuL", 15,
     [] {
         // After Mark(1) only the position of the start and end, or a last-but-one leg longer than
         // the last, is in question; a stroke that fails there still gets 5 from C2.2.
         return P("0arEuL") && Kind() != 51 && 8 * len(N - 1) > LEN() && W() < 4 * (R().X - V(1).X)
             && H() / 2 + Vn().Y < V(1).Y && Mark(1)
             && (B().Y - H() / 20 > V(1).Y || (Vn().Y < B().Y && B().X - W() / 5 > Vn().X)
                 || (seg(N - 1) == 1 && len(N - 1) > len(N)));
     }},
    {"C2.2", "", 5, [] { return true; }, nullptr, 1, 1},
    {"C2.3", "", 0,
     [] {
         // Refines row 2 when one of just two legs is a stub: shorter than 4 * DU() and under a
         // third of the other. With DU() = 10, legs of 30 and 100 qualify, legs of 40 and 200 do
         // not.
         return (N == 3 && len(1) < 4 * DU() && 3 * len(1) < len(2)) || (N == 3 && len(2) < 4 * DU() && 3 * len(2) < len(1));
     },
     [] { Self().ShapeCode().X = 7887; }, 0, 0, 2},
    {"C2.4", "E=R0radH=DuErad-hlw", 121,
     [] {
         // The end must lie more than a third of the height below the start; a stroke with
         // trailing pieces must also stop more than an eighth of the width short of the right
         // edge.
         return P("E=R0radH=DuErad-hlw") && (trail() == 0 || R().X - W() / 8 > Vn().X) && H() < 3 * (Vn().Y - V(1).Y);
     },
     [] {
         // Key point 2 has to be set first, because the trace that yields key point 1 runs from
         // the start to it.
         KP(2) = SEGPT(2, "E");
         KP(1) = trace(V(1), KP(2), 'R');
     }},
    {"C2.5", "LdAr, lWuR", 39,
     [] { return (P("LdAr") || P("lWuR")) && near(V(1).X, Vn().X, 20) && 2 * H() > W() && 2 * W() > H(); }},
    {"C2.6", "RDA", 26, [] { return P("RDA") && dir(4) < 0.5 && H() > 3 * (V(4).Y - V(3).Y); }},
    {"C2.7", "ED", 12,
     [] { return Pass > 2 && P("ED") && Vn().X < R().X && 2 * len(1) > H() && Mark(1) && len(2) > H() / 2; }},
    {"C2.8", "", 140, [] { return true; }, nullptr, 7, 1},
    {"C2.9", "A=RaH=Dh-1erar-e, E=RHE=RHe-rar-e, R=A=E0rlL=H0lrAdH0lr-are, R=A=E0rlL=H0lrAdHlR", 82,
     [] {
         // Three pattern groups bring their own limits on the first leg, then share the tests on
         // overall shape. Unless the stroke is at least 1.2 times as wide as high, it must end in
         // the lowest third: with B().Y = 100 and H() = 90, at 70 or below.
         return ((P("A=RaH=Dh-1erar-e") && 3 * len(1) <= W() && trace(SEGPT(2, "E=R"), Vn(), 'T').Y > H() / 3 + T().Y)
                 || (P("E=RHE=RHe-rar-e") && 2 * len(1) <= W() && H() / 5 + T().Y < V(4).Y)
                 || ((P("R=A=E0rlL=H0lrAdH0lr-are") || P("R=A=E0rlL=H0lrAdHlR")) && 2 * len(1) <= W() && C().Y < Vn().Y))
             && 2 * W() > H() && SEGPT(1, "H=D").X < R().X - W() / 3
             && (!P("RHRHR") || C().X >= V(2).X || C().X >= V(4).X) && (W() >= 1.2 * H() || B().Y - H() / 3 <= Vn().Y)
             && (!P("1raDaR") || 3 * (SEGPT(1, "D").X - L().X) <= W());
     }},
    {"C2.10", "", 0,
     [] {
         // Refines row 9. The index of the first D or H leg is used twice: for the direction at i
         // + 1, and for the point where that leg starts, which must be at least a third of the
         // width right of the start.
         const int i = segidx(1, "D=H");
         return seg(1) == 2 && V(1).X == L().X && 2.2 > dir(i + 1) && N < 7 && W() <= 3 * (V(i).X - V(1).X);
     },
     [] { Self().ShapeTag().X = 1406; }, 0, 0, 9},
    {"C2.11", "Ra-dhR", 0, [] { return P("Ra-dhR") && SEGPT(1, "D=H").X > W() / 3 + L().X; },
     [] { Self().ShapeCodes4().X = 2; }, 0, 0, 9},
    {"C2.12", "R=E=ADaRe", 0, [] { return P("R=E=ADaRe"); }, [] { Self().ShapeCodes4().X = 6; }, 0, 0, 9},
    {"C2.13", "DE, DRE", 13,
     [] {
         // A very short second leg is accepted in DE only if it exceeds a tenth of the first or,
         // with DU() above 15, DU() itself.
         if (!(((P("DE") && (10 * len(2) > len(1) || (DU() > 15 && len(2) > DU())))
                || (P("DRE") && div(len(1), len(2)) > 3))
               && Vn().Y > V(1).Y && C().X < Vn().X))
             return false;
         bool endOk = Vn().X >= T().X || Vn().X >= R().X;
         if (!endOk) {
             // Reached only when the end is left of both the top and the right point. It then has
             // to keep two drawing units from other ink or not lie left of the nearest point,
             // which is read after the dint call.
             endOk = dint(Vn()) >= 2 * DU() || Vn().X >= Nearest().X;
         }
         // ShapeTag().X comes after the mark, so a stroke of the right shape without the 5 goes on
         // to C2.14 for 19, or to C2.15 for 8.
         return endOk && Mark(1) && Self().ShapeTag().X == 5;
     }},
    {"C2.14", "", 19, [] { return 1.4 < ang(2) && len(2) * 1.5 > len(1); }, nullptr, 13, 1},
    {"C2.15", "", 8, [] { return true; }, [] { Self().ShapeTag().Y = 1; }, 14, 1},
    {"C2.16", "E=UrAr", 7,
     [] {
         // The top must sit well towards the left. With L().X = 0, T().X = 20 and R().X = 110 the
         // second form holds, since 80 < 90. The A leg must begin within the left 40 percent of
         // the width.
         return P("E=UrAr") && 2.6 > dir(2) && (2 * dist(L(), T()) < dist(T(), R()) || 4 * (T().X - L().X) < R().X - T().X)
             && 1.0 > dir(segidx(1, "A") + 1) && V(segidx(1, "A")).X < (W() * 0.4) + L().X
             && (!P("E=URAr") || 3 * len(2) <= W());
     }},
    {"C2.17", "RdA, EdA", 58,
     [] {
         // The rise to the right can qualify in three ways. With W() = 100 and FW() = 200, it
         // passes when it spans over 25, or over 20 by the FW() test, or at least 15 if the last
         // leg is also more than half the first.
         return (P("RdA") || (P("EdA") && dir(2) > 2.5 && C().Y > L().Y)) && len(1) * 1.7 < LEN() && Pass < 4
             && (Pass > 2 || len(1) < len(N - 1))
             && (W() < 4 * (Vn().X - V(2).X) || 10 * (Vn().X - V(2).X) > FW()
                 || (W() < 7 * (Vn().X - V(2).X) && 2 * len(N - 1) > len(1)))
             && R().X - W() / 8 < Vn().X;
     }},
    {"C2.18", "RULD, URDL", 69,
     [] {
         // The end must drop below the start by more than half the distance from top to start:
         // with T().Y = 0 and V(1).Y = 40, past 60. URDL makes the same test with the ends
         // exchanged.
         return ((P("RULD") && near(V(1).X, V(N - 1).X, 10) && (V(1).Y - T().Y) / 2 + V(1).Y < Vn().Y)
                 || (P("URDL") && near(Vn().X, V(2).X, 10) && Vn().Y + (Vn().Y - T().Y) / 2 < V(1).Y))
             && H() > 4 * DU();
     }},
    {"C2.19", "DR, DAR, AR", 19,
     [] {
         // The helper skips leading pieces, so with lead() = 1, l(1) is len(2); trail() does the
         // same at the far end. The first and last main legs must be within a factor of seven of
         // each other. A 4 in ShapeTag().X, as C0.2 writes it, blocks the row.
         auto l = [](int i) { return len(lead() + i); };
         return (P("DR")
                 || (P("DAR") && l(2) < l(1) && l(2) < l(3) && l(1) + l(3) > 2 * l(2) && (2 * l(2) < l(1) || 2 * l(2) < l(3)))
                 || (P("AR") && Pass == 1 && 1.2 < dir(2) && len(1) < len(2) && 5 * len(1) > len(2)))
             && 7 * len(N - 1 - trail()) > l(1) && 7 * l(1) > len(N - 1 - trail()) && C().Y < Vn().Y
             && Self().ShapeTag().X != 4;
     }},
    {"C2.20", "", 0, [] { return lead() > 0 && (seg(1) == 2 || seg(1) == 4) && W() * 1.5 > H(); },
     [] { Self().ShapeTag().Y = 2162; }, 0, 0, 19},
    {"C2.21", "RD, RAD", 20,
     [] {
         // The joint in RAD must be shorter than both main legs by a factor of 1.5 and than at
         // least one by a factor of 2. Legs of 40, 18 and 28 pass: 27 < 28 and 36 < 40. Up to pass
         // 3 the stroke must end at its lowest point and have no extra pieces at either end.
         auto l = [](int i) { return len(lead() + i); };
         return (P("RD")
                 || (P("RAD") && l(2) * 1.5 < l(1) && l(2) * 1.5 < l(3) && (2 * l(2) < l(1) || 2 * l(2) < l(3))))
             && 7 * len(N - 1 - trail()) > l(1) && 7 * l(1) > len(N - 1 - trail()) && (Vn().Y == B().Y || Pass > 3)
             && ((lead() == 0 && trail() == 0) || Pass > 3);
     }},
    {"C2.22", "RU, DL, REU, DHL", 48,
     [] {
         // The joint must be under half of at least one main leg, so legs of 40, 18 and 28 pass.
         return ((P("RU") && (lead() <= 0 || C().Y <= V(1).Y)) || P("DL")
                 || ((P("REU") || P("DHL")) && len(2) * 1.5 < len(1) && len(2) * 1.5 < len(3)
                     && (2 * len(2) < len(1) || 2 * len(2) < len(3))))
             && 7 * len(N - 1) > len(1) && 7 * len(1) > len(N - 1);
     }},
    {"C2.23", "UR, LD, UER, LHD", 47,
     [] {
         // Stricter than C2.22: the joint must be under half of both main legs, so 40, 18 and 28
         // fail here because 36 is not below 28.
         return (P("UR") || P("LD")
                 || ((P("UER") || P("LHD")) && len(2) * 1.5 < len(1) && len(2) * 1.5 < len(3) && 2 * len(2) < len(1)
                     && 2 * len(2) < len(3)))
             && 7 * len(N - 1) > len(1) && 7 * len(1) > len(N - 1) && (!P("URD") || H() / 3 + T().Y >= Vn().Y);
     },
     [] {
         // V(N - 1) is the corner before the last point, whatever joint lies earlier, and is read
         // after the direction is settled.
         normalizeKeepingLast();
         KP(1) = V(N - 1);
     }},
    {"C2.24", "dhR=Ea-2dhlw-u, dhR=EA-1dhlw, D=HRH, AR-a-2dhlw-u, DAR-a-2dhlw-u, dh-ueR-a-2dhlw-u", 6,
     [] {
         if (!(roundCornerDown() && (N != 5 || seg(4) != 2 || C().X <= V(5).X)
               && (!P("DURDL") || C().Y <= V(3).Y || C().X <= Vn().X) && Vn().Y > V(2).Y && R().X - W() / 15 > Vn().X))
             return false;
         // k is the first R or E leg. Its start corner must be open enough, and its end must stay
         // below the top quarter of the drop: with V(1).Y = 0 and V(k).Y = 80, lower than 20. The
         // key point is then taken from the same R or E search.
         const int k = segidx(1, "R=E");
         return ang(k) > 0.7 && V(k + 1).Y > V(1).Y + (V(k).Y - V(1).Y) / 4;
     },
     [] { KP(1) = SEGPT(1, "R=E"); }},
    {"C2.25", "hd-uEraDH", 0, [] { return P("hd-uEraDH"); }, [] { Self().LinkCodes().X = 6042; }, 0, 0, 24},
    {"C2.26", "DRD, DRAD", 23,
     [] {
         // The middle leg may not dwarf its neighbours: with leg 2 at 60, legs 1 and 3 of DRD must
         // exceed 15, and leg 1 must stay under 240. DRAD is accepted from pass 2, with its fourth
         // leg held against legs 2 and 3.
         return (P("DRD") && 4 * len(1) > len(2) && 4 * len(3) > len(2) && 4 * len(2) > len(1))
             || (Pass > 1 && P("DRAD") && 4 * len(1) > len(2) && len(4) * 1.5 > len(3) && 8 * len(4) > len(2)
                 && 4 * len(2) > len(1));
     },
     [] { KP(1) = V(2); }},
    {"C2.27", "RaDaR", 26, [] { return P("RaDaR") && 8 * len(1) > H() && 8 * len(3) > H() && len(1) < 4 * H(); }},
    {"C2.28", "URU, DLD", 73,
     [] { return (P("URU") || P("DLD")) && 4 * len(1) > len(2) && 4 * len(3) > len(2) && 4 * len(2) > len(1); }},
    {"C2.29", "RUR", 74, [] { return P("RUR") && 4 * len(1) > len(2) && 4 * len(3) > len(2) && 4 * len(2) > len(1); }},
    {"C2.30", "DL=RU=W", 13,
     [] {
         return P("DL=RU=W") && near(V(1).Y, Vn().Y, 5) && C().Y > V(1).Y && C().Y > Vn().Y
             && W() < 2 * (Vn().X - V(1).X) && !pnear(V(1), Vn()) && Mark(1) && Vn().Y > (H() * 0.4) + V(1).Y
             && Vn().X > V(1).X;
     }},
    {"C2.31", "", 40, [] { return true; },
     [] {
         // For strokes that passed Mark(1) in C2.30 but not its last tests. Turning those that end
         // left of their start makes this code's strokes run left to right; equal X values are
         // left as drawn.
         if (Vn().X < V(1).X)
             ReverseStroke(Stroke);
     },
     30, 1},
    {"C2.32", "HR=AU=E=W", 13,
     [] {
         return P("HR=AU=E=W") && len(1) > len(3) && len(2) > len(3) && dir(3) < 0.5 && (seg(N - 1) != 3 || 2.6 >= ang(N - 1));
     }},
    {"C2.33", "HARU=E=W", 13,
     [] {
         return P("HARU=E=W") && len(1) > len(4) && H() / 3 + V(1).Y < Vn().Y && dir(4) < 0.5
             && (seg(N - 1) != 3 || 2.6 >= ang(N - 1));
     }},
    {"C2.34", "ArEwl", 13,
     [] {
         return P("ArEwl") && H() > R().X - Vn().X && len(segidx(1, "E")) * 2.5 > W() && dir(segidx(1, "E") + 1) > 2.0
             && C().X < Vn().X;
     }},
    {"C2.35", "DEU=W", 13,
     [] { return P("DEU=W") && 2.4 < dir(3) && len(2) > len(3) * 1.5 && len(1) > len(3) * 1.5; }},
    {"C2.36", "DAU", 13,
     [] { return P("DAU") && Pass > 1 && 0.6 > dir(3) && len(3) < len(1) * 1.5 && len(2) * 1.8 > len(3); }},
    {"C2.37", "UR=LD", 43, [] { return P("UR=LD") && near(V(1).Y, Vn().Y, 5) && C().X < Vn().X; }},
    {"C2.38", "RDRD", 84, [] { return P("RDRD"); }},
    {"C2.39", "URUR", 85, [] { return P("URUR"); }},
    {"C2.40", "RURDR, LULDL", 86, [] { return P("RURDR") || P("LULDL"); }},
    {"C2.41", "URURDRD, ULULDLD", 87, [] { return P("URURDRD") || P("ULULDLD"); }},
    {"C2.42", "RDRUR, LDLUL", 88, [] { return P("RDRUR") || P("LDLUL"); }},
    {"C2.43", "URDRURD, ULDLULD", 89, [] { return P("URDRURD") || P("ULDLULD"); }},
    {"C2.44", "URDRURDh-1lw-u, d-1ar-eULDLULD", 89,
     [] { return (P("URDRURDh-1lw-u") || P("d-1ar-eULDLULD")) && hook("V", "A", 2.0, 0); },
     [] { Self().ShapeTag().X = 88; }},
    {"C2.45", "DRDLD, URULU", 91, [] { return P("DRDLD") || P("URULU"); }},
    {"C2.46", "DLDRD, ULURU", 90, [] { return P("DLDRD") || P("ULURU"); }},
    {"C2.47", "DRDL, RULU", 92, [] { return P("DRDL") || P("RULU"); },
     [] { KP(1) = seg(1) == 1 ? V(2) : V(4); }},
    {"C2.48", "RDLD, URUL", 93, [] { return P("RDLD") || P("URUL"); }},
    {"C2.49", "DLDR, LURU", 94, [] { return P("DLDR") || P("LURU"); }},
    {"C2.50", "LDRD, ULUR", 95, [] { return P("LDRD") || P("ULUR"); }},
    {"C2.51", "LURDL, RULDR", 83,
     [] {
         // The two patterns mirror each other left to right, so the overshoot of more than a tenth
         // of the width is measured to the right in one and to the left in the other.
         return ((P("LURDL") && Vn().X - W() / 10 > V(1).X) || (P("RULDR") && W() / 10 + Vn().X < V(1).X))
             && near(V(1).Y, Vn().Y, 10);
     }},
    {"C2.52", "DaReuw, DaRW", 13,
     [] {
         // The required drop shrinks for flat strokes, as in B12, but here the loosest step is
         // also open to strokes over 1.5 times as wide as high after pass 3, or to a DaRW that
         // stops more than a tenth of the width before the right edge.
         return P("DaReuw") && len(N - 1) < len(1) * 1.5 && (seg(N - 1) != 3 || 2.4 >= ang(N - 1))
             && (seg(2) != 4 || len(2) <= 2 * len(3))
             && (Vn().Y > (H() * 0.4) + V(1).Y || (W() * 1.5 > H() && H() < FH() / 5 && Vn().Y > (H() * 0.2) + V(1).Y)
                 || (W() > H() * 1.5 && (H() < FH() / 10 || Pass > 3 || (P("DaRW") && R().X - W() / 10 > Vn().X))
                     && Vn().Y > V(1).Y))
             && W() / 3 + L().X < Vn().X;
     }},
    {"C2.53", "E=RaDaReuw, RDEuw", 21,
     [] {
         return (P("E=RaDaReuw")
                 || (P("RDEuw") && 2.4 < dir(4) && len(N - 1) * 1.8 < H() && H() > 4 * std::abs(V(1).Y - V(2).Y)))
             && H() / 3 + V(2).Y < Vn().Y && H() / 4 + T().Y > V(1).Y;
     }},
    {"C2.54", "AL=W=Hl", 16,
     [] {
         // A shorter second leg is allowed a smaller turn: under half of leg 1, dir(2) must exceed
         // 1.0; between half and the full length, it must exceed 1.3.
         return P("AL=W=Hl") && (P("AL=Hl") || dir(3) < dir(2)) && 0.3 < std::abs(dir(2) - dir(3))
             && (P("AL=Wl") || ang(2) < 2.0)
             && ((2 * len(2) < len(1) && 1.0 < dir(2)) || (len(2) < len(1) && 1.3 < dir(2)));
     }},
    {"C2.55", "AL=Wl", 57, [] { return Pass < 4 && P("AL=Wl"); }},
    {"C2.56", "dAr-euw, hdAr-euw, AW, AEu, AW=U=E", 4,
     [] {
         // Mark(1) closes this group, so a stroke rejected here also misses C2.57 to C2.59, which
         // continue from that mark. The checks below decide only between code 4 and those rows:
         // 40, then 130, then 14.
         if (!(Pass < 4 && (P("dAr-euw") || (P("hdAr-euw") && 1.5 * len(segidx(1, "A")) > LEN()))
               && (H() / 3 + V(1).Y < Vn().Y || (Pass == 3 && V(1).Y - H() / 5 <= Vn().Y))
               && 3 * (B().X - L().X) > R().X - B().X && (5 * H() > W() || Pass == 3)
               && (seg(1) != 1 || B().Y - H() / 3 >= V(2).Y) && (!P("DAEu") || !tall() || B().Y - H() / 3 >= Vn().Y)
               && (C().Y <= Vn().Y || C().X <= Vn().X) && Mark(1)))
             return false;
         if (P("AW") && (ang(2) < 0.2 || (ang(2) < 0.5 && dint(V(3)) < 5)))
             return true;
         if (P("AEu") && 4 * LEN() < DS() && (ang(2) > 2.0 || 1.3 * len(1) > LEN()))
             return true;
         return P("AW=U=E") && 10 * len(2) < len(1);
     }},
    {"C2.57", "", 40, [] { return seg(1) == 1 && seg(N - 1) == 1 && H() / 4 + V(1).Y > Vn().Y; }, nullptr, 56, 1},
    {"C2.58", "", 130, [] { return seg(1) == 1 && xin(B(), L(), R(), 4); },
     [] { Self().ShapeCode().X = 1221; }, 57, 1},
    {"C2.59", "", 14, [] { return true; }, nullptr, 58, 1},
    {"C2.60", "dAR-euw", 0, [] { return P("dAR-euw") && SEGPT(1, "R").X < C().X && 1.0 < dir(2); },
     [] { Self().ShapeCode().X = 160; }, 0, 0, 59},
    {"C2.61", "E=R=AdAr-1euw, R=ADAr1eu", 21,
     [] {
         // Everything after the mark narrows 21; what fails there is still taken by C2.62 as 22.
         return P("E=R=AdAr-1euw") && len(N - 1) * 1.5 < H() && H() > 2 * std::abs(V(1).Y - V(2).Y)
             && (!P("E=R=AdAW") || dir(N - 2) <= dir(N - 1)) && Mark(1) && P("R=ADAr1eu") && 2.2 > ang(3)
             && dir(4) < 0.5;
     }},
    {"C2.62", "", 22, [] { return true; }, nullptr, 61, 1},
    {"C2.63", "EDR", 21, [] { return Pass == 4 && P("EDR") && H() / 3 + T().Y > V(1).Y; }},
    {"C2.64", "R0adH0daReuw", 18, [] { return P("R0adH0daReuw") && H() / 2 + T().Y < Vn().Y; }},
    {"C2.65", "aRlHdaRe", 101, [] { return P("aRlHdaRe"); }},
    {"C2.66", "0arEu-dA0re, 0hlWu-dH0lw", 7,
     [] {
         // The allowance grows with the pass: for H() = 120 it is 30, 40, 60 and 120 in passes 1
         // to 4. Both side ends must lie within it above the bottom, so early passes accept only
         // roofs whose feet reach nearly as low as the lowest point. After the mark, the left arm
         // must be under half the right for 7; otherwise C2.67 and C2.68 choose 29 or 30 by
         // flatness.
         const int drop = div(H(), 5 - Pass);
         return (P("0arEu-dA0re") || P("0hlWu-dH0lw")) && Self().ShapeTag().X != 2 && B().Y - drop < L().Y
             && B().Y - drop < R().Y && (N != 4 || V(3).X >= V(2).X || ang(2) >= 2.0) && Mark(1)
             && 2 * dist(L(), T()) < dist(T(), R());
     }},
    {"C2.67", "", 29, [] { return 2 * H() < W(); }, roofTop, 66, 1},
    {"C2.68", "", 30, [] { return true; }, roofTop, 67, 1},
    {"C2.69", "", 0,
     [] { return T().X - L().X > (R().X - T().X) * 1.7 && R().Y - T().Y > (L().Y - T().Y) * 1.7; },
     [] { Self().ShapeCode().X = 1779; }, 0, 0, 67, 68},
    {"C2.70", "euRdh", 43,
     [] {
         return P("euRdh") && near(V(1).Y, Vn().Y, 20) && W() > H() * 1.8 && (!P("ERdh") || 2.4 >= dir(2));
     }},
    {"C2.71", "E0udaReHd, E0udAHd", 31,
     [] {
         return Pass < 3 && (P("E0udaReHd") || P("E0udAHd")) && Self().ShapeTag().X != 2
             && (!P("EReHd") || ang(2) <= 2.5) && dist(V(1), SEGPT(1, "R=A")) > H() / 5;
     }},
    {"C2.72", "EAH", 0,
     [] {
         // Every leg must be more than a third of each other one: 30, 40 and 85 pass (90 > 85),
         // 30, 40 and 95 do not. The end must also fall between points 1 and 3 horizontally. The
         // row has code 0 and just records 15.
         return Pass > 1 && P("EAH") && V(4).X > V(1).X && V(4).X < V(3).X && V(4).Y > V(1).Y
             && 3 * len(1) > len(2) && 3 * len(1) > len(3) && 3 * len(2) > len(1) && 3 * len(2) > len(3)
             && 3 * len(3) > len(1) && 3 * len(3) > len(2) && ang(2) < 1.8 && ang(3) < 1.8;
     },
     [] { Self().ShapeCodes2().X = 15; }},
    {"C2.73", "EuR, LdH", 7,
     [] {
         // The mark stands before the tests for exactly two legs with the peak at point 2 and
         // nearer the left end. Strokes failing those become 32 through C2.74, which sets the same
         // key point.
         return ((P("EuR") && 2.4 > ang(N - 1) && 4 * len(N - 1) > W() && 4 * len(1) > W() && 40 * len(N - 1) > FW())
                 || (P("LdH") && 2.4 > ang(2) && 4 * len(N - 1) > W() && 4 * len(1) > W() && 40 * len(1) > FW()))
             && Mark(1) && N == 3 && pnear20(V(2), T()) && near(L().Y, R().Y, 15) && T().X - L().X < R().X - T().X;
     },
     [] {
         normalizeKeepingLast();
         KP(1) = V(N - 1);
     }},
    {"C2.74", "", 32, [] { return true; },
     [] {
         normalizeKeepingLast();
         KP(1) = V(N - 1);
     },
     73, 1},
    {"C2.75", "LURDl, LDRUl, RULDr, RDLUr, URDLu, ULDRu, DRULd, DLURd", 66,
     [] {
         // The patterns cover the four starting directions with both ways round, each ending in a
         // small repeat of the first leg; the ends must meet as well.
         return (P("LURDl") || P("LDRUl") || P("RULDr") || P("RDLUr") || P("URDLu") || P("ULDRu") || P("DRULd")
                 || P("DLURd"))
             && pnear(V(1), Vn());
     }},
    {"C2.76", "eUeRaDh-1lw-u", 34,
     [] {
         // After the mark, the start must hang clearly lower than the far side: if that side
         // reaches 80 below the top, the start must be more than 100 below it. Strokes that fail
         // go to C2.77, which tags kind 128, then to 62 or 33.
         return P("eUeRaDh-1lw-u") && hook("V", "N", 2.0, 1) && H() / 3 + T().Y < V(1).Y && W() / 3 + V(1).X < Vn().X
             && Mark(1) && V(1).Y - T().Y > 5 * (std::max(Vn().Y, V(N - 1).Y) - T().Y) / 4;
     }},
    {"C2.77", "", 0, [] { return Kind() == 128; }, [] { Self().ShapeTag().X = 69; }, 76, 1},
    {"C2.78", "", 62, [] { return seg(1) == 3; }, nullptr, 77, 1},
    {"C2.79", "", 33, [] { return true; }, nullptr, 78, 1},
    {"C2.80", "d-1ar-eUwLhDh", 34,
     [] {
         // Counterpart of C2.76 for the other drawing direction, so here the end is compared with
         // points 1 and 2.
         return P("d-1ar-eUwLhDh") && hook("V", "U", 2.0, 1) && Kind() != 128 && Mark(1)
             && Vn().Y - T().Y > 5 * (std::max(V(1).Y, V(2).Y) - T().Y) / 4;
     }},
    {"C2.81", "", 62, [] { return seg(N - 1) == 3; }, nullptr, 80, 1},
    {"C2.82", "", 33, [] { return true; }, nullptr, 81, 1},
    {"C2.83", "RDh-1lw-u", 17,
     [] { return P("RDh-1lw-u") && Kind() != 51 && C().X < Vn().X && hook("V", "A", 2.0, 0); }},
    {"C2.84", "LURDh-1lw-u, d-1ar-eULDR", 71,
     [] {
         return ((P("LURDh-1lw-u") && near(V(1).X, R().X, 10) && yin(V(1), T(), B(), 5))
                 || (P("d-1ar-eULDR") && near(Vn().X, R().X, 10) && yin(Vn(), T(), B(), 5)))
             && hook("V", "A", 2.0, 0);
     },
     [] {
         normalizeKeepingLast();
         KP(1) = V(1);
         KP(2) = V(2);
     }},
    {"C2.85", "LU=ERD=H-1lw-u, d-1arELH=DR", 61,
     [] {
         return ((P("LU=ERD=H-1lw-u") && Vn().X < V(1).X && H() / 2 + V(1).Y > B().Y)
                 || (P("d-1arELH=DR") && Vn().X > V(1).X && H() / 2 + Vn().Y > B().Y))
             && cross() && crossings() == 1;
     },
     [] {
         // The crossing is saved before the direction call and stored after it, so key point 1 is
         // the crossing the condition examined, while key point 2 is read from the stroke as the
         // call leaves it.
         const PadPoint x1 = X1();
         normalizeKeepingLast();
         KP(2) = V(2);
         KP(1) = x1;
     }},
    {"C2.86", "R=EHA0dhlW", 45,
     [] {
         // Point 3 has to lie between the start and point 2 horizontally, more than a sixth of the
         // width short of point 2, and below the start.
         return P("R=EHA0dhlW") && (seg(1) == 2 || dir(2) > 2.5) && V(3).Y > V(1).Y && V(3).X > V(1).X
             && V(2).X - W() / 6 > V(3).X && yin(V(3), T(), B(), 8) && C().Y < Vn().Y && Vn().X <= V(2).X
             && W() / 5 + V(2).X > B().X;
     },
     [] { KP(1) = V(3); }},
    {"C2.87", "RULDaReU=W=E", 72,
     [] { return P("RULDaReU=W=E") && Vn().Y > V(2).Y - (2 * DU()) && near(V(1).X, L().X, 10); }},
    {"C2.88", "RDLhdaReU=W=E, RDLhDaRe", 70,
     [] {
         return (P("RDLhdaReU=W=E") || P("RDLhDaRe")) && Vn().Y > V(3).Y - (2 * DU()) && near(V(1).X, L().X, 10);
     }},
    {"C2.89", "LDaReU=W=E", 66,
     [] {
         // Beyond the mark, the gap between the ends must be under a fifth of both height and
         // width: with 100 by 60, under 12. Wider gaps become 49 through C2.90.
         return P("LDaReU=W=E") && Vn().Y > V(1).Y - DU() && near(V(1).X, R().X, 4) && near(Vn().X, R().X, 4)
             && Mark(1) && 5 * dist(V(1), Vn()) < H() && 5 * dist(V(1), Vn()) < W();
     }},
    {"C2.90", "", 49, [] { return true; }, nullptr, 89, 1},
    {"C2.91", "1areUwLhDaRU=W", 35, [] { return P("1areUwLhDaRU=W"); }},
    {"C2.92", "A=D=HLwUwLhD=H0hl, 0reU=EeRaDaReW=U=E, LwUwLhD=H0hl, 0reU=EeRaDaR=E, 0reU=EWRaDaR, U=ERDaREU", 36,
     [] {
         // Forms that finish at the foot check that the last point is near the bottom; the
         // reversed forms check the first point instead, and some also limit how far above the
         // bottom the other end may stop.
         return (P("A=D=HLwUwLhD=H0hl") && 2 * len(1) < H() && near(Vn().Y, B().Y, 10))
             || (P("0reU=EeRaDaReW=U=E") && 2 * len(N - 1) < H() && near(V(1).Y, B().Y, 10))
             || (P("LwUwLhD=H0hl") && near(Vn().Y, B().Y, 10))
             || (P("0reU=EeRaDaR=E") && near(V(1).Y, B().Y, 10) && B().Y - H() / 10 < Vn().Y)
             || (P("0reU=EWRaDaR") && near(V(1).Y, B().Y, 10) && V(1).X < L().X + DU())
             || (P("U=ERDaREU") && near(V(1).Y, B().Y, 15) && B().Y - H() / 2 < Vn().Y);
     }},
    {"C2.93", "RULDRa-2dhlw-u, d-2areu-wLURDL", 79,
     [] {
         return (P("RULDRa-2dhlw-u") && V(5).Y > V(1).Y && near(V(1).X, V(5).X, 10) && Vn().Y > V(5).Y)
             || (P("d-2areu-wLURDL") && V(N - 4).Y > Vn().Y && near(Vn().X, V(N - 4).X, 10) && V(N - 4).Y < V(1).Y);
     },
     [] {
         // This test tells the two patterns apart: the first forces the end below V(5) and so
         // below the start, the second forces it above. Counting from the matching end gives the
         // corresponding corners, V(5) and V(3) or V(N - 4) and V(N - 2).
         if (Vn().Y > V(1).Y) {
             KP(1) = V(5);
             KP(2) = V(3);
         } else {
             KP(1) = V(N - 4);
             KP(2) = V(N - 2);
         }
     }},
    {"C2.94", "L=HDRa-2dhlw-u, d-2areu-wLUR=E", 44,
     [] {
         return (P("L=HDRa-2dhlw-u") && hook("V", "N", 1.0, 1) && ang(2) < 2.5)
             || (P("d-2areu-wLUR=E") && hook("V", "U", 1.0, 1) && ang(N - 1) < 2.5);
     },
     [] { KP(1) = Vn().Y > V(1).Y ? V(3) : V(N - 2); }},
};

}  // namespace

// The tables have internal linkage, so these runners and AddRuleTablesA are the only ways to reach
// them. The row stages return nothing, while the cascades report a bool to the caller.
void RunStageA() { RunRowStage(StageA); }
bool RunCascadeB() { return RunCascade(CascadeB); }
void RunStageC0First() { RunRowStage(StageC0First); }
void RunStageC0Rest() { RunRowStage(StageC0Rest); }
bool RunCascadeC1() { return RunCascade(CascadeC1); }
bool RunCascadeC2() { return RunCascade(CascadeC2); }

// Appends without clearing out, and the tables live as long as the program, so the views stay
// valid. The last number is the table's first row number: the second C0 part starts at 2, which
// keeps its numbers in step with its labels.
void AddRuleTablesA(std::vector<RuleTableView>& out)
{
    out.push_back({"A", StageA, int(std::size(StageA)), 1});
    out.push_back({"B", CascadeB, int(std::size(CascadeB)), 1});
    out.push_back({"C0", StageC0First, int(std::size(StageC0First)), 1});
    out.push_back({"C0", StageC0Rest, int(std::size(StageC0Rest)), 2});
    out.push_back({"C1", CascadeC1, int(std::size(CascadeC1)), 1});
    out.push_back({"C2", CascadeC2, int(std::size(CascadeC2)), 1});
}

}  // namespace recogniser::classify
