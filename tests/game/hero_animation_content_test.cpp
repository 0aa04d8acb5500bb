// The hero template's clips as content: every clip field names a clip of its
// player and a clip file, every curve reaches a bone of the hero, lists hold
// variants, and the clips read as what they are (a run runs, a roll tucks, a
// crash ends on the ground).
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/state_dump.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;

// The real hero template in its own engine, with helpers that list its clip fields and pose it at
// a chosen moment of a clip.
struct HeroTemplate {
    rw::Engine engine;
    rw::GameObject* hero;
    rw::HeroController* ctl;
    rw::Animation* anim;

    HeroTemplate() {
        hero = rwtest::LoadHeroTemplate(engine);
        ctl = hero->GetComponent<rw::HeroController>();
        anim = ctl->aniHero.get();
        // One frame runs before a test reads the template.
        engine.Tick(rwtest::kFrame);
    }
    // Clears the static game state, so that a test which changes it, such as the jump below, does
    // not affect the next one.
    ~HeroTemplate() { Modules::ResetForTests(); }

    // Every clip field with its clip names.
    std::vector<std::pair<std::string, std::vector<std::string>>> ClipFields() const {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        // The fields are read through the state dump and not from a list written here, so a clip
        // field added to the controller is checked without a change to this helper.
        const nlohmann::json fields = rw::StateDump::Fields(*ctl);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // rfind with position 0 is a test for a prefix. aniHero shares the prefix but holds
            // the clip player, not a clip name.
            if (it.key().rfind("ani", 0) != 0 || it.key() == "aniHero") continue;
            std::vector<std::string> names;
            // A single name becomes a list of one, so callers handle both kinds of field alike.
            if (it.value().is_array()) names = it.value().get<std::vector<std::string>>();
            else names.push_back(it.value().get<std::string>());
            out.emplace_back(it.key(), names);
        }
        return out;
    }
    // Poses the hero with `clip` at `t` seconds and returns a part's world height.
    float HeightAt(const std::string& clip, float t, const char* part) {
        // The order matters: Play makes the clip the active one, the time is then moved to the
        // wanted moment, and Sample writes the pose to the bones at once, without a tick that
        // would advance the time.
        anim->Play(clip);
        anim->GetState(clip)->time = t;
        anim->Sample();
        return rw::Modules::GetChildGameObject(hero, part)->transform()->position().y;
    }
    float ZAt(const std::string& clip, float t, const char* part) {
        // Called for the pose it leaves behind; the height it returns is not needed.
        HeightAt(clip, t, part);
        return rw::Modules::GetChildGameObject(hero, part)->transform()->position().z;
    }
};

TEST(HeroClipContent, EveryClipFieldNamesAClipOfThePlayerAndAFile) {
    HeroTemplate h;
    const auto fields = h.ClipFields();
    // One field per clip kind (1 to 60) and the menu's action and oh-no clips.
    EXPECT_EQ(fields.size(), 62u);
    for (const auto& [field, names] : fields) {
        ASSERT_FALSE(names.empty()) << field;
        for (const std::string& name : names) {
            // Being on the player and having a file are separate conditions, so a clip registered
            // in only one place is still caught.
            EXPECT_NE(h.anim->GetState(name), nullptr) << field << ": " << name << " is not on the player";
            // The library throws for a name it cannot load. The check turns that into a failure
            // for this name and goes on with the rest.
            EXPECT_NO_THROW(rw::ClipLibrary::Get(name)) << field << ": " << name;
        }
    }
}

TEST(HeroClipContent, JumpAndRollListsHoldVariants) {
    HeroTemplate h;
    for (const auto& [field, names] : h.ClipFields()) {
        // The prefixes take in every form's list, with and without magnet or board, and leave out
        // single clips such as the falls.
        const bool list = field.rfind("aniJump", 0) == 0 || field.rfind("aniDown", 0) == 0;
        if (!list) continue;
        // The set drops repeats, so a list that names one clip twice counts as 1 and fails.
        EXPECT_GE(std::set<std::string>(names.begin(), names.end()).size(), 2u) << field;
    }
}

TEST(HeroClipContent, EveryCurveReachesABoneOfTheHero) {
    HeroTemplate h;
    std::set<std::string> seen;
    for (const auto& [field, names] : h.ClipFields())
        for (const std::string& name : names) {
            // Several fields may name the same clip; insert returns false for a name already seen,
            // so its curves are walked once.
            if (!seen.insert(name).second) continue;
            for (const rw::TransformCurve& c : rw::ClipLibrary::Get(name)->curves)
                EXPECT_NE(h.hero->transform()->Find(c.path), nullptr) << name << ": " << c.path;
        }
}

TEST(HeroClipContent, EveryRollLastsAsLongAsTheLowBox) {
    HeroTemplate h;
    // The length is the one in the clip file, before any play speed. All the roll lists are held
    // to the same 0.6 seconds, so a new variant has to match it.
    for (const auto* list : {&h.ctl->aniDownNormal, &h.ctl->aniDownMagnet, &h.ctl->aniDownSkis,
                             &h.ctl->aniDownSkisMagnet})
        for (const std::string& name : *list) EXPECT_FLOAT_EQ(rw::ClipLibrary::Get(name)->length, 0.6f) << name;
}

TEST(HeroClipContent, PoseModelsAndHiddenPartsAreOnTheTemplate) {
    HeroTemplate h;
    for (rw::GameObject* model : {h.ctl->modelIdelStun.get(), h.ctl->modelIdelWin.get(), h.ctl->modelIdelLose.get()}) {
        ASSERT_NE(model, nullptr);
        // The pose models are part of the template but start inactive; otherwise they would be
        // drawn together with the running hero.
        EXPECT_FALSE(model->activeSelf()) << model->name() << " is shown only by the result pages";
        auto* pose = model->GetComponent<rw::Animation>();
        ASSERT_NE(pose, nullptr) << model->name();
        // The full path must exist, because curves find their bones by path from the root of the
        // model.
        EXPECT_NE(model->transform()->Find("Body/Hips/Spine/Chest/Head"), nullptr) << model->name();
        // The clip name comes from the model's own player, not from a field of the controller, so
        // the tests above do not cover it.
        EXPECT_EQ(rw::ClipLibrary::Get(pose->clip)->wrapMode, rw::WrapMode::Loop) << model->name();
    }
    EXPECT_NE(h.ctl->modelIdelWin.get(), h.ctl->modelIdelLose.get());
    ASSERT_FALSE(h.ctl->listObjectHide.empty());
    for (const auto& part : h.ctl->listObjectHide) EXPECT_NE(part.get(), nullptr);
}

TEST(HeroClipContent, RunsSwingTheFeetInTurn) {
    HeroTemplate h;
    for (const std::string* run : {&h.ctl->aniRunNormal, &h.ctl->aniRunMagnet}) {
        const float len = rw::ClipLibrary::Get(*run)->length;
        // The difference between the feet cancels the hero's own place on z. Feet at +0.25 and
        // -0.25 give 0.5, which is above the limit of 0.4.
        const float left0 = h.ZAt(*run, 0.0f, "FootL") - h.ZAt(*run, 0.0f, "FootR");
        // Half a cycle later the sign must have turned. A clip that only slides both feet together
        // would keep the difference near 0 and fail.
        const float leftHalf = h.ZAt(*run, len / 2, "FootL") - h.ZAt(*run, len / 2, "FootR");
        EXPECT_GT(left0, 0.4f) << *run << ": left foot ahead";
        EXPECT_LT(leftHalf, -0.4f) << *run << ": then the right one";
    }
}

TEST(HeroClipContent, RollsGoLowAndCrashesEndOnTheGround) {
    HeroTemplate h;
    const float standing = h.HeightAt(h.ctl->aniIdleMenu, 0.0f, "HeadMesh");
    // The limits below are absolute heights, so they only mean something for a hero who stands
    // more than 2 units tall.
    ASSERT_GT(standing, 2.0f);
    for (const auto* list : {&h.ctl->aniDownNormal, &h.ctl->aniDownSkis})
        for (const std::string& roll : *list)
            EXPECT_LT(h.HeightAt(roll, 0.3f, "HipsMesh"), 1.0f) << roll << " tucks";
    for (const std::string* die : {&h.ctl->aniDieFront, &h.ctl->aniDieBack, &h.ctl->aniDieBackScene}) {
        // Sampled at its full length, so the pose measured is the one the clip stops in.
        const float len = rw::ClipLibrary::Get(*die)->length;
        EXPECT_LT(h.HeightAt(*die, len, "HeadMesh"), 0.8f) << *die << " ends lying";
    }
    // The catch is measured against the standing height: with the head at 2.1 when standing, it
    // must end below 1.7.
    const float caught = h.HeightAt(h.ctl->aniDieCatch, rw::ClipLibrary::Get(h.ctl->aniDieCatch)->length, "HeadMesh");
    EXPECT_LT(caught, standing - 0.4f) << "caught on the knees";
}

TEST(HeroClipContent, APlainJumpClipLastsUntilTheLanding) {
    HeroTemplate h;
    rwtest::MakeSolid(h.engine, "Ground", {0, -0.5f, 0}, {40, 1, 200});
    Modules::gameGuide = "NO";
    Modules::statusGame = rw::StatusGame::play;
    h.ctl->ReStart();
    // Half a minute is not needed, just 30 frames for the hero to settle on the ground before the
    // jump.
    for (int i = 0; i < 30; ++i) h.engine.Tick(rwtest::kFrame);
    h.ctl->MoveUp(false);
    double air = 0;
    // checkFalling is false on the way up as well as after the landing, so `fell` remembers that
    // the fall has begun and the loop ends when the flag drops again. The 3 second limit ends it
    // if the hero never lands.
    for (bool fell = false; air < 3.0 && !(fell && !h.ctl->checkFalling); air += rwtest::kFrame) {
        h.engine.Tick(rwtest::kFrame);
        fell = fell || h.ctl->checkFalling;
    }
    // Reaching the limit means no landing was seen, and `air` would then be no measure for the
    // clips below.
    ASSERT_LT(air, 3.0) << "landed";
    // A plain jump plays at 1.75 times numSpeedAni, so the file's length is divided by that. With
    // numSpeedAni 3 a clip of 4.2 seconds takes 4.2 / 5.25 = 0.8 seconds, and it must not end
    // before the hero is down.
    for (const std::string& name : h.ctl->aniJumpNormal)
        EXPECT_GE(rw::ClipLibrary::Get(name)->length / (1.75f * h.ctl->numSpeedAni), air) << name;
}

}  // namespace
