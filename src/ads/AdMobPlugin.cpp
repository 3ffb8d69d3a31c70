/*
 * Keeps the process's one ad plug-in in ProcessState, created on first use.
 */
#include "ads/AdMobPlugin.h"

#include "ads/DesktopAdMobPlugin.h"
#include "engine/app/ProcessState.h"

namespace {
struct InstalledPlugin {
    std::shared_ptr<AdMobPlugin> plugin = std::make_shared<DesktopAdMobPlugin>();
};
std::shared_ptr<AdMobPlugin>& installed() {
    return engine::ProcessState::get<InstalledPlugin>([] { return new InstalledPlugin(); }).plugin;
}
}  // namespace

AdMobPlugin& AdMobPlugin::instance() {
    return *installed();
}

// Replacing the plug-in releases this holder's share of the old one, so don't keep references from
// instance().
void AdMobPlugin::install(std::shared_ptr<AdMobPlugin> plugin) {
    installed() = plugin ? std::move(plugin) : std::make_shared<DesktopAdMobPlugin>();
}
