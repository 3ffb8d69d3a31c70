/*
 * Runs an emitter from the per-frame schedule that onEnter() sets up. Each update() emits what the
 * rate owes, steps the particles and drops the dead ones, then checks the duration and whether to
 * remove the node. addParticle() makes the random draws and turns start and end values into rates
 * per second, so stepping needs no randomness. A particle stores the transform of its space at
 * emission, and draw() combines it with the present one. Emitter mode, gravity, position type and
 * blending are read from config_ at each step or draw, so changing them also affects live
 * particles.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Random.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;
const std::string kUpdateKey = "ParticleSystem.update";
// More arms than degrees in a circle would be no different from a full circle.
constexpr int kMaxArms = 360;

// Uniform in [-1, 1] from one draw of the shared generator. Written out rather than through
// std::uniform_real_distribution, whose algorithm differs between standard libraries, so that a seed
// gives the same particles everywhere.
float spread() {
    // 4294967295 is the largest 32-bit value: a draw of 0 gives -1 and a draw of 4294967295 gives
    // 1.
    const double unit = static_cast<double>(randomEngine()()) / 4294967295.0;
    return static_cast<float>(unit * 2.0 - 1.0);
}

// Draws a number even when the variance is 0, so setting a spread to zero does not shift the draws
// that follow.
float varied(float value, float variance) {
    return value + variance * spread();
}

Color4F variedColor(const Color4F& c, const Color4F& var) {
    Color4F out;
    // With both end colours clamped to 0..1, the straight blend between them stays in range during
    // a life, apart from rounding.
    out.r = clampf(varied(c.r, var.r), 0.f, 1.f);
    out.g = clampf(varied(c.g, var.g), 0.f, 1.f);
    out.b = clampf(varied(c.b, var.b), 0.f, 1.f);
    out.a = clampf(varied(c.a, var.a), 0.f, 1.f);
    return out;
}

uint8_t toByte(float unit) {
    if (!(unit > 0.f)) return 0;  // NaN too
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and anything above 1 becomes 255.
    return static_cast<uint8_t>(std::min(unit, 1.f) * 255.f + 0.5f);
}
}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
    return std::make_shared<ParticleSystem>(config);
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) : config_(config) {
    setTexture(kDefaultTexture);
}

void ParticleSystem::setTexture(const std::string& image) {
    textureName_ = image;
    texture_ = image.empty() ? nullptr : TextureCache::instance().get(image);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitDebt_ = 0.f;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0.f;
    emitDebt_ = 0.f;
    // The next particle starts again at the first arm. The shared random generator is not
    // reseeded, so a reset does not repeat the earlier particles.
    nextArm_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Re-entering replaces the schedule of the same key, so there is never more than one.
    schedule([this](float dt) { update(dt); }, 0.f, kUpdateKey);
}

void ParticleSystem::update(float dt) {
    // Written as a negated test so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    if (active_) {
        // Emission comes before stepping, so new particles are moved and aged by this same dt.
        emit(dt);
        elapsed_ += dt;
    }
    // Moves the survivors forward in place, which keeps them in emission order; draw() relies on
    // that order to paint the oldest first.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (!stepParticle(particles_[i], dt)) continue;
        if (kept != i) particles_[kept] = particles_[i];
        ++kept;
    }
    particles_.resize(kept);
    // Checked after emission, so a duration of 0 still emits for one update. A negative duration
    // such as kForever never ends by itself.
    if (active_ && config_.duration >= 0.f && elapsed_ >= config_.duration) stopSystem();
    // Last: removing may drop the tree's reference; the schedule keeps this node alive until we return.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) removeFromParent(true);
}

void ParticleSystem::emit(float dt) {
    if (!(config_.emissionRate > 0.f)) return;
    // The clamp comes before the cast because a negative limit would turn into a huge size_t.
    const size_t capacity = static_cast<size_t>(std::clamp(config_.maxParticles, 0, kParticleLimit));
    // Carries the fraction between frames: at 10 per second and 60 frames a second each frame adds
    // about 0.17, so a particle comes out roughly every sixth frame.
    emitDebt_ += config_.emissionRate * dt;
    while (particles_.size() < capacity && emitDebt_ >= 1.f) {
        addParticle();
        emitDebt_ -= 1.f;
    }
    // A full system does not save up a burst for when particles die.
    if (particles_.size() >= capacity) emitDebt_ = std::min(emitDebt_, 1.f);
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    switch (c.positionType) {
        case PositionType::Free:
            p.space = nodeToWorldTransform();
            break;
        case PositionType::Relative:
            p.space = nodeToParentTransform();
            break;
        case PositionType::Grouped:
            break;
    }
    // Each random draw is its own statement: the order of draws is part of what a seed reproduces.
    p.timeToLive = std::max(varied(c.life, c.lifeVar), 0.f);
    const float offsetX = c.positionVar.x * spread();
    const float offsetY = c.positionVar.y * spread();
    p.start = Vec2{offsetX, offsetY};
    p.pos = p.start;

    const Color4F startColor = variedColor(c.startColor, c.startColorVar);
    const Color4F endColor = variedColor(c.endColor, c.endColorVar);
    p.color = startColor;
    // A particle with no life dies at its first step; its rates do not matter.
    const float perSecond = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    // Rates are the whole change divided by the life: alpha going from 0.9 to 0 in 0.9 seconds
    // changes by -1 per second.
    p.deltaColor = Color4F{(endColor.r - startColor.r) * perSecond, (endColor.g - startColor.g) * perSecond,
                           (endColor.b - startColor.b) * perSecond, (endColor.a - startColor.a) * perSecond};

    p.size = std::max(varied(c.startSize, c.startSizeVar), 0.f);
    // Keeping the start size skips a random draw, so switching endSize to or from kSameAsStart
    // changes all later values for the same seed.
    if (c.endSize != ParticleConfig::kSameAsStart) {
        const float endSize = std::max(varied(c.endSize, c.endSizeVar), 0.f);
        p.deltaSize = (endSize - p.size) * perSecond;
    }
    p.rotation = varied(c.startRotation, c.startRotationVar);
    p.deltaRotation = varied(c.rotationPerSecond, c.rotationPerSecondVar);

    const unsigned arms = static_cast<unsigned>(std::clamp(c.arms, 1, kMaxArms));
    // With 5 arms, successive particles are turned by 0, 72, 144, 216 and 288 degrees, then by 0
    // again.
    const float armAngle = 360.f / static_cast<float>(arms) * static_cast<float>(nextArm_++ % arms);
    const float angle = (varied(c.angle, c.angleVar) + armAngle) * kRadiansPerDegree;
    if (c.emitterMode == EmitterMode::Gravity) {
        const ParticleConfig::GravityMode& g = c.gravityMode;
        const float speed = varied(g.speed, g.speedVar);
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = varied(g.radialAccel, g.radialAccelVar);
        p.tangentialAccel = varied(g.tangentialAccel, g.tangentialAccelVar);
    } else {
        const ParticleConfig::RadiusMode& r = c.radiusMode;
        p.radius = std::max(varied(r.startRadius, r.startRadiusVar), 0.f);
        if (r.endRadius != ParticleConfig::kSameAsStart) {
            const float endRadius = std::max(varied(r.endRadius, r.endRadiusVar), 0.f);
            p.deltaRadius = (endRadius - p.radius) * perSecond;
        }
        p.angle = angle;
        p.angularSpeed = varied(r.rotatePerSecond, r.rotatePerSecondVar) * kRadiansPerDegree;
        // Puts the particle on its circle from the start; stepParticle() later recomputes this
        // position from angle and radius.
        p.pos = p.start + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    particles_.push_back(p);
}

bool ParticleSystem::stepParticle(Particle& p, float dt) const {
    p.timeToLive -= dt;
    // Life is checked before anything moves, so a particle whose time runs out in this step is
    // dropped without being drawn again.
    if (!(p.timeToLive > 0.f)) return false;
    if (config_.emitterMode == EmitterMode::Gravity) {
        // The radial direction is measured from the emitter's anchor, not from the particle's own
        // start offset. Exactly at the anchor it is zero, which avoids dividing by zero and leaves
        // gravity as the sole acceleration.
        const float distance = p.pos.length();
        const Vec2 radial = distance > 0.f ? p.pos / distance : Vec2{};
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravityMode.gravity;
        // Velocity changes before position, so the new speed already counts in this step; paths
        // differ slightly with the frame rate.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        // Stops at 0, since a negative radius would put the particle on the opposite side of the
        // circle.
        p.radius = std::max(p.radius + p.deltaRadius * dt, 0.f);
        p.pos = p.start + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(p.size + p.deltaSize * dt, 0.f);
    p.rotation += p.deltaRotation * dt;
    return true;
}

void ParticleSystem::draw(RenderFrame& frame, const VisitState& state) {
    if (particles_.empty()) return;
    // Maps a particle's emission-time space to the world as it is now.
    AffineTransform now;
    switch (config_.positionType) {
        case PositionType::Free:
            break;  // already the world
        case PositionType::Relative:
            now = state.transform * nodeToParentTransform().inverse();  // the parent's world transform
            break;
        case PositionType::Grouped:
            // Grouped particles store an identity space, so the emitter's present transform alone
            // places them.
            now = state.transform;
            break;
    }
    DrawCommand proto;
    proto.kind = texture_ ? DrawCommand::Kind::Image : DrawCommand::Kind::Solid;
    proto.texture = texture_.get();
    proto.program = getProgramState().get();
    proto.clip = state.clip;
    proto.additive = config_.additive;
    const Vec2 anchor = getAnchorPointInPoints();
    const Color3B tint = getColor();
    const float opacity = state.opacity / 255.f;

    frame.commands.reserve(frame.commands.size() + particles_.size());
    for (const Particle& p : particles_) {
        // Faded or shrunken particles are skipped before any matrix work. An opacity below half a
        // byte step rounds to 0 and counts as invisible.
        const uint8_t alpha = toByte(p.color.a * opacity);
        if (!(p.size > 0.f) || alpha == 0) continue;
        // For Free particles the present transform is identity, so the quad keeps the emitter's
        // position, scale and rotation from the moment of emission.
        const AffineTransform toWorld = now * p.space;
        const Vec2 centre = anchor + p.pos;
        const float half = p.size * 0.5f;
        const float radians = p.rotation * kRadiansPerDegree;
        // Clockwise rotation of the half-diagonals (x right, y up).
        const float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
        // At 90 degrees the cosine is 0 and the sine 1, so the right half-axis becomes (0, -half)
        // and points down: a clockwise turn.
        const Vec2 right{cs, -sn};  // the quad's +x half-axis
        const Vec2 up{sn, cs};      // its +y half-axis
        DrawCommand c = proto;
        c.bl = toWorld.apply(centre - right - up);
        c.br = toWorld.apply(centre + right - up);
        c.tl = toWorld.apply(centre - right + up);
        c.tr = toWorld.apply(centre + right + up);
        // Particle channels run 0..1 and the node's tint 0..255, hence the division; toByte()
        // scales back up. A white tint leaves the colour as it is.
        c.color = Color4B{toByte(p.color.r * tint.r / 255.f), toByte(p.color.g * tint.g / 255.f),
                          toByte(p.color.b * tint.b / 255.f), alpha};
        frame.commands.push_back(c);
    }
}

}  // namespace engine
