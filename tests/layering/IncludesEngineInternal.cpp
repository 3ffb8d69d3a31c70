// Compiled as the game is compiled; it must not build: the engine's internal headers are not the game's.
#include "engine/core/internal/Quad.h"
