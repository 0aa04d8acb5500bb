// The bot at full speed: a whole engine frame with the bot playing, the bot's
// own look-and-decide step, and the cost of one trace line (the state dump
// as one line of JSON) in the middle of a run.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/state_dump.h"
#include "game/bot/bot_player.h"
#include "game/bot/bot_sight.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/terrain_controller.h"
#include "bench/game_run.h"

namespace {

using rw::bench::kFrame;
using rw::bench::StartBotRun;

bool Playing() { return rw::Modules::statusGame == rw::StatusGame::play; }

void BM_BotEngineFrame(benchmark::State& state) {
    auto engine = StartBotRun();
    const float scoreBefore = rw::Modules::scorePlayer;
    long playing = 0;
    for (auto _ : state) {
        engine->Tick(kFrame);
        playing += Playing();
    }
    // Shows that the run went on: the share of frames in play and the
    // distance score per frame.
    state.counters["playing"] = static_cast<double>(playing) / state.iterations();
    state.counters["score/frame"] = (rw::Modules::scorePlayer - scoreBefore) / state.iterations();
}
BENCHMARK(BM_BotEngineFrame);

void BM_BotLookAndDecide(benchmark::State& state) {
    auto engine = StartBotRun();
    const rw::HeroController* hero = rw::HeroController::Main();
    const rw::TerrainController* track = rw::TerrainController::OnMainCamera();
    rw::BotSight sight;
    rw::BotView view;
    for (auto _ : state) {
        const rw::BotHero h = rw::BotPlayer::Observe(*hero, *track);
        sight.Look(*track, h.speed, rw::BotPlan::Horizon(h), view);
        benchmark::DoNotOptimize(rw::BotPlan::Decide(h, view));
    }
    state.counters["obstacles"] = static_cast<double>(view.obstacles.size());
    state.counters["pickups"] = static_cast<double>(view.pickups.size());
}
BENCHMARK(BM_BotLookAndDecide);

void BM_TraceLine(benchmark::State& state) {
    auto engine = StartBotRun();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string line = rw::StateDump::Build().dump();
        bytes = line.size();
        benchmark::DoNotOptimize(line.data());
    }
    state.counters["bytes/line"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TraceLine);

}  // namespace
