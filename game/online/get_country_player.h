#pragma once
// Decides the player's two-letter country for the score tables and keeps it
// under "CodeCountry": at once from the device's interface language when none
// is stored, then, when the player allows location access, from the reverse
// geocoder at the device's position. Acts once, when its object starts.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace rw {

class GetCountryPlayer final : public Component {
    RW_COMPONENT(GetCountryPlayer)

public:
    inline static const std::string nameVarCodeCountry = "CodeCountry";
    // Looks at a location service still starting up, a second apart.
    static constexpr int kLocationWaits = 20;
    static constexpr float kLocationWaitSeconds = 1.0f;

    // Where the task is, for the state dump.
    enum class Stage { Idle, Locating, Asking, Found, GaveUp, Failed };

    void Awake() override;
    void Start() override;

    Stage stage() const { return stage_; }
    int waitsLeft() const { return waitsLeft_; }

    // {"CodeCountry", "stage", "waitsLeft"} of the component in the scene.
    static nlohmann::json DumpState();

private:
    Coroutine Locate();

    Stage stage_ = Stage::Idle;
    int waitsLeft_ = kLocationWaits;
};

}  // namespace rw
