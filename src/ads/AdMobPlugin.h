// The advertising SDK as the game sees it: an AdMob-style plug-in that pre-loads ("caches") placements by
// name, tells whether one is loaded, shows it, and reports through one listener. Every call is made on the
// game thread, and every listener callback arrives there (a plug-in whose SDK calls back on another thread
// hands the call over first).
//
// The game talks to the plug-in that instance() returns: the desktop stand-in (DesktopAdMobPlugin) unless a
// platform build or a test installs another one before start-up.
#pragma once

#include <memory>
#include <string>

class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
    virtual void adViewDidFailToPresentWithError(const std::string& name, const std::string& message) = 0;
};

class AdMobPlugin {
public:
    virtual ~AdMobPlugin() = default;
    virtual void init() = 0;
    // Devices that get test ads; a development setting.
    virtual void setTestDevices(const std::string& deviceIds) = 0;
    // Starts loading a placement; it becomes available some time later.
    virtual void cache(const std::string& placement) = 0;
    virtual bool isAvailable(const std::string& placement) = 0;
    // Shows a loaded placement; with nothing loaded it shows nothing.
    virtual void show(const std::string& placement) = 0;
    // The one listener (not owned; null detaches it). It must outlive its registration.
    virtual void setListener(AdMobListener* listener) = 0;
    // The Back key (Esc) while an ad may be on screen. True when the ad took it: a showing ad always does,
    // closing itself as its own close control would when that is allowed, else doing nothing; false when
    // no ad shows, and the game handles the key. A plug-in whose SDK handles Back itself keeps the default.
    virtual bool takeBack() { return false; }

    static AdMobPlugin& instance();
    // Replaces the plug-in (null: back to the desktop stand-in). The listener is not carried over.
    static void install(std::shared_ptr<AdMobPlugin> plugin);
};
