/*
 * Picks the main camera, makes render textures and computes the view and projection matrices.
 * Enabled cameras share one list, which main() walks on each call. A target texture, whether set
 * beforehand or made in Awake, excludes a camera from main() and makes aspect() ignore the size
 * passed in.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace rw {

EnabledList<Camera>& Camera::All() {
    static EnabledList<Camera> list;
    return list;
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    All().ForEach([&](Camera& c) {
        if (c.targetTexture) return;
        if (!first) first = &c;
        // ForEach cannot stop early, so the null check keeps the first tagged camera when several
        // carry the tag.
        if (!tagged && c.gameObject()->CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : first;
}

void Camera::Awake() {
    // A texture that is already set is kept, and both sizes must be positive for one to be made.
    if (!targetTexture && targetWidth > 0 && targetHeight > 0) {
        targetTexture = std::make_shared<Texture>(targetWidth, targetHeight, PixelFormat::RGBA8);
        targetTexture->renderTarget = true;
        targetTexture->name = gameObject()->name();
    }
}

float Camera::aspect(int width, int height) const {
    if (targetTexture) {
        width = targetTexture->width();
        height = targetTexture->height();
    }
    // A 540x960 screen gives 0.5625; a height of zero gives 1 instead of a division by zero.
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // The NO variant maps depth to -1..1, OpenGL's default clip range.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::viewMatrix() const {
    // The world is left-handed (+x right, +y up, +z forward), so the view and
    // the projection are too; front faces then wind clockwise on the screen.
    const Transform* t = transform();
    const glm::vec3 eye = t->position();
    return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", fieldOfView);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("backgroundColor", backgroundColor);
    r.Field("drawSky", drawSky);
    r.Field("depth", depth);
    r.Field("cullingMask", cullingMask);
    r.Field("targetWidth", targetWidth);
    r.Field("targetHeight", targetHeight);
}

}  // namespace rw
