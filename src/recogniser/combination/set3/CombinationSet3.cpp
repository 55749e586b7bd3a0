// Combination set 3: its blocks in rule order, each followed by the
// break check except where a block runs straight into the next.

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set3/CombinationSet3Blocks.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

// Runs the 106 blocks of the set on one context, strictly in number order. The order is part of
// the rules: a block sees the codes that earlier blocks left behind, so a radical joined early is
// gone for later blocks, and a code made early can be used by them. A true result from
// PadCheckForBreak ends the set at once, and nothing here undoes the joins made up to then. The
// void return gives the caller no sign of whether the set ran to its end.
void ApplyCombinationRules3(CombinationContext& ctx)
{
    using namespace comb;
    // Cleared once per call, ahead of the first block. Nothing else in this function clears it, so
    // what one block leaves in it is still there when the next one starts.
    CrossingCount = 0;
    combinationSet3Block1(ctx);
    if (PadCheckForBreak())
        return;
    // Blocks 2 and 3 both start from a 323, so block 3 gets just the ones that block 2 has not
    // joined.
    combinationSet3Block2(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block3(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block4(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block5(ctx);
    if (PadCheckForBreak())
        return;
    // This block looks for a 17 or 1877 before blocks 24, 25 and 31 do, so those blocks work with
    // the ones it has left.
    combinationSet3Block6(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block7(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block8(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block9(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block10(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block11(ctx);
    if (PadCheckForBreak())
        return;
    // C3.12.3 makes a 213, one of the partners that C3.23.2 looks for, so this block has to run
    // before block 23.
    combinationSet3Block12(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block13(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block14(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block15(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block16(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block17(ctx);
    if (PadCheckForBreak())
        return;
    // Blocks 8, 18, 19, 20 and 45 all look for a 387, and the first of them to join it keeps the
    // others from having it. This block also makes the 2187 that C3.42.8 looks for.
    combinationSet3Block18(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block19(ctx);
    if (PadCheckForBreak())
        return;
    // Makes the 1231 that C3.33.1 needs below its seed; if block 33 came first, it would miss a
    // 1231 built in this call.
    combinationSet3Block20(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block21(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block22(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block23(ctx);
    if (PadCheckForBreak())
        return;
    // C3.24.13 makes an 1838, which C3.26.2 accepts both as seed and as partner.
    combinationSet3Block24(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block25(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block26(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block27(ctx);
    if (PadCheckForBreak())
        return;
    // C3.28.2 makes an 803, the one seed code of block 29, so these two must keep their order.
    combinationSet3Block28(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block29(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block30(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block31(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block32(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block33(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block34(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block35(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block36(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block37(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block38(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block39(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block40(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block41(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block42(ctx);
    if (PadCheckForBreak())
        return;
    // C3.43.1 makes an 803 as well, but after block 29, so that one is not offered to C3.29.1 in
    // this call.
    combinationSet3Block43(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block44(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block45(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block46(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block47(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block48(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block49(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block50(ctx);
    if (PadCheckForBreak())
        return;
    // The 104 made here can be paired with another 104 by block 52.
    combinationSet3Block51(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block52(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block53(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block54(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block55(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block56(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block57(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block58(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block59(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block60(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block61(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block62(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block63(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block64(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block65(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block66(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block67(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block68(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block69(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block70(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block71(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block72(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block73(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block74(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block75(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block76(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block77(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block78(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block79(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block80(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block81(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block82(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block83(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block84(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block85(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block86(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block87(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block88(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block89(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block90(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block91(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block92(ctx);
    if (PadCheckForBreak())
        return;
    // Block 94 follows with no check in between, so a break that arrives during block 93 is acted
    // on only after block 94 has run too.
    combinationSet3Block93(ctx);
    combinationSet3Block94(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block95(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block96(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block97(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block98(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block99(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block100(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block101(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block102(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block103(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet3Block104(ctx);
    if (PadCheckForBreak())
        return;
    // The last two blocks also run as one stretch. No check is needed after block 106, because the
    // function returns there in any case.
    combinationSet3Block105(ctx);
    combinationSet3Block106(ctx);
}

}  // namespace recogniser
