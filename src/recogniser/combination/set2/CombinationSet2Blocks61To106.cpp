// Combination set 2, blocks 61 to 106: one table of rows per block,
// in rule order (see CombinationSet2Rows.h for how a row is tried).

#include "recogniser/combination/set2/CombinationSet2Blocks.h"

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <iterator>

namespace recogniser::comb {

// Builds larger radicals from a seed and partners picked by code and position, for the later
// blocks of combination set 2. Most blocks are one table passed to RunRows; blocks 61, 70, 71, 87,
// 88 and 95 go through the seeds themselves and mix table rows with searches of their own. Results
// feed other blocks through the shared radicals: block 70 makes the 1225 or 1852 that block 71
// starts from, and its 1394 is the seed of block 74. Some paths in blocks 61 and 71 set
// DirectKanjiResult instead of joining. A join can use up the seed, so its code is read again
// before further rows are tried.
void combinationSet2Block62(CombinationContext& ctx)
{
    // The 32 alone gives 1587 and stands second, so that a 734 which also has one of the 37 group
    // and one of 64, 223 and 1788 can become a 1669 first. The 1587 is a partner in C2.61.14.
    static const Row rows[] = {
        {"C2.62.1", {734}, {{{32}, {37, 75, 306, 613, 628, 3673}, {64, 223, 1788}}}, {Rel::BesideInSpan, Rel::Stacked, Rel::Below}, 1669, Act::Join},  // p~ p~ p
        {"C2.62.2", {734}, {{{32}}}, {Rel::BesideInSpan}, 1587, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Most partners stand to the right of the 32 and are told apart by code: a 291 gives 813, a 314
// gives 1654. For two 32 side by side the relation makes the left one the seed, giving 3222. The
// first row needs both of its partners below; a 37 alone has no row here.
void combinationSet2Block63(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.63.1", {32}, {{{37, 75, 306, 613, 628, 3673}, {64, 223, 1788}}}, {Rel::Below, Rel::Below}, 733, Act::Join},  // k- k-
        {"C2.63.2", {32}, {{{24}}}, {Rel::Below}, 131, Act::Join},  // k
        {"C2.63.3", {32}, {{{20, 163}}}, {Rel::Below}, 1142, Act::Join},  // k
        {"C2.63.4", {32}, {{{390}}}, {Rel::Below}, 1130, Act::Join},  // k
        {"C2.63.5", {32}, {{{578, 1005}}}, {Rel::Right}, 702, Act::Join},  // k
        {"C2.63.6", {32}, {{{291}}}, {Rel::Right}, 813, Act::Join},  // k
        {"C2.63.7", {32}, {{{314}}}, {Rel::Right}, 1654, Act::Join},  // k
        {"C2.63.8", {32}, {{{692}}}, {Rel::Right}, 1666, Act::Join},  // k
        {"C2.63.9", {32}, {{{766}}}, {Rel::Right}, 1251, Act::Join},  // k
        {"C2.63.10", {32}, {{{584}}}, {Rel::Right}, 3041, Act::Join},  // k
        {"C2.63.11", {32}, {{{32}}}, {Rel::RightInSpan}, 3222, Act::Join},  // c
        {"C2.63.12", {32}, {{{588}}}, {Rel::LeftInSpan}, 3223, Act::Join},  // c
        {"C2.63.13", {32}, {{{1052}}}, {Rel::Right}, 3320, Act::Join},  // k
        {"C2.63.14", {32}, {{{1607}}}, {Rel::Right}, 3319, Act::Join},  // k
        {"C2.63.15", {32}, {{{339}}}, {Rel::Right}, 3324, Act::Join},  // k
        {"C2.63.16", {32}, {{{520}}}, {Rel::Right}, 3426, Act::Join},  // k
        {"C2.63.17", {32}, {{{1028, 3002}}}, {Rel::Right}, 3483, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// For two partners the position decides and not the code: an 8 over the seed gives 423 and around
// it 1494, a 183 inside gives 543 while a 183 over with a 319 below gives 795. The 423 and 1494
// return as partners in row 12, to the right of another 99 or 137, so that row depends on an
// earlier join from this same table.
void combinationSet2Block64(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.64.1", {99, 137}, {{{267}}}, {Rel::Below}, 506, Act::Join},  // k
        {"C2.64.2", {99, 137}, {{{777}}}, {Rel::Below}, 1011, Act::Join},  // k
        {"C2.64.3", {99, 137}, {{{243, 386}}}, {Rel::Stacked}, 1212, Act::Join},  // p~
        {"C2.64.4", {99, 137}, {{{8}}}, {Rel::Over}, 423, Act::Join},  // k-
        {"C2.64.5", {99, 137}, {{{8}}}, {Rel::Around}, 1494, Act::Join},  // s
        {"C2.64.6", {99, 137}, {{{675}}}, {Rel::Stacked}, 705, Act::Join},  // p~
        {"C2.64.7", {99, 137}, {{{483}}}, {Rel::Over}, 1430, Act::Join},  // k
        {"C2.64.8", {99, 137}, {{{151}}}, {Rel::Stacked}, 3301, Act::Join},  // p~
        {"C2.64.9", {99, 137}, {{{1322, 3683, 3684}}}, {Rel::Right}, 3355, Act::Join},  // k
        {"C2.64.10", {99, 137}, {{{254}}}, {Rel::Stacked}, 3380, Act::Join},  // p~
        {"C2.64.11", {99, 137}, {{{88}}}, {Rel::Right}, 3436, Act::Join},  // k
        {"C2.64.12", {99, 137}, {{{423, 1494}}}, {Rel::Right}, 3497, Act::Join},  // k
        {"C2.64.13", {99, 137}, {{{239}}}, {Rel::Right}, 3534, Act::Join},  // k
        {"C2.64.14", {99, 137}, {{{183}}}, {Rel::Inside}, 543, Act::Join},  // k
        {"C2.64.15", {99, 137}, {{{183}, {319}}}, {Rel::Over, Rel::Below}, 795, Act::Join},  // p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 175 and 907 of row 2 are the two results that block 43 gives for a DotLike over its seeds,
// which is why they share one partner set here.
void combinationSet2Block65(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.65.1", {1085}, {{{1324}}}, {Rel::Stacked}, 998, Act::Join},  // b~
        {"C2.65.2", {1085}, {{{175, 907}}}, {Rel::Below}, 480, Act::Join},  // k-
        {"C2.65.3", {1085}, {{{963}}}, {Rel::Below}, 1084, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 36 or 211 is tried with a 2061 (1110) or a 305 (304) below before it is taken alone (1109).
// The 2140 group together with an 83 or 582 below needs a third partner: a 338 or 1093 gives 1391,
// a 226 gives 3219. A 19 below also needs a second partner, 570 or 3678. Row 22 is for the 81
// alone, because the 109 has the same rule, with the same 1077, as C2.51.13.
void combinationSet2Block66(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.66.1", {81, 109}, {{{36, 211}, {2061}}}, {Rel::Stacked, Rel::Below}, 1110, Act::Join},  // p~ p
        {"C2.66.2", {81, 109}, {{{36, 211}, {305}}}, {Rel::Stacked, Rel::Below}, 304, Act::Join},  // p~ p
        {"C2.66.3", {81, 109}, {{{36, 211}, {19}, {2061}}}, {Rel::Stacked, Rel::Stacked, Rel::Below}, 3273, Act::Join},  // p~ p~ p
        {"C2.66.4", {81, 109}, {{{36, 211}}}, {Rel::Below}, 1109, Act::Join},  // c
        {"C2.66.5", {81, 109}, {{{2140, 3007, 3008, 3603}, {83, 582}, {338, 1093}}}, {Rel::Over, Rel::Below, Rel::Below}, 1391, Act::Join},  // k k k
        {"C2.66.6", {81, 109}, {{{2140, 3007, 3008, 3603}, {83, 582}, {226}}}, {Rel::Over, Rel::Below, Rel::Below}, 3219, Act::Join},  // c c c
        {"C2.66.7", {81, 109}, {{{2140, 3007, 3008, 3603}, {83, 582}}}, {Rel::Over, Rel::Over}, 1370, Act::Join},  // p p
        {"C2.66.8", {81, 109}, {{{19}, {570}}}, {Rel::Below, Rel::Below}, 263, Act::Join},  // c s
        {"C2.66.9", {81, 109}, {{{19}, {3678}}}, {Rel::Below, Rel::Below}, 3681, Act::Join},  // c s
        {"C2.66.10", {81, 109}, {{{553}, {2061}, {55}}}, {Rel::Below, Rel::Over, Rel::Over}, 428, Act::Join},  // k t k
        {"C2.66.11", {81, 109}, {{{1292}}}, {Rel::Below}, 672, Act::Join},  // k
        {"C2.66.12", {81, 109}, {{{1011}}}, {Rel::Below}, 1097, Act::Join},  // k
        {"C2.66.13", {81, 109}, {{{823}}}, {Rel::Below}, 1282, Act::Join},  // k
        {"C2.66.14", {81, 109}, {{{902}}}, {Rel::Stacked}, 3305, Act::Join},  // p~
        {"C2.66.15", {81, 109}, {{{1099}}}, {Rel::Below}, 1500, Act::Join},  // k
        {"C2.66.16", {81, 109}, {{{88}}}, {Rel::Below}, 1489, Act::Join},  // c
        {"C2.66.17", {81, 109}, {{{1649}}}, {Rel::Over}, 3023, Act::Join},  // c
        {"C2.66.18", {81, 109}, {{{451, 3651}}}, {Rel::Stacked}, 3231, Act::Join},  // p~
        {"C2.66.19", {81, 109}, {{{130}}}, {Rel::Below}, 3439, Act::Join},  // k
        {"C2.66.20", {81, 109}, {{{147}}}, {Rel::Below}, 1873, Act::Join},  // k
        {"C2.66.21", {81, 109}, {{{64, 223, 1788}}}, {Rel::Over}, 3659, Act::Join},  // c
        {"C2.66.22", {81}, {{{199, 269, 403, 1444, 1617}}}, {Rel::Over}, 1077, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The position asked for changes from row to row: a 20 has to be below the seed, a 75 around it, a
// 15 over it. The 1229 of the first row is taken up inside a 257 by C2.57.14, which makes it a
// 3620.
void combinationSet2Block67(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.67.1", {52, 1726}, {{{15, 38, 1546}}}, {Rel::Over}, 1229, Act::Join},  // k
        {"C2.67.2", {52, 1726}, {{{253, 765, 1791}}}, {Rel::Over}, 1135, Act::Join},  // k
        {"C2.67.3", {52, 1726}, {{{20}}}, {Rel::Below}, 560, Act::Join},  // k
        {"C2.67.4", {52, 1726}, {{{217}}}, {Rel::Over}, 3721, Act::Join},  // k
        {"C2.67.5", {52, 1726}, {{{217}}}, {Rel::Over}, 1544, Act::Join},  // k
        {"C2.67.6", {52, 1726}, {{{175, 907}, {13}}}, {Rel::Stacked, Rel::Stacked}, 906, Act::Join},  // p~ p~
        {"C2.67.7", {52, 1726}, {{{75, 306, 613, 628}}}, {Rel::Around}, 241, Act::Join},  // k
        {"C2.67.8", {52, 1726}, {{{99, 137}}}, {Rel::Stacked}, 3097, Act::Join},  // p~
        {"C2.67.9", {52, 1726}, {{{1231}}}, {Rel::Stacked}, 3718, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Every partner is looked for below the seed, so its code picks the result: a 47 gives 49, a 752
// gives 1279. Row 7 wants a 167 and a 510 together, and neither has a row of its own in this
// table.
void combinationSet2Block68(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.68.1", {48, 1107, 3635}, {{{752}}}, {Rel::Below}, 1279, Act::Join},  // k
        {"C2.68.2", {48, 1107, 3635}, {{{47}}}, {Rel::Below}, 49, Act::Join},  // k
        {"C2.68.3", {48, 1107, 3635}, {{{669}}}, {Rel::Below}, 1127, Act::Join},  // k
        {"C2.68.4", {48, 1107, 3635}, {{{17, 1877}}}, {Rel::Below}, 3073, Act::Join},  // k
        {"C2.68.5", {48, 1107, 3635}, {{{112}}}, {Rel::Below}, 3224, Act::Join},  // p
        {"C2.68.6", {48, 1107, 3635}, {{{334}}}, {Rel::Below}, 3225, Act::Join},  // p
        {"C2.68.7", {48, 1107, 3635}, {{{167}, {510}}}, {Rel::Below, Rel::Below}, 3237, Act::Join},  // p p
        {"C2.68.8", {48, 1107, 3635}, {{{474}}}, {Rel::Below}, 3304, Act::Join},  // k-
        {"C2.68.9", {48, 1107, 3635}, {{{3288}}}, {Rel::Below}, 3350, Act::Join},  // k
        {"C2.68.10", {48, 1107, 3635}, {{{1237}}}, {Rel::Below}, 3584, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 1324 can also go to a 1085, in the first row of block 65, where it gives 998.
void combinationSet2Block69(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.69.1", {519}, {{{1324}}}, {Rel::Below}, 518, Act::Join},  // t
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// All three partners belong below the 168, so their codes alone tell the rows apart: 465 gives
// 655, 378 gives 741 and a 37 or 3673 gives 1520.
void combinationSet2Block72(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.72.1", {168}, {{{465}}}, {Rel::Below}, 655, Act::Join},  // k
        {"C2.72.2", {168}, {{{378}}}, {Rel::Below}, 741, Act::Join},  // k
        {"C2.72.3", {168}, {{{37, 3673}}}, {Rel::Below}, 1520, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The seeds come from block 43, where a 43 over a 636 gives 635 and over a 72 or 317 gives 1024.
// The 794 of the first row goes on as a seed of block 104, and the 638 of the third is made by
// block 85 or 86.
void combinationSet2Block73(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.73.1", {635, 1024}, {{{29}}}, {Rel::Around}, 794, Act::Join},  // p
        {"C2.73.2", {635, 1024}, {{{61}}}, {Rel::Below}, 707, Act::Join},  // k
        {"C2.73.3", {635, 1024}, {{{638}}}, {Rel::Right}, 1687, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 1394 is made by block 71. The 300, the 61 and the 15 must all be found over it; with one
// missing nothing is joined here.
void combinationSet2Block74(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.74.1", {1394}, {{{300}, {61}, {15}}}, {Rel::Over, Rel::Over, Rel::Over}, 1464, Act::Join},  // k k k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 203 can be made in block 76 from a 1727 and a 19. Two results are shared with that block, so
// they can be reached whether or not that step came first: 1729 from a 312 over the 203 or a 367
// over the 1727, and 3128 from a 61 over the 203 or an 8 with the 1727.
void combinationSet2Block75(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.75.1", {203}, {{{203}}}, {Rel::RightInSpan}, 3251, Act::Join},  // c
        {"C2.75.2", {203}, {{{823, 902}}}, {Rel::BesideInSpan}, 1565, Act::Join},  // p~
        {"C2.75.3", {203}, {{{312}}}, {Rel::Over}, 1729, Act::Join},  // k-
        {"C2.75.4", {203}, {{{61}}}, {Rel::Over}, 3128, Act::Join},  // k-
        {"C2.75.5", {203}, {{{747}}}, {Rel::Stacked}, 3210, Act::Join},  // b~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Several results are steps towards others: the 203 is the seed of block 75, the 1608 of block 77
// and the 1330 of block 78. The 346 counts only together with a 15 over the seed, giving 496.
void combinationSet2Block76(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.76.1", {1727}, {{{1041}}}, {Rel::Stacked}, 1160, Act::Join},  // p~
        {"C2.76.2", {1727}, {{{367}}}, {Rel::Over}, 1729, Act::Join},  // k-
        {"C2.76.3", {1727}, {{{346}, {15}}}, {Rel::Stacked, Rel::Over}, 496, Act::Join},  // r p
        {"C2.76.4", {1727}, {{{19, 199, 1444, 1617}}}, {Rel::Stacked}, 203, Act::Join},  // p~
        {"C2.76.5", {1727}, {{{61}}}, {Rel::Stacked}, 1330, Act::Join},  // b~
        {"C2.76.6", {1727}, {{{1076}}}, {Rel::Over}, 1608, Act::Join},  // p
        {"C2.76.7", {1727}, {{{297}}}, {Rel::Stacked}, 3638, Act::Join},  // b~
        {"C2.76.8", {1727}, {{{8}}}, {Rel::Stacked}, 3128, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 1608 comes from C2.76.6, a 1727 with a 1076 over it; a 43 over that completes the 136.
void combinationSet2Block77(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.77.1", {1608}, {{{43}}}, {Rel::Over}, 136, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Block 76 makes the 1330 from a 1727 and a 61. The 947 has a second way in, C2.48.4, which starts
// from a 43 with a 61 and a 1330 below it.
void combinationSet2Block78(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.78.1", {1330}, {{{194}}}, {Rel::BesideInSpan}, 947, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 704 is made in block 44 from a 736 with a 177 and a 43, or with a 1614, over it.
void combinationSet2Block79(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.79.1", {704}, {{{37, 75, 306, 613, 628, 3673}}}, {Rel::Stacked}, 1323, Act::Join},  // p~
        {"C2.79.2", {704}, {{{88}}}, {Rel::Right}, 1278, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The partner stands over the seed in all four rows. The 565 among the seeds is made in block 36
// from a 19 over a 37. The results serve as partners further on: 444 in blocks 36 and 61, and 56
// in block 95, where it takes the place of a stroke below the 238.
void combinationSet2Block80(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.80.1", {348, 565, 1887}, {{{DotLike}}}, {Rel::Over}, 56, Act::Join},  // p
        {"C2.80.2", {348, 565, 1887}, {{{61}}}, {Rel::Over}, 355, Act::Join},  // p
        {"C2.80.3", {348, 565, 1887}, {{{8}}}, {Rel::Over}, 444, Act::Join},  // p
        {"C2.80.4", {348, 565, 1887}, {{{457}}}, {Rel::Over}, 244, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Nothing but a 211 below the 31 is joined here; block 98 handles the 211 for a 51.
void combinationSet2Block81(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.81.1", {31}, {{{211}}}, {Rel::Below}, 767, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 1375 is the seed here, while blocks 48 and 50 take it as a partner below a 43 and a 15.
void combinationSet2Block82(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.82.1", {1375}, {{{99, 137}}}, {Rel::Over}, 275, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 130 made with a 457 below is used again in C2.66.19, under an 81 or 109.
void combinationSet2Block83(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.83.1", {327, 449}, {{{565}}}, {Rel::Below}, 864, Act::Join},  // s
        {"C2.83.2", {327, 449}, {{{457}}}, {Rel::Below}, 130, Act::Join},  // s
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.36.7 holds the same join seen from the lower part, a 37 or 3673 with the 327 over it, also
// giving 1002. This row accepts more codes below, among them the 20 and the 628.
void combinationSet2Block84(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.84.1", {327}, {{{20, 37, 75, 306, 613, 628, 3673}}}, {Rel::Below}, 1002, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 638 can also come from C2.86.4, from a 284 with a 451 or 3651 at its left. Block 73 takes it
// as a partner to the right of a 635 or 1024.
void combinationSet2Block85(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.85.1", {1362}, {{{71}}}, {Rel::Inside}, 638, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 7 appears in two places: over the 284 it goes with a 147 at the left and gives 1684, at the
// left it joins alone and gives 1642.
void combinationSet2Block86(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.86.1", {284}, {{{7}, {147}}}, {Rel::Over, Rel::LeftInSpan}, 1684, Act::Join},  // p p
        {"C2.86.2", {284}, {{{7}}}, {Rel::LeftInSpan}, 1642, Act::Join},  // k
        {"C2.86.3", {284}, {{{47}}}, {Rel::LeftInSpan}, 826, Act::Join},  // k
        {"C2.86.4", {284}, {{{451, 3651}}}, {Rel::LeftInSpan}, 638, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 154 has two ways in. A plain 283 needs the 1372 inside it and one of 75, 306, 613 and 628
// below; a 153, 372 or 493 needs the 1372 alone. The 153 and the 493 are what block 88 makes of a
// 283, so with them part of the work is already done. A 1372 over the 283 is a different shape,
// 1259.
void combinationSet2Block89(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.89.1", {283}, {{{1372}, {75, 306, 613, 628}}}, {Rel::Inside, Rel::Below}, 154, Act::Join},  // k- k-
        {"C2.89.2", {283}, {{{1372}}}, {Rel::Over}, 1259, Act::Join},  // p
        {"C2.89.3", {153, 372, 493}, {{{1372}}}, {Rel::Inside}, 154, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The last two rows separate the seeds for the same partner: a 1066 over a 372 gives 1678, a
// Nested 1066 in a 153 gives 3092. The 71 appears as a second partner only, next to a 272, 3707 or
// 431.
void combinationSet2Block90(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.90.1", {153, 372}, {{{61}}}, {Rel::Inside}, 231, Act::Join},  // k
        {"C2.90.2", {153, 372}, {{{23, 1880}}}, {Rel::Inside}, 1625, Act::Join},  // k
        {"C2.90.3", {153, 372}, {{{272, 3707}, {71}}}, {Rel::Inside, Rel::Over}, 1606, Act::Join},  // k k
        {"C2.90.4", {153, 372}, {{{431}, {71}}}, {Rel::BesideInSpan, Rel::Over}, 1869, Act::Join},  // p~ b
        {"C2.90.5", {153, 372}, {{{291}}}, {Rel::BesideInSpan}, 3203, Act::Join},  // p~
        {"C2.90.6", {372}, {{{1066}}}, {Rel::Over}, 1678, Act::Join},  // k-
        {"C2.90.7", {153}, {{{1066}}}, {Rel::Nested}, 3092, Act::Join},  // b~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 760 comes from block 88, where a 211 is joined to a 283.
void combinationSet2Block91(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.91.1", {760}, {{{1147}}}, {Rel::BesideInSpan}, 3096, Act::Join},  // p~
        {"C2.91.2", {760}, {{{92}}}, {Rel::BesideInSpan}, 3382, Act::Join},  // p~
        {"C2.91.3", {760}, {{{88}}}, {Rel::BesideInSpan}, 3550, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 1110 or 3273 is tried with a 2 inside (817) before it is taken without (1468). For a 61 at the
// right the third part decides, and here 2 and 652 differ: a 2 below gives 1675, a 652 below 3696.
// A 61 without either has no row. The 247 of row 8 is a first partner in block 95.
void combinationSet2Block92(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.92.1", {246}, {{{175, 907}}}, {Rel::Right}, 758, Act::Join},  // k
        {"C2.92.2", {246}, {{{390, 2163}}}, {Rel::Right}, 1240, Act::Join},  // k
        {"C2.92.3", {246}, {{{246}, {246}}}, {Rel::Below, Rel::Beside}, 1418, Act::Join},  // k k
        {"C2.92.4", {246}, {{{1110, 3273}, {2}}}, {Rel::Right, Rel::Inside}, 817, Act::Join},  // k- k-
        {"C2.92.5", {246}, {{{1110, 3273}}}, {Rel::Right}, 1468, Act::Join},  // k-
        {"C2.92.6", {246}, {{{61}, {2}}}, {Rel::Right, Rel::Below}, 1675, Act::Join},  // k k
        {"C2.92.7", {246}, {{{61}, {652}}}, {Rel::Right, Rel::Below}, 3696, Act::Join},  // k k
        {"C2.92.8", {246}, {{{261, 294, 2009}}}, {Rel::BesideInSpan}, 247, Act::Join},  // p~
        {"C2.92.9", {246}, {{{160}}}, {Rel::Right}, 3235, Act::Join},  // k-
        {"C2.92.10", {246}, {{{291}}}, {Rel::Right}, 3597, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 2 or 652 beside another is tried with two more partners (1717) before the plain pair (1003).
// For a 199 or 873 the position decides: inside gives 514, over gives 471. A 628 over the seed has
// a row of its own, 1799, apart from the 857 of the 37, 75, 306 and 3673, so the codes of the 37
// group must not be merged in this table.
void combinationSet2Block93(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.93.1", {2, 652}, {{{2, 652}, {13}, {13, 505}}}, {Rel::BesideInSpan, Rel::BesideInSpan, Rel::BesideInSpan}, 1717, Act::Join},  // p~ p~ p~
        {"C2.93.2", {2, 652}, {{{2, 652}}}, {Rel::RightInSpan}, 1003, Act::Join},  // c
        {"C2.93.3", {2, 652}, {{{61}}}, {Rel::Over}, 1147, Act::Join},  // k
        {"C2.93.4", {2, 652}, {{{260}}}, {Rel::Over}, 243, Act::Join},  // k-
        {"C2.93.5", {2, 652}, {{{407}}}, {Rel::Below}, 1412, Act::Join},  // k
        {"C2.93.6", {2, 652}, {{{37, 75, 306, 3673}}}, {Rel::Over}, 857, Act::Join},  // k
        {"C2.93.7", {2, 652}, {{{628}}}, {Rel::Over}, 1799, Act::Join},  // k
        {"C2.93.8", {2, 652}, {{{199, 873}}}, {Rel::Inside}, 514, Act::Join},  // k
        {"C2.93.9", {2, 652}, {{{199, 873}}}, {Rel::Over}, 471, Act::Join},  // k
        {"C2.93.10", {2, 652}, {{{556}, {556}}}, {Rel::BesideInSpan, Rel::BesideInSpan}, 3149, Act::Join},  // p~ p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// This row is for the 243 alone and leaves out the 386, which shares most rows of block 96 with
// it.
void combinationSet2Block94(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.94.1", {243}, {{{285, 403, 1444, 1617}}}, {Rel::Stacked}, 1737, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// Seed and first partner come from the same four codes, and the third part separates the results:
// 63 gives 1325, a 360 or 1041 gives 3685. C2.101.24 takes both results together again under one
// partner set.
void combinationSet2Block97(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.97.1", {2, 116, 215, 652}, {{{2, 116, 215, 652}, {63}}}, {Rel::BesideInSpan, Rel::Stacked}, 1325, Act::Join},  // p~ p~
        {"C2.97.2", {2, 116, 215, 652}, {{{2, 116, 215, 652}, {360, 1041}}}, {Rel::BesideInSpan, Rel::Stacked}, 3685, Act::Join},  // p~ p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Both partners are required; a 51 with the 211 alone stays as it is in this block.
void combinationSet2Block98(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.98.1", {51}, {{{211}, {20}}}, {Rel::Stacked, Rel::Below}, 805, Act::Join},  // p~ p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Two radicals of the seed group, one below the other, are tried with an 88 at the right (313)
// before the plain pair (1882), so that the 88 is not left out. The seed is the upper one, since
// the relation asks for its partner below.
void combinationSet2Block99(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.99.1", {63, 360, 1041}, {{{2061}, {253, 765, 1791}}}, {Rel::Below, Rel::Over}, 356, Act::Join},  // p p
        {"C2.99.2", {63, 360, 1041}, {{{2061}, {47}, {253, 765, 1791}}}, {Rel::Below, Rel::Stacked, Rel::Over}, 1703, Act::Join},  // p p~ p
        {"C2.99.3", {63, 360, 1041}, {{{2061}}}, {Rel::Below}, 1313, Act::Join},  // p
        {"C2.99.4", {63, 360, 1041}, {{{63, 360, 1041}, {88}}}, {Rel::Below, Rel::RightInSpan}, 313, Act::Join},  // c c
        {"C2.99.5", {63, 360, 1041}, {{{63, 360, 1041}}}, {Rel::Below}, 1882, Act::Join},  // c
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 2061 is the lower part, and in nearly every row one partner over it decides by its code: a
// 365 gives 575, a 653 gives 654. Three 2061 together are the exception: with a 121 over them they
// give 470, and that row stands before the one for the three alone, 3175. Row 25 needs both an 81
// or 109 and a 3163.
void combinationSet2Block101(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.101.1", {2061}, {{{365}}}, {Rel::Over}, 575, Act::Join},  // k
        {"C2.101.2", {2061}, {{{653}}}, {Rel::Over}, 654, Act::Join},  // k
        {"C2.101.3", {2061}, {{{3027}}}, {Rel::Over}, 3029, Act::Join},  // p
        {"C2.101.4", {2061}, {{{124}}}, {Rel::Over}, 659, Act::Join},  // k
        {"C2.101.5", {2061}, {{{364}}}, {Rel::Over}, 668, Act::Join},  // k
        {"C2.101.6", {2061}, {{{581}}}, {Rel::Over}, 824, Act::Join},  // k-
        {"C2.101.7", {2061}, {{{1476}}}, {Rel::Over}, 1721, Act::Join},  // k-
        {"C2.101.8", {2061}, {{{680}}}, {Rel::Over}, 882, Act::Join},  // p
        {"C2.101.9", {2061}, {{{1405}}}, {Rel::Over}, 901, Act::Join},  // k
        {"C2.101.10", {2061}, {{{664}}}, {Rel::Over}, 903, Act::Join},  // k
        {"C2.101.11", {2061}, {{{1623}}}, {Rel::Over}, 1639, Act::Join},  // p
        {"C2.101.12", {2061}, {{{1166, 1749}}}, {Rel::Over}, 1236, Act::Join},  // p
        {"C2.101.13", {2061}, {{{231}}}, {Rel::Over}, 1263, Act::Join},  // k
        {"C2.101.14", {2061}, {{{510}}}, {Rel::Over}, 1585, Act::Join},  // k
        {"C2.101.15", {2061}, {{{1000}}}, {Rel::Over}, 1698, Act::Join},  // k
        {"C2.101.16", {2061}, {{{2061}, {2061}, {121}}}, {Rel::Over, Rel::Stacked, Rel::Over}, 470, Act::Join},  // p p p
        {"C2.101.17", {2061}, {{{2061}, {2061}}}, {Rel::Over, Rel::Stacked}, 3175, Act::Join},  // p p
        {"C2.101.18", {2061}, {{{842}}}, {Rel::Over}, 1492, Act::Join},  // k
        {"C2.101.19", {2061}, {{{1782}}}, {Rel::Over}, 3174, Act::Join},  // p
        {"C2.101.20", {2061}, {{{1614}}}, {Rel::Over}, 3314, Act::Join},  // p
        {"C2.101.21", {2061}, {{{362}}}, {Rel::Over}, 3332, Act::Join},  // k
        {"C2.101.22", {2061}, {{{224}}}, {Rel::Over}, 3342, Act::Join},  // k
        {"C2.101.23", {2061}, {{{164}}}, {Rel::Over}, 3346, Act::Join},  // k
        {"C2.101.24", {2061}, {{{1325, 3685}}}, {Rel::Over}, 3363, Act::Join},  // p
        {"C2.101.25", {2061}, {{{81, 109}, {3163}}}, {Rel::Over, Rel::Over}, 3364, Act::Join},  // k- k-
        {"C2.101.26", {2061}, {{{508}}}, {Rel::Over}, 3390, Act::Join},  // k
        {"C2.101.27", {2061}, {{{346, 1065}}}, {Rel::Over}, 3442, Act::Join},  // k
        {"C2.101.28", {2061}, {{{534}}}, {Rel::Over}, 3480, Act::Join},  // p
        {"C2.101.29", {2061}, {{{334}}}, {Rel::Over}, 3544, Act::Join},  // p
        {"C2.101.30", {2061}, {{{746}}}, {Rel::Over}, 3548, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The relation has to fit as well as the code, since some partners belong inside the 90 and others
// below it. A 3657 inside is tried together with a 37 (3246) before it is taken alone (3656). The
// 91 of the first row is the seed of block 103.
void combinationSet2Block102(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.102.1", {90}, {{{20}}}, {Rel::Below}, 91, Act::Join},  // k
        {"C2.102.2", {90}, {{{201}}}, {Rel::Below}, 202, Act::Join},  // k
        {"C2.102.3", {90}, {{{3657}, {37}}}, {Rel::Inside, Rel::Inside}, 3246, Act::Join},  // p p
        {"C2.102.4", {90}, {{{3657}}}, {Rel::Inside}, 3656, Act::Join},  // p
        {"C2.102.5", {90}, {{{203}}}, {Rel::Below}, 204, Act::Join},  // k
        {"C2.102.6", {90}, {{{679}}}, {Rel::Below}, 678, Act::Join},  // k
        {"C2.102.7", {90}, {{{16}, {81, 109}}}, {Rel::Inside, Rel::Below}, 716, Act::Join},  // k k
        {"C2.102.8", {90}, {{{933, 3736}}}, {Rel::Below}, 934, Act::Join},  // k-
        {"C2.102.9", {90}, {{{292}}}, {Rel::Inside}, 3268, Act::Join},  // c
        {"C2.102.10", {90}, {{{97}}}, {Rel::Inside}, 3244, Act::Join},  // p
        {"C2.102.11", {90}, {{{520}}}, {Rel::Inside}, 3245, Act::Join},  // c
        {"C2.102.12", {90}, {{{396}}}, {Rel::Below}, 3512, Act::Join},  // k
        {"C2.102.13", {90}, {{{378}, {283}}}, {Rel::Inside, Rel::Inside}, 3551, Act::Join},  // p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 91 is made by C2.102.1 from a 90 with a 20 below it.
void combinationSet2Block103(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.103.1", {91}, {{{76}}}, {Rel::Inside}, 3484, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// The seeds 780 and 794 take the same partners but keep separate results: a 747 gives 787 or 3649,
// a 76 gives 557 or 559. The 780 comes from block 49, a 308 over a 29; the 794 from block 73, a
// 635 or 1024 with a 29 around it.
void combinationSet2Block104(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.104.1", {780}, {{{747}}}, {Rel::Stacked}, 787, Act::Join},  // b~
        {"C2.104.2", {794}, {{{747}}}, {Rel::Stacked}, 3649, Act::Join},  // b~
        {"C2.104.3", {780}, {{{76}}}, {Rel::Below}, 557, Act::Join},  // k-
        {"C2.104.4", {794}, {{{76}}}, {Rel::Below}, 559, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Block 49 makes the 1722 from a 308 over a 69 or 582.
void combinationSet2Block105(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.105.1", {1722}, {{{94}}}, {Rel::Inside}, 1155, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 1150 is a 308 over an 83, joined in block 49. The 966 can also be made by block 70 in one
// step, from a 346 with a 308 above it and a 1546 below.
void combinationSet2Block106(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.106.1", {1150}, {{{22}}}, {Rel::Below}, 1151, Act::Join},  // k-
        {"C2.106.2", {1150}, {{{167}}}, {Rel::Below}, 966, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

namespace {

// The third 243/386 stands over the pair the first two make side by side.
bool overThePair(const RowContext& c)
{
    // partner[0] and partner[1] follow the order of the partner sets in C2.96.10, so the sets
    // cannot be reordered without changing this test. Asking for the seed to be the left one of
    // the pair fixes which of the three equal codes plays which part; otherwise the same three
    // could match with their roles exchanged.
    return RadicalIsLeftOfRadical(c.seed, c.partner[0], 0) && RadicalIsOverPair(c.partner[1], c.seed, c.partner[0]);
}
// A 1837 more than four times as high as its first aux value is a 1021.
bool tallerThanAux1(const RowContext& c) { return RadicalHeight(c.seed) > 4 * rad(c.seed).ExtentA; }

}  // namespace

void combinationSet2Block96(CombinationContext& ctx)
{
    // Three different shapes end in 749: a 1808 with a DotLike, a 206 below, or a 111 with a 43 or
    // 1834 over the seed. C2.96.10 adds overThePair because its codes are the same for seed and
    // partners, so code and relation alone do not settle which one is which. The last row is for
    // the 243 and not for the 386.
    static const Row rows96[] = {
        {"C2.96.1", {243, 386}, {{{1808}, {DotLike}}}, {Rel::Stacked, Rel::Stacked}, 749, Act::Join},  // p~ p~
        {"C2.96.2", {243, 386}, {{{206}}}, {Rel::Below}, 749, Act::Join},  // k-
        {"C2.96.3", {243, 386}, {{{111}, {43, 1834}}}, {Rel::Over, Rel::Over}, 749, Act::Join},  // p p
        {"C2.96.4", {243, 386}, {{{936}}}, {Rel::Below}, 935, Act::Join},  // k
        {"C2.96.5", {243, 386}, {{{388, 1796, 1797, 3724}}}, {Rel::LeftInSpan}, 800, Act::Join},  // c
        {"C2.96.6", {243, 386}, {{{201}}}, {Rel::Stacked}, 1451, Act::Join},  // p~
        {"C2.96.7", {243, 386}, {{{1223, 1507}}}, {Rel::Stacked}, 1569, Act::Join},  // p~
        {"C2.96.8", {243, 386}, {{{387}}}, {Rel::Below}, 1636, Act::Join},  // k
        {"C2.96.9", {243, 386}, {{{17, 1877}}}, {Rel::Below}, 980, Act::Join},  // k
        {"C2.96.10", {243, 386}, {{{243, 386}, {243, 386}}}, {Rel::Below, Rel::Stacked}, 3232, Act::Join, overThePair},  // c c
        {"C2.96.11", {243}, {{{20}}}, {Rel::Below}, 3592, Act::Join},  // c
    };
    RunRows(ctx, TraceSet2, rows96, true);
}

void combinationSet2Block100(CombinationContext& ctx)
{
    // A 61 is tried with a 281 around (1133) before it is taken alone (1725), and a Group722
    // partner likewise (392 before 1129). The Recode row stands last, so a tall 1837 gets its
    // chance at a join before it turns into a 1021, which only rows 1, 2 and 6 accept as seed. The
    // comparison in tallerThanAux1 is strict: with an ExtentA of 10, a height of 40 keeps the 1837
    // and 41 changes it.
    static const Row rows100[] = {
        {"C2.100.1", {1021, 1837}, {{{61}, {281}}}, {Rel::LeftInSpan, Rel::Around}, 1133, Act::Join},  // p p
        {"C2.100.2", {1021, 1837}, {{{61}}}, {Rel::LeftInSpan}, 1725, Act::Join},  // p
        {"C2.100.3", {1837}, {{{DotLike}, {23, 1880}}}, {Rel::BesideInSpan, Rel::BesideInSpan}, 763, Act::Join},  // r p~
        {"C2.100.4", {1837}, {{{Group722}, {281}}}, {Rel::Nested, Rel::Around}, 392, Act::Join},  // r p
        {"C2.100.5", {1837}, {{{Group722}}}, {Rel::Stacked}, 1129, Act::Join},  // b~
        {"C2.100.6", {1021, 1837}, {{{DotLike}, {387}, {81, 109}}}, {Rel::LeftInSpan, Rel::Below, Rel::LeftInSpan}, 1384, Act::Join},  // p p p
        {"C2.100.7", {1837}, {{{1019}}}, {Rel::Stacked}, 1020, Act::Join},  // b~
        {"C2.100.8", {1837}, {{{7}}}, {Rel::Below}, 608, Act::Join},  // s
        {"C2.100.9", {1837}, {{}}, {}, 1021, Act::Recode, tallerThanAux1},  // 
    };
    RunRows(ctx, TraceSet2, rows100, true);
}

namespace {

constexpr int S2c = TraceSet2;

}  // namespace

// 346 (or a 772 marked 346) over a 20 with a dot inside, or under a 308 with a 1546 below.
void combinationSet2Block70(CombinationContext& ctx)
{
    // The part below the seed is looked at first; the 308 above it matters only where no 20 was
    // found.
    ForEachSeedRadical(ctx, [&](int i) {
        // A 772 is accepted by its Marker and not by its code alone, so one with another marker is
        // passed over.
        if (!(code(i) == 346 || (code(i) == 772 && rad(i).Marker == 346)))
            return;
        // The seed is directly above x here, whereas the search for the 308 further down has the
        // arguments the other way round and looks over the seed.
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 20 && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j)) {
            // The small radical is tied to the 20 and not to the seed: its centre must lie inside
            // the 20. With it the result is 1225 and takes three parts, without it 1852 and two.
            // Both are seeds of block 71.
            const int k = FirstRadical(ctx, [&](int x) {
                return codeIn(x, {199, 873, 13, 19}) && RadicalCentreInsideRadical(x, j, 0);
            });
            if (IsRadicalIndex(ctx, k))
                JoinTraced(S2c, "C2.70.1", 1225, i, j, k);
            else
                JoinTraced(S2c, "C2.70.2", 1852, i, j);
            // Leaves in either case, even if the join did not succeed, so a seed with a 20 below
            // it does not go on to the 308 rule.
            return;
        }
        const int u = FirstRadical(ctx, [&](int x) { return code(x) == 308 && RadicalIsDirectlyAbove(x, i); });
        if (!IsRadicalIndex(ctx, u))
            return;
        // The 308 alone changes nothing; the join to 966 needs the 1546 below the seed too.
        // C2.106.2 reaches the same 966 from a 1150 and a 167.
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 1546 && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, k))
            JoinTraced(S2c, "C2.70.3", 966, i, u, k);
    });
}

// 1225/1851/1852/1853 under a stroke: a whole kanji, or a result by the seed.
void combinationSet2Block71(CombinationContext& ctx)
{
    // The seed is the lower part. The 1225 and 1852 come from block 70, and the 1394 made at the
    // end is the seed of block 74.
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {1852, 1853, 1851, 1225}))
            return;
        // The 182 has an extra limit: its lowest point may reach at most a fifth of the seed's
        // height below the seed's top. With the top at Y 100 and a height of 50, a 182 may come
        // down to Y 110. Y grows downwards, so the larger value is the lower point. The 117 and
        // the other codes have no such limit.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {15, 1546, 117, 182, 269, 13, 403}) && RadicalIsDirectlyAbove(x, i)
                   && (code(x) != 182 || rad(x).Bottommost.Y <= rad(i).Topmost.Y + RadicalHeightPart(i, 5));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // These three codes can lead to a whole kanji and to nothing else. If no 2140-like radical
        // stands above the stroke the seed is left alone, because the joins below are meant for
        // 15, 1546, 117 and 182.
        if (codeIn(j, {269, 13, 403})) {
            const int k = FirstRadical(ctx, [&](int x) {
                return codeIn(x, {2140, 3007, 3008, 3603}) && RadicalIsAboveRadical(x, j);
            });
            if (IsRadicalIndex(ctx, k)) {
                // The kanji number is set directly and the radicals stay unjoined. JoinTraced is
                // not involved, so the rule has to be written to the trace by hand on the next
                // line.
                DirectKanjiResult = 5246;
                TraceRule(S2c, "C2.71.1", "kanji 5246");
            }
            return;
        }
        // The stroke no longer matters at this point; the seed's code picks the result. The last
        // branch covers two seeds, 1225 and 1853, which both become 1394.
        if (code(i) == 1851)
            JoinTraced(S2c, "C2.71.3", 3674, i, j);
        else if (code(i) == 1852)
            JoinTraced(S2c, "C2.71.2", 347, i, j);
        else
            JoinTraced(S2c, "C2.71.4", 1394, i, j);
    });
}

namespace {

// The place of a row counts as well as its content, since block 61 runs the table in three slices
// cut by the two constants below. Row names follow the position, C2.61.1 at index 0, which makes
// the cuts easy to check. Codes used as first partner in the middle slice must also be in the
// search of block 61, which finds the partner before it asks the table.
const Row caseRows61[] = {
    {"C2.61.1", {121, 540, 1765}, {{{235, 1309}}}, {Rel::Over}, 969, Act::Join},  // k
    {"C2.61.2", {121, 540, 1765}, {{{400}}}, {Rel::Over}, 1114, Act::Join},  // k
    {"C2.61.3", {121, 540, 1765}, {{{963}}}, {Rel::Over}, 1096, Act::Join},  // k
    {"C2.61.4", {121, 540, 1765}, {{{475}}}, {Rel::Over}, 476, Act::Join},  // k
    {"C2.61.5", {121, 540, 1765}, {{{253}}}, {Rel::Over}, 764, Act::Join},  // k
    {"C2.61.6", {121, 540, 1765}, {{{765, 1791}}}, {Rel::Over}, 3692, Act::Join},  // k
    {"C2.61.7", {121, 540, 1765}, {{{72, 317, 636}}}, {Rel::Below}, 786, Act::Join},  // p
    {"C2.61.8", {121, 540, 1765}, {{{706}}}, {Rel::Over}, 899, Act::Join},  // k
    {"C2.61.9", {121, 540, 1765}, {{{390}}}, {Rel::Over}, 1688, Act::Join},  // k
    {"C2.61.10", {121, 540, 1765}, {{{119}}}, {Rel::Below}, 3190, Act::Join},  // c
    {"C2.61.11", {121, 540, 1765}, {{{3068}}}, {Rel::BesideInSpan}, 3193, Act::Join},  // p~
    {"C2.61.12", {121, 540, 1765}, {{{681}}}, {Rel::BesideInSpan}, 3194, Act::Join},  // p~
    {"C2.61.13", {121, 540, 1765}, {{{510}}}, {Rel::Right}, 3236, Act::Join},  // k-
    {"C2.61.14", {121, 540, 1765}, {{{1587}}}, {Rel::BesideInSpan}, 3290, Act::Join},  // p~
    {"C2.61.15", {121, 540, 1765}, {{{3145}}}, {Rel::Over}, 3362, Act::Join},  // k-
    {"C2.61.16", {121, 540, 1765}, {{{3196}}}, {Rel::Over}, 3421, Act::Join},  // k-
    {"C2.61.17", {121, 540, 1765}, {{{746}}}, {Rel::Over}, 3565, Act::Join},  // k-
    {"C2.61.18", {121, 540, 1765}, {{{37, 75, 306, 613, 628, 3673}, {64, 223, 1788}}}, {Rel::Below, Rel::Below}, 884, Act::Join},  // k- k-
    {"C2.61.19", {121, 540, 1765}, {{{121, 540, 1765}}}, {Rel::Right}, 708, Act::Join},  // k
    {"C2.61.20", {121, 540, 1765}, {{{226, 520, 950}}}, {Rel::Right}, 792, Act::Join},  // k
    {"C2.61.21", {121, 540, 1765}, {{{475}, {121, 540, 1765}}}, {Rel::Right, Rel::Right}, 1488, Act::Join},  // k k
    {"C2.61.22", {121, 540, 1765}, {{{983, 1586}, {121, 540, 1765}}}, {Rel::Right, Rel::Right}, 1531, Act::Join},  // k k
    {"C2.61.23", {121, 540, 1765}, {{{664}}}, {Rel::Right}, 1557, Act::Join},  // k
    {"C2.61.24", {121, 540, 1765}, {{{1299}}}, {Rel::BesideInSpan}, 2110, Act::Kanji},  // p~
    {"C2.61.25", {121, 540, 1765}, {{{444}}}, {Rel::RightInSpan}, 3191, Act::Join},  // c
    {"C2.61.26", {121, 540, 1765}, {{{536}}}, {Rel::RightInSpan}, 3192, Act::Join},  // c
    {"C2.61.27", {121, 540, 1765}, {{{61}}}, {Rel::Below}, 3322, Act::Join},  // k
    {"C2.61.28", {121, 540, 1765}, {{{1082}}}, {Rel::Right}, 3449, Act::Join},  // k
    {"C2.61.29", {121, 540, 1765}, {{{99, 137}}}, {Rel::Right}, 3458, Act::Join},  // k
    {"C2.61.30", {121, 540, 1765}, {{{1365}}}, {Rel::BesideInSpan}, 3482, Act::Join},  // p~
    {"C2.61.31", {121, 540, 1765}, {{{1107}}}, {Rel::Right}, 3498, Act::Join},  // k
    {"C2.61.32", {121, 540, 1765}, {{{977}}}, {Rel::Right}, 3564, Act::Join},  // k
    {"C2.61.33", {121, 540, 1765}, {{{121, 540, 1765}}}, {Rel::Right}, 708, Act::Join},  // k
    {"C2.61.34", {121, 540, 1765}, {{{61}}}, {Rel::Over}, 1207, Act::Join},  // k
    {"C2.61.35", {121, 540, 1765}, {{{1023}}}, {Rel::BesideInSpan}, 1867, Act::Join},  // p~
    {"C2.61.36", {121, 540, 1765}, {{{DotLike}}}, {Rel::Inside}, 1103, Act::Join},  // k-
};
// Both a count and an index: the first slice has 18 rows, and index 18 is C2.61.19. A row added to
// the first slice has to raise this constant and the next one by one.
constexpr int firstGroupEnd = 18;    // rows C2.61.1 to C2.61.18
// The middle slice has 32 - 18 = 14 rows, and the last begins at index 32 with C2.61.33.
constexpr int secondGroupEnd = 32;   // rows C2.61.19 to C2.61.32

}  // namespace

// 121/540/1765: the rows of the first group; then, for a seed still live, a
// partner to its right chosen by code (a whole kanji, 792, or 708 over a
// 343); then the last rows.
void combinationSet2Block61(CombinationContext& ctx)
{
    const int S = TraceSet2;
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {121, 540, 1765}))
            return;
        // A row that fits ends the work on this seed, so the search by code below is for seeds
        // that the first 18 rows left alone.
        if (TryRows(ctx, S, i, caseRows61, firstGroupEnd))
            return;
        // A partner counts if the seed is to its left, so it is looked for at the right. The 61 is
        // the exception and must lie below the seed, as C2.61.27 has it.
        const int j = FirstRadical(ctx, [&](int x) {
            return ((codeIn(x, {226, 520, 950, 475, 983, 1586, 664, 343, 1299, 444, 536, 1082, 137, 99})
                     || codeIn(x, {1365, 1107, 977}))
                    && RadicalIsLeftOfRadical(i, x, 0))
                   || (code(x) == 61 && RadicalIsAboveRadical(i, x));
        });
        if (IsRadicalIndex(ctx, j)) {
            // A 1299 gives the whole kanji 2110 at once, without a join, and is dealt with before
            // the table slice is asked.
            if (code(j) == 1299) {
                DirectKanjiResult = 2110;
                TraceRule(S, "C2.61.24", "kanji 2110");
                return;
            }
            // A 226 joins in any case. A 520 or 950 joins only if the drawing holds some radical
            // besides the seed and the partner; the zeros are unused places in that check. With
            // nothing else present the seed goes on to the last rows instead.
            if (code(j) == 226 || (codeIn(j, {520, 950}) && !NoOtherRadicals(ctx, i, j, 0, 0, 0))) {
                JoinTraced(S, "C2.61.20", 792, i, j);
                return;
            }
            // The 343 only leads the way to a second 121, 540 or 1765 at its right. Without that
            // one the seed is left alone, and the last rows are not tried either.
            if (code(j) == 343) {
                // The 343 between the two stays out of the join.
                const int k = FirstRadical(ctx, [&](int x) {
                    return codeIn(x, {121, 1765, 540}) && RadicalIsLeftOfRadical(j, x, 0);
                });
                // The join names i and k but not j, so the 343 is still there for later rules. The
                // result 708 is the same as for two such radicals directly side by side, hence the
                // shared rule name.
                if (IsRadicalIndex(ctx, k))
                    JoinTraced(S, "C2.61.19", 708, i, k);
                return;
            }
            // A 520 or 950 refused above must not reach this slice: C2.61.20 lists both and would
            // give the 792 after all.
            if (!codeIn(j, {520, 950})
                && RunCaseRows(ctx, S, i, j, caseRows61 + firstGroupEnd, secondGroupEnd - firstGroupEnd))
                return;
        }
        // Reached when no partner was found or none of the tries above ended the work. The code is
        // read again because the rows are valid only for a seed that still is a 121, 540 or 1765.
        if (codeIn(i, {121, 540, 1765}))
            TryRows(ctx, S, i, caseRows61 + secondGroupEnd, int(std::size(caseRows61)) - secondGroupEnd);
    });
}

namespace {

constexpr int S2e = TraceSet2;
// These four return references to the points in the radical itself, so they show its state at the
// moment of reading. Copy the point if it has to outlast a join.
const PadPoint& Lq(int r) { return rad(r).Leftmost; }
const PadPoint& Rq(int r) { return rad(r).Rightmost; }
const PadPoint& Tq(int r) { return rad(r).Topmost; }
const PadPoint& Bq(int r) { return rad(r).Bottommost; }

// Both rows lead to 1869, from a 1759 with a 71, or from a 431 with a 71 and a DotLike. The 1759
// and the 431 are the two codes that block 87 leaves to this table. Block 90 reaches the same 1869
// from a 153 or 372.
const Row caseRows87[] = {
    {"C2.87.5", {232}, {{{1759}, {71}}}, {Rel::Stacked, Rel::Stacked}, 1869, Act::Join},  // r p~
    {"C2.87.6", {232}, {{{431}, {71}, {DotLike}}}, {Rel::BesideInSpan, Rel::Stacked, Rel::BesideInSpan}, 1869, Act::Join},  // p~ p~ r
};

bool is2140Like(int x) { return codeIn(x, {2140, 3007, 3008, 3603}); }

}  // namespace

// 232 with a partner inside it below its first key point; a 144 with a 457
// at its left side and a 261/294/29 at the 457's right end (twice, by two
// member orders), or with a 2140-like radical above.
void combinationSet2Block87(CombinationContext& ctx)
{
    // The partner near the 232 is looked for first. What follows depends on its code, and a seed
    // without such a partner still has one rule left, the one that starts from the 457.
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 232)
            return;
        const PadPoint a1 = rad(i).KeyPointA;
        const PadPoint a2 = rad(i).KeyPointB;
        // There are two kinds of partner. A 432, 144, 1759 or 431 has its centre inside the 232,
        // its top below the first key point and its right end short of the second. A 1444, 1617,
        // 285 or 403 is a stroke through the first key point, so that point must lie in the
        // stroke's box, widened by 8 both ways.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {432, 144, 1759, 431}) && RadicalCentreInsideRadical(x, i, 5) && a1.Y < Tq(x).Y
                    && Rq(x).X < a2.X)
                   || (codeIn(x, {1444, 1617, 285, 403}) && PointInsideBox(a1, Lq(x), Rq(x), 8, 8));
        });
        // Either end of the 457 may be near the left edge of the 232, so it can start there or
        // stop there. Its right end must also lie within the height of the 232.
        const auto find457 = [&] {
            return FirstRadical(ctx, [&](int x) {
                return code(x) == 457
                       && (IsNearBySize(Lq(x).X, Lq(i).X, 10) || IsNearBySize(Rq(x).X, Lq(i).X, 10))
                       && YInsideSpan(Rq(x), Tq(i), Bq(i), 5);
            });
        };
        // Takes the index of a 457 that was found, because it measures from that radical's right
        // end: the wanted radical ends at about the same X, and at a height between that end and
        // the foot of the 232. Check k before calling it.
        const auto findEnd = [&](int k) {
            return FirstRadical(ctx, [&](int x) {
                return codeIn(x, {261, 294, 29}) && IsNearBySize(Rq(x).X, Rq(k).X, 10)
                       && YInsideSpan(Rq(x), Rq(k), Bq(i), 10);
            });
        };
        // The second way to 1647. A 144 that failed the strict key point tests above may still
        // count if a 457 and its end radical are both there; then its centre inside the 232 is
        // enough.
        if (!IsRadicalIndex(ctx, j)) {
            const int k = find457();
            if (!IsRadicalIndex(ctx, k))
                return;
            const int l = findEnd(k);
            if (!IsRadicalIndex(ctx, l))
                return;
            const int j2 = FirstRadical(ctx, [&](int x) { return code(x) == 144 && RadicalCentreInsideRadical(x, i, 5); });
            // The parts go in as seed, 457, end and 144, while C2.87.2 puts the 144 directly after
            // the seed.
            if (IsRadicalIndex(ctx, j2))
                JoinTraced(S2e, "C2.87.8", 1647, i, k, l, j2);
            return;
        }
        if (code(j) == 432) {
            JoinTraced(S2e, "C2.87.1", 1530, i, j);
        } else if (codeIn(j, {1444, 1617, 285, 403})) {
            JoinTraced(S2e, "C2.87.7", 989, i, j);
        } else if (code(j) == 144) {
            const int k = find457();
            // Without a 457 there is nothing to measure from, so l becomes 0, the value this code
            // uses for no radical, and the test below turns it down.
            const int l = IsRadicalIndex(ctx, k) ? findEnd(k) : 0;
            if (IsRadicalIndex(ctx, l)) {
                if (JoinTraced(S2e, "C2.87.2", 1647, i, j, k, l)) {
                    // The new 1647 is remembered before anything else is searched or joined,
                    // because the next join has to start from it and not from the 232 that went
                    // into it.
                    const int n = CurrentRadical;
                    // Above is still judged against the 232, although it has just been joined, so
                    // the join must leave the seed's points readable. A radical found here turns
                    // the 1647 into 1646.
                    const int m = FirstRadical(ctx, [&](int x) { return is2140Like(x) && RadicalIsAboveRadical(x, i); });
                    if (IsRadicalIndex(ctx, m))
                        JoinTraced(S2e, "C2.87.3", 1646, n, m);
                }
                return;
            }
            // No complete 457 side was found, so the 144 needs a 2140-like radical above the seed
            // to become a 500; otherwise nothing is joined.
            const int m = FirstRadical(ctx, [&](int x) { return is2140Like(x) && RadicalIsAboveRadical(x, i); });
            if (IsRadicalIndex(ctx, m))
                JoinTraced(S2e, "C2.87.4", 500, i, j, m);
        } else {
            // What remains here are the codes 1759 and 431.
            RunCaseRows(ctx, S2e, i, j, caseRows87);
        }
    });
}

namespace {

// The 936 can be reached from a 217 or 1164 alone, or from a 2009 if a 19, 1444 or 1617 is also
// inside the 283. A 615 inside needs a second partner, and so does an 8, which wants a 308 inside
// as well. The 493 goes on to block 89 as a seed.
const Row firstRows88[] = {
    {"C2.88.1", {283}, {{{217, 1164}}}, {Rel::Left}, 936, Act::Join},  // k-
    {"C2.88.2", {283}, {{{2009}, {19, 1444, 1617}}}, {Rel::Left, Rel::Inside}, 936, Act::Join},  // k- k-
    {"C2.88.3", {283}, {{{407}}}, {Rel::LeftInSpan}, 318, Act::Join},  // k
    {"C2.88.4", {283}, {{{36, 211}}}, {Rel::Inside}, 493, Act::Join},  // k
    {"C2.88.5", {283}, {{{615}, {211}}}, {Rel::Inside, Rel::Inside}, 1491, Act::Join},  // k- k-
    {"C2.88.6", {283}, {{{615}, {183}}}, {Rel::Inside, Rel::Over}, 1443, Act::Join},  // b p
    {"C2.88.7", {283}, {{{8}, {308}}}, {Rel::Inside, Rel::Inside}, 790, Act::Join},  // k- k-
    {"C2.88.8", {283}, {{{977}}}, {Rel::RightInSpan}, 3176, Act::Join},  // p
    {"C2.88.9", {283}, {{{327}}}, {Rel::Over}, 3549, Act::Join},  // k-
};
// Kept apart from the first rows so that block 88 can try the 211 rule before it. The relation
// makes the upper 283 the seed.
const Row row88Twin[] = {{"C2.88.11", {283}, {{{283}}}, {Rel::Below}, 861, Act::Join}};  // k
// Gives the same 790 as C2.88.7, whose 8 and 308 are here already one 364; block 55 makes a 364
// from a 187 and an 8.
const Row row88With364[] = {{"C2.88.12", {283}, {{{364}}}, {Rel::LeftInSpan}, 790, Act::Join}};  // c

// A partner in its arrangement to the seed or to one of the partners found.
int standingPartner(const CombinationContext& ctx, std::initializer_list<int> codes, Rel rel, int i, int p, int q)
{
    // Leaves out the seed and the partners already taken, so no radical can fill two places. A 0
    // for p or q means not found, and the tests for p > 0 and q > 0 keep Relates from being asked
    // about it. It is enough that x stands in the relation to one of the three.
    return FirstRadical(ctx, [&](int x) {
        return x != i && x != p && x != q && RadicalCodeIsAnyOf(x, codes)
               && (Relates(rel, i, x) || (p > 0 && Relates(rel, p, x)) || (q > 0 && Relates(rel, q, x)));
    });
}

}  // namespace

// 283: the first rows as alternatives; then, for a seed still live, a 211
// whose foot is at the seed's first key point (760, keeping the second key
// point), a second 283, a 364, and the 1588/153 rows that share their
// 243/386 and 85/625.
void combinationSet2Block88(CombinationContext& ctx)
{
    // The rules run one after another on the same seed, and its code is read between them to see
    // whether it is still a 283.
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 283)
            return;
        // The return value is not used; the check of the code on the next line tells whether a row
        // took the seed.
        TryRows(ctx, S2e, i, firstRows88, int(std::size(firstRows88)));
        if (code(i) != 283)
            return;
        // Both key points are copied now, since the second one is needed again after the join.
        const PadPoint a1 = rad(i).KeyPointA;
        const PadPoint a2 = rad(i).KeyPointB;
        // The foot of the 211 has to be level with the first key point, and its X has to lie
        // between that point and the top of the 283.
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 211 && IsNearBySize(Bq(x).Y, a1.Y, 20) && XInsideSpan(Bq(x), a1, Tq(i), 5);
        });
        // The index is tested first, so no join is tried without a 211. If the join fails, the
        // seed goes on to the rules below.
        if (IsRadicalIndex(ctx, m) && JoinTraced(S2e, "C2.88.10", 760, i, m)) {
            // The 760 takes over the second key point of the 283. It is written after the join,
            // into the radical that CurrentRadical now stands for.
            rad(CurrentRadical).KeyPointB = a2;
            return;
        }
        TryRows(ctx, S2e, i, row88Twin, 1);
        // The twin row may just have used up the seed, so it must still be a 283 before the 364 is
        // tried.
        if (code(i) == 283)
            TryRows(ctx, S2e, i, row88With364, 1);
        if (code(i) != 283)
            return;
        // No drawing names 1588 or 153: each partner stands as the 283 (戈)
        // stands to the parts of most kanji KanjiVG draws it in (stacked).
        const int j = standingPartner(ctx, {32}, Rel::Stacked, i, 0, 0);
        // A search that found nothing is turned into 0 here and twice below, the value
        // standingPartner reads as no partner, which also lets the plain tests on jj, kk and ll
        // work.
        const int jj = IsRadicalIndex(ctx, j) ? j : 0;
        // The 32 is passed along, so a 243 or 386 may stand in the relation to the 32 instead of
        // to the seed.
        const int k = standingPartner(ctx, {243, 386}, Rel::Stacked, i, jj, 0);
        const int kk = IsRadicalIndex(ctx, k) ? k : 0;
        const int l = standingPartner(ctx, {85, 625}, Rel::Stacked, i, jj, kk);
        const int ll = IsRadicalIndex(ctx, l) ? l : 0;
        // The 1588 needs all three partners beside the seed and is tried first, because the 153
        // below draws on the same kk and ll.
        if (jj && kk && ll) {
            JoinTraced(S2e, "C2.88.13", 1588, i, jj, kk, ll);
            return;
        }
        // Measured from the seed, the 243 or 386 and the 85 or 625; the 32 has no part in the 153.
        const int n = standingPartner(ctx, {306, 613}, Rel::Stacked, i, kk, ll);
        // The 306 or 613 is the one partner tested here; kk and ll are handed on as found, a 0
        // included. The 153 is a seed in blocks 89 and 90.
        if (IsRadicalIndex(ctx, n))
            JoinTraced(S2e, "C2.88.14", 153, i, n, kk, ll);
    });
}

namespace {

// Rows with the same first partner run from the longer to the shorter. A 247 is tried with two
// more partners (1312, 1417) before it is taken alone (248), a 167 with a second one (562, 491,
// 3038, 3036) before 1260, and a 475 with a 117 or 182 (637) before 3289. The 491 has three ways
// in: a 1863, a 625 with a 99, 137 or 972 over, and a 167 with a 99 or 137 over.
const Row firstRows95[] = {
    {"C2.95.1", {45, 622, 1881}, {{{180}}}, {Rel::Left}, 179, Act::Join},  // k
    {"C2.95.2", {45, 622, 1881}, {{{247}, {29, 1780}, {18, 208}}}, {Rel::Left, Rel::Left, Rel::Over}, 1312, Act::Join},  // k- k- k-
    {"C2.95.3", {45, 622, 1881}, {{{247}, {29, 1780}, {556}}}, {Rel::Left, Rel::Left, Rel::BesideInSpan}, 1417, Act::Join},  // b b p~
    {"C2.95.4", {45, 622, 1881}, {{{247}}}, {Rel::Left}, 248, Act::Join},  // k-
    {"C2.95.5", {45, 622, 1881}, {{{94}}}, {Rel::BesideInSpan}, 754, Act::Join},  // p~
    {"C2.95.6", {45, 622, 1881}, {{{1037}}}, {Rel::Left}, 3071, Act::Join},  // k-
    {"C2.95.7", {45, 622, 1881}, {{{3278}}}, {Rel::Left}, 1038, Act::Join},  // k-
    {"C2.95.8", {45, 622, 1881}, {{{1161}}}, {Rel::BesideInSpan}, 1162, Act::Join},  // p~
    {"C2.95.9", {45, 622, 1881}, {{{278}}}, {Rel::Left}, 1089, Act::Join},  // k
    {"C2.95.10", {45, 622, 1881}, {{{669}}}, {Rel::Left}, 1124, Act::Join},  // k
    {"C2.95.11", {45, 622, 1881}, {{{1342}}}, {Rel::Left}, 1371, Act::Join},  // k
    {"C2.95.12", {45, 622, 1881}, {{{1863}}}, {Rel::Left}, 491, Act::Join},  // k-
    {"C2.95.13", {45, 622, 1881}, {{{625}, {99, 137, 972}}}, {Rel::Left, Rel::Over}, 491, Act::Join},  // k- k-
    {"C2.95.14", {45, 622, 1881}, {{{167}, {1}}}, {Rel::LeftInSpan, Rel::Over}, 562, Act::Join},  // k k
    {"C2.95.15", {45, 622, 1881}, {{{167}, {99, 137}}}, {Rel::Left, Rel::Over}, 491, Act::Join},  // k k
    {"C2.95.16", {45, 622, 1881}, {{{167}, {1030}}}, {Rel::LeftInSpan, Rel::Over}, 3038, Act::Join},  // k k
    {"C2.95.17", {45, 622, 1881}, {{{167}, {960}}}, {Rel::LeftInSpan, Rel::BesideInSpan}, 3036, Act::Join},  // b p~
    {"C2.95.18", {45, 622, 1881}, {{{167}}}, {Rel::Left}, 1260, Act::Join},  // k
    {"C2.95.19", {45, 622, 1881}, {{{475}, {117, 182}}}, {Rel::LeftInSpan, Rel::Below}, 637, Act::Join},  // k k
    {"C2.95.20", {45, 622, 1881}, {{{475}}}, {Rel::Left}, 3289, Act::Join},  // k
};
// Tried only for a seed with no 238 in its row. The 1364 and the 3720 made here are partners of
// the 2120 in block 35.
const Row lastRows95[] = {
    {"C2.95.29", {45, 622, 1881}, {{{1348, 3648}}}, {Rel::Left}, 1349, Act::Join},  // k
    {"C2.95.30", {45, 622, 1881}, {{{309}}}, {Rel::BesideInSpan}, 1364, Act::Join},  // p~
    {"C2.95.31", {45, 622, 1881}, {{{1762}}}, {Rel::BesideInSpan}, 3720, Act::Join},  // p~
    {"C2.95.32", {45, 622, 1881}, {{{725}}}, {Rel::Left}, 1502, Act::Join},  // k-
    {"C2.95.33", {45, 622, 1881}, {{{193}}}, {Rel::Left}, 1509, Act::Join},  // k
    {"C2.95.34", {45, 622, 1881}, {{{67}}}, {Rel::Left}, 1387, Act::Join},  // k
    {"C2.95.35", {45, 622, 1881}, {{{605}}}, {Rel::Left}, 1582, Act::Join},  // k
    {"C2.95.36", {45, 622, 1881}, {{{349}}}, {Rel::BesideInSpan}, 3165, Act::Join},  // p~
    {"C2.95.37", {45, 622, 1881}, {{{630}}}, {Rel::BesideInSpan}, 3181, Act::Join},  // p~
    {"C2.95.38", {45, 622, 1881}, {{{451, 3651}}}, {Rel::Left}, 3417, Act::Join},  // k
    {"C2.95.39", {45, 622, 1881}, {{{147}}}, {Rel::Left}, 3466, Act::Join},  // k
    {"C2.95.40", {45, 622, 1881}, {{{197, 3709}}}, {Rel::Left}, 3557, Act::Join},  // k-
    {"C2.95.41", {45, 622, 1881}, {{{408, 3079}}}, {Rel::BesideInSpan}, 3558, Act::Join},  // p~
    {"C2.95.42", {45, 622, 1881}, {{{Group722}, {421, 435}}}, {Rel::BesideInSpan, Rel::Over}, 784, Act::Join},  // p~ p
};

}  // namespace

// 45/622/1881: the first rows; then a 238 with a 2060 beside it and a stroke
// below it (723 takes one more radical below that stroke); a 163/348/1887
// below and a 2060 still live are joined after whatever came before; then
// the last rows.
void combinationSet2Block95(CombinationContext& ctx)
{
    // The work splits on whether a 238 shares the row with the seed. If it does, the joins further
    // down are chosen by what stands beside and below that 238.
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {45, 622, 1881}))
            return;
        // A first row that fits settles the seed, so the 238 is not looked for then.
        if (TryRows(ctx, S2e, i, firstRows95, int(std::size(firstRows95))))
            return;
        // The 238 stands in the seed's row, maybe beyond the 2060.
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 238 && RadicalsShareRow(i, x); });
        // Without a 238 the last rows are the remaining choice. With one they are not tried, even
        // if none of the joins below comes about.
        if (!IsRadicalIndex(ctx, j)) {
            TryRows(ctx, S2e, i, lastRows95, int(std::size(lastRows95)));
            return;
        }
        // The 2060 has to be at the left of the 238 and also in the seed's row, so one that
        // belongs to a different row of the drawing is not taken.
        const int k0 = FirstRadical(ctx, [&](int x) {
            return code(x) == 2060 && RadicalIsLeftOfRadical(x, j, 1) && RadicalsShareRow(x, i);
        });
        // This stroke is measured from the 238 and not from the seed, and its code picks the
        // result in the branches below.
        const int l0 = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {19, 348, 1887, 163, 2, 652, 56}) && RadicalIsAboveRadical(j, x);
        });
        // From here on 0 stands for not found, so k and l can be tested directly.
        const int k = IsRadicalIndex(ctx, k0) ? k0 : 0;
        const int l = IsRadicalIndex(ctx, l0) ? l0 : 0;
        // The joins in this branch take four parts, the seed, the 238, the 2060 and the stroke, so
        // both k and l are needed.
        if (k && l) {
            if (code(l) == 19) {
                if (JoinTraced(S2e, "C2.95.21", 723, i, j, k, l)) {
                    // The second join starts from the 723 just made, so its index is saved before
                    // the next search.
                    const int n = CurrentRadical;
                    // The further radical is looked for below the 19, whose points are read here
                    // after it has been joined.
                    const int m = FirstRadical(ctx, [&](int x) {
                        return codeIn(x, {348, 1887, 163, 2, 652}) && RadicalIsAboveRadical(l, x);
                    });
                    if (IsRadicalIndex(ctx, m)) {
                        // A 163, 348 or 1887 under the 19 gives 447, a 2 or 652 gives 3287. If
                        // neither is there, the 723 stays as the result.
                        if (codeIn(m, {163, 348, 1887}))
                            JoinTraced(S2e, "C2.95.22", 447, n, m);
                        else
                            JoinTraced(S2e, "C2.95.23", 3287, n, m);
                    }
                }
            } else if (code(l) == 56) {
                // Gives the same 447 in a single step: a 56 is what block 80 makes of a DotLike
                // over a 348, 565 or 1887.
                JoinTraced(S2e, "C2.95.24", 447, i, j, k, l);
            } else if (codeIn(l, {2, 652})) {
                JoinTraced(S2e, "C2.95.25", 1111, i, j, k, l);
            }
        }
        // These three codes have no branch above, so their stroke is still unjoined when this
        // point is reached. The 2060 decides the result: with it 1663, without it 3089.
        if (l && codeIn(l, {163, 348, 1887})) {
            if (k)
                JoinTraced(S2e, "C2.95.26", 1663, i, j, k, l);
            else
                JoinTraced(S2e, "C2.95.27", 3089, i, j, l);
        }
        // k still holds the index, but the code shows whether one of the joins above has used up
        // the 2060. If there was no stroke below the 238, l is 0, nothing has touched the 2060,
        // and it is joined here with the seed and the 238 as 984.
        if (k && code(k) == 2060)
            JoinTraced(S2e, "C2.95.28", 984, i, j, k);
    });
}

}  // namespace recogniser::comb
