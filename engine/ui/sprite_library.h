#pragma once
// Interface sprites by name. Built in, drawn by code so widgets need no image
// files: "White" (plain square), "RoundedRect" (sliced, 16-pixel corners),
// "Circle" (anti-aliased disc) and "SoftDisc" (a disc fading to its edge),
// all on one shared texture so they batch together.
// Games register their own (icons, flags, decoded pictures) under new names.
// A name not registered is looked up once as a picture file of the content
// folder, "sprites/<name>.png" (or ".jpg"); names are relative paths of
// letters, digits, '_', '-', '.' and '/', without ".." parts.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace rw {

class SpriteLibrary {
public:
    // Null when no sprite has that name and no picture file holds it.
    static SpritePtr Find(std::string_view name);
    // Adds or replaces; `border` (left, bottom, right, top in sprite pixels) is
    // what a sliced image keeps unscaled.
    static void Register(const std::string& name, SpritePtr sprite, glm::vec4 border = glm::vec4(0.0f));
    static glm::vec4 Border(const Sprite& sprite);
    // The white sprite plain-colour images draw with (batching with the others).
    static const SpritePtr& Plain();
    // Changes whenever a sprite is registered.
    static uint64_t version();
};

}  // namespace rw
