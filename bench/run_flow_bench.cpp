// The run flow's per-step work: a save-me countdown and a full column of
// power-up timer panels counting down, one physics step a frame, and the
// refresh of a running power-up's panel when it is picked up again.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "game/state/message_save_me.h"
#include "game/state/modules.h"

namespace {

constexpr rw::TypeItems kPowerUps[] = {rw::TypeItems::magnet, rw::TypeItems::sneaker, rw::TypeItems::xpoint,
                                       rw::TypeItems::hoverboard};

// A column of timer panels, one per power-up, under a fresh run state.
struct RunFlowScene {
    RunFlowScene() {
        rw::Prefs::OpenInMemory();
        rw::Modules::ResetForTests();
        rw::Modules::statusGame = rw::StatusGame::play;
        // Effects that never run out while measured.
        for (glm::vec2* range : {&rw::Modules::timeUseSkis, &rw::Modules::timeUsePower, &rw::Modules::timeUseMagnet,
                                 &rw::Modules::timeUseXPoint})
            *range = glm::vec2(1.0e7f);
        rw::Modules::containMesItems = engine.CreateObject("Column");
        for (auto* tmpl : {&rw::Modules::panelShowEatItemsLeft, &rw::Modules::panelShowEatItemsRight}) {
            rw::GameObject* t = engine.CreateObject("Panel", true);
            rw::GameObject* bar = engine.CreateObject("RunTime", true);
            bar->AddComponent<rw::Image>();
            bar->transform()->SetParent(t->transform(), false);
            *tmpl = t;
        }
        for (rw::TypeItems kind : kPowerUps) rw::Modules::SetPanelShowItem(kind, nullptr);
        engine.Tick(0.02);
    }
    ~RunFlowScene() {
        rw::Modules::ResetForTests();
        rw::Prefs::Close();
    }
    rw::Engine engine;
};

void BM_CountdownsOneStepAFrame(benchmark::State& state) {
    RunFlowScene scene;
    rw::GameObject* box = scene.engine.CreateObject("SaveMe");
    auto* saveMe = box->AddComponent<rw::MessageSaveMe>();
    saveMe->timeCooldown = 1000000;  // never runs out while measured
    scene.engine.Tick(0.02);
    saveMe->StartShowMessage();
    for (auto _ : state) scene.engine.Tick(0.02);
    state.counters["steps"] = static_cast<double>(saveMe->tunTime);
    state.counters["panels"] = static_cast<double>(rw::Modules::containMesItems->transform()->childCount());
}
BENCHMARK(BM_CountdownsOneStepAFrame)->Unit(benchmark::kMicrosecond);

void BM_RefreshOfARunningPowerUp(benchmark::State& state) {
    RunFlowScene scene;
    for (auto _ : state) rw::Modules::SetPanelShowItem(rw::TypeItems::hoverboard, nullptr);
    state.counters["panels"] = static_cast<double>(rw::Modules::containMesItems->transform()->childCount());
}
BENCHMARK(BM_RefreshOfARunningPowerUp)->Unit(benchmark::kNanosecond);

}  // namespace
