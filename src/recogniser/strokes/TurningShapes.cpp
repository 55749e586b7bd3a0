// Two sub-classifiers of the classifier: the turning strokes (strokes that
// turn back on themselves, small loops, kana-like turns; cascade T1 and
// rules T2), run in passes 1 and 2 while nothing recognised the stroke, and
// the zigzags and waves (kinds 150 to 176 and a few others), run once per
// pass on an undecided stroke.

#include "recogniser/strokes/ClassifierRules.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <cmath>
#include <string>

namespace recogniser::classify {

namespace {

// Returns a reference, so the rule actions assign key points of the current stroke straight
// through it.
PadPoint& KP(int k) { return Self().KeyPoint(k); }

bool wavePattern()
{
    // The N > 5 limit covers only the first two patterns. The second is largely the first drawn
    // from the other end, each letter replaced by its opposite, which is why one checks V(1) and
    // the other Vn().
    return (N > 5
            && ((P("eu-e-ra-dh-0lw-d-e-ra-dh-0lw") && H() / 2 + T().Y < V(1).Y)
                || (P("d-0ar-eu-wl-h-u-0ar-eu-wl-h-dh") && H() / 2 + T().Y < Vn().Y)))
        || (P("0ue-ra-dh-0lw-d-e-ra-dh-lw-uD") && B().Y - H() / 4 < Vn().Y && B().Y - H() / 8 > V(N - 1 - trail()).Y)
        || (P("Du-e-ra-dh-0lw-d-e-ra-dh-0lw") && C().Y > V(1).Y && B().Y - H() / 3 < V(lead() + 2).Y
            && (seg(N - 2 - trail()) != 2 || V(N - 2 - trail()).X >= V(N - 1 - trail()).X
                || 4 * len(N - 1 - trail()) >= len(N - 2 - trail())));
}

// A wave re-weeded: when that took vertices from a stroke of fewer than
// seven, the wave is not trusted and the stroke is unrecognised again.
void reweedWave()
{
    // The count has to be taken before the weeding, which may change it. A stroke going from 6 to
    // 5 vertices loses its kind; one going from 8 to 7 keeps it. N is refreshed either way,
    // because later rows index vertices by it.
    const int before = Self().VertexCount;
    WeedStroke(Stroke, 2);
    N = Self().VertexCount;
    if (N < before && before < 7) {
        SetKind(KindUnrecognised);
        TraceRuleWith(0, "T1.14", [] { return "stroke " + std::to_string(Stroke) + " kind 145 (wave undone)"; });
    }
}

// Written by the test of row T1.16 and read by row T1.17, which applies only when row 16 did not.
bool t1Row16Held = false;
// Set by the action of row T1.18 and read by rows T1.19 and T1.20, so it has a meaning for the
// current stroke only after row 18 has held.
PadPoint zigzagP;

// Rows refer to others by number in their trailing values (10, 13, 15, 18, 21, 26), so inserting,
// moving or deleting a row means adjusting those references. Many rows list a pattern and its
// reversal, with each letter replaced by its opposite and the order turned round, to accept either
// drawing direction.
const Rule CascadeT1[] = {
    {"T1.1", "R=EHDUW, d-1ar-eUEL", 45,
     [] {
         return ((P("R=EHDUW") && (seg(1) == 2 || dir(2) > 2.5) && V(3).Y > V(1).Y && V(1).X - W() / 4 < V(3).X
                  && V(2).X - W() / 6 > V(3).X && yin(V(3), T(), B(), 7))
                 || (P("d-1ar-eUEL") && xin(V(N - 2), L(), R(), 6) && yin(V(N - 2), T(), B(), 7)))
             && hook("V", "A", 1.5, 0) && R().X - W() / 5 >= B().X;
     },
     [] { KP(1) = V(3); }},
    {"T1.2", "EURDL, RULDH, eRaDhLWdh", 68,
     [] {
         // RULDH is EURDL drawn from the other end, so the first two alternatives make the same
         // comparisons with the roles of V(1) and Vn() exchanged.
         return (P("EURDL") && near(Vn().X, V(2).X, 10) && Vn().Y + (Vn().Y - T().Y) / 2 < V(1).Y)
             || (P("RULDH") && near(V(1).X, V(N - 1).X, 10) && Vn().Y > (V(1).Y - T().Y) / 2 + V(1).Y)
             || (P("eRaDhLWdh") && SEGPT(2, "W").Y < Vn().Y - H() / 3
                 && near(V(1).X, SEGPT(segidx(2, "L"), "W").X, 8));
     }},
    {"T1.3", "EuR1hd, 1euLdH", 77,
     [] {
         return ((P("EuR1hd") && Vn().X <= R().X && V(1).Y - H() / 2 > Vn().Y && dist(Vn(), R()) < H() / 2
                  && SEGPT(1, "R").X < R().X - W() / 4)
                 || (P("1euLdH") && V(1).X <= R().X && Vn().Y - H() / 2 > V(1).Y && dist(V(1), R()) < H() / 2
                     && SEGPT(1, "D=H").X < R().X - W() / 4))
             && W() < 2 * H();
     },
     [] { KP(1) = SEGPT(1, "L"); }},
    {"T1.4", "D=HWuL1dh, 1euRdAU=Eu, 1euRdAWu", 46,
     [] {
         return (P("D=HWuL1dh") && 2 * len(1) < H() && near(Vn().Y, V(2).Y, 8))
             || ((P("1euRdAU=Eu") || P("1euRdAWu")) && 2 * len(N - 1) < H()
                 && near(V(1).Y, SEGPT(-N, "A=U=W").Y, 5) && Vn().Y > T().Y);
     }},
    {"T1.5", "EUrE, HlDH", 37,
     [] {
         // HlDH is EUrE reversed: the first alternative measures from V(N - 1) and V(N - 2), the
         // second from V(2) and V(3). The two limits on the last line hold for both.
         return ((P("EUrE") && V(N - 1).X - (V(N - 2).X) > V(N - 1).Y - (V(N - 2).Y) && H() < 10 * (V(3).Y - R().Y)
                  && V(3).Y - R().Y < (R().X - V(3).X) * 1.2 && 5 * len(N - 1) > H())
                 || (P("HlDH") && V(2).X - V(3).X > V(2).Y - V(3).Y && H() < 10 * (V(N - 2).Y - R().Y)
                     && V(N - 2).Y - R().Y < (R().X - (V(N - 2).X)) * 1.2 && 5 * len(1) > H()))
             && 5 * H() > DS() && 7 * W() > DS();
     },
     [] { KP(1) = SEGPT(1, "R=E"); }},
    {"T1.6", "ED-1hlw-u, ED", 12,
     [] {
         // The bare ED is accepted only after pass 2, when the longer pattern has had its chances.
         // For H() = 80, len(1) and len(2) must both be at least 41.
         return ((P("ED-1hlw-u") && hook("V", "N", 1.5, 0)) || (Pass > 2 && P("ED") && Vn().X < R().X))
             && len(2) > H() / 2 && 2 * len(1) > H();
     }},
    {"T1.7", "ad-0hlW0lhdAd, uW0uerA0re-uw", 135,
     [] {
         return (P("ad-0hlW0lhdAd") && SEGPT(1, "L=W").Y < C().Y && SEGPT(2, "A").Y > V(1).Y - H() / 4
                 && (seg(N - 1) != 1 || B().Y - H() / 4 <= V(N - 1).Y))
             || (P("uW0uerA0re-uw") && SEGPT(-N, "R=A").Y < C().Y && SEGPT(N - 2, "W").Y > V(1).Y - H() / 4
                 && (seg(1) != 1 || B().Y - H() / 4 <= V(1).Y));
     }},
    {"T1.8", "EUre-dA, Wu-hlDH", 80,
     [] { return (P("EUre-dA") || P("Wu-hlDH")) && H() > 4 * (std::abs(V(1).Y - Vn().Y)); },
     [] {
         // Normalising comes first, so the key points are read from the same form of the stroke
         // whichever pattern matched. The fifth key point repeats the third.
         NormalizeStrokeDirection(Stroke);
         KP(1) = V(1);
         KP(2) = SEGPT(1, "R=E");
         KP(3) = SEGPT(2, "D=A");
         KP(4) = Vn();
         KP(5) = KP(3);
     }},
    {"T1.9", "RaD=HhLhD=HaRa-2dhlw-u", 67,
     [] { return P("RaD=HhLhD=HaRa-2dhlw-u") && hook("V", "A", 1.0, 0); }},
    {"T1.10", "dHrAd, uWlEu", 9,
     [] {
         // Mark(1) separates the tests above it from the final comparison. Row T1.11 has no test
         // of its own and refers to row 10 with mark 1, so moving the mark changes which strokes
         // can become kind 11.
         return (P("dHrAd") || P("uWlEu")) && (W() / 2 > std::abs(V(1).X - Vn().X) || W() * 2.5 < H())
             && yin(L(), T(), B(), 4) && Mark(1) && H() / 10 + L().Y > B().Y;
     }},
    {"T1.11", "", 11, [] { return true; }, nullptr, 10, 1},
    {"T1.12", "er-0adHlDh", 139,
     [] {
         if (!(Pass > 1 && P("er-0adHlDh") && trail() == 0))
             return false;
         // The points are looked up only once the pattern has matched. The action looks p2 up
         // again, because the test's local does not outlive it.
         const PadPoint p1 = SEGPT(1, "H"), p2 = SEGPT(segidx(1, "H"), "D");
         return xin(p2, V(1), p1, 4) && V(1).Y < p2.Y && H() < 3 * (Vn().Y - p2.Y);
     },
     [] { KP(1) = SEGPT(segidx(1, "H"), "D"); }},
    {"T1.13",
     "eu-e-ra-dh-0lw-d-e-ra-dh-0lw, d-0ar-eu-wl-h-u-0ar-eu-wl-h-dh, 0ue-ra-dh-0lw-d-e-ra-dh-lw-uD, "
     "Du-e-ra-dh-0lw-d-e-ra-dh-0lw",
     65, wavePattern, reweedWave},
    // Row 14 (the wave undone) is part of row 13's re-weeding above; the
    // row keeps the numbering of the table.
    {"T1.14", "", 0, [] { return false; }, nullptr, 0, 0, 13},
    {"T1.15", "e-ra-dh-0lw-d-e-ra-dh-0lw-1erar-e", 82,
     [] {
         // The last clause binds only strokes that also match the narrower raDhEra pattern; the
         // others pass it unconditionally.
         return P("e-ra-dh-0lw-d-e-ra-dh-0lw-1erar-e") && 2 * W() > H() && near(SEGPT(1, "D=H").X, T().X, 5)
             && C().Y - DU() < Vn().Y && R().X - W() / 10 < Vn().X && trace(V(1), SEGPT(1, "D=H"), 'T').Y == T().Y
             && trace(V(1), SEGPT(-N, "D=H"), 'R').X < R().X - W() / 3
             && (!P("raDhEra-dh-0lw-1erar-e") || SEGPT(1, "E").Y <= B().Y - H() / 3);
     }},
    {"T1.16", "ra-dh-ra-dh-rar-e", 0,
     [] {
         // The result is kept as well as returned, since row 17 needs to know about a failure
         // here. The row carries no kind and only adds code 478, by which IsHookedElement later
         // accepts a kind 82 stroke.
         t1Row16Held = P("ra-dh-ra-dh-rar-e") && trace(V(2), SEGPT(-N, "D=H"), 'R').X > W() / 3 + L().X;
         return t1Row16Held;
     },
     [] { Self().ShapeCodes4().Y = 478; }, 0, 0, 15},
    {"T1.17", "", 0,
     [] {
         return !t1Row16Held && seg(1) == 2 && seg(2) == 1 && Self().VertexCount < 7 && W() <= 3 * (V(2).X - V(1).X);
     },
     [] { Self().ShapeTag().X = 1406; }, 0, 0, 15},
    {"T1.18", "0ue-ra-dh-0lw-d-e-ra-dh-0lw-0uh, R=EH-ra-dh-0lw-0uh, d-0ar-eu-wl-h-u-0ar-eu-wl-0hd", 51,
     [] {
         // A stroke with N = 5 is put off in pass 1 and considered from pass 2 on. Each
         // crossings() == 1 stands behind cross(), so the count is read only after a crossing was
         // reported.
         return N > 4 && (N != 5 || Pass != 1)
             && (((P("0ue-ra-dh-0lw-d-e-ra-dh-0lw-0uh") || P("R=EH-ra-dh-0lw-0uh")) && !P("RADAH-0lw-u")
                  && R().X - W() / 10 > Vn().X
                  && (!P("0ue-ra-dh-0lw-dEra-dh-0lw-0uh") || (cross() && crossings() == 1)
                      || (N >= 10 && 4 * len(segidx(3, "E")) <= H())))
                 || (P("d-0ar-eu-wl-h-u-0ar-eu-wl-0hd") && !P("d-0arEWUWL") && cross() && crossings() == 1
                     && R().X - W() / 10 > V(1).X))
             && 7 * W() > H();
     },
     [] {
         // Must be stored here, because the next two rows measure from this point.
         zigzagP = trace(V(1), SEGPT(1, "D=H=L"), 'R');
         KP(1) = SEGPT(segidx(1, "D=H"), "R=A");
     }},
    {"T1.19", "", 0,
     [] { return W() > 3 * (zigzagP.X - V(1).X) && W() < 2 * (R().X - zigzagP.X) && seg(N - 1) == 3; },
     [] { Self().ShapeTag().Y = 6003; }, 0, 0, 18},
    {"T1.20", "", 0,
     [] {
         // With W() = 90, zigzagP.X may lie at most 29 beyond V(1).X (90 > 87) and must stay at
         // least 46 short of R().X (90 < 92). Row 19 uses the same two limits and differs only in
         // its segment check.
         return W() > 3 * (zigzagP.X - V(1).X) && W() < 2 * (R().X - zigzagP.X) && seg(1) == 4 && seg(2) == 1
             && seg(3) == 2;
     },
     [] { Self().ShapeTag().X = 1230; }, 0, 0, 18},
    {"T1.21", "ER, LH", 2, [] { return (P("ER") || P("LH")) && 2.2 < ang(2) && Mark(1) && 4 * H() < W(); }},
    {"T1.22", "", 3, [] { return true; }, [] { Self().ShapeCode().Y = 1; }, 21, 1},
    {"T1.23", "AREUWl", 28,
     [] {
         return P("AREUWl") && wide() && V(1).Y - H() / 2 < Vn().Y && H() / 15 + V(1).Y >= Vn().Y
             && W() / 3 + V(1).X < Vn().X;
     }},
    {"T1.24", "dAuERadh", 112,
     [] {
         // This row and the next give kind 112, which IsSmallMarkElement accepts without looking
         // at size, so the limits have to be applied here.
         return P("dAuERadh") && B().Y - H() / 3 > V(1).Y && 4 * H() > W() && SEGPT(1, "R=E").Y > C().Y
             && 4 * (SEGPT(1, "U=E").Y - V(1).Y) > H() && SEGPT(segidx(1, "E"), "A=R").Y <= B().Y - H() / 3;
     }},
    {"T1.25", "D=AueD=A", 112,
     [] {
         return 15 * W() <= FW() && 15 * H() <= FH() && P("D=AueD=A") && near(V(1).Y, V(3).Y, 10)
             && near(V(2).Y, Vn().Y, 10) && (!P("DEA") || V(2).X >= V(1).X || (R().X - T().X) / 3 + V(1).X <= V(3).X);
     }},
    {"T1.26", "ERA, dARE", 2,
     [] {
         // The closing near(..., 20) applies even when Vn().Y is the larger value, so the first
         // bracket alone never admits a stroke.
         return (P("ERA") || P("dARE")) && (Vn().Y > V(1).Y || near(V(1).Y, Vn().Y, 10)) && 5 * H() < W()
             && near(V(1).Y, Vn().Y, 20);
     }},
    {"T1.27", "", 0, [] { return seg(N - 1) == 4; }, [] { Self().ShapeCodes2().X = 1022; }, 0, 0, 26},
    {"T1.28", "dARE", 130,
     [] {
         // Writing a for B().Y - V(1).Y and b for B().Y - Vn().Y, a must lie between half of b and
         // four times b. For b = 30 that allows 16 to 119; with H() = 80, b itself has to exceed
         // 26.
         return P("dARE") && W() * 1.4 > H() && 2 * (B().Y - V(1).Y) > B().Y - Vn().Y
             && B().Y - V(1).Y < 4 * (B().Y - Vn().Y) && B().Y - H() / 3 > Vn().Y && H() / 5 < B().Y - Vn().Y;
     }},
};

// Both rows ask for kind 145 again, although the stage is entered only with an unrecognised
// stroke.
const Rule RulesT2[] = {
    {"T2.1", "dARE", 24,
     [] {
         return Kind() == 145 && Pass > 1 && P("dARE") && 2 * W() < FW() && H() * 2.5 > W() && dir(N) > 2.0
             && 4 * (B().Y - V(1).Y) > DU() && Vn().Y < V(1).Y;
     }},
    {"T2.2", "RaHD1hlwuer", 0,
     [] {
         // A stroke that already carries a value in ShapeTag().X, such as the ones rows T1.17 and
         // T1.20 write, is passed over.
         return Kind() == 145 && Self().ShapeTag().X == 0 && P("RaHD1hlwuer") && xin(SEGPT(1, "D"), V(1), V(2), 7)
             && xin(Vn(), V(1), V(2), -3);
     },
     [] {
         // Keeps the kind as it is and notes 24, the kind row T2.1 assigns, as a shape code
         // instead.
         Self().ShapeCode().X = 24;
         KP(1) = SEGPT(1, "D");
     }},
};

// The tests the three wave-with-tail rows (4 to 6) share.
bool waveTail()
{
    // Call it only after the pattern match of the same row, since trail() has to describe that
    // match. With N = 9 and a trail of 1, the end is V(8), the vertex before it V(7), and the
    // trace starts from V(4).
    const int t = trail();
    const PadPoint end = V(N - t), beforeEnd = V(N - 1 - t);
    return 6 * W() > H() && 5 * H() > W()
        && (W() / 6 + L().X > beforeEnd.X || trace(V(N - t - 4), end, 'R').X - W() / 10 > end.X)
        && 2 * (std::abs(SEGPT(1, "U=E").Y - beforeEnd.Y)) < H() && trace(V(3), end, 'T').Y < C().Y;
}

// Set while row Z20 redraws the stroke, read by row Z21.
bool z21Holds = false;
// Set by rebuildFour for rows Z23 and Z24, read by row Z25.
bool z25Holds = false;

// The kind-42 row draws the stroke again as a clean bracket.
void redrawBracket()
{
    // The bracket ends where the row's own tests left the trail.
    const PadPoint v1 = V(1), last = V(N - trail());
    // Row 21 reads the stroke as drawn: on the redrawn bracket, three
    // segments ending leftward, neither of its patterns could ever match and
    // every bracket would pass for a dot.
    z21Holds = !P("RD=ALR") && (!P("e-raD0hl-wR") || 1.5 * len(segidx(1, "D")) <= H());
    // The first and last points were copied above, before any slot is overwritten. Vertices,
    // segment types, VertexCount and N must all change together, or later rows would index a shape
    // that no longer exists.
    TPadElement& el = Self();
    el.Vertices[1] = v1;
    el.Vertices[2] = {R().X, T().Y};
    el.Vertices[3] = {R().X, B().Y};
    el.Vertices[4] = last;
    el.SegmentTypes[1] = SegHorizontal;
    el.SegmentTypes[2] = SegVertical;
    el.SegmentTypes[3] = SegHorizontal;
    el.VertexCount = 4;
    N = 4;
    // Ends trimmed off the drawn stroke are no ends of the bracket: the
    // closing steps must not cut its last bar away.
    PatternLeadSkip = 0;
    PatternTrailSkip = 0;
}

// Rows 23 and 24 end with the stroke rebuilt as four segments.
void rebuildFour()
{
    // Has to be worked out before the rebuild, which replaces vertices 2 and 3. For W() = 100 and
    // V(2).X = 40, V(3).X must be at least 51.
    z25Holds = W() / 10 + V(2).X < V(3).X;
    RebuildAsFourSegments(Stroke);
    N = Self().VertexCount;
}

// Here too the trailing numbers tie rows together: 21 to 20, 24 to 23, 25 to both 23 and 24, 31 to
// 30 and 33 to 32. Rows whose kind is 0 only add a tag or code to what the row before them
// decided.
const Rule CascadeZ[] = {
    {"Z1", "R=E0adHl-wu-0er-ad", 153,
     [] {
         // Two of these comparisons are exact, without tolerance: Vn().Y must equal B().Y and
         // V(1).X must equal L().X.
         return P("R=E0adHl-wu-0er-ad") && Vn().Y == B().Y && V(1).X == L().X && 1.5 * W() > H()
             && trace(SEGPT(-N, "W=U"), Vn(), 'T').Y > V(2).Y;
     }},
    {"Z2", "RDLR", 172, [] { return P("RDLR") && Pass < 3 && V(1).X > V(4).X - DU() && xin(V(3), V(4), V(5), 5); }},
    {"Z3", "DRUD", 40,
     [] {
         // The two factors keep W() and H() within a ratio of two: for W() = 100, H() may run from
         // 51 to 199.
         return P("DRUD") && Pass < 3 && near(V(1).Y, V(4).Y, 10) && 2 * W() > H() && 2 * H() > W()
             && H() / 4 + V(3).Y > V(5).Y;
     }},
    {"Z4", "ad-ue-0ra-dhl-wR", 66, [] { return P("ad-ue-0ra-dhl-wR") && waveTail(); }},
    {"Z5", "ad-ue-0ra-dh-0leu-wR-0adHl-0dwR", 174,
     [] { return P("ad-ue-0ra-dh-0leu-wR-0adHl-0dwR") && waveTail() && yinE(SEGPT(-N + 1, "R"), 4); }},
    {"Z6", "ad-ue-0ra-dh-0leu-wR-0adHl-0dwR-0adHl-wR", 175,
     [] {
         // The second check goes on from the R that the first one found: an index of 8 there gives
         // a start of -7 here.
         return P("ad-ue-0ra-dh-0leu-wR-0adHl-0dwR-0adHl-wR") && waveTail() && yinE(SEGPT(-N + 1, "R"), 7)
             && yinE(SEGPT(1 - segidx(-N + 1, "R"), "R"), 7);
     }},
    {"Z7", "HER=AdHl, rEuW=LHE, D=HUR=AHd", 142,
     [] {
         // rEuW=LHE is HER=AdHl drawn backwards, so its checks count from the other end. The third
         // pattern stands alone and has its own size limits.
         return (P("HER=AdHl") && 3 * len(3) > W() && inbox(V(3), V(1), V(2), 0, 10) && V(4).Y <= V(2).Y
                 && R().X - W() / 3 > Vn().X && L().X - W() / 3 < Vn().X)
             || (P("rEuW=LHE") && inbox(V(N - 2), Vn(), V(N - 1), 0, 10) && V(N - 3).Y <= V(N - 1).Y
                 && R().X - W() / 3 > V(1).X && L().X - W() / 3 < V(1).X)
             || (P("D=HUR=AHd") && 1.5 * H() > W() && len(1) / 4 + V(1).Y < V(2).Y && len(1) / 5 + V(1).Y < Vn().Y);
     },
     [] {
         // As in row T1.8, the direction is normalised before any key point is read, so the
         // numbering means the same for each of the patterns.
         NormalizeStrokeDirection(Stroke);
         KP(1) = V(2);
         KP(2) = V(1);
         KP(3) = V(4);
         KP(4) = Vn();
         KP(5) = V(3);
     }},
    {"Z8", "HE=RHE=RH, EH=LEH=LE", 158,
     [] {
         // The second pattern is the first in reverse, so T() and B() change places between V(1)
         // and V(6).
         return (P("HE=RHE=RH") && adj(V(1), T()) && adj(V(6), B())) || (P("EH=LEH=LE") && adj(V(6), T()) && adj(V(1), B()));
     }},
    {"Z9", "HE=RH, EH=LE", 176,
     [] {
         // Neither outer segment may reach three times the other: for len(1) = 20, len(3) has to
         // be between 7 and 59.
         return Pass > 2
             && ((P("HE=RH") && H() / 10 + V(2).Y >= V(3).Y && adj(V(1), T()) && adj(V(4), B()))
                 || (P("EH=LE") && V(2).Y - H() / 10 <= V(3).Y && adj(V(1), B()) && adj(V(4), T())))
             && 3 * len(1) > len(3) && 3 * len(3) > len(1);
     }},
    {"Z10", "A=R=Ea-dhEu", 157,
     [] {
         // The loop test comes last, so it is asked only for strokes that meet the cheaper
         // conditions.
         return Pass > 2 && P("A=R=Ea-dhEu") && !P("EDEu") && V(lead() + 2).X > V(N - 1 - trail()).X && H() * 1.5 > W()
             && dist(B(), Vn()) * 2.5 > H() && 12 * (dist(V(1), SEGPT(1, "D=H"))) > H() && !loop();
     }},
    {"Z11", "A=R=EH=LA=R=E", 154,
     [] {
         // IsDotLikeElement accepts kind 154 without a further test, so these size limits are what
         // keeps large strokes out of it.
         return Pass > 3 && P("A=R=EH=LA=R=E") && 2 * W() < FW() && 4 * H() < FH() && V(3).Y > V(1).Y
             && V(4).X > V(1).X && (!P("AHA") || H() <= 4 * (V(3).Y - V(2).Y));
     }},
    {"Z12", "RLD=H", 171,
     [] {
         return Pass > 1 && P("RLD=H") && xin(V(3), V(1), V(2), 4) && H() / 3 + V(1).X < V(3).X && len(3) < 3 * len(1);
     }},
    {"Z13", "DhlR", 173, [] { return Pass > 2 && P("DhlR") && xinE(V(2), 3) && (W() * 1.5 > H() || Pass > 3); }},
    {"Z14", "AEH", 38,
     [] {
         return Pass > 3 && P("AEH") && xin(V(4), V(1), V(3), 5) && near(V(1).Y, V(3).Y, 5) && H() / 2 + V(2).Y > V(4).Y;
     }},
    {"Z15", "dhEA, dhERA", 30,
     [] {
         // dhERA has one segment more than dhEA, so the vertex compared with V(1) and Vn() moves
         // from N - 2 to N - 3. The difference in Y between it and Vn() must stay below two thirds
         // of H(): under 40 for H() = 60.
         return Pass > 1
             && ((P("dhEA") && V(N - 2).X < V(1).X && xin(V(N - 1), V(N - 2), Vn(), 5) && near(V(N - 2).Y, Vn().Y, 5)
                  && (std::abs(V(N - 2).Y - Vn().Y)) * 1.5 < H() && V(1).Y - H() / 2 < V(N - 1).Y)
                 || (P("dhERA") && V(N - 3).X < V(1).X && xin(V(N - 1), V(N - 3), Vn(), 5)
                     && near(V(N - 3).Y, Vn().Y, 5) && (std::abs(V(N - 3).Y - Vn().Y)) * 1.5 < H()
                     && V(1).Y - H() / 2 < V(N - 1).Y))
             && (H() / 4 + V(N - 2).Y >= Vn().Y || V(1).X - V(2).X <= V(4).X - V(3).X);
     },
     [] { Self().ShapeTag().Y = 37; }},
    {"Z16", "dhE=U=WR", 150,
     [] {
         return Pass > 1 && P("dhE=U=WR") && wide() && V(N - 2).X - H() / 2 < V(N - 1).X && V(N - 2).X < V(1).X
             && yin(V(N - 1), V(1), V(N - 2), 8) && (!P("HER") || len(2) <= len(3) || 0.3 >= ang(2));
     },
     [] { KP(1) = V(N - trail()); }},
    {"Z17", "A=R=EH=LA=R=EH=LA=R=E", 155,
     [] {
         // The pattern of row Z11 with one more H=L, A=R=E turn; row Z18 adds another. The
         // comparisons grow along with it, and IsHookedElement accepts the resulting kind 155 at
         // once.
         return Pass > 3 && P("A=R=EH=LA=R=EH=LA=R=E") && V(3).Y > V(1).Y && V(5).Y > V(3).Y && V(4).X > V(1).X
             && V(6).X > V(3).X;
     }},
    {"Z18", "A=R=EH=LA=R=EH=LA=R=EH=LA=R=E", 156,
     [] {
         return Pass > 3 && P("A=R=EH=LA=R=EH=LA=R=EH=LA=R=E") && V(3).Y > V(1).Y && V(5).Y > V(3).Y
             && V(7).Y > V(5).Y && V(4).X > V(1).X && V(6).X > V(3).X && V(8).X > V(5).X;
     }},
    {"Z19", "EDE", 163, [] { return Pass > 1 && P("EDE") && tall() && V(4).Y > V(2).Y; }},
    {"Z20", "e-ra-dhl-wR, e-ra-dhl-aR", 42,
     [] {
         // Leaving early spares the point lookups for strokes that cannot match.
         if (!((P("e-ra-dhl-wR") || P("e-ra-dhl-aR")) && 3 * W() > H()))
             return false;
         const PadPoint d = SEGPT(1, "D=H=L");
         const int t = trail();
         // Asks d to lie more than two thirds of W() beyond L().X: for W() = 90, more than 60.
         return 1.5 * (d.X - L().X) > W()
             && trace(V(1), V(N - t), 'R').X - (d.X - V(1).X) / 2 > trace(d, Vn(), 'L').X
             && (!P("Adhl-0wawaR") || 2 * (SEGPT(1, "H=L").Y - V(1).Y) <= H());
     },
     redrawBracket},
    {"Z21", "", 0, [] { return z21Holds; }, [] { Self().ShapeCodes4().X = 2; }, 0, 0, 20},
    {"Z22", "DURDL=H", 66,
     [] { return P("DURDL=H") && B().Y - H() / 3 < V(5).Y && 3 * dist(V(2), V(6)) < std::min(W(), H()); }},
    {"Z23", "ad-ue-ra-dh-0lw, DUEA, D=H=AU=W=ERD=H=A, DURD0hlW", 33,
     [] {
         auto wave = [] {
             if (!(P("ad-ue-ra-dh-0lw") && 3 * W() > H()))
                 return false;
             const PadPoint ra = SEGPT(2, "R=A"), er = SEGPT(2, "E=R");
             return (ra.X < R().X - W() / 3 || (er.X < R().X - W() / 3 && er.Y < C().Y)) && R().X - W() / 2 < Vn().X
                 && 3 * (std::abs(SEGPT(1, "U=E").Y - Vn().Y)) < H() && trace(V(3), Vn(), 'T').Y < C().Y;
         };
         // Any one of the three shapes leads up to Mark(1); DURD0hlW and the two position checks
         // after it decide on kind 33. Row Z24 refers to row 23 with the same mark, gives kind 43
         // and shares the rebuild.
         return (wave() || (P("DUEA") && near(V(2).Y, V(5).Y, 5) && 2.3 < dir(4) && 1.0 < dir(5))
                 || (P("D=H=AU=W=ERD=H=A") && wide() && (std::abs(V(3).Y - V(1).Y)) * 1.5 < H()
                     && SEGPT(1, "R").X < C().X && (!P("HERA") || 3 * len(3) >= W())))
             && Mark(1) && P("DURD0hlW") && R().X - W() / 10 > Vn().X && B().Y - H() / 10 > Vn().Y;
     },
     rebuildFour},
    {"Z24", "", 43, [] { return true; }, rebuildFour, 23, 1},
    {"Z25", "", 0, [] { return z25Holds; }, [] { Self().ShapeTag().Y = 6002; }, 0, 0, 23, 24},
    {"Z26", "HR=EHR=EU=WD=A", 160,
     [] {
         return P("HR=EHR=EU=WD=A") && V(N - 1).Y > V(1).Y && Vn().Y > V(N - 2).Y && len(N - 1) < 2 * len(1)
             && len(N - 1) < 2 * len(N - 3) && near(V(2).X, V(4).X, 4) && near(V(1).X, V(3).X, 4);
     }},
    {"Z27", "HED=A", 164,
     [] {
         // The wider allowance of 8 is required in any case; the bracket then wants either the
         // stricter 7 or V(3).X near V(2).X.
         return Pass > 1 && P("HED=A") && tall() && yin(V(3), V(2), V(1), 8) && V(1).X - V(2).X > V(4).X - V(3).X
             && (yin(V(3), V(2), V(1), 7) || near(V(3).X, V(2).X, 15));
     }},
    {"Z28", "HE=RHE=RHE=R", 159, [] { return P("HE=RHE=RHE=R") && tall() && adj(V(1), T()) && V(7).Y > V(3).Y; }},
    {"Z29", "HE=RHE=R", 161,
     [] { return P("HE=RHE=R") && W() < H() * 1.5 && adj(V(1), T()) && V(3).Y > V(1).Y && V(5).Y > V(3).Y; }},
    {"Z30", "DE=UD0hlW=L, DEDL", 66,
     [] {
         // Everything up to Mark(1) can hold from pass 2 on, but kind 66 further demands pass 4
         // and the DEDL pattern. Row Z31, which gives kind 162, refers to this row and mark.
         return Pass > 1 && P("DE=UD0hlW=L") && tall() && SEGPT(2, "D").Y - H() / 3 < V(1).Y
             && Vn().X > V(1).X - (2 * (V(3).X - V(1).X)) && V(3).X > V(1).X && V(2).Y - H() / 8 < Vn().Y
             && V(N - 1).Y == B().Y && Mark(1) && Pass == 4 && P("DEDL") && pnear20(V(2), Vn()) && 2 * W() > H();
     }},
    {"Z31", "", 162, [] { return true; }, nullptr, 30, 1},
    {"Z32", "AE=U=WA=DEH=D", 165, [] { return P("AE=U=WA=DEH=D") && V(3).X > V(1).X && V(5).X > V(3).X; }},
    {"Z33", "AUDEH=D", 0, [] { return P("AUDEH=D"); }, [] { Self().ShapeTag().Y = 18; }, 0, 0, 32},
    {"Z34", "HE=UA=DE=UA=DE=UH=D=A", 166,
     [] {
         return P("HE=UA=DE=UA=DE=UH=D=A") && V(5).X > V(3).X && V(7).X > V(5).X && V(1).X > V(3).X
             && trace(V(2), Vn(), 'T').Y > V(lead() + 1).Y;
     }},
    {"Z35", "RL=WDL=H=WR=E", 168,
     [] {
         // V(4).Y is tied to V(5).Y with unequal margins: for H() = 100 and V(5).Y = 200 it may
         // run from 176 to 219.
         return P("RL=WDL=H=WR=E") && xin(V(3), V(1), V(2), 4) && xin(V(4), V(5), V(6), 4) && V(2).Y - H() / 5 < V(3).Y
             && V(5).Y - H() / 4 < V(4).Y && H() / 5 + V(5).Y > V(4).Y && near(V(1).X, V(5).X, 7)
             && near(V(2).X, V(6).X, 5);
     }},
    {"Z36", "D=HEA=D=HEA=D=HR=EaHl", 169,
     [] { return P("D=HEA=D=HEA=D=HR=EaHl") && !cross2() && W() * 1.3 > H() && 3 * H() < FH(); }},
    {"Z37", "D=A=HU=ED=A=HU=ED=A=HU=ED=A=H0uead", 167,
     [] {
         // Odd and even vertices are compared among themselves, so each of the two interleaved
         // rows has to advance in X while the zigzag swings between them.
         return P("D=A=HU=ED=A=HU=ED=A=HU=ED=A=H0uead") && V(3).X > V(1).X && V(5).X > V(3).X && V(7).X > V(5).X
             && V(4).X > V(2).X && V(6).X > V(4).X && V(8).X > V(6).X && wide() && 3 * H() < FH() && V(5).Y < V(2).Y
             && V(7).Y < V(4).Y && H() + V(2).Y > V(8).Y;
     }},
    {"Z38", "D=A=HEA=DEA=D0er", 167,
     [] {
         // A shorter pattern for the same kind 167, accepted only after pass 2 and held to a fifth
         // of FH() where row Z37 allows a third.
         return Pass > 2 && P("D=A=HEA=DEA=D0er") && wide() && 5 * H() < FH() && V(5).Y < V(2).Y && H() + V(2).Y > Vn().Y;
     }},
};

}  // namespace

void AddRuleTablesTurning(std::vector<RuleTableView>& out)
{
    // The row counts come from std::size, so a row added to a table is included without a change
    // here.
    out.push_back({"T1", CascadeT1, int(std::size(CascadeT1)), 1});
    out.push_back({"T2", RulesT2, int(std::size(RulesT2)), 1});
    out.push_back({"Z", CascadeZ, int(std::size(CascadeZ)), 1});
}

void ClassifyTurningStrokes()
{
    // Row 17 reads this flag even when the test of row 16 was not run, so a value left by the
    // previous stroke must not remain.
    t1Row16Held = false;
    RunCascade(CascadeT1);
    // The second stage is a fallback: it runs only if the cascade left the stroke unrecognised,
    // which includes a wave undone by reweedWave.
    if (Kind() == KindUnrecognised)
        RunRowStage(RulesT2);
}

void ClassifyZigzagShapes()
{
    // The caller's setting is put back at the end, since the flag is shared with pattern matches
    // elsewhere; IsBentStroke, for one, sets it too.
    const bool saved = TrimShortPatternEnds;
    TrimShortPatternEnds = true;
    // Both flags are cleared for each stroke, because the rows that set them may not apply and
    // rows 21 and 25 would otherwise see an earlier result.
    z21Holds = false;
    z25Holds = false;
    RunCascade(CascadeZ);
    TrimShortPatternEnds = saved;
}

}  // namespace recogniser::classify
