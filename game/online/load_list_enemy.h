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
    // Empties the opponent lists and starts gathering. The gate and the table
    // fetch of an earlier reset are dropped first, so that an old reply cannot
    // fill the new lists; an earlier post still running is left to finish (its
    // acceptance clears the live-race counters it carried).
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
    // a score that is not a whole number) ends the list there.
    static void AddCountryOpponents(const std::vector<RankingRow>& rows);

private:
    FriendScoreSource* FriendSource();
    CoroutineId fetch_;  // the running table fetch, if any
};

}  // namespace rw
