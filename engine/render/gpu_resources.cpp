/*
 * Keeps the GL copies of textures and meshes, made on first use and refreshed when the version or
 * size on the CPU side differs. A texture carries its own GL state in `gpu`, while mesh buffers
 * sit in GpuMeshCache under the mesh's address. Textures can outlive a GL context, so
 * BeginGlContext starts a new generation and state from an older one is never used or deleted.
 * Call it once a context is current, and EndGlContext before that context goes.
 */
#include "engine/render/gpu_resources.h"

#include <cstddef>

namespace rw {
namespace {

bool g_glAlive = false;
uint64_t g_contextGeneration = 0;

struct GlTexture final : Texture::GpuState {
    uint64_t generation = g_contextGeneration;
    GLuint id = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    uint64_t version = 0;
    // Zero until storage exists, so the first bind of a texture with a real size sees a difference
    // and allocates.
    int width = 0;
    int height = 0;
    ~GlTexture() override {
        // After its context is gone an id means nothing, and in a newer context the same number
        // may belong to another object, so nothing is deleted then.
        if (!g_glAlive || generation != g_contextGeneration) return;
        glDeleteTextures(1, &id);
        // Both ids stay 0 for a texture that was never a render target; GL ignores 0 in these
        // calls.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
    }
};

GlTexture& StateOf(Texture& t) {
    auto* s = dynamic_cast<GlTexture*>(t.gpu.get());
    // State from an older context is replaced; its destructor sees the old generation and makes no
    // GL calls.
    if (!s || s->generation != g_contextGeneration) {
        auto made = std::make_unique<GlTexture>();
        s = made.get();
        t.gpu = std::move(made);
        glGenTextures(1, &s->id);
    }
    return *s;
}

void ApplySampling(const Texture& t) {
    // Only level 0 is ever uploaded, so the filter must be one without mipmaps. GL's default
    // minifying filter expects them and would leave the texture incomplete.
    const GLint filter = t.linearFilter ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Storage of a render target at the texture's current size.
void AllocateTarget(Texture& t, GlTexture& s) {
    glBindTexture(GL_TEXTURE_2D, s.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    ApplySampling(t);
    // The ids are made once; after a resize the same ones get new storage and are attached again.
    if (!s.framebuffer) glGenFramebuffers(1, &s.framebuffer);
    if (!s.depth) glGenRenderbuffers(1, &s.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    s.width = t.width();
    s.height = t.height();
    s.version = t.version();
}

}  // namespace

void BeginGlContext() {
    g_glAlive = true;
    ++g_contextGeneration;
}

void EndGlContext() { g_glAlive = false; }

// These deletes do not check for a live context, so the cache must be destroyed while its context
// is current.
GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
}

const GpuMesh& GpuMeshCache::Get(const MeshPtr& mesh) {
    // An unseen mesh gets an empty entry here, and its zero `vao` leads to the creation branch
    // below.
    GpuMesh& g = meshes_[mesh.get()];
    // A new mesh may reuse the address of a freed one: compare the owner too.
    if (g.vao && g.version == mesh->version && g.source.lock() == mesh) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    } else {
        // A vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer is bound again before the upload.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.bounds = mesh->bounds();
    g.version = mesh->version;
    // Held weakly: the cache does not keep a mesh alive, and Purge can tell when it has been
    // freed.
    g.source = mesh;
    return g;
}

// Until this runs, the buffers of freed meshes stay allocated, unless a new mesh at the same
// address takes them over.
void GpuMeshCache::Purge() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void BindTexture(Texture& t) {
    GlTexture& s = StateOf(t);
    glBindTexture(GL_TEXTURE_2D, s.id);
    if (t.renderTarget) {
        // The GPU draws this texture's content, so no pixels are uploaded and only a change of
        // size matters.
        if (s.width != t.width() || s.height != t.height()) AllocateTarget(t, s);
        return;
    }
    const bool sameSize = s.width == t.width() && s.height == t.height();
    if (s.version == t.version() && sameSize) return;
    const GLenum format = t.format() == PixelFormat::R8 ? GL_RED : GL_RGBA;
    const GLint internal = t.format() == PixelFormat::R8 ? GL_R8 : GL_RGBA8;
    // Rows are packed without padding. With GL's default alignment of 4, an R8 texture 5 pixels
    // wide would be read in steps of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only the rows changed since the copy, when they are known and the pixels are there.
    int first = 0, end = 0;
    if (sameSize && !t.pixels().empty() && t.ChangedRowsSince(s.version, first, end)) {
        // `end` is one past the last changed row. Rows 10 to 13 of a texture 256 wide with 4
        // channels give first 10 and end 14: 10240 bytes are skipped and 4 rows sent. An empty
        // range only brings the version up to date.
        if (end > first)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, t.width(), end - first, format, GL_UNSIGNED_BYTE,
                            t.pixels().data() + static_cast<size_t>(first) * t.width() * t.channels());
        s.version = t.version();
        return;
    }
    // Without pixels this reserves storage and leaves its content undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                 t.pixels().empty() ? nullptr : t.pixels().data());
    ApplySampling(t);
    s.width = t.width();
    s.height = t.height();
    s.version = t.version();
}

void BindRenderTarget(Texture& t) {
    GlTexture& s = StateOf(t);
    if (!s.framebuffer || s.width != t.width() || s.height != t.height()) AllocateTarget(t, s);
    // The viewport is not touched, so the caller must set it to suit the target.
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
}

// Only looks, and creates nothing, unlike StateOf. The result 0 means no framebuffer exists in
// this context, but to GL 0 names the default framebuffer, so check it before binding.
GLuint RenderTargetFramebuffer(const Texture& t) {
    const auto* s = dynamic_cast<const GlTexture*>(t.gpu.get());
    return s && s->generation == g_contextGeneration ? s->framebuffer : 0;
}

}  // namespace rw
