// Combination set 4, blocks 1 to 92.

#include "recogniser/CombinationSet4Parts.h"

namespace recogniser {

// Blocks 1 to 92: not built yet.
bool RunCombinationSet4Blocks1To92(CombinationContext&)
{
    return true;
}

}  // namespace recogniser
