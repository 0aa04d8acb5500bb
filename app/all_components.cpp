/*
 * Calls each module's registration function in one place, so start-up has a single entry point for
 * making component types known. RunApp calls it right after creating the Engine and before it
 * registers or loads a scene, because scene content can refer to these types.
 */
#include "app/all_components.h"

#include "app/demo_components.h"
#include "app/showcase_components.h"
#include "engine/anim/anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "game/missions/missions_components.h"
#include "game/bot/bot_components.h"
#include "game/hero/hero_components.h"
#include "game/input/input_components.h"
#include "game/online/online_components.h"
#include "game/screens/screens_components.h"
#include "game/services/social_components.h"
#include "game/settings/settings_components.h"
#include "game/shop/shop_components.h"
#include "game/state/load_data_game.h"
#include "game/world/load_controller.h"
#include "game/world/world_components.h"

namespace rw {

void RegisterAllComponents() {
    // The list is written by hand: a new group needs its include above and a call here. Engine
    // groups come first, then the app's own scenes, then the game.
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterShowcaseComponents();
    RegisterDemoComponents();
    RegisterStateComponents();
    RegisterLoadController();
    RegisterWorldComponents();
    RegisterHeroComponents();
    RegisterInputComponents();
    RegisterBotComponents();
    RegisterOnlineComponents();
    RegisterScreensComponents();
    RegisterSettingsComponents();
    RegisterShopComponents();
    RegisterMissionsComponents();
    RegisterSocialComponents();
}

}  // namespace rw
