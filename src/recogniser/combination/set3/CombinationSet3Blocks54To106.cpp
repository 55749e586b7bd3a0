// Combination set 3, blocks 54 to 106: one table of rows per block,
// in rule order (see CombinationSet2Rows.h for how a row is tried).

#include "recogniser/combination/set3/CombinationSet3Blocks.h"

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <iterator>
#include <string>

namespace recogniser::comb {

// Combines neighbouring radicals into larger ones: a block takes a seed radical by its code, looks
// for partners in given positions, and has the group joined under a new code. Plain blocks just
// list rows and hand them to RunRows. The others walk the seeds themselves, pick a partner with
// FirstRadical, then call JoinTraced or RefillTraced directly or let TryRows or RunCaseRows choose
// from a table. They share the radical slots, so a join can change what the rest of a block sees.
// Results also feed other blocks, as the 1744 of blocks 103 and 104 feeds block 105, so block
// order matters.
void combinationSet3Block54(CombinationContext& ctx)
{
    // A row reads as rule id, seed codes, one code set per partner, one relation per partner set,
    // result code and action. C3.54.1 thus turns an 85 or 625 stacked with a 19, 1444 or 1617 into
    // a 1055, a code that C3.61.18, C3.68.10 and C3.78.2 in turn look for. Being static, the table
    // is built on the first call and kept.
    static const Row rows[] = {
        {"C3.54.1", {85, 625}, {{{19, 1444, 1617}}}, {Rel::Stacked}, 1055, Act::Join},  // p~
    };
    // No row count is passed, unlike the TryRows calls further down, so a row can be added or
    // dropped without touching this call.
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block56(CombinationContext& ctx)
{
    // The radical over the 545 decides the result: a 260 gives 1148, a 2118 gives 1741. The 2118
    // is also the seed of block 60, so the two blocks compete for it.
    static const Row rows[] = {
        {"C3.56.1", {545}, {{{260}}}, {Rel::Over}, 1148, Act::Join},  // k-
        {"C3.56.2", {545}, {{{2118}}}, {Rel::Over}, 1741, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block57(CombinationContext& ctx)
{
    // In C3.57.1 seed and partner have the same code, so it takes two 278s side by side to make a
    // 279.
    static const Row rows[] = {
        {"C3.57.1", {278}, {{{278}}}, {Rel::Right}, 279, Act::Join},  // k
        {"C3.57.2", {278}, {{{622}}}, {Rel::Right}, 1089, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block59(CombinationContext& ctx)
{
    // C3.59.1 needs both partners, a 147 to the right and a 117 or 182 over the seed. No shorter
    // row exists for a 147 alone, so a 539 with just that partner stays as it is.
    static const Row rows[] = {
        {"C3.59.1", {539}, {{{147}, {117, 182}}}, {Rel::Right, Rel::Over}, 538, Act::Join},  // k k
        {"C3.59.2", {539}, {{{260}}}, {Rel::Inside}, 249, Act::Join},  // k-
        {"C3.59.3", {539}, {{{578, 1005}}}, {Rel::Right}, 1272, Act::Join},  // k
        {"C3.59.4", {539}, {{{622}}}, {Rel::Right}, 926, Act::Join},  // k
        {"C3.59.5", {539}, {{{1002}}}, {Rel::Right}, 1350, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block60(CombinationContext& ctx)
{
    // C3.60.5 must stay ahead of C3.60.6, which opens with the same partner set. A 2118 over a 520
    // and a 17 gives 3666; with the order reversed, the shorter row could settle for 1339 and
    // leave the 17 out.
    static const Row rows[] = {
        {"C3.60.1", {2118}, {{{60}}}, {Rel::Below}, 3462, Act::Join},  // k
        {"C3.60.2", {2118}, {{{68}}}, {Rel::Below}, 3226, Act::Join},  // c
        {"C3.60.3", {2118}, {{{166}}}, {Rel::Below}, 1366, Act::Join},  // p
        {"C3.60.4", {2118}, {{{184}}}, {Rel::Below}, 3585, Act::Join},  // k
        {"C3.60.5", {2118}, {{{226, 520, 950}, {17, 1877}}}, {Rel::Below, Rel::Below}, 3666, Act::Join},  // k k
        {"C3.60.6", {2118}, {{{226, 520, 950}}}, {Rel::Below}, 1339, Act::Join},  // c
        {"C3.60.7", {2118}, {{{231}}}, {Rel::Below}, 3587, Act::Join},  // k
        {"C3.60.8", {2118}, {{{854, 3714}}}, {Rel::Below}, 1499, Act::Join},  // k
        {"C3.60.9", {2118}, {{{879}}}, {Rel::Below}, 880, Act::Join},  // k
        {"C3.60.10", {2118}, {{{931}}}, {Rel::Below}, 932, Act::Join},  // k
        {"C3.60.11", {2118}, {{{1119}}}, {Rel::Below}, 1357, Act::Join},  // k-
        {"C3.60.12", {2118}, {{{1176}}}, {Rel::Below}, 3586, Act::Join},  // k
        {"C3.60.13", {2118}, {{{3025}}}, {Rel::Below}, 3021, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block63(CombinationContext& ctx)
{
    // The first three rows open with the same four codes and differ in the second partner. The
    // last two split that set by position: 45 and 1881 count when stacked, 589 and 622 when to the
    // right. Keeping the pairs last lets a third radical be taken in before the shorter rows are
    // tried.
    static const Row rows[] = {
        {"C3.63.1", {818}, {{{45, 589, 622, 1881}, {76}}}, {Rel::BesideInSpan, Rel::RightInSpan}, 1244, Act::Join},  // p~ p
        {"C3.63.2", {818}, {{{45, 589, 622, 1881}, {121, 540, 1765}}}, {Rel::BesideInSpan, Rel::BesideInSpan}, 816, Act::Join},  // p~ p~
        {"C3.63.3", {818}, {{{45, 589, 622, 1881}, {Group722}}}, {Rel::BesideInSpan, Rel::BesideInSpan}, 3599, Act::Join},  // p~ r
        {"C3.63.4", {818}, {{{45, 1881}}}, {Rel::Stacked}, 774, Act::Join},  // p~
        {"C3.63.5", {818}, {{{589, 622}}}, {Rel::RightInSpan}, 1501, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block66(CombinationContext& ctx)
{
    // Partners over the seed are tried before those to its left. A 188 with a 686 over it and a
    // 236 on its left therefore comes up for 687 (C3.66.2) before 1543 (C3.66.6).
    static const Row rows[] = {
        {"C3.66.1", {188}, {{{429}}}, {Rel::Over}, 273, Act::Join},  // k-
        {"C3.66.2", {188}, {{{686}}}, {Rel::Over}, 687, Act::Join},  // k-
        {"C3.66.3", {188}, {{{1445}}}, {Rel::Over}, 274, Act::Join},  // k
        {"C3.66.4", {188}, {{{1699}}}, {Rel::Over}, 696, Act::Join},  // k-
        {"C3.66.5", {188}, {{{139}}}, {Rel::Left}, 1293, Act::Join},  // k
        {"C3.66.6", {188}, {{{236}}}, {Rel::Left}, 1543, Act::Join},  // k-
        {"C3.66.7", {188}, {{{237}}}, {Rel::Left}, 3344, Act::Join},  // k-
        {"C3.66.8", {188}, {{{524, 771}}}, {Rel::LeftInSpan}, 3265, Act::Join},  // c
        {"C3.66.9", {188}, {{{867}}}, {Rel::Left}, 869, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block68(CombinationContext& ctx)
{
    // Seeds 719 and 3668 are interchangeable here and lead to the same result codes. C3.68.11 is
    // the one row whose partner lies over the seed; the rest look below it.
    static const Row rows[] = {
        {"C3.68.1", {719, 3668}, {{{16}}}, {Rel::Below}, 683, Act::Join},  // k
        {"C3.68.2", {719, 3668}, {{{63}}}, {Rel::Below}, 3686, Act::Join},  // k
        {"C3.68.3", {719, 3668}, {{{88}}}, {Rel::Below}, 1706, Act::Join},  // k
        {"C3.68.4", {719, 3668}, {{{296}}}, {Rel::Below}, 417, Act::Join},  // k
        {"C3.68.5", {719, 3668}, {{{360, 1041}}}, {Rel::Below}, 1248, Act::Join},  // k
        {"C3.68.6", {719, 3668}, {{{469}}}, {Rel::Below}, 482, Act::Join},  // k
        {"C3.68.7", {719, 3668}, {{{691}}}, {Rel::Below}, 1276, Act::Join},  // k
        {"C3.68.8", {719, 3668}, {{{717}}}, {Rel::Below}, 3515, Act::Join},  // k
        {"C3.68.9", {719, 3668}, {{{792}}}, {Rel::Below}, 1280, Act::Join},  // k
        {"C3.68.10", {719, 3668}, {{{1055}}}, {Rel::Below}, 3264, Act::Join},  // k-
        {"C3.68.11", {719, 3668}, {{{1069}}}, {Rel::Over}, 1712, Act::Join},  // p
        {"C3.68.12", {719, 3668}, {{{1511}}}, {Rel::Below}, 3562, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block69(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.69.1", {291}, {{{291}}}, {Rel::Below}, 536, Act::Join},  // k
        {"C3.69.2", {291}, {{{2094}}}, {Rel::Left}, 1691, Act::Join},  // k
        {"C3.69.3", {291}, {{{252, 3641}}}, {Rel::Right}, 3572, Act::Join},  // k
        {"C3.69.4", {291}, {{{257}}}, {Rel::Around}, 3690, Act::Join},  // c
        {"C3.69.5", {291}, {{{291}, {83, 582}}}, {Rel::Below, Rel::Over}, 1403, Act::Join},  // b p
        {"C3.69.6", {291}, {{{291}, {291}}}, {Rel::Below, Rel::Stacked}, 3204, Act::Join},  // c c
        {"C3.69.7", {291}, {{{291}}}, {Rel::Below}, 3061, Act::Join},  // k
        {"C3.69.8", {291}, {{{2149, 3725}, {291}}}, {Rel::LeftInSpan, Rel::Below}, 3032, Act::Join},  // k k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block71(CombinationContext& ctx)
{
    // The last two rows reach the same 351 from different parts. C3.71.24 uses the 124 that
    // C3.65.2 makes out of a 297, while C3.71.25 needs a bare 297, so what block 65 has done to
    // the 297 affects which of them can apply.
    static const Row rows[] = {
        {"C3.71.1", {390, 2163, 2170}, {{{45, 589, 622, 1881}, {747}}}, {Rel::BesideInSpan, Rel::BesideInSpan}, 748, Act::Join},  // p~ p~
        {"C3.71.2", {390, 2163, 2170}, {{{45, 589, 622, 1881}, {DotLike}, {747}}}, {Rel::BesideInSpan, Rel::BesideInSpan, Rel::BesideInSpan}, 1876, Act::Join},  // p~ p~ p~
        {"C3.71.3", {390, 2163, 2170}, {{{47}}}, {Rel::BesideInSpan}, 3257, Act::Join},  // p~
        {"C3.71.4", {390, 2163, 2170}, {{{116, 215, 477}}}, {Rel::Left}, 3491, Act::Join},  // k
        {"C3.71.5", {390, 2163, 2170}, {{{142}}}, {Rel::Right}, 549, Act::Join},  // k
        {"C3.71.6", {390, 2163, 2170}, {{{155}}}, {Rel::Right}, 1001, Act::Join},  // k
        {"C3.71.7", {390, 2163, 2170}, {{{182}}}, {Rel::BesideInSpan}, 3260, Act::Join},  // p~
        {"C3.71.8", {390, 2163, 2170}, {{{193}}}, {Rel::Left}, 1301, Act::Join},  // k
        {"C3.71.9", {390, 2163, 2170}, {{{250}}}, {Rel::Right}, 3447, Act::Join},  // k
        {"C3.71.10", {390, 2163, 2170}, {{{300}}}, {Rel::BesideInSpan}, 561, Act::Join},  // p~
        {"C3.71.11", {390, 2163, 2170}, {{{352}}}, {Rel::BesideInSpan}, 3261, Act::Join},  // p~
        {"C3.71.12", {390, 2163, 2170}, {{{408, 3079}}}, {Rel::Right}, 3399, Act::Join},  // k
        {"C3.71.13", {390, 2163, 2170}, {{{460}}}, {Rel::Left}, 3393, Act::Join},  // k
        {"C3.71.14", {390, 2163, 2170}, {{{521}}}, {Rel::Left}, 3076, Act::Join},  // k
        {"C3.71.15", {390, 2163, 2170}, {{{548}}}, {Rel::Right}, 1535, Act::Join},  // k-
        {"C3.71.16", {390, 2163, 2170}, {{{651}}}, {Rel::Left}, 1437, Act::Join},  // k-
        {"C3.71.17", {390, 2163, 2170}, {{{823, 902}}}, {Rel::Left}, 3459, Act::Join},  // k
        {"C3.71.18", {390, 2163, 2170}, {{{959, 1806}}}, {Rel::Right}, 3622, Act::Join},  // k
        {"C3.71.19", {390, 2163, 2170}, {{{964}}}, {Rel::Left}, 1205, Act::Join},  // k
        {"C3.71.20", {390, 2163, 2170}, {{{1505}}}, {Rel::Left}, 1156, Act::Join},  // k
        {"C3.71.21", {390, 2163, 2170}, {{{1608, 3638}}}, {Rel::Right}, 1217, Act::Join},  // k-
        {"C3.71.22", {390, 2163, 2170}, {{{1703}}}, {Rel::BesideInSpan}, 3623, Act::Join},  // p~
        {"C3.71.23", {390, 2163, 2170}, {{{1794, 1795}}}, {Rel::Left}, 724, Act::Join},  // k
        {"C3.71.24", {390, 2163, 2170}, {{{124}, {296}}}, {Rel::BesideInSpan, Rel::Below}, 351, Act::Join},  // p~ p
        {"C3.71.25", {390, 2163, 2170}, {{{297}, {10}, {210, 727}}}, {Rel::BesideInSpan, Rel::BesideInSpan, Rel::BesideInSpan}, 351, Act::Join},  // p~ p~ p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block73(CombinationContext& ctx)
{
    // Both rows pair a 1778 with a second 1778. The stacked pair also needs a 464 to become 1392,
    // while the pair side by side is complete as it is and becomes 1378.
    static const Row rows[] = {
        {"C3.73.1", {1778}, {{{1778}, {464}}}, {Rel::Stacked, Rel::Stacked}, 1392, Act::Join},  // r p~
        {"C3.73.2", {1778}, {{{1778}}}, {Rel::Beside}, 1378, Act::Join},  // -
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block74(CombinationContext& ctx)
{
    // The 134 and 189 that C3.74.5 takes as partners are the seeds of block 92, so a change in the
    // order of the two blocks can change which of them gets the radical.
    static const Row rows[] = {
        {"C3.74.1", {872}, {{{8}}}, {Rel::Below}, 1082, Act::Join},  // k
        {"C3.74.2", {872}, {{{32}}}, {Rel::Below}, 875, Act::Join},  // k
        {"C3.74.3", {872}, {{{52}}}, {Rel::Below}, 3602, Act::Join},  // p
        {"C3.74.4", {872}, {{{64, 223, 1788}}}, {Rel::Below}, 3437, Act::Join},  // p
        {"C3.74.5", {872}, {{{134, 189}}}, {Rel::Below}, 904, Act::Join},  // k
        {"C3.74.6", {872}, {{{972}}}, {Rel::Below}, 971, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block75(CombinationContext& ctx)
{
    // The relation is the same in these rows, so the partner's code alone picks the result: 22
    // gives 921, 175 or 907 gives 1128, 387 gives 1087.
    static const Row rows[] = {
        {"C3.75.1", {420}, {{{22}}}, {Rel::Below}, 921, Act::Join},  // k-
        {"C3.75.2", {420}, {{{175, 907}}}, {Rel::Below}, 1128, Act::Join},  // k-
        {"C3.75.3", {420}, {{{387}}}, {Rel::Below}, 1087, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block76(CombinationContext& ctx)
{
    // The 847 nested with the seed in C3.76.2 is itself the seed of block 94 and a partner in
    // C3.70.18, so these blocks compete for it.
    static const Row rows[] = {
        {"C3.76.1", {849}, {{{163, 1813}}}, {Rel::Stacked}, 1589, Act::Join},  // p~
        {"C3.76.2", {849}, {{{847}}}, {Rel::Nested}, 848, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block77(CombinationContext& ctx)
{
    // C3.77.1 yields 747, the partner that C3.71.1 and C3.71.2 look for. A 747 made here can serve
    // them only when block 71 runs after this block.
    static const Row rows[] = {
        {"C3.77.1", {116, 215}, {{{13, 285, 403}}}, {Rel::Below}, 747, Act::Join},  // s
        {"C3.77.2", {116, 215}, {{{16, 311}}}, {Rel::RightInSpan}, 1632, Act::Join},  // c
        {"C3.77.3", {116, 215}, {{{310}}}, {Rel::Below}, 3109, Act::Join},  // k
        {"C3.77.4", {116, 215}, {{{772}}}, {Rel::Below}, 771, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block78(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.78.1", {556}, {{{251}}}, {Rel::Beside}, 853, Act::Join},  // -
        {"C3.78.2", {556}, {{{1055}}}, {Rel::Beside}, 951, Act::Join},  // -
        {"C3.78.3", {556}, {{{1302}}}, {Rel::Beside}, 3039, Act::Join},  // -
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block79(CombinationContext& ctx)
{
    // The three rows open with the same six codes, so the bare one has to come last. A 222 with a
    // 75 and a 221 gives 1574; with the 75 alone it gives 1291.
    static const Row rows[] = {
        {"C3.79.1", {222}, {{{37, 75, 306, 613, 628, 3673}, {74, 3671}}}, {Rel::RightInSpan, Rel::RightInSpan}, 1580, Act::Join},  // p p
        {"C3.79.2", {222}, {{{37, 75, 306, 613, 628, 3673}, {221}}}, {Rel::RightInSpan, Rel::RightInSpan}, 1574, Act::Join},  // p p
        {"C3.79.3", {222}, {{{37, 75, 306, 613, 628, 3673}}}, {Rel::RightInSpan}, 1291, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block80(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.80.1", {300}, {{{1614}}}, {Rel::Over}, 1657, Act::Join},  // k-
        {"C3.80.2", {300}, {{{99, 137}}}, {Rel::Below}, 3154, Act::Join},  // c
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block81(CombinationContext& ctx)
{
    // The seed 1027 is also a partner in C3.95.3, where it stands to the right of a 209 or 3735.
    static const Row rows[] = {
        {"C3.81.1", {1027}, {{{37, 260}}}, {Rel::Below}, 1044, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block82(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.82.1", {822}, {{{708}}}, {Rel::Over}, 888, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block83(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.83.1", {887}, {{{726}}}, {Rel::Right}, 1285, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block84(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.84.1", {599}, {{{580}}}, {Rel::Right}, 1328, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block85(CombinationContext& ctx)
{
    // The 423 and 1494 taken by C3.85.1 are the seeds of block 87 and partners in C3.101.2. Moving
    // this block changes which rule sees them first.
    static const Row rows[] = {
        {"C3.85.1", {568}, {{{423, 1494}}}, {Rel::Right}, 1710, Act::Join},  // k
        {"C3.85.2", {568}, {{{974}}}, {Rel::Right}, 1667, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block87(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.87.1", {423, 1494}, {{{409}}}, {Rel::Right}, 1426, Act::Join},  // k
        {"C3.87.2", {423, 1494}, {{{217, 221}}}, {Rel::Over}, 426, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block88(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.88.1", {76}, {{{1074}}}, {Rel::Left}, 1615, Act::Join},  // k
        {"C3.88.2", {76}, {{{1219}}}, {Rel::Left}, 3327, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block89(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.89.1", {776}, {{{776}}}, {Rel::Right}, 1658, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block90(CombinationContext& ctx)
{
    // Seed and first partner are both 858. The two rows that add a third radical below, a 147 or
    // an 8, precede the bare pair, so that 858, 858 and 8 can become 1805 before C3.90.3 offers
    // 1682.
    static const Row rows[] = {
        {"C3.90.1", {858}, {{{858}, {147}}}, {Rel::Right, Rel::Below}, 1686, Act::Join},  // k k
        {"C3.90.2", {858}, {{{858}, {8}}}, {Rel::RightInSpan, Rel::Below}, 1805, Act::Join},  // c c
        {"C3.90.3", {858}, {{{858}}}, {Rel::RightInSpan}, 1682, Act::Join},  // c
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block91(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.91.1", {479, 832}, {{{611, 1782}}}, {Rel::RightInSpan}, 1421, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block92(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.92.1", {134, 189}, {{{58}}}, {Rel::Below}, 1159, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block94(CombinationContext& ctx)
{
    // The 95 and the 71 count only together with their second partner. With that missing no row
    // here applies, and the 847 is left for other blocks.
    static const Row rows[] = {
        {"C3.94.1", {847}, {{{211}}}, {Rel::Below}, 1175, Act::Join},  // k
        {"C3.94.2", {847}, {{{95}, {2140, 3007, 3008, 3603}}}, {Rel::RightInSpan, Rel::Over}, 1662, Act::Join},  // c c
        {"C3.94.3", {847}, {{{71}, {1004, 3682}}}, {Rel::Nested, Rel::Nested}, 3566, Act::Join},  // p~ p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block95(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.95.1", {209, 3735}, {{{207}}}, {Rel::Over}, 1541, Act::Join},  // k-
        {"C3.95.2", {209, 3735}, {{{746}}}, {Rel::Over}, 3556, Act::Join},  // k-
        {"C3.95.3", {209, 3735}, {{{1027}}}, {Rel::Right}, 1556, Act::Join},  // k-
        {"C3.95.4", {209, 3735}, {{{1463}}}, {Rel::Over}, 1498, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block96(CombinationContext& ctx)
{
    // The partner codes do not overlap between rows, so moving a row matters only when a 2064 has
    // several of these partners to its right at once; the earlier row is then tried first.
    static const Row rows[] = {
        {"C3.96.1", {2064}, {{{88}}}, {Rel::Right}, 3415, Act::Join},  // k
        {"C3.96.2", {2064}, {{{93}}}, {Rel::Right}, 3461, Act::Join},  // k
        {"C3.96.3", {2064}, {{{102}}}, {Rel::RightInSpan}, 3349, Act::Join},  // p
        {"C3.96.4", {2064}, {{{187}}}, {Rel::Right}, 3553, Act::Join},  // k
        {"C3.96.5", {2064}, {{{235, 1309}}}, {Rel::Right}, 1611, Act::Join},  // k
        {"C3.96.6", {2064}, {{{257}}}, {Rel::Right}, 1496, Act::Join},  // k
        {"C3.96.7", {2064}, {{{332}}}, {Rel::RightInSpan}, 3178, Act::Join},  // p
        {"C3.96.8", {2064}, {{{436}}}, {Rel::RightInSpan}, 3425, Act::Join},  // p
        {"C3.96.9", {2064}, {{{553}}}, {Rel::RightInSpan}, 3435, Act::Join},  // p
        {"C3.96.10", {2064}, {{{605}}}, {Rel::RightInSpan}, 3180, Act::Join},  // p
        {"C3.96.11", {2064}, {{{960}}}, {Rel::Right}, 3489, Act::Join},  // k
        {"C3.96.12", {2064}, {{{992}}}, {Rel::Right}, 3552, Act::Join},  // k
        {"C3.96.13", {2064}, {{{1028, 3002}}}, {Rel::Right}, 3179, Act::Join},  // k
        {"C3.96.14", {2064}, {{{1097}}}, {Rel::Right}, 3554, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block97(CombinationContext& ctx)
{
    // The 584 is also the partner in C3.98.2, which joins it to a 558 as 1073, so a 584 that holds
    // a 76 is wanted by both blocks.
    static const Row rows[] = {
        {"C3.97.1", {584}, {{{76}}}, {Rel::Inside}, 976, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block98(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.98.1", {558}, {{{8}}}, {Rel::Over}, 1219, Act::Join},  // k
        {"C3.98.2", {558}, {{{584}}}, {Rel::Right}, 1073, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block99(CombinationContext& ctx)
{
    // C3.99.2 precedes C3.99.3 because both start from a 61 below the seed; the longer one yields
    // 3018, the bare one 233. The 950 that C3.99.8 makes is a seed code of block 101, so block 101
    // can build on it if it runs later.
    static const Row rows[] = {
        {"C3.99.1", {19}, {{{23, 1880}}}, {Rel::LeftInSpan}, 1457, Act::Join},  // c
        {"C3.99.2", {19}, {{{61}, {16, 66, 321, 569}, {556}}}, {Rel::Below, Rel::Below, Rel::Over}, 3018, Act::Join},  // c c c
        {"C3.99.3", {19}, {{{61}}}, {Rel::Below}, 233, Act::Join},  // t
        {"C3.99.4", {19}, {{{128}}}, {Rel::Stacked}, 404, Act::Join},  // p~
        {"C3.99.5", {19}, {{{210}}}, {Rel::Stacked}, 296, Act::Join},  // p~
        {"C3.99.6", {19}, {{{394}, {47}}}, {Rel::Below, Rel::Below}, 587, Act::Join},  // k k
        {"C3.99.7", {19}, {{{8}, {121, 540, 1765}}}, {Rel::LeftInSpan, Rel::RightInSpan}, 1757, Act::Join},  // c c
        {"C3.99.8", {19}, {{{8}}}, {Rel::Over}, 950, Act::Join},  // k
        {"C3.99.9", {19}, {{{527}}}, {Rel::Stacked}, 1017, Act::Join},  // p~
        {"C3.99.10", {19}, {{{956}}}, {Rel::Over}, 1380, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block100(CombinationContext& ctx)
{
    // C3.100.3 is C3.100.2 without its 758, so the longer row goes first: with the 758 the group
    // becomes 1638, without it 1018. The same code set appears twice in a row because two such
    // strokes are needed, one over the seed and one stacked.
    static const Row rows[] = {
        {"C3.100.1", {649, 896, 1072, 3647}, {{{29, 648, 1771, 1780}}}, {Rel::Around}, 647, Act::Join},  // p
        {"C3.100.2", {649, 896, 1072, 3647}, {{{269, 285, 403, 1444, 1617}, {269, 285, 403, 1444, 1617}, {758}}}, {Rel::Over, Rel::Stacked, Rel::Over}, 1638, Act::Join},  // p p p
        {"C3.100.3", {649, 896, 1072, 3647}, {{{269, 285, 403, 1444, 1617}, {269, 285, 403, 1444, 1617}}}, {Rel::Over, Rel::Stacked}, 1018, Act::Join},  // p p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block101(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.101.1", {226, 520, 950}, {{{1202}}}, {Rel::Over}, 537, Act::Join},  // k
        {"C3.101.2", {226, 520, 950}, {{{423, 1494}}}, {Rel::Below}, 693, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block102(CombinationContext& ctx)
{
    // C3.102.2 and C3.102.3 both want two radicals out of 983 and 1586. They differ in position
    // and in the 376, which turns the result from 985 into 1581.
    static const Row rows[] = {
        {"C3.102.1", {1720}, {{{201}, {323}}}, {Rel::Below, Rel::Inside}, 1719, Act::Join},  // s s
        {"C3.102.2", {1720}, {{{983, 1586}, {983, 1586}, {376}}}, {Rel::BesideInSpan, Rel::BesideInSpan, Rel::LeftInSpan}, 1581, Act::Join},  // r r p
        {"C3.102.3", {1720}, {{{983, 1586}, {983, 1586}}}, {Rel::Stacked, Rel::Stacked}, 985, Act::Join},  // b~ b~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

namespace {

constexpr int S3 = TraceSet3;
// These helpers return references into the radical's own record, not copies, so a read after a
// join shows whatever the join stored there. Blocks 103 and 104 copy their key points instead. The
// index must already have passed IsRadicalIndex or come from a loop over the slots.
const PadPoint& Lp(int r) { return rad(r).Leftmost; }
const PadPoint& Rp(int r) { return rad(r).Rightmost; }
const PadPoint& Tp(int r) { return rad(r).Topmost; }
const PadPoint& Bp(int r) { return rad(r).Bottommost; }

// The rows a block's own search chooses among by the partner's code.
const Row caseRows58[] = {
    {"C3.58.1", {1002}, {{{45, 589, 622, 1881}, {71}, {59, 164, 2078}, {260}}}, {Rel::Below, Rel::LeftInSpan, Rel::LeftInSpan, Rel::LeftInSpan}, 3157, Act::Refill},  // f p p p
    {"C3.58.2", {1002}, {{{45, 589, 622, 1881}, {71}, {59, 164, 2078}}}, {Rel::Below, Rel::LeftInSpan, Rel::LeftInSpan}, 3156, Act::Join},  // f p p
    {"C3.58.3", {1002}, {{{76}}}, {Rel::Left}, 1016, Act::Join},  // f
    {"C3.58.4", {1002}, {{{114, 3670}}}, {Rel::Left}, 1629, Act::Join},  // f
    {"C3.58.5", {1002}, {{{144}}}, {Rel::Left}, 3266, Act::Join},  // f
    {"C3.58.6", {1002}, {{{213, 761}}}, {Rel::Left}, 585, Act::Join},  // f
    {"C3.58.7", {1002}, {{{291}}}, {Rel::Left}, 3477, Act::Join},  // f
    {"C3.58.8", {1002}, {{{409}}}, {Rel::Left}, 1665, Act::Join},  // f
    {"C3.58.9", {1002}, {{{416}}}, {Rel::Left}, 1266, Act::Join},  // f
    {"C3.58.10", {1002}, {{{553}}}, {Rel::Left}, 3444, Act::Join},  // f
    {"C3.58.11", {1002}, {{{691}}}, {Rel::Left}, 1277, Act::Join},  // f
    {"C3.58.12", {1002}, {{{864}}}, {Rel::Left}, 1599, Act::Join},  // f
    {"C3.58.13", {1002}, {{{866}}}, {Rel::Left}, 1284, Act::Join},  // f
    {"C3.58.14", {1002}, {{{959}}}, {Rel::Left}, 1199, Act::Join},  // f
    {"C3.58.15", {1002}, {{{1142}}}, {Rel::Left}, 3626, Act::Join},  // f
    {"C3.58.16", {1002}, {{{1219}}}, {Rel::Left}, 3267, Act::Join},  // f
    {"C3.58.17", {1002}, {{{1243}}}, {Rel::Left}, 3272, Act::Join},  // f
    {"C3.58.18", {1002}, {{{1806}}}, {Rel::Left}, 3694, Act::Join},  // f
};
// A 19, 59, 164 or 2078 has a row only together with a second partner and otherwise gets no join
// from this table. For 128 and 1531 the longer row comes first: a 128 with a 39 or 55 gives 663,
// without one 732. The result 100 has two sources, a 19 with a 40 or a ready 1055.
const Row caseRows61[] = {
    {"C3.61.1", {17, 1877}, {{{19}, {40}}}, {Rel::Below, Rel::Stacked}, 100, Act::Join},  // f p~
    {"C3.61.2", {17, 1877}, {{{34}}}, {Rel::Below}, 3142, Act::Join},  // f
    {"C3.61.3", {17, 1877}, {{{59, 164}, {333, 355, 3697}}}, {Rel::Below, Rel::Over}, 1388, Act::Join},  // f p
    {"C3.61.4", {17, 1877}, {{{2078}, {333, 355, 3697}}}, {Rel::Below, Rel::Over}, 3307, Act::Join},  // f p
    {"C3.61.5", {17, 1877}, {{{119}}}, {Rel::Below}, 650, Act::Join},  // f
    {"C3.61.6", {17, 1877}, {{{128}, {39, 55}}}, {Rel::Over, Rel::Around}, 663, Act::Join},  // f s
    {"C3.61.7", {17, 1877}, {{{128}}}, {Rel::Over}, 732, Act::Join},  // f
    {"C3.61.8", {17, 1877}, {{{155}}}, {Rel::Below}, 156, Act::Join},  // f
    {"C3.61.9", {17, 1877}, {{{211}}}, {Rel::Below}, 1601, Act::Join},  // f
    {"C3.61.10", {17, 1877}, {{{323}}}, {Rel::Below}, 3158, Act::Join},  // f
    {"C3.61.11", {17, 1877}, {{{334}}}, {Rel::Below}, 3535, Act::Join},  // f
    {"C3.61.12", {17, 1877}, {{{339}}}, {Rel::Below}, 3159, Act::Join},  // f
    {"C3.61.13", {17, 1877}, {{{415}}}, {Rel::Below}, 996, Act::Join},  // f
    {"C3.61.14", {17, 1877}, {{{443, 978}}}, {Rel::Over}, 1505, Act::Join},  // f
    {"C3.61.15", {17, 1877}, {{{469}}}, {Rel::Over}, 3233, Act::Join},  // f
    {"C3.61.16", {17, 1877}, {{{611}}}, {Rel::Over}, 115, Act::Join},  // f
    {"C3.61.17", {17, 1877}, {{{823, 902}}}, {Rel::Below}, 3536, Act::Join},  // f
    {"C3.61.18", {17, 1877}, {{{1055}}}, {Rel::Below}, 100, Act::Join},  // f
    {"C3.61.19", {17, 1877}, {{{1531}, {209, 3735}}}, {Rel::Over, Rel::Below}, 3555, Act::Join},  // f k
    {"C3.61.20", {17, 1877}, {{{1531}}}, {Rel::Over}, 1532, Act::Join},  // f
    {"C3.61.21", {17, 1877}, {{{1782}}}, {Rel::Over}, 1783, Act::Join},  // f
    {"C3.61.22", {17, 1877}, {{{3215}}}, {Rel::Stacked}, 3160, Act::Join},  // p~
};
// The codes grouped in one set share a result: 521, 1794 and 1795 give 879, while 522, 1792 and
// 1793 give 931. The first partner codes must match the search list in block 64.
const Row caseRows64[] = {
    {"C3.64.1", {69, 78, 582, 1814, 2163, 2170}, {{{47}}}, {Rel::Left}, 3139, Act::Join},  // f
    {"C3.64.2", {69, 78, 582, 1814, 2163, 2170}, {{{61}}}, {Rel::Left}, 1355, Act::Join},  // f
    {"C3.64.3", {69, 78, 582, 1814, 2163, 2170}, {{{84}}}, {Rel::Left}, 617, Act::Join},  // f
    {"C3.64.4", {69, 78, 582, 1814, 2163, 2170}, {{{381}}}, {Rel::Left}, 382, Act::Join},  // f
    {"C3.64.5", {69, 78, 582, 1814, 2163, 2170}, {{{521, 1794, 1795}}}, {Rel::Left}, 879, Act::Join},  // f
    {"C3.64.6", {69, 78, 582, 1814, 2163, 2170}, {{{522, 1792, 1793}}}, {Rel::Left}, 931, Act::Join},  // f
    {"C3.64.7", {69, 78, 582, 1814, 2163, 2170}, {{{1071}}}, {Rel::Left}, 940, Act::Join},  // f
    {"C3.64.8", {69, 78, 582, 1814, 2163, 2170}, {{{1600}}}, {Rel::Left}, 3025, Act::Join},  // f
};
// Rows for 88, 203 and 227 repeat ids and results that block 70 also writes out by hand, because
// these partners need a further check. A change to one of those results has to be made in both
// places.
const Row caseRows70[] = {
    {"C3.70.1", {841, 2162, 3634}, {{{88}}}, {Rel::Right}, 3412, Act::Join},  // k
    {"C3.70.2", {841, 2162, 3634}, {{{92}}}, {Rel::Right}, 744, Act::Join},  // k
    {"C3.70.3", {841, 2162, 3634}, {{{128}}}, {Rel::Inside}, 642, Act::Join},  // k
    {"C3.70.4", {841, 2162, 3634}, {{{142}}}, {Rel::Inside}, 467, Act::Join},  // c
    {"C3.70.5", {841, 2162, 3634}, {{{146}}}, {Rel::Right}, 3325, Act::Join},  // k
    {"C3.70.6", {841, 2162, 3634}, {{{203}}}, {Rel::Right}, 3440, Act::Join},  // k
    {"C3.70.7", {841, 2162, 3634}, {{{204}}}, {Rel::Right}, 3616, Act::Join},  // k
    {"C3.70.8", {841, 2162, 3634}, {{{227}, {600}}}, {Rel::Around, Rel::Below}, 601, Act::Join},  // s s
    {"C3.70.9", {841, 2162, 3634}, {{{259, 3639}}}, {Rel::Right}, 1354, Act::Join},  // k
    {"C3.70.10", {841, 2162, 3634}, {{{342}}}, {Rel::Right}, 3333, Act::Join},  // k
    {"C3.70.11", {841, 2162, 3634}, {{{398}}}, {Rel::Right}, 1365, Act::Join},  // k
    {"C3.70.12", {841, 2162, 3634}, {{{424}}}, {Rel::Right}, 425, Act::Join},  // k
    {"C3.70.13", {841, 2162, 3634}, {{{455, 1512, 3711}}}, {Rel::Right}, 3059, Act::Join},  // k
    {"C3.70.14", {841, 2162, 3634}, {{{498, 3665}}}, {Rel::Right}, 1482, Act::Join},  // k
    {"C3.70.15", {841, 2162, 3634}, {{{522, 1792, 1793}}}, {Rel::Right}, 1104, Act::Join},  // k
    {"C3.70.16", {841, 2162, 3634}, {{{548}}}, {Rel::Inside}, 1644, Act::Join},  // p
    {"C3.70.17", {841, 2162, 3634}, {{{739}}}, {Rel::Right}, 1711, Act::Join},  // k
    {"C3.70.18", {841, 2162, 3634}, {{{847}}}, {Rel::Right}, 1216, Act::Join},  // k
    {"C3.70.19", {841, 2162, 3634}, {{{1051}}}, {Rel::Right}, 1287, Act::Join},  // k
    {"C3.70.20", {841, 2162, 3634}, {{{1155}}}, {Rel::Inside}, 3454, Act::Join},  // p
    {"C3.70.21", {841, 2162, 3634}, {{{1212}}}, {Rel::Right}, 1213, Act::Join},  // k-
    {"C3.70.22", {841, 2162, 3634}, {{{1388}}}, {Rel::Right}, 1713, Act::Join},  // k-
    {"C3.70.23", {841, 2162, 3634}, {{{1608, 3638}}}, {Rel::Right}, 916, Act::Join},  // k-
    {"C3.70.24", {841, 2162, 3634}, {{{3237}}}, {Rel::Inside}, 3617, Act::Join},  // p
    {"C3.70.25", {841, 2162, 3634}, {{{3307}}}, {Rel::Inside}, 3308, Act::Join},  // p
};
// The partner codes are those of block 72's search list. A code added there without a row here
// would be picked as partner and then come to nothing.
const Row caseRows72[] = {
    {"C3.72.1", {320}, {{{2, 652}}}, {Rel::Right}, 1113, Act::Join},  // k
    {"C3.72.2", {320}, {{{451}}}, {Rel::Over}, 851, Act::Join},  // k
    {"C3.72.3", {320}, {{{608, 1888}}}, {Rel::Right}, 609, Act::Join},  // k
    {"C3.72.4", {320}, {{{3651}}}, {Rel::Over}, 3650, Act::Join},  // k
};
// The partner box of blocks 70 and 72: under the seed's top, reaching down
// into it, not far past its right side.
bool insideSeedBounds(int i, int j, int firstBoundLeft)
{
    // Y grows downwards in these tests, so a larger Y is lower on the pad.
    const int U = DrawingUnit;
    // The left bound comes from the caller; the other limits are common to both blocks. The
    // comparisons are strict, and the last is done in doubles to keep the half: for a seed ending
    // at X 100 with a width of 41 the limit is 161.5, so a partner may end at 161 but not at 162.
    return firstBoundLeft < Lp(j).X && Lp(j).X < Rp(i).X - RadicalWidthPart(i, 4)
           && Tp(i).Y + RadicalHeightPart(i, 4) < Bp(j).Y && Bp(j).Y < Bp(i).Y + 2 * U
           && double(Rp(j).X) < double(Rp(i).X) + 1.5 * double(RadicalWidth(i));
}

}  // namespace

// 1002 with a partner beside or below it; a 45-like partner takes up to three more.
void combinationSet3Block58(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        // The code is read again at each index because an earlier join in the same pass may have
        // changed the slot. Returning from the lambda only skips this seed; the walk goes on.
        if (code(i) != 1002)
            return;
        // One search covers three groups with different geometry, and the radical it returns
        // settles the path: if the follow-up fails, no second candidate is tried. 213 and 761 pass
        // 1 to the left-of test where the first group passes 0, so the lists cannot simply be
        // merged. A code listed here needs a branch below or a row in caseRows58.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {76, 416, 1142, 291, 553, 1243, 1219, 144, 409, 3670, 114, 1806, 959, 866, 864, 691})
                    && RadicalIsLeftOfRadical(x, i, 0))
                   || (codeIn(x, {213, 761}) && RadicalIsLeftOfRadical(x, i, 1))
                   || (codeIn(x, {45, 1881, 622, 589}) && RadicalIsAboveRadical(i, x));
        });
        // A failed search still returns a number, so the index has to pass this test before it is
        // given to code, rad or the point helpers.
        if (!IsRadicalIndex(ctx, j))
            return;
        // A 45-like partner under the seed is not enough by itself. The 71 and one of 59, 164 or
        // 2078 must both be found, or the seed is left as it is.
        if (codeIn(j, {45, 589, 622, 1881})) {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 71 && RadicalIsLeftOfRadical(x, i, 8); });
            if (!IsRadicalIndex(ctx, k))
                return;
            // The argument order is swapped against the search before: the 71 has to lie left of
            // the seed, while here the seed has to lie left of the candidate. The two therefore
            // flank the 1002.
            const int l = FirstRadical(ctx, [&](int x) {
                return codeIn(x, {59, 164, 2078}) && RadicalIsLeftOfRadical(i, x, 8);
            });
            if (!IsRadicalIndex(ctx, l))
                return;
            // The 260 is optional and picks the rule: with it five radicals become 3157, without
            // it four become 3156. Groups of five go through RefillTraced, here and in blocks 103
            // and 104; the JoinTraced calls in these blocks pass four at most.
            const int m = FirstRadical(ctx, [&](int x) { return code(x) == 260 && RadicalIsDirectlyAbove(x, i); });
            if (IsRadicalIndex(ctx, m))
                RefillTraced(S3, "C3.58.1", 3157, i, j, k, l, m);
            else
                JoinTraced(S3, "C3.58.2", 3156, i, j, k, l);
            // Returning on both outcomes keeps the 45-like partners out of the table call below,
            // which skips their two rows.
            return;
        }
        // A 2120 to the left of the partner blocks the join altogether. The return then also keeps
        // the pair from C3.58.4 in the table, which would join it without asking about the 2120.
        if (codeIn(j, {114, 3670})) {
            // The lambda's parameter x hides the outer x that is being initialised, so the outer
            // one is not read before it has a value.
            const int x = FirstRadical(ctx, [&](int x) { return code(x) == 2120 && RadicalIsLeftOfRadical(x, j, 8); });
            if (!IsRadicalIndex(ctx, x))
                JoinTraced(S3, "C3.58.4", 1629, i, j);
            return;
        }
        // The first two rows belong to the 45-like branch above and are skipped. Offset and count
        // must change together: 18 rows less 2 leaves 16, and passing the full size with the
        // offset would run two rows past the end.
        RunCaseRows(ctx, S3, i, j, caseRows58 + 2, int(std::size(caseRows58)) - 2);
    });
}

// 17/1877 with a partner above or below it, then a dot inside its lower part.
void combinationSet3Block61(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {17, 1877}))
            return;
        // The swapped arguments tell the groups apart: the first has the seed above the partner,
        // the second the partner above the seed. A 3215 must instead lie within the seed's spans.
        // As a single partner is returned, a radical above and one below are not both tried.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {1055, 119, 823, 902, 334, 339, 323, 34, 19, 211, 2078, 59, 164, 155, 415})
                    && RadicalIsAboveRadical(i, x))
                   || (codeIn(x, {611, 1782, 469, 128, 1531, 443, 978}) && RadicalIsAboveRadical(x, i))
                   || (code(x) == 3215 && RadicalWithinYSpanOf(x, i, 0) && RadicalWithinXSpanOf(x, i, 2));
        });
        // A missing partner does not end the work on this seed, since the dot search below does
        // not depend on it.
        if (IsRadicalIndex(ctx, j))
            RunCaseRows(ctx, S3, i, j, caseRows61);
        // None of the results in caseRows61 is 17 or 1877, so this second test lets through just
        // those seeds that no row has turned into something else. Without it the dot could be
        // added to a radical that is no longer a 17.
        if (!codeIn(i, {17, 1877}))
            return;
        // The list includes 19, which the first search also knows as a partner. A 19 that found no
        // 40 for C3.61.1 may still be taken here as the dot.
        const int m = FirstRadical(ctx, [&](int x) {
            // The dot's top must lie below a line one DrawingUnit above the seed's centre, and its
            // bottom may pass the seed's foot by part of the seed's height. With a centre at Y 50
            // and a unit of 4, a top at 47 passes and one at 46 does not.
            return codeIn(x, {199, 873, 19, 13, 269, 1444, 1617, 403}) && RadicalWithinXSpanOf(x, i, -10)
                   && RadicalCentre(i).Y - U < Tp(x).Y && Bp(x).Y < Bp(i).Y + RadicalHeightPart(i, 4);
        });
        if (IsRadicalIndex(ctx, m))
            JoinTraced(S3, "C3.61.23", 546, i, m);
    });
}

// A frame-like seed with a partner to its left; 2163/2170 by its first stroke.
void combinationSet3Block64(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        // Four codes qualify outright. 2163 and 2170 are also seeds of block 71, so here they have
        // to prove themselves by their first stroke.
        bool seed = codeIn(i, {78, 69, 582, 1814});
        if (!seed && codeIn(i, {2163, 2170})) {
            // The member list is read from 1. The entry may not name a usable stroke, so it is
            // held against 1 to ElementCapacity before it indexes an element.
            const int e = rad(i).Members[1];
            if (e >= 1 && e <= ElementCapacity) {
                const int c = El(e).Companions[1];
                // The order of these tests matters: the companion index is checked before El(c) is
                // reached, so a stroke without a companion simply fails. The last test wants the
                // companion's point near or beyond the seed's right side: with that side at 100
                // and a width part of 20, its X must exceed 80.
                seed = El(e).SavedKind == 65 && c > 0 && c <= ElementCapacity
                       && Rp(i).X - RadicalWidthPart(i, 3) < El(c).ExtraPoints(2).X;
            }
        }
        if (!seed)
            return;
        // The codes here must agree with the first partner sets of caseRows64. A code missing from
        // the table would be returned as the partner, join nothing, and hide a later candidate
        // that has a row.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {47, 61, 84, 381, 521, 1794, 1795, 522, 1792, 1793, 1071, 1600})
                   && RadicalIsLeftOfRadical(x, i, 0);
        });
        if (IsRadicalIndex(ctx, j))
            RunCaseRows(ctx, S3, i, j, caseRows64);
    });
}

// 841/2162/3634 over a partner inside its bounds, the result by the partner.
void combinationSet3Block70(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {841, 2162, 3634}))
            return;
        // The two calls make up one code set, and its codes match the first partner sets of
        // caseRows70. The left bound starts from the seed's topmost point, not its leftmost, so a
        // partner may not reach far to the left of that point.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {424, 128, 3307, 3711, 1512, 455, 1388, 739, 498, 398, 3639, 259, 1051, 847,
                                           1212, 1793, 1792, 522, 3638, 1608, 92, 227, 548, 142})
                    || RadicalCodeIsAnyOf(x, {146, 342, 3665, 3237, 204, 1155, 203, 88}))
                   && insideSeedBounds(i, x, Tp(i).X - U);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // An 8 or 1510 above the 88 blocks the join. The return is needed in that case too, since
        // C3.70.1 in the table would otherwise join the 88 without this check.
        if (code(j) == 88) {
            const int x = FirstRadical(ctx, [&](int x) { return codeIn(x, {8, 1510}) && RadicalIsAboveRadical(x, j); });
            if (!IsRadicalIndex(ctx, x))
                JoinTraced(S3, "C3.70.1", 3412, i, j);
            return;
        }
        if (code(j) == 203) {
            // A code above 0 marks a slot in use, so whatever radical stands left of the 203
            // blocks the join. The seed is exempt because it may itself lie to the left of its
            // partner and would then block its own rule.
            const int x = FirstRadical(ctx, [&](int x) {
                return code(x) > 0 && x != i && RadicalIsLeftOfRadical(x, j, 8);
            });
            if (!IsRadicalIndex(ctx, x))
                JoinTraced(S3, "C3.70.6", 3440, i, j);
            return;
        }
        // Here the extra radical is required, not forbidden: without a 600 above the 227 nothing
        // is joined, and the table is not consulted.
        if (code(j) == 227) {
            const int x = FirstRadical(ctx, [&](int x) { return code(x) == 600 && RadicalIsAboveRadical(x, j); });
            if (IsRadicalIndex(ctx, x))
                JoinTraced(S3, "C3.70.8", 601, i, j, x);
            return;
        }
        RunCaseRows(ctx, S3, i, j, caseRows70);
    });
}

// 320 with a partner inside the bounds of block 70, its left bound looser.
void combinationSet3Block72(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 320)
            return;
        // The left bound is taken from the seed's leftmost point, less two units. For a seed with
        // its leftmost point at X 40, its topmost at X 60 and a unit of 5, this gives 30, where
        // block 70 would use 55.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {2, 652, 451, 608, 1888, 3651}) && insideSeedBounds(i, x, Lp(i).X - 2 * U);
        });
        if (IsRadicalIndex(ctx, j))
            RunCaseRows(ctx, S3, i, j, caseRows72);
    });
}

// 569 between two 7s, or beside a 119/2113; one 7 alone is tagged.
void combinationSet3Block86(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 569)
            return;
        // The first match decides which of the three rules is followed, and the others are not
        // tried. A 7 qualifies when the seed's top lies within its width and the 7 reaches below
        // that top.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {119, 2113}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (code(x) == 7 && XInsideSpan(Tp(i), Lp(x), Rp(x), 4) && Tp(i).Y < Bp(x).Y);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(j) == 119) {
            JoinTraced(S3, "C3.86.2", 1763, i, j);
            return;
        }
        if (code(j) == 2113) {
            JoinTraced(S3, "C3.86.3", 1336, i, j);
            return;
        }
        // The second 7 is matched against the seed's bottom point where the first was matched
        // against its top. Without x != j, one 7 wide enough for both points could be counted
        // twice.
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 7 && x != j && XInsideSpan(Bp(i), Lp(x), Rp(x), 4) && Tp(x).Y < Bp(i).Y;
        });
        if (IsRadicalIndex(ctx, k)) {
            // 426 is also what C3.87.2 gives for a 423 or 1494 under a 217 or 221, so that code
            // does not tell which block made it.
            JoinTraced(S3, "C3.86.1", 426, i, j, k);
        } else if (const int e = rad(j).Members[1]; e >= 1 && e <= ElementCapacity) {
            // Nothing is joined on this path; the lone 7 keeps its code and only its first stroke
            // is changed. The index is checked first, as an unusable entry must not reach El.
            El(e).ShapeCodes3().X = 11;
            // The tag is traced under the same id as the full join, so the text is what tells the
            // two apart in a trace.
            TraceRule(S3, "C3.86.1", "no second 7: stroke " + std::to_string(e) + " tagged 11");
        }
    });
}

// 1851 with a stroke above, a dot and a 34 inside. Block 94 follows without a recount.
void combinationSet3Block93(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    // The slot count is read once, so a change to it during the loop does not alter how far this
    // pass goes. In this plain loop a failed test has to continue; a return, as used in the
    // lambdas of other blocks, would drop the remaining seeds.
    const int bound = ctx.RadicalSlotCount;
    for (int i = 1; i <= bound; ++i) {
        if (code(i) != 1851)
            continue;
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {269, 873, 1444, 1617, 199, 403}) && RadicalIsDirectlyAbove(x, i);
        });
        if (!IsRadicalIndex(ctx, j))
            continue;
        // The stroke found above may itself count as dot-like, so it is excluded; otherwise one
        // radical could fill both places. The dot must also start in the upper part of the seed.
        const int k = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && x != j && RadicalsShareColumn(x, i) && RadicalWithinYSpanOf(x, i, 0)
                   && Tp(x).Y < Tp(i).Y + RadicalHeightPart(i, 3);
        });
        if (!IsRadicalIndex(ctx, k))
            continue;
        // The 34 must start lower than the dot is required to: its top has to clear the upper part
        // of the seed, while its bottom may pass the seed's foot by less than two units.
        const int l = FirstRadical(ctx, [&](int x) {
            return code(x) == 34 && RadicalCentreInsideRadical(x, i, 4)
                   && Tp(i).Y + RadicalHeightPart(i, 4) < Tp(x).Y && Bp(x).Y < Bp(i).Y + 2 * U;
        });
        // The join needs the stroke, the dot and the 34 together. If one is missing the seed is
        // left untouched, as there is no shorter rule in this block.
        if (IsRadicalIndex(ctx, l))
            JoinTraced(S3, "C3.93.1", 145, i, j, k, l);
    }
}

// 1744 or 1889 under a 15; a 1889 keeps its code. Block 106 follows directly.
void combinationSet3Block105(CombinationContext& ctx)
{
    const int bound = ctx.RadicalSlotCount;
    // Slots count from 1, so the bound itself is included; slot 0 is not a radical.
    for (int i = 1; i <= bound; ++i) {
        if (!codeIn(i, {1744, 1889}))
            continue;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 15 && RadicalIsDirectlyAbove(x, i); });
        if (!IsRadicalIndex(ctx, j))
            continue;
        // Blocks 103 and 104 both make 1744, which becomes 1607 here. A 1889 comes out with the
        // code it had, but the index has moved on by then, so the same slot is not matched twice
        // in one pass.
        if (code(i) == 1744)
            JoinTraced(S3, "C3.105.1", 1607, i, j);
        else
            JoinTraced(S3, "C3.105.2", 1889, i, j);
    }
}

// 68 and a 3403 to its right; the last block, with neither recount nor break check.
void combinationSet3Block106(CombinationContext& ctx)
{
    const int bound = ctx.RadicalSlotCount;
    for (int i = 1; i <= bound; ++i) {
        if (code(i) != 68)
            continue;
        // The seed is passed first, so the 3403 must have the 68 on its left. The reverse
        // arrangement, with the 3403 on the left, is not matched by this rule.
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 3403 && RadicalIsLeftOfRadical(i, x, 0); });
        if (IsRadicalIndex(ctx, j))
            JoinTraced(S3, "C3.106.1", 3004, i, j);
    }
}

namespace {

// Rows for 13, 99/137, 640 and 2149/3725 share their ids and results with calls written out in
// block 62, so a result must be changed in both places. A 5 has a row only together with a 61; a 5
// alone is not joined.
const Row caseRows62[] = {
    {"C3.62.1", {2009}, {{{13}}}, {Rel::Right}, 818, Act::Join},  // f
    {"C3.62.2", {2009}, {{{2, 652}}}, {Rel::Right}, 1125, Act::Join},  // f
    {"C3.62.3", {2009}, {{{5}, {61}}}, {Rel::Right, Rel::RightInSpan}, 3340, Act::Join},  // f p
    {"C3.62.4", {2009}, {{{33}}}, {Rel::Right}, 953, Act::Join},  // f
    {"C3.62.5", {2009}, {{{92}}}, {Rel::Right}, 3523, Act::Join},  // f
    {"C3.62.6", {2009}, {{{99, 137}}}, {Rel::Right}, 3384, Act::Join},  // f
    {"C3.62.7", {2009}, {{{121, 540, 1765}}}, {Rel::Right}, 1473, Act::Join},  // f
    {"C3.62.8", {2009}, {{{155}}}, {Rel::Right}, 340, Act::Join},  // f
    {"C3.62.9", {2009}, {{{187}}}, {Rel::Right}, 1650, Act::Join},  // f
    {"C3.62.10", {2009}, {{{213, 761}}}, {Rel::Right}, 329, Act::Join},  // f
    {"C3.62.11", {2009}, {{{267}}}, {Rel::Right}, 1179, Act::Join},  // f
    {"C3.62.12", {2009}, {{{283}}}, {Rel::Right}, 989, Act::Join},  // f
    {"C3.62.13", {2009}, {{{284}}}, {Rel::Right}, 1102, Act::Join},  // f
    {"C3.62.14", {2009}, {{{368}}}, {Rel::Right}, 3323, Act::Join},  // f
    {"C3.62.15", {2009}, {{{369}}}, {Rel::Right}, 3387, Act::Join},  // f
    {"C3.62.16", {2009}, {{{390}}}, {Rel::Right}, 3520, Act::Join},  // f
    {"C3.62.17", {2009}, {{{474}}}, {Rel::Right}, 1173, Act::Join},  // f
    {"C3.62.18", {2009}, {{{512}}}, {Rel::Right}, 3434, Act::Join},  // f
    {"C3.62.19", {2009}, {{{524, 771}}}, {Rel::Right}, 3524, Act::Join},  // f
    {"C3.62.20", {2009}, {{{569}}}, {Rel::Right}, 3408, Act::Join},  // f
    {"C3.62.21", {2009}, {{{640}, {29}}}, {Rel::Right, Rel::Left}, 3630, Act::Join},  // f k
    {"C3.62.22", {2009}, {{{751}}}, {Rel::Right}, 3396, Act::Join},  // f
    {"C3.62.23", {2009}, {{{752}}}, {Rel::Right}, 1610, Act::Join},  // f
    {"C3.62.24", {2009}, {{{863, 1751}}}, {Rel::Right}, 3410, Act::Join},  // f
    {"C3.62.25", {2009}, {{{946}}}, {Rel::Right}, 1576, Act::Join},  // f
    {"C3.62.26", {2009}, {{{964}}}, {Rel::Right}, 3124, Act::Join},  // f
    {"C3.62.27", {2009}, {{{982}}}, {Rel::Right}, 1485, Act::Join},  // f
    {"C3.62.28", {2009}, {{{1065}}}, {Rel::Right}, 3441, Act::Join},  // f
    {"C3.62.29", {2009}, {{{1080}}}, {Rel::Right}, 1382, Act::Join},  // f
    {"C3.62.30", {2009}, {{{1184}}}, {Rel::Right}, 3521, Act::Join},  // f
    {"C3.62.31", {2009}, {{{1207}}}, {Rel::Right}, 1208, Act::Join},  // f
    {"C3.62.32", {2009}, {{{2149, 3725}}}, {Rel::Right}, 3409, Act::Join},  // f
    {"C3.62.33", {2009}, {{{3001}}}, {Rel::Right}, 3122, Act::Join},  // f
};
}  // namespace

// 2009 with a stroke or a radical to its right; some partners need the
// right-hand side free of anything else.
void combinationSet3Block62(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 2009)
            return;
        // The 13 has a search of its own, ahead of the others and with 5 instead of 0 in the
        // left-of test. When one is found the seed becomes 818, the seed code of block 63, and no
        // other partner is looked at.
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 13 && RadicalIsLeftOfRadical(i, x, 5); });
        if (IsRadicalIndex(ctx, j)) {
            JoinTraced(S3, "C3.62.1", 818, i, j);
            return;
        }
        // The two calls make up one list of codes. The 5 stands apart because it passes 2 to the
        // left-of test. Each code here is handled by a branch below or by a row of caseRows62, and
        // a new one needs the same.
        const int u = FirstRadical(ctx, [&](int x) {
            return ((RadicalCodeIsAnyOf(x, {213, 155, 369, 99, 137, 368, 964, 3001, 187, 752, 946, 982, 474, 33, 540,
                                            1765, 121, 1080, 1207, 267, 2, 652, 284, 283})
                     || RadicalCodeIsAnyOf(x, {751, 569, 761, 640, 524, 771, 92, 1184, 390, 1065, 512, 1751, 863, 3725,
                                               2149}))
                    && RadicalIsLeftOfRadical(i, x, 0))
                   || (code(x) == 5 && RadicalIsLeftOfRadical(i, x, 2));
        });
        if (!IsRadicalIndex(ctx, u))
            return;
        if (codeIn(u, {99, 137})) {
            // Another radical to the right of the seed blocks the join, unless it is a 2140, 3007,
            // 3603 or 3008, which may stand there. The partner is left out because it lies on that
            // side too and could block its own rule.
            const int a = FirstRadical(ctx, [&](int x) {
                return code(x) > 0 && x != u && !codeIn(x, {2140, 3007, 3603, 3008}) && RadicalIsLeftOfRadical(i, x, 1);
            });
            if (!IsRadicalIndex(ctx, a))
                JoinTraced(S3, "C3.62.6", 3384, i, u);
            return;
        }
        // A 640 needs a third radical, and the return keeps it away from the table when the checks
        // here turn it down.
        if (code(u) == 640) {
            const int k = FirstRadical(ctx, [&](int x) {
                // The candidate's right end has to lie at about the seed's top or higher, its
                // lowest point clearly below that top. It must start left of the 640 and reach to
                // the seed's right side, give or take two units.
                return codeIn(x, {29, 281}) && Rp(x).Y - U < Tp(i).Y && Tp(i).Y < Bp(x).Y - RadicalHeightPart(x, 2)
                       && Lp(x).X < Lp(u).X && Rp(i).X < Rp(x).X + 2 * U;
            });
            // A 281 can satisfy the search as well but has no rule. If it is the one returned, the
            // group is not joined, even when a 29 is also present.
            if (IsRadicalIndex(ctx, k) && code(k) == 29)
                JoinTraced(S3, "C3.62.21", 3630, i, u, k);
            return;
        }
        if (codeIn(u, {2149, 3725})) {
            // The free space is measured from the partner, not from the seed: one live radical to
            // the right of the 2149 or 3725 is enough to block the join.
            const int a = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalIsLeftOfRadical(u, x, 0); });
            if (!IsRadicalIndex(ctx, a))
                JoinTraced(S3, "C3.62.32", 3409, i, u);
            return;
        }
        RunCaseRows(ctx, S3, i, u, caseRows62);
    });
}

namespace {

// The partner list counts from 0, although radical slots count from 1, so partner[0] is the
// radical matched to the row's first code set. The guard therefore depends on that partner having
// been found before it is called.
bool aux3Is3724(const RowContext& c) { return rad(c.partner[0]).VariantCode == 3724; }

// Two rows share the id C3.65.4 and the same 522. The guarded one has to come first: if the 522
// carries variant 3724 the result is 3724, otherwise the next row gives 388. In the reverse order
// the unguarded row would match both cases.
const Row firstRows65[] = {
    {"C3.65.1", {297}, {{{210, 727}}}, {Rel::Below}, 1296, Act::Join},  // f~
    {"C3.65.2", {297}, {{{302, 821, 1046, 1779, 8029}}}, {Rel::Below}, 124, Act::Join},  // c
    {"C3.65.3", {297}, {{{316}, {8}}}, {Rel::Below, Rel::Below}, 315, Act::Join},  // s s
    {"C3.65.4", {297}, {{{522}}}, {Rel::Below}, 3724, Act::Join, aux3Is3724},  // c
    {"C3.65.4", {297}, {{{522}}}, {Rel::Below}, 388, Act::Join},  // c
    {"C3.65.5", {297}, {{{556}, {183}}}, {Rel::Below, Rel::Below}, 605, Act::Join},  // s s
    {"C3.65.6", {297}, {{{661}}}, {Rel::Below}, 604, Act::Join},  // s
    {"C3.65.7", {297}, {{{711, 773}}}, {Rel::Below}, 710, Act::Join},  // k-
    {"C3.65.8", {297}, {{{1069}, {711, 773}}}, {Rel::Below, Rel::Below}, 1243, Act::Join},  // s s
    {"C3.65.9", {297}, {{{1167}}}, {Rel::Below}, 1166, Act::Join},  // s
    {"C3.65.10", {297}, {{{1355}}}, {Rel::Below}, 1495, Act::Join},  // f~
    {"C3.65.11", {297}, {{{1764, 1809}, {61}}}, {Rel::Below, Rel::Below}, 909, Act::Join},  // s c
    {"C3.65.12", {297}, {{{1792}}}, {Rel::Below}, 1796, Act::Join},  // c
    {"C3.65.13", {297}, {{{1793}}}, {Rel::Below}, 1797, Act::Join},  // c
};

}  // namespace

// 297: the rows of its first partners; else a partner below it, a 61 taking
// a 2140-like radical above, a 74 below it or a 75-like radical at the
// seed's foot.
void combinationSet3Block65(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 297)
            return;
        // The count comes from std::size because ids and rows do not run in step: C3.65.4 occurs
        // twice, so 14 rows end with id 13. A row that applies ends the work on this seed, and the
        // searches below see just the seeds that no row took.
        if (TryRows(ctx, S3, i, firstRows65, int(std::size(firstRows65))))
            return;
        const int v = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {61, 78, 397, 182, 117, 69}) && RadicalIsAboveRadical(i, x);
        });
        if (!IsRadicalIndex(ctx, v))
            return;
        // The other five codes need nothing more and share the result 691. Only a 61 goes on to
        // the checks below.
        if (code(v) != 61) {
            JoinTraced(S3, "C3.65.18", 691, i, v);
            return;
        }
        // The three optional radicals are tried in a fixed order, and the first one found decides.
        // A 2140-like radical above the seed gives 1254 even if a 74 also lies below the 61.
        const int k = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {2140, 3007, 3603, 3008}) && RadicalIsAboveRadical(x, i);
        });
        if (IsRadicalIndex(ctx, k)) {
            JoinTraced(S3, "C3.65.14", 1254, i, v, k);
            return;
        }
        // This test is made from the 61, not from the seed: the 74 has to lie below the partner.
        const int k2 = FirstRadical(ctx, [&](int x) { return code(x) == 74 && RadicalIsAboveRadical(v, x); });
        if (IsRadicalIndex(ctx, k2)) {
            JoinTraced(S3, "C3.65.15", 1545, i, v, k2);
            return;
        }
        // The radical's topmost point must fall within the seed's width and close to the height of
        // its foot, and it must reach lower than the 61 does.
        const int m = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {306, 613, 75}) && XInsideSpan(Tp(x), Lp(i), Rp(i), 4)
                   && IsNearBySize(Tp(x).Y, Bp(i).Y, 8) && Bp(v).Y < Bp(x).Y;
        });
        // This is where a 61 ends up when no 2140-like radical and no 74 was found: 604 with the
        // radical at the foot, else 60 for the bare pair. The 604 is also the result of C3.65.6.
        if (IsRadicalIndex(ctx, m))
            JoinTraced(S3, "C3.65.16", 604, i, v, m);
        else
            JoinTraced(S3, "C3.65.17", 60, i, v);
    });
}

namespace {

// A 253 has two rows and the longer one comes first: with a 507 or 1042 to the left the result is
// 809, without it 807. The 487 follows the same pattern, with 1435 ahead of 808.
const Row firstRows67[] = {
    {"C3.67.1", {267}, {{{253}, {507, 1042}}}, {Rel::Over, Rel::Left}, 809, Act::Join},  // k k
    {"C3.67.2", {267}, {{{253}}}, {Rel::Over}, 807, Act::Join},  // p
    {"C3.67.3", {267}, {{{443}}}, {Rel::Over}, 442, Act::Join},  // k
    {"C3.67.4", {267}, {{{465}}}, {Rel::Over}, 466, Act::Join},  // k
    {"C3.67.5", {267}, {{{487}, {810}}}, {Rel::Over, Rel::Left}, 1435, Act::Join},  // k k
    {"C3.67.6", {267}, {{{487}}}, {Rel::Stacked}, 808, Act::Join},  // p~
    {"C3.67.7", {267}, {{{765, 1791}}}, {Rel::Over}, 1798, Act::Join},  // p
    {"C3.67.8", {267}, {{{950}}}, {Rel::Over}, 1144, Act::Join},  // k
    {"C3.67.9", {267}, {{{960}}}, {Rel::Over}, 3146, Act::Join},  // k
    {"C3.67.10", {267}, {{{978}}}, {Rel::Over}, 893, Act::Join},  // k
    {"C3.67.11", {267}, {{{1030}}}, {Rel::Over}, 1031, Act::Join},  // k
    {"C3.67.12", {267}, {{{1451}}}, {Rel::Stacked}, 3538, Act::Join},  // p~
    {"C3.67.13", {267}, {{{1476}}}, {Rel::Over}, 1158, Act::Join},  // k-
};
// The ids jump from 18 to 23 because 19 to 22 are written out in block 67, for partners that need
// an 81 over the pair.
const Row caseRows67[] = {
    {"C3.67.14", {267}, {{{61}}}, {Rel::Left}, 1139, Act::Join},  // f
    {"C3.67.15", {267}, {{{334}}}, {Rel::Left}, 1209, Act::Join},  // f
    {"C3.67.16", {267}, {{{336}}}, {Rel::Left}, 1343, Act::Join},  // f
    {"C3.67.17", {267}, {{{378}}}, {Rel::Left}, 1169, Act::Join},  // f
    {"C3.67.18", {267}, {{{463}}}, {Rel::Left}, 462, Act::Join},  // f
    {"C3.67.23", {267}, {{{2149, 3725}}}, {Rel::Left}, 1633, Act::Join},  // f
};

}  // namespace

// 267: the rows of its first partners; else a partner to its left, and a
// 522/1792/1793 there takes an 81 over the two (and a 253-like radical on it).
void combinationSet3Block67(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 267)
            return;
        if (TryRows(ctx, S3, i, firstRows67, int(std::size(firstRows67))))
            return;
        // The list mixes partners that have a row in caseRows67 with 522, 1792 and 1793, which are
        // told apart right below. A new code needs a place on one of the two sides.
        const int f = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {463, 522, 61, 3725, 2149, 378, 336, 334, 1793, 1792}) && RadicalIsLeftOfRadical(x, i, 0);
        });
        if (!IsRadicalIndex(ctx, f))
            return;
        if (!codeIn(f, {522, 1792, 1793})) {
            RunCaseRows(ctx, S3, i, f, caseRows67);
            return;
        }
        const bool is1793 = code(f) == 1793;
        // The 81 must cover the seed and its left partner together. It is required: a 522, 1792 or
        // 1793 beside the seed does not make a join by itself.
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 81 && RadicalIsOverPair(x, i, f); });
        if (!IsRadicalIndex(ctx, k))
            return;
        // The radical sought here sits on the 81, not on the seed. A 253 straight over the 267 is
        // the business of C3.67.1 and C3.67.2, which were tried before.
        const int m = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {253, 765, 1791}) && RadicalIsDirectlyAbove(x, k);
        });
        // Two choices give four results. With the radical on top a 1793 leads to 3645 and the
        // others to 1091; without it to 3646 and 1171. A 1793 with just the 81 is thus traced as
        // C3.67.21 and becomes 3646.
        if (IsRadicalIndex(ctx, m))
            JoinTraced(S3, is1793 ? "C3.67.19" : "C3.67.20", is1793 ? 3645 : 1091, i, f, k, m);
        else
            JoinTraced(S3, is1793 ? "C3.67.21" : "C3.67.22", is1793 ? 3646 : 1171, i, f, k);
    });
}

// 1661 with a box under each key point (399) or a 1726 beside it; a seed
// still live takes three 1025s and a 72-like radical inside the first (1744).
void combinationSet3Block103(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 1661)
            return;
        // The key points are copied, so the later searches work with the positions the seed had at
        // the start, whatever happens to its record in between.
        const PadPoint a1 = rad(i).KeyPointA;
        const PadPoint a2 = rad(i).KeyPointB;
        // Partners have to end above this line, which lies somewhat higher than the seed's foot:
        // with the foot at Y 200 and a height part of 10, a bottom at 189 passes and one at 190
        // does not.
        const int low = Bp(i).Y - RadicalHeightPart(i, 10);
        // The first box is lined up by its right side with the first key point, the second one
        // below by its left side with the second key point. Both have to start lower than their
        // own point.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {933, 3736, 1839, 363}) && a1.Y < Tp(x).Y && Bp(x).Y < low
                   && IsNearBySize(Rp(x).X, a1.X, 10);
        });
        // Without a first box the second is not searched for and k becomes 0, which is no slot and
        // so fails the next test. A missing first box and a missing second box therefore both lead
        // to the search for a 1726.
        const int k = !IsRadicalIndex(ctx, j) ? 0 : FirstRadical(ctx, [&](int x) {
            return codeIn(x, {360, 1041, 63}) && a2.Y < Tp(x).Y && Bp(x).Y < low && IsNearBySize(Lp(x).X, a2.X, 10);
        });
        if (IsRadicalIndex(ctx, k)) {
            JoinTraced(S3, "C3.103.1", 399, i, j, k);
        } else {
            // A single 1726 can stand in for both boxes, and the result is the same 399. It must
            // lie within the seed's height, share its column, and start no higher than about the
            // first key point.
            const int m = FirstRadical(ctx, [&](int x) {
                return code(x) == 1726 && RadicalWithinYSpanOf(x, i, 0) && a1.Y - U < Tp(x).Y
                       && RadicalsShareColumn(x, i);
            });
            if (IsRadicalIndex(ctx, m))
                JoinTraced(S3, "C3.103.2", 399, i, m);
        }
        // Both rules above give 399, so a seed that one of them has taken no longer has code 1661
        // and is skipped here.
        if (code(i) != 1661)
            return;
        // The first 1025 has to overlap the stretch between the key points: its right side lies
        // beyond the second point's X and its left side short of the first point's X.
        const int a = FirstRadical(ctx, [&](int x) {
            return code(x) == 1025 && a2.Y < Tp(x).Y && Bp(x).Y < low && a2.X < Rp(x).X && Lp(x).X < a1.X;
        });
        if (!IsRadicalIndex(ctx, a))
            return;
        // The second 1025 spans the height of the first one's top, and its right side falls
        // between the first one's left side and the first key point, with 20 as tolerance. The
        // first must be excluded, since its own top belongs to its own span.
        const int b = FirstRadical(ctx, [&](int x) {
            return code(x) == 1025 && x != a && YInsideSpan(Tp(a), Tp(x), Bp(x), 0) && XInsideSpan(Rp(x), Lp(a), a1, 20);
        });
        if (!IsRadicalIndex(ctx, b))
            return;
        // The third is tested like the second but at the bottom of the first, so the two further
        // 1025s sit at the upper and lower edge of the one they belong to. Both earlier finds are
        // excluded.
        const int c = FirstRadical(ctx, [&](int x) {
            return code(x) == 1025 && x != a && x != b && YInsideSpan(Bp(a), Tp(x), Bp(x), 0)
                   && XInsideSpan(Rp(x), Lp(a), a1, 20);
        });
        if (!IsRadicalIndex(ctx, c))
            return;
        const int d = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {72, 636, 317}) && RadicalCentreInsideRadical(x, a, 10) && a2.X - U < Lp(x).X;
        });
        // The refill happens only when all four further radicals are present. Each missing one
        // returns earlier and leaves the seed unchanged, so no partial group is built.
        if (IsRadicalIndex(ctx, d))
            RefillTraced(S3, "C3.103.3", 1744, i, a, b, c, d);
    });
}

// 1661 with two 63/360 under its first key point and a 1025 (holding a
// 72-like radical) under its second: 1744, marked 1889.
void combinationSet3Block104(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 1661)
            return;
        const PadPoint a1 = rad(i).KeyPointA;
        const PadPoint a2 = rad(i).KeyPointB;
        // Marker is read as a height here. Partners must start below it, where block 103 compares
        // them with the heights of the key points.
        const int top = rad(i).Marker;
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {360, 63}) && top < Tp(x).Y && Bp(x).Y < Bp(i).Y && IsNearBySize(Rp(x).X, a1.X, 5);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The second radical repeats the test of the first with slightly different limits: it may
        // pass the seed's foot by less than one unit, and the side test gets 4 instead of 5.
        // Excluding j makes sure that two separate radicals are needed.
        const int k = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {360, 63}) && x != j && top < Tp(x).Y && Bp(x).Y < Bp(i).Y + U
                   && IsNearBySize(Rp(x).X, a1.X, 4);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        // The 1025 is lined up by its left side with the second key point, while the two radicals
        // before it were lined up by their right sides with the first.
        const int l = FirstRadical(ctx, [&](int x) {
            return code(x) == 1025 && top < Tp(x).Y && Bp(x).Y < Bp(i).Y && IsNearBySize(Lp(x).X, a2.X, 5);
        });
        if (!IsRadicalIndex(ctx, l))
            return;
        const int m = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {72, 636, 317}) && RadicalCentreInsideRadical(x, l, 10);
        });
        // The refill has to run first and succeed: the && keeps the mark from being set when it
        // does not, and CurrentRadical is read after the call.
        if (IsRadicalIndex(ctx, m) && RefillTraced(S3, "C3.104.1", 1744, i, j, k, l, m))
            rad(CurrentRadical).ExtentA = 1889;
    });
}

}  // namespace recogniser::comb
