/*
 * Runs the quick match as a chain of timed calls. CheckRooms repeats each second, connecting,
 * joining or waiting as the client's state demands, until the room is full; then RunCountTime
 * takes over and the master starts the game. Replies to join and create requests come in between
 * through RandomJoinFailed and LeavesRoom, and the flags shared with them record what was asked
 * and whether the box has closed since.
 */
#include "game/online/message_find_opponent.h"

#include <functional>

#include "engine/platform/room_client.h"
#include "game/online/network_magnager.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// No picture leaves the slot under the image to show.
void ShowPicture(Image* image, const SpritePtr& picture) {
    if (!image) return;
    image->SetSprite(picture);
    // Zero alpha hides the image without disabling its object.
    image->color.w = picture ? 1.0f : 0.0f;
}
}  // namespace

void MessageFindOpponent::CallStart() {
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->Connect();
    // The last opponent's picture is dropped, so it cannot show up in the new match.
    Modules::fbEnemyAvatar = nullptr;
    ShowPicture(myAvatar.get(), Modules::fbMyAvatar ? Modules::fbMyAvatar : Modules::iconAvatarNull);
    ShowPicture(enemyAvatar.get(), nullptr);
    if (GameObject* icon = iconLoading.get()) icon->SetActive(true);
    if (Text* t = numLoading.get()) t->gameObject()->SetActive(false);
    randomRoom = false;
    isClose = false;
    countTime = 3;
    ownRoom_ = retrying_ = false;
    aloneChecks_ = 0;
    // Pending calls are cancelled before the first check; otherwise reopening the box would leave
    // two chains of checks running.
    CancelInvoke();
    CheckRooms();
}

void MessageFindOpponent::CheckRooms() {
    RoomClient& client = RoomClient::Current();
    if (client.InRoom()) {
        // A full room ends the checks: this branch returns without scheduling another one, and the
        // countdown carries on from the 3 shown here.
        if (client.room()->playerCount() >= rwproto::kMaxRoomPlayers) {
            if (NetworkMagnager* network = NetworkMagnager::Instance()) network->SyncAvatar();
            if (GameObject* icon = iconLoading.get()) icon->SetActive(false);
            if (Text* t = numLoading.get()) {
                t->gameObject()->SetActive(true);
                t->text = std::to_string(countTime);
            }
            Invoke("RunCountTime", kCheckSeconds);
            return;
        }
        // The hash gives 0 to 4 extra checks, so a room is left at its 4th to 8th check alone; a
        // remainder of 3 means the 7th.
        const size_t spread = std::hash<std::string>{}(client.room()->name) % kAloneSpread;
        if (ownRoom_ && ++aloneChecks_ >= kAloneChecks + static_cast<int>(spread)) {
            ownRoom_ = false;
            // Set before leaving, so that whoever handles the room being left can already see that
            // the box is to stay open. Clearing randomRoom lets the next check in the lobby ask
            // again.
            retrying_ = true;
            randomRoom = false;
            client.LeaveRoom();
        }
    } else if (client.InLobby() && !randomRoom) {
        retrying_ = false;
        joinAsked_ = client.JoinRandomRoom();
        // Keeps later checks from sending a second request while this one is unanswered.
        randomRoom = true;
    } else if (client.state() == RoomClient::State::Disconnected) {
        // A refused or lost connection is tried again while the box waits.
        if (NetworkMagnager* network = NetworkMagnager::Instance()) network->Connect();
        // A request made on the old connection is void, so the lobby check may ask afresh after
        // reconnecting.
        randomRoom = false;
    }
    Invoke("CheckRooms", kCheckSeconds);
}

void MessageFindOpponent::RandomJoinFailed() {
    joinAsked_ = false;
    // A failure arriving after the box closed, or after the connection was lost, must not create a
    // room.
    if (isClose || !randomRoom) return;
    createAsked_ = RoomClient::Current().CreateRoom("");
}

bool MessageFindOpponent::LeavesRoom(bool made) {
    const bool asked = made ? createAsked_ : joinAsked_;
    // Either reply settles both requests, so the flags are read first and then cleared together.
    createAsked_ = joinAsked_ = false;
    if (asked && isClose) return true;
    // A room that this box did not ask for never counts as its own, so the limit on waiting alone
    // does not apply to it.
    ownRoom_ = asked && made;
    aloneChecks_ = 0;
    return false;
}

void MessageFindOpponent::RunCountTime() {
    // Called a second after 3 is shown, this gives 2, 1 and then 0, so the start comes three
    // seconds after the room fills.
    --countTime;
    if (Text* t = numLoading.get()) t->text = std::to_string(countTime);
    if (countTime > 0) {
        Invoke("RunCountTime", kCheckSeconds);
        return;
    }
    CancelInvoke();
    // Both players count down, but one start is enough, so the other player's box stops here.
    if (!RoomClient::Current().IsMasterClient()) return;
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->StartGame();
}

void MessageFindOpponent::UpdateAvatarEnemy() { ShowPicture(enemyAvatar.get(), Modules::fbEnemyAvatar); }

void MessageFindOpponent::ButtonCloseBox() {
    CancelInvoke();
    retrying_ = false;
    CloseWithTrigger(gameObject());
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->CancelRoom();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The asked flags are left standing: if a room is still made or joined after this, LeavesRoom
    // sees the closed box and has it left.
    isClose = true;
}

void MessageFindOpponent::ButtonRooms() {
    // Closing first cancels the checks and the room, so the quick match does not go on behind the
    // lobby.
    ButtonCloseBox();
    if (NetworkMagnager* network = NetworkMagnager::Instance()) OpenAndStart(network->networkBox.get(), "CallStart");
}

// A box hidden by a room left (ResetRoom) stops its checks and countdown.
void MessageFindOpponent::OnDisable() { CancelInvoke(); }

void MessageFindOpponent::Reflect(Reflector& r) {
    r.Field("myAvatar", myAvatar);
    r.Field("enemyAvatar", enemyAvatar);
    r.Field("iconLoading", iconLoading);
    r.Field("numLoading", numLoading);
    r.Field("randomRoom", randomRoom);
    r.Field("countTime", countTime);
    r.Field("isClose", isClose);
    r.Method("CallStart", &MessageFindOpponent::CallStart);
    r.Method("CheckRooms", &MessageFindOpponent::CheckRooms);
    r.Method("RunCountTime", &MessageFindOpponent::RunCountTime);
    r.Method("UpdateAvatarEnemy", &MessageFindOpponent::UpdateAvatarEnemy);
    r.Method("ButtonCloseBox", &MessageFindOpponent::ButtonCloseBox);
    r.Method("ButtonRooms", &MessageFindOpponent::ButtonRooms);
}

}  // namespace rw
