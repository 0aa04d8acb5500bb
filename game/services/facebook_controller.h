#pragma once
// The social-network component: the player's social identity in Modules (name,
// picture, its address, account id), the one-time login bonus, the post of the
// player's best score, the friends' scores as a ranking panel and, when asked, as
// the ghost's opponents. It speaks to the game's own social service
// (SocialClient); the sign-in box of the game takes the place of the platform's
// login dialog. It lives on an object that survives scene changes and publishes
// itself as Modules::facebookController.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/platform/http_client.h"
#include "engine/render/texture.h"
#include "game/online/friend_score_source.h"
#include "game/online/ranking_rows.h"

namespace rw {

// The outcome of a sign-in, as LoginReadCallback takes it.
struct LoginResult {
    std::string error;  // empty unless it failed
    bool loggedIn = false;
};

// One entry of a score reply.
struct FriendEntry {
    std::string id;
    std::string name;
    long long score = 0;
};

class FacebookController final : public FriendScoreSource {
    RW_COMPONENT(FacebookController)

public:
    // Template of the friends ranking panel: a child "Content" holding one row
    // "Item" with "Avatar" (image), "Name", "Score" and "Index" (texts), drawn like
    // the results page's other tables.
    Handle<GameObject> panelListFriend;
    bool checkScore = false;
    int oldScore = 0;
    bool postNewScore = false;
    std::vector<FriendEntry> scoresList;
    // The game's sign-in box, opened by FBlogin, and the invite box.
    Handle<GameObject> signInBox, inviteBox;
    // The log lines of the network's answers on stderr.
    bool debugLog = false;

    // The controller of the current scene, or null.
    static FacebookController* Find();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    bool IsLoggedIn() const override;
    // Opens the sign-in box; its answer comes to LoginReadCallback.
    void FBlogin();
    void LoginReadCallback(const LoginResult& result);
    // Revokes the token at the service and forgets the account here (ForgetAccount).
    void SignOut();
    // Forgets the token, the identity and the friends' data (scores, panel, friend
    // opponents), as after a sign-out or an account's deletion.
    void ForgetAccount();
    // Loads the name and picture again (after a new picture).
    void RefreshIdentity();
    // What the main page sends by name. Signed out, each opens the sign-in box.
    // ShareWithFriends shares the game's link with the score (Modules::ClickShareFB);
    // InviteFriends opens the invite box: invitations name their players, so there
    // is none without it.
    void ShareWithFriends();
    void InviteFriends();
    void PostScore(bool check) override;
    void GetScores() override;
    // The score handler of every score reply.
    void HandleScores(const nlohmann::json& reply);

    // The "social" section of the state dump (the token only as "set").
    static nlohmann::json DumpState();

private:
    void Log(const std::string& line) const;
    static Coroutine LoadIdentity(Handle<FacebookController> self);
    static Coroutine ReadScores(Handle<FacebookController> self, HttpTransferPtr t);
    static Coroutine AwaitPost(Handle<FacebookController> self, HttpTransferPtr t);
    void BuildPanel(const std::vector<RankingRow>& rows);

    std::vector<TexturePtr> avatars_;  // the rows' pictures, by row
};

// The parsed entries of a score reply ({"data": [{"score", "user": {"name", "id"}}]});
// entries without a usable score or user are left out.
std::vector<FriendEntry> ReadFriendEntries(const nlohmann::json& reply);
// The first word of a name (split at blanks).
std::string FirstWord(const std::string& name);

}  // namespace rw
