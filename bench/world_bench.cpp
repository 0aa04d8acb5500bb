// The moving track on the real content: one frame of the sequencer with a
// full track at top speed, one whole physics step with the track's colliders
// moving, the world's look on that track (the curve's step, the sky's turn,
// the spinning signs and the hero's ground shadow), and the heap allocations
// of each after loading (there should be none: the track only moves, shows
// and hides pooled objects).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "bench/game_run.h"
#include "game/state/modules.h"
#include "game/world/effects/curved_controller.h"
#include "game/world/effects/rotators.h"
#include "game/world/effects/shadow_fixed.h"
#include "game/world/terrain_controller.h"

namespace {
std::atomic<long> g_mallocs{0};
}  // namespace

// Every heap block of the program, C++ and C (the physics library allocates
// with malloc), is counted on its way to the C library's allocator.
extern "C" void* __libc_malloc(std::size_t n);
extern "C" void* malloc(std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}

namespace {

using rw::bench::kFrame;
using rw::bench::StartTrackRun;

void BM_SequencerFrame(benchmark::State& state) {
    auto engine = StartTrackRun();
    rw::TerrainController* track = rw::TerrainController::OnMainCamera();
    engine->time().deltaTime = kFrame;
    long mallocs = 0;
    long steadyMallocs = 0;  // on frames that only move the track
    for (auto _ : state) {
        const long before = g_mallocs.load();
        const int laid = track->runCodeTerrain;
        track->LateUpdate();
        const long made = g_mallocs.load() - before;
        mallocs += made;
        if (track->runCodeTerrain == laid) steadyMallocs += made;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    state.counters["mallocs/moving"] = static_cast<double>(steadyMallocs);
    state.counters["pieces"] = static_cast<double>(track->listShowTerrain.size());
}
BENCHMARK(BM_SequencerFrame);

void BM_TrackEngineFrame(benchmark::State& state) {
    auto engine = StartTrackRun();
    long mallocs = 0;
    const float scoreBefore = rw::Modules::scorePlayer;
    for (auto _ : state) {
        const long before = g_mallocs.load();
        engine->Tick(kFrame);
        mallocs += g_mallocs.load() - before;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    // Shows that the track really ran (distance score per frame).
    state.counters["score/frame"] = (rw::Modules::scorePlayer - scoreBefore) / state.iterations();
}
BENCHMARK(BM_TrackEngineFrame);

void BM_TrackPhysicsStep(benchmark::State& state) {
    auto engine = StartTrackRun();
    long mallocs = 0;
    for (auto _ : state) {
        const long before = g_mallocs.load();
        engine->Tick(engine->time().fixedDeltaTime);  // exactly one physics step
        mallocs += g_mallocs.load() - before;
    }
    state.counters["mallocs/step"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
}
BENCHMARK(BM_TrackPhysicsStep);

// The world's look for one frame: the curve's physics step, the sky's turn,
// every spinning sign on the track and the hero's shadow ray.
void BM_WorldEffectsFrame(benchmark::State& state) {
    auto engine = StartTrackRun();
    std::vector<rw::CurvedController*> curves;
    std::vector<rw::RotateSkyBox*> skies;
    std::vector<rw::RotateQuads*> signs;
    for (rw::GameObject* root : engine->roots()) {
        root->GetComponentsInChildren(curves);
        root->GetComponentsInChildren(skies);
        root->GetComponentsInChildren(signs);
    }
    rw::GameObject* hero = rw::Modules::mainCharacter.get();
    rw::ShadowFixed* shadow = hero ? hero->GetComponent<rw::ShadowFixed>() : nullptr;
    if (curves.empty() || skies.empty() || !shadow) {
        state.SkipWithError("the game scene has no curve, sky or hero shadow");
        return;
    }
    shadow->Update();  // makes the shadow once
    long mallocs = 0;
    for (auto _ : state) {
        const long before = g_mallocs.load();
        for (auto* c : curves) c->FixedUpdate();
        for (auto* s : skies) s->Update();
        for (auto* q : signs) q->FixedUpdate();
        shadow->Update();
        mallocs += g_mallocs.load() - before;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    state.counters["signs"] = static_cast<double>(signs.size());
}
BENCHMARK(BM_WorldEffectsFrame);

}  // namespace
