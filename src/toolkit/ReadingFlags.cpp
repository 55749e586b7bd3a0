/*
 * Holds the four shared reading flags, all false at start, and clears them together.
 */
#include "toolkit/ReadingFlags.h"

bool KatakanaSection = false;
bool KatakanaWord = false;
bool TildaDrawing = false;
bool WordHasHa = false;

void ResetReadingFlags()
{
    KatakanaSection = false;
    KatakanaWord = false;
    TildaDrawing = false;
    WordHasHa = false;
}
