// The hero template "001" as content: its bones and parts, and the feel its
// values give on the ground (lane change, jump, roll).
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;
using rwtest::kFrame;

// A hero loaded from the template and already in play on a flat slab. The slab is 1 high and
// centred at -0.5, so its top lies at height 0, the level the tests measure from.
struct TemplateScene {
    rw::Engine engine;
    rw::GameObject* hero;
    rw::HeroController* ctl;

    TemplateScene() {
        hero = rwtest::LoadHeroTemplate(engine);
        rwtest::MakeSolid(engine, "Ground", {0, -0.5f, 0}, {40, 1, 200});
        ctl = hero->GetComponent<rw::HeroController>();
        Modules::mainCharacter = hero;
        Modules::gameGuide = "NO";
        Step();
        Modules::statusGame = rw::StatusGame::play;
        ctl->ReStart();
        Step(30);  // settles on the ground
    }
    // The body runs before the engine member is destroyed, so the shared state is reset while the
    // hero it points to still exists.
    ~TemplateScene() { Modules::ResetForTests(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Steps until the predicate holds and returns the time that took. The predicate is tested
    // before the first frame, so one that already holds gives 0; one that never holds gives about
    // the limit, far from the times expected below.
    template <class Pred>
    double RunUntil(Pred done, double limit = 5.0) {
        double t = 0;
        while (!done() && t < limit) {
            Step();
            t += kFrame;
        }
        return t;
    }
    float y() const { return hero->transform()->position().y; }
};

TEST(HeroTemplate, HasItsBonesAndParts) {
    TemplateScene s;
    ASSERT_NE(s.ctl, nullptr);
    for (const char* bone : {"Hips", "Spine", "Chest", "Head", "UpperArmL", "LowerArmL", "HandL", "UpperArmR",
                             "LowerArmR", "HandR", "UpperLegL", "LowerLegL", "FootL", "UpperLegR", "LowerLegR",
                             "FootR", "BoneSkis", "BoneBack", "PointCheckRay"})
        EXPECT_NE(Modules::GetChildGameObject(s.hero, bone), nullptr) << bone;
    EXPECT_EQ(s.ctl->myCollider.get(), s.hero);
    EXPECT_FLOAT_EQ(s.ctl->originScaleY, 3.0f);
    EXPECT_TRUE(s.ctl->aniHero->IsPlaying(s.ctl->aniRunNormal));
    EXPECT_NEAR(s.y(), 0.0f, 0.05f);
}

TEST(HeroTemplate, QuickAndFairMoves) {
    TemplateScene s;
    s.ctl->MoveLeft(true);
    EXPECT_NEAR(s.RunUntil([&] { return s.ctl->doneMoveLeftRight; }), 0.2, 0.03);

    s.ctl->MoveUp(true);
    const double rise = s.RunUntil([&] { return s.y() >= s.ctl->maxHeightJump - 1e-3f; });
    EXPECT_NEAR(rise, 0.35, 0.04);
    EXPECT_NEAR(s.ctl->maxHeightJump, 5.0f, 0.05f);
    // checkFalling has to turn true and then false again, hence two waits: a wait for false alone
    // could end at once, before the fall has begun. With a rise of 0.35 s and a total of 0.8 s,
    // about 0.45 s are left for the rest of the jump.
    const double hover = s.RunUntil([&] { return s.ctl->checkFalling; });
    const double down = hover + s.RunUntil([&] { return !s.ctl->checkFalling; });
    EXPECT_NEAR(rise + down, 0.8, 0.06);

    s.Step(10);
    s.ctl->MoveDown(true);
    EXPECT_NEAR(s.RunUntil([&] { return !s.ctl->isDown; }), 0.6, 0.04);
}

}  // namespace
