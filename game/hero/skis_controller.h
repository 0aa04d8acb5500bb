#pragma once
// A board template's identity in the shop: its code, price, description and
// sale badge. What the board looks like is the template's own children; the
// hero wears a copy of the template as "Skis" while riding.
#include <string>

#include "engine/core/component.h"

namespace rw {

class SkisController final : public Component {
    RW_COMPONENT(SkisController)

public:
    std::string idSkis = "001";
    float costSkis = 10000.0f;  // coins
    int noteSkis = 0;           // index of the board's description in AllLanguages::heroInfoHoverboard
    std::string iconSale;       // sprite of the sale badge; empty: no badge

    void Reflect(Reflector& r) override {
        r.Field("idSkis", idSkis);
        r.Field("costSkis", costSkis);
        r.Field("noteSkis", noteSkis);
        r.Field("iconSale", iconSale);
    }
};

}  // namespace rw
