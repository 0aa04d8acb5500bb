/*
 * Switches a list entry between its highlighted and normal look, and reports a press to the page
 * that holds the entry. A press first climbs the parents to send the page the entry's code, then
 * highlights the entry itself. Both looks go through one helper that sets picture, tint and model
 * layer, while the spin is started or stopped next to it. A missing picture, model or spinner is
 * skipped.
 */
#include "game/shop/change_image_click.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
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

RotateZModels* Spinner(const Transform* t) {
    GameObject* spinner = ChildAt(t, 1);
    return spinner ? spinner->GetComponent<RotateZModels>() : nullptr;
}
}  // namespace

// The search stops at the first ancestor where a "MainCamera" child is found, so an outer page
// does not get the message too. Because the highlight comes last, a handler that closes entries
// while it runs, this one included, still leaves the pressed entry lit.
void ChangeImageClick::ButtonClick(const std::string& nameFunction) {
    for (Transform* up = transform()->parent(); up; up = up->parent()) {
        if (GameObject* page = Modules::GetChildGameObject(up->gameObject(), "MainCamera")) {
            page->SendMessage(nameFunction, codeObject);
            break;
        }
    }
    OpenImageFront();
}

void ChangeImageClick::ShowLook(const std::string& sprite, const glm::vec4& color, const char* modelLayer) {
    if (auto* image = gameObject()->GetComponent<Image>()) {
        // An empty name keeps the current picture and changes only its tint.
        if (!sprite.empty()) image->SetSprite(sprite);
        image->color = color;
    }
    GameObject* model = ChildAt(transform(), 0);
    // A first child without a mesh keeps its layer.
    if (model && model->GetComponentInChildren<MeshRenderer>()) Modules::SetLayer(model, modelLayer, true);
}

void ChangeImageClick::OpenImageFront() {
    ShowLook(spriteFrontButton, colorFontButton, kLitLayer);
    if (RotateZModels* rotate = Spinner(transform())) rotate->StartRotate();
}

void ChangeImageClick::CloseImageFront() {
    ShowLook(spriteOriginButton, colorOriginButton, kDimLayer);
    if (RotateZModels* rotate = Spinner(transform())) rotate->StopRotate();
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
