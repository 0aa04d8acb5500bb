// A minute of the loop a player goes through when every run ends early:
// menu, run, crash, the pages after it, menu again. Counts the heap blocks
// made per frame, those of the frames within a run apart, per run, and the
// share of frames that make any; with RW_ALLOC_BACKTRACE set, the call stack
// of each block, as the bot-minute bench prints them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/alloc_count.h"
#include "bench/game_run.h"
#include "engine/render/frames_drawn.h"
#include "game/screens/auto_play.h"
#include "game/state/modules.h"

namespace {

void BM_RunLoopMinute(benchmark::State& state) {
    const bool drawn = rw::FramesDrawn::enabled();
    rw::FramesDrawn::Set(false);  // as a headless run
    auto engine = rw::bench::StartRunLoop();
    constexpr int kFrames = 60 * 60;
    long allocations = 0, playAllocations = 0, playFrames = 0, runs = 0;
    long allocatingFrames = 0;  // frames that make any block at all
    for (auto _ : state) {
        const long before = rw::bench::AllocationCount();
        rw::bench::TraceAllocations(true);
        for (int f = 0; f < kFrames; ++f) {
            const rw::StatusGame was = rw::Modules::statusGame;
            const long made = rw::bench::AllocationCount();
            engine->Tick(rw::bench::kFrame);
            const rw::StatusGame now = rw::Modules::statusGame;
            allocatingFrames += rw::bench::AllocationCount() != made;
            runs += was != rw::StatusGame::start && now == rw::StatusGame::start;
            if (was == rw::StatusGame::play && now == rw::StatusGame::play) {
                playAllocations += rw::bench::AllocationCount() - made;
                ++playFrames;
            }
        }
        rw::bench::TraceAllocations(false);
        allocations += rw::bench::AllocationCount() - before;
    }
    rw::AutoPlay::enabled = false;
    rw::FramesDrawn::Set(drawn);
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocs_per_play_frame"] =
        static_cast<double>(playAllocations) / static_cast<double>(std::max(playFrames, 1L));
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / static_cast<double>(std::max(runs, 1L));
    // Blocks made now and then (a page opening) or every frame.
    state.counters["allocating_frame_share"] = static_cast<double>(allocatingFrames) / frames;
    state.counters["play_share"] = static_cast<double>(playFrames) / frames;
}
BENCHMARK(BM_RunLoopMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
