#include "game/shop/change_image_click.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/state/modules.h"

namespace rw {

void ChangeImageClick::ButtonClick(const std::string& nameFunction) {
    for (Transform* up = transform()->parent(); up; up = up->parent()) {
        if (GameObject* page = Modules::GetChildGameObject(up->gameObject(), "MainCamera")) {
            page->SendMessage(nameFunction, codeObject);
            break;
        }
    }
    OpenImageFront();
}

void ChangeImageClick::OpenImageFront() { ShowLook(spriteFrontButton, colorFontButton); }

void ChangeImageClick::CloseImageFront() { ShowLook(spriteOriginButton, colorOriginButton); }

void ChangeImageClick::ShowLook(const std::string& sprite, const glm::vec4& colour) {
    Image* image = gameObject()->GetComponent<Image>();
    if (!image) return;
    if (!sprite.empty()) image->SetSprite(sprite);
    image->color = colour;
}

void ChangeImageClick::Reflect(Reflector& r) {
    r.Field("codeObject", codeObject);
    r.Field("spriteFrontButton", spriteFrontButton);
    r.Field("colorFontButton", colorFontButton);
    r.Field("spriteOriginButton", spriteOriginButton);
    r.Field("colorOriginButton", colorOriginButton);
    r.Method("ButtonClick", &ChangeImageClick::ButtonClick);
    r.Method("OpenImageFront", &ChangeImageClick::OpenImageFront);
    r.Method("CloseImageFront", &ChangeImageClick::CloseImageFront);
}

}  // namespace rw
