/*
 * Walks a puzzle's steps, shows or hides each step's nodes by its saved flag and keeps a tool
 * listener registered for the first step not yet done. findCurrentStep releases the old listener
 * before it looks for a step, so at most one is held, and none once the steps are done. Step
 * states are not cached: each walk reads the flags from the save store again.
 */
#include "puzzles/steps/ToolStepSlot.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "inventory/ListTools.h"
#include "inventory/ListenerListTools.h"
#include "location/RegistryComponent.h"

ToolStepSlot::Step ToolStepSlot::findCurrentStep(const Steps& steps, engine::Node* root, engine::Node* layer,
                                                 std::weak_ptr<IListenerAnimation> listener) {
    release();
    Step current;
    for (const Step& step : steps) {
        const bool pending = !isDone(step);
        // The flags are independent. With the first step pending and the second done, the first is
        // current, yet the second still shows its done nodes, so the loop must run to the end.
        if (pending && !current) current = step;
        for (engine::Node* place : {root, layer}) {
            if (!place) continue;
            Utility::setVisibility(step->closedItemsAfterAction, place, pending);
            Utility::setVisibility(step->visibleNowItems, place, !pending);
        }
    }
    if (current && root) {
        listener_ = std::make_shared<ListenerListTools>(root, std::move(listener), current);
        RegistryComponent::Instance().addListenerToListTools(listener_);
    }
    return current;
}

void ToolStepSlot::release() {
    if (!listener_) return;
    // Without a bar there is nothing to unregister from, but the listener is dropped all the same.
    if (std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools())
        bar->removeListener(listener_);
    listener_.reset();
}

bool ToolStepSlot::flag(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(key);
}

void ToolStepSlot::setFlag(const std::string& key) {
    if (std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService())
        db->setBooleanByKey(key, true);
}

void ToolStepSlot::showAllSteps(const Steps& steps, engine::Node* place, bool done) {
    if (!place) return;
    for (const Step& step : steps) {
        Utility::setVisibility(step->closedItemsAfterAction, place, !done);
        Utility::setVisibility(step->visibleNowItems, place, done);
    }
}
