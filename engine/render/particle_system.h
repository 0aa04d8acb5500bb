#pragma once
// Particles emitted from an object: a steady rate and timed bursts, each
// particle flying for its lifetime with size and colour blended from start to
// end. Particles simulate in every run (headless too); only drawing needs a
// window. Randomness comes from rw::Random, so seeded runs repeat exactly.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/enabled_list.h"

namespace rw {

enum class SimulationSpace { Local = 0, World = 1 };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
    void Reflect(Reflector& r);
};

struct Particle {
    glm::vec3 position;  // in the system's simulation space
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
};

class ParticleSystem final : public Component {
    RW_COMPONENT(ParticleSystem)

public:
    ParticleSystem() = default;
    // A copy has the settings and none of the particles or the playing state.
    ParticleSystem(const ParticleSystem& o);

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;       // seconds of one emission cycle
    float emissionRate = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    glm::vec2 startLifetime{1.0f, 1.0f};  // each particle's is random in [x, y]
    glm::vec2 startSpeed{2.0f, 2.0f};
    glm::vec2 startSize{0.3f, 0.3f};
    float endSize = 1.0f;  // size at the end of life, as a factor of the start size
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float spreadAngle = 25.0f;  // degrees around the object's +y axis
    float emitRadius = 0.0f;    // particles start this far from the centre at most
    glm::vec3 gravity{0.0f};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 256;
    bool additive = false;  // adds light (sparks) instead of covering (smoke)

    void Play();
    // Stops emitting; particles in flight live out their lifetime.
    void Stop();
    // Removes every particle in flight.
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    void Emit(int count);
    // One step of `dt` seconds: ages, moves and expires particles, then emits.
    void Simulate(float dt);

    // Particles in flight, in the simulation space.
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // A particle's world position, colour and size now.
    glm::vec3 WorldPosition(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }

    static EnabledList<ParticleSystem>& All();
    void Awake() override;
    void OnEnable() override { All().Add(this); }
    void OnDisable() override { All().Remove(this); }
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void EmitBursts(double from, double to);
    std::vector<Particle> particles_;
    bool playing_ = false;
    double time_ = 0.0;
    double pendingEmission_ = 0.0;
};

}  // namespace rw
