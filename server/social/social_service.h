#pragma once
// The social service: accounts, sign-in with access tokens, the graph requests of the
// game (name, picture, scores, friends' scores), invitations that make friends, and
// shared links. Every route but sign-up, sign-in, pictures and share pages needs a
// valid token, and a token reaches only its own account's rows. Password hashing runs on
// a small pool of its own so that it never holds up the HTTP threads.
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "server/http/rate_limiter.h"
#include "server/http/reply.h"
#include "server/social/password_hash.h"
#include "server/social/social_request.h"
#include "server/social/social_store.h"

namespace rwserver {

struct SocialOptions {
    PasswordCost cost;
    std::chrono::seconds tokenLifetime{std::chrono::hours(24 * 30)};
    double signInsPerMinute = 10;  // attempts per account name and per address; 0: no limit
    int hashThreads = 2;
    // Seconds since 1970; the tests set the clock by hand.
    std::function<long long()> now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
    };
};

class SocialService {
public:
    SocialService(SocialStore& store, SocialOptions options);
    ~SocialService();
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    static bool Serves(std::string_view path);
    // The largest body a path takes (a picture upload is larger than a form).
    static std::size_t BodyLimit(std::string_view path);
    // Answers one request; `done` may run on a hashing thread.
    void Handle(SocialRequest request, std::function<void(Reply)> done);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The access token's stored form: its SHA-256 in hex.
std::string HashAccessToken(std::string_view token);

}  // namespace rwserver
