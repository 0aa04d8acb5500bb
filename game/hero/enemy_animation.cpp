// EnemyController: the clip that shows the hero's action, the menu poses and
// the clip at the end of a run (the grab after a catch, standing after any
// other crash).
#include "game/hero/clip_play.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

void EnemyController::CallAniNew(const std::string& clip, StatusHero typeAni, bool loopAni, float speedMore,
                                 float speedAdd, float maxSpeed) {
    const float speed = ClipSpeed(numEditSpeed, speedMore, speedAdd, maxSpeed);
    if (!PlayClipFromStart(aniEnemy.get(), clip, speed, loopAni)) return;
    mesRunAniNow = typeAni;
    aniNow_ = clip;
}

float EnemyController::CallAniMenu(const std::string& clip, float speedAni) {
    const AnimationState* state = PlayClip(aniEnemy.get(), clip, speedAni, true);
    if (!state) return 0.0f;
    aniNow_ = clip;
    return ClipDuration(*state, speedAni);
}

bool EnemyController::ClipPlaying() const {
    const Animation* player = aniEnemy.get();
    return player && player->IsPlaying(aniNow_);
}

void EnemyController::PlayRun() {
    CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::ShowAction(StatusHero action) {
    switch (action) {
        case StatusHero::fall:
            CallAniNew(aniFall, action, false, 1.0f, 0.0f, kNoSpeedCap);
            break;
        case StatusHero::jump:
            CallAniNew(aniJump, action, false, 1.0f, 0.0f, kNoSpeedCap);
            break;
        case StatusHero::run:
            PlayRun();
            break;
        default:
            break;
    }
}

void EnemyController::ChooseEndClip() {
    const HeroController* hero = myHero.get();
    if (!hero) return;
    const StatusHero fallen = hero->statusHero;
    if (fallen == StatusHero::fallC) {
        CallAniNew(aniAttack, fallen, false, 1.0f, 0.0f, kNoSpeedCap);
    } else if (fallen == StatusHero::fallA || fallen == StatusHero::fallB) {
        CallAniNew(aniStan, fallen, false, 1.0f, 0.0f, kNoSpeedCap);
    } else {
        return;  // not down yet: looked at again next frame
    }
    overGame = true;
}

}  // namespace rw
