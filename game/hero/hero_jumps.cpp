// HeroController: jumps of every kind, the climb, the hover at the apex, the
// fall and the landing, and the roll.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"

namespace rw {

namespace {
// Moves the hero up and down. JumpHero picks the speed, top and camera follow of a jump,
// RunJumpHero climbs towards that top, and SetFallJumpHero holds the hero there until its waits
// are over and StartFall pushes him down. HandleOnTerrain closes the jump and replays a queued
// move, while MoveDown can cut a jump short with a roll. Three flags carry the phase: mesStartJump
// for climb and hover, checkFalling for the fall, and doneJumpHero, false from take-off until
// landing or roll.
constexpr float kRollPush = 20.0f;
constexpr float kCeilingMargin = 3.6f;  // room a power jump needs above its top
constexpr float kClimbSlowStep = 0.01f;
constexpr float kClimbSlowMax = 1.5f;
constexpr float kPitchDropPerSecond = 70.0f;
constexpr float kNormalFollow = 1.0f;
constexpr float kFlightFollow = 0.02f;
constexpr float kJumperFollow = 0.03f;
}  // namespace

void HeroController::MoveUp(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    // A swipe that comes too early is kept in addMoreMove if the caller asks for it, and dropped
    // otherwise.
    if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove) addMoreMove = kQueueUp;
        return;
    }
    AdvanceGuide(2);
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
    JumpHero();
    PlayJumpClip();
    statusHero = StatusHero::jump;
}

void HeroController::JumpHero() {
    RemoveForceHero(true);
    // Ends a roll first, so the jump starts with the full-height box. This has to come before
    // doneJumpHero turns false, which makes SetFallingAfterAction return early.
    ResetDown(false, false);
    checkFalling = false;
    if (doneMoveLeftRight && doneJumpHero && doneBackHero) RefreshOldPoint();
    const float y = transform()->position().y;
    countTimeFallNormal = 0.0f;
    speedJump = numSpeedAct * speedJumpNormal;
    timeLerpJump = kNormalFollow;
    // A normal jump is measured from the take-off height: from y = 2 with jumpNormalHeight 3 the
    // top is 5. These values stand unless a branch below replaces them.
    maxHeightJump = y + jumpNormalHeight;
    bool kinematic = false;
    bool followByHeight = false;
    // Sets up a flight. Its height is an absolute y, not added to the take-off height, so a flight
    // from a roof and one from the road reach the same top.
    auto flight = [&](float speedFactor, float follow, float height, const AudioClipPtr& audio) {
        speedJump = numSpeedAct * speedFactor;
        kinematic = true;
        timeLerpJump = follow;
        maxHeightJump = height;
        if (audio) Modules::PlayAudioClipFree(audio, false);
    };
    // The order is the priority: the first state that holds decides, so power shoes have no effect
    // on the height of a flight.
    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        flight(speedJumpBonus, kFlightFollow, jumpBonusHeight, nullptr);
        Modules::startBonusRoad = false;
        OpenWithTrigger(Modules::panelBGEffectBonus.get());
    } else if (Modules::useJumper) {
        flight(speedJumpJumper, kJumperFollow, jumpJumperHeight, Modules::audioTrapoline);
        countTimeFallJumper = 0.0f;
        followByHeight = true;
    } else if (Modules::useRocket) {
        flight(speedJumpRocket, kFlightFollow, jumpRocketHeight, Modules::audioRocket);
        followByHeight = true;
    } else if (Modules::useCable) {
        flight(speedJumpCable, kFlightFollow, jumpCableHeight, Modules::audioCable);
        followByHeight = true;
    } else if (Modules::usePower) {
        RaycastHit hit;
        // The high jump needs a free way up or a roof more than 3.6 above its top. With y = 0 and
        // jumpPowerHeight 6, a roof at 9.6 or lower leaves the normal speed and height in place.
        if (!CastFromPoint(glm::vec3(0, 1, 0), hit) || hit.point.y > y + jumpPowerHeight + kCeilingMargin) {
            speedJump = numSpeedAct * speedJumpPower;
            maxHeightJump = y + jumpPowerHeight;
        }
        // Cleared even when the roof forced a normal jump, since the hover of power shoes depends
        // on usePower alone.
        countTimeFallPower = 0.0f;
    }
    doneJumpHero = false;
    SetClimbBody(kinematic);
    mesStartJump = true;
    addMoreMove = kQueueNone;
    timeBeginJump = 1.0f;
    // Flights scale the follow time by height, as RunJumpHero goes on doing during the climb; the
    // other jumps use it as it is.
    SetCameraFollowTime(followByHeight ? timeLerpJump * y : timeLerpJump);
}

void HeroController::RunJumpHero() {
    if (!mesStartJump) return;
    if (Modules::statusGame == StatusGame::flyScene) {
        mesStartJump = false;
        return;
    }
    // The divisor grows by 0.01 a call, from 1 to 1.5 after 50 calls, where the climb runs at two
    // thirds of its speed. It counts calls, not seconds.
    timeBeginJump = std::min(timeBeginJump + kClimbSlowStep, kClimbSlowMax);
    glm::vec3 p = transform()->position();
    const float step = Time::deltaTime() * speedJump / timeBeginJump;
    const float dy = maxHeightJump - p.y;
    // Lands exactly on the top when the rest is within one step: with 0.3 to go and a step of 0.5,
    // y becomes maxHeightJump and does not overshoot.
    p.y = std::abs(dy) <= step ? maxHeightJump : p.y + std::copysign(step, dy);
    p.z = 0.0f;
    transform()->SetPosition(p);
    // mesStartJump stays true at the top, so this is reached again on later calls and the hover
    // times can add up.
    if (maxHeightJump - p.y <= 0.0f) {
        SetFallJumpHero();
        return;
    }
    const bool flightClimb = (Modules::useJumper && p.y < jumpJumperHeight) ||
                             (Modules::useRocket && p.y < jumpRocketHeight) ||
                             (Modules::useCable && p.y < jumpCableHeight);
    // The comparisons are strict, so the camera stops being adjusted here once the flight has
    // reached its height.
    if (flightClimb) {
        SetCameraFollowTime(timeLerpJump * p.y);
        LowerCameraPitch();
    }
}

void HeroController::LowerCameraPitch() const {
    CameraController* cam = CameraController::OnMainCamera();
    if (!cam) return;
    // Falls by 70 a second and stops at 0: a value of 35 is gone after half a second.
    cam->deltaAngle.x = std::max(0.0f, cam->deltaAngle.x - kPitchDropPerSecond * Time::deltaTime());
}

// Each test that returns keeps the hero at the top for another call. StartFall is reached when
// none of them holds him.
void HeroController::SetFallJumpHero() {
    if (handleJumpSkisWall != kWallNone) {
        // The wall ride ends at the apex: back to the old lane.
        handleJumpSkisWall = kWallNone;
        GetCollWhenBack();
        HandleBackHero(0.5f);
        return;
    }
    RemoveSpeedSlow();
    // A jetpack or hoverbike holds the top until its timer panel closes.
    if (PanelShowUseItem::FindInColumn(TypeItems::jetpack) || PanelShowUseItem::FindInColumn(TypeItems::hoverbike))
        return;
    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        HoldBonusLaunch();
        return;
    }
    const float dt = Time::deltaTime();
    // The waits run one after another, not side by side: with power shoes, timeFallPower 0.2 and
    // timeFallNormal 0.1 give about 0.3 seconds of hover.
    if (Modules::useJumper && countTimeFallJumper < timeFallJumper) {
        countTimeFallJumper += dt;
        return;
    }
    if (Modules::usePower && countTimeFallPower < timeFallPower) {
        countTimeFallPower += dt;
        return;
    }
    if (countTimeFallNormal < timeFallNormal) {
        countTimeFallNormal += dt;
        return;
    }
    StartFall();
}

void HeroController::StartFall() {
    mesStartJump = false;
    checkFalling = true;
    // The body a flight made kinematic goes back to normal before the push is added. doneJumpHero
    // stays false, as the jump ends on landing.
    SetRigibodyNormal();
    RefreshOldPoint();
    AddForceHero(kFallPush);
    EndFlightItems();
}

void HeroController::HandleOnTerrain() {
    RefreshOldPoint();
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = false;
    ResetCameraFollowTime();
    statusHero = StatusHero::run;
    // A hero who lands rolling keeps the roll and does not go back to the run yet.
    if (!isDown) SetReturnRunBasic(false);
    // Comes last because a queued jump is tested against doneJumpHero, set above; earlier it would
    // just be queued again.
    AutoControlLast();
}

void HeroController::MoveDown(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    // Being in the air is no obstacle: doneJumpHero is not tested, so a roll can break off a jump.
    // A roll during a roll is queued.
    if (!doneBackHero || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove) addMoreMove = kQueueDown;
        return;
    }
    AdvanceGuide(3);
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
    SetRigibodyNormal();
    AddForceHero(kRollPush);
    PlayDownClip();
    // Height and point are halved together; ResetDown puts both originals back.
    SetBoxHeight(originScaleY * 0.5f, originPointY * 0.5f);
    isDown = true;
    // Stops RunJumpHero, which would otherwise go on lifting the hero against the push.
    mesStartJump = false;
    doneJumpHero = true;
    addMoreMove = kQueueNone;
    if (handleJumpSkisWall != kWallNone) {
        // A roll ends the wall ride: back to the old lane.
        GetCollWhenBack();
        HandleBackHero(1.0f);
    }
}

// True means a fall has begun, not that a roll was ended. Without a roll it does nothing, so
// callers need not test isDown.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
    if (!isDown) return false;
    handleJumpSkisWall = kWallNone;
    RemoveSpeedSlow();
    // Cleared before the call below, which starts no fall while isDown is set.
    isDown = false;
    SetBoxHeight(originScaleY, originPointY);
    return SetFallingAfterAction(addFore, checkDown);
}

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
    const StatusGame s = Modules::statusGame;
    if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || AnyFlight() || !doneJumpHero)
        return false;
    SetRigibodyNormal();
    if (addFore) AddForceHero(kFallPush);
    // The push above is given even if no fall follows. The falling clip starts only when asked for
    // and when the ground is further down than kLedgeDrop.
    if (!checkDown || isDown || CheckNearGround(kLedgeDrop)) return false;
    checkFalling = true;
    SetAniFalling();
    return true;
}

}  // namespace rw
