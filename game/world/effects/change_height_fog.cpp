/*
 * During a balloon flight, each physics step turns the hero's height into a fog range and a
 * backdrop opacity, written to the global render settings and to a shared material. SetFlying is
 * the switch, and it restores the ground values before disabling, because the last height's values
 * would otherwise stay in those shared places.
 */
#include "game/world/effects/change_height_fog.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/state/modules.h"

namespace rw {

glm::vec2 ChangeHeightFog::FogAt(float height) const {
    // Divides by maxHeight, so that must not be zero. With the default fields, height 25 gives h =
    // 0.5 and fog from 35 to 65; at height 50 the end would reach 0 but is held at 30.
    const float h = height / maxHeight;
    return {std::max(fogOrigin.x - h * fogOrigin.x, fogMinValue.x),
            std::max(fogOrigin.y - h * fogOrigin.y, fogMinValue.y)};
}

void ChangeHeightFog::FixedUpdate() {
    GameObject* hero = Modules::mainCharacter.get();
    if (!hero || Modules::statusGame != StatusGame::flyScene) return;
    const float height = hero->transform()->position().y;
    const glm::vec2 fog = FogAt(height);
    RenderSettings::fog.startDistance = fog.x;
    RenderSettings::fog.endDistance = fog.y;
    SetBackdropAlpha(std::max(1.0f - height / maxHeight, 0.0f));
}

void ChangeHeightFog::ResetValue() {
    RenderSettings::fog.startDistance = fogOrigin.x;
    RenderSettings::fog.endDistance = fogOrigin.y;
    SetBackdropAlpha(colorOrigin.w);
}

void ChangeHeightFog::SetBackdropAlpha(float alpha) {
    // With an empty name backdrop_ stays null and just the fog changes.
    if (!backdrop_ && !matBGFakeCity.empty()) backdrop_ = Materials::Get(matBGFakeCity);
    if (backdrop_) backdrop_->SetColor({colorOrigin.x, colorOrigin.y, colorOrigin.z, alpha});
}

ChangeHeightFog* ChangeHeightFog::OnMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject()->GetComponent<ChangeHeightFog>() : nullptr;
}

void ChangeHeightFog::SetFlying(bool flying) {
    ChangeHeightFog* fog = OnMainCamera();
    if (!fog) return;
    if (!flying) fog->ResetValue();
    fog->SetEnabled(flying);
}

void ChangeHeightFog::Reflect(Reflector& r) {
    r.Field("maxHeight", maxHeight);
    r.Field("fogOrigin", fogOrigin);
    r.Field("fogMinValue", fogMinValue);
    r.Field("matBGFakeCity", matBGFakeCity);
    r.Field("colorOrigin", colorOrigin);
    r.Method("ResetValue", &ChangeHeightFog::ResetValue);
}

}  // namespace rw
