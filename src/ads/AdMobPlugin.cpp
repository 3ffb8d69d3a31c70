#include "ads/AdMobPlugin.h"

#include "ads/DesktopAdMobPlugin.h"

namespace {
std::shared_ptr<AdMobPlugin>& installed() {
    static std::shared_ptr<AdMobPlugin> plugin = std::make_shared<DesktopAdMobPlugin>();
    return plugin;
}
}  // namespace

AdMobPlugin& AdMobPlugin::instance() {
    return *installed();
}

void AdMobPlugin::install(std::shared_ptr<AdMobPlugin> plugin) {
    installed() = plugin ? std::move(plugin) : std::make_shared<DesktopAdMobPlugin>();
}
