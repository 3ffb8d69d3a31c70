// What a tap on a zoom zone does. A strategy is built once, when the location files are read, and serves
// every visit to its room: at each visit the zone calls addListenerState, then both initZoomZone forms, so
// a strategy takes every node from these calls and keeps nothing from an earlier visit. Progress lives in
// the save store, never in the strategy.
#pragma once

#include <memory>

#include "puzzles/IListenerStateZoomZone.h"
#include "puzzles/IListenerStrategy.h"
#include "puzzles/TypeStrategy.h"

namespace engine {
class Node;
}
class IModal;

class IStrategyZoomZone {
public:
    virtual ~IStrategyZoomZone() = default;
    // zoneNode: the zone's tappable node inside the room layout.
    virtual void initZoomZone(engine::Node* zoneNode) = 0;
    virtual void initZoomZone(engine::Node* /*zoneNode*/, std::shared_ptr<IModal> /*window*/) {}
    // The player tapped the zone while no window was open and the zone was active.
    virtual void execute(std::shared_ptr<IModal> window) = 0;
    virtual void addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) = 0;
    virtual TypeStrategy getTypeStrategy() const { return TypeStrategy::COMMON; }
    virtual void addListenerStrategy(std::shared_ptr<IListenerStrategy> /*listener*/) {}
    virtual void reset() {}
};
