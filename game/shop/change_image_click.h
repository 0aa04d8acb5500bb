#pragma once
// The highlight of a list entry on the hero and board page: a press asks the
// page (the component on the "MainCamera" of the nearest page container
// above the entry) to run its handler with the entry's code, and highlights
// the entry; the page un-highlights the others.
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"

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
    void ShowLook(const std::string& sprite, const glm::vec4& colour);
};

}  // namespace rw
