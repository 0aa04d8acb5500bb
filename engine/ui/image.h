#pragma once
// A sprite (by name from the sprite library, or set by code) or a plain colour
// filling the object's rectangle. Simple stretches the sprite; Sliced keeps the
// sprite's border unscaled (rounded panels of any size); Filled shows a part of
// it, from fillOrigin, by fillAmount (bars, timers and radial progress).
#include <string>

#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphic.h"

namespace rw {

enum class ImageType { Simple, Filled, Sliced };

class Image final : public Graphic {
    RW_COMPONENT(Image)

public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see FillMethod
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The sprite, resolved from its name; null draws plain colour (with the
    // library's white sprite).
    SpritePtr sprite() const;
    const std::string& spriteName() const { return spriteName_; }
    void SetSprite(const std::string& name);
    void SetSprite(SpritePtr sprite);
    // Shows a whole texture (a render target or a decoded picture).
    void SetTexture(TexturePtr texture);

    void Populate(UiGeometry& geo, const UiRect& rect, float pixelScale) override;
    TexturePtr mainTexture() const override;
    void Reflect(Reflector& r) override;

private:
    std::string spriteName_;
    mutable SpritePtr sprite_;
    mutable std::string resolvedName_;
    mutable uint64_t resolvedVersion_ = 0;  // library version the lookup saw
    mutable bool reported_ = false;
};

}  // namespace rw
