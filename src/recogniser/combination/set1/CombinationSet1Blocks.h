/*
 * Declares the 176 rule blocks of the set, all with one signature, so that the set's table can
 * hold them as plain function pointers and a test can call any one by itself. A block takes the
 * radicals in the context, looks for seeds and their partners, and leaves its result in the
 * context or the direct kanji result. Blocks neither recount nor check for a break on their own
 * behalf: the table in the set's procedure decides that. A test that calls several in a row must
 * therefore place the recounts as the table does to see the same slot counts. The notes below mark
 * where those runs begin and end, and where one block depends on another.
 */
#pragma once
// Combination set 1: its blocks in rule order, for the set's own sources and
// its tests (which call the blocks one by one).

#include "recogniser/combination/CombinationKit.h"

namespace recogniser::cset1 {

// This is the trace's number for the set and differs from the labels, which begin with C1. Being
// constexpr at namespace scope it has internal linkage, so several sources can include this header
// without a clash.
constexpr int TraceSet = 11;   // "set 11" in the trace

// Blocks 1 to 29. The set's procedure places the recounts and break checks.
void combinationSet1Block1(CombinationContext& ctx);
void combinationSet1Block2(CombinationContext& ctx);
void combinationSet1Block3(CombinationContext& ctx);
// The recount after this block is the last one before block 29 has run.
void combinationSet1Block4(CombinationContext& ctx);
// Begins the first long run: from here on the slot count is the one made after block 4.
void combinationSet1Block5(CombinationContext& ctx);
void combinationSet1Block6(CombinationContext& ctx);
void combinationSet1Block7(CombinationContext& ctx);
void combinationSet1Block8(CombinationContext& ctx);
void combinationSet1Block9(CombinationContext& ctx);
void combinationSet1Block10(CombinationContext& ctx);
void combinationSet1Block11(CombinationContext& ctx);
void combinationSet1Block12(CombinationContext& ctx);
void combinationSet1Block13(CombinationContext& ctx);
void combinationSet1Block14(CombinationContext& ctx);
void combinationSet1Block15(CombinationContext& ctx);
void combinationSet1Block16(CombinationContext& ctx);
void combinationSet1Block17(CombinationContext& ctx);
void combinationSet1Block18(CombinationContext& ctx);
void combinationSet1Block19(CombinationContext& ctx);
void combinationSet1Block20(CombinationContext& ctx);
void combinationSet1Block21(CombinationContext& ctx);
void combinationSet1Block22(CombinationContext& ctx);
void combinationSet1Block23(CombinationContext& ctx);
void combinationSet1Block24(CombinationContext& ctx);
void combinationSet1Block25(CombinationContext& ctx);
void combinationSet1Block26(CombinationContext& ctx);
void combinationSet1Block27(CombinationContext& ctx);
void combinationSet1Block28(CombinationContext& ctx);
// Still starts on the count made after block 4; the recount that closes the run comes after it.
void combinationSet1Block29(CombinationContext& ctx);
// Blocks 30 to 49.
void combinationSet1Block30(CombinationContext& ctx);
void combinationSet1Block31(CombinationContext& ctx);
void combinationSet1Block32(CombinationContext& ctx);
void combinationSet1Block33(CombinationContext& ctx);
void combinationSet1Block34(CombinationContext& ctx);
void combinationSet1Block35(CombinationContext& ctx);
void combinationSet1Block36(CombinationContext& ctx);
void combinationSet1Block37(CombinationContext& ctx);
void combinationSet1Block38(CombinationContext& ctx);
void combinationSet1Block39(CombinationContext& ctx);
void combinationSet1Block40(CombinationContext& ctx);
void combinationSet1Block41(CombinationContext& ctx);
void combinationSet1Block42(CombinationContext& ctx);
void combinationSet1Block43(CombinationContext& ctx);
void combinationSet1Block44(CombinationContext& ctx);
void combinationSet1Block45(CombinationContext& ctx);
void combinationSet1Block46(CombinationContext& ctx);
void combinationSet1Block47(CombinationContext& ctx);
void combinationSet1Block48(CombinationContext& ctx);
// Closes the run begun by block 30, so it too starts on the count made after block 29.
void combinationSet1Block49(CombinationContext& ctx);
// Blocks 50 to 66.
void combinationSet1Block50(CombinationContext& ctx);
// Starts on the count made after block 49, since block 50 is followed by a break check only.
void combinationSet1Block51(CombinationContext& ctx);
void combinationSet1Block52(CombinationContext& ctx);
void combinationSet1Block53(CombinationContext& ctx);
void combinationSet1Block54(CombinationContext& ctx);
void combinationSet1Block55(CombinationContext& ctx);
// Blocks 56, 57 and 58 share one slot count; the recount follows block 58.
void combinationSet1Block56(CombinationContext& ctx);
void combinationSet1Block57(CombinationContext& ctx);
void combinationSet1Block58(CombinationContext& ctx);
void combinationSet1Block59(CombinationContext& ctx);
void combinationSet1Block60(CombinationContext& ctx);
void combinationSet1Block61(CombinationContext& ctx);
// Blocks 62, 63 and 64 share one slot count; the recount follows block 64.
void combinationSet1Block62(CombinationContext& ctx);
void combinationSet1Block63(CombinationContext& ctx);
void combinationSet1Block64(CombinationContext& ctx);
void combinationSet1Block65(CombinationContext& ctx);
void combinationSet1Block66(CombinationContext& ctx);
// Blocks 67 to 86.
void combinationSet1Block67(CombinationContext& ctx);
void combinationSet1Block68(CombinationContext& ctx);
void combinationSet1Block69(CombinationContext& ctx);
void combinationSet1Block70(CombinationContext& ctx);
void combinationSet1Block71(CombinationContext& ctx);
void combinationSet1Block72(CombinationContext& ctx);
void combinationSet1Block73(CombinationContext& ctx);
void combinationSet1Block74(CombinationContext& ctx);
// Runs straight into block 76, with no recount or break check between them.
void combinationSet1Block75(CombinationContext& ctx);
void combinationSet1Block76(CombinationContext& ctx);
void combinationSet1Block77(CombinationContext& ctx);
// Runs straight into block 79 in the same way.
void combinationSet1Block78(CombinationContext& ctx);
void combinationSet1Block79(CombinationContext& ctx);
void combinationSet1Block80(CombinationContext& ctx);
void combinationSet1Block81(CombinationContext& ctx);
void combinationSet1Block82(CombinationContext& ctx);
void combinationSet1Block83(CombinationContext& ctx);
void combinationSet1Block84(CombinationContext& ctx);
void combinationSet1Block85(CombinationContext& ctx);
void combinationSet1Block86(CombinationContext& ctx);
// Blocks 87 to 93.
void combinationSet1Block87(CombinationContext& ctx);
void combinationSet1Block88(CombinationContext& ctx);
// Runs straight into block 90 in the same way.
void combinationSet1Block89(CombinationContext& ctx);
void combinationSet1Block90(CombinationContext& ctx);
void combinationSet1Block91(CombinationContext& ctx);
void combinationSet1Block92(CombinationContext& ctx);
void combinationSet1Block93(CombinationContext& ctx);
// Blocks 94 to 100.
void combinationSet1Block94(CombinationContext& ctx);
void combinationSet1Block95(CombinationContext& ctx);
void combinationSet1Block96(CombinationContext& ctx);
void combinationSet1Block97(CombinationContext& ctx);
void combinationSet1Block98(CombinationContext& ctx);
void combinationSet1Block99(CombinationContext& ctx);
void combinationSet1Block100(CombinationContext& ctx);
// Blocks 101 to 103.
void combinationSet1Block101(CombinationContext& ctx);
// Joins a 510 with what stands directly under it and runs straight into block 103, which has other
// seed codes.
void combinationSet1Block102(CombinationContext& ctx);
// Shares its seed codes 226, 520 and 950 with block 104 and has the first claim on them. A 431
// directly above the seed is taken here, one to its right in block 104.
void combinationSet1Block103(CombinationContext& ctx);
// Blocks 104 to 108.
void combinationSet1Block104(CombinationContext& ctx);
// Each 239 is joined with one partner at most, and the partner's code alone picks the result.
void combinationSet1Block105(CombinationContext& ctx);
// Must stay ahead of block 107: both can use a 509 with a 211 directly under it, and here a 225
// claims the two first.
void combinationSet1Block106(CombinationContext& ctx);
// Needs all four of its radicals, and runs straight into block 108 without a recount.
void combinationSet1Block107(CombinationContext& ctx);
// Starts on the count made after block 106, as block 107 is not followed by a recount.
void combinationSet1Block108(CombinationContext& ctx);
// Blocks 109 to 114 (the end of the first half).
void combinationSet1Block109(CombinationContext& ctx);
// Starts on the count made after block 108, because block 109 runs straight into it.
void combinationSet1Block110(CombinationContext& ctx);
void combinationSet1Block111(CombinationContext& ctx);
void combinationSet1Block112(CombinationContext& ctx);
void combinationSet1Block113(CombinationContext& ctx);
void combinationSet1Block114(CombinationContext& ctx);
// Blocks 115 to 130.
void combinationSet1Block115(CombinationContext& ctx);
void combinationSet1Block116(CombinationContext& ctx);
void combinationSet1Block117(CombinationContext& ctx);
void combinationSet1Block118(CombinationContext& ctx);
// Runs straight into block 120, with no recount or break check between them.
void combinationSet1Block119(CombinationContext& ctx);
void combinationSet1Block120(CombinationContext& ctx);
void combinationSet1Block121(CombinationContext& ctx);
void combinationSet1Block122(CombinationContext& ctx);
void combinationSet1Block123(CombinationContext& ctx);
void combinationSet1Block124(CombinationContext& ctx);
void combinationSet1Block125(CombinationContext& ctx);
void combinationSet1Block126(CombinationContext& ctx);
void combinationSet1Block127(CombinationContext& ctx);
void combinationSet1Block128(CombinationContext& ctx);
void combinationSet1Block129(CombinationContext& ctx);
void combinationSet1Block130(CombinationContext& ctx);
// Blocks 131 to 145.
void combinationSet1Block131(CombinationContext& ctx);
void combinationSet1Block132(CombinationContext& ctx);
void combinationSet1Block133(CombinationContext& ctx);
void combinationSet1Block134(CombinationContext& ctx);
void combinationSet1Block135(CombinationContext& ctx);
void combinationSet1Block136(CombinationContext& ctx);
void combinationSet1Block137(CombinationContext& ctx);
// Begins a run of five blocks, 138 to 142, on the count made after block 137.
void combinationSet1Block138(CombinationContext& ctx);
void combinationSet1Block139(CombinationContext& ctx);
void combinationSet1Block140(CombinationContext& ctx);
void combinationSet1Block141(CombinationContext& ctx);
// Closes that run: the recount and the break check follow it.
void combinationSet1Block142(CombinationContext& ctx);
void combinationSet1Block143(CombinationContext& ctx);
void combinationSet1Block144(CombinationContext& ctx);
void combinationSet1Block145(CombinationContext& ctx);
// Blocks 146 to 160.
void combinationSet1Block146(CombinationContext& ctx);
void combinationSet1Block147(CombinationContext& ctx);
// Runs straight into block 149.
void combinationSet1Block148(CombinationContext& ctx);
void combinationSet1Block149(CombinationContext& ctx);
void combinationSet1Block150(CombinationContext& ctx);
void combinationSet1Block151(CombinationContext& ctx);
void combinationSet1Block152(CombinationContext& ctx);
void combinationSet1Block153(CombinationContext& ctx);
void combinationSet1Block154(CombinationContext& ctx);
void combinationSet1Block155(CombinationContext& ctx);
void combinationSet1Block156(CombinationContext& ctx);
void combinationSet1Block157(CombinationContext& ctx);
void combinationSet1Block158(CombinationContext& ctx);
void combinationSet1Block159(CombinationContext& ctx);
// Runs straight into block 161, although the two stand in different groups of this list.
void combinationSet1Block160(CombinationContext& ctx);
// Blocks 161 to 176.
void combinationSet1Block161(CombinationContext& ctx);
void combinationSet1Block162(CombinationContext& ctx);
void combinationSet1Block163(CombinationContext& ctx);
void combinationSet1Block164(CombinationContext& ctx);
void combinationSet1Block165(CombinationContext& ctx);
void combinationSet1Block166(CombinationContext& ctx);
void combinationSet1Block167(CombinationContext& ctx);
void combinationSet1Block168(CombinationContext& ctx);
void combinationSet1Block169(CombinationContext& ctx);
void combinationSet1Block170(CombinationContext& ctx);
void combinationSet1Block171(CombinationContext& ctx);
void combinationSet1Block172(CombinationContext& ctx);
void combinationSet1Block173(CombinationContext& ctx);
void combinationSet1Block174(CombinationContext& ctx);
void combinationSet1Block175(CombinationContext& ctx);
// Has a recount and a break check after it like its neighbours, so the caller gets a context with
// a current count.
void combinationSet1Block176(CombinationContext& ctx);

}  // namespace recogniser::cset1
