#pragma once
// A label: UTF-8 text in a named font, wrapped and aligned in the object's
// rectangle, with rich-text colour tags and optional best fit. The layout is
// made at the screen's pixel size (so text stays sharp on any screen) and kept
// until the text, its style, the rectangle or the glyph atlas changes.
// Labels let raycasts through unless raycastTarget is set, so a caption never
// hides the button under it from the pointer.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text/text_layout.h"

namespace rw {

class Text final : public Graphic {
    RW_COMPONENT(Text)

public:
    std::string text;
    std::string font = "NotoSans-Regular";
    float fontSize = 24.0f;  // canvas units
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    Text() { raycastTarget = false; }

    // The current layout for `rect` at `pixelScale` (screen pixels per unit);
    // its quads are in screen-pixel units relative to the rectangle's lower left.
    const TextLayout& Layout(const UiRect& rect, float pixelScale);

    void Populate(UiGeometry& geo, const UiRect& rect, float pixelScale) override;
    TexturePtr mainTexture() const override;
    void Reflect(Reflector& r) override;

private:
    TextStyle StyleAt(float pixelScale) const;

    TextLayout layout_;
    std::string laidText_;
    TextStyle laidStyle_;
    glm::vec2 laidBox_{-1.0f};
    bool laidOut_ = false;
};

}  // namespace rw
