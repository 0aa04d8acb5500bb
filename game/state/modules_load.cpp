// Loading every persistent field of Modules from the settings store, once at
// start-up, with the language choice, the version change and the day change.
#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "game/state/country_codes.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/save_text.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

// The protected entry, or `fallback` when it reads back empty.
std::string Read(const std::string& key, const std::string& fallback = "") {
    std::string v = SaveLoadData::LoadData(key, true);
    return v.empty() ? fallback : v;
}
int ReadInt(const std::string& key, const std::string& fallback) {
    return Modules::IntParseFast(Read(key, fallback));
}

// Position of a short code among the offered languages, or -1.
int OfferedLanguage(const std::string& code) {
    const auto& codes = AllLanguages::listLangShort;
    const auto& support = AllLanguages::listSupport;
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it == codes.end()) return -1;
    const auto i = static_cast<size_t>(it - codes.begin());
    return i < support.size() && support[i] ? static_cast<int>(i) : -1;
}

// The device language when it names an offered language and detection is
// still on; true when it was taken.
bool TakeDeviceLanguage() {
    if (Modules::autoCheckLang != 1) return false;
    const int index = OfferedLanguage(ToCountryCode(Device::Language()));
    if (index < 0) return false;
    Modules::indexLanguage = index;
    Modules::autoCheckLang = 0;
    return true;
}

// "Play" or "Room" followed by a number from 0 to 999.
std::string GeneratedName(const char* prefix) { return prefix + std::to_string(Random::Range(0, 1000)); }

std::string WithoutSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

int PartAt(const std::vector<std::string>& parts, size_t i) {
    return i < parts.size() ? Modules::IntParseFast(parts[i]) : 0;
}

}  // namespace

void Modules::LoadDataSave() {
    // 1. From here on check copies use the device's key.
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey();

    // 2-7. Totals, selections, levels, unlocks.
    totalScore = static_cast<float>(ReadInt("SaveScore", std::to_string(RoundToInt(totalScore))));
    totalCoin = ReadInt("SaveCoin", "0");
    totalKey = ReadInt("SaveKey", "0");
    totalSkis = ReadInt("SaveSkis", "5");
    totalHeadStart = ReadInt("SaveHeadStart", "3");
    totalScoreBooster = ReadInt("SaveScoreBooster", "0");
    codeHeroUse = Read("SaveBodyHero", "001");
    codeSkisUse = Read("SaveSkisHero", "001");
    levelUpgradeRocket = ReadInt("SaveLevelRocket", "0");
    levelUpgradePower = ReadInt("SaveLevelPower", "0");
    levelUpgradeMagnet = ReadInt("SaveLevelMagnet", "0");
    levelUpgradeXPoint = ReadInt("SaveLevelXPoint", "0");
    levelUpgradeCable = ReadInt("SaveLevelCable", "0");
    levelUpgradeSkis = ReadInt("SaveLevelSkis", "0");
    listHeroUnlock = SplitParts(Read("SaveHeroUnlock", "001"));
    listSkisUnlock = SplitParts(Read("SaveSkisUnlock", "001"));
    bonusFacebook = Read("SaveBonusFacebook", "No");

    // 8. The language: the device's on the first start that can use it,
    // otherwise the stored one.
    autoCheckLang = ReadInt("SaveCheckLanguage", "1");
    const bool detected = TakeDeviceLanguage();
    if (detected) {
        SaveCheckLanguage();
    } else {
        indexLanguage = std::max(0, OfferedLanguage(Read("SaveSetLanguage", kDefaultLanguageCode)));
    }

    // 9. A player without a name gets the no-name text of the language.
    const auto& noName = AllLanguages::topNoName;
    if (fbName == "Null" && indexLanguage < static_cast<int>(noName.size())) fbName = noName[indexLanguage];

    // 10. Settings (skyEffect is not read).
    volumeBackground = ReadInt("SaveSetVolumeBG", "1");
    volumeAction = ReadInt("SaveSetVolumeAT", "1");
    reducedEffect = ReadInt("SaveReducedEffect", "0");
    valueSensitivity = ReadInt("SaveSensitivity", "60");
    countryEnemy = ReadInt("SaveCountryEnemy", "1");
    curvedWorld = ReadInt("SaveCurvedWorld", "1");
    clickRate = ReadInt("SaveRateGame", "0");
    coinMaxInvite = ReadInt("SaveCheckInviteFB", "5000");
    // A detected language is stored with the other settings once they are
    // loaded, so storing it does not overwrite them with initial values.
    if (detected) SaveSettingValue();

    // 11. A new track-position format forgets the saved position (but not the
    // hero's ground height). The stamp is written last, so a start cut short
    // in between forgets again next time.
    if (Prefs::GetInt("SaveVersionCode", 0) != versionCode) {
        for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain",
                                "SaveCodeRunTerrain"})
            SaveLoadData::DeleteVar(key);
        Prefs::SetInt("SaveVersionCode", versionCode);
    }

    // 12-15. Track resume point and the guide.
    indexTypeTerrain = ReadInt("SaveIndexTypeTerrain", "0");
    indexRunTerrain = ReadInt("SaveIndexRunTerrain", "0");
    pointRunTerrain = DepthFromText(Read("SavePointRunTerrain", "0"));
    pointHeroTerrain = DepthFromText(Read("SavePointHeroTerrain", "0"));
    listCodeTerrain = Read("SaveCodeRunTerrain");
    gameGuide = Read("SaveGameGuide", "YES");

    // 16. The first start of a calendar day fetches new missions and
    // challenges and renews the invitation allowance.
    const std::vector<std::string> day = SplitParts(Read("SaveOldDay", "1;1;2000"));
    const LocalDateTime now = Device::Now();
    if (now.day != PartAt(day, 0) || now.month != PartAt(day, 1) || now.year != PartAt(day, 2)) {
        newMissions = newChallenge = true;
        coinMaxInvite = 5000;
        // The day stamp and the renewed allowance are stored together.
        SaveLoadData::SaveDataProtected({
            {"SaveOldDay", JoinParts({std::to_string(now.day), std::to_string(now.month),
                                      std::to_string(now.year)})},
            {"SaveCheckInviteFB", std::to_string(coinMaxInvite)},
        });
    } else {
        newMissions = newChallenge = false;
    }

    // 17. Mission and challenge definitions.
    dataMissionsUse = Read("SaveDataMissions");
    dataChallengeUse = Read("SaveDataChallenge");
    dataMissionsOld = Read("SaveDataMissionsOld");
    dataChallengeOld = Read("SaveDataChallengeOld");

    // 18. Names for live races; a generated one is not stored here.
    namePlayOnline = WithoutSpaces(Read("NetworkNamePlay"));
    if (namePlayOnline.empty()) namePlayOnline = GeneratedName("Play");
    nameRoomOnline = WithoutSpaces(Read("NetworkNameRoom"));
    if (nameRoomOnline.empty()) nameRoomOnline = GeneratedName("Room");

    // 19. Race rewards and wins.
    const std::vector<std::string> wins = SplitParts(Read("SaveBonusWinFirst", "0;0;0"));
    bonusFirst = PartAt(wins, 0);
    bonusWin = PartAt(wins, 1);
    totalWin = PartAt(wins, 2);
}

}  // namespace rw
