#pragma once
// Groups an interface draw list's commands into as few draw calls as keep its
// order and look: consecutive commands with one clip and contiguous indices
// draw together as long as they use at most one picture (an RGBA texture) and
// at most one coverage texture (the glyph atlas), both bound at once. Each
// vertex gets the way its command samples, read by the interface shader.
#include <cstdint>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace rw {

// How a vertex's triangles are coloured.
enum class UiSampling : uint8_t {
    Colour = 0,    // the vertex colour alone
    Picture = 1,   // the colour times the picture
    Coverage = 2,  // the colour with its alpha scaled by the coverage texture
};

UiSampling SamplingOf(const Texture* texture);

struct UiBatch {
    Texture* picture = nullptr;   // bound to texture unit 0
    Texture* coverage = nullptr;  // bound to texture unit 1
    glm::ivec4 clip{0, 0, -1, -1};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Fills `batches` and `sampling` (one entry per vertex of `list`; vertices no
// command uses stay Colour). Both keep their capacity between frames. A
// vertex belongs to one command, as AppendToDrawList writes them; commands
// whose indices run past the list are skipped.
void GroupUiCommands(const UiDrawList& list, std::vector<UiBatch>& batches,
                     std::vector<UiSampling>& sampling);

}  // namespace rw
