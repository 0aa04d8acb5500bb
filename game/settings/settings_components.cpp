/*
 * Registers the settings components and describes the settings as JSON for the state dump.
 * DumpSettings reads the Modules fields, the pending reminder and the scene as they are at the
 * moment of the call, and changes none of them. AddSettingsDumpSection ties it to the name
 * "settings".
 */
#include "game/settings/settings_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/state_dump.h"
#include "engine/platform/local_notifications.h"
#include "game/services/call_notifications.h"
#include "game/services/message_rate.h"
#include "game/settings/auto_scale_ui_label.h"
#include "game/settings/button_language.h"
#include "game/settings/message_list_language.h"
#include "game/settings/message_setting.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

// The rating box and the reminder component live under game/services but are registered here with
// the panels.
void RegisterSettingsComponents() {
    ComponentRegistry::Register<MessageSetting>();
    ComponentRegistry::Register<MessageListLanguage>();
    ComponentRegistry::Register<ButtonLanguage>();
    ComponentRegistry::Register<AutoScaleUILabel>();
    ComponentRegistry::Register<MessageRate>();
    ComponentRegistry::Register<CallNotifications>();
}

namespace {

// The settings panels shown now, by name, in scene order.
void CollectShownPanels(const GameObject& go, nlohmann::json& out) {
    // The walk stops at a hidden object, so nothing below it is listed, whatever its own state.
    if (!go.activeInHierarchy()) return;
    // One test for all three types, so an object is named once even if it holds several. A parent
    // comes before its children.
    if (go.GetComponent<MessageSetting>() || go.GetComponent<MessageListLanguage>() || go.GetComponent<MessageRate>())
        out.push_back(go.name());
    for (const Transform* child : go.transform()->children()) CollectShownPanels(*child->gameObject(), out);
}

}  // namespace

nlohmann::json DumpSettings() {
    using M = Modules;
    // Stays null when no reminder is pending, so the key is present in every dump.
    nlohmann::json reminder = nullptr;
    if (const auto n = LocalNotifications::Find(CallNotifications::kReminderId))
        // The repeat interval is the delay from the moment of scheduling, to
        // the second; only whether it repeats is shown, so that runs of the same
        // seed and input dump the same state.
        reminder = {{"id", n->id},
                    {"due", n->due},
                    {"repeats", n->repeatSeconds > 0},
                    {"title", n->title},
                    {"text", n->text}};
    nlohmann::json shown = nlohmann::json::array();
    // Without a running engine the list of panels is an empty array, and the settings are still
    // dumped.
    if (Engine::HasCurrent())
        for (const GameObject* root : Engine::Current().roots()) CollectShownPanels(*root, shown);
    // The language appears both as its number and as its short code, and the store address is
    // joined from its two parts.
    return {
        {"shownPanels", shown},
        {"indexLanguage", M::indexLanguage},
        {"language", InLanguage(AllLanguages::listLangShort)},
        {"volumeBackground", M::volumeBackground},
        {"volumeAction", M::volumeAction},
        {"reducedEffect", M::reducedEffect},
        {"skyEffect", M::skyEffect},
        {"valueSensitivity", M::valueSensitivity},
        {"countryEnemy", M::countryEnemy},
        {"curvedWorld", M::curvedWorld},
        {"remindersOn", M::remindersOn},
        {"renderScale", M::renderScale},
        {"linkPrivacyPolicy", M::linkPrivacyPolicy},
        {"linkStorePage", M::linkChange + M::linkStoreGame},
        {"reminder", reminder},
    };
}

// Passes the function itself, not a finished value, so adding the section early does not freeze
// the settings of that moment.
void AddSettingsDumpSection() { StateDump::AddSection("settings", &DumpSettings); }

}  // namespace rw
