/*
 * Produces a JSON snapshot of the run flow when the state dump asks for it. DumpState walks the
 * live scene for open boxes and reads the countdown, price and time scale at that moment, while
 * the two static members are reported as last set. AddDumpSection has to be called for the section
 * to appear.
 */
#include "game/state/run_flow_record.h"

#include "engine/core/engine.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "game/state/message_end_boxes.h"
#include "game/state/message_pause_game.h"
#include "game/state/message_save_me.h"
#include "game/state/message_time_count.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// A new kind of run-flow box has to be added here, or the dump will not list it.
bool IsRunFlowBox(const GameObject& go) {
    return go.GetComponent<MessageSaveMe>() || go.GetComponent<MessageBuyKeys>() ||
           go.GetComponent<MessageBonusFirst>() || go.GetComponent<MessagePauseGame>() ||
           go.GetComponent<MessageTimeCount>();
}

// The run-flow boxes shown now, by name, in scene order.
void CollectOpenBoxes(const GameObject& go, nlohmann::json& out) {
    // An inactive object ends the descent, since nothing below it can be active in the hierarchy
    // either.
    if (!go.activeInHierarchy()) return;
    if (IsRunFlowBox(go)) out.push_back(go.name());
    for (const Transform* child : go.transform()->children()) CollectOpenBoxes(*child->gameObject(), out);
}
}  // namespace

void RunFlowRecord::Reset() {
    pageGameOver.clear();
    interstitialsDue = 0;
}

nlohmann::json RunFlowRecord::DumpState() {
    nlohmann::json open = nlohmann::json::array();
    for (const GameObject* root : Engine::Current().roots()) CollectOpenBoxes(*root, open);
    // Stays null when there is no box or it lacks the component. The box's active state is not
    // tested, so a hidden box can still report its countdown while being absent from openBoxes.
    nlohmann::json saveMe = nullptr;
    if (const GameObject* box = Modules::mesSaveMeBox.get())
        if (const auto* m = box->GetComponent<MessageSaveMe>())
            saveMe = {{"mesShow", m->mesShow}, {"tunTime", m->tunTime}, {"totalTime", m->totalTime}};
    return {{"openBoxes", open},
            {"saveMe", saveMe},
            {"price", Modules::PriceSaveMe()},
            {"timeScale", Time::timeScale()},
            {"pageGameOver", pageGameOver},
            {"interstitialsDue", interstitialsDue}};
}

void RunFlowRecord::AddDumpSection() { StateDump::AddSection("runFlow", &RunFlowRecord::DumpState); }

}  // namespace rw
