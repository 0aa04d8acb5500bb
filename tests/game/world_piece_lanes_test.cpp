// Every shipped piece, loaded through the content loader and placed in the
// physics world, holds the hero in every lane: from each lane, at every point
// along the piece, a sideways step lands on ground (a ray down at the next
// lane finds the terrain at the track's surface under the hero's footprint)
// or meets a side wall (a ray from the hero's side towards the next lane).
// A step outwards from an outer lane leaves the play area and ends the run,
// so it needs neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/barrier_information.h"
#include "game/world/terrain_information.h"

namespace {

constexpr int kOuterLane = 2;        // lanes -2 .. 2; beyond is outside the play area
constexpr float kAlongStep = 0.25f;  // spacing of the points tested along a piece
constexpr float kHalfDepth = 0.5f;   // the hero's box, front to back
constexpr float kBodyHeight = 1.5f;  // where a wall meets the hero's side
constexpr float kSurfaceStep = 0.25f;

std::vector<std::string> PieceFiles() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(RW_CONTENT_DIR) / "pieces"))
        if (e.path().extension() == ".json") out.push_back("pieces/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

int LayerBit(const char* name) { return 1 << rw::Layers::NameToLayer(name); }

class PieceLanes : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        rw::Modules::ResetForTests();
        rw::RegisterAllComponents();
        laneWidth = rw::Content::LoadPrefab("prefabs/hero_001.json")->GetComponent<rw::HeroController>()->moveLeftRight;
        piece = engine.Instantiate(*rw::Content::LoadPrefab(GetParam()));
        rw::Physics::SyncTransforms();
    }
    void TearDown() override { rw::Modules::ResetForTests(); }

    // The track's surface is under (x, z).
    static bool OnGround(float x, float z) {
        rw::RaycastHit hit;
        const glm::vec3 from(x, 2.0f, z);
        return rw::Physics::Raycast(from, {0, -1, 0}, &hit, from.y + kSurfaceStep, LayerBit("KVR-Terrain"),
                                    rw::QueryTriggerInteraction::Ignore) &&
               std::abs(hit.point.y) <= kSurfaceStep;
    }

    // A side wall stands between x and the next lane in direction `dir`.
    bool MeetsWall(float x, float z, float dir) const {
        rw::RaycastHit hit;
        if (!rw::Physics::Raycast({x, kBodyHeight, z}, {dir, 0, 0}, &hit, laneWidth, LayerBit("KVR-Barrier"),
                                  rw::QueryTriggerInteraction::Ignore))
            return false;
        const auto* info = hit.collider->gameObject()->GetComponent<rw::BarrierInformation>();
        return info && (info->isWallLeft || info->isWallRight);
    }

    // A step from `lane` by `dir` with the hero at depth z: some part of its
    // footprint, front to back, lands on ground or meets a wall.
    bool StepHolds(int lane, int dir, float z) const {
        const float x = static_cast<float>(lane) * laneWidth;
        const float to = static_cast<float>(lane + dir) * laneWidth;
        for (float dz : {-kHalfDepth, 0.0f, kHalfDepth})
            if (OnGround(to, z + dz) || MeetsWall(x, z + dz, static_cast<float>(dir))) return true;
        return false;
    }

    rw::Engine engine;
    float laneWidth = 0.0f;
    rw::GameObject* piece = nullptr;
};

TEST_P(PieceLanes, ASidewaysStepLandsOnGroundOrMeetsAWall) {
    const auto* info = piece->GetComponent<rw::TerrainInformation>();
    ASSERT_NE(info, nullptr);
    const float half = 0.5f * info->lengthTerrain;
    std::vector<std::string> falls;
    for (int lane = -kOuterLane; lane <= kOuterLane; ++lane) {
        for (int dir : {-1, 1}) {
            const int next = lane + dir;
            if (std::abs(next) > kOuterLane) continue;
            for (float z = -half; z <= half; z += kAlongStep) {
                if (StepHolds(lane, dir, z)) continue;
                falls.push_back("lane " + std::to_string(lane) + " to " + std::to_string(next) + " at z = " +
                                std::to_string(z));
                break;  // the first point of each step is enough to find it
            }
        }
    }
    std::string all;
    for (const std::string& f : falls) all += f + "\n";
    EXPECT_TRUE(falls.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(ShippedPieces, PieceLanes, ::testing::ValuesIn(PieceFiles()), [](const auto& info) {
    return std::filesystem::path(info.param).stem().string();
});

}  // namespace
