// HeroController: the flights (jetpack, hoverbike, trampoline) from their
// pick-up to the fall that ends them, and the speed effect while flying.
#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "game/hero/clip_play.h"
#include "game/hero/hero_animation_kinds.h"
#include "game/hero/hero_controller.h"
#include "game/hero/run_effects.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// Starts and ends the three flights, which share one speed effect, one widened box and a flag each
// in Modules. A pick-up moves the hero to the item's lane, raises the flag, sets speed and form,
// and then jumps. Taking up one flight clears the flags of the others. EndFlightItems closes
// whichever is on through EndFlight, which undoes the flag, the model and the speed together.
constexpr int kIconRocket = 3, kIconCable = 5;
constexpr float kTrampolineSpeed = 0.75f;

void StopEffect(GameObject* effect) {
    if (!effect) return;
    if (auto* ps = effect->GetComponentInChildren<ParticleSystem>()) ps->Stop();
}
}  // namespace

void HeroController::CreateEffectItemFly(float speedMore) {
    // Assigned from the base value, not multiplied into the current one, so repeated pick-ups do
    // not compound: a base of 2 with 0.75 gives 1.5 each time. The width below likewise starts
    // from the original size.
    Modules::speedAddMoreUse = Modules::speedAddUseRocket * speedMore;
    PlayEffect(Modules::parSpeedFly.get());
    SetBoxWidth(originScaleX * 2.0f);  // a wider catch area for pick-ups
}

void HeroController::RemoveEffectItemFly() {
    // Sets plain speed outright, discarding any other factor held there, so a new flight's speed
    // must be set after an old flight is removed this way.
    Modules::speedAddMoreUse = 1.0f;
    StopEffect(Modules::parSpeedFly.get());
    SetBoxWidth(originScaleX);
}

void HeroController::SetBoxWidth(float width) const {
    BoxCollider* box = HeroBox();
    if (!box) return;
    const glm::vec3 size = box->size();
    box->SetSize({width, size.y, size.z});
}

void HeroController::StartFlight(TypeItems kind, float pointXItems) {
    const bool rocket = kind == TypeItems::jetpack;
    bool& flag = rocket ? Modules::useRocket : Modules::useCable;
    // Tested before the flag is raised: picking up the same flight again keeps the worn model and
    // only renews the panel, speed and climb.
    if (!flag) WearModel(rocket ? Modules::itemRocket : Modules::itemCable, rocket ? "Rocket" : "Cable");
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = 2;
    flag = true;
    Modules::SetPanelShowItem(kind, ItemIcon(rocket ? kIconRocket : kIconCable));
    CreateEffectItemFly(1.0f);
    if (rocket) SetAniAddRocket();
    else SetAniAddCable();
    JumpHero();
}

void HeroController::StartTrampoline(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = 2;
    Modules::useJumper = true;
    // The flight it replaces ends first, so that its end leaves this speed.
    SetAniAddJumper();
    CreateEffectItemFly(kTrampolineSpeed);
    JumpHero();
}

void HeroController::HideBoardWhileFlying() {
    // When nothing is returned, the handle from an earlier flight is kept.
    if (GameObject* board = Modules::HideModelUseItem(transform(), "Skis")) skisHide = board;
}

void HeroController::DropFlightModel(bool& flag, const char* model) {
    // Unlike EndFlight, this leaves the clip, speed and box width alone, because the flight taking
    // over uses them.
    if (!flag) return;
    flag = false;
    Modules::RemoveModelUseItem(transform(), model);
}

void HeroController::SetAniAddRocket() {
    SetAniAddFlight(TypeItems::hoverbike, Modules::useCable, "Cable",
                    Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket);
}

void HeroController::SetAniAddCable() {
    SetAniAddFlight(TypeItems::jetpack, Modules::useRocket, "Rocket",
                    Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable);
}

void HeroController::SetAniAddFlight(TypeItems other, bool& otherFlag, const char* otherModel, TypeAniRun form) {
    RemoveProgress(other);
    HideBoardWhileFlying();
    DropFlightModel(otherFlag, otherModel);
    // The trampoline wears no model, so clearing the flag is enough; RemoveJumperItem would also
    // reset the speed StartFlight has just set.
    Modules::useJumper = false;
    ChangeForm(form);
}

void HeroController::SetAniAddJumper() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideBoardWhileFlying();
    // Passing false skips the clip change, as the trampoline clip follows at once.
    if (Modules::useCable) RemoveCableItem(false);
    if (Modules::useRocket) RemoveRocketItem(false);
    typeAniRun = TypeAniRun::runJumper;
    // The throw plays once, at its own pace; a return to running loops it.
    CallAniNew(aniRunJumper, TypeAniRun::runJumper, false, 1.0f, 0.0f, kNoSpeedCap);
    ResetDown(false, false);
}

void HeroController::EndFlight(bool& flag, const char* model, TypeAniRun fall, bool setAni) {
    flag = false;
    if (model) Modules::RemoveModelUseItem(transform(), model);
    if (setAni) {
        // Checks whether the hero still shows the form of the flight that is ending; if the form
        // has already changed, the other rule applies. With setAni false the caller must set form
        // and clip itself.
        if (FlightFallKind(typeAniRun) == fall) SetAniRemoveJumperRocketCable();
        else SetAniAfterFall();
    }
    RemoveEffectItemFly();
}

void HeroController::RemoveRocketItem(bool setAni) {
    EndFlight(Modules::useRocket, "Rocket", TypeAniRun::fallRocket, setAni);
}

void HeroController::RemoveCableItem(bool setAni) {
    EndFlight(Modules::useCable, "Cable", TypeAniRun::fallCable, setAni);
}

void HeroController::RemoveJumperItem(bool setAni) {
    EndFlight(Modules::useJumper, nullptr, TypeAniRun::fallJumper, setAni);
}

void HeroController::EndFlightItems() {
    if (!AnyFlight()) return;
    // The flight ends with the fall from its top.
    if (Modules::useJumper) RemoveJumperItem(true);
    // Each flag is tested on its own, so flags left on together are all cleared. AnyFlight has to
    // be asked first, since these removals clear what it reads.
    if (Modules::useRocket) RemoveRocketItem(true);
    if (Modules::useCable) RemoveCableItem(true);
    ResetCameraFollowTime();
}

}  // namespace rw
