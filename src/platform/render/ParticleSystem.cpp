/*
 * Each particle is stored only as its birth state, and position, colour and size are worked out
 * from its age when asked for. Simulate advances the clock, retires the dead from the top of a
 * heap ordered by time of death, then emits new ones through Emit and SpawnOne. Enabled systems
 * list themselves in a shared registry and draw their seeds from one shared sequence.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
uint32_t nextSeed = 0x9E3779B9u;
// The heap's order: the particle that dies first on top.
bool DiesLater(const Particle& a, const Particle& b) { return a.born + a.lifetime > b.born + b.lifetime; }
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return Registry(); }

void ParticleSystem::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    if (rng_ == 0) {
        // Moves the shared seed on, so systems enabled one after another scatter differently; the
        // low bit is forced on because xorshift never leaves zero.
        nextSeed = nextSeed * 1664525u + 1013904223u;
        rng_ = nextSeed | 1u;
    }
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ParticleSystem::Play() {
    // Calling Play while already emitting keeps the elapsed time and the fractional carry.
    if (!emitting_) {
        elapsed_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

float ParticleSystem::Spread() {
    // xorshift32: cheap, and good enough for where a spark flies.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

void ParticleSystem::SpawnOne() {
    // Emit can run before OnEnable has seeded the generator, and a zero state would yield -1
    // forever.
    if (rng_ == 0) rng_ = 0x1234567u;
    // At the cap the particle is dropped, not queued, so no burst follows when room appears.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 dir, offset;
    if (shape == ParticleShape::Sphere) {
        dir = Normalized(Vector3(Spread(), Spread(), Spread()));
        if (dir == vec3::zero) dir = vec3::up;
        offset = dir * shapeRadius * (0.5f + 0.5f * std::fabs(Spread()));
    } else {
        // The square root offsets crowding near the axis: with a 20 degree angle, a draw of 0.25
        // tilts by 10 degrees, not 5.
        float tilt = glm::radians(shapeAngle) * std::sqrt(std::fabs(Spread()));
        float around = Spread() * glm::pi<float>();
        dir = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
        offset = Vector3(dir.x, dir.y, 0) * shapeRadius;
    }
    Particle p;
    float speed = startSpeed * (1 + randomness * Spread());
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform()->TransformPoint(offset);
        // Normalizing again keeps the object's scale out of the speed.
        p.velocity = Normalized(transform()->TransformDirection(dir)) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime * (1 + randomness * Spread()));
    p.size = startSize * (1 + randomness * Spread());
    p.born = time_;
    particles_.push_back(p);
    std::push_heap(particles_.begin(), particles_.end(), DiesLater);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    time_ += dt;
    // The top dies first, so the loop can stop at the first survivor.
    while (!particles_.empty() && time_ - particles_.front().born >= particles_.front().lifetime) {
        std::pop_heap(particles_.begin(), particles_.end(), DiesLater);
        particles_.pop_back();
    }
    if (emitting_) {
        elapsed_ += dt;
        // Fractions carry over: at rate 10 and steps of 0.016, each adds 0.16, so the seventh
        // reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += emissionRate * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (!looping && elapsed_ >= duration) emitting_ = false;
    }
    // A system that does not loop counts as playing until its last particle is gone.
    if (!emitting_ && !looping && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Describe(Fields& out) const {
    out.emplace_back("playing", playing_ ? "true" : "false");
    out.emplace_back("emitting", emitting_ ? "true" : "false");
    out.emplace_back("particles", std::to_string(particles_.size()));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    const float age = AgeOf(p);
    const Vector3 at = p.position + p.velocity * age + gravity * (0.5f * age * age);
    return simulationSpace == ParticleSpace::World ? at : transform()->TransformPoint(at);
}

Vector4 ParticleSystem::ColorOf(const Particle& p) const {
    float t = Clamp01(AgeOf(p) / p.lifetime);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = Clamp01(AgeOf(p) / p.lifetime);
    // With endSizeFactor 0.5, a particle halfway through its life is drawn at 0.75 of its birth
    // size.
    return p.size * (1 + (endSizeFactor - 1) * t);
}

}  // namespace platform
