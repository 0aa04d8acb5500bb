// The shared operations the track and the hero use: worn item models, renderer
// switches, the head-start lock, one-shot sounds with the coin pitch, and the
// road message.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/gradient.h"
#include "engine/ui/text.h"
#include "engine/ui/image.h"
#include "game/hero/button_item_buy.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/world/item_add_hero.h"
#include "game/world/play_audio_on_enable.h"

using rw::Modules;

namespace {

// Calls the shared operations in Modules directly and checks what they leave on bones, renderers,
// buttons, labels and audio emitters. These operations read and write static state, so the fixture
// resets it on both sides of each test and the tests fill in just the fields they need. SoundTest
// adds a clip and four emitters, and advances the engine clock because the pitch of coin sounds
// depends on the time between them.
class ModulesOpsTest : public ::testing::Test {
protected:
    void SetUp() override { Modules::ResetForTests(); }
    void TearDown() override { Modules::ResetForTests(); }
    rw::GameObject* Child(rw::GameObject* parent, const std::string& name) {
        // A child follows its parent in being a template or a live object.
        rw::GameObject* go = engine.CreateObject(name, parent->isTemplate());
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    rw::Engine engine;
};

TEST_F(ModulesOpsTest, ItemModelGoesOnTheBoneTheTableGivesForTheBody) {
    rw::GameObject* hero = engine.CreateObject("Hero");
    hero->transform()->SetPosition(glm::vec3(2, 0, 0));
    // Two levels below the hero, so the bone is found only if the search goes deeper than direct
    // children.
    rw::GameObject* spine = Child(Child(hero, "Hips"), "Spine");
    spine->transform()->SetLocalPosition(glm::vec3(0, 1, 0));
    rw::GameObject* magnet = engine.CreateObject("MagnetModel", true);
    // A scale other than 1 lets the checks tell the model's own scale from the one in the table.
    magnet->transform()->SetLocalScale(glm::vec3(2.0f));
    auto* table = magnet->AddComponent<rw::ItemAddHero>();
    rw::SetupItemBody entry;
    entry.codeBody = "002";
    entry.nameBoneAdd = "Spine";
    entry.localPoint = {0, 0.5f, -0.2f};
    entry.localAngle = {0, 90, 0};
    entry.localScale = {1, 2, 3};
    table->setupItem = {entry};

    // The table has an entry for body 002 only, so body 001 gets no model and the bone stays
    // empty.
    EXPECT_EQ(Modules::SetModelUseItem(hero->transform(), "001", magnet, "Magnet", true), nullptr);
    EXPECT_EQ(spine->transform()->childCount(), 0u);

    rw::GameObject* worn = Modules::SetModelUseItem(hero->transform(), "002", magnet, "Magnet", true);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->name(), "Magnet");
    EXPECT_EQ(worn->transform()->parent(), spine->transform());
    EXPECT_EQ(worn->transform()->localPosition(), glm::vec3(0, 0.5f, -0.2f));
    EXPECT_NEAR(worn->transform()->localEulerAngles().y, 90.0f, 1e-3);
    // With the last argument true the two scales are multiplied: 2 times (1, 2, 3) gives (2, 4,
    // 6). With false, as below, the model keeps its own 2.
    EXPECT_EQ(worn->transform()->localScale(), glm::vec3(2, 4, 6));
    rw::GameObject* plain = Modules::SetModelUseItem(hero->transform(), "002", magnet, "Plain", false);
    EXPECT_EQ(plain->transform()->localScale(), glm::vec3(2.0f));
    // A body without a bone of that name gets nothing.
    entry.nameBoneAdd = "Tail";
    // The table holds a copy of entry, so the changed bone name has to be assigned again to take
    // effect.
    table->setupItem = {entry};
    EXPECT_EQ(Modules::SetModelUseItem(hero->transform(), "002", magnet, "Magnet", true), nullptr);
}

TEST_F(ModulesOpsTest, RendererSwitchSkipsTheNamedSubtrees) {
    rw::GameObject* root = engine.CreateObject("Hero");
    rw::GameObject* body = Child(root, "Body");
    rw::GameObject* skis = Child(root, "Skis");
    // Lies below the excluded name without bearing it, which shows that the exclusion covers
    // everything underneath.
    rw::GameObject* skisPart = Child(skis, "Board");
    for (rw::GameObject* go : {root, body, skis, skisPart}) go->AddComponent<rw::MeshRenderer>();
    Modules::SetAllRenderer(root->transform(), {"Skis"}, false);
    EXPECT_FALSE(root->GetComponent<rw::MeshRenderer>()->enabled());
    EXPECT_FALSE(body->GetComponent<rw::MeshRenderer>()->enabled());
    EXPECT_TRUE(skis->GetComponent<rw::MeshRenderer>()->enabled());
    EXPECT_TRUE(skisPart->GetComponent<rw::MeshRenderer>()->enabled());
    // An empty list excludes nothing, so this switches the renderers back on.
    Modules::SetAllRenderer(root->transform(), {}, true);
    EXPECT_TRUE(body->GetComponent<rw::MeshRenderer>()->enabled());
}

TEST_F(ModulesOpsTest, HeadStartLockFollowsTheAllowFlagAndIgnoresRepeats) {
    rw::GameObject* buttons = engine.CreateObject("Buttons");
    // Found by the boost each button buys, not by its name.
    rw::GameObject* headStart = Child(buttons, "Button0");
    rw::GameObject* booster = Child(buttons, "Button1");
    // The score booster has a lock of its own, which must stay untouched when the head start is
    // unlocked.
    booster->AddComponent<rw::ButtonItemBuy>()->codeItem = "scoreBooster";
    headStart->AddComponent<rw::ButtonItemBuy>()->codeItem = "headStart";
    rw::GameObject* lock = Child(headStart, "IconLock");
    auto* icon = lock->AddComponent<rw::Image>();
    rw::GameObject* part = Child(lock, "Chain");
    rw::GameObject* otherLock = Child(booster, "IconLock");
    Modules::containButtonBuy = buttons;
    Modules::SetAllowHoverbike(false);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(part->activeSelf());
    Modules::SetAllowHoverbike(true);
    // Unlocking disables the icon's image and switches off the lock's child; locking does the
    // reverse.
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(part->activeSelf());
    EXPECT_TRUE(otherLock->activeSelf());
    // The same value again changes nothing on screen.
    part->SetActive(true);
    Modules::SetAllowHoverbike(true);
    EXPECT_TRUE(part->activeSelf());
}

TEST_F(ModulesOpsTest, RoadMessageShowsBothLabelsInTheLanguageWithAnOrangeEnd) {
    rw::GameObject* panel = engine.CreateObject("TextEffectBonus");
    // Hidden beforehand, so the message itself must bring the panel up.
    panel->SetActive(false);
    Child(panel, "Background");
    // The labels sit one level further down and after another child, so they cannot be found by
    // taking the panel's first child.
    rw::GameObject* labels = Child(panel, "Labels");
    rw::Text* texts[2];
    rw::Gradient* gradients[2];
    for (int i = 0; i < 2; ++i) {
        rw::GameObject* l = Child(labels, i == 0 ? "Upper" : "Lower");
        texts[i] = l->AddComponent<rw::Text>();
        gradients[i] = l->AddComponent<rw::Gradient>();
    }
    Modules::panelTextEffectBonus = panel;
    // Language 1 picks the second entry of each text table, here the French one.
    Modules::indexLanguage = 1;
    // These tables are shared with other tests and lie outside Modules, so they are saved here and
    // put back straight after the call.
    const auto savedBonus = rw::AllLanguages::playBonus;
    const auto savedRoad = rw::AllLanguages::playRoad;
    rw::AllLanguages::playBonus = {"BONUS", "BONUS-FR"};
    rw::AllLanguages::playRoad = {"ROAD", "ROUTE"};
    Modules::ShowMessageBonusRoad(2);
    rw::AllLanguages::playBonus = savedBonus;
    rw::AllLanguages::playRoad = savedRoad;
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(texts[0]->text, "BONUS-FR");
    EXPECT_EQ(texts[1]->text, "ROUTE");
    for (auto* g : gradients) EXPECT_EQ(g->EndColor, glm::vec4(1.0f, 0.59f, 0.0f, 1.0f));
    EXPECT_EQ(Modules::oldTypeMessage, 2);
}

// Gives the sound tests four emitters that are silent at first. The clip lasts one second, so
// sounds started a few frames apart overlap and can be counted through the emitters still playing.
class SoundTest : public ModulesOpsTest {
protected:
    void SetUp() override {
        ModulesOpsTest::SetUp();
        auto c = std::make_shared<rw::AudioClip>();
        c->samples.assign(44100, 0.0f);  // one second
        clip = c;
        rw::GameObject* pool = engine.CreateObject("Emitters");
        for (int i = 0; i < 4; ++i) {
            auto* s = Child(pool, "E" + std::to_string(i))->AddComponent<rw::AudioSource>();
            s->playOnAwake = false;
            emitters.push_back(s);
            Modules::audioSource.emplace_back(s);
        }
        // 20 frames of 0.05 s.
        Frames(20, 0.05);  // the clock at 1 s
    }
    // Pitches of the emitters now playing, in pool order.
    std::vector<float> Playing() const {
        std::vector<float> out;
        for (auto* e : emitters)
            if (e->isPlaying()) out.push_back(e->pitch);
        return out;
    }
    void StopAll() {
        for (auto* e : emitters) e->Stop();
    }
    std::shared_ptr<const rw::AudioClip> clip;
    std::vector<rw::AudioSource*> emitters;
};

TEST_F(SoundTest, QuickCoinsRiseInPitchAndAPauseStartsAgain) {
    for (int i = 0; i < 3; ++i) {
        Modules::PlayAudioClipFree(clip, true);
        Frames(3, 0.05);  // 0.15 s apart
    }
    // Each coin within the streak adds 0.04 to the starting pitch of 0.75. The three sounds span
    // 0.45 s, so all of them are still playing.
    const std::vector<float> want{0.75f, 0.79f, 0.83f};
    ASSERT_EQ(Playing().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Playing()[i], want[i], 1e-5);
    StopAll();
    // After a whole second the streak is over and the next coin is back at 0.75.
    Frames(20, 0.05);
    Modules::PlayAudioClipFree(clip, true);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_NEAR(Playing()[0], 0.75f, 1e-5);
    // 0.05 s later: silent, and the streak does not advance.
    Frames(1, 0.05);
    Modules::PlayAudioClipFree(clip, true);
    EXPECT_EQ(Playing().size(), 1u);
    EXPECT_NEAR(Modules::pitchCoin, 0.75f, 1e-5);
}

TEST_F(SoundTest, TheStreakTopsOutAndOrdinarySoundsPlayAtNormalPitch) {
    for (int i = 0; i < 7; ++i) {
        // Frees the emitters, as seven sounds would not fit into four, and leaves the latest coin
        // as the only one playing.
        StopAll();
        Modules::PlayAudioClipFree(clip, true);
        Frames(3, 0.05);
    }
    // The sixth coin reaches 0.75 + 5 * 0.04 = 0.95. The seventh would be 0.99 without the upper
    // limit.
    EXPECT_NEAR(Playing()[0], 0.95f, 1e-5);
    StopAll();
    Modules::PlayAudioClipFree(clip, false);
    // An ordinary sound sets the pitch back to 1, even on an emitter that last played a raised
    // coin.
    EXPECT_EQ(Playing(), std::vector<float>{1.0f});
}

TEST_F(SoundTest, NothingPlaysWhenSoundsAreOffOrEveryEmitterIsBusy) {
    Modules::volumeAction = 0;
    Modules::PlayAudioClipFree(clip, false);
    Modules::PlayAudioClipFree(clip, true);
    EXPECT_TRUE(Playing().empty());
    Modules::volumeAction = 1;
    // Five requests meet four emitters, and the fifth gets none.
    for (int i = 0; i < 5; ++i) Modules::PlayAudioClipFree(clip, false);
    EXPECT_EQ(Playing().size(), 4u);
    // No check follows: the call just has to return when given a null clip.
    Modules::PlayAudioClipFree(nullptr, false);
}

TEST_F(SoundTest, LoopingMusicGetsAnEmitterAndFollowsTheMusicSetting) {
    rw::GameObject* holder = engine.CreateObject("Music");
    Modules::volumeBackground = 0;
    Modules::PlayAudioClipLoop(clip, holder->transform());
    // The holder had no source before, so the call must have added one.
    auto* source = holder->GetComponent<rw::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    // With music turned off the loop still runs at volume 0.
    EXPECT_TRUE(source->isPlaying());
    Modules::volumeBackground = 1;
    Modules::PlayAudioClipLoop(clip, holder->transform());
    std::vector<rw::AudioSource*> all;
    holder->GetComponents(all);
    // The second call reuses the source it finds and updates its volume; a second source would
    // play the music twice.
    EXPECT_EQ(all.size(), 1u);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST_F(SoundTest, PopUpsSoundTheBonusTextEachTimeTheyAppear) {
    // The cast is needed because the fixture keeps the clip as const and this field does not.
    Modules::audioBonusText = std::const_pointer_cast<rw::AudioClip>(clip);
    rw::GameObject* popup = engine.CreateObject("Popup");
    popup->AddComponent<rw::PlayAudioOnEnable>();
    // Checked without running a frame: adding the component to an active object is enough to start
    // the sound.
    EXPECT_EQ(Playing(), std::vector<float>{1.0f});
    popup->SetActive(false);
    popup->SetActive(true);
    // No time has passed, so the first sound is still playing and the second appearance takes
    // another emitter.
    EXPECT_EQ(Playing().size(), 2u);
}

}  // namespace
