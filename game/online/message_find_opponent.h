#pragma once
// The quick-match box, opened by the main menu's online button: it connects,
// joins any open room or makes one, shows both players' pictures once the room
// is full, counts down 3, 2, 1, and the room's master starts the race.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class MessageFindOpponent final : public Component {
    RW_COMPONENT(MessageFindOpponent)

public:
    static constexpr float kCheckSeconds = 1.0f;
    // Checks alone in a room of its own before looking again: two players who
    // asked at the same moment each made a room, and would wait for ever. The
    // wait follows the room's name, which the service makes unique, so that two
    // such rooms mostly differ and one player finds the other.
    static constexpr int kAloneChecks = 4;
    static constexpr int kAloneSpread = 5;

    Handle<Image> myAvatar, enemyAvatar;
    Handle<GameObject> iconLoading;
    Handle<Text> numLoading;
    bool randomRoom = false;
    int countTime = 3;
    bool isClose = true;  // closed until it first opens

    void CallStart();
    void CheckRooms();
    void RunCountTime();
    void UpdateAvatarEnemy();
    void ButtonCloseBox();
    // Leaves the quick match for the room lobby.
    void ButtonRooms();
    // The service found no room to join: unless the box was closed, make one.
    void RandomJoinFailed();
    // A room was made or joined: true when this box asked for it and was closed
    // since (the room is to be left); otherwise the box remembers whether the
    // room is one it made.
    bool LeavesRoom(bool made);
    // The box left its empty room to look again: the room left does not close it.
    bool retrying() const { return retrying_; }

    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    bool createAsked_ = false, joinAsked_ = false;
    bool ownRoom_ = false;
    bool retrying_ = false;
    int aloneChecks_ = 0;
};

}  // namespace rw
