/*
 * Registers the component types of the game world with the component registry, in one call that
 * also covers the effects.
 */
#include "game/world/world_components.h"

#include "engine/core/component_registry.h"
#include "game/world/barrier_controller.h"
#include "game/world/barrier_information.h"
#include "game/world/bonus_road_down.h"
#include "game/world/create_pool_terrains.h"
#include "game/world/effects/effects_components.h"
#include "game/world/high_items_controller.h"
#include "game/world/item_add_hero.h"
#include "game/world/item_bonus_information.h"
#include "game/world/item_information.h"
#include "game/world/magnet_controller.h"
#include "game/world/move_to_magnet.h"
#include "game/world/play_audio_on_enable.h"
#include "game/world/play_particle.h"
#include "game/world/terrain_controller.h"
#include "game/world/terrain_information.h"

namespace rw {

// Content refers to components that must be registered, so this has to run before any scene or
// prefab using them is loaded. A new world component needs a line here, or the loader treats it as
// unknown.
void RegisterWorldComponents() {
    ComponentRegistry::Register<TerrainController>();
    ComponentRegistry::Register<CreatePoolTerrains>();
    ComponentRegistry::Register<TerrainInformation>();
    ComponentRegistry::Register<BarrierController>();
    ComponentRegistry::Register<BarrierInformation>();
    ComponentRegistry::Register<BonusRoadDown>();
    ComponentRegistry::Register<ItemInformation>();
    ComponentRegistry::Register<HighItemsController>();
    ComponentRegistry::Register<MagnetController>();
    ComponentRegistry::Register<MoveToMagnet>();
    ComponentRegistry::Register<PlayParticle>();
    ComponentRegistry::Register<PlayAudioOnEnable>();
    ComponentRegistry::Register<ItemAddHero>();
    ComponentRegistry::Register<ItemBonusInformation>();
    // The effects keep a list of their own; a new effect component belongs there, and callers of
    // this function get it without another call.
    RegisterEffectsComponents();
}

}  // namespace rw
