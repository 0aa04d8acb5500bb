// HeroController: rays straight down and up from the ray point, for the
// ground under the hero, the ground under the middle lane and the roof.
#include <cmath>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/barrier_information.h"
#include "game/world/bonus_road_down.h"

namespace rw {

namespace {
// Answers questions about height with vertical rays. CastFromPoint starts at the hero's ray point
// and serves both the ground test and the roof tests, while GetGroundNear goes down the middle
// lane whatever lane he is in. All of them go through CastSolid, which leaves out triggers and the
// hero's own layer.
constexpr int kGroundRays = 6;
constexpr float kStepBelowHit = 0.1f;

bool CastSolid(const glm::vec3& from, const glm::vec3& dir, RaycastHit& hit) {
    static const int kHeroLayer = Layers::NameToLayer("KVR-Hero");
    // Clears the hero's bit, as a ray that starts at his body could otherwise hit him first.
    const int mask = Physics::kDefaultRaycastLayers & ~(1 << kHeroLayer);
    return Physics::Raycast(from, dir, &hit, Physics::kInfinity, mask, QueryTriggerInteraction::Ignore);
}
}  // namespace

glm::vec3 HeroController::RayOrigin() const {
    GameObject* point = pointCheckRay.get();
    return point ? point->transform()->position() : transform()->position();
}

bool HeroController::CastFromPoint(const glm::vec3& dir, RaycastHit& hit) const {
    return CastSolid(RayOrigin(), dir, hit);
}

bool HeroController::CheckNearGround(float heightCheck) const {
    RaycastHit hit;
    // No ground at all counts as near, so SetFallingAfterAction starts no fall there.
    if (!CastFromPoint(glm::vec3(0, -1, 0), hit)) return true;
    // Over a BonusRoadDown its trap status decides and the distance is not looked at.
    if (const auto* trap = hit.collider->gameObject()->GetComponentInParent<BonusRoadDown>())
        return !trap->GetStatusTrap();
    return std::abs(hit.point.y - RayOrigin().y) <= heightCheck;
}

float HeroController::GetGroundNear() const {
    static const int kTerrainLayer = Layers::NameToLayer("KVR-Terrain");
    glm::vec3 from(0.0f, RayOrigin().y, 0.0f);
    for (int i = 0; i < kGroundRays; ++i) {
        RaycastHit hit;
        if (!CastSolid(from, glm::vec3(0, -1, 0), hit)) return 0.0f;
        const GameObject& go = *hit.collider->gameObject();
        const auto* barrier = go.GetComponent<BarrierInformation>();
        // Terrain without a barrier counts as ground, and so does a barrier marked neverDestroy.
        // Other surfaces are passed through.
        if ((go.layer() == kTerrainLayer && !barrier) || (barrier && barrier->neverDestroy))
            return hit.point.y;
        // Starts the next ray just under the surface: after a rejected hit at y = 4 it begins at
        // 3.9. Six rejected surfaces end the search with 0.
        from = glm::vec3(0.0f, hit.point.y - kStepBelowHit, 0.0f);
    }
    return 0.0f;
}

void HeroController::CheckCeintBlock() {
    if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus)
        return;
    static const int kDefaultLayer = Layers::NameToLayer("Default");
    RaycastHit hit;
    // Open sky allows the hoverbike and a roof outside the Default layer forbids it. A roof on
    // Default leaves the setting as it was.
    if (!CastFromPoint(glm::vec3(0, 1, 0), hit)) Modules::SetAllowHoverbike(true);
    else if (hit.collider->gameObject()->layer() != kDefaultLayer) Modules::SetAllowHoverbike(false);
}

}  // namespace rw
