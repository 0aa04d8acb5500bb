// Where a piece holds the hero up, read from its colliders: ground under each
// lane along the whole length, or a side wall before an outer lane.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "game/world/barrier_information.h"
#include "game/world/lane_ground.h"

namespace {

// Builds small pieces from box colliders and compares the gaps found by rw::FindLaneGaps with a
// table. Each LaneCase pairs a build function with the gaps it should give, and FindsTheGaps runs
// it on a fresh PieceBuilder. Lanes -2 to 2 lie 5 apart, so their centres are at x = -10, -5, 0, 5
// and 10, and the widths in the table are chosen around these. A separate test checks the wording
// for a gap.
constexpr float kLength = 10.0f;

// A piece template of length 10 placed away from the origin, so that the
// check has to measure in the piece's own space.
struct PieceBuilder {
    // Must stay declared before root: members are initialised in this order, and root is created
    // by the engine.
    rw::Engine engine;
    rw::GameObject* root = engine.CreateObject("PieceX", true);

    // Stretches are expected from -5 to 5, while the same points lie at z = 35 to 45 in the world.
    PieceBuilder() { root->transform()->SetPosition({0, 0, 40}); }

    rw::BoxCollider* Box(glm::vec3 center, glm::vec3 size, const char* layer = "KVR-Terrain") {
        rw::GameObject* go = engine.CreateObject("Box", true);
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition(center);
        go->SetLayer(rw::Layers::NameToLayer(layer));
        auto* box = go->AddComponent<rw::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A ground slab across x = -w/2 .. w/2 and z = z0 .. z1 with its top at `top`.
    rw::BoxCollider* Ground(float width, float z0 = -5, float z1 = 5, float top = 0) {
        // The slab is 0.4 thick, so its centre is 0.2 below the top. For z = -5 to -1 the centre
        // is -3 and the length 4.
        return Box({0, top - 0.2f, 0.5f * (z0 + z1)}, {width, 0.4f, z1 - z0});
    }
    // A side wall at x, 3 high from `bottom`, flagged as a left or right wall.
    void Wall(float x, bool flaggedLeft, float bottom = 0) {
        // The centre is half the height above the bottom: a bottom of 3.5 gives a wall from 3.5 to
        // 6.5.
        auto* info = Box({x, bottom + 1.5f, 0}, {0.6f, 3, kLength}, "KVR-Barrier")
                         ->gameObject()
                         ->AddComponent<rw::BarrierInformation>();
        info->isWallLeft = flaggedLeft;
        info->isWallRight = !flaggedLeft;
    }
};

struct Gap {
    int lane;
    float from, to;
};

// Lanes go from left to right because the test compares gaps by index, so this order is part of
// what is expected.
std::vector<Gap> EveryLane(float from, float to) {
    std::vector<Gap> out;
    for (int lane = -2; lane <= 2; ++lane) out.push_back({lane, from, to});
    return out;
}

struct LaneCase {
    const char* name;
    std::function<void(PieceBuilder&)> build;
    std::vector<Gap> gaps;
};

class LaneGround : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneGround, FindsTheGaps) {
    PieceBuilder piece;
    GetParam().build(piece);
    const std::vector<rw::LaneGap> found = rw::FindLaneGaps(*piece.root, kLength);
    const std::vector<Gap>& want = GetParam().gaps;
    // Has to stop the test on a mismatch, since the loop below indexes found by the size of want.
    ASSERT_EQ(found.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(found[i].lane, want[i].lane) << i;
        EXPECT_NEAR(found[i].from, want[i].from, 1e-4) << i;
        EXPECT_NEAR(found[i].to, want[i].to, 1e-4) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LaneGround,
    ::testing::Values(
        LaneCase{"BedAndShoulders", [](PieceBuilder& p) { p.Ground(25); }, {}},
        LaneCase{"BedOnly", [](PieceBuilder& p) { p.Ground(16); }, {{-2, -5, 5}, {2, -5, 5}}},
        LaneCase{"BedBetweenSideWalls",
                 [](PieceBuilder& p) {
                     // A bed 16 wide ends at x = -8 and 8, short of the outer lanes at -10 and 10,
                     // so the walls must account for those.
                     p.Ground(16);
                     p.Wall(-8, true);
                     p.Wall(8, false);
                 },
                 {}},
        LaneCase{"WallsFlaggedForTheOtherSide",
                 [](PieceBuilder& p) {
                     p.Ground(16);
                     p.Wall(-8, false);
                     p.Wall(8, true);
                 },
                 {{-2, -5, 5}, {2, -5, 5}}},
        LaneCase{"WallAboveTheHero",
                 [](PieceBuilder& p) {
                     p.Ground(16);
                     // Starts 3.5 up, so it does not count for lane -2. The right wall stands on
                     // the ground and still covers lane 2.
                     p.Wall(-8, true, 3.5f);
                     p.Wall(8, false);
                 },
                 {{-2, -5, 5}}},
        LaneCase{"WallBeyondTheOuterLane",
                 [](PieceBuilder& p) {
                     p.Ground(16);
                     // At x = -11 the wall lies outside the lane centre at -10 and so does not
                     // stand before it.
                     p.Wall(-11, true);
                     p.Wall(8, false);
                 },
                 {{-2, -5, 5}}},
        LaneCase{"TilesWithNarrowJoints",
                 [](PieceBuilder& p) {
                     // The joint is only 0.2 long and is not reported, unlike the hole of 2 in the
                     // next case.
                     p.Ground(25, -5, -0.1f);
                     p.Ground(25, 0.1f, 5);
                 },
                 {}},
        LaneCase{"HoleAcrossTheTrack",
                 [](PieceBuilder& p) {
                     p.Ground(25, -5, -1);
                     p.Ground(25, 1, 5);
                 },
                 EveryLane(-1, 1)},
        LaneCase{"HoleUnderTheMiddleLaneOnly",
                 [](PieceBuilder& p) {
                     p.Ground(25, -5, 2);
                     // The two slabs cover x = -12.5 to -2.5 and 2.5 to 12.5 from z = 2 to 5,
                     // which leaves only lane 0 open there.
                     p.Box({-7.5f, -0.2f, 3.5f}, {10, 0.4f, 3});
                     p.Box({7.5f, -0.2f, 3.5f}, {10, 0.4f, 3});
                 },
                 {{0, 2, 5}}},
        LaneCase{"EndsShortOfTheNextPiece", [](PieceBuilder& p) { p.Ground(25, -5, 4); }, EveryLane(4, 5)},
        LaneCase{"EndsWithinHalfAStep", [](PieceBuilder& p) { p.Ground(25, -4.6f, 4.6f); }, {}},
        LaneCase{"SunkenGround", [](PieceBuilder& p) { p.Ground(25, -5, 5, -3); }, EveryLane(-5, 5)},
        LaneCase{"TriggerIsNoGround", [](PieceBuilder& p) { p.Ground(25)->isTrigger = true; }, EveryLane(-5, 5)},
        LaneCase{"GroundOffTheTerrainLayer",
                 [](PieceBuilder& p) { p.Ground(25)->gameObject()->SetLayer(rw::Layers::NameToLayer("Default")); },
                 EveryLane(-5, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaneGroundWords, NameTheLaneItsPlaceAndTheStretch) {
    // The place is the lane number times 5. Only the outer lane's text mentions a side wall,
    // because a wall cannot stand in for ground under an inner lane.
    EXPECT_EQ(rw::DescribeLaneGap({-2, -30, 12.5f}),
              "lane -2 (x = -10) has neither ground nor a side wall from z = -30 to 12.5");
    EXPECT_EQ(rw::DescribeLaneGap({1, 0, 5}), "lane 1 (x = 5) has no ground from z = 0 to 5");
}

}  // namespace
