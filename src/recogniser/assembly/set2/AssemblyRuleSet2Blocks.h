#pragma once
// Assembly set 2, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add, merge and record what they did.
// For the set's own sources only.

#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/assembly/TracedRules.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set2 {

constexpr int TraceSet = 2;   // "set 2" in the trace

// Blocks 1 to 6: many-stroke frames on a spine, joined strokes, kind-51 and
// kind-121 elements.
void ruleSet2Block1();
void ruleSet2Block2();
void ruleSet2Block3();
void ruleSet2Block4();
void ruleSet2Block5();
void ruleSet2Block6();
// Blocks 7 to 14: stacked strokes, runs of strokes, left-falling joins.
void ruleSet2Block7();
void ruleSet2Block8();
void ruleSet2Block9();
void ruleSet2Block10();
void ruleSet2Block11();
void ruleSet2Block12();
void ruleSet2Block13();
void ruleSet2Block14();
// Blocks 15 to 18: enclosed boxes, dot rows, falling pairs.
void ruleSet2Block15();
void ruleSet2Block16();
void ruleSet2Block17();
void ruleSet2Block18();
// Block 19: a left-falling stroke with a short stroke at its top.
void ruleSet2Block19();
// Blocks 20 to 40: dotted crosses, kind-66 frames, legs, stroke groups.
void ruleSet2Block20();
void ruleSet2Block21();
void ruleSet2Block22();
void ruleSet2Block23();
void ruleSet2Block24();
void ruleSet2Block25();
void ruleSet2Block26();
void ruleSet2Block27();
void ruleSet2Block28();
void ruleSet2Block29();
void ruleSet2Block30();
void ruleSet2Block31();
void ruleSet2Block32();
void ruleSet2Block33();
void ruleSet2Block34();
void ruleSet2Block35();
void ruleSet2Block36();
void ruleSet2Block37();
void ruleSet2Block38();
void ruleSet2Block39();
void ruleSet2Block40();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set2
