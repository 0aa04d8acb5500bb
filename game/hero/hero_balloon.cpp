// HeroController: the balloon flight, from the pick-up through the rise, the
// ride at its height while the track changes scene, to the fall.
#include "engine/core/time.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/effects/change_height_fog.h"
#include "game/world/high_items_controller.h"
#include "game/world/terrain_controller.h"

namespace rw {

namespace {
const glm::vec3 kBalloonCameraRaise{0.0f, 3.0f, 0.0f};
}  // namespace

void HeroController::StartBalloon(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    RemoveEffectItemFly();
    ResetStatus();
    Modules::distanceEnemy = 2;
    Modules::statusGame = StatusGame::flyScene;
    SetAniAddBalloon();
    if (CameraController* cam = CameraController::OnMainCamera()) cam->UpdateDeltaPoint(kBalloonCameraRaise);
    if (HighItemsController* items = HighItemsController::Instance()) items->ResetAllItems();
}

// Clears what would compete with the balloon: the jetpack and hoverbike timers, the cable and
// rocket models and the jumper flag. The balloon clip comes last, so it is the one left playing.
void HeroController::SetAniAddBalloon() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideBoardWhileFlying();
    DropFlightModel(Modules::useCable, "Cable");
    DropFlightModel(Modules::useRocket, "Rocket");
    Modules::useJumper = false;
    SetAniAfterFall();
    PlayKind(TypeAniRun::balloonUp);
}

void HeroController::FlyBalloon() {
    // While this is false, ReactToContact ignores floor contacts, so touching ground during the
    // rise does not count as a landing.
    checkFalling = false;
    ResetCameraFollowTime();
    speedFlying = numSpeedAct * speedBalloonFly;
    SetClimbBody(true);
    mesFlyBalloon = true;
    ChangeHeightFog::SetFlying(true);
    runTimeFlying = 0.0f;
}

void HeroController::RunFlyBalloon() {
    if (!mesFlyBalloon) return;
    glm::vec3 p = transform()->position();
    const float step = speedFlying * Time::deltaTime();
    // The last step snaps to the exact height, which the test below relies on. With a step of 0.3,
    // a hero 1.0 short rises by 0.3, and one 0.2 short lands on balloonHeight.
    p.y = balloonHeight - p.y <= step ? balloonHeight : p.y + step;
    p.z = 0.0f;
    transform()->SetPosition(p);
    if (p.y < balloonHeight) {
        LowerCameraPitch();
        return;
    }
    // isFlying makes this run once per flight, on the first frame at full height. The ride timer
    // below also advances only from there, so the rise does not use up timeFlying.
    if (!isFlying) {
        if (TerrainController* track = TerrainController::OnMainCamera()) track->SetNewScene(-1);
        isFlying = true;
    }
    runTimeFlying += Time::deltaTime();
    if (runTimeFlying >= timeFlying) SetFallBalloon();
}

// Ends the ride but not the flight's fog. Setting checkFalling lets the next floor contact reach
// LandBalloon, which ends the fog and parks the balloon.
void HeroController::SetFallBalloon() {
    RemoveSpeedSlow();
    checkFalling = true;
    isFlying = false;
    mesFlyBalloon = false;
    SetRigibodyNormal();
    if (CameraController* cam = CameraController::OnMainCamera()) cam->ResetDeltaPoint();
}

void HeroController::EndBalloonFog() { ChangeHeightFog::SetFlying(false); }

}  // namespace rw
