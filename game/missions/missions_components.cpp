/*
 * Makes both goal box controllers known to the component registry, so that content files can use
 * them.
 */
#include "game/missions/missions_components.h"

#include "engine/core/component_registry.h"
#include "game/missions/missions_controller.h"

namespace rw {

void RegisterMissionsComponents() {
    ComponentRegistry::Register<MissionsController>();
    ComponentRegistry::Register<ChallengeController>();
}

}  // namespace rw
