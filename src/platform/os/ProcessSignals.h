#pragma once
// Signals whose default action would end the program in the middle of work.

// A file-size limit (ulimit -f) sends SIGXFSZ to a process that writes past
// it, and by default that kills it mid-save. Ignored, the write fails with
// EFBIG instead, and the writer reports the failure like a full disk.
// Called once at program start.
void IgnoreFileSizeLimitSignal();
