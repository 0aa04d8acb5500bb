// HeroController: the board takes a crash in the hero's place, clearing the
// track around it, and is lost.
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/barrier_controller.h"
#include "game/world/item_information.h"
#include "game/world/play_particle.h"

namespace rw {

namespace {
void PlayEffect(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (auto* pooled = effect->GetComponent<PlayParticle>()) pooled->Play(false);
    else if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

// Gates and tunnel markers steer the camera and the head start: a board save
// keeps them.
bool SurvivesBoardSave(TypeItems kind) {
    return kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner;
}
}  // namespace

void HeroController::RebornSkis() {
    PlayEffect(Modules::parSkisCollider.get());
    Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
    const GameObject* hero = Modules::mainCharacter.get();
    const glm::vec3 centre = (hero ? hero : gameObject())->transform()->position();
    for (Collider* col : Physics::OverlapSphere(centre, Modules::rangeReborn * Modules::speedGame)) {
        GameObject* go = col->gameObject();
        if (const auto* barrier = go->GetComponent<BarrierInformation>()) {
            GameObject* parent = barrier->parentBarrier.get();
            if (!parent || barrier->neverDestroy) continue;
            if (auto* controller = parent->GetComponent<BarrierController>()) controller->ResetBarrier();
            parent->SetActive(false);
        } else if (auto* item = go->GetComponent<ItemInformation>()) {
            if (SurvivesBoardSave(item->typeItem)) continue;
            item->ResetItem();
            go->SetActive(false);
        }
    }
    LoseBoard();
    Modules::distanceEnemy = 2;
    statusHero = StatusHero::run;
}

void HeroController::LoseBoard() {
    if (!Modules::useSkis) return;
    Modules::useSkis = false;
    Modules::RemoveModelUseItem(transform(), "Skis");
    skisNow = nullptr;
    SetAniRemoveSkis();
}

}  // namespace rw
