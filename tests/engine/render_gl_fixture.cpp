/*
 * Opens a window, renderer and engine for each drawing test, builds cameras and shapes in that
 * engine, and reduces the pixels read back to average colours that can be compared within a
 * tolerance. SetUp has to succeed before the Make helpers or DrawAndRead are used, since they go
 * through engine_ and renderer_. Render settings are global, so they are reset both before and
 * after a test.
 */
#include "render_gl_fixture.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace rwtest {

// Alpha is ignored and an empty region gives black. The bounds are not checked, so the region must
// lie inside the image.
Rgb Average(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Four bytes a pixel: at width 64, x = 2, y = 1 starts at (64 + 2) * 4 = 264.
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            r += rgba[i];
            g += rgba[i + 1];
            b += rgba[i + 2];
            ++n;
        }
    if (n == 0) return {0, 0, 0};
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
}

rw::UiDrawList Panel(float width, float height, glm::vec4 colour) {
    rw::UiDrawList list;
    list.vertices = {{{0, 0}, {0, 0}, colour},
                     {{width, 0}, {0, 0}, colour},
                     {{width, height}, {0, 0}, colour},
                     {{0, height}, {0, 0}, colour}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, {0, 0, -1, -1}, 0, 6});
    return list;
}

float Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

Rgb ToRgb(const glm::vec4& c) { return {c.x * 255.0f, c.y * 255.0f, c.z * 255.0f}; }

void GlFixture::SetUp() {
    rw::WindowConfig config;
    config.width = screenWidth_;
    config.height = screenHeight_;
    config.title = "render test";
    std::string error;
    window_ = rw::Window::Open(config, error);
    // The skip returns from this function only, leaving renderer_ and engine_ null; a derived
    // SetUp must check IsSkipped() before going on.
    if (!window_) GTEST_SKIP() << "no display for drawing tests: " << error;
    renderer_ = std::make_unique<rw::Renderer>();
    engine_ = std::make_unique<rw::Engine>();
    rw::RenderSettings::Reset();
    // Fog would tint shapes by distance and upset the colour comparisons.
    rw::RenderSettings::fog.enabled = false;
}

// The window goes last because its GL context must outlive the renderer's GL objects.
void GlFixture::TearDown() {
    engine_.reset();
    renderer_.reset();
    window_.reset();
    rw::RenderSettings::Reset();
}

rw::Camera* GlFixture::MakeTargetCamera(const glm::vec3& position, int size, const glm::vec4& background,
                                        const glm::vec3& euler) {
    rw::GameObject* go = engine_->CreateObject("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<rw::Camera>();
    cam->backgroundColor = background;
    cam->targetTexture = std::make_shared<rw::Texture>(size, size, rw::PixelFormat::RGBA8);
    cam->targetTexture->renderTarget = true;
    return cam;
}

rw::GameObject* GlFixture::MakeShape(const char* shape, const glm::vec3& position, const glm::vec3& size,
                                     const glm::vec4& color, const char* shader) {
    rw::GameObject* go = engine_->CreateObject(shape);
    go->transform()->SetPosition(position);
    auto* filter = go->AddComponent<rw::MeshFilter>();
    filter->shape = shape;
    filter->size = size;
    auto* r = go->AddComponent<rw::MeshRenderer>();
    auto m = std::make_shared<rw::Material>(shader);
    m->SetColor(color);
    r->SetSharedMaterial(m);
    return go;
}

// The result refers to the texture's own pixels, so copy it before drawing again to compare two
// frames.
const std::vector<uint8_t>& GlFixture::DrawAndRead(rw::Camera& camera) {
    renderer_->Render(screenWidth_, screenHeight_);
    renderer_->ReadPixels(*camera.targetTexture);
    return camera.targetTexture->pixels();
}

}  // namespace rwtest
