#pragma once
// The player's render scale: the 3D scene's resolution as a share of the
// screen's, kept in the settings store as a whole percentage under
// "renderScale" (a plain integer entry) and held in Modules::renderScale.
// The interface is always drawn at full resolution.

namespace rw {

inline constexpr const char* kRenderScaleKey = "renderScale";
// Chosen by measurement on a two-core software renderer: see the README.
inline constexpr int kDefaultRenderScalePercent = 100;
// The least percentage (Renderer::kMinRenderScale).
int LeastRenderScalePercent();

// The stored percentage (LeastRenderScalePercent() to 100); the default when
// none is stored. A stored value out of that range is reported on stderr and
// replaced by the default.
int LoadRenderScalePercent();

}  // namespace rw
