#pragma once
// The forward renderer. Each frame it draws every enabled camera (render
// textures first, then the screen, each in order of depth): opaque
// shapes front to back, the sky where they left the depth clear, blob
// shadows, see-through shapes, particles; then the interface over the screen.
// Needs a current OpenGL 3.3 core context for its whole life.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/gpu_resources.h"
#include "engine/render/ui_batches.h"
#include "engine/render/ui_draw_list.h"

namespace rw {

class Camera;
class GlProgram;
class MeshRenderer;

class Renderer {
public:
    // Throws ShaderError when a program does not build.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws every camera; the screen is `width` × `height` pixels.
    void Render(int width, int height);
    // Below this share the scene turns too coarse to read.
    static constexpr float kMinRenderScale = 0.5f;
    // The 3D scene's resolution as a share of the screen's, kMinRenderScale to
    // 1 (other values are brought into that range). Below 1 the screen's cameras draw
    // into a smaller picture that is then stretched over the screen; the
    // interface, drawn afterwards, stays at the screen's full resolution.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // Draws interface triangles over the screen.
    void DrawUi(const UiDrawList& list, int width, int height);

    // Copies a render target's pixels into its CPU pixels (rows bottom to top).
    void ReadPixels(Texture& target);
    // The screen's back buffer as RGBA rows from top to bottom (for PNG files).
    std::vector<uint8_t> ReadScreen(int width, int height);
    // The order of a read pixel's four bytes. Screens are kept as BGRA
    // (Mesa, and desktop drivers generally), so that order reads cheapest.
    enum class ChannelOrder { RGBA, BGRA };
    // The back buffer into `out` (width × height × 4 bytes), rows bottom to
    // top as OpenGL gives them: no allocation and no copy, for live capture.
    void ReadScreenBottomUp(int width, int height, uint8_t* out, ChannelOrder order);

    // Draw calls since the last Render began (scene and interface).
    int drawCalls() const { return drawCalls_; }
    // Triangles drawn since the last Render began (scene and interface).
    int64_t triangles() const { return triangles_; }

private:
    struct ShapeDraw {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        float depth;
    };
    struct DiscVertex {
        float x, y, z;
        float cornerX, cornerY;
        float r, g, b, a;
        float hardness;
    };
    // Discs drawn together: the shadows, then one range per particle system.
    struct DiscRange {
        GLint first;
        GLsizei count;
        bool additive;
        bool fogged;
    };
    // Draws one camera into its target texture, or into the screen's picture.
    void RenderCamera(Camera& camera, int width, int height);
    // Binds where screen cameras draw; the size drawn is returned in width, height.
    void BindScreenPicture(int& width, int& height);
    void SetCameraUniforms(GlProgram& p, const Camera& camera, const glm::mat4& viewProj);
    void SetFogUniforms(GlProgram& p, const Camera& camera);
    void DrawSky(const Camera& camera, const glm::mat4& viewProj);
    // Puts the shapes this camera sees into opaque_ and transparent_, sorted.
    void CollectShapes(const Camera& camera, const glm::mat4& viewProj);
    // Draws with the plain or the textured shape program, whichever the material needs.
    void DrawShape(const ShapeDraw& d);
    // Fills discs_ and discRanges_ with this camera's shadows and particles and uploads them.
    void BuildDiscs(const Camera& camera);
    void DrawDiscRange(const DiscRange& range);
    void AddDisc(const glm::vec3& center, const glm::vec3& axisX, const glm::vec3& axisY,
                 const glm::vec4& color, float hardness);

    std::unique_ptr<GlProgram> shape_, texturedShape_, sky_, disc_, ui_;
    GpuMeshCache meshes_;
    GLuint emptyVao_ = 0;  // the sky draws from gl_VertexID alone
    GLuint discVao_ = 0, discVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0, uiSamplingVbo_ = 0;
    size_t discCapacity_ = 0, uiVertexCapacity_ = 0, uiIndexCapacity_ = 0, uiSamplingCapacity_ = 0;
    std::vector<UiBatch> uiBatches_;
    std::vector<UiSampling> uiSampling_;
    std::vector<Camera*> cameras_;
    std::vector<ShapeDraw> opaque_, transparent_;
    std::vector<DiscVertex> discs_;
    std::vector<DiscRange> discRanges_;  // [0] is the shadows
    float renderScale_ = 1.0f;
    TexturePtr scenePicture_;  // the screen cameras' picture when the scale is below 1
    int drawCalls_ = 0;
    int64_t triangles_ = 0;
    int frame_ = 0;
};

}  // namespace rw
