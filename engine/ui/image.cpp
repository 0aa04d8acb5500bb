/*
 * Finds the sprite behind an image and turns it into a mesh. Populate and mainTexture both go
 * through sprite(), which resolves the name on demand and caches the result, so uv and texture
 * come from the same sprite. Sprites and textures set by code fill that cache directly and skip
 * the library. Populate then adds a single quad, a partial fill or up to nine quads.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_fields.h"

namespace rw {

// A new lookup happens when the name differs from the one last resolved. A sprite once found stays
// cached while the library version moves on; only a miss is retried.
SpritePtr Image::sprite() const {
    // A name not found is looked up again only once more sprites exist.
    if (resolvedName_ != spriteName_ ||
        (!sprite_ && !spriteName_.empty() && resolvedVersion_ != SpriteLibrary::version())) {
        resolvedName_ = spriteName_;
        resolvedVersion_ = SpriteLibrary::version();
        sprite_ = spriteName_.empty() ? nullptr : SpriteLibrary::Find(spriteName_);
        // Retries of a missing name stay silent after the first message, until SetSprite is given
        // a name again.
        if (!sprite_ && !spriteName_.empty() && !reported_) {
            reported_ = true;
            std::fprintf(stderr, "Image on %s: no sprite named \"%s\"; drawing plain colour\n",
                         gameObject() ? name().c_str() : "?", spriteName_.c_str());
        }
    }
    return sprite_;
}

// Only records the name; the lookup waits for the next sprite() call. Setting the name already
// resolved keeps the cached sprite.
void Image::SetSprite(const std::string& name) {
    spriteName_ = name;
    reported_ = false;
}

// Marks the name as already resolved, so sprite() returns this very object instead of searching
// the library for its name.
void Image::SetSprite(SpritePtr s) {
    spriteName_ = resolvedName_ = s ? s->name : std::string();
    sprite_ = std::move(s);
}

void Image::SetTexture(TexturePtr texture) {
    if (!texture) return SetSprite(SpritePtr());
    auto s = std::make_shared<Sprite>();
    s->rect = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->name = texture->name;
    // The move comes after size and name are read, since it leaves texture null.
    s->texture = std::move(texture);
    SetSprite(std::move(s));
}

// Without a sprite this must be the texture of the same plain sprite whose uv Populate uses.
TexturePtr Image::mainTexture() const {
    SpritePtr s = sprite();
    return s ? s->texture : SpriteLibrary::Plain()->texture;
}

namespace {

// The largest rectangle of the sprite's aspect inside `r`, centred.
UiRect FitAspect(const UiRect& r, glm::vec2 spriteSize) {
    const glm::vec2 size = r.size();
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || size.x <= 0 || size.y <= 0) return r;
    // The smaller ratio makes both sides fit: a 100 × 50 sprite in a 200 × 200 rectangle scales by
    // 2 to 200 × 100.
    const float scale = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
    const glm::vec2 half = spriteSize * scale * 0.5f;
    return {r.center() - half, r.center() + half};
}

// Nine quads: corners keep the border's size, edges and centre stretch.
void AddSliced(UiGeometry& geo, const UiRect& r, const glm::vec4& uv, const Sprite& s,
               const glm::vec4& border, const glm::vec4& color) {
    // The border is left, bottom, right, top. With 40 on the left and right of a 60 wide
    // rectangle, fitX is 0.75, both become 30, and the empty middle column is skipped below.
    const glm::vec2 size = r.size();
    // Borders that do not fit shrink together.
    const float fitX = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
    const float xs[4] = {r.min.x, r.min.x + border.x * fitX, r.max.x - border.z * fitX, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + border.y * fitY, r.max.y - border.w * fitY, r.max.y};
    const glm::vec2 px = s.texture ? glm::vec2(s.texture->width(), s.texture->height()) : s.size();
    // The uv cuts use the full border even when the drawn one shrank, so a squeezed corner still
    // shows its whole picture.
    const float us[4] = {uv.x, uv.x + border.x / px.x, uv.z - border.z / px.x, uv.z};
    const float vs[4] = {uv.y, uv.y + border.y / px.y, uv.w - border.w / px.y, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                geo.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                            color);
}

}  // namespace

void Image::Populate(UiGeometry& geo, const UiRect& rect, float) {
    const SpritePtr s = sprite();
    const glm::vec4 uv = (s ? s : SpriteLibrary::Plain())->UvRect();
    // Plain colour has no aspect to keep and fills the whole rectangle.
    const UiRect r = preserveAspect && s ? FitAspect(rect, s->size()) : rect;
    switch (type) {
        case ImageType::Simple: geo.AddQuad(r.min, r.max, {uv.x, uv.y}, {uv.z, uv.w}, color); break;
        case ImageType::Filled:
            AppendFilledRect(geo, r, uv, {fillMethod, fillOrigin, fillAmount, fillClockwise}, color);
            break;
        case ImageType::Sliced: {
            const glm::vec4 border = s ? SpriteLibrary::Border(*s) : glm::vec4(0.0f);
            // A missing sprite has a zero border and ends here, so the other branch can
            // dereference s.
            if (border == glm::vec4(0.0f)) geo.AddQuad(r.min, r.max, {uv.x, uv.y}, {uv.z, uv.w}, color);
            else AddSliced(geo, r, uv, *s, border, color);
            break;
        }
    }
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", spriteName_);
    RangeField(r, "imageType", type, 3);
    RangeField(r, "fillMethod", fillMethod, 3);
    RangeField(r, "fillOrigin", fillOrigin, 4);
    r.Field("fillAmount", fillAmount);
    r.Field("fillClockwise", fillClockwise);
    r.Field("preserveAspect", preserveAspect);
}

}  // namespace rw
