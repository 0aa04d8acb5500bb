#pragma once
// A list entry that highlights when chosen: its button asks the page on the
// main camera to run a handler with the entry's code, then the entry takes
// its highlighted picture, its model (first child) is drawn on the lit layer
// and its second child's RotateZModels spins it. Closing puts all back.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"

namespace rw {

class ChangeImageClick final : public Component {
    RW_COMPONENT(ChangeImageClick)

public:
    std::string codeObject;
    std::string spriteFrontButton;
    glm::vec4 colorFontButton{1.0f};
    std::string spriteOriginButton;
    glm::vec4 colorOriginButton{1.0f};

    // Runs the main camera's page handler `nameFunction` with codeObject.
    void ButtonClick(const std::string& nameFunction);
    void OpenImageFront();
    void CloseImageFront();

    void Reflect(Reflector& r) override;

private:
    void ShowLook(const std::string& sprite, const glm::vec4& color, const char* modelLayer);
};

}  // namespace rw
