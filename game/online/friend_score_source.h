#pragma once
// What the ghost loader and the results page's friends tab need of the social-network
// component (FacebookController): its flags, the score post and read that fill the
// friend opponents, and the friends panel the read builds. They find it on
// Modules::facebookController.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class FriendScoreSource : public Component {
public:
    bool isPostDone = false;  // the last score post has been answered
    bool isGetDone = false;   // the last friends-score reply has been turned into a panel
    bool getEnemy = false;    // the next friends-score reply also fills the opponent lists
    Handle<GameObject> panelGetInfo;  // the panel built from the last friends-score reply

    virtual bool IsLoggedIn() const = 0;
    // With `check`, reads the player's stored score first and posts the better one.
    virtual void PostScore(bool check) = 0;
    virtual void GetScores() = 0;
    // Once the last post is answered, reads the scores and clears isPostDone;
    // false while the post is still waited for.
    bool GetScoresOncePosted();
};

// The component on Modules::facebookController, kept in `cache` once found; null
// while there is none.
FriendScoreSource* FindFriendScoreSource(Handle<FriendScoreSource>& cache);

}  // namespace rw
