#pragma once
// The advertising client behind ADSController: adverts that load, report
// whether they are ready, show themselves and report what happens to them.
// House adverts implement it today; a client fetching its creatives from the
// game's server can take its place without the gateway changing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rw {

enum class AdEvent { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };

// One advert (an interstitial or the rewarded video).
class Advert {
public:
    virtual ~Advert() = default;
    // Starts loading a creative for the unit; the answer comes later as an
    // event (Loaded or FailedToLoad).
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded creative; nothing happens when none is loaded.
    virtual void Show() = 0;

    // Receives every event of this advert, on the main thread.
    std::function<void(AdEvent)> onEvent;
};

// What is on the screen now, for the state dump.
struct AdShowing {
    std::string kind;      // "Interstitial" or "RewardBasedVideo"
    std::string creative;  // the creative's name
    int countdown = 0;     // whole seconds before it can be closed or rewards
};

class AdClient {
public:
    virtual ~AdClient() = default;
    // A new interstitial; the caller owns it.
    virtual std::unique_ptr<Advert> CreateInterstitial() = 0;
    // The client's one rewarded-video object.
    virtual Advert& RewardBasedVideo() = 0;
    // Called once a frame with the unscaled frame time: loads finish here.
    virtual void Update(float unscaledDelta) = 0;
    virtual std::optional<AdShowing> Showing() const = 0;
};

}  // namespace rw
