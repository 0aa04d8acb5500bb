#pragma once
// Rectangles and the scratch mesh a graphic fills in its own local coordinates
// (origin at the object's pivot, x right, y up, canvas units) before the
// interface system moves it to the screen.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ui_draw_list.h"

namespace rw {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, into vertices

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(glm::vec2 pos, glm::vec2 uv, glm::vec4 color) {
        vertices.push_back({pos, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Axis-aligned quad; uv follows the corners.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
        const uint32_t a = AddVertex(min, uvMin, color);
        const uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
        const uint32_t c = AddVertex(max, uvMax, color);
        const uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

}  // namespace rw
