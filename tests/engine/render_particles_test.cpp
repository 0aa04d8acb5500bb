// Particle systems: how many particles rate and bursts emit over fixed steps,
// lifetimes, stopping, space of simulation and repeatable randomness.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"

namespace {

// Tests set up an emitter with Make, start it with Play or Emit, and then advance it by hand with
// Step, so the simulated time is exact; only the last test goes through the engine's own Tick.
// Each test gets a fresh engine, but systems made in a loop within one test pile up in the same
// one.
class ParticleFixture : public ::testing::Test {
protected:
    // A stopped system with particles living `life` seconds (it woke, and so
    // started, when it was added).
    rw::ParticleSystem* Make(float rate, float life = 10.0f) {
        auto* ps = engine_.CreateObject("Emitter")->AddComponent<rw::ParticleSystem>();
        // Stopping first lets a test finish its settings before Play, which matters because a
        // burst at time 0 fires inside Play. Equal ends of the lifetime range take chance out of
        // expiry, and a duration of 100 seconds keeps the cycle from wrapping unless a test
        // shortens it.
        ps->Stop();
        ps->emissionRate = rate;
        ps->startLifetime = {life, life};
        ps->duration = 100.0f;
        return ps;
    }
    static void Step(rw::ParticleSystem* ps, int frames, float dt) {
        for (int i = 0; i < frames; ++i) ps->Simulate(dt);
    }
    rw::Engine engine_;
};

}  // namespace

TEST_F(ParticleFixture, RateEmitsItsCountOverAnyFrameLength) {
    struct Case {
        float rate;
        int frames;
        float dt;
        int expected;
    };
    // The expected count is rate × frames × dt, for example 2.5 × 200 × 0.02 = 10. That case earns
    // only 0.05 of a particle per step, so the fraction has to carry over between steps. No case
    // that emits runs longer than 4 seconds, well inside the 10 second lifetime.
    const Case cases[] = {
        {10.0f, 10, 0.1f, 10}, {10.0f, 60, 1.0f / 60.0f, 10}, {30.0f, 120, 1.0f / 60.0f, 60},
        {2.5f, 200, 0.02f, 10}, {0.0f, 100, 0.1f, 0},
    };
    for (const Case& c : cases) {
        rw::ParticleSystem* ps = Make(c.rate);
        ps->Play();
        Step(ps, c.frames, c.dt);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " per second, dt " << c.dt;
    }
}

TEST_F(ParticleFixture, BurstsFireOncePerCycleAtTheirTime) {
    rw::ParticleSystem* ps = Make(0.0f);
    ps->duration = 1.0f;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    // No step has run yet, so these five come from Play itself.
    EXPECT_EQ(ps->particleCount(), 5);
    Step(ps, 24, 0.02f);  // 0.48 s
    EXPECT_EQ(ps->particleCount(), 5);
    Step(ps, 1, 0.02f);  // 0.50 s
    EXPECT_EQ(ps->particleCount(), 8);
    Step(ps, 25, 0.02f);  // 1.00 s: the next cycle begins
    // 5 + 3 from the first cycle and 5 from the burst at the start of the second; half a second
    // later the 3 follow again, making 16.
    EXPECT_EQ(ps->particleCount(), 13);
    Step(ps, 25, 0.02f);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleFixture, ParticlesExpireAtTheEndOfTheirLifetime) {
    rw::ParticleSystem* ps = Make(0.0f, 0.5f);
    ps->bursts = {{0.0f, 4}};
    ps->Play();
    // Stopping straight after Play leaves just the burst's four particles, which still need
    // Simulate to age. They survive 24 steps (0.48 s) and go on the 25th, at 0.5 s, and only then
    // does IsAlive turn false.
    ps->Stop();
    Step(ps, 24, 0.02f);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
    Step(ps, 1, 0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, StopEndsEmissionButLetsParticlesFlyAndClearRemovesThem) {
    rw::ParticleSystem* ps = Make(10.0f);
    ps->Play();
    Step(ps, 5, 0.1f);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    Step(ps, 5, 0.1f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // 0.3 s at 10 per second gives 3, so emission starts afresh after Clear.
    Step(ps, 3, 0.1f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleFixture, ANonLoopingSystemStopsAfterItsDuration) {
    rw::ParticleSystem* ps = Make(10.0f);
    ps->looping = false;
    ps->duration = 1.0f;
    ps->Play();
    // The steps cover 1.5 s, but emission ends at 1 s: 10 particles, where a looping system would
    // have 15.
    Step(ps, 30, 0.05f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleFixture, PoolNeverGrowsPastMaxParticles) {
    rw::ParticleSystem* ps = Make(1000.0f);
    ps->maxParticles = 20;
    ps->Play();
    // Each step asks for 100 particles, five times what the pool may hold.
    Step(ps, 10, 0.1f);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (auto space : {rw::SimulationSpace::Local, rw::SimulationSpace::World}) {
        rw::ParticleSystem* ps = Make(0.0f);
        // With no speed and no Simulate call, only the emitter's move from x = 1 to x = 11 can
        // change the result.
        ps->startSpeed = {0.0f, 0.0f};
        ps->simulationSpace = space;
        ps->transform()->SetPosition({1, 2, 3});
        ps->Emit(1);
        ps->transform()->SetPosition({11, 2, 3});
        const glm::vec3 at = ps->WorldPosition(ps->particles().front());
        EXPECT_NEAR(at.x, space == rw::SimulationSpace::World ? 1.0f : 11.0f, 1e-5f);
    }
}

TEST_F(ParticleFixture, ParticlesFlyAlongTheEmitterUpAxisWithinTheSpread) {
    rw::ParticleSystem* ps = Make(0.0f);
    ps->spreadAngle = 20.0f;
    ps->startSpeed = {2.0f, 2.0f};
    ps->transform()->SetEulerAngles({90, 0, 0});  // +y now points along +z
    ps->simulationSpace = rw::SimulationSpace::World;
    ps->Emit(50);
    for (const rw::Particle& p : ps->particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // Dividing z by the speed gives the cosine of the angle to +z, which must be at least cos
        // 20°, about 0.94. The small allowance covers rounding.
        EXPECT_GE(p.velocity.z / 2.0f, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
}

TEST_F(ParticleFixture, SizeAndColourBlendOverLifeAndGravityPulls) {
    rw::ParticleSystem* ps = Make(0.0f, 2.0f);
    ps->startSize = {1.0f, 1.0f};
    ps->endSize = 3.0f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->startSpeed = {0.0f, 0.0f};
    ps->gravity = {0, -10, 0};
    ps->Emit(1);
    // One second of a two second life is halfway: size 1 + (3 − 1) × 0.5 = 2, red and alpha 0.5,
    // and gravity has added −10 × 1 to the velocity.
    Step(ps, 10, 0.1f);
    const rw::Particle& p = ps->particles().front();
    EXPECT_NEAR(ps->SizeOf(p), 2.0f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).x, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).w, 0.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -10.0f, 1e-4f);
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticles) {
    std::vector<glm::vec3> runs[2];
    for (auto& run : runs) {
        // The generator is global, so it is reset before each run; otherwise the second run would
        // continue the first one's sequence.
        rw::Random::InitState(42);
        rw::ParticleSystem* ps = Make(50.0f);
        ps->startSpeed = {1.0f, 3.0f};
        ps->Play();
        Step(ps, 10, 0.02f);
        for (const rw::Particle& p : ps->particles()) run.push_back(p.position);
    }
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ParticleFixture, PlayOnAwakeStartsWithTheEngineAndUpdatesEachFrame) {
    auto* ps = engine_.CreateObject("Auto")->AddComponent<rw::ParticleSystem>();
    ps->emissionRate = 10.0f;
    ps->startLifetime = {5.0f, 5.0f};
    EXPECT_TRUE(ps->IsPlaying());
    // Ten ticks of 0.1 s at 10 per second, with no call to Play or Simulate here.
    for (int i = 0; i < 10; ++i) engine_.Tick(0.1);
    EXPECT_EQ(ps->particleCount(), 10);
}
