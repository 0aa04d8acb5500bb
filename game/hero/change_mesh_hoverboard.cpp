/*
 * Dresses the parent object as the chosen board at the moment of enabling, so a later change of
 * Modules::codeSkisUse shows only once the swapper is enabled again. A swapper copied in by
 * AddChangeMesh has that component's object as its parent, and so changes that object's look.
 */
#include "game/hero/change_mesh_hoverboard.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/modules.h"

namespace rw {

void ChangeMeshHoverboard::OnEnable() {
    Transform* parent = transform()->parent();
    if (!parent) return;
    for (const SetupMeshHoverboard& entry : listHoverboard) {
        if (entry.id != Modules::codeSkisUse) continue;
        const GameObject* source = entry.mesh.get();
        const MeshFilter* from = source ? source->GetComponent<MeshFilter>() : nullptr;
        // Shape and material are applied independently: an entry without a usable mesh can still
        // change the material.
        if (MeshFilter* to = parent->gameObject()->GetComponent<MeshFilter>(); to && from) {
            to->shape = from->shape;
            to->size = from->size;
            to->color = from->color;
            to->segments = from->segments;
        }
        // The renderer loads the material of a new name when it next draws.
        if (auto* renderer = parent->gameObject()->GetComponent<MeshRenderer>(); renderer && !entry.material.empty())
            renderer->materialName = entry.material;
        // The first entry with the code wins, even an incomplete one; later duplicates are not
        // reached.
        return;
    }
}

void ChangeMeshHoverboard::Reflect(Reflector& r) { r.Field("listHoverboard", listHoverboard); }

void AddChangeMesh::Start() {
    const GameObject* source = objectCheck.get();
    if (!source) return;
    GameObject* copy = Instantiate(*source, transform(), false);
    // The parent is already set by Instantiate here, which a swapper's OnEnable needs to have any
    // effect.
    copy->SetActive(true);
}

void AddChangeMesh::Reflect(Reflector& r) { r.Field("objectCheck", objectCheck); }

}  // namespace rw
