#pragma once
// Macro gestures: one quick scribble (a back-and-forth line, a zigzag, a
// small loop-and-line figure) drawn instead of a whole radical. A stroke
// recognised as one becomes a macro element (kind 149) that carries the
// radical's code in MacroCode.X; its layer shows the radical's standard
// strokes instead of the scribble.

namespace recogniser {

// The pad setting "Recognize macros" (on at start).
extern bool MacroRecognitionOn;

// Recognises and expands a macro gesture on element e; true when it did.
bool RecognizeMacroGesture(int e);
// Draws macro type t over element e in place of its scribble and records it.
void ExpandMacroGesture(int type, int e);
// The radical code of a macro type (0 for a type that is never produced).
int MacroGestureCode(int type);

}  // namespace recogniser
