#pragma once
// Assembly set 8, shared by its block files: the blocks in rule order, the
// code words its rules read and write, and the small helpers that record
// what a rule did. For the set's own sources only (the tests call the blocks
// one by one).
//
// Most rules of the set re-kind one element on trial: the trial loop gives
// it a new kind and a trial code in HintCode, and the restoring loop before
// it gives the old kind back (a direct write, no stamp, no change flag) in a
// later pass that changed nothing up to there.

#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeDirection.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set8 {

constexpr int TraceSet = 8;   // "set 8" in the trace

// Blocks 1 to 34 of the set, in rule order.
void ruleSet8Block1();    // radical 403, a dot or hook in a frame, an upright and its neighbour
void ruleSet8Block2();    // radical 3007
void ruleSet8Block3();    // a small sign over a horizontal
void ruleSet8Block4();    // a frame with a vertical through its top
void ruleSet8Block5();    // kind 106 to 52
void ruleSet8Block6();    // a vertical and a box corner; kind 33 with two like strokes
void ruleSet8Block7();    // a dot under a kind-150 element
void ruleSet8Block8();    // kinds 128, 113, 140, 124, 114; trial 112
void ruleSet8Block9();    // trial 34
void ruleSet8Block10();   // kind 131; trial 582
void ruleSet8Block11();   // single-element corrections; trial 3333
void ruleSet8Block12();   // trial 1770 / 1111
void ruleSet8Block13();   // trial 2323
void ruleSet8Block14();   // trial 160
void ruleSet8Block15();   // an upright crossed by a horizontal
void ruleSet8Block16();   // trial 2162
void ruleSet8Block17();   // trial 1146
void ruleSet8Block18();   // trial 1772
void ruleSet8Block19();   // trial 505
void ruleSet8Block20();   // trial 1035
void ruleSet8Block21();   // kind 17 crossed
void ruleSet8Block22();   // trial 187 (kind 23)
void ruleSet8Block23();   // trial 1814
void ruleSet8Block24();   // trial 302
void ruleSet8Block25();   // trial 8021
void ruleSet8Block26();   // trial 1546
void ruleSet8Block27();   // trial 1221
void ruleSet8Block28();   // trial 648
void ruleSet8Block29();   // trial 1771
void ruleSet8Block30();   // kind 53 to 1
void ruleSet8Block31();   // trial 29
void ruleSet8Block32();   // trial 1768
void ruleSet8Block33();   // kind 32 to 37
void ruleSet8Block34();   // radical 613; trial 187 (kind 44)
void ruleSet8Block35();   // trial 302 (kinds 57, 59)
void ruleSet8Block36();   // trial 1776
void ruleSet8Block37();   // a dot or hook by an upright; a dot on a box; trial 176
void ruleSet8Block38();   // trial 28
void ruleSet8Block39();   // kind 170 to 40; trial 8000
void ruleSet8Block40();   // trial 2222, restored here for blocks 42, 43 and 64 too
void ruleSet8Block41();   // trial 3434
void ruleSet8Block42();   // kind 108 to 9; a thin upright to 1
void ruleSet8Block43();   // a thin flat stroke to 2
void ruleSet8Block44();   // trial 94
void ruleSet8Block45();   // kinds 16, 4, 103/13, 118/133
void ruleSet8Block46();   // thirteen corrections of single kinds; trials 6262 and 1165
void ruleSet8Block47();   // trial 111
void ruleSet8Block48();   // trial 6666
void ruleSet8Block49();   // trial 1165 (kinds 11, 52)
void ruleSet8Block50();   // trial 75
void ruleSet8Block51();   // trial 1022
void ruleSet8Block52();   // kind 16/24 beside a hook
void ruleSet8Block53();   // trial 1769
void ruleSet8Block54();   // kind 24 on a stroke; trial 516
void ruleSet8Block55();   // trial 306
void ruleSet8Block56();   // trial 1008
void ruleSet8Block57();   // kinds 136, 106, 121, 132; trial 821
void ruleSet8Block58();   // trial 5555
void ruleSet8Block59();   // kind 16 standing on a wide stroke
void ruleSet8Block60();   // a straightened stroke gets its former kind back
void ruleSet8Block61();   // a leaning upright at a crossing
void ruleSet8Block62();   // straightening
void ruleSet8Block63();   // a wide kind 3 across a tall stroke; kind 1/24 (505); trial 69
void ruleSet8Block64();   // a short upright crossed by horizontals
void ruleSet8Block65();   // trial 4444
void ruleSet8Block66();   // trials 6010 and 7888; two uprights as radical 6002
void ruleSet8Block67();   // kinds 126, 40; strokes along a kind-66 element
void ruleSet8Block68();   // loop-shaped kinds to 66
void ruleSet8Block69();   // kind 143 to 66

// The straightening rule turns a stroke the way it is read by its ends:
// the shape rule every new stroke gets (turn-backs at an end keep it as
// drawn; right-to-left and upward strokes are turned).
inline void ReverseStrokeByEnds(int i) { OrientStroke(i); }

// The gate of most rules: nothing merged or re-kinded so far in the pass.
inline bool unchanged() { return !AssemblyChanged; }
// The element has never taken another in.
inline bool neverMerged(int i) { return El(i).Companions[1] == 0; }
// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

// The radical slots of the pass, from 1 up to the first free one: the first
// that passes, or the free slot (or 101) where the scan ended.
template <typename Test>
int ScanPassRadicals(Test pass)
{
    int r = 1;
    while (r <= 100 && RecognizedRadicals[r].Code != 0 && !pass(r))
        ++r;
    return r;
}
inline bool isRadicalSlotFree(int r) { return r > 100 || RecognizedRadicals[r].Code == 0; }

// One trial pair of the simple form: the restoring loop (an element of the
// trial kind carrying the trial code gets back a fixed kind, or its saved
// kind when restoreTo is 0), then the trial loop (an element passing
// `seed`, without the trial code, is re-kinded and given the code). Both
// loops act only while nothing has changed in the pass.
struct TrialPair {
    const char* restoreLabel;
    const char* trialLabel;
    int trialKind;
    int code;
    int restoreTo;            // 0: the saved kind
    bool (*seed)(int i);      // the starting kind and the seed's own tests
};
void RunTrialPair(const TrialPair& pair);
// The restoring loop alone: an element of one of `kinds` carrying the trial
// code gets back `restoreTo` (0: its saved kind) while nothing has changed.
void RestoreTrialKind(const char* label, std::initializer_list<int> kinds, int code, int restoreTo);

}  // namespace recogniser::set8
