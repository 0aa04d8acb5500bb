// railwind-server with its room service: the options, the status page beside the
// score service, the room service alone, and the stop that tells every client.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>

#include "server/server_command.h"
#include "tests/server/room_fixture.h"
#include "tests/server/server_fixture.h"

namespace {

using rwserver::ParseCommand;
using rwserver::UsageError;
using rwtest::PollUntil;
using rwtest::TestClient;

rwserver::EnvLookup Env(std::map<std::string, std::string> env) {
    // The map is captured by value, because the lookup outlives the call that was handed the
    // temporary map.
    return [env](const std::string& name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    };
}

TEST(RoomCommand, RoomOptionsComeFromTheCommandLineOrTheEnvironment) {
    const auto given = ParseCommand({"serve", "--rooms", "localhost:7000", "--room-version", "v2.0", "--room-clients",
                                     "3000", "--room-clients-per-address", "4", "--room-timeout", "2500"},
                                    Env({}));
    ASSERT_TRUE(given.roomsOn);
    EXPECT_TRUE(given.httpOn);
    // The name localhost has been turned into a numeric address by the time the options come back.
    EXPECT_EQ(given.rooms->host, "127.0.0.1");
    EXPECT_EQ(given.rooms->port, 7000);
    EXPECT_EQ(given.rooms->gameVersion, "v2.0");
    EXPECT_EQ(given.rooms->maxClients, 3000);
    EXPECT_EQ(given.rooms->clientsPerAddress, 4);
    EXPECT_EQ(given.rooms->timeout, std::chrono::milliseconds(2500));
    // No option of its own was given for the handshake: it follows --room-timeout.
    EXPECT_EQ(given.rooms->handshakeTimeout, std::chrono::milliseconds(2500));

    // The rooms address comes from the environment alone, and that is enough to make --http off
    // acceptable.
    const auto alone = ParseCommand({"serve", "--http", "off"}, Env({{"RAILWIND_SERVER_ROOMS", "0.0.0.0:7001"}}));
    EXPECT_FALSE(alone.httpOn);
    ASSERT_TRUE(alone.roomsOn);
    EXPECT_EQ(alone.rooms->host, "0.0.0.0");
    EXPECT_EQ(alone.rooms->port, 7001);

    EXPECT_FALSE(ParseCommand({"serve"}, Env({})).roomsOn);
}

TEST(RoomCommand, BadRoomOptionsAreUsageErrors) {
    // The numbers sit outside limits that the test above stays within: 5000 clients are refused
    // where 3000 passed, and a timeout of 50 where 2500 passed. Port 70000 is beyond 65535, the
    // largest there is. In the last case the option itself is fine, but it does not belong to
    // migrate.
    const std::vector<std::vector<std::string>> cases = {
        {"serve", "--rooms", "7000"},
        {"serve", "--rooms", "127.0.0.1:70000"},
        {"serve", "--room-version", "v2.0"},  // without --rooms
        {"serve", "--http", "off"},           // nothing left to serve
        {"serve", "--rooms", "127.0.0.1:0", "--room-clients", "5000"},
        {"serve", "--rooms", "127.0.0.1:0", "--room-clients-per-address", "0"},
        {"serve", "--rooms", "127.0.0.1:0", "--room-timeout", "50"},
        {"serve", "--rooms", "127.0.0.1:0", "--room-version", "tab\there"},
        {"migrate", "--rooms", "127.0.0.1:0"},
    };
    for (const auto& args : cases) EXPECT_THROW(ParseCommand(args, Env({})), UsageError) << args[1] << " " << args.back();
}

class RoomProcess : public ::testing::Test {
protected:
    // A fresh store for each test. The server process is a local of the test body, so it is gone
    // before its store is.
    rwtest::TestStore store_{rwtest::Backend::Sqlite};
};

TEST_F(RoomProcess, StatusCountsRoomsAndClientsAndAStopTellsThem) {
    rwtest::ServerProcess server(store_.url(), store_.dir(), {"--rooms", "127.0.0.1:0"});
    ASSERT_NE(server.roomsPort(), 0);
    TestClient ann("Ann"), bob("Bob"), eve("Eve");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.roomsPort(), "Race"));
    ASSERT_TRUE(rwtest::ConnectToLobby(eve, server.roomsPort()));
    std::string status;
    // The clients are stepped between requests so that their connections stay alive. Three clients
    // are two in Race and Eve in the lobby. The body is kept outside the lambda so that a failure
    // can print the last one fetched.
    ASSERT_TRUE(PollUntil({&ann, &bob, &eve}, [&] {
        status = server.Connect().Get("/status").body;
        return status.starts_with("rooms 1\nclients 3\n");
    })) << status;
    EXPECT_EQ(server.Connect().Get("/healthz").body, "ok");

    // The clients are not stepped during the stop; they learn of it in the polls below.
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    for (TestClient* c : {&ann, &bob, &eve}) {
        // The check for an empty log comes first, since back() on an empty vector is undefined.
        ASSERT_TRUE(PollUntil({c}, [&] { return !c->seen.events.empty() && c->seen.events.back().starts_with("disconnected"); }));
        EXPECT_EQ(c->seen.events.back(), "disconnected: the room service is stopping") << c->name;
    }
}

TEST_F(RoomProcess, TheRoomServiceRunsAloneWithoutHttp) {
    rwtest::ServerProcess server(store_.url(), store_.dir(), {"--http", "off", "--rooms", "127.0.0.1:0"});
    ASSERT_NE(server.roomsPort(), 0);
    // With HTTP off there is no HTTP port to report, so it stays 0.
    EXPECT_EQ(server.port(), 0);
    TestClient ann("Ann"), bob("Bob");
    ASSERT_TRUE(rwtest::MakeRoom(ann, bob, server.roomsPort(), "Race"));
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    ASSERT_TRUE(PollUntil({&ann}, [&] { return ann.client.state() == rw::RoomClient::State::Disconnected; }));
    EXPECT_EQ(ann.seen.events.back(), "disconnected: the room service is stopping");
}

}  // namespace
