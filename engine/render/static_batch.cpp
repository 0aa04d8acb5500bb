/*
 * Bakes the shapes below an object into one mesh per material and layer and switches their own
 * renderers off. Build gathers and sorts the renderers, appends the vertices of each accepted one
 * to its group, then makes one child object per group to draw the result. BuildAll does this for a
 * whole tree, and the built flag makes later calls return at once.
 */
#include "engine/render/static_batch.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace rw {
namespace {

// Whether the part shows whenever the batch's object does.
bool ShownWith(const GameObject* part, const GameObject* root) {
    // The root's own switch is left out, since the merged children hide along with it.
    for (const Transform* t = part->transform(); t != root->transform(); t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

}  // namespace

void StaticBatch::BuildAll(GameObject& root) {
    std::vector<StaticBatch*> batches;
    root.GetComponentsInChildren(batches, true);
    // Batches may nest: a renderer merged by one is disabled, so the next one skips it.
    for (StaticBatch* b : batches) b->Build();
}

void StaticBatch::Build() {
    if (built_) return;
    built_ = true;
    std::vector<MeshRenderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    // Highest parts first: seen from above, as the world mostly is, upper faces
    // cover the ones below them, and drawn first they let the depth test skip
    // the covered pixels instead of shading them twice.
    std::vector<std::pair<float, MeshRenderer*>> renderers;
    for (MeshRenderer* r : found) {
        MeshFilter* filter = r->gameObject()->GetComponent<MeshFilter>();
        const float top =
            filter ? TransformBounds(filter->mesh()->bounds(), r->transform()->localToWorldMatrix()).max.y : 0.0f;
        renderers.emplace_back(top, r);
    }
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Vertices are stored in this object's space: with the batch at x = 10 and a part at x = 12,
    // the part's origin lands at x = 2.
    const glm::mat4 toLocal = glm::inverse(transform()->localToWorldMatrix());

    struct Group {
        MaterialPtr material;
        int layer;
        std::shared_ptr<Mesh> mesh;
    };
    // Keyed by the material's address, so equal but separate materials stay apart.
    std::map<std::pair<const Material*, int>, Group> groups;
    for (const auto& entry : renderers) {
        MeshRenderer* r = entry.second;
        auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        if (!r->enabled() || !r->staticBatching || !filter || !ShownWith(r->gameObject(), gameObject()))
            continue;
        const MaterialPtr& material = r->sharedMaterial();
        // See-through shapes are drawn back to front one by one; leave them be.
        if (material->color().w < 0.999f) continue;
        const int layer = r->gameObject()->layer();
        Group& g = groups[{material.get(), layer}];
        if (!g.mesh) g = {material, layer, std::make_shared<Mesh>()};

        const glm::mat4 m = toLocal * r->transform()->localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale; it
        // can change their length, hence the normalize below.
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
        const Mesh& src = *filter->mesh();
        // Taken before the vertices are appended: with 24 already there, the source's index 3
        // becomes 27.
        const auto base = static_cast<uint32_t>(g.mesh->vertices.size());
        for (MeshVertex v : src.vertices) {
            v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
            v.normal = glm::normalize(n * v.normal);
            g.mesh->vertices.push_back(v);
        }
        for (uint32_t i : src.indices) g.mesh->indices.push_back(base + i);
        r->SetEnabled(false);
        ++merged_;
    }

    int index = 0;
    for (auto& [key, g] : groups) {
        GameObject* part =
            Engine::Current().CreateObject("Static Batch " + std::to_string(index++), gameObject()->isTemplate());
        part->SetLayer(g.layer);
        part->transform()->SetParent(transform(), false);
        part->AddComponent<MeshFilter>()->SetMesh(std::move(g.mesh));
        part->AddComponent<MeshRenderer>()->SetSharedMaterial(g.material);
    }
}

void StaticBatch::Reflect(Reflector& r) { r.Method("Build", &StaticBatch::Build); }

}  // namespace rw
