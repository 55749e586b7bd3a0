#pragma once
// The order in which the drawn radicals are read, and undo of the newest stroke.

namespace recogniser {

// RadicalsInReadingOrder: left to right, and top to bottom among radicals
// that share a column; a split radical is listed through its parts; at most 12.
void OrderRadicalsForText();

// Marks the newest stroke still present as deleted (147) and recognises the
// rest again; nothing on an empty drawing, no recognition when none is left.
void UndoLastStroke();

}  // namespace recogniser
