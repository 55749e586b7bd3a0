// Stand-ins for the chain steps that are not built yet. Each passes the
// state through the way the chain relies on. When a step is built, its
// stand-in here is deleted and the step gets its own source file.

#include "recogniser/ChainSteps.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/StrokeMerging.h"

namespace recogniser {

void RecognizeCharacterSequence()
{
    // Stand-in: drawings are taken as one character.
}

}  // namespace recogniser
