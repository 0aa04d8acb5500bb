// railwind-roomload: simulated race clients against a railwind-server room service on
// this machine. Pairs of clients each hold a room of two: the first creates it, the
// second joins it by name, each makes its stream copy, and both stream picture-sized
// frames to the other at a fixed rate. Bounded in clients and time; prints the relay
// latency (send to receipt on the other client) and the frames lost.
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "protocol/room_protocol.h"

namespace {

using Clock = std::chrono::steady_clock;
using rwproto::Msg;
using rwproto::Reader;
using rwproto::Writer;

const char* const kUsage =
    "usage: railwind-roomload --port PORT [--host 127.0.0.1] [--rooms N] [--seconds S] [--rate N]\n"
    "                         [--frame-bytes N] [--threads N] [--version V] [--unreliable]\n"
    "Only loopback addresses (127.0.0.0/8) are accepted; at most 2000 rooms and 120 seconds.\n";

struct Options {
    std::string host = "127.0.0.1";
    unsigned short port = 0;
    int rooms = 100;
    double seconds = 10;
    int rate = 10;            // frames a second per client
    int frameBytes = 2500;    // one 60 x 80 JPEG frame is about 2-3 KB
    int threads = 4;
    std::string version = "v1.0";
    bool reliable = true;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--unreliable") {
            o.reliable = false;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        try {
            if (name == "--host") o.host = value;
            else if (name == "--port") o.port = static_cast<unsigned short>(std::stoi(value));
            else if (name == "--rooms") o.rooms = std::stoi(value);
            else if (name == "--seconds") o.seconds = std::stod(value);
            else if (name == "--rate") o.rate = std::stoi(value);
            else if (name == "--frame-bytes") o.frameBytes = std::stoi(value);
            else if (name == "--threads") o.threads = std::stoi(value);
            else if (name == "--version") o.version = value;
            else return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return o.port != 0 && o.host.starts_with("127.") && o.rooms >= 1 && o.rooms <= 2000 && o.seconds > 0 &&
           o.seconds <= 120 && o.rate >= 1 && o.rate <= 60 && o.frameBytes >= 16 && o.frameBytes <= 7000 &&
           o.threads >= 1 && o.threads <= 16;
}

struct Client {
    ENetPeer* peer = nullptr;
    bool creator = false;
    int pair = 0;
    bool welcomed = false;
    bool inRoom = false;
    int actor = 0;
    int copy = 0;
    bool confirmed = false;    // the service took its copy
    bool partnerCopy = false;  // the partner's copy is known
    bool streaming = false;
    Clock::time_point nextFrame;
    std::uint32_t sent = 0;
    std::uint32_t received = 0;
    std::uint32_t lastSeq = 0;
    std::uint32_t gaps = 0;
    bool failed = false;
};

struct Totals {
    std::vector<double> latencies;  // milliseconds
    long long sent = 0, received = 0, lost = 0;
    int connected = 0, full = 0, failed = 0;
};

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void Send(ENetPeer* peer, const Writer& w, std::uint8_t channel = rwproto::kChannelControl, bool reliable = true) {
    ENetPacket* p = enet_packet_create(w.data().data(), w.data().size(),
                                       reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
    if (enet_peer_send(peer, channel, p) < 0) enet_packet_destroy(p);
}

std::string RoomName(int pair) { return "load " + std::to_string(pair); }

// The clients of one thread, on one ENet host: pairs [first, first + count).
class Swarm {
public:
    Swarm(const Options& o, int first, int count) : o_(o) {
        host_ = enet_host_create(nullptr, static_cast<std::size_t>(2 * count), rwproto::kRoomChannels, 0, 0);
        if (!host_) return;
        enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
        enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
        ENetAddress address{};
        enet_address_set_host_ip(&address, o.host.c_str());
        address.port = o.port;
        address_ = address;
        clients_.resize(static_cast<std::size_t>(2 * count));
        for (int i = 0; i < 2 * count; ++i) {
            Client& c = clients_[static_cast<std::size_t>(i)];
            c.creator = i % 2 == 0;
            c.pair = first + i / 2;
        }
        frames_ = static_cast<std::uint32_t>(o.seconds * o.rate);
        frame_.assign(static_cast<std::size_t>(o.frameBytes), 0);
        for (std::size_t i = 0; i < frame_.size(); ++i) frame_[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    ~Swarm() {
        if (host_) enet_host_destroy(host_);
    }

    // Runs until every client has sent its frames and received its partner's, or `end`.
    void Run(Clock::time_point end) {
        if (!host_) return;
        bool drained = false;
        while (Clock::now() < end && !drained) {
            ENetEvent e;
            int got = enet_host_service(host_, &e, 1);
            while (got > 0) {
                Handle(e);
                got = enet_host_check_events(host_, &e);
            }
            ConnectSome();
            const auto now = Clock::now();
            for (Client& c : clients_)
                if (c.streaming && c.sent < frames_ && now >= c.nextFrame) SendFrame(c, now);
            drained = AllDrained();
        }
        for (Client& c : clients_)
            if (c.peer) enet_peer_disconnect(c.peer, 0);
        enet_host_flush(host_);
    }

    void AddTo(Totals& t) const {
        t.latencies.insert(t.latencies.end(), latencies_.begin(), latencies_.end());
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            const Client& c = clients_[i];
            const Client& partner = clients_[i ^ 1];
            t.sent += c.sent;
            t.received += c.received;
            t.lost += partner.sent - c.received;
            t.connected += c.welcomed;
            t.failed += c.failed;
            if (c.creator && c.streaming && partner.streaming) ++t.full;
        }
    }

private:
    Client& Partner(const Client& c) { return clients_[static_cast<std::size_t>(&c - clients_.data()) ^ 1]; }

    // Clients arrive a few at a time, as players do, not all in one instant.
    void ConnectSome() {
        for (int n = 0; n < kConnectsPerTurn && connected_ < clients_.size(); ++n, ++connected_) {
            Client& c = clients_[connected_];
            c.peer = enet_host_connect(host_, &address_, rwproto::kRoomChannels, 0);
            if (c.peer) c.peer->data = &c;
            else Fail(c, "no free peer");
        }
    }

    // Counts the client out, and says why for the first few.
    void Fail(Client& c, const std::string& why) {
        if (!c.failed && failures_++ < 5) std::fprintf(stderr, "roomload: client of room %d: %s\n", c.pair, why.c_str());
        c.failed = true;
    }

    bool AllDrained() const {
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            const Client& c = clients_[i];
            if (c.failed) continue;
            if (c.sent < frames_ || c.received + c.gaps < clients_[i ^ 1].sent) return false;
        }
        return true;
    }

    void SendFrame(Client& c, Clock::time_point now) {
        const std::uint32_t seq = ++c.sent;
        const long long stamp = NowNs();
        std::memcpy(frame_.data(), &seq, 4);
        std::memcpy(frame_.data() + 4, &stamp, 8);
        Send(c.peer, Writer(Msg::Stream).I32(c.copy).Vals({frame_}), rwproto::kChannelStream, o_.reliable);
        c.nextFrame += std::chrono::microseconds(1'000'000 / o_.rate);
        if (c.nextFrame < now) c.nextFrame = now;  // never a burst to catch up
    }

    void StartStreaming(Client& c) {
        c.streaming = true;
        // Spread the clients over the frame period, as real devices would be.
        const auto period = std::chrono::microseconds(1'000'000 / o_.rate);
        c.nextFrame = Clock::now() + period * (static_cast<long>(&c - clients_.data()) % 97) / 97;
    }

    void Handle(const ENetEvent& e) {
        auto* c = e.peer ? static_cast<Client*>(e.peer->data) : nullptr;
        if (e.type == ENET_EVENT_TYPE_CONNECT && c) {
            Send(c->peer, Writer(Msg::Hello).Text(o_.version).Text("load " + std::to_string(c->pair)));
        } else if (e.type == ENET_EVENT_TYPE_DISCONNECT && c) {
            Fail(*c, std::string(c->welcomed ? "disconnected: " : "no connection: ") +
                         std::string(rwproto::ByeText(static_cast<rwproto::ByeReason>(e.data))));
            c->peer = nullptr;
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            if (c) OnMessage(*c, {e.packet->data, e.packet->dataLength});
            enet_packet_destroy(e.packet);
        }
    }

    void OnMessage(Client& c, std::span<const std::uint8_t> data) {
        Reader r(data);
        if (!r.ok()) return;
        Client& partner = Partner(c);
        switch (r.kind()) {
            case Msg::Welcome:
                c.welcomed = true;
                if (c.creator) Send(c.peer, Writer(Msg::CreateRoom).Text(RoomName(c.pair)).U8(2));
                else if (partner.inRoom) Send(c.peer, Writer(Msg::JoinRoom).Text(RoomName(c.pair)));
                break;
            case Msg::Joined: {
                r.Text();
                c.actor = r.I32();
                c.inRoom = true;
                r.I32();
                r.Bool();
                r.Bool();
                r.U8();
                for (int n = r.U8(); n > 0 && r.ok(); --n) {
                    r.I32();
                    r.Text();
                }
                c.partnerCopy = r.U8() > 0;  // the creator's copy, made before this join
                c.copy = c.actor * rwproto::kObjectIdsPerActor + 1;
                Writer w(Msg::CreateCopy);
                w.I32(c.copy).Text(c.creator ? "PreSyncServer" : "PreSyncClient");
                for (int i = 0; i < 7; ++i) w.F32(i == 6 ? 1.0f : 0.0f);
                Send(c.peer, w);
                if (c.creator && partner.welcomed) Send(partner.peer, Writer(Msg::JoinRoom).Text(RoomName(c.pair)));
                break;
            }
            case Msg::CopyCreated:
                // Its own copy taken, or the partner's: it streams once it has both.
                if (r.I32() == c.actor) c.confirmed = true;
                else c.partnerCopy = true;
                if (c.confirmed && c.partnerCopy && !c.streaming) StartStreaming(c);
                break;
            case Msg::StreamFrom: {
                r.I32();
                const auto values = r.Vals();
                if (!r.Done() || values.size() != 1) return;
                const auto* bytes = std::get_if<rwproto::Bytes>(&values[0]);
                if (!bytes || bytes->size() < 12) return;
                std::uint32_t seq = 0;
                long long stamp = 0;
                std::memcpy(&seq, bytes->data(), 4);
                std::memcpy(&stamp, bytes->data() + 4, 8);
                latencies_.push_back(static_cast<double>(NowNs() - stamp) / 1e6);
                ++c.received;
                if (seq > c.lastSeq + 1) c.gaps += seq - c.lastSeq - 1;
                c.lastSeq = std::max(c.lastSeq, seq);
                break;
            }
            case Msg::Refused:
            case Msg::JoinFailed:
            case Msg::Denied:
                if (r.kind() != Msg::Refused) r.U8();
                Fail(c, r.Text());
                break;
            default: break;
        }
    }

    const Options& o_;
    ENetHost* host_ = nullptr;
    std::vector<Client> clients_;
    std::vector<double> latencies_;
    rwproto::Bytes frame_;
    std::uint32_t frames_ = 0;  // each client streams this many
    ENetAddress address_{};
    std::size_t connected_ = 0;  // clients that asked to connect so far
    static constexpr int kConnectsPerTurn = 4;
    int failures_ = 0;
};

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (enet_initialize() != 0) return 1;
    const int threads = std::min(o.threads, o.rooms);
    std::vector<std::unique_ptr<Swarm>> swarms;
    for (int t = 0, first = 0; t < threads; ++t) {
        const int count = o.rooms / threads + (t < o.rooms % threads ? 1 : 0);
        swarms.push_back(std::make_unique<Swarm>(o, first, count));
        first += count;
    }
    // Each client streams for the given seconds once its room is set up; setting up and
    // the drain after the stream get fifteen seconds between them.
    const auto end = Clock::now() + std::chrono::seconds(15) +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::vector<std::thread> pool;
    for (auto& s : swarms) pool.emplace_back([&s, end] { s->Run(end); });
    for (auto& t : pool) t.join();
    Totals t;
    for (const auto& s : swarms) s->AddTo(t);
    const double p50 = Percentile(t.latencies, 0.50), p99 = Percentile(t.latencies, 0.99),
                 max = t.latencies.empty() ? 0 : *std::max_element(t.latencies.begin(), t.latencies.end());
    std::printf("roomload: %d rooms, %d clients, %.0f s at %d frames/s of %d bytes (%s)\n", o.rooms, 2 * o.rooms,
                o.seconds, o.rate, o.frameBytes, o.reliable ? "reliable" : "unreliable");
    std::printf("connected %d, rooms streaming both ways %d, clients failed %d\n", t.connected, t.full, t.failed);
    std::printf("frames sent %lld, received %lld, lost %lld\n", t.sent, t.received, t.lost);
    std::printf("relay latency ms: p50 %.2f p99 %.2f max %.2f\n", p50, p99, max);
    std::printf("relayed %.0f frames/s\n", static_cast<double>(t.received) / o.seconds);
    enet_deinitialize();
    const bool whole = t.full == o.rooms && t.failed == 0 && (!o.reliable || t.lost == 0);
    return whole ? 0 : 1;
}
