/*
 * Runs the ENet host on the thread that calls Run and turns its events into changes of one State.
 * A connection becomes a Client that must greet in time; OnReceive checks size and rate before
 * State::Handle acts on a message, and Drop undoes what OnConnect set up. Other threads read the
 * atomic counters, which Run refreshes once a turn, so the State itself needs no lock.
 */
#include "server/rooms/room_service.h"

#include <mutex>
#include <stdexcept>

#include "server/rooms/room_state.h"

namespace rwserver {

using rwproto::ByeReason;
using rwproto::Msg;
using rwproto::Reader;
using rwproto::Writer;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSocketBufferBytes = 4 << 20;

void EnsureEnet() {
    // A failed start throws, which leaves the flag unset, so the next service tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("ENet could not start");
    });
}

}  // namespace

using roomparts::Client;

// Forgets the client and, unless the peer is gone already, disconnects it: after what
// is queued for it has arrived, or at once.
void RoomService::State::Drop(ENetPeer* peer, ByeReason reason, bool afterQueue) {
    // A peer without an entry was refused in OnConnect or dropped before, so its address is not
    // counted down twice. The room and the lobby hold pointers to the Client, so it leaves both
    // before the erase that frees it.
    const auto it = clients.find(peer);
    if (it != clients.end()) {
        Client& c = *it->second;
        Leave(c);
        lobby.erase(&c);
        if (--perAddress[c.address] <= 0) perAddress.erase(c.address);
        clients.erase(it);
    }
    greeting.erase(peer);
    // Packets that still arrive from this peer find no Client in OnReceive and are thrown away.
    peer->data = nullptr;
    if (reason == ByeReason::None) return;
    if (afterQueue) enet_peer_disconnect_later(peer, static_cast<enet_uint32>(reason));
    else enet_peer_disconnect(peer, static_cast<enet_uint32>(reason));
}

void RoomService::State::OnConnect(ENetPeer* peer) {
    const std::uint32_t address = peer->address.host;
    if (perAddress[address] >= options.clientsPerAddress) {
        peer->data = nullptr;
        enet_peer_disconnect(peer, static_cast<enet_uint32>(ByeReason::TooManyFromAddress));
        return;
    }
    ++perAddress[address];
    const auto timeout = static_cast<enet_uint32>(options.timeout.count());
    // With minimum and maximum equal, the round-trip estimate has no say in when an unanswering
    // peer is given up: after 10 seconds by default.
    enet_peer_timeout(peer, 32, timeout, timeout);
    auto c = std::make_unique<Client>();
    c->peer = peer;
    c->address = address;
    c->connectedAt = now;
    c->messages = TokenBucket(options.messagesPerSecond, 2 * options.messagesPerSecond, now);
    c->bytes = TokenBucket(options.bytesPerSecond, 2 * options.bytesPerSecond, now);
    peer->data = c.get();
    clients.emplace(peer, std::move(c));
    greeting.insert(peer);
}

// Drop erases from greeting, so the late peers are collected first and the set is not changed
// while it is walked.
void RoomService::State::DropLateGreeters() {
    std::vector<ENetPeer*> late;
    for (ENetPeer* peer : greeting)
        if (now - clients.at(peer)->connectedAt > options.handshakeTimeout) late.push_back(peer);
    for (ENetPeer* peer : late) Drop(peer, ByeReason::HandshakeTimeout);
}

void RoomService::State::OnReceive(ENetPeer* peer, ENetPacket* packet, std::uint8_t channel) {
    auto* c = static_cast<Client*>(peer->data);
    if (!c || channel >= rwproto::kRoomChannels) {
        enet_packet_destroy(packet);
        return;
    }
    if (packet->dataLength > rwproto::kMaxMessageBytes) {
        enet_packet_destroy(packet);
        Drop(peer, ByeReason::ProtocolError);
        return;
    }
    // Going over a rate costs the client this message, not its connection. At the default of 100
    // messages a second, a burst of 200 passes.
    if (!c->messages.Take(1, now) || !c->bytes.Take(static_cast<double>(packet->dataLength), now)) {
        ++dropped;
        enet_packet_destroy(packet);
        return;
    }
    Reader r({packet->data, packet->dataLength});
    if (r.ok() && !c->greeted && r.kind() != Msg::Hello) r.Fail();
    // Handle may have dropped the client, as after a refused version, so c is not touched from
    // here on.
    const bool kept = r.ok() && Handle(*c, packet, r);
    if (!kept) {
        enet_packet_destroy(packet);
        if (!r.ok()) Drop(peer, ByeReason::ProtocolError);
    } else if (packet->referenceCount == 0) {
        // No send took the packet. A count above zero means a relay has queued it, and ENet then
        // frees it.
        enet_packet_destroy(packet);
    }
}

RoomService::RoomService(const RoomOptions& options, RoomDirectory& directory)
    : state_(std::make_unique<State>(options, directory)) {
    EnsureEnet();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options.host.c_str()) != 0)
        throw std::runtime_error("--rooms needs a numeric address, not " + options.host);
    address.port = options.port;
    ENetHost* host = enet_host_create(&address, static_cast<std::size_t>(options.maxClients), rwproto::kRoomChannels, 0, 0);
    if (!host) throw std::runtime_error("the room service cannot listen on " + options.host + ":" + std::to_string(options.port));
    // A message between one and four times the limit still arrives, so that OnReceive can drop its
    // sender.
    host->maximumPacketSize = 4 * rwproto::kMaxMessageBytes;  // larger ones ENet drops by itself
    host->maximumWaitingData = 256 * 1024;
    // Room for a few tens of milliseconds of every client's frames when the thread is held
    // up (ENet asks for 256 KB: about 4 ms at 2,000 streaming clients); the kernel may cap it.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    // Port 0 lets the system choose, so the real port is read back before it goes into port_ and
    // the process address.
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    port_ = bound.port;
    state_->host = host;
    state_->process = options.host + ":" + std::to_string(port_);
}

RoomService::~RoomService() {
    if (state_->host) enet_host_destroy(state_->host);
}

std::string RoomService::StatusText() const {
    return "rooms " + std::to_string(rooms()) + "\nclients " + std::to_string(clients()) + "\ndropped " +
           std::to_string(dropped()) + "\n";
}

void RoomService::Run() {
    State& s = *state_;
    ENetEvent event;
    const auto handle = [&] {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: s.OnConnect(event.peer); break;
            case ENET_EVENT_TYPE_RECEIVE: s.OnReceive(event.peer, event.packet, event.channelID); break;
            case ENET_EVENT_TYPE_DISCONNECT: s.Drop(event.peer, ByeReason::None); break;
            default: break;
        }
    };
    const auto publish = [&] {
        rooms_ = static_cast<int>(s.rooms.size());
        clients_ = static_cast<int>(s.clients.size());
        dropped_ = s.dropped;
    };
    while (!stopping_) {
        // One wait for traffic (it ends as soon as a datagram comes), then every event it
        // brought without further I/O; what the handling queued goes out on the next turn.
        int got = enet_host_service(s.host, &event, 5);
        // Taken after the wait, so the events of this turn, their rate checks and the handshake
        // deadline share one fresh time.
        s.now = Clock::now();
        while (got > 0) {
            handle();
            got = enet_host_check_events(s.host, &event);
        }
        s.DropLateGreeters();
        s.PushListIfDue();
        publish();
    }
    // Stopping: every client is told, and disconnected right after the word has gone out
    // (not after its acknowledgement, which a client held up would never send).
    const Writer closing = std::move(Writer(Msg::Closing).Text(rwproto::ByeText(ByeReason::Stopping)));
    // Drop erases from clients, so the peers are listed before the first one is dropped.
    std::vector<ENetPeer*> peers;
    for (const auto& [peer, c] : s.clients) {
        peers.push_back(peer);
        if (c->greeted) State::Send(*c, closing);
    }
    // An immediate disconnect discards what is still queued, so Closing has to be sent first.
    enet_host_flush(s.host);
    for (ENetPeer* peer : peers) s.Drop(peer, ByeReason::Stopping, false);
    enet_host_flush(s.host);
    const auto until = Clock::now() + s.options.drain;
    while (Clock::now() < until) {
        bool connected = false;
        // The clients' entries are gone by now, so the peer slots tell who has yet to acknowledge;
        // by default the wait ends after a second.
        for (std::size_t i = 0; i < s.host->peerCount; ++i)
            connected = connected || s.host->peers[i].state != ENET_PEER_STATE_DISCONNECTED;
        if (!connected) break;
        if (enet_host_service(s.host, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    s.clients.clear();
    publish();
}

}  // namespace rwserver
