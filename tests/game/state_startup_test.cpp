// Start-up's components: the resource object publishing into Modules and
// AllLanguages, the animated loading label and the frame-rate overlay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/frame_rate.h"
#include "engine/platform/input.h"
#include "engine/ui/sprite_library.h"
#include "game/state/debug_controller.h"
#include "game/state/list_resources_game.h"
#include "game/state/modules.h"
#include "game/state/resource_icons.h"
#include "game/state/text_loading.h"
#include "game/text/all_languages.h"

namespace {

using rw::AllLanguages;
using rw::Modules;

// Modules, AllLanguages and FrameRate hold static state that outlives a test, so the fixture puts
// it back on both sides of each one. The font lists are saved and restored because building a
// resource object overwrites them in place.
class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        Modules::ResetForTests();
        rw::Input::Reset(540, 960);
        fontsA_ = AllLanguages::listFontLangA;
        fontsB_ = AllLanguages::listFontLangB;
    }
    void TearDown() override {
        Modules::ResetForTests();
        // A leftover mission would break the test that pushes one and expects a size of exactly 1,
        // so these two lists are emptied by hand.
        Modules::listMissions.clear();
        Modules::listChallenge.clear();
        AllLanguages::listFontLangA = fontsA_;
        AllLanguages::listFontLangB = fontsB_;
        rw::FrameRate::targetFrameRate = 60;
        rw::FrameRate::vSyncCount = 0;
    }
    // Ticks until the summed time reaches `seconds`; a part tick counts as a whole one. The 1e-9
    // absorbs rounding in the sum: 0.3 s at 0.02 is meant to be 15 ticks, and a sum landing just
    // under 0.3 would otherwise add a sixteenth.
    void Step(double seconds, double dt = 0.02) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.Tick(dt);
    }

    rw::Engine engine;

private:
    std::vector<std::string> fontsA_, fontsB_;
};

// One resource object built from content, as the main scene writes it.
rw::ListResourcesGame* BuildResources(const nlohmann::json& fields) {
    // Registration comes first because the content below names its components by type string.
    rw::RegisterAllComponents();
    nlohmann::json component = fields;
    component["type"] = "ListResourcesGame";
    // The child gives the path "ListResources/Emitter" something to resolve to. It does not play
    // on awake, so a playing emitter later on can only come from the test's own call.
    const nlohmann::json objects = nlohmann::json::array(
        {{{"name", "ListResources"},
          {"components", nlohmann::json::array({component})},
          {"children", nlohmann::json::array({{{"name", "Emitter"},
                                                {"components", nlohmann::json::array(
                                                                   {{{"type", "AudioSource"}, {"playOnAwake", false}}})}}})}}});
    auto built = rw::Content::BuildObjects(objects, "resources", false);
    return built.at(0)->GetComponent<rw::ListResourcesGame>();
}

TEST_F(StartupTest, KindsAndFontsArePublishedByReference) {
    // No tick runs between the build and the checks, so the lists have to be filled while the
    // object is built, not in its first frame.
    rw::ListResourcesGame* res = BuildResources({{"listChallenge", {{{"value", "R"}}, {{"value", "U"}}}},
                                                 {"listFontLangA", {"NotoSans-Bold"}}});
    // What the scene wrote is already what Modules and AllLanguages read...
    ASSERT_EQ(Modules::listChallenge.size(), 2u);
    EXPECT_EQ(Modules::listChallenge[1].value, "U");
    EXPECT_EQ(AllLanguages::listFontLangA, std::vector<std::string>{"NotoSans-Bold"});
    // ...and stays so: the lists are the same lists, in copies of the object too.
    res->listMissions.push_back({});
    EXPECT_EQ(Modules::listMissions.size(), 1u);
    rw::GameObject* copy = engine.Instantiate(*res->gameObject());
    auto* copied = copy->GetComponent<rw::ListResourcesGame>();
    // Addresses are compared, not contents: two separate lists with equal entries would pass a
    // content check and then drift apart at the next write.
    EXPECT_EQ(&copied->listChallenge, &Modules::listChallenge);
    EXPECT_EQ(&copied->listFontLangB, &AllLanguages::listFontLangB);
}

TEST_F(StartupTest, StartPublishesPicturesSoundsEmittersAndTheFrameRate) {
    // Both values start away from the expected 60 and 0, so the checks at the end prove that they
    // were written.
    rw::FrameRate::targetFrameRate = 0;
    rw::FrameRate::vSyncCount = 1;
    BuildResources({{"listIconItem", {"icon_magnet", "no_such_icon"}},
                    {"iconHeadStart", "icon_hoverbike"},
                    {"audioButton", "button"},
                    {"audioPoNear", "pursuer_near"},
                    {"audioSource", {"ListResources/Emitter"}}});
    EXPECT_TRUE(Modules::listIconItem.empty()) << "nothing is published before the first frame";
    engine.Tick(0.02);

    ASSERT_EQ(Modules::listIconItem.size(), 2u);
    ASSERT_TRUE(Modules::listIconItem[0]);
    EXPECT_EQ(Modules::listIconItem[0]->name, "icon_magnet");
    // The unknown name keeps its slot as a null entry instead of being dropped, so later pictures
    // would keep their index.
    EXPECT_FALSE(Modules::listIconItem[1]) << "an unknown picture stays empty";
    ASSERT_TRUE(Modules::iconHeadStart);
    EXPECT_EQ(Modules::iconHeadStart->name, "icon_hoverbike");
    EXPECT_FALSE(Modules::iconAvatarNull) << "a picture the scene leaves out stays empty";
    ASSERT_TRUE(Modules::audioButton);
    EXPECT_EQ(Modules::audioButton->name, "button");
    EXPECT_GT(Modules::audioPoNear->length(), 0.0f);
    EXPECT_FALSE(Modules::audioRocket);
    ASSERT_EQ(Modules::audioSource.size(), 1u);
    EXPECT_TRUE(Modules::audioSource[0]);
    EXPECT_EQ(rw::FrameRate::targetFrameRate, 60);
    EXPECT_EQ(rw::FrameRate::vSyncCount, 0);

    // The published emitters carry the one-shots.
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The call names no emitter, and just one was published, so that one has to be carrying the
    // clip.
    EXPECT_TRUE(Modules::audioSource[0]->isPlaying());
}

TEST_F(StartupTest, EveryIconIsDrawnFromItsGlyphInItsColour) {
    rw::RegisterResourceIcons();
    for (const rw::ResourceIcon& icon : rw::ResourceIcons()) {
        const rw::SpritePtr sprite = rw::SpriteLibrary::Find(icon.name);
        ASSERT_TRUE(sprite) << icon.name;
        const std::vector<uint8_t>& px = sprite->texture->pixels();
        int covered = 0;
        // Pixels are four bytes, red, green, blue, alpha. Those with alpha below 200, such as the
        // background and soft edges, are neither counted nor compared.
        for (size_t i = 0; i < px.size(); i += 4) {
            if (px[i + 3] < 200) continue;
            ++covered;
            // Packs the bytes as 0xRRGGBB to match `icon.rgb`: 255, 128, 0 becomes 0xFF8000.
            EXPECT_EQ((px[i] << 16) | (px[i + 1] << 8) | px[i + 2], static_cast<int>(icon.rgb)) << icon.name;
        }
        const int pixels = static_cast<int>(px.size() / 4);
        // With 4096 pixels, for example, the glyph has to cover between 410 and 4095 of them.
        EXPECT_GT(covered, pixels / 10) << icon.name << " shows its glyph";
        EXPECT_LT(covered, pixels) << icon.name << " is a glyph, not a filled square";
    }
}

TEST_F(StartupTest, LoadingLabelCyclesItsDotsAndRestartsFromNone) {
    AllLanguages::Load(RW_CONTENT_DIR);
    auto* label = engine.CreateObject("Label")->AddComponent<rw::Text>();
    auto* loading = label->gameObject()->AddComponent<rw::TextLoading>();
    loading->textLoading = label;
    loading->CallStart();
    const std::string word = AllLanguages::topLoading.at(Modules::indexLanguage);
    // With an empty word the mark at 3.3 s would also match a label that shows nothing at all.
    ASSERT_FALSE(word.empty());

    struct Mark {
        double at;  // seconds after CallStart
        std::string shown;
    };
    // Each mark lies 0.3 s past a whole second, clear of the moment the dots change, so a tick of
    // rounding cannot matter. The pattern repeats after four seconds, hence the same text at 0.3
    // and 4.3.
    const Mark marks[] = {{0.3, word + "."}, {1.3, word + ".."}, {2.3, word + "..."}, {3.3, word},
                          {4.3, word + "."}};
    double now = 0;
    for (const Mark& m : marks) {
        // Marks count from CallStart while Step takes a duration, so only the gap since the
        // previous mark is run.
        Step(m.at - now);
        now = m.at;
        EXPECT_EQ(label->text, m.shown) << "at " << m.at << " s";
    }

    // Twice in a row: one cycle, from no dots.
    loading->CallStart();
    // If the first cycle survived this second call, both would add dots and the count would be 2
    // after 0.3 s instead of 1.
    loading->CallStart();
    Step(0.3);
    EXPECT_EQ(loading->numDots, 1);
    Step(1.0);
    EXPECT_EQ(label->text, word + "..") << "a single cycle steps once a second";
}

// Numbers 1 to n joined by newlines with none at the end, so n lines hold n - 1 newlines: Lines(3)
// is "1\n2\n3", and Lines(0) is empty.
std::string Lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "\n" : "") + std::to_string(i);
    return s;
}

TEST(DebugOverlay, KeepsTheLastThirtyLines) {
    struct Case {
        std::string text, kept;
    };
    // For 45 lines the first 15 must go. Lines(15) has 21 digits and 14 newlines, 35 characters;
    // one more skips the newline after "15", so the kept text starts at "16". In the last case the
    // empty line before the newline counts as a line and stays.
    const Case cases[] = {
        {Lines(31), Lines(31).substr(2)},  // the first line goes
        {Lines(30), Lines(30)},
        {Lines(45), Lines(45).substr(Lines(15).size() + 1)},
        {"", ""},
        {"\nFPS:60", "\nFPS:60"},
    };
    for (const Case& c : cases) {
        const std::string kept = rw::DebugController::LastLines(c.text, rw::DebugController::kMaxLines);
        EXPECT_EQ(kept, c.kept) << c.text.substr(0, 20);
        EXPECT_LE(std::count(kept.begin(), kept.end(), '\n'), 29);
    }
}

TEST(DebugOverlay, FiguresAreTheFramesAverages) {
    // The sums are static, so this first call throws away whatever earlier ticks in the process
    // added.
    rw::FrameStats::Take();
    // The first figure is the whole tick, physics included. Logic is the difference of the sums:
    // (4 + 2) - (1 + 3) = 2 ms over two frames, or 1 ms each. The second tick has more physics
    // than total, so clamping each frame at zero would give 1.5 instead.
    rw::FrameStats::AddTick(0.004, 0.001);
    rw::FrameStats::AddDraw(0.010, 40);
    rw::FrameStats::AddTick(0.002, 0.003);
    rw::FrameStats::AddDraw(0.006, 60);
    const rw::FrameStats::Averages a = rw::FrameStats::Take();
    EXPECT_EQ(a.frames, 2);
    EXPECT_DOUBLE_EQ(a.logicMs, 1.0);
    EXPECT_DOUBLE_EQ(a.physicsMs, 2.0);
    EXPECT_DOUBLE_EQ(a.drawMs, 8.0);
    EXPECT_DOUBLE_EQ(a.drawCalls, 50.0);
    rw::FrameStats::Averages shown = a;
    // A fixed duration makes the text predictable: 2 / 0.032 = 62.5.
    shown.seconds = 0.032;  // two frames in 32 ms
    EXPECT_EQ(rw::DebugController::Figures(shown),
              "62.5 fps  50 draw calls\nlogic 1.00 ms  physics 2.00 ms\ndraw 8.00 ms");
    EXPECT_EQ(rw::FrameStats::Take().frames, 0) << "taking starts the sums again";
}

TEST_F(StartupTest, OverlayCountsFramesCutsItsLabelAndTogglesOnF3) {
    rw::GameObject* root = engine.CreateObject("DebugOverlay");
    rw::GameObject* panel = engine.CreateObject("Panel");
    panel->transform()->SetParent(root->transform());
    auto* label = engine.CreateObject("TextDebug")->AddComponent<rw::Text>();
    label->transform()->SetParent(panel->transform());
    auto* figures = engine.CreateObject("TextFigures")->AddComponent<rw::Text>();
    figures->transform()->SetParent(panel->transform());
    auto* debug = root->AddComponent<rw::DebugController>();
    debug->textDebug = label;
    debug->textFigures = figures;
    debug->panelOverlay = panel;
    // Awake ran when the component was added, before its label was set.
    debug->Awake();
    EXPECT_EQ(Modules::textDebug.get(), label->gameObject());

    // Frames of 1/32 s: 32 frames a second.
    constexpr double kDt = 1.0 / 32.0;
    // The extra half tick makes this 33 ticks, one beyond the full second. As 1/32 is exact in
    // binary, no rounding blurs that border.
    Step(1.0 + kDt / 2, kDt);
    EXPECT_EQ(label->text, "\nFPS:32");
    EXPECT_NE(figures->text.find("draw calls"), std::string::npos) << figures->text;

    label->text = Lines(31);
    Step(2.0, kDt);  // two more FPS lines and the 3-second cut
    // The cut leaves at most 29 newlines. The bound is 30 because an FPS line may still be
    // appended after the cut in the same stretch.
    EXPECT_LE(std::count(label->text.begin(), label->text.end(), '\n'), 30);
    for (const char* oldest : {"1\n", "2\n"})
        EXPECT_EQ(label->text.rfind(oldest, 0), std::string::npos) << "the oldest lines went first";
    EXPECT_EQ(label->text.substr(label->text.size() - 7), "\nFPS:32");

    // The panel starts out active, so the first press hides it and the second brings it back.
    for (bool shown : {false, true}) {
        rw::InputEvent f3;
        f3.kind = rw::InputEventKind::KeyDebug;
        f3.time = 0;
        rw::Input::Push(f3);
        rw::Input::BeginFrame(0);
        engine.Tick(kDt);
        EXPECT_EQ(panel->activeSelf(), shown);
    }
}

TEST_F(StartupTest, OverlayWithoutFrameRateOnlyCutsItsLabel) {
    auto* label = engine.CreateObject("TextDebug")->AddComponent<rw::Text>();
    auto* debug = label->gameObject()->AddComponent<rw::DebugController>();
    debug->textDebug = label;
    // With the frame-rate lines off, nothing but the cut changes the text, so it can be compared
    // whole.
    debug->checkFPS = false;
    label->text = Lines(30);
    Step(3.1);
    EXPECT_EQ(label->text, Lines(30)) << "exactly 30 lines are left alone";
    label->text = Lines(31);
    // This takes the clock from 3.1 s to 6.1 s, past the next cut, which shows that the cut
    // repeats.
    Step(3.0);
    EXPECT_EQ(label->text, Lines(31).substr(2));
}

}  // namespace
