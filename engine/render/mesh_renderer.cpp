#include "engine/render/mesh_renderer.h"

#include <map>
#include <tuple>

#include "engine/core/content.h"

namespace rw {
namespace {

// Identical primitives share one mesh, so the renderer uploads each once.
// The key holds the exact values: shapes that differ at all get their own mesh.
// A mesh stays once built (the content's shapes are few), so copies of a
// template made during play, such as the worn models, build nothing.
const MeshPtr& SharedPrimitive(MeshShape shape, const glm::vec3& size, const glm::vec4& color,
                               int segments) {
    using Key = std::tuple<int, float, float, float, float, float, float, float, int>;
    static std::map<Key, MeshPtr> cache;
    MeshPtr& slot = cache[Key{static_cast<int>(shape), size.x, size.y, size.z, color.x, color.y, color.z,
                              color.w, segments}];
    if (!slot) slot = std::make_shared<const Mesh>(MakeMesh(shape, size, color, segments));
    return slot;
}

}  // namespace

const MeshPtr& MeshFilter::mesh() {
    if (custom_) return mesh_;
    if (!mesh_ || shape != builtShape_ || size != builtSize_ || color != builtColor_ ||
        segments != builtSegments_) {
        MeshShape s;
        if (!ParseMeshShape(shape, s))
            throw ContentError("MeshFilter on \"" + name() + "\": unknown shape \"" + shape + "\"");
        mesh_ = SharedPrimitive(s, size, color, segments);
        // Recorded only after a successful build, so an unknown shape throws on every call until
        // it is corrected.
        builtShape_ = shape;
        builtSize_ = size;
        builtColor_ = color;
        builtSegments_ = segments;
    }
    return mesh_;
}

void MeshFilter::SetMesh(MeshPtr m) {
    // Passing null returns to the described shape: mesh_ is then empty, which makes the next
    // mesh() call build it.
    custom_ = m != nullptr;
    mesh_ = std::move(m);
}

void MeshFilter::Reflect(Reflector& r) {
    r.Field("shape", shape);
    r.Field("size", size);
    r.Field("color", color);
    r.Field("segments", segments);
}

// An instance is cloned so that edits to the copy's material do not show on the original; the
// shared material stays shared.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), materialName(o.materialName), staticBatching(o.staticBatching), shared_(o.shared_),
      instance_(o.instance_ ? std::make_shared<Material>(*o.instance_) : nullptr),
      loadedName_(o.loadedName_) {}

EnabledList<MeshRenderer>& MeshRenderer::All() {
    static EnabledList<MeshRenderer> list;
    return list;
}

const MaterialPtr& MeshRenderer::sharedMaterial() {
    if (instance_) return instance_;
    // Reloads when the name was edited since the last load; an empty name selects the default
    // material.
    if (!shared_ || loadedName_ != materialName) {
        shared_ = materialName.empty() ? Materials::Default() : Materials::Get(materialName);
        loadedName_ = materialName;
    }
    return shared_;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    instance_.reset();
    materialName = shared_ ? shared_->name : std::string();
    // Marks the name as already loaded, so the material given here is kept and not looked up by
    // name. After a null, the next request finds the default.
    loadedName_ = materialName;
}

// The first call copies the shared material, and from then on sharedMaterial() returns that copy
// too. Later edits of materialName have no effect until SetSharedMaterial drops the instance.
const MaterialPtr& MeshRenderer::material() {
    if (!instance_) instance_ = std::make_shared<Material>(*sharedMaterial());
    return instance_;
}

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("material", materialName);
    r.Field("staticBatching", staticBatching);
}

}  // namespace rw
