// The process-wide registry of what belongs to the room being played: the state-bound components, the
// inventory bar, the back button and the game layer (the room node), and the listeners waiting for the
// room's boss to die. It outlives scenes: the next room's set-up empties the components, the main menu
// empties components and bar.
//
// The node pointers are the current scene's; they are not owned and are only meaningful while that scene
// runs (null when nothing registered one). Boss listeners are held weakly.
#pragma once

#include <memory>
#include <vector>

#include "location/IListenerBossStrategy.h"
#include "location/StateLocation.h"
#include "location/WrapperComponent.h"

namespace engine {
class Node;
}
class ListTools;
class IListenerListTools;

class RegistryComponent {
public:
    static RegistryComponent& Instance();

    // Appends; components are activated in registration order.
    void registryComponent(std::shared_ptr<WrapperComponent> component);
    // Replaces the inventory bar (null forgets it).
    void registryComponent(std::shared_ptr<ListTools> listTools);
    // The room's inventory bar, or null (none registered yet, or the menu opened since).
    std::shared_ptr<ListTools> getListTools() const { return listTools_; }
    // Adds the listener to the inventory bar; without a bar nothing happens.
    void addListenerToListTools(std::shared_ptr<IListenerListTools> listener);

    // onActivateState(state) on every registered wrapper, in registration order.
    void activateState(StateLocation state);
    void removeComponents();
    // The main menu opened: drops the inventory bar and every component.
    void onMenu();

    void registryBackButton(engine::Node* backButton) { backButton_ = backButton; }
    engine::Node* getBackBtn() const { return backButton_; }
    void registryGameLayer(engine::Node* gameLayer) { gameLayer_ = gameLayer; }
    engine::Node* getGameLayer() const { return gameLayer_; }

    // Appends a weak reference; no duplicate check.
    void addListenerBossStrategy(std::shared_ptr<IListenerBossStrategy> listener);
    // onKillBoss() on every live boss listener, in order; expired ones are dropped on the way.
    void onKillBoss();

    // Whether the room's boss is alive: cleared by the session when a room starts, set by the boss strategy
    // when it finds its boss alive, cleared again when it finds it already killed.
    bool isBossPresent() const { return bossPresent_; }
    void setBossPresent(bool present) { bossPresent_ = present; }

    const std::vector<std::shared_ptr<WrapperComponent>>& getComponents() const { return components_; }
    size_t getComponentCount() const { return components_.size(); }
    size_t getBossListenerCount() const { return bossListeners_.size(); }
    // Back to the state of a fresh process (tests).
    void resetForTest();

private:
    RegistryComponent() = default;

    std::vector<std::shared_ptr<WrapperComponent>> components_;
    engine::Node* backButton_ = nullptr;
    engine::Node* gameLayer_ = nullptr;
    std::shared_ptr<ListTools> listTools_;
    std::vector<std::weak_ptr<IListenerBossStrategy>> bossListeners_;
    bool bossPresent_ = false;
};
