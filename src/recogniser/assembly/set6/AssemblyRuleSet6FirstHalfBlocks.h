#pragma once
// Assembly set 6, first half, shared by its block files: the blocks in rule
// order and the small helpers their rules use to add and to record what
// they did. For the set's own sources only (the tests call the blocks one
// by one).

#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <initializer_list>
#include <string>

namespace recogniser::set6first {

constexpr int TraceSet = 6;   // "set 6" in the trace

// Blocks 1 to 12 (R6.1 to R6.28): hooks with a dot or a right-falling
// stroke, verticals with side strokes, a row of four dots, kind-79, 6/176
// and 44 elements, two bars with a dot between, kind-51 elements.
void ruleSet6Block1();
void ruleSet6Block2();
void ruleSet6Block3();
void ruleSet6Block4();
void ruleSet6Block5();
void ruleSet6Block6();
void ruleSet6Block7();
void ruleSet6Block8();
void ruleSet6Block9();
void ruleSet6Block10();
void ruleSet6Block11();
void ruleSet6Block12();
// Blocks 13 to 18 (R6.29 to R6.43): verticals with side strokes and crossing
// bars, compound elements with bars (block 14: six walks, block 15: two),
// a bar crossed by the next two strokes, the four-stroke double cross.
void ruleSet6Block13();
void ruleSet6Block14();
void ruleSet6Block15();
void ruleSet6Block16();
void ruleSet6Block17();
void ruleSet6Block18();
// Block 19 (R6.44 to R6.65): one walk over the verticals, with a top bar, a
// base bar or a stroke falling to the left from the top.
void ruleSet6Block19();
// Blocks 20 to 23 (R6.66 to R6.77): hooked or bent strokes with bars, the
// five-stroke box, a vertical with a left-falling partner.
void ruleSet6Block20();
void ruleSet6Block21();
void ruleSet6Block22();
void ruleSet6Block23();
// Blocks 24 to 28 (R6.78 to R6.92): crossed bars, hooks with a stroke at
// their left, frames on a base bar, two bars with a stem, a bar crossed by
// a left-falling stroke.
void ruleSet6Block24();
void ruleSet6Block25();
void ruleSet6Block26();
void ruleSet6Block27();
void ruleSet6Block28();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set6first
