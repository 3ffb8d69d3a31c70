/*
 * Builds three menus as MenuWindows and wires their buttons to callbacks. The pause menu hands the
 * settings a closing callback that opens it again; a language change may instead replace the
 * running scene. The settings window keeps no values of its own: a press writes through
 * GameSettings, and showSettings() reads the current values back. The callbacks run after the
 * function that set them has returned, so they look the window up again or hold it weakly.
 */
#include "scenes/GameMenus.h"

#include <memory>
#include <utility>

#include "app/GameSettings.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "engine/app/Device.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "location/CommandGoMenu.h"
#include "location/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuWindow.h"
#include "sound/ISoundService.h"

namespace {
void pressSound() {
    if (auto sound = ServiceProvider::getInstance().getSoundService()) sound->playEffect(GameMenus::kPressSound);
}

// The screen behind, built again so that its texts are in the language just chosen: the title screen, or a
// room, rebuilt from the save store as on every visit. A cutscene is not: its next subtitle is in the new
// language anyway. Null when it is not rebuilt.
std::shared_ptr<engine::Scene> rebuiltRunningScreen() {
    // The kind of screen is told by the scene's first child, so its layer has to stay in front.
    // With no scene or no children the casts get null and the result is null.
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    engine::Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    if (dynamic_cast<MenuScene*>(layer)) return MenuScene::createScene();
    if (dynamic_cast<GameScene*>(layer)) return GameScene::createScene();
    return nullptr;
}

// Tolerates a layout without the bars: a failed cast skips that bar.
void showSettings(MenuWindow& window) {
    const Translator& words = Translator::Instance();
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(window.root()->getChildByName("bar_music")))
        bar->setPercent(static_cast<float>(GameSettings::musicVolume()));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(window.root()->getChildByName("bar_effects")))
        bar->setPercent(static_cast<float>(GameSettings::effectsVolume()));
    window.setText("btn_fullscreen", words.t(GameSettings::fullscreen() ? "On" : "Off"));
    // Each language is named in its own words, so a player who cannot read the other still finds theirs.
    const bool russian = engine::Device::getCurrentLanguage() == engine::LanguageType::Russian;
    window.setText("btn_language", russian ? "Русский" : "English");
}
}  // namespace

void GameMenus::openPauseMenu() {
    AnimationScene* cutscene = AnimationScene::running();
    // A cutscene's music is timed with its pictures: it waits with them. A room's music plays on.
    const MenuWindow::Pause pause =
        cutscene ? MenuWindow::Pause::GameTimeAndMusic : MenuWindow::Pause::GameTime;
    std::shared_ptr<MenuWindow> window = MenuWindow::open(kPauseLayout, pause);
    if (!window) return;
    window->setText("txt_title", Translator::Instance().t("Paused"));
    window->onPress("btn_resume", [] {
        pressSound();
        if (auto open = MenuWindow::current()) open->close();
    }, "Resume");
    window->onPress("btn_settings", [pause] {
        pressSound();
        // The same pause mode goes along, so music held for a cutscene is held in the settings
        // too.
        openSettings([] { openPauseMenu(); }, pause);
    }, "Settings");
    window->onPress("btn_main_menu", [] {
        pressSound();
        if (auto open = MenuWindow::current()) open->close();
        // Looked up at the press rather than captured at opening, so the choice follows what is
        // running then.
        if (AnimationScene* playing = AnimationScene::running()) playing->leaveToMenu();
        else CommandGoMenu().execute();
    }, "Main menu");
}

void GameMenus::openSettings(std::function<void()> afterClose, MenuWindow::Pause pause) {
    std::shared_ptr<MenuWindow> window = MenuWindow::open(kSettingsLayout, pause);
    if (!window) return;
    const Translator& words = Translator::Instance();
    const std::pair<const char*, const char*> labels[] = {{"txt_title", "Settings"},
                                                          {"txt_music", "Music"},
                                                          {"txt_effects", "Effects"},
                                                          {"txt_fullscreen", "Fullscreen"},
                                                          {"txt_language", "Language"}};
    for (const auto& [name, key] : labels) window->setText(name, words.t(key));
    std::weak_ptr<MenuWindow> weak = window;
    auto refresh = [weak] {
        if (auto open = weak.lock()) showSettings(*open);
    };
    // One maker for the four volume buttons: the getter, the setter and the signed step are what
    // differ. With a step of 10, a volume of 50 becomes 50 - 10 = 40 on a down button. The range
    // is left to write(), and refresh() reads the value back, so the bar shows what the setting
    // now holds.
    auto stepVolume = [refresh](int (*read)(), void (*write)(int), int step) {
        return [refresh, read, write, step] {
            write(read() + step);
            pressSound();  // heard at the new effects volume
            refresh();
        };
    };
    window->onPress("btn_music_down", stepVolume(&GameSettings::musicVolume, &GameSettings::setMusicVolume,
                                                 -GameSettings::kVolumeStep));
    window->onPress("btn_music_up", stepVolume(&GameSettings::musicVolume, &GameSettings::setMusicVolume,
                                               GameSettings::kVolumeStep));
    window->onPress("btn_effects_down", stepVolume(&GameSettings::effectsVolume, &GameSettings::setEffectsVolume,
                                                   -GameSettings::kVolumeStep));
    window->onPress("btn_effects_up", stepVolume(&GameSettings::effectsVolume, &GameSettings::setEffectsVolume,
                                                 GameSettings::kVolumeStep));
    // This button and the language button get no label here, since their captions change with the
    // state and come from showSettings().
    window->onPress("btn_fullscreen", [refresh] {
        pressSound();
        GameSettings::setFullscreen(!GameSettings::fullscreen());
        refresh();
    });
    window->onPress("btn_language", [weak] {
        pressSound();
        const bool russian = engine::Device::getCurrentLanguage() == engine::LanguageType::Russian;
        GameSettings::setLanguage(russian ? "en" : "ru");
        // Built after setLanguage(), because the title screen fetches its texts while it is built.
        std::shared_ptr<engine::Scene> rebuilt = rebuiltRunningScreen();
        if (auto open = weak.lock()) {
            // A screen built anew has nothing to go back to; a paused cutscene gets its pause menu back.
            if (rebuilt) open->setOnClose(nullptr);
            open->close();
        }
        // The scene is swapped last, after the window has been told to close; `rebuilt` is moved
        // from here, so the test of it above has to come before.
        if (rebuilt) engine::Director::instance().replaceScene(std::move(rebuilt));
    });
    window->onPress("btn_close_settings", [] {
        pressSound();
        if (auto open = MenuWindow::current()) open->close();
    }, "Done");
    window->setOnClose(std::move(afterClose));
    // The first fill; later ones come from refresh().
    showSettings(*window);
}

// The result says whether the question is on screen, not what was answered: yes runs later, from
// the press.
bool GameMenus::askNewGame(std::function<void()> yes) {
    std::shared_ptr<MenuWindow> window = MenuWindow::open(kNewGameQuestionLayout);
    if (!window) return false;
    window->setText("txt_question", Translator::Instance().t("NEW_GAME_QUESTION"));
    window->onPress("btn_yes", [yes = std::move(yes)] {
        pressSound();
        // Closed before yes() runs, because yes() may replace the scene under the window, as
        // starting a new game does.
        if (auto open = MenuWindow::current()) open->close();
        yes();
    }, "Yes");
    window->onPress("btn_no", [] {
        pressSound();
        if (auto open = MenuWindow::current()) open->close();
    }, "No");
    return true;
}
