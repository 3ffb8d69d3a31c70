// The three states a room can be in. The values are stored nowhere, but content-facing code and logs
// print them, so they are fixed.
#pragma once

#include <cstdint>

enum class StateLocation : int32_t { HIDDEN_OBJECT = 0, SCENARIO = 1, MONSTER = 2 };
