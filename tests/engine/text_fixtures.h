#pragma once
// Shared pieces of the text layout tests: ink boxes and styles.
#include <algorithm>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/text/text_layout.h"

namespace rw::test {

struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// The bounding box of the quads [first, last).
inline Box InkBox(const std::vector<GlyphQuad>& quads, size_t first = 0, size_t last = SIZE_MAX) {
    Box b;
    for (size_t i = first; i < std::min(last, quads.size()); ++i) {
        b.min = glm::min(b.min, quads[i].min);
        b.max = glm::max(b.max, quads[i].max);
    }
    return b;
}

inline TextStyle StyleWith(std::string font, float size = 24) {
    TextStyle s;
    s.font = std::move(font);
    s.size = size;
    return s;
}

}  // namespace rw::test
