/*
 * Starts particle effects and clears the track around a point. Clearing takes the colliders inside
 * a sphere, tells barriers from pick-ups by their component, and resets and hides them without
 * destroying them.
 */
#include "game/hero/run_effects.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/world/barrier_controller.h"
#include "game/world/barrier_information.h"
#include "game/world/item_information.h"
#include "game/world/play_particle.h"

namespace rw {

namespace {
// Gates and tunnel markers steer the camera and the head start: clearing keeps them.
bool SurvivesClearing(TypeItems kind) {
    return kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner;
}
}  // namespace

void PlayEffect(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    // The pooled player is preferred when an object has both components.
    if (auto* pooled = effect->GetComponent<PlayParticle>()) pooled->Play(false);
    else if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

void ClearRoadAround(const glm::vec3& centre, float radius) {
    for (Collider* col : Physics::OverlapSphere(centre, radius)) {
        GameObject* go = col->gameObject();
        if (const auto* barrier = go->GetComponent<BarrierInformation>()) {
            // The collider's object only points to its barrier; the parent is what gets reset and
            // hidden. Several colliders can share one parent, which is then handled more than
            // once.
            GameObject* parent = barrier->parentBarrier.get();
            if (!parent || barrier->neverDestroy) continue;
            if (auto* controller = parent->GetComponent<BarrierController>()) controller->ResetBarrier();
            parent->SetActive(false);
        } else if (auto* item = go->GetComponent<ItemInformation>()) {
            if (SurvivesClearing(item->typeItem)) continue;
            // Reset while still active, then hidden.
            item->ResetItem();
            go->SetActive(false);
        }
    }
}

}  // namespace rw
