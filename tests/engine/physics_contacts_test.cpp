// Contacts and triggers between bodies and the moving, kinematic world.
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "engine/core/transform.h"
#include "physics_fixtures.h"

using rwtest::EventsOf;
using rwtest::MakeBody;
using rwtest::MakeBox;
using rwtest::RunFrames;
using Log = std::vector<std::string>;

// Both objects carry a ContactProbe, so one contact is checked from both sides. The ground has no
// Rigidbody and stays put, while the cube starts with its underside at 2.5 and falls 2 units to
// the top face at 0.5.
TEST(PhysicsContacts, BodyLandsOnBoxThenLeavesIt) {
    rw::Engine e;
    rw::GameObject* ground = MakeBox(e, "Ground", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
    rw::GameObject* body = MakeBody(e, "Body", {0, 3, 0});
    RunFrames(e, 100);  // two seconds
    // Resting on the top face (0.5) with its half size (0.5) below the centre.
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.05f);
    // Comparing the whole log also shows that resting on the box for the remaining frames adds
    // neither a second enter nor an exit.
    EXPECT_EQ(EventsOf(body), (Log{"enter Ground"}));
    EXPECT_EQ(EventsOf(ground), (Log{"enter Body"}));
    const auto& pts = body->GetComponent<rwtest::ContactProbe>()->lastPoints;
    // With an empty list the loop below would pass without checking anything, so the test stops
    // here instead.
    ASSERT_FALSE(pts.empty());
    for (const rw::ContactPoint& p : pts) {
        EXPECT_LT(p.point.y, body->transform()->position().y);
        EXPECT_NEAR(p.point.y, 0.5f, 0.2f);
        EXPECT_GT(p.normal.y, 0.9f);  // from the ground towards the body
    }
    // The ground's view of the same contact points the other way.
    ASSERT_FALSE(ground->GetComponent<rwtest::ContactProbe>()->lastPoints.empty());
    EXPECT_LT(ground->GetComponent<rwtest::ContactProbe>()->lastPoints[0].normal.y, -0.9f);

    // At 8 units per second, 10 frames of 0.02 s lift the cube by at most 1.6 from its rest height
    // of 1.0. The limit of 1.5 leaves room for what gravity takes back.
    body->GetComponent<rw::Rigidbody>()->AddForce({0, 8, 0}, rw::ForceMode::VelocityChange);
    RunFrames(e, 10);
    EXPECT_GT(body->transform()->position().y, 1.5f);
    EXPECT_EQ(EventsOf(body), (Log{"enter Ground", "exit Ground"}));
    EXPECT_EQ(EventsOf(ground), (Log{"enter Body", "exit Body"}));
}

// The gate spans z 4.5 to 5.5 and the cube reaches 0.5 to each side of its centre, so they overlap
// while the centre is between 4 and 6. At 0.1 per frame that is roughly frames 40 to 60 of the
// 100.
TEST(PhysicsContacts, TriggerReportsEntryAndExitAndPushesNothing) {
    rw::Engine e;
    rw::GameObject* gate = MakeBox(e, "Gate", {0, 0, 5}, {2, 2, 1}, "KVR-Terrain", true);
    rw::GameObject* body = MakeBody(e, "Body", {0, 0, 0});
    auto* rb = body->GetComponent<rw::Rigidbody>();
    // Gravity would pull the cube off its straight line through the gate.
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 5});
    RunFrames(e, 100);
    EXPECT_EQ(EventsOf(body), (Log{"trigger-enter Gate", "trigger-exit Gate"}));
    EXPECT_EQ(EventsOf(gate), (Log{"trigger-enter Body", "trigger-exit Body"}));
    // An unchanged speed, and a final z of 100 x 0.1 = 10, show that the trigger neither slowed
    // nor deflected the cube.
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
    EXPECT_NEAR(body->transform()->position().z, 10.0f, 0.05f);
}

TEST(PhysicsContacts, KinematicRigidbodyPassingATriggerIsSeen) {
    rw::Engine e;
    rw::GameObject* coin = MakeBox(e, "Coin", {0, 0, 2}, {1, 1, 1}, "KVR-Terrain", true);
    rw::GameObject* hero = MakeBody(e, "Hero", {0, 0, 0});
    hero->GetComponent<rw::Rigidbody>()->SetIsKinematic(true);
    // The Transform is moved before each tick, so every step sees the hero 0.1 further on. It
    // overlaps the coin from about z 1 to z 3 and ends at z 5, well clear of it, which is why an
    // exit is expected too.
    for (int i = 0; i < 50; ++i) {
        hero->transform()->Translate({0, 0, 0.1f});
        e.Tick(0.02);
    }
    EXPECT_EQ(EventsOf(coin), (Log{"trigger-enter Hero", "trigger-exit Hero"}));
}

TEST(PhysicsContacts, KinematicBoxMovedIntoRestingBodyMakesContactAndPushes) {
    rw::Engine e;
    MakeBox(e, "Ground", {0, 0, 0}, {20, 1, 20}, "KVR-Terrain");
    rw::GameObject* body = MakeBody(e, "Body", {0, 1.0f, 0});
    rw::GameObject* wall = MakeBox(e, "Wall", {-3, 1.5f, 0}, {1, 2, 4}, "KVR-Barrier");
    RunFrames(e, 25);
    // EventsOf returns a reference to the probe's own log, so this drops the landing on the ground
    // and makes the wall's contact the first entry.
    EventsOf(body).clear();
    // The wall slides in along +x, 2 cm per step, like the moving track.
    for (int i = 0; i < 150; ++i) {
        wall->transform()->Translate({0.02f, 0, 0});
        e.Tick(0.02);
    }
    // The wall's underside is level with the ground's top at 0.5, yet no ground contact is
    // expected in its log: neither box has a Rigidbody.
    EXPECT_EQ(EventsOf(wall), (Log{"enter Body"}));
    ASSERT_FALSE(EventsOf(body).empty());
    // Only the first entry is fixed, since being pushed may also change the body's contact with
    // the ground.
    EXPECT_EQ(EventsOf(body)[0], "enter Wall");
    // Pushed ahead of the wall's face (wall centre -3 + 3 = 0, face at 0.5).
    EXPECT_GT(body->transform()->position().x, 0.9f);
}

TEST(PhysicsContacts, IgnoredLayersPassThrough) {
    // The layer matrix outlives the engine, so without this reset the ignored pair would leak into
    // later tests. The destructor runs on an early return as well.
    rwtest::LayerMatrixScope matrix;
    rw::Engine e;
    const int hero = rw::Layers::NameToLayer("KVR-Hero");
    const int terrain = rw::Layers::NameToLayer("KVR-Terrain");
    rw::Physics::IgnoreLayerCollision(hero, terrain);
    // Asked with the layers swapped, because ignoring a pair has to hold in both directions.
    EXPECT_TRUE(rw::Physics::GetIgnoreLayerCollision(terrain, hero));
    rw::GameObject* ground = MakeBox(e, "Ground", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
    // Catches the body on a layer that is not ignored: its top is at -4.5, so the cube rests at
    // -4.0.
    MakeBox(e, "Floor", {0, -5, 0}, {10, 1, 10}, "KVR-Barrier");
    rw::GameObject* body = MakeBody(e, "Body", {0, 3, 0});
    RunFrames(e, 150);
    EXPECT_TRUE(EventsOf(ground).empty());
    EXPECT_EQ(EventsOf(body), (Log{"enter Floor"}));
    EXPECT_NEAR(body->transform()->position().y, -4.0f, 0.05f);

    // Changing a layer at run time takes effect at the next step.
    rw::Physics::IgnoreLayerCollision(hero, terrain, false);
    // Lifted back above the ground with its speed cleared, the body must now stop at 1.0 instead
    // of falling through to the floor.
    body->transform()->SetPosition({0, 3, 0});
    body->GetComponent<rw::Rigidbody>()->SetVelocity({0, 0, 0});
    RunFrames(e, 100);
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.05f);
}

TEST(PhysicsContacts, InactiveObjectsLeaveTheWorldAndComeBack) {
    rw::Engine e;
    rw::GameObject* ground = MakeBox(e, "Ground", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
    // The zone spans y -1 to 3, so the body is inside from the start and the enter comes without
    // it crossing a face.
    rw::GameObject* zone = MakeBox(e, "Zone", {0, 1, 0}, {4, 4, 4}, "KVR-Terrain", true);
    rw::GameObject* body = MakeBody(e, "Body", {0, 1.0f, 0});
    RunFrames(e, 10);
    EXPECT_EQ(EventsOf(zone), (Log{"trigger-enter Body"}));

    // Switched off: no exit is reported and nothing is touched any more.
    zone->SetActive(false);
    ground->SetActive(false);
    RunFrames(e, 20);
    EXPECT_EQ(EventsOf(zone), (Log{"trigger-enter Body"}));
    EXPECT_LT(body->transform()->position().y, 0.5f);
    const int terrain = rw::Layers::GetMask({"KVR-Terrain"});
    // At x and z 1.5 the ray misses the body but would meet both the zone and the ground if they
    // were still in the world.
    EXPECT_FALSE(rw::Physics::Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, nullptr, 10.0f, terrain));

    // Back on: found again by queries and triggers.
    body->transform()->SetPosition({0, 1.0f, 0});
    body->GetComponent<rw::Rigidbody>()->SetVelocity({0, 0, 0});
    ground->SetActive(true);
    zone->SetActive(true);
    rw::RaycastHit hit;
    // No frame has run since the two were switched on, so queries must find them at once. The
    // zone's top at y 3 is nearer than the ground's at 0.5.
    ASSERT_TRUE(rw::Physics::Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, &hit, 10.0f, terrain));
    EXPECT_EQ(hit.collider->gameObject(), zone);
    RunFrames(e, 10);
    // The second enter has no exit before it: switching the zone off forgot the pair, so the
    // overlap counts as new.
    EXPECT_EQ(EventsOf(zone), (Log{"trigger-enter Body", "trigger-enter Body"}));
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.05f);
}

TEST(PhysicsContacts, DestroyedObjectStopsColliding) {
    rw::Engine e;
    rw::GameObject* ground = MakeBox(e, "Ground", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
    rw::GameObject* body = MakeBody(e, "Body", {0, 1.0f, 0});
    // Lets the body touch the ground first, so that the ground is destroyed while a contact
    // exists.
    RunFrames(e, 5);
    rw::Handle<rw::GameObject> handle(ground);
    rw::Destroy(ground);
    RunFrames(e, 30);
    // The raw pointer must not be used after the destruction; the handle can still be asked and
    // tests false.
    EXPECT_FALSE(handle);
    EXPECT_LT(body->transform()->position().y, 0.0f);
}

// Its collider stays as a still box where the body was; nothing falls on.
TEST(PhysicsContacts, ADestroyedRigidbodyLeavesItsObjectStill) {
    rw::Engine e;
    rw::GameObject* body = MakeBody(e, "Body", {0, 5.0f, 0});
    RunFrames(e, 3);
    ASSERT_LT(body->transform()->position().y, 5.0f);  // it was falling
    rw::Destroy(body->GetComponent<rw::Rigidbody>());
    RunFrames(e, 1);  // it goes at the end of the frame
    // Taken after the frame that removes the Rigidbody, since the body may still move during that
    // frame.
    const glm::vec3 at = body->transform()->position();
    RunFrames(e, 60);
    EXPECT_EQ(body->GetComponent<rw::Rigidbody>(), nullptr);
    EXPECT_EQ(body->transform()->position(), at);
    rw::GameObject* faller = MakeBody(e, "Faller", {0, at.y + 3.0f, 0});
    RunFrames(e, 120);
    // Resting on the leftover box puts the faller's centre at about at.y + 1.0; with nothing there
    // it would be far below after 120 frames.
    EXPECT_GT(faller->transform()->position().y, at.y + 0.5f);  // it lands on the box left behind
}

TEST(PhysicsContacts, SameSeedSameRun) {
    // Each call builds its own engine and scene, so the two runs share no objects.
    auto run = [] {
        rw::Engine e;
        MakeBox(e, "Ground", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
        std::vector<rw::GameObject*> bodies;
        // Successive cubes are 1.1 apart in height and 0.3 in x, so they land off centre on one
        // another and tumble, which makes the result sensitive to the order in which contacts are
        // solved.
        for (int i = 0; i < 6; ++i)
            bodies.push_back(MakeBody(e, "B" + std::to_string(i),
                                      {0.3f * i - 0.8f, 2.0f + 1.1f * i, 0.2f * (i % 3)}));
        bodies[2]->transform()->SetEulerAngles({20, 30, 10});
        RunFrames(e, 120);
        std::vector<float> out;
        for (rw::GameObject* b : bodies) {
            const glm::vec3 p = b->transform()->position();
            const glm::quat q = b->transform()->rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    // The comparison is exact, with no tolerance: 7 floats for each of 6 bodies must match.
    EXPECT_EQ(run(), run());
}

TEST(PhysicsContacts, ChangingRigidbodySettingsKeepsTouchingPairs) {
    rw::Engine e;
    MakeBox(e, "Ground", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain");
    rw::GameObject* body = MakeBody(e, "Body", {0, 1.0f, 0});
    auto* rb = body->GetComponent<rw::Rigidbody>();
    RunFrames(e, 10);
    ASSERT_EQ(EventsOf(body), (Log{"enter Ground"}));
    // Settings that keep the body dynamic: the contact carries on.
    rb->SetMass(3);
    RunFrames(e, 2);
    rb->SetUseGravity(false);
    rb->SetDrag(0.5f);
    RunFrames(e, 2);
    rb->SetUseGravity(true);
    RunFrames(e, 10);
    // An exit followed by a new enter here would mean that a setter had taken the body out of the
    // world and put it back.
    EXPECT_EQ(EventsOf(body), (Log{"enter Ground"}));
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.05f);
    // A kinematic body does not collide with the static track: the pair ends,
    // and begins again once it is dynamic.
    rb->SetIsKinematic(true);
    RunFrames(e, 2);
    rb->SetIsKinematic(false);
    RunFrames(e, 5);
    EXPECT_EQ(EventsOf(body), (Log{"enter Ground", "exit Ground", "enter Ground"}));
    // The mass set before the switch to kinematic must survive the way there and back.
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-6f);
}
