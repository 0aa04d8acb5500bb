#pragma once
// The race controller of live two-player races, on the scene object published as
// Modules::networkManager. It owns the connection to the room service, answers
// the service's callbacks, exchanges the race's remote procedures (all on the
// view with id 1) and keeps the network copies of the two stream templates:
//
//   master                                   other
//   StartGame: close the room,
//     own "PreSyncServer" copy (writer)
//     -- "SendSyncServer" -->                reader on "PreSyncServer(Clone)",
//                                              own "PreSyncClient" copy (writer)
//                                 <-- "SendSyncClient" --
//   reader on "PreSyncClient(Clone)"
//     -- "SendStartGame" to all -->          both: the run starts
//
// The handshake leans on the order of messages within a room: a copy is
// announced before the call that names it. Whoever crashes first leaves the room
// and loses; the one left alone wins.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/room_client.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace rw {

// Steps of the start handshake on this device, as the state dump shows them.
enum class RaceHandshake { none = 0, syncServer = 1, syncClient = 2, startGame = 3, racing = 4 };

// What the state dump's "race" section reports beyond the controller's fields.
struct RaceRecord {
    RaceHandshake handshake = RaceHandshake::none;
    int framesSent = 0;
    int framesReceived = 0;
    std::string result;  // "", "win" or "lose": the last decided race's
    int races = 0;       // races started on this device
};

class NetworkMagnager final : public Component, public RoomListener {
    RW_COMPONENT(NetworkMagnager)

public:
    static constexpr int kViewId = 1;
    static constexpr int kJpegQuality = 75;
    static constexpr int kAvatarSide = 128;

    Handle<GameObject> messageFindBox;
    Handle<GameObject> tranSyncServer, tranSyncClient;  // named "PreSyncServer", "PreSyncClient"
    Handle<Image> imageShowLive;
    Handle<GameObject> cameraRender;
    Handle<GameObject> syncWrite, syncRead;
    // The lobby and the room box, closed with the quick-match box when a race starts.
    Handle<GameObject> networkBox, roomBox;
    TexturePtr receiveImage;  // the opponent's avatar

    using Handshake = RaceHandshake;
    inline static RaceRecord record;

    // The component on Modules::networkManager, or null.
    static NetworkMagnager* Instance();

    // Connects to Modules::linkRooms with the game version and the player name,
    // unless connected or connecting; false when the address is unusable.
    bool Connect();
    void KickPlayer();
    void DisconectNetwork();
    void CancelRoom();
    void StartGame();
    void SyncAvatar();
    void ResetRoom();
    // Streams one frame of an own copy, once, unreliably (a late frame is worth nothing).
    bool SendFrame(int copyId, const std::vector<uint8_t>& jpeg);

    // The texts joined with the separator (none after the last).
    static std::string ImportDataArray(const std::vector<std::string>& listInput, const std::string& charSplit);
    // Split at any of the separator characters; empty pieces kept.
    static std::vector<std::string> ExportDataArray(const std::string& dataInput, const std::string& charSplit);

    // ---- the service's callbacks ----
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed(const std::string& reason) override;
    void OnLeftRoom(const std::string& reason) override;
    void OnPlayerLeft(const RoomPlayer& player) override;
    void OnDisconnected(const std::string& reason) override;
    void OnRpc(int sender, int view, const std::string& method, const RoomValues& args) override;
    void OnCopyCreated(const NetworkCopy& copy) override;
    void OnCopyDestroyed(const NetworkCopy& copy) override;
    void OnStream(const NetworkCopy& copy, const RoomValues& values) override;

    // The "race" section of the state dump.
    static nlohmann::json DumpState();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    // ---- the remote procedures ----
    void AskJoinRoom(const std::string& namePlayer);
    void SendJoinRoom(const std::string& dataServer);
    void SendKickPlayer(const std::string& namePlayKick);
    void SendSyncAvatar(const rwproto::Bytes& imageCode);
    void SendNullAvatar();
    void SendSyncServer();
    void SendSyncClient();
    void SendStartGame();

    bool FromMaster(int sender) const;
    // A local object for a network copy, named after its template with "(Clone)".
    GameObject* MakeCopyObject(const std::string& templateName, int id);
    GameObject* CopyObject(int id) const;
    void DropCopyObject(int id);
    // Makes the own stream copy of the template and sets it up as the writer.
    void CreateWriter(const Handle<GameObject>& templ);
    void SetupStream(GameObject* copy, bool writing);
    // The room box shows the names again whenever they change.
    void RefreshRoomBox();

    struct LocalCopy {
        int id = 0;
        Handle<GameObject> object;
    };
    std::vector<LocalCopy> copies_;
};

}  // namespace rw
