#pragma once
// The single-stroke classifier: gives a newly drawn stroke its kind (the
// stroke-kind alphabet the rule sets read), its code words and key points.
// ClassifyStroke itself is declared with the chain steps (ChainSteps.h).

namespace recogniser {

// True when the element's kind may still be replaced (15, 51, 128, 129,
// 130, 145) and it has more than one vertex.
bool IsUndecidedStroke(int e);

}  // namespace recogniser
