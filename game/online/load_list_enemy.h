#pragma once
// Gathers the stored opponents of the coming run, at every run reset. With the
// country as the source it posts the player's score, waits (a gate polled once
// a second) until the post is accepted, then fetches the country table and
// keeps the rows whose score is at least the player's best, in reply order,
// in Modules' three opponent lists. With the friends as the source it drives the
// social-network component instead: a post of the player's score once signed in
// (retried each second until then), then the friends' scores, which fill the lists.
#include <vector>

#include "game/online/friend_score_source.h"
#include "game/online/ranking_rows.h"
#include "game/online/score_caller.h"

namespace rw {

class LoadListEnemy final : public ScoreCaller {
    RW_COMPONENT(LoadListEnemy)

public:
    // Seconds between two looks of the gate at statusPost.
    static constexpr float kGateSeconds = 1.0f;

    void Awake() override;
    // Empties the opponent lists and starts gathering. A gathering of an
    // earlier reset still on its way is taken over instead of sent again: a
    // post still running is awaited by the new gate, and a table fetch still
    // running fills the new lists when its reply comes (the rows are judged
    // against the best score of that moment).
    void CallStart();
    // The gate: after an accepted post, fetches the country table.
    void PostScoreWorld();
    // The friends source: posts once signed in, then reads once the post is answered.
    void PostScoreFBNew();
    void GetScoreFBNew();
    // The social-network component, found on first use.
    Handle<FriendScoreSource> fbController;
    void Reflect(Reflector& r) override;

    // Appends the qualifying rows; a row that is not usable (too few fields,
    // a score that is not a whole number) ends the list there. A run whose
    // panel already races the own best is told of them.
    static void AddCountryOpponents(const std::vector<RankingRow>& rows);

    // Whether a score post or a table fetch of this loader is on its way.
    bool posting() const { return posting_; }
    bool fetching() const { return fetching_; }

private:
    FriendScoreSource* FriendSource();
    Coroutine Post();
    Coroutine Fetch();

    bool posting_ = false;
    bool fetching_ = false;
};

}  // namespace rw
