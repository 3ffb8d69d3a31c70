// The seeded random player and the invariants it checks, shared by the random-play test and the kill test.
// The player taps, drags and pinches anywhere on the screen, more often on what looks tappable, so that it
// gets deep into the game.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ServiceProvider.h"
#include "app/TouchEventManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "windows/CacheWindow.h"

namespace random_play {

inline const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";
// How long a broken state may last before it counts: a door animation and a room change together take up to
// about 3.5 s, the longest step animation 3 s.
constexpr float kGraceSeconds = 8.f;

inline int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

class RandomPlayer {
public:
    RandomPlayer(uint32_t seed, engine::testing::Harness& h) : random_(seed), h_(h) {}

    // One event and the time after it. Returns a description for failure messages.
    std::string act() {
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
        auto anywhere = [&] {
            return engine::Vec2{origin.x + uniform(0.f, screen.width),
                                origin.y + uniform(0.f, screen.height)};
        };
        std::ostringstream what;
        const int choice = std::uniform_int_distribution<int>(0, 99)(random_);
        if (choice < 45) {
            // What a player is drawn to: something that takes touches.
            std::vector<engine::Node*> targets = tappable();
            if (!targets.empty()) {
                engine::Node* node =
                    targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
                what << "tap " << node->getName();
                h_.tapAt(engine::testing::Harness::centerOf(node));
            } else {
                engine::Vec2 p = anywhere();
                what << "tap at " << p.x << "," << p.y;
                h_.tapAt(p);
            }
        } else if (choice < 65) {
            engine::Vec2 p = anywhere();
            what << "tap at " << p.x << "," << p.y;
            h_.tapAt(p);
        } else if (choice < 85) {
            // A drag, often from the inventory bar, as when trying a tool on something.
            std::vector<engine::Node*> tools = toolsInBar();
            engine::Vec2 from =
                !tools.empty() && choice < 78
                    ? engine::testing::Harness::centerOf(
                          tools[std::uniform_int_distribution<size_t>(0, tools.size() - 1)(random_)])
                    : anywhere();
            engine::Vec2 to = anywhere();
            what << "drag " << from.x << "," << from.y << " -> " << to.x << "," << to.y;
            h_.dragFromTo(from, to, std::uniform_int_distribution<int>(2, 16)(random_));
        } else if (choice < 92) {
            engine::Vec2 c = anywhere();
            float a = uniform(40.f, 300.f), b = uniform(40.f, 300.f);
            what << "pinch at " << c.x << "," << c.y << " " << a << " -> " << b;
            h_.pinch(c, a, b, std::uniform_int_distribution<int>(3, 12)(random_));
        } else {
            // Two fingers down at once, one lifted elsewhere: the touch a player makes by accident.
            engine::Vec2 a = anywhere(), b = anywhere();
            what << "two touches " << a.x << "," << a.y << " & " << b.x << "," << b.y;
            h_.touchDown(1, a);
            h_.touchDown(2, b);
            h_.touchUp(1, a);
            h_.touchMove(2, anywhere());
            h_.touchUp(2, b);
        }
        const float wait = uniform(0.f, 1.5f);
        h_.advance(wait);
        what << ", then " << wait << " s";
        return what.str();
    }

    std::vector<engine::Node*> toolsInBar() const {
        std::vector<engine::Node*> tools;
        auto bar = RegistryComponent::Instance().getListTools();
        if (!h_.findOfType<GameScene>() || !bar || !bar->getListView()) return tools;
        for (const auto& cell : bar->getListView()->getItems())
            for (const auto& child : cell->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
                    sprite && sprite->isVisibleInTree())
                    tools.push_back(sprite);
        return tools;
    }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    std::vector<engine::Node*> tappable() const {
        std::vector<engine::Node*> nodes;
        engine::Scene* scene = h_.scene();
        if (!scene) return nodes;
        const engine::Rect screen{engine::Director::instance().getVisibleOrigin(),
                                  engine::Director::instance().getVisibleSize()};
        std::vector<engine::Node*> stack{scene};
        while (!stack.empty()) {
            engine::Node* node = stack.back();
            stack.pop_back();
            if (!node->isVisible()) continue;
            for (const auto& child : node->getChildren()) stack.push_back(child.get());
            auto* widget = dynamic_cast<engine::Widget*>(node);
            if (widget && widget->isTouchEnabled() &&
                screen.containsPoint(engine::testing::Harness::centerOf(node)))
                nodes.push_back(node);
        }
        return nodes;
    }

    std::mt19937 random_;
    engine::testing::Harness& h_;
};

// What must hold after every event, or come right within the grace time.
class Invariants {
public:
    explicit Invariants(engine::testing::Harness& h) : h_(h) {}

    // Empty when everything holds; otherwise what is broken and for how long.
    std::string check(const RandomPlayer& player) {
        engine::Director& director = engine::Director::instance();
        if (!director.getRunningScene()) return "no scene is running";
        std::string broken;
        auto require = [&](const std::string& name, bool holds) {
            // A state seen broken for the first time starts its grace now, whatever the clock says.
            float& since = brokenSince_.try_emplace(name.substr(0, name.find(" (")), -1.f).first->second;
            if (holds) {
                since = -1.f;
                return;
            }
            const float now = static_cast<float>(director.getTotalTime());
            if (since < 0.f) since = now;
            if (now - since > kGraceSeconds && broken.empty()) broken = name;
        };
        require("a scene change that does not end", !director.isInTransition());
        require("the touch lock is never released", TouchEventManager::getInstance().canTouch());
        const bool inRoom = h_.findOfType<GameScene>() != nullptr;
        // A close-up shows its "close" button; the message windows dim the room behind them.
        require("a window marked open that is not on the screen",
                !inRoom || !CacheWindow::Instance().isOpen() || h_.isShown("close") || h_.isShown("dim"));
        // The bar is there in exploration; a search shows its panel in its place.
        auto bar = RegistryComponent::Instance().getListTools();
        engine::ListView* list = bar ? bar->getListView() : nullptr;
        if (inRoom && list && list == h_.findOfType<engine::ListView>() && list->isVisibleInTree()) {
            std::multiset<std::string> shown, held;
            for (engine::Node* node : player.toolsInBar())
                shown.insert(static_cast<engine::Sprite*>(node)->getTextureName());
            for (const auto& tool : ServiceProvider::getInstance().getToolService()->getToolInInventary())
                held.insert(tool->getImage());
            std::string detail = "the inventory bar does not show the held tools (bar:";
            for (const auto& t : shown) detail += " " + t;
            detail += "; held:";
            for (const auto& t : held) detail += " " + t;
            require(detail + ")", shown == held);
        }
        return broken;
    }

private:
    engine::testing::Harness& h_;
    std::map<std::string, float> brokenSince_;
};

}  // namespace random_play
