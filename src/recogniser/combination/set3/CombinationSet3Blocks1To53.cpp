// Combination set 3, blocks 1 to 53: one table of rows per block,
// in rule order (see CombinationSet2Rows.h for how a row is tried).

#include "recogniser/combination/set3/CombinationSet3Blocks.h"

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

namespace recogniser::comb {

// Joins a 323 with its partners. After its name a row lists the seed codes, then one set of codes
// per partner, then one relation per partner in the same position. In C3.2.1 the first partner is
// a 478 and the second a 478 or 2085, both with Rel::Right, and 534 is the code of the joined
// radical.
void combinationSet3Block2(CombinationContext& ctx)
{
    // Static, so the table is built on the first call and reused afterwards. Row order counts: a
    // seed that an earlier row has joined no longer carries its old code, so a 323 is left for
    // C3.2.2 only if C3.2.1 did not take it.
    static const Row rows[] = {
        {"C3.2.1", {323}, {{{478}, {478, 2085}}}, {Rel::Right, Rel::Right}, 534, Act::Join},  // s s
        {"C3.2.2", {323}, {{{13, 269, 403}}}, {Rel::Left}, 438, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block3(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.3.1", {323}, {{{DotLike}}}, {Rel::Over}, 3070, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// Leads to the same 3070 as C3.3.1, from a different seed and a partner on the left instead of a
// dot above.
void combinationSet3Block4(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.4.1", {261}, {{{13, 269, 285, 403}}}, {Rel::Left}, 3070, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block5(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.5.1", {76}, {{{13, 285, 403, 873}}}, {Rel::LeftInSpan}, 3748, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block7(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.7.1", {1062}, {{{1025}, {175, 907}}}, {Rel::Stacked, Rel::Stacked}, 330, Act::Join},  // r p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block8(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.8.1", {487}, {{{474}, {387}}}, {Rel::Right, Rel::Below}, 486, Act::Join},  // k k
        {"C3.8.2", {487}, {{{343}}}, {Rel::Below}, 1471, Act::Join},  // k
        {"C3.8.3", {487}, {{{175, 397}}}, {Rel::Stacked}, 1068, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block9(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.9.1", {334}, {{{267}}}, {Rel::Right}, 1209, Act::Join},  // k
        {"C3.9.2", {334}, {{{414, 551}}}, {Rel::Right}, 101, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block10(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.10.1", {1815}, {{{187}, {Group722}}}, {Rel::Over, Rel::Stacked}, 721, Act::Join},  // p r
        {"C3.10.2", {1815}, {{{364}}}, {Rel::Stacked}, 721, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block12(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.12.1", {160}, {{{24}}}, {Rel::Left}, 27, Act::Join},  // k
        {"C3.12.2", {160}, {{{121, 540, 1765}}}, {Rel::Left}, 785, Act::Join},  // k
        {"C3.12.3", {160}, {{{285, 403, 1444, 1617}}}, {Rel::BesideInSpan}, 213, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block14(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.14.1", {571}, {{{570, 3678}}}, {Rel::RightInSpan}, 572, Act::Join},  // p
        {"C3.14.2", {571}, {{{1723}}}, {Rel::Below}, 525, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// C3.15.2 has to stand before C3.15.3 and C3.15.4, which take the same 99 or 137 without the 660
// and would use up the seed. A 355 with a 99 below gives 3577 if a 660 is there too, and 3103 if
// not.
void combinationSet3Block15(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.15.1", {333, 355, 3697}, {{{121, 540, 1765}}}, {Rel::Below}, 713, Act::Join},  // k
        {"C3.15.2", {333, 355, 3697}, {{{99, 137}, {660}}}, {Rel::Below, Rel::Below}, 3577, Act::Join},  // p p
        {"C3.15.3", {333, 3697}, {{{99, 137}}}, {Rel::Below}, 1424, Act::Join},  // k
        {"C3.15.4", {355}, {{{99, 137}}}, {Rel::Below}, 3103, Act::Join},  // k-
        {"C3.15.5", {3697}, {{{501}}}, {Rel::Below}, 502, Act::Join},  // k
        {"C3.15.6", {333, 355}, {{{501}}}, {Rel::Below}, 3699, Act::Join},  // k
        {"C3.15.7", {333, 355, 3697}, {{{147}}}, {Rel::Below}, 1685, Act::Join},  // k
        {"C3.15.8", {333, 355, 3697}, {{{128}}}, {Rel::Below}, 3321, Act::Join},  // k
        {"C3.15.9", {333, 355, 3697}, {{{1511}}}, {Rel::Below}, 3464, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block16(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.16.1", {454, 874, 3715}, {{{193}}}, {Rel::Left}, 453, Act::Join},  // k
        {"C3.16.2", {454, 874, 3715}, {{{705}}}, {Rel::Left}, 674, Act::Join},  // k-
        {"C3.16.3", {454, 874, 3715}, {{{1011}}}, {Rel::Left}, 1126, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// C3.17.6 and C3.17.7 both begin with a 378 below. The three-partner row comes first, since the
// shorter one would otherwise turn the seed into a 949 before the 116 was looked for.
void combinationSet3Block17(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.17.1", {238, 911, 3716}, {{{29, 648}, {291}}}, {Rel::Below, Rel::Below}, 3438, Act::Join},  // k k
        {"C3.17.2", {238, 911, 3716}, {{{29, 648}, {334}}}, {Rel::Below, Rel::BesideInSpan}, 3336, Act::Join},  // b p~
        {"C3.17.3", {238, 911, 3716}, {{{29, 648}}}, {Rel::Over}, 1311, Act::Join},  // c
        {"C3.17.4", {238, 911, 3716}, {{{88}}}, {Rel::Below}, 1460, Act::Join},  // k
        {"C3.17.5", {238, 911, 3716}, {{{124}}}, {Rel::Below}, 1455, Act::Join},  // k
        {"C3.17.6", {238, 911, 3716}, {{{378}, {116}, {116, 215}}}, {Rel::Below, Rel::BesideInSpan, Rel::Stacked}, 1683, Act::Join},  // p p~ p~
        {"C3.17.7", {238, 911, 3716}, {{{378}}}, {Rel::Below}, 949, Act::Join},  // k
        {"C3.17.8", {238, 911, 3716}, {{{469}}}, {Rel::Below}, 468, Act::Join},  // k
        {"C3.17.9", {238, 911, 3716}, {{{706}}}, {Rel::Over}, 1461, Act::Join},  // k
        {"C3.17.10", {238, 911, 3716}, {{{847}, {95}}}, {Rel::Nested, Rel::RightInSpan}, 3255, Act::Join},  // p~ p
        {"C3.17.11", {238, 911, 3716}, {{{1106}}}, {Rel::Below}, 3438, Act::Join},  // k
        {"C3.17.12", {238, 911, 3716}, {{{1210, 3703}}}, {Rel::Below}, 1627, Act::Join},  // k
        {"C3.17.13", {238, 911, 3716}, {{{1390}}}, {Rel::Stacked}, 3262, Act::Join},  // p~
        {"C3.17.14", {238, 911, 3716}, {{{3112}}}, {Rel::Below}, 3113, Act::Join},  // k
        {"C3.17.15", {238, 911, 3716}, {{{DotLike}, {2, 652}, {622}}}, {Rel::Stacked, Rel::Below, Rel::RightInSpan}, 1572, Act::Join},  // p~ c p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block19(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.19.1", {928}, {{{238}}}, {Rel::Below}, 1137, Act::Join},  // k-
        {"C3.19.2", {928}, {{{305}}}, {Rel::Below}, 3247, Act::Join},  // k-
        {"C3.19.3", {928}, {{{387}}}, {Rel::Below}, 640, Act::Join},  // k-
        {"C3.19.4", {1841}, {{{387}}}, {Rel::Below}, 1163, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block21(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.21.1", {415}, {{{8}}}, {Rel::Over}, 1305, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block22(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.22.1", {886}, {{{52}}}, {Rel::Over}, 1237, Act::Join},  // k-
        {"C3.22.2", {886}, {{{695}, {394}}}, {Rel::Stacked, Rel::Over}, 694, Act::Join},  // r p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// C3.23.3 and C3.23.4 both want a 176 around the seed, so the fuller row goes first: with its two
// further partners the result is 3017, without them 3016.
void combinationSet3Block23(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.23.1", {1059}, {{{2031}, {414, 551}}}, {Rel::Stacked, Rel::Over}, 234, Act::Join},  // r p
        {"C3.23.2", {1059}, {{{176}, {213, 761}}}, {Rel::Below, Rel::Below}, 1718, Act::Join},  // s s
        {"C3.23.3", {1059}, {{{176}, {20}, {45, 589, 622, 1881}}}, {Rel::Around, Rel::Below, Rel::BesideInSpan}, 3017, Act::Join},  // p p p~
        {"C3.23.4", {1059}, {{{176}}}, {Rel::Around}, 3016, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block24(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.24.1", {164, 376}, {{{17, 515}}}, {Rel::Around}, 377, Act::Join},  // k
        {"C3.24.2", {164, 376}, {{{260, 323}}}, {Rel::Left}, 1184, Act::Join},  // k-
        {"C3.24.3", {376}, {{{13}}}, {Rel::Right}, 357, Act::Join},  // k
        {"C3.24.4", {376}, {{{34}}}, {Rel::Right}, 1548, Act::Join},  // k
        {"C3.24.5", {376}, {{{93}, {132}}}, {Rel::Right, Rel::Over}, 1191, Act::Join},  // k k
        {"C3.24.6", {376}, {{{128}, {376}}}, {Rel::Right, Rel::Right}, 1620, Act::Join},  // k k
        {"C3.24.7", {376}, {{{246}}}, {Rel::Right}, 3542, Act::Join},  // k
        {"C3.24.8", {376}, {{{1009}}}, {Rel::Right}, 196, Act::Join},  // k-
        {"C3.24.9", {376}, {{{1010}}}, {Rel::RightInSpan}, 3693, Act::Join},  // c
        {"C3.24.10", {376}, {{{1116}}}, {Rel::Right}, 1288, Act::Join},  // k
        {"C3.24.11", {376}, {{{1316}}}, {Rel::Right}, 1595, Act::Join},  // k
        {"C3.24.12", {376}, {{{3526}}}, {Rel::RightInSpan}, 3171, Act::Join},  // c
        {"C3.24.13", {164, 376}, {{{302, 1321, 1776, 8029}}}, {Rel::BesideInSpan}, 1838, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// C3.25.1 and C3.25.3 share the same partner sets, as do C3.25.2 and C3.25.4. The seed decides: a
// 128 gives 663, a 404 or 680 gives 1434, and the relations asked for differ between them.
void combinationSet3Block25(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.25.1", {128}, {{{69, 582}, {13, 199, 269, 403, 1444, 1617}, {17, 1877}}}, {Rel::Stacked, Rel::BesideInSpan, Rel::Stacked}, 663, Act::Join},  // p~ p~ p~
        {"C3.25.2", {128}, {{{2031}, {13, 199, 269, 403, 1444, 1617}, {75, 306, 613, 628}}}, {Rel::BesideInSpan, Rel::BesideInSpan, Rel::BesideInSpan}, 663, Act::Join},  // p~ p~ p~
        {"C3.25.3", {404, 680}, {{{69, 582}, {13, 199, 269, 403, 1444, 1617}, {17, 1877}}}, {Rel::Around, Rel::Over, Rel::Below}, 1434, Act::Join},  // k- k- k-
        {"C3.25.4", {404, 680}, {{{2031}, {13, 199, 269, 403, 1444, 1617}, {75, 306, 613, 628}}}, {Rel::BesideInSpan, Rel::Around, Rel::Below}, 1434, Act::Join},  // p~ c c
        {"C3.25.5", {128}, {{{457}}}, {Rel::BesideInSpan}, 535, Act::Join},  // p~
        {"C3.25.6", {128}, {{{13}, {13, 285}}}, {Rel::Around, Rel::Around}, 1554, Act::Join},  // c c
        {"C3.25.7", {128}, {{{323}}}, {Rel::Below}, 1554, Act::Join},  // p
        {"C3.25.8", {128}, {{{782}}}, {Rel::Over}, 3588, Act::Join},  // k-
        {"C3.25.9", {128}, {{{963}}}, {Rel::Below}, 709, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block26(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.26.1", {3729}, {{{3729}}}, {Rel::Beside}, 3672, Act::Join},  // -
        // Two 3729s have taken the row above: this one never joins two.
        {"C3.26.2", {1838, 3729}, {{{1838, 3729}}}, {Rel::Beside}, 437, Act::Join},  // -
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block28(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.28.1", {802}, {{{76}}}, {Rel::Left}, 3310, Act::Join},  // s
        {"C3.28.2", {802}, {{{99, 137}}}, {Rel::Over}, 803, Act::Join},  // k
        {"C3.28.3", {802}, {{{183}}}, {Rel::Over}, 3080, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block29(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.29.1", {803}, {{{1234}}}, {Rel::Right}, 3329, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// The 802 in C3.30.2 is also the seed of block 28, so this row finds only an 802 that block 28 has
// left unjoined.
void combinationSet3Block30(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.30.1", {1152}, {{{16}, {822}}}, {Rel::Stacked, Rel::Stacked}, 3212, Act::Join},  // p~ p~
        {"C3.30.2", {1152}, {{{16}, {34}, {802}}}, {Rel::Stacked, Rel::Stacked, Rel::Below}, 3098, Act::Join},  // p~ p~ p
        {"C3.30.3", {1152}, {{{24}}}, {Rel::Below}, 1369, Act::Join},  // k-
        {"C3.30.4", {1152}, {{{777}}}, {Rel::Stacked}, 597, Act::Join},  // b~
        {"C3.30.5", {1152}, {{{2120}}}, {Rel::Below}, 775, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block31(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.31.1", {565}, {{{1012, 1230}, {61, 7000}}}, {Rel::Stacked, Rel::Stacked}, 943, Act::Join},  // b~ b~
        {"C3.31.2", {17, 1877}, {{{1012, 1230}, {61, 7000}}}, {Rel::Over, Rel::Over}, 1755, Act::Join},  // k- k-
        {"C3.31.3", {565}, {{{226, 520, 950}}}, {Rel::Over}, 865, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block32(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.32.1", {1302}, {{{1302}, {DotLike}}}, {Rel::Beside, Rel::Beside}, 1316, Act::Join},  // - -
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block33(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.33.1", {451, 3651}, {{{1231}}}, {Rel::Below}, 1439, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block34(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.34.1", {56}, {{{267}, {83, 582}}}, {Rel::Stacked, Rel::Over}, 1655, Act::Join},  // p~ p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block35(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.35.1", {750}, {{{13, 199, 269, 403}, {108}}}, {Rel::Below, Rel::Below}, 908, Act::Join},  // c c
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// The second partner set is the same in all three rows, so the first partner decides the result:
// 1600 gives 3030, 522 and its like 171, 521 and its like 1848.
void combinationSet3Block36(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.36.1", {170}, {{{1600}, {390, 2163, 2170}}}, {Rel::BesideInSpan, Rel::Right}, 3030, Act::Join},  // p~ b
        {"C3.36.2", {170}, {{{522, 1792, 1793}, {390, 2163, 2170}}}, {Rel::Right, Rel::Right}, 171, Act::Join},  // k k
        {"C3.36.3", {170}, {{{521, 1794, 1795}, {390, 2163, 2170}}}, {Rel::BesideInSpan, Rel::Right}, 1848, Act::Join},  // p~ b
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block37(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.37.1", {448}, {{{99, 137}}}, {Rel::RightInSpan}, 1472, Act::Join},  // k-
        {"C3.37.2", {448}, {{{24}}}, {Rel::Right}, 891, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block38(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.38.1", {1831}, {{{478}, {478}}}, {Rel::Beside, Rel::Beside}, 615, Act::Join},  // - -
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block39(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.39.1", {59, 164, 2078}, {{{164}, {57}}}, {Rel::Right, Rel::Below}, 1351, Act::Join},  // k k
        {"C3.39.2", {59, 164, 2078}, {{{59, 2078}, {57}}}, {Rel::RightInSpan, Rel::Below}, 3644, Act::Join},  // p b
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block40(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.40.1", {59, 164, 2078}, {{{1584}}}, {Rel::LeftInSpan}, 3084, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block41(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.41.1", {367}, {{{19, 199, 1444, 1617}}}, {Rel::Over}, 1397, Act::Join},  // k
        {"C3.41.2", {367}, {{{64, 223, 1788}}}, {Rel::Below}, 1728, Act::Join},  // k
        {"C3.41.3", {63, 360, 1041}, {{{64, 223, 1788}}}, {Rel::Below}, 697, Act::Join},  // k
        {"C3.41.4", {63, 360, 367, 1041}, {{{414, 551}}}, {Rel::Over}, 226, Act::Join},  // p
        {"C3.41.5", {367}, {{{1727}}}, {Rel::Below}, 1729, Act::Join},  // k-
        {"C3.41.6", {63, 360, 1041}, {{{1727}}}, {Rel::Stacked}, 1160, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet3, rows, true);
}

// 602 and 603 share some partners but differ in where they expect them. A 182 below a 603 gives
// 1402, while a 602 needs it under Rel::BesideInSpan and gives 1801; rows listing both seeds make
// no such difference.
void combinationSet3Block42(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.42.1", {603}, {{{59, 164, 2078}}}, {Rel::Below}, 1310, Act::Join},  // k
        {"C3.42.2", {602}, {{{59, 164, 2078}}}, {Rel::RightInSpan}, 1408, Act::Join},  // p
        {"C3.42.3", {602, 603}, {{{64, 223, 1788}}}, {Rel::Below}, 3081, Act::Join},  // p
        {"C3.42.4", {602, 603}, {{{99, 137}}}, {Rel::Stacked}, 3111, Act::Join},  // p~
        {"C3.42.5", {603}, {{{182}}}, {Rel::Below}, 1402, Act::Join},  // k-
        {"C3.42.6", {602}, {{{182}}}, {Rel::BesideInSpan}, 1801, Act::Join},  // p~
        {"C3.42.7", {602, 603}, {{{2120}}}, {Rel::LeftInSpan}, 3082, Act::Join},  // p
        {"C3.42.8", {602, 603}, {{{2187}}}, {Rel::LeftInSpan}, 3083, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block43(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.43.1", {411}, {{{211}}}, {Rel::Below}, 803, Act::Join},  // s
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block44(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.44.1", {477}, {{{267}}}, {Rel::Below}, 1358, Act::Join},  // k-
        {"C3.44.2", {477}, {{{873}}}, {Rel::Inside}, 872, Act::Join},  // s
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block45(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.45.1", {962}, {{{387}}}, {Rel::Below}, 961, Act::Join},  // k-
        {"C3.45.2", {962}, {{{963}}}, {Rel::Below}, 3487, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block46(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.46.1", {142}, {{{72, 317, 636}}}, {Rel::Below}, 73, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block47(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.47.1", {1372}, {{{1379}}}, {Rel::Below}, 1702, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block48(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.48.1", {446}, {{{61}}}, {Rel::Below}, 79, Act::Join},  // k-
        {"C3.48.2", {446}, {{{458}}}, {Rel::Below}, 1518, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block49(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.49.1", {1420}, {{{829}}}, {Rel::Below}, 1454, Act::Join},  // k-
        {"C3.49.2", {1420}, {{{206, 325, 497, 1879}}}, {Rel::Below}, 1334, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block50(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.50.1", {1319}, {{{421}}}, {Rel::Over}, 1847, Act::Join},  // k-
        {"C3.50.2", {1319}, {{{2140, 3007, 3008, 3603}}}, {Rel::Over}, 1320, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block51(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.51.1", {1844}, {{{34}}}, {Rel::Right}, 104, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block52(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.52.1", {104}, {{{104}}}, {Rel::LeftInSpan}, 3051, Act::Join},  // p
    };
    RunRows(ctx, TraceSet3, rows, true);
}

void combinationSet3Block53(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C3.53.1", {191}, {{{192}}}, {Rel::Below}, 190, Act::Join},  // k
    };
    RunRows(ctx, TraceSet3, rows, true);
}

namespace {

// Short names for the hand-written blocks that follow; the unnamed namespace keeps them private to
// this source file. Those blocks stand out of number order, which has no effect, since
// ApplyCombinationRules3 decides when each one runs.
constexpr int S3 = TraceSet3;
const PadPoint& Lp(int r) { return rad(r).Leftmost; }
const PadPoint& Rp(int r) { return rad(r).Rightmost; }
const PadPoint& Tp(int r) { return rad(r).Topmost; }
const PadPoint& Bp(int r) { return rad(r).Bottommost; }

}  // namespace

// Three 490s side by side and over the pair, or a 431 above one.
void combinationSet3Block1(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 490)
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 490 && RadicalIsLeftOfRadical(i, x, 0); });
        if (IsRadicalIndex(ctx, j)) {
            // Only the first j is tried: if no 490 lies over that pair, the seed is not paired
            // with another one to its right.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 490 && RadicalIsOverPair(x, i, j); });
            if (IsRadicalIndex(ctx, k))
                JoinTraced(S3, "C3.1.1", 489, i, j, k);
        }
        // The join above may have taken this seed, and then its code is no longer 490. Without
        // this second test the same radical could go on to be joined as a 3567.
        if (code(i) != 490)
            return;
        const int m = FirstRadical(ctx, [&](int x) { return code(x) == 431 && RadicalIsDirectlyAbove(x, i); });
        if (IsRadicalIndex(ctx, m))
            JoinTraced(S3, "C3.1.2", 3567, i, m);
    });
}

// 24 with a partner chosen by its place; three 24s take a 30 below.
void combinationSet3Block11(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 24)
            return;
        // One search covers all eight codes, so the winner is the first radical in search order
        // that fits, not the first code listed. No other partner is tried if the chosen one leads
        // to no join.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {580, 104, 24}) && RadicalIsLeftOfRadical(i, x, 0))
                   || (codeIn(x, {253, 1791, 1445, 765}) && RadicalIsDirectlyAbove(x, i))
                   || (code(x) == 440 && RadicalIsAboveRadical(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        switch (code(j)) {
        case 24: {
            // Two 24s side by side make nothing by themselves: without a third one over them the
            // seed is left alone.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 24 && RadicalIsOverPair(x, i, j); });
            if (!IsRadicalIndex(ctx, k))
                return;
            // Y grows downwards. The 30 has to reach lower than the bottom of k, while the top of
            // k may rise above KeyPointA of the 30 by less than one U: with KeyPointA.Y at 100 and
            // U at 10, a top at 91 passes and one at 90 fails.
            const int l = FirstRadical(ctx, [&](int x) {
                return code(x) == 30 && rad(x).KeyPointA.Y - U < Tp(k).Y && Bp(k).Y < Bp(x).Y
                       && RadicalWithinXSpanOf(k, x, 5);
            });
            if (IsRadicalIndex(ctx, l))
                JoinTraced(S3, "C3.11.1", 1570, i, j, k, l);
            else
                JoinTraced(S3, "C3.11.2", 3104, i, j, k);
            return;
        }
        case 104: JoinTraced(S3, "C3.11.3", 1258, i, j); return;
        case 253: JoinTraced(S3, "C3.11.4", 1177, i, j); return;
        case 440: JoinTraced(S3, "C3.11.5", 3058, i, j); return;
        case 580: JoinTraced(S3, "C3.11.6", 892, i, j); return;
        case 765:
        case 1791: JoinTraced(S3, "C3.11.7", 1786, i, j); return;
        case 1445: JoinTraced(S3, "C3.11.8", 3537, i, j); return;
        // Every code the search admits has its own case, so this is reached only if a code is
        // added to the search but not to the switch.
        default: return;
        }
    });
}

// 397 over a 106/3661 (tall enough for a 117/182 below) or over a 396.
void combinationSet3Block13(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 397)
            return;
        const int j = FirstRadical(ctx, [&](int x) { return codeIn(x, {106, 3661, 396}) && RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(j) == 396) {
            JoinTraced(S3, "C3.13.3", 1239, i, j);
            return;
        }
        // k stays 0 unless the height test lets the search run, so k > 0 is enough to tell the two
        // joins apart. With an ExtentA of 20, j must be taller than 60: at 61 the search runs, at
        // 60 it does not, and a 117 or 182 below is then left out of the join.
        int k = 0;
        if (RadicalHeight(j) > 3 * rad(j).ExtentA)
            k = Partner(ctx, FirstRadical(ctx, [&](int x) { return codeIn(x, {117, 182}) && RadicalIsDirectlyAbove(j, x); }));
        if (k > 0)
            JoinTraced(S3, "C3.13.1", 1239, i, j, k);
        else
            JoinTraced(S3, "C3.13.2", 398, i, j);
    });
}

// 387 inside the bounds the 1835's key points set.
void combinationSet3Block18(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 1835)
            return;
        const auto& a1 = rad(i).KeyPointA;
        const auto& a2 = rad(i).KeyPointB;
        // The lowest end allowed mirrors KeyPointA about the seed's bottom: with KeyPointA.Y at 40
        // and the bottom at 100, the 387 must end between 40 and 160. On the left it may stick out
        // by less than RadicalWidthPart(i, 2), on the right not at all.
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 387 && a2.Y < Tp(x).Y && Tp(x).Y < Bp(i).Y && a1.Y < Bp(x).Y
                   && Bp(x).Y < 2 * Bp(i).Y - a1.Y && Lp(i).X - RadicalWidthPart(i, 2) < Lp(x).X
                   && Rp(x).X < Rp(i).X;
        });
        if (IsRadicalIndex(ctx, j))
            JoinTraced(S3, "C3.18.1", 2187, i, j);
    });
}

// 1230 or 40 with a 387 below the first stroke's corner; 1230 also needs a dot.
void combinationSet3Block20(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {1230, 40}))
            return;
        // Entry 1 of Members is the first stroke. A value below 1 names no element, so there is no
        // corner to measure from.
        const int e = rad(i).Members[1];
        if (e < 1)
            return;
        const int cornerY = El(e).Vertices[2].Y;
        // The 387 may begin above the corner by less than two units: with cornerY at 100 and U at
        // 10, a top at 81 passes and one at 80 fails. Its bottom may go past the seed's by less
        // than RadicalHeightPart(i, 2).
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 387 && cornerY - 2 * U < Tp(x).Y && Bp(x).Y < Bp(i).Y + RadicalHeightPart(i, 2)
                   && Lp(i).X - RadicalWidthPart(i, 2) < Lp(x).X && Rp(x).X < Rp(i).X;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(i) == 40) {
            JoinTraced(S3, "C3.20.2", 1231, i, j);
            return;
        }
        // The dot's left end has to be close in X to the seed's topmost point, and its Y has to
        // fall in the span from that point to the seed's rightmost one; 15 and 8 set the tolerance
        // of the two tests.
        const int k = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && IsNearBySize(Lp(x).X, Tp(i).X, 15) && YInsideSpan(Lp(x), Tp(i), Rp(i), 8);
        });
        if (IsRadicalIndex(ctx, k))
            JoinTraced(S3, "C3.20.1", 1231, i, j, k);
    });
}

// 1057 with a right-hand partner, and its dots.
void combinationSet3Block55(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 1057)
            return;
        // The partner may overlap the seed's right end by less than one U: with that end at 200
        // and U at 10, a left end at 191 passes and one at 190 fails.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {78, 69, 1764, 1809, 458, 2078, 1814, 582}) && RadicalsShareRow(i, x)
                   && Rp(i).X - U < Lp(x).X;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {199, 13, 403, 873, 269, 19}) && RadicalCentreInsideRadical(x, i, 0);
        });
        // A positive a means the right half is complete. A 458, 1809 or 1764 needs no small
        // radical inside, so j itself goes into a and is passed to the join twice; other partners
        // need a second small radical, different from k, centred inside them. With a 13 inside the
        // seed, a 78 with nothing inside gives 173, while a 458 gives 1178 if the seed also passes
        // the left-of test.
        int a = 0;
        if (IsRadicalIndex(ctx, k)) {
            if (codeIn(j, {458, 1809, 1764}))
                a = j;
            else
                a = Partner(ctx, FirstRadical(ctx, [&](int x) {
                    return codeIn(x, {199, 13, 403, 873, 269, 19}) && x != k && RadicalCentreInsideRadical(x, j, 0);
                }));
        }
        if (a > 0 && RadicalIsLeftOfRadical(i, j, 0))
            JoinTraced(S3, "C3.55.1", 1178, i, j, k, a);
        else
            JoinTraced(S3, "C3.55.2", 173, i, j);
    });
}

// 533 (or a 61 its first stroke marks 533) over a 61 over a 46/849, recoded
// to 533 before the join; a 533 still live takes a 75-like radical below.
void combinationSet3Block27(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        bool seed = code(i) == 533;
        if (!seed && code(i) == 61) {
            // The range test has to come first: && stops at the first failing part, so El is not
            // called with an index outside 1 to ElementCapacity.
            const int e = rad(i).Members[1];
            seed = e >= 1 && e <= ElementCapacity && El(e).AbsorbedTag().X == 533;
        }
        if (!seed)
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 61 && RadicalIsAboveRadical(i, x); });
        if (IsRadicalIndex(ctx, j)) {
            const int k = FirstRadical(ctx, [&](int x) { return codeIn(x, {46, 849}) && RadicalIsAboveRadical(j, x); });
            if (IsRadicalIndex(ctx, k)) {
                // Done only once both partners are known, so a 61 that fails the searches keeps
                // its code. A seed that is already 533 stays 533.
                RecodeRadical(i, 533);
                // An 849 gives 3726. A 46 gives 148, unless its VariantCode is 3708, and then that
                // number becomes the result.
                if (code(k) == 849)
                    JoinTraced(S3, "C3.27.2", 3726, i, j, k);
                else
                    JoinTraced(S3, "C3.27.1", rad(k).VariantCode == 3708 ? 3708 : 148, i, j, k);
            }
        }
        // This turns away two kinds of seed: one that the join above has taken, and a 61 that
        // lacked a partner and so was not recoded.
        if (code(i) != 533)
            return;
        const int m = FirstRadical(ctx, [&](int x) { return codeIn(x, {306, 75, 613}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, m))
            JoinTraced(S3, "C3.27.3", 307, i, m);
    });
}

// 17/1877 with a radical whose left end is at its first key point (and one
// whose right end is at its second): under a 690 they make 689, else 3047
// unless something sits inside the seed.
void combinationSet3Block6(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {17, 1877}))
            return;
        const PadPoint a1 = rad(i).KeyPointA;
        const PadPoint a2 = rad(i).KeyPointB;
        // X and Y are searched with no code test, as the rule lists them; a
        // withdrawn one found there stops the joins (joining it again would
        // bring it back).
        const int x = FirstRadical(ctx, [&](int x) { return PointsAdjacent(Lp(x), a1) && rad(x).Members[3] <= 0; });
        if (!IsRadicalIndex(ctx, x))
            return;
        int y = 0;
        // An empty entry 2 means that x has a single stroke. Only then is y looked for, and it
        // must have exactly one stroke itself. y stays 0 if none is found, and the joins below can
        // still go ahead.
        if (rad(x).Members[2] <= 0) {
            const int found = FirstRadical(ctx, [&](int r) {
                return PointsAdjacent(Rp(r), a2) && rad(r).Members[1] > 0 && rad(r).Members[2] <= 0;
            });
            if (IsRadicalIndex(ctx, found))
                y = found;
        }
        // Withdrawn radicals carry a negative code. y is tested only when it is set, since 0
        // stands for no radical.
        if (code(x) < 0 || (y > 0 && code(y) < 0))
            return;
        // The seed is the upper radical in this test and the 690 the lower one. The join names the
        // 690 first, ahead of the seed.
        const int m = FirstRadical(ctx, [&](int r) { return code(r) == 690 && RadicalIsDirectlyAbove(i, r); });
        if (IsRadicalIndex(ctx, m)) {
            JoinTraced(S3, "C3.6.1", 689, m, i, x, y);
            return;
        }
        // The code(r) > 0 test skips withdrawn radicals, so one that an earlier join has used up
        // does not block the 3047. The sense is reversed from the other searches: a valid index
        // here prevents the join, and a failed search allows it.
        const int c = FirstRadical(ctx, [&](int r) {
            return code(r) > 0 && r != i && r != x && RadicalCentreInsideRadical(r, i, 0);
        });
        if (!IsRadicalIndex(ctx, c))
            JoinTraced(S3, "C3.6.2", 3047, i, x, y);
    });
}

}  // namespace recogniser::comb
