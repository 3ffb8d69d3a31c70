/*
 * Carries out each move by updating the stored location and the history first and then replacing
 * the running scene. Going forward pushes the room being left, while going back pops the entry it
 * returns to. The two ending scenes leave both untouched. The level number is derived from the
 * current location id alone.
 */
#include "navigation/GameServiceImpl.h"

#include <algorithm>
#include <array>

#include "app/ServiceProvider.h"
#include "cutscenes/AnimationScene.h"
#include "sound/ISoundService.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "location/GameScene.h"
#include "scenes/GameEndScene.h"
#include "scenes/GameOverScene.h"

namespace {
// Ids are matched exactly as spelled here: "four" belongs to level one, but "fourth" would count
// as level two.
constexpr std::array<const char*, 10> kLevelOneLocations = {"zero", "first", "second", "third", "four",
                                                            "five", "six",   "seven",  "eight", "nine"};
constexpr int32_t kLevelOne = 1;
constexpr int32_t kLevelTwo = 2;
}  // namespace

// Every way from one room into another is heard as a door.
void GameServiceImpl::playDoorSound() {
    if (auto sound = ServiceProvider::getInstance().getSoundService()) sound->playEffect(kDoorSound);
}

void GameServiceImpl::goNextLocation(const std::string& id) const {
    if (id.empty()) return;
    if (id == kEndLocation) {
        engine::Director::instance().replaceScene(GameEndScene::createScene(), kFadeSeconds);
        return;
    }
    auto user = ServiceProvider::getInstance().getUserService();
    // Copied before the id is overwritten, since the history needs the room being left, not the
    // one being entered.
    const std::string left = user->getCurrentLocationID();
    user->setCurrentLocationID(id);
    ServiceProvider::getInstance().getHistoryService()->pushLocationInHistory(left);
    playDoorSound();
    engine::Director::instance().replaceScene(GameScene::createScene(), kFadeSeconds);
}

void GameServiceImpl::goNextLocationThroughCutscene(const std::string& id) const {
    // An empty id and the end id have no cutscene, so the plain move handles them.
    if (id.empty() || id == kEndLocation) {
        goNextLocation(id);
        return;
    }
    auto user = ServiceProvider::getInstance().getUserService();
    const std::string left = user->getCurrentLocationID();
    user->setCurrentLocationID(id);
    ServiceProvider::getInstance().getHistoryService()->pushLocationInHistory(left);
    // The location already names the destination while the cutscene plays, and no door is heard on
    // this path.
    engine::Director::instance().replaceScene(AnimationScene::createScene(), kFadeSeconds);
}

void GameServiceImpl::goBackLocation() const {
    auto history = ServiceProvider::getInstance().getHistoryService();
    const std::optional<std::string> previous = history->getPreviousLocation();
    if (!previous) return;
    // The room being left is not pushed, so going back cannot bounce between two rooms. With
    // history zero, first and the player in second, the move leads to first and leaves only zero.
    history->popHistory();
    ServiceProvider::getInstance().getUserService()->setCurrentLocationID(*previous);
    playDoorSound();
    engine::Director::instance().replaceScene(GameScene::createScene(), kFadeSeconds);
}

void GameServiceImpl::onLooseGame() const {
    engine::Director::instance().replaceScene(GameOverScene::createScene(), kFadeSeconds);
}

int32_t GameServiceImpl::getCurrentLevelNumber() const {
    const std::string& current = ServiceProvider::getInstance().getUserService()->getCurrentLocationID();
    // Comparing a string with a character pointer compares the text. "nine" gives 1; "ten" or an
    // empty id gives 2.
    const bool levelOne = std::any_of(kLevelOneLocations.begin(), kLevelOneLocations.end(),
                                      [&](const char* id) { return current == id; });
    return levelOne ? kLevelOne : kLevelTwo;
}
