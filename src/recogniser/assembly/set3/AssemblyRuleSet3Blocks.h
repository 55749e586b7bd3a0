#pragma once
// Assembly set 3, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add, merge and record what they did.
// For the set's own sources only.

#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set3 {

constexpr int TraceSet = 3;   // "set 3" in the trace


// Block 1: crossed verticals with a dot.
void ruleSet3Block1();
// Blocks 2 to 5: hooked strokes, boxes and frames.
void ruleSet3Block2();
void ruleSet3Block3();
void ruleSet3Block4();
void ruleSet3Block5();
// Blocks 6 and 7: horizontals joined to slanting strokes.
void ruleSet3Block6();
void ruleSet3Block7();
// Blocks 8 to 16: kind-53 joins and dots at element ends.
void ruleSet3Block8();
void ruleSet3Block9();
void ruleSet3Block10();
void ruleSet3Block11();
void ruleSet3Block12();
void ruleSet3Block13();
void ruleSet3Block14();
void ruleSet3Block15();
void ruleSet3Block16();
// Blocks 17 to 21: upright joins and kind-71 radicals.
void ruleSet3Block17();
void ruleSet3Block18();
void ruleSet3Block19();
void ruleSet3Block20();
void ruleSet3Block21();
// Blocks 22 and 23: kind-40 and kind-42 elements.
void ruleSet3Block22();
void ruleSet3Block23();
// Blocks 24 to 26: kind-41 and kind-43 elements and the last blocks.
void ruleSet3Block24();
void ruleSet3Block25();
void ruleSet3Block26();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set3
