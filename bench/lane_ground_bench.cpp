// The lane-ground check of the content checker over every shipped piece: the
// price of running it when the pieces are loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "game/state/modules.h"
#include "game/world/lane_ground.h"
#include "game/world/terrain_information.h"

namespace {

void BM_LaneGapsOfEveryPiece(benchmark::State& state) {
    rw::Engine engine;
    rw::RegisterAllComponents();
    rw::Modules::ResetForTests();
    std::vector<const rw::GameObject*> pieces;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(RW_CONTENT_DIR) / "pieces"))
        pieces.push_back(rw::Content::LoadPrefab("pieces/" + e.path().filename().string()));
    size_t gaps = 0;
    for (auto _ : state) {
        for (const rw::GameObject* p : pieces)
            gaps += rw::FindLaneGaps(*p, p->GetComponent<rw::TerrainInformation>()->lengthTerrain).size();
        benchmark::DoNotOptimize(gaps);
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
    // Gaps found per pass: none on the shipped track.
    state.counters["gaps"] = benchmark::Counter(static_cast<double>(gaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaneGapsOfEveryPiece)->Unit(benchmark::kMicrosecond);

}  // namespace
