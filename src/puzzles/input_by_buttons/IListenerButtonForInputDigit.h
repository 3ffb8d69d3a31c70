// Told by a digit wheel that the player turned it: its index and the digit it shows now.
#pragma once

#include "windows/IFIeildInitializer.h"

class IListenerButtonForInputDigit : public IFIeildInitializer {
public:
    virtual void onClick(int index, int value) = 0;
};
