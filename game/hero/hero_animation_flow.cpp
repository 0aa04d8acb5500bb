// HeroController: the return to the run clip when an action clip ends, the
// end of the balloon rise and the crash clip that opens the crack panel.
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

bool HeroController::ClipFinished() const {
    const Animation* player = aniHero.get();
    return player && !aniNow_.empty() && !player->IsPlaying(aniNow_);
}

void HeroController::ReturnRunBasic() {
    if (!ClipFinished()) return;
    switch (Modules::statusGame) {
        case StatusGame::flyScene:
            if (mesAniRunNow == TypeAniRun::balloonDown) {
                SetReturnRunBasic(true);
                Modules::statusGame = StatusGame::play;
            } else if (mesAniRunNow == TypeAniRun::balloonUp) {
                PlayKind(TypeAniRun::balloonDriver);
                FlyBalloon();
            }
            break;
        case StatusGame::over:
            if (statusHero == StatusHero::fallB) ShowPanelCrack();
            break;
        case StatusGame::play:
            if (!IsRunKind(mesAniRunNow)) SetReturnRunBasic(true);
            break;
        default: break;
    }
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
    if (ResetDown(true, true) || overBonusRoad) return;
    // A finished jump or fall clip waits for the landing.
    if (autoReturn && !CheckAniAllowReturnRun()) return;
    const bool onBoard = typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet;
    if (mesAniRunNow == TypeAniRun::callSkis) {
        if (onBoard) PlayRunClip();
        RemoveSpeedSlow();
        statusHero = StatusHero::run;
        return;
    }
    PlayRunClip();
    if (onBoard) {
        if (GameObject* board = skisHide.get()) board->SetActive(true);
    }
    statusHero = StatusHero::run;
    AutoControlLast();
}

}  // namespace rw
