#pragma once
// The client of the room service (railwind-server --rooms): rooms of two players, a
// lobby with the room list, remote procedure calls by name, network copies of named
// templates and per-copy state streaming. It is stepped once a frame on the main thread
// (BeginFrame) and calls its listeners there, so callbacks and remote procedures arrive
// on the main thread like everything else. Requests return whether they could be sent;
// their outcome comes later through a callback.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "protocol/room_protocol.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace rw {

using RoomValue = rwproto::Value;
using RoomValues = rwproto::Values;
using RpcTarget = rwproto::RpcTarget;

struct RoomPlayer {
    int actor = 0;
    std::string name;
};

struct RoomSummary {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    bool open = true;
};

struct RoomInfo {
    std::string name;
    int maxPlayers = 0;
    bool open = true;
    int master = 0;
    std::vector<RoomPlayer> players;  // in joining order
    int playerCount() const { return static_cast<int>(players.size()); }
};

// A network copy: made by its owner, present on every client of the room.
struct NetworkCopy {
    int id = 0;
    int owner = 0;
    std::string templateName;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool confirmed = true;  // the service has it; an own copy streams only then
};

// Receives what the service reports. Every method is optional.
class RoomListener {
public:
    virtual ~RoomListener() = default;
    virtual void OnConnected() {}  // greeted and in the lobby
    virtual void OnRoomListUpdate() {}
    virtual void OnCreatedRoom() {}  // before OnJoinedRoom, on the creator
    virtual void OnJoinedRoom() {}
    virtual void OnCreateRoomFailed(const std::string& /*reason*/) {}
    virtual void OnJoinRoomFailed(const std::string& /*reason*/) {}
    virtual void OnJoinRandomFailed(const std::string& /*reason*/) {}
    virtual void OnLeftRoom(const std::string& /*reason*/) {}  // "" when asked for, else why (a kick)
    virtual void OnPlayerEntered(const RoomPlayer&) {}
    virtual void OnPlayerLeft(const RoomPlayer&) {}
    virtual void OnMasterChanged(int /*actor*/) {}
    virtual void OnRoomOpenChanged(bool /*open*/) {}
    virtual void OnDenied(const std::string& /*reason*/) {}  // a request the service refused
    // The connection ended ("" when asked for); a room it was in is gone with it, with
    // no OnLeftRoom.
    virtual void OnDisconnected(const std::string& /*reason*/) {}
    virtual void OnRpc(int /*sender*/, int /*view*/, const std::string& /*method*/, const RoomValues& /*args*/) {}
    virtual void OnCopyCreated(const NetworkCopy&) {}  // made by another client
    virtual void OnCopyDestroyed(const NetworkCopy&) {}
    virtual void OnStream(const NetworkCopy&, const RoomValues&) {}
};

struct RoomClientLimits {
    int timeoutMs = 10000;        // a silent service is taken as lost after this
    int connectTimeoutMs = 5000;  // from the request to the greeting
};

class RoomClient final : public EngineSystem {
public:
    enum class State { Disconnected, Connecting, Greeting, Lobby, InRoom, Disconnecting };

    RoomClient();
    ~RoomClient() override;
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // The client of the current engine.
    static RoomClient& Current() { return Engine::Current().GetSystem<RoomClient>(); }

    // Listeners stay until removed; a component adds itself when enabled and removes
    // itself when disabled. Removing one during a callback is safe.
    void AddListener(RoomListener* listener);
    void RemoveListener(RoomListener* listener);

    // Starts connecting; OnConnected once the service has greeted back. `host` is best a
    // numeric address: a name is looked up by the system resolver, which holds the frame.
    bool Connect(const std::string& host, unsigned short port, const std::string& gameVersion,
                 const std::string& playerName);
    void Disconnect();
    bool IsConnected() const { return state_ == State::Lobby || state_ == State::InRoom; }
    bool InLobby() const { return state_ == State::Lobby; }
    bool InRoom() const { return state_ == State::InRoom; }
    State state() const { return state_; }

    const std::vector<RoomSummary>& Rooms() const { return rooms_; }
    // An empty name lets the service name the room; at most two players.
    bool CreateRoom(const std::string& name, int maxPlayers = rwproto::kMaxRoomPlayers);
    bool JoinRoom(const std::string& name);
    bool JoinRandomRoom();
    bool LeaveRoom();
    bool SetPlayerName(const std::string& name);
    const std::string& playerName() const { return playerName_; }

    // The current room; empty outside one.
    const std::optional<RoomInfo>& room() const { return room_; }
    int localActor() const { return actor_; }
    bool IsMasterClient() const { return room_ && room_->master == actor_; }
    // Master only: the service refuses it from the other.
    bool KickPlayer(int actor);
    bool SetRoomOpen(bool open);

    bool SendRpc(RpcTarget target, int view, const std::string& method, const RoomValues& args);

    // A copy of the named template on every client of the room, owned by this one;
    // returns its id (0 when not in a room or over the count).
    int CreateCopy(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation);
    // Own copies only.
    bool DestroyCopy(int id);
    const std::vector<NetworkCopy>& Copies() const { return copies_; }
    const NetworkCopy* FindCopy(int id) const;
    // The owner's state of one of its copies to the others; `reliable` streams arrive
    // all and in order, others may be skipped. False until the service has taken the
    // copy (about one round trip after CreateCopy).
    bool SendStream(int id, const RoomValues& values, bool reliable);

    // The mean round trip to the service, in milliseconds (0 when not connected).
    int PingMs() const;

    // Sends what is queued, reads what arrived and calls the listeners.
    void Poll();
    void BeginFrame() override { Poll(); }
    void SetLimits(const RoomClientLimits& limits) { limits_ = limits; }

private:
    bool Send(const rwproto::Writer& w, std::uint8_t channel = rwproto::kChannelControl, bool reliable = true);
    void OnPacket(std::span<const std::uint8_t> data);
    void OnJoined(rwproto::Reader& r);
    void OnClosed(const std::string& reason);
    void ReadCopy(rwproto::Reader& r, NetworkCopy& copy);
    template <class F>
    void Tell(F&& call);
    void Reset();

    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    State state_ = State::Disconnected;
    RoomClientLimits limits_;
    std::string gameVersion_;
    std::string playerName_;
    std::string closeReason_;
    std::chrono::steady_clock::time_point connectStarted_;
    std::vector<RoomSummary> rooms_;
    std::optional<RoomInfo> room_;
    int actor_ = 0;
    int nextCopy_ = 1;
    std::vector<NetworkCopy> copies_;
    std::vector<RoomListener*> listeners_;  // null where one was removed while telling
    int telling_ = 0;
};

}  // namespace rw
