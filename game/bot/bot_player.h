#pragma once
// The bot player: plays the run as a good player would, from what the hero
// can see ahead (BotSight), deciding per lane (BotPlan) and giving the hero
// the same commands that the touch gestures give. It sits on the main scene
// and acts only when the command line asks for it.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.h"
#include "game/bot/bot_plan.h"
#include "game/bot/bot_sight.h"

namespace rw {

class HeroController;
class TerrainController;

class BotPlayer final : public Component {
    RW_COMPONENT(BotPlayer)

public:
    // Set from the command line before the scene loads.
    inline static bool enabled = false;

    // The current plan, for traces and dumps.
    int planLane = 0;
    std::string planReason = "wait";
    std::string lastCommand;  // "left", "right", "jump", "roll" or "board"
    glm::vec3 laneClear{0.0f};  // clear track ahead in the left, middle and right lanes
    int commandsGiven = 0;

    // What the hero's state says, in the plan's terms.
    static BotHero Observe(const HeroController& hero, const TerrainController& track);
    // Gives the hero one command as a gesture would.
    static void Give(HeroController& hero, BotCommand command);

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // More than the track ahead ever shows, so looking never grows the lists.
    static constexpr size_t kViewReserved = 256;
    BotSight sight_;
    BotView view_;  // reused every frame
};

}  // namespace rw
