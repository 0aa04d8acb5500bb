/*
 * Hands out sprites by name from one table that is filled from three sources. The built-in shapes
 * are drawn into a shared sheet when the table is first used, Register adds or replaces entries,
 * and Find loads a picture file for a name the table lacks and keeps it there. Border and Plain
 * read the same table, and a counter raised by Register lets users of the sprites notice a change.
 */
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/content.h"
#include "engine/platform/picture.h"

namespace rw {

namespace {

struct Entry {
    SpritePtr sprite;
    glm::vec4 border{0.0f};
};

// The built-in sprites share one texture, so widgets using any of them batch
// into one draw command. Colour is white everywhere (no dark fringes when
// filtering), alpha is each shape's coverage; 2-pixel gaps keep neighbours
// from bleeding into each other.
constexpr int kSheetWidth = 256, kSheetHeight = 256;
constexpr int kRounded = 64, kDisc = 128, kSoft = 64;
constexpr float kRadius = 16.0f;

// Draws a `size` square at (x0, y0) with alpha `coverage(x, y)` at pixel centres.
SpritePtr Draw(const TexturePtr& sheet, const std::string& name, int x0, int y0, int size,
               const std::function<float(float, float)>& coverage) {
    auto& px = sheet->pixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The shape functions return a signed distance to the edge in pixels, which can lie
            // far outside 0 to 1; clamping turns it into full, partial or no coverage.
            const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            px[((static_cast<size_t>(y0 + y)) * kSheetWidth + x0 + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = sheet;
    sprite->rect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(size),
                    static_cast<float>(size)};
    sprite->name = name;
    return sprite;
}

// Built on the first call, so it is ready no matter which function is used first. std::less<>
// allows lookups by string_view without making a string.
std::map<std::string, Entry, std::less<>>& Table() {
    static std::map<std::string, Entry, std::less<>> table = [] {
        auto sheet = std::make_shared<Texture>(kSheetWidth, kSheetHeight, PixelFormat::RGBA8);
        sheet->name = "UiSprites";
        auto& px = sheet->pixels();
        for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
        std::map<std::string, Entry, std::less<>> t;
        // Sheet layout: RoundedRect fills x and y 2 to 66, SoftDisc sits above it from y 68,
        // Circle starts at x 70 and White at x 202. A new shape must keep clear of these squares.
        t["RoundedRect"] = {Draw(sheet, "RoundedRect", 2, 2, kRounded,
                                 [](float x, float y) {
                                     // Distance outside the inner rectangle whose
                                     // corners are the arcs' centres.
                                     const float lo = kRadius, hi = kRounded - kRadius;
                                     const float dx = std::max({lo - x, 0.0f, x - hi});
                                     const float dy = std::max({lo - y, 0.0f, y - hi});
                                     // The half pixel centres the soft edge on the outline.
                                     // Halfway along a side, the outermost pixel centre is 15.5
                                     // from the inner rectangle and gets 16 - 15.5 + 0.5 = 1; the
                                     // corner pixel is about 21.9 away and gets 0.
                                     return kRadius - std::hypot(dx, dy) + 0.5f;
                                 }),
                            glm::vec4(kRadius)};
        t["SoftDisc"] = {Draw(sheet, "SoftDisc", 2, 2 + kRounded + 2, kSoft, [](float x, float y) {
            const float c = kSoft * 0.5f;
            const float r = std::min(std::hypot(x - c, y - c) / c, 1.0f);
            const float f = 1.0f - r;
            // Smoothstep from 1 at the centre to 0 at the rim, flat at both ends, so no ring
            // shows; halfway out it gives 0.5.
            return f * f * (3.0f - 2.0f * f);
        })};
        t["Circle"] = {Draw(sheet, "Circle", 2 + kRounded + 4, 2, kDisc, [](float x, float y) {
            const float c = kDisc * 0.5f;
            return c - std::hypot(x - c, y - c) + 0.5f;
        })};
        // White: an opaque 8 × 8 block whose inner 4 × 4 is the sprite, so
        // filtering at its edges stays white.
        constexpr int kWhiteX = 2 + kRounded + 4 + kDisc + 4;
        auto white = Draw(sheet, "White", kWhiteX, 0, 8, [](float, float) { return 1.0f; });
        white->rect = {kWhiteX + 2.0f, 2.0f, 4.0f, 4.0f};
        t["White"] = {white};
        return t;
    }();
    return table;
}

}  // namespace

const SpritePtr& SpriteLibrary::Plain() {
    // Taken once, so registering another "White" after the first call doesn't change what this
    // returns.
    static const SpritePtr white = Table().at("White").sprite;
    return white;
}

SpritePtr SpriteLibrary::Find(std::string_view name) {
    auto& t = Table();
    // The table comes before the name check, so registered names may be of any form; only names
    // that become a file path must pass it.
    if (auto it = t.find(name); it != t.end()) return it->second.sprite;
    if (!Content::IsSafeName(name)) return nullptr;
    // Each missing file is looked for once.
    static std::set<std::string, std::less<>> missing;
    const std::string base = Content::Resolve("sprites/" + std::string(name));
    if (missing.count(base)) return nullptr;
    for (const char* ext : {".png", ".jpg"}) {
        const std::string path = base + ext;
        if (!std::filesystem::exists(path)) continue;
        std::string error;
        if (TexturePtr tex = LoadPicture(path, &error)) {
            SpritePtr sprite = MakeSprite(tex, glm::vec4(0.0f));
            sprite->name = std::string(name);
            // Stored with a zero border and without raising the version, since no existing entry
            // changes.
            t[std::string(name)] = {sprite};
            return sprite;
        }
        std::fprintf(stderr, "sprite %s: %s\n", path.c_str(), error.c_str());
    }
    // Reached also when a file exists but can't be decoded, so its error isn't printed on every
    // lookup. A later Register under the name still works, because the table is searched first.
    missing.insert(base);
    return nullptr;
}

namespace {
uint64_t g_version = 1;
}

void SpriteLibrary::Register(const std::string& name, SpritePtr sprite, glm::vec4 border) {
    // Border finds its entry through the sprite's own name, so a nameless sprite takes the name it
    // is registered under.
    if (sprite && sprite->name.empty()) sprite->name = name;
    Table()[name] = {std::move(sprite), border};
    ++g_version;
}

uint64_t SpriteLibrary::version() { return g_version; }

glm::vec4 SpriteLibrary::Border(const Sprite& sprite) {
    auto& t = Table();
    auto it = t.find(sprite.name);
    // The pointer comparison keeps a sprite that merely shares a name, or one that has since been
    // replaced, from getting another sprite's border.
    return it != t.end() && it->second.sprite.get() == &sprite ? it->second.border : glm::vec4(0.0f);
}

}  // namespace rw
