// The load tool: bounded runs against a server on loopback, and no other target.
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

// Starts the load tool as a separate program and judges it by exit status and output. The good
// runs need a live server, whose port is passed on the command line; the refused ones need none,
// as they must end with status 2 and the usage text.
ToolRun Loadgen(const std::string& args) { return RunTool(RW_LOADGEN_BINARY, args); }

TEST(Loadgen, StopsAtTheRequestCountAndReportsLatency) {
    TestStore store(Backend::Sqlite);
    ServerProcess server(store.url(), store.dir());
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string mode;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{"post", "posts: 300 requests in "},
                                           {"read", "table reads: 300 requests in "},
                                           {"web", "page table reads: 300 requests in "}}) {
        // The 300 requests are the total over the 4 connections, and the 60 seconds are only an
        // upper limit.
        const ToolRun run = Loadgen("--port " + port + " --mode " + c.mode + " --connections 4 --requests 300 --seconds 60");
        EXPECT_EQ(run.status, 0) << run.out;
        // Searching backwards from position 0 can match only there, so this tests how the output
        // starts.
        EXPECT_EQ(run.out.rfind(c.expected, 0), 0u) << run.out;
        EXPECT_NE(run.out.find(", 0 failed replies, 0 broken connections"), std::string::npos) << run.out;
    }
}

TEST(Loadgen, RefusesAnythingButLoopbackAndBadArguments) {
    for (const std::string args : {"--port 80 --host 10.0.0.1", "--port 80 --host 192.168.1.1", "--mode post",
                                   "--port 80 --mode write", "--port 80 --requests"}) {
        const ToolRun run = Loadgen(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: railwind-loadgen"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace rwtest
