/*
 * Exercises the process-wide registry that switches components on and off with the location's
 * state, passes on the killing of a boss and holds the inventory bar. Components are registered in
 * a wrapper that lists the states they are active in, while the bar is registered directly. Stubs
 * record the calls that reach them, and the tests compare these records with the registry's own
 * counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "inventory/ListTools.h"
#include "location/RegistryComponent.h"

namespace {

struct RecordingComponent : IComponent {
    void init(engine::Node*) override {}
    void activate() override { calls.push_back(true); }
    void deActivate() override { calls.push_back(false); }
    std::vector<bool> calls;  // true = activate
};

struct CountingBossListener : IListenerBossStrategy {
    void onKillBoss() override { ++kills; }
    int kills = 0;
};

class RegistryComponentTest : public ::testing::Test {
protected:
    // The registry outlives the test. Clearing it first keeps leftovers out of the counts, and
    // clearing it afterwards keeps this test's components and bar away from later ones.
    void SetUp() override { RegistryComponent::Instance().resetForTest(); }
    void TearDown() override { RegistryComponent::Instance().resetForTest(); }
    RegistryComponent& registry = RegistryComponent::Instance();
};

TEST_F(RegistryComponentTest, ComponentIsActiveOnlyInItsStates) {
    struct Case {
        StateLocation state;
        bool active;
    };
    const Case cases[] = {{StateLocation::HIDDEN_OBJECT, true},
                          {StateLocation::SCENARIO, false},
                          {StateLocation::MONSTER, false}};
    auto zoom = std::make_shared<RecordingComponent>();
    auto always = std::make_shared<RecordingComponent>();
    registry.registryComponent(
        std::make_shared<WrapperComponent>(zoom, std::vector<StateLocation>{StateLocation::HIDDEN_OBJECT}));
    registry.registryComponent(std::make_shared<WrapperComponent>(
        always, std::vector<StateLocation>{StateLocation::HIDDEN_OBJECT, StateLocation::SCENARIO,
                                           StateLocation::MONSTER}));
    for (const Case& c : cases) {
        // The states follow one another without a reset in between, so zoom receives true, false,
        // false.
        registry.activateState(c.state);
        ASSERT_FALSE(zoom->calls.empty());
        EXPECT_EQ(zoom->calls.back(), c.active) << "state " << static_cast<int>(c.state);
        EXPECT_TRUE(always->calls.back());
    }
    // One call per state, even from SCENARIO to MONSTER where zoom was already off. A component
    // must therefore tolerate repeated deActivate calls.
    EXPECT_EQ(zoom->calls.size(), 3u);
}

TEST_F(RegistryComponentTest, RemovedComponentsAreNoLongerSwitched) {
    auto zoom = std::make_shared<RecordingComponent>();
    registry.registryComponent(
        std::make_shared<WrapperComponent>(zoom, std::vector<StateLocation>{StateLocation::HIDDEN_OBJECT}));
    registry.removeComponents();
    registry.activateState(StateLocation::HIDDEN_OBJECT);
    // An empty record also shows that neither registering nor removing a component switches it.
    EXPECT_TRUE(zoom->calls.empty());
    EXPECT_EQ(registry.getComponentCount(), 0u);
}

TEST_F(RegistryComponentTest, KillBossCallsLiveListenersAndDropsExpiredOnes) {
    auto live = std::make_shared<CountingBossListener>();
    {
        auto gone = std::make_shared<CountingBossListener>();
        // The registry does not keep the listener alive: gone dies at the end of this block while
        // its entry stays behind.
        registry.addListenerBossStrategy(gone);
    }
    registry.addListenerBossStrategy(live);
    // The expired entry still counts here, because it is dropped during onKillBoss and not at the
    // moment the listener dies.
    ASSERT_EQ(registry.getBossListenerCount(), 2u);
    registry.onKillBoss();
    EXPECT_EQ(live->kills, 1);
    EXPECT_EQ(registry.getBossListenerCount(), 1u);
}

TEST_F(RegistryComponentTest, MenuDropsTheInventoryBarAndTheComponents) {
    auto bar = std::make_shared<ListTools>();
    registry.registryComponent(bar);
    registry.registryComponent(std::make_shared<WrapperComponent>(
        std::make_shared<RecordingComponent>(), std::vector<StateLocation>{StateLocation::SCENARIO}));
    // Registering the bar as a component is enough for the registry to recognise it as the
    // inventory bar.
    ASSERT_EQ(registry.getListTools(), bar);
    registry.onMenu();
    EXPECT_EQ(registry.getListTools(), nullptr);
    EXPECT_EQ(registry.getComponentCount(), 0u);
}

TEST_F(RegistryComponentTest, ListenersReachTheBarOnlyWhenThereIsOne) {
    struct NoTool : IListenerListTools {
        bool onTouchAndReturnTrueIfWillHandle(engine::Node*, const std::string&) override { return false; }
    };
    auto listener = std::make_shared<NoTool>();
    registry.addListenerToListTools(listener);  // no bar: nothing to add to, nothing breaks
    auto bar = std::make_shared<ListTools>();
    registry.registryComponent(bar);
    registry.addListenerToListTools(listener);
    // The count is 1 and not 2: the listener offered before the bar existed was not kept for
    // later.
    EXPECT_EQ(bar->getListenerCount(), 1u);
}

}  // namespace
