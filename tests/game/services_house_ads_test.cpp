// House adverts through the gateway, as shipped (creatives and panel prefab):
// loads that answer after their delay or fail by setting, unit or want of
// creatives; the interstitial closable after 2 s; the rewarded video that
// pays only when its 5 s run out; the game muted while a panel shows; and
// taps that never reach the page beneath.
#include <gtest/gtest.h>

#include "app/all_components.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "game/services/ads_controller.h"
#include "game/services/advert_panel.h"
#include "game/services/house_ad_client.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "tests/engine/ui_fixtures.h"

using rw::ADSController;
using rw::AdEvent;
using rw::AdsState;

namespace {

// Notes the taps that reach the page beneath the advert.
class TapLog final : public rw::Component {
    RW_COMPONENT(TapLog)

public:
    // The tap test compares this count before and after the advert, so it is a running total and
    // is not cleared between taps.
    int taps = 0;
    void Tapped() { ++taps; }
    // A button's onClick entry finds its target by text, so the method has to be registered under
    // the same name the tap test gives, "Tapped".
    void Reflect(rw::Reflector& r) override { r.Method("Tapped", &TapLog::Tapped); }
};

class HouseAds : public rwtest::UiFixture {
protected:
    // The component types are registered and the shared state cleared before the controller is
    // added. The closing Frame() gives the controller one frame before a test makes its first
    // request.
    void SetUp() override {
        UiFixture::SetUp();
        rw::RegisterAllComponents();
        rw::Modules::ResetForTests();
        rw::AllLanguages::Load(RW_CONTENT_DIR);
        ads = engine.CreateObject("Ads")->AddComponent<ADSController>();
        Frame();
    }
    void TearDown() override {
        // The fields of Modules are static and would carry over into the next test, so they are
        // cleared here as well as in SetUp.
        rw::Modules::ResetForTests();
        UiFixture::TearDown();
    }
    // Counts 60 frames to a second. The added 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number, such as 281.999 for 4.7 s, still gives 282 frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) Frame();
    }
    // The callback keeps every answer in order, which lets a test tell one false from a false
    // followed by a true. It captures this, so it may only be called while the fixture lives.
    std::function<void(bool)> Note() {
        return [this](bool rewarded) { answers.push_back(rewarded); };
    }
    // The panel on the screen, or null.
    rw::AdvertPanel* Panel() {
        // Only the root objects themselves are looked at, not their children, and the last match
        // wins. Tests ask again after a close instead of keeping the old pointer.
        rw::AdvertPanel* found = nullptr;
        for (rw::GameObject* root : engine.roots())
            if (auto* p = root->GetComponent<rw::AdvertPanel>()) found = p;
        return found;
    }
    float Volume() { return engine.GetSystem<rw::AudioSystem>().volume(); }
    void ShowVideo() {
        ads->RequestRewardBasedVideo(true, Note());
        // The load delay ends somewhere between 0.3 s and 0.6 s, so the panel is up by now. The
        // answers already hold the one false that loading gives.
        Seconds(0.6);
        ASSERT_NE(Panel(), nullptr);
    }

    ADSController* ads = nullptr;
    std::vector<bool> answers;
};

TEST_F(HouseAds, AVideoLoadsAfterTheDelayAndShowsTheNextCreative) {
    ads->RequestRewardBasedVideo(true, Note());
    // Half the wait must show Loading and no panel, and the second half must finish the load;
    // together they prove that there is a delay.
    Seconds(0.3);
    EXPECT_EQ(ads->rewardState, AdsState::Loading);
    EXPECT_EQ(Panel(), nullptr);
    Seconds(0.3);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(ads->rewardState, AdsState::None);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "loading calls back false";
    const auto showing = ads->client()->Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->kind, "RewardBasedVideo");
    EXPECT_EQ(showing->creative, "heroes");
    EXPECT_EQ(showing->countdown, 5);
    EXPECT_EQ(Panel()->textTitle->text, "CHARACTERS");
}

// Each case spoils one setting and leaves the other two at working values, so a failure points to
// a single cause.
struct FailCase {
    const char* name;
    bool loadFails;
    const char* unit;
    const char* creatives;
};

class HouseAdsFailing : public HouseAds, public ::testing::WithParamInterface<FailCase> {};

TEST_P(HouseAdsFailing, ALoadFailsAfterTheDelay) {
    const FailCase& c = GetParam();
    // The fixture's controller has already had its first frame, so a second one is made and its
    // settings are written before the Frame() that follows.
    auto* failing = engine.CreateObject("FailingAds")->AddComponent<ADSController>();
    failing->loadFails = c.loadFails;
    failing->rewardAndroid = c.unit;
    failing->creatives = c.creatives;
    Frame();
    failing->RequestRewardBasedVideo(true, Note());
    Seconds(0.3);
    EXPECT_EQ(failing->rewardState, AdsState::Loading);
    Seconds(0.3);
    // A load that succeeds also answers with a single false, so the Error state and the missing
    // panel are what mark this as a failure.
    EXPECT_EQ(failing->rewardState, AdsState::Error);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Panel(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Causes, HouseAdsFailing,
                         ::testing::Values(FailCase{"SetToFail", true, "house-reward", "ads/house_ads.json"},
                                           FailCase{"UnknownUnit", false, "other-unit", "ads/house_ads.json"},
                                           FailCase{"NoCreatives", false, "house-reward", "ads/missing.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAds, AnInterstitialClosesOnlyAfterItsTwoSeconds) {
    ads->RequestInterstitial(true);
    Seconds(0.6);
    rw::AdvertPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ads->interstitialState, AdsState::None);
    EXPECT_FALSE(panel->buttonClose->activeSelf());
    Seconds(1.0);
    // The handler is called directly although its button is still hidden, so this shows that the
    // handler itself refuses an early close. One second has passed here and 2.1 s at the second
    // try.
    panel->ButtonCloseClick();
    Frame();
    ASSERT_EQ(Panel(), panel) << "still waiting";
    Seconds(1.1);
    EXPECT_TRUE(panel->buttonClose->activeSelf());
    panel->ButtonCloseClick();
    Frame();
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(HouseAds, AVideoClosedEarlyPaysNothing) {
    ShowVideo();
    Seconds(4.0);
    Panel()->ButtonCloseClick();
    // Two more seconds carry the time past the 5 s mark, so a countdown that ran on after the
    // close would show up as a second answer.
    Seconds(2.0);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(HouseAds, AVideoWatchedToTheEndPaysOnce) {
    ShowVideo();
    Seconds(4.7);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // About 0.3 s is left and the countdown still reads 1, so the remaining time is rounded up to
    // whole seconds.
    EXPECT_EQ(ads->client()->Showing()->countdown, 1);
    Seconds(0.3);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // Waiting on and then closing the panel must not pay again, so the answers have to stay at
    // two.
    Seconds(3.0);
    EXPECT_EQ(answers.size(), 2u);
    Panel()->ButtonCloseClick();
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(HouseAds, TheGameIsSilentWhileAPanelShows) {
    // A level other than full volume shows that closing brings back the earlier value and not a
    // fixed one.
    engine.GetSystem<rw::AudioSystem>().SetVolume(0.8f);
    ShowVideo();
    EXPECT_EQ(Volume(), 0.0f);
    Panel()->ButtonCloseClick();
    Frame();
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
}

TEST_F(HouseAds, TapsOnThePanelNeverReachThePageBeneath) {
    rw::GameObject* page = MakeCanvas("Page", 20);
    rw::Image* area = MakeImage(page, "TapArea", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* log = engine.CreateObject("Log")->AddComponent<TapLog>();
    auto* button = area->gameObject()->AddComponent<rw::Button>();
    button->onClick.push_back({log->gameObject(), "Tapped", ""});
    // This first tap proves that the button and the log are connected; without it, an unchanged
    // count under the advert would prove nothing.
    Tap({240, 400});
    ASSERT_EQ(log->taps, 1) << "the page takes taps before the advert";
    ShowVideo();
    // The first point is the one that worked before the advert; the other two lie far out, where a
    // panel that covers only the middle would let taps through.
    for (const glm::vec2 p : {glm::vec2(240, 400), glm::vec2(10, 10), glm::vec2(470, 790)}) Tap(p);
    EXPECT_EQ(log->taps, 1);
    Panel()->ButtonCloseClick();
    Frame();
    Tap({240, 400});
    EXPECT_EQ(log->taps, 2);
}

}  // namespace
