#pragma once
// The one gateway between the game and the advertising client: interstitials
// between runs and rewarded videos watched for a reward. It lives on an
// object of the main scene and publishes itself as Instance; callers do
// nothing when Instance is empty.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "game/services/ad_client.h"
#include "game/services/house_ad_client.h"

namespace rw {

enum class AdsState { None = 0, Created = 1, Loading = 2, Loaded = 3, Error = 4 };

class ADSController final : public Component {
    RW_COMPONENT(ADSController)

public:
    inline static Handle<ADSController> Instance;

    // Settings on the scene object: the two units, the house client's load
    // delay and whether its loads fail, and whether the handlers log.
    std::string interstitialAndroid = HouseAdClient::kInterstitialUnit;
    std::string rewardAndroid = HouseAdClient::kRewardUnit;
    float loadDelay = 0.5f;
    bool loadFails = false;
    bool debugLog = false;
    std::string creatives = "ads/house_ads.json";

    bool interstitialAutoShow = false;
    AdsState interstitialState = AdsState::None;
    bool rewardVideoAutoShow = false;
    AdsState rewardState = AdsState::None;
    std::function<void(bool)> callBack;

    void RequestInterstitial(bool autoShow);
    void ShowInterstitial();
    void RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> onReward);
    void ShowRewardBasedVideo();

    // Replaces the client (before the first request); tests give it one of their own.
    void UseClient(std::unique_ptr<AdClient> client);
    AdClient* client() const { return client_.get(); }
    // Whether an advert covers the screen: the pages beneath take no input then.
    static bool AdvertOnScreen();
    // The "ads" section of the state dump: both states, what shows, its count.
    static nlohmann::json DumpState();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    // Builds the house client from the settings unless one is given.
    void EnsureClient();
    void OnInterstitialEvent(AdEvent e);
    void OnVideoEvent(AdEvent e);
    void Log(const char* line) const;

    // Made at Start (a template's copies hold none). The interstitial is
    // declared after the client, which must outlive its adverts.
    std::shared_ptr<AdClient> client_;
    std::shared_ptr<Advert> interstitial;
    Advert* rewardBasedVideo = nullptr;  // owned by the client
};

}  // namespace rw
