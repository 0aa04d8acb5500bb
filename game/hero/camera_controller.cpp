/*
 * Takes the camera from its intro animation to following the hero. OnEnable and CallStart begin a
 * repeating check that waits for the animator's run pose; CheckDoneAnimation then switches the
 * animator off and sets the offsets that LateUpdate follows with. Two flags must both be set for
 * following: mesStartFollow says the intro is over, and allowFollow is cleared while SetPointAngle
 * holds a fixed shot.
 */
#include "game/hero/camera_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/hero/hero_controller.h"
#include "game/hero/smooth_damp.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kIntroCheckDelay = 0.1f;
}  // namespace

CameraController* CameraController::OnMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject()->GetComponent<CameraController>() : nullptr;
}

void CameraController::Start() {
    // Kept because SetPointAngle overwrites timeFollow; CallStart restores it from here.
    originTimeFollow = timeFollow;
    allowFollow = true;
}

void CameraController::OnEnable() {
    // Drops a check still pending from before, so two chains of checks never run side by side.
    CancelInvoke();
    Invoke("CheckDoneAnimation", kIntroCheckDelay);
}

void CameraController::OnDisable() { CancelInvoke(); }

void CameraController::CallStart() {
    // Also drops the pending end of a fixed shot, which is why allowFollow is set again by hand
    // below.
    CancelInvoke();
    deltaPoint = glm::vec3(0.0f);
    deltaAngle = glm::vec3(0.0f);
    allowFollow = true;
    mesStartFollow = false;
    ResetPointAngle();
    timeFollow = originTimeFollow;
    // The intro plays again from the menu pose.
    if (auto* animator = gameObject()->GetComponent<Animator>()) {
        // CheckDoneAnimation left the animator disabled at the end of the last intro.
        animator->SetEnabled(true);
        animator->Play(kMenuPoseState);
    }
    Invoke("CheckDoneAnimation", kIntroCheckDelay);
}

void CameraController::ResetPointAngle() {
    transform()->SetPosition(originPoint);
    transform()->SetEulerAngles(originAngle);
}

void CameraController::CheckDoneAnimation() {
    auto* animator = gameObject()->GetComponent<Animator>();
    // The check books itself again until the run pose is reached; without an animator it keeps
    // waiting and following does not begin.
    if (!animator || !animator->IsInState(kRunPoseState)) {
        Invoke("CheckDoneAnimation", kIntroCheckDelay);
        return;
    }
    objectFollow = Modules::mainCharacter.get();
    // LateUpdate places the camera from here on, so the animator must no longer drive it.
    animator->SetEnabled(false);
    // The camera's start position doubles as its offset from the followed object, which gives the
    // same framing when that object stands at the world origin.
    deltaPoint = originPoint;
    originDeltaPoint = originPoint;
    deltaAngle = originAngle;
    mesStartFollow = true;
}

void CameraController::SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle,
                                     float timeStay, float newTimeFollow) {
    timeFollow = newTimeFollow;
    allowFollow = false;
    transform()->SetPosition(newPoint);
    transform()->SetEulerAngles(newAngle);
    // A second shot during the first must cancel the first one's release, or it would be cut
    // short. Only this call is cancelled, so a running intro check goes on.
    CancelInvoke("StartAllowFollow");
    Invoke("StartAllowFollow", timeStay);
}

glm::vec3 CameraController::TargetOffset() const {
    glm::vec3 d = deltaPoint;
    GameObject* followed = objectFollow.get();
    if (!followed) return d;
    const auto* hero = followed->GetComponent<HeroController>();
    const bool flying = Modules::useJumper || Modules::useRocket || Modules::useCable ||
                        Modules::statusGame == StatusGame::flyScene;
    // In these states the camera keeps its full offset and rises one for one with the hero.
    if (flying || (hero && hero->hideMeshBonus) || Modules::allowUseHoverbike) return d;
    const float y = followed->transform()->position().y;
    const float h = y < heightBasic ? heightUnder : heightBasic;
    // Softens the camera's rise on jumps. If h is 1 and numConver is 2, a hero at height 3 lowers
    // the offset by 1, so the camera target climbs 1 while the hero climbs 2. From h +
    // heightMaxAllow upwards the full offset applies again. numConver must not be zero.
    if (y < h + heightMaxAllow) d.y = deltaPoint.y - (y - h) / numConver;
    return d;
}

void CameraController::LateUpdate() {
    GameObject* followed = objectFollow.get();
    if (!mesStartFollow || !followed || !allowFollow) return;
    const float dt = Time::deltaTime();
    Transform* me = transform();
    const Transform* target = followed->transform();
    // velocityPoint and velocityRotate carry the damping's speed from one frame to the next, so
    // they have to stay fields.
    me->SetPosition(SmoothDamp(me->position(), target->position() + TargetOffset(), velocityPoint,
                               timeFollow, dt));
    me->SetEulerAngles(SmoothDampAngles(me->eulerAngles(), target->eulerAngles() + deltaAngle,
                                        velocityRotate, timeFollow, dt));
}

void CameraController::Reflect(Reflector& r) {
    r.Field("timeFollow", timeFollow);
    r.Field("originTimeFollow", originTimeFollow);
    r.Field("originDeltaPoint", originDeltaPoint);
    r.Field("originPoint", originPoint);
    r.Field("originAngle", originAngle);
    r.Field("deltaPoint", deltaPoint);
    r.Field("deltaAngle", deltaAngle);
    r.Field("mesStartFollow", mesStartFollow);
    r.Field("velocityPoint", velocityPoint);
    r.Field("velocityRotate", velocityRotate);
    r.Field("objectFollow", objectFollow);
    r.Field("heightBasic", heightBasic);
    r.Field("heightUnder", heightUnder);
    r.Field("numConver", numConver);
    r.Field("heightMaxAllow", heightMaxAllow);
    r.Field("allowFollow", allowFollow);
    r.Method("CallStart", &CameraController::CallStart);
    r.Method("ResetTimeFollow", &CameraController::ResetTimeFollow);
    r.Method("ResetDeltaPoint", &CameraController::ResetDeltaPoint);
    r.Method("ResetPointAngle", &CameraController::ResetPointAngle);
    // Invoke asks for this method and CheckDoneAnimation by these same strings, so a rename has to
    // change both places.
    r.Method("StartAllowFollow", &CameraController::StartAllowFollow);
    r.Method("CheckDoneAnimation", &CameraController::CheckDoneAnimation);
}

}  // namespace rw
