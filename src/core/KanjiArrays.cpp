/*
 * Defines the shared kanji arrays and resets both while keeping their full size.
 */
#include "core/KanjiArrays.h"

std::vector<TKanjiArrayElement> KanjiArray(KanjiArrayCapacity + 1);
std::array<int, KanjiArrayCapacity + 1> KanjiCodePoints{};

void ClearKanjiArrays()
{
    KanjiArray.assign(KanjiArrayCapacity + 1, TKanjiArrayElement{});
    KanjiCodePoints.fill(0);
}
