// Particle emitters. A ParticleSystem is a node that emits up to a fixed number of small textured quads
// (particles) at a steady rate, moves each one for its life and draws them over its children of negative
// z-order, like any other node's content.
//
// Particles move only while the node is in a running scene: the node schedules its own update every frame
// when it enters the scene. Every random spread comes from the engine's shared generator (randomEngine()),
// so a seeded headless run emits the same particles every time.
//
// Where particles live once emitted (PositionType):
//   Free     - in the world: moving the emitter (or any ancestor) leaves emitted particles where they are,
//              so an emitter flying to a target draws a trail behind it.
//   Relative - in the emitter's parent: they follow the parent but not the emitter's own movement.
//   Grouped  - in the emitter's own space: they move with it as one group.
//
// The built-in looks (ParticleGalaxy, ParticleMeteor, ...) are at the bottom of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace engine {

// A colour with float channels in 0..1, so that particle colours can change smoothly over a life.
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4F& o) const = default;
};

// How a particle system emits and moves its particles. Every "...Var" field is the half-width of a
// uniform random spread around the value beside it (a particle gets value + Var * u, u in [-1, 1]).
// Lengths are in the emitter's design units, times in seconds, angles in degrees: angle 0 points right
// and angles grow counter-clockwise (the y axis points up); a particle's own rotation grows clockwise, as
// Node rotation does.
struct ParticleConfig {
    enum class EmitterMode : uint8_t { Gravity, Radius };
    enum class PositionType : uint8_t { Free, Relative, Grouped };
    // duration: emit until stopSystem().
    static constexpr float kForever = -1.f;
    // endSize / endRadius: keep the start value for the whole life.
    static constexpr float kSameAsStart = -1.f;

    int maxParticles = 100;     // live particles at most; emission waits while the system is full
    float emissionRate = 10.f;  // particles per second
    float duration = kForever;  // seconds of emission before the system stops by itself

    float life = 1.f, lifeVar = 0.f;
    float startSize = 16.f, startSizeVar = 0.f;  // quad side
    float endSize = kSameAsStart, endSizeVar = 0.f;
    Color4F startColor, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor, endColorVar{0.f, 0.f, 0.f, 0.f};
    float startRotation = 0.f, startRotationVar = 0.f;          // degrees
    float rotationPerSecond = 0.f, rotationPerSecondVar = 0.f;  // degrees per second
    float angle = 90.f, angleVar = 0.f;  // direction of emission (gravity mode) or start angle (radius mode)
    // Successive particles take turns among this many directions, evenly spaced from `angle`: spokes or
    // petals in gravity mode, spiral arms in radius mode. 1 = all around `angle`.
    int arms = 1;
    Vec2 positionVar;  // spread of the emission point around the emitter's anchor

    EmitterMode emitterMode = EmitterMode::Gravity;
    // Gravity mode: particles start at `speed` along `angle` and accelerate by `gravity`, plus radially
    // away from the emission point (negative pulls in) and tangentially about it (positive turns
    // counter-clockwise).
    struct GravityMode {
        Vec2 gravity;
        float speed = 0.f, speedVar = 0.f;
        float radialAccel = 0.f, radialAccelVar = 0.f;
        float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    } gravityMode;
    // Radius mode: particles circle the emission point, their radius going from startRadius to endRadius
    // over their life while they turn rotatePerSecond degrees a second (positive is counter-clockwise).
    struct RadiusMode {
        float startRadius = 0.f, startRadiusVar = 0.f;
        float endRadius = kSameAsStart, endRadiusVar = 0.f;
        float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
    } radiusMode;

    PositionType positionType = PositionType::Free;
    // Adds the particles' light to what is behind them instead of painting over it: glows and fire.
    bool additive = false;
};

class ParticleSystem : public Node {
public:
    using PositionType = ParticleConfig::PositionType;
    using EmitterMode = ParticleConfig::EmitterMode;
    // The soft white dot every system starts with (res/fx/particle_dot.png).
    static constexpr const char* kDefaultTexture = "fx/particle_dot.png";
    // maxParticles is clamped to this: no content value may make a system allocate without bound.
    static constexpr int kParticleLimit = 10000;

    static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config = {});
    explicit ParticleSystem(const ParticleConfig& config = {});
    const char* typeName() const override { return "ParticleSystem"; }

    // The emission model. Changes apply to particles emitted afterwards; live ones keep the values they
    // were emitted with (a lower maxParticles only holds back emission until enough have died).
    const ParticleConfig& getConfig() const { return config_; }
    void setConfig(const ParticleConfig& config) { config_ = config; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setTotalParticles(int count) { config_.maxParticles = count; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    void setBlendAdditive(bool additive) { config_.additive = additive; }

    // Any image through the texture cache; a name no search path holds (or an empty one) draws solid
    // square particles instead (the cache logs a missing image once).
    void setTexture(const std::string& image);
    const std::string& getTextureName() const { return textureName_; }
    const Texture* getTexture() const { return texture_.get(); }

    // With auto-remove, the system removes itself from its parent once it has stopped emitting (its
    // duration is over, or stopSystem()) and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Stops emission; particles already out live their lives.
    void stopSystem();
    // Kills every particle and starts emitting again from time zero.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    // One step of dt seconds: emits, moves and ages particles, stops at the end of the duration and
    // removes the node when it is finished and told to. Called every frame by the node's own schedule.
    void update(float dt);

    void onEnter() override;
    // One quad per live particle that has a size and some opacity, oldest first.
    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    struct Particle {
        AffineTransform space;  // emission-time space: world (Free), parent (Relative), identity (Grouped)
        Vec2 pos;               // centre relative to the emitter's anchor, in emitter units
        Vec2 start;             // the emission point's random offset (radius mode circles about it)
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // Radius mode (radians).
        float angle = 0.f, angularSpeed = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    void emit(float dt);
    void addParticle();
    // False when the particle's life is over.
    bool stepParticle(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::shared_ptr<Texture> texture_;
    std::string textureName_;
    float elapsed_ = 0.f;
    float emitDebt_ = 0.f;  // particles owed by the rate since the last emission, fractional
    unsigned nextArm_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

// The built-in looks. Each create() returns a running system with the preset's configuration; config()
// gives that configuration to adjust before creating a system from it. All emit until stopped (the
// explosion bursts once and removes itself) and leave their particles in the world as they move (Free).
struct ParticleGalaxy {  // two arms of blue and violet stars spiralling into a white core
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleMeteor {  // a fiery head with a tail of sparks blown behind it
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleSun {  // a white-hot disc with twelve orange rays
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleFlower {  // five pink petals opening around a golden heart
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleFire {  // flames licking upwards from a base, yellow to red
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleExplosion {  // one burst of sparks flying apart and fading; removes itself when done
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleSmoke {  // grey puffs rising, growing and thinning out
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};
struct ParticleSnow {  // flakes drifting down from an 800-unit band: place it above the scene
    static ParticleConfig config();
    static std::shared_ptr<ParticleSystem> create();
};

}  // namespace engine
