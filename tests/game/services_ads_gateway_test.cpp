// The advertising gateway over a client that answers when the test says so:
// one load at a time with the last request's callback and auto-show winning,
// loaded adverts shown only when asked, failures that do not block the next
// load, and the run flow's count that shows the preloaded interstitial.
#include <gtest/gtest.h>

#include "app/all_components.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "game/services/ads_controller.h"
#include "game/state/modules.h"
#include "tests/game/ads_fixtures.h"

using rw::ADSController;
using rw::AdEvent;
using rw::AdsState;
using rw::Modules;

namespace {

// Drives the controller by sending events through a fake client, so a load finishes, fails or pays
// only when a test says so. Checks then read the controller's state, the client's load and show
// counts, and the callback answers in order.
class AdsGateway : public ::testing::Test {
protected:
    void SetUp() override {
        rw::RegisterAllComponents();
        rw::Prefs::OpenInMemory();
        Modules::ResetForTests();
        auto owned = std::make_unique<rwtest::FakeAdClient>();
        // Ownership moves to the controller below, so this raw pointer is taken first and is valid
        // only as long as the controller keeps the client.
        client = owned.get();
        ads = engine.CreateObject("Ads")->AddComponent<ADSController>();
        // The client is handed over before the first tick, because the controller takes its video
        // at the start.
        ads->UseClient(std::move(owned));
        engine.Tick(0.02);
    }
    void TearDown() override {
        rw::Prefs::Close();
        Modules::ResetForTests();
    }
    // A callback that notes its answers under `name`.
    std::function<void(bool)> Note(const std::string& name) {
        return [this, name](bool rewarded) { answers.push_back(name + (rewarded ? ":true" : ":false")); };
    }
    // The newest interstitial; at least one must have been requested. After a replacement it means
    // the new one, whose show count starts again.
    rwtest::FakeAdvert& Interstitial() { return *client->interstitials.back(); }

    rw::Engine engine;
    rwtest::FakeAdClient* client = nullptr;
    ADSController* ads = nullptr;
    std::vector<std::string> answers;
};

TEST_F(AdsGateway, IsPublishedAsTheInstanceWithTheVideoCreated) {
    EXPECT_EQ(ADSController::Instance.get(), ads);
    EXPECT_EQ(ads->rewardState, AdsState::Created) << "the client's video is taken at the start";
    EXPECT_EQ(ads->interstitialState, AdsState::None) << "interstitials are made on demand";
}

TEST_F(AdsGateway, TwoQuickVideoRequestsStartOneLoadAndTheLaterOneWins) {
    ads->RequestRewardBasedVideo(false, Note("first"));
    ads->RequestRewardBasedVideo(true, Note("second"));
    // One entry proves that the second request joined the load under way. It still replaced the
    // callback and the auto-show flag of the first.
    EXPECT_EQ(client->video.loads, std::vector<std::string>{"house-reward"});
    EXPECT_EQ(ads->rewardState, AdsState::Loading);
    EXPECT_TRUE(ads->rewardVideoAutoShow);
    client->video.Send(AdEvent::Loaded);
    EXPECT_EQ(client->video.shows, 1) << "the later request asked to show it";
    EXPECT_EQ(ads->rewardState, AdsState::None);
    EXPECT_FALSE(ads->rewardVideoAutoShow);
    client->video.Send(AdEvent::Rewarded);
    // The callback runs twice: false once the video has loaded, then true when the reward is
    // earned. The first request's callback is never called.
    EXPECT_EQ(answers, (std::vector<std::string>{"second:false", "second:true"}));
}

TEST_F(AdsGateway, ALoadedVideoRequestedWithoutAutoShowStaysUnshown) {
    ads->RequestRewardBasedVideo(false, Note("menu"));
    client->video.Send(AdEvent::Loaded);
    EXPECT_EQ(ads->rewardState, AdsState::Loaded);
    // The video is already loaded, so this request neither shows it nor calls back at once;
    // "again" leaves no answer.
    ads->RequestRewardBasedVideo(false, Note("again"));
    EXPECT_EQ(client->video.shows, 0);
    EXPECT_TRUE(client->video.IsLoaded());
    EXPECT_EQ(answers, std::vector<std::string>{"menu:false"});
    ads->ShowRewardBasedVideo();
    EXPECT_EQ(client->video.shows, 1) << "an explicit show shows it";
}

TEST_F(AdsGateway, AFailedLoadCallsBackFalseAndTheNextRequestLoadsAgain) {
    ads->RequestRewardBasedVideo(true, Note("watch"));
    client->video.Send(AdEvent::FailedToLoad);
    EXPECT_EQ(ads->rewardState, AdsState::Error);
    // The same false also follows a successful load, so a callback cannot tell the two apart; only
    // true means a reward.
    EXPECT_EQ(answers, std::vector<std::string>{"watch:false"});
    ads->RequestRewardBasedVideo(true, Note("retry"));
    EXPECT_EQ(client->video.loads.size(), 2u);
    EXPECT_EQ(ads->rewardState, AdsState::Loading);
}

TEST_F(AdsGateway, APreloadedInterstitialShowsOnlyWhenAskedAndOnce) {
    ads->RequestInterstitial(false);
    ads->RequestInterstitial(false);
    ASSERT_EQ(client->interstitials.size(), 1u) << "no second interstitial while one loads";
    EXPECT_EQ(Interstitial().loads, std::vector<std::string>{"house-interstitial"});
    Interstitial().Send(AdEvent::Loaded);
    EXPECT_EQ(ads->interstitialState, AdsState::Loaded);
    EXPECT_EQ(Interstitial().shows, 0);
    ads->ShowInterstitial();
    // The first show sets the state back to None, so the second finds nothing to show and the
    // count stays at 1.
    ads->ShowInterstitial();
    EXPECT_EQ(Interstitial().shows, 1);
    EXPECT_EQ(ads->interstitialState, AdsState::None);
    ads->RequestInterstitial(true);
    EXPECT_EQ(client->interstitials.size(), 2u) << "a shown interstitial is replaced by a fresh one";
    Interstitial().Send(AdEvent::Loaded);
    EXPECT_EQ(Interstitial().shows, 1) << "auto-show shows it as it loads";
}

TEST_F(AdsGateway, TheRunFlowShowsThePreloadedInterstitialAtEveryNthEndOfARun) {
    Modules::timeShowInterstitial = 3;
    std::vector<int> shownAfter;
    for (int end = 1; end <= 6; ++end) {
        // Preloads only when nothing is waiting. The interstitial loaded at end 1 is kept through
        // end 2 and shown at end 3; end 4 then loads a new one for end 6.
        if (ads->interstitialState != AdsState::Loaded) {
            ads->RequestInterstitial(false);
            Interstitial().Send(AdEvent::Loaded);
        }
        // Read after the possible reload, since Interstitial() may by now mean a new object with a
        // count of zero.
        const int before = Interstitial().shows;
        Modules::CheckShowAds();
        if (Interstitial().shows > before) shownAfter.push_back(end);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{3, 6}));
}

TEST_F(AdsGateway, TheHandlersLogOnlyWhenTheDebugSettingIsOn) {
    // The auto-shown video leaves the state at None, so the second pass can load again in the same
    // controller. The whole captured text is compared, so with the setting off even one stray line
    // fails.
    for (const bool debug : {false, true}) {
        ads->debugLog = debug;
        ::testing::internal::CaptureStderr();
        ads->RequestRewardBasedVideo(true, Note("log"));
        client->video.Send(AdEvent::Loaded);
        client->video.Send(AdEvent::Rewarded);
        const std::string log = ::testing::internal::GetCapturedStderr();
        const std::string lines = debug ? "Reward Based Video: Đã load xong\n"
                                          "Reward Based Video: Đã xem hoàn thành = Xử lý trả thưởng\n"
                                        : "";
        EXPECT_EQ(log, lines) << "debug " << debug;
    }
}

}  // namespace
