// Compiled as the game is compiled, beside IncludesEngineInternal.cpp; it must build, so that the other
// one fails for the header it names and not for how it is compiled.
#include "engine/core/Node.h"
