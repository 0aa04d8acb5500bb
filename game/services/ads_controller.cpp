/*
 * Keeps one state and one auto-show flag for each of the two advert kinds and moves them on as the
 * client reports events. A request stores the flag and starts a load; the client, driven by
 * Update, later answers through the handlers, which set the state and show the advert if asked.
 * Showing returns the state to None. EnsureClient must run before the client or the video is used,
 * so the request methods call it themselves.
 */
#include "game/services/ads_controller.h"

#include <cstdio>

#include "engine/core/content.h"
#include "engine/core/time.h"
#include "game/services/house_ad_client.h"

namespace rw {

void ADSController::Awake() { Instance = this; }

void ADSController::UseClient(std::unique_ptr<AdClient> client) {
    // The adverts go before the client that made them.
    interstitial = nullptr;
    // Points into the old client and would dangle. Clearing it also makes EnsureClient subscribe
    // to the new client's video.
    rewardBasedVideo = nullptr;
    client_ = std::move(client);
}

void ADSController::Start() { EnsureClient(); }

// Has two separate steps, building a client and subscribing to its video, and each is skipped once
// done. A client given through UseClient therefore still gets its video handler here, and repeated
// calls are harmless.
void ADSController::EnsureClient() {
    if (!client_) {
        std::vector<HouseCreative> list;
        try {
            list = LoadHouseCreatives(creatives);
        } catch (const ContentError& e) {
            // Without creatives every load fails; the game runs on.
            std::fprintf(stderr, "%s\n", e.what());
        }
        client_ = std::make_unique<HouseAdClient>(std::move(list),
                                                  HouseAdSettings{loadDelay, loadFails});
    }
    if (rewardBasedVideo) return;
    // The video's handlers are subscribed once; the video exists from then on.
    rewardBasedVideo = &client_->RewardBasedVideo();
    rewardBasedVideo->onEvent = [this](AdEvent e) { OnVideoEvent(e); };
    if (rewardState == AdsState::None) rewardState = AdsState::Created;
}

void ADSController::Update() {
    EnsureClient();
    // Unscaled time lets loads go on while the game is paused.
    client_->Update(Time::unscaledDeltaTime());
}

void ADSController::OnDestroy() {
    // The check keeps an older controller from unpublishing a newer one that has taken its place.
    if (Instance.get() == this) Instance = nullptr;
}

namespace {
// Shows the advert if it is loaded; showing ends its auto-show and puts its
// state back to None, so that the next request loads afresh.
void ShowIfLoaded(Advert* ad, bool& autoShow, AdsState& state) {
    if (!ad || !ad->IsLoaded()) return;
    ad->Show();
    autoShow = false;
    state = AdsState::None;
}
}  // namespace

// A loaded advert is shown at once if autoShow is set and kept for later if not. During a load
// only the flag changes. In the other states a new advert is made unless the present one is still
// loaded.
void ADSController::RequestInterstitial(bool autoShow) {
    if (interstitialState == AdsState::Loaded && autoShow) {
        ShowInterstitial();
        return;
    }
    if (interstitialState != AdsState::Loading) {
        EnsureClient();
        if (!interstitial || !interstitial->IsLoaded()) {
            interstitial = client_->CreateInterstitial();
            interstitialState = AdsState::Created;
            // Subscribed before LoadAd so that no event of the load is missed.
            interstitial->onEvent = [this](AdEvent e) { OnInterstitialEvent(e); };
            interstitial->LoadAd(interstitialAndroid);
            // Relies on LoadAd answering later: a Loaded event raised inside the call would be
            // overwritten here.
            interstitialState = AdsState::Loading;
        }
    }
    // Reached during a load too, so the latest request decides whether the advert shows itself.
    interstitialAutoShow = autoShow;
}

void ADSController::ShowInterstitial() { ShowIfLoaded(interstitial.get(), interstitialAutoShow, interstitialState); }

void ADSController::RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> onReward) {
    // Replaced even while a load is running: the answer then goes to the newest caller alone.
    callBack = std::move(onReward);
    EnsureClient();
    if (rewardState == AdsState::Loaded && autoShow) {
        ShowRewardBasedVideo();
        return;
    }
    if (rewardState != AdsState::Loading) {
        // The client has one video object, so it is loaded again instead of being replaced as an
        // interstitial is.
        rewardBasedVideo->LoadAd(rewardAndroid);
        rewardState = AdsState::Loading;
    }
    rewardVideoAutoShow = autoShow;
}

void ADSController::ShowRewardBasedVideo() { ShowIfLoaded(rewardBasedVideo, rewardVideoAutoShow, rewardState); }

void ADSController::OnInterstitialEvent(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded:
            Log("Interstitial: Đã load xong");
            // Set before showing, because ShowInterstitial puts the state back to None; the other
            // order would leave a shown advert marked as loaded.
            interstitialState = AdsState::Loaded;
            if (interstitialAutoShow) ShowInterstitial();
            break;
        case AdEvent::FailedToLoad:
            Log("Interstitial: Load lỗi");
            // Nothing retries by itself, but Error does not block the next request from loading
            // afresh.
            interstitialState = AdsState::Error;
            break;
        case AdEvent::Opened: Log("Interstitial: Đã show"); break;
        case AdEvent::Closed: Log("Interstitial: Đã đóng"); break;
        case AdEvent::LeftApplication: Log("Interstitial: Rời khỏi ứng dụng"); break;
        case AdEvent::Started:
        case AdEvent::Rewarded: break;  // interstitials neither start nor reward
    }
}

void ADSController::OnVideoEvent(AdEvent e) {
    // A callback may request again, replacing callBack: call a copy.
    const auto call = [this](bool rewarded) {
        if (const auto cb = callBack) cb(rewarded);
    };
    switch (e) {
        case AdEvent::Loaded:
            Log("Reward Based Video: Đã load xong");
            rewardState = AdsState::Loaded;
            // False here means only that no reward is due yet: the same callback gets true later
            // if the video is watched to its reward. The state is already set, so a callback that
            // requests again sees Loaded.
            call(false);
            if (rewardVideoAutoShow) ShowRewardBasedVideo();
            break;
        case AdEvent::FailedToLoad:
            Log("Reward Based Video: Load lỗi");
            rewardState = AdsState::Error;
            call(false);
            break;
        case AdEvent::Rewarded:
            Log("Reward Based Video: Đã xem hoàn thành = Xử lý trả thưởng");
            call(true);
            break;
        case AdEvent::Opened: Log("Reward Based Video: Đã mở"); break;
        case AdEvent::Started: Log("Reward Based Video: Đã bắt đầu chạy"); break;
        // Closing does not reach the callback, so a video closed early brings no further answer.
        case AdEvent::Closed: Log("Reward Based Video: Đã đóng"); break;
        case AdEvent::LeftApplication: Log("Reward Based Video: Rời khỏi ứng dụng"); break;
    }
}

void ADSController::Log(const char* line) const {
    if (debugLog) std::fprintf(stderr, "%s\n", line);
}

bool ADSController::AdvertOnScreen() {
    const ADSController* ads = Instance.get();
    return ads && ads->client_ && ads->client_->Showing().has_value();
}

// The states are written as their AdsState numbers, so 2 means loading. The whole section is null
// without a controller, and "showing" is null while no advert is up.
nlohmann::json ADSController::DumpState() {
    const ADSController* ads = Instance.get();
    if (!ads) return nullptr;
    nlohmann::json showing = nullptr;
    if (ads->client_)
        if (const auto s = ads->client_->Showing())
            showing = {{"kind", s->kind}, {"creative", s->creative}, {"countdown", s->countdown}};
    return {{"interstitialState", static_cast<int>(ads->interstitialState)},
            {"interstitialAutoShow", ads->interstitialAutoShow},
            {"rewardState", static_cast<int>(ads->rewardState)},
            {"rewardVideoAutoShow", ads->rewardVideoAutoShow},
            {"showing", showing}};
}

void ADSController::Reflect(Reflector& r) {
    r.Field("interstitialAndroid", interstitialAndroid);
    r.Field("rewardAndroid", rewardAndroid);
    r.Field("loadDelay", loadDelay);
    r.Field("loadFails", loadFails);
    r.Field("debugLog", debugLog);
    r.Field("creatives", creatives);
    r.Field("interstitialAutoShow", interstitialAutoShow);
    r.Field("interstitialState", interstitialState);
    r.Field("rewardVideoAutoShow", rewardVideoAutoShow);
    r.Field("rewardState", rewardState);
    r.Method("ShowInterstitial", &ADSController::ShowInterstitial);
    r.Method("ShowRewardBasedVideo", &ADSController::ShowRewardBasedVideo);
}

}  // namespace rw
