// A new player, on a fresh settings store and without autoplay, starts a run
// with a tap and follows the first-run guide to its end: the four swipes, a
// double tap that rides a board, and a tap on the head-start button. The end
// of the guide is stored, so the next start has no guide.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// The main scene is up about 8 s after the start (the loading scene builds
// the track's pools first).
constexpr const char* kGuideScript = R"(# the first-run guide, step by step
# the rate box that opens 1 s after the menu shows is closed first
9.5   click MainGameUI/RateBox/Panel/Body/ButtonClose
10.0  down 270 480
10.05 up
# the run starts after the opening, at about 12.8 s
13.75 swipe left
14.75 swipe right
15.75 swipe up
16.75 swipe down
17.75 doubletap
18.75 click PlayInput/ContainButtonBuy/headStart
)";

json RunAndDump(const std::string& dir, const std::string& name, const std::string& args) {
    const std::string dump = dir + "/" + name + ".json";
    const auto r = RunGame("--headless --prefs " + dir + "/store --dump-state " + dump + " " + args);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("click:"), std::string::npos) << r.stderrText;
    return json::parse(ReadFile(dump));
}

TEST(FirstRunGuide, ANewPlayerFinishesItAndItStaysFinished) {
    const std::string dir = rwtest::ScratchDir("first-run-guide");
    std::ofstream(dir + "/guide.txt") << kGuideScript;

    const json during = RunAndDump(dir, "during", "--seconds 18.25 --input " + dir + "/guide.txt");
    EXPECT_EQ(during["Modules"]["gameGuide"], "YES");
    EXPECT_EQ(during["Modules"]["stepGuide"], 5) << "the board step hands over to the head start";

    std::filesystem::remove_all(dir + "/store");
    const json s = RunAndDump(dir, "after", "--seconds 20.75 --input " + dir + "/guide.txt");
    const json& m = s["Modules"];
    EXPECT_EQ(m["statusGame"], 2) << "still running";
    EXPECT_EQ(m["gameGuide"], "NO");
    EXPECT_EQ(m["stepGuide"], 6);
    EXPECT_EQ(m["totalSkis"], 4) << "the double tap spent one board and the swipes none";
    EXPECT_EQ(m["useSkis"], true);
    EXPECT_EQ(m["totalHeadStart"], 2) << "the tap spent a head start";
    EXPECT_EQ(m["useCable"], true) << "on a hoverbike flight";
    std::vector<int> panels;
    for (const json& p : s["powerUps"]["panels"]) panels.push_back(p["codeItemNow"]);
    EXPECT_EQ(panels, (std::vector<int>{7, 11})) << "the board's and the hoverbike's timer panels";
    EXPECT_EQ(s["powerUps"]["worn"], json::array({"Cable"})) << "the board is hidden while flying";
    EXPECT_EQ(s["hero"]["skisHide"], "ContainMainGame/Hero001/BoneSkis/Skis");
    EXPECT_EQ(s["hero"]["numberLaneOld"], 0) << "left, then right again";

    const json next = RunAndDump(dir, "next", "--seconds 9");
    EXPECT_EQ(next["Modules"]["gameGuide"], "NO") << "the finished guide was stored";
}

}  // namespace
