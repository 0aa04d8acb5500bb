#pragma once
// What the ghost loader needs of the social-network component (FacebookController):
// its flags and the score post and read that fill the friend opponents. The loader
// finds it on Modules::facebookController.
#include "engine/core/component.h"

namespace rw {

class FriendScoreSource : public Component {
public:
    bool isPostDone = false;  // the last score post has been answered
    bool isGetDone = false;   // the last friends-score reply has been turned into a panel
    bool getEnemy = false;    // the next friends-score reply also fills the opponent lists

    virtual bool IsLoggedIn() const = 0;
    // With `check`, reads the player's stored score first and posts the better one.
    virtual void PostScore(bool check) = 0;
    virtual void GetScores() = 0;
};

}  // namespace rw
