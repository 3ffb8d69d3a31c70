/*
 * Maps the policy's questions and notices onto the open flag in CacheWindow, which all instances
 * of this policy share, so a window opened under one makes canOpenWindow() false for the others.
 */
#include "windows/BasePolicyOpeningWindow.h"

#include "windows/CacheWindow.h"

bool BasePolicyOpeningWindow::canOpenWindow() const {
    return !CacheWindow::Instance().isOpen();
}

bool BasePolicyOpeningWindow::canOpenWindowWhenAnywhere() const {
    return true;
}

void BasePolicyOpeningWindow::onOpenWindow() {
    CacheWindow::Instance().setOpen(true);
}

void BasePolicyOpeningWindow::onCloseWindow() {
    CacheWindow::Instance().setOpen(false);
}
