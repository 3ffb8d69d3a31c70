// A player of the p12b_codes game: the real game booted on the fixture pack, continued straight into a
// room, and what a player reads and does there: the texts of a close-up, taps on keys and arrows, a tool
// dragged from the inventory bar. The codes are read off the screen, never from the save store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/support/ScreenReading.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "save/DBServiceImplDebug.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "windows/CacheWindow.h"

namespace codes_test {

inline const std::string kPack = std::string(DREAD_FIXTURES_DIR) + "/p12b_codes";
constexpr float kRoomChange = 1.1f;  // room changes fade for 1 s
constexpr float kStepAnimation = 0.6f;  // anim/pry lasts half a second

inline engine::testing::HarnessOptions options(std::shared_ptr<engine::KeyValueStore> store = {}) {
    engine::testing::HarnessOptions o;
    o.contentDir = kPack;
    o.store = std::move(store);
    return o;
}

class CodesPlayer : public ::testing::Test {
protected:
    explicit CodesPlayer(engine::testing::HarnessOptions o = options()) : h(std::move(o)) {}

    void SetUp() override { boot(); }

    void boot(std::shared_ptr<DBService> db = std::make_shared<DBServiceImplDebug>()) {
        ServiceProvider::getInstance().setDbService(std::move(db));
        ASSERT_TRUE(h.launch(app));
        h.step();
    }

    // Continue from the menu into the room (the intro counts as seen).
    void enter(const std::string& roomId) {
        ServiceProvider::getInstance().getDbService()->setBooleanByKey("intero_video", true);
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID(roomId);
        ASSERT_TRUE(h.tap("play_btn"));
        h.advance(0.2f);
        ASSERT_EQ(room(), roomId);
    }

    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }
    bool flag(const std::string& key) const {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }
    void setFlag(const std::string& key) const { ServiceProvider::getInstance().getDbService()->setBooleanByKey(key, true); }

    void goThrough(const std::string& node, const std::string& to) {
        ASSERT_TRUE(h.tap(node));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), to) << "after tapping " << node;
    }

    // Taps each key of a code, one character at a time; keyName maps a character to its key's node.
    template <class KeyName>
    void type(const std::string& code, KeyName keyName) {
        for (char c : code) ASSERT_TRUE(h.tap(keyName(c))) << "key for " << c;
    }

    // The study's desk: open, tap the letter, read the code off it, close.
    std::string readTheLetter() {
        EXPECT_TRUE(h.tap("desk"));
        EXPECT_TRUE(h.tap("desk_window.letter"));
        const std::string code = h.textOf("desk_window.note.code");
        EXPECT_TRUE(h.tap("desk_window.close"));
        return code;
    }
    std::string readThePortrait() {
        EXPECT_TRUE(h.tap("portrait"));
        EXPECT_TRUE(h.tap("portrait_window.frame"));
        const std::string code = h.textOf("portrait_window.code");
        EXPECT_TRUE(h.tap("portrait_window.close"));
        return code;
    }

    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }
    void dragTool(const std::string& toolId) {
        engine::Node* picture = toolInBar(toolId);
        ASSERT_NE(picture, nullptr) << "no " << toolId << " in the inventory bar";
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        h.dragFromTo(engine::testing::Harness::centerOf(picture), {screen.width * 0.5f, screen.height * 0.55f});
    }

    engine::testing::Harness h;
    GameApplication app{kPack};
};

// The keys of the two keypads.
inline std::string wordKey(char c) {
    static const char* const names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return std::string("hatch_window.") + names[c - '0'];
}
inline std::string digitKey(char c) {
    return std::string("cabinet_window.") + c;
}

}  // namespace codes_test
