#pragma once
// A camera draws the scene from its object's placement: perspective along its
// +z axis, into the window or into its target texture. Cameras draw in order of
// `depth`; a camera with a target texture draws before those on the screen.
#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/render/enabled_list.h"
#include "engine/render/texture.h"

namespace rw {

class Camera final : public Component {
    RW_COMPONENT(Camera)

public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool drawSky = true;  // the gradient sky when one is set, else the background colour
    int depth = 0;
    int cullingMask = -1;  // layers drawn, one bit per layer
    // Content can ask for a render texture of this size, made when the camera wakes.
    int targetWidth = 0;
    int targetHeight = 0;
    TexturePtr targetTexture;

    // The camera tagged "MainCamera" that draws to the screen, else the first
    // enabled screen camera; null when there is none.
    static Camera* main();
    static EnabledList<Camera>& All();

    float aspect(int width, int height) const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewMatrix() const;

    void Awake() override;
    void OnEnable() override { All().Add(this); }
    void OnDisable() override { All().Remove(this); }
    void Reflect(Reflector& r) override;
};

}  // namespace rw
