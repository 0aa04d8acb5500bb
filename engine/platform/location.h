#pragma once
// The device's location service, used the way a phone's is: start it, look at its
// status until it runs or fails, read the last position, stop it. Behind it sits
// GeoClue2 on the system D-Bus where the desktop has it (asked asynchronously:
// Status() takes one non-blocking step of the talk with it), otherwise a fixed
// position the caller passes (a player's setting), otherwise a service that fails.
// Nothing here logs or keeps a position.
#include <functional>
#include <memory>
#include <optional>

namespace rw {

struct GeoPosition {
    double latitude = 0;   // degrees, -90..90
    double longitude = 0;  // degrees, -180..180
};

enum class LocationStatus { Stopped, Initializing, Running, Failed };

class LocationService {
public:
    virtual ~LocationService() = default;
    virtual void Start() = 0;
    virtual LocationStatus Status() = 0;
    // The last position; meaningful while Status() is Running.
    virtual GeoPosition LastPosition() const = 0;
    virtual void Stop() = 0;

    using Opener = std::function<std::unique_ptr<LocationService>(std::optional<GeoPosition> fallback)>;
    // A new service: GeoClue2, falling back to `fallback` when GeoClue fails or
    // is missing, and failing when there is no fallback either.
    static std::unique_ptr<LocationService> Open(std::optional<GeoPosition> fallback);
    // Replaces what Open() makes (an empty function: the real services again).
    static void SetOpenerForTests(Opener opener);
};

// A service that runs at once at a fixed position.
class FixedLocation final : public LocationService {
public:
    explicit FixedLocation(GeoPosition position) : position_(position) {}
    void Start() override { running_ = true; }
    LocationStatus Status() override { return running_ ? LocationStatus::Running : LocationStatus::Stopped; }
    GeoPosition LastPosition() const override { return position_; }
    void Stop() override { running_ = false; }

private:
    GeoPosition position_;
    bool running_ = false;
};

// GeoClue2 over D-Bus; Failed when there is no system bus or no GeoClue answers.
std::unique_ptr<LocationService> OpenGeoClue();

}  // namespace rw
