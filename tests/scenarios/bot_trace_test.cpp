// The bot playing whole runs, and the trace of a run: the same seed gives the
// same trace byte for byte, the bot survives a good stretch collecting coins,
// and the trace's lines follow the program's clock.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

std::vector<json> Lines(const std::string& path) {
    std::vector<json> out;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST(BotTrace, SameSeedGivesTheSameTraceByteForByte) {
    const std::string dir = rwtest::ScratchDir("bot-trace");
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        const auto r = RunGame("--headless --bot --seed 3 --seconds 30 --trace " + dir + "/" + name);
        ASSERT_EQ(r.status, 0) << r.stderrText;
    }
    const std::string a = ReadFile(dir + "/a.jsonl");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(dir + "/b.jsonl"));
}

TEST(BotTrace, LinesFollowTheClockAndHoldTheWholeDump) {
    const std::string dir = rwtest::ScratchDir("trace-every");
    const auto r = RunGame("--headless --bot --seconds 12 --trace-every 0.5 --trace " + dir + "/t.jsonl"
                           " --dump-state " + dir + "/end.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::vector<json> lines = Lines(dir + "/t.jsonl");
    ASSERT_EQ(lines.size(), 24u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["frame"], 30 * (i + 1)) << "line " << i;
        EXPECT_NEAR(lines[i]["time"].get<double>(), 0.5 * (i + 1), 1e-6) << "line " << i;
    }
    // The last line is the dump written at exit, as one line.
    const json end = json::parse(ReadFile(dir + "/end.json"));
    EXPECT_EQ(lines.back(), end);
    for (const char* section : {"Modules", "hero", "terrain", "bot"}) EXPECT_TRUE(end.contains(section)) << section;
}

struct SurvivalCase {
    int seed;
};

class BotSurvives : public testing::TestWithParam<SurvivalCase> {};

TEST_P(BotSurvives, AMinuteOfRunningAndGetsCoins) {
    const std::string dir = rwtest::ScratchDir("bot-run");
    const auto r = RunGame("--headless --bot --seed " + std::to_string(GetParam().seed) +
                           " --seconds 70 --trace-every 5 --trace " + dir + "/t.jsonl");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::vector<json> lines = Lines(dir + "/t.jsonl");
    ASSERT_EQ(lines.size(), 14u);
    float lastScore = -1.0f;
    for (const json& line : lines) {
        if (!line.contains("bot")) continue;  // still loading
        const json& m = line["Modules"];
        // The menu and the opening come before the first line in play.
        if (lastScore < 0.0f && m["statusGame"].get<int>() < 2) continue;
        // In play the whole time, never stalled at a crash or a stumble: the
        // score grows from line to line, except while a balloon or the
        // bonus-road transition carries the hero and the track stands still.
        const int status = m["statusGame"];
        const bool carried = status == 4 || status == 6;
        EXPECT_TRUE(status == 2 || carried) << status << " at " << line["time"];
        if (carried) EXPECT_GE(m["scorePlayer"].get<float>(), lastScore) << "at " << line["time"];
        else EXPECT_GT(m["scorePlayer"].get<float>(), lastScore) << "at " << line["time"];
        lastScore = m["scorePlayer"].get<float>();
    }
    const json& last = lines.back();
    EXPECT_GT(last["Modules"]["coinPlayer"].get<int>(), 50);
    EXPECT_GT(last["bot"]["commandsGiven"].get<int>(), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSurvives, testing::Values(SurvivalCase{1}, SurvivalCase{4}));

TEST(BotTrace, WithoutTheBotTheFirstSlowDownEndsTheRun) {
    // What the bot is for: an autoplayed run with nobody steering stumbles
    // on the first hurdle and stands there until the pursuer, near since the
    // stumble, reaches the hero when its time runs out (5 s); the next run
    // follows. The track never stands still for longer than that.
    const std::string dir = rwtest::ScratchDir("no-bot");
    const auto r = RunGame("--headless --autoplay --seconds 40 --trace-every 1 --trace " + dir + "/t.jsonl");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::vector<json> lines = Lines(dir + "/t.jsonl");
    size_t standing = 0;
    size_t caught = lines.size();
    for (size_t i = 0; i < lines.size() && caught == lines.size(); ++i) {
        if (!lines[i].contains("Modules")) continue;  // still loading
        EXPECT_FALSE(lines[i].contains("bot"));
        const json& m = lines[i]["Modules"];
        if (m["statusGame"] == 2 && m["speedAddMoreUse"] == 0.0) ++standing;
        if (m["statusGame"] == 5) caught = i;
    }
    ASSERT_LT(caught, lines.size()) << "the run ends";
    EXPECT_GE(standing, 4u) << "the hero stood at the hurdle";
    EXPECT_LE(standing, 5u) << "but not for longer than the pursuer's time near";
    const json& end = lines[caught];
    EXPECT_EQ(end["hero"]["statusHero"], 9) << "caught by the pursuer";
    EXPECT_EQ(end["hero"]["typeCollider"], 5) << "at the slow-down hurdle";
    EXPECT_EQ(end["Modules"]["distanceEnemy"], 0);
    bool nextRun = false;
    for (size_t i = caught; i < lines.size(); ++i) nextRun = nextRun || lines[i]["Modules"]["statusGame"] == 2;
    EXPECT_TRUE(nextRun) << "autoplay starts the next run";
}

}  // namespace
