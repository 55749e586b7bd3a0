// Stand-ins for the chain steps that are not built yet. Each passes the
// state through the way the chain relies on. When a step is built, its
// stand-in here is deleted and the step gets its own source file.
//
// Every step of the chain is built at present; this file is kept as the
// place for the next stand-in.

#include "recogniser/ChainSteps.h"

namespace recogniser {
}  // namespace recogniser
