/*
 * Prepares the saved state when the main scene is created and registers this folder's components.
 * LoadAll first reads the start counter alone, stamps the free-reward clocks if it is zero, and
 * saves the raised count. It then loads the rest of the store into Modules, publishes the resource
 * object and adds the state dump sections. The order matters, because the counter tells a first
 * start only until it is raised.
 */
#include "game/missions/goal_notices.h"
#include "game/state/load_data_game.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "game/screens/screens_components.h"
#include "game/services/facebook_controller.h"
#include "game/settings/settings_components.h"
#include "game/shop/shop_components.h"
#include "game/state/button_status.h"
#include "game/state/deactive_message_box.h"
#include "game/state/effect_up_score.h"
#include "game/state/debug_controller.h"
#include "game/state/list_resources_game.h"
#include "game/state/message_end_boxes.h"
#include "game/state/message_pause_game.h"
#include "game/state/message_save_me.h"
#include "game/state/message_time_count.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"
#include "game/state/run_flow_record.h"
#include "game/state/saved_fields.h"
#include "game/state/splash_manager.h"
#include "game/state/text_loading.h"

namespace rw {

void LoadDataGame::Awake() { LoadAll(listResources); }

void LoadDataGame::Reflect(Reflector& r) { r.Field("listResources", listResources); }

void LoadDataGame::LoadAll(Handle<GameObject> resources) {
    // The screen's sleep already follows the system setting on the desktop.
    Time::SetTimeScale(1.0f);
    // Only this field is read here, as the first-start test below needs it before the full load.
    LoadFields({"SaveTotalUseGame"});
    if (Modules::totalUseGame == 0) {
        // The free-reward boxes count their first wait from the first start.
        Modules::SaveNewDateTime(Modules::kStampFreeSkis);
        Modules::SaveNewDateTime(Modules::kStampFreeKey);
    }
    // Counts up to the cap and stays there: 999 becomes 1000, and 1000 stays 1000.
    Modules::totalUseGame = std::min(Modules::totalUseGame + 1, kMaxUseCount);
    // Saved at once, so the next start finds a count above zero and does not restart the reward
    // waits.
    SaveFields({"SaveTotalUseGame"});
    Modules::LoadDataSave();
    Modules::listResources = resources;
    Modules::AddDumpSection();
    RunFlowRecord::AddDumpSection();
    AddScreensDumpSections();
    StateDump::AddSection("social", &FacebookController::DumpState);
    AddSettingsDumpSection();
    AddShopDumpSections();
    GoalRecord::AddDumpSection();
}

// Covers sixteen components, not just the two that the header names. A content file can name a
// component only once it is registered, so a new one in this folder needs its own line here.
void RegisterStateComponents() {
    ComponentRegistry::Register<Modules>();
    ComponentRegistry::Register<LoadDataGame>();
    ComponentRegistry::Register<MessageSaveMe>();
    ComponentRegistry::Register<MessageBuyKeys>();
    ComponentRegistry::Register<MessageBonusFirst>();
    ComponentRegistry::Register<MessagePauseGame>();
    ComponentRegistry::Register<MessageTimeCount>();
    ComponentRegistry::Register<UpdateCountTime>();
    ComponentRegistry::Register<ButtonStatus>();
    ComponentRegistry::Register<DeactiveMessageBox>();
    ComponentRegistry::Register<PanelShowUseItem>();
    ComponentRegistry::Register<ListResourcesGame>();
    ComponentRegistry::Register<TextLoading>();
    ComponentRegistry::Register<EffectUpScore>();
    ComponentRegistry::Register<SplashManager>();
    ComponentRegistry::Register<DebugController>();
}

}  // namespace rw
