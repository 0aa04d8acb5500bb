/*
 * Registers the eleven look components with the component registry, one call per type, so that
 * content files can use them.
 */
#include "game/world/effects/effects_components.h"

#include "engine/core/component_registry.h"
#include "game/world/effects/change_height_fog.h"
#include "game/world/effects/change_light_fence.h"
#include "game/world/effects/color_bg_win_lose.h"
#include "game/world/effects/curved_controller.h"
#include "game/world/effects/destroy_particle.h"
#include "game/world/effects/disable_me.h"
#include "game/world/effects/rotators.h"
#include "game/world/effects/shadow_fixed.h"

namespace rw {

// Register takes the class as a template argument, so a new component needs its header included
// above as well as its own line here. The list beside the declaration in the header repeats these
// names and has to be kept in step.
void RegisterEffectsComponents() {
    ComponentRegistry::Register<CurvedController>();
    ComponentRegistry::Register<ChangeHeightFog>();
    ComponentRegistry::Register<ShadowFixed>();
    ComponentRegistry::Register<ChangeLightFence>();
    ComponentRegistry::Register<RotateSkyBox>();
    ComponentRegistry::Register<RotateQuads>();
    ComponentRegistry::Register<RotateParticleSpeed>();
    ComponentRegistry::Register<DestroyParticle>();
    ComponentRegistry::Register<AutoDisableMe>();
    ComponentRegistry::Register<DisableMe>();
    ComponentRegistry::Register<ColorBGWinLose>();
}

}  // namespace rw
