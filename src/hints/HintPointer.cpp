/*
 * Creates the flying hint effects and recognises them again by node name. launch() works out the
 * target's place in the layer once, names and places the effect, then gives it a flight that ends
 * in removal or in staying.
 */
#include "hints/HintPointer.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"

const char* HintPointer::nameOf(Kind kind) {
    switch (kind) {
        case Kind::Galaxy: return kGalaxyName;
        case Kind::Meteor: return kMeteorName;
        case Kind::Sun: return kSunName;
        case Kind::Flower: return kFlowerName;
    }
    // Reached only by a value outside the enum, which gets the galaxy's name.
    return kGalaxyName;
}

bool HintPointer::isPointer(const engine::Node* node) {
    if (!node) return false;
    const std::string& name = node->getName();
    return name == kGalaxyName || name == kMeteorName || name == kSunName || name == kFlowerName;
}

engine::Vec2 HintPointer::targetInLayer(const engine::Node* layer, const engine::Node* target) {
    // A direct child's position is already in the layer's space. A deeper target goes through
    // world space from its anchor in points, for example (50, 20) for a 100 by 40 node anchored at
    // its middle.
    if (target->getParent() == layer) return target->getPosition();
    const engine::Vec2 world = target->convertToWorldSpace(target->getAnchorPointInPoints());
    return layer->convertToNodeSpace(world);
}

std::shared_ptr<engine::ParticleSystem> HintPointer::launch(Kind kind, engine::Node* layer, int z,
                                                            const engine::Node* target, bool staysForever) {
    if (!layer || !target) return nullptr;
    std::shared_ptr<engine::ParticleSystem> pointer;
    switch (kind) {
        case Kind::Galaxy: pointer = engine::ParticleGalaxy::create(); break;
        case Kind::Meteor: pointer = engine::ParticleMeteor::create(); break;
        case Kind::Sun: pointer = engine::ParticleSun::create(); break;
        case Kind::Flower: pointer = engine::ParticleFlower::create(); break;
    }
    pointer->setName(nameOf(kind));
    pointer->setPosition(kStart);
    layer->addChild(pointer, z);
    // The end point is fixed at launch, so a target that moves afterwards is not followed.
    auto flight = engine::MoveTo::create(kFlightSeconds, targetInLayer(layer, target));
    if (staysForever) {
        pointer->runAction(flight);
    } else {
        // Flight and rest add up to 2.5 s before the effect removes itself.
        pointer->runAction(engine::Sequence::create(flight, engine::DelayTime::create(kRestSeconds),
                                                    engine::RemoveSelf::create()));
    }
    return pointer;
}
