// HeroController: the clip played for each move in the on-foot and board
// forms, the guards that read the clip kind, and the return to running when
// an action clip ends.
#include "engine/core/random.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kNoCap = -1.0f;
const std::string kNoClip;
}  // namespace

void HeroController::CallAniNew(const std::string& aniClip, TypeAniRun typeAni, bool loopAni,
                                float speedMore, float speedAdd, float maxSpeed) {
    Animation* player = aniHero.get();
    AnimationState* state = player && !aniClip.empty() ? player->GetState(aniClip) : nullptr;
    if (!state) return;
    mesAniRunNow = typeAni;
    float speed = numSpeedAni * speedMore + speedAdd;
    if (maxSpeed != kNoCap && speed > maxSpeed) speed = maxSpeed;
    player->Play(aniClip);
    state->speed = speed;
    state->time = 0;
    state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
    aniNow_ = aniClip;
}

bool HeroController::CheckAniRunBasic() const { return IsRunKind(mesAniRunNow); }
bool HeroController::CheckAniAllowReturnRun() const { return !IsJumpOrFallKind(mesAniRunNow); }
bool HeroController::CheckAniAllowJump() const { return !IsJumpKind(mesAniRunNow) && !AnyFlight(); }
bool HeroController::CheckAniAllowDown() const { return !AnyFlight(); }
bool HeroController::CheckAniAllowSkis() const { return !Modules::useSkis && !AnyFlight(); }

int HeroController::FormIndex() const {
    const int f = static_cast<int>(typeAniRun) - static_cast<int>(TypeAniRun::runNormal);
    return f >= 0 && f <= 3 ? f : -1;
}

const std::string& HeroController::PickClip(const std::vector<std::string>& list) const {
    if (list.empty()) return kNoClip;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

const std::string& HeroController::RunClip() const {
    const std::string* clips[] = {&aniRunNormal, &aniRunMagnet, &aniRunSkis, &aniRunSkisMagnet};
    const int f = FormIndex();
    return f < 0 ? kNoClip : *clips[f];
}

void HeroController::PlayRunClip() {
    CallAniNew(RunClip(), typeAniRun, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void HeroController::PlaySideClip(bool moveLeft) {
    const int f = FormIndex();
    if (f < 0) return;
    const std::string* left[] = {&aniLeftNormal, &aniLeftMagnet, &aniLeftSkis, &aniLeftSkisMagnet};
    const std::string* right[] = {&aniRightNormal, &aniRightMagnet, &aniRightSkis, &aniRightSkisMagnet};
    const TypeAniRun first = moveLeft ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight;
    CallAniNew(*(moveLeft ? left : right)[f], FormKind(first, typeAniRun), false, 0.75f, 0.0f, kNoCap);
}

void HeroController::PlayJumpClip() {
    const int f = FormIndex();
    if (f < 0) return;
    const std::vector<std::string>* plain[] = {&aniJumpNormal, &aniJumpMagnet, &aniJumpSkis,
                                               &aniJumpSkisMagnet};
    const std::vector<std::string>* power[] = {&aniJumpPower, &aniJumpMagnetPower, &aniJumpSkisPower,
                                               &aniJumpSkisMagnetPower};
    const bool withPower = Modules::usePower;
    const auto kind = static_cast<TypeAniRun>(static_cast<int>(TypeAniRun::jumpNormal) + 2 * f +
                                              (withPower ? 1 : 0));
    // On foot the power jump loops until the landing replaces it.
    const bool loops = kind == TypeAniRun::jumpPower || kind == TypeAniRun::jumpMagnetPower;
    CallAniNew(PickClip(*(withPower ? power : plain)[f]), kind, loops, loops ? 2.0f : 1.75f, 0.0f, kNoCap);
}

void HeroController::PlayDownClip() {
    const int f = FormIndex();
    if (f < 0) return;
    const std::vector<std::string>* clips[] = {&aniDownNormal, &aniDownMagnet, &aniDownSkis,
                                               &aniDownSkisMagnet};
    CallAniNew(PickClip(*clips[f]), FormKind(TypeAniRun::downNormal, typeAniRun), false, 1.0f, 0.0f,
               kNoCap);
}

void HeroController::SetAniFalling() {
    const int f = FormIndex();
    if (f >= 0) {
        const std::string* clips[] = {&aniFallNormal, &aniFallMagnet, &aniFallSkis, &aniFallSkisMagnet};
        CallAniNew(*clips[f], FormKind(TypeAniRun::fallNormal, typeAniRun), false, 1.0f, 0.0f, kNoCap);
    }
    statusHero = StatusHero::fall;
}

bool HeroController::ClipFinished() const {
    const Animation* player = aniHero.get();
    return player && !aniNow_.empty() && !player->IsPlaying(aniNow_);
}

void HeroController::ReturnRunBasic() {
    if (Modules::statusGame == StatusGame::play && !IsRunKind(mesAniRunNow) && ClipFinished())
        SetReturnRunBasic(true);
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
    if (ResetDown(true, true) || overBonusRoad) return;
    if (autoReturn && !CheckAniAllowReturnRun()) return;
    if (mesAniRunNow == TypeAniRun::callSkis) {
        if (typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet) PlayRunClip();
        RemoveSpeedSlow();
        statusHero = StatusHero::run;
        return;
    }
    PlayRunClip();
    statusHero = StatusHero::run;
    AutoControlLast();
}

}  // namespace rw
