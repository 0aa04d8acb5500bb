#pragma once
// Sounds as content: content/sounds/<name>.json is a synthesis recipe (see
// synth.h), content/sounds/<name>.wav a recording. Each is made once and shared.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace rw {

class SoundLibrary {
public:
    // Throws ContentError when neither file exists, a file is malformed or the
    // name is not a plain content name.
    static std::shared_ptr<const AudioClip> Get(const std::string& name);
    // A process that never opens a sound output sets this before its first
    // sound: recipes then give clips with their lengths only, since their
    // samples would never be heard (synthesis is most of a sound's making).
    static void SkipSamples(bool skip) { skipSamples_ = skip; }

private:
    static inline bool skipSamples_ = false;
};

}  // namespace rw
