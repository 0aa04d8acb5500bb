/*
 * Chooses which location service a caller gets and moves to a fixed position when the first one
 * fails. The move happens inside Status(), so a caller has to keep polling it for the fallback to
 * take effect. An opener set for tests replaces the whole choice.
 */
#include "engine/platform/location.h"


namespace rw {

namespace {

LocationService::Opener& TestOpener() {
    static LocationService::Opener opener;
    return opener;
}

// The first service while it does not fail, then the second.
class FallbackLocation final : public LocationService {
public:
    FallbackLocation(std::unique_ptr<LocationService> first, std::unique_ptr<LocationService> second)
        : first_(std::move(first)), second_(std::move(second)) {}
    void Start() override { first_->Start(); }
    LocationStatus Status() override {
        // The switch is one-way, and the same call goes on to return second_'s status: with a
        // FixedLocation behind it, the caller sees Running and not Failed.
        if (!usingSecond_ && first_->Status() == LocationStatus::Failed) {
            first_->Stop();
            usingSecond_ = true;
            second_->Start();
        }
        return Current().Status();
    }
    GeoPosition LastPosition() const override { return usingSecond_ ? second_->LastPosition() : first_->LastPosition(); }
    void Stop() override { Current().Stop(); }

private:
    LocationService& Current() { return usingSecond_ ? *second_ : *first_; }
    std::unique_ptr<LocationService> first_, second_;
    bool usingSecond_ = false;
};

}  // namespace

std::unique_ptr<LocationService> LocationService::Open(std::optional<GeoPosition> fallback) {
    if (TestOpener()) return TestOpener()(fallback);
    auto geoClue = OpenGeoClue();
    if (!fallback) return geoClue;
    return std::make_unique<FallbackLocation>(std::move(geoClue), std::make_unique<FixedLocation>(*fallback));
}

void LocationService::SetOpenerForTests(Opener opener) { TestOpener() = std::move(opener); }

}  // namespace rw
