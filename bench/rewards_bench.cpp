// The advertising gateway's per-frame work while a house advert shows: the
// client's load clock, the panel's countdown and the interface layout of the
// full-screen panel; and the same frame with nothing shown, as on the menu.
#include <benchmark/benchmark.h>

#include "app/all_components.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "game/services/ads_controller.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace {

// A frame short enough that the 5 s countdown never runs out while measured.
constexpr double kTinyFrame = 1.0e-6;

struct AdsScene {
    AdsScene() {
        rw::RegisterAllComponents();
        rw::Prefs::OpenInMemory();
        rw::Modules::ResetForTests();
        rw::AllLanguages::Load(RW_CONTENT_DIR);
        ads = engine.CreateObject("Ads")->AddComponent<rw::ADSController>();
        ads->loadDelay = 0.0f;
        engine.Tick(0.02);
    }
    ~AdsScene() {
        rw::Modules::ResetForTests();
        rw::Prefs::Close();
    }
    rw::Engine engine;
    rw::ADSController* ads = nullptr;
};

void BM_FrameWithARewardedVideoShown(benchmark::State& state) {
    AdsScene scene;
    scene.ads->RequestRewardBasedVideo(true, [](bool) {});
    scene.engine.Tick(0.02);
    for (auto _ : state) scene.engine.Tick(kTinyFrame);
    const auto showing = scene.ads->client()->Showing();
    state.counters["countdown"] = showing ? showing->countdown : -1;
}
BENCHMARK(BM_FrameWithARewardedVideoShown)->Unit(benchmark::kMicrosecond);

void BM_FrameWithNothingShown(benchmark::State& state) {
    AdsScene scene;
    scene.ads->RequestInterstitial(false);
    for (auto _ : state) scene.engine.Tick(kTinyFrame);
    state.counters["interstitialState"] = static_cast<double>(scene.ads->interstitialState);
}
BENCHMARK(BM_FrameWithNothingShown)->Unit(benchmark::kMicrosecond);

}  // namespace
