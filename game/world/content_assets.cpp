/*
 * Chooses a parser by the folder a file lies in and runs it only for the errors it throws; the
 * parsed result is dropped.
 */
#include "game/world/content_assets.h"

#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_library.h"
#include "engine/audio/synth.h"
#include "engine/core/content.h"
#include "engine/render/material.h"

namespace rw {

namespace {
using nlohmann::json;

// The asset name of `rel` inside `folder` ("clips/hero/run.json" -> "hero/run"),
// or "" when it lies elsewhere.
std::string NameIn(std::string_view rel, std::string_view folder) {
    constexpr std::string_view kExt = ".json";
    if (!rel.starts_with(folder) || !rel.ends_with(kExt)) return {};
    // A file called just ".json" also yields "", so CheckAssetFile treats it as lying outside the
    // folder.
    return std::string(rel.substr(folder.size(), rel.size() - folder.size() - kExt.size()));
}
}  // namespace

bool CheckAssetFile(const std::string& rel, const std::string& path) {
    // Controllers must be tested before clips: "clips/controllers/x.json" also begins with
    // "clips/" and would otherwise be parsed as a clip named "controllers/x".
    if (const std::string name = NameIn(rel, "clips/controllers/"); !name.empty())
        Content::ParseFile(path, [&](const json& j) { return ParseController(j, name, path); });
    else if (const std::string clip = NameIn(rel, "clips/"); !clip.empty())
        Content::ParseFile(path, [&](const json& j) { return ParseClip(j, clip, path); });
    else if (const std::string sound = NameIn(rel, "sounds/"); !sound.empty())
        Content::ParseFile(path, [&](const json& j) { return ParseRecipe(j, path); });
    else if (const std::string material = NameIn(rel, "materials/"); !material.empty())
        Content::ParseFile(path, [&](const json& j) { return Materials::FromJson(material, j, path); });
    else
        return false;
    return true;
}

}  // namespace rw
