#include "game/online/score_requests.h"

#include "engine/core/random.h"
#include "game/online/device_secret.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace rw {

namespace {

// The key the country detection stores the player's country under.
constexpr const char* kCountryKey = "CodeCountry";

std::string OrNone(const std::string& text) { return text.empty() ? score_protocol::kNone : text; }

}  // namespace

std::string StoredCountry() { return OrNone(SaveLoadData::LoadData(kCountryKey, true)); }

FormFields ScorePostForm(const std::string& deviceId) {
    return {
        {"table", score_protocol::kTable},
        {"idUser", deviceId},
        {"name", Modules::fbName},
        {"avatar", OrNone(Modules::fbLinkAvatar)},
        {"score", std::to_string(RoundToInt(Modules::totalScore))},
        {"country", StoredCountry()},
        {"win", std::to_string(Modules::winNow)},
        {"lose", std::to_string(Modules::loseNow)},
        {"fail", std::to_string(Modules::failNow)},
        {"key", DeviceSecret()},
    };
}

FormFields CountryTableForm() {
    return {{"table", score_protocol::kTable}, {"limit", score_protocol::kRowLimit}, {"country", StoredCountry()}};
}

FormFields LiveRaceTableForm() { return {{"table", score_protocol::kTable}, {"limit", score_protocol::kRowLimit}}; }

}  // namespace rw
