// The shop page's work: a frame with the page shown (its back-key check, the
// interface layout of both tabs' lists) while a row grows and shrinks under
// its expand button, and one upgrade purchase with its saves to the store.
#include <benchmark/benchmark.h>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "game/shop/button_down_item.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/upgrade_rows.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace {

// The shop page under a canvas, built the same way for both benchmarks. The store is opened in
// memory and the run state reset before any object is made, so saved values from outside do not
// enter the measurement.
struct ShopScene {
    ShopScene() {
        rw::RegisterAllComponents();
        rw::Prefs::OpenInMemory();
        rw::Modules::ResetForTests();
        rw::AllLanguages::Load(RW_CONTENT_DIR);
        rw::GameObject* ui = engine.CreateObject("MainGameUI");
        ui->AddComponent<rw::Canvas>();
        shop = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_shop_items.json"), ui->transform(), false);
        rw::Modules::containShopItem = shop;
        // The page component sits on the prefab's MainCamera child, not on its root.
        page = rw::Modules::GetChildGameObject(shop, "MainCamera")->GetComponent<rw::PageShopItems>();
        // One frame runs before CallStart, so the page is started on objects that have already
        // been through a tick.
        engine.Tick(0.02);
        page->CallStart();
    }
    ~ShopScene() {
        // The engine is a member and outlives this body, so the shared state is reset while the
        // objects it points to still exist.
        rw::Modules::ResetForTests();
        rw::Prefs::Close();
    }
    rw::Engine engine;
    rw::GameObject* shop = nullptr;
    rw::PageShopItems* page = nullptr;
};

void BM_ShopFrameWithARowOpening(benchmark::State& state) {
    ShopScene scene;
    auto* row = scene.page->panelBuyItem->GetComponentInChildren<rw::ButtonDownItem>();
    int frames = 0;
    for (auto _ : state) {
        // Clicks only when no movement is running. A row in motion is left to finish, and the next
        // click then turns it the other way, so the loop keeps alternating between growing and
        // shrinking.
        if (!row->mesRun) row->ButtonClick();
        scene.engine.Tick(0.02);
        ++frames;
    }
    state.counters["open"] = row->statusOpen ? 1 : 0;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ShopFrameWithARowOpening)->Unit(benchmark::kMicrosecond);

void BM_ShopUpgradePurchase(benchmark::State& state) {
    ShopScene scene;
    auto* button = scene.shop->GetComponentInChildren<rw::ButtonUpgradesItem>();
    for (auto _ : state) {
        // Level and coins are put back before each click; otherwise the purchases would use up the
        // coins or climb through the levels, and later passes would time something else. The level
        // counter at the end therefore shows the result of the last click alone, not a sum.
        rw::Modules::levelUpgradeRocket = 0;
        rw::Modules::totalCoin = 1000;
        button->ButtonClick();
        benchmark::DoNotOptimize(rw::Modules::totalCoin);
    }
    state.counters["level"] = rw::Modules::levelUpgradeRocket;
}
BENCHMARK(BM_ShopUpgradePurchase)->Unit(benchmark::kMicrosecond);

}  // namespace
