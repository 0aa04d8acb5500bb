#pragma once
// What the room tests stand on: the room service on a thread of the test on a free
// loopback port, engine room clients that record what they are told, and a raw ENet peer
// that sends any bytes at all (or vanishes without a word).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/room_client.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_service.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace rwtest {

class RoomServer {
public:
    explicit RoomServer(rwserver::RoomOptions options = {});
    ~RoomServer();
    unsigned short port() const { return service_->port(); }
    rwserver::RoomService& service() { return *service_; }

private:
    rwserver::LocalRoomDirectory directory_;
    std::unique_ptr<rwserver::RoomService> service_;
    std::thread thread_;
};

struct Call {
    int sender;
    int view;
    std::string method;
    rw::RoomValues args;
};

// Everything a client was told, in order, as short lines ("joined", "left: why", ...).
struct RoomLog : rw::RoomListener {
    std::vector<std::string> events;
    std::vector<Call> calls;
    std::vector<std::pair<int, rw::RoomValues>> streams;  // copy id, values
    bool Saw(const std::string& event) const;
    void OnConnected() override { events.push_back("connected"); }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnCreateRoomFailed(const std::string& why) override { events.push_back("create failed: " + why); }
    void OnJoinRoomFailed(const std::string& why) override { events.push_back("join failed: " + why); }
    void OnJoinRandomFailed(const std::string& why) override { events.push_back("random failed: " + why); }
    void OnLeftRoom(const std::string& why) override { events.push_back("left: " + why); }
    void OnPlayerEntered(const rw::RoomPlayer& p) override { events.push_back("entered: " + p.name); }
    void OnPlayerLeft(const rw::RoomPlayer& p) override { events.push_back("player left: " + p.name); }
    void OnMasterChanged(int actor) override { events.push_back("master: " + std::to_string(actor)); }
    void OnDenied(const std::string& why) override { events.push_back("denied: " + why); }
    void OnDisconnected(const std::string& why) override { events.push_back("disconnected: " + why); }
    void OnCopyCreated(const rw::NetworkCopy& c) override { events.push_back("copy: " + c.templateName); }
    void OnCopyDestroyed(const rw::NetworkCopy& c) override { events.push_back("copy gone: " + c.templateName); }
    void OnRpc(int sender, int view, const std::string& method, const rw::RoomValues& args) override {
        calls.push_back({sender, view, method, args});
    }
    void OnStream(const rw::NetworkCopy& c, const rw::RoomValues& values) override { streams.emplace_back(c.id, values); }
};

struct TestClient {
    explicit TestClient(std::string name) : name(std::move(name)) { client.AddListener(&seen); }
    std::string name;
    rw::RoomClient client;
    RoomLog seen;
};

// Steps every client (and the raw peers' hosts through `also`) until `done` holds or five
// seconds pass; returns whether it held.
bool PollUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5), const std::function<void()>& also = {});
// Steps the clients for a while, for what must not arrive.
void PollFor(const std::vector<TestClient*>& clients, std::chrono::milliseconds span);

// Connects and waits until it is in the lobby.
bool ConnectToLobby(TestClient& c, unsigned short port, const std::string& version = "v1.0");
// Two clients in one room named `room`, `a` the creator.
bool MakeRoom(TestClient& a, TestClient& b, unsigned short port, const std::string& room);

// An ENet peer that speaks whatever bytes it is given.
class RawPeer {
public:
    explicit RawPeer(unsigned short port);
    ~RawPeer();
    bool Connected();  // waits for the connection
    void Send(const std::vector<std::uint8_t>& bytes, std::uint8_t channel = 0);
    // Services the host once; true while the service has not disconnected it.
    bool Step();
    // Waits until the service disconnects it; returns its reason code, or -1 if it did not.
    int WaitForBye(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Leaves without a word: the host goes away and nothing more is sent or answered.
    void Vanish();
    std::vector<std::vector<std::uint8_t>> received;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    int bye_ = -1;
};

}  // namespace rwtest
