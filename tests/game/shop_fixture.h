#pragma once
// The shop page as shipped (its prefab) on a small scene: a main page whose
// stand-in (the main camera) notes the calls made on it by name, a store in memory and the
// texts of every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/single_use_rows.h"
#include "game/shop/upgrade_rows.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/game/screens_fixtures.h"

namespace rwtest {

class ShopPage : public ::testing::Test {
protected:
    void SetUp() override {
        mainLog = MakeMainPageStandIn(engine);
        shop = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_shop_items.json"));
        rw::Modules::containShopItem = shop;
        page = Child(shop, "MainCamera")->GetComponent<rw::PageShopItems>();
        Steps(1);
    }
    using GameObject = rw::GameObject;

    static GameObject* Child(GameObject* from, const std::string& name) {
        GameObject* found = rw::Modules::GetChildGameObject(from, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    PageLog* MakePage(const char* name, rw::Handle<GameObject>& slot) { return MakePageStandIn(engine, name, slot); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // The page's component of type T selling the item of that code.
    template <class T>
    T* WithCode(int code) const {
        std::vector<T*> found;
        shop->GetComponentsInChildren(found, true);
        for (T* c : found)
            if (c->codeItem == code) return c;
        ADD_FAILURE() << "nothing sells code " << code;
        return nullptr;
    }
    // The upgrade row of a code, its buy button, a single-use buy button.
    rw::UpgradesController* UpgradeRow(int code) const { return WithCode<rw::UpgradesController>(code); }
    rw::ButtonUpgradesItem* UpgradeButton(int code) const { return WithCode<rw::ButtonUpgradesItem>(code); }
    rw::ButtonBuyItem* ItemButton(int code) const { return WithCode<rw::ButtonBuyItem>(code); }
    static int Stored(const std::string& key) {
        return rw::Modules::IntParseFast(rw::SaveLoadData::LoadData(key, true));
    }

    ScreensState state;
    rw::Engine engine;
    PageLog* mainLog = nullptr;
    GameObject* shop = nullptr;
    rw::PageShopItems* page = nullptr;
};

}  // namespace rwtest
