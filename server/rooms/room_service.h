#pragma once
// The room service for live two-player races: UDP through ENet on one thread of its own.
// Clients greet it with their game version, wait in the lobby with its room list,
// create or join rooms of at most two, call procedures by name on the others, create
// network copies of named templates and stream their state to the others. The service
// relays only within a room and checks who may do what: a client streams and destroys
// only its own copies, only the master client kicks or closes the room. Message sizes
// and rates are capped per client, connections per address; a client that breaks the
// protocol is dropped. The state is the service's own: nothing here is locked except the
// counters other threads read.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "server/rooms/room_directory.h"

namespace rwserver {

struct RoomOptions {
    std::string host = "127.0.0.1";
    unsigned short port = 7777;  // 0: any free port (see RoomService::port)
    std::string gameVersion = "v1.0";  // the only version let in
    int maxClients = 4000;             // ENet allows at most 4095 peers on a host
    int clientsPerAddress = 16;
    std::chrono::milliseconds timeout{10000};          // a silent peer is dropped after this
    std::chrono::milliseconds handshakeTimeout{5000};  // from connecting to its greeting
    std::chrono::milliseconds drain{1000};             // at a stop, for the clients' goodbyes
    double messagesPerSecond = 100;  // per client, bursts of twice that
    double bytesPerSecond = 64 * 1024;
};

class RoomService {
public:
    // Binds the port; throws std::runtime_error when it cannot.
    RoomService(const RoomOptions& options, RoomDirectory& directory);
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    unsigned short port() const { return port_; }
    // Serves until Stop(), then tells every client and disconnects them (`drain` at most).
    void Run();
    // From any thread (a signal handler's thread included).
    void Stop() { stopping_ = true; }

    // From any thread: what /status shows.
    int rooms() const { return rooms_.load(); }
    int clients() const { return clients_.load(); }
    long long dropped() const { return dropped_.load(); }  // messages over a rate, or refused
    std::string StatusText() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> rooms_{0};
    std::atomic<int> clients_{0};
    std::atomic<long long> dropped_{0};
};

}  // namespace rwserver
