#pragma once
// Hands the C heap's free pages back to the system. Memory a worker thread
// freed stays in its own arena, resident for the rest of the run, until
// this is called; it costs a walk over the free blocks (about a
// millisecond), so it is called after a burst of work, not within one.
void ReturnFreedMemory();
