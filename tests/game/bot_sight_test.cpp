// What the bot sees on a piece built in the test: each barrier's lane, kind
// and distance from its colliders, oncoming trains at the track's own
// travel, pick-ups with their worth, and what it leaves out.
#include "game/bot/bot_sight.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/primitive_colliders.h"
#include "game/world/barrier_information.h"
#include "world_fixtures.h"

namespace {

using rw::BotObstacleKind;
using rw::TypeBarrier;

constexpr float kTrackSpeed = 30.0f;

class BotSightTest : public rwtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rw::GameObject* root = engine.CreateObject("Piece");
        piece = root->AddComponent<rw::TerrainInformation>();
        piece->lengthTerrain = 200.0f;
        piece->coinDisplays = Child(root, "CoinDisplays");
        piece->coinInsteads = Child(root, "CoinInsteads");
        piece->containDisplays = Child(root, "Displays");
        piece->containInsteads = Child(root, "Insteads");
        track = engine.CreateObject("Track")->AddComponent<rw::TerrainController>();
        track->listShowTerrain.emplace_back(root);
    }

    // A barrier at (x, z) whose collider box has the given centre height and size.
    rw::BarrierController* Barrier(float x, float z, float centreY, glm::vec3 size,
                                   TypeBarrier type = TypeBarrier::normal) {
        rw::BarrierController* b = AddBarrier(piece, "Barrier", z, size.z);
        b->transform()->SetLocalPosition(glm::vec3(x, 0.0f, z));
        rw::GameObject* hit = Child(b->gameObject(), "Hit", glm::vec3(0.0f, centreY, 0.0f));
        hit->transform()->SetLocalScale(size);
        hit->AddComponent<rw::BoxCollider>();
        hit->AddComponent<rw::BarrierInformation>()->typeBarrier = type;
        return b;
    }

    void Pickup(float x, float z, rw::TypeItems kind) {
        rw::GameObject* line = Child(piece->coinDisplays.get(), "Line");
        rw::GameObject* go = Child(line, "Item", glm::vec3(x, 1.0f, z));
        go->AddComponent<rw::ItemInformation>()->typeItem = kind;
    }

    // Places the piece as a run does and looks at it.
    rw::BotView Look(float trackSpeed = kTrackSpeed) {
        piece->GetStart();
        rw::Modules::statusGame = rw::StatusGame::play;
        piece->Restart(false);
        rw::BotView view;
        sight.Look(*track, trackSpeed, 500.0f, view);
        return view;
    }

    rw::TerrainInformation* piece = nullptr;
    rw::TerrainController* track = nullptr;
    rw::BotSight sight;
};

struct SeenCase {
    std::string name;
    float x, z, centreY;
    glm::vec3 size;
    TypeBarrier type;
    int lane;
    BotObstacleKind kind;
};

void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.name; }

class BotSightKinds : public BotSightTest, public testing::WithParamInterface<SeenCase> {};

TEST_P(BotSightKinds, BarrierIsSeenInItsLaneAsItsKind) {
    const SeenCase& c = GetParam();
    Barrier(c.x, c.z, c.centreY, c.size, c.type);
    const rw::BotView view = Look();
    ASSERT_EQ(view.obstacles.size(), 1u);
    const rw::BotObstacle& o = view.obstacles[0];
    EXPECT_EQ(o.lane, c.lane);
    EXPECT_EQ(o.kind, c.kind);
    // Distances are from the hero's front (half a unit ahead of its centre).
    EXPECT_NEAR(o.near, c.z - 0.5f * c.size.z - 0.5f, 1e-3);
    EXPECT_NEAR(o.far, c.z + 0.5f * c.size.z - 0.5f, 1e-3);
    EXPECT_NEAR(o.top, c.centreY + 0.5f * c.size.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Barriers, BotSightKinds,
    testing::Values(
        SeenCase{"LowBarrier", -5, 20, 0.55f, {2.8f, 1.1f, 0.4f}, TypeBarrier::normal, -1, BotObstacleKind::jump},
        SeenCase{"SlowDownCones", 0, 20, 0.3f, {2.8f, 0.6f, 0.8f}, TypeBarrier::slowSpeed, 0, BotObstacleKind::jump},
        SeenCase{"HighBarrier", 0, 30, 2.3f, {2.8f, 1.2f, 0.4f}, TypeBarrier::normal, 0, BotObstacleKind::roll},
        SeenCase{"Train", 5, 40, 1.8f, {2.8f, 3.6f, 20.0f}, TypeBarrier::normal, 1, BotObstacleKind::block},
        SeenCase{"RampTrain", 5, 40, 1.8f, {2.8f, 3.6f, 20.0f}, TypeBarrier::neverFall, 1, BotObstacleKind::ramp}));

TEST_F(BotSightTest, OncomingTrainIsSeenAtTheTrackTravelUntilItArrives) {
    // Moving at half the track's speed it closes at 1.5 times the track's
    // speed, so 45 units ahead are 30 units of track travel.
    auto* train = Barrier(0, 55.5f, 1.8f, {2.8f, 3.6f, 20.0f});
    const float trackSpeed = 30.0f * rw::Modules::speedGame;
    train->speedMove = -0.5f * trackSpeed * rw::Time::fixedDeltaTime() / rw::Modules::speedGame;
    const rw::BotView view = Look(trackSpeed);
    ASSERT_EQ(view.obstacles.size(), 1u);
    EXPECT_NEAR(view.obstacles[0].near, 30.0f, 1e-2);
    EXPECT_NEAR(view.obstacles[0].far, 30.0f + 20.0f * 2.0f / 3.0f, 1e-2);
}

struct TravelCase {
    float distance, closing, startsAt, expected;
};

class BotSightTravel : public testing::TestWithParam<TravelCase> {};

TEST_P(BotSightTravel, ConvertsDistanceToTrackTravel) {
    const TravelCase& c = GetParam();
    EXPECT_NEAR(rw::BotSight::TrackTravel(c.distance, c.closing, c.startsAt, kTrackSpeed), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Distances, BotSightTravel,
                         testing::Values(TravelCase{40, 0, 100, 40},      // standing still
                                         TravelCase{40, 30, 100, 20},     // as fast as the track
                                         TravelCase{150, 30, 100, 100},   // starts moving only within 100
                                         TravelCase{40, -5, 100, 40}));   // moving away counts as standing

TEST_F(BotSightTest, WallsOuterLanesAndHiddenBarriersAreLeftOut) {
    auto* wall = Barrier(-8, 20, 1.5f, {0.6f, 3.0f, 60.0f}, TypeBarrier::neverFall);
    wall->gameObject()->GetComponentInChildren<rw::BarrierInformation>()->isWallLeft = true;
    Barrier(10, 20, 1.8f, {2.8f, 3.6f, 20.0f});  // an outer lane
    auto* hidden = Barrier(0, 20, 0.55f, {2.8f, 1.1f, 0.4f});
    hidden->percentShow = 0;
    EXPECT_TRUE(Look().obstacles.empty());
}

TEST_F(BotSightTest, PickUpsAreSeenWithTheirWorthAndMarkersAreNot) {
    Pickup(5, 10, rw::TypeItems::coin);
    Pickup(-5, 12, rw::TypeItems::magnet);
    Pickup(0, 14, rw::TypeItems::startTunner);
    const rw::BotView view = Look();
    ASSERT_EQ(view.pickups.size(), 2u);
    EXPECT_EQ(view.pickups[0].lane, 1);
    EXPECT_EQ(view.pickups[0].worth, 1);
    EXPECT_FLOAT_EQ(view.pickups[0].near, 10.0f);
    EXPECT_EQ(view.pickups[1].lane, -1);
    EXPECT_GT(view.pickups[1].worth, 1);
}

}  // namespace
