#include "game/state/resource_icons.h"

#include <string>

#include "engine/ui/sprite_library.h"
#include "engine/ui/text/glyph_sprite.h"

namespace rw {

namespace {
// Icons are drawn at this size and scaled down by the images showing them.
constexpr int kIconPixels = 128;

constexpr ResourceIcon kIcons[] = {
    {"icon_board", U'\uF0E7', 0x5BC0EB},        // bolt: the hoverboard
    {"icon_sneaker", U'\uF062', 0x30A46C},      // arrow up: the power shoes
    {"icon_magnet", U'\uF076', 0xE5484D},       // magnet
    {"icon_jetpack", U'\uF135', 0xF2913D},      // rocket
    {"icon_xpoint", U'\uF005', 0xF5C518},       // star: the score multiplier
    {"icon_hoverbike", U'\uF21C', 0xA070F0},    // motorcycle: the head start
    {"icon_coin", U'\uF111', 0xF5C518},         // a gold disc
    {"icon_key", U'\uF084', 0x5BC0EB},          // key
    {"icon_scorebooster", U'\uF201', 0x30A46C}, // rising chart
    {"icon_avatar", U'\uF007', 0xC9D1E0},       // a person: no picture yet
    {"icon_chest", U'\uF06B', 0xF2913D},        // gift: the chest box of the shop
    {"icon_sale", U'\uF02B', 0xE5484D},         // a price tag: a hero or board on sale
    // The mission item kinds, in the colours of their models.
    {"icon_mission_gem", U'\uF219', 0x4DD9E6},
    {"icon_mission_heart", U'\uF004', 0xEB4766},
    {"icon_mission_leaf", U'\uF06C', 0x59CC4D},
    {"icon_mission_bell", U'\uF0F3', 0xFABF33},
    {"icon_mission_note", U'\uF001', 0x9E73F2},
    {"icon_mission_puzzle", U'\uF12E', 0xF28033},
};

float Unit(unsigned rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; }
}  // namespace

std::span<const ResourceIcon> ResourceIcons() { return kIcons; }

void RegisterResourceIcons() {
    for (const ResourceIcon& icon : kIcons) {
        const std::string name(icon.name);
        const glm::vec4 colour(Unit(icon.rgb, 16), Unit(icon.rgb, 8), Unit(icon.rgb, 0), 1.0f);
        if (SpritePtr sprite = RenderGlyphSprite("FontAwesome", icon.glyph, kIconPixels, colour, name))
            SpriteLibrary::Register(name, std::move(sprite));
    }
}

}  // namespace rw
