#pragma once
// On the main scene: when the scene is created, counts the start, stamps the
// free-reward clocks on the very first start and loads the save store into
// Modules, before any other component of the scene reads it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class LoadDataGame final : public Component {
    RW_COMPONENT(LoadDataGame)

public:
    // The main scene's resource object.
    Handle<GameObject> listResources;

    void Awake() override;
    void Reflect(Reflector& r) override;

    // Starts counted in "SaveTotalUseGame" stop rising here.
    static constexpr int kMaxUseCount = 1000;
    // The loading steps themselves, for a scene that runs them without the
    // component.
    static void LoadAll(Handle<GameObject> listResources);
};

// Registers Modules and LoadDataGame for content files.
void RegisterStateComponents();

}  // namespace rw
