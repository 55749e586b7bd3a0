#pragma once
// Start measurement for the start benchmark: when the watched window is
// first painted, prints the time since KD_LAUNCH_NS (nanoseconds of the
// realtime clock, set by the launching script) and the resident memory,
// then ends the process (the program's build first saves the glyphs it
// rendered, as its quit does).

class QWidget;

void WatchFirstPaint(QWidget* window);
