/*
 * Moves a road section through timed phases. A hero contact sets statusRun and starts the dip;
 * Update runs one phase per frame, and each phase clears its own flag and starts the next. Between
 * rebound and fall no phase flag is set, until the delayed StartTrap call. statusRun stays set
 * after the fall, so further contacts are ignored until OnEnable resets the state.
 */
#include "game/world/bonus_road_down.h"

#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"

namespace rw {

namespace {
// A phase ends when its summed frame times reach its length within this
// slack, so float rounding of the sum does not add a frame.
constexpr float kPhaseSlack = 1e-4f;
// A phase of 0.2 s whose frame times sum to 0.19995 already counts as complete.
bool Reached(float run, float length) { return run >= length - kPhaseSlack; }
}  // namespace

void BonusRoadDown::OnEnable() {
    statusRun = false;
    // A fall still waiting from the previous use would otherwise start by itself after the section
    // is enabled again.
    CancelInvoke("StartTrap");
    runStart = runEnd = runTrap = 0;
    startRunStart = startRunEnd = startRunTrap = false;
}

void BonusRoadDown::OnCollisionEnter(const Collision& c) {
    if (statusRun) return;
    // Drawn before the layer test, so contacts by other objects take a random number too; swapping
    // the tests would change the random sequence.
    if (Random::Range(0, 100) >= percentPlay) return;
    static const int kHeroLayer = Layers::NameToLayer("KVR-Hero");
    if (!c.gameObject || c.gameObject->layer() != kHeroLayer) return;
    statusRun = true;
    runStart = 0;
    startRunStart = true;
}

void BonusRoadDown::StartTrap() {
    runTrap = 0;
    startRunTrap = true;
}

void BonusRoadDown::Lift(float dy) {
    // If the section is gone nothing moves, but the timers in Update still run their course.
    if (GameObject* section = parentTran.get()) {
        Transform* t = section->transform();
        t->SetLocalPosition(t->localPosition() + glm::vec3(0.0f, dy, 0.0f));
    }
}

void BonusRoadDown::Update() {
    const float dt = Time::deltaTime();
    if (startRunStart) {
        if (!Reached(runStart, timeDownStart)) {
            // With the default values the dip is 16 * 0.2 = 3.2 units and the rebound 8 * 0.4 =
            // 3.2, so the two cancel out apart from the part of a frame by which each overruns.
            // Changing one speed or time means adjusting its partner.
            Lift(-speedDownStart * dt);
            runStart += dt;
        }
        // Tested again after the step, so the phase closes in the frame that completes it; the
        // next one starts moving a frame later because of the else branches.
        if (Reached(runStart, timeDownStart)) {
            startRunStart = false;
            runEnd = 0;
            startRunEnd = true;
        }
    } else if (startRunEnd) {
        if (!Reached(runEnd, timeDownEnd)) {
            Lift(speedDownEnd * dt);
            runEnd += dt;
        }
        if (Reached(runEnd, timeDownEnd)) {
            startRunEnd = false;
            Invoke("StartTrap", Random::Range(timeFall.x, timeFall.y));
        }
    } else if (startRunTrap) {
        if (!Reached(runTrap, timeDownTrap)) {
            Lift(-speedDownTrap * dt);
            runTrap += dt;
        }
        if (Reached(runTrap, timeDownTrap)) startRunTrap = false;
    }
}

void BonusRoadDown::Reflect(Reflector& r) {
    r.Field("parentTran", parentTran);
    r.Field("timeFall", timeFall);
    r.Field("timeDownStart", timeDownStart);
    r.Field("timeDownEnd", timeDownEnd);
    r.Field("timeDownTrap", timeDownTrap);
    r.Field("speedDownStart", speedDownStart);
    r.Field("speedDownEnd", speedDownEnd);
    r.Field("speedDownTrap", speedDownTrap);
    r.Field("statusRun", statusRun);
    r.Field("runStart", runStart);
    r.Field("runEnd", runEnd);
    r.Field("runTrap", runTrap);
    r.Field("startRunStart", startRunStart);
    r.Field("startRunEnd", startRunEnd);
    r.Field("startRunTrap", startRunTrap);
    r.Field("percentPlay", percentPlay);
    r.Method("StartTrap", &BonusRoadDown::StartTrap);
}

}  // namespace rw
