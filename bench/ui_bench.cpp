// Per-frame cost of the interface: laying out every canvas and building the
// draw list (what the renderer gets each frame), and the event pass (layout
// plus a raycast), on the showcase canvas and on a page of many widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "app/showcase_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace {

// A page of `rows` rows, each a sliced panel with an icon, a bar and a label.
void BuildPage(rw::Engine& e, int rows) {
    rw::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<rw::Canvas>();
    // Row i sits at y = 380 - 38 * (i % 20): row 0 at 380, row 19 at -342, and row 20 back at 380.
    // Past twenty rows the page therefore stacks panels on top of each other instead of growing
    // downwards.
    for (int i = 0; i < rows; ++i) {
        auto add = [&](rw::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos) {
            rw::GameObject* go = e.CreateObject(name);
            go->transform()->SetParent(parent->transform(), false);
            auto* rt = go->AddComponent<rw::RectTransform>();
            rt->sizeDelta = size;
            rt->SetAnchoredPosition(pos);
            return go;
        };
        rw::GameObject* row = add(canvas, "Row" + std::to_string(i), {440, 36}, {0, 380.0f - 38.0f * (i % 20)});
        auto* panel = row->AddComponent<rw::Image>();
        panel->SetSprite("RoundedRect");
        panel->type = rw::ImageType::Sliced;
        add(row, "Icon", {30, 30}, {-200, 0})->AddComponent<rw::Image>()->SetSprite("Circle");
        auto* bar = add(row, "Bar", {120, 12}, {140, 0})->AddComponent<rw::Image>();
        bar->type = rw::ImageType::Filled;
        // The bars cycle through ten fill levels, from 0 for rows 0, 10, 20 to 0.9 for rows 9, 19,
        // 29, so the page mixes empty and partly filled bars.
        bar->fillAmount = 0.1f * static_cast<float>(i % 10);
        auto* label = add(row, "Label", {200, 30}, {-60, 0})->AddComponent<rw::Text>();
        // Row 4 gives the source text "Mission 4 <color=lime>+100</color>", so the labels differ
        // from row to row and carry rich text markup.
        label->text = "Mission " + std::to_string(i) + " <color=lime>+" + std::to_string(i * 25) + "</color>";
        label->fontSize = 20;
    }
}

void BM_DrawListPage(benchmark::State& state) {
    rw::Engine engine;
    rw::Input::Reset(540, 960);
    BuildPage(engine, static_cast<int>(state.range(0)));
    rw::UiDrawList list;
    rw::BuildUiDrawList(list);  // lays out the texts once
    for (auto _ : state) {
        rw::BuildUiDrawList(list);
        // Keeps the compiler from treating the built vertices as unused and dropping the work
        // being timed.
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read once after the loop, from the list as the last build left it, so the counters add
    // nothing to the timed part.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
// 20 rows fill the column once; 100 rows lay five panels on each of the same twenty places.
BENCHMARK(BM_DrawListPage)->Arg(20)->Arg(100);

void BM_DrawListShowcase(benchmark::State& state) {
    rw::Engine engine;
    rw::Input::Reset(540, 960);
    // Both registrations come before the load, because the scene file names its components by
    // type.
    rw::RegisterUiComponents();
    rw::RegisterShowcaseComponents();
    rw::Content::LoadSceneObjects("scenes/showcase_ui.json");
    rw::UiDrawList list;
    // An untimed first build, as in the page benchmark, keeps first-use work out of the measured
    // frames.
    rw::BuildUiDrawList(list);
    for (auto _ : state) {
        rw::BuildUiDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_DrawListShowcase);

void BM_EventPassPage(benchmark::State& state) {
    rw::Engine engine;
    rw::Input::Reset(540, 960);
    BuildPage(engine, 100);
    rw::UiSystem& ui = rw::UiSystem::Get();
    for (auto _ : state) {
        // Layout is repeated inside the loop so that each iteration pays for a full event pass,
        // not just for the raycast.
        ui.Layout();
        // The point is the middle of the 540 x 960 screen set above.
        benchmark::DoNotOptimize(ui.tree().Raycast({270, 480}));
    }
}
BENCHMARK(BM_EventPassPage);

}  // namespace
