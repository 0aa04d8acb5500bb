/*
 * Drives one ENet connection through the states in state_ and keeps a local mirror of what the
 * room service reports. Poll turns ENet events into state changes and passes packets to OnPacket,
 * which updates rooms_, room_ and copies_ before it calls the listeners through Tell. Requests go
 * the other way: they check the state, then queue a message with Send, which leaves when a later
 * Poll services the host. Closing by request, by timeout or by the service ends in OnClosed, which
 * clears the mirror before the listeners hear of it.
 */
#include "engine/platform/room_client.h"

#include <enet/enet.h>

#include <algorithm>
#include <mutex>

namespace rw {

using rwproto::Msg;
using rwproto::Reader;
using rwproto::Writer;

namespace {

// Initializes ENet on the first call only; a failure is remembered, so later calls return false
// without trying again.
bool EnetReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = enet_initialize() == 0; });
    return ready;
}

}  // namespace

RoomClient::RoomClient() = default;

RoomClient::~RoomClient() {
    // The peer lives in memory of the host, so it is reset before the host is destroyed. No
    // listener is called and the service gets no goodbye.
    if (peer_) enet_peer_reset(peer_);
    if (host_) enet_host_destroy(host_);
}

// The pointer is kept without ownership, so a listener must be removed before it is destroyed.
// Adding one twice has no effect.
void RoomClient::AddListener(RoomListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void RoomClient::RemoveListener(RoomListener* listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // While Tell is looping, erasing would shift the later entries and make the loop skip one. The
    // slot is nulled instead and swept by the outermost Tell.
    if (telling_ > 0) *it = nullptr;
    else listeners_.erase(it);
}

// Calls may nest, since a listener can start another round from its callback; telling_ counts the
// depth and only the outermost round removes null slots.
template <class F>
void RoomClient::Tell(F&& call) {
    ++telling_;
    // An index and a fresh size on each pass survive a push_back that reallocates the vector; a
    // listener added during the round is reached by it too.
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (RoomListener* l = listeners_[i]) call(*l);
    if (--telling_ == 0) std::erase(listeners_, nullptr);
}

bool RoomClient::Connect(const std::string& host, unsigned short port, const std::string& gameVersion,
                         const std::string& playerName) {
    if (state_ != State::Disconnected || !EnetReady() || !rwproto::IsValidName(gameVersion)) return false;
    // The host outlives a connection and is reused by the next Connect. It has no listening
    // address and room for one peer.
    if (!host_) host_ = enet_host_create(nullptr, 1, rwproto::kRoomChannels, 0, 0);
    if (!host_) return false;
    // ENet refuses packets above this size; Send keeps outgoing messages to a quarter of it.
    host_->maximumPacketSize = 4 * rwproto::kMaxMessageBytes;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) return false;
    address.port = port;
    peer_ = enet_host_connect(host_, &address, rwproto::kRoomChannels, 0);
    if (!peer_) return false;
    const auto timeout = static_cast<enet_uint32>(limits_.timeoutMs);
    // Minimum and maximum are equal, so the number of retries cannot shorten or stretch the wait:
    // an unanswered peer is dropped after timeoutMs. This also bounds the Connecting state, which
    // Poll does not time itself.
    enet_peer_timeout(peer_, 32, timeout, timeout);
    gameVersion_ = gameVersion;
    playerName_ = playerName.substr(0, rwproto::kMaxRoomNameBytes);
    closeReason_.clear();
    connectStarted_ = std::chrono::steady_clock::now();
    state_ = State::Connecting;
    return true;
}

void RoomClient::Disconnect() {
    if (!peer_ || state_ == State::Disconnecting) return;
    if (state_ == State::Connecting) {
        // Nothing to say goodbye to yet.
        enet_peer_reset(peer_);
        // A reset peer produces no disconnect event, so OnClosed has to be called here. In the
        // later states the event arrives through Poll, which then makes that call.
        OnClosed("");
        return;
    }
    enet_peer_disconnect(peer_, 0);
    state_ = State::Disconnecting;
}

// Queues one message, in the lobby, in a room or while greeting, the last so that Hello can go
// out. False means nothing was queued.
bool RoomClient::Send(const Writer& w, std::uint8_t channel, bool reliable) {
    if (!IsConnected() && state_ != State::Greeting) return false;
    const auto& data = w.data();
    if (data.size() > rwproto::kMaxMessageBytes) return false;
    // ENet copies the bytes, so the writer may be a temporary. The unreliable flag lets a large
    // packet travel as unreliable fragments, where ENet would otherwise send them reliably.
    ENetPacket* p = enet_packet_create(data.data(), data.size(),
                                       reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
    if (enet_peer_send(peer_, channel, p) < 0) {
        // ENet takes over the packet only when the send succeeds; after a failure it still belongs
        // to this function.
        enet_packet_destroy(p);
        return false;
    }
    return true;
}

bool RoomClient::CreateRoom(const std::string& name, int maxPlayers) {
    if (!InLobby() || (!name.empty() && !rwproto::IsValidName(name))) return false;
    // The clamp comes before the narrowing: 300 is sent as 255, where the bare cast would wrap it
    // to 44, and 0 is sent as 1.
    return Send(Writer(Msg::CreateRoom).Text(name).U8(static_cast<std::uint8_t>(std::clamp(maxPlayers, 1, 255))));
}

bool RoomClient::JoinRoom(const std::string& name) {
    return InLobby() && rwproto::IsValidName(name) && Send(Writer(Msg::JoinRoom).Text(name));
}

bool RoomClient::JoinRandomRoom() { return InLobby() && Send(Writer(Msg::JoinRandom)); }

bool RoomClient::LeaveRoom() { return InRoom() && Send(Writer(Msg::LeaveRoom)); }

// Changes the own entry in the room at once, without waiting for an answer. When not connected the
// name is just stored and the result is true.
bool RoomClient::SetPlayerName(const std::string& name) {
    if (name.size() > rwproto::kMaxRoomNameBytes || (!name.empty() && !rwproto::IsValidName(name))) return false;
    playerName_ = name;
    if (room_)
        for (RoomPlayer& p : room_->players)
            if (p.actor == actor_) p.name = name;
    return !IsConnected() || Send(Writer(Msg::SetName).Text(name));
}

bool RoomClient::KickPlayer(int actor) { return InRoom() && Send(Writer(Msg::Kick).I32(actor)); }

// room_->open stays as it was until the service answers with a RoomOpen message.
bool RoomClient::SetRoomOpen(bool open) { return InRoom() && Send(Writer(Msg::SetOpen).Bool(open)); }

bool RoomClient::SendRpc(RpcTarget target, int view, const std::string& method, const RoomValues& args) {
    if (!InRoom() || !rwproto::IsValidName(method) || args.size() > rwproto::kMaxValues) return false;
    return Send(Writer(Msg::Rpc).U8(static_cast<std::uint8_t>(target)).I32(view).Text(method).Vals(args));
}

int RoomClient::CreateCopy(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation) {
    if (!InRoom() || !rwproto::IsValidName(templateName) || nextCopy_ >= rwproto::kObjectIdsPerActor) return 0;
    // Each actor numbers its copies within its own block, so clients can pick ids without asking
    // the service. If a block held 1000 ids, actor 2 would start at 2001, and the check above
    // stops it before 3000.
    const int id = actor_ * rwproto::kObjectIdsPerActor + nextCopy_;
    Writer w(Msg::CreateCopy);
    w.I32(id).Text(templateName).F32(position.x).F32(position.y).F32(position.z);
    w.F32(rotation.x).F32(rotation.y).F32(rotation.z).F32(rotation.w);
    if (!Send(w)) return 0;
    // Advanced only after a successful send. DestroyCopy does not give numbers back, so the limit
    // counts copies made since joining, not those still alive.
    ++nextCopy_;
    // Starts unconfirmed; the service's CopyCreated message for the same id sets the flag, and
    // SendStream refuses the copy until then.
    copies_.push_back({id, actor_, templateName, position, rotation, false});
    return id;
}

// The copy leaves the local list as soon as the request is queued, so a later CopyDestroyed for
// that id finds nothing and calls no listener.
bool RoomClient::DestroyCopy(int id) {
    const auto it = std::find_if(copies_.begin(), copies_.end(), [&](const NetworkCopy& c) { return c.id == id; });
    if (it == copies_.end() || it->owner != actor_ || !Send(Writer(Msg::DestroyCopy).I32(id))) return false;
    copies_.erase(it);
    return true;
}

// The pointer aims into copies_ and is valid only until that list next changes.
const NetworkCopy* RoomClient::FindCopy(int id) const {
    const auto it = std::find_if(copies_.begin(), copies_.end(), [&](const NetworkCopy& c) { return c.id == id; });
    return it == copies_.end() ? nullptr : &*it;
}

bool RoomClient::SendStream(int id, const RoomValues& values, bool reliable) {
    if (!InRoom()) return false;
    const NetworkCopy* copy = FindCopy(id);
    if (!copy || copy->owner != actor_ || !copy->confirmed) return false;
    return Send(Writer(Msg::Stream).I32(id).Vals(values), rwproto::kChannelStream, reliable);
}

int RoomClient::PingMs() const {
    return peer_ && IsConnected() ? static_cast<int>(peer_->roundTripTime) : 0;
}

// Keeps host_ for the next Connect and closeReason_ for OnClosed, which reads it right after this.
void RoomClient::Reset() {
    peer_ = nullptr;
    state_ = State::Disconnected;
    rooms_.clear();
    room_.reset();
    copies_.clear();
    actor_ = 0;
}

void RoomClient::OnClosed(const std::string& reason) {
    // Resetting first lets a listener call Connect from OnDisconnected. The reason is copied below
    // because Connect clears closeReason_.
    Reset();
    // What the service said before it closed (a refusal, its stop) tells more than the code.
    const std::string why = closeReason_.empty() ? reason : closeReason_;
    Tell([&](RoomListener& l) { l.OnDisconnected(why); });
}

void RoomClient::Poll() {
    if (!host_ || !peer_) return;
    if (state_ == State::Greeting &&
        std::chrono::steady_clock::now() - connectStarted_ > std::chrono::milliseconds(limits_.connectTimeoutMs)) {
        enet_peer_reset(peer_);
        OnClosed("no answer from the room service");
        return;
    }
    ENetEvent event;
    // peer_ is tested on every pass because a callback or a disconnect event can clear it in the
    // middle of the loop.
    while (peer_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // Must precede the Send, which rejects everything while the state is still
                // Connecting.
                state_ = State::Greeting;
                Send(Writer(Msg::Hello).Text(gameVersion_).Text(playerName_));
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnPacket({event.packet->data, event.packet->dataLength});
                // OnPacket reads straight from the packet's memory, so the packet is released only
                // afterwards.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                const auto bye = static_cast<rwproto::ByeReason>(event.data);
                // Both flags are taken before OnClosed, which resets the state. A loss in a room
                // with ByeReason::None gives "the connection was lost", unless an earlier Refused
                // or Closing left its own text.
                const bool asked = state_ == State::Disconnecting;
                const bool never = state_ == State::Connecting;
                OnClosed(asked                               ? ""
                         : never                             ? "the room service cannot be reached"
                         : bye == rwproto::ByeReason::None   ? "the connection was lost"
                                                             : std::string(rwproto::ByeText(bye)));
                break;
            }
            default: break;
        }
    }
}

void RoomClient::ReadCopy(Reader& r, NetworkCopy& copy) {
    copy.id = r.I32();
    copy.templateName = r.Text();
    copy.position = {r.F32(), r.F32(), r.F32()};
    // Read into named values because the wire order is x, y, z, w while the glm constructor takes
    // w first, and the order in which call arguments are evaluated is not fixed. The braces used
    // for the position do guarantee left to right.
    const float x = r.F32(), y = r.F32(), z = r.F32(), w = r.F32();
    copy.rotation = glm::quat(w, x, y, z);
}

void RoomClient::OnJoined(Reader& r) {
    RoomInfo info;
    info.name = r.Text();
    actor_ = r.I32();
    info.master = r.I32();
    const bool created = r.Bool();
    info.open = r.Bool();
    info.maxPlayers = r.U8();
    // The ok() test ends the loop early when a message is shorter than its count claims.
    for (int n = r.U8(); n > 0 && r.ok(); --n) {
        RoomPlayer p;
        p.actor = r.I32();
        p.name = r.Text();
        info.players.push_back(std::move(p));
    }
    std::vector<NetworkCopy> copies;
    for (int n = r.U8(); n > 0 && r.ok(); --n) {
        NetworkCopy c;
        c.owner = r.I32();
        ReadCopy(r, c);
        copies.push_back(std::move(c));
    }
    if (!r.Done()) return;
    room_ = std::move(info);
    copies_ = std::move(copies);
    nextCopy_ = 1;
    // Room, copies and state are all in place before the first callback, so a listener can send
    // from OnCreatedRoom or OnJoinedRoom. Copies already in the room are announced last.
    state_ = State::InRoom;
    if (created) Tell([](RoomListener& l) { l.OnCreatedRoom(); });
    Tell([](RoomListener& l) { l.OnJoinedRoom(); });
    for (const NetworkCopy& c : copies_) Tell([&](RoomListener& l) { l.OnCopyCreated(c); });
}

// Reads one message from the service. A message that does not read cleanly is ignored.
void RoomClient::OnPacket(std::span<const std::uint8_t> data) {
    Reader r(data);
    if (!r.ok()) return;
    const auto player = [&](int actor) -> RoomPlayer* {
        if (!room_) return nullptr;
        for (RoomPlayer& p : room_->players)
            if (p.actor == actor) return &p;
        return nullptr;
    };
    switch (r.kind()) {
        case Msg::Welcome:
            if (state_ != State::Greeting) return;
            r.Text();
            state_ = State::Lobby;
            Tell([](RoomListener& l) { l.OnConnected(); });
            return;
        case Msg::Refused:
            // Only stored here; listeners get it as the reason once the connection actually
            // closes.
            closeReason_ = r.Text();
            return;
        case Msg::Closing:
            closeReason_ = r.Text();
            return;
        case Msg::RoomList: {
            std::vector<RoomSummary> rooms;
            for (int n = r.U16(); n > 0 && r.ok(); --n) {
                RoomSummary s;
                s.name = r.Text();
                s.players = r.U8();
                s.maxPlayers = r.U8();
                s.open = r.Bool();
                rooms.push_back(std::move(s));
            }
            if (!r.Done()) return;
            rooms_ = std::move(rooms);
            Tell([](RoomListener& l) { l.OnRoomListUpdate(); });
            return;
        }
        case Msg::Joined: return OnJoined(r);
        case Msg::JoinFailed: {
            const auto request = static_cast<Msg>(r.U8());
            const std::string reason = r.Text();
            if (!r.Done()) return;
            if (request == Msg::CreateRoom) Tell([&](RoomListener& l) { l.OnCreateRoomFailed(reason); });
            else if (request == Msg::JoinRandom) Tell([&](RoomListener& l) { l.OnJoinRandomFailed(reason); });
            else Tell([&](RoomListener& l) { l.OnJoinRoomFailed(reason); });
            return;
        }
        case Msg::Left: {
            const std::string reason = r.Text();
            if (!r.Done() || !room_) return;
            room_.reset();
            copies_.clear();
            actor_ = 0;
            state_ = State::Lobby;
            Tell([&](RoomListener& l) { l.OnLeftRoom(reason); });
            return;
        }
        case Msg::PlayerEntered: {
            RoomPlayer p;
            p.actor = r.I32();
            p.name = r.Text();
            if (!r.Done() || !room_) return;
            room_->players.push_back(p);
            Tell([&](RoomListener& l) { l.OnPlayerEntered(p); });
            return;
        }
        case Msg::PlayerLeft: {
            const int actor = r.I32();
            const int master = r.I32();
            RoomPlayer* p = player(actor);
            if (!r.Done() || !p) return;
            // Copied before the erase, which invalidates p. If master 1 leaves a room of 1 and 2,
            // the master becomes 2 first, then OnPlayerLeft(1) and OnMasterChanged(2) follow.
            const RoomPlayer gone = *p;
            std::erase_if(room_->players, [&](const RoomPlayer& x) { return x.actor == actor; });
            const bool newMaster = room_->master != master;
            room_->master = master;
            Tell([&](RoomListener& l) { l.OnPlayerLeft(gone); });
            if (newMaster) Tell([&](RoomListener& l) { l.OnMasterChanged(master); });
            return;
        }
        case Msg::PlayerRenamed: {
            const int actor = r.I32();
            std::string name = r.Text();
            if (RoomPlayer* p = player(actor); r.Done() && p) p->name = std::move(name);
            return;
        }
        case Msg::RpcFrom: {
            const int sender = r.I32();
            const int view = r.I32();
            const std::string method = r.Text();
            const RoomValues args = r.Vals();
            if (!r.Done() || !room_) return;
            Tell([&](RoomListener& l) { l.OnRpc(sender, view, method, args); });
            return;
        }
        case Msg::CopyCreated: {
            NetworkCopy c;
            c.owner = r.I32();
            ReadCopy(r, c);
            if (!r.Done() || !room_) return;
            // A known id is never added twice: for an own copy the message is the confirmation,
            // and for another's it is ignored.
            if (auto it = std::find_if(copies_.begin(), copies_.end(), [&](const NetworkCopy& x) { return x.id == c.id; });
                it != copies_.end()) {
                if (it->owner == actor_) it->confirmed = true;
                return;
            }
            copies_.push_back(c);
            Tell([&](RoomListener& l) { l.OnCopyCreated(c); });
            return;
        }
        case Msg::CopyDestroyed: {
            const int id = r.I32();
            const auto it = std::find_if(copies_.begin(), copies_.end(), [&](const NetworkCopy& c) { return c.id == id; });
            if (!r.Done() || it == copies_.end()) return;
            const NetworkCopy gone = *it;
            copies_.erase(it);
            Tell([&](RoomListener& l) { l.OnCopyDestroyed(gone); });
            return;
        }
        case Msg::StreamFrom: {
            const int id = r.I32();
            const RoomValues values = r.Vals();
            const NetworkCopy* c = FindCopy(id);
            if (!r.Done() || !c) return;
            // Listeners get a copy of the entry, since a callback may change copies_ and leave c
            // dangling.
            const NetworkCopy copy = *c;
            Tell([&](RoomListener& l) { l.OnStream(copy, values); });
            return;
        }
        case Msg::RoomOpen: {
            const bool open = r.Bool();
            if (!r.Done() || !room_) return;
            room_->open = open;
            Tell([&](RoomListener& l) { l.OnRoomOpenChanged(open); });
            return;
        }
        case Msg::Denied: {
            r.U8();
            const std::string reason = r.Text();
            if (r.Done()) Tell([&](RoomListener& l) { l.OnDenied(reason); });
            return;
        }
        default: return;
    }
}

}  // namespace rw
