#pragma once
// Brings a stroke into its writing direction: once by its shape right after
// it is built, and again by its kind whenever it gets one. Both only ever
// reverse the whole stroke.

namespace recogniser {

void OrientStroke(int e);
void NormalizeStrokeDirection(int e);

}  // namespace recogniser
