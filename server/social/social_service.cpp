/*
 * Answers the social requests: Handle picks a route and turns its outcome, or a standard
 * exception, into one Reply. Sign-up and sign-in go straight to the hashing pool; other requests
 * first try the routes without a token, then Authenticate, and then either the pool (password
 * change, deletion) or Signed on the calling thread. Most route methods read a form, check its
 * fields, call the store and build JSON with the helpers at the top. They share Impl, which posted
 * tasks hold by reference, so the destructor joins the pool before Impl goes.
 */
#include "server/social/social_service.h"

#include <utility>  // before Asio, whose awaitable.hpp uses std::exchange

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

#include "protocol/score_protocol.h"
#include "protocol/social_protocol.h"
#include "server/scores/score_form.h"
#include "server/scores/score_service.h"
#include "server/social/picture_codec.h"
#include "server/social/random_text.h"
#include "server/social/share_page.h"

namespace rwserver {
namespace {

using Json = nlohmann::json;
using Method = SocialRequest::Method;

// RandomHex doubles this, so a token is 64 hexadecimal digits.
constexpr std::size_t kTokenBytes = 32;

// NormalScope accepts only these and writes them in this order, so the order here is the order in
// stored scopes.
constexpr std::array<std::string_view, 4> kPermissions = {"user_friends", "public_profile", "email",
                                                          rwproto::kPublishPermission};

// The replace handler puts a substitute character in place of invalid UTF-8, where the default
// would throw. Replies built here can carry tokens and personal data, so they are marked not to be
// cached.
Reply JsonReply(int status, const Json& body) {
    Reply reply{status, body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json"};
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

Reply Error(int status, std::string_view message) { return JsonReply(status, {{"error", message}}); }

// Used both when no valid token was sent and when the token's account has vanished since it was
// checked.
Reply Unauthorised() {
    Reply reply = Error(401, "a valid access token is needed");
    reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

Reply Invalid(const FormError& error) { return Error(400, "invalid " + error.field + ": " + error.reason); }

Reply Success() { return JsonReply(200, {{"success", true}}); }

// Account names are shown to other players and listed in invitations: printable text
// without the separators of the game's rows and lists, and without blanks at the ends.
bool IsAccountName(std::string_view v) {
    // The empty test has to come first: front() and back() are undefined on an empty view.
    return !v.empty() && v.size() <= rwproto::kMaxAccountNameBytes && IsPrintableText(v) &&
           v.find_first_of(",;") == std::string_view::npos && v.front() != ' ' && v.back() != ' ';
}

// Names are unique whatever the case of their Latin letters.
std::string NameKey(std::string_view name) {
    // Only A to Z change, independent of the locale; bytes of other letters stay as they are.
    // "Ann" and "ANN" both give "ann", while an accented capital keeps its own key.
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return key;
}

bool IsPassword(std::string_view v) {
    return v.size() >= rwproto::kMinPasswordBytes && v.size() <= rwproto::kMaxPasswordBytes;
}

// Keeps empty parts: "a,b" gives two parts, "a," gives "a" and "", and an empty text gives one
// empty part. Callers have to expect that last case.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start <= text.size();) {
        // find returns npos after the last separator; min turns it into the text's end, and the
        // next start then lies one past the end, which stops the loop.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (const std::string& p : parts) {
        // The test is on the text so far, not on the index, so empty parts at the front leave no
        // separator behind.
        if (!out.empty()) out += separator;
        out += p;
    }
    return out;
}

// Known permissions in a fixed order, or nullopt for an unknown one.
std::optional<std::string> NormalScope(std::string_view scope, std::string_view held = {}) {
    // An empty `held` becomes one empty part, which matches no permission. An empty `scope` does
    // too, and is therefore refused by the check below.
    const std::vector<std::string> asked = Split(scope, ','), kept = Split(held, ',');
    for (const std::string& p : asked)
        if (std::find(kPermissions.begin(), kPermissions.end(), p) == kPermissions.end()) return std::nullopt;
    // Walking the known list, not the request, fixes the order and removes duplicates: asking for
    // "email,user_friends" with "public_profile" held gives "user_friends,public_profile,email".
    std::vector<std::string> out;
    for (const std::string_view p : kPermissions)
        if (std::find(asked.begin(), asked.end(), p) != asked.end() || std::find(kept.begin(), kept.end(), p) != kept.end())
            out.emplace_back(p);
    return Join(out, ',');
}

// Compares whole entries, so a permission whose name merely contains the wanted one does not
// count.
bool Holds(const std::string& scope, std::string_view permission) {
    const std::vector<std::string> held = Split(scope, ',');
    return std::find(held.begin(), held.end(), permission) != held.end();
}

// Without a blank, find gives npos and substr returns the whole name.
std::string FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

Json UserJson(const std::string& id, const std::string& name) { return {{"id", id}, {"name", name}}; }

// "/social/ID/SUFFIX" → ID, when the middle is one path segment.
std::optional<std::string> Segment(std::string_view path, std::string_view suffix) {
    if (!path.starts_with(rwproto::kSocialPrefix) || !path.ends_with(suffix)) return std::nullopt;
    const std::string_view id = path.substr(rwproto::kSocialPrefix.size(),
                                            path.size() - rwproto::kSocialPrefix.size() - suffix.size());
    // A slash would mean a deeper path, not an id. The 64-byte bound keeps overlong ids from
    // reaching the store.
    if (id.empty() || id.size() > 64 || id.find('/') != std::string_view::npos) return std::nullopt;
    return std::string(id);
}

}  // namespace

// The same token has to give the same text each time, because the store finds a token by comparing
// this hash for equality.
std::string HashAccessToken(std::string_view token) { return HashDeviceKey(token); }

struct SocialService::Impl {
    // Members are initialised in the order of their declaration, so `options` must stay declared
    // before the pool, the limiter and the decoy, which read it after `o` has been moved from.
    // Zero or negative hashThreads still gives one thread. At 10 sign-ins a minute the limiter
    // gets 10 / 60, about 0.167, and 10; its second argument never drops below 1. The decoy is
    // made with the same cost as real passwords, or its check would take a different time.
    Impl(SocialStore& s, SocialOptions o)
        : store(s), options(std::move(o)), hashers(static_cast<std::size_t>(std::max(options.hashThreads, 1))),
          limiter(options.signInsPerMinute / 60.0, std::max(options.signInsPerMinute, 1.0)),
          decoyHash(HashPassword(RandomHex(16), options.cost)) {}

    // Held by reference: the store must outlive the service.
    SocialStore& store;
    SocialOptions options;
    // Runs SignIn and Confirmed; the other routes stay on the thread that called Handle.
    boost::asio::thread_pool hashers;
    RateLimiter limiter;
    std::string decoyHash;  // verified for unknown names, so they cost the same time

    // What a valid token says about its sender, as read at the start of the request. `tokenHash`
    // names the row to revoke, to rescope, or to spare when the account's other tokens go.
    struct Caller {
        std::string account;
        std::string scope;
        std::string tokenHash;
    };

    // Gives nullopt alike for a missing, unknown or expired token, so Handle answers them all with
    // the same 401.
    std::optional<Caller> Authenticate(const SocialRequest& r) {
        if (r.bearer.empty()) return std::nullopt;
        const std::string hash = HashAccessToken(r.bearer);
        const auto grant = store.FindToken(hash, options.now());
        if (!grant) return std::nullopt;
        return Caller{grant->account, grant->scope, hash};
    }

    // Sign-in, sign-up, password change and deletion share these counters, so switching between
    // the routes gives no extra attempts. A limit of 0 or less turns the check off.
    bool AllowAttempt(const SocialRequest& r, const std::string& nameKey) {
        if (options.signInsPerMinute <= 0) return true;
        const auto now = RateLimiter::Clock::now();
        // Both limits are asked before the results are combined; a direct && would skip the name's
        // limit once the address was refused. The prefixes keep a name that looks like an address
        // from sharing its counter.
        const bool byAddress = limiter.Allow("address " + r.remote, now);
        const bool byName = limiter.Allow("name " + nameKey, now);
        return byAddress && byName;
    }

    // The token itself leaves only in this reply, and the store gets its hash, so a lost token
    // cannot be read back. One clock reading serves both the expiry and the purge of old tokens.
    // With the default lifetime, expires_in is 30 × 86400 = 2592000.
    Reply Grant(const std::string& account, const std::string& scope) {
        const std::string token = RandomHex(kTokenBytes);
        const long long lifetime = options.tokenLifetime.count();
        const long long now = options.now();
        store.IssueToken(HashAccessToken(token), account, scope, now + lifetime, now);
        return JsonReply(200, {{"access_token", token}, {"token_type", "bearer"}, {"expires_in", lifetime},
                               {"id", account}, {"permissions", scope}});
    }

    // Sign-up and sign-in, on a hashing thread.
    Reply SignIn(const SocialRequest& r, bool signUp) {
        auto form = ReadForm(r.body, rwproto::kSignInFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        const auto& fields = std::get<FormFieldList>(form);
        const std::string& name = FormValue(fields, "name");
        const std::string& password = FormValue(fields, "password");
        const auto scope = NormalScope(FormValue(fields, "scope"));
        if (!IsAccountName(name)) return Error(400, "invalid name: 1 to 48 bytes of text without , or ;");
        if (!IsPassword(password)) return Error(400, "invalid password: 8 to 128 bytes");
        if (!scope) return Error(400, "invalid scope: an unknown permission");
        const std::string key = NameKey(name);
        // Placed after the format checks, so a malformed form uses up no attempt, and before the
        // first password hash, which is the costly step.
        if (!AllowAttempt(r, key)) return Error(429, "too many sign-in attempts; wait a minute");
        if (signUp) {
            // No separate lookup comes first: the insert itself decides whether the name is free,
            // so of two sign-ups racing for one name only one gets an id.
            const auto id = store.CreateAccount(key, name, HashPassword(password, options.cost));
            if (!id) return Error(409, "that name is taken");
            return Grant(*id, *scope);
        }
        const auto account = store.AccountByName(key);
        // The verification runs even when the name is unknown, and the reply below is the same for
        // both failures, so neither time nor text tells which names exist. `!account` must still
        // be tested, as the decoy belongs to nobody.
        const bool matches = VerifyPassword(password, account ? account->passwordHash : decoyHash);
        if (!account || !matches) return Error(401, "wrong name or password");
        return Grant(account->id, *scope);
    }

    // Password change and account deletion, on a hashing thread.
    Reply Confirmed(const SocialRequest& r, const Caller& caller, bool deletion) {
        static constexpr std::array<std::string_view, 1> kDeleteFields = {"password"};
        static constexpr std::array<std::string_view, 2> kChangeFields = {"password", "new_password"};
        // Deletion asks for the current password alone; a change also needs the new one.
        auto form = deletion ? ReadForm(r.body, kDeleteFields) : ReadForm(r.body, kChangeFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        const auto& fields = std::get<FormFieldList>(form);
        // Read again here because the account can be deleted while this task waits in the pool;
        // the row also supplies the hash to check.
        const auto account = store.AccountById(caller.account);
        if (!account) return Unauthorised();
        if (!AllowAttempt(r, NameKey(account->name))) return Error(429, "too many attempts; wait a minute");
        if (!VerifyPassword(FormValue(fields, "password"), account->passwordHash))
            return Error(403, "wrong password");
        if (deletion) {
            store.DeleteAccount(caller.account);
            return Success();
        }
        const std::string& fresh = FormValue(fields, "new_password");
        // Checked after the old password, so a wrong current password is reported first.
        if (!IsPassword(fresh)) return Error(400, "invalid new_password: 8 to 128 bytes");
        // The password is replaced before the tokens go: if storing it throws, nobody is signed
        // out. Afterwards only the token that made this request still works.
        store.SetPassword(caller.account, HashPassword(fresh, options.cost));
        store.RevokeOtherTokens(caller.account, caller.tokenHash);
        return Success();
    }

    // Adds to this token's permissions and drops no known one, since the held scope is passed
    // along: asking for "email" with "public_profile" held stores both. Other tokens of the
    // account keep their own scope.
    Reply Permissions(const SocialRequest& r, const Caller& caller) {
        static constexpr std::array<std::string_view, 1> kFields = {"scope"};
        auto form = ReadForm(r.body, kFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        const auto scope = NormalScope(FormValue(std::get<FormFieldList>(form), "scope"), caller.scope);
        if (!scope) return Error(400, "invalid scope: an unknown permission");
        store.SetScope(caller.tokenHash, *scope);
        return JsonReply(200, {{"permissions", *scope}});
    }

    Reply Me(const Caller& caller) {
        const auto account = store.AccountById(caller.account);
        if (!account) return Unauthorised();
        return JsonReply(200, {{"id", account->id}, {"name", account->name}, {"first_name", FirstWord(account->name)}});
    }

    // Serves any account's picture by id, for Public as well as for the caller's own route. An
    // unknown account and one without a picture give the same 404.
    Reply Picture(const std::string& account) {
        const auto jpeg = store.Picture(account);
        if (!jpeg) return Error(404, "no picture");
        Reply reply{200, *jpeg, "image/jpeg"};
        reply.headers.emplace_back("Content-Security-Policy", "default-src 'none'");
        return reply;
    }

    Reply UploadPicture(const SocialRequest& r, const Caller& caller) {
        PictureResult picture = ReencodePicture(r.body);
        // An empty jpeg is the sign of failure. The size of the upload then decides the status:
        // 413 above the limit, 400 for anything else.
        if (picture.jpeg.empty()) return Error(r.body.size() > rwproto::kMaxPictureUploadBytes ? 413 : 400, picture.error);
        // Stores the re-encoded image, not the bytes that were sent.
        store.SetPicture(caller.account, picture.jpeg);
        return JsonReply(200, {{"success", true}, {"picture", std::string(rwproto::kSocialPrefix) + caller.account +
                                                                 std::string(rwproto::kPictureSuffix)}});
    }

    // Scores go out as JSON strings, so 120 is sent as "120". No rows give an empty `data` array,
    // not an error.
    Json ScoreEntries(const std::vector<FriendScore>& rows) {
        Json data = Json::array();
        for (const FriendScore& row : rows)
            data.push_back({{"score", std::to_string(row.score)}, {"user", UserJson(row.id, row.name)}});
        return {{"data", data}};
    }

    // Takes "me" or the caller's own id. A player without a score gets an empty list, which
    // differs from a score of 0.
    Reply OwnScores(const std::string& asked, const Caller& caller) {
        if (asked != "me" && asked != caller.account) return Error(403, "only the player's own scores can be read");
        const auto account = store.AccountById(caller.account);
        const auto score = store.Score(caller.account);
        if (!account || !score) return JsonReply(200, ScoreEntries({}));
        return JsonReply(200, ScoreEntries({{account->id, account->name, *score}}));
    }

    Reply PostScore(const SocialRequest& r, const Caller& caller) {
        // Permission is checked before the body is read, so a token without it gets 403 even with
        // a broken form.
        if (!Holds(caller.scope, rwproto::kPublishPermission)) return Error(403, "the token lacks publish_actions");
        static constexpr std::array<std::string_view, 1> kFields = {"score"};
        auto form = ReadForm(r.body, kFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        const auto score = ParseBoundedNumber(FormValue(std::get<FormFieldList>(form), "score"), 0, rwproto::kMaxScore);
        if (!score) return Error(400, "invalid score: not a whole number in range");
        // Replaces the stored score even when the new one is lower.
        store.SetScore(caller.account, *score);
        return Success();
    }

    // The rows include the caller's own score, ranked among the friends'.
    Reply AppScores(const Caller& caller) {
        if (!Holds(caller.scope, "user_friends")) return Error(403, "the token lacks user_friends");
        return JsonReply(200, ScoreEntries(store.FriendScores(caller.account, rwproto::kFriendScoreRows)));
    }

    Reply Invite(const SocialRequest& r, const Caller& caller) {
        auto form = ReadForm(r.body, rwproto::kInviteFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        const auto& fields = std::get<FormFieldList>(form);
        const std::string& message = FormValue(fields, "message");
        if (message.size() > rwproto::kMaxShareTextBytes || !IsPrintableText(message))
            return Error(400, "invalid message");
        const std::vector<std::string> names = Split(FormValue(fields, "to"), ',');
        // Counts the parts as split, before blanks and repeats are dropped: "a,,a" counts as
        // three.
        if (names.size() > rwproto::kMaxInvitees) return Error(400, "invalid to: at most 100 names");
        std::vector<std::string> ids, unknown;
        for (const std::string& name : names) {
            if (name.empty()) continue;
            // Text that cannot be a name is not looked up at all; it joins the unknown names.
            const auto account = IsAccountName(name) ? store.AccountByName(NameKey(name)) : std::nullopt;
            if (!account) unknown.push_back(name);
            else if (std::find(ids.begin(), ids.end(), account->id) == ids.end()) ids.push_back(account->id);
        }
        // Can be shorter than `ids`: the store leaves out the caller, existing friends and anyone
        // whose invitation conflicts with a stored one.
        const std::vector<std::string> invited = store.Invite(caller.account, ids, message);
        // `request` is a fresh random value that is not stored. `to` lists account ids, while
        // `unknown` repeats the names as they were typed.
        return JsonReply(200, {{"request", RandomHex(8)}, {"to", Join(invited, ',')}, {"unknown", Join(unknown, ',')}});
    }

    // Hands out the codes that Accept asks for.
    Reply Pending(const Caller& caller) {
        Json data = Json::array();
        for (const Invitation& i : store.PendingInvitations(caller.account))
            data.push_back({{"code", i.code}, {"from", UserJson(i.senderId, i.senderName)}, {"message", i.message}});
        return JsonReply(200, {{"data", data}});
    }

    Reply Accept(const SocialRequest& r, const Caller& caller) {
        static constexpr std::array<std::string_view, 1> kFields = {"code"};
        auto form = ReadForm(r.body, kFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        // Filled by the store only on acceptance; the other two outcomes return before it is read.
        std::string sender;
        switch (store.Accept(FormValue(std::get<FormFieldList>(form), "code"), caller.account, sender)) {
            case AcceptOutcome::NotFound: return Error(404, "no such invitation for this player");
            case AcceptOutcome::AlreadyAccepted: return Error(409, "that invitation was accepted already");
            case AcceptOutcome::Accepted: break;
        }
        // Looked up after the friendship is stored. If the sender's account disappears in between,
        // the name is sent empty and the acceptance still stands.
        const auto friendAccount = store.AccountById(sender);
        return JsonReply(200, {{"success", true}, {"friend", UserJson(sender, friendAccount ? friendAccount->name : "")}});
    }

    // `share.name` is not set here, because FindShare takes the name from the account each time
    // the page is opened.
    Reply AddShare(const SocialRequest& r, const Caller& caller) {
        auto form = ReadForm(r.body, rwproto::kShareFields);
        if (auto* error = std::get_if<FormError>(&form)) return Invalid(*error);
        const auto& fields = std::get<FormFieldList>(form);
        Share share;
        share.account = caller.account;
        share.title = FormValue(fields, "title");
        share.description = FormValue(fields, "description");
        share.picture = FormValue(fields, "picture");
        share.link = FormValue(fields, "link");
        for (const std::string* text : {&share.title, &share.description})
            if (text->empty() || text->size() > rwproto::kMaxShareTextBytes || !IsPrintableText(*text))
                return Error(400, "invalid title or description");
        for (std::string* address : {&share.picture, &share.link}) {
            if (!IsValidAvatar(*address)) return Error(400, "invalid picture or link: an http or https address");
            // The placeholder for "no address" is stored as empty text, which SharePage reads as
            // nothing to show.
            if (*address == rwproto::kNone) address->clear();
        }
        const auto score = ParseBoundedNumber(FormValue(fields, "score"), 0, rwproto::kMaxScore);
        if (!score) return Error(400, "invalid score: not a whole number in range");
        share.score = *score;
        const std::string id = store.AddShare(share);
        return JsonReply(200, {{"id", id}, {"link", std::string(rwproto::kSharePagePrefix) + id}});
    }

    // Open to anyone who has the id. The policy permits images over http and https, as the picture
    // can lie on another host, and blocks other content such as scripts.
    Reply SharePageOf(std::string_view id) {
        const auto share = store.FindShare(std::string(id));
        if (!share) return Error(404, "no such share");
        Reply reply{200, SharePage(*share), "text/html; charset=utf-8"};
        reply.headers.emplace_back("Content-Security-Policy", "default-src 'none'; img-src http: https:");
        return reply;
    }

    // Routes that need no token.
    std::optional<Reply> Public(const SocialRequest& r) {
        const std::string_view path = r.path;
        if (path.starts_with(rwproto::kSharePagePrefix) && r.method == Method::Get)
            return SharePageOf(path.substr(rwproto::kSharePagePrefix.size()));
        // The caller's own picture path is left to Signed, which knows the account; "no answer"
        // here sends the request on to Authenticate.
        if (r.method == Method::Get && path != rwproto::kMyPicturePath)
            if (const auto id = Segment(path, rwproto::kPictureSuffix)) return Picture(*id);
        return std::nullopt;
    }

    // Routes that need a token and run on the calling thread.
    Reply Signed(const SocialRequest& r, const Caller& caller) {
        const std::string_view path = r.path;
        const bool get = r.method == Method::Get, post = r.method == Method::Post;
        // Signs out this token only; the account's other tokens stay valid.
        if (post && path == rwproto::kSignOutPath) {
            store.RevokeToken(caller.tokenHash);
            return Success();
        }
        if (post && path == rwproto::kPermissionsPath) return Permissions(r, caller);
        if (get && path == rwproto::kMePath) return Me(caller);
        if (get && path == rwproto::kMyPicturePath) return Picture(caller.account);
        if (post && path == rwproto::kMyPicturePath) return UploadPicture(r, caller);
        if (post && path == rwproto::kMyScoresPath) return PostScore(r, caller);
        if (get && path == rwproto::kAppScoresPath) return AppScores(caller);
        if (post && path == rwproto::kInvitationsPath) return Invite(r, caller);
        if (get && path == rwproto::kMyInvitationsPath) return Pending(caller);
        if (post && path == rwproto::kAcceptPath) return Accept(r, caller);
        if (post && path == rwproto::kSharesPath) return AddShare(r, caller);
        // Tried last, because this pattern is wider than the exact paths above it. A known path
        // with the wrong method ends in the same 404 as an unknown one.
        if (get)
            if (const auto id = Segment(path, rwproto::kScoresSuffix)) return OwnScores(*id, caller);
        return Error(404, "not found");
    }
};

SocialService::SocialService(SocialStore& store, SocialOptions options)
    : impl_(std::make_unique<Impl>(store, std::move(options))) {}

// Queued tasks refer to Impl, so they must finish before it is destroyed. Their `done` callbacks
// therefore still run during this call, and what those use has to be alive.
SocialService::~SocialService() { impl_->hashers.join(); }

bool SocialService::Serves(std::string_view path) { return path.starts_with(rwproto::kSocialPrefix); }

// Decided by the path alone, whatever the method.
std::size_t SocialService::BodyLimit(std::string_view path) {
    return path == rwproto::kMyPicturePath ? rwproto::kMaxPictureUploadBytes : rwproto::kMaxBodyBytes;
}

void SocialService::Handle(SocialRequest request, std::function<void(Reply)> done) {
    Impl& impl = *impl_;
    // Turns a failure in the store or in hashing into a 503; the details go to the log, not to the
    // client. `done` is called outside it, so an exception from `done` does not cause a second
    // answer.
    const auto guarded = [&impl](const auto& work) -> Reply {
        try {
            return work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "railwind-server: social request failed: %s\n", e.what());
            return Error(503, "unavailable");
        }
    };
    const std::string_view path = request.path;
    const bool post = request.method == Method::Post;
    const bool signIn = path == rwproto::kSignInPath, signUp = path == rwproto::kSignUpPath;
    if (signIn || signUp) {
        if (!post) return done(Error(405, "only POST"));
        // The request and `done` move into the task, because Handle returns before it runs.
        return boost::asio::post(impl.hashers, [&impl, guarded, signUp, r = std::move(request), done = std::move(done)] {
            done(guarded([&] { return impl.SignIn(r, signUp); }));
        });
    }
    // Status 0 stands for "not answered yet" and is never sent. Public routes come before the
    // token check, so a stale token does not block them.
    if (auto reply = guarded([&] { return impl.Public(request).value_or(Reply{0, ""}); }); reply.status != 0)
        return done(std::move(reply));
    std::optional<Impl::Caller> caller;
    // A store failure here gives 503, not 401, so a client does not take an outage for an expired
    // token.
    if (Reply failed = guarded([&] {
            caller = impl.Authenticate(request);
            return caller ? Reply{0, ""} : Unauthorised();
        });
        failed.status != 0)
        return done(std::move(failed));
    const bool confirmed = path == rwproto::kPasswordPath || path == rwproto::kDeletePath;
    // The token is checked on the calling thread first, so requests without a valid one take no
    // place in the hashing queue.
    if (confirmed) {
        if (!post) return done(Error(405, "only POST"));
        return boost::asio::post(impl.hashers, [&impl, guarded, c = *caller, deletion = path == rwproto::kDeletePath,
                                                r = std::move(request), done = std::move(done)] {
            done(guarded([&] { return impl.Confirmed(r, c, deletion); }));
        });
    }
    done(guarded([&] { return impl.Signed(request, *caller); }));
}

}  // namespace rwserver
