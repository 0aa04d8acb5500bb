#pragma once
// The advertising client of house adverts: the game's own promotions, shown
// as full-screen panels. A load answers after a short delay on the unscaled
// clock and fails when loads are set to fail, when the unit is not one this
// client serves or when there is no creative; the creatives are shown in turn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/services/ad_client.h"
#include "game/services/house_creative.h"

namespace rw {

struct HouseAdSettings {
    float loadDelay = 0.5f;  // seconds
    bool loadFails = false;
    std::string panelPrefab = "prefabs/ui/advert_panel.json";
};

class HouseAdClient final : public AdClient {
public:
    // The units this client serves.
    static constexpr const char* kInterstitialUnit = "house-interstitial";
    static constexpr const char* kRewardUnit = "house-reward";

    HouseAdClient(std::vector<HouseCreative> creatives, HouseAdSettings settings);
    ~HouseAdClient() override;

    std::unique_ptr<Advert> CreateInterstitial() override;
    Advert& RewardBasedVideo() override;
    void Update(float unscaledDelta) override;
    std::optional<AdShowing> Showing() const override;

private:
    class HouseAdvert;
    // The next creative in turn.
    const HouseCreative& NextCreative();

    std::vector<HouseCreative> creatives_;
    HouseAdSettings settings_;
    size_t nextCreative_ = 0;
    std::vector<HouseAdvert*> adverts_;  // every live advert, for Update
    Handle<GameObject> shown_;           // the panel on the screen
    std::unique_ptr<HouseAdvert> video_;
};

}  // namespace rw
