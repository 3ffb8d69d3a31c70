// The travelling particle effects by which hints point at things: one starts at a fixed point of its
// layer, flies to the target in 1.0 s and either stays there 1.5 s and removes itself, or stays for good.
// Each kind carries its own node name, so that what a hint points at can be seen on screen (by a player,
// by the autoplayer and by tests) as the effect's resting place.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class HintPointer {
public:
    enum class Kind { Galaxy, Meteor, Sun, Flower };

    // Where every pointer starts, in the space of the layer it is added to.
    static constexpr engine::Vec2 kStart{1140.f, 0.f};
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kRestSeconds = 1.5f;

    static constexpr const char* kGalaxyName = "hint_galaxy";
    static constexpr const char* kMeteorName = "hint_meteor";
    static constexpr const char* kSunName = "hint_sun";
    static constexpr const char* kFlowerName = "hint_flower";

    static const char* nameOf(Kind kind);
    // True for a node that is one of the pointers.
    static bool isPointer(const engine::Node* node);

    // Adds a pointer of that kind to layer at z-order z, flying to `target`: the anchor point of the target
    // node, converted into layer's space (so a nested target is met where it is drawn). staysForever: the
    // pointer settles on the target instead of removing itself. Returns the pointer, or null when layer or
    // target is null.
    static std::shared_ptr<engine::ParticleSystem> launch(Kind kind, engine::Node* layer, int z,
                                                          const engine::Node* target, bool staysForever);
    // The target's anchor point in layer's space.
    static engine::Vec2 targetInLayer(const engine::Node* layer, const engine::Node* target);
};
