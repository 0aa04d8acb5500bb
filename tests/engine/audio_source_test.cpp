// Audio sources and the voice pool, with no device (headless), OpenAL's null
// device, and the loopback device whose output the tests can hear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"

namespace {

// OpenAL reads its driver list once, at its first use: make it the silent
// null driver for the whole test program (unless the caller chose one).
const bool kQuietOpenAl = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

// A sine at 0.8 of full scale. The low default rate keeps the clips small for tests that only
// follow time; the tests that listen pass 44100.
std::shared_ptr<rw::AudioClip> Tone(float seconds, float hz = 440, int rate = 8000) {
    auto c = std::make_shared<rw::AudioClip>();
    c->sampleRate = rate;
    c->samples.resize(static_cast<size_t>(seconds * rate));
    // The product is a double before it is divided by the rate, so no integer division takes
    // place, and each sample is computed from its index without adding up rounding errors.
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return c;
}

struct World {
    rw::Engine engine;
    // This asks the engine for its audio system, so it has to be declared after the engine.
    rw::AudioSystem& audio = engine.GetSystem<rw::AudioSystem>();
    explicit World(rw::AudioOutput out) {
        // With None, Open is not called and device stays true, so the headless run is not mistaken
        // for a missing device and skipped.
        if (out != rw::AudioOutput::None && !audio.Open(out)) device = false;
    }
    // Default initialisers run before the constructor body, so a false set there after a failed
    // Open is not overwritten.
    bool device = true;
    // The source comes back with its clip set but without a call to Play. A null clip is allowed,
    // for sources that only play one-shots.
    rw::AudioSource* Source(const std::string& name, std::shared_ptr<rw::AudioClip> clip = nullptr) {
        auto* s = engine.CreateObject(name)->AddComponent<rw::AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    void Run(float seconds, float dt = 0.1f) {
        // The small slack stops a rounded sum of dt from causing an extra frame. Run(0.5f) ticks
        // at 0, 0.1, 0.2, 0.3 and 0.4, and not again when t is about 0.5.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Tick(dt);
    }
};

class AudioOutputs : public testing::TestWithParam<rw::AudioOutput> {
protected:
    void SetUp() override {
        world = std::make_unique<World>(GetParam());
        // A skip in SetUp also skips the test body, so the bodies can use the world without
        // checking the device themselves.
        if (!world->device) GTEST_SKIP() << "OpenAL's null device is not available";
        EXPECT_EQ(world->audio.hasDevice(), GetParam() != rw::AudioOutput::None);
    }
    std::unique_ptr<World> world;
};

// The clip lasts one second and its time moves by pitch times game time. Pitch 2 for 0.6 seconds
// would reach 1.2, so the clip has ended and its time is back at 0. A loop keeps the remainder:
// 1.5 times 1.0 leaves 0.5.
TEST_P(AudioOutputs, TimeFollowsPitchAndClipsEndUnlessLooping) {
    struct Case {
        float pitch;
        bool loop;
        float seconds, time;
        bool playing;
    } cases[] = {
        {1, false, 0.5f, 0.5f, true},   {2, false, 0.4f, 0.8f, true},  {2, false, 0.6f, 0, false},
        {0.5f, false, 1.5f, 0.75f, true}, {1, false, 1.1f, 0, false},  {1, true, 1.3f, 0.3f, true},
        {1.5f, true, 1.0f, 0.5f, true},
        // Below zero the pitch holds at zero: the clip sounds on without moving.
        {-1, false, 2.0f, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << k.pitch << " loop " << k.loop << " for " << k.seconds);
        rw::AudioSource* s = world->Source("S", Tone(1.0f));
        s->pitch = k.pitch;
        s->loop = k.loop;
        s->Play();
        // Playing counts from the call to Play, before any Tick.
        EXPECT_TRUE(s->isPlaying());
        world->Run(k.seconds);
        EXPECT_EQ(s->isPlaying(), k.playing);
        EXPECT_NEAR(s->time(), k.time, 1e-3);
        s->Stop();
        EXPECT_FALSE(s->isPlaying());
        // Every case makes its own source, so the old one is removed before the next is created.
        world->engine.DestroyImmediate(s->gameObject());
    }
}

TEST_P(AudioOutputs, OneShotsLayerOnTopAndStopWithTheSource) {
    rw::AudioSource* s = world->Source("S");
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // no clip: nothing
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(Tone(0.3f), 0.5f);
    s->PlayOneShot(Tone(0.6f));
    // Each one-shot takes a voice of its own, so the second does not cut off the first.
    EXPECT_EQ(world->audio.activeVoices(), 2);
    // After 0.4 seconds the 0.3 second shot has given back its voice. After 0.7 the other one has
    // too, and only then does the source stop counting as playing.
    world->Run(0.4f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(world->audio.activeVoices(), 1);
    world->Run(0.3f);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(Tone(1.0f));
    // Stop frees the voices of the one-shots at once, without waiting for a Tick.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(world->audio.activeVoices(), 0);
}

TEST_P(AudioOutputs, PauseHoldsAndInactiveObjectsFallSilent) {
    rw::AudioSource* s = world->Source("S", Tone(1.0f));
    s->Play();
    world->Run(0.3f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Five frames pass while paused and the time stays at 0.3. UnPause goes on from there, so 0.2
    // seconds more give 0.5.
    world->Run(0.5f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-3);
    s->UnPause();
    world->Run(0.2f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    // A stopped game clock holds every sound.
    rw::Time::SetTimeScale(0);
    // The frames still run but bring no game time. Unlike after Pause, the source still counts as
    // playing.
    world->Run(1.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    // The scale is set through a static call and does not belong to this world, so it is put back
    // to 1.
    rw::Time::SetTimeScale(1);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // an inactive source cannot play
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;
    // Activating the object again with playOnAwake set starts the clip from the beginning; it does
    // not go on from 0.5.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0, 1e-6);
    s->SetTime(0.75f);
    EXPECT_NEAR(s->time(), 0.75f, 1e-6);
}

TEST_P(AudioOutputs, AFullPoolStealsTheOldestOneShotOrDropsTheSound) {
    const auto clip = Tone(5.0f);
    std::vector<rw::AudioSource*> loops;
    // The looping clips leave exactly two voices free and do not end by themselves, so the counts
    // below depend only on the one-shots and the clips added later.
    for (int i = 0; i < rw::AudioSystem::kVoices - 2; ++i) {
        loops.push_back(world->Source("Loop" + std::to_string(i), clip));
        loops.back()->loop = true;
        loops.back()->Play();
    }
    rw::AudioSource* shots = world->Source("Shots");
    const auto first = Tone(2.0f), second = Tone(3.0f);
    shots->PlayOneShot(first);
    // The frame between the two shots makes the first one clearly the older.
    world->engine.Tick(0.1);
    shots->PlayOneShot(second);
    EXPECT_EQ(world->audio.activeVoices(), rw::AudioSystem::kVoices);
    // The oldest one-shot (the 2 s one) makes room.
    shots->PlayOneShot(Tone(0.5f));
    EXPECT_EQ(world->audio.stolenCount(), 1);
    // The 3 second shot began after the first Tick and is now 2.5 seconds in, so it still sounds.
    // With the short one gone, exactly one voice is free.
    world->Run(2.5f);  // the short one-shot has ended, the 3 s one sounds on
    EXPECT_TRUE(shots->isPlaying());
    EXPECT_EQ(world->audio.activeVoices(), rw::AudioSystem::kVoices - 1);
    rw::AudioSource* late = world->Source("Late", clip);
    // This takes the last free voice, so the next source finds the pool full.
    late->Play();
    // A clip also takes over a one-shot when nothing is free.
    rw::AudioSource* later = world->Source("Later", clip);
    later->Play();
    EXPECT_TRUE(late->isPlaying());
    EXPECT_TRUE(later->isPlaying());
    // The 3 second shot was the only one-shot left, so it had to give up its voice.
    EXPECT_FALSE(shots->isPlaying());
    EXPECT_EQ(world->audio.stolenCount(), 2);
    // Every voice is now a looping clip: a new sound is refused and counted.
    rw::AudioSource* refused = world->Source("Refused", clip);
    refused->Play();
    // Clips started with Play do not give up their voices, so both this and the Play before it are
    // refused, which makes two drops.
    refused->PlayOneShot(clip);
    EXPECT_FALSE(refused->isPlaying());
    EXPECT_EQ(world->audio.droppedCount(), 2);
    for (rw::AudioSource* s : loops) EXPECT_TRUE(s->isPlaying());
}

TEST_P(AudioOutputs, ContentAuthorsSourcesBySoundName) {
    // The component types must be registered before BuildObjects can find "AudioSource" by name.
    rw::RegisterAudioComponents();
    const auto objs = nlohmann::json::parse(R"([{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "menu_tune", "loop": true, "volume": 0.5}]}])");
    rw::GameObject* go = rw::Content::BuildObjects(objs, "inline", false).front();
    auto* s = go->GetComponent<rw::AudioSource>();
    // ASSERT leaves the test here, as the next line would follow a null pointer.
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name, "menu_tune");
    EXPECT_TRUE(s->isPlaying());  // plays on awake
    const auto bad = nlohmann::json::parse(R"([{"name": "X", "components": [
        {"type": "AudioSource", "clip": "no_such_sound"}]}])");
    // An unknown sound name makes the build throw, so a typing error in content shows up at load
    // and not as silence.
    EXPECT_THROW(rw::Content::BuildObjects(bad, "inline", false), rw::ContentError);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioOutputs, testing::Values(rw::AudioOutput::None, rw::AudioOutput::Default),
                         [](const testing::TestParamInfo<rw::AudioOutput>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the outputs are spelled out.
                             return i.param == rw::AudioOutput::None ? "NoDevice" : "NullDevice";
                         });

TEST(AudioSource, StateIsTheSameWithAndWithoutADevice) {
    // Both sources are recorded after every frame, and each run gets its own world, which is gone
    // before the other run starts.
    auto trace = [](rw::AudioOutput out) {
        World w(out);
        std::vector<std::pair<bool, float>> t;
        rw::AudioSource* a = w.Source("A", Tone(0.5f));
        rw::AudioSource* b = w.Source("B", Tone(0.8f));
        a->pitch = 1.3f;
        a->Play();
        for (int f = 0; f < 40; ++f) {
            if (f == 5) b->PlayOneShot(Tone(0.25f));
            if (f == 10) b->Play();
            // At this point A has played 20 frames at pitch 1.3, about 0.43 of its 0.5 seconds, so
            // this restarts a clip that is still sounding.
            if (f == 20) a->Play();
            w.engine.Tick(1.0 / 60);
            t.push_back({a->isPlaying(), a->time()});
            t.push_back({b->isPlaying(), b->time()});
        }
        return t;
    };
    // The floats are compared exactly, so a playback time read back from the device instead of the
    // game clock would show up here.
    EXPECT_EQ(trace(rw::AudioOutput::None), trace(rw::AudioOutput::Default));
}

// The loopback device renders what is played, so the tests can listen.
struct Listening : World {
    Listening() : World(rw::AudioOutput::Loopback) {}
    // Frequency heard in the left channel over `frames` frames at 44.1 kHz;
    // swings smaller than the mixer's dither do not count as crossings.
    float Heard(int frames, float* peak) {
        // The output is stereo with the two channels interleaved, so frame i has its left sample
        // at 2 * i.
        std::vector<int16_t> buf(static_cast<size_t>(frames) * 2);
        audio.Render(buf.data(), frames);
        int crossings = 0, side = 0;
        *peak = 0;
        for (int i = 0; i < frames; ++i) {
            const float v = buf[2 * i] / 32768.0f;
            *peak = std::max(*peak, std::abs(v));
            const int now = v > 0.01f ? 1 : v < -0.01f ? -1 : 0;
            if (now != 0 && side != 0 && now != side) ++crossings;
            // The side is kept while the signal is in the quiet band, so a swing from plus through
            // the band to minus counts as one crossing.
            if (now != 0) side = now;
        }
        // A cycle crosses zero twice. A 441 Hz tone over 4410 frames, a tenth of a second, has
        // about 88 crossings and reads as 440. One crossing more or less moves the result by 5 Hz,
        // hence the wide tolerances.
        return crossings / 2.0f / (frames / 44100.0f);
    }
};

TEST(AudioSource, LoopbackOutputSoundsAtThePitchAndFallsSilent) {
    Listening l;
    if (!l.device) GTEST_SKIP() << "no OpenAL loopback device";
    // At 44100 samples per second a 441 Hz cycle is exactly 100 samples long.
    rw::AudioSource* s = l.Source("S", Tone(2.0f, 441, 44100));
    s->Play();
    float peak = 0;
    EXPECT_NEAR(l.Heard(4410, &peak), 441, 15);
    EXPECT_GT(peak, 0.1f);
    s->pitch = 2;
    l.engine.Tick(0.01);  // the source hands its settings to the voice
    EXPECT_NEAR(l.Heard(4410, &peak), 882, 25);
    s->mute = true;
    l.engine.Tick(0.01);
    l.Heard(2205, &peak);  // the gain change may ramp over a few samples
    l.Heard(4410, &peak);
    EXPECT_LT(peak, 0.01f);
    // The source is unmuted first, so the silence that follows can only come from the system's
    // volume.
    s->mute = false;
    l.audio.SetVolume(0);
    l.engine.Tick(0.01);
    l.Heard(2205, &peak);
    l.Heard(4410, &peak);
    EXPECT_LT(peak, 0.01f);
    l.audio.SetVolume(1);
    // There is no Tick after Stop, so the voice itself must fall silent right away. With nothing
    // playing the limit is ten times lower than for the muted source.
    s->Stop();
    l.Heard(2205, &peak);
    l.Heard(4410, &peak);
    EXPECT_LT(peak, 0.001f);
}

TEST(AudioSource, TwoOpenDevicesKeepTheirOwnSounds) {
    auto first = std::make_unique<Listening>();
    if (!first->device) GTEST_SKIP() << "no OpenAL loopback device";
    // OpenAL has one current context for the whole process, so each system must select its own
    // before it plays or renders.
    Listening second;  // a newer engine, and the newer current device
    second.Source("High", Tone(2.0f, 882, 44100))->Play();
    rw::AudioSystem::StartArgs low;
    low.clip = Tone(2.0f, 441, 44100);
    // The call goes straight to the older system, with no source, while the newer device was the
    // last one opened. If the tone went to the current device, the first would stay silent and the
    // second would hear both.
    first->audio.Start(nullptr, low);
    float peak = 0;
    EXPECT_NEAR(first->Heard(4410, &peak), 441, 15);
    EXPECT_NEAR(second.Heard(4410, &peak), 882, 25);
}

}  // namespace
