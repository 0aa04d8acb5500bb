#pragma once
// The game's side of the social service (protocol/social_protocol.h) over the
// engine's HTTP client: each call starts one request and returns it; the caller
// waits for it (ReplyWait) and reads the reply with ReadJson. Signed-in calls send
// the stored access token in an Authorization header, never in an address, and
// nothing here logs it.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/http_client.h"

namespace rw {

class SocialClient {
public:
    SocialClient() = delete;

    // The token, read from the store the first time; empty when signed out.
    static const std::string& Token();
    static bool SignedIn() { return !Token().empty(); }
    // Keeps a token from a sign-in reply (with its check copy); a reply that is not
    // 64 hex digits is refused.
    static bool KeepToken(const std::string& token);
    // Forgets the token here (the service's copy is revoked by SignOut).
    static void ForgetToken();

    // The address of a path of the service.
    static std::string Url(std::string_view path);
    // The public address of an account's picture, as the score tables carry it.
    static std::string PictureUrl(const std::string& accountId);

    // Sign-up or sign-in with the read permissions.
    static HttpTransferPtr SignIn(bool signUp, const std::string& name, const std::string& password);
    static HttpTransferPtr SignOut();
    // Account changes confirmed with the current password; a new password revokes the
    // account's other tokens, a deletion removes the account and all its rows.
    static HttpTransferPtr ChangePassword(const std::string& password, const std::string& fresh);
    static HttpTransferPtr DeleteAccount(const std::string& password);
    // A PNG or JPEG picture; the service re-encodes it.
    static HttpTransferPtr UploadPicture(std::string bytes, const std::string& contentType);
    static HttpTransferPtr RequestPublish();
    static HttpTransferPtr Me();
    static HttpTransferPtr OwnScores(const std::string& accountId);
    static HttpTransferPtr FriendScores();
    static HttpTransferPtr PostScore(long long score);
    // Invites the players named in `names` (separated by ",").
    static HttpTransferPtr Invite(const std::string& names, const std::string& message, const std::string& title);
    static HttpTransferPtr PendingInvitations();
    static HttpTransferPtr Accept(const std::string& code);
    static HttpTransferPtr Share(const std::string& title, const std::string& description, const std::string& picture,
                                 const std::string& link, long long score);

    // The reply as a JSON object; an empty object for a failure or a body that is
    // not one.
    static nlohmann::json ReadJson(const HttpTransfer& t);

private:
    static HeaderLines Authorization();
};

}  // namespace rw
