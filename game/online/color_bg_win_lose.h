#pragma once
// Colours the backdrop and the glow behind the hero of the result box: one pair
// of colours for a win, another for a loss. The materials are shared by name.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"

namespace rw {

class ColorBGWinLose final : public Component {
    RW_COMPONENT(ColorBGWinLose)

public:
    std::string matBackground, matGlow;  // material names
    glm::vec4 winBackground{0.11f, 0.32f, 0.22f, 1.0f};
    glm::vec4 loseBackground{0.36f, 0.12f, 0.14f, 1.0f};
    glm::vec4 winGlow{0.96f, 0.77f, 0.09f, 0.8f};
    glm::vec4 loseGlow{0.9f, 0.28f, 0.3f, 0.6f};

    void SetColor(bool winStatus);
    void Reflect(Reflector& r) override;
};

}  // namespace rw
