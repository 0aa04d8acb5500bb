// Sound synthesis: lengths, envelopes, sweeps, notes, determinism, recipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/sound_library.h"
#include "engine/audio/synth.h"
#include "engine/core/content.h"
#include "engine/core/random.h"

namespace {

using nlohmann::json;

// Turns short JSON recipes into sound clips in memory and compares them with figures worked out by
// hand: frame counts, envelope levels, pitch and exact samples. Text goes through ParseRecipe,
// which refuses bad fields with a ContentError, and then through RenderRecipe, which makes the
// samples, or MeasureRecipe, which yields the length alone. The last tests also read the recipes
// in the "sounds" content folder, directly or by name through SoundLibrary, so a recipe added
// there is picked up without a change here.
std::shared_ptr<rw::AudioClip> Render(const std::string& text) {
    return rw::RenderRecipe(rw::ParseRecipe(json::parse(text), "test"), "test");
}

// Sign changes of the samples in [t0, t1) seconds, as a frequency in Hz.
float MeasuredFrequency(const rw::AudioClip& c, float t0, float t1) {
    // A wave changes sign twice per cycle, so half the count divided by the window's length gives
    // Hz: 100 crossings in 0.1 s are 500 Hz. One crossing more or less moves a 0.1 s reading by 5
    // Hz, which a caller's tolerance has to cover.
    const size_t a = static_cast<size_t>(t0 * c.sampleRate), b = static_cast<size_t>(t1 * c.sampleRate);
    int crossings = 0;
    // Starts one past the window's first sample because each sample is compared with its
    // predecessor. Zero counts as positive, and the index is not checked, so t1 must not lie
    // beyond the clip's end.
    for (size_t i = a + 1; i < b; ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++crossings;
    return crossings / 2.0f / (t1 - t0);
}

// Without a "length", a clip runs to the end of its layer, release included: 0.5 s plus 0.1 s at
// 8000 samples a second is 4800 frames, and a start of 0.25 s counts too. A given "length" wins
// over a longer layer, so 3 s of sound is cut to 8000 frames. Repeats multiply the notes: three
// times half a beat at 60 bpm is 1.5 s, or 12000 frames.
TEST(Synth, LengthInSamples) {
    struct Case {
        const char* recipe;
        size_t frames;
    } cases[] = {
        {R"({"sampleRate": 8000, "layers": [{"duration": 0.5, "envelope": {"release": 0.1}}]})", 4800},
        {R"({"sampleRate": 8000, "layers": [{"start": 0.25, "duration": 0.5, "envelope": {"release": 0}}]})", 6000},
        {R"({"sampleRate": 8000, "length": 1.0, "layers": [{"duration": 3}]})", 8000},
        // Four beats at 120 bpm, the last note's release after them.
        {R"({"sampleRate": 8000, "layers": [{"tempo": 120, "gate": 1, "envelope": {"release": 0.25},
             "notes": [["C4", 1], ["R", 1], ["E4", 1], ["G4", 1]]}]})", 18000},
        {R"({"sampleRate": 8000, "layers": [{"tempo": 60, "repeat": 3, "gate": 1, "envelope": {"release": 0},
             "notes": [["A4", 0.5]]}]})", 12000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.recipe);
        const auto clip = Render(k.recipe);
        EXPECT_EQ(clip->frames(), k.frames);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 8000);
        EXPECT_NEAR(clip->length(), k.frames / 8000.0f, 1e-6);
    }
}

TEST(Synth, EnvelopeShapeAtItsKeyPoints) {
    // Attack 0.1, decay 0.1 to half, held until 0.5, released over 0.2. A
    // square wave's samples are exactly plus or minus the envelope.
    const auto clip = Render(R"({"sampleRate": 10000, "layers": [{"wave": "square", "freq": 50,
        "duration": 0.5, "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    // The level at 0.15 is half-way down the decay from 1 to 0.5, so 0.75. The release runs from
    // 0.5 to 0.7: at 0.6 half of the sustain level is left, and at 0.69 a twentieth of it, 0.025.
    struct Point {
        float t, level;
    } points[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.3f, 0.5f},
                  {0.49f, 0.5f}, {0.6f, 0.25f}, {0.69f, 0.025f}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.t);
        const size_t i = static_cast<size_t>(p.t * 10000);
        // The sign depends on where the square wave is in its cycle, so only the magnitude is
        // compared. The tolerance allows for an index cut down to the sample before: during the
        // attack one sample is a step of 0.001.
        EXPECT_NEAR(std::abs(clip->samples[i]), p.level, 2e-3);
    }
    EXPECT_EQ(clip->frames(), 7000u);
}

TEST(Synth, EnvelopeReleasedDuringTheAttackStartsFromWhereItIs) {
    // The second argument of Level is the time the gate closes. Closing at 0.1 in a 0.2 attack
    // leaves the level at 0.5, and the 0.1 release falls from there, not from the full level or
    // the sustain: 0.25 after half of it, zero at its end. Times before the start are silent as
    // well.
    rw::Envelope e{0.2f, 0.1f, 0.5f, 0.1f};
    EXPECT_NEAR(e.Level(0.1f, 0.1f), 0.5f, 1e-6);   // the gate closes half-way up
    EXPECT_NEAR(e.Level(0.15f, 0.1f), 0.25f, 1e-6);
    EXPECT_EQ(e.Level(0.2f, 0.1f), 0.0f);
    EXPECT_EQ(e.Level(-0.1f, 0.1f), 0.0f);
}

TEST(Synth, SweepsMoveThePitchLinearlyOrExponentially) {
    const auto lin = Render(R"({"layers": [{"freq": 200, "freqEnd": 800, "duration": 1,
                                "envelope": {"attack": 0, "release": 0}}]})");
    const auto exp = Render(R"({"layers": [{"freq": 200, "freqEnd": 800, "sweep": "exp", "duration": 1,
                                "envelope": {"attack": 0, "release": 0}}]})");
    // Each expected value is the pitch at the middle of its window: 200 + 600 * 0.05 = 230 for the
    // first. Multiplying the current frequency by the time to get the phase would fail here, as it
    // would read about 800 Hz half-way instead of 500.
    EXPECT_NEAR(MeasuredFrequency(*lin, 0.0f, 0.1f), 230, 10);
    EXPECT_NEAR(MeasuredFrequency(*lin, 0.45f, 0.55f), 500, 10);
    EXPECT_NEAR(MeasuredFrequency(*lin, 0.9f, 1.0f), 770, 10);
    // Half-way through an exponential sweep the pitch is the geometric mean, 200 * sqrt(4) = 400,
    // where the linear one has 500.
    EXPECT_NEAR(MeasuredFrequency(*exp, 0.45f, 0.55f), 400, 10);
    const auto steady = Render(R"({"layers": [{"wave": "triangle", "freq": 330, "duration": 1}]})");
    EXPECT_NEAR(MeasuredFrequency(*steady, 0.1f, 0.9f), 330, 3);
}

// Notes are in equal temperament around A4 = 440 Hz, and the octave number changes at C, so C4
// lies nine semitones below A4: 440 * 2^(-9/12) = 261.63.
TEST(Synth, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440}, {"A5", 880}, {"A3", 220}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Bb3", 233.08f},
                 {"E6", 1318.51f}};
    for (const Case& k : cases) EXPECT_NEAR(rw::NoteFrequency(k.note), k.hz, 0.01f) << k.note;
    // A name needs a capital letter from A to G, an optional # or b, and one octave digit; a
    // missing octave, two digits or a lower-case letter throw.
    for (const char* bad : {"H4", "A", "", "A10", "Cx4", "a4", "C#"})
        EXPECT_THROW(rw::NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(Synth, SameRecipeSameSamplesAndTheGameRandomIsUntouched) {
    const char* noisy = R"({"seed": 42, "layers": [{"wave": "noise", "duration": 0.2},
                                                  {"wave": "noise", "freq": 900, "duration": 0.2}]})";
    rw::Random::InitState(7);
    const float expected = rw::Random::value();
    // Seeding again puts the game's generator back to where "expected" was drawn. If rendering
    // noise took even one number from it, the next value would differ.
    rw::Random::InitState(7);
    const auto a = Render(noisy);
    EXPECT_EQ(rw::Random::value(), expected);
    const auto b = Render(noisy);
    EXPECT_EQ(a->samples, b->samples);
    const auto c = Render(R"({"seed": 43, "layers": [{"wave": "noise", "duration": 0.2},
                                                     {"wave": "noise", "freq": 900, "duration": 0.2}]})");
    EXPECT_NE(a->samples, c->samples);
}

TEST(Synth, LoopingRecipesWrapTheirTailsToTheStart) {
    // The layer runs from 0.9 to 1.1 s in a clip of 1 s, so 0.1 s, or 800 frames at 8000, hangs
    // over the end. Looping moves that tail to the first 800 frames; without looping it is dropped
    // and those frames stay exactly zero.
    const char* base = R"({"sampleRate": 8000, "length": 1.0, "loop": %s,
        "layers": [{"start": 0.9, "duration": 0.2, "envelope": {"attack": 0, "release": 0}}]})";
    char text[512];
    std::snprintf(text, sizeof text, base, "true");
    const auto looped = Render(text);
    std::snprintf(text, sizeof text, base, "false");
    const auto cut = Render(text);
    ASSERT_EQ(looped->frames(), 8000u);
    float loopedPeak = 0, cutPeak = 0;
    for (size_t i = 0; i < 800; ++i) {
        loopedPeak = std::max(loopedPeak, std::abs(looped->samples[i]));
        cutPeak = std::max(cutPeak, std::abs(cut->samples[i]));
    }
    EXPECT_GT(loopedPeak, 0.9f);
    EXPECT_EQ(cutPeak, 0.0f);
}

TEST(Synth, RejectsBadRecipesNamingTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({})", "layers"},
        {R"({"layers": []})", "layers"},
        {R"({"layers": [{"wave": "organ"}]})", "layers[0]: wave"},
        {R"({"layers": [{"freq": -5}]})", "freq"},
        {R"({"layers": [{"freq": "high"}]})", "freq"},
        {R"({"layers": [{"duration": 1000}]})", "duration"},
        {R"({"layers": [{"envelope": {"sustain": 2}}]})", "envelope: sustain"},
        {R"({"layers": [{"envelope": {"hold": 1}}]})", "unknown key \"hold\""},
        {R"({"layers": [{"sweep": "log"}]})", "sweep"},
        {R"({"layers": [{"notes": [["Q4", 1]]}]})", "notes[0]"},
        {R"({"layers": [{"notes": [["C4", 0]]}]})", "notes[0]"},
        {R"({"layers": [{"notes": [["C4", 1]], "freq": 300}]})", "freq"},
        {R"({"layers": [{"tempo": 100}]})", "tempo"},
        {R"({"sampleRate": 100, "layers": [{}]})", "sampleRate"},
        {R"({"loop": 1, "layers": [{}]})", "loop"},
        {R"({"seed": 4294967296, "layers": [{}]})", "seed: 4294967296 is outside 0 to 4294967295"},
        {R"({"seed": -1, "layers": [{}]})", "seed: -1 is outside 0 to 4294967295"},
        {R"({"sampleRate": 44100.5, "layers": [{}]})", "sampleRate: expected a whole number"},
        {R"({"layers": [{"notes": [["C4", 1]], "repeat": 2.5}]})", "repeat: expected a whole number"},
        {R"({"layers": [{"notes": [["C4", 1e39]]}]})", "notes[0]: beats: 1e+39 is outside"},
        {R"({"volume": 1e39, "layers": [{}]})", "volume: 1e+39 is outside 0 to 4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        try {
            rw::ParseRecipe(json::parse(k.text), "bad.json");
            // Reached only when the parser took the bad recipe; the failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const rw::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(Synth, WholeNumbersAreKeptExactlyUpToTheirLimits) {
    const rw::SynthRecipe r =
        rw::ParseRecipe(json::parse(R"({"seed": 4294967295, "sampleRate": 96000, "layers": [{}]})"), "edge.json");
    // A float cannot hold 4294967295 and would round it up to 4294967296, so this fails if the
    // seed passes through one on its way.
    EXPECT_EQ(r.seed, 4294967295u);
    EXPECT_EQ(r.sampleRate, 96000);
}

// A run without sound output makes its clips without samples: each must last
// exactly as long as the rendered one, or sounds would end at other frames.
TEST(Synth, AMeasuredRecipeLastsAsLongAsItsRenderedClip) {
    // The second recipe is the awkward one: 0.37 s at 22050 is 8158.5 frames, so both functions
    // must round alike, and its layer runs past the loop's end.
    std::vector<std::string> texts = {
        R"({"sampleRate": 8000, "layers": [{"duration": 0.1}]})",
        R"({"sampleRate": 22050, "length": 0.37, "loop": true, "layers": [{"start": 0.3, "duration": 0.2}]})",
        R"({"layers": [{"wave": "triangle", "tempo": 120, "start": 0.05, "repeat": 2,
                        "notes": [["C5", 1], ["R", 0.5], ["E5", 0.5]], "envelope": {"release": 0.3}}]})"};
    for (const auto& f : std::filesystem::directory_iterator(rw::Content::Resolve("sounds")))
        if (f.path().extension() == ".json") {
            std::ifstream in(f.path());
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        const rw::SynthRecipe r = rw::ParseRecipe(json::parse(text), "test");
        const auto rendered = rw::RenderRecipe(r, "test");
        const auto measured = rw::MeasureRecipe(r, "test");
        // With no samples present, frames() has to come from the measured length and not from the
        // size of the sample list.
        EXPECT_TRUE(measured->samples.empty());
        EXPECT_GT(measured->frames(), 0u);
        EXPECT_EQ(measured->frames(), rendered->frames());
        EXPECT_EQ(measured->length(), rendered->length());
        EXPECT_EQ(measured->sampleRate, rendered->sampleRate);
        EXPECT_EQ(measured->channels, rendered->channels);
    }
}

TEST(Synth, ShippedSoundsRenderAudibleAndInRange) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    } cases[] = {{"coin", 0.1f, 0.6f},   {"jump", 0.1f, 0.6f},   {"land", 0.05f, 0.5f},
                 {"swipe", 0.1f, 0.5f},  {"crash", 0.3f, 1.5f},  {"button", 0.01f, 0.2f},
                 {"powerup", 0.3f, 1.5f}, {"menu_tune", 8, 16},  {"run_tune", 8, 16}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto clip = rw::SoundLibrary::Get(k.name);
        // Compares the pointers, so a second call must return the same clip and not an equal one
        // rendered again.
        EXPECT_EQ(rw::SoundLibrary::Get(k.name), clip);  // made once
        EXPECT_GE(clip->length(), k.minSeconds);
        EXPECT_LE(clip->length(), k.maxSeconds);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
    // Every recipe in the folder loads.
    for (const auto& f : std::filesystem::directory_iterator(rw::Content::Resolve("sounds")))
        if (f.path().extension() == ".json") {
            EXPECT_NO_THROW(rw::SoundLibrary::Get(f.path().stem().string())) << f.path();
        }
    // A name that climbs out of the folder and a name with no recipe both end in a ContentError.
    EXPECT_THROW(rw::SoundLibrary::Get("../scenes/demo"), rw::ContentError);
    EXPECT_THROW(rw::SoundLibrary::Get("no_such_sound"), rw::ContentError);
}

}  // namespace
