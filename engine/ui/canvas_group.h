#pragma once
// Fades and locks a whole branch of an interface: its alpha multiplies every
// graphic below it, and it can switch off interaction or raycast hits for the
// branch (message boxes use it while they open and close).
#include "engine/core/component.h"

namespace rw {

class CanvasGroup final : public Component {
    RW_COMPONENT(CanvasGroup)

public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Reflect(Reflector& r) override {
        r.Field("alpha", alpha);
        r.Field("interactable", interactable);
        r.Field("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace rw
