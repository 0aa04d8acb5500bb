#pragma once
// Shapes in the scene: MeshFilter chooses the mesh (a procedural primitive or
// one set by code), MeshRenderer draws it with a material.
#include <string>

#include "engine/core/component.h"
#include "engine/render/enabled_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace rw {

class MeshFilter final : public Component {
    RW_COMPONENT(MeshFilter)

public:
    std::string shape = "box";  // see ParseMeshShape
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};  // vertex colour
    int segments = 12;

    // The mesh: unless one was set, the primitive of the fields above, rebuilt
    // when they change and shared by every filter with the same values.
    // Throws ContentError for an unknown shape.
    const MeshPtr& mesh();
    // A mesh made by code, drawn instead of the primitive; null returns to it.
    void SetMesh(MeshPtr m);

    // Builds the mesh at once, so a bad shape is reported when the scene loads.
    void Awake() override { mesh(); }
    void Reflect(Reflector& r) override;

private:
    MeshPtr mesh_;
    bool custom_ = false;
    // The field values mesh_ was built from.
    std::string builtShape_;
    glm::vec3 builtSize_{0.0f};
    glm::vec4 builtColor_{0.0f};
    int builtSegments_ = 0;
};

class MeshRenderer final : public Component {
    RW_COMPONENT(MeshRenderer)

public:
    MeshRenderer() = default;
    // A copy shares the original's shared material; an instance the original
    // made is copied, so the two change their looks independently.
    MeshRenderer(const MeshRenderer& o);

    // The shared material of this name (content/materials); empty: the default lit white.
    std::string materialName;
    // False keeps this shape out of static batches: its look changes on its
    // own (a material swapped at run time, a part that turns).
    bool staticBatching = true;

    // The material drawn: this renderer's instance if it made one, else the shared one.
    const MaterialPtr& sharedMaterial();
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its material, made on first call; changes to
    // it leave every other renderer as it was.
    const MaterialPtr& material();
    bool hasInstanceMaterial() const { return instance_ != nullptr; }

    static EnabledList<MeshRenderer>& All();
    // Resolves the material at once, so a missing one is reported when the scene loads.
    void Awake() override { sharedMaterial(); }
    void OnEnable() override { All().Add(this); }
    void OnDisable() override { All().Remove(this); }
    void Reflect(Reflector& r) override;

private:
    MaterialPtr shared_;
    MaterialPtr instance_;
    std::string loadedName_;
};

}  // namespace rw
