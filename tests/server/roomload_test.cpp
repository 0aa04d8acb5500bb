// The room load tool: a bounded run of a few rooms against the real server on loopback,
// and no other target.
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

ToolRun Roomload(const std::string& args) { return RunTool(RW_ROOMLOAD_BINARY, args); }

TEST(Roomload, HoldsRoomsOfTwoThatStreamEveryFrame) {
    TestStore store(Backend::Sqlite);
    ServerProcess server(store.url(), store.dir(), {"--http", "off", "--rooms", "127.0.0.1:0"});
    const ToolRun run = Roomload("--port " + std::to_string(server.roomsPort()) + " --rooms 5 --seconds 1 --threads 2");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("connected 10, rooms streaming both ways 5, clients failed 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frames sent 100, received 100, lost 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("relay latency ms: p50 "), std::string::npos) << run.out;
    // Another version is refused: every client fails and the run says so.
    const ToolRun refused = Roomload("--port " + std::to_string(server.roomsPort()) + " --rooms 2 --seconds 1 --version v0.1");
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("clients failed 4"), std::string::npos) << refused.out;
}

TEST(Roomload, RefusesAnythingButLoopbackAndBadArguments) {
    for (const std::string args : {"--port 7000 --host 10.0.0.1", "--rooms 5", "--port 7000 --rooms 2001",
                                   "--port 7000 --seconds 121", "--port 7000 --frame-bytes 9000", "--port 7000 --rooms"}) {
        const ToolRun run = Roomload(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: railwind-roomload"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace rwtest
