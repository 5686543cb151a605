#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class ParticleShape : int32_t { Cone = 0, Sphere = 1 };
enum class ParticleSpace : int32_t { World = 0, Local = 1 };

// A particle as it was made: where it is at any age follows from its start, so a frame only has to
// make new particles and retire the old ones, never move each one.
struct Particle {
    Vector3 position;  // at birth, in the system's simulation space
    Vector3 velocity;  // at birth
    double born = 0;   // the system's time at birth
    float lifetime = 1;
    float size = 1;
};

// Emits and retires particles every frame with the scaled frame time, so a paused game freezes them and
// a headless run can count them. The renderer draws them as soft round billboards.
class ParticleSystem : public Component {
public:
    // Starts (or restarts) emitting when the object becomes active.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;  // seconds of emission for a system that does not loop

    float emissionRate = 10;  // particles per second while emitting
    int maxParticles = 1000;

    float startLifetime = 2;
    float startSpeed = 2;
    float startSize = 0.5f;
    Vector4 startColor{1, 1, 1, 1};
    // Colour and size a particle has reached by the end of its life, blended linearly from the start.
    Vector4 endColor{1, 1, 1, 0};
    float endSizeFactor = 1;
    float randomness = 0.2f;  // spread of speed, size and lifetime, as a fraction

    // A cone opens along the object's forward axis; a sphere throws particles in every direction.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 20;  // half-angle of the cone, degrees
    float shapeRadius = 0.1f;
    Vector3 gravity{0, 0, 0};  // world units per second squared
    ParticleSpace simulationSpace = ParticleSpace::World;
    bool additive = true;  // glowing flames and sparks; smoke wants false

    void Play();
    // Ends emission. Particles already out live their lives unless `clear` removes them at once.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, whether or not the system is playing.
    void Emit(int count);
    // Moves the simulation on by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // In no particular order.
    const std::vector<Particle>& particles() const { return particles_; }
    float AgeOf(const Particle& p) const { return static_cast<float>(time_ - p.born); }
    Vector3 WorldPosition(const Particle& p) const;
    // The particle's colour and size for its age.
    Vector4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    static const std::vector<ParticleSystem*>& allSystems();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    float Spread();
    void SpawnOne();

    // A heap with the first to die on top.
    std::vector<Particle> particles_;
    // Seconds simulated so far.
    double time_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    // Its own generator: drawing from the game's seeded random numbers would make looks change play.
    uint32_t rng_ = 0;
};

}  // namespace platform
