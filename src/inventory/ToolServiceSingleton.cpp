/*
 * Obtains the shared listener holder from ProcessState, whose factory lambda can reach the private
 * constructor.
 */
#include "inventory/ToolServiceSingleton.h"

#include "engine/app/ProcessState.h"

ToolServiceSingleton& ToolServiceSingleton::Instance() {
    return engine::ProcessState::get<ToolServiceSingleton>([] { return new ToolServiceSingleton(); });
}
