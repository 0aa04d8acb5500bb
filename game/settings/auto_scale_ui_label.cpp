/*
 * Sizes a label and its background from the number of characters, not from measured glyphs. Awake
 * records the margin between the two rectangles, and Update relies on it each frame.
 */
#include "game/settings/auto_scale_ui_label.h"

#include "engine/core/game_object.h"

namespace rw {

namespace {
constexpr int kWidth = 0;  // the horizontal axis of SetSizeWithCurrentAnchors
}  // namespace

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character:
// "é" is C3 A9, and only C3 counts.
int AutoScaleUILabel::CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

void AutoScaleUILabel::Awake() {
    myText = gameObject()->GetComponent<Text>();
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (RectTransform* bg = background.get(); bg && own) deltaWidth = bg->sizeDelta.x - own->sizeDelta.x;
}

void AutoScaleUILabel::Update() {
    RectTransform* bg = background.get();
    Text* text = myText.get();
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!bg || !text || !own) return;
    // With the default sizes, 10 characters give 100 + 10 × 7 = 170; a deltaWidth of 20 then makes
    // the text 150 wide.
    const float width = widthStart + static_cast<float>(CharacterCount(text->text)) * widthPerUnit;
    bg->SetSizeWithCurrentAnchors(kWidth, width);
    own->SetSizeWithCurrentAnchors(kWidth, width - deltaWidth);
}

void AutoScaleUILabel::Reflect(Reflector& r) {
    r.Field("widthStart", widthStart);
    r.Field("widthPerUnit", widthPerUnit);
    r.Field("background", background);
    r.Field("myText", myText);
    r.Field("deltaWidth", deltaWidth);
}

}  // namespace rw
