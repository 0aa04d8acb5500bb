// The ground and roof rays: ground near the hero, ground under the middle
// lane, and the roof check that locks the head start.
#include <gtest/gtest.h>

#include "game/world/barrier_information.h"
#include "game/world/bonus_road_down.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;
using rwtest::HeroScene;
using rwtest::MakeSolid;

// A hero floating still at (x, 5, 0), its ray point at height 6.
struct FloatingHero : HeroScene {
    // Takes away every cause of movement: no gravity in the controller and a kinematic body, so
    // the distances to the slabs stay exact. Placing comes last, after ReStart and the switch to
    // kinematic.
    explicit FloatingHero(float x = 0.0f) : HeroScene(false) {
        ctl->gravityWorld = glm::vec3(0.0f);
        ctl->ReStart();
        rb->SetIsKinematic(true);
        Place({x, 5.0f, 0.0f});
    }
    // A box whose top is at `top`.
    rw::GameObject* Slab(const char* name, float top, const char* layer) {
        // The box is 1 high, so its centre lies half a unit below the top: top 2 gives centre 1.5.
        // It reaches only 2 units to each side of the middle, so a hero at x = 5 is not above it.
        return MakeSolid(engine, name, {0, top - 0.5f, 0}, {4, 1, 4}, layer);
    }
};

rw::BarrierInformation* MakeBarrier(rw::GameObject* go, bool neverDestroy) {
    auto* info = go->AddComponent<rw::BarrierInformation>();
    // Decides whether the ground ray takes the barrier for ground (true) or looks through it
    // (false).
    info->neverDestroy = neverDestroy;
    return info;
}

struct GroundCase {
    const char* name;
    // Called once the hero is in place, to put the slabs under it.
    void (*build)(FloatingHero&);
    float expected;
};

class HeroGroundNear : public ::testing::TestWithParam<GroundCase> {};

TEST_P(HeroGroundNear, MiddleLaneGround) {
    FloatingHero s(5.0f);  // in the right lane: the rays still go down the middle
    GetParam().build(s);
    EXPECT_FLOAT_EQ(s.ctl->GetGroundNear(), GetParam().expected);
}

// The ray keeps going past whatever is not ground and returns 0 if nothing remains. A destroyable
// barrier is passed over even on the terrain layer, as OnlyABarrier shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroGroundNear,
    ::testing::Values(
        GroundCase{"NothingBelow", [](FloatingHero&) {}, 0.0f},
        GroundCase{"Terrain", [](FloatingHero& s) { s.Slab("Track", 2.0f, "KVR-Terrain"); }, 2.0f},
        GroundCase{"ThroughDestroyableBarrier",
                   [](FloatingHero& s) {
                       MakeBarrier(s.Slab("Barrier", 3.0f, "KVR-Barrier"), false);
                       s.Slab("Track", 1.0f, "KVR-Terrain");
                   },
                   1.0f},
        GroundCase{"FixedBarrierIsGround",
                   [](FloatingHero& s) {
                       MakeBarrier(s.Slab("Block", 3.0f, "KVR-Barrier"), true);
                       s.Slab("Track", 1.0f, "KVR-Terrain");
                   },
                   3.0f},
        GroundCase{"OnlyABarrier", [](FloatingHero& s) { MakeBarrier(s.Slab("Barrier", 3.0f, "KVR-Terrain"), false); },
                   0.0f},
        GroundCase{"OtherLayerIsLookedThrough",
                   [](FloatingHero& s) {
                       s.Slab("Decor", 4.0f, "Default");
                       // Below zero on purpose, so that a real hit cannot be mistaken for the
                       // fallback of 0.
                       s.Slab("Track", -2.0f, "KVR-Terrain");
                   },
                   -2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct NearCase {
    const char* name;
    float groundTop;  // NaN: none
    bool trap;        // the ground is a collapsing bonus-road section
    bool falling;     // ... and it is falling away
    bool near;
};

class HeroNearGround : public ::testing::TestWithParam<NearCase> {};

TEST_P(HeroNearGround, WithinTheHeight) {
    FloatingHero s;
    const NearCase& c = GetParam();
    // NaN marks missing ground because 0 and negative heights are real tops, and isnan is needed
    // because NaN never equals itself.
    if (!std::isnan(c.groundTop)) {
        rw::GameObject* g = s.Slab("Ground", c.groundTop, "KVR-Terrain");
        if (c.trap) {
            auto* section = g->AddComponent<rw::BonusRoadDown>();
            section->startRunTrap = c.falling;
        }
    }
    // The depth is measured from the ray point at height 6: top 0.5 is exactly 5.5 deep and still
    // near, top 0 is 6 deep and not. A bonus-road section ignores the depth: holding at -10 it is
    // near, falling at 1 it is not. No ground at all counts as near.
    EXPECT_EQ(s.ctl->CheckNearGround(5.5f), c.near);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroNearGround,
    ::testing::Values(NearCase{"NoGround", NAN, false, false, true},
                      NearCase{"Within", 1.0f, false, false, true},
                      NearCase{"AtTheLimit", 0.5f, false, false, true},
                      NearCase{"TooDeep", 0.0f, false, false, false},
                      NearCase{"TrapHolding", -10.0f, true, false, true},
                      NearCase{"TrapFalling", 1.0f, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoofCase {
    const char* name;
    const char* layer;  // nullptr: no roof
    bool guide;
    // The lock's value before the call, chosen in most cases as the opposite of the result so that
    // a change shows.
    bool startAllowed;
    bool allowed;
};

class HeroCeiling : public ::testing::TestWithParam<RoofCase> {};

TEST_P(HeroCeiling, RoofLocksTheHeadStart) {
    FloatingHero s;
    const RoofCase& c = GetParam();
    // Fills heights 11 to 12, well above the ray point.
    if (c.layer) s.Slab("Roof", 12.0f, c.layer);
    Modules::gameGuide = c.guide ? "YES" : "NO";
    Modules::allowUseHoverbike = c.startAllowed;
    s.ctl->CheckCeintBlock();
    EXPECT_EQ(Modules::allowUseHoverbike, c.allowed);
}

// There are three outcomes: nothing overhead unlocks, terrain locks, and another layer leaves the
// value as it was. During the guide even an open sky does not unlock.
INSTANTIATE_TEST_SUITE_P(Cases, HeroCeiling,
                         ::testing::Values(RoofCase{"OpenSky", nullptr, false, false, true},
                                           RoofCase{"Tunnel", "KVR-Terrain", false, true, false},
                                           RoofCase{"DefaultLayerChangesNothing", "Default", false, false, false},
                                           RoofCase{"NotDuringTheGuide", nullptr, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroCeiling, CheckedEveryHalfSecondOfTheRun) {
    HeroScene s;
    // Its underside is at 12 and it reaches 10 units each way, so it covers the hero from the
    // start.
    MakeSolid(s.engine, "Tunnel", {0, 12.5f, 0}, {20, 1, 20}, "KVR-Terrain");
    s.Seconds(0.4);
    EXPECT_TRUE(Modules::allowUseHoverbike) << "the first check comes after 0.5 s";
    // 0.4 + 0.2 = 0.6 s, just past the first check.
    s.Seconds(0.2);
    EXPECT_FALSE(Modules::allowUseHoverbike);
}

}  // namespace
