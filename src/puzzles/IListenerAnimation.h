// The animation listener of a puzzle window's tool slot lives beside the slot, in the inventory; puzzle
// initializers include it from here.
#pragma once

#include "inventory/IListenerAnimation.h"
