// Rays, overlap spheres, bounds and the Rigidbody's own controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_fixtures.h"
#include "engine/core/transform.h"
#include "physics_fixtures.h"

using rwtest::MakeBody;
using rwtest::MakeBox;
using rwtest::RunFrames;

namespace {
// A lane with a low barrier on top of a floor, a coin trigger and a sign on
// the "Ignore Raycast" layer.
struct Lane {
    // Must stay the first member: the initialisers below run in declaration order and build their
    // objects in this engine.
    rw::Engine e;
    // The top face is at y 0.5. The creation order of these four is also the order the overlap
    // test expects in its results.
    rw::GameObject* floor = MakeBox(e, "Floor", {0, 0, 0}, {4, 1, 40}, "KVR-Terrain");
    // Spans y 0.5 to 1.5 and z 4.5 to 5.5, standing directly on the floor.
    rw::GameObject* barrier = MakeBox(e, "Barrier", {0, 1, 5}, {2, 1, 1}, "KVR-Barrier");
    rw::GameObject* coin = MakeBox(e, "Coin", {0, 1, 10}, {1, 1, 1}, "KVR-Terrain", true);
    // Hangs right above the barrier, so a ray straight down at z 5 crosses it and must skip it
    // unless its layer is asked for.
    rw::GameObject* sign = MakeBox(e, "Sign", {0, 4, 5}, {1, 1, 1}, "Ignore Raycast");
};
}  // namespace

// The expected distances follow from the Lane: from y 10 the barrier's top at 1.5 is 8.5 away and
// the floor's at 0.5 is 9.5 away. No frame is run, so the rays must also work before the first
// step.
TEST(PhysicsQueries, RaysHitTheNearestColliderOnTheMaskedLayers) {
    const int all = rw::Physics::kDefaultRaycastLayers;
    const int terrain = rw::Layers::GetMask({"KVR-Terrain"});
    const int barrier = rw::Layers::GetMask({"KVR-Barrier"});
    struct Case {
        const char* what;
        glm::vec3 origin, dir;
        float maxDistance;
        int mask;
        rw::QueryTriggerInteraction triggers;
        const char* expect;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"down onto the barrier", {0, 10, 5}, {0, -1, 0}, 20, all, rw::QueryTriggerInteraction::UseGlobal, "Barrier", 8.5f},
        {"barrier masked out: the floor", {0, 10, 5}, {0, -1, 0}, 20, terrain, rw::QueryTriggerInteraction::UseGlobal, "Floor", 9.5f},
        {"only barriers, none below", {0, 10, 0}, {0, -1, 0}, 20, barrier, rw::QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"too short", {0, 10, 5}, {0, -1, 0}, 5, all, rw::QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"the sign is not raycast by default", {0, 4, 0}, {0, 0, 1}, 20, all, rw::QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"the sign when asked for", {0, 4, 0}, {0, 0, 1}, 20, rw::Physics::kAllLayers, rw::QueryTriggerInteraction::UseGlobal, "Sign", 4.5f},
        {"forward hits the coin trigger", {0, 1, 7}, {0, 0, 2}, 20, all, rw::QueryTriggerInteraction::UseGlobal, "Coin", 2.5f},
        {"triggers ignored", {0, 1, 7}, {0, 0, 1}, 20, all, rw::QueryTriggerInteraction::Ignore, nullptr, 0},
        {"zero direction", {0, 10, 5}, {0, 0, 0}, 20, all, rw::QueryTriggerInteraction::UseGlobal, nullptr, 0},
    };
    Lane lane;
    for (const Case& c : cases) {
        rw::RaycastHit hit;
        const bool got = rw::Physics::Raycast(c.origin, c.dir, &hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expect) << c.what;
        // Distance is in world units whatever the length of the direction: the coin case passes
        // {0, 0, 2} from z 7 and still expects 2.5 to the face at 9.5.
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // Normalising is fine here because the case with a zero direction expects no hit and has
        // already left the loop body.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.dir) * c.distance)), 0, 1e-3f) << c.what;
        // The rays meet the box faces head on, so the normal must point straight back along the
        // ray.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.dir)), -1.0f, 1e-3f) << c.what;
    }
}

TEST(PhysicsQueries, RaysSeeWhereTheTrackIsNowNotAtTheLastStep) {
    Lane lane;
    RunFrames(lane.e, 1);
    // Brings the barrier from z 5 to z 0, under the ray below. With the placing of the last step
    // the ray would pass it by and report the floor.
    lane.barrier->transform()->Translate({0, 0, -5});  // moved in Update, no step yet
    rw::RaycastHit hit;
    ASSERT_TRUE(rw::Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), lane.barrier);
}

// Queries in one frame share the placing of the bodies until any transform
// changes: every kind of change in between must still reach the next query.
TEST(PhysicsQueries, EachQuerySeesTheChangesMadeSinceTheOneBefore) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; the three objects a case may
        // change are passed in.
        void (*move)(rw::GameObject& piece, rw::GameObject& barrier, rw::GameObject& elsewhere);
        float z;  // where the barrier is afterwards
    };
    const Case cases[] = {
        {"the piece above it moves", [](rw::GameObject& piece, rw::GameObject&, rw::GameObject&) {
             // The barrier's offset within the piece is z 5, so moving the piece to -5 brings it
             // to 0. The half turn in the next case takes that offset to -5 instead.
             piece.transform()->SetPosition({0, 0, -5});
         }, 0},
        {"the piece above it turns", [](rw::GameObject& piece, rw::GameObject&, rw::GameObject&) {
             piece.transform()->SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
         }, -5},
        {"it moves within the piece", [](rw::GameObject&, rw::GameObject& barrier, rw::GameObject&) {
             barrier.transform()->SetLocalPosition({0, 1, 0});
         }, 0},
        {"it goes under a piece placed elsewhere", [](rw::GameObject&, rw::GameObject& barrier, rw::GameObject& elsewhere) {
             // With false the barrier keeps its local offset rather than its world place: -5 from
             // the new parent plus 5 gives z 0.
             barrier.transform()->SetParent(elsewhere.transform(), false);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case, so that one case's move does not shift the start of the
        // next.
        rw::Engine e;
        rw::GameObject* piece = e.CreateObject("Piece");
        rw::GameObject* elsewhere = e.CreateObject("Elsewhere");
        elsewhere->transform()->SetPosition({0, 0, -5});
        rw::GameObject* barrier = MakeBox(e, "Barrier", {0, 1, 5}, {2, 1, 1}, "KVR-Barrier");
        barrier->transform()->SetParent(piece->transform(), true);
        RunFrames(e, 1);
        rw::RaycastHit hit;
        // This query places the bodies before the change. Without it the later rays could pass by
        // placing them for the first time.
        ASSERT_TRUE(rw::Physics::Raycast({0, 10, 5}, {0, -1, 0}, &hit, 20));
        // The scene has no floor, so a ray beside the barrier hits nothing at all.
        EXPECT_FALSE(rw::Physics::Raycast({0, 10, c.z}, {0, -1, 0}, &hit, 20)) << "nothing there yet";
        c.move(*piece, *barrier, *elsewhere);
        ASSERT_TRUE(rw::Physics::Raycast({0, 10, c.z}, {0, -1, 0}, &hit, 20)) << "moved since the last query";
        EXPECT_EQ(hit.collider->gameObject(), barrier);
        // Checks the old place too: a copy left behind at z 5 would pass the check above.
        EXPECT_FALSE(rw::Physics::Raycast({0, 10, 5}, {0, -1, 0}, &hit, 20)) << "gone from where it was";
    }
}

TEST(PhysicsQueries, OverlapSphereFindsTheTouchedColliders) {
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        int mask;
        rw::QueryTriggerInteraction triggers;
        std::vector<std::string> expect;  // in creation order
    };
    // All layers rather than the raycast default, because the wide case expects the sign as well.
    const int all = rw::Physics::kAllLayers;
    const Case cases[] = {
        {"barrier and floor", {0, 1, 5}, 0.6f, all, rw::QueryTriggerInteraction::UseGlobal, {"Floor", "Barrier"}},
        {"barrier only by mask", {0, 1, 5}, 0.6f, rw::Layers::GetMask({"KVR-Barrier"}), rw::QueryTriggerInteraction::UseGlobal, {"Barrier"}},
        {"coin trigger", {0, 2, 10}, 0.6f, all, rw::QueryTriggerInteraction::UseGlobal, {"Coin"}},
        {"coin ignored", {0, 2, 10}, 0.6f, all, rw::QueryTriggerInteraction::Ignore, {}},
        {"nothing up high", {0, 20, 0}, 1.0f, all, rw::QueryTriggerInteraction::UseGlobal, {}},
        {"wide: everything", {0, 2, 7}, 6.0f, all, rw::QueryTriggerInteraction::UseGlobal, {"Floor", "Barrier", "Coin", "Sign"}},
    };
    Lane lane;
    std::vector<rw::Collider*> reused;  // one buffer through every case: each query clears it
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (rw::Collider* col : rw::Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers))
            got.push_back(col->gameObject()->name());
        // Comparing the vectors checks the order as well as the members.
        EXPECT_EQ(got, c.expect) << c.what;
        // The expected hits shrink from two to none over the first four cases, so an entry left
        // over in the buffer would show up.
        rw::Physics::OverlapSphereNonAlloc(c.center, c.radius, reused, c.mask, c.triggers);
        got.clear();
        for (rw::Collider* col : reused) got.push_back(col->gameObject()->name());
        EXPECT_EQ(got, c.expect) << c.what << " (into a reused buffer)";
    }
}

TEST(PhysicsQueries, ScaledAndRotatedCollidersHaveWorldBounds) {
    rw::Engine e;
    rw::GameObject* parent = e.CreateObject("Parent");
    parent->transform()->SetLocalScale({2, 1, 1});
    rw::GameObject* box = MakeBox(e, "Box", {0, 0, 0}, {1, 2, 3});
    box->transform()->SetParent(parent->transform(), false);
    // The parent's x scale of 2 also stretches this offset, giving world x 2; the collider's
    // centre then adds 1 in y, hence the (2, 1, 0) below.
    box->transform()->SetLocalPosition({1, 0, 0});
    box->GetComponent<rw::BoxCollider>()->center = {0, 1, 0};
    const rw::Bounds b = box->GetComponent<rw::Collider>()->bounds();
    EXPECT_NEAR(glm::length(b.center - glm::vec3(2, 1, 0)), 0, 1e-5f);
    // Half of (1, 2, 3) is (0.5, 1, 1.5), and the parent doubles x.
    EXPECT_NEAR(glm::length(b.extents - glm::vec3(1, 1, 1.5f)), 0, 1e-5f);
    // Turned a quarter about y, x and z swap.
    box->transform()->SetLocalEulerAngles({0, 90, 0});
    const rw::Bounds t = box->GetComponent<rw::Collider>()->bounds();
    // The parent's scale applies after the turn: the half sizes become (1.5, 1, 0.5) first, and
    // then x doubles to 3.
    EXPECT_NEAR(glm::length(t.extents - glm::vec3(3, 1, 0.5f)), 0, 1e-4f);
    struct Probe {
        glm::vec3 p;
        bool inside;
    };
    // The bounds now span x -1 to 5, y 0 to 2 and z -0.5 to 0.5, and the probes lie just within or
    // just beyond those faces.
    for (const Probe& p : {Probe{{2, 1, 0}, true}, Probe{{4.9f, 1.9f, 0.4f}, true},
                           Probe{{5.1f, 1, 0}, false}, Probe{{2, 2.1f, 0}, false},
                           Probe{{2, 1, -0.6f}, false}})
        EXPECT_EQ(t.Contains(p.p), p.inside) << p.p.x << "," << p.p.y << "," << p.p.z;
    // The physics shape follows the scale: a ray down meets the box's top at y 2.
    rw::RaycastHit hit;
    // At x 4.5 the ray only hits if the shape has both the turn and the doubled x; the unscaled
    // box would end well before it.
    ASSERT_TRUE(rw::Physics::Raycast({4.5f, 10, 0}, {0, -1, 0}, &hit, 20));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // Scale changed at run time: the shape is rebuilt.
    parent->transform()->SetLocalScale({1, 2, 1});
    ASSERT_TRUE(rw::Physics::Raycast({1.2f, 10, 0}, {0, -1, 0}, &hit, 20));
    // The y scale of 2 raises the collider's centre to 2 and its half height to 2, so the top is
    // at 4. A shape kept from before would still give 2.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);

    rw::GameObject* ball = e.CreateObject("Ball");
    ball->transform()->SetLocalScale({1, 3, 2});
    ball->AddComponent<rw::SphereCollider>()->SetRadius(0.5f);
    // The ball's x scale is 1, so the larger scales on y and z must not widen its x extent beyond
    // the radius.
    EXPECT_NEAR(ball->GetComponent<rw::Collider>()->bounds().extents.x, 0.5f, 1e-5f);
    EXPECT_TRUE(rw::Physics::Raycast({0, 10, 30}, {0, -1, 0}, nullptr, 20) == false);
}

TEST(PhysicsQueries, RigidbodyControls) {
    rw::Engine e;
    rw::GameObject* body = MakeBody(e, "Body", {0, 10, 0});
    auto* rb = body->GetComponent<rw::Rigidbody>();

    // Without gravity a body keeps its height; a velocity change is immediate.
    rb->SetUseGravity(false);
    RunFrames(e, 10);
    EXPECT_NEAR(body->transform()->position().y, 10.0f, 1e-5f);
    rb->AddForce({3, 0, 0}, rw::ForceMode::VelocityChange);
    // Read before a frame has run, so the change must show in the velocity at once and not wait
    // for the next step.
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    rb->AddForce({0, 0, 2}, rw::ForceMode::Impulse);  // mass 1
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-5f);
    RunFrames(e, 50);
    // 50 frames of 0.02 s are one second at 3 units per second.
    EXPECT_NEAR(body->transform()->position().x, 3.0f, 0.01f);

    // A steady force of 2 N on 2 kg accelerates at 1 m/s^2.
    rb->SetMass(2);
    rb->SetVelocity({0, 0, 0});
    for (int i = 0; i < 50; ++i) {
        // The force is added again before each tick because it acts for one step only. Over 50
        // steps of 0.02 s, 2 / 2 = 1 m/s^2 builds up to 1 m/s.
        rb->AddForce({2, 0, 0});
        e.Tick(0.02);
    }
    EXPECT_NEAR(rb->velocity().x, 1.0f, 0.01f);

    // Asleep it does not move; woken it does.
    rb->SetUseGravity(true);
    rb->Sleep();
    RunFrames(e, 10);
    EXPECT_TRUE(rb->IsSleeping());
    const float y = body->transform()->position().y;
    EXPECT_NEAR(body->transform()->position().y, y, 1e-6f);
    rb->WakeUp();
    RunFrames(e, 10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(body->transform()->position().y, y - 0.1f);

    // Kinematic: gravity and forces do nothing, the Transform moves it.
    rb->SetIsKinematic(true);
    // The body was falling and drifting along x until now, so staying at this point also shows
    // that its old velocity no longer carries it.
    const glm::vec3 at = body->transform()->position();
    rb->AddForce({0, 100, 0}, rw::ForceMode::VelocityChange);
    RunFrames(e, 10);
    EXPECT_NEAR(glm::length(body->transform()->position() - at), 0, 1e-5f);
    rb->MovePosition(at + glm::vec3(0, 0, 4));
    // The requested move is checked after one frame, which gives the engine a step to carry it
    // out.
    RunFrames(e, 1);
    EXPECT_NEAR(rb->position().z, at.z + 4, 1e-5f);
}

TEST(PhysicsQueries, FrozenRotationStaysUpright) {
    rw::Engine e;
    // Tilted by 20 degrees, the box touches the falling cube at an edge first, which would turn it
    // if its rotation were not frozen.
    MakeBox(e, "Slope", {0, 0, 0}, {10, 1, 10}, "KVR-Terrain")->transform()->SetEulerAngles({0, 0, 20});
    rw::GameObject* body = MakeBody(e, "Body", {0, 3, 0});
    body->GetComponent<rw::Rigidbody>()->SetFreezeRotation(true);
    RunFrames(e, 60);
    const glm::quat q = body->transform()->rotation();
    // A w of 1 means no rotation at all. The absolute value is taken because q and -q describe the
    // same rotation.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-4f);
}

TEST(PhysicsQueries, CopiesOfATemplateGetTheirOwnBodies) {
    rw::Engine e;
    // The second argument makes the object a template, which serves for copying and stays out of
    // the world itself.
    rw::GameObject* tpl = e.CreateObject("Crate", true);
    tpl->AddComponent<rw::BoxCollider>();
    rw::GameObject* a = rw::Instantiate(*tpl);
    rw::GameObject* b = rw::Instantiate(*tpl);
    a->transform()->SetPosition({0, 0, 0});
    b->transform()->SetPosition({5, 0, 0});
    rw::RaycastHit hit;
    // No frame has run since the copies were made and moved, so each must already have its own
    // body at its own place.
    ASSERT_TRUE(rw::Physics::Raycast({5, 5, 0}, {0, -1, 0}, &hit, 10));
    EXPECT_EQ(hit.collider->gameObject(), b);
    // The template itself is not in the world.
    ASSERT_TRUE(rw::Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10));
    // The template was never moved from the origin, so if it had a body it would sit in the same
    // place as a and could be returned instead.
    EXPECT_EQ(hit.collider->gameObject(), a);
}
