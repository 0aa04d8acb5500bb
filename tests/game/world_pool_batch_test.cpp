// The pool's piece templates come from the real track content with their
// scenery merged once: the ground draws as a few merged shapes, its parts'
// own renderers are off, and their colliders stay where they were.
#include <gtest/gtest.h>

#include "app/all_components.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "world_fixtures.h"

namespace {

class PoolBatchTest : public rwtest::WorldTest {};

rw::GameObject* ChildNamed(rw::GameObject* parent, const std::string& name) {
    for (rw::Transform* c : parent->transform()->children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

TEST_F(PoolBatchTest, PieceTemplatesAreLoadedWithTheirSceneryMerged) {
    rw::RegisterAllComponents();
    rw::GameObject* poolGo = engine.CreateObject("PoolTerrains");
    poolGo->SetActive(false);
    auto* pool = poolGo->AddComponent<rw::CreatePoolTerrains>();
    pool->listTypeTerrainFiles = {"pieces/a01.json", "pieces/t01.json"};
    poolGo->SetActive(true);  // wakes: loads and merges the templates
    ASSERT_EQ(pool->listTypeTerrain.size(), 2u);
    for (const auto& tpl : pool->listTypeTerrain) {
        ASSERT_TRUE(tpl);
        rw::GameObject* ground = ChildNamed(tpl.get(), "Ground");
        ASSERT_NE(ground, nullptr);
        auto* batch = ground->GetComponent<rw::StaticBatch>();
        ASSERT_NE(batch, nullptr);
        EXPECT_TRUE(batch->built());
        EXPECT_GT(batch->mergedRenderers(), 10) << tpl->name();
        rw::GameObject* gravel = ChildNamed(ground, "Gravel");
        ASSERT_NE(gravel, nullptr);
        EXPECT_FALSE(gravel->GetComponent<rw::MeshRenderer>()->enabled());
        EXPECT_NE(gravel->GetComponent<rw::BoxCollider>(), nullptr);
    }
}

}  // namespace
