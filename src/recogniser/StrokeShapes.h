#pragma once
// Shape tests of single strokes. So far the closed-loop test, which the
// stroke builder needs; the other shape predicates join it here.

namespace recogniser {

// Sets LoopKind (66 or 143, 0 for no loop).
bool IsClosedLoop(int e);

}  // namespace recogniser
