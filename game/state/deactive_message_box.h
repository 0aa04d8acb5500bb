#pragma once
// The animation-event helpers of every message box: the end of the closing
// animation hides the box; the opening plays the box's sound.
#include "engine/core/component.h"

namespace rw {

class DeactiveMessageBox final : public Component {
    RW_COMPONENT(DeactiveMessageBox)

public:
    void DeactiveBox();
    void PlayAudioShow();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
