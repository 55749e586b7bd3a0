// The looped-shape sub-classifier: multi-turn and self-crossing strokes
// (the loop kinds 96 to 138, 170 and a few others) and a first set of code
// words (L0). Runs at the classifier's entry and once more in pass 1 when
// cascade C2 found nothing. Self-crossings are looked for with the fine
// crossing test, and failed matches may be retried without short ends,
// except in the last cascade.

#include "recogniser/strokes/ClassifierRules.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCompletion.h"

#include <cmath>

namespace recogniser::classify {

namespace {

// The reference belongs to whichever stroke is current, so it must not be kept across a change of
// Stroke.
PadPoint& KP(int k) { return Self().KeyPoint(k); }
bool provisional() { return IsProvisionalKind(Kind()); }

// Carries the outcome of L0.1 to L0.2. L0.2 can't repeat the test, because by then L0.1's effect
// has set the tag to 2 and the condition "tag is not 2" would fail.
bool l0Row1Held = false;

// Rows run in order and see the tags written by the rows above, so moving one changes which of the
// later "tag is 0" rows can hold.
const Rule StageL0[] = {
    {"L0.1", "rERADHl, aR=ErAdHL=D=H=W, 0hdA0raDHL=D=H=W, 0hdArE0ra-dHL=D=H=W", 0,
     [] {
         // The || chain stops at the first pattern that fits, and SEGPT then counts from that
         // match's lead skip. The last condition concerns only strokes of three segments whose
         // first has type 2.
         l0Row1Held = provisional() && Self().ShapeTag().X != 2
             && (P("rERADHl") || P("aR=ErAdHL=D=H=W") || P("0hdA0raDHL=D=H=W") || P("0hdArE0ra-dHL=D=H=W"))
             && (SEGPT(1, "A=R").Y <= V(1).Y || 2 * dist(V(1), SEGPT(1, "A=R")) <= W())
             && (N != 4 || seg(1) != 2 || R().X - W() / 6 >= V(2).X || R().X - W() / 6 >= V(4).X);
         return l0Row1Held;
     },
     [] { Self().ShapeTag().X = 2; }},
    {"L0.2", "", 0,
     [] {
         // segidx gives the vertex count when there is no R or E, and i < N - 2 then rejects the
         // row. The segment found must start more than a quarter of the height below the stroke's
         // start.
         const int i = segidx(1, "R=E");
         return l0Row1Held && i < N - 2 && V(i).Y - H() / 4 > V(1).Y;
     },
     [] { Self().ShapeCodes3().X = 4; }},
    {"L0.3", "RADHl", 0,
     [] { return provisional() && Self().ShapeTag().X == 2 && P("RADHl") && (len(2) + len(3)) * 1.5 > len(4); },
     [] { Self().ShapeTag().Y = 2; }},
    {"L0.4", "eRAlw", 0,
     [] { return provisional() && Self().ShapeTag().X == 0 && P("eRAlw") && Vn().Y > T().Y && C().X < Vn().X; },
     [] { Self().ShapeTag().X = 821; }},
    {"L0.5", "DHL", 0,
     [] {
         // Both later segments must be shorter than a third of the first: after a first segment of
         // 100 they may be 33 long at most.
         return provisional() && Self().ShapeTag().X != 3 && FW() / 2.0 > H() && P("DHL") && 3 * len(2) < len(1)
             && 3 * len(3) < len(1);
     },
     [] { Self().ShapeTag().X = 3; }},
    {"L0.6", "DH", 0,
     [] {
         // The second segment must lie between a tenth and a fifth of the first, limits excluded:
         // for a first segment of 100 that is 11 to 19. It must also reach half a drawing unit, so
         // jitter on a small stroke doesn't count.
         return provisional() && Self().ShapeTag().X == 0 && (3 * FW()) / 4.0 > H() && P("DH") && 5 * len(2) < len(1)
             && 10 * len(2) > len(1) && DU() / 2.0 <= len(2) && 2.4 > ang(2);
     },
     [] { Self().ShapeTag().X = 505; }},
    {"L0.7", "RaDHlwu", 0, [] { return provisional() && P("RaDHlwu"); }, [] { Self().ShapeCode().X = 157; }},
    {"L0.8", "RAD", 0, [] { return provisional() && Self().ShapeTag().X == 0 && P("RAD"); },
     [] { Self().ShapeTag().X = 8; }},
    {"L0.9", "RHDH", 0, [] { return provisional() && Self().ShapeTag().X != 2 && P("RHDH"); },
     [] { Self().ShapeTag().X = 9; }},
    {"L0.10", "ERADAR", 0,
     [] { return provisional() && P("ERADAR") && V(6).Y - H() / 3 > V(1).Y && W() < 5 * (R().X - V(3).X); },
     [] { Self().ShapeTag().X = 31; }},
    {"L0.11", "0radHErAd, 0radHeUERAd", 144,
     [] {
         // crossings() and X1() read what the last crossing test left, so cross() has to come
         // before them. The end point must lie below and right of the crossing but short of the
         // bottommost and rightmost points, which means the stroke stops inside its own box.
         return (P("0radHErAd") || P("0radHeUERAd")) && cross() && crossings() == 1 && inbox(X1(), B(), R(), 5, 5)
             && Vn().Y > X1().Y && Vn().X > X1().X && Vn().Y < B().Y && Vn().X < R().X && C().X < V(1).X;
     }},
};

// Points of the kind-104 row that its key points and fallbacks read.
PadPoint pb, pt;
// Tells L1.7 why L1.4 failed: true when the points around the crossing were wrong, false when a
// later test failed.
bool l1PointTestsFailed = false;

// Has two split points. Mark(1) is reached when one of the three patterns and the single crossing
// hold, Mark(2) when the traced points fit as well. L1.5 needs the second, L1.7 only the first, so
// moving a Mark changes which fallbacks are tried.
bool downLoopRow()
{
    // Cleared on entry so that a result from an earlier stroke can't reach L1.7.
    l1PointTestsFailed = false;
    if (!(N > 5
          && (P("aDhlw-uer-ad-0hlwu") || P("aDH0lw-uer-ad-ar-euw-uer-adh-0lwu") || P("aDH0lw-uer-ad-ar-0euw-0er"))
          && Vn().Y > V(1).Y && cross() && crossings() == 1 && B().Y - H() / 10 > X1().Y && Mark(1)))
        return false;
    const PadPoint x1 = X1();
    // Both traces start and end at the crossing. The points are stored outside the function
    // because downLoopPoints writes them for three rows.
    pb = trace(x1, x1, 'B');
    pt = trace(x1, x1, 'T');
    const PadPoint q = trace(x1, trace(x1, Vn(), 'B'), 'T');
    // Shifts the length comparison below by one, so that a first segment of type 4 is left out of
    // it.
    const int s = seg(1) == 4 ? 1 : 0;
    // When pt lies below the crossing, q must not rise more than a quarter of the way from the
    // crossing to the top. With the crossing at Y 80 and the top at 0, q.Y has to be greater than
    // 60.
    if (!(pb.Y > V(1).Y && pt.Y < B().Y && (pt.Y <= x1.Y || x1.Y - (x1.Y - T().Y) / 4 < q.Y))) {
        l1PointTestsFailed = true;
        return false;
    }
    Mark(2);
    // The first pattern is tested again because any of the three could have led here; only this
    // one gives kind 104, and the other two are left to L1.5 and L1.6.
    if (!(P("aDhlw-uer-ad-0hlwu") && Vn().Y > pt.Y && H() < 7 * (B().Y - pb.Y)
          && (!P("aDhlw-uer-A") || Vn().Y < pb.Y + 2 * (pb.Y - pt.Y) || Vn().X <= x1.X + (x1.X - L().X) / 2)
          && 5 * len(segidx(0, "D")) > H()
          && (q.Y > pt.Y || q.X >= V(1).X || seg(N - 1) != 1 || len(s + 1) >= len(s + 2))))
        return false;
    // The extra shape test applies only to strokes that also fit this narrower pattern. Failing it
    // calls Stop(), so the fallback rows are not tried either.
    return !P("0radHlwUERADH0lw") || pt.Y - H() / 4 >= T().Y || (pb.Y - pt.Y) / 2 + pb.Y <= B().Y || Stop();
}

// Relies on pb and pt from the downLoopRow call of the same cascade. L1.5 and L1.6 can use it
// because both are reached only after that row passed Mark(2).
void downLoopPoints()
{
    KP(1) = pb;
    KP(2) = pt;
}

// Row links are 1-based positions in this table, so inserting or moving a row means renumbering
// the fallbackOf values after it. Once L1.4 has reached Mark(1) and failed, L1.7 closes the
// cascade: it writes a tag without a kind, or calls Stop().
const Rule CascadeL1[] = {
    {"L1.1", "ERADHl", 98,
     [] {
         // Needs the tag value 2, which L0.1 writes, so the row stage has to run first.
         return provisional() && Self().ShapeTag().X == 2 && P("ERADHl") && even(1, N) && H() * 1.2 <= W()
             && 2.4 < dir(2) && 2.8 > dir(6) && yinE(V(1), 7) && xin(Vn(), V(1), R(), 3);
     }},
    {"L1.2", "ad-a-uEraDH", 118,
     [] {
         if (!P("ad-a-uEraDH"))
             return false;
         const PadPoint ue = SEGPT(1, "U=E");
         // With a dropped tail, V(N - trail()) is the vertex where the matched part ends. The row
         // fails if that vertex is back at the start of the upstroke while the tail runs more than
         // a seventh of the width to its right.
         return B().Y - H() / 40 < Vn().Y && 4 * (ue.X - V(1).X) < W() && W() < 2 * H()
             && (trail() <= 0 || !rnear(V(N - trail()), ue) || 7 * (Vn().X - ue.X) <= W());
     },
     [] { KP(1) = SEGPT(1, "U=E"); }},
    {"L1.3", "dHlwuErad-hlw-u-era-d", 110,
     [] {
         // The stroke must start in the top fifth, or in the top quarter when it starts left of
         // the topmost point. Exactly two crossings are required because both become key points.
         return P("dHlwuErad-hlw-u-era-d")
             && (H() / 5 + T().Y > V(1).Y || (V(1).X < T().X && (B().Y - T().Y) / 4 + T().Y > V(1).Y)) && cross()
             && crossings() == 2;
     },
     [] {
         KP(1) = Xk(1);
         KP(2) = Xk(2);
     }},
    {"L1.4", "aDhlw-uer-ad-0hlwu, aDH0lw-uer-ad-ar-euw-uer-adh-0lwu, aDH0lw-uer-ad-ar-0euw-0er", 104, downLoopRow,
     downLoopPoints},
    {"L1.5", "aDH0lw-uer-ad-ar-euw-uer-adh-0lwu", 115, [] { return P("aDH0lw-uer-ad-ar-euw-uer-adh-0lwu"); },
     downLoopPoints, 4, 2},
    {"L1.6", "aDH0lw-uer-ad-ar-0euw-0er", 132,
     [] {
         // The guard matters only if the narrower pattern fits; then at least one of the H and E
         // segments found must be no longer than half the height.
         return P("aDH0lw-uer-ad-ar-0euw-0er") && N > 6
             && (!P("aDH0lw-uEr-Ad-ar") || len(segidx(1, "H")) <= H() / 2 || len(segidx(1, "E")) <= H() / 2);
     },
     downLoopPoints, 5, 1},
    {"L1.7", "", 0, [] { return l1PointTestsFailed || Stop(); }, [] { Self().ShapeTag().Y = 6013; }, 4, 1},
};

// The kind-8/123/100 row: a down stroke with one self-crossing loop.
bool loopedDownRow()
{
    // The vertex minimum covers just the first two patterns; the last two may match shorter
    // strokes.
    if (!(((P("A=D0dh-1lwu-e-rad-0hlw") || P("DuWl-e-rad-0hlw")) && Self().VertexCount > 5) || P("DhlwuE-0ra-u")
          || P("DuWlE")))
        return false;
    // The crossing count tested here comes from cross2(), not cross(). The tail condition works as
    // in L1.2.
    if (!(H() / 5 + T().Y > V(1).Y
          && (trail() <= 0 || !rnear(V(N - trail()), SEGPT(1, "W=U=E")) || 7 * (Vn().X - SEGPT(1, "U=E").X) <= W())
          && cross2() && crossings() == 1))
        return false;
    const PadPoint x1 = X1();
    // Conditions of the form !P(x) || test restrict only strokes that also fit x. Each P call
    // replaces the lead and trail skips, so a SEGPT in such a condition counts from its own
    // pattern and must stay next to it.
    return B().Y - H() / 10 > x1.Y && 6 * dist(x1, T()) > H() && Vn().X + DU() > V(1).X
        && (!P("DH2lwuerAd") || 3 * len(1) >= len(2)) && (1.3 * H() >= W() || seg(N - 1) != 2)
        && (seg(1) != 4 || 2 * len(1) >= len(2) || B().Y - H() / 5 >= x1.Y || Vn().X != R().X || H() / 3 + L().X <= V(2).X)
        && (!P("DWuER0adhL") || 3 * std::abs(Vn().Y - SEGPT(3, "R").Y) >= H())
        && (!P("DH0lwURaD-0hlw") || SEGPT(3, "R").Y >= H() / 4 + V(1).Y || SEGPT(-N, "D").Y <= B().Y - H() / 4)
        && (!P("D0hlwuEDhlw") || SEGPT(1, "E").Y <= V(2).Y - len(1) / 4.0 || !tall())
        && (!P("DwUeR") || H() / 4 + T().Y <= Vn().Y || V(1).X - W() / 5 >= L().X);
}

// L2.3 has kind 0 in the table because the kind is chosen here. The patterns are matched again, as
// the row's last conditions have overwritten the skips.
void loopedDownResult()
{
    const PadPoint x1 = X1();
    TPadElement& el = Self();
    if (P("aDhlwu-e-0ra-u") || P("DWE")) {
        // The crossing must lie within an eighth of the width from the middle. With the stroke
        // from X 0 to 100, a crossing at 60 gives 4 * 20 = 80 and passes, one at 65 gives 4 * 30 =
        // 120 and fails.
        if (P("DHlE") && V(lead() + 2).Y - H() / 15 < x1.Y && W() > 4 * std::abs(R().X - x1.X - (x1.X - L().X))) {
            SetKind(8);
            el.ShapeTag().Y = 1058;
        } else {
            SetKind(123);
            if (1.3 * W() > H() && Vn().X < R().X && B().Y - H() / 5 < Vn().Y)
                el.ShapeCode().X = 83;
        }
    } else {
        // Both pattern tests failed on this path, so the skips are 0 and the searches below count
        // from the true start of the stroke.
        SetKind(100);
    }
    KP(1) = x1;
    if (near(trace(SEGPT(1, "E"), Vn(), 'T').Y, V(1).Y, 7)) {
        el.ShapeTag().X = 6025;
        // segidx returns the vertex count when no R follows the third segment; r < N keeps that
        // from being read as a segment.
        const int r = segidx(3, "R");
        if ((seg(1) == 1 && seg(2) == 1) || (r < N && 3 * len(r) > W()))
            el.ShapeTag().Y = seg(N - 1) == 1 ? 582 : 69;
    }
}

// The points build on one another: 2 before 1 and 3, and 3 before 4 and 5. The kind must already
// be stored, since 105 takes its third point from an H segment instead of a trace. L2.27 reads
// KP(3) afterwards to decide whether 99 becomes 120.
void loopPoints99()
{
    KP(2) = SEGPT(2, "E=R");
    KP(1) = trace(V(1), KP(2), 'R');
    KP(3) = Kind() == 105 ? SEGPT(3, "H") : trace(KP(2), Vn(), 'T');
    KP(4) = trace(KP(3), Vn(), 'L');
    KP(5) = trace(KP(3), Vn(), 'B');
}

// Set when L2.28 fails in its middle tests. L2.29 takes over in that case only, not after a failed
// pattern or failed final traces.
bool l2Row28MiddleFailed = false;

// Several rows differ only in strictness and depend on their order: HDARe is tried for 130 before
// 108. The fallback rows with an always-true test (L2.10, L2.14, L2.18, L2.26) turn a failure
// after the split point into another result.
const Rule CascadeL2[] = {
    {"L2.1", "AdHdAdhlWl-2hdarErar-0ad", 114,
     [] { return Kind() == 145 && P("AdHdAdhlWl-2hdarErar-0ad") && cross() && crossings() == 2; }},
    {"L2.2", "re0raH=Dh-lwu-er-a", 97,
     [] {
         return P("re0raH=Dh-lwu-er-a") && Vn().Y > V(2).Y && cross() && crossings() == 1 && yin(X1(), T(), B(), 7)
             && dist(X1(), Vn()) > W() / 3 && Vn().Y < B().Y + 2 * DU();
     },
     [] { KP(1) = Xk(1); }},
    {"L2.3", "A=D0dh-1lwu-e-rad-0hlw, DuWl-e-rad-0hlw, DhlwuE-0ra-u, DuWlE", 0, loopedDownRow, loopedDownResult},
    {"L2.4", "HlwueRA", 123,
     [] {
         // The crossing must keep a fifth of the height from the top and a tenth from the bottom,
         // and the end must be over a quarter of the width away from it.
         return P("HlwueRA") && 2.4 > dir(2) && cross() && crossings() == 1 && B().Y - H() / 10 > X1().Y
             && H() / 5 + T().Y < X1().Y && 4 * dist(X1(), Vn()) > W();
     }},
    {"L2.5", "rA0dh-lwl-hDdhlwuEra", 109,
     [] { return P("rA0dh-lwl-hDdhlwuEra") && cross() && crossings() == 1 && 3 * dist(X1(), T()) > H(); }},
    {"L2.6", "dHlwuErad-hl0wu, dHlwuER2adhL", 96,
     [] {
         if (!(P("dHlwuErad-hl0wu") && V(1).Y < T().Y + DU() && cross() && crossings() == 1))
             return false;
         const PadPoint x1 = X1();
         // The wide-stroke condition has a way out: a wide stroke whose end is close in height to
         // the R segment still passes if it ends right of the first quarter and in the bottom
         // third. The short-hook condition is dropped from pass 2 on.
         return B().Y - H() / 4 > x1.Y && !P("HUEraHd") && 10 * dist(x1, T()) > H()
             && 4 * dist(SEGPT(1, "E"), x1) > H()
             && (!P("dHlwuERadhL") || !wide() || 2 * std::abs(Vn().Y - SEGPT(3, "R").Y) >= H()
                 || (P("dHlwuER2adhL") && W() / 4 + L().X < Vn().X && B().Y - H() / 3 < Vn().Y))
             && (Pass >= 2 || !P("HUEAdh-lwu") || 10 * len(2) >= H());
     },
     [] {
         // The crossing is stored before the stroke is weeded, while the crossing results still
         // belong to the polyline that was tested.
         KP(1) = X1();
         if (near(trace(SEGPT(1, "E"), Vn(), 'T').Y, V(1).Y, 7))
             Self().ShapeTag().X = 6025;
         WeedStroke(Stroke, 2);
         // Weeding may remove vertices, so the shared count is read again. The refinement row L2.7
         // and later rules work on the weeded stroke.
         N = Self().VertexCount;
     }},
    {"L2.7", "HER0adHLWu", 0, [] { return P("HER0adHLWu") && yin(SEGPT(1, "R"), V(1), V(2), 5); },
     [] { Self().ShapeCodes3().X = 4; }, 0, 0, 6},
    {"L2.8", "0radH0lwUERADH0lw", 111,
     [] {
         if (!P("0radH0lwUERADH0lw") || !near(trace(SEGPT(1, "E"), Vn(), 'T').Y, V(1).Y, 5))
             return false;
         const bool crosses = cross();
         // X1() is read only when a crossing was found. Without one the stroke must start below
         // its topmost point.
         return (!crosses || dist(X1(), SEGPT(1, "U")) > H() / 4) && (V(1).Y > T().Y || crosses);
     }},
    {"L2.9", "A=Dwl-2hda-0re", 102,
     [] {
         // A match that passes the width test but fails the direction or height test after Mark(1)
         // becomes kind 101 through L2.10.
         return P("A=Dwl-2hda-0re") && !P("RDLDARU") && 3 * W() > H() && Mark(1) && dir(lead() + 2) > 0.5
             && 5 * (SEGPT(1, "W=L").Y - T().Y) > H();
     },
     [] { KP(1) = SEGPT(1, "W=L"); }},
    {"L2.10", "", 101, [] { return true; }, nullptr, 9, 1},
    {"L2.11", "Adhl-0wlhDerADH0lw", 117, [] { return P("Adhl-0wlhDerADH0lw"); }},
    {"L2.12", "E=R0radH=DuErad-hlw", 121,
     [] {
         // A dropped tail is accepted only if the stroke ends more than an eighth of the width
         // left of its rightmost point.
         return P("E=R0radH=DuErad-hlw") && (trail() == 0 || R().X - W() / 8 > Vn().X) && H() < 3 * (Vn().Y - V(1).Y);
     },
     [] {
         // KP(2) is written first because the trace for KP(1) ends there.
         KP(2) = SEGPT(2, "E");
         KP(1) = trace(V(1), KP(2), 'R');
     }},
    {"L2.13", "H=Du-erADH0lw, H=DADH0lw", 118,
     [] {
         // Everything up to Mark(1) is shared with L2.14. Only the last trace decides: if its 'T'
         // point is above the start the kind is 118, otherwise 106.
         return (P("H=Du-erADH0lw") || (P("H=DADH0lw") && 4 * W() > H())) && 5 * len(1) > H()
             && V(segidx(2, "H") + 1).Y > V(2).Y && (seg(N - 1) != 3 || SEGPT(1, "A").X >= V(1).X)
             && (!xinE(V(1), 4) || !yinE(V(1), 4))
             && (SequenceMode || seg(1) != 3 || !rnear(V(1), V(segidx(1, "R=A")))) && Mark(1)
             && trace(V(2), Vn(), 'T').Y < V(1).Y;
     },
     [] { KP(1) = V(lead() + 2); }},
    {"L2.14", "", 106, [] { return true; }, [] { KP(1) = V(lead() + 2); }, 13, 1},
    {"L2.15", "wLHDA0re", 129, [] { return P("wLHDA0re"); }},
    {"L2.16", "DAREu-0wl", 103,
     [] {
         // L2.17 reads lead() from this match, so a P call added after it would move the vertex
         // L2.17 looks at. Strokes that fail after Mark(1) get only a tag, from L2.18.
         return P("DAREu-0wl") && len(lead() + 1) > len(lead() + 2) && H() / 2 + V(1).Y < Vn().Y && C().X < Vn().X
             && Mark(1) && B().Y - H() / 10 > Vn().Y && 2 * H() > W();
     }},
    {"L2.17", "", 0, [] { return B().Y - H() / 4 < V(lead() + 2).Y && B().Y - H() / 4 < Vn().Y; },
     [] { Self().ShapeTag().X = 6; }, 0, 0, 16},
    {"L2.18", "", 0, [] { return true; }, [] { Self().ShapeTag().X = 5; }, 16, 1},
    {"L2.19", "HDARe", 130,
     [] {
         return P("HDARe") && Vn().Y > V(1).Y && Vn().X - W() / 3 > V(1).X && near(Vn().Y, B().Y, 5)
             && 2 * len(1) < LEN() && 8 * (len(2) + len(3)) > LEN() && (!P("HDAR") || len(2) + len(3) <= 10 * len(1))
             && (!P("HdAR") || 2 * W() <= DS() || len(N - 1) * 1.3 <= W());
     }},
    {"L2.20", "HDARe", 108,
     [] {
         return P("HDARe") && len(1) > len(2) && Vn().Y > V(1).Y && W() / 2 + Vn().X > V(1).X
             && 10 * (dist(SEGPT(2, "R"), Vn())) > LEN() && 8 * (len(2) + len(3)) > LEN();
     }},
    {"L2.21", "R0adH0daReuw", 18,
     [] { return P("R0adH0daReuw") && SEGPT(1, "H").Y < H() / 3 + T().Y && H() / 2 + T().Y < Vn().Y; }},
    {"L2.22", "aRlHdaRe", 101,
     [] {
         return P("aRlHdaRe") && trace(SEGPT(1, "E"), Vn(), 'L').X < W() / 4 + L().X
             && 5 * dist(V(1), SEGPT(1, "H=L")) > W();
     }},
    {"L2.23", "E=RlHdA0re", 107,
     [] {
         // The length test using lead() must stay ahead of the narrower patterns, because their P
         // calls replace the lead skip.
         return P("E=RlHdA0re") && H() / 3 + T().Y < Vn().Y && 3 * len(lead() + 1) > W()
             && (!P("EHDAr") || 8 * (len(2) + len(3)) >= LEN() - len(1))
             && (!P("E=RHDA") || 2 * (len(2) + len(3) + len(4)) >= len(1))
             && (!P("E=RHDA") || SEGPT(1, "A").X <= R().X - W() / 5 || len(2) + len(4) >= len(3))
             && (!P("E=RlHdAhlw") || SequenceMode);
     }},
    {"L2.24", "er-dH-uEr-a-0da-reu, er-0adHE0ra-dH=D0darE=R0ur, er-dHR=ElHdA0re", 99,
     [] {
         auto second = [] {
             if (!P("er-0adHE0ra-dH=D0darE=R0ur"))
                 return false;
             // A start number of -N searches from the end, so this is the end vertex of the last H
             // or D segment.
             const PadPoint p = SEGPT(-N, "H=D");
             return p.X >= W() / 5 + L().X || 1.5 * (R().X - p.X) <= W();
         };
         // Any of the three patterns reaches Mark(1), but only the first gives 99. The second then
         // falls to L2.25, and what remains goes to L2.26 as 105.
         return N > 5 && (P("er-dH-uEr-a-0da-reu") || second() || P("er-dHR=ElHdA0re")) && V(1).Y < B().Y && Mark(1)
             && P("er-dH-uEr-a-0da-reu");
     },
     loopPoints99},
    {"L2.25", "er-0adHE0ra-dH=D0darE=R0ur", 120, [] { return P("er-0adHE0ra-dH=D0darE=R0ur"); }, loopPoints99, 24, 1},
    {"L2.26", "", 105, [] { return true; },
     [] {
         // Key points are traced on the full polyline before weeding thins it; N is then brought
         // up to date.
         loopPoints99();
         WeedStroke(Stroke, 2);
         N = Self().VertexCount;
     },
     25, 1},
    {"L2.27", "", 120, [] { return Kind() == 99 && H() / 3 + V(1).Y > KP(3).Y; }, nullptr, 0, 0, 24},
    {"L2.28", "uErA0da-r-eu", 126,
     [] {
         // Cleared first, since an early return would otherwise leave the value from an earlier
         // stroke for L2.29.
         l2Row28MiddleFailed = false;
         if (!(P("uErA0da-r-eu") && !P("UERADU") && (!P("EAE") || 4 * len(2) >= LEN())
               && (!P("EADU") || R().X - W() / 20 <= V(5).X) && Mark(1)))
             return false;
         if (!(Vn().Y < V(1).Y + DU() && 3 * std::abs(B().Y - trace(SEGPT(1, "A"), Vn(), 'B').Y) < H()
               && 2 * H() < FH())) {
             l2Row28MiddleFailed = true;
             return false;
         }
         // Checks that the stroke reaches its bottom after vertex 2 and its top before that bottom
         // point, by comparing the traced points with the extremes of the whole stroke.
         const PadPoint p = trace(V(2), Vn(), 'B');
         const PadPoint q = trace(V(1), p, 'T');
         return near(p.Y, B().Y, 3) && near(q.Y, T().Y, 3);
     }},
    {"L2.29", "uErA-r-eu", 7,
     [] {
         return l2Row28MiddleFailed && V(1).Y - H() / 3 < Vn().Y && 10 * dist(V(1), T()) > W() && wide()
             && P("uErA-r-eu");
     },
     nullptr, 28, 1},
};

// KP(4) to KP(6) are optional. They are written when the last crossing lies right of KP(1) and
// below KP(3); otherwise KP(4).X = 0 marks them as absent, and KP(5) and KP(6) keep their old
// contents, so readers must check KP(4) first.
void loopPoints119()
{
    TPadElement& el = Self();
    KP(2) = SEGPT(2, "E");
    KP(1) = trace(V(1), KP(2), 'R');
    KP(3) = trace(KP(2), Vn(), 'T');
    const bool crosses = cross();
    const PadPoint last = crosses ? Xk(crossings()) : PadPoint{};
    if (crosses && last.X > KP(1).X && last.Y > KP(3).Y) {
        KP(4) = last;
        // KP(6) comes before KP(5) because the trace for KP(5) ends at it.
        KP(6) = trace(KP(4), Vn(), 'L');
        KP(5) = trace(KP(4), KP(6), 'B');
    } else {
        KP(4).X = 0;
    }
    // The end must lie farther right of the first crossing than the left edge lies left of it:
    // with the edge at 0 and the crossing at 40, an end at 90 counts (50 > 40).
    if (cross() && Vn().X - X1().X > X1().X - L().X)
        el.ShapeTag().X = 2162;
}

const Rule CascadeL3[] = {
    {"L3.1", "dh-d-uErA0da-r-0eu", 122,
     [] {
         // The start must be in the top fifth; the narrower patterns then add limits of their own.
         if (!(P("dh-d-uErA0da-r-0eu") && H() / 5 + T().Y > V(1).Y
               && (!P("DEraDU") || H() / 7 + V(2).Y >= V(N - 1).Y || W() / 10 + V(N - 2).X <= Vn().X)
               && (!P("HERADeU") || C().Y <= V(2).Y) && (!P("HE0raD0ae") || 3 * len(segidx(2, "D")) <= H())))
             return false;
         // The bottom point is traced first because the second trace ends there. That second point
         // and the stroke's end must both lie below the top quarter.
         const PadPoint p = trace(V(4), Vn(), 'B');
         const PadPoint q = trace(V(3), p, 'T');
         return near(p.Y, B().Y, 3) && H() / 4 + T().Y < q.Y && H() / 4 + T().Y < Vn().Y;
     },
     [] {
         if (seg(1) == 2 && V(1).X < V(2).X)
             Self().ShapeTag().X = 2162;
     }},
    {"L3.2", "E=R0radH-e-rad-hl-wu-era-0dh", 119,
     [] { return P("E=R0radH-e-rad-hl-wu-era-0dh") && W() / 5 + L().X < Vn().X; }, loopPoints119},
    {"L3.3", "uERADHlw", 143,
     [] { return P("uERADHlw") && R().X - W() / 3 > Vn().X && Mark(1) && dist(V(1), Vn()) <= DU(); }},
    {"L3.4", "", 128,
     [] {
         // Leaves out a first segment of type 1, so either segments 1, 3 and 5 or segments 2, 4
         // and 6 must each exceed a fifth of the height. The row is reached when L3.3 matched but
         // the ends were more than a drawing unit apart.
         const int i = seg(1) == 1 ? 1 : 0;
         return 5 * len(i + 1) > H() && 5 * len(i + 3) > H() && 5 * len(i + 5) > H();
     },
     nullptr, 3, 1},
};

// Uses the same layout as loopPoints119, with KP(4).X = 0 for no crossing, but takes the last
// crossing wherever it lies and leaves KP(1) and KP(2) alone.
void loopPoints127()
{
    KP(3) = trace(V(1), Vn(), 'T');
    if (cross()) {
        KP(4) = Xk(crossings());
        KP(6) = trace(KP(4), Vn(), 'L');
        KP(5) = trace(KP(4), KP(6), 'B');
    } else {
        KP(4).X = 0;
    }
}

const Rule CascadeL4[] = {
    {"L4.1", "ERADHlw-u-era-d", 127,
     [] {
         // V(lead() + 6) is the end of the fifth matched segment, the H of ERADH. The lead() tests
         // come before the last P call, which would overwrite the skip.
         return P("ERADHlw-u-era-d") && C().Y < Vn().Y
             && (H() / 3 + T().Y < V(1).Y || trace(V(lead() + 6), Vn(), 'T').Y < B().Y - H() / 4)
             && (lead() == 0 || V(1).Y >= V(2).Y) && (!P("ERADHWA") || H() / 4 + T().Y <= V(1).Y);
     },
     loopPoints127},
    {"L4.2", "h-da-re1uwlh-dA0re", 170,
     [] {
         // Strokes of six vertices or fewer are not considered until a later pass.
         return P("h-da-re1uwlh-dA0re") && C().Y > V(1).Y && (N > 6 || Pass > 1) && cross2() && crossings() == 1
             && V(1).X < X1().X && R().X - W() / 4 < Vn().X && SEGPT(1, "E").Y > H() / 3 + T().Y
             && ((!P("H=DaREuWA") && !P("HdaREuWA")) || 5 * (V(segidx(2, "W")).X - X1().X) >= W());
     },
     [] { KP(1) = trace(V(3), Vn(), 'T'); }},
    {"L4.3", "wLHdADHLWu", 125,
     [] { return P("wLHdADHLWu") && SEGPT(2, "A").Y > V(1).Y && SEGPT(2, "A").Y < Vn().Y; }},
    {"L4.4", "dHR=ElHdA0re", 131,
     [] {
         if (!P("dHR=ElHdA0re"))
             return false;
         if (P("HRLhdA") && 5 * dist(V(4), V(N - 1)) < H())
             return false;
         // Other strokes pass here. One that fits HRlHA counts only as a continuation: the element
         // before it must have kind 2, 3 or 4 and end, at its rightmost point, roughly where this
         // stroke starts.
         if (!P("HRlHA"))
             return true;
         const int prev = Stroke - 1;
         return prev >= 1 && (El(prev).Kind == 2 || El(prev).Kind == 3 || El(prev).Kind == 4)
             && rnear(El(prev).Rightmost, V(1));
     }},
    {"L4.5", "aD=A0awuErADHl-wue0raDh", 116,
     [] {
         if (!(P("aD=A0awuErADHl-wue0raDh") && cross() && crossings() >= 3))
             return false;
         const PadPoint ue = SEGPT(1, "U=E");
         // The upstroke must start below 40 percent of the height, and the trace must rise over a
         // third above it. With the top at 0, height 100 and ue.Y at 80, the traced point needs Y
         // below 47.
         return ue.Y > (H() * 0.4) + T().Y && trace(V(3), V(N - 1), 'T').Y < ue.Y - H() / 3
             && (Vn().X >= B().X || Vn().Y >= B().Y)
             && (!P("Du-e-ra-dh-0lw-d-e-ra-dh-0lw") || C().Y <= V(1).Y || B().Y - H() / 3 >= V(2).Y);
     }},
    {"L4.6", "aD=AuErADh-0lw-u", 133,
     [] {
         // Close to L4.5 but for strokes that do not cross themselves. The tail condition reads
         // trail() straight after the match, before other patterns reset it.
         if (!(P("aD=AuErADh-0lw-u") && R().X - W() / 10 > Vn().X))
             return false;
         const PadPoint ue = SEGPT(1, "U=E");
         return (trail() <= 0 || !rnear(V(N - trail()), ue) || 7 * (Vn().X - ue.X) <= W()) && !cross()
             && ue.Y > (H() * 0.4) + T().Y && (ue.Y - V(1).Y) * 2.5 > H()
             && trace(V(3), V(N - 1), 'T').Y < ue.Y - H() / 3 && (!P("aD=AuERADh") || 3 * (len(segidx(1, "R"))) <= W())
             && !P("DUERADU");
     }},
    {"L4.7", "uErADHl-wue0raDh", 134, [] { return P("uErADHl-wue0raDh") && cross() && crossings() == 3; }},
    {"L4.8", "Adh-1lw, ALW, 1ar-0euW", 25,
     [] {
         // The first two patterns need the end below the centre, while the third needs a tall
         // stroke that starts below it. The conditions after the group apply to all three.
         return (((P("Adh-1lw") || P("ALW")) && C().Y < Vn().Y
                  && (!P("ADhlw") || (10 * dist(V(3), Vn()) >= LEN() && 5 * len(1) >= len(2))))
                 || (P("1ar-0euW") && tall() && C().Y < V(1).Y))
             && B().X - W() / 7 > Vn().X && R().X - W() / 7 > V(1).X
             && (B().Y - H() / 20 > Vn().Y || Vn().X != L().X || C().Y <= R().Y)
             && (!P("ADhL") || W() * 1.2 <= H() || W() / 5 + V(1).X <= Vn().X);
     }},
    {"L4.9", "er-hd-arE0uw-ar, er-hd-arE0uw-rE", 113,
     [] {
         return (P("er-hd-arE0uw-ar") || (P("er-hd-arE0uw-rE") && 2.4 < dir(N))) && N > 6
             && near(V(segidx(1, "H=D")).Y, V(N - 1).Y, 5) && H() * 2.5 > W();
     }},
    {"L4.10", "ADHL", 0, [] { return P("ADHL"); }, [] { Self().ShapeCode().X = 94; }},
};

// Runs with trimming off, so a stroke must fit from its first letter to its last, and lead() and
// trail() are 0 throughout.
const Rule CascadeL5[] = {
    {"L5.1", "er-a-hd-arE0uw", 136,
     [] {
         return Kind() == 145 && P("er-a-hd-arE0uw") && N > 5 && H() > 3 * (std::abs(V(1).Y - Vn().Y))
             && H() * 2.5 > W() && C().Y > V(1).Y && C().Y > V(2).Y;
     }},
    {"L5.2", "hd-arE0uw-ar", 138,
     [] {
         // The two ends may differ in height by less than a third of the stroke's height, and the
         // centre must lie below both the end and the vertex before it.
         return P("hd-arE0uw-ar") && N > 5 && H() > 3 * (std::abs(V(1).Y - Vn().Y)) && H() * 2.5 > W()
             && C().Y > V(N - 1).Y && C().Y > Vn().Y;
     }},
    {"L5.3", "hd-arE0uw", 137,
     [] {
         return P("hd-arE0uw") && N > 4 && H() * 1.5 > W() && H() > 2 * (std::abs(V(1).Y - Vn().Y))
             && W() < 5 * (std::abs(V(1).X - Vn().X));
     }},
    {"L5.4", "dHERaDhlw", 64,
     [] {
         if (!P("dHERaDhlw"))
             return false;
         const PadPoint e = SEGPT(1, "E");
         return e.Y < C().Y + DU() && yin(SEGPT(1, "R"), V(1), e, 7) && xin(Vn(), e, R(), 7) && yin(Vn(), C(), B(), 40)
             && 3 * W() > H() && 3 * H() > W();
     }},
    {"L5.5", "dArE0uerAd", 112,
     [] {
         // The segment number from segidx is passed on as a start, so the A or R is searched for
         // after the E. This works because the lead skip is 0 here; otherwise it would be added
         // twice.
         return P("dArE0uerAd") && B().Y - H() / 3 > V(1).Y && 4 * H() > W() && SEGPT(1, "R=E").Y > C().Y
             && 4 * (SEGPT(1, "U=E").Y - V(1).Y) > H() && SEGPT(segidx(1, "E"), "A=R").Y <= B().Y - H() / 3;
     }},
};

}  // namespace

// Each table numbers its rows from 1, which is also how the links inside it count.
void AddRuleTablesLooped(std::vector<RuleTableView>& out)
{
    out.push_back({"L0", StageL0, int(std::size(StageL0)), 1});
    out.push_back({"L1", CascadeL1, int(std::size(CascadeL1)), 1});
    out.push_back({"L2", CascadeL2, int(std::size(CascadeL2)), 1});
    out.push_back({"L3", CascadeL3, int(std::size(CascadeL3)), 1});
    out.push_back({"L4", CascadeL4, int(std::size(CascadeL4)), 1});
    out.push_back({"L5", CascadeL5, int(std::size(CascadeL5)), 1});
}

// Stroke, N and Pass must be set by the caller. The row stage runs first because the cascades read
// its tags. L1 may replace a provisional kind, while the later cascades run only as long as the
// stroke is still unrecognised.
void ClassifyLoopedShapes()
{
    TrimShortPatternEnds = true;
    FineCrossingTest = true;
    l0Row1Held = false;
    RunRowStage(StageL0);
    if (IsProvisionalKind(Kind()))
        RunCascade(CascadeL1);
    if (Kind() == KindUnrecognised)
        RunCascade(CascadeL2);
    if (Kind() == KindUnrecognised)
        RunCascade(CascadeL3);
    if (Kind() == KindUnrecognised)
        RunCascade(CascadeL4);
    // L4.10 may hold and write a shape code without a kind, in which case L5 is still tried.
    TrimShortPatternEnds = false;
    if (Kind() == KindUnrecognised)
        RunCascade(CascadeL5);
    // Both switches are global and are left off on return, whatever they were on entry, so pattern
    // and crossing tests made afterwards don't inherit these settings.
    FineCrossingTest = false;
}

}  // namespace recogniser::classify
