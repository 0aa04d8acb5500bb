// The curved-world controller: its amounts reach the renderer in its units
// while it is on, and the world is flat while it is off.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/curved_world.h"

TEST(CurvedWorldTest, BendsWhileOnAndIsFlatWhileOff) {
    rw::RenderSettings::Reset();
    rw::Engine engine;
    rw::GameObject* go = engine.CreateObject("Curve");
    auto* kit = go->AddComponent<rw::CurvedWorld>();
    kit->xBend = 2.0f;
    kit->yBias = -3.0f;
    kit->startDistance = 10.0f;
    kit->Apply();
    const rw::BendSettings& b = rw::RenderSettings::bend;
    EXPECT_TRUE(b.enabled);
    EXPECT_FLOAT_EQ(b.xBend, 2.0f * kit->bendUnit);
    EXPECT_FLOAT_EQ(b.yBias, -3.0f * kit->biasUnit);
    // 20 units past the start: sideways 0.002 * 400, up 0.03 * 20.
    EXPECT_NEAR(rw::RenderSettings::BendOffset(30.0f).x, 0.8f, 1e-5f);
    EXPECT_NEAR(rw::RenderSettings::BendOffset(30.0f).y, 0.6f, 1e-5f);

    go->SetActive(false);
    EXPECT_EQ(rw::RenderSettings::BendOffset(30.0f), glm::vec3(0.0f));
    kit->Apply();  // amounts handed in while off change nothing
    EXPECT_FALSE(rw::RenderSettings::bend.enabled);
    go->SetActive(true);
    EXPECT_NEAR(rw::RenderSettings::BendOffset(30.0f).x, 0.8f, 1e-5f);
    rw::RenderSettings::Reset();
}
