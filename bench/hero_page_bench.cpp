// The hero and board page in the main scene: the frames while a tab opens and
// its list builds (entries, their one-off picture cameras and model copies,
// the big preview), timed one by one so that the slowest frame shows beside
// the mean; a frame of the open page once its list stands; and the same drawn
// at 540 x 960 (run under Xvfb; LP_NUM_THREADS=2 stands for a two-core phone),
// beside a frame of the menu.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/display.h"
#include "bench/game_run.h"
#include "game/screens/page_construct_hero.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"

namespace {

using Clock = std::chrono::steady_clock;

rw::PageConstructHero* OpenPage() {
    rw::OpenPageOrMenu(rw::Modules::containHeroConstruct, nullptr);
    rw::GameObject* cam = rw::Modules::GetChildGameObject(rw::Modules::containHeroConstruct.get(), "MainCamera");
    return cam ? cam->GetComponent<rw::PageConstructHero>() : nullptr;
}

// Opens one tab and ticks until its list is built; every frame is timed. The
// first build draws every picture (coldWorstFrameMs); later ones reuse them.
template <class Open, class Building>
void TimeTabBuild(benchmark::State& state, Open open, Building building) {
    auto engine = rw::bench::LoadMainScene();
    rw::PageConstructHero* page = OpenPage();
    if (!page) {
        state.SkipWithError("no hero page in the main scene");
        return;
    }
    double worst = 0.0, coldWorst = 0.0, total = 0.0;
    long frames = 0;
    bool cold = true;
    for (auto _ : state) {
        double& slowest = cold ? coldWorst : worst;
        auto start = Clock::now();
        open(*page);
        do {
            engine->Tick(rw::bench::kFrame);
            const double frame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            slowest = std::max(slowest, frame);
            total += frame;
            ++frames;
            start = Clock::now();
        } while (building(*page));
        cold = false;
    }
    state.counters["coldWorstFrameMs"] = coldWorst;
    state.counters["worstFrameMs"] = worst;
    state.counters["meanFrameMs"] = frames ? total / static_cast<double>(frames) : 0.0;
    state.counters["framesPerBuild"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_HeroTabOpensAndBuildsItsList(benchmark::State& state) {
    TimeTabBuild(
        state, [](rw::PageConstructHero& p) { p.ButtonBuyHeroClick(false); },
        [](const rw::PageConstructHero& p) { return p.mesLoadListHero; });
}
BENCHMARK(BM_HeroTabOpensAndBuildsItsList)->Unit(benchmark::kMillisecond);

void BM_BoardTabOpensAndBuildsItsList(benchmark::State& state) {
    TimeTabBuild(
        state, [](rw::PageConstructHero& p) { p.ButtonBuySkisClick(false); },
        [](const rw::PageConstructHero& p) { return p.mesLoadListSkis; });
}
BENCHMARK(BM_BoardTabOpensAndBuildsItsList)->Unit(benchmark::kMillisecond);

// A frame of the open page with its list built: the preview's idle clip and
// the scene behind the page.
void BM_FrameWithTheHeroPageOpen(benchmark::State& state) {
    auto engine = rw::bench::LoadMainScene();
    rw::PageConstructHero* page = OpenPage();
    for (int i = 0; i < 30; ++i) engine->Tick(rw::bench::kFrame);
    for (auto _ : state) engine->Tick(rw::bench::kFrame);
    state.counters["entries"] =
        page ? static_cast<double>(page->contentHero->transform()->childCount()) : 0.0;
}
BENCHMARK(BM_FrameWithTheHeroPageOpen)->Unit(benchmark::kMicrosecond);

// One whole drawn frame: the world steps, every camera draws, the interface
// goes over it and the frame is shown; its milliseconds.
double DrawnFrame(rw::Engine& engine, rw::Display& display) {
    const auto start = Clock::now();
    engine.Tick(rw::bench::kFrame);
    display.Present();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double MeanOf(rw::Engine& engine, rw::Display& display, int frames) {
    double total = 0.0;
    for (int i = 0; i < frames; ++i) total += DrawnFrame(engine, display);
    return total / frames;
}

void BM_HeroPageDrawnWhileItsListBuilds(benchmark::State& state) {
    std::string error;
    auto display = rw::Display::Open(540, 960, error);
    if (!display) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        auto engine = rw::bench::LoadMainScene();
        const double menu = MeanOf(*engine, *display, 60);
        rw::PageConstructHero* page = OpenPage();
        if (!page) {
            state.SkipWithError("no hero page in the main scene");
            return;
        }
        double worst = 0.0, total = 0.0;
        int frames = 0;
        do {
            const double frame = DrawnFrame(*engine, *display);
            worst = std::max(worst, frame);
            total += frame;
            ++frames;
        } while (page->mesLoadListHero);
        state.counters["menuFrameMs"] = menu;
        state.counters["buildWorstFrameMs"] = worst;
        state.counters["buildMeanFrameMs"] = total / frames;
        state.counters["pageFrameMs"] = MeanOf(*engine, *display, 60);
        page->ButtonBuySkisClick(false);
        worst = 0.0;
        do worst = std::max(worst, DrawnFrame(*engine, *display));
        while (page->mesLoadListSkis);
        state.counters["boardTabWorstFrameMs"] = worst;
    }
}
BENCHMARK(BM_HeroPageDrawnWhileItsListBuilds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
