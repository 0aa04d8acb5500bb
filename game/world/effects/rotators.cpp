/*
 * Three independent turners: one sets a sky angle from the clock, one adds a small turn each
 * physics step, and one derives its angle from the screen's shape.
 */
#include "game/world/effects/rotators.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr char kSkyRotation[] = "_Rotation";
constexpr float kLowestTilt = -135.0f, kHighestTilt = -110.0f;
}  // namespace

void RotateSkyBox::Awake() { sky_ = myMatSky.empty() ? nullptr : Materials::Get(myMatSky); }

void RotateSkyBox::Update() {
    if (Modules::reducedEffect > 1 || !sky_) return;
    // Computed from the total time rather than added up, so the frame rate does not affect the
    // angle.
    sky_->SetFloat(kSkyRotation, Time::time() * speed);
}

void RotateSkyBox::Reflect(Reflector& r) {
    r.Field("myMatSky", myMatSky);
    r.Field("speed", speed);
}

void RotateQuads::FixedUpdate() {
    Transform* t = transform();
    // Multiplying on the right turns about the object's own z axis.
    t->SetLocalRotation(t->localRotation() * QuatFromEuler({0.0f, 0.0f, speedRotate * Time::fixedDeltaTime()}));
}

float RotateParticleSpeed::AngleFor(float ratio) const {
    // At 480 x 800 the ratio 0.6 times 1.6666666 is about 1, so numChange cancels and -120 is
    // left. Ratio 0.5 with numChange 15 gives -122.5.
    const float a = (-120.0f - numChange) + numChange * ratio * 1.6666666f;
    return std::clamp(a, kLowestTilt, kHighestTilt);
}

void RotateParticleSpeed::Update() {
    const float ratio = static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
    transform()->SetEulerAngles({0.0f, AngleFor(ratio), 0.0f});
}

}  // namespace rw
