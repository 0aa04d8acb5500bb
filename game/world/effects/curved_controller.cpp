/*
 * Moves four curve amounts by a small random walk, one Channel per amount. In each physics step of
 * play, FixedUpdate binds the channels to the kit and to this controller's fields, steps them,
 * then applies the result once. The run flags and drifts live in the controller, so they carry
 * over between steps.
 */
#include "game/world/effects/curved_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/state/modules.h"
#include "game/world/effects/world_dump.h"

namespace rw {

namespace {

// One channel: the controller's bounds, rate range, run flag and drift, and
// the kit's amount it moves.
struct Channel {
    // References, so a step writes through to the kit and the controller although the Channel
    // itself lasts for one call.
    float& amount;
    float max, min;
    glm::vec2 speed;
    bool& run;
    float& drift;

    void Step() {
        // The step that draws a rate does not move the amount. The rate takes in speedGame as it
        // is now and keeps it until a bound is passed.
        if (!run) {
            drift = Random::Range(speed.x, speed.y) * Modules::speedGame;
            run = true;
            return;
        }
        amount += drift;
        // With max 2, amount 1.995 and drift 0.01, the sum 2.005 is cut to 2 and a new rate is
        // due. If that rate points outward again, the amount waits at the bound for another draw.
        if (amount > max) {
            amount = max;
            run = false;
        } else if (amount < min) {
            amount = min;
            run = false;
        }
    }
};

}  // namespace

void CurvedController::Awake() {
    // Added before the object may be switched off, so the dump has its section in a flat world
    // too.
    AddWorldDumpSection(*this);
    if (Modules::curvedWorld == 0) gameObject()->SetActive(false);
    curved_ = gameObject()->GetComponent<CurvedWorld>();
}

void CurvedController::FixedUpdate() {
    CurvedWorld* kit = curved_.get();
    if (!kit || Modules::statusGame != StatusGame::play) return;
    Channel channels[] = {
        {kit->xBend, maxXBend, minXBend, speedXBend, mesRunXBend, valueXBend},
        {kit->yBend, maxYBend, minYBend, speedYBend, mesRunYBend, valueYBend},
        {kit->xBias, maxXBias, minXBias, speedXBias, mesRunXBias, valueXBias},
        {kit->yBias, maxYBias, minYBias, speedYBias, mesRunYBias, valueYBias},
    };
    for (Channel& c : channels) c.Step();
    kit->Apply();
}

void CurvedController::Reflect(Reflector& r) {
    r.Field("maxXBend", maxXBend);
    r.Field("minXBend", minXBend);
    r.Field("maxXBias", maxXBias);
    r.Field("minXBias", minXBias);
    r.Field("maxYBend", maxYBend);
    r.Field("minYBend", minYBend);
    r.Field("maxYBias", maxYBias);
    r.Field("minYBias", minYBias);
    r.Field("speedXBend", speedXBend);
    r.Field("speedYBend", speedYBend);
    r.Field("speedXBias", speedXBias);
    r.Field("speedYBias", speedYBias);
    r.Field("mesRunXBend", mesRunXBend);
    r.Field("mesRunYBend", mesRunYBend);
    r.Field("mesRunXBias", mesRunXBias);
    r.Field("mesRunYBias", mesRunYBias);
    r.Field("valueXBend", valueXBend);
    r.Field("valueYBend", valueYBend);
    r.Field("valueXBias", valueXBias);
    r.Field("valueYBias", valueYBias);
}

}  // namespace rw
