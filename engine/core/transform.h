#pragma once
// Placement of a game object: local position, rotation and scale relative to an
// optional parent, with ordered children. The world placement is derived when
// asked for and kept until this transform or one above it changes.
// Axes: +x right, +y up, +z forward; Euler angles in degrees, applied z, x, y.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace rw {

glm::quat QuatFromEuler(const glm::vec3& degrees);
// Angles in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& q);

class Transform final : public Component {
    RW_COMPONENT(Transform)

public:
    Transform() = default;
    // A copy keeps the local placement; parent and children are rebuilt.
    Transform(const Transform& o)
        : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_),
          localScale_(o.localScale_) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkDirty();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        MarkDirty();
    }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& deg) {
        localRotation_ = QuatFromEuler(deg);
        MarkDirty();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkDirty();
    }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const glm::vec3& deg) { SetRotation(QuatFromEuler(deg)); }
    // World scale ignoring any shear from rotated, non-uniformly scaled parents.
    glm::vec3 lossyScale() const;
    // Position, rotation and lossy scale in one walk up the parents.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void Translate(const glm::vec3& d, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents; with worldPositionStays the world placement is kept, otherwise
    // the local placement is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `n` children, so that a child parented here later (an effect
    // on a pooled object) allocates nothing.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    // Finds a descendant by a "/"-separated path of names; nullptr if none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Transform* other) const;
    // The names from the root to this object, joined by "/".
    std::string Path() const;

    void Reflect(Reflector& r) override;

    // Grows with every change of any transform's placement or parent: whoever
    // stored world poses knows that they all still hold while it stays put.
    static uint64_t changeCount() { return changes_; }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // This transform and everything below it must derive its world placement
    // again. A dirty transform's descendants are always dirty too, so the walk
    // stops at the first one already marked.
    void MarkDirty() {
        ++changes_;
        if (!dirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void UpdateWorld() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    static inline uint64_t changes_ = 0;
};

}  // namespace rw
