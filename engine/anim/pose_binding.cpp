/*
 * Collects the curve paths of several clips into one list without duplicates and blends weighted
 * samples per path. paths_ and targets_ run in parallel, so one index serves both, and slots_
 * turns a clip's curve index into that index. Clips are added first, then Resolve finds the
 * transforms; each frame's blend sums in Begin and Add and is divided out in Apply. A fade also
 * needs CaptureFrom beforehand, after Resolve.
 */
#include "engine/anim/pose_binding.h"

#include <algorithm>

namespace rw {

void PoseBinding::Clear() {
    paths_.clear();
    slots_.clear();
    targets_.clear();
    root_ = nullptr;
    version_ = 0;
}

int PoseBinding::AddClip(const AnimationClip& clip) {
    std::vector<int> map;
    map.reserve(clip.curves.size());
    for (const TransformCurve& c : clip.curves) {
        auto it = std::find(paths_.begin(), paths_.end(), c.path);
        if (it == paths_.end()) {
            paths_.push_back(c.path);
            targets_.emplace_back();
            // Makes a later Resolve with a nonzero version search again, even under the same root.
            version_ = 0;  // the new path is not looked up yet
            it = paths_.end() - 1;
        }
        map.push_back(static_cast<int>(it - paths_.begin()));
    }
    slots_.push_back(std::move(map));
    return static_cast<int>(slots_.size()) - 1;
}

void PoseBinding::Resolve(Transform* root, uint64_t version) {
    if (version == version_ && root_.get() == root) return;
    root_ = root;
    version_ = version;
    for (size_t i = 0; i < paths_.size(); ++i) targets_[i].transform = root ? root->Find(paths_[i]) : nullptr;
}

void PoseBinding::Begin() {
    for (Target& t : targets_) {
        t.posW = t.rotW = t.scaleW = 0;
        t.pos = t.scale = glm::vec3(0.0f);
        // All zeros, not identity, because Add sums into it.
        t.rot = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// `clip` must be the one registered for `slot`, with its curves unchanged, since the map is read
// by curve index.
void PoseBinding::Add(int slot, const AnimationClip& clip, float localTime, float weight) {
    if (weight <= 0) return;
    const std::vector<int>& map = slots_[slot];
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        Target& t = targets_[map[i]];
        const LocalPose p = AnimationClip::Sample(clip.curves[i], localTime);
        if (p.hasPosition) {
            t.pos += p.position * weight;
            t.posW += weight;
        }
        if (p.hasRotation) {
            // Same hemisphere as what is summed already, so blends take the short way.
            const float sign = t.rotW > 0 && glm::dot(t.rot, p.rotation) < 0 ? -1.0f : 1.0f;
            t.rot = t.rot + p.rotation * (weight * sign);
            t.rotW += weight;
        }
        if (p.hasScale) {
            t.scale += p.scale * weight;
            t.scaleW += weight;
        }
    }
}

void PoseBinding::Apply(float fade) {
    for (Target& t : targets_) {
        Transform* tr = t.transform.get();
        if (!tr) continue;
        if (t.posW > 0) {
            // Weights need not add up to 1: x = 0 at weight 1 and x = 4 at weight 3 give 12 / 4 =
            // 3.
            const glm::vec3 p = t.pos / t.posW;
            tr->SetLocalPosition(fade < 1 ? t.fromPos + (p - t.fromPos) * fade : p);
        }
        if (t.rotW > 0) {
            // Normalizing replaces the division by rotW, as scale does not matter to the direction
            // of the sum.
            const glm::quat q = glm::normalize(t.rot);
            tr->SetLocalRotation(fade < 1 ? glm::slerp(t.fromRot, q, fade) : q);
        }
        if (t.scaleW > 0) {
            const glm::vec3 s = t.scale / t.scaleW;
            tr->SetLocalScale(fade < 1 ? t.fromScale + (s - t.fromScale) * fade : s);
        }
    }
}

void PoseBinding::CaptureFrom() {
    for (Target& t : targets_) {
        if (Transform* tr = t.transform.get()) {
            t.fromPos = tr->localPosition();
            t.fromRot = tr->localRotation();
            t.fromScale = tr->localScale();
        }
    }
}

}  // namespace rw
