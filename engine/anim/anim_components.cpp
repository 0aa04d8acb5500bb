/*
 * Connects both animation players to the component registry, which content loading needs
 * beforehand.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"

namespace rw {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animation>();
    ComponentRegistry::Register<Animator>();
}

}  // namespace rw
