// Controller navigation: finding the buttons that can take the focus (once per
// press) on a page of many buttons, the next focus, the draw list with the focus
// frame (every frame while navigating) and the stick's reading (every axis event).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/stick_swipes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pad_focus.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

// A canvas with `count` buttons in a grid of four columns.
void BuildButtons(rw::Engine& e, int count) {
    rw::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<rw::Canvas>();
    for (int i = 0; i < count; ++i) {
        rw::GameObject* go = e.CreateObject("Button" + std::to_string(i));
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<rw::RectTransform>();
        rt->sizeDelta = {100, 30};
        rt->SetAnchoredPosition({-180.0f + 120.0f * static_cast<float>(i % 4), 400.0f - 34.0f * static_cast<float>(i / 4)});
        go->AddComponent<rw::Image>();
        go->AddComponent<rw::Button>();
    }
}

// One frame with a controller press while navigating.
void PressOnce(rw::Engine& e, rw::PadButton button) {
    rw::Input::SetPadNavigation(true);
    rw::InputEvent ev;
    ev.kind = rw::InputEventKind::Pad;
    ev.pad = button;
    rw::Input::Push(ev);
    rw::Input::BeginFrame(0.0);
    e.Tick(1.0 / 60.0);
}

void BM_PadFocusCandidates(benchmark::State& state) {
    rw::Engine engine;
    rw::Input::Reset(540, 960);
    BuildButtons(engine, static_cast<int>(state.range(0)));
    rw::UiSystem::Get().Layout();
    const rw::UiTree& tree = rw::UiSystem::Get().tree();
    size_t found = 0;
    for (auto _ : state) {
        const auto candidates = rw::FocusCandidates(tree);
        found = candidates.size();
        benchmark::DoNotOptimize(rw::NextFocus({270, 480}, candidates, rw::PadButton::Down));
    }
    state.counters["candidates"] = static_cast<double>(found);
}
BENCHMARK(BM_PadFocusCandidates)->Arg(8)->Arg(40);

void BM_DrawListWithFocus(benchmark::State& state) {
    rw::Engine engine;
    rw::Input::Reset(540, 960);
    BuildButtons(engine, 40);
    PressOnce(engine, rw::PadButton::Down);
    rw::UiDrawList list;
    rw::BuildUiDrawList(list);
    for (auto _ : state) {
        rw::BuildUiDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["focused"] = rw::UiSystem::Get().padFocus().focused() ? 1.0 : 0.0;
    rw::Input::Reset(540, 960);
}
BENCHMARK(BM_DrawListWithFocus);

void BM_StickSwipes(benchmark::State& state) {
    rw::StickSwipes stick;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1.0f ? -1.0f : x + 0.01f;
        benchmark::DoNotOptimize(stick.Update(x, 0.1f));
    }
}
BENCHMARK(BM_StickSwipes);

}  // namespace
