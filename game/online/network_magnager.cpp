/*
 * Links the game to the room service and keeps the state of one race between two players: their
 * names, the handshake and the copies that carry each side's view. A joining player sends
 * AskJoinRoom to the master, who adds the name and returns the whole list through SendJoinRoom. A
 * race starts in four steps, StartGame, SendSyncServer, SendSyncClient and SendStartGame, tracked
 * in record.handshake. Each side creates its writer copy before sending the message that makes the
 * other look for it. Leaving a room or losing the connection ends in ResetRoom.
 */
#include "game/online/network_magnager.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/state_dump.h"
#include "engine/platform/picture.h"
#include "game/online/message_find_opponent.h"
#include "game/online/run_effect_view_enemy.h"
#include "game/online/send_view_enemy_new.h"
#include "game/screens/page_main_game.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// MakeCopyObject appends this to a copy's name, and steps 2 and 3 of the handshake search for the
// result.
constexpr const char* kCloneSuffix = "(Clone)";
constexpr const char* kNameSeparator = ";";

RoomClient& Client() { return RoomClient::Current(); }

// Counts hidden parents too, so a box that is on inside a closed screen is not shown.
bool Shown(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }

void Hide(const Handle<GameObject>& h) {
    if (GameObject* go = h.get()) go->SetActive(false);
}

// Null when there is no argument or the first is not a string; OnRpc then drops the call.
const std::string* TextArg(const RoomValues& args) {
    return args.empty() ? nullptr : std::get_if<std::string>(&args.front());
}

RunEffectViewEnemy* ViewEnemyPanel() {
    GameObject* panel = Modules::panelViewEnemy.get();
    return panel ? panel->GetComponent<RunEffectViewEnemy>() : nullptr;
}

MessageFindOpponent* FindBox(const Handle<GameObject>& box) {
    return box ? box->GetComponent<MessageFindOpponent>() : nullptr;
}
}  // namespace

// Null until Awake has stored the object in Modules, so callers test the result.
NetworkMagnager* NetworkMagnager::Instance() {
    GameObject* go = Modules::networkManager.get();
    return go ? go->GetComponent<NetworkMagnager>() : nullptr;
}

// ---- set-up ----

void NetworkMagnager::Awake() {
    Modules::networkManager = Handle<GameObject>(gameObject());
    StateDump::AddSection("race", &NetworkMagnager::DumpState);
}

void NetworkMagnager::Start() {
    // A blank picture that SendSyncAvatar replaces with the first one it can decode.
    receiveImage = std::make_shared<Texture>(kAvatarSide, kAvatarSide, PixelFormat::RGBA8);
}

void NetworkMagnager::OnEnable() { Client().AddListener(this); }
void NetworkMagnager::OnDisable() { Client().RemoveListener(this); }

// Splits the address at its last colon: "host:5055" gives "host" and 5055. An empty host, a
// missing port, trailing characters as in "host:50x" and a port outside 1 to 65535 all return
// false. A client that is already connected or connecting returns true, so the lobby may call this
// at each opening.
bool NetworkMagnager::Connect() {
    RoomClient& client = Client();
    if (client.state() != RoomClient::State::Disconnected) return true;
    const std::string& address = Modules::linkRooms;
    const auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int port = 0;
    const char* end = address.data() + address.size();
    const auto [ptr, ec] = std::from_chars(address.data() + colon + 1, end, port);
    if (ec != std::errc() || ptr != end || port <= 0 || port > 65535) return false;
    return client.Connect(address.substr(0, colon), static_cast<unsigned short>(port), Modules::gameVersionOnline,
                          Modules::namePlayOnline);
}

// ---- operations ----

void NetworkMagnager::KickPlayer() {
    RoomClient& client = Client();
    // On the master, entry 1 is the other player, since the master's own name is put in first.
    // That name goes with the call so the receiver can compare it with its own.
    if (Modules::listNamePlayer.size() < 2 || !client.IsMasterClient()) return;
    client.SendRpc(RpcTarget::Others, kViewId, "SendKickPlayer", {Modules::listNamePlayer[1]});
    // The service removes the other as well, so a peer that ignores the call still goes.
    if (const auto& room = client.room())
        for (const RoomPlayer& p : room->players)
            if (p.actor != client.localActor()) client.KickPlayer(p.actor);
}

void NetworkMagnager::DisconectNetwork() { Client().Disconnect(); }

void NetworkMagnager::CancelRoom() {
    // Does nothing outside a room, so callers need not check first.
    if (Client().InRoom()) Client().LeaveRoom();
}

// Step 1, on the master of a full room only.
void NetworkMagnager::StartGame() {
    RoomClient& client = Client();
    // The handshake test drops a second press while a race is being set up or run.
    if (!client.IsMasterClient() || record.handshake != Handshake::none) return;
    // Alone in a closed room the race would never start.
    if (client.room()->playerCount() < rwproto::kMaxRoomPlayers) return;
    client.SetRoomOpen(false);
    // Created before the message goes out, because step 2 looks for this copy as soon as it is
    // told to.
    CreateWriter(tranSyncServer);
    client.SendRpc(RpcTarget::Others, kViewId, "SendSyncServer", {});
    record.handshake = Handshake::syncServer;
}

// Sends the player's picture as a JPEG. With no picture, or an encoding that yields no bytes, it
// sends SendNullAvatar, so the other side hears something in each case.
void NetworkMagnager::SyncAvatar() {
    const SpritePtr& own = Modules::fbMyAvatar;
    if (own && own->texture) {
        std::vector<uint8_t> jpeg = EncodeJpeg(*own->texture, kJpegQuality);
        if (!jpeg.empty()) {
            Client().SendRpc(RpcTarget::Others, kViewId, "SendSyncAvatar", {std::move(jpeg)});
            return;
        }
    }
    Client().SendRpc(RpcTarget::Others, kViewId, "SendNullAvatar", {});
}

// Brings the client back to the state of being in no room: streams, copies, names and handshake
// go, the pause button is enabled and the boxes are hidden. A handshake left at another value
// would make StartGame refuse the next race.
void NetworkMagnager::ResetRoom() {
    for (Handle<GameObject>* stream : {&syncWrite, &syncRead}) {
        if (GameObject* go = stream->get()) Engine::Current().Destroy(go);
        *stream = {};
    }
    // Copies the handshake never took up go too: a room left has none.
    for (const LocalCopy& c : copies_)
        if (GameObject* go = c.object.get()) Engine::Current().Destroy(go);
    copies_.clear();
    Hide(cameraRender);
    Modules::listNamePlayer.clear();
    record.handshake = Handshake::none;
    if (Modules::startViewOnline && Shown(Modules::panelViewEnemy))
        if (RunEffectViewEnemy* panel = ViewEnemyPanel()) panel->StartView(false);
    if (PageMainGame* page = PageMainGame::OnMainCamera())
        if (GameObject* pause = page->buttonPause.get()) pause->SendMessage("Enable");
    // A finder that is retrying leaves one room to try another, so its box has to stay open
    // through this reset.
    if (MessageFindOpponent* finder = FindBox(messageFindBox); !finder || !finder->retrying()) Hide(messageFindBox);
    Hide(roomBox);
}

// Counts a frame only when the client accepted it.
bool NetworkMagnager::SendFrame(int copyId, const std::vector<uint8_t>& jpeg) {
    if (!Client().SendStream(copyId, {jpeg}, false)) return false;
    ++record.framesSent;
    return true;
}

// Puts the separator between entries and not after the last: Ann and Bob with ";" give "Ann;Bob".
// An empty list gives an empty string.
std::string NetworkMagnager::ImportDataArray(const std::vector<std::string>& listInput, const std::string& charSplit) {
    std::string out;
    for (size_t i = 0; i < listInput.size(); ++i) {
        if (i > 0) out += charSplit;
        out += listInput[i];
    }
    return out;
}

// Cuts at each character found in charSplit: "Ann;Bob" is cut at index 3, and the next piece
// starts at 4. The result has at least one entry, since empty input yields one empty string. It
// reverses ImportDataArray for a one-character separator that no entry contains.
std::vector<std::string> NetworkMagnager::ExportDataArray(const std::string& dataInput, const std::string& charSplit) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = charSplit.empty() ? std::string::npos : dataInput.find_first_of(charSplit, start);
        out.push_back(dataInput.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// ---- callbacks ----

void NetworkMagnager::OnCreatedRoom() {
    // The finder may decide to give the new room up; the name list is then left untouched.
    if (MessageFindOpponent* finder = FindBox(messageFindBox); finder && finder->LeavesRoom(true)) {
        CancelRoom();
        return;
    }
    // Starts the list with the creator, which fixes entry 0 as the master's name for the room box
    // and the kick.
    Modules::listNamePlayer = {Modules::namePlayOnline};
    RefreshRoomBox();
}

void NetworkMagnager::OnJoinedRoom() {
    MessageFindOpponent* finder = FindBox(messageFindBox);
    // The master has already asked its finder in OnCreatedRoom, so here just the joining side
    // does.
    if (!Client().IsMasterClient() && finder && finder->LeavesRoom(false)) {
        CancelRoom();
        return;
    }
    // The room box opens for a room made or joined from the lobby.
    if (Shown(networkBox)) OpenAndStart(roomBox.get(), "CallStart");
    if (Client().IsMasterClient()) return;
    // Sent after the box is opened, because the answer refreshes the room box only while it is
    // shown.
    Client().SendRpc(RpcTarget::Master, kViewId, "AskJoinRoom", {Modules::namePlayOnline});
}

void NetworkMagnager::OnJoinRandomFailed(const std::string&) {
    if (MessageFindOpponent* finder = FindBox(messageFindBox)) finder->RandomJoinFailed();
}

void NetworkMagnager::OnLeftRoom(const std::string&) { ResetRoom(); }

void NetworkMagnager::OnPlayerLeft(const RoomPlayer&) {
    if (Modules::startViewOnline)
        if (RunEffectViewEnemy* panel = ViewEnemyPanel()) panel->StartView(true);
    // A race needs two, so the player left behind leaves as well; OnLeftRoom then does the
    // clean-up.
    CancelRoom();
}

void NetworkMagnager::OnDisconnected(const std::string&) {
    if (Modules::startViewOnline) ++Modules::failNow;
    ResetRoom();
}

// Picks the handler by name. Calls for another view, unknown names and arguments of the wrong type
// are dropped without an answer. The join list, the kick and steps 2 and 4 are accepted from the
// master alone, and step 3 runs on the master alone.
void NetworkMagnager::OnRpc(int sender, int view, const std::string& method, const RoomValues& args) {
    if (view != kViewId) return;
    const std::string* text = TextArg(args);
    if (method == "AskJoinRoom" && text) AskJoinRoom(*text);
    else if (method == "SendJoinRoom" && text && FromMaster(sender)) SendJoinRoom(*text);
    else if (method == "SendKickPlayer" && text && FromMaster(sender)) SendKickPlayer(*text);
    else if (method == "SendSyncAvatar" && !args.empty()) {
        if (const auto* bytes = std::get_if<rwproto::Bytes>(&args.front())) SendSyncAvatar(*bytes);
    } else if (method == "SendNullAvatar") SendNullAvatar();
    else if (method == "SendSyncServer" && FromMaster(sender)) SendSyncServer();
    else if (method == "SendSyncClient" && Client().IsMasterClient()) SendSyncClient();
    else if (method == "SendStartGame" && FromMaster(sender)) SendStartGame();
}

// Gives a copy announced by the service a local object; the player's own writer gets its object in
// CreateWriter.
void NetworkMagnager::OnCopyCreated(const NetworkCopy& copy) { MakeCopyObject(copy.templateName, copy.id); }

void NetworkMagnager::OnCopyDestroyed(const NetworkCopy& copy) { DropCopyObject(copy.id); }

// Values for an id with no local object are dropped.
void NetworkMagnager::OnStream(const NetworkCopy& copy, const RoomValues& values) {
    if (GameObject* go = CopyObject(copy.id))
        if (auto* view = go->GetComponent<SendViewEnemyNew>()) view->ReadStream(values);
}

// ---- remote procedures ----

void NetworkMagnager::AskJoinRoom(const std::string& namePlayer) {
    // The master holds the list and sends it whole, so both sides have the same order: Ann plus a
    // joining Bob goes out as "Ann;Bob".
    if (!Client().IsMasterClient()) return;
    Modules::listNamePlayer.push_back(namePlayer);
    Client().SendRpc(RpcTarget::Others, kViewId, "SendJoinRoom",
                     {ImportDataArray(Modules::listNamePlayer, kNameSeparator)});
    RefreshRoomBox();
}

void NetworkMagnager::SendJoinRoom(const std::string& dataServer) {
    Modules::listNamePlayer = ExportDataArray(dataServer, kNameSeparator);
    RefreshRoomBox();
}

void NetworkMagnager::SendKickPlayer(const std::string& namePlayKick) {
    // The call goes to everyone but the master, so a client whose name does not match ignores it.
    if (namePlayKick == Modules::namePlayOnline) CancelRoom();
}

void NetworkMagnager::SendSyncAvatar(const rwproto::Bytes& imageCode) {
    // A picture larger than an avatar is refused rather than kept.
    TexturePtr picture = DecodePicture(imageCode, nullptr, kAvatarSide);
    if (picture) {
        receiveImage = picture;
        Modules::fbEnemyAvatar = MakeSprite(receiveImage, {0, 0, 0, 0});
    }
    // Runs after a failed decoding too: the find box is told to update, and fbEnemyAvatar keeps
    // what it had.
    SendNullAvatar();
}

void NetworkMagnager::SendNullAvatar() {
    if (GameObject* box = messageFindBox.get()) box->SendMessage("UpdateAvatarEnemy");
}

// Step 2, on the other client.
void NetworkMagnager::SendSyncServer() {
    // The master's writer reaches this client through OnCopyCreated and is found by its object
    // name, so the template must be called "PreSyncServer". If it is not found, the handshake goes
    // on without a reader.
    syncRead = Handle<GameObject>(Engine::Current().Find(std::string("PreSyncServer") + kCloneSuffix));
    if (GameObject* reader = syncRead.get()) SetupStream(reader, false);
    // This client's own writer has to exist before the reply, since step 3 searches for it on
    // arrival.
    CreateWriter(tranSyncClient);
    Client().SendRpc(RpcTarget::Master, kViewId, "SendSyncClient", {});
    record.handshake = Handshake::syncClient;
}

// Step 3, on the master.
void NetworkMagnager::SendSyncClient() {
    // Accepts the reply only while the master waits for it; a repeated one finds the handshake
    // already further on.
    if (record.handshake != Handshake::syncServer) return;
    syncRead = Handle<GameObject>(Engine::Current().Find(std::string("PreSyncClient") + kCloneSuffix));
    if (GameObject* reader = syncRead.get()) SetupStream(reader, false);
    // Goes to all, the master included, so both sides enter the race through the same method.
    Client().SendRpc(RpcTarget::All, kViewId, "SendStartGame", {});
    record.handshake = Handshake::startGame;
}

// Step 4, on both.
void NetworkMagnager::SendStartGame() {
    // A repeated start would count and launch the race twice, and a start without a handshake
    // belongs to no race set up here.
    if (record.handshake == Handshake::racing || record.handshake == Handshake::none) return;
    if (GameObject* cam = cameraRender.get()) cam->SetActive(true);
    Modules::startViewOnline = true;
    record.handshake = Handshake::racing;
    ++record.races;
    for (const Handle<GameObject>* box : {&networkBox, &roomBox}) Hide(*box);
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ClickPlayGame(true);
    Hide(messageFindBox);
}

// ---- copies ----

bool NetworkMagnager::FromMaster(int sender) const {
    // False outside a room, where no sender can be the master.
    const auto& room = Client().room();
    return room && room->master == sender;
}

// Makes the local object for a service copy from whichever of the two templates has the given
// name. Returns null for an unknown name or an id that already has an object, so one copy is not
// built twice.
GameObject* NetworkMagnager::MakeCopyObject(const std::string& templateName, int id) {
    const GameObject* templ = nullptr;
    for (const Handle<GameObject>* t : {&tranSyncServer, &tranSyncClient})
        if (const GameObject* go = t->get(); go && go->name() == templateName) templ = go;
    if (!templ || CopyObject(id)) return nullptr;
    GameObject* copy = Engine::Current().Instantiate(*templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
    copy->SetName(templateName + kCloneSuffix);
    // Makes the copy active whatever the state of its template.
    copy->SetActive(true);
    if (auto* view = copy->GetComponent<SendViewEnemyNew>()) view->copyId = id;
    copies_.push_back({id, Handle<GameObject>(copy)});
    return copy;
}

// Null for an unknown id, and also for a listed one whose object has since been destroyed.
GameObject* NetworkMagnager::CopyObject(int id) const {
    for (const LocalCopy& c : copies_)
        if (c.id == id) return c.object.get();
    return nullptr;
}

void NetworkMagnager::DropCopyObject(int id) {
    const auto it = std::find_if(copies_.begin(), copies_.end(), [id](const LocalCopy& c) { return c.id == id; });
    if (it == copies_.end()) return;
    if (GameObject* go = it->object.get()) Engine::Current().Destroy(go);
    // The entry goes even if its object was already gone, so the id is free again.
    copies_.erase(it);
}

void NetworkMagnager::CreateWriter(const Handle<GameObject>& templ) {
    const GameObject* source = templ.get();
    if (!source) return;
    const int id = Client().CreateCopy(source->name(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // An id of 0 means no copy was made; syncWrite then keeps its old value.
    if (id == 0) return;
    GameObject* copy = MakeCopyObject(source->name(), id);
    syncWrite = Handle<GameObject>(copy);
    if (copy) SetupStream(copy, true);
}

// Points a copy at the shared image and camera, as sender for the player's own copy or as receiver
// for the other's. CallStart comes last so that it finds these fields set.
void NetworkMagnager::SetupStream(GameObject* copy, bool writing) {
    auto* view = copy->GetComponent<SendViewEnemyNew>();
    if (!view) return;
    view->myImage = imageShowLive;
    view->isWriting = writing;
    if (GameObject* cam = cameraRender.get()) view->myRender = Handle<Camera>(cam->GetComponent<Camera>());
    view->CallStart();
}

void NetworkMagnager::RefreshRoomBox() {
    // A hidden box is left alone. The string must match the name MessageRoom registers.
    if (Shown(roomBox)) roomBox->SendMessage("UpdateStatus");
}

// The remote procedures are not listed, because OnRpc compares their names itself.
void NetworkMagnager::Reflect(Reflector& r) {
    r.Field("messageFindBox", messageFindBox);
    r.Field("tranSyncServer", tranSyncServer);
    r.Field("tranSyncClient", tranSyncClient);
    r.Field("imageShowLive", imageShowLive);
    r.Field("cameraRender", cameraRender);
    r.Field("syncWrite", syncWrite);
    r.Field("syncRead", syncRead);
    r.Field("networkBox", networkBox);
    r.Field("roomBox", roomBox);
    r.Method("KickPlayer", &NetworkMagnager::KickPlayer);
    r.Method("DisconectNetwork", &NetworkMagnager::DisconectNetwork);
    r.Method("CancelRoom", &NetworkMagnager::CancelRoom);
    r.Method("StartGame", &NetworkMagnager::StartGame);
    r.Method("SyncAvatar", &NetworkMagnager::SyncAvatar);
    r.Method("ResetRoom", &NetworkMagnager::ResetRoom);
}

}  // namespace rw
