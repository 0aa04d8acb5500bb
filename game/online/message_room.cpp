/*
 * Turns the shared list of player names into a title, a competitor label and button states.
 * UpdateStatus does this and falls back on ResetDefault while fewer than two names are known. The
 * buttons pass their requests to NetworkMagnager, which sends UpdateStatus again when the list
 * changes.
 */
#include "game/online/message_room.h"

#include "engine/platform/room_client.h"
#include "game/online/network_magnager.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"

namespace rw {

namespace {
void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

void SetLabel(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}
}  // namespace

void MessageRoom::SetButtons(bool usable) {
    for (const Handle<GameObject>* button : {&butKick, &butStart})
        if (GameObject* b = button->get()) b->SendMessage(usable ? "Enable" : "Disable");
}

// The count brings its own leading space, so "Fast" gives "Fast (1/2)". Outside a room the name
// part is empty.
void MessageRoom::SetTitle(const char* count) {
    const auto& room = RoomClient::Current().room();
    SetLabel(textTitleMessage, (room ? room->name : std::string()) + count);
}

void MessageRoom::ResetDefault() {
    SetTitle(" (1/2)");
    SetLabel(nameCompetitor, "COMPETITOR");
    SetButtons(false);
}

void MessageRoom::UpdateStatus() {
    const auto& names = Modules::listNamePlayer;
    if (names.size() < 2) {
        ResetDefault();
        return;
    }
    SetTitle(" (2/2)");
    const bool master = RoomClient::Current().IsMasterClient();
    // The master's name comes first in the list, so each side picks the other's: with Ann as
    // master and Bob joined, Ann reads names[1] and Bob reads names[0].
    SetLabel(nameCompetitor, master ? names[1] : names[0]);
    SetButtons(master);
}

void MessageRoom::ButtonKick() {
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->KickPlayer();
    PlayButtonSound();
}

void MessageRoom::ButtonStart() {
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->StartGame();
}

void MessageRoom::ButtonClose() {
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->CancelRoom();
    CloseWithTrigger(gameObject());
    PlayButtonSound();
}

void MessageRoom::Reflect(Reflector& r) {
    r.Field("textTitleMessage", textTitleMessage);
    r.Field("nameCompetitor", nameCompetitor);
    r.Field("butKick", butKick);
    r.Field("butStart", butStart);
    r.Method("CallStart", &MessageRoom::CallStart);
    r.Method("ResetDefault", &MessageRoom::ResetDefault);
    r.Method("UpdateStatus", &MessageRoom::UpdateStatus);
    r.Method("ButtonKick", &MessageRoom::ButtonKick);
    r.Method("ButtonStart", &MessageRoom::ButtonStart);
    r.Method("ButtonClose", &MessageRoom::ButtonClose);
}

}  // namespace rw
