// The main page: a frame of the menu (the tableau idling, the counters'
// check), the reset that brings a run back to the menu (the track rebuilt and
// the tableau's hero and pursuer copied again), a frame of the opening walk
// and the page's section of the state dump.
#include <benchmark/benchmark.h>

#include "bench/game_run.h"
#include "game/screens/page_main_game.h"
#include "game/state/modules.h"

namespace {

using rw::bench::kFrame;
using rw::bench::LoadMainScene;

void BM_MenuFrame(benchmark::State& state) {
    auto engine = LoadMainScene();
    for (auto _ : state) engine->Tick(kFrame);
    state.counters["onMenu"] = rw::Modules::statusGame == rw::StatusGame::menu;
}
BENCHMARK(BM_MenuFrame);

void BM_ResetToMenu(benchmark::State& state) {
    auto engine = LoadMainScene();
    rw::PageMainGame* page = rw::PageMainGame::OnMainCamera();
    for (auto _ : state) {
        page->ResetGame();
        engine->Tick(kFrame);  // the copies of the last reset are destroyed here
    }
}
BENCHMARK(BM_ResetToMenu)->Unit(benchmark::kMicrosecond);

// Frames of the opening, each started again from the menu when it ends.
void BM_OpeningFrame(benchmark::State& state) {
    auto engine = LoadMainScene();
    rw::PageMainGame* page = rw::PageMainGame::OnMainCamera();
    long walking = 0;
    for (auto _ : state) {
        if (page->openingStep() == rw::PageMainGame::OpeningStep::none) {
            state.PauseTiming();
            page->ResetGame();
            page->ClickPlayGame(false);
            state.ResumeTiming();
        }
        engine->Tick(kFrame);
        walking += page->openingStep() == rw::PageMainGame::OpeningStep::walk;
    }
    state.counters["walking"] = static_cast<double>(walking) / state.iterations();
}
BENCHMARK(BM_OpeningFrame);

void BM_MainScreenDump(benchmark::State& state) {
    auto engine = LoadMainScene();
    for (auto _ : state) benchmark::DoNotOptimize(rw::PageMainGame::DumpState());
}
BENCHMARK(BM_MainScreenDump);

}  // namespace
