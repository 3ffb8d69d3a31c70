/*
 * Holds what the current room has registered and passes events on to it: state changes go to the
 * component wrappers, a boss kill to the boss listeners. There is one instance per process, so
 * entries outlive a room until they are removed. Setting up the next room drops only the wrappers,
 * while going to the menu drops the tool list as well.
 */
#include "location/RegistryComponent.h"

#include "app/Utility.h"
#include "engine/app/ProcessState.h"
#include "inventory/ListTools.h"

RegistryComponent& RegistryComponent::Instance() {
    return engine::ProcessState::get<RegistryComponent>([] { return new RegistryComponent(); });
}

void RegistryComponent::registryComponent(std::shared_ptr<WrapperComponent> component) {
    components_.push_back(std::move(component));
}

void RegistryComponent::registryComponent(std::shared_ptr<ListTools> listTools) {
    listTools_ = std::move(listTools);
}

void RegistryComponent::addListenerToListTools(std::shared_ptr<IListenerListTools> listener) {
    // With no tool list registered the listener is dropped, not kept for a later list.
    if (listTools_) listTools_->addListener(std::move(listener));
}

void RegistryComponent::activateState(StateLocation state) {
    // A copy: a component may register or remove components while it is being activated.
    const std::vector<std::shared_ptr<WrapperComponent>> components = components_;
    for (const auto& component : components)
        if (component) component->onActivateState(state);
}

void RegistryComponent::removeComponents() {
    components_.clear();
}

void RegistryComponent::onMenu() {
    listTools_.reset();
    removeComponents();
}

void RegistryComponent::addListenerBossStrategy(std::shared_ptr<IListenerBossStrategy> listener) {
    // Stored as a weak pointer, so the caller has to keep the listener alive.
    bossListeners_.push_back(listener);
}

void RegistryComponent::onKillBoss() {
    Utility::safeIterateOverVectorWeakPtr(
        bossListeners_, [](const std::shared_ptr<IListenerBossStrategy>& l) { l->onKillBoss(); });
}

void RegistryComponent::resetForTest() {
    // Unlike onMenu(), this also clears the node pointers, the boss listeners and the boss flag.
    components_.clear();
    backButton_ = nullptr;
    gameLayer_ = nullptr;
    listTools_.reset();
    bossListeners_.clear();
    bossPresent_ = false;
}
