#pragma once
// Objects that switch themselves off: a waiting mark over a picture that
// arrives later, and an object an animation hides at its end.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace rw {

// Switches its object off, in a physics step, once `imageCheck` shows a picture.
class AutoDisableMe final : public Component {
    RW_COMPONENT(AutoDisableMe)

public:
    Handle<Image> imageCheck;

    void FixedUpdate() override;
    void Reflect(Reflector& r) override { r.Field("imageCheck", imageCheck); }
};

// Switches its object off when an animation event calls DisableObjects.
class DisableMe final : public Component {
    RW_COMPONENT(DisableMe)

public:
    void DisableObjects() { gameObject()->SetActive(false); }
    void Reflect(Reflector& r) override { r.Method("DisableObjects", &DisableMe::DisableObjects); }
};

}  // namespace rw
