/*
 * Reads a JSON recipe into a flat list of tones and mixes them into one mono clip. ParseRecipe
 * hands each layer to ParseLayer, which adds a single tone or one per sounding note. MeasureRecipe
 * derives the clip's length from the tones, and RenderRecipe starts from that result, so a clip
 * has the same length with samples or without. RenderTone then adds each tone to the shared
 * buffer, and the recipe's volume and the limit to [-1, 1] are applied once at the end.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/core/content.h"
#include "engine/core/content_values.h"

namespace rw {

using nlohmann::json;

// `gate` is the time at which the note is let go. The release falls from the level reached at that
// moment, not from the sustain level, so a note cut short during its attack does not jump. With
// attack 0.1, gate 0.05 and release 0.2 the level at the gate is 0.5, and at t = 0.15 it is 0.25.
float Envelope::Level(float t, float gate) const {
    if (t < 0) return 0;
    auto held = [this](float x) {
        if (attack > 0 && x < attack) return x / attack;
        const float d = x - attack;
        if (decay > 0 && d < decay) return 1.0f - (1.0f - sustain) * d / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    const float r = t - gate;
    if (release <= 0 || r >= release) return 0;
    return held(gate) * (1.0f - r / release);
}

float NoteFrequency(const std::string& note) {
    // Semitones above C, because the octave number changes at C, not at A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw std::invalid_argument("bad note \"" + note + "\"");
    int semi = kSemis[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') ++semi, ++i;
    else if (note[i] == 'b') --semi, ++i;
    // Exactly one digit must remain, so octaves run from 0 to 9 and "C", "C#" and "C10" are
    // refused.
    if (i >= note.size() || note.find_first_not_of("0123456789", i) != std::string::npos || note.size() - i > 1)
        throw std::invalid_argument("bad note \"" + note + "\"");
    const int octave = note[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference below. A flat may cross the octave: Cb4 gives
    // 59, the same as B3.
    const int midi = 12 * (octave + 1) + semi;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {
// Holds a reference to the source name, so it must not outlive that string. Num and Whole return
// the default as it is when the key is absent; the range is passed on only for a value that is
// present.
struct Reader {
    const std::string& source;
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(source + ": " + where + (where.empty() ? "" : ": ") + what);
    }
    void Keys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) const {
        ContentKeys(j, allowed, source, where);
    }
    float Num(const json& j, const char* key, float def, const std::string& where, float lo, float hi) const {
        auto it = j.find(key);
        if (it == j.end()) return def;
        return ContentFloat(*it, source, where + ": " + key, lo, hi);
    }
    int64_t Whole(const json& j, const char* key, int64_t def, const std::string& where, int64_t lo, int64_t hi) const {
        auto it = j.find(key);
        if (it == j.end()) return def;
        return ContentInteger(*it, source, where + ": " + key, lo, hi);
    }
};

constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxFreq = 20000.0f;
constexpr float kMinBeats = 1.0f / 64.0f;  // the shortest note a recipe may hold

Wave ParseWave(const Reader& rd, const json& j, const std::string& where) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine}, {"square", Wave::Square},
                                                          {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
    auto it = j.find("wave");
    if (it == j.end()) return Wave::Sine;
    if (it->is_string())
        for (const auto& [n, w] : kWaves)
            if (it->get<std::string>() == n) return w;
    rd.Fail(where, "wave: expected sine, square, triangle, saw or noise, got " + it->dump());
}

Envelope ParseEnvelope(const Reader& rd, const json& layer, const std::string& where) {
    // The struct's own defaults stand in for absent keys, so an envelope may name just the parts
    // it changes.
    Envelope e;
    auto it = layer.find("envelope");
    if (it == layer.end()) return e;
    const std::string w = where + ".envelope";
    rd.Keys(*it, {"attack", "decay", "sustain", "release"}, w);
    e.attack = rd.Num(*it, "attack", e.attack, w, 0, kMaxSeconds);
    e.decay = rd.Num(*it, "decay", e.decay, w, 0, kMaxSeconds);
    e.sustain = rd.Num(*it, "sustain", e.sustain, w, 0, 1);
    e.release = rd.Num(*it, "release", e.release, w, 0, kMaxSeconds);
    return e;
}

void ParseLayer(const Reader& rd, const json& l, const std::string& where, SynthRecipe& out) {
    rd.Keys(l, {"wave", "start", "duration", "freq", "freqEnd", "sweep", "volume", "duty", "lowpass", "lowpassEnd",
                "envelope", "tempo", "notes", "repeat", "gate"},
            where);
    Tone base;
    base.wave = ParseWave(rd, l, where);
    base.start = rd.Num(l, "start", 0, where, 0, kMaxSeconds);
    base.volume = rd.Num(l, "volume", 1, where, 0, 4);
    base.duty = rd.Num(l, "duty", 0.5f, where, 0.01f, 0.99f);
    base.lowpass = rd.Num(l, "lowpass", 0, where, 0, kMaxFreq);
    // Falls back to the start value, which keeps the filter constant unless an end is given.
    base.lowpassEnd = rd.Num(l, "lowpassEnd", base.lowpass, where, 0, kMaxFreq);
    base.envelope = ParseEnvelope(rd, l, where);
    if (auto s = l.find("sweep"); s != l.end()) {
        if (*s != "linear" && *s != "exp") rd.Fail(where, "sweep: expected linear or exp, got " + s->dump());
        base.expSweep = *s == "exp";
    }
    if (!l.contains("notes")) {
        // Keys that this kind of layer would ignore are reported as errors instead of being
        // dropped silently; the notes branch does the same with its own list.
        for (const char* k : {"tempo", "repeat", "gate"})
            if (l.contains(k)) rd.Fail(where, std::string(k) + ": only a layer of notes takes it");
        base.duration = rd.Num(l, "duration", 0.1f, where, 0, kMaxSeconds);
        // Noise defaults to 0, which RenderTone takes as a new random value on every sample.
        base.freq = rd.Num(l, "freq", base.wave == Wave::Noise ? 0.0f : 440.0f, where, 0, kMaxFreq);
        base.freqEnd = rd.Num(l, "freqEnd", base.freq, where, 0, kMaxFreq);
        out.tones.push_back(base);
        return;
    }
    for (const char* k : {"duration", "freq", "freqEnd"})
        if (l.contains(k)) rd.Fail(where, std::string(k) + ": a layer of notes takes its pitches from the notes");
    const float beat = 60.0f / rd.Num(l, "tempo", 120, where, 10, 600);
    const float gate = rd.Num(l, "gate", 0.9f, where, 0.01f, 1);
    const int repeat = static_cast<int>(rd.Whole(l, "repeat", 1, where, 1, 64));
    const json& notes = l["notes"];
    if (!notes.is_array()) rd.Fail(where, "notes: expected a list of [note, beats]");
    float t = base.start;
    for (int r = 0; r < repeat; ++r)
        for (size_t i = 0; i < notes.size(); ++i) {
            const json& n = notes[i];
            const std::string nw = where + ".notes[" + std::to_string(i) + "]";
            if (!n.is_array() || n.size() != 2 || !n[0].is_string())
                rd.Fail(nw, "expected [note name, beats above 0], got " + n.dump());
            // At tempo 120 a beat lasts 0.5 s, so a note of one beat with gate 0.9 sounds for 0.45
            // s while the next still starts 0.5 s after it. The gate shortens only the sound,
            // never the spacing.
            const float len = ContentFloat(n[1], rd.source, nw + ": beats", kMinBeats, kMaxSeconds) * beat;
            // A rest adds no tone but still moves the time forward below.
            if (n[0] != "R") {
                Tone tone = base;
                tone.start = t;
                tone.duration = len * gate;
                try {
                    tone.freq = tone.freqEnd = NoteFrequency(n[0].get<std::string>());
                } catch (const std::invalid_argument& e) {
                    rd.Fail(nw, e.what());
                }
                out.tones.push_back(tone);
            }
            t += len;
        }
    // `t` began at the layer's start, so that offset counts towards the limit too.
    if (t > kMaxSeconds) rd.Fail(where, "the notes run longer than " + std::to_string(kMaxSeconds) + " s");
}

// Small fixed generator: the same seed gives the same noise on every machine.
struct NoiseSource {
    uint32_t state;
    // Zero has to be replaced: shifts and xors of zero give zero, and the generator would stay
    // there for good.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float WaveValue(Wave w, double phase, float duty) {
    // Only the fraction of the phase matters, so callers may let it grow without wrapping it.
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
    case Wave::Square: return p < duty ? 1.0f : -1.0f;
    case Wave::Triangle: {
        // The shift by three quarters makes the wave start at 0 and rise like the sine: p = 0
        // gives q = 0.75 and value 0, p = 0.25 gives q = 0 and the peak of 1.
        const double q = std::fmod(p + 0.75, 1.0);
        return static_cast<float>(4 * std::abs(q - 0.5) - 1);
    }
    case Wave::Saw: return static_cast<float>(2 * std::fmod(p + 0.5, 1.0) - 1);
    case Wave::Noise: return 0;
    }
    return 0;
}

// Adds one tone to `out`, including its release after the duration. Past the end of the buffer the
// tone is cut, or with `wrap` carried round to the beginning, so that the tail of a looping sound
// is heard under its next pass: in 1000 frames, frame 1010 lands on 10.
void RenderTone(const Tone& t, int rate, uint32_t seed, bool wrap, std::vector<float>& out) {
    const size_t total = static_cast<size_t>((t.duration + t.envelope.release) * rate);
    const size_t first = static_cast<size_t>(std::llround(static_cast<double>(t.start) * rate));
    // The wrap below takes a remainder by the buffer's size, which must not be zero.
    if (out.empty()) return;
    NoiseSource noise(seed);
    float held = noise.Next();
    double phase = 0;
    float filtered = 0;
    for (size_t n = 0; n < total; ++n) {
        size_t at = first + n;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const float time = static_cast<float>(n) / rate;
        // Stops at 1, so pitch and filter hold their end values during the release.
        const float u = t.duration > 0 ? std::min(time / t.duration, 1.0f) : 1.0f;
        // The exponential sweep needs both ends above zero for its ratio and otherwise falls back
        // to the linear one. Halfway from 200 to 800 Hz it gives 400, the linear sweep 500.
        const float f = t.expSweep && t.freq > 0 && t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, u)
                                                                   : t.freq + (t.freqEnd - t.freq) * u;
        float v;
        if (t.wave == Wave::Noise) {
            const double before = phase;
            // The frequency sets how often the random value changes: 4410 Hz at a rate of 44100
            // holds each for about ten samples.
            phase += f > 0 ? static_cast<double>(f) / rate : 1.0;
            if (std::floor(phase) != std::floor(before)) held = noise.Next();
            v = held;
        } else {
            v = WaveValue(t.wave, phase, t.duty);
            // Adding up the phase step by step keeps the wave continuous while the frequency
            // sweeps; computing it from the time and the current frequency would make it jump.
            phase += static_cast<double>(f) / rate;
        }
        if (t.lowpass > 0) {
            const float cut = t.lowpass + (t.lowpassEnd - t.lowpass) * u;
            // Smoothing factor of a one-pole filter: a higher cutoff brings it nearer to 1 and
            // lets the input through, while a cutoff of 0 makes it 0 and freezes the output.
            const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cut / rate);
            filtered += a * (v - filtered);
            v = filtered;
        }
        out[at] += v * t.volume * t.envelope.Level(time, t.duration);
    }
}
}  // namespace

SynthRecipe ParseRecipe(const json& j, const std::string& source) {
    Reader rd{source};
    rd.Keys(j, {"sampleRate", "volume", "seed", "length", "loop", "layers"}, "recipe");
    SynthRecipe r;
    r.sampleRate = static_cast<int>(rd.Whole(j, "sampleRate", 44100, "recipe", 8000, 96000));
    r.volume = rd.Num(j, "volume", 1, "recipe", 0, 4);
    r.seed = static_cast<uint32_t>(rd.Whole(j, "seed", 1, "recipe", 0, std::numeric_limits<uint32_t>::max()));
    r.length = rd.Num(j, "length", 0, "recipe", 0, kMaxSeconds);
    if (auto l = j.find("loop"); l != j.end()) r.loop = ContentBool(*l, source, "recipe: loop");
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty())
        rd.Fail("recipe", "needs a non-empty \"layers\" list");
    for (size_t i = 0; i < layers->size(); ++i) ParseLayer(rd, (*layers)[i], "layers[" + std::to_string(i) + "]", r);
    return r;
}

std::shared_ptr<AudioClip> MeasureRecipe(const SynthRecipe& r, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = 1;
    clip->sampleRate = r.sampleRate;
    float length = r.length;
    // Without a set length the clip lasts until the last tone's release ends: start 0.5, duration
    // 1 and release 0.5 give 2 s, or 88200 frames at 44100.
    if (length <= 0)
        for (const Tone& t : r.tones) length = std::max(length, t.start + t.duration + t.envelope.release);
    clip->framesWithoutSamples = static_cast<size_t>(std::ceil(length * r.sampleRate));
    return clip;
}

std::shared_ptr<AudioClip> RenderRecipe(const SynthRecipe& r, const std::string& name) {
    auto clip = MeasureRecipe(r, name);
    clip->samples.assign(clip->framesWithoutSamples, 0.0f);
    clip->framesWithoutSamples = 0;
    // The tone's index goes into the seed, so noise layers of one recipe differ from each other
    // yet come out the same on each rendering.
    for (size_t i = 0; i < r.tones.size(); ++i)
        RenderTone(r.tones[i], r.sampleRate, r.seed * 2654435761u + static_cast<uint32_t>(i) + 1u, r.loop,
                   clip->samples);
    // Limited only after all tones are summed, since peaks of one may be cancelled by another.
    for (float& s : clip->samples) s = std::clamp(s * r.volume, -1.0f, 1.0f);
    return clip;
}

}  // namespace rw
