// The board on the hero's back shows while boards are in stock and none is
// ridden; a board's sparks restart on the side that rides a wall.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/hero/board_components.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;

struct BackBoardCase {
    const char* name;
    int boards;
    bool riding;
    bool shown;
};

class BackBoard : public ::testing::TestWithParam<BackBoardCase> {};

TEST_P(BackBoard, ShowsOnlyWithBoardsInStockAndNoneRidden) {
    const BackBoardCase& c = GetParam();
    rwtest::HeroScene s;
    rw::GameObject* bone = s.engine.CreateObject("BoneSkis");
    rw::GameObject* back = s.engine.CreateObject("BackBoard");
    back->SetActive(!c.shown);  // the check switches it
    auto* check = s.hero->AddComponent<rw::CheckUseSkis>();
    check->boneControllSkis = bone;
    check->meshShowSkis = back;
    // A ridden board is represented by a child of the bone. The Riding and InStock rows both have
    // two boards in stock, so this child alone makes the difference.
    if (c.riding) s.engine.CreateObject("Skis")->transform()->SetParent(bone->transform(), false);
    Modules::totalSkis = c.boards;
    // A single tick must be enough for the component to read the stock and the bone and to switch
    // the mesh.
    s.engine.Tick(0.02);
    EXPECT_EQ(back->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackBoard,
                         ::testing::Values(BackBoardCase{"InStock", 2, false, true},
                                           BackBoardCase{"Riding", 2, true, false},
                                           BackBoardCase{"NoneLeft", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardSparks, TheWallSideRestarts) {
    rw::Engine engine;
    rw::GameObject* board = engine.CreateObject("Board");
    auto* sparks = board->AddComponent<rw::PlaySparksSkis>();
    rw::ParticleSystem* sides[2];
    for (int i = 0; i < 2; ++i) {
        sides[i] = engine.CreateObject(i == 0 ? "Left" : "Right")->AddComponent<rw::ParticleSystem>();
        // Both sides are silenced first, so a system found playing later can only have been
        // started by PlayParticle.
        sides[i]->playOnAwake = false;
        sides[i]->Stop();
    }
    sparks->parLeft = sides[0];
    sparks->parRight = sides[1];
    // The message reaches PlayParticle by name, which also checks that the method is registered
    // for messages. The argument is true for the left side, so false must start the right one and
    // leave the left silent.
    board->SendMessage("PlayParticle", rw::MethodArg(false));
    EXPECT_FALSE(sides[0]->IsPlaying());
    EXPECT_TRUE(sides[1]->IsPlaying());
    // The second call goes straight to the method and covers the other side.
    sparks->PlayParticle(true);
    EXPECT_TRUE(sides[0]->IsPlaying());
}

}  // namespace
