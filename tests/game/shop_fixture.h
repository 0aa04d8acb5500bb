#pragma once
// The shop page as shipped (its prefab) on a small scene: a main page and
// the other pages stand-ins that note the calls made on them by name, the
// real mystery-box page, a store in memory and the texts of every language.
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

// A page stand-in: notes the calls made on it by name.
class ShopPageLog final : public rw::Component {
    RW_COMPONENT(ShopPageLog)

public:
    std::vector<std::string> calls;
    void CallStart() { calls.push_back("CallStart"); }
    void ResetGame() { calls.push_back("ResetGame"); }
    void CheckTapNow() { calls.push_back("CheckTapNow"); }
    void Reflect(rw::Reflector& r) override {
        r.Method("CallStart", &ShopPageLog::CallStart);
        r.Method("ResetGame", &ShopPageLog::ResetGame);
        r.Method("CheckTapNow", &ShopPageLog::CheckTapNow);
    }
};

class ShopPage : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* main = engine.CreateObject("MainGame");
        GameObject* content = engine.CreateObject("CamContent");
        content->transform()->SetParent(main->transform(), false);
        mainLog = content->AddComponent<ShopPageLog>();
        rw::Modules::containMainGame = main;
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
    // A page with a "MainCamera" child that notes its calls.
    ShopPageLog* MakePage(const char* name, rw::Handle<GameObject>& slot) {
        GameObject* p = engine.CreateObject(name);
        GameObject* cam = engine.CreateObject("MainCamera");
        cam->transform()->SetParent(p->transform(), false);
        p->SetActive(false);
        slot = p;
        return cam->AddComponent<ShopPageLog>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // The upgrade row of a code and its buy button.
    rw::UpgradesController* UpgradeRow(int code) const {
        std::vector<rw::UpgradesController*> rows;
        shop->GetComponentsInChildren(rows, true);
        for (rw::UpgradesController* r : rows)
            if (r->codeItem == code) return r;
        ADD_FAILURE() << "no upgrade row " << code;
        return nullptr;
    }
    rw::ButtonUpgradesItem* UpgradeButton(int code) const {
        return UpgradeRow(code)->gameObject()->GetComponentInChildren<rw::ButtonUpgradesItem>(true);
    }
    rw::ButtonBuyItem* ItemButton(int code) const {
        std::vector<rw::ButtonBuyItem*> buttons;
        shop->GetComponentsInChildren(buttons, true);
        for (rw::ButtonBuyItem* b : buttons)
            if (b->codeItem == code) return b;
        ADD_FAILURE() << "no item row " << code;
        return nullptr;
    }
    static int Stored(const std::string& key) {
        return rw::Modules::IntParseFast(rw::SaveLoadData::LoadData(key, true));
    }

    ScreensState state;
    rw::Engine engine;
    ShopPageLog* mainLog = nullptr;
    GameObject* shop = nullptr;
    rw::PageShopItems* page = nullptr;
};

}  // namespace rwtest
