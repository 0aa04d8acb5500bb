// The program's command line: reproducible runs, state dumps and refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

TEST(CommandLine, SameSeedGivesByteIdenticalDumps) {
    const std::string dir = rwtest::ScratchDir("determinism");
    for (const char* name : {"a.json", "b.json"}) {
        const auto r = RunGame("--headless --seed 7 --seconds 5 --dump-state " + dir + "/" + name);
        ASSERT_EQ(r.status, 0) << r.stderrText;
    }
    const std::string a = ReadFile(dir + "/a.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(dir + "/b.json"));
}

TEST(CommandLine, DumpHoldsFrameTimeAndTheDemoObjects) {
    const std::string dir = rwtest::ScratchDir("dump");
    const auto r = RunGame("--headless --frames 240 --dump-state " + dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const json s = json::parse(ReadFile(dir + "/s.json"));
    EXPECT_EQ(s["frame"], 240);
    EXPECT_NEAR(s["time"].get<double>(), 4.0, 1e-9);
    const json& objs = s["objects"];
    auto find = [&](const std::string& n) {
        auto it = std::find_if(objs.begin(), objs.end(), [&](const json& o) { return o["name"] == n; });
        return it == objs.end() ? json() : *it;
    };
    const json platform = find("Platform");
    const json body = find("Body");
    ASSERT_FALSE(platform.is_null());
    ASSERT_FALSE(body.is_null());
    // The platform moved 8 m towards the origin; the body fell, landed on it
    // (0.25 m top + 0.5 m half size) and rides along at the platform's speed,
    // still over its 6 m length.
    EXPECT_NEAR(platform["position"][2].get<double>(), 4.0, 1e-3);
    EXPECT_NEAR(body["position"][1].get<double>(), 0.75, 0.05);
    EXPECT_NEAR(body["position"][2].get<double>(), platform["position"][2].get<double>(), 3.0);
    EXPECT_NEAR(body["components"]["Rigidbody"]["velocity"][2].get<double>(), -2.0, 0.05);
    EXPECT_GE(body["components"]["DemoContactLog"]["enters"].get<int>(), 1);
}

TEST(CommandLine, BadInputsExitWithStatusTwoAndOneLine) {
    const std::string dir = rwtest::ScratchDir("bad");
    const std::string badScript = dir + "/bad.txt";
    std::ofstream(badScript) << "0.5 swipe sideways\n";
    struct Case {
        std::string args;
        std::string mentions;
    };
    const Case cases[] = {
        {"--headless --input " + dir + "/missing.txt", "missing.txt"},
        {"--headless --input " + badScript, "bad.txt:1"},
        {"--headless --frames", "--frames"},
        {"--headless --bogus", "--bogus"},
        {"--headless --frames 10 --seconds 2", "--seconds"},
        {"--headless --size 540", "--size"},
    };
    for (const Case& c : cases) {
        const auto r = RunGame(c.args + " --dump-state " + dir + "/never.json");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
        EXPECT_NE(r.stderrText.find(c.mentions), std::string::npos) << r.stderrText;
        EXPECT_FALSE(std::filesystem::exists(dir + "/never.json")) << c.args;
    }
}

TEST(CommandLine, ScriptedInputRunsToTheEnd) {
    const std::string dir = rwtest::ScratchDir("script");
    std::ofstream(dir + "/in.txt") << "# a few gestures\n0.5 swipe left\n1.0 doubletap\n1.5 key back\n"
                                      "2.0 down 100 200\n2.1 move 120 260\n2.2 up\n";
    const auto r = RunGame("--headless --seconds 3 --input " + dir + "/in.txt --dump-state " + dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(json::parse(ReadFile(dir + "/s.json"))["frame"], 180);
}
