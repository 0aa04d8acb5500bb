#pragma once
// Registers the settings panel, the language list, the rating box and the
// reminder for content files, and the "settings" section of the state dump.
#include <nlohmann/json.hpp>

namespace rw {

void RegisterSettingsComponents();
// "settings": the settings panels shown, every player setting, the addresses
// the panels open, and the pending reminder (null when none).
nlohmann::json DumpSettings();
void AddSettingsDumpSection();

}  // namespace rw
