// The loading scene: the pool fills one piece per physics step while the bar
// fills and changes colour, then the transition closes and the main scene
// loads with both pools kept.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "game/world/load_controller.h"
#include "world_fixtures.h"

using rw::Modules;

namespace {

class LoadingTest : public rwtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakePieceTemplate("A");
        MakePieceTemplate("B");
        rw::GameObject* poolGo = engine.CreateObject("PoolTerrains");
        pool = poolGo->AddComponent<rw::CreatePoolTerrains>();
        for (rw::GameObject* t : templates) pool->listTypeTerrain.emplace_back(t);
        // 50 instances: one second of physics steps.
        pool->listSceneTerrain = {rw::ListCodeTerrain(std::vector<std::string>(30, "A")),
                                  rw::ListCodeTerrain(std::vector<std::string>(20, "B"))};
        others = engine.CreateObject("PoolOthers");
        rw::GameObject* bar = engine.CreateObject("Bar");
        image = bar->AddComponent<rw::Image>();
        panel = engine.CreateObject("EffectPanel");
        panel->SetActive(false);
        rw::GameObject* loaderGo = engine.CreateObject("Loader");
        loader = loaderGo->AddComponent<rw::LoadController>();
        loader->poolTerrains = poolGo;
        loader->poolOthers = others;
        loader->imgProgress = image;
        loader->colorStart = {1, 0, 0, 1};
        loader->colorEnd = {0, 1, 0, 0};
        loader->effectPanel = panel;
        rw::SceneManager::Register("MainGame", [this] { engine.CreateObject("MainThing"); });
    }
    rw::GameObject* others = nullptr;
    rw::GameObject* panel = nullptr;
    rw::Image* image = nullptr;
    rw::LoadController* loader = nullptr;
};

TEST_F(LoadingTest, FillsTheBarThenClosesAndOpensTheMainScene) {
    Frames(1);  // the loader starts itself
    EXPECT_TRUE(Modules::poolTerrains == pool->gameObject());
    EXPECT_TRUE(Modules::poolOthers == others);
    Frames(49);  // 1.0 s: nothing built yet
    EXPECT_FALSE(pool->mesStart);
    Frames(26);  // half the pool, polled every 0.02 s
    EXPECT_TRUE(pool->mesStart);
    const float p = pool->GetPercent();
    EXPECT_GT(p, 0.3f);
    EXPECT_LT(p, 0.7f);
    EXPECT_NEAR(image->fillAmount, p, 0.021f);
    EXPECT_NEAR(image->color.x + image->color.y, 1.0f, 1e-4);  // a blend of red and green
    EXPECT_NEAR(image->color.w, 1.0f - image->fillAmount, 1e-4);
    EXPECT_FALSE(panel->activeSelf());
    Frames(30);  // complete
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(image->color, glm::vec4(0, 1, 0, 0));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rw::SceneManager::activeScene(), "");
    Frames(61);  // 1.2 s later the main scene replaces the loading scene
    EXPECT_EQ(rw::SceneManager::activeScene(), "MainGame");
    EXPECT_NE(engine.Find("MainThing"), nullptr);
    EXPECT_EQ(engine.Find("Loader"), nullptr);
    EXPECT_EQ(engine.Find("Bar"), nullptr);
    ASSERT_NE(engine.Find("PoolTerrains"), nullptr);
    ASSERT_NE(engine.Find("PoolOthers"), nullptr);
    EXPECT_EQ(pool->listUseTerrain.size(), 2u);
    EXPECT_EQ(pool->listUseTerrain[0].listTerrain.size(), 30u);
    EXPECT_TRUE(pool->listUseTerrain[0].listTerrain[0]);  // the pieces survived too
}

}  // namespace
