/*
 * Locks the weak pointer first, so the window stays alive while tryClose runs.
 */
#include "windows/NewCommandCloseWindow.h"

void NewCommandCloseWindow::execute() {
    if (std::shared_ptr<IModal> window = window_.lock()) window->tryClose();
}
