/*
 * Brings the game up in a fixed order and takes it through the background and back. Launch
 * prepares the ads, makes sure the Director has a view, sets the resolution and adds the asset
 * folder before it reads data, applies settings and runs the menu. Going to the background stops
 * the frame loop and the music, and returning undoes both under conditions. Saving is a separate
 * static call that needs no application object.
 */
#include "app/GameApplication.h"

#include <algorithm>

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImpl.h"
#include "app/DesignSettings.h"
#include "app/GameKeys.h"
#include "app/GameSettings.h"
#include "data/DataGame.h"
#include "engine/app/Log.h"
#include "engine/app/View.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"
#include "hints/TimeSaverHelper.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "navigation/UserServiceSingleton.h"
#include "save/SaveNotice.h"
#include "scenes/MenuScene.h"
#include "sound/SoundServiceImplHelper.h"

GameApplication::GameApplication(std::string searchPath) : searchPath_(std::move(searchPath)) {}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamples = 0;
    engine::View::setContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    AdMobPlugin& ads = AdMobPlugin::instance();
    ads.init();
    ads.setTestDevices(kTestDeviceId);
    ads.cache(AdsServiceImpl::kRewardPlacement);
    ads.cache(AdsServiceImpl::kBetweenScreenPlacement);

    engine::Director& director = engine::Director::instance();
    // A view that is already set is kept, and no window is made. Failing to make one ends the
    // launch before any data is read or any scene runs.
    if (!director.getOpenGLView()) {
        std::shared_ptr<engine::View> view = engine::View::createWithRect(kWindowTitle, kWindowFrame);
        if (!view) {
            engine::log("the game has no view to draw into");
            return false;
        }
        director.setOpenGLView(std::move(view));
    }
    director.getOpenGLView()->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                                      DesignSettings::getResolutionPolicy());
    director.getOpenGLView()->setMinimumVisibleWidth(DesignSettings::getMinimumVisibleWidth());
    director.setAnimationInterval(kFrameInterval);

    engine::FileUtils& files = engine::FileUtils::instance();
    const auto& paths = files.searchPaths();
    // Launching again in the same process would find the folder already listed; the check keeps it
    // from being added twice.
    if (std::find(paths.begin(), paths.end(), searchPath_) == paths.end()) files.addSearchPath(searchPath_);

    DataGame::Instance();
    // Comes after the search path, because a stored language makes the Translator read its word
    // list through it, and before the menu, so that the menu is built with the chosen language and
    // volumes.
    GameSettings::applyAll();
    GameKeys::install();
    director.runWithScene(MenuScene::createScene());
    SaveNotice::start();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::instance();
    director.stopAnimation();
    director.getAudio().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::instance();
    director.startAnimation();
    // A cutscene paused under the pause menu keeps its music paused until the menu lets go.
    if (director.getKeyValueStore().getBool(SoundServiceImplHelper::kEnableSoundKey, true) &&
        !director.isMusicHeld())
        director.getAudio().resumeBackgroundMusic();
}

// The flush comes last, so whatever the three saves put into the engine's store is covered by it.
// It is skipped when no Director exists to hold that store.
void GameApplication::saveProgress() {
    UserServiceSingleton::Instance().save();
    HistoryServiceImplSingletonImpl::getInstance().save();
    TimeSaverHelper::Instance().save();
    if (engine::Director::exists()) engine::Director::instance().getKeyValueStore().flush();
}
