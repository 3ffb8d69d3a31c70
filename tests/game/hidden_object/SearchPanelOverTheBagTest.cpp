// The search panel covers the inventory strip while a search runs in the demo's library. Only what the
// player sees may answer a touch there: a press on the panel must not pick up a tool from the bag beneath,
// and once the search is over the bag answers again. (During a search the bag is not built at all, and the
// panel's cells take the presses that land on them.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/support/DemoGame.h"
#include "game/support/ScreenReading.h"
#include "hidden_object/GameHOSession.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/GameSession.h"
#include "location/LocationDesc.h"
#include "location/RegistryComponent.h"

namespace {

class SearchPanelOverTheBag : public game_test::DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        if (HasFatalFailure()) return;
        // Two tools in hand, as when the player comes up from the hall.
        ServiceProvider::getInstance().getToolService()->onFound("matches");
        ServiceProvider::getInstance().getToolService()->onFound("candle");
        enterRoom("first", {"zero"});
        h.advance(0.5f);
    }
    GameSession* session() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? dynamic_cast<GameSession*>(scene->getLocationDesc()->getGameSession().get()) : nullptr;
    }
    bool copyShown(const std::string& id) const { return h.isShown(ListTools::kCopyPrefix + id); }
    static bool pressesAt(engine::Vec2 world) {
        engine::Director& d = engine::Director::instance();
        return d.getEventDispatcher().wouldPressAt(d.getRunningScene(), world);
    }
};

}  // namespace

TEST_F(SearchPanelOverTheBag, APressOnThePanelPicksUpNothingAndTheBagAnswersAfterTheSearch) {
    ASSERT_NE(session(), nullptr);
    ASSERT_EQ(session()->getCurrent().get(), static_cast<IGameSession*>(session()->getHoSession().get()));
    ASSERT_TRUE(h.isShown("interface_ho"));
    const engine::Rect panel = h.find("interface_ho")->getWorldBoundingBox();

    // Across the panel, its cells and its rim alike, and wherever the bag keeps a tool under it: a press that
    // slides up into the room drags nothing.
    std::vector<engine::Vec2> points;
    for (float f : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f})
        points.push_back({panel.getMinX() + f * panel.size.width, panel.getMidY()});
    for (const char* id : {"matches", "candle"})
        if (engine::Node* tool = game_test::toolPictureInBar(id))
            points.push_back(engine::testing::Harness::centerOf(tool));
    for (const engine::Vec2& at : points) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_TRUE(panel.containsPoint(at)) << "the panel covers the bag";
        h.touchDown(1, at);
        h.touchMove(1, at + engine::Vec2{0.f, 200.f});
        for (const char* id : {"matches", "candle"})
            EXPECT_FALSE(copyShown(id)) << id << " came out of the bag";
        h.touchUp(1, at + engine::Vec2{0.f, 200.f});
        h.advance(0.2f);
    }
    for (const char* id : {"matches", "candle"})
        EXPECT_TRUE(ServiceProvider::getInstance().getToolService()->wasFound(id)) << id;

    // The search ends (as the last find ends it); after the award the panel is gone and the bag is live.
    session()->onEndStateLocation(StateLocation::HIDDEN_OBJECT);
    h.advance(0.5f);
    ASSERT_TRUE(h.tap("award_window.btn_ok"));
    h.advance(0.5f);
    EXPECT_FALSE(h.isShown("interface_ho"));
    engine::Node* matches = game_test::toolPictureInBar("matches");
    ASSERT_NE(matches, nullptr);
    ASSERT_TRUE(matches->isVisibleInTree());
    const engine::Vec2 at = engine::testing::Harness::centerOf(matches);
    EXPECT_TRUE(pressesAt(at));
    h.touchDown(1, at);
    h.touchMove(1, at + engine::Vec2{0.f, 200.f});
    EXPECT_TRUE(copyShown("matches")) << "the bag is live again";
    h.touchUp(1, at + engine::Vec2{0.f, 200.f});
}
