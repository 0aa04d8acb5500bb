/*
 * Turns the stored whole-number percentage into a scale factor, replacing an out-of-range value
 * with the default.
 */
#include "app/render_scale.h"

#include <cstdio>

#include "engine/platform/prefs.h"
#include "engine/render/renderer.h"

namespace rw {

float LoadRenderScale() {
    constexpr int kLeast = static_cast<int>(Renderer::kMinRenderScale * 100.0f);
    int percent = Prefs::GetInt(kRenderScaleKey, kDefaultRenderScalePercent);
    if (percent < kLeast || percent > 100) {
        std::fprintf(stderr, "railwind-rush: stored %s %d is outside %d..100; using %d\n", kRenderScaleKey, percent,
                     kLeast, kDefaultRenderScalePercent);
        // Not clamped to the nearer bound: a stored 150 gives the default, not 100.
        percent = kDefaultRenderScalePercent;
    }
    return static_cast<float>(percent) / 100.0f;
}

}  // namespace rw
