#pragma once
// Where the process's resident memory is, printed under a heading: resident
// kB per kind of mapping (heap, anonymous, libraries, fonts, database files)
// and the C heap's own figures.

void PrintMemoryMappings(const char* when);
