#include "game/online/load_list_enemy.h"

#include <charconv>

#include "game/online/friend_score_source.h"
#include "game/online/score_service.h"
#include "game/state/modules.h"

namespace rw {

namespace {

// A decimal integer filling the whole text.
bool ParseScore(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void LoadListEnemy::Awake() { ScoreService::AddDumpSection(); }

FriendScoreSource* LoadListEnemy::FriendSource() { return FindFriendScoreSource(fbController); }

void LoadListEnemy::CallStart() {
    CancelInvoke("PostScoreWorld");
    CancelInvoke("PostScoreFBNew");
    CancelInvoke("GetScoreFBNew");
    Modules::fbAvatarEnemy.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbHighScore.clear();
    // The friends source: the social component posts once signed in, then
    // reads the friends' scores once the post is answered.
    if (Modules::countryEnemy != 1) {
        FriendScoreSource* source = FriendSource();
        if (!source) return;
        source->isPostDone = false;
        source->isGetDone = false;
        source->getEnemy = true;
        Invoke("PostScoreFBNew", 0);
        Invoke("GetScoreFBNew", 0);
        return;
    }
    // The table on its way answers this reset too.
    if (fetching_) return;
    // A post on its way sets the flag when it ends; the gate waits for it.
    statusPost = false;
    if (!posting_) StartCoroutine(Post());
    Invoke("PostScoreWorld", 0);
}

Coroutine LoadListEnemy::Post() {
    posting_ = true;
    co_await StartCoroutine(ScoreService::PostScore(statusPost));
    posting_ = false;
}

Coroutine LoadListEnemy::Fetch() {
    fetching_ = true;
    co_await StartCoroutine(ScoreService::FetchCountryTable(&LoadListEnemy::AddCountryOpponents));
    fetching_ = false;
}

void LoadListEnemy::PostScoreFBNew() {
    FriendScoreSource* source = FriendSource();
    if (!source) return;
    if (!source->IsLoggedIn()) {
        Invoke("PostScoreFBNew", kGateSeconds);
        return;
    }
    source->PostScore(true);
}

void LoadListEnemy::GetScoreFBNew() {
    FriendScoreSource* source = FriendSource();
    if (source && !source->GetScoresOncePosted()) Invoke("GetScoreFBNew", kGateSeconds);
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) {
        Invoke("PostScoreWorld", kGateSeconds);
        return;
    }
    if (!fetching_) StartCoroutine(Fetch());
}

void LoadListEnemy::AddCountryOpponents(const std::vector<RankingRow>& rows) {
    for (const RankingRow& row : rows) {
        long long score = 0;
        if (!row.usable() || !ParseScore(row.score(), score)) break;
        const float value = static_cast<float>(score);
        if (value < Modules::totalScore) continue;
        Modules::fbNameEnemy.push_back(row.name());
        Modules::fbHighScore.push_back(value);
        Modules::fbAvatarEnemy.push_back(row.avatar());
    }
    // A run already racing its own best takes them up.
    if (GameObject* panel = Modules::panelHighScoreNow.get(); panel && !Modules::fbHighScore.empty())
        panel->SendMessage("OpponentsArrived");
}

void LoadListEnemy::Reflect(Reflector& r) {
    ScoreCaller::Reflect(r);
    r.Method("CallStart", &LoadListEnemy::CallStart);
    // The run reset asks the resource object by the loader's name.
    r.Method("LoadListEnemy", &LoadListEnemy::CallStart);
    r.Method("PostScoreWorld", &LoadListEnemy::PostScoreWorld);
    r.Method("PostScoreFBNew", &LoadListEnemy::PostScoreFBNew);
    r.Method("GetScoreFBNew", &LoadListEnemy::GetScoreFBNew);
}

}  // namespace rw
