#pragma once
// Hands the C heap's free pages back to the system. Memory a thread freed
// stays in its heap, resident for the rest of the run, until this is
// called; it costs a walk over the free blocks (well under a millisecond
// for the program's heap), so it is called after a burst of work, not
// within one.
void ReturnFreedMemory();

// ReturnFreedMemory now, and again just after the next paint of any window
// (the first paint's scratch pictures and layouts are freed by then). The
// second needs a running application; without one only the first happens.
void ReturnFreedMemoryNowAndAfterPaint();
