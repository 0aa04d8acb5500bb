/*
 * Routes a request target to the rankings JSON, a picture or a page file, and hands one Reply to
 * the callback. Rankings and files are answered before Handle returns; a picture may be answered
 * later from a fetcher thread. The parts meet in AvatarPath: writing a table registers each
 * picture address, and the path it returns is what the browser later sends back to Avatar.
 */
#include "server/web/web_service.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "protocol/score_protocol.h"
#include "server/scores/table_json.h"
#include "server/web/web_query.h"

namespace rwserver {
namespace {

constexpr std::string_view kRankingsPath = "/api/rankings";
constexpr std::string_view kAvatarPath = "/api/avatar";
constexpr std::string_view kJson = "application/json; charset=utf-8";
// Tables change with every post: a browser may keep one for as long as the server does.
constexpr std::string_view kTableCaching = "public, max-age=1";

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }
std::string_view QueryOf(std::string_view target) {
    const std::size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
}

Reply Invalid(const FormError& error) { return JsonError(400, "Invalid " + error.field + ": " + error.reason); }

}  // namespace

Reply JsonError(int status, std::string_view message) {
    return {status, nlohmann::json{{"error", message}}.dump(), std::string(kJson), "no-store", ""};
}

const StaticFile* WebService::PageFile(std::string_view path) const {
    // Both page addresses share one file; without an index.html in the folder neither is served.
    if (path == "/" || path == "/rankings") return files_.Find("/index.html");
    return files_.Find(path);
}

bool WebService::Serves(std::string_view path) const {
    return path == kRankingsPath || path == kAvatarPath || PageFile(path);
}

void WebService::Handle(std::string_view target, std::string_view ifNoneMatch, std::function<void(Reply)> done) {
    const std::string_view path = PathOf(target);
    if (path == kRankingsPath) return done(Rankings(QueryOf(target)));
    if (path == kAvatarPath) return Avatar(QueryOf(target), done);
    if (const StaticFile* file = PageFile(path)) return done(File(*file, ifNoneMatch));
    done(JsonError(404, "Not found"));
}

std::string WebService::AvatarPath(const std::string& avatar) {
    if (avatar == rwproto::kNone) return {};
    // Registering here is what makes the address fetchable; the browser sees only the check value.
    return std::string(kAvatarPath) + "?v=" + avatars_.Register(avatar);
}

void WebService::Avatar(std::string_view query, std::function<void(Reply)>& done) {
    // One parameter, "v": the check value of an address this server has shown.
    constexpr std::string_view kParam = "v=";
    const std::string_view check = query.starts_with(kParam) ? query.substr(kParam.size()) : std::string_view{};
    // Matches the 16 characters Register returns. A missing "v=" leaves an empty value and fails
    // here, as do capital letters or a further parameter after the value.
    if (check.size() != 16 || !std::all_of(check.begin(), check.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return done(JsonError(400, "Invalid v: must be 16 hexadecimal digits"));
    // The callback can outlive this call, so it owns `done` and does not refer to the caller's.
    // The picture pointer is good only during the callback, hence the copies into the reply.
    avatars_.Get(check, [done = std::move(done)](const Picture* picture) {
        if (!picture) return done(JsonError(404, "No picture"));
        done({200, picture->body, picture->contentType, "public, max-age=3600", ""});
    });
}

Reply WebService::File(const StaticFile& file, std::string_view ifNoneMatch) const {
    // The page itself is checked on every visit so that a new version shows at once;
    // its scripts, styles and pictures are kept for a while.
    const bool page = file.contentType.starts_with("text/html");
    Reply reply{200, "", file.contentType, page ? "no-cache" : "public, max-age=300", file.etag};
    // The header must equal the quoted tag exactly to get the empty 304; any other value gets the
    // whole body.
    if (ifNoneMatch == file.etag) reply.status = 304;
    else reply.text = file.body;
    return reply;
}

Reply WebService::Rankings(std::string_view query) {
    auto parsed = ParseRankingsQuery(query);
    if (auto* error = std::get_if<FormError>(&parsed)) return Invalid(*error);
    const RankingsRequest& request = std::get<RankingsRequest>(parsed);
    const auto rows = scores_.Table(request.table, TableFormat::Json, [this](const std::vector<RankedRow>& table) {
        return FormatTableJson(table, [this](const std::string& a) { return AvatarPath(a); });
    });
    if (!rows) return JsonError(503, "Unavailable");
    // Stays the JSON word null both when no player was asked for and when the store has no place
    // for that player.
    std::string player = "null";
    if (request.player) {
        try {
            if (auto placed = scores_.Store().Place(request.table, *request.player))
                player = FormatPlaceJson(*placed, [this](const std::string& a) { return AvatarPath(a); });
        } catch (const StoreError& e) {
            std::fprintf(stderr, "railwind-server: place not read: %s\n", e.what());
            return JsonError(503, "Unavailable");
        }
    }
    const bool race = request.table.kind == TableKind::Multiplayer;
    // `+` binds tighter than `?:`, so the country is added only in the second case, giving
    // {"table":"country","country":"DE" for DE. It needs no escaping because ReadTable has checked
    // it, and the rows and player are already JSON text.
    std::string body = race ? R"({"table":"race")" : R"({"table":"country","country":")" + request.table.country + '"';
    body += R"(,"rows":)" + *rows + R"(,"player":)" + player + '}';
    return {200, std::move(body), std::string(kJson), std::string(kTableCaching), ""};
}

}  // namespace rwserver
