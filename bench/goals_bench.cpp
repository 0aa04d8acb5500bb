// Cost of the daily goals on both sides: the server's check of an operator's
// definition and the day's reply from the active definitions (every request
// makes one), and the client's run reset of a challenge and its notice refresh.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "server/goals/goal_definition.h"
#include "server/goals/goal_service.h"

namespace {

using namespace rwserver;

void BM_ParseChallengeLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseGoalLine(GoalKind::Challenge, "JP;HASHIRE;0;600,900"));
}
BENCHMARK(BM_ParseChallengeLine);

void BM_ChooseForDay(benchmark::State& state) {
    std::vector<GoalRow> active;
    for (int i = 1; i <= 30; ++i) active.push_back({i, "", std::to_string(i % 6) + ";20;0;500", false});
    long long day = 20000;
    for (auto _ : state) benchmark::DoNotOptimize(ChooseForDay(active, ++day));
}
BENCHMARK(BM_ChooseForDay);

void BM_ResetChallenge(benchmark::State& state) {
    rw::Modules::dataChallengeUse = "3;20261224;HASHIRE;0;600,900";
    for (auto _ : state) {
        rw::Modules::ResetChallenge();
        benchmark::DoNotOptimize(rw::Modules::totalBonusChallenge);
    }
    rw::Modules::ResetForTests();
}
BENCHMARK(BM_ResetChallenge);

// A refresh after each accepted letter: the copies of the last refresh go, one
// label per letter is made again.
void BM_UpdateValueChallenge(benchmark::State& state) {
    rw::Engine engine;
    rw::GameObject* notice = engine.CreateObject("PanelChallenge");
    rw::GameObject* content = engine.CreateObject("Content");
    content->transform()->SetParent(notice->transform(), false);
    rw::GameObject* first = engine.CreateObject("Text");
    first->AddComponent<rw::Text>();
    first->transform()->SetParent(content->transform(), false);
    rw::Modules::panelChallenge = notice;
    rw::Modules::listTextRequire = {"H", "A", "S", "H", "I", "R", "E"};
    rw::Modules::listTextColect = {"H", "A"};
    for (auto _ : state) {
        rw::Modules::UpdateValueChallenge();
        engine.Tick(1.0 / 60);
    }
    rw::Modules::ResetForTests();
}
BENCHMARK(BM_UpdateValueChallenge);

}  // namespace
