#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the
// CPU side changes. Only the renderer, with its GL context current, uses them.
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace rw {

// A renderer's GL context begins and ends. Texture GPU state may outlive the
// context it was made in: it then neither calls GL nor is reused.
void BeginGlContext();
void EndGlContext();

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Bounds3 bounds;  // of the vertices, in the mesh's own space
    uint64_t version = 0;
    std::weak_ptr<const Mesh> source;
};

class GpuMeshCache {
public:
    ~GpuMeshCache();
    // The uploaded copy of `mesh`, uploaded now if new or changed.
    const GpuMesh& Get(const MeshPtr& mesh);
    // Frees the copies of meshes nobody holds any more.
    void Purge();

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

// Binds the texture to the active unit, uploading its pixels when they changed.
void BindTexture(Texture& texture);
// Binds the texture's framebuffer for drawing (created or resized as needed).
void BindRenderTarget(Texture& texture);
// The framebuffer of a render target, 0 when it was never drawn.
GLuint RenderTargetFramebuffer(const Texture& texture);

}  // namespace rw
