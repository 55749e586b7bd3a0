#pragma once
// Assembly set 5, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add and to record what they did.
// For the set's own sources only (the tests call the blocks one by one).

#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set5 {

constexpr int TraceSet = 5;   // "set 5" in the trace


// Block 1: kind-150 seeds and the strokes around their right-hand end.
// Returns true when a break check inside the walk answered yes.
bool ruleSet5Block1();
// Block 2: seeds of kinds 33, 34, 62 and 118 and what fills them.
void ruleSet5Block2();
// Blocks 3 to 9: frames with strokes beside or inside them; the kind-80
// element joined from a frame and its right-hand stroke.
void ruleSet5Block3();
void ruleSet5Block4();
void ruleSet5Block5();
void ruleSet5Block6();
void ruleSet5Block7();
void ruleSet5Block8();
void ruleSet5Block9();
// Blocks 10 to 13: joins onto hooked and bent strokes.
void ruleSet5Block10();
void ruleSet5Block11();
void ruleSet5Block12();
void ruleSet5Block13();
// Blocks 14 to 17: run elements, the open box, three falling strokes.
void ruleSet5Block14();
void ruleSet5Block15();
void ruleSet5Block16();
void ruleSet5Block17();
// Blocks 18 to 27 (R5.201 to R5.219): hooked seeds, merge chains, a row of
// kind-8 elements with dots, stem frames. Blocks 20 and 21 run with no
// break check between them.
void ruleSet5Block18();
void ruleSet5Block19();
void ruleSet5Block20();
void ruleSet5Block21();
void ruleSet5Block22();
void ruleSet5Block23();
void ruleSet5Block24();
void ruleSet5Block25();
void ruleSet5Block26();
void ruleSet5Block27();
// Blocks 28 to 31 (R5.220 to R5.233): kind-148 frames, kind-42 boxes, the
// hook with a left-falling stroke under a bar.
void ruleSet5Block28();
void ruleSet5Block29();
void ruleSet5Block30();
void ruleSet5Block31();
// Blocks 32 to 36 (R5.234 to R5.251): hook corners, joins at the start of
// bent elements, roofed verticals, falling pairs beside a vertical.
void ruleSet5Block32();
void ruleSet5Block33();
void ruleSet5Block34();
void ruleSet5Block35();
void ruleSet5Block36();
// Blocks 37 and 38 (R5.252 to R5.267): hooked verticals, the tops of
// kind-16 elements.
void ruleSet5Block37();
void ruleSet5Block38();
// Block 39 (R5.268 to R5.286): frames with a left-falling stroke at their start.
void ruleSet5Block39();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set5
