/*
 * Keeps one weak reference to a node for the whole process, replaced by each setter call.
 */
#include "puzzles/steps/DataHolder.h"

#include "engine/app/ProcessState.h"
#include "engine/core/Node.h"

DataHolder& DataHolder::Instance() {
    return engine::ProcessState::get<DataHolder>([] { return new DataHolder(); });
}

void DataHolder::setLocationLayer(engine::Node* layer) {
    locationLayer_.reset();
    if (layer) locationLayer_ = layer->shared_from_this();
}

engine::Node* DataHolder::getLocationLayer() const {
    // The locked pointer is released as this returns, so the result stays valid only while
    // something else owns the node.
    return locationLayer_.lock().get();
}

void DataHolder::reset() {
    locationLayer_.reset();
}
