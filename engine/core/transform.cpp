/*
 * Places objects in a tree. The local position, rotation and scale are the source of truth; the
 * world matrix and rotation are caches, rebuilt on demand while dirty_ is set. World reads go up
 * through the parents to refresh those caches, and world writes are converted through the parent
 * into local fields before the caches are marked stale. Relinking must keep parent_ and the
 * parent's children_ in step, because path lookup, sibling order and detaching rely on both.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/matrix_math.h"

namespace rw {

// Takes degrees. The rightmost factor acts first: z, then x, then y. EulerFromQuat undoes exactly
// this order.
glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this order the element equals -sin(x). Near 1 or -1, cos(x) vanishes and the atan2 inputs
    // of the general case go with it.
    const float r12 = m[2][1];
    float x, y, z;
    if (std::fabs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here y and z turn about the same axis, so only their difference or sum is known. z
        // becomes 0 and y takes it all: (90, 50, 20) comes back as (90, 30, 0).
        x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
    // rotated, then moved.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (parent_) {
        // The parent's getters refresh a stale parent first, so a rebuild climbs as far as it
        // needs to. Rotation is carried separately because the matrix columns also hold scale.
        world_ = MulMat4(parent_->localToWorldMatrix(), localMatrix());
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (dirty_) UpdateWorld();
    return world_;
}

glm::vec3 Transform::position() const {
    // A root's world position is its local one, so dirty_ may stay set here until the matrix is
    // read.
    if (!parent_) return localPosition_;
    if (dirty_) UpdateWorld();
    return glm::vec3(world_[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (dirty_) UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // World is parent * local, so local is inverse(parent) * world. Normalizing keeps rounding
    // errors from piling up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

// The world scale along this object's own axes: exact unless a rotated child
// sits under a non-uniformly scaled parent, where it is the best fit.
glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    glm::vec3 p, s;
    glm::quat q;
    GetWorldPose(p, q, s);
    return s;
}

void Transform::GetWorldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        scale = localScale_;
        return;
    }
    const glm::mat4 m = localToWorldMatrix();
    position = glm::vec3(m[3]);
    rotation = this->rotation();
    // Undoing the world rotation leaves the scale on the diagonal: with no rotation, a child
    // scaled 3 under a parent scaled 2 reads 6.
    const glm::mat3 s = glm::transpose(glm::mat3_cast(rotation)) * glm::mat3(m);
    scale = {s[0][0], s[1][1], s[2][2]};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& d, bool worldSpace) {
    if (worldSpace) SetPosition(position() + d);
    else SetPosition(position() + TransformDirection(d));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = QuatFromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // Closer than about a millionth of a unit there is no usable direction, and normalizing a zero
    // vector gives NaN; the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH looks down +z, which is this engine's forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Searched from the end: a destroyed hierarchy leaves by its last child first.
    auto& sib = parent_->children_;
    // base() points one past the element found, hence the - 1. This object must be in the list.
    sib.erase(std::find(sib.rbegin(), sib.rend(), this).base() - 1);
    parent_ = nullptr;
    MarkDirty();
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this object, so SetParent also refuses an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world placement to keep, read only when it is kept.
    glm::vec3 wp{}, ws{};
    glm::quat wr{};
    if (worldPositionStays) {
        // Read before detaching, which changes what these return.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    GameObject* go = gameObject();
    const bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        MarkDirty();
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scaled 2 gives local 3. A parent axis of 0 cannot be
        // divided by, so the world value is stored.
        SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    if (go) go->OnParentChanged(wasRoot);
}

// An empty path gives this object. The first child with a matching name is taken without
// backtracking: if two are named "a", "a/b" is sought only under the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Searched from the end: a destroyed hierarchy leaves by its last child first.
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.rbegin(), sib.rend(), this).base() - 1);
    const int n = static_cast<int>(sib.size());
    // The index counts siblings after removal: of three children, 2 means last, as does a negative
    // or too large index.
    const int at = index < 0 || index > n ? n : index;
    sib.insert(sib.begin() + at, this);
}

std::string Transform::Path() const {
    std::string p = name();
    // Ancestors go in front, so the root's name comes first; Find called on the root expects the
    // path without it.
    for (const Transform* t = parent_; t; t = t->parent_) p = t->name() + "/" + p;
    return p;
}

void Transform::Reflect(Reflector& r) {
    r.Field("localPosition", localPosition_);
    r.Field("localRotation", localRotation_);
    r.Field("localScale", localScale_);
    // Content or a copy may have written the fields.
    MarkDirty();
}

}  // namespace rw
