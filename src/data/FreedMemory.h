#pragma once
#include <cstddef>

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

// Makes `bytes` of the main thread's heap resident on a worker thread and
// hands them to the main thread's next allocations. On virtual machines the
// first touch of a fresh page costs more than most of the work done in it
// (10-15 µs a page where the start was measured), and a page another thread
// touched first costs the main thread nothing. Until EndStartHeapWarmup,
// ReturnFreedMemory hands nothing back, which would undo the warm-up.
// Called once, first thing in main; does nothing without glibc's allocator.
void WarmHeapForStart(std::size_t bytes);

// The start's warm-up over (after the first paint): ReturnFreedMemory works
// again, and hands back what the start left unused.
void EndStartHeapWarmup();
