#pragma once
// The air lanes laid while the hero flies (coins in a lane that changes from
// time to time, power-ups beside it) and the pools of pick-up effects. One
// instance, on Modules::poolOthers, which survives the change of scene.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class HighItemsController final : public Component {
    RW_COMPONENT(HighItemsController)

public:
    float heighItems = 27.0f;
    float farMaxItems = 50.0f;
    glm::vec2 rangeChange{15, 30};  // coins in one lane
    int percentItems = 5;
    std::vector<Handle<GameObject>> listCoins;
    std::vector<Handle<GameObject>> listItems;
    std::vector<Handle<GameObject>> listParCoins;
    std::vector<Handle<GameObject>> listParEatCoins;
    std::vector<Handle<GameObject>> listParEatItems;
    bool lockAllItem = true;
    int oldIndexCoins = 0;
    int runCoinLane = 0;
    int totalCoinLane = 15;
    int indexLane = 0;  // -1 left, 0 middle, 1 right
    int oldLane = 0;
    float distance = 5.0f;

    // The one on Modules::poolOthers, or null.
    static HighItemsController* Instance();

    void ResetAllItems();
    void PlayEffectCoin(GameObject* parent);
    void PlayEffectEatCoins(const glm::vec3& point);
    void PlayEffectEatItems(const glm::vec3& point);

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    // Activates an air pick-up at (lane x, height, far depth), starts it and
    // lets it travel with the track.
    void Place(GameObject& obj, float x);
    void PlaceItemsBesideLane();
    void NewLane();
    std::vector<int> candidates_;  // reused, so laying allocates nothing
};

}  // namespace rw
