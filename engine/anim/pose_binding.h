#pragma once
// Binds the curves of a set of clips to the transforms under an animated root
// by path, and writes weighted blends of their samples. Paths are looked up
// once and again only when the object tree changes; sampling allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/transform.h"

namespace rw {

class PoseBinding {
public:
    PoseBinding() = default;
    // A copy belongs to another tree: it keeps the clips and looks paths up anew.
    PoseBinding(const PoseBinding& o) : paths_(o.paths_), slots_(o.slots_), targets_(o.paths_.size()) {}
    PoseBinding& operator=(const PoseBinding&) = delete;

    // Forgets every clip and binding.
    void Clear();
    // Registers a clip's curves; returns the slot to sample it by. The clip
    // must outlive the binding (players keep it alive).
    int AddClip(const AnimationClip& clip);

    // Looks the paths up under `root` when the tree changed since the last time
    // (`version` is the world's tree version) or when the root is another one.
    void Resolve(Transform* root, uint64_t version);

    // A blend: Begin, any number of Add, then Apply.
    void Begin();
    void Add(int slot, const AnimationClip& clip, float localTime, float weight);
    // Writes the blend; `fade` < 1 mixes it with the pose captured by
    // CaptureFrom (0 = the captured pose, 1 = the blend alone).
    void Apply(float fade = 1.0f);
    // Remembers the current local placement of every bound object.
    void CaptureFrom();

private:
    struct Target {
        Handle<Transform> transform;
        glm::vec3 pos{0.0f}, scale{0.0f};
        glm::quat rot{0.0f, 0.0f, 0.0f, 0.0f};
        float posW = 0, rotW = 0, scaleW = 0;
        glm::vec3 fromPos{0.0f}, fromScale{1.0f};
        glm::quat fromRot{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<std::string> paths_;
    std::vector<std::vector<int>> slots_;  // per clip slot: curve index -> target index
    std::vector<Target> targets_;
    Handle<Transform> root_;
    uint64_t version_ = 0;
};

}  // namespace rw
