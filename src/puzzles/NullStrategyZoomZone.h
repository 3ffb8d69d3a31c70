// The strategy of a type name nobody registered: the zone stays tappable and nothing happens.
#pragma once

#include "puzzles/IStrategyZoomZone.h"

class NullStrategyZoomZone : public IStrategyZoomZone {
public:
    void initZoomZone(engine::Node* /*zoneNode*/) override {}
    void execute(std::shared_ptr<IModal> /*window*/) override {}
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}
};
