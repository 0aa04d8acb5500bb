// The scenes the program starts at: the loading scene opening the track, the
// physics demo on request, and a refused scene name.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

TEST(Scenes, DemoSceneDumpHoldsFrameTimeAndItsObjects) {
    const std::string dir = rwtest::ScratchDir("dump");
    const auto r = RunGame("--headless --scene Demo --frames 240 --dump-state " + dir + "/s.json");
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

TEST(Scenes, AutoplayRunsTheTrackSpeedsUpAndScores) {
    const std::string dir = rwtest::ScratchDir("autoplay");
    // Stopped while the hero stands at the first hurdle, before the pursuer
    // reaches it and ends the run.
    const auto r = RunGame("--headless --autoplay --seconds 21 --prefs " + dir + " --dump-state " + dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const json s = json::parse(ReadFile(dir + "/s.json"));
    const json& m = s["Modules"];
    const json& t = s["terrain"];
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(m["statusGame"], 2);
    // The loading scene takes a few seconds; every 3 s of play adds a step.
    const double steps = (m["speedGame"].get<double>() - 0.78) / 0.001;
    EXPECT_GE(steps, 2.5);
    EXPECT_LE(steps, 5.5);
    // Without input the hero stumbles over the hurdle in the middle lane of
    // the fifth piece, about 6 s into the run, and the track waits for a move.
    EXPECT_GT(m["scorePlayer"].get<double>(), 100.0);
    EXPECT_EQ(m["speedAddMoreUse"], 0.0);
    EXPECT_EQ(s["hero"]["typeCollider"], 5);
    // Far more pieces were laid than the track holds: they were recycled.
    EXPECT_GT(t["runCodeTerrain"].get<int>() + 0, 4);
    const json& pieces = t["pieces"];
    ASSERT_EQ(pieces.size(), t["maxShowTerrainFront"].get<size_t>());
    EXPECT_LT(pieces[0]["depth"].get<double>(), pieces[1]["depth"].get<double>());
    size_t shown = 0;
    for (const json& p : pieces) shown += p["items"].size() + p["barriers"].size();
    EXPECT_GT(shown, 0u);
}

TEST(Scenes, AutoplayRunsAreReproducible) {
    const std::string dir = rwtest::ScratchDir("autoplay-seed");
    for (const char* name : {"a", "b"}) {
        const auto r = RunGame("--headless --autoplay --seed 3 --seconds 12 --prefs " + dir + "/" + name +
                               " --dump-state " + dir + "/" + name + ".json");
        ASSERT_EQ(r.status, 0) << r.stderrText;
    }
    const std::string a = ReadFile(dir + "/a.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(dir + "/b.json"));
}

TEST(Scenes, AnUnknownSceneExitsWithStatusTwoAndOneLine) {
    const std::string dir = rwtest::ScratchDir("scene");
    const auto r = RunGame("--headless --scene Nowhere --dump-state " + dir + "/never.json");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    EXPECT_NE(r.stderrText.find("Nowhere"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir + "/never.json"));
}
