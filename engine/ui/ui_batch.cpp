/*
 * Turns one graphic's mesh into screen-space vertices at the end of a shared draw list. The
 * vertices are written before it is known whether they show, since the same loop yields their
 * bounds and greatest alpha. What survives gets its indices and then either lengthens the last
 * command or opens a new one, so drawing order is the order of the calls.
 */
#include "engine/ui/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace rw {

glm::ivec4 ClipToPixels(const glm::vec4& c) {
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.z));
    const int y1 = static_cast<int>(std::ceil(c.w));
    // A clip whose corners have crossed gets size 0, because a negative width means no clipping.
    // Rounding outward, x from 1.2 to 4.1 becomes start 1 and width 4.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void AppendToDrawList(UiDrawList& out, const UiGeometry& geo, const glm::mat4& toScreen,
                      const glm::vec4& tint, const TexturePtr& texture, const glm::ivec4& clip) {
    if (geo.indices.empty()) return;
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const size_t n = geo.vertices.size();
    out.vertices.resize(base + n);
    UiVertex* dst = out.vertices.data() + base;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    float alpha = 0.0f;
    // Interface meshes lie in their local z = 0 plane: a 2D affine map is enough.
    const glm::vec2 ax(toScreen[0]), ay(toScreen[1]), origin(toScreen[3]);
    for (size_t i = 0; i < n; ++i) {
        const UiVertex& v = geo.vertices[i];
        const glm::vec2 p = origin + ax * v.position.x + ay * v.position.y;
        dst[i] = {p, v.uv, v.color * tint};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        alpha = std::max(alpha, dst[i].color.w);
    }
    // Wholly see-through geometry (such as a full-screen touch target) blends to
    // exactly what is under it: it is not drawn.
    const bool clipping = clip.z >= 0;
    if (alpha <= 0.0f || (clipping && (hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.x + clip.z ||
                                       lo.y >= clip.y + clip.w))) {
        // No index refers to the new vertices yet, so shrinking the array undoes the append.
        out.vertices.resize(base);
        return;
    }
    const uint32_t first = static_cast<uint32_t>(out.indices.size());
    out.indices.resize(first + geo.indices.size());
    uint32_t* idx = out.indices.data() + first;
    // With 100 vertices already listed, mesh index 2 becomes 102.
    for (size_t i = 0; i < geo.indices.size(); ++i) idx[i] = base + geo.indices[i];
    const uint32_t count = static_cast<uint32_t>(geo.indices.size());
    if (!out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        // Joining an earlier command instead would change what is drawn over what.
        if (last.texture == texture && last.clip == clip && last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    out.commands.push_back({texture, clip, first, count});
}

}  // namespace rw
