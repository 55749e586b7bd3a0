/*
 * Declares the 106 blocks of the set and the number they trace under, so that the function running
 * the set and the sources defining the blocks share one signature. Each block takes the same
 * CombinationContext by reference and returns nothing: its effect shows in the codes of the
 * radicals it joins, which is how one block feeds the next. The order of the declarations has no
 * say in when a block runs; ApplyCombinationRules3 calls them one by one and fixes that. A new
 * block therefore needs both a declaration here and a call there.
 */
#pragma once
// Combination set 3: its blocks in rule order, for the set's own
// sources and its tests.

#include "recogniser/combination/CombinationSet2Rows.h"

namespace recogniser::comb {

// Handed to RunRows by the table blocks and, under the short name S3, to JoinTraced by the
// hand-written ones. The rule names passed along with it start with C3, so the number 13 and the
// prefix C3 belong to the same set.
constexpr int TraceSet3 = 13;   // "set 13" in the trace

// Blocks 1, 6, 11, 13, 18, 20, 27 and 55 are written out as nested searches, whereas blocks such
// as 2 to 5 hand a table of rows to RunRows.
void combinationSet3Block1(CombinationContext& ctx);
void combinationSet3Block2(CombinationContext& ctx);
void combinationSet3Block3(CombinationContext& ctx);
void combinationSet3Block4(CombinationContext& ctx);
void combinationSet3Block5(CombinationContext& ctx);
void combinationSet3Block6(CombinationContext& ctx);
void combinationSet3Block7(CombinationContext& ctx);
void combinationSet3Block8(CombinationContext& ctx);
void combinationSet3Block9(CombinationContext& ctx);
void combinationSet3Block10(CombinationContext& ctx);
void combinationSet3Block11(CombinationContext& ctx);
void combinationSet3Block12(CombinationContext& ctx);
void combinationSet3Block13(CombinationContext& ctx);
void combinationSet3Block14(CombinationContext& ctx);
void combinationSet3Block15(CombinationContext& ctx);
void combinationSet3Block16(CombinationContext& ctx);
void combinationSet3Block17(CombinationContext& ctx);
void combinationSet3Block18(CombinationContext& ctx);
void combinationSet3Block19(CombinationContext& ctx);
void combinationSet3Block20(CombinationContext& ctx);
void combinationSet3Block21(CombinationContext& ctx);
void combinationSet3Block22(CombinationContext& ctx);
void combinationSet3Block23(CombinationContext& ctx);
void combinationSet3Block24(CombinationContext& ctx);
void combinationSet3Block25(CombinationContext& ctx);
void combinationSet3Block26(CombinationContext& ctx);
// Can recode a 61 to 533 just before joining it, so a radical may be joined under another code
// than the one it had when the block began.
void combinationSet3Block27(CombinationContext& ctx);
void combinationSet3Block28(CombinationContext& ctx);
void combinationSet3Block29(CombinationContext& ctx);
void combinationSet3Block30(CombinationContext& ctx);
void combinationSet3Block31(CombinationContext& ctx);
void combinationSet3Block32(CombinationContext& ctx);
void combinationSet3Block33(CombinationContext& ctx);
void combinationSet3Block34(CombinationContext& ctx);
void combinationSet3Block35(CombinationContext& ctx);
void combinationSet3Block36(CombinationContext& ctx);
void combinationSet3Block37(CombinationContext& ctx);
void combinationSet3Block38(CombinationContext& ctx);
void combinationSet3Block39(CombinationContext& ctx);
void combinationSet3Block40(CombinationContext& ctx);
void combinationSet3Block41(CombinationContext& ctx);
void combinationSet3Block42(CombinationContext& ctx);
void combinationSet3Block43(CombinationContext& ctx);
void combinationSet3Block44(CombinationContext& ctx);
void combinationSet3Block45(CombinationContext& ctx);
void combinationSet3Block46(CombinationContext& ctx);
void combinationSet3Block47(CombinationContext& ctx);
void combinationSet3Block48(CombinationContext& ctx);
void combinationSet3Block49(CombinationContext& ctx);
void combinationSet3Block50(CombinationContext& ctx);
void combinationSet3Block51(CombinationContext& ctx);
void combinationSet3Block52(CombinationContext& ctx);
void combinationSet3Block53(CombinationContext& ctx);
void combinationSet3Block54(CombinationContext& ctx);
// Defined in CombinationSet3Blocks1To53.cpp, among the hand-written blocks at its end, in spite of
// its number.
void combinationSet3Block55(CombinationContext& ctx);
void combinationSet3Block56(CombinationContext& ctx);
void combinationSet3Block57(CombinationContext& ctx);
void combinationSet3Block58(CombinationContext& ctx);
void combinationSet3Block59(CombinationContext& ctx);
void combinationSet3Block60(CombinationContext& ctx);
void combinationSet3Block61(CombinationContext& ctx);
void combinationSet3Block62(CombinationContext& ctx);
void combinationSet3Block63(CombinationContext& ctx);
void combinationSet3Block64(CombinationContext& ctx);
void combinationSet3Block65(CombinationContext& ctx);
void combinationSet3Block66(CombinationContext& ctx);
void combinationSet3Block67(CombinationContext& ctx);
void combinationSet3Block68(CombinationContext& ctx);
void combinationSet3Block69(CombinationContext& ctx);
void combinationSet3Block70(CombinationContext& ctx);
void combinationSet3Block71(CombinationContext& ctx);
void combinationSet3Block72(CombinationContext& ctx);
void combinationSet3Block73(CombinationContext& ctx);
void combinationSet3Block74(CombinationContext& ctx);
void combinationSet3Block75(CombinationContext& ctx);
void combinationSet3Block76(CombinationContext& ctx);
void combinationSet3Block77(CombinationContext& ctx);
void combinationSet3Block78(CombinationContext& ctx);
void combinationSet3Block79(CombinationContext& ctx);
void combinationSet3Block80(CombinationContext& ctx);
void combinationSet3Block81(CombinationContext& ctx);
void combinationSet3Block82(CombinationContext& ctx);
void combinationSet3Block83(CombinationContext& ctx);
void combinationSet3Block84(CombinationContext& ctx);
void combinationSet3Block85(CombinationContext& ctx);
void combinationSet3Block86(CombinationContext& ctx);
void combinationSet3Block87(CombinationContext& ctx);
void combinationSet3Block88(CombinationContext& ctx);
void combinationSet3Block89(CombinationContext& ctx);
void combinationSet3Block90(CombinationContext& ctx);
void combinationSet3Block91(CombinationContext& ctx);
void combinationSet3Block92(CombinationContext& ctx);
// Runs straight into block 94, so work added to either one lengthens the stretch in which a break
// goes unnoticed.
void combinationSet3Block93(CombinationContext& ctx);
void combinationSet3Block94(CombinationContext& ctx);
void combinationSet3Block95(CombinationContext& ctx);
void combinationSet3Block96(CombinationContext& ctx);
void combinationSet3Block97(CombinationContext& ctx);
void combinationSet3Block98(CombinationContext& ctx);
void combinationSet3Block99(CombinationContext& ctx);
void combinationSet3Block100(CombinationContext& ctx);
void combinationSet3Block101(CombinationContext& ctx);
void combinationSet3Block102(CombinationContext& ctx);
void combinationSet3Block103(CombinationContext& ctx);
void combinationSet3Block104(CombinationContext& ctx);
void combinationSet3Block105(CombinationContext& ctx);
// The last block: control goes back to the caller of the set right after it, so a code made here
// is not seen by another block in the same call.
void combinationSet3Block106(CombinationContext& ctx);

}  // namespace recogniser::comb
