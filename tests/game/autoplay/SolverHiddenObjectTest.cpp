// The autoplayer's search solver on the "ho_search" pack: it reads the panel, pans the room when the
// object of a shown silhouette lies off screen, and taps the objects until the search ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/RegistryAutoplaySolver.h"
#include "data/ContentSource.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "location/GameScene.h"
#include "location/PanZoomLayer.h"
#include "navigation/UserServiceSingleton.h"

namespace {

TEST(SolverHiddenObject, PansOffScreenObjectsIntoViewAndFindsThemAll) {
    engine::testing::HarnessOptions options;
    options.contentDir = std::string(DREAD_FIXTURES_DIR) + "/ho_search";
    engine::testing::Harness h(options);
    UserServiceSingleton::Instance().setCurrentLocationID("study");
    engine::Director::instance().runWithScene(GameScene::createScene());
    h.step();

    // Pinched in on the right: the objects on the left are off screen.
    h.pinch({1300.f, 500.f}, 100.f, 400.f);
    ASSERT_FALSE(AutoplayScreen::onScreen(h.find("study.o1")));

    AutoplayScreen screen(h);
    ZoneCatalog catalog(ContentSource::fromSearchPaths());
    const ZoneInfo search{"study", "study", {}, "hidden_object", {}};
    const DescriptorAction action{};
    AutoplaySolver* solver = RegistryAutoplaySolver::Instance().find("hidden_object");
    ASSERT_NE(solver, nullptr);
    std::vector<std::string> moves;
    for (int i = 0; i < 12 && screen.shown("interface_ho"); ++i) {
        SolverContext context{screen, h.find("interface_ho"), search, action, catalog};
        const SolverMove move = solver->solve(context);
        ASSERT_NE(move.kind, SolverMove::Kind::Stuck) << move.what;
        moves.push_back(move.what);
        h.advance(0.5f);
    }
    EXPECT_FALSE(screen.shown("interface_ho")) << "the search is over";
    EXPECT_TRUE(h.isShown("award_window.btn_ok"));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), "found \"o1\" in the room after panning it into view");
    EXPECT_EQ(std::count_if(moves.begin(), moves.end(),
                            [](const std::string& m) { return m.rfind("found \"", 0) == 0; }),
              7);
}

}  // namespace
