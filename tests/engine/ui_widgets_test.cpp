// Sliders, scroll views and input fields driven through the pointer and keyboard.
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixtures.h"
#include "engine/core/state_dump.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixtures.h"

using rwtest::RectSpec;
using rwtest::Recorder;
using rwtest::UiFixture;

namespace {

// Builds sliders, scroll views and input fields from plain rectangles and works them through
// pointer events, typed text and direct calls. The canvas is centred on a 480 x 800 screen, so the
// expected values follow from simple distances in screen units. Widgets report changes to the
// shared recorder, whose counter and last text show what was announced and how often. Pointer
// helpers and typing each run a frame, so results can be read right after them; a field has to be
// tapped before it takes text.
const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

class UiWidgets : public rwtest::UiCanvasFixture {
protected:
    // A 200 × 20 slider across x 140..340 at y 400, from 0 to 10.
    rw::Slider* MakeSlider() {
        rw::GameObject* go = MakeImage(canvas, "Slider", {.size = {200, 20}})->gameObject();
        // The fill and handle areas stretch over the slider, so anchors set on their children are
        // fractions of its length.
        rw::GameObject* fillArea = MakeRect(go, "FillArea", kFull);
        rw::GameObject* fill = MakeImage(fillArea, "Fill", kFull)->gameObject();
        rw::GameObject* handleArea = MakeRect(go, "HandleArea", kFull);
        rw::GameObject* handle = MakeImage(handleArea, "Handle", {.size = {20, 0}})->gameObject();
        auto* s = go->AddComponent<rw::Slider>();
        s->fillRect = fill->GetComponent<rw::RectTransform>();
        s->handleRect = handle->GetComponent<rw::RectTransform>();
        s->maxValue = 10;
        return s;
    }

    // A 200 × 200 view at the centre (y 300..500) over 600 units of content
    // hanging from its top.
    rw::ScrollRect* MakeScroll(rw::MovementType movement) {
        rw::GameObject* view = MakeImage(canvas, "View", {.size = {200, 200}})->gameObject();
        // Anchor and pivot both sit at the top edge, so an offset of 0 shows the top and a larger
        // one moves the content up. The bottom is reached at 600 - 200 = 400.
        rw::GameObject* content = MakeRect(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 600}, {0, 0}});
        auto* s = view->AddComponent<rw::ScrollRect>();
        s->content = content->GetComponent<rw::RectTransform>();
        s->horizontal = false;
        s->movementType = movement;
        // With inertia off, the content does not glide on after a release, so offsets depend on
        // the drag alone. Tests of inertia switch it back on.
        s->inertia = false;
        return s;
    }
    float ContentY(rw::ScrollRect* s) { return s->content->anchoredPosition().y; }

    rw::InputField* MakeField() {
        rw::GameObject* go = MakeImage(canvas, "Field", {.size = {300, 50}})->gameObject();
        auto* text = MakeRect(go, "Text", kFull)->AddComponent<rw::Text>();
        auto* hint = MakeRect(go, "Placeholder", kFull)->AddComponent<rw::Text>();
        hint->text = "Your name";
        auto* f = go->AddComponent<rw::InputField>();
        f->textComponent = text;
        f->placeholder = hint;
        f->onEndEdit.push_back({recorder->gameObject(), "SetText", ""});
        return f;
    }
    // The text is queued before the frame that delivers it, so the field has already handled it
    // when Type() returns.
    void Type(const std::string& s) {
        rw::Input::PushText(s);
        Frame();
    }
};

}  // namespace

TEST_F(UiWidgets, SliderValueFollowsThePointer) {
    struct Case {
        float x;
        rw::SliderDirection direction;
        bool whole;
        float value;
    };
    // The value is the pointer's share of the track times 10: x 190 is 50 of 200 units along,
    // giving 2.5, or 7.5 when the direction is reversed.
    const Case cases[] = {
        {140, rw::SliderDirection::LeftToRight, false, 0},
        {190, rw::SliderDirection::LeftToRight, false, 2.5f},
        {340, rw::SliderDirection::LeftToRight, false, 10},
        {400, rw::SliderDirection::LeftToRight, false, 10},  // past the end
        {100, rw::SliderDirection::LeftToRight, false, 0},
        {146, rw::SliderDirection::LeftToRight, true, 0},   // 0.3 rounds down
        {196, rw::SliderDirection::LeftToRight, true, 3},   // 2.8 rounds up
        {190, rw::SliderDirection::RightToLeft, false, 7.5f},
    };
    for (const Case& c : cases) {
        rw::Slider* s = MakeSlider();
        s->direction = c.direction;
        s->wholeNumbers = c.whole;
        // Starting from 5, which no case expects, means a call that left the value alone would
        // fail.
        s->SetValueWithoutNotify(5);
        s->SetValueFromScreen({c.x, 400});
        EXPECT_FLOAT_EQ(s->value(), c.value) << "x " << c.x << " whole " << c.whole;
        // Every slider is built in the same place under the same canvas, so each is removed before
        // the next is made.
        engine.DestroyImmediate(s->gameObject());
    }
}

TEST_F(UiWidgets, DraggingASliderMovesItsFillAndHandleAndReportsTheValue) {
    rw::Slider* s = MakeSlider();
    s->wholeNumbers = true;
    s->onValueChanged.push_back({recorder->gameObject(), "Add", ""});
    Down({190, 400});  // 2.5 → 3
    EXPECT_FLOAT_EQ(s->value(), 3);
    // The small changes in y play no part; x 240 gives 5 and x 300 gives 8.
    Move({240, 405});
    Move({300, 395});
    // Up() pushes its event at (0, 0), which would be value 0 on this track. The value must still
    // be 8, so the release itself must not move the slider.
    Up();
    EXPECT_FLOAT_EQ(s->value(), 8);
    EXPECT_EQ(recorder->counter, 3 + 5 + 8) << "each new value reported once";
    // The fill's far anchor and both of the handle's anchors sit at 8 / 10 of the length.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.8f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.8f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMax.x, 0.8f);

    s->SetValueWithoutNotify(1);
    EXPECT_EQ(recorder->counter, 16);
    // 20 is cut to 10 before it is reported, so the counter grows from 16 to 26 and not to 36.
    s->SetValue(20);
    EXPECT_FLOAT_EQ(s->value(), 10) << "clamped";
    EXPECT_EQ(recorder->counter, 26);
    s->SetValue(10);
    EXPECT_EQ(recorder->counter, 26) << "an unchanged value is not reported";
}

TEST_F(UiWidgets, ClampedScrollViewStopsAtTheContentEdges) {
    rw::ScrollRect* s = MakeScroll(rw::MovementType::Clamped);
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1) << "showing the top";
    Down({240, 400});
    Move({240, 300});
    Move({240, 200});
    EXPECT_FLOAT_EQ(ContentY(s), 0) << "cannot pull the top down";
    Up();

    // The pointer travels 600 units up but only 400 of content is hidden, so the drag runs well
    // past the limit.
    Down({240, 300});
    Move({240, 400});
    Move({240, 700});
    Move({240, 900});
    Up();
    EXPECT_FLOAT_EQ(ContentY(s), 400) << "content bottom at the view bottom";
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 0);

    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 400
    // hidden units.
    s->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(s), 200);
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 0.5f);
}

TEST_F(UiWidgets, ElasticScrollViewStretchesPastAnEdgeAndSpringsBack) {
    rw::ScrollRect* s = MakeScroll(rw::MovementType::Elastic);
    Down({240, 400});
    Move({240, 380});
    Move({240, 280});  // pulls the top 100 down past its edge
    const float pulled = ContentY(s);
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f) << "the rubber band gives less than the pointer moved";
    Up();
    float previous = pulled;
    // Sixty frames are one second. The offset starts negative and may only rise from frame to
    // frame; swinging past 0 and back would show as a fall.
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_GE(ContentY(s), previous - 1e-4f) << "springs back without overshooting";
        previous = ContentY(s);
    }
    EXPECT_NEAR(ContentY(s), 0, 0.5);
}

TEST_F(UiWidgets, InertiaCarriesTheContentAndDecays) {
    // Unrestricted movement has no edge to stop the content, so only the decay of the speed is
    // measured.
    rw::ScrollRect* s = MakeScroll(rw::MovementType::Unrestricted);
    s->inertia = true;
    s->SetVelocity({0, 1000});
    float speed = 1000, y = ContentY(s);
    for (int i = 0; i < 60; ++i) {
        // Step() is called directly, so no pointer input or other engine work takes part in the
        // measurement.
        s->Step(1.0f / 60);
        EXPECT_LT(s->velocity().y, speed);
        EXPECT_GT(ContentY(s), y);
        speed = s->velocity().y;
        y = ContentY(s);
    }
    EXPECT_NEAR(speed, 1000 * s->decelerationRate, 1.0) << "the rate is what is left after a second";
    // The limit of 600 steps, ten more seconds, keeps the test from hanging if the speed never
    // reaches exactly 0. Scaling only makes a speed smaller, so the view has to end the glide
    // itself.
    for (int i = 0; i < 600 && s->velocity().y != 0; ++i) s->Step(1.0f / 60);
    EXPECT_EQ(s->velocity().y, 0) << "comes to rest";
    const float rest = ContentY(s);
    s->Step(1.0f / 60);
    EXPECT_EQ(ContentY(s), rest);

    // A drag release hands its speed to inertia.
    rw::ScrollRect* dragged = MakeScroll(rw::MovementType::Unrestricted);
    dragged->inertia = true;
    dragged->gameObject()->transform()->SetAsFirstSibling();  // beneath the first view
    // Both views cover the same area, and with the first one inactive the pointer reaches the
    // second.
    s->gameObject()->SetActive(false);
    Down({240, 400});
    // 20 units a frame at 60 frames a second is 1200 units a second. The check asks only for more
    // than 300, leaving room for how the speed is measured.
    for (int i = 1; i <= 6; ++i) Move({240, 400 + 20.0f * i});
    Up();
    EXPECT_GT(dragged->velocity().y, 300.0f);
    const float released = ContentY(dragged);
    Frame();
    EXPECT_GT(ContentY(dragged), released);
}

TEST_F(UiWidgets, InputFieldTakesTypedTextWhileFocused) {
    rw::InputField* f = MakeField();
    auto* hint = f->placeholder.get();
    Type("ignored");
    EXPECT_EQ(f->text(), "") << "typing before focus";
    EXPECT_TRUE(hint->enabled());

    Tap({240, 400});
    EXPECT_TRUE(f->isFocused());
    EXPECT_TRUE(rw::Input::textInputActive());
    Type("Hi");
    Type(" there");
    EXPECT_EQ(f->text(), "Hi there");
    EXPECT_FALSE(hint->enabled()) << "the placeholder hides under text";
    // Only the start of the label is compared, because a caret may follow the text while the field
    // has the focus.
    EXPECT_EQ(f->textComponent->text.rfind("Hi there", 0), 0u) << "the label shows it";
    Type("\b\b\b\b\b\b");
    EXPECT_EQ(f->text(), "Hi");
    // Three backspaces meet two characters, so the last one acts on an empty field and must do
    // nothing.
    Type("\b\b\b");
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(hint->enabled());

    // ñ takes two bytes in UTF-8; removing a single byte would leave a broken character behind the
    // a.
    Type("añ\b");
    EXPECT_EQ(f->text(), "a") << "backspace removes a whole character";
    Type("Alex\n");
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(rw::Input::textInputActive());
    EXPECT_EQ(recorder->lastText, "aAlex") << "the end of the edit reports the text";
    EXPECT_EQ(f->textComponent->text, "aAlex") << "no caret once unfocused";
    EXPECT_FALSE(f->textComponent->richText) << "typed tags show as typed";
}

TEST_F(UiWidgets, AMaskedFieldShowsStarsAndKeepsItsTextOutOfTheDump) {
    rw::InputField* f = MakeField();
    f->masked = true;
    Tap({240, 400});
    // The word has eight characters but nine bytes, so the stars have to be counted by character.
    Type("pässword");
    EXPECT_EQ(f->text(), "pässword");
    EXPECT_EQ(f->textComponent->text.rfind("********", 0), 0u) << "one star a character";
    EXPECT_EQ(f->textComponent->text.find("ss"), std::string::npos);
    const std::string dump = rw::StateDump::Fields(*f).dump();
    // The search uses the plain ASCII tail, which would be found however the dump writes the ä.
    // The masked flag checked next proves that the field's data was dumped at all.
    EXPECT_EQ(dump.find("ssword"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"masked\":true"), std::string::npos) << dump;
}

TEST_F(UiWidgets, InputFieldKeepsToItsCharacterLimit) {
    rw::InputField* f = MakeField();
    f->characterLimit = 5;
    Tap({240, 400});
    Type("ÄÖÜ");
    // Three letters take six bytes, already over 5 if bytes were counted. Two places remain, so
    // just "ab" of the next text fits.
    EXPECT_EQ(rw::Utf8Length(f->text()), 3u);
    Type("abcdef");
    EXPECT_EQ(f->text(), "ÄÖÜab");
    f->SetText("0123456789");
    EXPECT_EQ(f->text(), "01234");
}

TEST_F(UiWidgets, APressElsewhereEndsTheEdit) {
    rw::InputField* f = MakeField();
    Tap({240, 400});
    Type("Bo");
    // The field covers x 90..390 and y 375..425, so this tap lands outside it.
    Tap({20, 20});
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(rw::Input::textInputActive());
    EXPECT_EQ(recorder->lastText, "Bo");
    Type("x");
    EXPECT_EQ(f->text(), "Bo");
}
