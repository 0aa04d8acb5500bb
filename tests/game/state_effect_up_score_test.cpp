// The counting label of the pages: it ends on the exact target, swells and
// colours on the way up, and returns to its own size and colour.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/state/effect_up_score.h"

namespace {

// A label with a known look, size 30 and white, so that any size or colour left over from the
// effect shows up as a difference.
struct Counter {
    rw::Engine engine;
    rw::Text* label = nullptr;
    rw::EffectUpScore* effect = nullptr;

    Counter() {
        rw::GameObject* object = engine.CreateObject("Score");
        label = object->AddComponent<rw::Text>();
        label->fontSize = 30.0f;
        label->color = glm::vec4(1.0f);
        effect = object->AddComponent<rw::EffectUpScore>();
        effect->myText = label;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
};

// Forty steps of 0.02 s are 0.8 s, enough for the count to finish. The target 0 has nothing to
// count but must still end the effect and write "0".
TEST(EffectUpScore, EndsOnTheExactTargetWithTheLabelsOwnLook) {
    for (float target : {0.0f, 7.0f, 1234567.0f, 333.0f}) {
        Counter c;
        c.effect->StartEffect(target);
        c.Steps(40);
        EXPECT_FALSE(c.effect->mesEffect) << target;
        EXPECT_EQ(c.label->text, std::to_string(static_cast<long long>(target)));
        EXPECT_FLOAT_EQ(c.label->fontSize, 30.0f);
        EXPECT_EQ(c.label->color, glm::vec4(1.0f));
    }
}

// The restart comes while the label is already changed. If StartEffect took that moment's size and
// colour as the label's own, the effect would end on a swollen, tinted label.
TEST(EffectUpScore, ARestartMidCountReturnsToTheLookFromBefore) {
    Counter c;
    c.effect->StartEffect(50.0f);
    c.Steps(3);
    c.effect->StartEffect(80.0f);
    c.Steps(40);
    EXPECT_EQ(c.label->text, "80");
    EXPECT_FLOAT_EQ(c.label->fontSize, 30.0f);
    EXPECT_EQ(c.label->color, glm::vec4(1.0f));
}

TEST(EffectUpScore, CountsUpWhileTheLabelSwellsAndTakesItsColour) {
    Counter c;
    c.effect->StartEffect(100.0f);
    c.Steps(5);  // the upward half
    EXPECT_TRUE(c.effect->mesEffect);
    // After 0.1 s the size is 5 above the label's own 30 and the colour has reached colorEffect,
    // while the number is still between 0 and the target.
    EXPECT_FLOAT_EQ(c.label->fontSize, 35.0f);
    EXPECT_NEAR(c.label->color.z, c.effect->colorEffect.z, 1e-4);
    const int shown = std::stoi(c.label->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
}

}  // namespace
