// The frame with power-ups running: the bot's run at top speed with a jetpack
// flight (air coins, the faster track, its timer panel) and the magnet pulling
// coins at once, and the hero's item dispatch of a timed pick-up (a worn
// model and a timer panel, refreshed when taken again).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "bench/game_run.h"

namespace {

using rw::bench::kFrame;
using rw::bench::StartBotRun;

// Keeps both effects on: taken again, each only refreshes its panel.
void KeepFlyingWithMagnet(rw::HeroController& hero) {
    if (rw::Modules::statusGame != rw::StatusGame::play) return;
    const float x = hero.transform()->position().x;
    if (!rw::Modules::useMagnet) hero.RunFunctionItem(rw::TypeItems::magnet, x, false);
    if (!rw::Modules::useRocket) hero.RunFunctionItem(rw::TypeItems::jetpack, x, false);
}

void BM_FrameJetpackAndMagnet(benchmark::State& state) {
    // The longest durations, so that the effects rarely need taking again.
    rw::Modules::levelUpgradeMagnet = rw::Modules::levelUpgradeRocket = rw::Modules::maxLevelItem;
    auto engine = StartBotRun();
    rw::HeroController* hero = rw::HeroController::Main();
    long both = 0;
    const int coinsBefore = rw::Modules::coinPlayer;
    for (auto _ : state) {
        KeepFlyingWithMagnet(*hero);
        engine->Tick(kFrame);
        both += rw::Modules::useMagnet && rw::Modules::useRocket;
    }
    // Shows what the frames held: the share with both effects on and the
    // coins caught (in the air, by touch or the magnet) per frame.
    state.counters["both_on"] = static_cast<double>(both) / state.iterations();
    state.counters["coins/frame"] = static_cast<double>(rw::Modules::coinPlayer - coinsBefore) / state.iterations();
}
BENCHMARK(BM_FrameJetpackAndMagnet)->Unit(benchmark::kMicrosecond);

void BM_RunFunctionItemTimed(benchmark::State& state) {
    auto engine = StartBotRun();
    rw::HeroController* hero = rw::HeroController::Main();
    hero->RunFunctionItem(rw::TypeItems::sneaker, 0.0f, false);
    for (auto _ : state) hero->RunFunctionItem(rw::TypeItems::sneaker, 0.0f, false);
}
BENCHMARK(BM_RunFunctionItemTimed);

}  // namespace
