/*
 * Simulates each system's particles on the CPU. Update passes the frame time to Simulate, which
 * ages and moves what is in flight, then emits what the elapsed part of the cycle owes. Steady
 * emission builds up in pendingEmission_ and bursts are picked by time span; both end in Emit,
 * which enforces maxParticles. Simulate emits only after Play, while a direct Emit call works at
 * any time.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace rw {
namespace {

// Emission owed that falls short of a whole particle only by rounding (2.5 per
// second over 0.02 s steps written as floats) still counts as a particle.
constexpr double kEmissionSlack = 1e-4;

}  // namespace

void ParticleBurst::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("count", count);
}

// Settings are listed by hand, so a new one must be added here or copies get its default. The
// particles, clock and playing flag are left at their initial values.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), playOnAwake(o.playOnAwake), looping(o.looping), duration(o.duration),
      emissionRate(o.emissionRate), bursts(o.bursts), startLifetime(o.startLifetime),
      startSpeed(o.startSpeed), startSize(o.startSize), endSize(o.endSize),
      startColor(o.startColor), endColor(o.endColor), spreadAngle(o.spreadAngle),
      emitRadius(o.emitRadius), gravity(o.gravity), simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles), additive(o.additive) {}

EnabledList<ParticleSystem>& ParticleSystem::All() {
    static EnabledList<ParticleSystem> list;
    return list;
}

void ParticleSystem::Awake() {
    // The pool is sized once, so emitting never allocates during play.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while playing changes nothing; it does not restart the cycle.
    if (playing_) return;
    playing_ = true;
    time_ = 0.0;
    pendingEmission_ = 0.0;
    // The span leaves out its start, so it begins at -1 to catch bursts at time 0.
    EmitBursts(-1.0, 0.0);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float cosSpread = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad);
    // Particles refused at the cap are dropped; Simulate has already taken them off what is owed.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        const float phi = Random::Range(0.0f, 2.0f * 3.14159265358979f);
        // Choosing the cosine evenly, not the angle, spreads directions evenly over the cap around
        // +y. A spreadAngle of 25 gives cosines from about 0.906 to 1.
        const float cosT = Random::Range(cosSpread, 1.0f);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const glm::vec3 dir(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
        Particle p;
        p.position = dir * Random::Range(0.0f, emitRadius);
        p.velocity = dir * Random::Range(startSpeed.x, startSpeed.y);
        p.lifetime = Random::Range(startLifetime.x, startLifetime.y);
        p.size = Random::Range(startSize.x, startSize.y);
        p.age = 0.0f;
        if (simulationSpace == SimulationSpace::World) {
            p.position = transform()->TransformPoint(p.position);
            // Velocity is only rotated, so the object's position and scale do not change the
            // speed.
            p.velocity = transform()->rotation() * p.velocity;
        }
        particles_.push_back(p);
    }
}

// Bursts whose time lies in (from, to] of the current cycle.
void ParticleSystem::EmitBursts(double from, double to) {
    for (const ParticleBurst& b : bursts)
        if (b.time > from + kTimeSlack && b.time <= to + kTimeSlack) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is cheap but changes the order. The index
            // stays put so that the moved particle is aged too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_ || dt <= 0.0f) return;

    // The floor keeps a zero duration from giving empty spans that would never use up the step.
    const double cycle = std::max(static_cast<double>(duration), 1e-3);
    double step = SecondsFromFloat(dt);
    while (playing_ && step > 0.0) {
        // A step is cut at the end of the cycle: with duration 5, time 4.99 and dt 0.02, 0.01 s
        // falls in this cycle and 0.01 s in the next.
        const double span = std::min(step, cycle - time_);
        pendingEmission_ += emissionRate * span;
        const int n = static_cast<int>(pendingEmission_ + kEmissionSlack);
        // The fraction carries over: 2.5 per second at 0.02 s adds 0.05 a step, one particle every
        // 20 steps. The slack can round up, hence the clamp at 0.
        pendingEmission_ = std::max(0.0, pendingEmission_ - n);
        Emit(n);
        EmitBursts(time_, time_ + span);
        time_ += span;
        step -= span;
        if (time_ >= cycle - kTimeSlack) {
            if (!looping) {
                playing_ = false;
                break;
            }
            time_ = 0.0;
            EmitBursts(-1.0, 0.0);
        }
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position
                                                     : transform()->TransformPoint(p.position);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A lifetime of 0 counts as fully aged. With size 0.3 and endSize 0, half way through life
    // gives 0.15.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.size * (1.0f + (endSize - 1.0f) * t);
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("playOnAwake", playOnAwake);
    r.Field("looping", looping);
    r.Field("duration", duration);
    r.Field("emissionRate", emissionRate);
    r.Field("bursts", bursts);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("endSize", endSize);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
    r.Field("spreadAngle", spreadAngle);
    r.Field("emitRadius", emitRadius);
    r.Field("gravity", gravity);
    r.Field("simulationSpace", simulationSpace);
    r.Field("maxParticles", maxParticles);
    r.Field("additive", additive);
    r.Method("Play", &ParticleSystem::Play);
    r.Method("Stop", &ParticleSystem::Stop);
    r.Method("Clear", &ParticleSystem::Clear);
}

}  // namespace rw
