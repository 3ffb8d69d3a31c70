/*
 * Turns tool ids into ToolItem objects, checks their saved flags and tells the registered
 * listeners about changes. A tool can be applied from onFound() until tryApply(). Both write the
 * flag first and notify afterwards, so a listener that queries the service already sees the new
 * state.
 */
#include "inventory/ToolServiceImpl.h"

#include "app/ServiceProvider.h"
#include "sound/ISoundService.h"

#include "app/Utility.h"
#include "data/DataGame.h"
#include "inventory/HeldTools.h"
#include "inventory/ToolServiceSingleton.h"

bool ToolServiceImpl::canApply(const std::string& toolId) const {
    return canApply(getToolItemByID(toolId));
}

bool ToolServiceImpl::canApply(std::shared_ptr<ToolItem> tool) const {
    return tool && tool->wasFound() && !tool->wasUsed();
}

std::shared_ptr<ToolItem> ToolServiceImpl::getToolItemByID(const std::string& toolId) const {
    return DataGame::Instance().getToolByID(toolId);
}

bool ToolServiceImpl::wasFound(const std::string& toolId) const {
    std::shared_ptr<ToolItem> tool = getToolItemByID(toolId);
    return tool && tool->wasFound();
}

void ToolServiceImpl::onFound(const std::string& toolId) const {
    std::shared_ptr<ToolItem> tool = getToolItemByID(toolId);
    if (!tool) return;
    // The used flag is left alone, so finding a tool again after its use does not make it
    // applicable.
    tool->onFound();
    if (auto sound = ServiceProvider::getInstance().getSoundService()) sound->playEffect(kPickUpSound);
    Utility::safeIterateOverVectorWeakPtr(
        ToolServiceSingleton::Instance().getListeners(),
        [&](const std::shared_ptr<IListenerToolService>& l) { l->onFoundTool(tool); });
}

bool ToolServiceImpl::tryApply(std::shared_ptr<ToolItem> tool) const {
    // Once the first call has written the used flag, a second call for the same tool stops here.
    if (!canApply(tool)) return false;
    tool->onUse();
    Utility::safeIterateOverVectorWeakPtr(
        ToolServiceSingleton::Instance().getListeners(),
        [&](const std::shared_ptr<IListenerToolService>& l) { l->onUseTool(tool); });
    return true;
}

void ToolServiceImpl::addListener(std::shared_ptr<IListenerToolService> listener) const {
    ToolServiceSingleton::Instance().getListeners().push_back(listener);
}

void ToolServiceImpl::removeListener(std::shared_ptr<IListenerToolService> listener) const {
    auto& listeners = ToolServiceSingleton::Instance().getListeners();
    // Weak pointers have no equality operator, so each entry is locked to compare the objects
    // themselves.
    std::erase_if(listeners, [&](const std::weak_ptr<IListenerToolService>& entry) {
        std::shared_ptr<IListenerToolService> live = entry.lock();
        return !live || live == listener;
    });
}

std::vector<std::shared_ptr<ToolItem>> ToolServiceImpl::getToolInInventary() const {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Without a save store the bag counts as empty.
    if (!db) return {};
    return HeldTools::Instance().held(*db, DataGame::Instance());
}
