// Hidden-object searches played through the real touch path on the "ho_search" pack: a study with seven
// objects and a panel of five cells, reached from a hall through a door. The grid's arithmetic is checked
// on its own; everything else is tapped, dragged and pinched as a player does it, and checked on the screen
// and in the save store, including across a second process on the same save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <sstream>

#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hidden_object/CGridSystem.h"
#include "hidden_object/CInterfaceEqualSprite.h"
#include "hidden_object/GameHOSession.h"
#include "hidden_object/SearchObject.h"
#include "hints/HintPointer.h"
#include "hints/TimeSaverHelper.h"
#include "inventory/IListenerToolService.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/GameSession.h"
#include "location/LocationDesc.h"
#include "location/PanZoomLayer.h"
#include "location/RegistryComponent.h"
#include "location/ScenarioGameSession.h"
#include "navigation/UserServiceSingleton.h"
#include "save/DBServiceImpl.h"
#include "scenes/MenuScene.h"
#include "support/helpers/SecondProcess.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace {

const std::string kPack = std::string(DREAD_FIXTURES_DIR) + "/ho_search";
constexpr float kRoomChange = 1.1f;
// A found silhouette grows for 0.7 s and fades for 1.0 s before its cell takes the next one.
constexpr float kCellRefill = 1.8f;
const char* const kObjects[] = {"o1", "o2", "o3", "o4", "o5", "o6", "o7"};

// --- the panel's grid -------------------------------------------------------------------------------------

TEST(SearchPanelGrid, SearchConfigurationLaysFiveCellsAcrossThePanel) {
    auto panel = engine::Node::create();
    panel->setContentSize({1000.f, 100.f});
    CGridSystem grid;
    grid.buildCountRow(GameHOSession::kPanelRows);
    grid.buildCountColumn(GameHOSession::kPanelColumns);
    grid.setScale(GameHOSession::kPanelScale);
    grid.setOffsetX(GameHOSession::kPanelOffsetX);
    grid.setPaddingX(GameHOSession::kPanelPaddingX);
    grid.setPaddingY(0);
    grid.setMarginX(0);
    grid.setMarginY(0);
    grid.buildLayer(panel.get());
    grid.build(true, false);
    ASSERT_EQ(grid.getCells().size(), 5u);
    const float xs[] = {145, 315, 485, 655, 825};
    for (size_t i = 0; i < 5; ++i) {
        const CGridInterface& cell = grid.getCells()[i];
        EXPECT_FLOAT_EQ(cell.getX(), xs[i]) << i;
        EXPECT_FLOAT_EQ(cell.getY(), 42.f) << i;
        EXPECT_NEAR(cell.getWidth(), 170.f, 1e-3f);
        EXPECT_NEAR(cell.getHeight(), 85.f, 1e-3f);
    }

    // No rows, no columns or no layer: no cells.
    for (auto [rows, columns, layer] : {std::tuple{0, 5, panel.get()}, std::tuple{1, 0, panel.get()},
                                        std::tuple{1, 5, static_cast<engine::Node*>(nullptr)}}) {
        CGridSystem empty;
        empty.buildCountRow(rows);
        empty.buildCountColumn(columns);
        empty.buildLayer(layer);
        empty.build(true, false);
        EXPECT_TRUE(empty.getCells().empty()) << rows << "x" << columns;
    }
}

TEST(SearchPanelGrid, QueueFillsCellsInOrderAndRefillsOnlyValidCellsWhileItemsWait) {
    auto panel = engine::Node::create();
    panel->setContentSize({1000.f, 100.f});
    auto grid = std::make_shared<CGridSystem>();
    grid->buildCountRow(1);
    grid->buildCountColumn(5);
    grid->setMarginY(0);
    grid->buildLayer(panel.get());
    grid->build(true, false);

    std::vector<std::shared_ptr<CInterfaceEqualSprite>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_shared<CInterfaceEqualSprite>(panel.get(), SpriteRepresentation{"x.png", ""}));
        items.back()->init(PICTURE);
        items.back()->getContent()->setContentSize({400.f, 20.f});  // wider than a cell
        grid->addInterfaceSpriteToQueue(items.back());
    }
    grid->init();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[i]->isActive());
        EXPECT_EQ(items[i]->getNumInGrid(), i);
        EXPECT_TRUE(items[i]->getContent()->isVisible());
        EXPECT_EQ(grid->getCells()[i].getContent(), items[i]->getContent());
        EXPECT_FLOAT_EQ(items[i]->getContent()->getPosition().x, grid->getCells()[i].getX());
        EXPECT_NEAR(items[i]->getContent()->getScale(), grid->getCells()[i].getWidth() / 400.f, 1e-4f)
            << "shrunk to fit its cell";
    }
    EXPECT_EQ(grid->getCells()[3].getContent(), nullptr);
    EXPECT_EQ(grid->getCells()[4].getContent(), nullptr);

    // An item that fits keeps its own size; it waits until a cell frees up.
    auto small = std::make_shared<CInterfaceEqualSprite>(panel.get(), SpriteRepresentation{"x.png", ""});
    small->init(PICTURE);
    small->getContent()->setContentSize({20.f, 20.f});
    grid->addInterfaceSpriteToQueue(small);
    for (int invalid : {-1, 5, 99}) grid->notifyThatGreedBecameFree(invalid);
    EXPECT_EQ(grid->waitingCount(), 1u) << "an invalid cell takes nothing from the queue";
    grid->notifyThatGreedBecameFree(1);
    EXPECT_EQ(small->getNumInGrid(), 1);
    EXPECT_EQ(grid->getCells()[1].getContent(), small->getContent());
    EXPECT_FLOAT_EQ(small->getContent()->getScale(), 1.f);
    grid->notifyThatGreedBecameFree(2);  // nothing waits: the cell keeps what it had
    EXPECT_EQ(grid->getCells()[2].getContent(), items[2]->getContent());
}

// --- the search, played --------------------------------------------------------------------------------

// Counts how often each tool is handed out.
struct FoundCounter : IListenerToolService {
    void onFoundTool(std::shared_ptr<ToolItem> tool) override { ++found[tool->getID()]; }
    void onUseTool(std::shared_ptr<ToolItem>) override {}
    std::map<std::string, int> found;
};

class SearchTest : public ::testing::Test {
protected:
    // store: the persistent one of a phase in its own process, played through the persistent save store;
    // null for the in-memory ones.
    explicit SearchTest(std::shared_ptr<engine::KeyValueStore> store = {}) {
        options_.contentDir = kPack;
        options_.store = std::move(store);
        restart();
    }

    // A fresh game: the harness resets every process-wide record of the game.
    void restart() {
        harness_.reset();
        harness_ = std::make_unique<engine::testing::Harness>(options_);
        if (options_.store) ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
        counter_ = std::make_shared<FoundCounter>();
        ServiceProvider::getInstance().getToolService()->addListener(counter_);
    }

    engine::testing::Harness& h() { return *harness_; }

    void enterRoom(const std::string& roomId) {
        UserServiceSingleton::Instance().setCurrentLocationID(roomId);
        std::shared_ptr<engine::Scene> scene = GameScene::createScene();
        engine::Director& director = engine::Director::instance();
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        h().step();
    }
    // From the hall through its door, so that the study has a way back.
    void walkIntoTheStudy() {
        if (room() != "hall") enterRoom("hall");
        ASSERT_TRUE(h().tap("hall_door"));
        h().advance(kRoomChange);
        ASSERT_EQ(room(), "study");
    }

    std::string room() const {
        const GameScene* scene = harness_->findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }
    GameSession* session() const {
        const GameScene* scene = harness_->findOfType<GameScene>();
        return scene ? dynamic_cast<GameSession*>(scene->getLocationDesc()->getGameSession().get()) : nullptr;
    }
    PanZoomLayer* layer() const { return harness_->findOfType<GameScene>()->getPanZoomLayer(); }
    GameHOSession& search() const { return *session()->getHoSession(); }
    SearchObject& object(const std::string& name) const {
        for (const auto& o : search().getObjects())
            if (o->getHiddenObjectDesc().name == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    // The panel cell showing the object's silhouette, -1 when it is not in the panel.
    int cellOf(const std::string& name) const {
        const auto& sprite = object(name).getEqualSprite();
        return sprite && sprite->isActive() && sprite->getContent()->isVisible() ? sprite->getNumInGrid() : -1;
    }
    bool found(const std::string& name) const { return flag(GameHOSession::foundKey("study", name)); }
    static bool flag(const std::string& key) {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }
    // Taps where the object is drawn in the room, as the screen shows it now.
    void tapObject(const std::string& name) {
        engine::Node* node = search().getObjects().empty() ? nullptr : h().find("study." + name);
        ASSERT_NE(node, nullptr) << name;
        h().tapAt(engine::testing::Harness::centerOf(node));
    }
    void findAll() {
        for (const char* name : kObjects) {
            if (found(name)) continue;
            for (int tries = 0; cellOf(name) < 0 && tries < 4; ++tries) h().advance(kCellRefill);
            ASSERT_GE(cellOf(name), 0) << name << " never reached the panel";
            tapObject(name);
        }
    }
    bool awardOpen() const { return harness_->isShown("award_window.btn_ok"); }
    int ropesHandedOut() const {
        auto it = counter_->found.find("rope");
        return it == counter_->found.end() ? 0 : it->second;
    }
    // After the award: the room is in exploration and the rope is held once.
    void expectRoomAfterTheSearch() {
        EXPECT_EQ(session()->getCurrent().get(), static_cast<IGameSession*>(session()->getScenarioSession().get()));
        EXPECT_TRUE(flag("studyho_mode"));
        EXPECT_TRUE(ServiceProvider::getInstance().getToolService()->wasFound("rope"));
        EXPECT_TRUE(h().isShown("after_a"));
        EXPECT_FALSE(h().isShown("interface_ho"));
        for (const char* name : kObjects) EXPECT_FALSE(h().isShown("study." + std::string(name))) << name;
        ASSERT_NE(RegistryComponent::Instance().getListTools()->getListView(), nullptr);
        EXPECT_EQ(RegistryComponent::Instance().getListTools()->getListView()->getItems().size(), 1u);
        ASSERT_TRUE(h().tap("zone_box"));
        EXPECT_TRUE(h().isShown("box_window"));
    }

    engine::testing::HarnessOptions options_;
    std::unique_ptr<engine::testing::Harness> harness_;
    std::shared_ptr<FoundCounter> counter_;
};

TEST_F(SearchTest, FiveSilhouettesShowAndAFoundObjectsCellGoesToTheNextOneWaiting) {
    enterRoom("study");
    EXPECT_EQ(session()->getCurrent().get(), static_cast<IGameSession*>(session()->getHoSession().get()));
    EXPECT_TRUE(h().isShown("interface_ho"));
    EXPECT_EQ(h().textOf("frame_rame.txt"), GameHOSession::kStartHint);
    EXPECT_FALSE(layer()->isHolding()) << "the room pans and pinches during a search";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cellOf(kObjects[i]), i) << kObjects[i];
    EXPECT_EQ(cellOf("o6"), -1);
    EXPECT_EQ(cellOf("o7"), -1);

    // The sixth is not in the panel yet: tapping it finds nothing.
    tapObject("o6");
    EXPECT_TRUE(h().isShown("study.o6"));
    EXPECT_FALSE(found("o6"));
    EXPECT_EQ(search().getRemaining(), 7);
    // A tap on nothing changes nothing, and the room's zones wait for the search to end.
    h().tapAt({740.f, 650.f});
    EXPECT_EQ(search().getRemaining(), 7);
    ASSERT_TRUE(h().tap("zone_box"));
    EXPECT_FALSE(CacheWindow::Instance().isOpen());

    tapObject("o3");
    EXPECT_FALSE(h().isShown("study.o3"));
    EXPECT_TRUE(found("o3"));
    EXPECT_EQ(search().getRemaining(), 6);
    EXPECT_EQ(cellOf("o6"), -1) << "the found silhouette fades out first";
    h().advance(kCellRefill);
    EXPECT_EQ(cellOf("o6"), 2);
    EXPECT_EQ(cellOf("o7"), -1);
    tapObject("o1");
    h().advance(kCellRefill);
    EXPECT_EQ(cellOf("o7"), 0) << "the seventh takes the next cell that frees up";
}

TEST_F(SearchTest, ObjectsAreFoundWhereTheRoomShowsThemAfterPinchingAndPanning) {
    enterRoom("study");
    PanZoomLayer* layer = this->layer();
    const engine::Vec2 before = engine::testing::Harness::centerOf(h().find("study.o4"));
    h().pinch({740.f, 450.f}, 100.f, 300.f);
    EXPECT_GT(layer->getScale(), 1.2f);
    const engine::Vec2 zoomed = engine::testing::Harness::centerOf(h().find("study.o4"));
    EXPECT_GT((zoomed - before).length(), 20.f) << "pinching moved the object on screen";

    // A drag that starts on an object pans the room and finds nothing.
    const engine::Vec2 pos = layer->getPosition();
    h().dragFromTo(engine::testing::Harness::centerOf(h().find("study.o2")), {900.f, 300.f});
    EXPECT_FALSE(layer->getPosition() == pos);
    EXPECT_FALSE(found("o2"));
    EXPECT_TRUE(h().isShown("study.o2"));

    for (const char* name : {"o2", "o4", "o5"}) {
        tapObject(name);
        EXPECT_TRUE(found(name)) << name;
    }
    EXPECT_EQ(search().getRemaining(), 4);
    // The zoom button jumps to either end.
    ASSERT_TRUE(h().tap("zoom_btn"));
    EXPECT_FLOAT_EQ(layer->getScale(), layer->GetMaxScale());
    ASSERT_TRUE(h().tap("zoom_btn"));
    EXPECT_FLOAT_EQ(layer->getScale(), layer->GetMinScale());
}

TEST_F(SearchTest, HintFliesToTheFirstObjectStillToFindInThePanel) {
    enterRoom("study");
    h().pinch({740.f, 450.f}, 100.f, 300.f);
    tapObject("o1");
    ASSERT_TRUE(h().tap("interface_1.hint"));
    EXPECT_FLOAT_EQ(layer()->getScale(), 1.f) << "the hint zooms fully out";
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 120);
    engine::Node* stars = h().find(HintPointer::kGalaxyName);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getParent(), h().find("study"));
    h().advance(1.05f);
    EXPECT_EQ(stars->getPosition(), h().find("study.o2")->getPosition());
    h().advance(1.6f);
    EXPECT_EQ(h().find(HintPointer::kGalaxyName), nullptr) << "the stars go after 2.5 s";

    // Once every object in the panel is found and none waits, the hint shows nothing.
    findAll();
    ASSERT_TRUE(awardOpen());
    TimeSaverHelper::Instance().setRestTime(0);
    ASSERT_TRUE(h().tap("interface_1.hint"));
    EXPECT_EQ(h().find(HintPointer::kGalaxyName), nullptr);
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 0);
}

TEST_F(SearchTest, AwardIsHandedOutOnceWhenTheLastObjectIsFound) {
    enterRoom("study");
    findAll();
    EXPECT_TRUE(flag("studyho_mode"));
    ASSERT_TRUE(awardOpen());
    EXPECT_EQ(ropesHandedOut(), 1) << "handed out with the search's end, before the window is closed";
    EXPECT_EQ(search().getRemaining(), 0);
    // The last object's place answers no more.
    h().tapAt(engine::testing::Harness::centerOf(h().find("study.o7")));
    ASSERT_TRUE(h().tap("award_window.btn_ok"));
    h().step();
    EXPECT_FALSE(awardOpen());
    EXPECT_EQ(ropesHandedOut(), 1);
    expectRoomAfterTheSearch();
}

// Whatever the player does while the award window is open, the award stays won: going back, or to the menu
// and on with Continue. (Quitting is the two-process test below.)
TEST_F(SearchTest, LeavingWhileTheAwardWindowIsOpenKeepsTheAward) {
    struct Case {
        const char* button;
        const char* then;  // pressed after it, when not empty
    };
    for (const Case& c : {Case{"back", ""}, Case{"btn_menu", "play_btn"}}) {
        SCOPED_TRACE(c.button);
        restart();
        ServiceProvider::getInstance().getDbService()->setBooleanByKey(MenuScene::kIntroFlag, true);
        enterRoom("hall");
        walkIntoTheStudy();
        findAll();
        ASSERT_TRUE(awardOpen());
        ASSERT_TRUE(h().tap(c.button));
        h().advance(kRoomChange);
        EXPECT_NE(room(), "study");
        if (*c.then) {
            ASSERT_NE(h().findOfType<MenuScene>(), nullptr);
            ASSERT_TRUE(h().tap(c.then));
            h().advance(kRoomChange);
        } else {
            walkIntoTheStudy();
        }
        ASSERT_EQ(room(), "study");
        EXPECT_FALSE(awardOpen());
        EXPECT_EQ(ropesHandedOut(), 1);
        expectRoomAfterTheSearch();
    }
}

TEST_F(SearchTest, LeavingMidSearchAndComingBackShowsTheFoundObjectsGone) {
    walkIntoTheStudy();
    tapObject("o1");
    tapObject("o2");
    ASSERT_TRUE(h().tap("back"));
    h().advance(kRoomChange);
    ASSERT_EQ(room(), "hall");
    walkIntoTheStudy();

    EXPECT_EQ(session()->getCurrent().get(), static_cast<IGameSession*>(session()->getHoSession().get()));
    EXPECT_FALSE(h().isShown("study.o1"));
    EXPECT_FALSE(h().isShown("study.o2"));
    EXPECT_EQ(search().getRemaining(), 5);
    for (int i = 2; i < 7; ++i) EXPECT_EQ(cellOf(kObjects[i]), i - 2) << kObjects[i];
    findAll();
    EXPECT_TRUE(awardOpen());
}

TEST_F(SearchTest, CompletedSearchComesBackWithoutItsPanelOrObjects) {
    enterRoom("study");
    findAll();
    ASSERT_TRUE(h().tap("award_window.btn_ok"));
    enterRoom("hall");
    enterRoom("study");
    EXPECT_FALSE(awardOpen());
    EXPECT_EQ(ropesHandedOut(), 1);
    EXPECT_TRUE(layer()->isHolding());
    expectRoomAfterTheSearch();
}

// An object the room's layout lacks cannot be found: the search goes on without it rather than never end.
TEST_F(SearchTest, AnObjectMissingFromTheLayoutDoesNotKeepTheSearchOpen) {
    enterRoom("attic");
    EXPECT_EQ(search().getRemaining(), 1);
    tapObject("o1");
    EXPECT_TRUE(flag("atticho_mode"));
    EXPECT_EQ(session()->getCurrent().get(), static_cast<IGameSession*>(session()->getScenarioSession().get()));
}

// --- quitting and starting a second process on the same save ----------------------------------------------

constexpr const char* kSaveFileVariable = "DREAD_HO_SAVE_FILE";

std::shared_ptr<engine::KeyValueStore> phaseStore() {
    return test_support::phaseSave(kSaveFileVariable);
}

class SearchPhase : public SearchTest {
protected:
    SearchPhase() : SearchTest(phaseStore()) {}
    void SetUp() override {
        if (!std::getenv(kSaveFileVariable)) GTEST_SKIP() << "runs only as a phase of SearchAcrossProcesses";
    }
};

TEST_F(SearchPhase, DISABLED_FindTwoAndQuit) {
    enterRoom("study");
    tapObject("o1");
    tapObject("o4");
    h().step();
}

TEST_F(SearchPhase, DISABLED_ResumeWithTwoFound) {
    enterRoom("study");
    EXPECT_EQ(session()->getCurrent().get(), static_cast<IGameSession*>(session()->getHoSession().get()));
    EXPECT_FALSE(h().isShown("study.o1"));
    EXPECT_FALSE(h().isShown("study.o4"));
    EXPECT_EQ(search().getRemaining(), 5);
    const char* const shown[] = {"o2", "o3", "o5", "o6", "o7"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cellOf(shown[i]), i) << shown[i];
    findAll();
    EXPECT_TRUE(awardOpen());
}

TEST_F(SearchPhase, DISABLED_FinishAndQuitWithTheAwardOpen) {
    enterRoom("study");
    findAll();
    ASSERT_TRUE(awardOpen());
    h().step();
}

TEST_F(SearchPhase, DISABLED_ComeBackToTheAwardKept) {
    enterRoom("study");
    EXPECT_FALSE(awardOpen());
    EXPECT_EQ(ropesHandedOut(), 0) << "nothing is handed out a second time";
    expectRoomAfterTheSearch();
}

TEST(SearchAcrossProcesses, QuittingMidSearchOrWithTheAwardOpenResumesAsItWas) {
    for (auto [first, second] : {std::pair{"FindTwoAndQuit", "ResumeWithTwoFound"},
                                 std::pair{"FinishAndQuitWithTheAwardOpen", "ComeBackToTheAwardKept"}}) {
        test_support::TempDir dir;
        ASSERT_FALSE(dir.path().empty());
        const std::string env = std::string("env ") + kSaveFileVariable + "='" + dir.file("save.db") + "' ";
        for (const char* phase : {first, second}) {
            const test_support::PhaseResult r = test_support::runPhase(
                env, std::string("SearchPhase.DISABLED_") + phase, dir.file(std::string(phase) + ".log"));
            EXPECT_EQ(r.status, 0) << r.output;
            EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << phase << "\n" << r.output;
        }
    }
}

}  // namespace
