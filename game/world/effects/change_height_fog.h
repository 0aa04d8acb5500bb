#pragma once
// The fog that closes in as the hero rises on a balloon: on the camera,
// enabled for a balloon flight, it draws the distance fog nearer with the
// hero's height and fades the distant city backdrop out; ResetValue puts
// both back before it is switched off.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace rw {

class Material;

class ChangeHeightFog final : public Component {
    RW_COMPONENT(ChangeHeightFog)

public:
    float maxHeight = 50.0f;
    glm::vec2 fogOrigin{70.0f, 130.0f};  // fog start and end on the ground
    glm::vec2 fogMinValue{0.0f, 30.0f};  // nearest start and end
    std::string matBGFakeCity;           // shared material of the backdrop; empty: none
    glm::vec4 colorOrigin{1.0f};

    // The fog's start and end for a hero at `height`.
    glm::vec2 FogAt(float height) const;
    void ResetValue();

    // The camera's fog effect, or null.
    static ChangeHeightFog* OnMainCamera();
    // Enables or (reset first) disables the camera's fog effect, if any.
    static void SetFlying(bool flying);

    // Off until a balloon flight switches it on.
    void Awake() override { SetEnabled(false); }
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void SetBackdropAlpha(float alpha);

    std::shared_ptr<Material> backdrop_;  // matBGFakeCity, found at its first use
};

}  // namespace rw
