// Combination set 4, blocks 93 to 268.

#include "recogniser/CombinationSet4Parts.h"

namespace recogniser {

// Blocks 93 to 268: not built yet.
bool RunCombinationSet4Blocks93To268(CombinationContext&)
{
    return true;
}

}  // namespace recogniser
