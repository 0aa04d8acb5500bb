/*
 * Stores a country code in two steps: a guess from the device language, written at once if none is
 * stored, then a better one from the geocoder if location is allowed. The second step is a
 * coroutine that waits for the location service, asks the geocoder and overwrites the stored code
 * on success. Its progress is kept in stage_ and waitsLeft_, which the state dump reads.
 */
#include "game/online/get_country_player.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/state_dump.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/location.h"
#include "game/online/geocode_reply.h"
#include "game/state/country_codes.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace rw {

namespace {

// What the score server takes as a country: two capital letters. A reply
// with anything else leaves the stored code as it is.
bool IsCountryCode(const std::string& code) {
    // The length is tested first, so both characters exist when they are compared.
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

const char* StageName(GetCountryPlayer::Stage stage) {
    using S = GetCountryPlayer::Stage;
    switch (stage) {
        case S::Idle: return "idle";
        case S::Locating: return "locating";
        case S::Asking: return "asking";
        case S::Found: return "found";
        case S::GaveUp: return "gave up";
        case S::Failed: return "failed";
    }
    return "idle";
}

}  // namespace

void GetCountryPlayer::Awake() { StateDump::AddSection("country", &GetCountryPlayer::DumpState); }

void GetCountryPlayer::Start() {
    const std::string stored = SaveLoadData::LoadData(nameVarCodeCountry, true);
    // The text "Null" counts as nothing stored. Saving the guess before the location step means a
    // refused or failed lookup still leaves a code.
    if (stored.empty() || stored == "Null")
        SaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(Device::Language()), true);
    if (Modules::allowLocation != 1) return;
    StartCoroutine(Locate());
}

Coroutine GetCountryPlayer::Locate() {
    stage_ = Stage::Locating;
    // The service is owned by the coroutine, so it lives through the waits below.
    const std::unique_ptr<LocationService> location =
        LocationService::Open(ParsePositionSetting(Modules::positionLocation));
    location->Start();
    // With 20 waits of one second this gives up after about 20 seconds. The waits use real time,
    // so a paused or slowed game clock does not stretch them.
    while (location->Status() == LocationStatus::Initializing && waitsLeft_ > 0) {
        co_await WaitForSecondsRealtime{kLocationWaitSeconds};
        --waitsLeft_;
    }
    // Running out of waits ends as GaveUp whatever the status says; a service that stopped
    // starting up without running ends as Failed.
    if (waitsLeft_ == 0 || location->Status() != LocationStatus::Running) {
        location->Stop();
        stage_ = waitsLeft_ == 0 ? Stage::GaveUp : Stage::Failed;
        co_return;
    }
    // The position is taken before the service is stopped, and the service is not kept running
    // during the request.
    const GeoPosition position = location->LastPosition();
    location->Stop();
    stage_ = Stage::Asking;
    const HttpTransferPtr t = HttpClient::Current().GetText(GeocodeRequestAddress(Modules::linkGeocode, position));
    co_await UntilDone(t);
    // The body of a failed transfer is never parsed; it ends in the same branch as a reply without
    // a country.
    const auto code = t->failed() ? std::nullopt : CountryFromGeocodeXml(t->body());
    if (!code || !IsCountryCode(*code)) {
        stage_ = Stage::Failed;
        co_return;
    }
    SaveLoadData::SaveData(nameVarCodeCountry, *code, true);
    stage_ = Stage::Found;
}

nlohmann::json GetCountryPlayer::DumpState() {
    nlohmann::json out = {{"CodeCountry", SaveLoadData::LoadData(nameVarCodeCountry, true)}};
    std::vector<GetCountryPlayer*> found;
    for (GameObject* root : Engine::Current().roots()) root->GetComponentsInChildren(found, true);
    // Without a component in the scene the dump holds the stored code alone; with several, the
    // first one found is reported.
    if (!found.empty()) {
        out["stage"] = StageName(found.front()->stage_);
        out["waitsLeft"] = found.front()->waitsLeft_;
    }
    return out;
}

}  // namespace rw
