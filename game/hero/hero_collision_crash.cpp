// HeroController: the stumble that lets the pursuer close in (and reach a
// hero left standing at the hurdle), the crash with its kinds, the hand-over
// to the save-me box, the crack panel, and the stop after a won live race.
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"

namespace rw {

namespace {
constexpr float kKnockedBackFollow = 0.01f;  // the camera stays put as the hero flies back

void StopRecording() {
    SendToMainPage("ButtonStopRecord");
}
}  // namespace

void HeroController::ColliderObjectSlowSpeed() {
    if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
    Modules::distanceEnemy -= 1;
    if (Modules::distanceEnemy <= 0) {
        if (Modules::useSkis) {
            // The board is lost instead of the run.
            LoseBoard();
            Modules::distanceEnemy = 2;
            statusHero = StatusHero::run;
        } else {
            ColliderWithBarrier(TypeFalling::policeCatch);
        }
    } else if (!AnyFlight()) {
        Modules::speedAddMoreUse = Modules::speedSlowCollider;
        // The pursuer's time near starts now; a call left from a restart
        // would cut it short.
        CancelInvoke("UpdateFarEnemy");
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

void HeroController::UpdateFarEnemy() {
    if (HeldByStumble()) {
        // Still standing at the hurdle when the pursuer's time near runs
        // out: it reaches the hero, as a second stumble would. A board takes
        // it, clearing the way, and the run goes on.
        if (Modules::useSkis) {
            RebornSkis();
            RemoveSpeedSlow();
        } else {
            ColliderWithBarrier(TypeFalling::policeCatch);
        }
        return;
    }
    Modules::distanceEnemy += 1;
    if (Modules::distanceEnemy >= 3) Modules::distanceEnemy = 2;
}

bool HeroController::HeldByStumble() const {
    return Modules::statusGame == StatusGame::play && Modules::speedAddMoreUse < 1.0f && !AnyFlight() &&
           !mesStartMove && !mesStartJump && !mesStartBack && !isDown;
}

void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
    const StatusGame s = Modules::statusGame;
    // A hero already down (stopped, or crashed and waiting for the save-me
    // box) cannot crash again.
    if (s == StatusGame::stop || s == StatusGame::over) return;
    if (Modules::useBonus) {
        SetDownBonusRoad(1);
        return;
    }
    mesStartJump = false;
    doneJumpHero = true;
    SetBackObjectFollow();
    HandleBackHero(1.0f);
    CancelInvoke();
    const float saveMeDelay = SetCrashState(typeDie);
    if (GameObject* challenge = Modules::panelChallenge.get()) challenge->SetActive(false);
    Modules::statusGame = StatusGame::over;
    Invoke("ShowBoxSaveMe", saveMeDelay);
}

float HeroController::SetCrashState(TypeFalling typeDie) {
    switch (typeDie) {
        case TypeFalling::front:
            statusHero = StatusHero::fallA;
            PlayKind(TypeAniRun::dieFront);
            return 1.0f;
        case TypeFalling::back:
            statusHero = StatusHero::fallA;
            PlayKind(TypeAniRun::dieBack);
            return 1.0f;
        case TypeFalling::backScene:
            statusHero = StatusHero::fallB;
            PlayKind(TypeAniRun::dieBackScene);
            SetCameraFollowTime(kKnockedBackFollow);
            return 2.0f;
        default:  // caught by the pursuer
            statusHero = StatusHero::fallC;
            PlayKind(TypeAniRun::dieCatch);
            Modules::distanceEnemy = 0;
            if (EnemyController* enemy = EnemyController::Main()) enemy->SetNearFarPoint(false);
            return 3.0f;
    }
}

void HeroController::ShowBoxSaveMe() {
    if (Modules::statusGame == StatusGame::stop) return;
    StopRecording();
    if (Modules::startViewOnline) {
        if (GameObject* network = Modules::networkManager.get()) network->SendMessage("CancelRoom");
        return;
    }
    if (Modules::statusGame != StatusGame::over) return;
    OpenAndStart(Modules::mesSaveMeBox.get(), "StartShowMessage");
}

void HeroController::ShowPanelCrack() {
    GameObject* panel = Modules::panelCrackGlass.get();
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
    ResetCameraFollowTime();
}

void HeroController::SetStopGame() {
    SetRigibodyNormal();
    PlayKind(TypeAniRun::idleMenu);
    statusHero = StatusHero::fallB;
    Modules::statusGame = StatusGame::stop;
    StopRecording();
    CancelInvoke();
}

}  // namespace rw
