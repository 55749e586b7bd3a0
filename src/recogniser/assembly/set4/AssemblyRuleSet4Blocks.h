#pragma once
// Assembly set 4, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add radicals and record what they
// did. For the set's own sources only.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <initializer_list>
#include <string>

namespace recogniser::set4 {

constexpr int TraceSet = 4;   // "set 4" in the trace

// Block 1: a horizontal with a stroke on it and a bent stroke or frame under it.
void ruleSet4Block1();
// Block 2: a kind-78 element with four horizontals at its side.
void ruleSet4Block2();
// Block 3: a hooked or bent seed with a left stroke and two dots.
void ruleSet4Block3();
// Block 4: two bent strokes with horizontals between them.
void ruleSet4Block4();
// Block 5: a hooked seed with a left-falling stroke and a horizontal over both.
void ruleSet4Block5();
// Block 6: a crossed vertical with two falling strokes.
void ruleSet4Block6();
// Blocks 7 to 9: a topped vertical, a box corner, stacked horizontals.
void ruleSet4Block7();
void ruleSet4Block8();
void ruleSet4Block9();
// Block 10: a left-falling stroke under a horizontal.
void ruleSet4Block10();
// Blocks 11 to 13: short blocks seeded by boxes.
void ruleSet4Block11();
void ruleSet4Block12();
void ruleSet4Block13();
// Block 14: frame seeds, with or without an inner bar.
void ruleSet4Block14();
// Blocks 15 and 16: dots and verticals inside a box.
void ruleSet4Block15();
void ruleSet4Block16();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set4
