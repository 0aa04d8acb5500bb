// The moving track on the real content: one frame of the sequencer with a
// full track at top speed, one whole physics step with the track's colliders
// moving, the world's look on that track (the curve's step, the sky's turn,
// the spinning signs and the hero's ground shadow), and the heap allocations
// of each after loading (there should be none: the track only moves, shows
// and hides pooled objects).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_count.h"
#include "bench/game_run.h"
#include "game/state/modules.h"
#include "game/world/effects/curved_controller.h"
#include "game/world/effects/rotators.h"
#include "game/world/effects/shadow_fixed.h"
#include "game/world/terrain_controller.h"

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
        const long before = rw::bench::AllocationCount();
        const int laid = track->runCodeTerrain;
        track->LateUpdate();
        const long made = rw::bench::AllocationCount() - before;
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
        const long before = rw::bench::AllocationCount();
        engine->Tick(kFrame);
        mallocs += rw::bench::AllocationCount() - before;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    // Shows that the track really ran (distance score per frame).
    state.counters["score/frame"] = (rw::Modules::scorePlayer - scoreBefore) / state.iterations();
}
BENCHMARK(BM_TrackEngineFrame);

// Side by side: the mover broadphase (0) and Bullet's tree broadphase (1).
void BM_TrackPhysicsStep(benchmark::State& state) {
    auto engine = rw::bench::WithTreeBroadphase(state.range(0) != 0, [] { return StartTrackRun(); });
    long mallocs = 0;
    for (auto _ : state) {
        const long before = rw::bench::AllocationCount();
        engine->Tick(engine->time().fixedDeltaTime);  // exactly one physics step
        mallocs += rw::bench::AllocationCount() - before;
    }
    state.counters["mallocs/step"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
}
BENCHMARK(BM_TrackPhysicsStep)->ArgName("tree_broadphase")->Arg(0)->Arg(1);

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
        const long before = rw::bench::AllocationCount();
        for (auto* c : curves) c->FixedUpdate();
        for (auto* s : skies) s->Update();
        for (auto* q : signs) q->FixedUpdate();
        shadow->Update();
        mallocs += rw::bench::AllocationCount() - before;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    state.counters["signs"] = static_cast<double>(signs.size());
}
BENCHMARK(BM_WorldEffectsFrame);

}  // namespace
