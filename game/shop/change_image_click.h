#pragma once
// A list entry that highlights when chosen: a press asks the page (the
// component on the "MainCamera" of the nearest page container above the
// entry) to run its handler with the entry's code, then the entry takes its
// highlighted picture; a 3D model as its first child is drawn on the lit
// layer, and its second child's RotateZModels spins it. Closing puts all back.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"

namespace rw {

class ChangeImageClick final : public Component {
    RW_COMPONENT(ChangeImageClick)

public:
    std::string codeObject;
    std::string spriteFrontButton;  // highlighted picture and colour
    glm::vec4 colorFontButton{1.0f};
    std::string spriteOriginButton;  // normal picture and colour
    glm::vec4 colorOriginButton{1.0f};

    // Bound to the entry's button with the handler's name as its argument.
    void ButtonClick(const std::string& nameFunction);
    void OpenImageFront();
    void CloseImageFront();

    void Reflect(Reflector& r) override;

private:
    void ShowLook(const std::string& sprite, const glm::vec4& color, const char* modelLayer);
};

}  // namespace rw
