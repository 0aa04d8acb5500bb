#pragma once
// A button's usable and unusable look: Enable makes the button on the same
// object usable and colours its background, text and icon; Disable makes it
// unusable and colours all three with the disabled background colour.
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class ButtonStatus final : public Component {
    RW_COMPONENT(ButtonStatus)

public:
    Handle<Image> myBackground;
    Handle<Text> myText;   // optional
    Handle<Image> myIcon;  // optional
    glm::vec4 enableColorBackground{0.2f, 0.45f, 0.95f, 1.0f};
    glm::vec4 disableColorBackground{0.45f, 0.47f, 0.52f, 1.0f};
    glm::vec4 enableColorText{1.0f};
    glm::vec4 disableColorText{0.8f, 0.8f, 0.8f, 1.0f};  // kept for the look's table; Disable does not read it

    void Enable();
    void Disable();
    void Reflect(Reflector& r) override;

private:
    void Apply(bool usable, const glm::vec4& background, const glm::vec4& content);
};

}  // namespace rw
