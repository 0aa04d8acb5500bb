#pragma once
// Moves a graphic's local mesh to the screen and appends it to a draw list,
// joining it to the previous command when texture and clip are the same.
#include <glm/mat4x4.hpp>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

// No clipping, as UiDrawCommand spells it.
constexpr glm::ivec4 kNoClip{0, 0, -1, -1};

// Screen clip rectangle (x0, y0, x1, y1) in whole pixels covering it.
glm::ivec4 ClipToPixels(const glm::vec4& clip);

// Appends `geo` transformed by `toScreen` with colours multiplied by `tint`.
// Geometry wholly outside `clip`, or wholly see-through, is dropped.
void AppendToDrawList(UiDrawList& out, const UiGeometry& geo, const glm::mat4& toScreen,
                      const glm::vec4& tint, const TexturePtr& texture, const glm::ivec4& clip);

}  // namespace rw
