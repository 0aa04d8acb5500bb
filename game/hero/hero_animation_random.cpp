/*
 * Fires an animator trigger at random intervals: Start queues the first call, and PlayAnimation
 * queues the next one whether or not it set the trigger, so a hidden character keeps its timer and
 * resumes when shown.
 */
#include "game/hero/hero_animation_random.h"

#include "engine/core/random.h"
#include "game/state/modules.h"

namespace rw {

void CallAniRandom::Start() { ScheduleNext(); }

void CallAniRandom::ScheduleNext() { Invoke("PlayAnimation", Random::Range(timeRandom.x, timeRandom.y)); }

void CallAniRandom::PlayAnimation() {
    // Active in the hierarchy: this object and its parents.
    const GameObject* menu = Modules::containMainGame.get();
    const bool shown = gameObject()->activeInHierarchy() && menu && menu->activeInHierarchy();
    if (shown) {
        if (Animator* animator = myAnimator.get()) animator->SetTrigger(nameTrigger);
    }
    ScheduleNext();
}

void CallAniRandom::Reflect(Reflector& r) {
    r.Field("myAnimator", myAnimator);
    r.Field("nameTrigger", nameTrigger);
    r.Field("timeRandom", timeRandom);
    // Registered under the same name that ScheduleNext passes to Invoke.
    r.Method("PlayAnimation", &CallAniRandom::PlayAnimation);
}

}  // namespace rw
