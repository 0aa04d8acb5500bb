/*
 * Builds the HTTP requests of the social service and guards the access token they carry. The token
 * lives in Modules::socialToken, shared by the whole program, and Token() refills it from the
 * saved fields when it holds nothing usable. A signed-in call joins its path to the base address
 * with Url(), adds the header line from Authorization() and returns the started transfer without
 * waiting. SignIn does not store the token of its reply: the caller reads the reply and hands the
 * token to KeepToken, after which the other calls send it.
 */
#include "game/services/social_client.h"

#include <algorithm>

#include "game/state/modules.h"
#include "game/state/saved_fields.h"
#include "protocol/score_protocol.h"
#include "protocol/social_protocol.h"

namespace rw {
namespace {

constexpr std::size_t kTokenDigits = 64;

// A token is exactly 64 characters from 0-9 and a-f; capital A-F is refused. The same test guards
// tokens from a reply and from the store, so a line break or a space can never get into the header
// line through Token().
bool IsToken(const std::string& text) {
    return text.size() == kTokenDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// A well-formed token in memory is returned without touching the store. Otherwise the saved field
// is loaded on each call, and a malformed value is cleared in memory only, so callers see either a
// full token or an empty string. The result refers to the shared field itself and changes with
// KeepToken and ForgetToken; copy it to keep the old value.
const std::string& SocialClient::Token() {
    if (IsToken(Modules::socialToken)) return Modules::socialToken;
    LoadFields({"SaveSocialToken"});
    if (!IsToken(Modules::socialToken)) Modules::socialToken.clear();
    return Modules::socialToken;
}

// The check comes before the assignment, so a refused token leaves the one already held, and its
// saved copy, as they were.
bool SocialClient::KeepToken(const std::string& token) {
    if (!IsToken(token)) return false;
    Modules::socialToken = token;
    Modules::SaveSocialToken();
    return true;
}

// Saving the emptied field matters because Token() goes back to the store whenever memory holds no
// token. Call SignOut first: it takes its header from Token() when it starts, and after this it
// would send no token.
void SocialClient::ForgetToken() {
    Modules::socialToken.clear();
    Modules::SaveSocialToken();
}

// Drops one slash from the end of the base, and puts none between base and path, so a path has to
// begin with its own slash. An empty base gives the path alone.
std::string SocialClient::Url(std::string_view path) {
    std::string base = Modules::linkSocial;
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

std::string SocialClient::PictureUrl(const std::string& accountId) {
    return Url(std::string(rwproto::kSocialPrefix) + accountId + std::string(rwproto::kPictureSuffix));
}

// When signed out the line is still built, with nothing after "Bearer ", so a caller that needs an
// account asks SignedIn() first.
HeaderLines SocialClient::Authorization() { return {"Authorization: Bearer " + Token()}; }

HttpTransferPtr SocialClient::SignIn(bool signUp, const std::string& name, const std::string& password) {
    return HttpClient::Current().PostForm(Url(signUp ? rwproto::kSignUpPath : rwproto::kSignInPath),
                                          {{"name", name}, {"password", password},
                                           {"scope", std::string(rwproto::kReadPermissions)}});
}

HttpTransferPtr SocialClient::SignOut() {
    return HttpClient::Current().PostForm(Url(rwproto::kSignOutPath), {}, Authorization());
}

HttpTransferPtr SocialClient::ChangePassword(const std::string& password, const std::string& fresh) {
    return HttpClient::Current().PostForm(Url(rwproto::kPasswordPath), {{"password", password}, {"new_password", fresh}},
                                          Authorization());
}

HttpTransferPtr SocialClient::DeleteAccount(const std::string& password) {
    return HttpClient::Current().PostForm(Url(rwproto::kDeletePath), {{"password", password}}, Authorization());
}

HttpTransferPtr SocialClient::UploadPicture(std::string bytes, const std::string& contentType) {
    return HttpClient::Current().PostBody(Url(rwproto::kMyPicturePath), std::move(bytes), contentType, Authorization());
}

HttpTransferPtr SocialClient::RequestPublish() {
    return HttpClient::Current().PostForm(Url(rwproto::kPermissionsPath),
                                          {{"scope", std::string(rwproto::kPublishPermission)}}, Authorization());
}

HttpTransferPtr SocialClient::Me() {
    return HttpClient::Current().GetText(Url(std::string(rwproto::kMePath) + "?fields=first_name"), Authorization());
}

HttpTransferPtr SocialClient::OwnScores(const std::string& accountId) {
    return HttpClient::Current().GetText(
        Url(std::string(rwproto::kSocialPrefix) + accountId + std::string(rwproto::kScoresSuffix)), Authorization());
}

HttpTransferPtr SocialClient::FriendScores() {
    return HttpClient::Current().GetText(Url(std::string(rwproto::kAppScoresPath) + "?fields=score,user.limit(30)"),
                                         Authorization());
}

HttpTransferPtr SocialClient::PostScore(long long score) {
    return HttpClient::Current().PostForm(Url(rwproto::kMyScoresPath), {{"score", std::to_string(score)}},
                                          Authorization());
}

HttpTransferPtr SocialClient::Invite(const std::string& names, const std::string& message, const std::string& title) {
    return HttpClient::Current().PostForm(Url(rwproto::kInvitationsPath),
                                          {{"to", names}, {"message", message}, {"title", title}}, Authorization());
}

HttpTransferPtr SocialClient::PendingInvitations() {
    return HttpClient::Current().GetText(Url(rwproto::kMyInvitationsPath), Authorization());
}

HttpTransferPtr SocialClient::Accept(const std::string& code) {
    return HttpClient::Current().PostForm(Url(rwproto::kAcceptPath), {{"code", code}}, Authorization());
}

// An empty picture or link is sent as kNone, so both form fields always have a value.
HttpTransferPtr SocialClient::Share(const std::string& title, const std::string& description,
                                    const std::string& picture, const std::string& link, long long score) {
    return HttpClient::Current().PostForm(Url(rwproto::kSharesPath),
                                          {{"title", title}, {"description", description},
                                           {"picture", picture.empty() ? std::string(rwproto::kNone) : picture},
                                           {"link", link.empty() ? std::string(rwproto::kNone) : link},
                                           {"score", std::to_string(score)}},
                                          Authorization());
}

// Parsing runs with exceptions off: broken text gives a discarded value, which is not an object
// and so becomes {}. An array or a bare number becomes {} too, so callers can look up keys without
// checking the type. Only the body is looked at here.
nlohmann::json SocialClient::ReadJson(const HttpTransfer& t) {
    nlohmann::json j = nlohmann::json::parse(t.body(), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

}  // namespace rw
