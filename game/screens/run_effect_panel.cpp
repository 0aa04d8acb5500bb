/*
 * Drives a short-lived panel through its animator's triggers, opening it at Start and closing it
 * on request.
 */
#include "game/screens/run_effect_panel.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace rw {

namespace {
void Trigger(GameObject* go, const char* name) {
    if (auto* animator = go->GetComponent<Animator>()) animator->SetTrigger(name);
}
}  // namespace

// With startOpen off, the destroy timer is not started either, so the panel stays.
void RunEffectPanel::Start() {
    if (!startOpen) return;
    Trigger(gameObject(), "TriOpen");
    Destroy(gameObject(), timeRun);
}

void RunEffectPanel::CallClose() { Trigger(gameObject(), "TriClose"); }

void RunEffectPanel::Reflect(Reflector& r) {
    r.Field("startOpen", startOpen);
    r.Field("timeRun", timeRun);
    r.Method("CallClose", &RunEffectPanel::CallClose);
}

}  // namespace rw
