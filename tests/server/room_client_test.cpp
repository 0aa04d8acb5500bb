// The engine's room client inside the engine's frame: stepped at the start of every
// frame, its callbacks on the main thread, listeners that come and go while it tells.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "tests/server/room_fixture.h"

namespace {

using namespace std::chrono_literals;

// Ticks the engine until `done` or five seconds pass.
bool TickUntil(rw::Engine& engine, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < until) {
        engine.Tick(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

TEST(RoomClientInEngine, EveryFrameStepsItAndCallbacksRunOnTheMainThread) {
    rwtest::RoomServer server;
    rw::Engine engine;
    rwtest::RoomLog seen;
    std::thread::id calledOn;
    struct ThreadCheck : rw::RoomListener {
        std::thread::id* on;
        void OnConnected() override { *on = std::this_thread::get_id(); }
    } check;
    check.on = &calledOn;
    rw::RoomClient& client = rw::RoomClient::Current();
    client.AddListener(&seen);
    client.AddListener(&check);
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port(), "v1.0", "Ann"));
    ASSERT_TRUE(TickUntil(engine, [&] { return client.InLobby(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    ASSERT_TRUE(client.CreateRoom("Race"));
    ASSERT_TRUE(TickUntil(engine, [&] { return seen.Saw("joined"); }));
    // The ping is ENet's mean round trip: from its first guess it settles near loopback's
    // as acknowledged calls come back.
    EXPECT_LE(client.PingMs(), 500);
    ASSERT_TRUE(TickUntil(engine, [&] {
        client.SendRpc(rw::RpcTarget::All, 1, "Echo", {});
        return client.PingMs() < 50;
    }));
    client.Disconnect();
    ASSERT_TRUE(TickUntil(engine, [&] { return client.state() == rw::RoomClient::State::Disconnected; }));
    EXPECT_EQ(client.PingMs(), 0);
    client.RemoveListener(&seen);
    client.RemoveListener(&check);
}

// Listeners that remove themselves while a callback is being told: the others are still told.
TEST(RoomClientInEngine, ListenersMayLeaveWhileBeingTold) {
    rwtest::RoomServer server;
    rwtest::TestClient ann("Ann");
    struct Once : rw::RoomListener {
        rw::RoomClient* client = nullptr;
        int told = 0;
        void OnRoomListUpdate() override {
            ++told;
            client->RemoveListener(this);
        }
    } once, twice;
    once.client = twice.client = &ann.client;
    ann.client.AddListener(&once);
    ann.client.AddListener(&twice);
    ASSERT_TRUE(rwtest::ConnectToLobby(ann, server.port()));
    ASSERT_TRUE(ann.client.CreateRoom("Race"));
    ASSERT_TRUE(rwtest::PollUntil({&ann}, [&] { return ann.seen.Saw("joined"); }));
    ASSERT_TRUE(ann.client.LeaveRoom());  // back in the lobby: another list arrives
    ASSERT_TRUE(rwtest::PollUntil({&ann}, [&] { return ann.seen.Saw("left: "); }));
    rwtest::PollFor({&ann}, 50ms);
    EXPECT_EQ(once.told, 1);
    EXPECT_EQ(twice.told, 1);
}

}  // namespace
