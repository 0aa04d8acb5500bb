// HeroController: the bonus road, from its pick-up and launch through the
// transition onto the bonus stretch, its boxes, to the drop back onto the
// normal track.
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/render/blob_shadow.h"
#include "game/hero/camera_controller.h"
#include "game/hero/clip_play.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/world/terrain_controller.h"

namespace rw {

namespace {
constexpr const char* kTransitionShown = "BGEffectBonusRoadShow";
constexpr float kCheckAgain = 0.1f;
constexpr float kBonusFall = -5.0f;  // below this the hero has left the bonus road
const glm::vec3 kChestViewPoint{0.0f, 19.5f, -5.5f};
const glm::vec3 kChestViewAngle{25.0f, 0.0f, 0.0f};
constexpr float kChestViewFollow = 1.0f;

// Rewards of a bonus box by reward kind 1..4: keys, boards, head starts,
// score boosters.
constexpr int kBoxReward[] = {15, 15, 10, 7};

// Tells whether the panel's animator has reached the shown state; a missing panel or animator
// counts as not shown.
bool TransitionShown() {
    const GameObject* panel = Modules::panelBGEffectBonus.get();
    const auto* animator = panel ? panel->GetComponent<Animator>() : nullptr;
    return animator && animator->IsInState(kTransitionShown);
}

void PlayLoopOnCamera(const AudioClipPtr& clip) {
    if (CameraController* cam = CameraController::OnMainCamera()) Modules::PlayAudioClipLoop(clip, cam->transform());
}
}  // namespace

void HeroController::StartBonusRoad(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = 2;
    Modules::useBonus = true;
    Modules::SetAllowHoverbike(false);
    // This status blocks pick-ups, and makes SetDownBonusRoad return at once, until
    // HoldBonusLaunch sets play again.
    Modules::statusGame = StatusGame::bonusEffect;
    Modules::runAffterDownBonus = false;
    SetAniAddBonus();
    JumpHero();
}

void HeroController::SetAniAddBonus() {
    for (TypeItems kind : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                           TypeItems::jetpack, TypeItems::hoverbike})
        RemoveProgress(kind);
    RemoveSkisItem(false);
    RemovePowerItem();
    RemoveMagnetItem(false);
    RemoveXPointItem();
    RemoveCableItem(false);
    RemoveRocketItem(false);
    // The run form goes back to plain running because the board and the magnet have just been
    // removed.
    typeAniRun = TypeAniRun::runNormal;
    PlayKind(TypeAniRun::runBonus);
}

// Toggles the shadow and the direct children but leaves the collider's object as it is, so the
// hero keeps its physical shape while unseen.
void HeroController::ShowHeroParts(bool show) {
    if (auto* shadow = gameObject()->GetComponent<BlobShadow>()) shadow->SetEnabled(show);
    for (Transform* child : transform()->children())
        if (child->gameObject() != myCollider.get()) child->gameObject()->SetActive(show);
}

// Keeps the hero at jumpBonusHeight through two stages. First it waits for the transition panel,
// then hides the hero and has the track build the bonus scene. When startBonusRoad is set, it
// shows the hero again and lets it fall.
void HeroController::HoldBonusLaunch() {
    glm::vec3 p = transform()->position();
    p.y = jumpBonusHeight;
    transform()->SetPosition(p);
    if (Modules::startBonusRoad) {
        // The track has turned the bonus road around: drop onto it.
        Modules::statusGame = StatusGame::play;
        // Cleared on use, so the next launch waits for its own signal.
        Modules::startBonusRoad = false;
        mesStartMove = mesStartBack = false;
        doneMoveLeftRight = doneBackHero = true;
        hideMeshBonus = false;
        ShowHeroParts(true);
        SetAniFalling();
        ResetCameraFollowTime();
        return;
    }
    // hideMeshBonus lets the steps below run once per launch; later calls just hold the height.
    if (hideMeshBonus || !TransitionShown()) return;
    hideMeshBonus = true;
    ShowHeroParts(false);
    numberLaneOld = numberLaneNew = 0;
    // The hero moves to the middle lane while hidden. oldPointBefore is updated with it, because
    // the bump code returns the hero to that x.
    transform()->SetPosition(glm::vec3(0.0f, p.y, 0.0f));
    oldPointBefore = transform()->position();
    if (EnemyController* pursuer = EnemyController::Main()) pursuer->HideMesh();
    if (TerrainController* track = TerrainController::OnMainCamera()) track->SetBonusScene();
    if (CameraController* cam = CameraController::OnMainCamera())
        cam->SetPointAngle(kChestViewPoint, kChestViewAngle, Modules::timeShowChest, kChestViewFollow);
    PlayLoopOnCamera(Modules::audioRoadBonus);
    CloseWithTrigger(Modules::panelBGEffectBonus.get());
}

void HeroController::EatBonusBox() {
    if (!Modules::useBonus) return;  // a box off the bonus road gives nothing
    Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
    // Kinds 1 to 4 map to table entries 0 to 3: kind 3 gives kBoxReward[2], which is 10.
    const int kind = Random::Range(1, 5);
    Modules::BonusMissionsChallenge(kind, "", kBoxReward[kind - 1], glm::vec3(0.0f));
    SetDownBonusRoad(2);
}

// Returns true on each call while the hero is below the limit and useBonus is set. Repeated calls
// do no harm, since SetDownBonusRoad ignores them once the status is bonusEffect.
bool HeroController::CheckBonusFall() {
    if (!Modules::useBonus || transform()->position().y >= kBonusFall) return false;
    SetDownBonusRoad(0);
    return true;
}

// Starts leaving the bonus road. typeAni picks the clip shown meanwhile: 0 for falling off the
// road, 1 for a crash, and any other value, such as the 2 from a bonus box, for the idle clip.
void HeroController::SetDownBonusRoad(int typeAni) {
    if (Modules::statusGame == StatusGame::bonusEffect) return;
    overBonusRoad = true;
    Modules::statusGame = StatusGame::bonusEffect;
    if (typeAni == 1) PlayKind(TypeAniRun::dieBack);
    else if (typeAni == 0) SetAniFalling();
    else CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0.0f, kNoSpeedCap);
    OpenWithTrigger(Modules::panelBGEffectBonus.get());
    Invoke("CheckEffectBonusDone", kCheckAgain);
}

// Calls itself again every 0.1 seconds until the panel is shown, and only then moves the hero and
// changes the scene, so the jump in position happens behind the panel.
void HeroController::CheckEffectBonusDone() {
    if (!TransitionShown()) {
        Invoke("CheckEffectBonusDone", kCheckAgain);
        return;
    }
    RemoveSpeedSlow();
    Modules::useBonus = false;
    Modules::SetAllowHoverbike(true);
    numberLaneOld = numberLaneNew = 0;
    transform()->SetPosition(glm::vec3(0.0f, jumpCableHeight, 0.0f));
    ResetStatus();
    doneJumpHero = false;
    // Together with the drop from jumpCableHeight, this makes the next floor contact count as a
    // landing in ReactToContact.
    checkFalling = true;
    SetAniFalling();
    SetRigibodyNormal();
    AddForceHero(kFallPush);
    // HoldBonusLaunch hid the pursuer. It reappears only if it was still close, and UpdateFarEnemy
    // is queued for it.
    if (Modules::distanceEnemy < 2) {
        if (EnemyController* pursuer = EnemyController::Main()) pursuer->ShowMesh();
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    ResetCameraFollowTime();
    if (TerrainController* track = TerrainController::OnMainCamera()) track->SetNewScene(-1);
    Modules::runAffterDownBonus = true;
    PlayLoopOnCamera(Modules::audioBackgrond);
    CloseWithTrigger(Modules::panelBGEffectBonus.get());
    // Set near the end, after the hero and scene are in place, because contacts and pick-ups act
    // again once the status is play.
    Modules::statusGame = StatusGame::play;
    overBonusRoad = false;
}

}  // namespace rw
