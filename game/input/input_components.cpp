/*
 * Puts PageMainGameInput in the component registry so content files can use it.
 */
#include "game/input/input_components.h"

#include "engine/core/component_registry.h"
#include "game/input/page_main_game_input.h"

namespace rw {

void RegisterInputComponents() { ComponentRegistry::Register<PageMainGameInput>(); }

}  // namespace rw
