// The "powerUps" section of the state dump: the open timer panels with their
// kind and the physics steps left, the models the hero wears and the flight
// state (the effect flags themselves are in the Modules section).
#include "engine/core/state_dump.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"

namespace rw {

namespace {
constexpr const char* kWornModels[] = {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"};

nlohmann::json Panels() {
    nlohmann::json out = nlohmann::json::array();
    const GameObject* column = Modules::containMesItems.get();
    if (!column) return out;
    for (Transform* child : column->transform()->children())
        if (const auto* panel = child->gameObject()->GetComponent<PanelShowUseItem>())
            out.push_back({{"codeItemNow", static_cast<int>(panel->codeItemNow)},
                           {"numberSlot", panel->numberSlot},
                           {"totalTime", panel->totalTime},
                           {"remaining", std::max(0, panel->totalTime - panel->runTimeCool)}});
    return out;
}
}  // namespace

void HeroController::AddPowerUpsDumpSection() {
    StateDump::AddSection("powerUps", [] {
        nlohmann::json out;
        out["panels"] = Panels();
        HeroController* hero = Main();
        nlohmann::json worn = nlohmann::json::array();
        if (hero)
            for (const char* name : kWornModels)
                if (GameObject* model = Modules::GetChildGameObject(hero->gameObject(), name); model && model->activeSelf())
                    worn.push_back(name);
        out["worn"] = worn;
        out["flight"] = !hero ? nlohmann::json(nullptr)
                              : nlohmann::json{{"flying", hero->AnyFlight()},
                                               {"mesFlyBalloon", hero->mesFlyBalloon},
                                               {"isFlying", hero->isFlying},
                                               {"height", hero->transform()->position().y},
                                               {"speedAddMoreUse", Modules::speedAddMoreUse}};
        return out;
    });
}

}  // namespace rw
