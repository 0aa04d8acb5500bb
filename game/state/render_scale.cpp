/*
 * Reads the stored render scale and falls back to the default when it is out of range; the stored
 * entry stays unchanged, so the message returns at each load until a new value is saved.
 */
#include "game/state/render_scale.h"

#include <cstdio>

#include "engine/platform/prefs.h"
#include "engine/render/renderer.h"

namespace rw {

int LeastRenderScalePercent() { return static_cast<int>(Renderer::kMinRenderScale * 100.0f); }

int LoadRenderScalePercent() {
    const int least = LeastRenderScalePercent();
    int percent = Prefs::GetInt(kRenderScaleKey, kDefaultRenderScalePercent);
    // Both limits are valid themselves: 100 is kept, 101 is replaced.
    if (percent < least || percent > 100) {
        std::fprintf(stderr, "railwind-rush: stored %s %d is outside %d..100; using %d\n", kRenderScaleKey, percent,
                     least, kDefaultRenderScalePercent);
        percent = kDefaultRenderScalePercent;
    }
    return percent;
}

}  // namespace rw
