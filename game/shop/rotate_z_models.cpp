/*
 * Turns an object about its z axis a little on each physics step while a flag is set, and snaps it
 * back to its resting angles on stopping.
 */
#include "game/shop/rotate_z_models.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace rw {

void RotateZModels::StartRotate() { startStatus = true; }

void RotateZModels::StopRotate() {
    startStatus = false;
    transform()->SetEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
    // The step length scales the turn: at speed 100, a step of 0.02 s turns 2 degrees.
    if (startStatus) transform()->Rotate({0.0f, 0.0f, speedRotate * Time::fixedDeltaTime()});
}

void RotateZModels::Reflect(Reflector& r) {
    r.Field("speedRotate", speedRotate);
    r.Field("startStatus", startStatus);
    r.Field("originAngle", originAngle);
    r.Method("StartRotate", &RotateZModels::StartRotate);
    r.Method("StopRotate", &RotateZModels::StopRotate);
}

}  // namespace rw
