// HeroController: the clip played for each move in every run form, the guards
// that read the clip kind, the rules that switch the run form, and menu clips.
#include "engine/core/random.h"
#include "game/hero/clip_play.h"
#include "game/hero/hero_animation_kinds.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// A lasting object for the functions that return a reference; a temporary would dangle.
const std::string kNoClip;
}  // namespace

void HeroController::CallAniNew(const std::string& aniClip, TypeAniRun typeAni, bool loopAni,
                                float speedMore, float speedAdd, float maxSpeed) {
    const float speed = ClipSpeed(numSpeedAni, speedMore, speedAdd, maxSpeed);
    // The kind is recorded after the clip has really started, so the guards that read mesAniRunNow
    // never see a move that failed to play.
    if (!PlayClipFromStart(aniHero.get(), aniClip, speed, loopAni)) return;
    mesAniRunNow = typeAni;
    aniNow_ = aniClip;
}

float HeroController::CallAniMenu(const std::string& aniClip, float speedAni, bool loopAni) {
    // Leaves mesAniRunNow alone: the guards go on seeing the kind played before the menu clip.
    AnimationState* state = PlayClip(aniHero.get(), aniClip, speedAni, loopAni);
    if (!state) return 0.0f;
    aniNow_ = aniClip;
    return ClipDuration(*state, speedAni);
}

const std::string& HeroController::PickClip(const std::vector<std::string>& list) const {
    if (list.empty()) return kNoClip;
    // Relies on Range leaving out its upper bound: a list of 3 must give 0 to 2.
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

const std::string& HeroController::ClipOfKind(TypeAniRun kind) const {
    const AniKindSpec& k = AniKindOf(kind);
    if (k.clip) return this->*k.clip;
    if (k.clips) return PickClip(this->*k.clips);
    return kNoClip;
}

bool HeroController::PlayKind(TypeAniRun kind) {
    const AniKindSpec& k = AniKindOf(kind);
    // Picked once and passed on. A second call could draw another variant from the list than the
    // one checked below.
    const std::string& clip = ClipOfKind(kind);
    Animation* player = aniHero.get();
    // A kind without a clip, such as none, stops here with the current clip and mesAniRunNow
    // untouched, so callers may pass none freely.
    if (clip.empty() || !player || !player->GetState(clip)) return false;
    float cap = kNoSpeedCap;
    if (k.cap == AniCap::one) cap = 1.0f;
    if (k.cap == AniCap::shared) cap = Modules::maxSpeedAni;
    CallAniNew(clip, kind, k.loop, k.speedMore, k.addMore ? Modules::moreSpeedAni : 0.0f, cap);
    return true;
}

bool HeroController::CheckAniRunBasic() const { return IsRunKind(mesAniRunNow); }
// False during a jump or fall kind, which makes SetReturnRunBasic wait for the landing when a clip
// merely runs out.
bool HeroController::CheckAniAllowReturnRun() const { return !IsJumpOrFallKind(mesAniRunNow); }
// A fall kind does not block a jump here, while a jump kind does; a roll, below, is refused in
// flight alone.
bool HeroController::CheckAniAllowJump() const { return !IsJumpKind(mesAniRunNow) && !AnyFlight(); }
bool HeroController::CheckAniAllowDown() const { return !AnyFlight(); }
bool HeroController::CheckAniAllowSkis() const { return !Modules::useSkis && !AnyFlight(); }

const std::string& HeroController::RunClip() const {
    return IsRunKind(typeAniRun) ? ClipOfKind(typeAniRun) : kNoClip;
}

void HeroController::PlayRunClip() {
    if (IsRunKind(typeAniRun)) PlayKind(typeAniRun);
}

void HeroController::ChangeForm(TypeAniRun form) {
    // The form rules answer none when there is nothing to switch, for example adding a magnet to
    // runJumper; the form and its clip then stay.
    if (form == TypeAniRun::none) return;
    typeAniRun = form;
    PlayRunClip();
}

void HeroController::PlaySideClip(bool moveLeft) { PlayKind(SideMoveKind(moveLeft, typeAniRun)); }

void HeroController::PlayJumpClip() { PlayKind(JumpKind(typeAniRun, Modules::usePower)); }

void HeroController::PlayDownClip() { PlayKind(DownKind(typeAniRun)); }

void HeroController::SetAniFalling() {
    PlayKind(FallKind(typeAniRun));
    // Set even when the form has no fall clip, as in the flight forms.
    statusHero = StatusHero::fall;
}

void HeroController::PlayAniSeeSide() {
    if (Modules::statusGame != StatusGame::play || typeAniRun != TypeAniRun::runNormal) return;
    PlayKind(Random::Range(0, 2) == 0 ? TypeAniRun::seeSideLeft : TypeAniRun::seeSideRight);
}

void HeroController::SetAniAddMagnet() {
    ChangeForm(FormWithMagnet(typeAniRun));
    ResetDown(false, false);
}

void HeroController::SetAniRemoveMagnet() {
    ChangeForm(FormWithoutMagnet(typeAniRun));
    ResetDown(false, false);
}

void HeroController::SetAniRemoveSkis() {
    ChangeForm(FormWithoutSkis(typeAniRun));
    ResetDown(false, false);
}

// Changes the form without playing it, so a fall clip just started is not cut off.
void HeroController::SetAniAfterFall() { typeAniRun = GroundForm(Modules::useSkis, Modules::useMagnet); }

void HeroController::SetAniRemoveJumperRocketCable() {
    // The fall clip must be chosen first, while typeAniRun still holds the flight form. After
    // SetAniAfterFall it would be a ground form, for which FlightFallKind gives none.
    PlayKind(FlightFallKind(typeAniRun));
    SetAniAfterFall();
}

}  // namespace rw
