#pragma once
// The attachment table of a power-up or board model worn by the hero: for each
// hero body, the bone it hangs on and its placement there.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace rw {

struct SetupItemBody {
    std::string codeBody;     // hero body code the entry applies to
    std::string nameBoneAdd;  // bone to attach to
    glm::vec3 localPoint{0.0f};
    glm::vec3 localAngle{0.0f};  // Euler degrees
    glm::vec3 localScale{1.0f};
    void Reflect(Reflector& r) {
        r.Field("codeBody", codeBody);
        r.Field("nameBoneAdd", nameBoneAdd);
        r.Field("localPoint", localPoint);
        r.Field("localAngle", localAngle);
        r.Field("localScale", localScale);
    }
};

class ItemAddHero final : public Component {
    RW_COMPONENT(ItemAddHero)

public:
    std::vector<SetupItemBody> setupItem;

    // The entry for a hero body, or null.
    const SetupItemBody* ForBody(const std::string& codeBody) const {
        for (const auto& s : setupItem)
            if (s.codeBody == codeBody) return &s;
        return nullptr;
    }
    void Reflect(Reflector& r) override { r.Field("setupItem", setupItem); }
};

}  // namespace rw
