// HeroController: lifecycle, the per-frame driver, pushes, body modes and the
// restart of a run.
#include "game/hero/hero_controller.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/hero/camera_controller.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kLowestHeight = -50.0f;  // below this the hero has fallen off the world
constexpr float kSideLimit = 10.0f;      // |x| above this is outside the play area
constexpr float kCeilingCheckRate = 0.5f;
// Fastest fall from a height (a balloon, the drop back from the bonus road):
// gravity alone would bring the hero down faster than the thin ground can
// stop. Only applied well above the ground, where no contact is near, so that
// the body's own continuous collision handles the last metres.
constexpr float kMaxFallSpeed = 40.0f;
constexpr float kFallCapAbove = 8.0f;
}  // namespace

HeroController* HeroController::Main() {
    GameObject* hero = Modules::mainCharacter.get();
    return hero ? hero->GetComponent<HeroController>() : nullptr;
}

void HeroController::Awake() {
    AddDumpSection();
    AddPowerUpsDumpSection();
}

// Keeps the upright box's measures, since rolling changes the box itself. Without a box the
// defaults from the class stay.
void HeroController::Start() {
    if (BoxCollider* box = HeroBox()) {
        originScaleY = box->size().y;
        originScaleX = box->size().x;
        originPointY = box->center.y;
    }
}

// ReturnRunBasic comes first and can turn flyScene into play, in which case the checks at the end
// already run in this frame. The moves run in every status but stop, so a crashed hero can still
// finish a move back.
void HeroController::Update() {
    if (onlyShowMenu >= 1 || Modules::statusGame == StatusGame::stop) return;
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    RunFlyBalloon();
    // A sleeping body is not simulated, so it would hang in place when the ground under it moves
    // away.
    if (Rigidbody* rb = Body(); rb && rb->IsSleeping()) rb->WakeUp();
    // A fall from the bonus road ends only that road, so it must be ruled out before the bounds
    // check can end the run.
    if (Modules::statusGame != StatusGame::play || CheckBonusFall()) return;
    CheckOutOfBounds();
}

void HeroController::FixedUpdate() {
    Rigidbody* rb = Body();
    if (onlyShowMenu >= 1 || !rb || rb->isKinematic()) return;
    const glm::vec3 v = rb->velocity();
    // At height 20 a fall of -55 is cut to -40, with x and z kept; at height 6 it stays -55.
    if (v.y < -kMaxFallSpeed && transform()->position().y > kFallCapAbove)
        rb->SetVelocity(glm::vec3(v.x, -kMaxFallSpeed, v.z));
}

void HeroController::CheckOutOfBounds() {
    const glm::vec3 p = transform()->position();
    // The limits themselves are still inside: x = 10 passes, x = 10.1 ends the run.
    if (p.y >= kLowestHeight && p.x <= kSideLimit && p.x >= -kSideLimit) return;
    Modules::startViewOnline = false;
    if (GameObject* network = Modules::networkManager.get()) network->SendMessage("CancelRoom");
    // Ends the run directly, without the crash clip or the save-me box. Leaving play also keeps
    // Update from coming here again next frame.
    Modules::statusGame = StatusGame::over;
    Modules::HandleGameOver();
}

// Looked up on each call because SetupShowMenu destroys the body of a display copy; callers must
// expect null.
Rigidbody* HeroController::Body() const { return gameObject()->GetComponent<Rigidbody>(); }

BoxCollider* HeroController::HeroBox() const {
    GameObject* col = myCollider.get();
    return col ? col->GetComponent<BoxCollider>() : nullptr;
}

// Height and centre have to change together to keep the box's foot in place: height 2 at centre 1
// and height 1 at centre 0.5 both end at 0.
void HeroController::SetBoxHeight(float height, float centerY) const {
    BoxCollider* box = HeroBox();
    if (!box) return;
    const glm::vec3 size = box->size();
    box->SetSize({size.x, height, size.z});
    box->center.y = centerY;
}

void HeroController::AddForceHero(float value) {
    // Clearing the old velocity first keeps pushes from adding up.
    RemoveForceHero(false);
    Rigidbody* rb = Body();
    if (!rb) return;
    // With kFallPush 7, speedGame 1.5 and numSpeedAct 2 the hero gets 21 units per second
    // downwards, whatever the body's mass.
    rb->AddForce(glm::vec3(0.0f, -1.0f, 0.0f) * value * Modules::speedGame * numSpeedAct,
                 ForceMode::VelocityChange);
    rb->WakeUp();
}

void HeroController::RemoveForceHero(bool sleep) {
    Rigidbody* rb = Body();
    if (!rb) return;
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
    if (sleep) rb->Sleep();
}

void HeroController::SetRigibodyNormal() {
    Rigidbody* rb = Body();
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->interpolation = RigidbodyInterpolation::Interpolate;
}

// For scripted heights: gravity stays off whichever value is passed, until SetRigibodyNormal turns
// it on again.
void HeroController::SetClimbBody(bool kinematic) {
    Rigidbody* rb = Body();
    if (!rb) return;
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(false);
    rb->interpolation = RigidbodyInterpolation::None;
}

bool HeroController::AnyFlight() const {
    return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

void HeroController::RefreshOldPoint() {
    // Uses the lane number, not the current x, so a half-done move does not shift the point: lane
    // -1 with width 5 gives x = -5.
    oldPointBefore = glm::vec3(static_cast<float>(numberLaneOld) * moveLeftRight,
                               transform()->position().y, 0.0f);
}

void HeroController::SetCameraFollowTime(float value) const {
    if (CameraController* cam = CameraController::OnMainCamera()) cam->timeFollow = value;
}

void HeroController::ResetCameraFollowTime() const {
    if (CameraController* cam = CameraController::OnMainCamera()) cam->ResetTimeFollow();
}

void HeroController::RemoveSpeedSlow() {
    // Lifts only a slowdown; a factor of 1 or more is left as it is.
    if (Modules::speedAddMoreUse < 1.0f) Modules::speedAddMoreUse = 1.0f;
}

void HeroController::ResetStatus() {
    mesStartMove = false;
    mesStartJump = false;
    mesStartBack = false;
    doneMoveLeftRight = true;
    doneJumpHero = true;
    doneBackHero = true;
}

void HeroController::SetupShowMenu(int indexValue) {
    onlyShowMenu = indexValue;
    if (onlyShowMenu < 1) return;
    // Still until it goes at the end of the frame: a copy made this frame
    // must not start falling meanwhile.
    if (Rigidbody* rb = Body()) {
        rb->SetIsKinematic(true);
        Engine::Current().Destroy(rb);
    }
}

void HeroController::ReStart() {
    if (onlyShowMenu >= 1) return;
    Physics::SetGravity(gravityWorld);
    ResetCameraFollowTime();
    ResetStatus();
    // Ends a roll left from the last run, without a push or a check, before the body is set up
    // anew.
    ResetDown(false, false);
    numberLaneOld = numberLaneNew = 0;
    handleJumpSkisWall = kWallNone;
    addMoreMove = kQueueNone;
    // Only the lane is reset; the height is kept, and the push below brings the hero down.
    transform()->SetPosition(glm::vec3(0.0f, transform()->position().y, 0.0f));
    oldPointBefore = transform()->position();
    overBonusRoad = false;
    checkFalling = false;
    // Must come before the push, which would not move a body still kinematic from a climb.
    SetRigibodyNormal();
    AddForceHero(kFallPush);
    statusHero = StatusHero::run;
    // Set before PlayRunClip, which picks the clip by this form.
    typeAniRun = TypeAniRun::runNormal;
    PlayRunClip();
    // Old timers go before the new ones are set; the other way round would cancel both calls
    // below.
    CancelInvoke();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    InvokeRepeating("CheckCeintBlock", kCeilingCheckRate, kCeilingCheckRate);
}

void HeroController::ShowOnMenu() {
    CancelInvoke();
    ResetItemUse();
    ResetStatus();
    RemoveForceHero(false);
    numberLaneOld = numberLaneNew = 0;
    transform()->SetPosition(glm::vec3(0.0f, Modules::pointHeroTerrain, 0.0f));
    statusHero = StatusHero::run;
    PlayKind(TypeAniRun::idleMenu);
}

void HeroController::ResetItemUse() {
    // A worn model missing from this list would stay on the hero between lives.
    for (const char* model : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
        Modules::RemoveModelUseItem(transform(), model);
    RemoveXPointItem();
}

}  // namespace rw
