// Cost of the hero per frame over a minute of scripted play: the template
// hero running on a strip of track with barriers to look through, a swipe
// every 0.4 s (left, up, right, down, ...), and the ground probes the track
// asks for each frame. Compared with the same scene without the hero's
// behaviour, the difference is the hero's own cost. Also the touch input's
// cost per pointer event, from finger events to the hero's commands.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/gesture.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "game/hero/hero_controller.h"
#include "game/input/page_main_game_input.h"
#include "game/state/modules.h"
#include "game/world/barrier_information.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMinute = 3600;   // frames
constexpr int kSwipeEvery = 24;  // frames

void Solid(rw::Engine& e, glm::vec3 pos, glm::vec3 size, const char* layer, bool barrier) {
    rw::GameObject* go = e.CreateObject("Solid");
    go->SetLayer(rw::Layers::NameToLayer(layer));
    go->transform()->SetPosition(pos);
    go->AddComponent<rw::BoxCollider>()->SetSize(size);
    if (barrier) go->AddComponent<rw::BarrierInformation>();
}

rw::HeroController* BuildScene(rw::Engine& e, bool heroActive) {
    rw::Modules::ResetForTests();
    rw::Prefs::OpenInMemory();
    rw::RegisterAllComponents();  // the hero template carries components of several layers
    Solid(e, {0, -0.5f, 50}, {16, 1, 200}, "KVR-Terrain", false);
    for (int i = 0; i < 20; ++i)  // low barriers ahead in the outer lanes, one under the middle
        Solid(e, {i % 2 ? 5.0f : -5.0f, 0.5f, 10.0f + 8.0f * i}, {2, 1, 1}, "KVR-Barrier", true);
    Solid(e, {0, 0.25f, 0}, {2, 0.5f, 2}, "KVR-Barrier", true);
    rw::GameObject* hero = e.Instantiate(*rw::Content::LoadPrefab("prefabs/hero_001.json"));
    auto* ctl = hero->GetComponent<rw::HeroController>();
    rw::Modules::mainCharacter = hero;
    rw::Modules::gameGuide = "NO";
    e.Tick(kFrame);
    rw::Modules::statusGame = rw::StatusGame::play;
    ctl->ReStart();
    if (!heroActive) ctl->SetEnabled(false);
    return ctl;
}

void Swipe(rw::HeroController& hero, int n) {
    switch (n % 4) {
        case 0: hero.MoveLeft(true); break;
        case 1: hero.MoveUp(true); break;
        case 2: hero.MoveRight(true); break;
        default: hero.MoveDown(true); break;
    }
}

void PlayMinute(benchmark::State& state, bool heroActive) {
    double probeSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<rw::Engine>();
        rw::HeroController* hero = BuildScene(*e, heroActive);
        state.ResumeTiming();
        for (int f = 0; f < kMinute; ++f) {
            if (heroActive && f % kSwipeEvery == 0) Swipe(*hero, f / kSwipeEvery);
            if (heroActive) probeSum += hero->GetGroundNear() + (hero->CheckNearGround(5.5f) ? 1 : 0);
            e->Tick(kFrame);
        }
        state.PauseTiming();
        e.reset();
        rw::Modules::ResetForTests();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(probeSum);
    // Seconds per frame.
    state.counters["per_frame"] = benchmark::Counter(
        kMinute, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HeroMinuteOfPlay(benchmark::State& state) { PlayMinute(state, true); }
void BM_SceneMinuteWithoutHero(benchmark::State& state) { PlayMinute(state, false); }

// One ground probe of each kind, as the track and the hero ask for them.
void BM_HeroGroundProbes(benchmark::State& state) {
    auto e = std::make_unique<rw::Engine>();
    rw::HeroController* hero = BuildScene(*e, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hero->GetGroundNear());
        benchmark::DoNotOptimize(hero->CheckNearGround(5.5f));
    }
    rw::Modules::ResetForTests();
}

// A swipe and a double tap as scripts and keys make them, one pointer event a
// frame, through the touch input to the hero's commands.
void BM_TouchGestures(benchmark::State& state) {
    auto e = std::make_unique<rw::Engine>();
    BuildScene(*e, true);
    rw::Input::Reset(1080, 1920);
    auto* input = e->CreateObject("Page")->AddComponent<rw::PageMainGameInput>();
    std::vector<rw::InputEvent> gestures = rw::ExpandSwipe(rw::SwipeDirection::Left, 1080, 1920);
    for (const rw::InputEvent& ev : rw::ExpandDoubleTap(1080, 1920)) gestures.push_back(ev);
    double now = 0;
    for (auto _ : state) {
        for (rw::InputEvent ev : gestures) {
            now += kFrame;
            ev.time = now;
            rw::Input::Push(ev);
            rw::Input::BeginFrame(now);
            switch (ev.kind) {
                case rw::InputEventKind::Down: input->InputButtonDown(); break;
                case rw::InputEventKind::Move: input->InputButtonStay(); break;
                default: input->InputButtonUp(); break;
            }
            // The timed invocations of the frame (the double tap's reset),
            // which also clears the cancelled ones, as every frame does.
            e->invokes().RunDue(now);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(gestures.size()));
    rw::Modules::ResetForTests();
}

}  // namespace

BENCHMARK(BM_HeroMinuteOfPlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneMinuteWithoutHero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroGroundProbes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchGestures)->Unit(benchmark::kMicrosecond);
