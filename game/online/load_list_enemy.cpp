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

FriendScoreSource* LoadListEnemy::FriendSource() {
    if (!fbController) {
        GameObject* host = Modules::facebookController.get();
        if (FriendScoreSource* found = host ? host->GetComponent<FriendScoreSource>() : nullptr)
            fbController = Handle<FriendScoreSource>(found);
    }
    return fbController.get();
}

void LoadListEnemy::CallStart() {
    CancelInvoke("PostScoreWorld");
    CancelInvoke("PostScoreFBNew");
    CancelInvoke("GetScoreFBNew");
    StopCoroutine(fetch_);
    statusPost = false;
    Modules::fbAvatarEnemy.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbHighScore.clear();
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
    StartCoroutine(ScoreService::PostScore(statusPost));
    Invoke("PostScoreWorld", 0);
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
    if (!source) return;
    if (!source->isPostDone) {
        Invoke("GetScoreFBNew", kGateSeconds);
        return;
    }
    source->GetScores();
    source->isPostDone = false;
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) {
        Invoke("PostScoreWorld", kGateSeconds);
        return;
    }
    fetch_ = StartCoroutine(ScoreService::FetchCountryTable(&LoadListEnemy::AddCountryOpponents));
}

void LoadListEnemy::AddCountryOpponents(const std::vector<RankingRow>& rows) {
    for (const RankingRow& row : rows) {
        long long score = 0;
        if (!row.usable() || !ParseScore(row.score(), score)) return;
        const float value = static_cast<float>(score);
        if (value < Modules::totalScore) continue;
        Modules::fbNameEnemy.push_back(row.name());
        Modules::fbHighScore.push_back(value);
        Modules::fbAvatarEnemy.push_back(row.avatar());
    }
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
