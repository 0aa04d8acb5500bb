/*
 * Routes a request by its path to the goal service, the score post or a table, and hands the Reply
 * to `done`. Table requests are answered within Handle, from the cache first and then the store. A
 * post is parsed, its key hashed, and both go to the store; the reply comes from the store's
 * callback, which on success first clears the table's cached replies so that later reads see the
 * new score.
 */
#include "server/scores/score_service.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <optional>

#include "protocol/score_protocol.h"

namespace rwserver {
namespace {

struct Script {
    std::string_view path;
    std::optional<TableKind> table;  // none: the score post
};

constexpr std::array<Script, 4> kScripts = {{
    {rwproto::kPostScorePath, std::nullopt},
    {rwproto::kCountryTablePath, TableKind::Country},
    {rwproto::kMultiplayerTablePath, TableKind::Multiplayer},
    {rwproto::kWorldTablePath, TableKind::World},
}};

const Script* FindScript(std::string_view path) {
    for (const Script& s : kScripts)
        if (s.path == path) return &s;
    return nullptr;
}

Reply Invalid(const FormError& error) { return {400, "Invalid " + error.field + ": " + error.reason}; }

const Reply kUnavailable{503, "Unavailable"};

}  // namespace

// A goal path counts as served even when goals_ is null; Handle then answers it with 404.
bool ScoreService::Serves(std::string_view path) { return FindScript(path) != nullptr || GoalService::Serves(path); }

void ScoreService::Handle(std::string_view path, std::string_view body, std::function<void(Reply)> done) {
    if (GoalService::Serves(path)) return done(goals_ ? goals_->Handle(path, body) : Reply{404, "Not found"});
    const Script* script = FindScript(path);
    if (!script) return done({404, "Not found"});
    if (!script->table) return HandlePost(body, done);
    done(HandleTable(*script->table, body));
}

void ScoreService::HandlePost(std::string_view body, std::function<void(Reply)>& done) {
    auto parsed = ParseScorePost(body);
    if (auto* error = std::get_if<FormError>(&parsed)) return done(Invalid(*error));
    ScorePost& post = std::get<ScorePost>(parsed);
    // Copied out before `post` is moved into the store, since the callback still needs the table's
    // name.
    std::string table = post.table;
    std::string keyHash = HashDeviceKey(post.key);
    // The callback keeps `this` and takes `done` over, so the service must outlive it and
    // HandlePost may not call `done` after this.
    store_.Post(std::move(post), std::move(keyHash),
                [this, table = std::move(table), done = std::move(done)](PostOutcome outcome) {
                    switch (outcome) {
                        case PostOutcome::Done:
                            // Comes before the reply, so that a client told of success is not then
                            // served the old table from this cache.
                            cache_.Invalidate(table, TableCache::Clock::now());
                            return done({200, std::string(rwproto::kDone)});
                        case PostOutcome::Rejected: return done({403, std::string(rwproto::kRejected)});
                        case PostOutcome::Failed: return done(kUnavailable);
                    }
                });
}

Reply ScoreService::HandleTable(TableKind kind, std::string_view body) {
    auto parsed = ParseTableQuery(kind, body);
    if (auto* error = std::get_if<FormError>(&parsed)) return Invalid(*error);
    auto reply = Table(std::get<TableQuery>(parsed), TableFormat::Text, FormatTable);
    return reply ? Reply{200, std::move(*reply)} : kUnavailable;
}

std::optional<std::string> ScoreService::Table(const TableQuery& query, TableFormat format,
                                              const TableWriter& write) {
    // Taken before the read: a post that completes meanwhile invalidates with a time no earlier
    // than this, and Store then discards the reply.
    const auto asked = TableCache::Clock::now();
    if (auto cached = cache_.Find(query, format, asked)) return cached;
    try {
        std::string reply = write(store_.Table(query));
        cache_.Store(query, format, reply, asked);
        return reply;
    } catch (const StoreError& e) {
        // Failures are not cached, so the next request tries the store again.
        std::fprintf(stderr, "railwind-server: table not read: %s\n", e.what());
        return std::nullopt;
    }
}

std::string HashDeviceKey(std::string_view key) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(key.data(), key.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // SHA-256 gives 32 bytes, thus 64 digits, the high half of each byte first: 0xaf becomes "af".
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::string FormatTable(const std::vector<RankedRow>& rows) {
    if (rows.empty()) return std::string(rwproto::kNoRows);
    std::string out;
    // Nothing is escaped here; the columns stay apart because IsName and IsAvatar refuse
    // kFieldSeparator in a post.
    for (const RankedRow& row : rows) {
        out += row.name;
        out += rwproto::kFieldSeparator;
        out += row.avatar;
        out += rwproto::kFieldSeparator;
        out += std::to_string(row.value);
        out += rwproto::kRowSeparator;
    }
    return out;
}

}  // namespace rwserver
