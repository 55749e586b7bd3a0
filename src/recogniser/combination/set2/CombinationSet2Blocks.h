/*
 * Declares the 106 blocks of the set and the number they trace under. Each block takes the shared
 * context and returns nothing, so its results show only in the radicals, the context and the
 * recogniser's shared state. A block can be called singly, but it then finds only the radicals
 * already present, without those that earlier blocks would have joined. Adding a block needs a
 * declaration here, a definition, and a call at the right place in the set's runner.
 */
#pragma once
// Combination set 2: its blocks in rule order, for the set's own
// sources and its tests.

#include "recogniser/combination/CombinationSet2Rows.h"

namespace recogniser::comb {

// The number is 12 and not 2, so this set is found in a trace under 12 or by rule names that begin
// with C2.
constexpr int TraceSet2 = 12;   // "set 12" in the trace

// Needs a 117 or 182 as seed; with neither present it changes nothing.
void combinationSet2Block1(CombinationContext& ctx);
void combinationSet2Block2(CombinationContext& ctx);
void combinationSet2Block3(CombinationContext& ctx);
// Can turn a partner's code into 116 even when the join that follows is refused.
void combinationSet2Block4(CombinationContext& ctx);
// Besides joining, it can set DirectKanjiResult, which names a whole kanji and leaves the radicals
// live.
void combinationSet2Block5(CombinationContext& ctx);
// A 1186 made here carries the tops of its left and right parts as key points, and the next block
// depends on them.
void combinationSet2Block6(CombinationContext& ctx);
void combinationSet2Block7(CombinationContext& ctx);
void combinationSet2Block8(CombinationContext& ctx);
void combinationSet2Block9(CombinationContext& ctx);
// One of its rules also rewrites the code of a withdrawn partner after the join.
void combinationSet2Block10(CombinationContext& ctx);
void combinationSet2Block11(CombinationContext& ctx);
void combinationSet2Block12(CombinationContext& ctx);
void combinationSet2Block13(CombinationContext& ctx);
void combinationSet2Block14(CombinationContext& ctx);
// Passes false as the last argument of RunRows, as block 24 does; the other table blocks up to 30
// pass true.
void combinationSet2Block15(CombinationContext& ctx);
void combinationSet2Block16(CombinationContext& ctx);
void combinationSet2Block17(CombinationContext& ctx);
// May ask for another pass in place of a join. The request is left in the context, as there is no
// return value.
void combinationSet2Block18(CombinationContext& ctx);
void combinationSet2Block19(CombinationContext& ctx);
void combinationSet2Block20(CombinationContext& ctx);
void combinationSet2Block21(CombinationContext& ctx);
// Some of its results carry extra data: a VariantCode of 3722, or a bottom gap in ExtentA.
void combinationSet2Block22(CombinationContext& ctx);
void combinationSet2Block23(CombinationContext& ctx);
void combinationSet2Block24(CombinationContext& ctx);
// May try one seed several times in a call, since a seed that is still a 71 goes on to the later
// rules.
void combinationSet2Block25(CombinationContext& ctx);
void combinationSet2Block26(CombinationContext& ctx);
void combinationSet2Block27(CombinationContext& ctx);
void combinationSet2Block28(CombinationContext& ctx);
void combinationSet2Block29(CombinationContext& ctx);
void combinationSet2Block30(CombinationContext& ctx);
void combinationSet2Block31(CombinationContext& ctx);
void combinationSet2Block32(CombinationContext& ctx);
void combinationSet2Block33(CombinationContext& ctx);
void combinationSet2Block34(CombinationContext& ctx);
void combinationSet2Block35(CombinationContext& ctx);
void combinationSet2Block36(CombinationContext& ctx);
void combinationSet2Block37(CombinationContext& ctx);
void combinationSet2Block38(CombinationContext& ctx);
void combinationSet2Block39(CombinationContext& ctx);
void combinationSet2Block40(CombinationContext& ctx);
void combinationSet2Block41(CombinationContext& ctx);
void combinationSet2Block42(CombinationContext& ctx);
void combinationSet2Block43(CombinationContext& ctx);
void combinationSet2Block44(CombinationContext& ctx);
void combinationSet2Block45(CombinationContext& ctx);
void combinationSet2Block46(CombinationContext& ctx);
void combinationSet2Block47(CombinationContext& ctx);
void combinationSet2Block48(CombinationContext& ctx);
void combinationSet2Block49(CombinationContext& ctx);
void combinationSet2Block50(CombinationContext& ctx);
void combinationSet2Block51(CombinationContext& ctx);
void combinationSet2Block52(CombinationContext& ctx);
void combinationSet2Block53(CombinationContext& ctx);
void combinationSet2Block54(CombinationContext& ctx);
void combinationSet2Block55(CombinationContext& ctx);
void combinationSet2Block56(CombinationContext& ctx);
void combinationSet2Block57(CombinationContext& ctx);
void combinationSet2Block58(CombinationContext& ctx);
void combinationSet2Block59(CombinationContext& ctx);
void combinationSet2Block60(CombinationContext& ctx);
void combinationSet2Block61(CombinationContext& ctx);
void combinationSet2Block62(CombinationContext& ctx);
void combinationSet2Block63(CombinationContext& ctx);
void combinationSet2Block64(CombinationContext& ctx);
void combinationSet2Block65(CombinationContext& ctx);
void combinationSet2Block66(CombinationContext& ctx);
void combinationSet2Block67(CombinationContext& ctx);
void combinationSet2Block68(CombinationContext& ctx);
void combinationSet2Block69(CombinationContext& ctx);
void combinationSet2Block70(CombinationContext& ctx);
void combinationSet2Block71(CombinationContext& ctx);
void combinationSet2Block72(CombinationContext& ctx);
void combinationSet2Block73(CombinationContext& ctx);
void combinationSet2Block74(CombinationContext& ctx);
void combinationSet2Block75(CombinationContext& ctx);
void combinationSet2Block76(CombinationContext& ctx);
void combinationSet2Block77(CombinationContext& ctx);
void combinationSet2Block78(CombinationContext& ctx);
void combinationSet2Block79(CombinationContext& ctx);
void combinationSet2Block80(CombinationContext& ctx);
void combinationSet2Block81(CombinationContext& ctx);
void combinationSet2Block82(CombinationContext& ctx);
void combinationSet2Block83(CombinationContext& ctx);
void combinationSet2Block84(CombinationContext& ctx);
void combinationSet2Block85(CombinationContext& ctx);
void combinationSet2Block86(CombinationContext& ctx);
void combinationSet2Block87(CombinationContext& ctx);
void combinationSet2Block88(CombinationContext& ctx);
void combinationSet2Block89(CombinationContext& ctx);
void combinationSet2Block90(CombinationContext& ctx);
void combinationSet2Block91(CombinationContext& ctx);
void combinationSet2Block92(CombinationContext& ctx);
void combinationSet2Block93(CombinationContext& ctx);
void combinationSet2Block94(CombinationContext& ctx);
void combinationSet2Block95(CombinationContext& ctx);
void combinationSet2Block96(CombinationContext& ctx);
void combinationSet2Block97(CombinationContext& ctx);
void combinationSet2Block98(CombinationContext& ctx);
void combinationSet2Block99(CombinationContext& ctx);
void combinationSet2Block100(CombinationContext& ctx);
void combinationSet2Block101(CombinationContext& ctx);
void combinationSet2Block102(CombinationContext& ctx);
void combinationSet2Block103(CombinationContext& ctx);
void combinationSet2Block104(CombinationContext& ctx);
void combinationSet2Block105(CombinationContext& ctx);
// Last in the running order, so what it joins is seen by no other block in the same run.
void combinationSet2Block106(CombinationContext& ctx);

}  // namespace recogniser::comb
