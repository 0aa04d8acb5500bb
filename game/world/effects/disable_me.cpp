/*
 * Polls the image each physics step until it has a sprite.
 */
#include "game/world/effects/disable_me.h"

namespace rw {

void AutoDisableMe::FixedUpdate() {
    const Image* image = imageCheck.get();
    if (image && image->sprite()) gameObject()->SetActive(false);
}

}  // namespace rw
