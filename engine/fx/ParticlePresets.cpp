// The built-in particle looks. Sizes suit a 1480 x 768 design screen: each effect is a hand-span wide, big
// enough to catch the eye over a dark room picture without hiding what it points at.
#include "engine/fx/ParticleSystem.h"

namespace engine {
namespace {
using Mode = ParticleConfig::EmitterMode;

// No start call is needed: a system is built active and begins to emit once it enters a scene and
// its updates run.
std::shared_ptr<ParticleSystem> running(const ParticleConfig& config) {
    return ParticleSystem::create(config);
}
}  // namespace

// Particles spiral inwards: the radius falls from about 110 to 0 over 1.7 seconds while the angle
// turns 220 × 1.7 = 374 degrees, a little more than a full circle. Alpha rises from 0.3 to about
// 0.9 on the way, which together with additive blending makes the centre brightest. The longest
// life, 1.8 seconds, times 200 per second gives the 360 particle limit, so raise the limit along
// with either of them.
ParticleConfig ParticleGalaxy::config() {
    ParticleConfig c;
    c.maxParticles = 360;
    c.emissionRate = 200.f;
    c.life = 1.7f;
    c.lifeVar = 0.1f;
    c.startSize = 26.f;
    c.startSizeVar = 10.f;
    c.endSize = 12.f;
    c.endSizeVar = 4.f;
    c.startColor = {0.3f, 0.4f, 1.f, 0.3f};
    c.startColorVar = {0.1f, 0.2f, 0.f, 0.f};
    c.endColor = {0.9f, 0.75f, 1.f, 0.9f};
    c.endColorVar = {0.1f, 0.1f, 0.f, 0.1f};
    c.angle = 0.f;
    c.angleVar = 24.f;
    c.arms = 2;
    c.emitterMode = Mode::Radius;
    c.radiusMode.startRadius = 110.f;
    c.radiusMode.startRadiusVar = 10.f;
    c.radiusMode.endRadius = 0.f;
    c.radiusMode.rotatePerSecond = 220.f;
    c.radiusMode.rotatePerSecondVar = 10.f;
    c.additive = true;
    return c;
}
std::shared_ptr<ParticleSystem> ParticleGalaxy::create() {
    return running(config());
}

ParticleConfig ParticleMeteor::config() {
    ParticleConfig c;
    c.maxParticles = 220;
    c.emissionRate = 150.f;
    c.life = 1.2f;
    c.lifeVar = 0.3f;
    c.startSize = 58.f;
    c.startSizeVar = 12.f;
    c.endSize = 12.f;
    c.endSizeVar = 4.f;
    c.startColor = {1.f, 0.55f, 0.2f, 1.f};
    c.startColorVar = {0.f, 0.15f, 0.1f, 0.f};
    c.endColor = {0.8f, 0.15f, 0.05f, 0.f};
    c.angle = 90.f;
    c.angleVar = 180.f;
    c.positionVar = {6.f, 6.f};
    c.gravityMode.gravity = {-140.f, 160.f};
    c.gravityMode.speed = 15.f;
    c.gravityMode.speedVar = 8.f;
    c.additive = true;
    return c;
}
std::shared_ptr<ParticleSystem> ParticleMeteor::create() {
    return running(config());
}

// Twelve arms stand 30 degrees apart and each spreads 6 degrees to either side, which leaves 18
// degree gaps between the rays. An average particle travels 75 × 0.9 = 68 units.
ParticleConfig ParticleSun::config() {
    ParticleConfig c;
    c.maxParticles = 300;
    c.emissionRate = 300.f;
    c.life = 0.9f;
    c.lifeVar = 0.3f;
    c.startSize = 52.f;
    c.startSizeVar = 12.f;
    c.endSize = 18.f;
    c.endSizeVar = 6.f;
    c.startColor = {1.f, 0.85f, 0.4f, 0.9f};
    c.startColorVar = {0.f, 0.1f, 0.1f, 0.1f};
    c.endColor = {1.f, 0.3f, 0.05f, 0.f};
    c.angle = 90.f;
    c.angleVar = 6.f;
    c.arms = 12;
    c.gravityMode.speed = 75.f;
    c.gravityMode.speedVar = 25.f;
    c.additive = true;
    return c;
}
std::shared_ptr<ParticleSystem> ParticleSun::create() {
    return running(config());
}

// The inward pull of 125 brakes the starting speed of 145 to rest after 1.16 seconds, about 84
// units out, just before the average life of 1.2 seconds ends. Changing speed, pull or life alone
// makes particles die early or fall back to the centre. The five arms stand 72 degrees apart.
ParticleConfig ParticleFlower::config() {
    ParticleConfig c;
    c.maxParticles = 300;
    c.emissionRate = 230.f;
    c.life = 1.2f;
    c.lifeVar = 0.15f;
    c.startSize = 16.f;
    c.startSizeVar = 4.f;
    c.endSize = 40.f;
    c.endSizeVar = 6.f;
    c.startColor = {1.f, 0.85f, 0.3f, 1.f};
    c.startColorVar = {0.f, 0.05f, 0.1f, 0.f};
    c.endColor = {0.95f, 0.3f, 0.65f, 0.15f};
    c.endColorVar = {0.05f, 0.1f, 0.15f, 0.f};
    c.angle = 90.f;
    c.angleVar = 18.f;
    c.arms = 5;
    c.gravityMode.speed = 145.f;
    c.gravityMode.speedVar = 10.f;
    c.gravityMode.radialAccel = -125.f;
    return c;
}
std::shared_ptr<ParticleSystem> ParticleFlower::create() {
    return running(config());
}

// The flame's width comes from the 32 unit spread to either side of the base, its height from
// speed and upward gravity: 100 × 1.1 + 0.5 × 50 × 1.21 = 140 units for an average particle. The
// low start alpha leaves room for overlapping particles to add up.
ParticleConfig ParticleFire::config() {
    ParticleConfig c;
    c.maxParticles = 400;
    c.emissionRate = 320.f;
    c.life = 1.1f;
    c.lifeVar = 0.3f;
    c.startSize = 40.f;
    c.startSizeVar = 8.f;
    c.endSize = 6.f;
    c.endSizeVar = 2.f;
    c.startColor = {1.f, 0.62f, 0.2f, 0.42f};
    c.startColorVar = {0.f, 0.12f, 0.05f, 0.08f};
    c.endColor = {0.95f, 0.12f, 0.02f, 0.f};
    c.angle = 90.f;
    c.angleVar = 5.f;
    c.positionVar = {32.f, 3.f};
    c.gravityMode.gravity = {0.f, 50.f};
    c.gravityMode.speed = 100.f;
    c.gravityMode.speedVar = 30.f;
    c.additive = true;
    return c;
}
std::shared_ptr<ParticleSystem> ParticleFire::create() {
    return running(config());
}

// Speeds range from 10 to 390, so the burst fills a disc instead of forming a ring, while the
// inward pull slows the sparks. Duration times rate must cover maxParticles: 0.1 × 4000 = 400.
ParticleConfig ParticleExplosion::config() {
    ParticleConfig c;
    c.maxParticles = 400;
    c.duration = 0.1f;
    c.emissionRate = 4000.f;  // the whole budget within the duration: one burst
    c.life = 1.2f;
    c.lifeVar = 0.5f;
    c.startSize = 24.f;
    c.startSizeVar = 10.f;
    c.endSize = 4.f;
    c.startColor = {1.f, 0.85f, 0.45f, 1.f};
    c.startColorVar = {0.f, 0.15f, 0.2f, 0.f};
    c.endColor = {0.85f, 0.2f, 0.05f, 0.f};
    c.angle = 90.f;
    c.angleVar = 180.f;
    c.gravityMode.gravity = {0.f, -90.f};
    c.gravityMode.speed = 200.f;
    c.gravityMode.speedVar = 190.f;
    c.gravityMode.radialAccel = -120.f;
    c.additive = true;
    return c;
}
std::shared_ptr<ParticleSystem> ParticleExplosion::create() {
    auto system = running(config());
    // Auto-removal belongs to the system, not to the configuration: a system created directly from
    // config() stays in the tree after its burst unless it is told to remove itself.
    system->setAutoRemoveOnFinish(true);
    return system;
}

// Puffs start at any rotation and turn up to 30 degrees a second either way. In 4.5 seconds an
// average one rises about 200 units and the sideways gravity carries it 0.5 × 6 × 20.25 = 61 units
// to the right.
ParticleConfig ParticleSmoke::config() {
    ParticleConfig c;
    c.maxParticles = 80;
    c.emissionRate = 10.f;
    c.life = 4.5f;
    c.lifeVar = 0.8f;
    c.startSize = 60.f;
    c.startSizeVar = 16.f;
    c.endSize = 220.f;
    c.endSizeVar = 40.f;
    c.startColor = {0.55f, 0.55f, 0.58f, 0.3f};
    c.startColorVar = {0.08f, 0.08f, 0.08f, 0.06f};
    c.endColor = {0.42f, 0.42f, 0.45f, 0.f};
    c.startRotationVar = 180.f;
    c.rotationPerSecondVar = 30.f;
    c.angle = 90.f;
    c.angleVar = 25.f;
    c.positionVar = {24.f, 0.f};
    c.gravityMode.speed = 45.f;
    c.gravityMode.speedVar = 15.f;
    c.gravityMode.gravity = {6.f, 0.f};
    return c;
}
std::shared_ptr<ParticleSystem> ParticleSmoke::create() {
    return running(config());
}

// An average flake falls 60 × 8 + 0.5 × 6 × 64 = 672 units before it has faded out, so a taller
// scene needs a longer life or more speed. About 50 × 8 = 400 flakes are live at once, under the
// limit of 500. No end size is set, so flakes keep their size.
ParticleConfig ParticleSnow::config() {
    ParticleConfig c;
    c.maxParticles = 500;
    c.emissionRate = 50.f;
    c.life = 8.f;
    c.lifeVar = 1.f;
    c.startSize = 14.f;
    c.startSizeVar = 7.f;
    c.startColor = {1.f, 1.f, 1.f, 0.9f};
    c.startColorVar = {0.f, 0.f, 0.f, 0.1f};
    c.endColor = {1.f, 1.f, 1.f, 0.f};
    c.angle = -90.f;
    c.angleVar = 8.f;
    c.positionVar = {400.f, 0.f};
    c.gravityMode.speed = 60.f;
    c.gravityMode.speedVar = 20.f;
    c.gravityMode.gravity = {0.f, -6.f};
    return c;
}
std::shared_ptr<ParticleSystem> ParticleSnow::create() {
    return running(config());
}

}  // namespace engine
