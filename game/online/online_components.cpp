#include "game/online/online_components.h"

#include "engine/core/component_registry.h"
#include "game/online/button_room.h"
#include "game/online/get_country_player.h"
#include "game/online/load_list_enemy.h"
#include "game/online/message_find_opponent.h"
#include "game/online/message_network.h"
#include "game/online/message_result_online.h"
#include "game/online/message_room.h"
#include "game/online/network_magnager.h"
#include "game/online/run_effect_view_enemy.h"
#include "game/online/send_view_enemy_new.h"
#include "game/online/panel_high_score_now.h"

namespace rw {

void RegisterOnlineComponents() {
    ComponentRegistry::Register<LoadListEnemy>();
    ComponentRegistry::Register<PanelHighScoreNow>();
    ComponentRegistry::Register<GetCountryPlayer>();
    ComponentRegistry::Register<NetworkMagnager>();
    ComponentRegistry::Register<SendViewEnemyNew>();
    ComponentRegistry::Register<MessageFindOpponent>();
    ComponentRegistry::Register<MessageNetwork>();
    ComponentRegistry::Register<MessageRoom>();
    ComponentRegistry::Register<ButtonRoom>();
    ComponentRegistry::Register<RunEffectViewEnemy>();
    ComponentRegistry::Register<MessageResultOnline>();
}

}  // namespace rw
