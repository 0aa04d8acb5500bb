// Placement maths: Euler angles, parents, paths and sibling order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "core_fixtures.h"
#include "engine/core/json_fields.h"
#include "engine/core/matrix_math.h"

namespace {
// Checks how transforms turn angles, parents and local values into world placement, and how
// objects are found by path. Most results are compared within a tolerance, by this helper or by a
// distance, since they pass through float trigonometry. The last test compares the engine's matrix
// product with glm's byte by byte instead. Tests of the hierarchy build a small tree in a fresh
// engine and change it step by step, so later expectations rest on earlier steps.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesRoundTripAndTurnTheAxes) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;  // where +z ends up
    };
    // Angles are pitch, yaw and roll in degrees. Forward is (cos x sin y, -sin x, cos x cos y), so
    // positive pitch points down and roll has no effect: for 30, 45, 60 that is 0.866 x 0.707 =
    // 0.6124, then -0.5, then 0.6124.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},     {{0, 90, 0}, {1, 0, 0}},   {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}},   {{0, 270, 0}, {-1, 0, 0}}, {{30, 45, 60}, {0.6124f, -0.5f, 0.6124f}},
        {{350, 10, 5}, {0.1710f, 0.1736f, 0.9698f}},
    };
    for (const Case& c : cases) {
        const glm::quat q = rw::QuatFromEuler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward, 1e-3f);
        // The angles must come back as they were given, so 270 and 350 may not return as -90 and
        // -10. A pitch of 90, where yaw and roll turn about the same axis, has to return zeros for
        // those two.
        ExpectNear(rw::EulerFromQuat(q), c.euler, 1e-2f);
    }
}

TEST(Transform, ZRotationAppliesBeforeXBeforeY) {
    // Roll 90 then yaw 90: +x goes to +y (roll), which yaw leaves alone.
    const glm::quat q = rw::QuatFromEuler({0, 90, 90});
    // In the other order yaw would first take +x to -z, which roll leaves alone, giving (0, 0,
    // -1).
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, ParentingKeepsWorldOrLocalPlacement) {
    rw::Engine e;
    rw::Transform* p = e.CreateObject("P")->transform();
    p->SetPosition({5, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    rw::Transform* c = e.CreateObject("C")->transform();
    c->SetPosition({5, 0, 2});

    c->SetParent(p, true);
    ExpectNear(c->position(), {5, 0, 2});
    // C lies 2 along world +z from P. P's yaw of 90 makes that its local -x, and its scale of 2
    // halves the distance, giving -1.
    ExpectNear(c->localPosition(), {-1, 0, 0});
    ExpectNear(c->lossyScale(), {1, 1, 1});
    EXPECT_EQ(e.roots().size(), 1u);

    c->SetParent(nullptr, false);
    ExpectNear(c->position(), {-1, 0, 0});  // local kept, now relative to the world
    EXPECT_EQ(e.roots().size(), 2u);

    c->SetParent(p, false);
    // The same steps forwards: (-1, 0, 0) doubled is (-2, 0, 0), yaw turns it to (0, 0, 2), and
    // P's position makes it (5, 0, 2).
    ExpectNear(c->position(), {5, 0, 2});
    ExpectNear(p->InverseTransformPoint(c->position()), c->localPosition());
    p->SetParent(c);  // would make a cycle: refused
    EXPECT_EQ(p->parent(), nullptr);
}

TEST(Transform, FindPathSiblingOrderAndActiveHierarchy) {
    rw::Engine e;
    rw::GameObject* root = e.CreateObject("Root");
    for (const char* n : {"A", "B", "C"}) e.CreateObject(n)->transform()->SetParent(root->transform());
    e.CreateObject("Deep")->transform()->SetParent(root->transform()->Find("B"));
    // A path given to the engine starts with the root's name, while Transform::Find starts below
    // the transform it is called on.
    EXPECT_EQ(e.Find("Root/B/Deep")->transform()->Path(), "Root/B/Deep");
    EXPECT_EQ(root->transform()->Find("B/Nope"), nullptr);
    EXPECT_EQ(e.Find("Nope/B"), nullptr);

    rw::Transform* c = root->transform()->Find("C");
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c);
    // A had index 0 and moves up by one when C is put in front of it.
    EXPECT_EQ(root->transform()->Find("A")->GetSiblingIndex(), 1);

    rw::GameObject* deep = e.Find("Root/B/Deep");
    root->transform()->Find("B")->gameObject()->SetActive(false);
    EXPECT_FALSE(deep->activeInHierarchy());
    // Deep's own flag was on all along; only B above it was off, so the new parent alone decides.
    deep->transform()->SetParent(c);
    EXPECT_TRUE(deep->activeInHierarchy()) << "moving under an active parent reactivates it";
}

// World placements are kept between reads: every kind of change above or at a
// transform must show in the next read.
TEST(Transform, WorldPlacementFollowsEveryChangeAboveIt) {
    rw::Engine e;
    rw::Transform* a = e.CreateObject("A")->transform();
    rw::Transform* b = e.CreateObject("B")->transform();
    rw::Transform* c = e.CreateObject("C")->transform();
    b->SetParent(a, false);
    c->SetParent(b, false);
    c->SetLocalPosition({0, 0, 1});
    auto near = [](glm::vec3 p, glm::vec3 q) { return glm::length(p - q) < 1e-5f; };
    // This read comes before any change, so a kept placement exists that the steps below could
    // wrongly return.
    EXPECT_TRUE(near(c->position(), {0, 0, 1}));
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 expect;
    };
    rw::Transform* d = e.CreateObject("D")->transform();
    d->SetPosition({100, 0, 0});
    // Changes add up from row to row. Turning the middle sends the local (0, 0, 1) to +x, giving 5
    // + 1 = 6; scaling the root by 2 then gives 5 + 2 = 7. Rows must keep their order.
    const Step steps[] = {
        {"root moved", [&] { a->SetPosition({5, 0, 0}); }, {5, 0, 1}},
        {"middle turned", [&] { b->SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}},
        {"root scaled", [&] { a->SetLocalScale({2, 2, 2}); }, {7, 0, 0}},
        {"root translated", [&] { a->Translate({0, 1, 0}, true); }, {7, 1, 0}},
        {"middle rotated", [&] { b->Rotate({0, -90, 0}); }, {5, 1, 2}},
        {"moved under another parent", [&] { c->SetParent(d, false); }, {100, 0, 1}},
        {"new parent moved", [&] { d->SetLocalPosition({0, 3, 0}); }, {0, 3, 1}},
        {"detached keeping its place", [&] { c->SetParent(nullptr, true); }, {0, 3, 1}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_TRUE(near(c->position(), s.expect))
            << s.what << ": " << c->position().x << "," << c->position().y << "," << c->position().z;
    }
    // Written through the field list, as content and copies do.
    c->SetParent(b, false);
    (void)c->position();
    // The position was read just above so that an old value is kept. By now b's two turns have
    // cancelled out, so c's local (0, 3, 1) becomes (0, 3, 4) under a, and a's scale of 2 and
    // position (5, 1, 0) give (5, 7, 8).
    nlohmann::json fields = {{"localPosition", {0, 0, 3}}};
    rw::JsonFieldReader reader(fields);
    b->Reflect(reader);
    EXPECT_TRUE(near(c->position(), a->TransformPoint(c->localPosition() + glm::vec3(0, 0, 3))));
}

// The placing product must give glm's bits exactly: world poses feed the
// physics world, whose results must not shift by a rounding.
TEST(Transform, MatrixProductMatchesGlmBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const glm::mat4 turned = glm::mat4_cast(rw::QuatFromEuler({30, 45, 60}));
    glm::mat4 placed = turned;
    // At 1e7 neighbouring floats are 1 apart, so adding the terms in another order can change the
    // rounded result.
    placed[3] = glm::vec4(1e7f, -3.25f, 0.1f, 1.0f);
    glm::mat4 signedZeros(0.0f);
    signedZeros[0] = glm::vec4(-0.0f, 0.0f, -0.0f, 1.0f);
    signedZeros[3] = glm::vec4(-0.0f, -0.0f, 0.0f, -0.0f);
    glm::mat4 extremes(1.0f);
    // Infinity times zero gives NaN, 3.4e38 can overflow, and the smallest subnormal shows up
    // arithmetic that flushes to zero.
    extremes[1] = glm::vec4(inf, tiny, -tiny, 3.4e38f);
    extremes[2] = glm::vec4(1e-30f, 1e30f, -1e30f, 0.5f);
    glm::mat4 ramp;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ramp[c][r] = 0.1f * static_cast<float>(c * 4 + r) - 0.77f;
    const glm::mat4 all[] = {glm::mat4(1.0f), turned, placed, signedZeros, extremes, ramp};
    for (const glm::mat4& a : all)
        for (const glm::mat4& b : all) {
            const glm::mat4 mine = rw::MulMat4(a, b);
            const glm::mat4 theirs = a * b;
            // Comparing bytes tells -0 from +0 and lets equal NaN patterns match, neither of which
            // == would do.
            EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0);
        }
}
