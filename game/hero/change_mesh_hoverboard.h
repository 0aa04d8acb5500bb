#pragma once
// The board shown on the hero's back takes the look of the chosen board:
// ChangeMeshHoverboard, whenever it is enabled, gives its parent the mesh and
// material of the entry whose code is Modules::codeSkisUse (no match changes
// nothing); AddChangeMesh, when it starts, makes a copy of a template (such
// a swapper) its own child.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

struct SetupMeshHoverboard {
    std::string id;           // board code
    Handle<GameObject> mesh;  // an object whose MeshFilter is the board's shape
    std::string material;     // material name; empty keeps the parent's
    void Reflect(Reflector& r) {
        r.Field("id", id);
        r.Field("mesh", mesh);
        r.Field("material", material);
    }
};

class ChangeMeshHoverboard final : public Component {
    RW_COMPONENT(ChangeMeshHoverboard)

public:
    std::vector<SetupMeshHoverboard> listHoverboard;

    void OnEnable() override;
    void Reflect(Reflector& r) override;
};

class AddChangeMesh final : public Component {
    RW_COMPONENT(AddChangeMesh)

public:
    Handle<GameObject> objectCheck;

    void Start() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
