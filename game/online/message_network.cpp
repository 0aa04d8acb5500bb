/*
 * Drives the lobby: CallStart fills the name fields, asks for a connection and starts a repeating
 * UpdateRooms, which replaces the loading label and rebuilds the room rows. Create and join
 * requests go out after the names pass CheckName; a refusal comes back as a false return or as a
 * listener callback, and both end in ShowQuickMessage. The ranking tab is a separate chain: post
 * the score, wait for statusPost, fetch the table, draw it. Timers are started and cancelled by
 * method name, so those strings must stay in step with Reflect.
 */
#include "game/online/message_network.h"

#include "engine/core/engine.h"
#include "game/online/button_room.h"
#include "game/online/network_magnager.h"
#include "game/online/ranking_table.h"
#include "game/online/score_service.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// The name that marks the pattern row. Filled rows are renamed "Room", which is how the next
// refresh tells them from it.
constexpr const char* kRowTemplate = "Item";

RoomClient& Client() { return RoomClient::Current(); }

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* go = h.get()) go->SetActive(on);
}

// Reads the object's own flag, so a label switched on under a hidden parent still counts as shown.
bool Shown(const Handle<GameObject>& h) { return h && h->activeSelf(); }

void StartLoadingText(const Handle<GameObject>& label) {
    SetShown(label, true);
    if (GameObject* go = label.get()) go->SendMessage("CallStart");
}

// Strips spaces and tabs at both ends and keeps inner ones: "  Ann " has first 2 and last 4, so
// three characters remain. A blank string returns early, because substr would throw on npos.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// White stands in when the field or its placeholder is absent.
glm::vec4 PlaceholderColor(const InputField* field) {
    const Graphic* g = field ? field->placeholder.get() : nullptr;
    return g ? g->color : glm::vec4(1.0f);
}

void SetPlaceholderColor(InputField* field, const glm::vec4& color) {
    if (Graphic* g = field ? field->placeholder.get() : nullptr) g->color = color;
}

void SetRowText(GameObject* row, const char* child, const std::string& text) {
    if (GameObject* label = Modules::GetChildGameObject(row, child))
        if (Text* t = label->GetComponent<Text>()) t->text = text;
}
}  // namespace

void MessageNetwork::OnEnable() { Client().AddListener(this); }
void MessageNetwork::OnDisable() { Client().RemoveListener(this); }

void MessageNetwork::CallStart() {
    if (InputField* play = inputNamePlay.get()) play->SetText(Modules::namePlayOnline);
    if (InputField* room = inputNameRoom.get()) room->SetText(Modules::nameRoomOnline);
    // These are the colours ReturnColorPlay and ReturnColorRoom put back after a warning.
    originColorPlay = PlaceholderColor(inputNamePlay.get());
    originColorRoom = PlaceholderColor(inputNameRoom.get());
    SetShown(contentFullA, false);
    StartLoadingText(loadingTextA);
    // The lobby connects by itself: a player who opens it means to race.
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->Connect();
    // Cancelled first so that opening the lobby again does not leave two repeats running. The
    // direct call then fills the list without waiting the first 3 seconds.
    CancelInvoke("UpdateRooms");
    UpdateRooms();
    InvokeRepeating("UpdateRooms", kRefreshSeconds, kRefreshSeconds);
}

void MessageNetwork::UpdateRooms() {
    RoomClient& client = Client();
    // Until the connection stands, the loading label stays up and the next repeat tries again.
    if (!client.IsConnected()) return;
    // Happens once per opening, since CallStart is what shows the label again.
    if (Shown(loadingTextA)) {
        SetShown(contentFullA, true);
        SetShown(loadingTextA, false);
    }
    if (client.InRoom()) return;
    GameObject* list = contentListRoom.get();
    if (!list) return;
    GameObject* templ = nullptr;
    for (Transform* child : list->transform()->children()) {
        GameObject* row = child->gameObject();
        // Keeps the first "Item" as the pattern and removes the other children, so the list is
        // built anew on each refresh and closed rooms drop out.
        if (row->name() == kRowTemplate && !templ) templ = row;
        else Engine::Current().Destroy(row);
    }
    if (!templ) return;
    // Switched on just for the copying, so the rows are made from an active object, and hidden
    // again below.
    templ->SetActive(true);
    int shown = 0;
    for (const RoomSummary& room : client.Rooms()) {
        // The count is compared before it grows: rows 0 to 9 are drawn and an eleventh room ends
        // the loop.
        if (shown++ >= kMaxRows) break;
        GameObject* row = CopyInto(*templ, list->transform(), glm::vec3(0.0f));
        row->SetName("Room");
        SetRowText(row, "Member", std::to_string(room.players) + "/" + std::to_string(room.maxPlayers));
        SetRowText(row, "Name", room.name);
        if (auto* button = row->GetComponent<ButtonRoom>()) button->nameRoom = room.name;
    }
    templ->SetActive(false);
}

// Shared by both name fields; a missing field counts as an empty name. Neither saved nor the
// stored settings change unless the trimmed name passes. The restore argument is the name of the
// method that takes the warning colour away.
bool MessageNetwork::CheckName(InputField* field, std::string& saved, void (*save)(), const char* restore) {
    const std::string name = Trimmed(field ? field->text() : std::string());
    if (name.empty() || !rwproto::IsValidName(name)) {
        SetPlaceholderColor(field, colorWarn);
        // A second failed press restarts the full second instead of letting the earlier timer end
        // the warning too soon.
        CancelInvoke(restore);
        Invoke(restore, kWarnSeconds);
        return false;
    }
    // save() takes no argument, so the new name has to be in place before it runs.
    saved = name;
    save();
    return true;
}

bool MessageNetwork::CheckAndSavePlay() {
    if (!CheckName(inputNamePlay.get(), Modules::namePlayOnline, &Modules::SaveNetworkNamePlay, "ReturnColorPlay"))
        return false;
    // Connect hands over the name just once, when the connection is opened, so a later change has
    // to be sent separately.
    if (Client().IsConnected()) Client().SetPlayerName(Modules::namePlayOnline);
    return true;
}

bool MessageNetwork::CheckAndSaveRoom() {
    return CheckName(inputNameRoom.get(), Modules::nameRoomOnline, &Modules::SaveNetworkNameRoom, "ReturnColorRoom");
}

void MessageNetwork::ReturnColorPlay() { SetPlaceholderColor(inputNamePlay.get(), originColorPlay); }
void MessageNetwork::ReturnColorRoom() { SetPlaceholderColor(inputNameRoom.get(), originColorRoom); }

void MessageNetwork::ButtonCreateRoom() {
    PlayButtonSound();
    // The player's name is checked first, and if it fails the room's name is not looked at, so one
    // field warns at a time.
    if (!CheckAndSavePlay() || !CheckAndSaveRoom()) return;
    // The room takes the name as typed; the saved name is the trimmed one.
    const std::string typed = inputNameRoom ? inputNameRoom->text() : std::string();
    if (!Client().CreateRoom(typed)) ShowQuickMessage(kNameTaken, kQuickMessageSeconds);
}

void MessageNetwork::ButtonJoinRandom() {
    PlayButtonSound();
    if (!CheckAndSavePlay()) return;
    if (!Client().JoinRandomRoom()) ShowQuickMessage(kNoRoom, kQuickMessageSeconds);
}

// The room's name comes from the caller and not from the input field, so only the player's name is
// checked.
void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
    PlayButtonSound();
    if (!CheckAndSavePlay()) return;
    if (!Client().JoinRoom(nameRoom)) ShowQuickMessage(kRaceStarted, kQuickMessageSeconds);
}

// The service's reason is ignored; each callback shows the same text as a false return from its
// button.
void MessageNetwork::OnCreateRoomFailed(const std::string&) { ShowQuickMessage(kNameTaken, kQuickMessageSeconds); }
void MessageNetwork::OnJoinRoomFailed(const std::string&) { ShowQuickMessage(kRaceStarted, kQuickMessageSeconds); }
void MessageNetwork::OnJoinRandomFailed(const std::string&) { ShowQuickMessage(kNoRoom, kQuickMessageSeconds); }

void MessageNetwork::ButtonCloseBox() {
    CancelInvoke("UpdateRooms");
    CancelInvoke("HideQuickMessage");
    // Called directly because its timer has just been cancelled; otherwise the message would still
    // be up at the next opening.
    HideQuickMessage();
    CloseWithTrigger(gameObject());
    PlayButtonSound();
}

void MessageNetwork::ButtonNetwork() {
    SetShown(panelNetwork, true);
    SetShown(panelRanking, false);
    PlayButtonSound();
}

void MessageNetwork::ButtonRanking() {
    SetShown(panelNetwork, false);
    SetShown(panelRanking, true);
    // Old rows stay hidden behind the loading label until DrawRanking has new ones.
    SetShown(contentFullB, false);
    StartLoadingText(loadingTextB);
    StartLoadRanking();
    PlayButtonSound();
}

void MessageNetwork::StartLoadRanking() {
    CancelInvoke("PostDataMultiplayer");
    // Cleared before the post starts: a true left from an earlier visit would let
    // PostDataMultiplayer fetch before this post is accepted.
    statusPost = false;
    StartCoroutine(ScoreService::PostScore(statusPost));
    Invoke("PostDataMultiplayer", 0);
}

// Checks at once and then every second. A post accepted after 2.4 seconds is noticed by the check
// at about 3 seconds, and the fetch starts then.
void MessageNetwork::PostDataMultiplayer() {
    if (!statusPost) {
        Invoke("PostDataMultiplayer", kGateSeconds);
        return;
    }
    // The rows arrive later, when the box may be gone, so the callback holds a handle and looks
    // the box up again.
    StartCoroutine(ScoreService::FetchLiveRaceTable(
        [box = Handle<MessageNetwork>(this)](const std::vector<RankingRow>& rows) {
            if (MessageNetwork* b = box.get()) b->DrawRanking(rows);
        }));
}

void MessageNetwork::DrawRanking(const std::vector<RankingRow>& rows) {
    GameObject* parent = contentFullB.get();
    // If no table was drawn, the loading label stays instead of an empty panel.
    if (!DrawRankingTable(rows,
                          {listTempMultiPlayer.get(), panelTopMultiPlayer, parent ? parent->transform() : nullptr,
                           pointListMultiPlayer, listAvatarMultiPlayer},
                          *this))
        return;
    SetShown(loadingTextB, false);
    SetShown(contentFullB, true);
}

void MessageNetwork::ShowQuickMessage(const std::string& messageInput, float timeHide) {
    // Gives a new message its full time: with a 1 second message at 0 and another at 0.6, the box
    // hides at 1.6 and not at 1.0.
    CancelInvoke("HideQuickMessage");
    SetShown(quickMessageBox, true);
    if (Text* t = textContentMessage.get()) t->text = messageInput;
    Invoke("HideQuickMessage", timeHide);
}

void MessageNetwork::HideQuickMessage() { SetShown(quickMessageBox, false); }

// The base class registers its own members first. Each method started by a timer above has to be
// listed here under the same string.
void MessageNetwork::Reflect(Reflector& r) {
    ScoreCaller::Reflect(r);
    r.Field("contentFullA", contentFullA);
    r.Field("loadingTextA", loadingTextA);
    r.Field("contentFullB", contentFullB);
    r.Field("loadingTextB", loadingTextB);
    r.Field("inputNamePlay", inputNamePlay);
    r.Field("inputNameRoom", inputNameRoom);
    r.Field("originColorPlay", originColorPlay);
    r.Field("originColorRoom", originColorRoom);
    r.Field("colorWarn", colorWarn);
    r.Field("contentListRoom", contentListRoom);
    r.Field("quickMessageBox", quickMessageBox);
    r.Field("textContentMessage", textContentMessage);
    r.Field("panelNetwork", panelNetwork);
    r.Field("panelRanking", panelRanking);
    r.Field("listTempMultiPlayer", listTempMultiPlayer);
    r.Field("pointListMultiPlayer", pointListMultiPlayer);
    r.Field("panelTopMultiPlayer", panelTopMultiPlayer);
    r.Method("CallStart", &MessageNetwork::CallStart);
    r.Method("UpdateRooms", &MessageNetwork::UpdateRooms);
    r.Method("ButtonCreateRoom", &MessageNetwork::ButtonCreateRoom);
    r.Method("ButtonJoinRandom", &MessageNetwork::ButtonJoinRandom);
    r.Method("ButtonJoinSelect", &MessageNetwork::ButtonJoinSelect);
    r.Method("ButtonCloseBox", &MessageNetwork::ButtonCloseBox);
    r.Method("ButtonNetwork", &MessageNetwork::ButtonNetwork);
    r.Method("ButtonRanking", &MessageNetwork::ButtonRanking);
    r.Method("StartLoadRanking", &MessageNetwork::StartLoadRanking);
    r.Method("PostDataMultiplayer", &MessageNetwork::PostDataMultiplayer);
    r.Method("HideQuickMessage", &MessageNetwork::HideQuickMessage);
    r.Method("ReturnColorPlay", &MessageNetwork::ReturnColorPlay);
    r.Method("ReturnColorRoom", &MessageNetwork::ReturnColorRoom);
}

}  // namespace rw
