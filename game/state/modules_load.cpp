// Loading every persistent field of Modules from the settings store, once at
// start-up, with the language choice, the version change and the day change.
// What each entry holds, and its default, is the saved-field table's.
#include <string>

#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "game/state/country_codes.h"
#include "game/state/modules.h"
#include "game/state/render_scale.h"
#include "game/state/save_load_data.h"
#include "game/state/save_text.h"
#include "game/state/saved_fields.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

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

// A race name as loaded: without the blanks around it (a verified name keeps
// its inner spaces: the check copy carries them), and when that leaves
// nothing, the prefix ("Play" or "Room") followed by a number from 0 to 999,
// not stored.
void TidyRaceName(std::string& name, const char* prefix) {
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (name.empty()) name = prefix + std::to_string(Random::Range(0, 1000));
}

int PartAt(const std::vector<std::string>& parts, size_t i) {
    return i < parts.size() ? Modules::IntParseFast(parts[i]) : 0;
}

}  // namespace

void Modules::LoadDataSave() {
    // 1. From here on check copies use the device's key.
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey();

    // 2-7. Totals, selections, levels, unlocks.
    LoadFields({"SaveScore", "SaveCoin", "SaveKey", "SaveSkis", "SaveHeadStart", "SaveScoreBooster",
                "SaveBodyHero", "SaveSkisHero", "SaveLevelRocket", "SaveLevelPower", "SaveLevelMagnet",
                "SaveLevelXPoint", "SaveLevelCable", "SaveLevelSkis", "SaveHeroUnlock", "SaveSkisUnlock",
                "SaveBonusFacebook"});

    // 8. The language: the device's on the first start that can use it,
    // otherwise the stored one.
    LoadFields({"SaveCheckLanguage"});
    const bool detected = TakeDeviceLanguage();
    if (detected) SaveCheckLanguage();
    else LoadFields({"SaveSetLanguage"});

    // 9. A player without a name gets the no-name text of the language.
    const auto& noName = AllLanguages::topNoName;
    if (fbName == "Null" && indexLanguage < static_cast<int>(noName.size())) fbName = noName[indexLanguage];

    // 10. Settings (skyEffect is not read).
    LoadFields({"SaveSetVolumeBG", "SaveSetVolumeAT", "SaveReducedEffect", "SaveSensitivity",
                "SaveCountryEnemy", "SaveCurvedWorld", "SaveAllowLocation", "SavePositionLocation", "SaveReminders",
                "SaveRateGame", "SaveCheckInviteFB"});
    renderScale = LoadRenderScalePercent();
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
    LoadFields({"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SavePointHeroTerrain",
                "SaveCodeRunTerrain", "SaveGameGuide"});

    // 16. The first start of a calendar day fetches new missions and
    // challenges and renews the invitation allowance.
    std::string day = SaveLoadData::LoadData("SaveOldDay", true);
    const std::vector<std::string> stamp = SplitParts(day.empty() ? "1;1;2000" : day);
    const LocalDateTime now = Device::Now();
    if (now.day != PartAt(stamp, 0) || now.month != PartAt(stamp, 1) || now.year != PartAt(stamp, 2)) {
        newMissions = newChallenge = true;
        coinMaxInvite = 5000;
        // The day stamp and the renewed allowance are stored together.
        SaveLoadData::SaveDataProtected({
            {"SaveOldDay", JoinParts({std::to_string(now.day), std::to_string(now.month),
                                      std::to_string(now.year)})},
            {"SaveCheckInviteFB", SavedText(SavedFieldOf("SaveCheckInviteFB"))},
        });
    } else {
        newMissions = newChallenge = false;
    }

    // 17. Mission and challenge definitions.
    LoadFields({"SaveDataMissions", "SaveDataChallenge", "SaveDataMissionsOld", "SaveDataChallengeOld"});

    // 18. Names for live races.
    LoadFields({"NetworkNamePlay", "NetworkNameRoom"});
    TidyRaceName(namePlayOnline, "Play");
    TidyRaceName(nameRoomOnline, "Room");

    // 19. Race rewards and wins.
    LoadFields({"SaveBonusWinFirst"});
}

}  // namespace rw
