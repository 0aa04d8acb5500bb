#pragma once
// The room service's own state and its handling of requests, on the service's thread.
// room_service.cpp runs the ENet host and the connections; room_state.cpp the lobby,
// the rooms and what clients ask of them.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "protocol/room_protocol.h"
#include "server/rooms/room_service.h"
#include "server/rooms/token_bucket.h"

namespace rwserver {
namespace roomparts {

struct Copy {
    std::int32_t id = 0;
    std::int32_t owner = 0;
    rwproto::Bytes wire;  // the CreateCopy fields as they came, for late joiners
};

struct Room;

struct Client {
    ENetPeer* peer = nullptr;
    std::uint32_t address = 0;
    std::chrono::steady_clock::time_point connectedAt;
    bool greeted = false;
    std::string name;
    Room* room = nullptr;
    std::int32_t actor = 0;
    TokenBucket messages;
    TokenBucket bytes;
};

struct Room {
    std::string name;
    int maxPlayers = rwproto::kMaxRoomPlayers;
    bool open = true;
    std::int32_t master = 0;
    std::int32_t nextActor = 1;
    std::vector<Client*> members;  // in joining order
    std::vector<Copy> copies;
};

}  // namespace roomparts

struct RoomService::State {
    using Client = roomparts::Client;
    using Room = roomparts::Room;
    State(const RoomOptions& o, RoomDirectory& d) : options(o), directory(d) {}
    RoomOptions options;
    RoomDirectory& directory;
    ENetHost* host = nullptr;
    std::string process;  // this process's address, for the directory
    std::unordered_map<ENetPeer*, std::unique_ptr<Client>> clients;
    std::unordered_map<std::uint32_t, int> perAddress;
    std::unordered_map<std::string, Room> rooms;
    std::unordered_set<Client*> lobby;
    std::unordered_set<ENetPeer*> greeting;  // connected, not greeted yet
    bool listDirty = false;
    std::chrono::steady_clock::time_point lastList;
    std::chrono::steady_clock::time_point now;
    std::uint64_t roomCounter = 0;
    long long dropped = 0;

    // --- sending ---
    static ENetPacket* Packet(const rwproto::Bytes& data, bool reliable = true);
    static void Send(Client& c, const rwproto::Writer& w);
    // One packet to several clients; ENet frees it once the last has sent it.
    static void SendTo(const std::vector<Client*>& to, ENetPacket* packet, std::uint8_t channel);
    std::vector<Client*> Others(const Room& room, const Client* except) const;
    static void Deny(Client& c, rwproto::Msg request, std::string_view reason);
    static void JoinFailed(Client& c, rwproto::Msg request, std::string_view reason);

    // --- the lobby ---
    rwproto::Writer RoomList() const;
    void EnterLobby(Client& c);
    void PushListIfDue();
    void Publish(const Room& room);

    // --- rooms ---
    void Enter(Client& c, Room& room, bool created);

    // Takes the client out of its room: its copies go with it, the next member becomes
    // master if it was the master, and an empty room closes.
    void Leave(Client& c);

    // Leaves the room on the client's request or a kick, back into the lobby.
    void LeaveToLobby(Client& c, std::string_view reason);
    Room* JoinableRoom(Client& c, const std::string& name, rwproto::Msg request);

    std::string ServiceRoomName();

    // --- connections ---
    // Forgets the client and, unless the peer is gone already, disconnects it: after what
    // is queued for it has arrived, or at once.
    void Drop(ENetPeer* peer, rwproto::ByeReason reason, bool afterQueue = true);
    void OnConnect(ENetPeer* peer);

    void DropLateGreeters();

    void OnReceive(ENetPeer* peer, ENetPacket* packet, std::uint8_t channel);
    bool Handle(Client& c, ENetPacket* packet, rwproto::Reader& r);
    void Hello(Client& c, rwproto::Reader& r);
    bool InRoom(Client& c, rwproto::Msg request);
    bool IsMaster(Client& c, rwproto::Msg request, std::string_view what);
};

}  // namespace rwserver
