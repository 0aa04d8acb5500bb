/*
 * Applies client messages to rooms, members and copies and sends out what follows from them.
 * Handle reads a room request to its end before it looks at the sender's rights: a malformed one
 * fails the reader and costs the connection, while one that is merely not allowed gets Denied or
 * JoinFailed and counts as handled. Enter and Leave keep the client's room, the member list and
 * the directory in step, and greeted clients outside a room sit in the lobby set, which gets the
 * room list. The state has no locks, so this must stay on the service's thread.
 */
#include "server/rooms/room_state.h"

#include <algorithm>
#include <cmath>

namespace rwserver {

using rwproto::ByeReason;
using rwproto::Msg;
using rwproto::Reader;
using rwproto::Writer;

namespace {

constexpr auto kListEvery = std::chrono::milliseconds(500);  // lobby list pushes at most this often
constexpr int kMaxCopiesPerClient = 16;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

using roomparts::Client;
using roomparts::Copy;
using roomparts::Room;

// ENet copies the bytes, so the data of a temporary Writer may be passed. The fragment flag
// matters for data above the MTU, which ENet would otherwise send as reliable fragments.
ENetPacket* RoomService::State::Packet(const rwproto::Bytes& data, bool reliable) {
    return enet_packet_create(data.data(), data.size(),
                              reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
}

void RoomService::State::Send(Client& c, const Writer& w) {
    ENetPacket* p = Packet(w.data());
    // A failed send leaves the packet with the caller.
    if (enet_peer_send(c.peer, rwproto::kChannelControl, p) < 0) enet_packet_destroy(p);
}

// One packet to several clients; ENet frees it once the last has sent it.
void RoomService::State::SendTo(const std::vector<Client*>& to, ENetPacket* packet, std::uint8_t channel) {
    for (Client* c : to) enet_peer_send(c->peer, channel, packet);
    // The count is still zero when the list was empty or no send succeeded, and then nobody else
    // would free the packet.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// Returns a list of its own, so callers can go on using it while the member list changes; nullptr
// leaves nobody out.
std::vector<Client*> RoomService::State::Others(const Room& room, const Client* except) const {
    std::vector<Client*> out;
    for (Client* m : room.members)
        if (m != except) out.push_back(m);
    return out;
}

void RoomService::State::Deny(Client& c, Msg request, std::string_view reason) {
    Send(c, Writer(Msg::Denied).U8(static_cast<std::uint8_t>(request)).Text(reason));
}

void RoomService::State::JoinFailed(Client& c, Msg request, std::string_view reason) {
    Send(c, Writer(Msg::JoinFailed).U8(static_cast<std::uint8_t>(request)).Text(reason));
}

Writer RoomService::State::RoomList() const {
    const auto rooms = directory.List(rwproto::kMaxListedRooms);
    Writer w(Msg::RoomList);
    w.U16(static_cast<std::uint16_t>(rooms.size()));
    for (const RoomListing& r : rooms)
        w.Text(r.name).U8(static_cast<std::uint8_t>(r.players)).U8(static_cast<std::uint8_t>(r.maxPlayers)).Bool(r.open);
    return w;
}

void RoomService::State::EnterLobby(Client& c) {
    lobby.insert(&c);
    Send(c, RoomList());
}

void RoomService::State::PushListIfDue() {
    // Changes close together share one push: after a push at 0 ms, changes at 100 and 300 ms go
    // out together on the first turn from 500 ms on.
    if (!listDirty || now - lastList < kListEvery) return;
    listDirty = false;
    lastList = now;
    // The flag may be cleared with nobody waiting, as EnterLobby sends a fresh list to whoever
    // comes next.
    if (lobby.empty()) return;
    SendTo(std::vector<Client*>(lobby.begin(), lobby.end()), Packet(RoomList().data()), rwproto::kChannelControl);
}

void RoomService::State::Publish(const Room& room) {
    directory.Update(room.name, static_cast<int>(room.members.size()), room.open);
    listDirty = true;
}

void RoomService::State::Enter(Client& c, Room& room, bool created) {
    lobby.erase(&c);
    c.room = &room;
    // Numbers only rise while a room lives, so a leaver's number, and the range of copy ids tied
    // to it, does not pass to a later member.
    c.actor = room.nextActor++;
    if (created) room.master = c.actor;
    // Taken before the client joins the list, so that PlayerEntered goes to the earlier members.
    // The newcomer learns the whole room from Joined, which counts it among the members.
    const std::vector<Client*> others = Others(room, nullptr);
    room.members.push_back(&c);
    Writer joined(Msg::Joined);
    joined.Text(room.name).I32(c.actor).I32(room.master).Bool(created).Bool(room.open).U8(static_cast<std::uint8_t>(room.maxPlayers));
    joined.U8(static_cast<std::uint8_t>(room.members.size()));
    for (const Client* m : room.members) joined.I32(m->actor).Text(m->name);
    joined.U8(static_cast<std::uint8_t>(room.copies.size()));
    // Replays the copies as they were created. Streamed state is not stored, so a newcomer sees
    // later movement once the owner streams again.
    for (const Copy& copy : room.copies) joined.I32(copy.owner).Raw(copy.wire);
    Send(c, joined);
    if (!others.empty())
        SendTo(others, Packet(Writer(Msg::PlayerEntered).I32(c.actor).Text(c.name).data()), rwproto::kChannelControl);
    Publish(room);
}

// Takes the client out of its room: its copies go with it, the next member becomes
// master if it was the master, and an empty room closes.
void RoomService::State::Leave(Client& c) {
    Room* room = c.room;
    if (!room) return;
    c.room = nullptr;
    std::erase(room->members, &c);
    // The client is off the list by now, so this is everyone who stays.
    const std::vector<Client*> others = Others(*room, nullptr);
    for (auto it = room->copies.begin(); it != room->copies.end();) {
        if (it->owner != c.actor) {
            ++it;
            continue;
        }
        if (!others.empty())
            SendTo(others, Packet(Writer(Msg::CopyDestroyed).I32(it->id).data()), rwproto::kChannelControl);
        it = room->copies.erase(it);
    }
    if (others.empty()) {
        directory.Release(room->name);
        listDirty = true;
        rooms.erase(room->name);
        return;
    }
    // Members stand in order of entry, so the one present longest takes over. This has to come
    // before PlayerLeft, which carries the master's number.
    if (room->master == c.actor) room->master = others.front()->actor;
    SendTo(others, Packet(Writer(Msg::PlayerLeft).I32(c.actor).I32(room->master).data()), rwproto::kChannelControl);
    Publish(*room);
}

// Leaves the room on the client's request or a kick, back into the lobby.
void RoomService::State::LeaveToLobby(Client& c, std::string_view reason) {
    // Left goes out before the room list, so the client knows it is out of the room when the lobby
    // reaches it.
    Leave(c);
    Send(c, Writer(Msg::Left).Text(reason));
    EnterLobby(c);
}

// On null the client has already been told why, so callers add no answer. A random join passes
// through here as well, since the directory's listing alone does not give the Room to enter.
Room* RoomService::State::JoinableRoom(Client& c, const std::string& name, Msg request) {
    const auto it = rooms.find(name);
    if (it == rooms.end()) return JoinFailed(c, request, "no room of that name"), nullptr;
    Room& room = it->second;
    if (!room.open) return JoinFailed(c, request, "the room is closed"), nullptr;
    if (static_cast<int>(room.members.size()) >= room.maxPlayers) return JoinFailed(c, request, "the room is full"), nullptr;
    return &room;
}

std::string RoomService::State::ServiceRoomName() {
    std::string name;
    // Skips names already taken by clients: with a room called "Room 1" in the directory, the
    // first unnamed room becomes "Room 2".
    do name = "Room " + std::to_string(++roomCounter);
    while (directory.Find(name));
    return name;
}

bool RoomService::State::InRoom(Client& c, Msg request) {
    if (c.room) return true;
    Deny(c, request, "not in a room");
    return false;
}

// Answers a refused client itself; callers then return true, since lacking the right is no breach
// of the protocol.
bool RoomService::State::IsMaster(Client& c, Msg request, std::string_view what) {
    if (!InRoom(c, request)) return false;
    if (c.room->master == c.actor) return true;
    Deny(c, request, what);
    return false;
}

// Handles one message. Returns false when it breaks the protocol (the reader is then
// failed); the packet may have been passed on, which the caller tells by its count.
bool RoomService::State::Handle(Client& c, ENetPacket* packet, Reader& r) {
    const Msg kind = r.kind();
    switch (kind) {
        case Msg::Hello: {
            if (c.greeted) break;
            // A refused version destroys c inside Hello, so nothing after this call may use it.
            Hello(c, r);
            return r.ok();
        }
        case Msg::CreateRoom: {
            std::string name = r.Name(true);
            const int max = r.U8();
            if (!r.Done()) break;
            if (c.room) return JoinFailed(c, kind, "already in a room"), true;
            if (name.empty()) name = ServiceRoomName();
            // A size of 0 asks for kMaxRoomPlayers, and larger ones are cut down to it. The
            // listing starts with no players; Enter publishes the first.
            RoomListing listing{name, process, 0, std::clamp(max == 0 ? rwproto::kMaxRoomPlayers : max, 1, rwproto::kMaxRoomPlayers), true};
            // Claim decides whether the name is free, so it has to succeed before rooms gains an
            // entry.
            if (!directory.Claim(listing)) return JoinFailed(c, kind, "room name already exists"), true;
            Room& room = rooms[name];
            room.name = name;
            room.maxPlayers = listing.maxPlayers;
            Enter(c, room, true);
            return true;
        }
        case Msg::JoinRoom: {
            const std::string name = r.Name();
            if (!r.Done()) break;
            if (c.room) return JoinFailed(c, kind, "already in a room"), true;
            if (Room* room = JoinableRoom(c, name, kind)) Enter(c, *room, false);
            return true;
        }
        case Msg::JoinRandom: {
            if (!r.Done()) break;
            if (c.room) return JoinFailed(c, kind, "already in a room"), true;
            const auto found = directory.FindJoinable();
            if (!found) return JoinFailed(c, kind, "random join failed"), true;
            if (Room* room = JoinableRoom(c, found->name, kind)) Enter(c, *room, false);
            return true;
        }
        case Msg::LeaveRoom: {
            if (!r.Done()) break;
            if (InRoom(c, kind)) LeaveToLobby(c, "");
            return true;
        }
        case Msg::SetName: {
            std::string name = r.Name(true);
            if (!r.Done()) break;
            c.name = std::move(name);
            if (c.room)
                SendTo(Others(*c.room, &c), Packet(Writer(Msg::PlayerRenamed).I32(c.actor).Text(c.name).data()),
                       rwproto::kChannelControl);
            return true;
        }
        case Msg::Rpc: {
            const auto target = static_cast<rwproto::RpcTarget>(r.U8());
            // These reads only check the form and move the reader on. The same bytes are relayed
            // from tail, behind the sender's actor number.
            r.I32();
            r.Name();
            const auto tail = std::span<const std::uint8_t>(packet->data + 3, packet->dataLength - 3);
            r.Vals();
            if (!r.Done() || static_cast<int>(target) > static_cast<int>(rwproto::RpcTarget::Master)) break;
            if (!InRoom(c, kind)) return true;
            std::vector<Client*> to;
            for (Client* m : c.room->members) {
                // All includes the sender, and Master does too when the sender is the master
                // itself.
                const bool wanted = target == rwproto::RpcTarget::All ||
                                    (target == rwproto::RpcTarget::Others && m != &c) ||
                                    (target == rwproto::RpcTarget::Master && m->actor == c.room->master);
                if (wanted) to.push_back(m);
            }
            SendTo(to, Packet(Writer(Msg::RpcFrom).I32(c.actor).Raw(tail).data()), rwproto::kChannelControl);
            return true;
        }
        case Msg::CreateCopy: {
            const std::int32_t id = r.I32();
            r.Name();
            bool finite = true;
            // The read stands first in the expression: with finite first, one NaN would skip the
            // remaining reads and leave bytes over, turning a denial into a lost connection.
            for (int i = 0; i < 7; ++i) finite = Finite(r.F32()) && finite;
            if (!r.Done()) break;
            if (!InRoom(c, kind)) return true;
            Room& room = *c.room;
            const auto owned = std::count_if(room.copies.begin(), room.copies.end(), [&](const Copy& x) { return x.owner == c.actor; });
            const bool taken = std::any_of(room.copies.begin(), room.copies.end(), [&](const Copy& x) { return x.id == id; });
            // Each actor has an id range of its own, without its first value, so clients can pick
            // ids without asking and not collide. If kObjectIdsPerActor were 1000, actor 3 could
            // use 3001 to 3999.
            if (id / rwproto::kObjectIdsPerActor != c.actor || id % rwproto::kObjectIdsPerActor == 0 || taken || !finite ||
                owned >= kMaxCopiesPerClient)
                return Deny(c, kind, "that copy cannot be created"), true;
            // Stored without the two leading bytes, so that CopyCreated and Joined can place it
            // behind an owner number in messages of their own.
            Copy copy{id, c.actor, rwproto::Bytes(packet->data + 2, packet->data + packet->dataLength)};
            // To the creator too: its word that the copy exists, after which its state is taken.
            SendTo(room.members, Packet(Writer(Msg::CopyCreated).I32(c.actor).Raw(copy.wire).data()), rwproto::kChannelControl);
            room.copies.push_back(std::move(copy));
            return true;
        }
        case Msg::DestroyCopy: {
            const std::int32_t id = r.I32();
            if (!r.Done()) break;
            if (!InRoom(c, kind)) return true;
            auto& copies = c.room->copies;
            const auto it = std::find_if(copies.begin(), copies.end(), [&](const Copy& x) { return x.id == id; });
            if (it == copies.end() || it->owner != c.actor) return Deny(c, kind, "not a copy of this client"), true;
            copies.erase(it);
            const std::vector<Client*> others = Others(*c.room, &c);
            if (!others.empty())
                SendTo(others, Packet(Writer(Msg::CopyDestroyed).I32(id).data()), rwproto::kChannelControl);
            return true;
        }
        case Msg::Stream: {
            const std::int32_t id = r.I32();
            r.Vals();
            if (!r.Done()) break;
            if (!InRoom(c, kind)) return true;
            const auto& copies = c.room->copies;
            const auto it = std::find_if(copies.begin(), copies.end(), [&](const Copy& x) { return x.id == id; });
            // A stream for a copy that is already destroyed or was denied ends here and counts as
            // dropped, but the client stays connected.
            if (it == copies.end() || it->owner != c.actor) return ++dropped, Deny(c, kind, "not a copy of this client"), true;
            // Passed on as it came, with the kind of a relayed stream and the sender's reliability.
            packet->data[1] = static_cast<std::uint8_t>(Msg::StreamFrom);
            const bool reliable = packet->flags & ENET_PACKET_FLAG_RELIABLE;
            packet->flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
            // One packet is queued to the other members without copying its data; OnReceive frees
            // it if no send took it.
            for (Client* m : c.room->members)
                if (m != &c) enet_peer_send(m->peer, rwproto::kChannelStream, packet);
            return true;
        }
        case Msg::Kick: {
            const std::int32_t actor = r.I32();
            if (!r.Done()) break;
            if (!IsMaster(c, kind, "only the master client can kick")) return true;
            const auto& members = c.room->members;
            const auto it = std::find_if(members.begin(), members.end(), [&](const Client* m) { return m->actor == actor; });
            // A number from outside this room ends here, and so does the master's own: it gets out
            // with LeaveRoom instead.
            if (it == members.end() || *it == &c) return Deny(c, kind, "no such other player"), true;
            LeaveToLobby(**it, "kicked by the master client");
            return true;
        }
        case Msg::SetOpen: {
            const bool open = r.Bool();
            if (!r.Done()) break;
            if (!IsMaster(c, kind, "only the master client can close the room")) return true;
            // A closed room stays in the lobby's list, marked as closed, and keeps its members; it
            // takes no joiners until it is opened again.
            c.room->open = open;
            SendTo(c.room->members, Packet(Writer(Msg::RoomOpen).Bool(open).data()), rwproto::kChannelControl);
            Publish(*c.room);
            return true;
        }
        default: break;
    }
    r.Fail();  // a kind a client may not send, or a message with bytes left over
    return false;
}

void RoomService::State::Hello(Client& c, Reader& r) {
    const std::string version = r.Name();
    std::string name = r.Name(true);
    if (!r.Done()) return r.Fail();
    if (version != options.gameVersion) {
        Send(c, Writer(Msg::Refused).Text("game version " + version + " is not served here; this service serves " +
                                          options.gameVersion));
        // This frees c, hence the return right after it. The reader is still ok, so OnReceive does
        // not treat the refusal as a protocol error.
        Drop(c.peer, ByeReason::VersionRefused);
        return;
    }
    c.greeted = true;
    // Out of this set, the client is no longer subject to the handshake timeout.
    greeting.erase(c.peer);
    c.name = std::move(name);
    Send(c, Writer(Msg::Welcome).Text(options.gameVersion));
    EnterLobby(c);
}

}  // namespace rwserver
