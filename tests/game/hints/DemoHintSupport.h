// The hint tests' player: the game booted on the demo under res/ (optionally with a few of its content files
// replaced by a test's own), driven by taps on what the screen shows, with a look at the hint pointers and
// the cooldown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "data/DataGame.h"
#include "save/DBServiceImplDebug.h"
#include "autoplay/AutoplayScreen.h"
#include "engine/assets/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "hints/HintPointer.h"
#include "hints/TimeSaverHelper.h"
#include "hints/ZoomZoneState.h"
#include "location/GameScene.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace hint_test {

inline const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";
// Room changes fade for 1 s; the library's door plays 2 s before.
constexpr float kRoomChange = 1.1f;
constexpr float kDoorAndRoomChange = 3.2f;
constexpr float kToolStep = 3.0f;

inline engine::testing::HarnessOptions demoOptions(std::shared_ptr<engine::KeyValueStore> store = {}) {
    engine::testing::HarnessOptions o;
    o.contentDir = kDemo;
    o.store = std::move(store);
    return o;
}

class DemoHint : public ::testing::Test {
protected:
    explicit DemoHint(std::shared_ptr<engine::KeyValueStore> store = {},
                      std::shared_ptr<DBService> db = std::make_shared<DBServiceImplDebug>())
        : h(demoOptions(std::move(store))) {
        db_ = std::move(db);
    }

    // Content files (asset name -> text) that stand in for the demo's own; call before launch().
    void replaceContent(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) {
            const std::filesystem::path path = overlay_.path() / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << text;
        }
        engine::FileUtils::instance().setSearchPaths({overlay_.path().string(), kDemo});
        engine::FileUtils::instance().clearCaches();
    }
    // A demo file's text with one piece replaced (the piece must be there).
    static std::string demoFileWith(const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(kDemo + "/" + name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << name << " no longer holds " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    void launch() {
        ServiceProvider::getInstance().setDbService(db_);
        ASSERT_TRUE(h.launch(app));
        h.step();
    }
    // New Game, the intro skipped: the hall, with a fresh cooldown.
    void startInTheHall() {
        launch();
        ASSERT_TRUE(h.tap("new_game_btn"));
        h.advance(1.0f);
        ASSERT_TRUE(h.tap("skip_video"));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), "zero");
    }

    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }
    bool flag(const std::string& key) const { return db()->getBooleanByKey(key); }
    void setFlag(const std::string& key) const { db()->setBooleanByKey(key, true); }
    static std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    static int rest() { return TimeSaverHelper::Instance().getRestTime(); }
    static void endCooldown() { TimeSaverHelper::Instance().setRestTime(0); }
    static std::string t(const std::string& key) { return Translator::Instance().t(key); }

    // Presses the hint button and lets a pointer fly to its target.
    void pressHint() {
        ASSERT_TRUE(h.tap("interface_1.hint"));
        h.advance(HintPointer::kFlightSeconds + 0.05f);
    }
    engine::Node* pointer(const char* name) const {
        engine::Node* node = h.find(name);
        return node && node->isVisibleInTree() ? node : nullptr;
    }
    // Whether the pointer stands where the node at path is anchored (as the player sees it).
    ::testing::AssertionResult pointsAt(const char* pointerName, const std::string& path) const {
        engine::Node* p = pointer(pointerName);
        engine::Node* target = h.find(path);
        if (!p) return ::testing::AssertionFailure() << "no " << pointerName << " on screen";
        if (!target) return ::testing::AssertionFailure() << "no " << path << " on screen";
        const engine::Vec2 at = p->convertToWorldSpace(p->getAnchorPointInPoints());
        const engine::Vec2 want = target->convertToWorldSpace(target->getAnchorPointInPoints());
        const engine::Vec2 d = at - want;
        if (d.x * d.x + d.y * d.y > 1.f)
            return ::testing::AssertionFailure() << pointerName << " is at (" << at.x << ", " << at.y << "), "
                                                 << path << " at (" << want.x << ", " << want.y << ")";
        return ::testing::AssertionSuccess();
    }
    bool anyPointer() const {
        return h.findFirst([](engine::Node* n) { return HintPointer::isPointer(n) && n->isVisibleInTree(); });
    }

    // The picture of a held tool in the inventory bar.
    engine::Node* toolInBar(const std::string& toolId) const {
        const std::string image = "tools/" + toolId + ".png";
        return h.findFirst([&](engine::Node* n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            return sprite && sprite->getTextureName() == image && sprite->isVisibleInTree() &&
                   AutoplayScreen::inInventoryBar(sprite);
        });
    }
    void goThrough(const std::string& node, const std::string& to, float seconds) {
        ASSERT_TRUE(h.tap(node));
        h.advance(seconds);
        ASSERT_EQ(room(), to) << "after tapping " << node;
    }

    test_support::TempDir overlay_;
    std::shared_ptr<DBService> db_;
    engine::testing::Harness h;
    GameApplication app{kDemo};
};

}  // namespace hint_test
