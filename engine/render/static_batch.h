#pragma once
// Merges the shapes under its object into one mesh per material and layer,
// drawn by new child objects, so scenery of many parts costs a few draw calls.
// For parts that never change on their own: the whole may move, turn and
// hide, but a part moved or hidden after the merge keeps its merged look.
// Renderers marked `staticBatching: false` stay out and draw on their own.
// A batch built on a template (a loaded prefab) is shared by all its copies.
#include "engine/core/component.h"

namespace rw {

class StaticBatch final : public Component {
    RW_COMPONENT(StaticBatch)

public:
    // Merges now (done at Start); once only, copies of a merged object stay merged.
    void Build();
    bool built() const { return built_; }
    // Renderers that were merged (and switched off) by Build.
    int mergedRenderers() const { return merged_; }

    // Builds every batch in the tree, shown or hidden (pooled templates are
    // merged once while loading instead of at their first appearance).
    static void BuildAll(GameObject& root);

    void Start() override { Build(); }
    void Reflect(Reflector& r) override;

private:
    bool built_ = false;
    int merged_ = 0;
};

}  // namespace rw
