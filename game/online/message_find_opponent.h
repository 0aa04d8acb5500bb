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
    // Whether the room just made was asked for by this box (and forgets it).
    bool TakeCreateAsked();

    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    bool createAsked_ = false;
};

}  // namespace rw
