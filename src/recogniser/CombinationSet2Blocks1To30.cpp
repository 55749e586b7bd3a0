// Combination set 2, blocks 1 to 30: one table of rows per block,
// in rule order (see CombinationSet2Rows.h for how a row is tried).

#include "recogniser/CombinationSet2Blocks.h"

namespace recogniser::comb {

// Each inner brace list stands for one companion, and the numbers in it are the codes that will do
// for it. C2.2.2 therefore wants 728 with 262 and with either 578 or 1005, and gives 1416.
void combinationSet2Block2(CombinationContext& ctx)
{
    // The table is static, so it is built on the first call and reused by later ones. It must hold
    // nothing that depends on ctx.
    static const Row rows[] = {
        {"C2.2.1", {728}, {{{16}}}, 729, Act::Join},
        {"C2.2.2", {728}, {{{262}, {578, 1005}}}, 1416, Act::Join},
        {"C2.2.3", {728}, {{{1000}}}, 3050, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Either 578 or 1005 starts each row here. C2.8.10 is the one row with two companions: 578 with
// 3705 and 2140 gives 3714. C2.8.11 takes its codes from the named Group722, so a change to that
// group changes this row too; its result 1167 is the companion in C2.12.2.
void combinationSet2Block8(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.8.1", {578, 1005}, {{{923}}}, 924, Act::Join},
        {"C2.8.2", {578, 1005}, {{{1061}}}, 1190, Act::Join},
        {"C2.8.3", {578, 1005}, {{{298}}}, 577, Act::Join},
        {"C2.8.4", {578, 1005}, {{{441}}}, 740, Act::Join},
        {"C2.8.5", {578, 1005}, {{{669}}}, 1134, Act::Join},
        {"C2.8.6", {578, 1005}, {{{536}}}, 3134, Act::Join},
        {"C2.8.7", {578, 1005}, {{{3090}}}, 3383, Act::Join},
        {"C2.8.8", {578, 1005}, {{{776}}}, 3385, Act::Join},
        {"C2.8.9", {578, 1005}, {{{990, 3636}}}, 3474, Act::Join},
        {"C2.8.10", {578, 1005}, {{{3704, 3705}, {1076, 2140, 3007, 3008, 3603}}}, 3714, Act::Join},
        {"C2.8.11", {578, 1005}, {{{Group722}}}, 1167, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// 337 with either 18 or 208 leads to the same 1400, so those two codes share a row instead of
// having one each.
void combinationSet2Block9(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.9.1", {337}, {{{394}}}, 3110, Act::Join},
        {"C2.9.2", {337}, {{{18, 208}}}, 1400, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.11.1 asks for the starting code a second time: 221 with another 221 gives 1514. C2.11.5 needs
// two companions, 69 or 582 and a DotLike one, before it gives 501.
void combinationSet2Block11(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.11.1", {221}, {{{221}}}, 1514, Act::Join},
        {"C2.11.2", {221}, {{{298}}}, 1412, Act::Join},
        {"C2.11.3", {221}, {{{1337}}}, 719, Act::Join},
        {"C2.11.4", {221}, {{{260}}}, 777, Act::Join},
        {"C2.11.5", {221}, {{{69, 582}, {DotLike}}}, 501, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.12.8 must stay above C2.12.9, since it asks for all that the later row asks for and a 201
// besides. Elements 1076, 619 and 201 fit both, and of the two, rule order offers 1731 before
// 1836.
void combinationSet2Block12(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.12.1", {1076}, {{{238}}}, 1050, Act::Join},
        {"C2.12.2", {1076}, {{{1167}}}, 854, Act::Join},
        {"C2.12.3", {1076}, {{{201}}}, 1036, Act::Join},
        {"C2.12.4", {1076}, {{{911, 3716}}}, 778, Act::Join},
        {"C2.12.5", {1076}, {{{61}}}, 161, Act::Join},
        {"C2.12.6", {1076}, {{{43}}}, 187, Act::Join},
        {"C2.12.7", {1076}, {{{1372}}}, 508, Act::Join},
        {"C2.12.8", {1076}, {{{619, 620}, {201}}}, 1731, Act::Join},
        {"C2.12.9", {1076}, {{{619, 620}}}, 1836, Act::Join},
        {"C2.12.10", {1076}, {{{99, 137}}}, 243, Act::Join},
        {"C2.12.11", {1076}, {{{972}}}, 386, Act::Join},
        {"C2.12.12", {1076}, {{{211}}}, 777, Act::Join},
        {"C2.12.13", {1076}, {{{64, 223, 1788}, {7}}}, 1732, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// A repeated number asks for a repeated element. C2.13.10 lists 1 twice beside the starting 1, so
// three of them give 3216, and C2.13.8 lists 77 twice beside 121, 540 or 1765.
void combinationSet2Block13(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.13.1", {1}, {{{2, 652}}}, 3, Act::Join},
        {"C2.13.2", {1}, {{{64, 223, 1788}}}, 856, Act::Join},
        {"C2.13.3", {1}, {{{20}}}, 974, Act::Join},
        {"C2.13.4", {1}, {{{213}}}, 1600, Act::Join},
        {"C2.13.5", {1}, {{{272, 3707}}}, 554, Act::Join},
        {"C2.13.6", {1}, {{{22}}}, 123, Act::Join},
        {"C2.13.7", {1}, {{{167}, {622}}}, 562, Act::Join},
        {"C2.13.8", {1}, {{{121, 540, 1765}, {77}, {77}}}, 743, Act::Join},
        {"C2.13.9", {1}, {{{458}}}, 3214, Act::Join},
        {"C2.13.10", {1}, {{{1}, {1}}}, 3216, Act::Join},
        {"C2.13.11", {1}, {{{1601}}}, 3579, Act::Join},
        {"C2.13.12", {1}, {{{498, 3665}}}, 3580, Act::Join},
        {"C2.13.13", {1}, {{{300}}}, 299, Act::Join},
        {"C2.13.14", {1}, {{{74, 3671}}}, 1079, Act::Join},
        {"C2.13.15", {1}, {{{211}, {13, 199, 269, 403, 1444, 1617}}}, 1028, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Two rows end in 166: C2.14.2 takes the companion as a single 565, C2.14.4 as the pair 19 and 37.
// The 244 in C2.14.1 is itself what C2.27.1 makes, from 245 or 1790 with 20.
void combinationSet2Block14(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.14.1", {235, 1309}, {{{244}}}, 240, Act::Join},
        {"C2.14.2", {235, 1309}, {{{565}}}, 166, Act::Join},
        {"C2.14.3", {235, 1309}, {{{83}}}, 3743, Act::Join},
        {"C2.14.4", {235, 1309}, {{{19}, {37}}}, 166, Act::Join},
        {"C2.14.5", {235, 1309}, {{{218, 3664}}}, 1484, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The result 1224 is the starting code of block 16 and the companion in C2.28.3, so a new number
// here has to be carried over to both.
void combinationSet2Block15(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.15.1", {16, 321}, {{{DotLike}, {37}}}, 1224, Act::Join},
    };
    // The last argument is false here and in block 24, and true in the other blocks of this group;
    // keep the difference when a block is copied.
    RunRows(ctx, TraceSet2, rows, false);
}

// The four codes of C2.16.1 also stand together as the second companion in C2.30.1, and with 1076
// added in C2.8.10. A code added to one of these lists may belong in the others.
void combinationSet2Block16(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.16.1", {1224}, {{{2140, 3007, 3008, 3603}}}, 1295, Act::Join},
        {"C2.16.2", {1224}, {{{55}}}, 1449, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// Two starting codes share this table. The rows for 167 with 111 and a third element come before
// C2.17.8, which is content with 167 and 111 alone. The 144 rows run the same way from long to
// short: 111, 144, DotLike and 81 give 1699, without 81 they give 686, and 144 alone gives 3020.
void combinationSet2Block17(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.17.1", {167}, {{{111}, {11}}}, 494, Act::Join},
        {"C2.17.2", {167}, {{{111}, {24}}}, 1238, Act::Join},
        {"C2.17.3", {167}, {{{111}, {512}}}, 676, Act::Join},
        {"C2.17.4", {167}, {{{111}, {649, 1072, 3647}}}, 1641, Act::Join},
        {"C2.17.5", {167}, {{{111}, {166}}}, 1616, Act::Join},
        {"C2.17.6", {167}, {{{111}, {72, 317, 636}}}, 1260, Act::Join},
        {"C2.17.7", {167}, {{{111}, {822}}}, 3422, Act::Join},
        {"C2.17.8", {167}, {{{111}}}, 677, Act::Join},
        {"C2.17.9", {111}, {{{144}, {DotLike}, {81}}}, 1699, Act::Join},
        {"C2.17.10", {111}, {{{144}, {DotLike}}}, 686, Act::Join},
        {"C2.17.11", {111}, {{{144}}}, 3020, Act::Join},
        {"C2.17.12", {111}, {{{16, 311, 3107}}}, 309, Act::Join},
        {"C2.17.13", {111}, {{{310}}}, 1762, Act::Join},
        {"C2.17.14", {111}, {{{112}}}, 113, Act::Join},
        {"C2.17.15", {111}, {{{306, 613}}}, 239, Act::Join},
        {"C2.17.16", {111}, {{{512}}}, 3022, Act::Join},
        {"C2.17.17", {111}, {{{822}}}, 3040, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The companion 378 in C2.19.2 is what C2.21.1 makes from 161, and the result 379 is also reached
// directly by C2.21.3.
void combinationSet2Block19(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.19.1", {344}, {{{20, 163}}}, 275, Act::Join},
        {"C2.19.2", {344}, {{{378}}}, 379, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The same result is reached from parts joined to different degrees. 201 with 1076 and 619 gives
// 1731 at once; if 1076 and 619 have already become 1836 through C2.12.9, C2.20.6 still gives
// 1731. C2.20.8 stays above C2.20.9 because it needs 758 as well as 777.
void combinationSet2Block20(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.20.1", {201}, {{{1076}, {139}}}, 946, Act::Join},
        {"C2.20.2", {201}, {{{1076}, {619, 620}}}, 1731, Act::Join},
        {"C2.20.3", {201}, {{{260}, {872}}}, 946, Act::Join},
        {"C2.20.4", {201}, {{{260}, {50, 3706}}}, 1731, Act::Join},
        {"C2.20.5", {201}, {{{260}, {478}, {75, 306, 613}}}, 946, Act::Join},
        {"C2.20.6", {201}, {{{1836}}}, 1731, Act::Join},
        {"C2.20.7", {201}, {{{1890}}}, 946, Act::Join},
        {"C2.20.8", {201}, {{{777}, {758}}}, 3430, Act::Join},
        {"C2.20.9", {201}, {{{777}}}, 3713, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The starting code 161 is what C2.12.5 makes from 1076 and 61, so these rows carry on from a join
// made there.
void combinationSet2Block21(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.21.1", {161}, {{{19, 1444, 1617}}}, 378, Act::Join},
        {"C2.21.2", {161}, {{{99, 137}}}, 336, Act::Join},
        {"C2.21.3", {161}, {{{114}}}, 379, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

void combinationSet2Block24(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.24.1", {99, 137}, {{{285, 1444, 1617}}}, 25, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, false);
}

// The single-companion row stands last, below those that ask for two. Its result 556 is the first
// companion in C2.30.1.
void combinationSet2Block26(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.26.1", {61}, {{{61}, {61}}}, 1069, Act::Join},
        {"C2.26.2", {61}, {{{61}, {61}}}, 706, Act::Join},
        {"C2.26.3", {61}, {{{61}}}, 556, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// No companion code occurs in two rows of this table, so one companion can fit only one row. A new
// row that repeats a code would make the order matter.
void combinationSet2Block27(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.27.1", {245, 1790}, {{{20}}}, 244, Act::Join},
        {"C2.27.2", {245, 1790}, {{{22}}}, 110, Act::Join},
        {"C2.27.3", {245, 1790}, {{{72, 317, 636}}}, 590, Act::Join},
        {"C2.27.4", {245, 1790}, {{{706}}}, 592, Act::Join},
        {"C2.27.5", {245, 1790}, {{{657}}}, 718, Act::Join},
        {"C2.27.6", {245, 1790}, {{{1227}}}, 1228, Act::Join},
        {"C2.27.7", {245, 1790}, {{{2, 652}}}, 1515, Act::Join},
        {"C2.27.8", {245, 1790}, {{{542}}}, 1483, Act::Join},
        {"C2.27.9", {245, 1790}, {{{146}}}, 1537, Act::Join},
        {"C2.27.10", {245, 1790}, {{{184}}}, 3136, Act::Join},
        {"C2.27.11", {245, 1790}, {{{514}}}, 3282, Act::Join},
        {"C2.27.12", {245, 1790}, {{{534}}}, 3479, Act::Join},
        {"C2.27.13", {245, 1790}, {{{66}}}, 3529, Act::Join},
        {"C2.27.14", {245, 1790}, {{{589}}}, 3687, Act::Join},
        {"C2.27.15", {245, 1790}, {{{121, 540, 1765}}}, 1273, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// 280 is reached in two ways: 421 with 600, or 421 with 1065 and one of 19, 199, 1444 and 1617.
void combinationSet2Block28(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.28.1", {421}, {{{600}}}, 280, Act::Join},
        {"C2.28.2", {421}, {{{1047}}}, 3000, Act::Join},
        {"C2.28.3", {421}, {{{1224}}}, 3003, Act::Join},
        {"C2.28.4", {421}, {{{211}}}, 3137, Act::Join},
        {"C2.28.5", {421}, {{{1065}, {19, 199, 1444, 1617}}}, 280, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// The starting codes are those of block 14, but neither 321 nor 968 is a companion there, so the
// two tables do not compete for the same pair.
void combinationSet2Block29(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.29.1", {235, 1309}, {{{321, 968}}}, 86, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

// C2.30.1 needs both 556 and one of four further codes; 88 with 556 alone matches no row here.
void combinationSet2Block30(CombinationContext& ctx)
{
    static const Row rows[] = {
        {"C2.30.1", {88}, {{{556}, {2140, 3007, 3008, 3603}}}, 236, Act::Join},
        {"C2.30.2", {88}, {{{17, 1877}}}, 1182, Act::Join},
        {"C2.30.3", {88}, {{{206, 325}}}, 237, Act::Join},
        {"C2.30.4", {88}, {{{1067}}}, 703, Act::Join},
    };
    RunRows(ctx, TraceSet2, rows, true);
}

}  // namespace recogniser::comb
