/*
 * Serves adverts from a fixed list of creatives. LoadAd starts a wait, the client's Update runs it
 * down and reports the outcome, and Show hands the loaded creative to a new panel, whose later
 * events come back through a callback. Adverts enter and leave the client's list by themselves, so
 * the client must outlive the interstitials it hands out.
 */
#include "game/services/house_ad_client.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "game/services/advert_panel.h"

namespace rw {

class HouseAdClient::HouseAdvert final : public Advert {
public:
    HouseAdvert(HouseAdClient& client, bool rewardBased) : client_(client), rewardBased_(rewardBased) {
        client_.adverts_.push_back(this);
    }
    ~HouseAdvert() override { std::erase(client_.adverts_, this); }

    void LoadAd(const std::string& unitId) override {
        const char* served = rewardBased_ ? kRewardUnit : kInterstitialUnit;
        // The outcome is settled at the request and reported after the wait. The check for an
        // empty list also keeps NextCreative from taking a remainder by zero.
        willLoad_ = !client_.settings_.loadFails && unitId == served && !client_.creatives_.empty();
        loading_ = true;
        waitLeft_ = client_.settings_.loadDelay;
    }
    bool IsLoaded() const override { return creative_ != nullptr; }

    void Show() override {
        if (!creative_) return;
        const HouseCreative& creative = *creative_;
        // Emptied first, so one load allows one Show. The reference stays valid because it points
        // into the client's list, which does not change after construction.
        creative_ = nullptr;
        GameObject* panel = Instantiate(*Content::LoadPrefab(client_.settings_.panelPrefab));
        client_.shown_ = panel;
        // The panel may outlive this advert (a new interstitial replaces it):
        // its reports reach the advert only while the advert lives.
        std::weak_ptr<int> alive = alive_;
        auto report = [this, alive](AdEvent e) {
            if (!alive.expired()) Report(e);
        };
        if (auto* p = panel->GetComponent<AdvertPanel>()) p->Open(creative, rewardBased_, report);
        Report(AdEvent::Opened);
        if (rewardBased_) Report(AdEvent::Started);
    }

    void Update(float dt) {
        if (!loading_) return;
        waitLeft_ -= dt;
        if (waitLeft_ > 0.0f) return;
        // Cleared before the report, so that a handler may call LoadAd again and its new wait
        // stands. With a 0.5 s delay and steps of 0.2 s, the report comes on the third step.
        loading_ = false;
        if (willLoad_) creative_ = &client_.NextCreative();
        Report(willLoad_ ? AdEvent::Loaded : AdEvent::FailedToLoad);
    }

private:
    void Report(AdEvent e) const {
        if (onEvent) onEvent(e);
    }

    HouseAdClient& client_;
    const bool rewardBased_;
    bool loading_ = false;
    bool willLoad_ = false;
    float waitLeft_ = 0.0f;
    const HouseCreative* creative_ = nullptr;  // the loaded creative
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// video_ is declared last, so adverts_ already exists when the video advert adds itself to it.
HouseAdClient::HouseAdClient(std::vector<HouseCreative> creatives, HouseAdSettings settings)
    : creatives_(std::move(creatives)), settings_(std::move(settings)),
      video_(std::make_unique<HouseAdvert>(*this, true)) {}

HouseAdClient::~HouseAdClient() { video_.reset(); }

std::unique_ptr<Advert> HouseAdClient::CreateInterstitial() { return std::make_unique<HouseAdvert>(*this, false); }

Advert& HouseAdClient::RewardBasedVideo() { return *video_; }

// Both kinds of advert share the counter, which moves on a successful load, not on Show: with
// three creatives, counts 0, 1, 2, 3 give entries 0, 1, 2, 0.
const HouseCreative& HouseAdClient::NextCreative() {
    const HouseCreative& c = creatives_[nextCreative_ % creatives_.size()];
    nextCreative_ += 1;
    return c;
}

void HouseAdClient::Update(float unscaledDelta) {
    // Index loop: a load's report may create or drop adverts.
    for (size_t i = 0; i < adverts_.size(); ++i) adverts_[i]->Update(unscaledDelta);
}

std::optional<AdShowing> HouseAdClient::Showing() const {
    const GameObject* panel = shown_.get();
    const AdvertPanel* p = panel ? panel->GetComponent<AdvertPanel>() : nullptr;
    if (!p) return std::nullopt;
    return AdShowing{p->rewardBased() ? "RewardBasedVideo" : "Interstitial", p->creativeName(), p->Countdown()};
}

}  // namespace rw
