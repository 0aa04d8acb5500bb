// Cost of the pursuer per frame over a minute of play: the template hero
// jumping every second on a strip of ground, the template pursuer recording
// and following it, and the distance switching between near and far every
// two seconds so that it runs in and back. Compared with the same scene with
// the pursuer's behaviour switched off, the difference is the pursuer's cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/prefs.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMinute = 3600;      // frames
constexpr int kJumpEvery = 60;     // frames
constexpr int kSwitchEvery = 120;  // frames

struct Scene {
    rw::HeroController* hero;
    rw::EnemyController* enemy;
};

Scene BuildScene(rw::Engine& e, bool enemyActive) {
    rw::Modules::ResetForTests();
    rw::Prefs::OpenInMemory();
    rw::RegisterAllComponents();
    rw::GameObject* ground = e.CreateObject("Ground");
    ground->SetLayer(rw::Layers::NameToLayer("KVR-Terrain"));
    ground->transform()->SetPosition({0, -0.5f, 50});
    ground->AddComponent<rw::BoxCollider>()->SetSize({16, 1, 200});
    rw::GameObject* hero = e.Instantiate(*rw::Content::LoadPrefab("prefabs/hero_001.json"));
    rw::GameObject* enemy = e.Instantiate(*rw::Content::LoadPrefab("prefabs/enemy.json"));
    rw::Modules::mainCharacter = hero;
    rw::Modules::mainEnemy = enemy;
    rw::Modules::gameGuide = "NO";
    e.Tick(kFrame);
    rw::Modules::statusGame = rw::StatusGame::play;
    Scene s{hero->GetComponent<rw::HeroController>(), enemy->GetComponent<rw::EnemyController>()};
    s.hero->ReStart();
    s.hero->CancelInvoke("UpdateFarEnemy");  // the bench sets the distance itself
    s.enemy->ReStart(false);
    if (!enemyActive) s.enemy->SetEnabled(false);
    return s;
}

void PlayMinute(benchmark::State& state, bool enemyActive) {
    int64_t movingFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<rw::Engine>();
        const Scene s = BuildScene(*e, enemyActive);
        state.ResumeTiming();
        for (int f = 0; f < kMinute; ++f) {
            if (f % kJumpEvery == 0) s.hero->MoveUp(false);
            if (f % kSwitchEvery == 0) rw::Modules::distanceEnemy = (f / kSwitchEvery) % 2 ? 1 : 2;
            e->Tick(kFrame);
            movingFrames += s.enemy->mesMoveNearFar ? 1 : 0;
        }
        state.PauseTiming();
        e.reset();
        rw::Modules::ResetForTests();
        state.ResumeTiming();
    }
    // Frames spent running between the depths: shows that the pursuer ran.
    state.counters["moving_frames"] = benchmark::Counter(static_cast<double>(movingFrames),
                                                         benchmark::Counter::kAvgIterations);
    // Seconds per frame.
    state.counters["per_frame"] = benchmark::Counter(
        kMinute, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PursuerMinute(benchmark::State& state) { PlayMinute(state, true); }
void BM_PursuerMinuteSwitchedOff(benchmark::State& state) { PlayMinute(state, false); }

BENCHMARK(BM_PursuerMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PursuerMinuteSwitchedOff)->Unit(benchmark::kMillisecond);

}  // namespace
