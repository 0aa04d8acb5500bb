#include "game/shop/change_image_click.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/shop/rotate_z_models.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// The model child is drawn lit while highlighted and in the night layer otherwise.
constexpr const char* kLitLayer = "Default";
constexpr const char* kDimLayer = "KVR-Night";

GameObject* ChildAt(const Transform* t, size_t index) {
    const auto& children = t->children();
    return index < children.size() ? children[index]->gameObject() : nullptr;
}
}  // namespace

void ChangeImageClick::ButtonClick(const std::string& nameFunction) {
    if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage(nameFunction, codeObject);
    OpenImageFront();
}

void ChangeImageClick::ShowLook(const std::string& sprite, const glm::vec4& color, const char* modelLayer) {
    if (auto* image = gameObject()->GetComponent<Image>()) {
        image->SetSprite(sprite);
        image->color = color;
    }
    if (GameObject* model = ChildAt(transform(), 0)) Modules::SetLayer(model, modelLayer, true);
}

void ChangeImageClick::OpenImageFront() {
    ShowLook(spriteFrontButton, colorFontButton, kLitLayer);
    GameObject* spinner = ChildAt(transform(), 1);
    if (auto* rotate = spinner ? spinner->GetComponent<RotateZModels>() : nullptr) rotate->StartRotate();
}

void ChangeImageClick::CloseImageFront() {
    ShowLook(spriteOriginButton, colorOriginButton, kDimLayer);
    GameObject* spinner = ChildAt(transform(), 1);
    if (auto* rotate = spinner ? spinner->GetComponent<RotateZModels>() : nullptr) rotate->StopRotate();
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
