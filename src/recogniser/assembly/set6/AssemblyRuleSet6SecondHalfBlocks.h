#pragma once
// Assembly set 6, second half (blocks 29 to 109), shared by its block files:
// the blocks in rule order and the small helpers their rules use to add and
// to record what they did. For the set's own sources only (the tests call
// the blocks one by one).

#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set6b {

constexpr int TraceSet = 6;   // "set 6" in the trace

// Blocks 29 to 37 (R6.301 to R6.318): horizontal seeds, the left-falling
// stroke over a right-falling one, kind-63 seeds, re-kinding of kind 137,
// the hiragana 6006, dots beside kind-82 elements. Blocks 32 and 34 make two
// seed walks each before their one break check.
void ruleSet6Block29();
void ruleSet6Block30();
void ruleSet6Block31();
void ruleSet6Block32();
void ruleSet6Block33();
void ruleSet6Block34();
void ruleSet6Block35();
void ruleSet6Block36();
void ruleSet6Block37();
// Block 38 (R6.319 to R6.329): a left-falling stroke and its right-falling
// partners in turns; crossing pairs, pairs meeting at the top or the bottom.
void ruleSet6Block38();
// Blocks 39 to 42 (R6.330 to R6.336): two falling pairs side by side, the
// nearest right-falling partner in turns, a roofed pair, a hooked element
// over two falling strokes.
void ruleSet6Block39();
void ruleSet6Block40();
void ruleSet6Block41();
void ruleSet6Block42();
// Blocks 43 to 47 (R6.337 to R6.342): a right-falling stroke beside a
// left-falling one, two left-falling strokes end to end, a vertical with a
// bar over dots, a vertical with a leaning stroke at its right.
void ruleSet6Block43();
void ruleSet6Block44();
void ruleSet6Block45();
void ruleSet6Block46();
void ruleSet6Block47();
// Blocks 48 to 54 (R6.343 to R6.352): a leaning vertical with strokes
// across, three stacked falling strokes, kind-176 elements, hooks of kinds
// 29 and 30, kind-67 frames, kind-47 elements with two bars, and the merges
// into kinds 150 and 9.
void ruleSet6Block48();
void ruleSet6Block49();
void ruleSet6Block50();
void ruleSet6Block51();
void ruleSet6Block52();
void ruleSet6Block53();
void ruleSet6Block54();
// Blocks 55 to 64 (R6.353 to R6.362): bars over uprights, the hiragana
// 6013, kind-152 elements, short verticals at a bar's left end, frames with
// a dot, pairs of kinds 90 and 91, kind-83 elements, kind-58 strokes.
void ruleSet6Block55();
void ruleSet6Block56();
void ruleSet6Block57();
void ruleSet6Block58();
void ruleSet6Block59();
void ruleSet6Block60();
void ruleSet6Block61();
void ruleSet6Block62();
void ruleSet6Block63();
void ruleSet6Block64();
// Blocks 65 to 79 (R6.363 to R6.377): kana from hooks, loops and bends, and
// a tall stroke standing on a hook.
void ruleSet6Block65();
void ruleSet6Block66();
void ruleSet6Block67();
void ruleSet6Block68();
void ruleSet6Block69();
void ruleSet6Block70();
void ruleSet6Block71();
void ruleSet6Block72();
void ruleSet6Block73();
void ruleSet6Block74();
void ruleSet6Block75();
void ruleSet6Block76();
void ruleSet6Block77();
void ruleSet6Block78();
void ruleSet6Block79();
// Blocks 80 to 86 (R6.378 to R6.387): short strokes beside a vertical or at
// the upper left of a left-falling stroke, kind-156 elements, hooks with a
// stroke ending in them, a bar crossed by a left-falling stroke.
void ruleSet6Block80();
void ruleSet6Block81();
void ruleSet6Block82();
void ruleSet6Block83();
void ruleSet6Block84();
void ruleSet6Block85();
void ruleSet6Block86();
// Blocks 87 to 94 (R6.388 to R6.399): crossed loops, two dots over a
// stroke, hooks of kinds 9 and 19, a vertical with a left-falling stroke
// beside it, kind-8 elements, verticals on a bar.
void ruleSet6Block87();
void ruleSet6Block88();
void ruleSet6Block89();
void ruleSet6Block90();
void ruleSet6Block91();
void ruleSet6Block92();
void ruleSet6Block93();
void ruleSet6Block94();
// Blocks 95 to 109 (R6.400 to R6.418): seeds of the higher kinds that
// earlier rules and merges made, falling strokes with partners, the kind-82
// re-kinding and its undoing (block 106, three walks), and a walk over the
// radical list (block 109, the last, with no break check after it).
void ruleSet6Block95();
void ruleSet6Block96();
void ruleSet6Block97();
void ruleSet6Block98();
void ruleSet6Block99();
void ruleSet6Block100();
void ruleSet6Block101();
void ruleSet6Block102();
void ruleSet6Block103();
void ruleSet6Block104();
void ruleSet6Block105();
void ruleSet6Block106();
void ruleSet6Block107();
void ruleSet6Block108();
void ruleSet6Block109();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set6b
