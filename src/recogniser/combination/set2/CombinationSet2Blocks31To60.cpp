// Combination set 2, blocks 31 to 60: one table of rows per block,
// in rule order (see CombinationSet2Rows.h for how a row is tried).

#include "recogniser/combination/set2/CombinationSet2Blocks.h"

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

namespace recogniser::comb {

// Joins radicals of a drawing into larger ones by code and position, starting from a seed radical
// such as a 579, a 122 or a 43. Most blocks hand a constant table to RunRows, where a row gives
// the seed codes, a code set and a position per partner, and the code of the result. Blocks 37, 47
// and 49 search for the partner themselves and pick the result by its code. Results travel between
// blocks through the shared radicals: a 770 made by block 45 is a seed of block 47. Rows are tried
// in order, so longer shapes need to stand before the shorter ones they contain.
void combinationSet2Block31(CombinationContext& ctx)
{
    // The n-th relation belongs to the n-th partner set and tells where that partner stands as
    // seen from the seed, so the two lists must keep the same length. In the first row a 579 with
    // a Stacked 300 and a 387 below it becomes a 3270. The row for a 300 without a second partner,
    // giving 464, comes after the four that ask for one, so the fuller shapes get their try first.
    // The table is static: it is built at the first call and holds nothing about the current
    // drawing.
    static const Row rows[] = {
        {"C2.31.1", {579}, {{{300}, {387}}}, {Rel::Stacked, Rel::Below}, 3270, Act::Join},  // p~ p
        {"C2.31.2", {579}, {{{300}, {32}}}, {Rel::Stacked, Rel::BesideInSpan}, 3271, Act::Join},  // p~ p~
        {"C2.31.3", {579}, {{{300}, {99, 137}}}, {Rel::Stacked, Rel::Stacked}, 3413, Act::Join},  // p~ p~
        {"C2.31.4", {579}, {{{300}, {1612}}}, {Rel::Stacked, Rel::Stacked}, 3632, Act::Join},  // p~ r
        {"C2.31.5", {579}, {{{300}}}, {Rel::Below}, 464, Act::Join},  // k-
        {"C2.31.6", {579}, {{{1231}}}, {Rel::Stacked}, 3169, Act::Join},  // b~
        {"C2.31.7", {579}, {{{3730}}}, {Rel::Stacked}, 3717, Act::Join},  // b~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A second 122 to the right is tried together with a 147 below, giving 1122, before the row that
// takes the two 122 alone and gives 3182. With the two rows swapped, the 147 could be left over
// beside a finished 3182. Row 8 makes a 591 from a 19 below, and C2.36.3 turns that into 1203 with
// a 37 below; row 7 reaches the same 1203 when the 19 and the 37 were joined into a 565 first.
void combinationSet2Block32(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.32.1", {122}, {{{92}}}, {Rel::Left}, 488, Act::Join},  // k
        {"C2.32.2", {122}, {{{166}}}, {Rel::Left}, 838, Act::Join},  // k
        {"C2.32.3", {122}, {{{867}}}, {Rel::Left}, 868, Act::Join},  // k-
        {"C2.32.4", {122}, {{{2064}}}, {Rel::Left}, 925, Act::Join},  // k
        {"C2.32.5", {122}, {{{122}, {147}}}, {Rel::Right, Rel::Below}, 1122, Act::Join},  // k k
        {"C2.32.6", {122}, {{{122}}}, {Rel::RightInSpan}, 3182, Act::Join},  // c
        {"C2.32.7", {122}, {{{565}}}, {Rel::Below}, 1203, Act::Join},  // k-
        {"C2.32.8", {122}, {{{19, 199, 1444, 1617}}}, {Rel::Below}, 591, Act::Join},  // k
        {"C2.32.9", {122}, {{{3015}}}, {Rel::LeftInSpan}, 3183, Act::Join},  // p
        {"C2.32.10", {122}, {{{3050}}}, {Rel::LeftInSpan}, 3613, Act::Join},  // p
        {"C2.32.11", {122}, {{{87, 1884}}}, {Rel::Left}, 3398, Act::Join},  // k
        {"C2.32.12", {122}, {{{1054}}}, {Rel::Over}, 3486, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The place of the 43 separates the last two rows: over the 183 it goes with a 211 below and gives
// 897, below the 183 it goes with one of 121, 540 and 1765 and an 88 and gives 898. Neither row
// settles for fewer partners, so a 183 with just a 43 is not joined here.
void combinationSet2Block33(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.33.1", {183}, {{{17, 1877}}}, {Rel::Around}, 184, Act::Join},  // k
        {"C2.33.2", {183}, {{{43}, {211}}}, {Rel::Over, Rel::Below}, 897, Act::Join},  // k k
        {"C2.33.3", {183}, {{{43}, {121, 540, 1765}, {88}}}, {Rel::Below, Rel::Below, Rel::Below}, 898, Act::Join},  // p p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The codes 121, 540 and 1765 act as one group, so a 183 inside any of them gives the same 1383.
// Blocks 33, 37, 41 and 57 list the same three together as partners, and a change to the group has
// to reach those tables too.
void combinationSet2Block34(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.34.1", {121, 540, 1765}, {{{183}}}, {Rel::Inside}, 1383, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// In most rows the partner stands to the right of the 2120; rows 1, 14, 18 and 24 want it over the
// 2120 instead. The partner's code then picks the result: a 1093 gives 1242 and a 610 gives 1634.
// The 1364 and 3720 of rows 20 and 21 are themselves results of block 95, so those two rows depend
// on that join having been made.
void combinationSet2Block35(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.35.1", {2120}, {{{19, 285, 1444, 1617}}}, {Rel::Over}, 580, Act::Join},  // k
        {"C2.35.2", {2120}, {{{2120}}}, {Rel::RightInSpan}, 1196, Act::Join},  // p
        {"C2.35.3", {2120}, {{{2149, 3725}, {2120}}}, {Rel::LeftInSpan, Rel::RightInSpan}, 746, Act::Join},  // p p
        {"C2.35.4", {2120}, {{{2120}}}, {Rel::RightInSpan}, 1196, Act::Join},  // p
        {"C2.35.5", {2120}, {{{1093}}}, {Rel::Right}, 1242, Act::Join},  // k
        {"C2.35.6", {2120}, {{{610}}}, {Rel::Right}, 1634, Act::Join},  // k
        {"C2.35.7", {2120}, {{{629}}}, {Rel::Right}, 1670, Act::Join},  // k
        {"C2.35.8", {2120}, {{{1160, 1729}}}, {Rel::Right}, 1538, Act::Join},  // k
        {"C2.35.9", {2120}, {{{67}}}, {Rel::Right}, 1631, Act::Join},  // k
        {"C2.35.10", {2120}, {{{1782}}}, {Rel::RightInSpan}, 3227, Act::Join},  // p
        {"C2.35.11", {2120}, {{{667}}}, {Rel::RightInSpan}, 3229, Act::Join},  // p
        {"C2.35.12", {2120}, {{{681}}}, {Rel::RightInSpan}, 3230, Act::Join},  // p
        {"C2.35.13", {2120}, {{{47}}}, {Rel::Right}, 3375, Act::Join},  // k
        {"C2.35.14", {2120}, {{{16}}}, {Rel::Over}, 3381, Act::Join},  // k
        {"C2.35.15", {2120}, {{{1081}}}, {Rel::Right}, 3395, Act::Join},  // k
        {"C2.35.16", {2120}, {{{416}}}, {Rel::RightInSpan}, 3397, Act::Join},  // p
        {"C2.35.17", {2120}, {{{459, 3031}}}, {Rel::Right}, 3419, Act::Join},  // k
        {"C2.35.18", {2120}, {{{215}}}, {Rel::Over}, 3427, Act::Join},  // k
        {"C2.35.19", {2120}, {{{1031}}}, {Rel::Right}, 3471, Act::Join},  // k
        {"C2.35.20", {2120}, {{{1364}}}, {Rel::RightInSpan}, 3476, Act::Join},  // p
        {"C2.35.21", {2120}, {{{3720}}}, {Rel::RightInSpan}, 3719, Act::Join},  // p
        {"C2.35.22", {2120}, {{{123}}}, {Rel::Right}, 3502, Act::Join},  // k
        {"C2.35.23", {2120}, {{{267}}}, {Rel::Right}, 3589, Act::Join},  // k
        {"C2.35.24", {2120}, {{{530}}}, {Rel::Over}, 3590, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Some of these joins are also written from the other side or with a wider seed group. An 85 or
// 625 below gives 1396 and a 117 or 182 below gives 965 in block 37 as well, and the 327 over a 37
// that gives 1002 here is found from the 327 in block 84. Such results have to be kept equal in
// both tables.
void combinationSet2Block36(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.36.1", {37, 3673}, {{{19}}}, {Rel::Over}, 565, Act::Join},  // p
        {"C2.36.2", {37, 3673}, {{{43}}}, {Rel::Over}, 571, Act::Join},  // k
        {"C2.36.3", {37, 3673}, {{{591}}}, {Rel::Over}, 1203, Act::Join},  // k
        {"C2.36.4", {37, 3673}, {{{444}}}, {Rel::Below}, 978, Act::Join},  // k
        {"C2.36.5", {37, 3673}, {{{85, 625}}}, {Rel::Below}, 1396, Act::Join},  // k-
        {"C2.36.6", {37, 3673}, {{{117, 182}}}, {Rel::Below}, 965, Act::Join},  // k
        {"C2.36.7", {37, 3673}, {{{327}}}, {Rel::Over}, 1002, Act::Join},  // k-
        {"C2.36.8", {37, 3673}, {{{421, 435}}}, {Rel::Over}, 57, Act::Join},  // k-
        {"C2.36.9", {37, 3673}, {{{290}}}, {Rel::Over}, 1224, Act::Join},  // p
        {"C2.36.10", {37, 3673}, {{{99, 137}}}, {Rel::Over}, 675, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The three rows look in the same place, below the 132, so the partner's code alone picks the
// result: a 378 gives 1112, a 134 or a 189 gives 133.
void combinationSet2Block39(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.39.1", {132}, {{{298, 1812}}}, {Rel::Below}, 1185, Act::Join},  // k-
        {"C2.39.2", {132}, {{{378}}}, {Rel::Below}, 1112, Act::Join},  // k
        {"C2.39.3", {132}, {{{134, 189}}}, {Rel::Below}, 133, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 34 is a seed in block 41 too; the rows for a 19, 1444 or 1617 are found in this block and
// not in that one. The row that adds a 137 below, giving 669, stands before the rows without it,
// so that the 137 is taken into the join where it is present.
void combinationSet2Block40(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.40.1", {34}, {{{34}, {7}, {8}}}, {Rel::Right, Rel::Around, Rel::Below}, 1626, Act::Join},  // k k k
        {"C2.40.2", {34}, {{{19, 1444, 1617}, {137}}}, {Rel::Over, Rel::Below}, 669, Act::Join},  // k- k-
        {"C2.40.3", {34}, {{{19, 1444, 1617}}}, {Rel::Stacked}, 143, Act::Join},  // p~
        {"C2.40.4", {34}, {{{19, 1444, 1617}}}, {Rel::Stacked}, 210, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// Several rows share a first partner, and the longer one comes first. With two more 34 and an 870
// the result is 871, without the 870 it is 3143, and a single 34 to the right gives 3101. In the
// same way a 61 below is tried with a 121, 540 or 1765 at the left (3189) before it is taken alone
// (380), and a 2140 below with a 76 (783) before it is taken alone (1458). A 17 or 1877 joins
// alone when it is over the seed, giving 1187.
void combinationSet2Block41(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.41.1", {34}, {{{7}}}, {Rel::Over}, 296, Act::Join},  // k
        {"C2.41.2", {34}, {{{99, 137}}}, {Rel::Over}, 84, Act::Join},  // k
        {"C2.41.3", {34}, {{{37, 3673}}}, {Rel::Over}, 664, Act::Join},  // k
        {"C2.41.4", {34}, {{{20}}}, {Rel::Below}, 361, Act::Join},  // k
        {"C2.41.5", {34}, {{{61}, {121, 540, 1765}}}, {Rel::Below, Rel::LeftInSpan}, 3189, Act::Join},  // c c
        {"C2.41.6", {34}, {{{61}}}, {Rel::Below}, 380, Act::Join},  // k
        {"C2.41.7", {34}, {{{17, 1877, 2140}, {76}}}, {Rel::Below, Rel::Below}, 783, Act::Join},  // k k
        {"C2.41.8", {34}, {{{2140}}}, {Rel::Below}, 1458, Act::Join},  // k-
        {"C2.41.9", {34}, {{{17, 1877}}}, {Rel::Over}, 1187, Act::Join},  // c
        {"C2.41.10", {34}, {{{206, 325, 1879}}}, {Rel::Below}, 967, Act::Join},  // k
        {"C2.41.11", {34}, {{{407}}}, {Rel::Below}, 1458, Act::Join},  // k
        {"C2.41.12", {34}, {{{Group722}, {213, 761}, {213, 761}}}, {Rel::Below, Rel::Right, Rel::Stacked}, 1099, Act::Join},  // k- k- k-
        {"C2.41.13", {34}, {{{34}, {34}, {870}}}, {Rel::Below, Rel::Beside, Rel::Below}, 871, Act::Join},  // k- k- k-
        {"C2.41.14", {34}, {{{34}, {34}}}, {Rel::Below, Rel::Beside}, 3143, Act::Join},  // k k
        {"C2.41.15", {34}, {{{34}}}, {Rel::RightInSpan}, 3101, Act::Join},  // c
        {"C2.41.16", {34}, {{{117, 182}}}, {Rel::Right}, 728, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The seeds 72 and 317 share their results while 636 may have its own: a 43 over a 636 gives 635
// but over a 72 gives 1024, and a DotLike gives 175 or 907. Later tables list these pairs together
// as partners. Rows 4 and 5 serve two orders of joining the same parts: 37 over 72 makes a 1054,
// which C2.48.1 puts under a 43 as 67, while 43 over 37 makes a 571 in block 36, which row 5 puts
// over the 72 as the same 67.
void combinationSet2Block43(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.43.1", {1777}, {{{43}, {72, 317, 636}}}, {Rel::RightInSpan, Rel::Below}, 913, Act::Join},  // s s
        {"C2.43.2", {636}, {{{43}}}, {Rel::Over}, 635, Act::Join},  // k
        {"C2.43.3", {72, 317}, {{{43}}}, {Rel::Over}, 1024, Act::Join},  // k
        {"C2.43.4", {72, 317, 636}, {{{37, 613, 3673}}}, {Rel::Over}, 1054, Act::Join},  // k-
        {"C2.43.5", {72, 317, 636}, {{{571}}}, {Rel::Over}, 67, Act::Join},  // c
        {"C2.43.6", {72, 317, 636}, {{{111}}}, {Rel::Over}, 622, Act::Join},  // k
        {"C2.43.7", {636}, {{{DotLike}}}, {Rel::Over}, 175, Act::Join},  // p
        {"C2.43.8", {72, 317}, {{{DotLike}}}, {Rel::Over}, 907, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Both ways to 704 lead on to block 79, where the 704 is the seed.
void combinationSet2Block44(CombinationContext& ctx)
{
    static const Row rows[] = {
        // The 43 goes with a 177 only; a 1614 joins alone.
        {"C2.44.1", {736}, {{{177}, {43}}}, {Rel::Over, Rel::Over}, 704, Act::Join},  // k k
        {"C2.44.2", {736}, {{{1614}}}, {Rel::Over}, 704, Act::Join},  // k-
        {"C2.44.3", {736}, {{{8}}}, {Rel::Over}, 564, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 770 made here is a seed of block 47, which puts it under a 3077 as 922 or under a 635 or
// 1024 as 769.
void combinationSet2Block45(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.45.1", {69, 582, 1844, 1862}, {{{DotLike}}}, {Rel::Stacked}, 770, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// All three partners are needed, and no shorter row stands behind this one to catch a seed that
// lacks one of them. The 3077 is what block 47 looks for above its seeds.
void combinationSet2Block46(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.46.1", {1321, 1857, 7015}, {{{69, 117, 182, 1624, 1862}, {727, 1014, 1049}, {43}}}, {Rel::RightInSpan, Rel::Below, Rel::Over}, 3077, Act::Join},  // p p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 61 below the 43 is not enough by itself: the second partner decides, so a 192 gives 68, a 24
// gives 193 and a 1035 gives 1315, and with none of the listed codes the pair stays apart in this
// block. A 319 does have a row of its own, giving 1202, and it stands after the rows that add a
// 119, a 32 or a 61 so as not to forestall them. The 308 of row 16 is the seed of block 49.
void combinationSet2Block48(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.48.1", {43}, {{{1054}}}, {Rel::Below}, 67, Act::Join},  // k
        {"C2.48.2", {43}, {{{20, 163}}}, {Rel::Below}, 44, Act::Join},  // k
        {"C2.48.3", {43}, {{{61}, {192}}}, {Rel::Below, Rel::Below}, 68, Act::Join},  // k k
        {"C2.48.4", {43}, {{{61}, {1330}}}, {Rel::Below, Rel::Below}, 947, Act::Join},  // k- k-
        {"C2.48.5", {43}, {{{61}, {1375}}}, {Rel::Below, Rel::Below}, 1415, Act::Join},  // k- k-
        {"C2.48.6", {43}, {{{61}, {24}}}, {Rel::Below, Rel::Below}, 193, Act::Join},  // k k
        {"C2.48.7", {43}, {{{61}, {1035}}}, {Rel::Below, Rel::Below}, 1315, Act::Join},  // k k
        {"C2.48.8", {43}, {{{61}, {272, 3707}}}, {Rel::Below, Rel::Below}, 558, Act::Join},  // k k
        {"C2.48.9", {43}, {{{16}}}, {Rel::Below}, 1593, Act::Join},  // k
        {"C2.48.10", {43}, {{{414, 551}}}, {Rel::Below}, 1493, Act::Join},  // k
        {"C2.48.11", {43}, {{{81}, {3677}, {896}}}, {Rel::Below, Rel::Below, Rel::Below}, 1427, Act::Join},  // p p p
        {"C2.48.12", {43}, {{{319}, {119}}}, {Rel::Below, Rel::Below}, 1201, Act::Join},  // k k
        {"C2.48.13", {43}, {{{319}, {32}}}, {Rel::Below, Rel::Below}, 1466, Act::Join},  // k k
        {"C2.48.14", {43}, {{{319}, {61}}}, {Rel::Below, Rel::Below}, 1422, Act::Join},  // b b
        {"C2.48.15", {43}, {{{319}}}, {Rel::Below}, 1202, Act::Join},  // k
        {"C2.48.16", {43}, {{{260}}}, {Rel::Below}, 308, Act::Join},  // p
        {"C2.48.17", {43}, {{{556}, {1723}}}, {Rel::Below, Rel::Below}, 1432, Act::Join},  // s s
        {"C2.48.18", {43}, {{{1065}, {896}}}, {Rel::Below, Rel::Below}, 3669, Act::Join},  // p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Two rows bear the name C2.50.1 and both give 230; the first wants a 20 inside along with its 69,
// 83 or 582, the second takes a 293 or 1375 without one. A trace line with that name therefore
// does not tell which of them joined. A 29 is tried with a 20 and a 2149 or 3725 (855) before it
// is taken alone (673).
void combinationSet2Block50(CombinationContext& ctx)
{
    static const Row rows[] = {
        // The 20 goes with a 69, 83 or 582 only.
        {"C2.50.1", {15}, {{{69, 83, 582}, {20}, {17, 1877}}}, {Rel::Below, Rel::Inside, Rel::Below}, 230, Act::Join},  // k k k
        {"C2.50.1", {15}, {{{293, 1375}, {17, 1877}}}, {Rel::Below, Rel::Below}, 230, Act::Join},  // k- k-
        {"C2.50.2", {15}, {{{229}, {37, 75, 306, 613, 628, 3673}}}, {Rel::Below, Rel::Below}, 230, Act::Join},  // p c
        {"C2.50.3", {15}, {{{29}, {20}, {2149, 3725}}}, {Rel::Below, Rel::Inside, Rel::Below}, 855, Act::Join},  // c s c
        {"C2.50.4", {15}, {{{29}}}, {Rel::Below}, 673, Act::Join},  // p
        {"C2.50.5", {15}, {{{1241}}}, {Rel::Below}, 152, Act::Join},  // k
        {"C2.50.6", {15}, {{{265}}}, {Rel::Below}, 264, Act::Join},  // k-
        {"C2.50.7", {15}, {{{368, 1730, 1837}}}, {Rel::Below}, 528, Act::Join},  // k-
        {"C2.50.8", {15}, {{{1305}}}, {Rel::Below}, 1052, Act::Join},  // k
        {"C2.50.9", {15}, {{{106, 311, 968, 1781, 3661}}}, {Rel::Below}, 105, Act::Join},  // k-
        {"C2.50.10", {15}, {{{458}}}, {Rel::Below}, 459, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Rows 3, 6 and 13 name the 109 alone as seed. The join of an 81 with the five partner codes of
// row 13, giving the same 1077, is C2.66.22, so a change to that rule belongs in both blocks.
void combinationSet2Block51(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.51.1", {81, 109}, {{{1856}}}, {Rel::Stacked}, 345, Act::Join},  // p~
        {"C2.51.2", {81, 109}, {{{24}}}, {Rel::Over}, 634, Act::Join},  // k
        {"C2.51.3", {109}, {{{686}}}, {Rel::Over}, 266, Act::Join},  // k-
        {"C2.51.4", {81, 109}, {{{84}}}, {Rel::Over}, 1559, Act::Join},  // k
        {"C2.51.5", {81, 109}, {{{390}, {175, 907}}}, {Rel::Over, Rel::Inside}, 1521, Act::Join},  // k k
        {"C2.51.6", {109}, {{{553}, {2061}, {55}}}, {Rel::Below, Rel::Over, Rel::Over}, 1756, Act::Join},  // k k k
        {"C2.51.7", {81, 109}, {{{61}, {111}}}, {Rel::Stacked, Rel::Over}, 3009, Act::Join},  // p~ p
        {"C2.51.8", {81, 109}, {{{546}}}, {Rel::Stacked}, 3085, Act::Join},  // p~
        {"C2.51.9", {81, 109}, {{{3020}}}, {Rel::Stacked}, 3114, Act::Join},  // p~
        {"C2.51.10", {81, 109}, {{{960}}}, {Rel::Stacked}, 3217, Act::Join},  // p~
        {"C2.51.11", {81, 109}, {{{993}}}, {Rel::Stacked}, 3478, Act::Join},  // p~
        {"C2.51.12", {81, 109}, {{{965}}}, {Rel::Over}, 3494, Act::Join},  // k
        {"C2.51.13", {109}, {{{199, 269, 403, 1444, 1617}}}, {Rel::Over}, 1077, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Three 108 together give 1673 and are tried before the pair, which gives 1083; otherwise the pair
// could use up two of them and leave the third over. Row 5 makes the 511 that is the seed of block
// 53.
void combinationSet2Block52(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.52.1", {108}, {{{108}, {108}}}, {Rel::Below, Rel::Beside}, 1673, Act::Join},  // k k
        {"C2.52.2", {108}, {{{108}}}, {Rel::RightInSpan}, 1083, Act::Join},  // c
        {"C2.52.3", {108}, {{{34}}}, {Rel::BesideInSpan}, 1009, Act::Join},  // p~
        {"C2.52.4", {108}, {{{61}}}, {Rel::Over}, 1010, Act::Join},  // c
        {"C2.52.5", {108}, {{{19, 269, 285, 1444, 1617}}}, {Rel::Over}, 511, Act::Join},  // k-
        {"C2.52.6", {108}, {{{851, 3650}}}, {Rel::Over}, 3607, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The partner codes of the first two rows overlap. An 83 around the 511 stands in the second row
// alone and gives 495, while a 163, 1813 or 1844 stands in the first row alone and gives 639.
void combinationSet2Block53(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.53.1", {511}, {{{69, 163, 582, 1813, 1844}}}, {Rel::Around}, 639, Act::Join},  // k-
        {"C2.53.2", {511}, {{{69, 83, 582}}}, {Rel::Around}, 495, Act::Join},  // b
        {"C2.53.3", {511}, {{{911, 3716}}}, {Rel::Stacked}, 1672, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Three rows look to the right of the 336 and the last one looks to its left for a 61, so a 336
// with partners on both sides is tried with the right one first.
void combinationSet2Block54(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.54.1", {336}, {{{102}}}, {Rel::Right}, 1603, Act::Join},  // k
        {"C2.54.2", {336}, {{{76}}}, {Rel::Right}, 975, Act::Join},  // k
        {"C2.54.3", {336}, {{{267}}}, {Rel::RightInSpan}, 1343, Act::Join},  // p
        {"C2.54.4", {336}, {{{61}}}, {Rel::LeftInSpan}, 162, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The 187 comes from block 49. Both first partners have a longer row ahead of the short one: a 61
// with a 505 gives 1459 and alone 964, an 8 with a 20 gives 186 and alone 364. In the opposite
// order the 505 or the 20 would be left outside the join.
void combinationSet2Block55(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.55.1", {187}, {{{61}, {505}}}, {Rel::Below, Rel::Right}, 1459, Act::Join},  // k k
        {"C2.55.2", {187}, {{{61}}}, {Rel::Below}, 964, Act::Join},  // k
        {"C2.55.3", {187}, {{{8}, {20}}}, {Rel::Below, Rel::Below}, 186, Act::Join},  // k k
        {"C2.55.4", {187}, {{{8}}}, {Rel::Below}, 364, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// Partners such as the 870, the 897 and the 664 are results of joins in blocks 37, 33 and 41, so
// their rows can fit only after those parts have been put together. The 1525 and 3056 made in rows
// 3 and 4 are in turn taken together as one partner set by C2.57.11.
void combinationSet2Block56(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.56.1", {74, 3671}, {{{870}}}, {Rel::Below}, 688, Act::Join},  // k-
        {"C2.56.2", {74, 3671}, {{{88}}}, {Rel::Below}, 1760, Act::Join},  // k
        {"C2.56.3", {74, 3671}, {{{8}}}, {Rel::Below}, 1525, Act::Join},  // c
        {"C2.56.4", {74, 3671}, {{{1029}}}, {Rel::LeftInSpan}, 3056, Act::Join},  // c
        {"C2.56.5", {74, 3671}, {{{897}}}, {Rel::Stacked}, 3416, Act::Join},  // p~
        {"C2.56.6", {74, 3671}, {{{385}}}, {Rel::Below}, 3510, Act::Join},  // p
        {"C2.56.7", {74, 3671}, {{{854, 3714}}}, {Rel::Stacked}, 3594, Act::Join},  // p~
        {"C2.56.8", {74, 3671}, {{{1694}}}, {Rel::Stacked}, 3595, Act::Join},  // p~
        {"C2.56.9", {74, 3671}, {{{526}}}, {Rel::Around}, 3596, Act::Join},  // k
        {"C2.56.10", {74, 3671}, {{{664}}}, {Rel::Over}, 1656, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Each row wants its partner inside the 257. The 88 needs more: one of 2140, 3007, 3008 and 3603
// must also stand over the 257 to give 712, and there is no row for an 88 alone.
void combinationSet2Block57(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.57.1", {257}, {{{8}}}, {Rel::Inside}, 258, Act::Join},  // k
        {"C2.57.2", {257}, {{{2, 652}}}, {Rel::Inside}, 439, Act::Join},  // k
        {"C2.57.3", {257}, {{{121, 540, 1765}}}, {Rel::Inside}, 1441, Act::Join},  // k
        {"C2.57.4", {257}, {{{250}}}, {Rel::Inside}, 685, Act::Join},  // k
        {"C2.57.5", {257}, {{{249}}}, {Rel::Inside}, 1752, Act::Join},  // k
        {"C2.57.6", {257}, {{{289}}}, {Rel::Inside}, 1264, Act::Join},  // k
        {"C2.57.7", {257}, {{{88}, {2140, 3007, 3008, 3603}}}, {Rel::Inside, Rel::Over}, 712, Act::Join},  // k k
        {"C2.57.8", {257}, {{{614}}}, {Rel::Inside}, 1539, Act::Join},  // k
        {"C2.57.9", {257}, {{{635, 1024}}}, {Rel::Inside}, 1700, Act::Join},  // k
        {"C2.57.10", {257}, {{{248}}}, {Rel::Inside}, 3259, Act::Join},  // p
        {"C2.57.11", {257}, {{{1525, 3056}}}, {Rel::Inside}, 3309, Act::Join},  // p
        {"C2.57.12", {257}, {{{75, 306, 613, 628}}}, {Rel::Inside}, 3423, Act::Join},  // k
        {"C2.57.13", {257}, {{{2061}}}, {Rel::Inside}, 3505, Act::Join},  // k
        {"C2.57.14", {257}, {{{1229}}}, {Rel::Inside}, 3620, Act::Join},  // k-
        {"C2.57.15", {257}, {{{1261}}}, {Rel::Inside}, 3621, Act::Join},  // k
        {"C2.57.16", {257}, {{{Group722}}}, {Rel::Inside}, 1875, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 1321 is a seed here and in block 46. There it needs three partners to become a 3077, here a
// single 13 to the right or one of the listed codes over it is enough.
void combinationSet2Block58(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.58.1", {302, 1321, 1776, 8020, 8029}, {{{13}}}, {Rel::RightInSpan}, 507, Act::Join},  // c
        {"C2.58.2", {302, 1321, 1776, 8020, 8029}, {{{199, 269, 285, 403, 873, 1444, 1617}}}, {Rel::Over}, 2085, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The side is the same in both rows, so the partner's code decides: 289 gives 717 and 254 gives
// 3612.
void combinationSet2Block59(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.59.1", {890, 3316}, {{{289}}}, {Rel::Right}, 717, Act::Join},  // k
        {"C2.59.2", {890, 3316}, {{{254}}}, {Rel::Right}, 3612, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The same seeds, 243 and 386, have a longer table in block 96, and block 94 adds a row for the
// 243 alone. Look there as well before adding a partner for them.
void combinationSet2Block60(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.60.1", {243, 386}, {{{225}}}, {Rel::Stacked}, 1732, Act::Join},  // p~
        {"C2.60.2", {243, 386}, {{{588}}}, {Rel::Left}, 860, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

namespace {

// 1063 becomes 620 only beside another live radical.
bool notAlone(const RowContext& c) { return !NoOtherRadicals(c.ctx, c.seed, 0, 0, 0, 0); }
// 541 keeps the 36's first aux value.
void carryAux1(const RowContext& c, int made) { rad(made).ExtentA = rad(c.seed).ExtentA; }

}  // namespace

void combinationSet2Block38(CombinationContext& ctx)
{
    // A Recode row has neither partners nor relations; the seed itself changes its code, and
    // notAlone decides whether it may. The four zeros notAlone passes are empty places for
    // radicals to leave out of the count, the way block 61 passes its partner in the first of
    // them.
    static const Row rows38[] = {
        {"C2.38.1", {1063}, {{}}, {}, 620, Act::Recode, notAlone},  // 
    };
    RunRows(ctx, TraceSet2, rows38, false);
}

void combinationSet2Block42(CombinationContext& ctx)
{
    // A 47 is tried with a 722 or 1029 (548) before it is taken alone (547), and a 61 with two
    // more partners (191) before it is taken alone (541). In C2.42.5 the place for a condition is
    // nullptr and carryAux1 stands after it. That function gets the index of the new radical, so
    // it runs after the join and still reads the seed's ExtentA then; the join must leave that
    // value in place.
    static const Row rows42[] = {
        {"C2.42.1", {36}, {{{22}}}, {Rel::Below}, 141, Act::Join},  // k-
        {"C2.42.2", {36}, {{{47}, {722, 1029}}}, {Rel::BesideInSpan, Rel::BesideInSpan}, 548, Act::Join},  // p~ p~
        {"C2.42.3", {36}, {{{47}}}, {Rel::Below}, 547, Act::Join},  // k-
        {"C2.42.4", {36}, {{{61}, {19, 285, 1444, 1617}, {13, 199, 873}}}, {Rel::Stacked, Rel::Stacked, Rel::Stacked}, 191, Act::Join},  // r p~ p~
        {"C2.42.5", {36}, {{{61}}}, {Rel::Below}, 541, Act::Join, nullptr, carryAux1},  // k-
        {"C2.42.6", {36}, {{{291}}}, {Rel::Below}, 3112, Act::Join},  // k-
        {"C2.42.7", {36}, {{{Group722}}}, {Rel::Stacked}, 142, Act::Join},  // b~
    };
    RunRows(ctx, TraceSet2, rows42, true);
}

namespace {

constexpr int S2b = TraceSet2;

}  // namespace

// 770, 615 or a 722-group radical under a 3077, 635 or 1024.
void combinationSet2Block47(CombinationContext& ctx)
{
    // The seed is the lower part here. Its code and the code of the radical above it choose the
    // result together: a 770 under a 3077 becomes 922, a 615 under a 3077 becomes 3625.
    ForEachSeedRadical(ctx, [&](int i) {
        // Kept because it matters twice below: with a 3077 it changes the result, and with a 635
        // or 1024 it rules the join out, so a 615 under a 1024 is left as it is.
        const bool is615 = code(i) == 615;
        if (!(is615 || code(i) == 770 || IsCode722GroupRadical(i)))
            return;
        // One search covers the three codes, and the branch below looks at which one was found.
        // The 3077 is made by block 46, the 635 and 1024 by block 43.
        const int j = FirstRadical(ctx, [&](int x) { return codeIn(x, {3077, 635, 1024}) && RadicalIsAboveRadical(x, i); });
        // A search has to return some number even when nothing fits, so its result must pass this
        // test before it is used as an index.
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(j) == 3077)
            JoinTraced(S2b, is615 ? "C2.47.2" : "C2.47.1", is615 ? 3625 : 922, i, j);
        else if (!is615)
            JoinTraced(S2b, "C2.47.3", 769, i, j);
    });
}

// 308 over a partner, the result by its code; some keep the partner's top.
void combinationSet2Block49(CombinationContext& ctx)
{
    // The 308 is the upper part and the seed. Results made here go on as seeds elsewhere: 187 in
    // block 55, 780 in block 104, 1722 in block 105 and 1150 in block 106.
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 308)
            return;
        // The order of the arguments carries the meaning: the seed is directly above x. Swapping
        // them would look for a partner over the 308.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {221, 29, 1617, 1444, 19, 582, 83, 69}) && RadicalIsDirectlyAbove(i, x);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Copied by value before the join, so that the partner's own top point is still at hand
        // afterwards, whatever the join does to the radicals.
        const PadPoint topJ = rad(j).Topmost;
        bool keepTop = true;
        bool joined = false;
        // With a 29 below, the 780 gets the top of the 29 as its first key point; with a 221
        // below, the 95 is left with the point the join gave it.
        switch (code(j)) {
        case 221: joined = JoinTraced(S2b, "C2.49.1", 95, i, j); keepTop = false; break;
        case 29: joined = JoinTraced(S2b, "C2.49.2", 780, i, j); break;
        case 69:
        case 582: joined = JoinTraced(S2b, "C2.49.3", 1722, i, j); break;
        case 83: joined = JoinTraced(S2b, "C2.49.4", 1150, i, j); break;
        // The search lets eight codes through and five have a case, so this branch stands for 19,
        // 1444 and 1617. A code added to the search without a case of its own would become a 187
        // here.
        default: joined = JoinTraced(S2b, "C2.49.5", 187, i, j); keepTop = false; break;
        }
        // The new radical is reached through CurrentRadical, which stands for it only if the join
        // succeeded. Without the test on joined, the point could be written into some other
        // radical.
        if (joined && keepTop)
            rad(CurrentRadical).KeyPointA = topJ;
    });
}

namespace {

// Rules C2.37.4 and C2.37.5 are missing from the numbering because block 37 carries them out in
// code. The table is asked only after that block has found a partner, so the first partner code of
// a new row must also be added to the search there, or the row is not reached.
const Row caseRows37[] = {
    {"C2.37.1", {37, 75, 306, 613, 628, 3673}, {{{32, 1063}}}, {Rel::Below}, 408, Act::Join},  // k-
    {"C2.37.2", {37, 75, 306, 613, 628, 3673}, {{{218, 3664}}}, {Rel::Below}, 1648, Act::Join},  // k
    {"C2.37.3", {37, 75, 306, 613, 628, 3673}, {{{121, 540, 1765}, {2140, 3007, 3008, 3603}}}, {Rel::Below, Rel::Over}, 1170, Act::Join},  // k k
    {"C2.37.6", {37, 75, 306, 613, 628, 3673}, {{{76}}}, {Rel::RightInSpan}, 870, Act::Join},  // p
    {"C2.37.7", {37, 75, 306, 613, 628, 3673}, {{{833}}}, {Rel::Below}, 352, Act::Join},  // c
    {"C2.37.8", {37, 75, 306, 613, 628, 3673}, {{{117, 182}}}, {Rel::Below}, 965, Act::Join},  // k
    {"C2.37.9", {37, 75, 306, 613, 628, 3673}, {{{34}}}, {Rel::Below}, 664, Act::Join},  // k
    {"C2.37.10", {37, 75, 306, 613, 628, 3673}, {{{85, 625}}}, {Rel::Below}, 1396, Act::Join},  // k-
    {"C2.37.11", {37, 75, 306, 613, 628, 3673}, {{{58}}}, {Rel::Stacked}, 3048, Act::Join},  // p~
    {"C2.37.12", {37, 75, 306, 613, 628, 3673}, {{{119}}}, {Rel::Stacked}, 3079, Act::Join},  // p~
    {"C2.37.13", {37, 75, 306, 613, 628, 3673}, {{{183}}}, {Rel::Right}, 3121, Act::Join},  // k-
    {"C2.37.14", {37, 75, 306, 613, 628, 3673}, {{{272, 3707}}}, {Rel::Below}, 3285, Act::Join},  // c
};

// A 578 that counts under the seed: not too tall for its width, its second
// stroke ending in its right third, nothing to its left.
bool wide578(const CombinationContext& ctx, int j)
{
    const auto& r = rad(j);
    // Multiplying keeps the test exact in whole numbers: at a height of 90 a width of 30 fails,
    // since 90 is not greater than 90, and a width of 31 passes.
    if (!(3 * RadicalWidth(j) > RadicalHeight(j)))
        return false;
    const int e = r.Members[2];
    // Elements and vertices count from 1 here. The range of e is tested first because El(e) may be
    // read only with a valid number, and the vertex count is tested so that the last vertex, read
    // below at VertexCount itself, exists.
    if (e < 1 || e > ElementCapacity || El(e).VertexCount < 1)
        return false;
    // With the right edge at X 200 and a width of 90, the stroke has to end to the right of X 170.
    if (!(r.Rightmost.X - RadicalWidthPart(j, 3) < El(e).Vertices[El(e).VertexCount].X))
        return false;
    // Entries with a code of 0 or less are passed over, so they cannot count as something standing
    // to the left.
    const int x = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalIsLeftOfRadical(x, j, 0); });
    return !IsRadicalIndex(ctx, x);
}

}  // namespace

// 37/75/306/613/628/3673 (not marked 37) over a partner, the result by its code.
void combinationSet2Block37(CombinationContext& ctx)
{
    // A seed whose ExtentB is 37 is passed over before any search, so no rule of this block
    // applies to it.
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {75, 306, 613, 37, 3673, 628}) || rad(i).ExtentB == 37)
            return;
        // This list is the union of the first partner codes in caseRows37 and the three codes
        // handled in code below: 37, 323 and 578. The seed must be directly above x.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {1063, 32, 3664, 218, 121, 1765, 540, 323, 37, 578, 76, 833, 117, 182, 34, 85, 625})
                    || codeIn(x, {58, 119, 183, 272, 3707}))
                   && RadicalIsDirectlyAbove(i, x);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The table has no row for a 578, so the decision falls here. If the shape test fails the
        // seed is left alone and no second partner is looked for.
        if (code(j) == 578) {
            if (wide578(ctx, j))
                JoinTraced(S2b, "C2.37.5", 322, i, j);
            return;
        }
        // A 37 can be seed and partner at once: of two 37 one above the other, the upper is the
        // seed and the pair becomes 322, the same result as over a 323 or a wide 578.
        if (codeIn(j, {37, 323})) {
            JoinTraced(S2b, "C2.37.4", 322, i, j);
            return;
        }
        // The partner already found is handed over as j, which leaves the table to pick the row
        // for its code and to find a further partner where a row has one, as C2.37.3 does.
        RunCaseRows(ctx, S2b, i, j, caseRows37);
    });
}

}  // namespace recogniser::comb
