#pragma once
// A single glyph of an interface font drawn once into a sprite of its own, for
// pictures that must be sprites (icons on buttons and panels) while still
// coming from the icon font instead of hand-drawn bitmaps.
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace rw {

// The glyph of `c` in the named font, centred on a transparent square of
// `pixels` with the given colour; null when the font is unknown or lacks `c`.
SpritePtr RenderGlyphSprite(const std::string& font, char32_t c, int pixels, glm::vec4 colour,
                            const std::string& name);

}  // namespace rw
