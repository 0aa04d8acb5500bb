#pragma once
// What the interface hands the renderer each frame: textured, coloured
// triangles in screen pixels (origin lower left), in drawing order, each
// command with an optional clip rectangle (scroll view masks).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace rw {

struct UiVertex {
    glm::vec2 position;  // screen pixels, origin lower left
    glm::vec2 uv;
    glm::vec4 color;  // straight (not premultiplied) RGBA, 0..1
};

struct UiDrawCommand {
    // null: plain colour. An RGBA8 texture is multiplied by the vertex colour;
    // an R8 texture (the glyph atlas) is coverage that scales the colour's alpha.
    TexturePtr texture;
    // Clip rectangle in screen pixels: x, y (lower left), width, height;
    // a negative width means no clipping.
    glm::ivec4 clip{0, 0, -1, -1};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace rw
