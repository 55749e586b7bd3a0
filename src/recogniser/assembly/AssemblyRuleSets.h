#pragma once
// The assembly rule sets, in the order each pass runs them, and the final
// set that runs once after the passes. Each is one procedure of rule blocks
// (see DESIGN.md, "Adding a rule set"); it returns at once when the break
// check answers true.

namespace recogniser {

void ApplyAssemblyRules1();
void ApplyAssemblyRules2();
void ApplyAssemblyRules3();
void ApplyAssemblyRules4();
void ApplyAssemblyRules5();
void ApplyAssemblyRules6();
void ApplyAssemblyRules7();   // not run in sequence mode
void ApplyAssemblyRules8();
void ApplyFinalAssemblyRules();

}  // namespace recogniser
