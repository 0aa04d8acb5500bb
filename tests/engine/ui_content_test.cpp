// Interface widgets written in content files, and events bound by method name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core_fixtures.h"
#include "engine/core/component_registry.h"
#include "engine/core/content.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_components.h"
#include "ui_fixtures.h"

using rwtest::Recorder;
using rwtest::UiFixture;

namespace {

// Builds a canvas with one button from JSON text and then drives it with the pointer helpers
// inherited from UiFixture, so the tests cover the path from written fields to called methods.
class UiContent : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The JSON names its component types by string, so they must be registered before the
        // first Build. Recorder belongs to the tests and is registered separately.
        rw::RegisterUiComponents();
        rw::ComponentRegistry::Register<Recorder>();
    }
    // Splices `buttonFields` unchanged into the Button's JSON object after a comma. It must hold
    // at least one `"key": value` member without outer braces, because an empty string would leave
    // a trailing comma that the JSON parser rejects.
    std::vector<rw::GameObject*> Build(const std::string& buttonFields) {
        return rw::Content::BuildObjects(nlohmann::json::parse(R"([
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Recorder"}],
           "children": [{"name": "Button", "components": [
              {"type": "RectTransform", "sizeDelta": [100, 50]},
              {"type": "Image", "sprite": "RoundedRect", "imageType": 2},
              {"type": "Button", )" + buttonFields + R"(}]}]}
        ])"),
                                         "page.json", false);
    }
};

}  // namespace

TEST_F(UiContent, AButtonBoundInAFileCallsItsMethodWithTheArgument) {
    Build(R"("onClick": [{"target": "Canvas", "method": "Add", "argument": "3"},
                         {"target": "Canvas", "method": "SetText", "argument": "pressed"}])");
    // The middle of the 480 × 800 screen, where the button lies although the file gives it only a
    // size. The one tap must run both bindings in the list.
    Tap({240, 400});
    auto* r = engine.Find("Canvas")->GetComponent<Recorder>();
    EXPECT_EQ(r->counter, 3);
    EXPECT_EQ(r->lastText, "pressed");
    // A copy of the page binds to the copy's objects.
    rw::GameObject* copy = engine.Instantiate(*engine.Find("Canvas"));
    copy->transform()->Find("Button")->gameObject()->SendMessage("OnPointerClick");
    // The copy starts with the counter of 3 it was cloned with, and its own click adds 3 more. If
    // its binding still pointed at the original, `r` would read 6 and the copy 3.
    EXPECT_EQ(copy->GetComponent<Recorder>()->counter, 6) << "the copy's own count went on";
    EXPECT_EQ(r->counter, 3);
}

TEST_F(UiContent, BadBindingsAreReportedWithTheirPlace) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each message gives the file, the object path, the component and then the fault. A fault
    // inside a list entry also names its index, as in `onClick[0].target`.
    const Case cases[] = {
        {R"("onClick": [{"target": "Canvas", "methd": "Add"}])",
         "page.json: Canvas/Button: Button: unknown field \"methd\""},
        {R"("onClick": [{"target": "Canvas/Nope", "method": "Add"}])",
         "page.json: Canvas/Button: Button: field \"onClick[0].target\": no object at \"Canvas/Nope\""},
        {R"("onClick": {"target": "Canvas"})",
         "page.json: Canvas/Button: Button: field \"onClick\": expected a list, got {\"target\":\"Canvas\"}"},
        {R"("normalColor": [1, 1])",
         "page.json: Canvas/Button: Button: field \"normalColor\": expected 4 numbers, got [1,1]"},
    };
    for (const Case& c : cases) {
        try {
            Build(c.fields);
            // Reached only when Build threw nothing. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.fields;
        } catch (const rw::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The fault is in the child, yet its parent Canvas must be gone too. All cases share one
        // engine, so a leftover canvas would also show up in the next round.
        EXPECT_EQ(engine.Find("Canvas"), nullptr) << "nothing of a broken file stays";
    }
}

TEST_F(UiContent, ChoicesOutsideTheirRangeAreRefused) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The values 3, -1 and 9 lie just past an end of their ranges, which catches a bound that is
    // off by one.
    const Case cases[] = {
        {R"({"type": "Image", "imageType": 3})", "Image: field \"imageType\": expected 0 to 2, got 3"},
        {R"({"type": "Image", "fillOrigin": -1})", "Image: field \"fillOrigin\": expected 0 to 3, got -1"},
        {R"({"type": "Text", "alignment": 9})", "Text: field \"alignment\": expected 0 to 8, got 9"},
        {R"({"type": "ScrollRect", "movementType": 7})",
         "ScrollRect: field \"movementType\": expected 0 to 2, got 7"},
    };
    for (const Case& c : cases) {
        // The object sits at the root of the page, so its path in the message is just `A`.
        const std::string text = std::string(R"([{"name": "A", "components": [)") + c.component + "]}]";
        try {
            rw::Content::BuildObjects(nlohmann::json::parse(text), "page.json", false);
            ADD_FAILURE() << "no error for " << c.component;
        } catch (const rw::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("page.json: A: ") + c.message);
        }
    }
}

TEST_F(UiContent, CallsThatCannotBeMadeCallNothing) {
    auto* r = engine.CreateObject("Target")->AddComponent<Recorder>();
    // Three separate reasons to refuse: no method of that name, text that is no number for Add,
    // and no target. The counter check below shows that none of them reached Add.
    EXPECT_FALSE((rw::UiCall{r->gameObject(), "Missing", ""}.Invoke()));
    EXPECT_FALSE((rw::UiCall{r->gameObject(), "Add", "three"}.Invoke()));
    EXPECT_FALSE((rw::UiCall{nullptr, "Add", "1"}.Invoke()));
    EXPECT_EQ(r->counter, 0);
    // With no written argument the value given to Invoke is used. Add receives 7.9 as 7, so the
    // fraction is cut off and not rounded.
    EXPECT_TRUE((rw::UiCall{r->gameObject(), "Add", ""}.Invoke(7.9f))) << "the event's value converts";
    EXPECT_EQ(r->counter, 7);
}

TEST(UiCallArgument, WrittenArgumentsConvertToTheParameterKind) {
    struct Case {
        const char* text;
        rw::MethodArgKind kind;
        bool ok;
        rw::MethodArg value;
    };
    // 99999999999 does not fit a 32-bit int and 1e39 is beyond the largest float, about 3.4e38.
    // Text such as `nan` and `-inf` is refused although C's own float parsing accepts it. The None
    // kind ignores its text and yields std::monostate.
    const Case cases[] = {
        {"12", rw::MethodArgKind::Int, true, 12},
        {"-4", rw::MethodArgKind::Int, true, -4},
        {"1.5", rw::MethodArgKind::Int, false, {}},
        {"99999999999", rw::MethodArgKind::Int, false, {}},
        {"", rw::MethodArgKind::Int, false, {}},
        {"0.25", rw::MethodArgKind::Float, true, 0.25f},
        {"x1", rw::MethodArgKind::Float, false, {}},
        {"nan", rw::MethodArgKind::Float, false, {}},
        {"-inf", rw::MethodArgKind::Float, false, {}},
        {"1e39", rw::MethodArgKind::Float, false, {}},
        {"true", rw::MethodArgKind::Bool, true, true},
        {"0", rw::MethodArgKind::Bool, true, false},
        {"yes", rw::MethodArgKind::Bool, false, {}},
        {"3", rw::MethodArgKind::Text, true, std::string("3")},
        {"ignored", rw::MethodArgKind::None, true, std::monostate{}},
    };
    for (const Case& c : cases) {
        rw::MethodArg out;
        EXPECT_EQ(rw::ParseMethodArg(c.text, c.kind, out), c.ok) << c.text;
        // After a refusal `out` is not compared, so the test promises nothing about its content
        // then.
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
}
