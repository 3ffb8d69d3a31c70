// One digit wheel of a lock, as the lock's strategy sees it.
#pragma once

#include <memory>

#include "puzzles/input_by_buttons/IListenerButtonForInputDigit.h"
#include "windows/IFIeildInitializer.h"

class IButtonForInputDigit : public IFIeildInitializer {
public:
    virtual int getNumberButton() const = 0;
    // Held weakly; told onClick at every turn.
    virtual void addListener(std::weak_ptr<IListenerButtonForInputDigit> listener) = 0;
};
