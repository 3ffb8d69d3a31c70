// What kind of window a zoom-zone strategy opens; the window's opening policy depends on it.
#pragma once

enum class TypeStrategy { BOSS = 0, COMMON = 1 };
