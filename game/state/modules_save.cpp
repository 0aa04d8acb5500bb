// One save operation per persistent field of Modules, each writing its entry
// (protected by a check copy) through to the settings store, and the clock
// stamps of the free rewards.
#include <string>

#include "engine/core/random.h"
#include "engine/platform/prefs.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/save_text.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

void Save(const std::string& key, const std::string& value) { SaveLoadData::SaveData(key, value, true); }
void Save(const std::string& key, int value) { Save(key, std::to_string(value)); }

constexpr const char* kClockParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

}  // namespace

void Modules::SaveScore() { Save("SaveScore", RoundToInt(totalScore)); }
void Modules::SaveCoin() { Save("SaveCoin", totalCoin); }
void Modules::SaveKey() { Save("SaveKey", totalKey); }
void Modules::SaveSkis() { Save("SaveSkis", totalSkis); }
void Modules::SaveHeadStart() { Save("SaveHeadStart", totalHeadStart); }
void Modules::SaveScoreBooster() { Save("SaveScoreBooster", totalScoreBooster); }
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { Save("SaveLevelRocket", levelUpgradeRocket); }
void Modules::SaveLevelPower() { Save("SaveLevelPower", levelUpgradePower); }
void Modules::SaveLevelMagnet() { Save("SaveLevelMagnet", levelUpgradeMagnet); }
void Modules::SaveLevelXPoint() { Save("SaveLevelXPoint", levelUpgradeXPoint); }
void Modules::SaveLevelCable() { Save("SaveLevelCable", levelUpgradeCable); }
void Modules::SaveLevelSkis() { Save("SaveLevelSkis", levelUpgradeSkis); }

void Modules::SaveSettingValue() {
    const auto& codes = AllLanguages::listLangShort;
    const bool known = indexLanguage >= 0 && indexLanguage < static_cast<int>(codes.size());
    SaveLoadData::SaveDataProtected({
        {"SaveSetLanguage", known ? codes[indexLanguage] : kDefaultLanguageCode},
        {"SaveSetVolumeBG", std::to_string(volumeBackground)},
        {"SaveSetVolumeAT", std::to_string(volumeAction)},
        {"SaveReducedEffect", std::to_string(reducedEffect)},
        {"SaveSkyEffect", std::to_string(skyEffect)},
        {"SaveSensitivity", std::to_string(valueSensitivity)},
        {"SaveCountryEnemy", std::to_string(countryEnemy)},
        {"SaveCurvedWorld", std::to_string(curvedWorld)},
    });
}

void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", JoinParts(listHeroUnlock)); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", JoinParts(listSkisUnlock)); }
void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void Modules::SaveRateGame() { Save("SaveRateGame", clickRate); }
void Modules::SaveCheckLanguage() { Save("SaveCheckLanguage", autoCheckLang); }
void Modules::SaveCheckInviteFB() { Save("SaveCheckInviteFB", coinMaxInvite); }
void Modules::SaveIndexTypeTerrain() { Save("SaveIndexTypeTerrain", indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { Save("SaveIndexRunTerrain", indexRunTerrain); }
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", DepthText(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", DepthText(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }

void Modules::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst", JoinParts({std::to_string(bonusFirst), std::to_string(bonusWin),
                                         std::to_string(totalWin)}));
}

void Modules::SaveNewDateTime(const std::string& firstSave) {
    const LocalDateTime now = Device::Now();
    const int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    std::vector<std::string> keys;
    std::vector<Prefs::IntEntry> entries;
    for (const char* part : kClockParts) keys.push_back(firstSave + part);
    for (size_t i = 0; i < keys.size(); ++i) entries.emplace_back(keys[i], parts[i]);
    Prefs::SetInts(entries);
}

LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
    const LocalDateTime now = Device::Now();
    auto read = [&](int i, int current) { return Prefs::GetInt(firstSave + kClockParts[i], current); };
    return {read(0, now.year), read(1, now.month),  read(2, now.day),
            read(3, now.hour), read(4, now.minute), read(5, now.second)};
}

}  // namespace rw
