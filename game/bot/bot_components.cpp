/*
 * Puts BotPlayer into the component registry through one plain function.
 */
#include "game/bot/bot_components.h"

#include "engine/core/component_registry.h"
#include "game/bot/bot_player.h"

namespace rw {

void RegisterBotComponents() { ComponentRegistry::Register<BotPlayer>(); }

}  // namespace rw
