#pragma once
// The screen scale the radical table frame's files draw with.

#include "settings/DisplayEnvironment.h"

namespace radicaltable {

inline double Scale() { return WorkScale > 0 ? WorkScale : 1.0; }

}  // namespace radicaltable

using radicaltable::Scale;
