/*
 * Runs a room service on a thread of its own and drives its clients from the test's thread.
 * Nothing moves on the client side unless it is stepped, so waits are polling loops built on
 * PollUntil: it steps the clients given, then asks the condition. RawPeer passes no clients and
 * steps its own host inside the condition instead. The service must be stopped before its thread
 * is joined, and a raw peer's host is gone after Vanish.
 */
#include "tests/server/room_fixture.h"

#include <enet/enet.h>

#include <algorithm>

namespace rwtest {

RoomServer::RoomServer(rwserver::RoomOptions options) {
    options.host = "127.0.0.1";
    // With port 0 the system picks a free port, so tests ask port() for the real one.
    options.port = 0;
    options.drain = std::chrono::milliseconds(100);  // the test's clients are not stepped while it stops
    service_ = std::make_unique<rwserver::RoomService>(options, directory_);
    thread_ = std::thread([this] { service_->Run(); });
}

RoomServer::~RoomServer() {
    // The thread sits in Run, so joining before Stop would wait forever.
    service_->Stop();
    thread_.join();
}

bool RoomLog::Saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

bool PollUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
               std::chrono::milliseconds limit, const std::function<void()>& also) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        for (TestClient* c : clients) c->client.Poll();
        // Runs before the condition, so what it brings in counts in the same round.
        if (also) also();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, which also covers a limit of zero, where the loop body may not run.
    return done();
}

void PollFor(const std::vector<TestClient*>& clients, std::chrono::milliseconds span) {
    PollUntil(clients, [] { return false; }, span);
}

bool ConnectToLobby(TestClient& c, unsigned short port, const std::string& version) {
    return c.client.Connect("127.0.0.1", port, version, c.name) && PollUntil({&c}, [&] { return c.client.InLobby(); });
}

bool MakeRoom(TestClient& a, TestClient& b, unsigned short port, const std::string& room) {
    if (!ConnectToLobby(a, port) || !ConnectToLobby(b, port) || !a.client.CreateRoom(room)) return false;
    if (!PollUntil({&a}, [&] { return a.client.InRoom(); }) || !b.client.JoinRoom(room)) return false;
    return PollUntil({&a, &b}, [&] {
        return b.client.InRoom() && a.client.room() && a.client.room()->playerCount() == 2;
    });
}

RawPeer::RawPeer(unsigned short port) {
    enet_initialize();
    host_ = enet_host_create(nullptr, 1, rwproto::kRoomChannels, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, rwproto::kRoomChannels, 0);
}

RawPeer::~RawPeer() {
    // Vanish leaves host_ null, which keeps the host from being destroyed twice.
    if (host_) enet_host_destroy(host_);
}

bool RawPeer::Step() {
    if (!host_) return false;
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
        if (e.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
        if (e.type == ENET_EVENT_TYPE_DISCONNECT) bye_ = static_cast<int>(e.data);
        if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            // The bytes are copied out because the packet is destroyed next.
            received.emplace_back(e.packet->data, e.packet->data + e.packet->dataLength);
            enet_packet_destroy(e.packet);
        }
    }
    // bye_ stays at -1 until a disconnect event stores its data there.
    return bye_ < 0;
}

bool RawPeer::Connected() {
    PollUntil({}, [&] { return Step() && connected_; });
    return connected_;
}

void RawPeer::Send(const std::vector<std::uint8_t>& bytes, std::uint8_t channel) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes over the packet only when the send succeeds; otherwise it is still ours to free.
    if (enet_peer_send(peer_, channel, p) < 0) enet_packet_destroy(p);
    // Puts the packet on the wire now, without waiting for the next Step.
    enet_host_flush(host_);
}

int RawPeer::WaitForBye(std::chrono::milliseconds limit) {
    PollUntil({}, [&] { return !Step(); }, limit);
    return bye_;
}

void RawPeer::Vanish() {
    enet_host_destroy(host_);
    host_ = nullptr;
    peer_ = nullptr;
}

}  // namespace rwtest
