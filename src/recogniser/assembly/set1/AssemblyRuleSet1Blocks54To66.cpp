// Assembly set 1, blocks 54 to 66: end-joint chains. A compound element
// takes in the stroke whose end meets one of its vertices and so becomes
// the next compound kind; the items of a block are tried in order and the
// first whose partner is found ends the rule for the seed. Block 65 adds
// the kana radical of a bent stroke crossed once.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"

#include <array>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Vertices are numbered from 1, so the count is also the number of the last vertex. Chains shared
// by seeds with different vertex counts use it in place of a fixed number.
int last(int e) { return El(e).VertexCount; }
bool EM(int i, int a, int x, int b) { return EndsMeet(i, a, x, b); }
bool EML(int i, int a, int x, int b) { return EndsMeetLoosely(i, a, x, b); }

void mergeInto(const char* label, int a, int b, int kind)
{
    mergeTraced(label, a, b, kind, [&] { MergeStrokePair(a, b, std::uint8_t(kind)); });
}

void mergeThree(const char* label, int a, int b, int c, int kind)
{
    MergeStrokeTriple(a, b, c, std::uint8_t(kind));
    if (Kind(a) == kind && Kind(b) == KindAbsorbed && Kind(c) == KindAbsorbed)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(b) + ", " + std::to_string(c) + " into " + std::to_string(a) + " as kind "
                   + std::to_string(kind);
        });
}

// One item of a chain: the partner's kinds and test; `act` applies the
// result (0 in `result` means `act` does it all), else x merges into i.
struct Item {
    // Places not listed are filled with 0, so {73} is stored as 73, 0, 0. The search therefore
    // rejects elements of kind 0 before comparing; otherwise an empty place would match them.
    std::array<int, 3> kinds;
    // A plain function pointer takes only lambdas without captures, so a test works from i, x and
    // the recogniser's global state alone.
    bool (*test)(int i, int x);
    // A row without an act must give a real kind here, because chain passes the value straight to
    // mergeInto.
    int result;
    void (*act)(const char* label, int i, int x);
};

// The order of rows outranks the order of elements: a later row is looked at only when no element
// passes the earlier ones. The array length is deduced, so a row can be added without changing a
// count.
template <std::size_t N>
void chain(const char* label, int i, const Item (&items)[N])
{
    for (const Item& it : items) {
        const int x = FirstElement([&](int x) {
            const int k = Kind(x);
            return k != 0 && (k == it.kinds[0] || k == it.kinds[1] || k == it.kinds[2]) && it.test(i, x);
        });
        if (!found(x))
            continue;
        if (it.act)
            it.act(label, i, x);
        else
            mergeInto(label, i, x, it.result);
        // The rule ends as soon as a partner was found, even when its act needed a second partner,
        // did not find one and changed nothing.
        return;
    }
}

bool sameSpans(int i, int x) { return SameXSpan8(x, i) && SameYSpan(x, i); }
// Adds a radical for the pair and calls no merge, unlike the rows that end in a new kind.
void add1746(const char* label, int i, int x) { addRadical(label, 1746, i, x); }

// clang-format off
const Item kChain80[] = {
    {{73}, sameSpans, 0, add1746},
    {{1}, [](int i, int x) { return EM(i, 4, x, 1); }, 84, nullptr},
    {{48}, [](int i, int x) { return EM(i, 1, x, 3); }, 86, nullptr},
    {{47}, [](int i, int x) { return EML(i, 4, x, 1); }, 88, nullptr},
};
const Item kChain81[] = {
    {{23}, sameSpans, 0, add1746},
    {{20}, [](int i, int x) { return EML(i, 1, x, 3); }, 88, nullptr},
    {{19}, [](int i, int x) { return EML(i, 4, x, 1); }, 86, nullptr},
    {{1}, [](int i, int x) { return EM(i, 1, x, 1); }, 85, nullptr},
};
// A kind-2 stroke appears in two rows. The first takes it by its end 2 at vertex 4 (93) or its end
// 1 at vertex 1 (94), and 93 wins if both hold. Only when no such stroke exists does the last row
// ask, with the stricter test, for end 1 at vertex 4 (85).
const Item kChain82[] = {
    {{2}, [](int i, int x) { return EML(i, 4, x, 2) || EML(i, 1, x, 1); }, 0,
     [](const char* label, int i, int x) { mergeInto(label, i, x, EML(i, 4, x, 2) ? 93 : 94); }},
    {{19}, [](int i, int x) { return EML(i, 4, x, 3); }, 91, nullptr},
    {{20}, [](int i, int x) { return EML(i, 1, x, 1); }, 90, nullptr},
    {{2}, [](int i, int x) { return EM(i, 4, x, 1); }, 85, nullptr},
};
const Item kChain83[] = {
    {{1, 13, 19}, [](int i, int x) { return EML(i, 5, x, 1); }, 0, [](const char* label, int i, int x) {
         // The partner's kind is read before the merge, since a merged partner is marked absorbed
         // afterwards. A kind-1 partner ends here and stores no points.
         if (Kind(x) == 1) {
             mergeInto(label, i, x, 91);
             return;
         }
         mergeInto(label, i, x, 78);
         // Both points are read after the merge call, so 2 and 5 number the vertices of i as that
         // call leaves it.
         El(i).AuxPoints(1) = V(i, 2);
         El(i).AuxPoints(2) = V(i, 5);
     }},
};
const Item kChain84[] = {
    {{1}, [](int i, int x) { return EML(i, 1, x, 2); }, 91, nullptr},
    {{15, 17}, [](int i, int x) { return EML(i, 5, x, 1); }, 67, nullptr},
};
const Item kChain85[] = {
    {{1, 16}, [](int i, int x) { return EML(i, 5, x, 1); }, 0, [](const char* label, int i, int x) {
         if (Kind(x) == 1) {
             mergeInto(label, i, x, 90);
             return;
         }
         // A kind-16 partner is not enough by itself: a kind-2 stroke must also end at vertex 1.
         // Without it nothing is merged.
         const int y = FirstElement([&](int y) { return Kind(y) == 2 && EML(i, 1, y, 2); });
         if (found(y))
             mergeThree(label, i, x, y, 67);
     }},
};
const Item kChain86[] = {
    {{1}, [](int i, int x) { return EML(i, 1, x, 2); }, 90, nullptr},
};
// The second row wants contact at both ends, vertex 1 with 1 and 5 with 5, so the two compounds
// close into one outline, kind 75. kChain88 reaches the same kind from seed 85, with the ends
// paired crosswise.
const Item kChain87[] = {
    {{73}, [](int i, int x) { return EML(i, 1, x, 4); }, 87, nullptr},
    {{94}, [](int i, int x) { return EML(i, 1, x, 1) && EML(i, 5, x, 5); }, 75, nullptr},
};
const Item kChain88[] = {
    {{23}, [](int i, int x) { return EML(i, 5, x, 1); }, 87, nullptr},
    {{92}, [](int i, int x) { return EML(i, 5, x, 1) && EML(i, 1, x, 5); }, 75, nullptr},
};
// Seeds 40 and 43 share these rows. One stroke is needed at each end of the seed: x at vertex 1
// and y at the last vertex. Two flat strokes give 88 from a 40 and 86 from a 43.
const Item kChain89[] = {
    {{2}, [](int i, int x) { return EML(i, 1, x, 2); }, 0, [](const char* label, int i, int x) {
         // x is excluded so that one stroke cannot serve as both sides.
         const int y = FirstElement([&](int y) { return y != x && Kind(y) == 2 && EML(i, last(i), y, 1); });
         if (found(y))
             mergeThree(label, i, x, y, Kind(i) == 40 ? 88 : 86);
     }},
    {{47}, [](int i, int x) { return EML(i, 1, x, 3); }, 0, [](const char* label, int i, int x) {
         // x meets the first vertex, so y is looked for at the other end; with no y the seed keeps
         // its kind.
         const int y = FirstElement([&](int y) { return KindIs(y, {17, 20}) && EML(i, last(i), y, 1); });
         if (!found(y))
             return;
         if (Kind(i) == 40) {
             // The tag goes on i, which survives, and is set while y still shows kind 17; after
             // the merge that information would be gone.
             if (Kind(y) == 17)
                 El(i).Tags(11) = 88;
             mergeThree(label, i, x, y, 89);
         } else {
             mergeThree(label, i, x, y, 87);
         }
     }},
};
const Item kChain90[] = {
    {{1}, [](int i, int x) { return EML(i, 1, x, 1); }, 0, [](const char* label, int i, int x) {
         // x itself may be the second leg.
         const int y = FirstElement([&](int y) { return KindIs(y, {1, 16}) && EML(i, last(i), y, 1); });
         if (!found(y))
             return;
         // Seed 86 leads to 87. The other seeds, 88 and 113, lead to 89, with tag 11 again marking
         // the variant, here a kind-16 leg.
         if (Kind(i) == 86) {
             mergeThree(label, i, x, y, 87);
         } else {
             if (Kind(y) == 16)
                 El(i).Tags(11) = 88;
             mergeThree(label, i, x, y, 89);
         }
     }},
    {{40}, [](int i, int x) { return EML(i, 1, x, 1) && EndsMeetLoosely(i, last(i), x, last(x)); }, 0,
     [](const char* label, int i, int x) { mergeInto(label, i, x, Kind(i) == 86 ? 75 : 76); }},
};
// One kind-2 stroke must reach from the first to the last vertex, closing the open side. A 40 can
// so pass through 88 in block 63 and 89 in block 64 to 76 here.
const Item kChain92[] = {
    {{2}, [](int i, int x) { return EML(i, 1, x, 1) && EML(i, last(i), x, 2); }, 0,
     [](const char* label, int i, int x) { mergeInto(label, i, x, Kind(i) == 87 ? 75 : 76); }},
};
// clang-format on

// The last item of block 54: two verticals and a bent stroke around the seed.
void rule1_80Last(int i)
{
    // The strokes are found one from another: a starts at the left end of i, b ends at its right
    // end, and c starts at the top of b.
    const int a = FirstElement([&](int a) { return Kind(a) == 1 && PointsNear(Left(i), Top(a)); });
    if (!found(a))
        return;
    const int b = FirstElement([&](int b) { return Kind(b) == 1 && PointsNear(Right(i), Bottom(b)); });
    if (!found(b))
        return;
    const int c = FirstElement([&](int c) { return Kind(c) == 20 && PointsNear(Top(b), Left(c)); });
    if (!found(c))
        return;
    // The three partners are all located before the first merge, because c is found from the top
    // of b, which the first merge absorbs. Four strokes need two calls; the second adds c and
    // keeps kind 89.
    mergeThree("R1.80", i, a, b, 89);
    mergeInto("R1.80", i, c, 89);
}

// The seed test runs as each element is visited, so an element changed earlier in the walk is
// judged by its present kind.
template <std::size_t N>
void chainBlock(const char* label, bool (*seed)(int), const Item (&items)[N])
{
    ForEachSeedElement([&](int i) {
        if (seed(i))
            chain(label, i, items);
    });
}

// Either a single kind-135 partner completes the radical with i, or two strokes are needed: j
// crossing i, and a small k crossing i near the level of j's top. No kinds are changed here; the
// result is a radical record.
void rule1_91(int i)
{
    const int j = FirstElement([&](int j) {
        // StrokesCross must come before the count and the point are read. The crossing has to lie
        // in the upper half of j: for j from 20 to 100, above 60. It must also be more than a
        // twentieth of i's width from its left end. Seeds of kind 12 can pass only by the kind-135
        // test below.
        if (KindIs(j, {1, 4}) && Kind(i) != 12 && Bottom(j).Y > Bottom(i).Y && StrokesCross(j, i) && CrossingCount == 1
            && CrossingPoints[1].Y - Top(j).Y < Bottom(j).Y - CrossingPoints[1].Y
            && W(i) < 20 * (CrossingPoints[1].X - Left(i).X))
            return true;
        return Kind(j) == 135 && Left(i).X - ElementWidthPart(i, 8) < Left(j).X && StrokesCross(j, i) && IsWithinYSpanOf(i, j);
    });
    if (!found(j))
        return;
    // Whether a record was taken is seen from CurrentRadical changing, so the old value is saved
    // before the call and the trace is written only on a difference.
    const int before = CurrentRadical;
    if (Kind(j) == 135) {
        AddRadicalIfComplete(6036, i, j, 0, 0);
        if (CurrentRadical != before)
            TraceRule(TraceSet, "R1.91", "added radical 6036 from " + memberList({i, j}));
        return;
    }
    const int k = FirstElement([&](int k) {
        // k must be clearly smaller than j: with j 60 high, k must be under 40. Its foot has to be
        // level with j's top within 3.
        return k != j && KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && 1.5 * H(k) < H(j)
               && XInsideSpan(Right(k), Top(j), Right(i), 10) && near(Bottom(k).Y, Top(j).Y, 3) && H(k) < H(j)
               && StrokesCross(i, k) && CrossingCount == 1;
    });
    if (!found(k))
        return;
    AddRadicalIfCompleteFlagged(6036, i, j, k, 0);
    if (CurrentRadical != before)
        TraceRuleWith(TraceSet, "R1.91", [&] { return "added radical 6036 from " + memberList({i, j, k}); });
}

}  // namespace

void ruleSet1Block54()
{
    ForEachSeedElement([](int i) {
        // Kind 26 qualifies outright, kind 82 only with tag 1406, and kind 21 only when its last
        // vertex lies low enough in the element.
        const bool seed = Kind(i) == 26 || (Kind(i) == 82 && El(i).Tags(11) == 1406)
                          || (Kind(i) == 21 && Bottom(i).Y - ElementHeightPart(i, 4) < Vn(i).Y);
        if (!seed)
            return;
        // The chain's items, then the last item when none found its partner.
        for (const Item& it : kChain80) {
            const int x = FirstElement([&](int x) {
                const int k = Kind(x);
                return k != 0 && (k == it.kinds[0] || k == it.kinds[1] || k == it.kinds[2]) && it.test(i, x);
            });
            if (found(x)) {
                if (it.act)
                    it.act("R1.80", i, x);
                else
                    mergeInto("R1.80", i, x, it.result);
                // This leaves the lambda for the present seed only; the walk goes on. The loop is
                // written out here because chain does not report whether a partner was found, and
                // rule1_80Last may run only when none was.
                return;
            }
        }
        rule1_80Last(i);
    });
}

void ruleSet1Block55() { chainBlock("R1.81", [](int i) { return Kind(i) == 74; }, kChain81); }
void ruleSet1Block56() { chainBlock("R1.82", [](int i) { return Kind(i) == 73; }, kChain82); }
void ruleSet1Block57() { chainBlock("R1.83", [](int i) { return Kind(i) == 92; }, kChain83); }
void ruleSet1Block58() { chainBlock("R1.84", [](int i) { return Kind(i) == 93; }, kChain84); }
void ruleSet1Block59() { chainBlock("R1.85", [](int i) { return Kind(i) == 94; }, kChain85); }
void ruleSet1Block60() { chainBlock("R1.86", [](int i) { return Kind(i) == 95; }, kChain86); }
void ruleSet1Block61() { chainBlock("R1.87", [](int i) { return Kind(i) == 84; }, kChain87); }
void ruleSet1Block62() { chainBlock("R1.88", [](int i) { return Kind(i) == 85; }, kChain88); }
void ruleSet1Block63() { chainBlock("R1.89", [](int i) { return KindIs(i, {40, 43}); }, kChain89); }
void ruleSet1Block64() { chainBlock("R1.90", [](int i) { return KindIs(i, {86, 88, 113}); }, kChain90); }

void ruleSet1Block65()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {10, 12, 15, 98, 128, 140}))
            rule1_91(i);
    });
}

void ruleSet1Block66() { chainBlock("R1.92", [](int i) { return KindIs(i, {87, 89}); }, kChain92); }

}  // namespace recogniser::set1
