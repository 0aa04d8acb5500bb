#pragma once
// The social service's wire format, shared by the game's social client and
// railwind-server: paths under the server's address, form fields, permission names and
// limits. Requests are URL-encoded form posts or GETs; a signed-in request carries
// "Authorization: Bearer TOKEN". Replies are JSON objects (an "error" text on failure),
// pictures are JPEG and the share page is HTML.
#include <array>
#include <cstddef>
#include <string_view>

namespace rwproto {

inline constexpr std::string_view kSocialPrefix = "/social/";

// Accounts and tokens. Sign-up and sign-in take "name", "password" and "scope" and answer
// {"access_token", "expires_in", "id", "permissions"}.
inline constexpr std::string_view kSignUpPath = "/social/signup";
inline constexpr std::string_view kSignInPath = "/social/signin";
inline constexpr std::array<std::string_view, 3> kSignInFields = {"name", "password", "scope"};
// Adds permissions ("scope") to the token that asks.
inline constexpr std::string_view kPermissionsPath = "/social/permissions";
inline constexpr std::string_view kSignOutPath = "/social/signout";
// "password", "new_password": the other tokens of the account are revoked.
inline constexpr std::string_view kPasswordPath = "/social/password";
// "password": the account and every row of it are removed.
inline constexpr std::string_view kDeletePath = "/social/delete";

// The graph: GET /social/me?fields=first_name gives {"id", "first_name", "name"};
// /social/ID/picture the account's 128 x 128 JPEG (public, like a score table's avatar);
// /social/ID/scores the account's own score entry (only its own: "me" or its id);
// /social/app/scores the scores of the player and their friends, best first.
inline constexpr std::string_view kMePath = "/social/me";
inline constexpr std::string_view kMyPicturePath = "/social/me/picture";
inline constexpr std::string_view kMyScoresPath = "/social/me/scores";  // POST "score"
inline constexpr std::string_view kAppScoresPath = "/social/app/scores";
inline constexpr std::string_view kPictureSuffix = "/picture";
inline constexpr std::string_view kScoresSuffix = "/scores";

// Invitations: POST "to" (names separated by ","), "message", "title" answers
// {"request", "to": ids separated by ","}: the players actually invited. The invited
// player lists them (GET) and accepts one by its "code" (POST), which makes the two friends.
inline constexpr std::string_view kInvitationsPath = "/social/invitations";
inline constexpr std::array<std::string_view, 3> kInviteFields = {"to", "message", "title"};
inline constexpr std::string_view kMyInvitationsPath = "/social/me/invitations";
inline constexpr std::string_view kAcceptPath = "/social/invitations/accept";

// Link sharing: POST "title", "description", "picture", "link" (the game's store page)
// and "score" answers {"id", "link"}; that link is an HTML page with them.
inline constexpr std::string_view kSharesPath = "/social/shares";
inline constexpr std::array<std::string_view, 5> kShareFields = {"title", "description", "picture", "link", "score"};
inline constexpr std::string_view kSharePagePrefix = "/social/share/";

// Permissions a token can hold.
inline constexpr std::string_view kReadPermissions = "user_friends,public_profile,email";
inline constexpr std::string_view kPublishPermission = "publish_actions";

// Limits.
inline constexpr std::size_t kMinPasswordBytes = 8;
inline constexpr std::size_t kMaxPasswordBytes = 128;
inline constexpr std::size_t kMaxAccountNameBytes = 48;
inline constexpr std::size_t kMaxInvitees = 100;
inline constexpr std::size_t kMaxShareTextBytes = 600;
inline constexpr std::size_t kMaxPictureUploadBytes = 1024 * 1024;
inline constexpr int kMaxPictureUploadSide = 4096;
inline constexpr int kPictureSide = 128;
inline constexpr int kFriendScoreRows = 30;

}  // namespace rwproto
