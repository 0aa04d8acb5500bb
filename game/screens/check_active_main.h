#pragma once
// On the main page's container: the track's pool of pieces is shown only
// while the main page is.
#include "engine/core/component.h"

namespace rw {

class CheckActiveMain final : public Component {
    RW_COMPONENT(CheckActiveMain)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
