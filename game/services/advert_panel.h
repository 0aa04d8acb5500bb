#pragma once
// The full-screen panel of a house advert. An interstitial can be closed once
// its wait (2 s) is over; a rewarded video counts down (5 s) and reports the
// reward only when the count reaches zero, while it can be closed at any
// time. The panel sits on its own canvas above every page and catches every
// tap, and the game's music and sounds are silent while it shows.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/ad_client.h"
#include "game/services/house_creative.h"

namespace rw {

class AdvertPanel final : public Component {
    RW_COMPONENT(AdvertPanel)

public:
    Handle<Text> textIcon, textTitle, textBody, textCountdown;
    Handle<Image> imageAccent;
    Handle<GameObject> buttonClose;

    // Fills the panel and starts its count; `report` receives Rewarded and Closed.
    void Open(const HouseCreative& creative, bool rewardBased, std::function<void(AdEvent)> report);
    // The close button: refused while an interstitial still waits.
    void ButtonCloseClick();
    // Whole seconds left on the count (0 once it has run out).
    int Countdown() const;
    bool rewardBased() const { return rewardBased_; }
    const std::string& creativeName() const { return creativeName_; }

    void Update() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    static constexpr float kInterstitialWait = 2.0f;
    static constexpr float kRewardedLength = 5.0f;

private:
    void ShowCount();

    std::function<void(AdEvent)> report_;
    std::string creativeName_;
    bool rewardBased_ = false;
    bool rewarded_ = false;
    bool muted_ = false;
    float timeLeft_ = 0.0f;
    float volumeBefore_ = 1.0f;
};

}  // namespace rw
