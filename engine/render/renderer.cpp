/*
 * Draws each active camera's view through OpenGL, then the interface on top, and can read the
 * drawn pixels back. Render sorts the cameras and hands each to RenderCamera, which sets the
 * target and shared uniforms, then draws opaque shapes, sky, blob shadows, see-through shapes and
 * particles in that order. The draw lists, stream buffers and counters are members reused from
 * camera to camera, so each pass refills them before reading them. DrawUi belongs after Render in
 * a frame: it draws over the window's picture and adds to the counters that Render resets. A
 * current GL context is needed throughout, from constructor to destructor.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/shaders.h"

namespace rw {
namespace {

// Shadows sit this far above their object so they never flicker into the ground.
constexpr float kShadowLift = 0.02f;
// Meshes nobody holds are freed from the GPU this often (frames).
constexpr int kPurgeInterval = 300;

// The culling mask holds one bit per layer: an object on layer 3 is drawn when the bit of value 8
// is set. Disabled components and objects inactive through a parent fail before the mask counts.
bool Drawn(const Component& c, const Camera& camera) {
    const GameObject* go = c.gameObject();
    return c.enabled() && go->activeInHierarchy() && (camera.cullingMask & (1 << go->layer())) != 0;
}

// Grows a stream buffer to hold `bytes` (doubling, so growth stops early).
void Reserve(GLenum target, size_t bytes, size_t& capacity) {
    // Both this and the callers' glBufferSubData act on whatever buffer is bound to `target`, so
    // the right one must be bound first, with `capacity` being that buffer's own counter.
    if (bytes <= capacity) return;
    // With a capacity of 1000, a need of 1200 gives 2000, while a need of 5000 gives 5000 at once.
    capacity = std::max(bytes, capacity * 2);
    // New storage drops the old contents, so callers must upload all their data after this call,
    // not just the part that was added.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

// Makes the programs, then the vertex layouts that the disc and interface passes reuse each frame.
// The buffers get no storage here; Reserve allocates it on first use.
Renderer::Renderer()
    : shape_(std::make_unique<GlProgram>("shape", shaders::kShapeVertex, shaders::kShapeFragment)),
      texturedShape_(std::make_unique<GlProgram>("textured shape", shaders::kTexturedShapeVertex,
                                                 shaders::kTexturedShapeFragment)),
      sky_(std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      disc_(std::make_unique<GlProgram>("disc", shaders::kDiscVertex, shaders::kDiscFragment)),
      ui_(std::make_unique<GlProgram>("ui", shaders::kUiVertex, shaders::kUiFragment)) {
    BeginGlContext();
    // Core profile GL refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as in DrawSky.
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &discVao_);
    glGenBuffers(1, &discVbo_);
    glBindVertexArray(discVao_);
    glBindBuffer(GL_ARRAY_BUFFER, discVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(DiscVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. The locations,
    // types and offsets must agree with both DiscVertex and the disc shader's inputs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DiscVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DiscVertex, cornerX)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DiscVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DiscVertex, hardness)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The element buffer binding is stored in the vertex array, so DrawUi gets it back by binding
    // uiVao_ alone. The GL_ARRAY_BUFFER binding is not stored there, which is why DrawUi binds the
    // vertex buffers again before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const auto uiStride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // Attribute 3 reads from a second buffer, because its values come from GroupUiCommands while
    // the vertices are uploaded straight from the draw list. Attributes 0 to 2 keep pointing at
    // uiVbo_.
    glGenBuffers(1, &uiSamplingVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiSamplingVbo_);
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, sizeof(UiSampling), nullptr);
    glBindVertexArray(0);
}

// The context must still be current here. Members such as the programs and the mesh cache are
// destroyed after this body has run.
Renderer::~Renderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &discVao_);
    glDeleteBuffers(1, &discVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    glDeleteBuffers(1, &uiSamplingVbo_);
    EndGlContext();
}

// `width` and `height` are the window's size in pixels; cameras with a target texture use that
// texture's size instead.
void Renderer::Render(int width, int height) {
    drawCalls_ = 0;
    triangles_ = 0;
    cameras_.clear();
    Camera::All().ForEach([&](Camera& c) {
        if (c.isActiveAndEnabled()) cameras_.push_back(&c);
    });
    // Render textures first (the screen may show them), then by depth; equal
    // cameras keep the order they were enabled in. An insertion sort: stable
    // without the buffer std::stable_sort allocates.
    auto before = [](const Camera* a, const Camera* b) {
        // A camera drawing to a texture at depth 5 thus still comes before a screen camera at
        // depth -1; depth decides only within each group.
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    // The range before `it` is already sorted; upper_bound finds the place after any equal camera
    // and rotate moves the new one there. For depths 0, 2, 1 the third step finds the 2 and turns
    // the last two round, giving 0, 1, 2.
    for (auto it = cameras_.begin(); it != cameras_.end(); ++it)
        std::rotate(std::upper_bound(cameras_.begin(), it, *it, before), it, it + 1);
    bool screenDrawn = false;
    for (Camera* c : cameras_) {
        RenderCamera(*c, width, height);
        screenDrawn |= c->targetTexture == nullptr;
    }
    // With no screen camera nothing has written to the window this frame, so it is cleared to
    // black instead of showing leftover contents.
    if (!screenDrawn) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (scenePicture_) {
        // Stretch the scene's smaller picture over the screen, smoothly.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, RenderTargetFramebuffer(*scenePicture_));
        // GL allows linear filtering in a blit of colours alone; adding the depth bit to the mask
        // would make the call fail. DrawUi later draws at full window size, so the interface is
        // not scaled with the scene.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, scenePicture_->width(), scenePicture_->height(), 0, 0, width, height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++drawCalls_;
    }
    // Runs after the last camera, because the shape lists hold pointers into the mesh cache while
    // drawing. CollectShapes empties those lists before they are used again.
    if (++frame_ % kPurgeInterval == 0) meshes_.Purge();
}

// Callers put the program in use first. Every program that draws into the world needs the same
// bend values, or shadows and particles would part from the shapes beside them.
void Renderer::SetCameraUniforms(GlProgram& p, const Camera& camera, const glm::mat4& viewProj) {
    const BendSettings& b = RenderSettings::bend;
    p.Set("uViewProj", viewProj);
    p.Set("uCamPos", camera.transform()->position());
    p.Set("uCamFwd", camera.transform()->forward());
    // Four zeros make the bend offset 0 at any depth, so switching it off needs no separate
    // shader.
    p.Set("uBend", b.enabled ? glm::vec4(b.xBend, b.yBend, b.xBias, b.yBias) : glm::vec4(0.0f));
    p.Set("uBendStart", b.startDistance);
}

void Renderer::SetFogUniforms(GlProgram& p, const Camera& camera) {
    // Each fog's share as a line in the distance or the height above the eye,
    // clamped to 0..1 per pixel: (distance - start) / (end - start) and
    // (top - height) / (top - base). A fog that is off has the line 0.
    const FogSettings& f = RenderSettings::fog;
    const HeightFogSettings& h = RenderSettings::heightFog;
    // With start 70 and end 130 the scale is 1/60 and the line (1/60, -70/60), so a point 100 away
    // gets 100/60 - 70/60 = 0.5. The floor of 1e-4 avoids a division by zero when start and end
    // are equal, leaving a very steep edge.
    const float fogScale = f.enabled ? 1.0f / std::max(f.endDistance - f.startDistance, 1e-4f) : 0.0f;
    const float heightScale = h.enabled ? 1.0f / std::max(h.topHeight - h.baseHeight, 1e-4f) : 0.0f;
    p.Set("uFogColor", glm::vec3(f.color));
    p.Set("uFogLine", glm::vec2(fogScale, -f.startDistance * fogScale));
    p.Set("uHFogColor", glm::vec3(h.color));
    const float eyeHeight = camera.transform()->position().y;
    // Heights are measured from the eye. With base -5, top 5 and the eye at 3 the line is (-0.1,
    // 0.2): a point at world height 0 lies at -3, giving 0.3 + 0.2 = 0.5, the same as (5 - 0) /
    // 10.
    p.Set("uHFogLine", glm::vec2(-heightScale, (h.topHeight - eyeHeight) * heightScale));
    p.Set("uHFogStrength", h.enabled ? h.density : 0.0f);
}

// Dropping the picture at full scale also matters to Render, which takes its presence as the sign
// that a blit is due.
void Renderer::SetRenderScale(float scale) {
    renderScale_ = std::clamp(scale, kMinRenderScale, 1.0f);
    if (renderScale_ >= 1.0f) scenePicture_.reset();
}

// Binds the window at full scale, else the smaller picture, and then shrinks `width` and `height`
// to match. At 0.75 a window of 1366 by 768 gives 1025 by 576, as 1024.5 rounds up. The floor of 1
// keeps a tiny window from asking for an empty texture.
void Renderer::BindScreenPicture(int& width, int& height) {
    if (renderScale_ >= 1.0f) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale_)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale_)));
    if (!scenePicture_) {
        scenePicture_ = std::make_shared<Texture>(width, height, PixelFormat::RGBA8);
        scenePicture_->renderTarget = true;
    } else if (scenePicture_->width() != width || scenePicture_->height() != height) {
        // Screen cameras of one frame get the same size and so share this picture, each drawing
        // over the one before; only a new window size or scale resizes it.
        scenePicture_->Resize(width, height);
    }
    BindRenderTarget(*scenePicture_);
}

void Renderer::RenderCamera(Camera& camera, int width, int height) {
    if (camera.targetTexture) {
        BindRenderTarget(*camera.targetTexture);
        width = camera.targetTexture->width();
        height = camera.targetTexture->height();
    } else {
        // The parameters are this method's own copies, so shrinking them leaves Render with the
        // window's size for its blit.
        BindScreenPicture(width, height);
    }
    glViewport(0, 0, width, height);
    // glClear obeys the scissor, depth mask and colour mask, so all three are reset before it;
    // leftovers from an earlier pass would leave parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const glm::vec4 bg = camera.backgroundColor;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    // The sky shades every pixel the opaque shapes leave, so under it the
    // colours need no clearing: only the depth.
    const bool sky = camera.drawSky && RenderSettings::skybox;
    glClear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Built after the target is bound, since `width` and `height` are final only then and the
    // aspect depends on them.
    const glm::mat4 viewProj = camera.projectionMatrix(camera.aspect(width, height)) * camera.viewMatrix();

    CollectShapes(camera, viewProj);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed, see Camera::viewMatrix
    glDisable(GL_BLEND);

    // Without a light the colour is black and shapes show ambient light alone; the upward
    // direction merely keeps the vector at unit length.
    const Light* light = Light::main();
    // Uniforms belong to a program, so both shape programs receive the camera's values here.
    // DrawShape can then switch between them and set only what differs per shape.
    for (GlProgram* p : {texturedShape_.get(), shape_.get()}) {
        p->Use();
        SetCameraUniforms(*p, camera, viewProj);
        SetFogUniforms(*p, camera);
        p->Set("uLightDir", light ? light->towardsLight() : glm::vec3(0, 1, 0));
        p->Set("uLightColor", light ? glm::vec3(light->color) * light->intensity : glm::vec3(0.0f));
        p->Set("uAmbient", glm::vec3(RenderSettings::ambientLight));
    }
    // BindTexture binds to the active unit, so unit 0 must be both the sampler's value and the
    // active unit before the shapes are drawn.
    texturedShape_->Use();
    texturedShape_->Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const ShapeDraw& d : opaque_) DrawShape(d);
    // The sky after the opaque shapes: it only shades the pixels they left empty.
    if (sky) DrawSky(camera, viewProj);

    // Shadows, see-through shapes and particles blend over the opaque scene
    // without writing depth; the target keeps an alpha of 1.
    BuildDiscs(camera);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The uniforms set here also serve the particle ranges drawn further down, so this block runs
    // when there are particles but no shadows. The front range exists either way, as BuildDiscs
    // adds it even when empty.
    if (!discs_.empty()) {
        disc_->Use();
        SetCameraUniforms(*disc_, camera, viewProj);
        SetFogUniforms(*disc_, camera);
        DrawDiscRange(discRanges_.front());
    }
    if (!transparent_.empty()) {
        glEnable(GL_CULL_FACE);
        // The last two factors, zero and one, keep the alpha already in the target.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        for (const ShapeDraw& d : transparent_) DrawShape(d);
        glDisable(GL_CULL_FACE);
    }
    // Starts at 1 because range 0, the shadows, was drawn before the see-through shapes.
    for (size_t i = 1; i < discRanges_.size(); ++i) DrawDiscRange(discRanges_[i]);
    // Depth writes must be back on when this returns: the black clear in Render does not set the
    // mask itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Fills the two shape lists for one camera. They hold plain pointers, good for this pass only.
void Renderer::CollectShapes(const Camera& camera, const glm::mat4& viewProj) {
    const glm::vec3 eye = camera.transform()->position();
    const glm::vec3 fwd = camera.transform()->forward();
    const Frustum frustum(viewProj);
    opaque_.clear();
    transparent_.clear();
    MeshRenderer::All().ForEach([&](MeshRenderer& r) {
        if (!Drawn(r, camera)) return;
        auto* filter = r.gameObject()->GetComponent<MeshFilter>();
        if (!filter) return;
        // The bounds live in the GPU copy, so a mesh is uploaded even when the test below then
        // skips its shape. Entries of an unordered_map keep their address when others are added,
        // so the pointers stored below survive later Get calls.
        const GpuMesh& mesh = meshes_.Get(filter->mesh());
        const Bounds3 box = TransformBounds(mesh.bounds, r.transform()->localToWorldMatrix());
        // The shader bends the world, so the test is on the bent box: nothing seen is skipped.
        if (!frustum.Intersects(BentBounds(box, eye, fwd, RenderSettings::bend))) return;
        // Sorted by the middle of the shape itself: a merged shape's origin may lie far from it.
        const float depth = glm::dot(box.center() - eye, fwd);
        (r.sharedMaterial()->color().w < 0.999f ? transparent_ : opaque_).push_back({&r, &mesh, depth});
    });
    // Opaque front to back (the depth test then skips hidden pixels), see-through back to front.
    std::sort(opaque_.begin(), opaque_.end(), [](const ShapeDraw& a, const ShapeDraw& b) { return a.depth < b.depth; });
    // Blending depends on order: depths 3, 8 and 5 are drawn as 8, 5, 3, so nearer shapes tint the
    // farther ones.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const ShapeDraw& a, const ShapeDraw& b) { return a.depth > b.depth; });
}

// Needs a sky material; RenderCamera checks for one before calling.
void Renderer::DrawSky(const Camera& camera, const glm::mat4& viewProj) {
    const Material& m = *RenderSettings::skybox;
    sky_->Use();
    // The inverse leads from screen positions back to world positions, from which a view direction
    // for each pixel can be found.
    sky_->Set("uInvViewProj", glm::inverse(viewProj));
    sky_->Set("uCamPos", camera.transform()->position());
    sky_->Set("uTop", glm::vec3(m.GetColor("_TopColor", {0.25f, 0.5f, 0.9f, 1.0f})));
    sky_->Set("uHorizon", glm::vec3(m.GetColor("_HorizonColor", {0.8f, 0.9f, 1.0f, 1.0f})));
    sky_->Set("uBottom", glm::vec3(m.GetColor("_BottomColor", {0.5f, 0.55f, 0.6f, 1.0f})));
    // The floor keeps the exponent above zero whatever the material says.
    sky_->Set("uExponent", std::max(m.GetFloat("_Exponent", 0.6f), 0.01f));
    // The sun's glow: "_Rotation" turns it round the sky (degrees about +y).
    const float azimuth = glm::radians(m.GetFloat("_Rotation"));
    // Rotation 0 and height 20 give about (0, 0.34, 0.94), towards +z; rotation 90 and height 0
    // give (1, 0, 0). The result has unit length by construction.
    const float elevation = glm::radians(m.GetFloat("_SunHeight", 20.0f));
    sky_->Set("uSunDir", glm::vec3(std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                                   std::cos(azimuth) * std::cos(elevation)));
    sky_->Set("uSunColor", m.GetColor("_SunColor", glm::vec4(0.0f)));
    // At the far plane, drawn where the depth is still clear.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // No vertex buffer is bound to this vertex array: the vertex shader has to place the three
    // corners from the vertex number alone.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    triangles_ += 1;
    glDepthMask(GL_TRUE);
    // Restores what RenderCamera set up for the passes that follow. Under GL_LESS the sky itself
    // would fail, since its depth equals the cleared value.
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

// Relies on RenderCamera for blending, culling and the camera, light and fog uniforms; sets just
// the values of this shape.
void Renderer::DrawShape(const ShapeDraw& d) {
    MeshRenderer& r = *d.renderer;
    const Material& m = *r.sharedMaterial();
    const TexturePtr tex = m.GetTexture("_MainTex");
    GlProgram& p = tex ? *texturedShape_ : *shape_;
    p.Use();  // GL skips a program that is already in use
    const glm::mat4& model = r.transform()->localToWorldMatrix();
    p.Set("uModel", model);
    // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly: a
    // scale of 2 along x must halve a normal's x, not double it.
    p.Set("uNormalMat", glm::inverseTranspose(glm::mat3(model)));
    p.Set("uColor", m.color());
    // Only the exact name "unlit" turns lighting off; any other shader name draws as lit.
    p.Set("uLit", m.shader() == "unlit" ? 0.0f : 1.0f);
    if (tex) BindTexture(*tex);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += d.mesh->indexCount / 3;
}

void Renderer::AddDisc(const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, const glm::vec4& color,
                       float hardness) {
    // `ax` and `ay` are half the quad's sides: a shadow of radius 2 spans 4 by 4 units. The corner
    // values run from -1 to 1, so the centre is at 0, 0 whatever the size.
    const glm::vec3 p[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2. With no index buffer each disc
    // takes six vertices, the unit behind the counts in DiscRange.
    for (int i : {0, 1, 2, 0, 2, 3})
        discs_.push_back({p[i].x, p[i].y, p[i].z, corner[i][0], corner[i][1], color.x, color.y, color.z,
                          color.w, hardness});
}

// Rebuilt for every camera, because layers differ and particle quads turn towards the viewer.
// Range 0 is the shadows, followed by one range per drawn particle system.
void Renderer::BuildDiscs(const Camera& camera) {
    discs_.clear();
    discRanges_.clear();
    BlobShadow::All().ForEach([&](BlobShadow& s) {
        if (!Drawn(s, camera)) return;
        const glm::vec3 at = s.transform()->position() + glm::vec3(0.0f, kShadowLift, 0.0f);
        AddDisc(at, {s.radius, 0, 0}, {0, 0, s.radius}, {0, 0, 0, s.opacity}, s.hardness);
    });
    // Added even with no shadows, since RenderCamera reads the front range and starts the
    // particles at index 1.
    discRanges_.push_back({0, static_cast<GLsizei>(discs_.size()), false, false});
    // Particles face the camera.
    const glm::vec3 right = camera.transform()->right();
    const glm::vec3 up = camera.transform()->up();
    ParticleSystem::All().ForEach([&](ParticleSystem& ps) {
        if (!Drawn(ps, camera) || ps.particles().empty()) return;
        // Ranges count vertices, not discs: two shadows and a system of three particles give (0,
        // 12) and (12, 18).
        const auto first = static_cast<GLint>(discs_.size());
        for (const Particle& p : ps.particles()) {
            const float half = 0.5f * ps.SizeOf(p);
            AddDisc(ps.WorldPosition(p), right * half, up * half, ps.ColorOf(p), 0.0f);
        }
        // Each system keeps its own range because `additive` changes the blend function, which
        // cannot vary within one draw call.
        discRanges_.push_back({first, static_cast<GLsizei>(discs_.size()) - first, ps.additive, true});
    });
    if (discs_.empty()) return;
    glBindVertexArray(discVao_);
    glBindBuffer(GL_ARRAY_BUFFER, discVbo_);
    Reserve(GL_ARRAY_BUFFER, discs_.size() * sizeof(DiscVertex), discCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(discs_.size() * sizeof(DiscVertex)),
                    discs_.data());
}

// Expects BuildDiscs to have uploaded the vertices, and RenderCamera to have enabled blending and
// set the disc program's camera and fog values.
void Renderer::DrawDiscRange(const DiscRange& range) {
    if (range.count <= 0) return;
    // See-through shapes may have switched programs since the last range.
    disc_->Use();
    disc_->Set("uFogged", range.fogged ? 1.0f : 0.0f);
    glBindVertexArray(discVao_);
    // For colour (1, 0.5, 0) with alpha 0.5 over (0.2, 0.2, 0.2), additive gives (0.7, 0.45, 0.2)
    // and covering gives (0.6, 0.35, 0.1).
    glBlendFuncSeparate(GL_SRC_ALPHA, range.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
    ++drawCalls_;
    triangles_ += range.count / 3;
}

// Draws the list in batches straight onto the window. Everything is uploaded once, and each batch
// then picks its part by index range.
void Renderer::DrawUi(const UiDrawList& list, int width, int height) {
    GroupUiCommands(list, uiBatches_, uiSampling_);
    if (uiBatches_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    ui_->Use();
    ui_->Set("uScreen", glm::vec2(width, height));
    ui_->Set("uPicture", 0);
    ui_->Set("uCoverage", 1);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    Reserve(GL_ARRAY_BUFFER, list.vertices.size() * sizeof(UiVertex), uiVertexCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                    list.vertices.data());
    // One entry per vertex, in the same order as the vertices, since the same indices address both
    // buffers.
    glBindBuffer(GL_ARRAY_BUFFER, uiSamplingVbo_);
    Reserve(GL_ARRAY_BUFFER, uiSampling_.size() * sizeof(UiSampling), uiSamplingCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(uiSampling_.size() * sizeof(UiSampling)),
                    uiSampling_.data());
    // Uploads into the element buffer remembered by uiVao_, so that vertex array must still be
    // bound.
    Reserve(GL_ELEMENT_ARRAY_BUFFER, list.indices.size() * sizeof(uint32_t), uiIndexCapacity_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                    list.indices.data());
    for (const UiBatch& batch : uiBatches_) {
        // A negative clip width means no clipping, whereas a width of 0 hides the batch. The
        // height is raised to at least 0 because glScissor rejects negative sizes.
        if (batch.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip.x, batch.clip.y, batch.clip.z, std::max(batch.clip.w, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (batch.picture) {
            glActiveTexture(GL_TEXTURE0);
            BindTexture(*batch.picture);
        }
        if (batch.coverage) {
            glActiveTexture(GL_TEXTURE1);
            BindTexture(*batch.coverage);
        }
        // The last argument is an offset in bytes into the bound element buffer: a first index of
        // 300 becomes 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
        triangles_ += batch.indexCount / 3;
    }
    glActiveTexture(GL_TEXTURE0);
    // A scissor left on would also cut the next frame's clears and the blit to the window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Copies a render target into its own CPU pixels, bottom row first. A texture that was never drawn
// to, or is not RGBA8, keeps its pixels unchanged.
void Renderer::ReadPixels(Texture& target) {
    const GLuint fbo = RenderTargetFramebuffer(target);
    if (!fbo || target.format() != PixelFormat::RGBA8) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Rows are packed without padding. An alignment of 8, for instance, would stretch a 12-byte
    // row of three pixels to 16 and overrun a tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, target.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// `out` must have room for width * height * 4 bytes. Call before the buffers are swapped, as the
// back buffer's contents are undefined afterwards.
void Renderer::ReadScreenBottomUp(int width, int height, uint8_t* out, ChannelOrder order) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer is a setting of the bound framebuffer, and GL_BACK is valid only for the
    // window's, so the bind comes first.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, order == ChannelOrder::BGRA ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, out);
}

std::vector<uint8_t> Renderer::ReadScreen(int width, int height) {
    // Widened before multiplying, so the row and buffer sizes are computed in size_t instead of
    // int.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * height), topDown(row * height);
    ReadScreenBottomUp(width, height, bottomUp.data(), ChannelOrder::RGBA);
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, row 0 of
    // the result comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[row * y], &bottomUp[row * (height - 1 - y)], row);
    return topDown;
}

}  // namespace rw
