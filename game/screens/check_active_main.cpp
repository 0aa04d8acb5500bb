/*
 * Switches the pool of track pieces on and off together with this component, and does nothing
 * without a pool.
 */
#include "game/screens/check_active_main.h"

#include "game/state/modules.h"

namespace rw {

void CheckActiveMain::OnEnable() {
    if (GameObject* pool = Modules::poolTerrains.get()) pool->SetActive(true);
}

void CheckActiveMain::OnDisable() {
    if (GameObject* pool = Modules::poolTerrains.get()) pool->SetActive(false);
}

void CheckActiveMain::Reflect(Reflector&) {}

}  // namespace rw
