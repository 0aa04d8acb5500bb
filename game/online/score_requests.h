#pragma once
// The score service's forms and reply texts, built in one place for every
// caller: the score post, the country table and the live-race table. The
// script of each request is the end of its Modules link (linkPost,
// linkGetCountry, linkGetDataMultiplayer).
#include <string>

#include "engine/platform/http_client.h"
#include "protocol/score_protocol.h"

namespace rw {

// The stored country code (read with its check copy), or "Null" when empty.
std::string StoredCountry();

// table, idUser, name, avatar, score, country, win, lose, fail, then the
// device secret as "key".
FormFields ScorePostForm(const std::string& deviceId);
// table, limit, country.
FormFields CountryTableForm();
// table, limit.
FormFields LiveRaceTableForm();

}  // namespace rw
