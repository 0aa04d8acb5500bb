// One save operation per persistent field of Modules, each writing its
// entries (protected by check copies) through to the settings store, and the
// clock stamps of the free rewards.
#include <string>

#include "engine/platform/prefs.h"
#include "game/state/modules.h"
#include "game/state/render_scale.h"
#include "game/state/saved_fields.h"

namespace rw {

namespace {

// The order matters: SaveNewDateTime pairs these names with the clock's values by position, and
// LoadOldDateTime picks them by index 0 to 5. The names are also the endings of the stored keys,
// so changing one would leave stamps already stored under the old name unread.
constexpr const char* kClockParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

}  // namespace

// True only for a stamp prefix followed by exactly one clock part. kStampFreeKey followed by
// "Hour" matches, while the bare prefix or one followed by "Hours" does not.
bool Modules::IsClockStampKey(std::string_view key) {
    // A key that starts with one prefix but has no matching ending still goes on to the next
    // prefix, so neither prefix hides the other.
    for (std::string_view prefix : {kStampFreeSkis, kStampFreeKey})
        if (key.starts_with(prefix))
            for (std::string_view part : kClockParts)
                if (key.substr(prefix.size()) == part) return true;
    return false;
}

// Each writes the entries the saved-field table gives it.
void Modules::SaveScore() { SaveFieldsOf(SaveScore); }
void Modules::SaveDeviceSecret() { SaveFieldsOf(SaveDeviceSecret); }
void Modules::SaveSocialToken() { SaveFieldsOf(SaveSocialToken); }
// ShowBonusFirst and HandleGameOver raise totalCoin before they call this; the save comes after
// the change.
void Modules::SaveCoin() { SaveFieldsOf(SaveCoin); }
void Modules::SaveKey() { SaveFieldsOf(SaveKey); }
// RewardKeysSkis has already capped totalSkis at maxHoverboard when it calls this.
void Modules::SaveSkis() { SaveFieldsOf(SaveSkis); }
void Modules::SaveHeadStart() { SaveFieldsOf(SaveHeadStart); }
void Modules::SaveScoreBooster() { SaveFieldsOf(SaveScoreBooster); }
void Modules::SaveBodyHero() { SaveFieldsOf(SaveBodyHero); }
void Modules::SaveSkisHero() { SaveFieldsOf(SaveSkisHero); }
void Modules::SaveLevelRocket() { SaveFieldsOf(SaveLevelRocket); }
void Modules::SaveLevelPower() { SaveFieldsOf(SaveLevelPower); }
void Modules::SaveLevelMagnet() { SaveFieldsOf(SaveLevelMagnet); }
void Modules::SaveLevelXPoint() { SaveFieldsOf(SaveLevelXPoint); }
void Modules::SaveLevelCable() { SaveFieldsOf(SaveLevelCable); }
void Modules::SaveLevelSkis() { SaveFieldsOf(SaveLevelSkis); }
void Modules::SaveSettingValue() { SaveFieldsOf(SaveSettingValue); }
void Modules::SaveReminders() { SaveFieldsOf(SaveReminders); }
// Goes straight to the settings store as a plain integer, since LoadRenderScalePercent reads it
// back with GetInt under the same key. The range is checked there on loading, not here.
void Modules::SaveRenderScale() { Prefs::SetInt(kRenderScaleKey, renderScale); }
void Modules::SaveListHeroUnlock() { SaveFieldsOf(SaveListHeroUnlock); }
// ShowBonusFirst appends its board only when the list lacks it, so that gift adds no duplicate
// entry.
void Modules::SaveListSkisUnlock() { SaveFieldsOf(SaveListSkisUnlock); }
void Modules::SaveGameGuide() { SaveFieldsOf(SaveGameGuide); }
void Modules::SaveDataMissions() { SaveFieldsOf(SaveDataMissions); }
void Modules::SaveDataChallenge() { SaveFieldsOf(SaveDataChallenge); }
void Modules::SaveDataMissionsOld() { SaveFieldsOf(SaveDataMissionsOld); }
void Modules::SaveDataChallengeOld() { SaveFieldsOf(SaveDataChallengeOld); }
void Modules::SaveRateGame() { SaveFieldsOf(SaveRateGame); }
void Modules::SaveCheckLanguage() { SaveFieldsOf(SaveCheckLanguage); }
void Modules::SaveCheckInviteFB() { SaveFieldsOf(SaveCheckInviteFB); }
void Modules::SaveIndexTypeTerrain() { SaveFieldsOf(SaveIndexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { SaveFieldsOf(SaveIndexRunTerrain); }
void Modules::SavePointRunTerrain() { SaveFieldsOf(SavePointRunTerrain); }
void Modules::SavePointHeroTerrain() { SaveFieldsOf(SavePointHeroTerrain); }
void Modules::SaveCodeRunTerrain() { SaveFieldsOf(SaveCodeRunTerrain); }
void Modules::SaveNetworkNamePlay() { SaveFieldsOf(SaveNetworkNamePlay); }
void Modules::SaveNetworkNameRoom() { SaveFieldsOf(SaveNetworkNameRoom); }
void Modules::SaveBonusFacebook() { SaveFieldsOf(SaveBonusFacebook); }
// Called once bonusFirst is 1, the value that sends later calls of EndRunNoReborn to
// HandleGameOver instead of the gift.
void Modules::SaveBonusWinFirst() { SaveFieldsOf(SaveBonusWinFirst); }

// Stamps the current local time under six keys that begin with firstSave. The clock is read once,
// so the parts belong to one moment even when a minute or a year turns during the save.
void Modules::SaveNewDateTime(const std::string& firstSave) {
    const LocalDateTime now = Device::Now();
    const int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    std::vector<std::string> keys;
    std::vector<Prefs::IntEntry> entries;
    // The key strings are all built before the first entry, so the vector no longer grows and
    // moves them while entries are made from them.
    for (const char* part : kClockParts) keys.push_back(firstSave + part);
    for (size_t i = 0; i < keys.size(); ++i) entries.emplace_back(keys[i], parts[i]);
    Prefs::SetInts(entries);
}

// Reads the stamp back part by part. A part that is not stored takes its current value, so a stamp
// never saved reads as now and shows no time elapsed.
LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
    const LocalDateTime now = Device::Now();
    auto read = [&](int i, int current) { return Prefs::GetInt(firstSave + kClockParts[i], current); };
    return {read(0, now.year), read(1, now.month),  read(2, now.day),
            read(3, now.hour), read(4, now.minute), read(5, now.second)};
}

}  // namespace rw
