#pragma once
// Assembly set 1, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add and to record what they did.
// For the set's own sources only.

#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstdint>
#include <string>

namespace recogniser::set1 {

constexpr int TraceSet = 1;   // "set 1" in the trace

// Block 1: macro elements and the strokes drawn besides them.
void ruleSet1Block1();
// Blocks 2 to 12: kinds of single strokes corrected by their neighbours.
void ruleSet1Block2();
void ruleSet1Block3();
void ruleSet1Block4();
void ruleSet1Block5();
void ruleSet1Block6();
void ruleSet1Block7();
void ruleSet1Block8();
void ruleSet1Block9();
void ruleSet1Block10();
void ruleSet1Block11();
void ruleSet1Block12();
// Block 13: the frame of a horizontal with two legs and inner strokes.
void ruleSet1Block13();
// Blocks 14 to 20: radicals of six to nine strokes found by partner chains.
void ruleSet1Block14();
void ruleSet1Block15();
void ruleSet1Block16();
void ruleSet1Block17();
void ruleSet1Block18();
void ruleSet1Block19();
void ruleSet1Block20();
// Blocks 21 to 29: hook and corner joins, dot crossings, re-kindings.
void ruleSet1Block21();
void ruleSet1Block22();
void ruleSet1Block23();
void ruleSet1Block24();
void ruleSet1Block25();
void ruleSet1Block26();
void ruleSet1Block27();
void ruleSet1Block28();
void ruleSet1Block29();
// Blocks 30 to 34: hook radicals, flattening, fixed stroke sequences.
void ruleSet1Block30();
void ruleSet1Block31();
void ruleSet1Block32();
void ruleSet1Block33();
void ruleSet1Block34();
// Blocks 35 to 42: corner, loop and end-to-end joins.
void ruleSet1Block35();
void ruleSet1Block36();
void ruleSet1Block37();
void ruleSet1Block38();
void ruleSet1Block39();
void ruleSet1Block40();
void ruleSet1Block41();
void ruleSet1Block42();
// Block 43: the box of a bent stroke, its stem and its bottom stroke.
void ruleSet1Block43();
// Blocks 44 to 50: stroke groups around verticals and corners.
void ruleSet1Block44();
void ruleSet1Block45();
void ruleSet1Block46();
void ruleSet1Block47();
void ruleSet1Block48();
void ruleSet1Block49();
void ruleSet1Block50();
// Blocks 51 to 53: compound elements grown from corners and bent strokes.
void ruleSet1Block51();
void ruleSet1Block52();
void ruleSet1Block53();
// Blocks 54 to 66: end-joint chains and a kana crossing.
void ruleSet1Block54();
void ruleSet1Block55();
void ruleSet1Block56();
void ruleSet1Block57();
void ruleSet1Block58();
void ruleSet1Block59();
void ruleSet1Block60();
void ruleSet1Block61();
void ruleSet1Block62();
void ruleSet1Block63();
void ruleSet1Block64();
void ruleSet1Block65();
void ruleSet1Block66();
// Blocks 67 to 82: kana shapes, vertex-contact merges, the closing blocks.
void ruleSet1Block67();
void ruleSet1Block68();
void ruleSet1Block69();
void ruleSet1Block70();
void ruleSet1Block71();
void ruleSet1Block72();
void ruleSet1Block73();
void ruleSet1Block74();
void ruleSet1Block75();
void ruleSet1Block76();
void ruleSet1Block77();
void ruleSet1Block78();
void ruleSet1Block79();
void ruleSet1Block80();
void ruleSet1Block81();
void ruleSet1Block82();

// The kit's traced steps under this set's number (assembly/TracedRules.h).
RECOGNISER_RULE_STEPS(TraceSet);

}  // namespace recogniser::set1
