#pragma once
// Widens a label's background to its text: every frame the background is
// widthStart + (characters of the text) × widthPerUnit wide, and the text
// keeps the margin it had inside the background when the label was created.
// Widths are those of fixed horizontal anchors (the rectangles' sizeDelta.x).
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace rw {

class AutoScaleUILabel final : public Component {
    RW_COMPONENT(AutoScaleUILabel)

public:
    float widthStart = 100.0f;
    float widthPerUnit = 7.0f;
    Handle<RectTransform> background;
    Handle<Text> myText;      // found on the same object when created
    float deltaWidth = 0.0f;  // the background's width minus the text's, when created

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

    // Characters (code points) of a UTF-8 text.
    static int CharacterCount(const std::string& text);
};

}  // namespace rw
