/*
 * Holds back the friends' score read until the post is answered, and looks up the component that
 * does both.
 */
#include "game/online/friend_score_source.h"

#include "game/state/modules.h"

namespace rw {

bool FriendScoreSource::GetScoresOncePosted() {
    if (!isPostDone) return false;
    GetScores();
    // Clearing the flag makes one answered post good for one read.
    isPostDone = false;
    return true;
}

FriendScoreSource* FindFriendScoreSource(Handle<FriendScoreSource>& cache) {
    // A failed lookup is not cached, so a component that appears later is still found.
    if (!cache) {
        GameObject* host = Modules::facebookController.get();
        if (FriendScoreSource* found = host ? host->GetComponent<FriendScoreSource>() : nullptr)
            cache = Handle<FriendScoreSource>(found);
    }
    return cache.get();
}

}  // namespace rw
