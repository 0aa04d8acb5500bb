/*
 * Increment and SetAmount push their value straight into the linked text and image, skipping a
 * handle that gives null.
 */
#include "app/showcase_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace rw {

void ShowcaseCounter::Increment() {
    ++count;
    Show();
}

void ShowcaseCounter::Show() {
    if (Text* t = label.get()) t->text = caption + ": <color=yellow>" + std::to_string(count) + "</color>";
}

void ShowcaseCounter::Reflect(Reflector& r) {
    r.Field("label", label);
    r.Field("caption", caption);
    r.Field("count", count);
    r.Method("Increment", &ShowcaseCounter::Increment);
}

void ShowcaseRadial::SetAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (Image* img = image.get()) img->fillAmount = amount;
    // Rounds to the nearest whole percent: 0.756 shows as 76%, where a bare cast would cut it to
    // 75%.
    if (Text* t = label.get()) t->text = std::to_string(static_cast<int>(std::lround(amount * 100))) + "%";
}

void ShowcaseRadial::Update() {
    // The fill is the fraction left of the turns made so far: at speed 0.25, 10 s make 2.5 turns,
    // so half is filled. At speed 0 or below, the amount last set stays.
    if (speed > 0) SetAmount(static_cast<float>(std::fmod(Time::unscaledTimeAsDouble() * speed, 1.0)));
}

void ShowcaseRadial::Reflect(Reflector& r) {
    r.Field("image", image);
    r.Field("label", label);
    r.Field("speed", speed);
    r.Method("SetAmount", &ShowcaseRadial::SetAmount);
}

void RegisterShowcaseComponents() {
    ComponentRegistry::Register<ShowcaseCounter>();
    ComponentRegistry::Register<ShowcaseRadial>();
}

}  // namespace rw
