// Cost of reading content with every value checked: parsing the largest
// terrain piece, building it as a template through the field reader (types,
// ranges and enumeration values checked), checking it against the track's
// rules as the pool does when the game loads, parsing the running clip, and
// the content checker over the whole shipped folder.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/all_components.h"
#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "game/state/modules.h"
#include "game/world/track_rules.h"

namespace {

const std::string kPiece = std::string(RW_CONTENT_DIR) + "/pieces/p02.json";

void BM_ReadPieceJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rw::Content::ReadJson(kPiece));
}

void BM_BuildPieceTemplate(benchmark::State& state) {
    rw::Engine e;
    rw::Modules::ResetForTests();
    rw::RegisterAllComponents();
    const nlohmann::json piece = rw::Content::ReadJson(kPiece);
    const nlohmann::json roots = nlohmann::json::array({piece["root"]});
    for (auto _ : state) {
        std::vector<rw::GameObject*> built = rw::Content::BuildObjects(roots, kPiece, true);
        benchmark::DoNotOptimize(built.data());
        state.PauseTiming();
        for (rw::GameObject* r : built) e.DestroyImmediate(r);
        state.ResumeTiming();
    }
}

void BM_CheckPieceRules(benchmark::State& state) {
    rw::Engine e;
    rw::Modules::ResetForTests();
    rw::RegisterAllComponents();
    const rw::GameObject* piece = rw::Content::LoadPrefab(kPiece);
    std::vector<std::string> faults;
    for (auto _ : state) {
        faults.clear();
        rw::CheckPieceRules(*piece, kPiece, faults);
        benchmark::DoNotOptimize(faults.data());
    }
    if (!faults.empty()) state.SkipWithError(faults.front().c_str());
}

void BM_ParseRunClip(benchmark::State& state) {
    const std::string path = std::string(RW_CONTENT_DIR) + "/clips/hero/run.json";
    const nlohmann::json clip = rw::Content::ReadJson(path);
    for (auto _ : state) benchmark::DoNotOptimize(rw::ParseClip(clip, "hero/run", path));
}

void BM_CheckShippedContent(benchmark::State& state) {
    rw::Engine e;
    rw::Modules::ResetForTests();
    rw::RegisterAllComponents();
    size_t faults = 0;
    for (auto _ : state) faults += rw::CheckTrackRules(RW_CONTENT_DIR).size();
    if (faults) state.SkipWithError("the shipped content breaks a rule");
}

}  // namespace

BENCHMARK(BM_ReadPieceJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildPieceTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckPieceRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseRunClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckShippedContent)->Unit(benchmark::kMillisecond);
