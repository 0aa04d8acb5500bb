// The broadphase for a moving track (placed colliders only store their boxes,
// bodies with a Rigidbody are tested against them), checked against Bullet's
// tree broadphase on the same scenes, and the bodies kept for pooled objects.
#include <gtest/gtest.h>

#include <sstream>

#include "core_fixtures.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "physics_fixtures.h"

using rwtest::EventsOf;
using rwtest::MakeBody;
using rwtest::MakeBox;
using rwtest::RunFrames;
using Log = std::vector<std::string>;

namespace {

// Slides its object along z by a fixed step each frame, like a piece of the track.
class Slide final : public rw::Component {
    RW_COMPONENT(Slide)

public:
    float step = 0.0f;
    void Update() override {
        glm::vec3 p = transform()->position();
        p.z -= step;
        transform()->SetPosition(p);
    }
};

struct TrackCase {
    const char* name;
    float step;      // track travel per frame
    bool kinematic;  // the hero is moved by game code rather than by physics
    bool rolling;    // the hero's box shrinks half-way, as a roll rebuilds its body
};

// A body on a sliding row of floor tiles with coins (triggers) and a hurdle,
// a ray down from above the body every frame, and some tiles switched off and
// on again: everything the world reports, frame by frame, as text.
std::string RunTrack(const TrackCase& c, bool treeBroadphase) {
    rw::PhysicsWorld::treeBroadphase = treeBroadphase;
    rw::Engine e;
    e.GetSystem<rw::PhysicsWorld>();
    rw::PhysicsWorld::treeBroadphase = false;
    std::vector<rw::GameObject*> track;
    for (int i = 0; i < 24; ++i) {
        const float z = 2.0f * static_cast<float>(i) - 4.0f;
        // Gaps between the tiles: a ray straight down a seam would hit two
        // tiles at the same distance, and which one is reported then depends
        // on the order boxes are visited in.
        track.push_back(MakeBox(e, "Tile" + std::to_string(i), {0, 0, z}, {3, 1, 1.9f}, "KVR-Terrain"));
        if (i % 3 == 1)
            track.push_back(MakeBox(e, "Coin" + std::to_string(i), {0, 1.2f, z}, {0.5f, 0.5f, 0.5f},
                                    "KVR-Terrain", true));
    }
    track.push_back(MakeBox(e, "Hurdle", {0, 0.8f, 30.0f}, {3, 0.6f, 0.3f}, "KVR-Terrain"));
    for (rw::GameObject* t : track) t->AddComponent<Slide>()->step = c.step;
    rw::GameObject* hero = MakeBody(e, "Hero", {0, 1.2f, 0});
    auto* rb = hero->GetComponent<rw::Rigidbody>();
    // As the game's hero: it stays where it is along the track.
    rb->SetConstraints(rw::kFreezePositionZ | rw::kFreezeRotation);
    rb->SetIsKinematic(c.kinematic);

    std::ostringstream out;
    out.precision(9);
    const int terrain = rw::Layers::GetMask({"KVR-Terrain"});
    for (int f = 0; f < 240; ++f) {
        if (f == 60) track[10]->SetActive(false);
        if (f == 90) track[10]->SetActive(true);
        if (c.rolling && f == 120) hero->GetComponent<rw::BoxCollider>()->SetSize({1, 0.5f, 1});
        RunFrames(e, 1);
        rw::RaycastHit hit;
        const glm::vec3 p = hero->transform()->position();
        out << f << ' ' << p.x << ' ' << p.y << ' ' << p.z;
        if (rw::Physics::Raycast(p + glm::vec3(0, 3, 0), {0, -1, 0}, &hit, 10.0f, terrain))
            out << " ray " << hit.collider->gameObject()->name() << ' ' << hit.distance;
        out << '\n';
    }
    for (const std::string& ev : EventsOf(hero)) out << ev << '\n';
    return out.str();
}

class TrackBroadphase : public testing::TestWithParam<TrackCase> {};

TEST_P(TrackBroadphase, ReportsWhatTheTreeBroadphaseReports) {
    const std::string mover = RunTrack(GetParam(), false);
    EXPECT_EQ(mover, RunTrack(GetParam(), true));
    // The scene really touches things.
    if (!GetParam().kinematic) {
        EXPECT_NE(mover.find("enter Tile"), std::string::npos);
    }
    EXPECT_NE(mover.find("trigger-enter Coin"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TrackBroadphase,
                         testing::Values(TrackCase{"Slow", 0.05f, false, false},
                                         TrackCase{"Fast", 0.3f, false, false},
                                         TrackCase{"Rolling", 0.2f, false, true},
                                         TrackCase{"KinematicHero", 0.2f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pooled piece: built switched off, its bodies made ahead.
rw::GameObject* MakePooledPiece(rw::Engine& e, bool prebuild) {
    rw::GameObject* piece = MakeBox(e, "Piece", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
    rw::GameObject* coin = MakeBox(e, "Coin", {0, 1, 0}, {1, 1, 1}, "KVR-Terrain", true);
    coin->transform()->SetParent(piece->transform(), true);
    piece->SetActive(false);
    RunFrames(e, 1);
    if (prebuild) rw::Physics::PrebuildBodies(*piece);
    return piece;
}

TEST(PhysicsPool, PrebuiltBodiesAreUsedWhenThePieceComesOn) {
    auto run = [](bool prebuild, size_t& bodiesBefore, size_t& bodiesAfter) {
        rw::Engine e;
        rw::PhysicsWorld& world = e.GetSystem<rw::PhysicsWorld>();
        rw::GameObject* piece = MakePooledPiece(e, prebuild);
        rw::GameObject* body = MakeBody(e, "Body", {0, 3, 0});
        RunFrames(e, 1);
        bodiesBefore = world.bodyCount();
        piece->SetActive(true);
        RunFrames(e, 60);
        bodiesAfter = world.bodyCount();
        return EventsOf(body);
    };
    size_t before = 0, after = 0;
    const Log built = run(false, before, after);
    EXPECT_EQ(after, before + 2);
    const Log prebuilt = run(true, before, after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(prebuilt, built);
    EXPECT_EQ(built, (Log{"trigger-enter Coin", "enter Piece"}));
}

TEST(PhysicsPool, ACollidersSwitchedOffOnALiveObjectKeepsItsBody) {
    rw::Engine e;
    rw::PhysicsWorld& world = e.GetSystem<rw::PhysicsWorld>();
    rw::GameObject* zone = MakeBox(e, "Zone", {0, 0, 0}, {4, 4, 4}, "KVR-Terrain", true);
    auto* second = zone->AddComponent<rw::SphereCollider>();
    second->isTrigger = true;
    rw::GameObject* body = MakeBody(e, "Body", {0, 0, 0});
    body->GetComponent<rw::Rigidbody>()->SetUseGravity(false);
    RunFrames(e, 2);
    const size_t bodies = world.bodyCount();
    auto* box = zone->GetComponent<rw::BoxCollider>();
    for (int round = 0; round < 3; ++round) {
        box->SetEnabled(false);
        RunFrames(e, 2);
        box->SetEnabled(true);
        RunFrames(e, 2);
    }
    EXPECT_EQ(world.bodyCount(), bodies);
    // A collider switched off leaves without an exit, as a switched-off
    // object does; each time the box comes back it is touched anew, while
    // the sphere stays touched throughout.
    EXPECT_EQ(EventsOf(body), Log(5, "trigger-enter Zone"));
}

}  // namespace
