/*
 * Runs a timer that renews itself: UpdateNewLight swaps the shared material, records the colour in
 * two flags and books the next change after a random wait.
 */
#include "game/world/effects/change_light_fence.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace rw {

void ChangeLightFence::Awake() {
    lightRedNow = true;
    renderer_ = gameObject()->GetComponent<MeshRenderer>();
    // Resolved now, so a missing material is reported when the object loads.
    red_ = Materials::Get(lightRed);
    green_ = Materials::Get(lightGreen);
    // A null yellow_ makes the green step go straight to red.
    yellow_ = lightYellow.empty() ? nullptr : Materials::Get(lightYellow);
    Show(red_);
    ScheduleNext();
}

void ChangeLightFence::ScheduleNext() { Invoke("UpdateNewLight", Random::Range(timeChange.x, timeChange.y)); }

void ChangeLightFence::UpdateNewLight() {
    // Both flags false means green. Red must be tested first, because lightYellowNow stays set
    // when yellow turns to red and is cleared on the way to green.
    if (lightRedNow) {
        Show(green_);
        lightRedNow = false;
        lightYellowNow = false;
    } else if (yellow_ && !lightYellowNow) {
        Show(yellow_);
        lightYellowNow = true;
    } else {
        Show(red_);
        lightRedNow = true;
    }
    ScheduleNext();
}

void ChangeLightFence::Show(const MaterialPtr& material) {
    if (MeshRenderer* r = renderer_.get()) r->SetSharedMaterial(material);
}

void ChangeLightFence::Reflect(Reflector& r) {
    r.Field("lightRed", lightRed);
    r.Field("lightGreen", lightGreen);
    r.Field("lightYellow", lightYellow);
    r.Field("timeChange", timeChange);
    r.Field("lightRedNow", lightRedNow);
    r.Field("lightYellowNow", lightYellowNow);
    r.Method("UpdateNewLight", &ChangeLightFence::UpdateNewLight);
}

}  // namespace rw
