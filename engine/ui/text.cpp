/*
 * Lays out a string in screen pixels and emits its glyphs as quads in canvas units. Populate asks
 * Layout for the glyphs, and Layout reuses its last result until the text, style, box or glyph
 * atlas changes. Working in pixels lets glyphs be sized for the screen they appear on.
 */
#include "engine/ui/text.h"
#include "engine/ui/ui_fields.h"

namespace rw {

TextStyle Text::StyleAt(float pixelScale) const {
    TextStyle s;
    s.font = font;
    // Only the sizes are scaled: a fontSize of 14 at scale 2 is laid out at 28. lineSpacing is
    // passed on as it is.
    s.size = fontSize * pixelScale;
    s.color = color;
    s.align = alignment;
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.minSize = minSize * pixelScale;
    s.maxSize = maxSize * pixelScale;
    return s;
}

const TextLayout& Text::Layout(const UiRect& rect, float pixelScale) {
    const glm::vec2 box = rect.size() * pixelScale;
    // Compare in place: building the style copies the font name, so only do
    // it when something could have changed.
    const bool same = laidOut_ && box == laidBox_ && laidText_ == text && laidStyle_.font == font &&
                      laidStyle_.size == fontSize * pixelScale && laidStyle_.color == color &&
                      laidStyle_.align == alignment && laidStyle_.wrap == wrap &&
                      laidStyle_.richText == richText && laidStyle_.lineSpacing == lineSpacing &&
                      laidStyle_.bestFit == bestFit && laidStyle_.minSize == minSize * pixelScale &&
                      laidStyle_.maxSize == maxSize * pixelScale &&
                      layout_.atlasEpoch == GlyphAtlasEpoch();
    // Every field StyleAt fills must also be compared above, or a change to it would keep the old
    // layout. The atlas epoch is part of the test because the quads hold texture coordinates into
    // that atlas.
    if (!same) {
        laidStyle_ = StyleAt(pixelScale);
        laidText_ = text;
        laidBox_ = box;
        layout_ = LayoutText(text, laidStyle_, box);
        laidOut_ = true;
    }
    return layout_;
}

void Text::Populate(UiGeometry& geo, const UiRect& rect, float pixelScale) {
    // A scale of zero would also break the division below.
    if (text.empty() || pixelScale <= 0) return;
    const TextLayout& l = Layout(rect, pixelScale);
    // Takes pixels back to canvas units: at scale 2, a quad edge at 30 lands 15 from the
    // rectangle's minimum.
    const float inv = 1.0f / pixelScale;
    for (const GlyphQuad& q : l.quads)
        geo.AddQuad(rect.min + q.min * inv, rect.min + q.max * inv, q.uvMin, q.uvMax, q.color);
}

TexturePtr Text::mainTexture() const { return GlyphAtlasTexture(); }

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("font", font);
    r.Field("fontSize", fontSize);
    RangeField(r, "alignment", alignment, 9);
    r.Field("wrap", wrap);
    r.Field("richText", richText);
    r.Field("lineSpacing", lineSpacing);
    r.Field("bestFit", bestFit);
    r.Field("minSize", minSize);
    r.Field("maxSize", maxSize);
}

}  // namespace rw
