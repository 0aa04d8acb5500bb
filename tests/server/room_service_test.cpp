// The room service over real ENet on loopback, spoken to by the engine's room client
// and by raw peers that send what no client would.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include "protocol/room_protocol.h"
#include "tests/server/room_fixture.h"

namespace {

using namespace std::chrono_literals;
using rwproto::Msg;
using rwproto::Writer;
using rwtest::PollFor;
using rwtest::PollUntil;
using rwtest::RawPeer;
using rwtest::RoomServer;
using rwtest::TestClient;

// Null when the room is not listed. The waits below look the room up afresh in each round, since a
// poll can bring a new list.
const rw::RoomSummary* Listed(const rw::RoomClient& c, const std::string& name) {
    for (const rw::RoomSummary& r : c.Rooms())
        if (r.name == name) return &r;
    return nullptr;
}

TEST(RoomService, RoomsHoldTwoAndAThirdIsRefused) {
    // Declared before the clients and so destroyed after them: the service is still running when
    // they go.
    RoomServer server;
    TestClient ann("Ann"), bob("Bob"), cid("Cid");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    EXPECT_TRUE(ann.seen.Saw("created"));
    EXPECT_FALSE(bob.seen.Saw("created"));
    EXPECT_TRUE(ann.client.IsMasterClient());
    EXPECT_FALSE(bob.client.IsMasterClient());
    ASSERT_EQ(bob.client.room()->playerCount(), 2);
    EXPECT_EQ(bob.client.room()->players[0].name, "Ann");  // creator first
    // MakeRoom waits for the state of the room, not for the log, so the event is waited for here.
    EXPECT_TRUE(PollUntil({&ann}, [&] { return ann.seen.Saw("entered: Bob"); }));

    ASSERT_TRUE(rwtest::ConnectToLobby(cid, server.port()));
    // True means just that the request went out; the refusal comes later through a callback.
    ASSERT_TRUE(cid.client.JoinRoom("Race"));
    EXPECT_TRUE(PollUntil({&cid}, [&] { return cid.seen.Saw("join failed: the room is full"); }));
    // The one room there is full, so a random join has nothing to choose from.
    ASSERT_TRUE(cid.client.JoinRandomRoom());
    EXPECT_TRUE(PollUntil({&cid}, [&] { return cid.seen.Saw("random failed: random join failed"); }));
    ASSERT_TRUE(cid.client.CreateRoom("Race"));
    EXPECT_TRUE(PollUntil({&cid}, [&] { return cid.seen.Saw("create failed: room name already exists"); }));
    // None of the three refusals may have let Cid in or changed the count that Ann sees.
    EXPECT_FALSE(cid.client.InRoom());
    EXPECT_EQ(ann.client.room()->playerCount(), 2);
}

TEST(RoomService, JoinRandomFindsAnOpenRoomOrFails) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob");
    ASSERT_TRUE(rwtest::ConnectToLobby(ann, server.port()));
    ASSERT_TRUE(rwtest::ConnectToLobby(bob, server.port()));
    // Asked while no room exists. The same request succeeds below once Ann has opened one, which
    // also shows that a failed try leaves Bob free to ask again.
    ASSERT_TRUE(bob.client.JoinRandomRoom());
    ASSERT_TRUE(PollUntil({&bob}, [&] { return bob.seen.Saw("random failed: random join failed"); }));
    // A room named by the service, as quick match makes it.
    ASSERT_TRUE(ann.client.CreateRoom(""));
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.InRoom(); }));
    EXPECT_FALSE(ann.client.room()->name.empty());
    ASSERT_TRUE(bob.client.JoinRandomRoom());
    ASSERT_TRUE(PollUntil({&bob}, [&] { return bob.client.InRoom(); }));
    EXPECT_EQ(bob.client.room()->name, ann.client.room()->name);
}

TEST(RoomService, TheLobbyListsRoomsWithTheirCountsAndClosedRoomsTakeNoJoiner) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob"), eve("Eve");
    ASSERT_TRUE(rwtest::ConnectToLobby(eve, server.port()));
    ASSERT_TRUE(rwtest::ConnectToLobby(ann, server.port()));
    ASSERT_TRUE(ann.client.CreateRoom("Lonely"));
    // Eve stays in the lobby and is stepped along with Ann, because the list reaches her as
    // updates from the service.
    ASSERT_TRUE(PollUntil({&ann, &eve}, [&] {
        const auto* r = Listed(eve.client, "Lonely");
        return r && r->players == 1 && r->maxPlayers == 2 && r->open;
    }));
    ASSERT_TRUE(ann.client.SetRoomOpen(false));
    // Eve's list and Ann's own view of the room are told separately, so the wait asks for both.
    ASSERT_TRUE(PollUntil({&ann, &eve}, [&] {
        const auto* r = Listed(eve.client, "Lonely");
        return r && !r->open && !ann.client.room()->open;
    }));
    ASSERT_TRUE(eve.client.JoinRoom("Lonely"));
    EXPECT_TRUE(PollUntil({&eve}, [&] { return eve.seen.Saw("join failed: the room is closed"); }));
    // A seat is still free, one of two being taken, but a closed room is passed over by the random
    // join too.
    ASSERT_TRUE(eve.client.JoinRandomRoom());
    EXPECT_TRUE(PollUntil({&eve}, [&] { return eve.seen.Saw("random failed: random join failed"); }));
    ASSERT_TRUE(eve.client.JoinRoom("Nowhere"));
    EXPECT_TRUE(PollUntil({&eve}, [&] { return eve.seen.Saw("join failed: no room of that name"); }));
    // The last one out closes the room: it leaves the list.
    ASSERT_TRUE(ann.client.LeaveRoom());
    // Saw compares whole lines, so "left: " with nothing behind it means leaving by one's own
    // wish; a kick would have put its reason there.
    EXPECT_TRUE(PollUntil({&ann, &eve}, [&] { return ann.seen.Saw("left: ") && !Listed(eve.client, "Lonely"); }));
    EXPECT_TRUE(ann.client.InLobby());
}

TEST(RoomService, TheOtherBecomesMasterWhenTheCreatorLeavesAndItsCopiesGoWithIt) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob"), cid("Cid");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    // The id comes back at once, with 0 for failure; Bob hears of the copy when the service passes
    // it on.
    ASSERT_NE(ann.client.CreateCopy("PreSyncServer", {0, 0, 0}, {1, 0, 0, 0}), 0);
    ASSERT_TRUE(PollUntil({&ann, &bob}, [&] { return bob.seen.Saw("copy: PreSyncServer"); }));
    ASSERT_TRUE(ann.client.LeaveRoom());
    // The checks that follow poll no further. The end of Ann's copy and the change of master must
    // therefore have been told by the time her leaving shows up in the log.
    ASSERT_TRUE(PollUntil({&ann, &bob}, [&] { return bob.seen.Saw("player left: Ann"); }));
    EXPECT_TRUE(bob.seen.Saw("copy gone: PreSyncServer"));
    EXPECT_TRUE(bob.client.Copies().empty());
    // The log holds the new master's actor number, which has to be Bob's own.
    EXPECT_TRUE(bob.seen.Saw("master: " + std::to_string(bob.client.localActor())));
    EXPECT_TRUE(bob.client.IsMasterClient());
    EXPECT_EQ(bob.client.room()->playerCount(), 1);
    // The room lives on and takes a new joiner.
    ASSERT_TRUE(rwtest::ConnectToLobby(cid, server.port()));
    ASSERT_TRUE(cid.client.JoinRoom("Race"));
    ASSERT_TRUE(PollUntil({&cid}, [&] { return cid.client.InRoom(); }));
    // A later joiner is told the present master, not the player who created the room.
    EXPECT_EQ(cid.client.room()->master, bob.client.localActor());
}

TEST(RoomService, OnlyTheMasterKicksOrClosesTheRoom) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    // Bob's client sends the request although he is not the master. The refusal is the service's,
    // and it comes back as a denial.
    ASSERT_TRUE(bob.client.KickPlayer(ann.client.localActor()));
    ASSERT_TRUE(PollUntil({&bob}, [&] { return bob.seen.Saw("denied: only the master client can kick"); }));
    ASSERT_TRUE(bob.client.SetRoomOpen(false));
    ASSERT_TRUE(PollUntil({&bob}, [&] { return bob.seen.Saw("denied: only the master client can close the room"); }));
    // The denial alone does not prove that nothing happened. This leaves time for a wrongful kick
    // or closing to reach either client before the state is checked.
    PollFor({&ann, &bob}, 50ms);
    EXPECT_EQ(ann.client.room()->playerCount(), 2);
    EXPECT_TRUE(ann.client.room()->open);

    ASSERT_TRUE(ann.client.KickPlayer(bob.client.localActor()));
    // The two are told different things: Bob gets the reason, while Ann sees a player leaving like
    // any other.
    ASSERT_TRUE(PollUntil({&ann, &bob}, [&] {
        return bob.seen.Saw("left: kicked by the master client") && ann.seen.Saw("player left: Bob");
    }));
    EXPECT_TRUE(bob.client.InLobby());
    EXPECT_EQ(ann.client.room()->playerCount(), 1);
}

TEST(RoomService, CallsReachTheirTargetsWithTheirTypedArguments) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob"), far("Far"), away("Away");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    ASSERT_TRUE(rwtest::MakeRoom(far, away, server.port(), "Elsewhere"));
    const rw::RoomValues args = {true, std::int32_t{-42}, 0.25f, std::string("Ann;Bob"), rwproto::Bytes{0, 1, 0, 255},
                                 std::string()};
    // Ann created Race and so is its master. A call to Master reaches her alone, whether Bob sends
    // it or she does herself. All includes the sender, and Others leaves the sender out.
    const struct {
        TestClient* sender;
        rw::RpcTarget target;
        std::vector<TestClient*> reached;
    } cases[] = {
        {&bob, rw::RpcTarget::All, {&ann, &bob}},
        {&bob, rw::RpcTarget::Others, {&ann}},
        {&bob, rw::RpcTarget::Master, {&ann}},
        {&ann, rw::RpcTarget::Master, {&ann}},
        {&ann, rw::RpcTarget::Others, {&bob}},
    };
    // Far and Away sit in another room and stand in no list of reached clients, so a call that
    // crosses rooms shows up as one too many.
    std::vector<TestClient*> everyone = {&ann, &bob, &far, &away};
    for (const auto& c : cases) {
        // The logs are emptied so that the counts below belong to this case.
        for (TestClient* t : everyone) t->seen.calls.clear();
        ASSERT_TRUE(c.sender->client.SendRpc(c.target, 1, "AskJoinRoom", args));
        ASSERT_TRUE(PollUntil(everyone, [&] {
            return std::all_of(c.reached.begin(), c.reached.end(), [](TestClient* t) { return !t->seen.calls.empty(); });
        })) << c.sender->name << " to " << static_cast<int>(c.target);
        // The wait above ends as soon as the wanted calls are there. The extra time lets a
        // duplicate or a misdirected call arrive and be counted.
        PollFor(everyone, 30ms);
        for (TestClient* t : everyone) {
            const bool wanted = std::find(c.reached.begin(), c.reached.end(), t) != c.reached.end();
            // Has to be an ASSERT, because calls[0] is read below and would not exist in an empty
            // log.
            ASSERT_EQ(t->seen.calls.size(), wanted ? 1u : 0u) << t->name << " from " << c.sender->name;
            if (!wanted) continue;
            const rwtest::Call& call = t->seen.calls[0];
            EXPECT_EQ(call.sender, c.sender->client.localActor());
            EXPECT_EQ(call.view, 1);
            EXPECT_EQ(call.method, "AskJoinRoom");
            EXPECT_EQ(call.args, args);
        }
    }
}

TEST(RoomService, StateStreamsFromTheOwnerToTheOtherOnly) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob"), far("Far"), away("Away");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    ASSERT_TRUE(rwtest::MakeRoom(far, away, server.port(), "Elsewhere"));
    const int id = ann.client.CreateCopy("PreSyncServer", {1, 2, 3}, {1, 0, 0, 0});
    ASSERT_NE(id, 0);
    EXPECT_FALSE(ann.client.SendStream(id, {std::int32_t{0}}, true));  // not taken by the service yet
    // The send is itself the condition. It returns false until the service has taken the copy, and
    // the first true ends the wait, so the large stream goes out exactly once. Its 2500 bytes are
    // more than ENet puts into one datagram by default, so it also has to survive being split.
    ASSERT_TRUE(PollUntil({&ann, &bob}, [&] { return ann.client.SendStream(id, {rwproto::Bytes(2500, 7)}, true); }));
    for (std::int32_t i = 1; i <= 5; ++i) ASSERT_TRUE(ann.client.SendStream(id, {i, std::string("frame")}, false));
    std::vector<TestClient*> everyone = {&ann, &bob, &far, &away};
    // Six are expected: the large one and the five frames. Entry 0 is thus the bytes and entry 5
    // the frame with i = 5.
    ASSERT_TRUE(PollUntil(everyone, [&] { return bob.seen.streams.size() >= 6; }, 5s));
    EXPECT_EQ(bob.seen.streams[0].first, id);
    EXPECT_EQ(bob.seen.streams[0].second, rw::RoomValues{rwproto::Bytes(2500, 7)});
    EXPECT_EQ(bob.seen.streams[5].second, (rw::RoomValues{std::int32_t{5}, std::string("frame")}));
    const rw::NetworkCopy* copy = bob.client.FindCopy(id);
    // An ASSERT, since the pointer is followed in the next lines.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position, glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->owner, ann.client.localActor());
    // The owner does not get its own stream back.
    EXPECT_TRUE(ann.seen.streams.empty());
    EXPECT_TRUE(far.seen.streams.empty() && away.seen.streams.empty());
    // The owner's copy is its own: the other's client will not stream or destroy it.
    EXPECT_FALSE(bob.client.SendStream(id, {true}, true));
    EXPECT_FALSE(bob.client.DestroyCopy(id));
}

// A raw peer in the room that sends, for a copy it does not own, what the client
// library would never send.
TEST(RoomService, ACopyIsStreamedAndDestroyedOnlyByItsOwner) {
    RoomServer server;
    TestClient ann("Ann");
    ASSERT_TRUE(rwtest::ConnectToLobby(ann, server.port()));
    ASSERT_TRUE(ann.client.CreateRoom("Race"));
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.InRoom(); }));
    const int id = ann.client.CreateCopy("PreSyncServer", {0, 0, 0}, {1, 0, 0, 0});
    // FindCopy is followed without a null check: the owner's client holds the copy from the moment
    // CreateCopy returns. What is waited for is the service's confirmation.
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.FindCopy(id)->confirmed; }));

    RawPeer mallory(server.port());
    ASSERT_TRUE(mallory.Connected());
    mallory.Send(Writer(Msg::Hello).Text("v1.0").Text("Mallory").Take());
    // Sent without waiting for an answer to the greeting. Both are reliable and go over the same
    // channel, so ENet delivers them in this order.
    mallory.Send(Writer(Msg::JoinRoom).Text("Race").Take());
    // Ann's client is stepped by PollUntil and Mallory's host by the last argument. Without that
    // step Mallory would acknowledge nothing and receive nothing.
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.seen.Saw("entered: Mallory"); }, 5s, [&] { mallory.Step(); }));
    const auto denials = [&] {
        int n = 0;
        // Byte 0 is the protocol version and byte 1 the kind, so a message needs two bytes before
        // its kind can be read. Each match adds one to the count.
        for (const auto& m : mallory.received) n += m.size() > 1 && m[1] == static_cast<std::uint8_t>(Msg::Denied);
        return n;
    };
    // The copy is asked for under id + 1, not under the id already in use, so the refusal cannot
    // be put down to a duplicate.
    const struct {
        const char* what;
        rwproto::Bytes message;
    } cases[] = {
        {"stream of another's copy", Writer(Msg::Stream).I32(id).Vals({true}).Take()},
        {"destroy of another's copy", Writer(Msg::DestroyCopy).I32(id).Take()},
        {"copy under another's id", Writer(Msg::CreateCopy).I32(id + 1).Text("X").F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).F32(1).Take()},
        {"kick by a non-master", Writer(Msg::Kick).I32(ann.client.localActor()).Take()},
    };
    // What Mallory received is never cleared, so the count runs on: one denial after the first
    // case, four after the last. The comparison is for equality, so each request has to draw one
    // denial of its own.
    int expected = 0;
    for (const auto& c : cases) {
        mallory.Send(c.message);
        ++expected;
        ASSERT_TRUE(PollUntil({&ann}, [&] { return denials() == expected; }, 5s, [&] { mallory.Step(); })) << c.what;
    }
    // Gives anything that got through in spite of its denial the time to reach Ann.
    PollFor({&ann}, 50ms);
    EXPECT_TRUE(ann.seen.streams.empty());
    EXPECT_NE(ann.client.FindCopy(id), nullptr);
    EXPECT_FALSE(ann.seen.Saw("copy: X"));
    EXPECT_TRUE(ann.client.InRoom());
    EXPECT_TRUE(mallory.Step());  // refused, not dropped: these are well-formed requests
}

// Broken messages drop their sender; a room next door goes on as before.
TEST(RoomService, OversizedAndGarbledPacketsDropTheirSenderOnly) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    // Well formed apart from its size. The 2500 byte stream in the test above went through, so the
    // cap lies between the two.
    const rwproto::Bytes oversized = Writer(Msg::Rpc).U8(0).I32(1).Text("Big").Vals({rwproto::Bytes(9000, 1)}).Take();
    const struct {
        const char* what;
        rwproto::Bytes packet;
        // True where the packet should be judged as coming from a client already greeted. False
        // where it takes the place of the greeting, which would otherwise hide what is being
        // tested.
        bool greetFirst;
    } cases[] = {
        {"a message over the size cap", oversized, true},
        {"another protocol version", {9, static_cast<std::uint8_t>(Msg::Hello), 0, 0}, false},
        {"a truncated greeting", {rwproto::kRoomProtocolVersion, static_cast<std::uint8_t>(Msg::Hello), 4, 0, 'v'}, false},
        {"a request before the greeting", Writer(Msg::JoinRoom).Text("Race").Take(), false},
        {"a kind only the service sends", Writer(Msg::Welcome).Text("v1.0").Take(), true},
        {"an unknown kind", {rwproto::kRoomProtocolVersion, 200}, true},
        {"trailing bytes", Writer(Msg::JoinRandom).U8(0).Take(), true},
        {"a second greeting", Writer(Msg::Hello).Text("v1.0").Text("again").Take(), true},
    };
    for (const auto& c : cases) {
        // Each case needs a new peer, because the one before has been disconnected.
        RawPeer bad(server.port());
        ASSERT_TRUE(bad.Connected()) << c.what;
        if (c.greetFirst) bad.Send(Writer(Msg::Hello).Text("v1.0").Text("Bad").Take());
        bad.Send(c.packet);
        EXPECT_EQ(bad.WaitForBye(), static_cast<int>(rwproto::ByeReason::ProtocolError)) << c.what;
        // Emptied first, and the call carries the name of the case, so an answer from an earlier
        // round cannot pass for this one.
        bob.seen.calls.clear();
        ASSERT_TRUE(ann.client.SendRpc(rw::RpcTarget::Others, 1, "StillHere", {std::string(c.what)}));
        ASSERT_TRUE(PollUntil({&ann, &bob}, [&] { return !bob.seen.calls.empty(); })) << c.what;
        EXPECT_EQ(bob.seen.calls[0].args, rw::RoomValues{std::string(c.what)});
    }
    EXPECT_EQ(ann.client.room()->playerCount(), 2);
    // The service drops its count on its own thread, so it is polled. No client needs stepping for
    // that, and the two left are Ann and Bob.
    EXPECT_TRUE(PollUntil({}, [&] { return server.service().clients() == 2; }));
}

TEST(RoomService, AnotherGameVersionIsRefusedWithAReason) {
    RoomServer server;
    TestClient old("Old");
    // Connects directly instead of through ConnectToLobby, which would wait its full five seconds
    // for a lobby that is never reached.
    ASSERT_TRUE(old.client.Connect("127.0.0.1", server.port(), "v0.9", "Old"));
    ASSERT_TRUE(PollUntil({&old}, [&] { return old.client.state() == rw::RoomClient::State::Disconnected; }));
    ASSERT_FALSE(old.seen.events.empty());
    EXPECT_EQ(old.seen.events.back(), "disconnected: game version v0.9 is not served here; this service serves v1.0");
    // The refusal comes before the client is told that it is connected, so a listener sees the end
    // without a beginning.
    EXPECT_FALSE(old.seen.Saw("connected"));
}

TEST(RoomService, ConnectionsPerAddressAreCapped) {
    rwserver::RoomOptions options;
    options.clientsPerAddress = 2;
    RoomServer server(options);
    TestClient a("A"), b("B"), c("C");
    ASSERT_TRUE(rwtest::ConnectToLobby(a, server.port()));
    ASSERT_TRUE(rwtest::ConnectToLobby(b, server.port()));
    ASSERT_TRUE(c.client.Connect("127.0.0.1", server.port(), "v1.0", "C"));
    ASSERT_TRUE(PollUntil({&c}, [&] { return c.client.state() == rw::RoomClient::State::Disconnected; }));
    EXPECT_EQ(c.seen.events.back(), "disconnected: too many connections from this address");
    // A place comes free when one leaves.
    a.client.Disconnect();
    // Nothing after the colon: a client that disconnects by itself is given no reason.
    ASSERT_TRUE(PollUntil({&a}, [&] { return a.seen.Saw("disconnected: "); }));
    // A's own log says nothing about the service's count. Trying C again before the count has
    // fallen to 1 could meet the cap once more.
    EXPECT_TRUE(PollUntil({}, [&] { return server.service().clients() == 1; }));
    EXPECT_TRUE(rwtest::ConnectToLobby(c, server.port()));
}

// A peer that goes silent: before its greeting it is dropped at the handshake limit; in a
// room, at the timeout, and the one left is master of a room that takes joiners again.
TEST(RoomService, APeerThatVanishesLeavesTheOtherInASaneState) {
    rwserver::RoomOptions options;
    options.timeout = 600ms;
    // Kept below the timeout in the line above, so a silent peer that has not greeted reaches this
    // limit first and gets its own reason code.
    options.handshakeTimeout = 400ms;
    RoomServer server(options);
    TestClient ann("Ann"), cid("Cid");
    ASSERT_TRUE(rwtest::ConnectToLobby(ann, server.port()));
    ASSERT_TRUE(ann.client.CreateRoom("Race"));
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.InRoom(); }));

    RawPeer mute(server.port());
    ASSERT_TRUE(mute.Connected());
    // Ann is not stepped during this wait. It lasts about 400 ms, which stays under the 600 ms
    // after which a silent client is given up.
    EXPECT_EQ(mute.WaitForBye(), static_cast<int>(rwproto::ByeReason::HandshakeTimeout));

    RawPeer bob(server.port());
    ASSERT_TRUE(bob.Connected());
    bob.Send(Writer(Msg::Hello).Text("v1.0").Text("Bob").Take());
    bob.Send(Writer(Msg::JoinRoom).Text("Race").Take());
    // Follows the join without waiting for its answer: the channel keeps the order, so Bob is in
    // the room by the time the service reads this.
    bob.Send(Writer(Msg::CreateCopy).I32(2001).Text("PreSyncClient").F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).F32(1).Take());
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.seen.Saw("copy: PreSyncClient"); }, 5s, [&] { bob.Step(); }));
    // The start of a race: the master closes the room and asks the other to answer.
    ASSERT_TRUE(ann.client.SetRoomOpen(false));
    ASSERT_TRUE(ann.client.SendRpc(rw::RpcTarget::Others, 1, "SendSyncServer", {}));
    // Lets the closing and the call go out while Bob's host still exists.
    PollFor({&ann}, 20ms);
    // Destroying an ENet host sends no goodbye, so the service can find out about Bob only through
    // its timeout.
    bob.Vanish();
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.seen.Saw("player left: Bob"); }, 5s));
    EXPECT_TRUE(ann.seen.Saw("copy gone: PreSyncClient"));
    EXPECT_TRUE(ann.client.IsMasterClient());
    EXPECT_EQ(ann.client.room()->playerCount(), 1);
    // The room was closed for the race and stays closed when Bob is dropped, so it has to be
    // opened before Cid can join.
    EXPECT_TRUE(ann.client.SetRoomOpen(true));
    ASSERT_TRUE(rwtest::ConnectToLobby(cid, server.port()));
    // Waits for the service's word that the room is open. Cid's request travels on another
    // connection and could otherwise overtake it and be refused.
    ASSERT_TRUE(PollUntil({&ann, &cid}, [&] { return ann.client.room()->open; }));
    ASSERT_TRUE(cid.client.JoinRoom("Race"));
    EXPECT_TRUE(PollUntil({&ann, &cid}, [&] { return cid.client.InRoom() && ann.seen.Saw("entered: Cid"); }));
}

TEST(RoomService, AClientNoticesALostService) {
    TestClient ann("Ann");
    // Short limits keep the test quick: 2000 ms for an attempt to connect ends well within the 10
    // seconds allowed below.
    ann.client.SetLimits({.timeoutMs = 500, .connectTimeoutMs = 2000});
    {
        // Lives in the inner block while Ann is declared outside it, so the service stops at the
        // brace and her client is there to notice.
        RoomServer server;
        ASSERT_TRUE(rwtest::ConnectToLobby(ann, server.port()));
    }  // a stopping service says so
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.state() == rw::RoomClient::State::Disconnected; }));
    EXPECT_EQ(ann.seen.events.back(), "disconnected: the room service is stopping");
    // Nobody at the port at all.
    ASSERT_TRUE(ann.client.Connect("127.0.0.1", 1, "v1.0", "Ann"));
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.state() == rw::RoomClient::State::Disconnected; }, 10s));
    EXPECT_EQ(ann.seen.events.back(), "disconnected: the room service cannot be reached");
}

}  // namespace

namespace {

TEST(RoomService, PlayerNamesReachTheRoomAndRenamesFollow) {
    RoomServer server;
    TestClient ann("Ann"), bob("Bob");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    ASSERT_TRUE(bob.client.SetPlayerName("Robert"));
    // Refused on the spot because of the line break, so it must not disturb the rename already
    // under way.
    EXPECT_FALSE(bob.client.SetPlayerName("bad\nname"));
    // Players stand in the order they joined, creator first, so back() is Bob and front() is Ann.
    ASSERT_TRUE(PollUntil({&ann, &bob}, [&] { return ann.client.room()->players.back().name == "Robert"; }));
    EXPECT_EQ(bob.client.room()->players.back().name, "Robert");
    EXPECT_EQ(ann.client.room()->players.front().name, "Ann");
}

// A client over its message rate loses what is over; the room goes on.
TEST(RoomService, MessagesOverAClientsRateAreDropped) {
    rwserver::RoomOptions options;
    options.messagesPerSecond = 10;  // bursts of 20
    RoomServer server(options);
    TestClient ann("Ann"), bob("Bob");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.port(), "Race"));
    // SendRpc returns true for calls that the service will drop: it reports the sending, not the
    // delivery.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(ann.client.SendRpc(rw::RpcTarget::Others, 1, "Flood", {i}));
    // A burst of 20 out of 100 leaves about 80 to be dropped. Asking for 70 allows for the 10 that
    // one second of refill would let through.
    ASSERT_TRUE(PollUntil({&ann, &bob}, [&] { return server.service().dropped() >= 70; }));
    PollFor({&ann, &bob}, 100ms);
    EXPECT_GE(bob.seen.calls.size(), 10u);
    // The upper bound is the burst of 20 and one second's refill of 10.
    EXPECT_LE(bob.seen.calls.size(), 30u);
    // Those that passed came in order, the first of the burst among them.
    EXPECT_EQ(bob.seen.calls.front().args, rw::RoomValues{0});
    // Compares each call with the one before it. Gaps are allowed, since dropped calls leave them,
    // but a repeated or overtaken number fails.
    for (std::size_t i = 1; i < bob.seen.calls.size(); ++i)
        EXPECT_LT(std::get<std::int32_t>(bob.seen.calls[i - 1].args[0]), std::get<std::int32_t>(bob.seen.calls[i].args[0]));
    // Going over the rate costs Ann the messages and not her place in the room.
    EXPECT_EQ(ann.client.room()->playerCount(), 2);
}

}  // namespace
