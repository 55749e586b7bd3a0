#pragma once
// Where the process's resident memory is, printed under a heading: resident
// kB per kind of mapping (heap, anonymous, libraries, fonts, database files)
// and the C heap's own figures.

#include <functional>

class QWidget;

void PrintMemoryMappings(const char* when);

// Calls `then` once, just after the first paint of `window` is done.
void AfterFirstPaint(QWidget* window, std::function<void()> then);
