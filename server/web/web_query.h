#pragma once
// The query string of the rankings page's API, /api/rankings. Only
// the known parameters, each at most once, each checked; the error names the first at fault.
#include <optional>
#include <string>
#include <string_view>

#include "server/scores/score_form.h"

namespace rwserver {

struct RankingsRequest {
    TableQuery table;                   // a country or the live-race table, at most 30 rows
    std::optional<std::string> player;  // the device whose own row is asked for too
};

Parsed<RankingsRequest> ParseRankingsQuery(std::string_view query);

}  // namespace rwserver
