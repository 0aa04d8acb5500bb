/*
 * Turns the player's state in Modules and the stored country into the forms that ScoreService
 * sends. Field names are taken by index from the protocol's arrays, so the values listed here must
 * stay in the order of those arrays. A missing country or avatar link goes out as kNone instead of
 * an empty text.
 */
#include "game/online/score_requests.h"

#include "engine/core/random.h"
#include "game/online/device_secret.h"
#include "game/online/get_country_player.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace rw {

namespace {

std::string OrNone(const std::string& text) { return text.empty() ? std::string(rwproto::kNone) : text; }

// Field i of a form, named as the wire format names it.
std::string Field(const auto& names, size_t i) { return std::string(names[i]); }

std::string TableKey() { return std::string(rwproto::kScoreTable); }
std::string RowLimit() { return std::to_string(rwproto::kMaxTableRows); }

}  // namespace

std::string StoredCountry() { return OrNone(SaveLoadData::LoadData(GetCountryPlayer::nameVarCodeCountry, true)); }

// Reads Modules at the moment of the call. The win, lose and fail counts are those not yet
// confirmed by the service; PostScore notes the same counts just before and subtracts them after a
// confirmed post.
FormFields ScorePostForm(const std::string& deviceId) {
    const auto& f = rwproto::kPostFields;
    return {
        {Field(f, 0), TableKey()},
        {Field(f, 1), deviceId},
        {Field(f, 2), Modules::fbName},
        {Field(f, 3), OrNone(Modules::fbLinkAvatar)},
        {Field(f, 4), std::to_string(RoundToInt(Modules::totalScore))},
        {Field(f, 5), StoredCountry()},
        {Field(f, 6), std::to_string(Modules::winNow)},
        {Field(f, 7), std::to_string(Modules::loseNow)},
        {Field(f, 8), std::to_string(Modules::failNow)},
        {Field(f, 9), DeviceSecret()},
    };
}

FormFields CountryTableForm() {
    const auto& f = rwproto::kCountryTableFields;
    return {{Field(f, 0), TableKey()}, {Field(f, 1), RowLimit()}, {Field(f, 2), StoredCountry()}};
}

FormFields LiveRaceTableForm() {
    const auto& f = rwproto::kTableFields;
    return {{Field(f, 0), TableKey()}, {Field(f, 1), RowLimit()}};
}

}  // namespace rw
