// The moving track on the real content: one frame of the sequencer with a
// full track at top speed, one whole physics step with the track's colliders
// moving, and the heap allocations of both after loading (there should be
// none: the track only moves, shows and hides pooled objects).
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_count.h"
#include "game_run.h"
#include "game/state/modules.h"
#include "game/world/terrain_controller.h"

namespace {

using rwbench::kFrame;

// The game from its loading scene to a run at top speed on the main scene.
std::unique_ptr<rw::Engine> StartRun() {
    auto engine = rwbench::LoadMainScene();
    // The track alone: the hero (measured in its own benchmark) would stumble
    // on the first hurdle with no one steering and stop the world.
    if (rw::GameObject* hero = rw::Modules::mainCharacter.get()) hero->SetActive(false);
    rw::Modules::gameGuide = "NO";
    rw::TerrainController::OnMainCamera()->ResetTerrain();
    rw::Modules::statusGame = rw::StatusGame::play;
    rw::Modules::speedGame = rw::Modules::maxSpeedGame;
    // Past the first laps, so every pooled piece has been laid once.
    for (int i = 0; i < 60 * 60; ++i) engine->Tick(kFrame);
    return engine;
}

void BM_SequencerFrame(benchmark::State& state) {
    auto engine = StartRun();
    rw::TerrainController* track = rw::TerrainController::OnMainCamera();
    engine->time().deltaTime = kFrame;
    long mallocs = 0;
    long steadyMallocs = 0;  // on frames that only move the track
    for (auto _ : state) {
        const long before = rwbench::AllocationCount();
        const int laid = track->runCodeTerrain;
        track->LateUpdate();
        const long made = rwbench::AllocationCount() - before;
        mallocs += made;
        if (track->runCodeTerrain == laid) steadyMallocs += made;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    state.counters["mallocs/moving"] = static_cast<double>(steadyMallocs);
    state.counters["pieces"] = static_cast<double>(track->listShowTerrain.size());
}
BENCHMARK(BM_SequencerFrame);

void BM_TrackEngineFrame(benchmark::State& state) {
    auto engine = StartRun();
    long mallocs = 0;
    const float scoreBefore = rw::Modules::scorePlayer;
    for (auto _ : state) {
        const long before = rwbench::AllocationCount();
        engine->Tick(kFrame);
        mallocs += rwbench::AllocationCount() - before;
    }
    state.counters["mallocs/frame"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
    // Shows that the track really ran (distance score per frame).
    state.counters["score/frame"] = (rw::Modules::scorePlayer - scoreBefore) / state.iterations();
}
BENCHMARK(BM_TrackEngineFrame);

// Side by side: the mover broadphase (0) and Bullet's tree broadphase (1).
void BM_TrackPhysicsStep(benchmark::State& state) {
    auto engine = rwbench::WithTreeBroadphase(state.range(0) != 0, StartRun);
    long mallocs = 0;
    for (auto _ : state) {
        const long before = rwbench::AllocationCount();
        engine->Tick(engine->time().fixedDeltaTime);  // exactly one physics step
        mallocs += rwbench::AllocationCount() - before;
    }
    state.counters["mallocs/step"] = benchmark::Counter(static_cast<double>(mallocs) / state.iterations());
}
BENCHMARK(BM_TrackPhysicsStep)->ArgName("tree_broadphase")->Arg(0)->Arg(1);

}  // namespace
