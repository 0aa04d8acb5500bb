#pragma once
// The game's icon sprites, drawn once from Font Awesome glyphs in their
// interface colours and registered in the sprite library under their names
// ("icon_magnet", ...), so scenes name them like any other sprite.
#include <span>
#include <string_view>

namespace rw {

struct ResourceIcon {
    std::string_view name;
    char32_t glyph;
    unsigned rgb;  // 0xRRGGBB
};

std::span<const ResourceIcon> ResourceIcons();

// Draws and registers every icon of ResourceIcons(); a glyph the font lacks
// leaves its name unregistered.
void RegisterResourceIcons();

}  // namespace rw
