// Combination set 2: its blocks in rule order, each followed by the
// break check except where a block runs straight into the next.

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set2/CombinationSet2Blocks.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

// Runs the 106 blocks of the set in a fixed order over one shared context, so a radical joined by
// one block is there for the blocks after it. Between blocks the pad is asked whether to break
// off, and a yes ends the run at once; joins made so far stay, since nothing here undoes them. The
// order is part of the rules: some blocks take as seeds or partners the codes that earlier ones
// make, and swapping them would lose those joins for this run. CrossingCount is cleared once,
// before the first block.
void ApplyCombinationRules2(CombinationContext& ctx)
{
    using namespace comb;
    // Set to zero before any block runs, so the set does not start from a count left by earlier
    // work.
    CrossingCount = 0;
    combinationSet2Block1(ctx);
    if (PadCheckForBreak())
        return;
    // Block 2 seeds on 728, which block 1 makes from a 727 or 1014 beside a 117 or 182.
    combinationSet2Block2(ctx);
    if (PadCheckForBreak())
        return;
    // A 3636 made here is a partner in block 8, where it gives 3474.
    combinationSet2Block3(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block4(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block5(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block6(ctx);
    if (PadCheckForBreak())
        return;
    // Block 7 works on a 1186 and reads its two key points. Block 6 makes that code and fills the
    // points, so it has to come first.
    combinationSet2Block7(ctx);
    if (PadCheckForBreak())
        return;
    // A 1167 from this block is taken up by block 12, which joins it with a 1076 to 854.
    combinationSet2Block8(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block9(ctx);
    if (PadCheckForBreak())
        return;
    // The 405 and 146 made here are partners in blocks 23 and 27.
    combinationSet2Block10(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block11(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block12(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block13(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block14(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block15(ctx);
    // Block 15 makes the 1224 that block 16 seeds on, and no break can fall between the two.
    combinationSet2Block16(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block17(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block18(ctx);
    if (PadCheckForBreak())
        return;
    // Block 19 seeds on 344, one of the results of block 18, so it must follow it.
    combinationSet2Block19(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block20(ctx);
    if (PadCheckForBreak())
        return;
    // The seed 161 comes out of block 12 and the partner 114 out of block 18.
    combinationSet2Block21(ctx);
    if (PadCheckForBreak())
        return;
    // By now 1050 and 777 from blocks 11 and 12, and 114 and 3670 from block 18, may stand inside
    // the seeds of this block.
    combinationSet2Block22(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block23(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block24(ctx);
    // Block 25 starts whatever block 24 did, because the pad is not asked in between.
    combinationSet2Block25(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block26(ctx);
    if (PadCheckForBreak())
        return;
    // Partners 657, 1227 and 706 come from blocks 22, 23 and 26, so this block runs after all
    // three.
    combinationSet2Block27(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block28(ctx);
    if (PadCheckForBreak())
        return;
    // The seeds are those of block 14, but a 321 reaches this block only if block 15 has not
    // already joined it.
    combinationSet2Block29(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block30(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block31(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block32(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block33(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block34(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block35(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block36(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block37(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block38(ctx);
    // A break asked for during block 38 is acted on only once block 39 has run too.
    combinationSet2Block39(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block40(ctx);
    // Blocks 40 and 41 form one stretch in the same way.
    combinationSet2Block41(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block42(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block43(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block44(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block45(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block46(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block47(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block48(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block49(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block50(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block51(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block52(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block53(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block54(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block55(ctx);
    // The break check for block 55 is the one after block 56.
    combinationSet2Block56(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block57(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block58(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block59(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block60(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block61(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block62(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block63(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block64(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block65(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block66(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block67(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block68(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block69(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block70(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block71(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block72(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block73(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block74(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block75(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block76(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block77(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block78(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block79(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block80(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block81(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block82(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block83(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block84(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block85(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block86(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block87(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block88(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block89(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block90(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block91(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block92(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block93(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block94(ctx);
    // A true answer from the pad can end the run before block 94 or after block 95, but not
    // between them.
    combinationSet2Block95(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block96(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block97(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block98(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block99(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block100(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block101(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block102(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block103(ctx);
    // Blocks 103 and 104 share the check that follows.
    combinationSet2Block104(ctx);
    if (PadCheckForBreak())
        return;
    combinationSet2Block105(ctx);
    if (PadCheckForBreak())
        return;
    // No check is needed after the last block, since the function ends here anyway.
    combinationSet2Block106(ctx);
}

}  // namespace recogniser
