/*
 * Keeps the player's social account in step with the rest of the game: identity, login bonus,
 * score posts and the friends' ranking. Requests run as coroutines that wait for the reply and
 * then write into Modules or into this component. Own and friends' scores share one path,
 * ReadScores to HandleScores, and checkScore tells the two apart, so it must match the request
 * that was sent. Posting with a check is a round trip: PostScore(true) reads the account's score,
 * HandleScores compares it with the local one and calls PostScore(false), which sends the result.
 */
#include "game/services/facebook_controller.h"

#include <cmath>
#include <cstdio>

#include "engine/core/state_dump.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/ranking_table.h"
#include "game/online/score_service.h"
#include "game/services/social_client.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "protocol/social_protocol.h"

namespace rw {
namespace {

// Set in Awake and cleared in OnDestroy; Find and the state dump read it.
Handle<FacebookController> current;

// The picture address of an account as the ghost and the tables use it.
std::string AvatarAddress(const std::string& id) { return SocialClient::PictureUrl(id) + "?g&width=128&height=128"; }

}  // namespace

// A name without a blank comes back whole, because substr takes npos as "to the end"; "Ann Lee"
// gives "Ann".
std::string FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

std::vector<FriendEntry> ReadFriendEntries(const nlohmann::json& reply) {
    std::vector<FriendEntry> out;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) return out;
    for (const nlohmann::json& e : *data) {
        if (!e.is_object()) continue;
        const auto score = e.find("score");
        const auto user = e.find("user");
        // The score must be a JSON string such as "1200"; an entry that carries it as a number is
        // skipped. A missing name or id does not drop the entry but leaves that text empty.
        if (score == e.end() || !score->is_string() || user == e.end() || !user->is_object()) continue;
        const std::string name = user->value("name", std::string());
        const std::string id = user->value("id", std::string());
        out.push_back({id, name, Modules::IntParseFast(score->get<std::string>())});
    }
    return out;
}

FacebookController* FacebookController::Find() { return current.get(); }

void FacebookController::Awake() {
    current = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
    Modules::facebookController = gameObject();
    // A token may still be held from an earlier sign-in; the identity is then loaded without the
    // sign-in box.
    if (IsLoggedIn()) StartCoroutine(LoadIdentity(this));
}

void FacebookController::OnDestroy() {
    // If another controller has registered itself since, its handle must stay.
    if (current.get() == this) current = nullptr;
}

bool FacebookController::IsLoggedIn() const { return SocialClient::SignedIn(); }

void FacebookController::Log(const std::string& line) const {
    if (debugLog) std::fprintf(stderr, "%s\n", line.c_str());
}

void FacebookController::FBlogin() { OpenAndStart(signInBox.get(), "StartShowMessage"); }

void FacebookController::LoginReadCallback(const LoginResult& result) {
    if (!result.error.empty()) {
        Log(result.error);
        return;
    }
    // The held token decides here, not result.loggedIn.
    if (!IsLoggedIn()) {
        Log("FB is not logged in");
        return;
    }
    Log("FB is logged in");
    SocialClient::RequestPublish();  // its answer is not waited for
    // The bonus is given while the mark reads "No"; setting and saving "Yes" below keeps a later
    // login from paying it again. A total of 2500 coins becomes 12500 once.
    if (Modules::bonusFacebook == "No") {
        Modules::totalCoin += 10000;
        Modules::SaveCoin();
        // The results page, when shown, shows the new total.
        if (GameObject* page = Modules::containAchievement.get(); page && page->activeInHierarchy())
            page->BroadcastMessage("ShowCoinTotal");
        Modules::bonusFacebook = "Yes";
        Modules::SaveBonusFacebook();
    }
    StartCoroutine(LoadIdentity(this));
}

void FacebookController::ShareWithFriends() {
    // The share is not taken up again after the sign-in; the player has to ask for it once more.
    if (!IsLoggedIn()) return FBlogin();
    Modules::ClickShareFB();
}

void FacebookController::InviteFriends() {
    if (!IsLoggedIn()) return FBlogin();
    OpenAndStart(inviteBox.get(), "StartShowMessage");
}

void FacebookController::SignOut() {
    // The request carries the token; it is forgotten here at once.
    if (IsLoggedIn()) SocialClient::SignOut();
    ForgetAccount();
}

void FacebookController::ForgetAccount() {
    SocialClient::ForgetToken();
    // The text "Null" marks a missing account; PostScore and GetScores compare fbID with it and
    // then ask for "me".
    Modules::fbID = Modules::fbName = Modules::fbLinkAvatar = "Null";
    Modules::fbMyAvatar = nullptr;
    scoresList.clear();
    if (GameObject* old = panelGetInfo.get()) Engine::Current().Destroy(old);
    panelGetInfo = nullptr;
    avatars_.clear();
    isPostDone = isGetDone = getEnemy = checkScore = postNewScore = false;
    oldScore = 0;
    // Friends taken as the ghost's opponents go with the account.
    if (Modules::countryEnemy != 1) {
        // With countryEnemy at 1 the lists are left alone, as HandleScores does not fill them in
        // that mode either.
        Modules::fbAvatarEnemy.clear();
        Modules::fbNameEnemy.clear();
        Modules::fbHighScore.clear();
    }
}

void FacebookController::RefreshIdentity() {
    if (IsLoggedIn()) StartCoroutine(LoadIdentity(this));
}

// Runs in two steps, identity first and picture second. It is static and holds a handle, so that
// after each wait it can tell whether the component was destroyed meanwhile; members may be
// touched only after that check.
Coroutine FacebookController::LoadIdentity(Handle<FacebookController> self) {
    const HttpTransferPtr me = SocialClient::Me();
    for (ReplyWait wait(me); wait.waiting();) co_await wait.Next();
    if (!self) co_return;
    const nlohmann::json identity = SocialClient::ReadJson(*me);
    // Both fields are required before anything is written, so a failed or incomplete reply leaves
    // the identity in Modules as it was.
    if (!identity.contains("first_name") || !identity.contains("id")) {
        self->Log(me->error().empty() ? "the identity reply has no name" : me->error());
        // A token the service no longer takes is forgotten: the player signs in again.
        if (me->status() == 401) SocialClient::ForgetToken();
        co_return;
    }
    Modules::fbName = identity.value("first_name", Modules::fbName);
    Modules::fbID = identity.value("id", Modules::fbID);
    const HttpTransferPtr picture = HttpClient::Current().GetPicture(SocialClient::PictureUrl(Modules::fbID));
    for (ReplyWait wait(picture); wait.waiting();) co_await wait.Next();
    // Without a picture the new name and id stay, while the avatar and its address keep their
    // earlier values.
    if (!self || !picture->picture()) co_return;
    Modules::fbMyAvatar = ScoreService::AvatarSprite(picture->picture());
    Modules::fbLinkAvatar = AvatarAddress(Modules::fbID);
    self->Log(Modules::fbLinkAvatar);
}

// With check set this only starts reading the account's score; the post follows from HandleScores.
// Without it the post goes out at once, using postNewScore and oldScore as they stand.
void FacebookController::PostScore(bool check) {
    checkScore = check;
    if (check) {
        StartCoroutine(ReadScores(this, SocialClient::OwnScores(Modules::fbID == "Null" ? "me" : Modules::fbID)));
        return;
    }
    // A post is sent in either case: with 1200 at the service and 1500 here it sends 1500, with
    // 900 here it sends 1200 again.
    const long long value = postNewScore ? std::llround(std::nearbyint(Modules::totalScore)) : oldScore;
    StartCoroutine(AwaitPost(this, SocialClient::PostScore(value)));
}

Coroutine FacebookController::AwaitPost(Handle<FacebookController> self, HttpTransferPtr t) {
    for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
    if (!self) co_return;
    self->Log("Post score " + t->body());
    // Marks that the request has ended; its outcome is not looked at.
    self->isPostDone = true;
}

void FacebookController::GetScores() {
    // PostScore sets checkScore, so after a finished check, which ends in PostScore(false), this
    // asks for the friends' scores.
    StartCoroutine(ReadScores(this, checkScore ? SocialClient::OwnScores(Modules::fbID == "Null" ? "me" : Modules::fbID)
                                               : SocialClient::FriendScores()));
}

Coroutine FacebookController::ReadScores(Handle<FacebookController> self, HttpTransferPtr t) {
    for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
    if (!self) co_return;
    if (t->failed()) {
        self->Log(t->error());
        // A failed read leaves the list, the panel, isGetDone and getEnemy untouched.
        co_return;
    }
    self->HandleScores(SocialClient::ReadJson(*t));
}

void FacebookController::HandleScores(const nlohmann::json& reply) {
    // Opponents are taken from a friends' reply when getEnemy asked for them and countryEnemy is
    // not 1; a reply to the score check never fills them.
    const bool fillEnemies = getEnemy && Modules::countryEnemy != 1 && !checkScore;
    if (fillEnemies) {
        Modules::fbAvatarEnemy.clear();
        Modules::fbNameEnemy.clear();
        Modules::fbHighScore.clear();
    }
    scoresList = ReadFriendEntries(reply);
    std::vector<RankingRow> rows;
    for (std::size_t k = 0; k < scoresList.size(); ++k) {
        const FriendEntry& entry = scoresList[k];
        const std::string shown = FirstWord(entry.name);
        // Opponents are friends who reach or beat the player's total: with 1000, scores of 1500
        // and 1000 are taken and 800 is not. The ranking rows below hold all three. The three
        // lists are filled together so that one index means one friend.
        if (fillEnemies && static_cast<float>(entry.score) >= Modules::totalScore) {
            Modules::fbNameEnemy.push_back(shown);
            Modules::fbHighScore.push_back(static_cast<float>(entry.score));
            Modules::fbAvatarEnemy.push_back(AvatarAddress(entry.id));
        }
        // With several entries the last one counts; with none, oldScore keeps its former value.
        if (checkScore) oldScore = static_cast<int>(entry.score);
        rows.push_back({static_cast<int>(k) + 1, {shown, AvatarAddress(entry.id), std::to_string(entry.score)}});
    }
    BuildPanel(rows);
    // A run already racing its own best takes the friends up.
    if (GameObject* panel = Modules::panelHighScoreNow.get(); panel && fillEnemies && !Modules::fbHighScore.empty())
        panel->SendMessage("OpponentsArrived");
    if (!checkScore) {
        isGetDone = true;
        // The wish for opponents holds for one friends' reply and has to be set again for the
        // next.
        getEnemy = false;
        return;
    }
    // An equal score does not count as new. This must be set before PostScore(false), which picks
    // the value to send by it.
    postNewScore = oldScore < Modules::totalScore;
    PostScore(false);
}

// The panel is made beside its template, at the origin; the results page moves it
// into its friends tab. A reply without entries gives a panel without rows.
void FacebookController::BuildPanel(const std::vector<RankingRow>& rows) {
    // The old panel and its pictures go first, so a missing template leaves no outdated table
    // behind.
    if (GameObject* old = panelGetInfo.get()) Engine::Current().Destroy(old);
    panelGetInfo = nullptr;
    avatars_.clear();
    const GameObject* source = panelListFriend.get();
    if (!source) return;
    Handle<GameObject> parent(source->transform()->parent() ? source->transform()->parent()->gameObject() : nullptr);
    Handle<GameObject> noLoading;
    const RankingTab tab{panelListFriend, parent, glm::vec3(0.0f), noLoading, panelGetInfo, avatars_};
    if (!rows.empty()) return DrawTable(tab, rows, *this, true);
    GameObject* panel = CopyInto(*source, source->transform()->parent(), glm::vec3(0.0f));
    panelGetInfo = panel;
    GameObject* content = Modules::GetChildGameObject(panel, "Content");
    // The copy still carries the template's sample row, which would otherwise show as an entry.
    if (GameObject* item = content ? Modules::GetChildGameObject(content, "Item") : nullptr) Engine::Current().Destroy(item);
}

nlohmann::json FacebookController::DumpState() {
    // The token's state is reported even when no controller exists; the remaining fields need one.
    nlohmann::json out = {{"token", SocialClient::SignedIn() ? "set" : ""}};
    const FacebookController* c = Find();
    if (!c) return out;
    nlohmann::json scores = nlohmann::json::array();
    for (const FriendEntry& e : c->scoresList) scores.push_back({{"id", e.id}, {"name", e.name}, {"score", e.score}});
    out.update({{"isPostDone", c->isPostDone}, {"isGetDone", c->isGetDone}, {"getEnemy", c->getEnemy},
                {"checkScore", c->checkScore}, {"oldScore", c->oldScore}, {"postNewScore", c->postNewScore},
                {"scoresList", scores}, {"panelRows", c->panelGetInfo ? static_cast<int>(c->scoresList.size()) : 0}});
    return out;
}

void FacebookController::Reflect(Reflector& r) {
    r.Field("panelListFriend", panelListFriend);
    r.Field("panelGetInfo", panelGetInfo);
    r.Field("isPostDone", isPostDone);
    r.Field("isGetDone", isGetDone);
    r.Field("getEnemy", getEnemy);
    r.Field("checkScore", checkScore);
    r.Field("oldScore", oldScore);
    r.Field("postNewScore", postNewScore);
    r.Field("signInBox", signInBox);
    r.Field("inviteBox", inviteBox);
    r.Field("debugLog", debugLog);
    // Registered names are separate from the C++ ones: two of them lead to FBlogin, and renaming a
    // method here must not change the text that callers send.
    r.Method("FBlogin", &FacebookController::FBlogin);
    // The names the other pages send: the results page's login, the main page's
    // direct share and its invitation with no allowance left.
    r.Method("LoginFacebook", &FacebookController::FBlogin);
    r.Method("ShareWithFriends", &FacebookController::ShareWithFriends);
    r.Method("InviteFriends", &FacebookController::InviteFriends);
    r.Method("SignOut", &FacebookController::SignOut);
    r.Method("ForgetAccount", &FacebookController::ForgetAccount);
    r.Method("GetScores", &FacebookController::GetScores);
}

}  // namespace rw
