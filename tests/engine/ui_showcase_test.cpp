// The interface showcase scene: it loads, its widgets answer the pointer and
// every language name draws in its font.
#include <gtest/gtest.h>

#include "app/showcase_components.h"
#include "engine/core/component_registry.h"
#include "engine/core/content.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"
#include "ui_fixtures.h"

using rwtest::UiFixture;

namespace {

// Loads the showcase scene from its content file for each test and works it as a player would,
// with presses and drags at the places where its widgets land on a 540 × 960 screen. SetUp
// registers the component types before loading, because the scene refers to them, and runs one
// frame before a test looks at anything. The tests then find objects by their path below the
// ShowcaseUI root and read the results back from components, so renaming an object in the scene
// breaks them.
class UiShowcase : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        rw::Input::Reset(540, 960);
        rw::RegisterUiComponents();
        rw::RegisterShowcaseComponents();
        rw::Content::LoadSceneObjects("scenes/showcase_ui.json");
        Frame();
    }
    rw::GameObject* At(const std::string& path) {
        // EXPECT is used because an ASSERT only compiles in a function that returns void.
        rw::GameObject* go = engine.Find("ShowcaseUI/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    glm::vec2 CentreOf(const std::string& path) {
        glm::vec3 c[4];
        At(path)->GetComponent<rw::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal, so their midpoint is the centre, in the pixels that Tap
        // and Down take.
        return glm::vec2(c[0] + c[2]) * 0.5f;
    }
    std::string TextOf(const std::string& path) { return At(path)->GetComponent<rw::Text>()->text; }
};

}  // namespace

TEST_F(UiShowcase, TheButtonCountsPresses) {
    // The comparison is with the raw string, so the colour tags are part of it.
    EXPECT_EQ(TextOf("Panel/Count"), "Clicks: <color=yellow>0</color>");
    const glm::vec2 button = CentreOf("Panel/Button");
    Tap(button);
    Tap(button);
    EXPECT_EQ(TextOf("Panel/Count"), "Clicks: <color=yellow>2</color>");
    // The scripted click reaches the same button.
    At("Panel/Button")->SendMessage("OnPointerClick");
    EXPECT_EQ(TextOf("Panel/Count"), "Clicks: <color=yellow>3</color>");
}

TEST_F(UiShowcase, TheGaugeFollowsTheSlider) {
    glm::vec3 c[4];
    At("Panel/Slider/HandleArea")->GetComponent<rw::RectTransform>()->GetWorldCorners(c);
    const float y = (c[0].y + c[2].y) * 0.5f;
    // The press is measured along the handle area, the span that maps to the slider's range. A
    // press and release without a move is enough to set the value.
    Down({c[0].x + (c[2].x - c[0].x) * 0.8f, y});
    Up();
    EXPECT_NEAR(At("Panel/Slider")->GetComponent<rw::Slider>()->value(), 0.8f, 1e-4);
    EXPECT_NEAR(At("Panel/Gauge")->GetComponent<rw::Image>()->fillAmount, 0.8f, 1e-4);
    EXPECT_EQ(TextOf("Panel/Gauge/Percent"), "80%");
}

TEST_F(UiShowcase, TheListScrollsItsTwentyRowsInsideItsMask) {
    auto* scroll = At("List")->GetComponent<rw::ScrollRect>();
    EXPECT_EQ(scroll->content->transform()->childCount(), 20u);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    const glm::vec2 centre = CentreOf("List");
    Down(centre);
    // Dragging up by 8 × 40 = 320 pixels brings lower rows into view, so the normalized position
    // falls from 1 at the top towards 0.
    for (int i = 1; i <= 8; ++i) Move(centre + glm::vec2(0, 40.0f * i));
    Up();
    // These frames give any motion left after the release time to settle before the position is
    // checked.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
    EXPECT_GE(scroll->verticalNormalizedPosition(), -1e-3f);

    rw::UiDrawList list;
    rw::BuildUiDrawList(list);
    int clipped = 0;
    // Commands whose clip.z is negative count as unclipped.
    for (const auto& cmd : list.commands) clipped += cmd.clip.z >= 0;
    EXPECT_GT(clipped, 0) << "the rows draw clipped to the viewport";
}

TEST_F(UiShowcase, EveryLanguageNameDrawsInItsFont) {
    const char* names[] = {"English", "Русский", "Français", "Deutsch", "Español", "Português",
                           "عربي", "日本語", "한국어", "中文", "Tiếng Việt"};
    // The bound of 11 has to match both the array and the scene's objects Lang0 to Lang10.
    for (int i = 0; i < 11; ++i) {
        auto* t = At("Languages/Lang" + std::to_string(i))->GetComponent<rw::Text>();
        EXPECT_EQ(t->text, names[i]);
        EXPECT_TRUE(rw::IsKnownFont(t->font)) << t->font;
        rw::TextStyle style;
        style.font = t->font;
        const rw::TextLayout layout = rw::LayoutText(t->text, style, {400, 60});
        EXPECT_EQ(layout.missingGlyphs, 0) << t->text;
        // An empty layout would also report no missing glyphs, so something must really have been
        // laid out.
        EXPECT_FALSE(layout.quads.empty()) << t->text;
    }
}
