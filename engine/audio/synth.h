#pragma once
// Sounds made from recipes instead of recordings: tones of simple waves with
// envelopes and pitch sweeps, noise, layers and note sequences at a tempo.
// The same recipe always gives the same samples (noise comes from the
// recipe's own seed, never from the game's random generator).
//
// Recipe (content/sounds/<name>.json):
//   {
//     "sampleRate": 44100, "volume": 0.8, "seed": 1,
//     "length": 8.0,        optional: the clip's length; otherwise the end of the last layer
//     "loop": true,         optional: tails past the end wrap to the start (seamless loops)
//     "layers": [
//       { "wave": "square",  sine | square | triangle | saw | noise
//         "start": 0, "duration": 0.1,         seconds the note is held (the release follows)
//         "freq": 660, "freqEnd": 1320,        Hz; a sweep when freqEnd is given (noise: hold rate)
//         "sweep": "exp",                      linear (default) or exp
//         "volume": 0.5, "duty": 0.5,          duty: square waves only
//         "lowpass": 4000, "lowpassEnd": 500,  Hz, optional one-pole filter, swept when both given
//         "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.05} },
//       { "wave": "triangle", "tempo": 120, "start": 0, "repeat": 2, "gate": 0.9,
//         "notes": [["C5", 1], ["R", 0.5], ["E5", 0.5]],   note names or "R" (rest), beats
//         "volume": 0.3, "envelope": {...} }
//     ]
//   }
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rw {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.01f;
    // Level at `t` seconds after the start of a note held for `gate` seconds.
    float Level(float t, float gate) const;
};

// One sounding note.
struct Tone {
    Wave wave = Wave::Sine;
    float start = 0, duration = 0.1f;
    float freq = 440, freqEnd = 440;
    bool expSweep = false;
    float volume = 1, duty = 0.5f;
    float lowpass = 0, lowpassEnd = 0;  // 0: no filter
    Envelope envelope;
};

struct SynthRecipe {
    int sampleRate = 44100;
    float volume = 1;
    uint32_t seed = 1;
    float length = 0;  // 0: up to the end of the last tone
    bool loop = false;
    std::vector<Tone> tones;
};

// Frequency of a note name ("A4" = 440 Hz, "C#5", "Bb3"); throws
// std::invalid_argument for anything else.
float NoteFrequency(const std::string& note);

// Throws ContentError naming `source` and the field at fault.
SynthRecipe ParseRecipe(const nlohmann::json& j, const std::string& source);
std::shared_ptr<AudioClip> RenderRecipe(const SynthRecipe& r, const std::string& name);
// The clip RenderRecipe would make, with its length but without its samples.
std::shared_ptr<AudioClip> MeasureRecipe(const SynthRecipe& r, const std::string& name);

}  // namespace rw
