#pragma once
// An advertising client for tests: adverts that load, fail and show only when
// the test says so, and note every load and show.
#include <memory>
#include <vector>

#include "game/services/ad_client.h"

namespace rwtest {

class FakeAdvert final : public rw::Advert {
public:
    std::vector<std::string> loads;  // unit of each LoadAd
    int shows = 0;
    bool loaded = false;

    void LoadAd(const std::string& unitId) override { loads.push_back(unitId); }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        loaded = false;
        ++shows;
    }
    // The client's answers.
    void Send(rw::AdEvent e) {
        if (e == rw::AdEvent::Loaded) loaded = true;
        if (onEvent) onEvent(e);
    }
};

class FakeAdClient final : public rw::AdClient {
public:
    FakeAdvert video;
    std::vector<FakeAdvert*> interstitials;  // each one made, still owned by the gateway

    std::unique_ptr<rw::Advert> CreateInterstitial() override {
        auto ad = std::make_unique<FakeAdvert>();
        interstitials.push_back(ad.get());
        return ad;
    }
    rw::Advert& RewardBasedVideo() override { return video; }
    void Update(float) override {}
    std::optional<rw::AdShowing> Showing() const override { return std::nullopt; }
};

}  // namespace rwtest
