// The results page and the ghost loader: drawing a full country table (30
// rows from the row template) and a frame of the page with both tables shown,
// and the loader's filtering of a 30-row reply into the opponent lists.
#include <benchmark/benchmark.h>

#include <string>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "game/online/load_list_enemy.h"
#include "game/online/ranking_rows.h"
#include "game/screens/page_achievement.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace {

// The largest table a reply asks for.
std::string Reply(int rows) {
    std::string body;
    for (int i = 0; i < rows; ++i)
        body += "Player" + std::to_string(i) + ";Null;" + std::to_string(10000 - 100 * i) + "\n";
    return body;
}

struct ResultsScene {
    ResultsScene() {
        rw::RegisterAllComponents();
        rw::Prefs::OpenInMemory();
        rw::Modules::ResetForTests();
        rw::AllLanguages::Load(RW_CONTENT_DIR);
        rw::GameObject* canvas = engine.CreateObject("MainGameUI");
        canvas->AddComponent<rw::Canvas>();
        rw::GameObject* page = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_achievement.json"),
                                               canvas->transform());
        page->SetActive(true);
        rw::Modules::containAchievement = page;
        results = rw::Modules::GetChildGameObject(page, "MainCamera")->GetComponent<rw::PageAchievement>();
        engine.Tick(0.02);
    }
    ~ResultsScene() {
        rw::Modules::ResetForTests();
        rw::Prefs::Close();
    }
    rw::Engine engine;
    rw::PageAchievement* results = nullptr;
    std::vector<rw::RankingRow> rows = rw::ParseTableReply(Reply(30));
};

void BM_DrawCountryTable(benchmark::State& state) {
    ResultsScene scene;
    for (auto _ : state) {
        scene.results->ShowCountryRows(scene.rows);
        scene.engine.Tick(0.0);  // the table it replaced goes at the end of the frame
    }
    state.counters["rows"] = static_cast<double>(scene.rows.size());
}
BENCHMARK(BM_DrawCountryTable)->Unit(benchmark::kMicrosecond);

void BM_FrameOnTheResultsPage(benchmark::State& state) {
    ResultsScene scene;
    scene.results->ShowCountryRows(scene.rows);
    scene.results->ShowLiveRaceRows(scene.rows);
    scene.engine.Tick(0.02);
    for (auto _ : state) scene.engine.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameOnTheResultsPage)->Unit(benchmark::kMicrosecond);

void BM_GatherCountryOpponents(benchmark::State& state) {
    const std::string body = Reply(30);
    rw::Modules::totalScore = 5000;
    for (auto _ : state) {
        rw::Modules::fbHighScore.clear();
        rw::Modules::fbNameEnemy.clear();
        rw::Modules::fbAvatarEnemy.clear();
        rw::LoadListEnemy::AddCountryOpponents(rw::ParseTableReply(body));
    }
    state.counters["opponents"] = static_cast<double>(rw::Modules::fbHighScore.size());
    rw::Modules::ResetForTests();
}
BENCHMARK(BM_GatherCountryOpponents)->Unit(benchmark::kMicrosecond);

}  // namespace
