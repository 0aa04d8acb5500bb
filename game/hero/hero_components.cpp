/*
 * Enters the hero's, pursuer's, camera's, board's and hero page's component classes in the
 * engine's ComponentRegistry, from which content files can then use them.
 */
#include "game/hero/hero_components.h"

#include "engine/core/component_registry.h"
#include "game/hero/board_components.h"
#include "game/hero/button_item_buy.h"
#include "game/hero/camera_controller.h"
#include "game/hero/change_mesh_hoverboard.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_animation_random.h"
#include "game/hero/hero_controller.h"
#include "game/hero/list_character_use.h"
#include "game/hero/skis_controller.h"

namespace rw {

// Has to run before content using these classes is loaded. It creates no objects, and a new hero
// component needs its own line here.
void RegisterHeroComponents() {
    ComponentRegistry::Register<HeroController>();
    ComponentRegistry::Register<CallAniRandom>();
    ComponentRegistry::Register<CameraController>();
    ComponentRegistry::Register<EnemyController>();
    ComponentRegistry::Register<ButtonItemBuy>();
    ComponentRegistry::Register<ListCharacterUse>();
    ComponentRegistry::Register<SkisController>();
    ComponentRegistry::Register<CheckUseSkis>();
    ComponentRegistry::Register<PlaySparksSkis>();
    ComponentRegistry::Register<ChangeMeshHoverboard>();
    ComponentRegistry::Register<AddChangeMesh>();
}

}  // namespace rw
