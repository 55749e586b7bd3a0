#pragma once
// Assembly set 7, shared by its block files: the blocks in rule order and
// the helpers that record what a rule did. The set is a fallback: it runs
// only in a pass that nothing has changed so far, and mostly merges strokes
// into elements of new kinds for the later rules. For the set's own
// sources only (the tests call the blocks one by one).

#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set7 {

constexpr int TraceSet = 7;   // "set 7" in the trace

// The set's entry test: the driver's change test made in the middle of the
// pass. True when an element merged or re-kinded in this pass still stands.
bool PassAlreadyChanged();

void ruleSet7Block1();   // a left-falling stroke on a vertical or on another left-falling one
void ruleSet7Block2();   // a left-falling stroke, a rising bar and a tall stroke at its end
void ruleSet7Block3();   // a tall hook with a vertical and bars; a bent frame round a kind-42
void ruleSet7Block4();   // a bent frame with a stroke hanging at its right
void ruleSet7Block5();   // strokes in a row; kind 12 on a bar; kind 15/17 with a vertical; kind 3 with bars
void ruleSet7Block6();   // kinds 6, 23, 106, 176 with a kind-42 or a bar at the top
// Blocks 7 to 16 (AssemblyRuleSet7Blocks7To16.cpp): the seeds of kinds 42,
// 32/47, 19/8/13, 5/20, 48, 10, 40/43 and 41/42 with their partners.
void ruleSet7Block7();
void ruleSet7Block8();
void ruleSet7Block9();
void ruleSet7Block10();
void ruleSet7Block11();
void ruleSet7Block12();
void ruleSet7Block13();
void ruleSet7Block14();
void ruleSet7Block15();
void ruleSet7Block16();
// Blocks 17 to 40 (AssemblyRuleSet7Blocks17To40.cpp).
void ruleSet7Block17();
void ruleSet7Block18();
void ruleSet7Block19();
void ruleSet7Block20();
void ruleSet7Block21();
void ruleSet7Block22();
void ruleSet7Block23();
void ruleSet7Block24();
void ruleSet7Block25();
void ruleSet7Block26();
void ruleSet7Block27();
void ruleSet7Block28();
void ruleSet7Block29();
void ruleSet7Block30();
void ruleSet7Block31();
void ruleSet7Block32();
void ruleSet7Block33();
void ruleSet7Block34();
void ruleSet7Block35();
void ruleSet7Block36();
void ruleSet7Block37();
void ruleSet7Block38();
void ruleSet7Block39();
void ruleSet7Block40();
// Blocks 41 to 58 (AssemblyRuleSet7Blocks41To58.cpp).
void ruleSet7Block41();
void ruleSet7Block42();
void ruleSet7Block43();
void ruleSet7Block44();
void ruleSet7Block45();
void ruleSet7Block46();
void ruleSet7Block47();
void ruleSet7Block48();
void ruleSet7Block49();
void ruleSet7Block50();
void ruleSet7Block51();
void ruleSet7Block52();
void ruleSet7Block53();
void ruleSet7Block54();
void ruleSet7Block55();
void ruleSet7Block56();
void ruleSet7Block57();
void ruleSet7Block58();
// Blocks 59 to 70 (AssemblyRuleSet7Blocks59To70.cpp).
void ruleSet7Block59();
void ruleSet7Block60();
void ruleSet7Block61();
void ruleSet7Block62();
void ruleSet7Block63();
void ruleSet7Block64();
void ruleSet7Block65();
void ruleSet7Block66();
void ruleSet7Block67();
void ruleSet7Block68();
void ruleSet7Block69();
void ruleSet7Block70();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set7
