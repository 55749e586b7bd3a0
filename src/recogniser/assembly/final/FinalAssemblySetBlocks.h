#pragma once
// The blocks of the final assembly set, shared by its source files
// (FinalAssemblySet.cpp holds the procedure and the single-element tables,
// FinalAssemblySetBlocks*.cpp the compound blocks in rule order).

#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <initializer_list>
#include <string>

namespace recogniser::finalset {

using namespace shorthand;

constexpr int FinalSet = 9;   // "set 9" in the trace: the final assembly set

inline int ShapeCodeOf(int i) { return El(i).ShapeCode().X; }
inline int ElementCode(int i) { return El(i).MacroCode().X; }
inline int ReversalFlag(int i) { return El(i).BuilderMark().Y; }
inline int FirstCompanion(int i) { return El(i).Companions[1]; }
// The element's ExtraPoints point 2 (where its matched direction pattern starts).
inline PadPoint P(int i) { return El(i).ExtraPoints(2); }
inline const PadPoint& S(int i) { return El(i).PenDownPoint; }
inline int DS() { return DrawingSize; }
inline int SL(int i) { return StrokeLength(i); }
inline PadPoint C(int i) { return ElementCentre(i); }
inline const PadPoint& c1() { return CrossingPoints[1]; }
inline const PadPoint& c2() { return CrossingPoints[2]; }

// Whether the add just made took a slot (CurrentRadical moved to a new slot).
inline bool Added(int before) { return CurrentRadical != before; }

// Traces a rule that acted: its members and the code (or new kind) it gave.
// An add that took no slot (refused, or the table full) leaves the current
// radical as it was, whose first member is then not this rule's first.
inline void Fired(const char* label, std::initializer_list<int> members, int code, const char* what = "radical")
{
    TraceRuleWith(FinalSet, label, [&] {
        std::string text = "elements " + traced::memberList(members) + ": " + what + " " + std::to_string(code);
        if (std::string(what) == "radical") {
            const TRecognizedRadical& r = RecognizedRadicals[CurrentRadical];
            if (CurrentRadical < 1 || r.Code != code || r.Members[1] != *members.begin())
                text += " refused";
        }
        return text;
    });
}

// A radical scan up to the first empty slot.
template <typename Test>
bool AnyRadicalUpToEmpty(Test pass)
{
    for (int r = 1; r < RadicalSlotCount && RecognizedRadicals[r].Code != 0; ++r)
        if (pass(r))
            return true;
    return false;
}

void finalSetBlock1();
void finalSetBlock2();
void finalSetBlock3();
void finalSetBlock4();
void finalSetBlock5();
void finalSetBlock6();
void finalSetBlock7();
void finalSetBlock8();
void finalSetBlock9();
void finalSetBlock10();
void finalSetBlock11();
void finalSetBlock12();
void finalSetBlock13();
void finalSetBlock14();
void finalSetBlock15();
void finalSetBlock16();
void finalSetBlock17();
void finalSetBlock18();
void finalSetBlock19();
void finalSetBlock20();
void finalSetBlock22();
void finalSetBlock23();
void finalSetBlock24();
void finalSetBlock25();
void finalSetBlock26();
void finalSetBlock27();
void finalSetBlock28();
void finalSetBlock29();
void finalSetBlock30();
void finalSetBlock31();
void finalSetBlock32();
void finalSetBlock33();
void finalSetBlock34();
void finalSetBlock35();
void finalSetBlock36();
void finalSetBlock37();
void finalSetBlock38();
void finalSetBlock39();
void finalSetBlock40();
void finalSetBlock41();
void finalSetBlock42();
void finalSetBlock43();
void finalSetBlock44();
void finalSetBlock45();
void finalSetBlock46();
void finalSetBlock47();
void finalSetBlock48();
void finalSetBlock49();
void finalSetBlock50();
void finalSetBlock51();
void finalSetBlock52();
void finalSetBlock53();
void finalSetBlock54();
void finalSetBlock55();
void finalSetBlock56();
void finalSetRule57k();
void finalSetBlock58();
void finalSetBlock59();
void finalSetBlock60();
void finalSetBlock61();
void finalSetBlock62();
void finalSetBlock63();
void finalSetBlock64();
void finalSetBlock65();
void finalSetBlock66();
void finalSetBlock67();
void finalSetBlock68();
void finalSetBlock69();
void finalSetBlock70();
void finalSetBlock71();
void finalSetBlock72();
void finalSetBlock73();
void finalSetBlock74();
void finalSetBlock75();
void finalSetBlock76();
void finalSetBlock77();

}  // namespace recogniser::finalset
