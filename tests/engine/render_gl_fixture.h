#pragma once
// A window with a GL context and a renderer for tests that draw. Without a
// display the tests skip; `make test` runs them under Xvfb.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"

namespace rwtest {

// 0..255 channels of a pixel, and averages over regions of pixels.
struct Rgb {
    float r, g, b;
    float brightness() const { return (r + g + b) / 3.0f; }
};

// Average colour of the RGBA pixels with x0 <= x < x1 and y0 <= y < y1, y
// counting rows in stored order (upwards in a render texture, downwards in
// a screenshot).
Rgb Average(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1);
// Distance between two colours, 0..441.
float Distance(const Rgb& a, const Rgb& b);
Rgb ToRgb(const glm::vec4& c);  // from 0..1

// One unclipped, untextured interface panel from the screen's bottom left
// corner to (width, height).
rw::UiDrawList Panel(float width, float height, glm::vec4 colour);

class GlFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking along +z (turned by `euler`) into a new
    // render texture of size × size pixels.
    rw::Camera* MakeTargetCamera(const glm::vec3& position, int size, const glm::vec4& background,
                                 const glm::vec3& euler = glm::vec3(0.0f));
    // A shape with its own material of the given shader and colour.
    rw::GameObject* MakeShape(const char* shape, const glm::vec3& position, const glm::vec3& size,
                              const glm::vec4& color, const char* shader = "unlit");
    // Draws every camera and reads the camera's texture back.
    const std::vector<uint8_t>& DrawAndRead(rw::Camera& camera);

    std::unique_ptr<rw::Engine> engine_;
    std::unique_ptr<rw::Window> window_;
    std::unique_ptr<rw::Renderer> renderer_;
    // Screen size the window is opened at.
    int screenWidth_ = 64;
    int screenHeight_ = 64;
};

}  // namespace rwtest
