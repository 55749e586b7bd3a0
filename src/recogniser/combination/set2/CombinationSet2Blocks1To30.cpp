// Combination set 2, blocks 1 to 30: one table of rows per block,
// in rule order (see CombinationSet2Rows.h for how a row is tried).

#include "recogniser/combination/set2/CombinationSet2Blocks.h"

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <iterator>

namespace recogniser::comb {

// Combines radicals in two ways. Plain blocks hold a static table of rows and hand it to RunRows;
// the others walk the seeds themselves, pick a partner by code and place, and let that partner's
// code choose the join, in code or through a case table. A join withdraws its parts, whose codes
// turn negative, and leaves the new radical in CurrentRadical. Values needed from the parts are
// therefore read first, and a seed's code is tested again before a further rule uses it. The
// definitions do not stand in block order, so the running order cannot be read from here.
void combinationSet2Block2(CombinationContext& ctx)
{
    // A row gives the rule name, the seed codes, one group of codes per partner, one relation per
    // group in the same order, the result and the action. C2.2.2 thus takes a seed 728, a 262 on
    // its left and a 578 or 1005 on its right, and gives 1416.
    static const Row rows[] = {
        {"C2.2.1", {728}, {{{16}}}, {Rel::Below}, 729, Act::Join},  // k
        {"C2.2.2", {728}, {{{262}, {578, 1005}}}, {Rel::LeftInSpan, Rel::RightInSpan}, 1416, Act::Join},  // p p
        {"C2.2.3", {728}, {{{1000}}}, {Rel::Below}, 3050, Act::Join},  // p
    };
    // Among blocks 1 to 30 the last argument is false just for blocks 15 and 24, the two that the
    // set runs without a break check after them.
    RunRows(ctx, TraceSet2, rows, true);
}

// Every row seeds on 578 or 1005. Partners come from several places: 3704 and 3705 are results of
// block 94 in set 1, and 3636 is a result of block 3. A 3714 made here is a partner for block 1,
// which has already run by then, so it can serve there only if the set is run again.
void combinationSet2Block8(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.8.1", {578, 1005}, {{{923}}}, {Rel::Left}, 924, Act::Join},  // k-
        {"C2.8.2", {578, 1005}, {{{1061}}}, {Rel::Left}, 1190, Act::Join},  // k-
        {"C2.8.3", {578, 1005}, {{{298}}}, {Rel::Left}, 577, Act::Join},  // k
        {"C2.8.4", {578, 1005}, {{{441}}}, {Rel::Left}, 740, Act::Join},  // k
        {"C2.8.5", {578, 1005}, {{{669}}}, {Rel::Left}, 1134, Act::Join},  // k
        {"C2.8.6", {578, 1005}, {{{536}}}, {Rel::LeftInSpan}, 3134, Act::Join},  // c
        {"C2.8.7", {578, 1005}, {{{3090}}}, {Rel::Left}, 3383, Act::Join},  // k-
        {"C2.8.8", {578, 1005}, {{{776}}}, {Rel::LeftInSpan}, 3385, Act::Join},  // p
        {"C2.8.9", {578, 1005}, {{{990, 3636}}}, {Rel::Left}, 3474, Act::Join},  // k
        {"C2.8.10", {578, 1005}, {{{3704, 3705}, {1076, 2140, 3007, 3008, 3603}}}, {Rel::Left, Rel::Over}, 3714, Act::Join},  // k- k-
        {"C2.8.11", {578, 1005}, {{{Group722}}}, {Rel::LeftInSpan}, 1167, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Both rows share the seed and the relation and differ only in the partner, so the code lying over
// the 337 alone decides between 3110 and 1400.
void combinationSet2Block9(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.9.1", {337}, {{{394}}}, {Rel::Over}, 3110, Act::Join},  // k
        {"C2.9.2", {337}, {{{18, 208}}}, {Rel::Over}, 1400, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// In C2.11.1 seed and partner have the same code, and the relation makes the left one the seed.
// The 777 of C2.11.4 is also reached in block 12, from a 1076 with a 211, so later blocks need not
// know which way the strokes were first grouped.
void combinationSet2Block11(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.11.1", {221}, {{{221}}}, {Rel::Right}, 1514, Act::Join},  // k
        {"C2.11.2", {221}, {{{298}}}, {Rel::Over}, 1412, Act::Join},  // s
        {"C2.11.3", {221}, {{{1337}}}, {Rel::Over}, 719, Act::Join},  // p
        {"C2.11.4", {221}, {{{260}}}, {Rel::Over}, 777, Act::Join},  // k-
        {"C2.11.5", {221}, {{{69, 582}, {DotLike}}}, {Rel::Over, Rel::Over}, 501, Act::Join},  // p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.12.8 stands before C2.12.9 because it needs one partner more: with a 201 present the result
// should be 1731, not 1836. If an 1836 was made all the same, C2.20.6 can still join it with a 201
// to 1731.
void combinationSet2Block12(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.12.1", {1076}, {{{238}}}, {Rel::Below}, 1050, Act::Join},  // p
        {"C2.12.2", {1076}, {{{1167}}}, {Rel::Below}, 854, Act::Join},  // s
        {"C2.12.3", {1076}, {{{201}}}, {Rel::Below}, 1036, Act::Join},  // k-
        {"C2.12.4", {1076}, {{{911, 3716}}}, {Rel::Below}, 778, Act::Join},  // k-
        {"C2.12.5", {1076}, {{{61}}}, {Rel::Over}, 161, Act::Join},  // k-
        {"C2.12.6", {1076}, {{{43}}}, {Rel::Over}, 187, Act::Join},  // k-
        {"C2.12.7", {1076}, {{{1372}}}, {Rel::Below}, 508, Act::Join},  // k-
        {"C2.12.8", {1076}, {{{619, 620}, {201}}}, {Rel::Below, Rel::Below}, 1731, Act::Join},  // p p
        {"C2.12.9", {1076}, {{{619, 620}}}, {Rel::Below}, 1836, Act::Join},  // p
        {"C2.12.10", {1076}, {{{99, 137}}}, {Rel::Below}, 243, Act::Join},  // p
        {"C2.12.11", {1076}, {{{972}}}, {Rel::Below}, 386, Act::Join},  // p
        {"C2.12.12", {1076}, {{{211}}}, {Rel::Below}, 777, Act::Join},  // k-
        {"C2.12.13", {1076}, {{{64, 223, 1788}, {7}}}, {Rel::Below, Rel::Below}, 1732, Act::Join},  // p p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The seed code is also a partner code in C2.13.10, which takes three 1s to 3216. A 64, 223 or
// 1788 is wanted by C2.13.2 too, but block 12 has had the first chance to join it with a 1076 and
// a 7.
void combinationSet2Block13(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.13.1", {1}, {{{2, 652}}}, {Rel::Below}, 3, Act::Join},  // k
        {"C2.13.2", {1}, {{{64, 223, 1788}}}, {Rel::Below}, 856, Act::Join},  // k
        {"C2.13.3", {1}, {{{20}}}, {Rel::Below}, 974, Act::Join},  // k
        {"C2.13.4", {1}, {{{213}}}, {Rel::Below}, 1600, Act::Join},  // k
        {"C2.13.5", {1}, {{{272, 3707}}}, {Rel::Below}, 554, Act::Join},  // c
        {"C2.13.6", {1}, {{{22}}}, {Rel::Below}, 123, Act::Join},  // k
        {"C2.13.7", {1}, {{{167}, {622}}}, {Rel::Below, Rel::RightInSpan}, 562, Act::Join},  // k k
        {"C2.13.8", {1}, {{{121, 540, 1765}, {77}, {77}}}, {Rel::Below, Rel::Left, Rel::Beside}, 743, Act::Join},  // k k k
        {"C2.13.9", {1}, {{{458}}}, {Rel::Right}, 3214, Act::Join},  // k
        {"C2.13.10", {1}, {{{1}, {1}}}, {Rel::Below, Rel::Stacked}, 3216, Act::Join},  // c c
        {"C2.13.11", {1}, {{{1601}}}, {Rel::Below}, 3579, Act::Join},  // k
        {"C2.13.12", {1}, {{{498, 3665}}}, {Rel::Right}, 3580, Act::Join},  // k
        {"C2.13.13", {1}, {{{300}}}, {Rel::Over}, 299, Act::Join},  // k
        {"C2.13.14", {1}, {{{74, 3671}}}, {Rel::Over}, 1079, Act::Join},  // k
        {"C2.13.15", {1}, {{{211}, {13, 199, 269, 403, 1444, 1617}}}, {Rel::Stacked, Rel::Stacked}, 1028, Act::Join},  // p~ p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.14.2 and C2.14.4 both give 166, one from a ready 565 and the other from a separate 19 and 37.
// The 244 that C2.14.1 needs is also a result of block 27, which runs later, so such a 244 comes
// too late for this run.
void combinationSet2Block14(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.14.1", {235, 1309}, {{{244}}}, {Rel::Below}, 240, Act::Join},  // k
        {"C2.14.2", {235, 1309}, {{{565}}}, {Rel::Below}, 166, Act::Join},  // k-
        {"C2.14.3", {235, 1309}, {{{83}}}, {Rel::Over}, 3743, Act::Join},  // p
        {"C2.14.4", {235, 1309}, {{{19}, {37}}}, {Rel::Below, Rel::Below}, 166, Act::Join},  // k- k-
        {"C2.14.5", {235, 1309}, {{{218, 3664}}}, {Rel::Left}, 1484, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 16 or 321 with a dot and a 37 becomes 1224, the only seed code of the next block.
void combinationSet2Block15(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.15.1", {16, 321}, {{{DotLike}, {37}}}, {Rel::Stacked, Rel::Below}, 1224, Act::Join},  // p~ p
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// A 1224 that finds neither partner stays live, and C2.28.3 can still join it with a 421.
void combinationSet2Block16(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.16.1", {1224}, {{{2140, 3007, 3008, 3603}}}, {Rel::Over}, 1295, Act::Join},  // p
        {"C2.16.2", {1224}, {{{55}}}, {Rel::Over}, 1449, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The table serves two seeds, 167 first and then 111. Rows with more partners come before rows
// with fewer: a 167 with a 111 is tried with a third part before C2.17.8 settles for 677, and a
// 111 with a 144 is tried with a dot and an 81, then with the dot, then alone. Moving a short row
// up would let it take parts that a longer row needs.
void combinationSet2Block17(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.17.1", {167}, {{{111}, {11}}}, {Rel::RightInSpan, Rel::BesideInSpan}, 494, Act::Join},  // b p~
        {"C2.17.2", {167}, {{{111}, {24}}}, {Rel::RightInSpan, Rel::BesideInSpan}, 1238, Act::Join},  // b p~
        {"C2.17.3", {167}, {{{111}, {512}}}, {Rel::RightInSpan, Rel::RightInSpan}, 676, Act::Join},  // b p
        {"C2.17.4", {167}, {{{111}, {649, 1072, 3647}}}, {Rel::RightInSpan, Rel::BesideInSpan}, 1641, Act::Join},  // b p~
        {"C2.17.5", {167}, {{{111}, {166}}}, {Rel::RightInSpan, Rel::BesideInSpan}, 1616, Act::Join},  // b p~
        {"C2.17.6", {167}, {{{111}, {72, 317, 636}}}, {Rel::RightInSpan, Rel::Below}, 1260, Act::Join},  // k k
        {"C2.17.7", {167}, {{{111}, {822}}}, {Rel::RightInSpan, Rel::Stacked}, 3422, Act::Join},  // b p~
        {"C2.17.8", {167}, {{{111}}}, {Rel::Over}, 677, Act::Join},  // p
        {"C2.17.9", {111}, {{{144}, {DotLike}, {81}}}, {Rel::Below, Rel::Below, Rel::Below}, 1699, Act::Join},  // p p p
        {"C2.17.10", {111}, {{{144}, {DotLike}}}, {Rel::LeftInSpan, Rel::Below}, 686, Act::Join},  // t p
        {"C2.17.11", {111}, {{{144}}}, {Rel::Below}, 3020, Act::Join},  // p
        {"C2.17.12", {111}, {{{16, 311, 3107}}}, {Rel::Below}, 309, Act::Join},  // k
        {"C2.17.13", {111}, {{{310}}}, {Rel::Below}, 1762, Act::Join},  // k-
        {"C2.17.14", {111}, {{{112}}}, {Rel::Below}, 113, Act::Join},  // k-
        {"C2.17.15", {111}, {{{306, 613}}}, {Rel::Below}, 239, Act::Join},  // p
        {"C2.17.16", {111}, {{{512}}}, {Rel::Below}, 3022, Act::Join},  // p
        {"C2.17.17", {111}, {{{822}}}, {Rel::Below}, 3040, Act::Join},  // p
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Both results have a second source: 275 also comes from a 195 in block 18, and 379 from a 161
// with a 114 in block 21.
void combinationSet2Block19(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.19.1", {344}, {{{20, 163}}}, {Rel::Below}, 275, Act::Join},  // k-
        {"C2.19.2", {344}, {{{378}}}, {Rel::Below}, 379, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The same result is reached from different groupings of the strokes. Four rows give 946, from
// 1076 and 139, from 260 and 872, from 260 with 478 and a stroke, or from a ready 1890; three rows
// give 1731. C2.20.8 stands before C2.20.9 so that a 777 with a 758 becomes 3430 and not 3713.
void combinationSet2Block20(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.20.1", {201}, {{{1076}, {139}}}, {Rel::Below, Rel::Below}, 946, Act::Join},  // s s
        {"C2.20.2", {201}, {{{1076}, {619, 620}}}, {Rel::Below, Rel::Below}, 1731, Act::Join},  // b c
        {"C2.20.3", {201}, {{{260}, {872}}}, {Rel::Below, Rel::Below}, 946, Act::Join},  // c s
        {"C2.20.4", {201}, {{{260}, {50, 3706}}}, {Rel::Below, Rel::LeftInSpan}, 1731, Act::Join},  // c p
        {"C2.20.5", {201}, {{{260}, {478}, {75, 306, 613}}}, {Rel::Below, Rel::Below, Rel::Below}, 946, Act::Join},  // k- k- k-
        {"C2.20.6", {201}, {{{1836}}}, {Rel::Below}, 1731, Act::Join},  // k-
        {"C2.20.7", {201}, {{{1890}}}, {Rel::Below}, 946, Act::Join},  // k-
        {"C2.20.8", {201}, {{{777}, {758}}}, {Rel::Stacked, Rel::Stacked}, 3430, Act::Join},  // p~ p~
        {"C2.20.9", {201}, {{{777}}}, {Rel::Stacked}, 3713, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The three partners are those that may lie over a 161. A 378 made here is a partner of block 19,
// which has already run, so it waits for another run of the set.
void combinationSet2Block21(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.21.1", {161}, {{{19, 1444, 1617}}}, {Rel::Over}, 378, Act::Join},  // p
        {"C2.21.2", {161}, {{{99, 137}}}, {Rel::Over}, 336, Act::Join},  // k-
        {"C2.21.3", {161}, {{{114}}}, {Rel::Over}, 379, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Handles a 99 or 137 that is still live after blocks 18, 21 and 22, which use the same codes as
// seeds or partners.
void combinationSet2Block24(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.24.1", {99, 137}, {{{285, 1444, 1617}}}, {Rel::Below}, 25, Act::Join},  // k-
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// The rows for three 61s stand before the row for two, so that a group of three is not broken up
// into a pair and a rest. The pair gives 556, which C2.30.1 looks for.
void combinationSet2Block26(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.26.1", {61}, {{{61}, {61}}}, {Rel::Below, Rel::Beside}, 1069, Act::Join},  // k k
        {"C2.26.2", {61}, {{{61}, {61}}}, {Rel::Below, Rel::Beside}, 706, Act::Join},  // k k
        {"C2.26.3", {61}, {{{61}}}, {Rel::RightInSpan}, 556, Act::Join},  // c
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The seed is a frame, and in ten of the rows the partner lies inside it. The other rows ask for a
// partner beside it or to its right, such as the 657 of block 22 and the 1227 of block 23.
void combinationSet2Block27(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.27.1", {245, 1790}, {{{20}}}, {Rel::Inside}, 244, Act::Join},  // k
        {"C2.27.2", {245, 1790}, {{{22}}}, {Rel::Inside}, 110, Act::Join},  // k
        {"C2.27.3", {245, 1790}, {{{72, 317, 636}}}, {Rel::Inside}, 590, Act::Join},  // k
        {"C2.27.4", {245, 1790}, {{{706}}}, {Rel::Inside}, 592, Act::Join},  // k
        {"C2.27.5", {245, 1790}, {{{657}}}, {Rel::RightInSpan}, 718, Act::Join},  // p
        {"C2.27.6", {245, 1790}, {{{1227}}}, {Rel::RightInSpan}, 1228, Act::Join},  // c
        {"C2.27.7", {245, 1790}, {{{2, 652}}}, {Rel::Inside}, 1515, Act::Join},  // k
        {"C2.27.8", {245, 1790}, {{{542}}}, {Rel::Inside}, 1483, Act::Join},  // k
        {"C2.27.9", {245, 1790}, {{{146}}}, {Rel::Inside}, 1537, Act::Join},  // k
        {"C2.27.10", {245, 1790}, {{{184}}}, {Rel::BesideInSpan}, 3136, Act::Join},  // p~
        {"C2.27.11", {245, 1790}, {{{514}}}, {Rel::Inside}, 3282, Act::Join},  // k
        {"C2.27.12", {245, 1790}, {{{534}}}, {Rel::Inside}, 3479, Act::Join},  // k
        {"C2.27.13", {245, 1790}, {{{66}}}, {Rel::Inside}, 3529, Act::Join},  // k
        {"C2.27.14", {245, 1790}, {{{589}}}, {Rel::Inside}, 3687, Act::Join},  // c
        {"C2.27.15", {245, 1790}, {{{121, 540, 1765}}}, {Rel::BesideInSpan}, 1273, Act::Join},  // p~
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A 280 comes either from a ready 600 or from a 1065 with a mark from the 19 group, so both states
// of the same area lead to one code.
void combinationSet2Block28(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.28.1", {421}, {{{600}}}, {Rel::Below}, 280, Act::Join},  // k-
        {"C2.28.2", {421}, {{{1047}}}, {Rel::Below}, 3000, Act::Join},  // p
        {"C2.28.3", {421}, {{{1224}}}, {Rel::Below}, 3003, Act::Join},  // k-
        {"C2.28.4", {421}, {{{211}}}, {Rel::Below}, 3137, Act::Join},  // p
        {"C2.28.5", {421}, {{{1065}, {19, 199, 1444, 1617}}}, {Rel::Below, Rel::Below}, 280, Act::Join},  // c c
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Gives the seeds of block 14 a second chance. It comes after block 15, which takes a 321 with a
// dot and a 37 to 1224, so this row gets only what was left there.
void combinationSet2Block29(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.29.1", {235, 1309}, {{{321, 968}}}, {Rel::Below}, 86, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.30.1 needs two partners over the 88, and its 556 can come from two 61s joined in block 26.
void combinationSet2Block30(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.30.1", {88}, {{{556}, {2140, 3007, 3008, 3603}}}, {Rel::Over, Rel::Over}, 236, Act::Join},  // c c
        {"C2.30.2", {88}, {{{17, 1877}}}, {Rel::Over}, 1182, Act::Join},  // k
        {"C2.30.3", {88}, {{{206, 325}}}, {Rel::Stacked}, 237, Act::Join},  // p~
        {"C2.30.4", {88}, {{{1067}}}, {Rel::Left}, 703, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows, true);
}

namespace {

// The 16 of 242 that carried 3107 stays withdrawn as 3107.
void renameJoined16(const RowContext& c, int)
{
    const int j = c.partner[0];
    // The join has already turned a 16 into -16, so the test looks for the negative code. A
    // partner that was 311 is now -311 and fails the test, and a plain 16 fails on its variant.
    if (rad(j).Code == -16 && rad(j).VariantCode == 3107)
        rad(j).Code = -3107;
}
// 23/1880 + 396 only when the two are the only live radicals in range.
bool aloneWithPartner(const RowContext& c) { return NoOtherRadicals(c.ctx, c.seed, c.partner[0], 0, 0, 0); }

}  // namespace

// C2.10.13 with three 147s stands before C2.10.14 with two, so a pair is not joined while a third
// one is waiting. The 405 of the pair goes on to C2.23.11, and the 146 of C2.10.9 to C2.27.9.
void combinationSet2Block10(CombinationContext& ctx)
{
    // A row may end with a test to pass before the join and a function to run after it. C2.10.7
    // has no test, so a nullptr holds that place and keeps renameJoined16 in the last one.
    static const Row rows10[] = {
        {"C2.10.1", {147}, {{{261, 294, 302}}}, {Rel::Over}, 1002, Act::Join},  // k-
        {"C2.10.2", {147}, {{{15}}}, {Rel::Over}, 1734, Act::Join},  // k
        {"C2.10.3", {147}, {{{414}}}, {Rel::Over}, 1149, Act::Join},  // k
        {"C2.10.4", {147}, {{{18}}}, {Rel::Over}, 755, Act::Join},  // p
        {"C2.10.5", {147}, {{{272, 3707}}}, {Rel::Over}, 756, Act::Join},  // c
        {"C2.10.6", {147}, {{{1188}}}, {Rel::Over}, 1183, Act::Join},  // k
        {"C2.10.7", {147}, {{{16, 311, 3107}}}, {Rel::Over}, 242, Act::Join, nullptr, renameJoined16},  // k
        {"C2.10.8", {147}, {{{61}}}, {Rel::Over}, 353, Act::Join},  // k
        {"C2.10.9", {147}, {{{600}}}, {Rel::Over}, 146, Act::Join},  // k-
        {"C2.10.10", {147}, {{{116, 215}}}, {Rel::Over}, 766, Act::Join},  // k
        {"C2.10.11", {147}, {{{47}}}, {Rel::Over}, 1253, Act::Join},  // k
        {"C2.10.12", {147}, {{{1070}}}, {Rel::Over}, 1340, Act::Join},  // k-
        {"C2.10.13", {147}, {{{147}, {147}}}, {Rel::Below, Rel::Beside}, 3611, Act::Join},  // k k
        {"C2.10.14", {147}, {{{147}}}, {Rel::RightInSpan}, 405, Act::Join},  // c
        {"C2.10.15", {147}, {{{578, 1005}}}, {Rel::Right}, 831, Act::Join},  // k
        {"C2.10.16", {147}, {{{1759}, {55}}}, {Rel::Over, Rel::Over}, 1758, Act::Join},  // k- k-
        {"C2.10.17", {147}, {{{431}, {DotLike}, {55}}}, {Rel::Over, Rel::Over, Rel::Around}, 1200, Act::Join},  // k- k- k-
        {"C2.10.18", {147}, {{{499}}}, {Rel::Right}, 1419, Act::Join},  // k
        {"C2.10.19", {147}, {{{2, 652}, {55}}}, {Rel::Left, Rel::Over}, 1450, Act::Join},  // k- k-
        {"C2.10.20", {147}, {{{861}}}, {Rel::Right}, 1579, Act::Join},  // k
        {"C2.10.21", {147}, {{{503}}}, {Rel::Over}, 3367, Act::Join},  // k-
        {"C2.10.22", {147}, {{{842}}}, {Rel::Over}, 3386, Act::Join},  // k
        {"C2.10.23", {147}, {{{400}}}, {Rel::Over}, 3504, Act::Join},  // p
        {"C2.10.24", {147}, {{{124}}}, {Rel::Over}, 3609, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows10, true);
}

// C2.23.12 is the one row with a test of its own: a 396 on the right joins only when no other
// radical is live. The 1227 of C2.23.3 is a partner for block 27.
void combinationSet2Block23(CombinationContext& ctx)
{
    static const Row rows23[] = {
        {"C2.23.1", {23, 1880}, {{{32}}}, {Rel::Over}, 374, Act::Join},  // k
        {"C2.23.2", {23, 1880}, {{{1846}}}, {Rel::BesideInSpan}, 725, Act::Join},  // p~
        {"C2.23.3", {23, 1880}, {{{8}}}, {Rel::Over}, 1227, Act::Join},  // c
        {"C2.23.4", {23, 1880}, {{{333, 355}}}, {Rel::Over}, 393, Act::Join},  // k
        {"C2.23.5", {23, 1880}, {{{3697}}}, {Rel::Over}, 3698, Act::Join},  // k
        {"C2.23.6", {23, 1880}, {{{18, 208}}}, {Rel::Over}, 1591, Act::Join},  // k
        {"C2.23.7", {23, 1880}, {{{128}}}, {Rel::Over}, 1342, Act::Join},  // k
        {"C2.23.8", {23, 1880}, {{{253}}}, {Rel::Over}, 1622, Act::Join},  // k
        {"C2.23.9", {23, 1880}, {{{765, 1791}}}, {Rel::Over}, 3640, Act::Join},  // k
        {"C2.23.10", {23, 1880}, {{{4, 3732}}}, {Rel::Over}, 1436, Act::Join},  // k
        {"C2.23.11", {23, 1880}, {{{405}}}, {Rel::Over}, 406, Act::Join},  // k-
        {"C2.23.12", {23, 1880}, {{{396}}}, {Rel::Right}, 1442, Act::Join, aloneWithPartner},  // k
        {"C2.23.13", {23, 1880}, {{{23, 1880}}}, {Rel::RightInSpan}, 3161, Act::Join},  // c
        {"C2.23.14", {23, 1880}, {{{94}}}, {Rel::Right}, 3368, Act::Join},  // k
        {"C2.23.15", {23, 1880}, {{{994}}}, {Rel::Over}, 3465, Act::Join},  // k
    };
    RunRows(ctx, TraceSet2, rows23, true);
}

namespace {

constexpr int S2 = TraceSet2;
// These four return references into the radical's record and not copies. A point that is needed
// after a join has to be copied first, as block 6 does with its two tops.
const PadPoint& Lp(int r) { return rad(r).Leftmost; }
const PadPoint& Rp(int r) { return rad(r).Rightmost; }
const PadPoint& Tp(int r) { return rad(r).Topmost; }
const PadPoint& Bp(int r) { return rad(r).Bottommost; }

}  // namespace

// 117/182 with a partner chosen by its place; the result by its code.
void combinationSet2Block1(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {117, 182}))
            return;
        // Each group of codes has its own place: to the left of the seed, below it, or above it.
        // The tests are joined by "or", so their order has no say in which of several possible
        // partners is found.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {727, 1014, 116, 215, 761, 213}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (code(x) == 105 && RadicalIsLeftOfRadical(x, i, 1))
                   || (codeIn(x, {61, 458, 1853}) && RadicalIsAboveRadical(i, x))
                   || (codeIn(x, {3714, 854}) && RadicalIsAboveRadical(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Every code the search can return has a case here. A code added to the search without a
        // case would fall to the default and join nothing.
        switch (code(j)) {
        case 727:
        case 1014: JoinTraced(S2, "C2.1.1", 728, i, j); return;
        case 213:
        case 761: JoinTraced(S2, "C2.1.6", 768, i, j); return;
        case 61: JoinTraced(S2, "C2.1.8", 798, i, j); return;
        case 458: JoinTraced(S2, "C2.1.9", 3031, i, j); return;
        case 1853: JoinTraced(S2, "C2.1.10", 3676, i, j); return;
        case 854:
        case 3714: JoinTraced(S2, "C2.1.11", 3526, i, j); return;
        case 116:
        case 215: {
            // Read before the join, which changes the partner's code. A 215 leads to 115 or 611
            // and a 116 to 1783 or 1782, the first of each with a 17 or 1877 under the pair.
            const bool is215 = code(j) == 215;
            const int k = FirstRadical(ctx, [&](int x) { return codeIn(x, {17, 1877}) && RadicalIsUnderPair(x, j, i, false); });
            if (IsRadicalIndex(ctx, k))
                JoinTraced(S2, is215 ? "C2.1.2" : "C2.1.3", is215 ? 115 : 1783, i, j, k);
            else
                JoinTraced(S2, is215 ? "C2.1.4" : "C2.1.5", is215 ? 611 : 1782, i, j);
            return;
        }
        case 105: {
            // A 105 is not enough by itself: without one of these codes to its right nothing is
            // joined and the seed stays live.
            const int k = FirstRadical(ctx, [&](int x) {
                return codeIn(x, {325, 1879, 206, 46}) && RadicalIsLeftOfRadical(j, x, 2);
            });
            if (IsRadicalIndex(ctx, k))
                JoinTraced(S2, "C2.1.7", 324, i, j, k);
            return;
        }
        default: return;
        }
    });
}

// 325/1879/206/46 beside a 365, or over a much shorter 199/873.
void combinationSet2Block3(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {325, 1879, 206, 46}))
            return;
        // A 199 or 873 has to begin left of the seed's right edge, end within its height and be
        // clearly shorter. For a seed of height 60 a partner of 39 passes, since 58.5 < 60, and
        // one of 40 does not.
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) == 365 && RadicalIsLeftOfRadical(i, x, 0))
                   || (codeIn(x, {199, 873})
                       && (RadicalIsLeftOfRadical(i, x, 3) || RadicalWithinXSpanOf(x, i, 3)) && Lp(x).X < Rp(i).X
                       && YInsideSpan(Bp(x), Tp(i), Bp(i), 10) && Tp(i).Y - RadicalHeightPart(i, 8) < Tp(x).Y
                       && 1.5 * double(RadicalHeight(x)) < double(RadicalHeight(i)));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The search returns only 365, 199 or 873, so the other branch means one of the last two.
        if (code(j) == 365)
            JoinTraced(S2, "C2.3.1", 1352, i, j);
        else
            JoinTraced(S2, "C2.3.2", 3636, i, j);
    });
}

// 213/761 with a partner to its left; a 1186 keeps the two tops as key points.
void combinationSet2Block6(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {213, 761}))
            return;
        // The 1042 and 1025 have their own test, which demands that they end before the seed
        // begins, so in that case j is surely the left part.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {301, 71, 213, 761}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (codeIn(x, {1042, 1025}) && RadicalsShareRow(x, i) && Rp(x).X < Lp(i).X);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Three of the codes share the result 300; 71 has its own branch, and what remains is 1042
        // or 1025.
        if (codeIn(j, {213, 301, 761})) {
            JoinTraced(S2, "C2.6.1", 300, i, j);
        } else if (code(j) == 71) {
            JoinTraced(S2, "C2.6.2", 753, i, j);
        } else {
            // Both tops are copied before the join, while the parts are still as they were found.
            const PadPoint topJ = Tp(j);
            const PadPoint topI = Tp(i);
            if (JoinTraced(S2, "C2.6.3", 1186, i, j)) {
                // The left top goes to KeyPointA and the right top to KeyPointB. Block 7 uses them
                // as the two ends of a span in X, so they must not change places.
                rad(CurrentRadical).KeyPointA = topJ;
                rad(CurrentRadical).KeyPointB = topI;
            }
        }
    });
}

// 1186 with a 61 inside, a 387 below and a 421 above; else a 217/32 by the key points, or a 385 below.
void combinationSet2Block7(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 1186)
            return;
        // The 61, 387 and 421 are looked for one after the other, and nothing is joined until all
        // three are there. If one is missing, the seed drops through unchanged to the second
        // search below.
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 61 && RadicalCentreInsideRadical(x, i, 10); });
        if (IsRadicalIndex(ctx, j)) {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 387 && RadicalIsAboveRadical(i, x); });
            if (IsRadicalIndex(ctx, k)) {
                const int l = FirstRadical(ctx, [&](int x) { return code(x) == 421 && RadicalIsAboveRadical(x, i); });
                if (IsRadicalIndex(ctx, l)) {
                    JoinTraced(S2, "C2.7.1", 1043, i, j, k, l);
                    return;
                }
            }
        }
        // A 217 or 32 is placed by its first key point, which has to lie between the seed's two
        // key points in X, with no margin, and lower than the seed's centre. A 385 only has to lie
        // below.
        const int m = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {217, 32}) && XInsideSpan(rad(x).KeyPointA, rad(i).KeyPointA, rad(i).KeyPointB, 0)
                    && RadicalCentre(i).Y < rad(x).KeyPointA.Y)
                   || (code(x) == 385 && RadicalIsAboveRadical(i, x));
        });
        if (!IsRadicalIndex(ctx, m))
            return;
        // The last branch stands for 385, the one code of the search not named here.
        if (code(m) == 217)
            JoinTraced(S2, "C2.7.2", 1398, i, m);
        else if (code(m) == 32)
            JoinTraced(S2, "C2.7.3", 1399, i, m);
        else
            JoinTraced(S2, "C2.7.4", 1716, i, m);
    });
}

namespace {

constexpr int S2d = TraceSet2;
const PadPoint& Tp18(int r) { return rad(r).Topmost; }

// Serves the partners that the block does not treat in code, which is why rule numbers are left
// out. A first partner must also be in the block's own search list, or its row is never reached;
// the 147 of C2.18.6 and C2.18.7 is a second partner and needs no entry there.
const Row rows18[] = {
    {"C2.18.4", {99, 137, 301}, {{{83}}}, {Rel::Over}, 344, Act::Join},  // p
    {"C2.18.5", {99, 137, 301}, {{{119}}}, {Rel::RightInSpan}, 738, Act::Join},  // c
    {"C2.18.6", {99, 137, 301}, {{{81}, {147}}}, {Rel::Below, Rel::Below}, 825, Act::Join},  // k k
    {"C2.18.7", {99, 137, 301}, {{{229}, {147}}}, {Rel::Below, Rel::Below}, 1143, Act::Join},  // k- k-
    {"C2.18.8", {99, 137, 301}, {{{2061}}}, {Rel::Below}, 1257, Act::Join},  // k
    {"C2.18.9", {99, 137, 301}, {{{806}}}, {Rel::Below}, 1297, Act::Join},  // k-
    {"C2.18.12", {99, 137, 301}, {{{570}}}, {Rel::Below}, 1233, Act::Join},  // k-
    {"C2.18.13", {99, 137, 301}, {{{3678}}}, {Rel::Below}, 3679, Act::Join},  // k-
    {"C2.18.14", {99, 137, 301}, {{{195}}}, {Rel::Below}, 275, Act::Join},  // k-
};

}  // namespace

// 99/137/301 over a partner; two boxes in a column ask for another pass
// when something stands between them.
void combinationSet2Block18(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        // A 301 counts as a seed only when ExtentA is more than a third of ExtentB. With 40 and
        // 100 it passes, since 120 > 100; with 30 it does not.
        if (!(codeIn(i, {99, 137}) || (code(i) == 301 && 3 * rad(i).ExtentA > rad(i).ExtentB)))
            return;
        // The centre test keeps out a partner that lies inside the seed and not under it.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {61, 83, 119, 81, 229, 2061, 806, 137, 99, 570, 3678, 195}) && RadicalIsAboveRadical(i, x)
                   && !RadicalCentreInsideRadical(x, i, 0);
        });
        if (IsRadicalIndex(ctx, j)) {
            if (codeIn(j, {99, 137})) {
                // Two boxes make a column only if their tops nearly agree in X and the lower top
                // lies within the upper box's width. Otherwise the seed is given up, with no
                // search to its left.
                if (!(IsNearBySize(Tp18(i).X, Tp18(j).X, 20) && XInsideSpan(Tp18(j), rad(i).Leftmost, rad(i).Rightmost, 4)))
                    return;
                // Looks for a live radical that starts lower than the upper box and ends higher
                // than the lower one. The comparisons are strict, so neither i nor j can find
                // itself.
                const int x = FirstRadical(ctx, [&](int x) {
                    return code(x) > 0 && RadicalsAlignedInX(x, i) && Tp18(i).Y < Tp18(x).Y
                           && rad(x).Bottommost.Y < rad(j).Bottommost.Y;
                });
                if (IsRadicalIndex(ctx, x)) {
                    // Neither box is joined here, so both are still live for the next pass.
                    ctx.PassRequested = true;
                    TraceRule(S2d, "C2.18.10", "pass requested");
                } else {
                    JoinTraced(S2d, "C2.18.11", 334, i, j);
                }
                return;
            }
            if (code(j) == 61) {
                const int k = FirstRadical(ctx, [&](int x) {
                    return codeIn(x, {37, 75, 306, 613, 628, 3673}) && rad(x).ExtentB != 37 && RadicalIsDirectlyAbove(x, i);
                });
                // The result depends on the parts: with a stroke directly above it is 1086,
                // without one a 99 gives 114, and a 137 or 301 gives 3670. Blocks 21 and 22 look
                // for these last two.
                if (IsRadicalIndex(ctx, k))
                    JoinTraced(S2d, "C2.18.1", 1086, i, j, k);
                else if (code(i) == 99)
                    JoinTraced(S2d, "C2.18.2", 114, i, j);
                else
                    JoinTraced(S2d, "C2.18.3", 3670, i, j);
                return;
            }
            RunCaseRows(ctx, S2d, i, j, rows18);
            return;
        }
        // Reached only when no partner lies below. The seed is now taken as the right part and k
        // as the left one.
        const int k = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {507, 1042, 137, 99, 301}) && RadicalIsLeftOfRadical(x, i, 0);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        if (codeIn(k, {507, 1042})) {
            JoinTraced(S2d, "C2.18.15", 905, i, k);
            return;
        }
        // Two boxes side by side are not joined by themselves; a third box over the pair is
        // required, and without it both stay live.
        const int l = FirstRadical(ctx, [&](int x) { return codeIn(x, {137, 99}) && RadicalIsOverPair(x, k, i); });
        if (!IsRadicalIndex(ctx, l))
            return;
        // The part under the three boxes is optional: with it four radicals join to 526, without
        // it three join to 3155.
        const int m = FirstRadical(ctx, [&](int x) { return codeIn(x, {348, 1887}) && RadicalIsUnderPair(x, k, i, true); });
        if (IsRadicalIndex(ctx, m))
            JoinTraced(S2d, "C2.18.16", 526, i, k, l, m);
        else
            JoinTraced(S2d, "C2.18.17", 3155, i, k, l);
    });
}

namespace {

// The first partner of a row must also stand in the search of block 4, since a row is tried only
// with the partner found there. C2.4.12, C2.4.18 and C2.4.19 are written out in the block.
const Row caseRows4[] = {
    {"C2.4.1", {45, 589, 622, 1881}, {{{2061}}}, {Rel::Below}, 1324, Act::Join},  // p
    {"C2.4.2", {45, 589, 622, 1881}, {{{327}}}, {Rel::Over}, 328, Act::Join},  // k-
    {"C2.4.3", {45, 589, 622, 1881}, {{{215}}}, {Rel::Over}, 646, Act::Join},  // k
    {"C2.4.4", {45, 589, 622, 1881}, {{{1383}}}, {Rel::Over}, 1787, Act::Join},  // k
    {"C2.4.5", {45, 589, 622, 1881}, {{{675}}}, {Rel::Over}, 692, Act::Join},  // k-
    {"C2.4.6", {45, 589, 622, 1881}, {{{361}}}, {Rel::Over}, 751, Act::Join},  // k
    {"C2.4.7", {45, 589, 622, 1881}, {{{1346}}}, {Rel::Over}, 698, Act::Join},  // k-
    {"C2.4.8", {45, 589, 622, 1881}, {{{61}}}, {Rel::Below}, 289, Act::Join},  // k
    {"C2.4.9", {45, 589, 622, 1881}, {{{46}}}, {Rel::Left}, 1621, Act::Join},  // k
    {"C2.4.10", {45, 589, 622, 1881}, {{{255}}}, {Rel::Below}, 1078, Act::Join},  // k
    {"C2.4.11", {45, 589, 622, 1881}, {{{1321}}}, {Rel::Below}, 3652, Act::Join},  // k
    {"C2.4.13", {45, 589, 622, 1881}, {{{20, 163}}}, {Rel::Right}, 205, Act::Join},  // k
    {"C2.4.14", {45, 589, 622, 1881}, {{{414, 551}}}, {Rel::Inside}, 3052, Act::Join},  // k-
    {"C2.4.15", {45, 589, 622, 1881}, {{{157, 1046, 1768}}}, {Rel::BesideInSpan}, 1032, Act::Join},  // p~
    {"C2.4.16", {45, 589, 622, 1881}, {{{1519}}}, {Rel::BesideInSpan}, 3028, Act::Join},  // p~
    {"C2.4.17", {45, 589, 622, 1881}, {{{75, 306, 613, 628}}}, {Rel::Inside}, 3091, Act::Join},  // k
};

// C2.5.3 stands before C2.5.4 because both begin with a 213 or 761; the longer row also needs a
// 397 and a 411 or 822. First partners have to be in the search of block 5 as well.
const Row caseRows5[] = {
    {"C2.5.1", {11, 883}, {{{34}}}, {Rel::Over}, 839, Act::Join},  // k
    {"C2.5.2", {11, 883}, {{{10, 1025}, {2009}}}, {Rel::Over, Rel::Left}, 12, Act::Join},  // k- k-
    {"C2.5.3", {11, 883}, {{{213, 761}, {397}, {411, 822}}}, {Rel::Over, Rel::Right, Rel::Below}, 937, Act::Join},  // k k k
    {"C2.5.4", {11, 883}, {{{213, 761}}}, {Rel::LeftInSpan}, 1640, Act::Join},  // c
    {"C2.5.5", {11, 883}, {{{88}}}, {Rel::Right}, 1121, Act::Join},  // k
    {"C2.5.6", {11, 883}, {{{367}, {301}, {213, 761}}}, {Rel::Over, Rel::Over, Rel::Over}, 3172, Act::Join},  // p p b
    {"C2.5.7", {11, 883}, {{{107}}}, {Rel::Right}, 3359, Act::Join},  // k
};

// The first point of the first stroke of radical r (its top-left start).
PadPoint firstVertexOf(int r)
{
    // Members and vertices are both counted from 1, so index 1 is the first of each.
    const int e = rad(r).Members[1];
    // An entry outside 1 to ElementCapacity names no stroke. The point returned then lies far off
    // to the upper left, so that a nearness test fails without a separate check by the caller.
    if (e < 1 || e > ElementCapacity)
        return {-10000, -10000};
    return El(e).Vertices[1];
}

}  // namespace

// 45/589/622/1881 with a partner chosen by its place; a 45 takes a dot at its
// top; a seed still live takes a 2/116/215/652 below, made a 116 first.
void combinationSet2Block4(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {45, 1881, 589, 622}))
            return;
        // Most partners are tested by a plain relation. The 157 group is tied to the stroke
        // instead: its first vertex has to lie near the seed's top, and its bottom no lower than
        // one unit under the seed's right end.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {2061, 327, 215, 1383, 675, 361, 1346, 1519}) && RadicalIsAboveRadical(x, i))
                   || (codeIn(x, {61, 46, 255, 1321, 199, 873, 403, 1444, 285}) && RadicalIsAboveRadical(i, x))
                   || (codeIn(x, {163, 20, 414, 551, 613, 306, 75, 628}) && RadicalIsLeftOfRadical(i, x, 5))
                   || (codeIn(x, {157, 1046, 1768}) && Tp(i).X < Rp(i).X + 2 * U
                       && PointsRoughlyNear(Tp(i), firstVertexOf(x)) && Bp(x).Y < Rp(i).Y + U);
        });
        if (IsRadicalIndex(ctx, j)) {
            if (codeIn(j, {199, 285, 403, 873, 1444})) {
                // These five codes come in pairs, so a second one is needed. It has to begin near
                // or under the seed's bottom, but less than one seed height below it: with the
                // bottom at 100 and a height of 60, before 160. A single mark joins nothing.
                const int k = FirstRadical(ctx, [&](int x) {
                    return codeIn(x, {199, 285, 403, 873, 1444}) && x != j
                           && Bp(i).Y - RadicalHeightPart(i, 3) < Tp(x).Y && RadicalWithinXSpanOf(x, i, 4)
                           && Tp(x).Y < Bp(i).Y + RadicalHeight(i);
                });
                if (IsRadicalIndex(ctx, k))
                    JoinTraced(S2, "C2.4.12", 1078, i, j, k);
            } else {
                RunCaseRows(ctx, S2, i, j, caseRows4);
            }
        }
        // The code is read again because a join above has withdrawn the seed if it succeeded. Only
        // a 45 that is still live may take the dot.
        if (code(i) == 45) {
            const int l = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && PointsRoughlyNear(Lp(x), Tp(i)); });
            if (IsRadicalIndex(ctx, l)) {
                JoinTraced(S2, "C2.4.18", 332, i, l);
                return;
            }
        }
        // A withdrawn seed has a code of zero or less and is left alone, so no part is joined
        // twice.
        if (code(i) <= 0)
            return;
        const int m = FirstRadical(ctx, [&](int x) { return codeIn(x, {116, 2, 215, 652}) && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, m))
            return;
        // The partner is a 116 before the join, and stays one if it is refused.
        rad(m).Code = 116;
        JoinTraced(S2, "C2.4.19", 1051, i, m);
    });
}

// 11/883 with a partner chosen by its place; 289/1780 under a 1022-like
// radical with a 2009 beside it name kanji 837; without a partner, a
// 245/1790/2104 around it.
void combinationSet2Block5(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {11, 883}))
            return;
        // The third group is the reverse of the others: the seed has to lie within the partner's
        // width, with the 289 or 1780 starting no lower than about the seed's top and its centre
        // above the seed's bottom.
        const int j = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {34, 10, 1025, 213, 761, 367}) && RadicalIsAboveRadical(x, i))
                   || (codeIn(x, {88, 107}) && RadicalIsLeftOfRadical(i, x, 4))
                   || (codeIn(x, {1780, 289}) && RadicalWithinXSpanOf(i, x, 4) && Tp(x).Y < Tp(i).Y + U
                       && RadicalCentre(x).Y < Bp(i).Y);
        });
        if (IsRadicalIndex(ctx, j)) {
            if (codeIn(j, {289, 1780})) {
                // The 289 or 1780 is never joined. It only leads on to a radical directly above it
                // and a 2009 on its left, and the seed is finished here even if one of them is
                // missing.
                const int k = FirstRadical(ctx, [&](int x) {
                    return codeIn(x, {1022, 821, 1779}) && RadicalIsDirectlyAbove(x, j);
                });
                if (!IsRadicalIndex(ctx, k))
                    return;
                const int l = FirstRadical(ctx, [&](int x) { return code(x) == 2009 && RadicalIsLeftOfRadical(x, j, 2); });
                if (IsRadicalIndex(ctx, l)) {
                    // The kanji is set directly and no codes change, unlike the joins of the other
                    // rules.
                    DirectKanjiResult = 837;
                    TraceRule(S2, "C2.5.8", "kanji 837");
                }
                return;
            }
            RunCaseRows(ctx, S2, i, j, caseRows5);
            return;
        }
        // Tried only when the first search found nothing, so a partner above or beside the seed is
        // preferred to a frame around it.
        const int m = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {245, 1790, 2104}) && RadicalCentreInsideRadical(i, x, 5);
        });
        if (!IsRadicalIndex(ctx, m))
            return;
        if (codeIn(m, {245, 1790})) {
            JoinTraced(S2, "C2.5.9", 1218, i, m);
            return;
        }
        // Nothing else inside the 2104.
        const int x = FirstRadical(ctx, [&](int x) {
            return code(x) > 0 && x != i && RadicalCentreInsideRadical(x, m, 3);
        });
        if (!IsRadicalIndex(ctx, x))
            JoinTraced(S2, "C2.5.10", 759, i, m);
    });
}

namespace {

// Covers the partners of the block's search that have no branch of their own. C2.22.2 stands
// before C2.22.3, so a 1076 together with a 4 gives 1477 and not 3037.
const Row caseRows22[] = {
    {"C2.22.1", {69, 78, 582, 1862}, {{{1050}}}, {Rel::Inside}, 42, Act::Join},  // k-
    {"C2.22.2", {69, 78, 582, 1862}, {{{1076}, {4}}}, {Rel::Inside, Rel::Inside}, 1477, Act::Join},  // k- k-
    {"C2.22.3", {69, 78, 582, 1862}, {{{1076}}}, {Rel::Over}, 3037, Act::Join},  // p
    {"C2.22.4", {69, 78, 582, 1862}, {{{777, 990}, {211}}}, {Rel::Inside, Rel::Over}, 597, Act::Join},  // k- k-
    {"C2.22.12", {69, 78, 582, 1862}, {{{114, 3670}}}, {Rel::Inside}, 1074, Act::Join},  // k
    {"C2.22.13", {69, 78, 582, 1862}, {{{272, 3707}, {18}}}, {Rel::Below, Rel::Over}, 1037, Act::Join},  // p p
    {"C2.22.14", {69, 78, 582, 1862}, {{{272, 3707}, {272, 3707}}}, {Rel::Below, Rel::Stacked}, 3278, Act::Join},  // p p
    {"C2.22.18", {69, 78, 582, 1862}, {{{59, 164, 2078}}}, {Rel::Inside}, 3525, Act::Join},  // k
};
// The partners the block's own search does not look for.
const Row otherRows22[] = {
    {"C2.22.19", {69, 78, 582, 1862}, {{{1338}}}, {Rel::Over}, 1181, Act::Join},  // p
    {"C2.22.20", {69, 78, 582, 1862}, {{{75, 306, 613, 628}, {DotLike}, {457}}}, {Rel::Stacked, Rel::Stacked, Rel::Stacked}, 718, Act::Join},  // p~ r r
    {"C2.22.21", {69, 78, 582, 1862}, {{{75, 306, 613, 628}, {DotLike}}}, {Rel::Over, Rel::Over}, 988, Act::Join},  // k- k-
    {"C2.22.22", {69, 78, 582, 1862}, {{{75, 306, 613, 628}, {75, 306, 613, 628}}}, {Rel::Over, Rel::Nested}, 1181, Act::Join},  // s s
    {"C2.22.23", {69, 78, 582, 1862}, {{{628}}}, {Rel::Over}, 658, Act::Join},  // k
    {"C2.22.24", {69, 78, 582, 1862}, {{{75, 306, 613}}}, {Rel::Over}, 657, Act::Join},  // k
    {"C2.22.25", {69, 78, 582, 1862}, {{{34}}}, {Rel::Inside}, 736, Act::Join},  // k
};

}  // namespace

// 69/78/582/1862 with a partner inside its span; 61/1025 with a dot or a box
// above it unless a 20 sits inside; 20/37/3673 over a 61 or a 294; 221/972
// over a 61, or alone by the seed's code with the drop of its bottom kept.
void combinationSet2Block22(CombinationContext& ctx)
{
    ForEachSeedRadical(ctx, [&](int i) {
        if (!codeIn(i, {69, 582, 78, 1862}))
            return;
        // The partner must fit the seed in both directions and may start only a little above its
        // top, which rejects something that merely crosses the frame from above.
        const int j = FirstRadical(ctx, [&](int x) {
            return codeIn(x, {1050, 1076, 777, 990, 61, 1025, 20, 37, 3673, 272, 3707, 114, 3670, 972, 221, 59, 164,
                              2078})
                   && RadicalWithinXSpanOf(x, i, 5) && RadicalWithinYSpanOf(x, i, 2)
                   && Tp(i).Y - RadicalHeightPart(i, 5) < Tp(x).Y;
        });
        if (!IsRadicalIndex(ctx, j)) {
            // The count comes from the array itself, so a new row in the table is picked up
            // without another change.
            TryRows(ctx, S2, i, otherRows22, int(std::size(otherRows22)));
            return;
        }
        if (codeIn(j, {61, 1025})) {
            // A part over the 61 or 1025 is optional here and only changes the result: none gives
            // 192, a dot 53, and a 99 or 137 gives 1074. C2.22.12 reaches the same 1074 when block
            // 18 has already joined the box and the 61.
            const int k = FirstRadical(ctx, [&](int x) {
                return codeIn(x, {19, 1617, 1444, 137, 99}) && RadicalCentreInsideRadical(x, i, 0)
                       && RadicalIsAboveRadical(x, j);
            });
            // A 20 inside the seed stops all three joins, so it is looked for before the first of
            // them.
            const int x = FirstRadical(ctx, [&](int x) { return code(x) == 20 && RadicalCentreInsideRadical(x, i, 5); });
            if (IsRadicalIndex(ctx, x))
                return;
            if (!IsRadicalIndex(ctx, k)) {
                JoinTraced(S2, "C2.22.7", 192, i, j);
            } else if (IsDotLikeRadical(k)) {
                // The join must come first in this test, as it is what turns the partner's code
                // negative. A -1025 then shows that the partner was a 1025 and not a 61, and only
                // that case gets the variant.
                if (JoinTraced(S2, "C2.22.5", 53, i, j, k) && rad(j).Code == -1025)
                    rad(CurrentRadical).VariantCode = 3722;
            } else if (codeIn(k, {99, 137})) {
                JoinTraced(S2, "C2.22.6", 1074, i, j, k);
            }
            return;
        }
        if (codeIn(j, {20, 37, 3673})) {
            // Three ways lead on: nothing below gives 293 at once, a 61 gives 550, and a 294
            // counts only with a further part above the seed.
            const int k = FirstRadical(ctx, [&](int x) {
                return codeIn(x, {61, 294}) && RadicalCentreInsideRadical(x, i, 5) && RadicalIsAboveRadical(j, x);
            });
            if (!IsRadicalIndex(ctx, k)) {
                JoinTraced(S2, "C2.22.11", 293, i, j);
            } else if (code(k) == 61) {
                if (JoinTraced(S2, "C2.22.8", 550, i, j, k)) {
                    // The new 550 is the base of a second step. A 475 above it makes 118 in the
                    // same visit; without one the 550 stays as it is.
                    const int n = CurrentRadical;
                    const int m = FirstRadical(ctx, [&](int x) { return code(x) == 475 && RadicalIsAboveRadical(x, n); });
                    if (IsRadicalIndex(ctx, m))
                        JoinTraced(S2, "C2.22.9", 118, m, n);
                }
            } else {
                // Without a 233 above, the 294 case joins nothing, not even the seed with j.
                const int m = FirstRadical(ctx, [&](int x) { return code(x) == 233 && RadicalIsAboveRadical(x, i); });
                if (IsRadicalIndex(ctx, m))
                    JoinTraced(S2, "C2.22.10", 292, i, j, k, m);
            }
            return;
        }
        if (codeIn(j, {221, 972})) {
            const int k = FirstRadical(ctx, [&](int x) {
                return code(x) == 61 && RadicalIsAboveRadical(j, x) && RadicalCentreInsideRadical(x, i, 4);
            });
            if (IsRadicalIndex(ctx, k)) {
                JoinTraced(S2, "C2.22.15", 3654, i, j, k);
                return;
            }
            // Measured while both parts are unchanged, then stored on the result. With bottoms at
            // 210 and 180 the value is 30.
            const int drop = Bp(i).Y - Bp(j).Y;
            bool joined = false;
            // Only 1862 and 69 have a result here. For 78 and 582 the flag stays false and the
            // seed remains live, so nothing is written to whatever CurrentRadical holds.
            if (code(i) == 1862)
                joined = JoinTraced(S2, "C2.22.16", 106, i, j);
            else if (code(i) == 69)
                joined = JoinTraced(S2, "C2.22.17", 3661, i, j);
            if (joined)
                rad(CurrentRadical).ExtentA = drop;
            return;
        }
        // What is left has no branch above: 1050, 1076, 777, 990, 272, 3707, 114, 3670, 59, 164 or
        // 2078.
        RunCaseRows(ctx, S2, i, j, caseRows22);
    });
}

namespace {

// Tried last, once the other rules of the block have left the seed at 71. The second row needs one
// partner more and makes use of 653 and 3027.
const Row laterRows25[] = {
    {"C2.25.7", {71}, {{{71}, {71}}}, {Rel::Stacked, Rel::Stacked}, 1659, Act::Join},  // p~ p~
    {"C2.25.8", {71}, {{{71}, {653, 3027}, {653, 3027}}}, {Rel::Stacked, Rel::Stacked, Rel::Stacked}, 3195, Act::Join},  // p~ p~ p~
};

}  // namespace

// 71 over a 431; a seed still live under a 61/302/821 or a dot, else over a
// 176 with a 128, or with two 183s and a dot inside it; then three 71s.
void combinationSet2Block25(CombinationContext& ctx)
{
    const int U = DrawingUnit;
    ForEachSeedRadical(ctx, [&](int i) {
        if (code(i) != 71)
            return;
        const int a = FirstRadical(ctx, [&](int x) { return code(x) == 431 && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, a))
            JoinTraced(S2, "C2.25.1", 959, i, a);
        // The code is tested again because the 431 may just have been joined; a withdrawn seed
        // must not be used in a second join.
        if (code(i) != 71)
            return;
        // Something directly above the seed rules out the search for a 176 below it, even if the
        // join is then refused.
        const int b = FirstRadical(ctx, [&](int x) {
            return (codeIn(x, {61, 302, 821}) || IsDotLikeRadical(x)) && RadicalIsDirectlyAbove(x, i);
        });
        if (IsRadicalIndex(ctx, b)) {
            if (code(b) == 61)
                JoinTraced(S2, "C2.25.2", 3316, i, b);
            else if (codeIn(b, {302, 821}))
                JoinTraced(S2, "C2.25.4", 887, i, b);
            else
                JoinTraced(S2, "C2.25.3", 451, i, b);
        } else {
            // The 176 may rise into the seed by less than one drawing unit: with the seed's bottom
            // at 100 and a unit of 8, its top must lie below 92.
            const int l = FirstRadical(ctx, [&](int x) {
                return code(x) == 176 && RadicalsShareColumn(i, x) && Bp(i).Y - U < Tp(x).Y;
            });
            if (IsRadicalIndex(ctx, l)) {
                // A 128 has to stay within the width of the 176, end less than a unit below it and
                // begin about where the seed ends.
                const int m = FirstRadical(ctx, [&](int x) {
                    return code(x) == 128 && RadicalWithinXSpanOf(x, l, 10) && Bp(x).Y < Bp(l).Y + U
                           && Bp(i).Y - U < Tp(x).Y;
                });
                if (IsRadicalIndex(ctx, m)) {
                    JoinTraced(S2, "C2.25.5", 832, i, l, m);
                } else {
                    // Without a 128, the dot is found first, because the two 183s are placed by
                    // it: one above the dot and one below it.
                    const int d = FirstRadical(ctx, [&](int x) {
                        return IsDotLikeRadical(x) && RadicalsShareColumn(x, l) && YInsideSpan(Bp(x), Tp(l), Bp(l), 3);
                    });
                    // Slot 0 stands for "not found". The check on d comes first, so the search
                    // never reads the points of a missing dot, and the next line guards j in the
                    // same way.
                    const int j = !IsRadicalIndex(ctx, d) ? 0 : FirstRadical(ctx, [&](int x) {
                        return code(x) == 183 && RadicalCentreInsideRadical(x, l, 10) && Bp(x).Y < Bp(d).Y + U;
                    });
                    const int k = !IsRadicalIndex(ctx, j) ? 0 : FirstRadical(ctx, [&](int x) {
                        return code(x) == 183 && x != j && RadicalCentreInsideRadical(x, l, 10) && Tp(d).Y - U < Tp(x).Y;
                    });
                    // A valid k implies a valid j and d, since each search runs only after the one
                    // before it succeeded. One test is therefore enough for all five parts.
                    if (IsRadicalIndex(ctx, k))
                        RefillTraced(S2, "C2.25.6", 479, i, j, k, l, d);
                }
            }
        }
        // Any branch above can get here, so the code shows whether the seed is still free for the
        // table.
        if (code(i) == 71)
            TryRows(ctx, S2, i, laterRows25, int(std::size(laterRows25)));
    });
}

}  // namespace recogniser::comb
