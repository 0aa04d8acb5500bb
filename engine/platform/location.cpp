#include "engine/platform/location.h"

#include <charconv>
#include <cmath>
#include <string>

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

std::optional<double> Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::unique_ptr<LocationService> LocationService::Open(std::optional<GeoPosition> fallback) {
    if (TestOpener()) return TestOpener()(fallback);
    auto geoClue = OpenGeoClue();
    if (!fallback) return geoClue;
    return std::make_unique<FallbackLocation>(std::move(geoClue), std::make_unique<FixedLocation>(*fallback));
}

void LocationService::SetOpenerForTests(Opener opener) { TestOpener() = std::move(opener); }

std::optional<GeoPosition> LocationService::ParsePosition(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto lat = Number(text.substr(0, comma)), lon = Number(text.substr(comma + 1));
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return std::nullopt;
    return GeoPosition{*lat, *lon};
}

}  // namespace rw
