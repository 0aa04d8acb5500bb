// Which side of the hero a contact touched, the landing it leads to, and
// running off the edge of the floor.
#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "game/world/barrier_information.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::BarrierInformation;
using rw::Modules;
using rw::TypeBarrier;
using rw::TypeCollider;
using rwtest::HeroScene;

// The hero stands still at the origin; its box spans y 0..3, x -0.6..0.6.
struct StillHero : HeroScene {
    // With no ground, the one frame that the base constructor runs happens under a gravity of -70
    // with nothing below the hero. Gravity is therefore switched off and the body made kinematic,
    // and the position is set last, so the box stands exactly at the bounds above whatever that
    // frame did.
    StillHero() : HeroScene(false) {
        ctl->gravityWorld = glm::vec3(0.0f);
        ctl->ReStart();
        rb->SetIsKinematic(true);
        Place(glm::vec3(0.0f));
    }
    // Gives the object no collider, so the physics step cannot produce contacts with it. Contacts
    // reach the hero only through Touch and Leave, which keeps each test in control of what was
    // hit and where.
    rw::GameObject* Other(glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f)) {
        rw::GameObject* go = engine.CreateObject("Other");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    // Calls the collision handler directly, with one contact point in world space. The normal is
    // (0, 1, 0) even for side and front hits, so the results expected in the tables have to come
    // from the positions and the point, not from the normal.
    void Touch(rw::GameObject* other, glm::vec3 point) {
        rw::Collision c;
        c.gameObject = other;
        c.contacts.push_back({point, glm::vec3(0, 1, 0), -0.01f});
        ctl->OnCollisionEnter(c);
    }
    // Sends an exit without contact points, so the handler can go only by which object was left.
    void Leave(rw::GameObject* other) {
        rw::Collision c;
        c.gameObject = other;
        ctl->OnCollisionExit(c);
    }
};

// One row of the classification table. The hero stands at the origin, so `point` can be read
// directly against its box: x 0.6 is the right face, z 0.5 the front and y 0 the feet.
struct SideCase {
    const char* name;
    glm::vec3 otherPos;
    glm::vec3 otherScale;
    glm::vec3 point;
    bool rolling;
    int barrier;  // -1 none, else the TypeBarrier
    bool wallLeft;
    TypeCollider expected;
    // Last and defaulted because the rows are filled by position, so the rows without a right wall
    // can leave it out.
    bool wallRight = false;
};

class HeroContactSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(HeroContactSide, Classified) {
    StillHero s;
    const SideCase& c = GetParam();
    // The roll has to start before the touch: it halves the box from 3 to 1.5, and the same point
    // at y 0.3 is then expected to count as floor instead of front.
    if (c.rolling) s.ctl->MoveDown(false);
    rw::GameObject* other = s.Other(c.otherPos, c.otherScale);
    // A negative value leaves the object without a BarrierInformation component, which is not the
    // same input as a barrier of type `normal`.
    if (c.barrier >= 0) {
        auto* info = other->AddComponent<BarrierInformation>();
        info->typeBarrier = static_cast<TypeBarrier>(c.barrier);
        info->isWallLeft = c.wallLeft;
        info->isWallRight = c.wallRight;
    }
    s.Touch(other, c.point);
    EXPECT_EQ(s.ctl->typeCollider, c.expected);
    // Checks both directions. A floor must be remembered by its slot so that leaving it can be
    // recognised later, and any other result must not store the slot. AlwaysFallTop has the
    // geometry of BarrierTop but expects front, so it must not be remembered as floor.
    EXPECT_EQ(s.ctl->checkEnterExitCol == static_cast<int>(other->slot()), c.expected == TypeCollider::bottom);
}

// Has to stay negative, because the test adds a barrier component for values from 0 up. The types
// are cast to int so that one field can hold either a type or "none".
constexpr int kNone = -1;
constexpr int kNormal = static_cast<int>(TypeBarrier::normal);
constexpr int kSlow = static_cast<int>(TypeBarrier::slowSpeed);
constexpr int kAlways = static_cast<int>(TypeBarrier::alwaysFall);
constexpr int kNever = static_cast<int>(TypeBarrier::neverFall);
constexpr glm::vec3 kOne{1.0f};

// Many rows differ from another in one input, which shows what decides. RightSide and
// SideInTheOldLane share the point (0.6, 1.5, 0), but the object at x 5 gives right and the one at
// x 1 gives front. BarrierTop becomes left once the wall flag is set. NeverFallAheadInTheLane at x
// 0 is ridden onto, while the same barrier at x 5 is a front. The names become test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroContactSide,
    ::testing::Values(
        SideCase{"FloorUnderFeet", {0, -0.5f, 0}, kOne, {0, 0, 0}, false, kNone, false, TypeCollider::bottom},
        // y 0.3 is the lowest tenth of the standing box but not of the rolling one.
        SideCase{"LowHitStanding", {0, 0.3f, 3}, kOne, {0, 0.3f, 0.5f}, false, kNone, false, TypeCollider::front},
        SideCase{"LowHitRolling", {0, 0.3f, 3}, kOne, {0, 0.3f, 0.5f}, true, kNone, false, TypeCollider::bottom},
        SideCase{"RightSide", {5, 1.5f, 0}, kOne, {0.6f, 1.5f, 0}, false, kNone, false, TypeCollider::right},
        SideCase{"LeftSide", {-5, 1.5f, 0}, kOne, {-0.6f, 1.5f, 0}, false, kNone, false, TypeCollider::left},
        SideCase{"SideInTheOldLane", {1, 1.5f, 0}, kOne, {0.6f, 1.5f, 0}, false, kNone, false, TypeCollider::front},
        SideCase{"BehindIsFloor", {0, 1.5f, -2}, kOne, {0, 1.5f, -0.5f}, false, kNone, false, TypeCollider::bottom},
        SideCase{"BarrierFace", {0, 3, 2}, {1, 4, 1}, {0, 0.05f, 0.5f}, false, kNormal, false, TypeCollider::front},
        SideCase{"BarrierTop", {0, -0.5f, 0}, kOne, {0, 0, 0}, false, kNormal, false, TypeCollider::bottom},
        SideCase{"SlowBarrier", {0, 1.5f, 2}, kOne, {0, 1.5f, 0.5f}, false, kSlow, false, TypeCollider::slower},
        SideCase{"AlwaysFallTop", {0, -0.5f, 0}, kOne, {0, 0, 0}, false, kAlways, false, TypeCollider::front},
        SideCase{"WallLeft", {0, -0.5f, 0}, kOne, {0, 0, 0}, false, kNormal, true, TypeCollider::left},
        SideCase{"WallRightAhead", {0, 1.5f, 2}, kOne, {0, 1.5f, 0.5f}, false, kNormal, false, TypeCollider::right,
                 true},
        // The wall rule only turns floors and fronts; a side stays a side.
        SideCase{"WallOnTheOtherSide", {5, 1.5f, 0}, kOne, {0.6f, 1.5f, 0}, false, kNormal, true,
                 TypeCollider::right},
        SideCase{"AlwaysFallSide", {5, 1.5f, 0}, kOne, {0.6f, 1.5f, 0}, false, kAlways, false, TypeCollider::front},
        SideCase{"AlwaysFallWall", {5, 1.5f, 0}, kOne, {0.6f, 1.5f, 0}, false, kAlways, false, TypeCollider::right,
                 true},
        SideCase{"SlowFromTheSide", {5, 0.3f, 0}, kOne, {0.6f, 0.3f, 0}, false, kSlow, false, TypeCollider::slower},
        // A low point on a tall barrier's face is no floor, but a neverFall
        // barrier (a ramp) is ridden onto.
        SideCase{"NeverFallFace", {0, 3, 2}, {1, 4, 1}, {0, 0.05f, 0.5f}, false, kNever, false,
                 TypeCollider::bottom},
        SideCase{"NeverFallAheadInTheLane", {0, 1.5f, 2}, kOne, {0, 1.5f, 0.5f}, false, kNever, false,
                 TypeCollider::bottom},
        SideCase{"NeverFallAheadInAnotherLane", {5, 1.5f, 2}, kOne, {0, 1.5f, 0.5f}, false, kNever, false,
                 TypeCollider::front},
        SideCase{"NormalAheadInTheLane", {0, 1.5f, 2}, kOne, {0, 1.5f, 0.5f}, false, kNormal, false,
                 TypeCollider::front}),
    [](const auto& info) { return std::string(info.param.name); });

// With no point to compare against the box, the contact starts out as a front, and the barrier's
// wall flag or slow type may then change it: to left in the third case, to slower in the fourth.
TEST(HeroContacts, AContactWithoutPointsIsAFrontThroughTheOverrides) {
    struct Case {
        int barrier;
        bool wallLeft;
        TypeCollider expected;
    };
    const Case cases[] = {{kNone, false, TypeCollider::front},
                          {kNormal, false, TypeCollider::front},
                          {kNormal, true, TypeCollider::left},
                          {kSlow, false, TypeCollider::slower}};
    for (const Case& c : cases) {
        // A new scene for each case, because its constructor and destructor reset the static
        // Modules values that the previous case changed.
        StillHero s;
        rw::GameObject* other = s.Other({0, 1.5f, 2});
        if (c.barrier >= 0) {
            auto* info = other->AddComponent<BarrierInformation>();
            info->typeBarrier = static_cast<TypeBarrier>(c.barrier);
            info->isWallLeft = c.wallLeft;
            info->typeFalling = rw::TypeFalling::front;
        }
        // `contacts` stays empty here, which is why Touch is not used.
        rw::Collision contact;
        contact.gameObject = other;
        Modules::distanceEnemy = 2;
        Modules::totalSkis = 1;
        s.ctl->UseSkis();  // a crash or bump costs the board, never the run
        s.ctl->OnCollisionEnter(contact);
        EXPECT_EQ(s.ctl->typeCollider, c.expected) << c.barrier << " " << c.wallLeft;
        EXPECT_EQ(Modules::statusGame, rw::StatusGame::play);
    }
}

TEST(HeroContacts, OutsidePlayOnlyTheObjectIsRecorded) {
    StillHero s;
    // Set after the scene is built, since its constructor ends by putting the game into play.
    Modules::statusGame = rw::StatusGame::menu;
    // Set by hand so that a landing would show: the floor touch below would clear it during play.
    s.ctl->checkFalling = true;
    rw::GameObject* floor = s.Other({0, -0.5f, 0});
    s.Touch(floor, {0, 0, 0});
    EXPECT_EQ(s.ctl->checkEnterExitCol, static_cast<int>(floor->slot()));
    EXPECT_TRUE(s.ctl->checkFalling) << "no landing outside play";
    EXPECT_EQ(s.ctl->typeCollider, TypeCollider::top);
}

// Uses the floor contact that counts as bottom in the table, with the game in play, so only the
// rocket flag can keep the fall from ending.
TEST(HeroContacts, NoReactionWhileFlying) {
    StillHero s;
    s.ctl->checkFalling = true;
    Modules::useRocket = true;
    s.Touch(s.Other({0, -0.5f, 0}), {0, 0, 0});
    EXPECT_TRUE(s.ctl->checkFalling);
}

TEST(HeroContacts, RunningOffTheFloorStartsAFall) {
    StillHero s;
    // The top of this box is at y -29.5, so there is ground below the hero, but far down. The roll
    // tests expect a fall over such a drop and none where there is no ground at all.
    rwtest::MakeSolid(s.engine, "FarBelow", {0, -30, 0}, {40, 1, 40});
    rw::GameObject* floor = s.Other({0, -0.5f, 0});
    rw::GameObject* wall = s.Other({3, 1, 0});
    // Must come before the exits: it stores the floor's slot, against which the wall and then the
    // floor are compared.
    s.Touch(floor, {0, 0, 0});
    s.Leave(wall);
    EXPECT_FALSE(s.ctl->checkFalling) << "only the floor counts";
    s.Leave(floor);
    EXPECT_TRUE(s.ctl->checkFalling);
    EXPECT_EQ(s.ctl->statusHero, rw::StatusHero::fall);
}

TEST(HeroContacts, LeavingTheFloorDuringALaneChangeIsNoFall) {
    StillHero s;
    rwtest::MakeSolid(s.engine, "FarBelow", {0, -30, 0}, {40, 1, 40});
    rw::GameObject* floor = s.Other({0, -0.5f, 0});
    s.Touch(floor, {0, 0, 0});
    // No frame runs between this and the exit, so the lane change is still under way. Otherwise
    // the set-up is that of the test above, which does end in a fall.
    s.ctl->MoveLeft(true);
    s.Leave(floor);
    EXPECT_FALSE(s.ctl->checkFalling);
}

}  // namespace
