// The pursuer's template as content: every clip field names a clip of its
// player and a clip file whose curves reach its bones, its depths are behind
// the hero with far behind near, and it reads as someone other than the
// hero: no main colour shared, darker clothes, a broader build.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/render/mesh_renderer.h"
#include "game/hero/enemy_controller.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;

// Both templates live in one engine, so the tests can compare them side by side. The engine is the
// first member and therefore the last destroyed.
struct Templates {
    rw::Engine engine;
    rw::GameObject* enemy;
    rw::GameObject* hero;
    rw::EnemyController* ctl;

    Templates() {
        rwtest::PrepareTemplates();
        enemy = engine.Instantiate(*rw::Content::LoadPrefab("prefabs/enemy.json"));
        hero = engine.Instantiate(*rw::Content::LoadPrefab("prefabs/hero_001.json"));
        ctl = enemy->GetComponent<rw::EnemyController>();
        // One frame runs before any check; the test of the menu pose reads what is playing after
        // it.
        engine.Tick(rwtest::kFrame);
    }
    // Modules holds static state that would leak into the next test. The reset runs before the
    // engine member is destroyed, because a destructor's body comes before its members'
    // destruction.
    ~Templates() { Modules::ResetForTests(); }

    // The colour of a named part's mesh.
    static glm::vec4 Colour(rw::GameObject* root, const char* part) {
        rw::GameObject* go = Modules::GetChildGameObject(root, part);
        // ASSERT cannot be used in a function that returns a value. A missing part is therefore
        // reported here, and black is returned so that the caller can go on without a null
        // pointer.
        EXPECT_NE(go, nullptr) << part;
        return go ? go->GetComponent<rw::MeshFilter>()->color : glm::vec4(0.0f);
    }
    // The usual Rec. 709 weights; they add up to 1, so white gives 1 and the limits in the tests
    // read as shares of white. Alpha is left out.
    static float Luminance(const glm::vec4& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
};

TEST(EnemyTemplate, EveryClipFieldNamesAClipOfThePlayerWhoseCurvesReachItsBones) {
    Templates t;
    ASSERT_NE(t.ctl, nullptr);
    rw::Animation* player = t.ctl->aniEnemy.get();
    ASSERT_NE(player, nullptr);
    for (const std::string* clip : {&t.ctl->aniRun, &t.ctl->aniJump, &t.ctl->aniFall, &t.ctl->aniStan,
                                    &t.ctl->aniAttack, &t.ctl->aniIdleStart}) {
        // An empty name ends the test, since the lookups below need a real one.
        ASSERT_FALSE(clip->empty());
        // The player and the clip library are separate sources: a clip can have a file and still
        // be missing from the player, so both are looked up.
        EXPECT_NE(player->GetState(*clip), nullptr) << *clip << " is not on the player";
        for (const rw::TransformCurve& c : rw::ClipLibrary::Get(*clip)->curves)
            EXPECT_NE(t.enemy->transform()->Find(c.path), nullptr) << *clip << ": " << c.path;
    }
    // The run has no fixed end, so its clip file must ask for looping.
    EXPECT_EQ(rw::ClipLibrary::Get(t.ctl->aniRun)->wrapMode, rw::WrapMode::Loop);
    EXPECT_TRUE(player->IsPlaying(t.ctl->aniIdleStart)) << "the menu pose from the start";
}

TEST(EnemyTemplate, ItRunsBehindTheHeroAndHasNoBodyToCollide) {
    Templates t;
    // Behind the hero means negative z. Near must be more than one unit back, and far must be
    // further back than near.
    EXPECT_LT(t.ctl->pointZNear, -1.0f);
    EXPECT_LT(t.ctl->pointZFar, t.ctl->pointZNear);
    std::vector<rw::Component*> all;
    t.enemy->GetComponentsInChildren<rw::Component>(all, true);
    for (rw::Component* c : all) {
        // STRNE compares the text of the names, not the pointers. The message names the object
        // that carries the component.
        EXPECT_STRNE(c->TypeName(), "BoxCollider") << c->gameObject()->name();
        EXPECT_STRNE(c->TypeName(), "Rigidbody") << c->gameObject()->name();
    }
}

TEST(EnemyTemplate, ItReadsAsSomeoneElseThanTheHero) {
    Templates t;
    // A vector of floats can be ordered, as std::set requires, while a glm vector has no
    // operator<. Alpha is dropped, so two colours that differ only in opacity count as the same.
    std::set<std::vector<float>> heroColours;
    for (const char* part : {"ChestMesh", "HipsMesh", "Cap"}) {
        const glm::vec4 c = Templates::Colour(t.hero, part);
        heroColours.insert({c.x, c.y, c.z});
    }
    for (const char* part : {"ChestMesh", "HipsMesh", "Cap"}) {
        const glm::vec4 c = Templates::Colour(t.enemy, part);
        // Each part is checked against all the hero's colours, so a cap in the colour of the
        // hero's chest fails too. The comparison is exact: a slightly different shade passes.
        EXPECT_EQ(heroColours.count({c.x, c.y, c.z}), 0u) << part << " shares a main colour with the hero";
    }
    // The chest must have less than half the hero's luminance: against 0.5 it has to stay below
    // 0.25.
    EXPECT_LT(Templates::Luminance(Templates::Colour(t.enemy, "ChestMesh")),
              Templates::Luminance(Templates::Colour(t.hero, "ChestMesh")) * 0.5f)
        << "darker clothes";
    EXPECT_GT(Templates::Luminance(Templates::Colour(t.enemy, "Cap")), 0.6f) << "one bright accent";
    // The width is the chest mesh's size times the root's scale, so a broader build may come from
    // either. For example, a size of 0.5 at a scale of 1.2 counts as 0.6.
    const auto width = [](rw::GameObject* root) {
        const rw::GameObject* chest = Modules::GetChildGameObject(root, "ChestMesh");
        return chest->GetComponent<rw::MeshFilter>()->size.x * root->transform()->localScale().x;
    };
    EXPECT_GT(width(t.enemy), width(t.hero) * 1.2f) << "a broader build";
}

}  // namespace
