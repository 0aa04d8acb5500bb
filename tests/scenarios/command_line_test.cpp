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
        {"--headless --bot --trace " + dir + "/no-such-dir/t.jsonl", "t.jsonl"},
        {"--headless --trace " + dir + "/t.jsonl --trace-every 0", "--trace-every"},
        {"--headless --trace", "--trace"},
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
