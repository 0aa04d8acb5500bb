/*
 * Turns a sound name into a clip, made from a recipe or read from a recording, and caches it so
 * that later requests share the same object.
 */
#include "engine/audio/sound_library.h"

#include <filesystem>
#include <map>

#include "engine/audio/synth.h"
#include "engine/audio/wav_reader.h"
#include "engine/core/content.h"

namespace rw {

std::shared_ptr<const AudioClip> SoundLibrary::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Checked before the name becomes part of a path.
    if (!Content::IsSafeName(name)) throw ContentError("sound name \"" + name + "\" is not a plain content name");
    const std::string recipe = Content::Resolve("sounds/" + name + ".json");
    const std::string wav = Content::Resolve("sounds/" + name + ".wav");
    std::shared_ptr<const AudioClip> clip;
    // The recipe wins when both files exist.
    if (std::filesystem::exists(recipe)) {
        const SynthRecipe r = Content::ParseFile(recipe, [&](const nlohmann::json& j) { return ParseRecipe(j, recipe); });
        // The flag matters only at a name's first request; afterwards the cached clip is returned
        // as it was made.
        clip = skipSamples_ ? MeasureRecipe(r, name) : RenderRecipe(r, name);
    } else if (std::filesystem::exists(wav)) {
        try {
            auto c = ReadWav(wav);
            c->name = name;
            clip = c;
        } catch (const WavError& e) {
            throw ContentError(e.what());
        }
    } else {
        throw ContentError("sound \"" + name + "\": neither " + recipe + " nor " + wav + " exists");
    }
    // Reached only on success, so a failed name is tried again next time.
    cache[name] = clip;
    return clip;
}

}  // namespace rw
