/*
 * Puts the online component types into the component registry through one function, which keeps
 * their headers out of its callers.
 */
#include "game/online/online_components.h"

#include "engine/core/component_registry.h"
#include "game/online/get_country_player.h"
#include "game/online/load_list_enemy.h"
#include "game/online/panel_high_score_now.h"

namespace rw {

void RegisterOnlineComponents() {
    ComponentRegistry::Register<LoadListEnemy>();
    ComponentRegistry::Register<PanelHighScoreNow>();
    ComponentRegistry::Register<GetCountryPlayer>();
}

}  // namespace rw
