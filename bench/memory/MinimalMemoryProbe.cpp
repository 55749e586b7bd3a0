// The memory probe of the minimal window: where its resident memory is at
// its first paint, printed as the program's memory probe prints it.
#include "FirstPaintProbe.h"
#include "MemoryMappings.h"

#include <cstdlib>

void WatchFirstPaint(QWidget* window)
{
    AfterFirstPaint(window, [] {
        PrintMemoryMappings("first paint");
        std::_Exit(0);
    });
}
