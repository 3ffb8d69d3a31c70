/*
 * Keeps the open-window flag in ProcessState, so a reset() there also forgets the open window.
 */
#include "windows/CacheWindow.h"

#include "engine/app/ProcessState.h"

CacheWindow& CacheWindow::Instance() {
    return engine::ProcessState::get<CacheWindow>([] { return new CacheWindow(); });
}
