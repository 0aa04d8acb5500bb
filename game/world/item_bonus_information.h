#pragma once
// On a mystery-box prize model: what the prize is and the range its amount is
// drawn from.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace rw {

class ItemBonusInformation final : public Component {
    RW_COMPONENT(ItemBonusInformation)

public:
    int codeItem = 0;  // kind of prize
    int indexInfo = 0;
    glm::vec2 valueItem{0.0f, 0.0f};

    void Reflect(Reflector& r) override {
        r.Field("codeItem", codeItem);
        r.Field("indexInfo", indexInfo);
        r.Field("valueItem", valueItem);
    }
};

}  // namespace rw
