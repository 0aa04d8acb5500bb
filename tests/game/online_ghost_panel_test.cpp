// The score-to-beat panel of the real prefab: its first target, its wait for
// opponents still being gathered, and its picture download.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/platform/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/ghost_widgets.h"
#include "game/online/load_list_enemy.h"
#include "game/online/ranking_rows.h"
#include "game/online/panel_high_score_now.h"
#include "game/text/all_languages.h"
#include "online_fixture.h"
#include "screens_fixtures.h"

namespace {

using rw::Modules;
using rw::PanelHighScoreNow;

// Each test drives a fresh instance of the prefab. Opponents() fills the shared lists, a call on
// the panel sets it up, and the checks read the result back from the prefab's children and from
// Modules. OnlineFixture::SetUp has to run first, because the prefab is instantiated on top of
// what it prepares.
class GhostPanel : public rwtest::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // A new sprite object of its own: the first-target test compares pictures by pointer, so
        // this placeholder cannot be mistaken for the player's picture even though both are blank.
        Modules::iconAvatarNull = std::make_shared<rw::Sprite>();
        root = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_high_score_now.json"));
        panel = root->GetComponent<PanelHighScoreNow>();
        // The player's own best, and so the target expected whenever there is nobody to race. The
        // opponents' scores in the tests differ from 100, so the target tells which of the two was
        // chosen.
        Modules::totalScore = 100;
    }
    const std::string& Name() const { return rw::ChildText(root, "TextHighScore")->text; }
    rw::SpritePtr Picture() const { return rw::ChildImage(root, "Avatar")->sprite(); }
    // The three lists run in parallel: one index is one opponent. They are replaced as a whole, so
    // a call with empty lists also clears what an earlier case left behind.
    static void Opponents(std::vector<float> scores, std::vector<std::string> names,
                          std::vector<std::string> avatars) {
        Modules::fbHighScore = std::move(scores);
        Modules::fbNameEnemy = std::move(names);
        Modules::fbAvatarEnemy = std::move(avatars);
    }

    // Built with the fixture object, before SetUp runs, so the reset of Modules in its constructor
    // cannot wipe the values SetUp stores there.
    rwtest::ScreensState state;
    rw::GameObject* root = nullptr;
    PanelHighScoreNow* panel = nullptr;
};

}  // namespace

TEST_F(GhostPanel, PublishesItselfHiddenUntilARunSetsItUp) {
    EXPECT_EQ(Modules::panelHighScoreNow.get(), root);
    ASSERT_TRUE(Modules::textHighScore);
    // The text published for the run is the child "TextGap", not "TextHighScore", from which
    // Name() reads the target's name.
    EXPECT_EQ(Modules::textHighScore->name(), "TextGap");
    EXPECT_FALSE(root->activeSelf());
}

// The main page hides the panel at every reset, so under a layer that was
// hidden at load the panel first wakes when a run shows it: it must stay shown.
TEST(GhostPanelWake, APanelFirstWokenBySettingUpStaysShown) {
    rwtest::ScreensState state;
    rw::Engine engine;
    Modules::iconAvatarNull = std::make_shared<rw::Sprite>();
    rw::GameObject* layer = engine.CreateObject("PlayLayer");
    // Hidden before the prefab is put under it, so instantiating does not wake the panel.
    layer->SetActive(false);
    rw::GameObject* root =
        rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_high_score_now.json"), layer->transform(), false);
    // The panel's own flag is cleared before the layer is shown. Otherwise showing the layer would
    // wake it here, and not inside UpdateAvatarEnemy, which is the case under test.
    root->SetActive(false);
    layer->SetActive(true);
    ASSERT_FALSE(root->activeInHierarchy());
    root->GetComponent<PanelHighScoreNow>()->UpdateAvatarEnemy();
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(Modules::panelHighScoreNow.get(), root);
}

TEST_F(GhostPanel, TheFirstTargetIsTheLastOpponentOrElseTheOwnBest) {
    const auto own = std::make_shared<rw::Sprite>();
    struct Case {
        const char* what;
        std::vector<float> scores;
        std::vector<std::string> names;
        rw::SpritePtr myAvatar;
        std::string name;
        float target;
        rw::SpritePtr picture;  // null: whatever the panel showed before
    };
    // The first two rows differ in the own picture alone: without one the title is the stock text,
    // although fbName is set for every row; with one it is the name in capitals. In the third row
    // the lists end with cy and 120, so "CY" and 120 are expected and not bo's 150.
    const Case cases[] = {
        {"no opponents, no own picture", {}, {}, nullptr, rw::AllLanguages::playHighScore[0], 100,
         Modules::iconAvatarNull},
        {"no opponents, the own picture and name", {}, {}, own, "ANN LEE", 100, own},
        {"opponents: the last one first", {150, 120}, {"bo", "cy"}, nullptr, "CY", 120, nullptr},
    };
    for (const Case& c : cases) {
        Opponents(c.scores, c.names, std::vector<std::string>(c.names.size(), "Null"));
        Modules::fbMyAvatar = c.myAvatar;
        Modules::fbName = "ann lee";
        // Hidden again for each case, since the one before left the panel shown and the check
        // below would pass without any work done.
        root->SetActive(false);
        panel->UpdateAvatarEnemy();
        EXPECT_TRUE(root->activeSelf()) << c.what;
        EXPECT_EQ(Name(), c.name) << c.what;
        EXPECT_FLOAT_EQ(Modules::totalScoreNow, c.target) << c.what;
        if (c.picture) {
            EXPECT_EQ(Picture(), c.picture) << c.what;
        }
        // The list is raced from its end by the track; setting up takes nothing off it.
        EXPECT_EQ(Modules::fbHighScore.size(), c.scores.size()) << c.what;
    }
}

TEST_F(GhostPanel, ALiveRaceShowsTheLiveViewInstead) {
    rw::GameObject* view = engine.CreateObject("PanelViewEnemy");
    view->SetActive(false);
    // The live view stands in its own object. With startViewOnline set, setting up shows that
    // object and leaves the score panel hidden.
    Modules::panelViewEnemy = view;
    Modules::startViewOnline = true;
    panel->UpdateAvatarEnemy();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(GhostPanel, WaitsForOpponentsUpToItsLimitThenRacesTheOwnBest) {
    struct Case {
        const char* what;
        double arriveAfter;  // seconds after the play state; < 0: never
        double shownBy;      // the check that sets the panel up
        float target;
    };
    // Checks come one second apart, the first a second after the start. Opponents arriving at 2.5
    // s miss the checks at 1 and 2 and are found at 3; with none, the sixth check gives up and
    // takes the own best of 100.
    const Case cases[] = {
        {"no opponents: six checks", -1, 6.0, 100},
        {"opponents after 2.5 s: the third check", 2.5, 3.0, 150},
        {"opponents at once: the first check", 0, 1.0, 150},
    };
    for (const Case& c : cases) {
        Opponents({}, {}, {});
        root->SetActive(false);
        panel->StartCheckAvatarEnemy();
        bool arrived = false;
        double t = 0;
        const double dt = 0.02;
        // Stops 0.1 s short of the expected check, where the panel must still be hidden. The 0.2 s
        // run afterwards ends 0.1 s past it, so for the first row the change is pinned between 5.9
        // and 6.1 s, with room for frame steps and rounding.
        for (; t < c.shownBy - 0.1; t += dt) {
            if (!arrived && c.arriveAfter >= 0 && t >= c.arriveAfter) {
                Opponents({150}, {"bo"}, {"Null"});
                arrived = true;
            }
            engine.Tick(dt);
        }
        EXPECT_FALSE(root->activeSelf()) << c.what;
        RunSeconds(0.2, dt);
        EXPECT_TRUE(root->activeSelf()) << c.what;
        EXPECT_FLOAT_EQ(Modules::totalScoreNow, c.target) << c.what;
        // The count of checks is back at zero, so the next case, on the same panel, gets its full
        // number of tries.
        EXPECT_EQ(panel->Runtime, 0) << c.what;
    }
}

TEST_F(GhostPanel, TheTargetsPictureIsDownloadedAndCutToTheAvatarSize) {
    // Larger than 128 on both sides and not square, so a sprite of 128 by 128 cannot simply be the
    // whole downloaded picture.
    rw::Texture picture(200, 300, rw::PixelFormat::RGBA8);
    const std::vector<uint8_t> png = rw::EncodePng(picture);
    server.Reply("/a.png", {.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
    Opponents({150}, {"bo"}, {server.Url("a.png")});
    panel->UpdateAvatarEnemy();
    ASSERT_TRUE(FramesUntil([&] { return !server.RequestsTo("/a.png").empty() && Idle(); }));
    RunSeconds(0.2);  // the download is looked at every 0.1 s
    EXPECT_EQ(Picture()->size(), glm::vec2(128, 128));
    EXPECT_EQ(Picture()->pivot, glm::vec2(0, 0));
}

TEST_F(GhostPanel, OpponentsComingAfterTheOwnBestWasSetUpAreRacedInstead) {
    struct Case {
        const char* what;
        bool ownBestPassed;  // the panel already hid
        rw::StatusGame status;
        bool restarts;
    };
    const Case cases[] = {
        {"while racing the own best", false, rw::StatusGame::play, true},
        {"after passing it", true, rw::StatusGame::play, true},
        {"once the run is over", false, rw::StatusGame::over, false},
    };
    for (const Case& c : cases) {
        Opponents({}, {}, {});
        Modules::statusGame = c.status;
        // No frame runs between these calls: the wait is started, then the panel is set up at once
        // on the own best, as the lists are empty.
        panel->StartCheckAvatarEnemy();
        panel->UpdateAvatarEnemy();
        if (c.ownBestPassed) root->SetActive(false);
        // A reply has one opponent per line, as name, picture and score. Cy stands last, so a
        // restart must show "CY" with 150 and not Bo's 300.
        rw::LoadListEnemy::AddCountryOpponents(rw::ParseTableReply("Bo;Null;300\nCy;Null;150"));
        // The panel is expected to be visible if it restarted or had never hidden. In the last row
        // it did not restart but was still shown, so it stays as it was, with the own best as
        // target.
        EXPECT_EQ(root->activeSelf(), c.restarts || !c.ownBestPassed) << c.what;
        EXPECT_EQ(Name(), c.restarts ? "CY" : rw::AllLanguages::playHighScore[0]) << c.what;
        EXPECT_FLOAT_EQ(Modules::totalScoreNow, c.restarts ? 150 : 100) << c.what;
    }
}

// The counterpart of the test above: the target came from an opponent, so a later reply must not
// change it in the middle of a race. Zed's 900 joins the list while "BO" and 150 stay on the
// panel.
TEST_F(GhostPanel, APanelSetUpWithOpponentsIsNotRestartedByMore) {
    Modules::statusGame = rw::StatusGame::play;
    Opponents({150}, {"bo"}, {"Null"});
    panel->StartCheckAvatarEnemy();
    panel->UpdateAvatarEnemy();
    rw::LoadListEnemy::AddCountryOpponents(rw::ParseTableReply("Zed;Null;900"));
    EXPECT_EQ(Name(), "BO");
    EXPECT_FLOAT_EQ(Modules::totalScoreNow, 150);
}
