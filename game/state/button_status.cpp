/*
 * Switches a button between two looks through one shared helper, which sets whether it can be
 * pressed together with its colours, so the two cannot drift apart. Enable and Disable differ only
 * in the flag and colours they pass, and both can be called by name.
 */
#include "game/state/button_status.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace rw {

// Each part is looked up on its own, so a missing button, background, text or icon is skipped and
// the rest still change.
void ButtonStatus::Apply(bool usable, const glm::vec4& background, const glm::vec4& content) {
    if (auto* button = gameObject()->GetComponent<Button>()) button->interactable = usable;
    if (Image* bg = myBackground.get()) bg->color = background;
    if (Text* t = myText.get()) t->color = content;
    if (Image* icon = myIcon.get()) icon->color = content;
}

void ButtonStatus::Enable() { Apply(true, enableColorBackground, enableColorText); }

void ButtonStatus::Disable() { Apply(false, disableColorBackground, disableColorBackground); }

void ButtonStatus::Reflect(Reflector& r) {
    r.Field("myBackground", myBackground);
    r.Field("myText", myText);
    r.Field("myIcon", myIcon);
    r.Field("enableColorBackground", enableColorBackground);
    r.Field("disableColorBackground", disableColorBackground);
    r.Field("enableColorText", enableColorText);
    r.Field("disableColorText", disableColorText);
    r.Method("Enable", &ButtonStatus::Enable);
    r.Method("Disable", &ButtonStatus::Disable);
}

}  // namespace rw
