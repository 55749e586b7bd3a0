#pragma once
// Parts of Qt that only some features need (the network, sound output) live
// in small modules of our own, loaded the first time a feature asks for them,
// so that starting the program does not wait for those libraries to load.

#include <QFunctionPointer>

// The exported function `symbol` of the module `name` (the file
// lib<name>.so beside the executable, or in the build's module folder);
// null when the module or the function cannot be found. A loaded module
// stays loaded.
QFunctionPointer ResolveLoadable(const char* name, const char* symbol);
