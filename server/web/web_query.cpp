/*
 * Turns a query string into a checked request in three steps, each of which can end with a
 * FormError. ReadParams splits and decodes the pairs, ReadTable picks the table, and
 * ParseRankingsQuery adds the optional player. Faults in the string's form are therefore reported
 * before a missing or wrong value.
 */
#include "server/web/web_query.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "protocol/score_protocol.h"

namespace rwserver {
namespace {

using Params = std::map<std::string, std::string, std::less<>>;

std::variant<Params, FormError> ReadParams(std::string_view query, std::initializer_list<std::string_view> known) {
    Params params;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Steps past the '&'. A trailing one, as in "table=race&", leaves nothing and ends the
        // loop, but "&&" yields an empty pair, which is refused for having no '='.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return FormError{"query", "a parameter without '='"};
        const auto name = DecodeFormValue(pair.substr(0, eq));
        auto value = DecodeFormValue(pair.substr(eq + 1));
        if (!name || !value) return FormError{"query", "a broken %-escape"};
        // The decoded name is compared, so an escaped spelling counts as the same parameter here
        // and in the duplicate test below.
        if (std::find(known.begin(), known.end(), *name) == known.end())
            return FormError{"query", "an unknown parameter"};
        if (!params.emplace(*name, std::move(*value)).second) return FormError{*name, "given twice"};
    }
    return params;
}

const std::string* Find(const Params& params, std::string_view name) {
    const auto it = params.find(name);
    return it == params.end() ? nullptr : &it->second;
}

// "table" and, for a country table, "country": the same tables the game reads.
std::variant<TableQuery, FormError> ReadTable(const Params& params) {
    const std::string* table = Find(params, "table");
    if (!table) return FormError{"table", "missing"};
    // Starts as a country table with no country; the race branch changes only the kind and leaves
    // the country empty.
    TableQuery query{TableKind::Country, std::string(rwproto::kScoreTable), rwproto::kMaxTableRows, ""};
    const std::string* country = Find(params, "country");
    if (*table == "race") {
        if (country) return FormError{"country", "not for the race table"};
        query.kind = TableKind::Multiplayer;
        return query;
    }
    if (*table != "country") return FormError{"table", "must be country or race"};
    if (!country) return FormError{"country", "missing"};
    // kNone is refused by itself, whatever IsValidCountry says of it.
    if (!IsValidCountry(*country) || *country == rwproto::kNone)
        return FormError{"country", "must be two capital letters"};
    query.country = *country;
    return query;
}

}  // namespace

Parsed<RankingsRequest> ParseRankingsQuery(std::string_view query) {
    auto read = ReadParams(query, {"table", "country", "player"});
    if (auto* error = std::get_if<FormError>(&read)) return *error;
    // Refers into `read`, which must outlive the lookups below.
    const Params& params = std::get<Params>(read);
    auto table = ReadTable(params);
    if (auto* error = std::get_if<FormError>(&table)) return *error;
    RankingsRequest request{std::get<TableQuery>(table), std::nullopt};
    if (const std::string* player = Find(params, "player")) {
        if (!IsValidIdUser(*player)) return FormError{"player", "not a player id"};
        request.player = *player;
    }
    return request;
}

}  // namespace rwserver
