#pragma once
// Clips as content: JSON files under content/clips/, parsed once and shared.
//
// File format (content/clips/<name>.json; <name> may contain "/" folders):
//   {
//     "length": 1.2,                 seconds, required, > 0
//     "frameRate": 30,               optional, informative
//     "wrapMode": "loop",            "once" (default), "loop", "pingPong", "clampForever"
//     "curves": [                    one entry per animated object
//       { "path": "Hips/Spine",      names from the animated root; "" is the root
//         "position": [[t, x, y, z], ...],
//         "rotation": [[t, ex, ey, ez], ...]   Euler degrees, or [t, x, y, z, w] quaternions
//         "scale":    [[t, x, y, z], ...] }
//     ],
//     "events": [ { "time": 0.5, "function": "FootStep", "arg": 1 } ]   "arg" optional:
//                                    a number, a text or true/false
//   }
// Keys are interpolated linearly between neighbours and held before the first
// and after the last; rotations as quaternions, whatever way they are written.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/anim_clip.h"

namespace rw {

// Builds a clip from its JSON; `source` names it in errors (ContentError).
std::shared_ptr<const AnimationClip> ParseClip(const nlohmann::json& j, const std::string& name,
                                               const std::string& source);
WrapMode ParseWrapMode(const nlohmann::json& j, const std::string& source);

class ClipLibrary {
public:
    // The named clip, loaded on first use; throws ContentError when the file is
    // missing or malformed, or the name is not a plain relative name.
    static std::shared_ptr<const AnimationClip> Get(const std::string& name);
    // Makes a clip built in code available by name (replacing any earlier one).
    static void Add(std::shared_ptr<const AnimationClip> clip);
};

}  // namespace rw
