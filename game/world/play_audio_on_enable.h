#pragma once
// Plays the bonus-text sound whenever its object pops up.
#include "engine/core/component.h"

namespace rw {

class PlayAudioOnEnable final : public Component {
    RW_COMPONENT(PlayAudioOnEnable)

public:
    void OnEnable() override;
};

}  // namespace rw
