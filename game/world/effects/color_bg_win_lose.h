#pragma once
// The background and glow colours behind a live race's result: one pair for
// a win, one for a loss, set on two shared materials.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"

namespace rw {

class ColorBGWinLose final : public Component {
    RW_COMPONENT(ColorBGWinLose)

public:
    std::string matBackground, matGlow;  // shared materials
    glm::vec4 winBackground{1.0f}, loseBackground{1.0f}, winGlow{1.0f}, loseGlow{1.0f};

    void SetColor(bool winStatus);
    void Reflect(Reflector& r) override;
};

}  // namespace rw
